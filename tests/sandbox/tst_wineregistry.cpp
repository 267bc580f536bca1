// Reading wine's registry files: the escapes of names and strings, every way wine writes a
// value's data, and the lines around them.

#include "sandbox/WineRegistry.h"

#include <QBuffer>
#include <QTest>

namespace {

// Gives the expected value data as UTF-16 code units, low byte first, so "A" becomes 41 00 on a
// host of either byte order. No terminator is added; rows that expect one append QChar(0)
// themselves.
QByteArray Utf16(const QString &text)
{
    QByteArray data;
    for (const QChar c : text) {
        data += char(c.unicode() & 0xff);
        data += char(c.unicode() >> 8);
    }
    return data;
}

// Runs the reader over text held in memory and collects each key its callback delivers, in that
// order. Keys delivered before a failure would still be returned, so a test that cares about
// refusal has to pass ok.
QList<TRegistryKey> Read(const QByteArray &text, bool *ok = nullptr)
{
    // QBuffer needs a non-const array to point at. It is declared before the buffer so that it
    // outlives it.
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<TRegistryKey> keys;
    const bool read = ReadWineRegistry(buffer, [&](const TRegistryKey &key) { keys.append(key); });
    if (ok)
        *ok = read;
    return keys;
}

// Ends with a blank line, so a test can append a key block directly. On its own it is a valid file
// without keys, which refusesOtherFiles() relies on.
const QByteArray Header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                          "#arch=win64\n\n";

} // namespace

// Qt Test finds the private slots by name and runs each X() once for every row that X_data() adds,
// so the two names must stay paired.
class TestWineRegistry : public QObject
{
    Q_OBJECT

private slots:
    void decodesEscapes_data();
    void decodesEscapes();
    void readsValueData_data();
    void readsValueData();
    void readsKeysWithTheirLines();
    void refusesOtherFiles();
    void displaysData_data();
    void displaysData();
};

// The column "end" is the index just past the closing character, counted in the escaped line and
// not in the decoded text. In the plain row the opening quote is at 0, abc at 1 to 3 and the
// closing quote at 4, which gives 5.
void TestWineRegistry::decodesEscapes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("end");

    QTest::newRow("plain") << "\"abc\"="
                           << "\""
                           << "abc" << 5;
    // The escaped quotes at 21 and 24 must not end the text; only the bare one at 25 does, hence
    // 26.
    QTest::newRow("backslash and quote") << R"("C:\\Program Files\\\"x\""=)"
                                         << "\""
                                         << R"(C:\Program Files\"x")" << 26;
    QTest::newRow("C escapes") << R"("a\nb\tc\rd\ae")"
                               << "\""
                               << "a\nb\tc\rd\ae" << 15;
    QTest::newRow("short hex") << R"("caf\xe9")"
                               << "\""
                               << "café" << 9;
    // Wine pads to four digits when a hex digit follows, so "\x00e9" then "1" is é1.
    QTest::newRow("padded hex before a digit") << R"("\x00e91")"
                                               << "\""
                                               << "é1" << 9;
    QTest::newRow("four digits at most") << R"("\x4e2d\x6587")"
                                         << "\""
                                         << "中文" << 14;
    // Each escape stands for one UTF-16 unit, so the two halves decode separately and form one
    // character simply by standing next to each other.
    QTest::newRow("surrogate pair") << R"("\xd83d\xde00")"
                                    << "\""
                                    << "😀" << 14;
    // The length is passed explicitly because a plain C string would end at the embedded null and
    // lose the b.
    QTest::newRow("octal null") << R"("a\0b")"
                                << "\"" << QString::fromLatin1("a\0b", 3) << 6;
    // An octal escape takes at most three digits: 001 becomes the character 1, and the last 1
    // stays as text.
    QTest::newRow("octal before a digit") << R"("\0011")"
                                          << "\"" << QString(QChar(1)) + "1" << 7;
    // Key names close with a bracket instead of a quote. The escaped bracket at 13 belongs to the
    // name and the one at 15 ends it; the timestamp after it is left unread.
    QTest::newRow("key name with bracket") << R"([Software\\a\]b] 1700000000)"
                                           << "]"
                                           << R"(Software\a]b)" << 16;
    // Without a closing character the text read so far is still returned, and the end is reported
    // as -1.
    QTest::newRow("unterminated") << R"("abc)"
                                  << "\""
                                  << "abc" << -1;
}

