#include "ValueChecks.h"

#include <QtTest>

class TestValueChecks : public QObject
{
    Q_OBJECT

private slots:
    void lineValue_data();
    void lineValue();
    void sourcePath();
    void fileName_data();
    void fileName();
    void targetFolder_data();
    void targetFolder();
    void normalisedTargetFolder_data();
    void normalisedTargetFolder();
};

void TestValueChecks::lineValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Tom's Tool & Co. 1.0" << true;
    QTest::newRow("variables") << R"($INSTDIR\${GEN_SOFTWARE}\a.exe)" << true;
    QTest::newRow("inner quote") << R"(say "hi")" << true;
    QTest::newRow("unknown escape") << R"(a$\b)" << false;
    QTest::newRow("escaped quote typed") << R"(a$\"b)" << false;
    QTest::newRow("longest") << QString(ValueCheck::MaxLength, u'x') << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
    QTest::newRow("marker") << "x ;keldo:section:main:files:end" << false;
    QTest::newRow("dollar backslash at end") << R"(C:\x$\)" << false;
    QTest::newRow("doubled dollar backslash at end") << R"(C:\x$$\)" << false;
    QTest::newRow("dollar before quote") << R"(a$"b)" << false;
    QTest::newRow("dollar at end") << "5$" << false;
    QTest::newRow("dollar before blank") << "5$ off" << false;
    QTest::newRow("dollar sign escaped") << "5$$ off $$" << true;
    QTest::newRow("escapes and language string") << R"($\r$\n $(^Name) $0 $R1)" << true;
    QTest::newRow("known variable, any case") << R"($InstDir\a $programfiles64)" << true;
    QTest::newRow("unknown variable") << R"($Xyz\a)" << false;
    QTest::newRow("too long") << QString(ValueCheck::MaxLength + 1, u'x') << false;
}

void TestValueChecks::lineValue()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QCOMPARE(ValueCheck::LineValueProblem(value).isEmpty(), accepted);
}

void TestValueChecks::sourcePath()
{
    QVERIFY(ValueCheck::SourcePathProblem(R"(/home/me/a$b $.txt)").isEmpty());
    QVERIFY(ValueCheck::SourcePathProblem(R"(${SRC}\a.txt)").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem("/a\nb").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem(R"(/a"b)").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem("/keldo:section:x").isEmpty());
}

void TestValueChecks::fileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "My App" << true;
    QTest::newRow("apostrophe and ampersand") << "Tom's & Jerry's" << true;
    QTest::newRow("leading dot") << ".config" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("trailing dot") << "name." << false;
    QTest::newRow("trailing blank") << "name " << false;
    for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::addRow("forbidden %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
    QTest::newRow("line break") << "a\nb" << false;
}

void TestValueChecks::fileName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(ValueCheck::FileNameProblem(name).isEmpty(), accepted);
}

void TestValueChecks::targetFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("instdir") << "$INSTDIR" << true;
    QTest::newRow("any case") << R"($InstDir\data)" << true;
    QTest::newRow("placeholder") << R"(%selected%\img)" << true;
    QTest::newRow("drive") << R"(C:\Tools\x)" << true;
    QTest::newRow("definition") << R"($SMPROGRAMS\${GEN_SOFTWARE})" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("empty variable") << R"($\data)" << false;
    QTest::newRow("unknown variable") << R"($NOSUCHDIR\data)" << false;
    QTest::newRow("user variable") << R"($0\data)" << false;
    QTest::newRow("relative") << R"(data\img)" << false;
    QTest::newRow("root relative") << R"(\data)" << false;
    QTest::newRow("dot dot") << R"($INSTDIR\..)" << false;
    QTest::newRow("dot") << R"($INSTDIR\.\x)" << false;
    QTest::newRow("variable inside") << R"($INSTDIR\$WINDIR)" << false;
    for (const char *c : {"*", "?", "<", ">", "|", "\"", ":"})
        QTest::addRow("forbidden %s", c)
            << QStringLiteral("$INSTDIR\\a%1").arg(QLatin1String(c)) << false;
    QTest::newRow("line break") << "$INSTDIR\\a\nb" << false;
}

void TestValueChecks::targetFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, accepted);
    const QString problem = ValueCheck::TargetFolderProblem(folder);
    QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
}

void TestValueChecks::normalisedTargetFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as is") << R"($INSTDIR\data)"
                           << R"($INSTDIR\data)";
    QTest::newRow("trailing") << R"($INSTDIR\data\)"
                              << R"($INSTDIR\data)";
    QTest::newRow("doubled") << R"($INSTDIR\\data\\\img)"
                             << R"($INSTDIR\data\img)";
    QTest::newRow("slashes") << "$INSTDIR/data//img/"
                             << R"($INSTDIR\data\img)";
}

void TestValueChecks::normalisedTargetFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(ValueCheck::NormalisedTargetFolder(folder), expected);
    QCOMPARE(ValueCheck::NormalisedTargetFolder(expected), expected);
}

QTEST_GUILESS_MAIN(TestValueChecks)
#include "tst_valuechecks.moc"
