/*
 * Checks the list of name=value lines and the list of install files on data built in memory.
 * Lookup and installed paths are driven by tables: Qt Test calls the _data slot, then runs the
 * slot of the same name once for each row. The remaining slots change a list step by step and
 * compare the lines, positions or records that are left. No slot keeps state for another, so each
 * can be run alone.
 */
#include "model/KeldoCreatorUtils.h"

#include <QTest>

#include <stdexcept>

class TestKeldoCreatorUtils : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void replaceAndAppendMovesKeyToEnd();
    void setInPlaceKeepsPosition();
    void listIndexOutOfRange();

    void installedPath_data();
    void installedPath();
    void findByInstalledPath();
    void deletedRecordStaysValidInOtherList();
    void installFilesIndexOutOfRange();
};

void TestKeldoCreatorUtils::lookup_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    // The column type must match the type that is streamed in and fetched later, or Qt Test stops
    // with an assertion. That is why the rows write qsizetype(0) and not a plain 0, which is an
    // int.
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<QString>("value");

    // The name ends at the first "=", so everything after it, further "=" included, belongs to the
    // value.
    QTest::newRow("value holding =")
        << QStringList{"PARAMETERS=/mode=quiet"} << "PARAMETERS" << qsizetype(0) << "/mode=quiet";
    QTest::newRow("lower-case lookup") << QStringList{"GEN_COMPANY=ACME", "GEN_SOFTWARE=Tool"}
                                       << "gen_software" << qsizetype(1) << "Tool";
    // An absent name and an empty value both read as "". IndexOfName tells them apart: -1 here, 0
    // in the row "empty value is present".
    QTest::newRow("absent reads empty") << QStringList{"A=1"} << "B" << qsizetype(-1) << "";
    QTest::newRow("first of two wins") << QStringList{"a=1", "A=2"} << "A" << qsizetype(0) << "1";
    QTest::newRow("empty value is present") << QStringList{"A="} << "a" << qsizetype(0) << "";
    QTest::newRow("prefix is not the name") << QStringList{"AB=1"} << "A" << qsizetype(-1) << "";
    // Looking for the empty name passes over "plain text", which has no "=", and stops at "=x",
    // whose name is empty. A line without "=" is thus never taken for one with an empty name.
    QTest::newRow("line without = has no name")
        << QStringList{"plain text", "=x"} << "" << qsizetype(1) << "x";
    QTest::newRow("non-ASCII name ignores case")
        << QStringList{"ÄRGER=1"} << "ärger" << qsizetype(0) << "1";
}

void TestKeldoCreatorUtils::lookup()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(qsizetype, index);
    QFETCH(QString, value);

    const TNameValueList list(lines);
    QCOMPARE(list.IndexOfName(name), index);
    QCOMPARE(list.Value(name), value);
    // ValueAt and Name need a real index: a negative one throws, as listIndexOutOfRange shows for
    // Name. The name is compared without case because the list may spell it differently from the
    // lookup.
    if (index >= 0) {
        QCOMPARE(list.ValueAt(index), value);
        QCOMPARE(list.Name(index).compare(name, Qt::CaseInsensitive), 0);
    }
}

void TestKeldoCreatorUtils::replaceAndAppendMovesKeyToEnd()
{
    // The General step copies its controls once with the addresses switched on, then once
    // with them off: the addresses keep their old values and end up in front.
    TNameValueList values;
    // Captures the list by reference, so the second call works on what the first one left behind.
    const auto copyControls = [&](bool additional) {
        values.ReplaceAndAppend(Key::GEN_COMPANY, "ACME");
        values.ReplaceAndAppend(Key::GEN_SOFTWARE, "Tool");
        values.ReplaceAndAppend(Key::GEN_VERSION, "1.0");
        values.ReplaceAndAppend(Key::GEN_ENABLE_ADDITIONAL_INFO, Flag::FromBool(additional));
        if (additional) {
            values.ReplaceAndAppend(Key::GEN_URL, "https://a");
            values.ReplaceAndAppend(Key::GEN_SUPPORT_URL, "https://b");
            values.ReplaceAndAppend(Key::GEN_UPDATE_URL, "https://c");
        }
    };
    copyControls(true);
    // After the first call the three addresses stand last. This call removes the other four keys
    // from the front and appends them again, which leaves the addresses at indexes 0 to 2 without
    // having touched them.
    copyControls(false);

    QCOMPARE(values.Lines(),
             (QStringList{"GEN_URL=https://a", "GEN_SUPPORT_URL=https://b",
                          "GEN_UPDATE_URL=https://c", "GEN_COMPANY=ACME", "GEN_SOFTWARE=Tool",
                          "GEN_VERSION=1.0", "GEN_ENABLE_ADDITIONAL_INFO=NO"}));

    // A lower-case spelling from a hand-edited script is replaced by the step's own.
    TNameValueList loaded(QStringList{"gen_software=Old", "GEN_VERSION=2"});
    // The old line goes although its case differs. If the name were matched exactly, the list
    // would hold both spellings, and a lookup would still find the old value first.
    loaded.ReplaceAndAppend(Key::GEN_SOFTWARE, "New");
    QCOMPARE(loaded.Lines(), (QStringList{"GEN_VERSION=2", "GEN_SOFTWARE=New"}));
}