void TestWineRegistry::decodesEscapes()
{
    QFETCH(QString, line);
    QFETCH(QString, close);
    QFETCH(QString, text);
    QFETCH(int, end);
    qsizetype found = 0;
    // Decoding starts at 1, just after the opening quote or bracket.
    QCOMPARE(DecodeWineString(line, 1, close.at(0), &found), text);
    QCOMPARE(found, end);
}

void TestWineRegistry::readsValueData_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("string") << QByteArray(R"("Path"="C:\\Tool")") << "Path"
                            << uint(RegistryType::String) << Utf16(QString("C:\\Tool") + QChar(0));
    // Wine writes a key's default value as @ without quotes, and the reader gives it an empty
    // name.
    QTest::newRow("default value")
        << QByteArray(R"(@="txtfile")") << "" << uint(RegistryType::String)
        << Utf16(QString("txtfile") + QChar(0));
    QTest::newRow("non-ASCII name and data")
        << QByteArray(R"("Gr\xfc\xdf"="\x65e5\x672c")") << "Grüß" << uint(RegistryType::String)
        << Utf16(QString("日本") + QChar(0));
    QTest::newRow("quote in name") << QByteArray(R"("say \"hi\""="x")") << "say \"hi\""
                                   << uint(RegistryType::String) << Utf16(QString("x") + QChar(0));
    QTest::newRow("expandable string as text")
        << QByteArray(R"("Dir"=str(2):"%ProgramFiles%\\Tool")") << "Dir"
        << uint(RegistryType::ExpandString) << Utf16(QString("%ProgramFiles%\\Tool") + QChar(0));
    // The text holds a null after each item, 8 characters in all. The reader adds the one that
    // ends the list, which makes 9.
    QTest::newRow("multi-string as text")
        << QByteArray(R"("List"=str(7):"one\0two\0")") << "List" << uint(RegistryType::MultiString)
        << Utf16(QString::fromLatin1("one\0two\0\0", 9));
    // The digits are written as a number, while the data holds its bytes low first: 0000002a
    // becomes 2a 00 00 00.
    QTest::newRow("dword") << QByteArray(R"("NoModify"=dword:0000002a)") << "NoModify"
                           << uint(RegistryType::DWord) << QByteArray("\x2a\0\0\0", 4);
    QTest::newRow("binary") << QByteArray(R"("Blob"=hex:00,ff,10)") << "Blob"
                            << uint(RegistryType::Binary) << QByteArray("\x00\xff\x10", 3);
    QTest::newRow("empty binary") << QByteArray(R"("Empty"=hex:)") << "Empty"
                                  << uint(RegistryType::Binary) << QByteArray();
    // Bytes in hex form are taken as they stand. The terminator is already among them, so none may
    // be added as it is for text.
    QTest::newRow("expandable string as bytes")
        << QByteArray(R"("E"=hex(2):25,00,41,00,25,00,00,00)") << "E"
        << uint(RegistryType::ExpandString) << Utf16(QString("%A%") + QChar(0));
    QTest::newRow("multi-string as bytes")
        << QByteArray(R"("M"=hex(7):61,00,00,00,62,00,00,00,00,00)") << "M"
        << uint(RegistryType::MultiString) << Utf16(QString::fromLatin1("a\0b\0\0", 5));
    // The type in parentheses is itself hexadecimal: b is 11, the number of a qword.
    QTest::newRow("qword") << QByteArray(R"("Q"=hex(b):01,00,00,00,00,00,00,80)") << "Q"
                           << uint(RegistryType::QWord) << QByteArray("\x01\0\0\0\0\0\0\x80", 8);
    // Wine breaks long binary data after about 76 characters and indents the rest.
    QTest::newRow("continuation lines")
        << QByteArray("\"Long\"=hex:01,02,03,\\\n  04,05,\\\n  06\n\"Next\"=dword:00000001")
        << "Long" << uint(RegistryType::Binary) << QByteArray("\x01\x02\x03\x04\x05\x06", 6);
}

