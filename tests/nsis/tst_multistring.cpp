// Multi-string registry values: the REGEDIT5 hex form WriteRegMultiStr takes, read back into the
// same strings, and accepted by the real makensis up to the size it allows.

#include "ScriptBuild.h"
#include "TestSupport.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"

#include <QTemporaryDir>
#include <QTest>

using TestSupport::Entry;

namespace {

// A script of its own for one value, so that a refusal is makensis's verdict on that value.
TestSupport::TCompileResult CompileField(const QString &field, const QString &dir)
{
    // The script and the installer it builds both go into the caller's folder, so the caller's
    // QTemporaryDir has to outlive the call.
    const QString script = dir + "/multi.nsi";
    // The field goes in unquoted as the last parameter, so it must be a single word for makensis;
    // the hex form, with digits and commas only, is one. Those characters are ASCII, which is why
    // Latin-1 is enough for the field while the folder's path needs UTF-8.
    TestSupport::MakeFile(script, "Unicode true\r\nOutFile \"" + dir.toUtf8() +
                                      "/multi.exe\"\r\nRequestExecutionLevel user\r\n"
                                      "Section\r\nWriteRegMultiStr /REGEDIT5 HKCU "
                                      "\"Software\\ACME\" \"List\" " +
                                      field.toLatin1() + "\r\nSectionEnd\r\n");
    return TestSupport::Compile(script, dir);
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of it. The field helpers are
// checked alone first, then through makensis, and finally through a whole project that is written,
// compiled and read back.
class TestMultiString : public QObject
{
    Q_OBJECT

private slots:
    void encoding_data();
    void encoding();
    void handWrittenFields_data();
    void handWrittenFields();
    void largestValueCompiles();
    void projectComesBack();
};

void TestMultiString::encoding_data()
{
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("readBack");

    // Each UTF-16 unit is two bytes, low byte first: "a" is 61,00, its terminator 00,00, then
    // 62,00 and 00,00 for "b", and a last 00,00 closes the list, ten bytes in all.
    QTest::newRow("two strings") << QStringList{"a", "b"} << "61,00,00,00,62,00,00,00,00,00"
                                 << QStringList{"a", "b"};
    QTest::newRow("none") << QStringList{} << "00,00,00,00" << QStringList{};
    // The data begins like a byte-order mark; it is a character of the first string all the same.
    QTest::newRow("opening with U+FEFF")
        << QStringList{QString(QChar(0xFEFF)) + "a", "b"} << "ff,fe,61,00,00,00,62,00,00,00,00,00"
        << QStringList{QString(QChar(0xFEFF)) + "a", "b"};
    QTest::newRow("opening with U+FFFE")
        << QStringList{QString(QChar(0xFFFE)) + "a"} << "fe,ff,61,00,00,00,00,00"
        << QStringList{QString(QChar(0xFFFE)) + "a"};
    // The first letter is U+00E4 and gives e4,00, the second U+6F22 and gives 22,6f. The emoji is
    // U+1F600, stored as the units D83D and DE00, so its bytes are 3d,d8,00,de.
    QTest::newRow("beyond Latin-1 and a surrogate pair")
        << QStringList{"ä漢", "😀"} << "e4,00,22,6f,00,00,3d,d8,00,de,00,00,00,00"
        << QStringList{"ä漢", "😀"};
    QTest::newRow("script syntax is data")
        << QStringList{"$INSTDIR \"q\" ;x", "${GEN_SOFTWARE}"}
        << "24,00,49,00,4e,00,53,00,54,00,44,00,49,00,52,00,20,00,22,00,71,00,22,00,20,00,3b,"
           "00,78,00,00,00,24,00,7b,00,47,00,45,00,4e,00,5f,00,53,00,4f,00,46,00,54,00,57,00,41,"
           "00,52,00,45,00,7d,00,00,00,00,00"
        << QStringList{"$INSTDIR \"q\" ;x", "${GEN_SOFTWARE}"};
    // An empty string would end the list on the target machine; the writer leaves it out.
    QTest::newRow("empty strings left out")
        << QStringList{"", "a", "", "b", ""} << "61,00,00,00,62,00,00,00,00,00"
        << QStringList{"a", "b"};
    // Gives the same field as an empty list, so the strings can't be told from the field again;
    // that is why the rows carry a separate readBack column.
    QTest::newRow("only an empty string") << QStringList{""} << "00,00,00,00" << QStringList{};
}

void TestMultiString::encoding()
{
    QFETCH(QStringList, strings);
    QFETCH(QString, field);
    QFETCH(QStringList, readBack);

    QCOMPARE(ScriptLines::MultiStringField(strings), field);
    // Reads the expected field, which the comparison above has just proved equal to the written
    // one.
    QCOMPARE(ScriptLines::MultiStringLines(field), readBack);
    QTemporaryDir dir;
    const TestSupport::TCompileResult result = CompileField(field, dir.path());
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
}

void TestMultiString::handWrittenFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("strings");

    QTest::newRow("without commas") << "61000000620000000000" << QStringList{"a", "b"};
    QTest::newRow("upper case") << "41,00,00,00,00,00" << QStringList{"A"};
    // The reader keeps an empty string that the writer would drop. It can't stop at the first
    // double zero: the units here are a, 0, 0, b, 0, 0, and only the last zero closes the list.
    QTest::newRow("empty string inside")
        << "61,00,00,00,00,00,62,00,00,00,00,00" << QStringList{"a", "", "b"};
    // Anything else is not the hex form: the author sees it as one string and can fix it.
    QTest::newRow("free text") << "abc" << QStringList{"abc"};
    // One string with its terminator, but without the further 00,00 that closes the list.
    QTest::newRow("not closed") << "61,00,00,00" << QStringList{"61,00,00,00"};
    QTest::newRow("commas in some places only") << "6100,00,00,00" << QStringList{"6100,00,00,00"};
    QTest::newRow("half a byte") << "6,00,00,00,00,00" << QStringList{"6,00,00,00,00,00"};
    // Five bytes can't be split into units of two.
    QTest::newRow("odd byte count") << "61,00,00,00,00" << QStringList{"61,00,00,00,00"};
    QTest::newRow("hex flag of a .reg file")
        << "hex(7):61,00,00,00,00,00" << QStringList{"hex(7):61,00,00,00,00,00"};
    // An empty field is one empty string, unlike 00,00,00,00, which is a list without strings.
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestMultiString::handWrittenFields()
{
    QFETCH(QString, field);
    QFETCH(QStringList, strings);
    QCOMPARE(ScriptLines::MultiStringLines(field), strings);
}

void TestMultiString::largestValueCompiles()
{
    using ScriptLines::MultiStringBytes;
    using ScriptLines::MultiStringMaxBytes;
    // Two strings that fill the allowed size exactly: two terminating zeros and the last one.
    const qsizetype units = MultiStringMaxBytes / 2 - 3;
    // The second string takes the odd unit when the number doesn't halve evenly, so both together
    // always hold exactly the computed units.
    const QStringList largest{QString(units / 2, u'x'), QString(units - units / 2, u'y')};
    QCOMPARE(MultiStringBytes(largest), MultiStringMaxBytes);
    QCOMPARE(MultiStringBytes({}), 4);
    // Two bytes each for the letter, its terminator and the closing zero.
    QCOMPARE(MultiStringBytes({"a"}), 6);

    QTemporaryDir dir;
    TestSupport::TCompileResult result =
        CompileField(ScriptLines::MultiStringField(largest), dir.path());
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    // One more character is two bytes, the smallest step by which a value can pass the limit.
    const QStringList tooLarge{largest.first() + u'z', largest.last()};
    QCOMPARE(MultiStringBytes(tooLarge), MultiStringMaxBytes + 2);
    result = CompileField(ScriptLines::MultiStringField(tooLarge), dir.path());
    QVERIFY(result.ExitCode != 0);
    // The message is checked as well, since a script refused for some other reason would also give
    // a nonzero exit code.
    QVERIFY2(result.Output.contains("bytes of data exceeded"), qPrintable(result.Output));
}

void TestMultiString::projectComesBack()
{
    // Stored as typed: "$" is data, doubled or not.
    const QStringList values{"first\nsecond with blanks\n$INSTDIR\\x \"q\" 5$$ and 5$", "", "one",
                             QString(1000, u'w') + "\n" + QString(500, u'v')};
    // The entries share root, key and name on purpose: each must come back as its own record, in
    // order, and none may replace another. The longest value has 1503 units with its zeros, so its
    // field alone is over 9000 characters on one script line.
    AInstallData entries;
    for (const QString &value : values)
        entries << Entry({"ROOT=HKEY_CURRENT_USER", "KEY=Software\\ACME", "NAME=List",
                          "DATATYPE=Multi string", "VALUE=" + value, "NEW=NO"});

    TNSISInterpreter reader;
    const TestSupport::TCompileResult result = TestSupport::BuildProject({}, entries, reader);
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    const AInstallData back = reader.ReadRegistryEntries().ListData;
    // The loop below runs over what came back, so without this comparison a lost entry would go
    // unnoticed.
    QCOMPARE(back.size(), entries.size());
    for (qsizetype i = 0; i < back.size(); ++i)
        QCOMPARE(back[i]->Lines(), entries[i]->Lines());
}

QTEST_GUILESS_MAIN(TestMultiString)
#include "tst_multistring.moc"