void TestKeldoCreatorUtils::setInPlaceKeepsPosition()
{
    TNameValueList entry(QStringList{"FILE=$INSTDIR\\a.exe", "path=$DESKTOP", "NAME=a"});
    // Unlike ReplaceAndAppend, this keeps the line at index 1, yet the name takes the spelling of
    // the key: "path" becomes "PATH".
    entry.SetInPlace(Key::PATH, "$SENDTO");
    // An empty value is stored as "NAME=" and does not remove the line. The next call shows the
    // other case: a key that is absent is appended.
    entry.SetInPlace(Key::NAME, "");
    entry.SetInPlace(Key::COMMENT, "new");
    QCOMPARE(entry.Lines(),
             (QStringList{"FILE=$INSTDIR\\a.exe", "PATH=$SENDTO", "NAME=", "COMMENT=new"}));
    QCOMPARE(entry.IndexOfName(Key::NAME), 2);
}

void TestKeldoCreatorUtils::listIndexOutOfRange()
{
    TNameValueList list(QStringList{"A=1"});
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Line(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Name(-1));
    // The refused deletion must leave the list as it was, since the next line still expects an
    // entry at index 0.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Delete(1));
    list.Delete(0);
    QCOMPARE(list.Count(), 0);
}

void TestKeldoCreatorUtils::installedPath_data()
{
    QTest::addColumn<QString>("installDir");
    QTest::addColumn<QString>("sourceFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "$INSTDIR"
                           << "C:\\src\\tool.exe"
                           << "$INSTDIR\\tool.exe";
    // The file name starts after the last separator, and both "/" and "\" count as one, whatever
    // system the test runs on.
    QTest::newRow("unix source") << "$INSTDIR"
                                 << "/home/a/b/tool.exe"
                                 << "$INSTDIR\\tool.exe";
    // An empty folder still gets its backslash, so the result is "\tool.exe" and not the bare
    // name.
    QTest::newRow("empty dir") << ""
                               << "/home/a/tool.exe"
                               << "\\tool.exe";
    // The placeholder is found in any letter case and becomes "$InstDir", spelled just so.
    // findByInstalledPath depends on that spelling.
    QTest::newRow("placeholder in capitals") << "%SELECTED%\\sub"
                                             << "x/tool.exe"
                                             << "$InstDir\\sub\\tool.exe";
    QTest::newRow("placeholder twice, mixed case") << "%Selected%\\%selected%"
                                                   << "t.exe"
                                                   << "$InstDir\\$InstDir\\t.exe";
    QTest::newRow("trailing backslash kept single") << "$INSTDIR\\data\\"
                                                    << "/s/f.txt"
                                                    << "$INSTDIR\\data\\f.txt";
    QTest::newRow("trailing slash kept single") << "$INSTDIR/"
                                                << "/s/f.txt"
                                                << "$INSTDIR/f.txt";
    // A colon ends the folder part too: "C:tool.exe" has no slash, and "C:" must not end up in the
    // installed name.
    QTest::newRow("drive-relative source") << "$INSTDIR"
                                           << "C:tool.exe"
                                           << "$INSTDIR\\tool.exe";
    QTest::newRow("bare file name") << "$INSTDIR"
                                    << "tool.exe"
                                    << "$INSTDIR\\tool.exe";
    // A "${" that no "}" closes is no definition, but two characters of the name.
    QTest::newRow("unclosed definition") << "$INSTDIR"
                                         << "/s/a${b.txt"
                                         << "$INSTDIR\\a$${b.txt";
    // "${X}" is closed and stays as it is. The later "${" has no "}" after it, so its dollar is
    // doubled, which is how a script writes a literal "$".
    QTest::newRow("definition, then an unclosed one") << "$INSTDIR"
                                                      << "/s/${X}a${b"
                                                      << "$INSTDIR\\${X}a$${b";
    QTest::newRow("non-ASCII") << "$INSTDIR\\Données"
                               << "/s/Größe.txt"
                               << "$INSTDIR\\Données\\Größe.txt";
}

void TestKeldoCreatorUtils::installedPath()
{
    QFETCH(QString, installDir);
    QFETCH(QString, sourceFile);
    QFETCH(QString, expected);
    // The record takes the source first and the folder second, the reverse of the column order.
    QCOMPARE(InstalledPath(TInstallFile{sourceFile, installDir}), expected);
}

void TestKeldoCreatorUtils::findByInstalledPath()
{
    TInstallFiles files;
    const auto first = std::make_shared<TInstallFile>(TInstallFile{"/a/App.exe", "$INSTDIR"});
    const auto twin = std::make_shared<TInstallFile>(TInstallFile{"/b/App.exe", "$INSTDIR"});
    const auto placeholder =
        std::make_shared<TInstallFile>(TInstallFile{"/c/Tool.exe", "%selected%"});
    QCOMPARE(files.Add(first), 0);
    // A second file with the same installed path is accepted. The list does not refuse duplicates,
    // and the search below returns the one added first.
    QCOMPARE(files.Add(twin), 1);
    QCOMPARE(files.Add(placeholder), 2);

    // Compares pointers, so the very record that was added must come back. The twin would fail
    // here although its installed path is equal.
    QCOMPARE(files.FindByInstalledPath("$INSTDIR\\App.exe"), first);
    QCOMPARE(files.FindByInstalledPath("$InstDir\\Tool.exe"), placeholder);
    // Matching is exact: the placeholder turns into $InstDir, not $INSTDIR.
    QCOMPARE(files.FindByInstalledPath("$INSTDIR\\Tool.exe"), nullptr);
    // Letter case counts here, unlike in a name lookup of TNameValueList.
    QCOMPARE(files.FindByInstalledPath("$INSTDIR\\app.exe"), nullptr);
}

void TestKeldoCreatorUtils::deletedRecordStaysValidInOtherList()
{
    TInstallFiles mainList;
    mainList.Add(std::make_shared<TInstallFile>(TInstallFile{"/a/one.txt", "$INSTDIR"}));
    mainList.Add(std::make_shared<TInstallFile>(TInstallFile{"/a/two.txt", "$INSTDIR\\Sub"}));

    TInstallFiles shortcutFiles;
    // Assign takes over the references. Each record then has two owners and outlives its removal
    // from mainList.
    shortcutFiles.Assign(mainList);
    // The higher index goes first, because deleting entry 0 would move the other one down to 0.
    mainList.Delete(1);
    mainList.Delete(0);

    QCOMPARE(mainList.Count(), 0);
    QCOMPARE(shortcutFiles.Count(), 2);
    QCOMPARE(shortcutFiles.Items(1)->InstallDir, "$INSTDIR\\Sub");

    // Records are shared, not copied: an edit through one list shows through the other.
    TInstallFiles other;
    other.Assign(shortcutFiles);
    other.Items(0)->InstallDir = "$DESKTOP";
    QCOMPARE(InstalledPath(*shortcutFiles.Items(0)), "$DESKTOP\\one.txt");
}

void TestKeldoCreatorUtils::installFilesIndexOutOfRange()
{
    TInstallFiles files;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, files.Items(0));
    files.Add(std::make_shared<TInstallFile>());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, files.Items(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, files.Items(-1));
    // With one record, index 1 is the first one out of range. The count afterwards shows that the
    // refused deletion removed nothing.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, files.Delete(1));
    QCOMPARE(files.Count(), 1);
}

QTEST_GUILESS_MAIN(TestKeldoCreatorUtils)
#include "tst_keldocreatorutils.moc"
