/*
 * Exercises the script text functions in both directions: splitting text into lines, joining lines
 * again, and reading and writing files with or without a byte order mark. Qt Test calls the
 * private slots, and a slot ending in _data supplies the rows its namesake fetches by column name.
 * Read tests mostly put raw bytes on disk first, so the expected result doesn't depend on the
 * writer under test. The file tests share one temporary folder and therefore need distinct file
 * names. Failures are expected as EFileError exceptions whose message names the file.
 */
#include "nsis/ScriptText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestScriptText : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void textFormEndsEveryLine();
    void readRemembersByteOrderMark_data();
    void readRemembersByteOrderMark();
    void writeRoundTripsBytes();
    void largeTextWritesAsOneEncoding();
    void largeFileReadsAsOneDecoding();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
    void failedWriteNamesFile();

private:
    // Declared outside the slots section, since Qt Test would otherwise treat it as a test.
    QString WriteBytes(const QByteArray &bytes);
    QTemporaryDir m_dir;
};

QString TestScriptText::WriteBytes(const QByteArray &bytes)
{
    // Static, so the number keeps rising across tests and rows: 1.nsi, 2.nsi and so on. No fixture
    // overwrites an earlier one.
    static int counter = 0;
    const QString name = m_dir.filePath(QString::number(++counter) + ".nsi");
    QFile file(name);
    // Opened without QIODevice::Text, which would turn LF into CR LF on Windows and alter the
    // fixture. A short write is as fatal as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(name));
    return name;
}

void TestScriptText::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("no final line end") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("final line end adds no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("mixed ends") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("lone line end") << "\r\n" << QStringList{""};
    // The first CR ends "a"; the second pairs with the LF and ends one empty line, not two.
    QTest::newRow("CR then CR LF") << "a\r\r\n" << QStringList{"a", ""};
    QTest::newRow("LF then CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("empty lines kept") << "\n\nx\n" << QStringList{"", "", "x"};
}

void TestScriptText::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitScriptLines(text), lines);
    // Splitting the text form again gives the same lines back.
    QCOMPARE(SplitScriptLines(ScriptTextForm(lines)), lines);
}