void TestWineRegistry::readsValueData()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    // The #time line comes before the value in every row, so it must not be taken for a value
    // itself.
    const QList<TRegistryKey> keys =
        Read(Header + "[Software\\\\Tool] 1700000000\n#time=1d9a\n" + lines + "\n");
    QCOMPARE(keys.size(), 1);
    // Leaves the test here if nothing was read, since first() must not be called on an empty list.
    QVERIFY(!keys.first().Values.isEmpty());
    const TRegistryValue &value = keys.first().Values.first();
    QCOMPARE(value.Name, name);
    QCOMPARE(value.Type, type);
    QCOMPARE(value.Data, data);
}

void TestWineRegistry::readsKeysWithTheirLines()
{
    // Covers three cases: a key with a value, a key with none, which must still be reported, and a
    // link. The unknown line in the last key must be skipped without ending the key, so that "Two"
    // is still added to it.
    const QList<TRegistryKey> keys = Read(Header + "[Software\\\\A] 1700000000\n"
                                                   "#time=1d9a\n"
                                                   "#class=\"Shell\"\n"
                                                   "\"One\"=dword:00000001\n"
                                                   "\n"
                                                   "[Software\\\\A\\\\\\x00c4rger] 1700000001\n"
                                                   "\n"
                                                   "[System\\\\Link] 1700000002\n"
                                                   "#link\n"
                                                   "\"SymbolicLinkValue\"=hex(6):41,00\n"
                                                   "a line wine never writes\n"
                                                   "\"Two\"=dword:00000002\n");
    QCOMPARE(keys.size(), 3);
    QCOMPARE(keys.at(0).Path, "Software\\A");
    QCOMPARE(keys.at(0).Values.size(), 1);
    QVERIFY(!keys.at(0).SymbolicLink);
    QCOMPARE(keys.at(1).Path, "Software\\A\\Ärger");
    QVERIFY(keys.at(1).Values.isEmpty());
    QCOMPARE(keys.at(2).Path, "System\\Link");
    QVERIFY(keys.at(2).SymbolicLink);
    QCOMPARE(keys.at(2).Values.size(), 2);
    QCOMPARE(keys.at(2).Values.at(0).Type, uint(RegistryType::Link));
    QCOMPARE(keys.at(2).Values.at(1).Name, "Two");
}

// Refusal depends on the first line: another format and an empty input both fail, while wine's
// header with no keys after it succeeds.
void TestWineRegistry::refusesOtherFiles()
{
    bool ok = true;
    QVERIFY(Read("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", &ok).isEmpty());
    QVERIFY(!ok);
    Read("", &ok);
    QVERIFY(!ok);
    Read(Header, &ok);
    QVERIFY(ok);
}

void TestWineRegistry::displaysData_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("shown");

    QTest::newRow("string") << uint(RegistryType::String) << Utf16(QString("Hi") + QChar(0))
                            << "\"Hi\"";
    // The expected text holds a backslash and an n, not a line break, and the terminator is not
    // shown.
    QTest::newRow("control characters stay on one line")
        << uint(RegistryType::String) << Utf16(QString("a\nb\x01") + QChar(0)) << "\"a\\nb\\x01\"";
    QTest::newRow("expandable") << uint(RegistryType::ExpandString)
                                << Utf16(QString("%TEMP%") + QChar(0)) << "\"%TEMP%\" (expandable)";
    QTest::newRow("multi-string") << uint(RegistryType::MultiString)
                                  << Utf16(QString::fromLatin1("a\0b\0\0", 5)) << "[\"a\", \"b\"]";
    QTest::newRow("dword") << uint(RegistryType::DWord) << QByteArray("\x2a\0\0\0", 4)
                           << "0x0000002a (42)";
    // A dword that isn't four bytes long can't be shown as a number, so it falls back to raw bytes
    // with the type number in front.
    QTest::newRow("dword of the wrong size")
        << uint(RegistryType::DWord) << QByteArray("\x2a\0", 2) << "hex(4): 2a 00";
    QTest::newRow("binary") << uint(RegistryType::Binary) << QByteArray("\x01\xff", 2)
                            << "hex: 01 ff";
    // Only the first 32 of the 40 bytes are listed, followed by the full size.
    QTest::newRow("long binary") << uint(RegistryType::Binary) << QByteArray(40, '\x11')
                                 << "hex: " + QStringList(32, "11").join(' ') + " … (40 bytes)";
}

void TestWineRegistry::displaysData()
{
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, shown);
    TRegistryValue value;
    value.Type = type;
    value.Data = data;
    QCOMPARE(value.Display(), shown);
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWineRegistry)
#include "tst_wineregistry.moc"