void TestScriptText::textFormEndsEveryLine()
{
    QCOMPARE(ScriptTextForm({}), "");
    // An empty line still gets its own CR LF, which keeps a list holding one empty string distinct
    // from an empty list.
    QCOMPARE(ScriptTextForm({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

void TestScriptText::readRemembersByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("plain LF") << QByteArray("Name \"x\"\nSection\n") << false
                              << QStringList{"Name \"x\"", "Section"};
    QTest::newRow("mark skipped") << QByteArray("\xEF\xBB\xBFOutFile a.exe\r\n") << true
                                  << QStringList{"OutFile a.exe"};
    // Just the first three bytes count as the mark. The next three decode to U+FEFF and stay at
    // the start of the first line.
    QTest::newRow("second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << true
                                         << QStringList{QString(QChar(0xFEFF)) + "x"};
    QTest::newRow("non-ASCII") << QByteArray("; Größe \xE2\x82\xAC\r") << false
                               << QStringList{"; Größe €"};
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
}

void TestScriptText::readRemembersByteOrderMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bom);
    QFETCH(QStringList, lines);

    const TScriptFile script = ReadScriptFile(WriteBytes(bytes));
    QCOMPARE(script.HasByteOrderMark, bom);
    QCOMPARE(script.Lines, lines);
}

void TestScriptText::writeRoundTripsBytes()
{
    const QStringList lines{"!define GEN_SOFTWARE \"Größe\"", "", "; end"};
    for (const bool bom : {false, true}) {
        const QString name = m_dir.filePath(bom ? "with.nsi" : "without.nsi");
        WriteScriptFile(name, lines, bom);
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The literal breaks after \x9F because a hex escape takes in every hex digit that
        // follows, and the "e" of "Größe" is one.
        const QByteArray expected = QByteArray(bom ? "\xEF\xBB\xBF" : "") +
                                    "!define GEN_SOFTWARE \"Gr\xC3\xB6\xC3\x9F"
                                    "e\"\r\n\r\n; end\r\n";
        QCOMPARE(file.readAll(), expected);
        file.close();

        const TScriptFile back = ReadScriptFile(name);
        QCOMPARE(back.Lines, lines);
        QCOMPARE(back.HasByteOrderMark, bom);
    }
}

void TestScriptText::largeTextWritesAsOneEncoding()
{
    // Megabytes of text, with surrogate pairs at odd and even positions, so that wherever the
    // writer divides the text some pair straddles the place; and a lone high surrogate at the
    // very end and one in between, which the encoding replaces.
    QString text = QStringLiteral("a");
    // The next character appended is also a high surrogate, the first half of U+1F600, so this one
    // stays without a partner.
    text += QChar(0xD83D);
    while (text.size() < 3'000'000)
        text += QStringLiteral("\U0001F600\u00E4\U0001F600\r\n"); // 7 characters
    // Nothing follows this half, so a writer that holds it back for the next piece must still put
    // it out at the end.
    text += QChar(0xD83D);
    const QString name = m_dir.filePath("large.nsi");
    WriteScriptText(name, text, false);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == text.toUtf8());
}

void TestScriptText::largeFileReadsAsOneDecoding()
{
    // Lines of 11 bytes with characters of three and four bytes, over a dozen megabytes, so that
    // wherever the reader divides the file some character and some line end straddle the place.
    const QByteArray line = QStringLiteral("\u20AC\U0001F600ab\r\n").toUtf8();
    // 3 + 4 + 2 + 2 bytes. As 11 is odd, cuts at multiples of a power of two fall at changing
    // places within the line.
    QCOMPARE(line.size(), 11);
    QByteArray bytes;
    while (bytes.size() < 12'000'000)
        bytes += line;
    const QString text = QString::fromUtf8(bytes);
    QVERIFY(ReadScriptText(WriteBytes(bytes)).Text == text);
    // A last line without its end still gets one.
    QVERIFY(ReadScriptText(WriteBytes(bytes + "last")).Text == text + "last\r\n");
    // A character cut off at the very end is no UTF-8.
    QVERIFY_THROWS_EXCEPTION(EFileError, ReadScriptText(WriteBytes(bytes + "\xE2\x82")));
}

void TestScriptText::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("ANSI text") << QByteArray("; Gr\xF6\xDF"
                                             "e\r\n")
                               << "not UTF-8";
    // The length is given because the literal holds zero bytes, where the constructor would
    // otherwise stop.
    QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFE;\0k\0", 6) << "not UTF-8";
    QTest::newRow("binary") << QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF", 14)
                            << "not UTF-8";
    // Empty bytes tell the test to create no file; an existing empty file is valid input and is
    // covered by the read test.
    QTest::newRow("missing file") << QByteArray() << "No such file";
}

void TestScriptText::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString name = bytes.isEmpty() ? m_dir.filePath("does-not-exist.nsi") : WriteBytes(bytes);
    try {
        ReadScriptFile(name);
        // Reached only if nothing was thrown. The catch takes EFileError alone, so another
        // exception type doesn't pass as a refusal.
        QFAIL("the file was read");
    } catch (const EFileError &error) {
        QVERIFY2(error.Message().contains(name), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains(reason, Qt::CaseInsensitive),
                 qPrintable(error.Message()));
    }
}

void TestScriptText::failedWriteNamesFile()
{
    // The folder is never created, so the file can't be opened for writing.
    const QString name = m_dir.filePath("missing-folder/project.nsi");
    try {
        WriteScriptFile(name, {"x"}, false);
        QFAIL("the file was written");
    } catch (const EFileError &error) {
        QVERIFY2(error.Message().contains(name), qPrintable(error.Message()));
    }
    QVERIFY(!QFile::exists(name));
}

// No window system is needed. Since the Q_OBJECT class is defined in a .cpp file, the moc output
// has to be included after it.
QTEST_GUILESS_MAIN(TestScriptText)
#include "tst_scripttext.moc"
