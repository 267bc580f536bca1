// Snapshots of prefixes and the report made from them, on fixture prefixes written by the test:
// what counts as a change, what wine changes by itself, and what each section and the verdict
// say about an installation and an uninstallation.

#include "SandboxFixtures.h"
#include "sandbox/ReportBuilder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SandboxFixtures;

namespace {

// Gathers what CompareSnapshots() hands to its callback, in the order it arrives;
// keysAboveAKeyAreImplied() compares that order too. A failed comparison ends the whole run
// through qFatal, so an empty list means that nothing changed, not that the comparison broke off.
QList<TPrefixChange> Changes(const QString &before, const QString &after)
{
    QList<TPrefixChange> changes;
    QString error;
    if (!CompareSnapshots(
            before, after, [&](const TPrefixChange &change) { changes << change; }, &error))
        qFatal("%s", qPrintable(error));
    return changes;
}

// Returns the name of the snapshot file it was given, so that calls nest: Make() returns the
// folder, Snapshot() the file, and Changes() takes two of those. The null argument leaves out the
// summary, which only tenThousandFilesCompareInStep() asks for.
QString Snapshot(const QString &prefix, const QString &file)
{
    QString error;
    if (!TakeSnapshot(prefix, file, nullptr, &error))
        qFatal("%s", qPrintable(error));
    return file;
}

// Turns each change into a mark and the entry's title: "+ " for added, "- " for removed, "~ " for
// the remaining kind, a change in place. A file with a new time thus reads "~ C:\Program
// Files\Other\data.bin".
QStringList Titles(const QList<TPrefixChange> &changes)
{
    QStringList titles;
    for (const TPrefixChange &change : changes) {
        const char *kind = change.Kind == TPrefixChange::TKind::Added     ? "+ "
                           : change.Kind == TPrefixChange::TKind::Removed ? "- "
                                                                          : "~ ";
        titles << kind + change.Entry().Title();
    }
    return titles;
}

// Builds the expected text with the same separator as Lines(), so the two sides of a comparison
// match line by line. An empty list gives an empty string, which is also what Lines() gives for an
// empty section.
QString Joined(const QStringList &lines)
{
    return lines.join('\n');
}

// A section as one text, so that a failure shows every line.
QString Lines(const QList<TReportItem> &items)
{
    QStringList lines;
    // An item reads as its What, one blank, its Detail, then the canary mark if set, as in
    // "C:\Program Files\Tool (folder)". Expected lines in the tests have to follow this form
    // exactly.
    for (const TReportItem &item : items)
        lines << item.What + ' ' + item.Detail + (item.Canary ? " [canary]" : "");
    return lines.join('\n');
}

// The machine before the installation: the test's canaries and a little of wine.
TPrefix Machine()
{
    TPrefix prefix;
    // The empty folders are there so that an installation adds only what lies below them. Without
    // "Program Files/" or the Programs folder of the start menu, those parents would be reported
    // as new along with the Tool folders.
    prefix.Files = {{"Program Files/", {}},
                    {"ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp/", {}},
                    {"users/Public/Documents/", {}},
                    {"users/tester/Temp/", {}},
                    {"KeldoCanary/viewer.exe", "MZ canary"},
                    {"windows/system32/kernel32.dll", "MZ kernel"}};
    // Keys are written as they stand in the registry file, with doubled backslashes, hence the raw
    // strings. Uninstall has a line of its own because it has no subkey yet, .txt belongs to the
    // canary so that a setup can take it over, and the device class value is one that later states
    // change as wine does.
    prefix.System = {{R"(Software\\Classes\\.txt)", R"(@="KeldoCanary.TextFile")"},
                     {R"(Software\\Classes\\KeldoCanary.TextFile\\shell\\open\\command)",
                      R"(@="\"C:\\KeldoCanary\\viewer.exe\" \"%1\"")"},
                     {R"(Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall)", ""},
                     {R"(System\\CurrentControlSet\\Control\\Class\\{4d36e968}\\0000)",
                      R"("DriverDateData"=hex:01,02,03,04)"},
                     {R"(System\\CurrentControlSet\\Control\\Session Manager)",
                      R"("ProtectionMode"=dword:00000000)"}};
    // The canary key holds a single value, so removing the key from the file makes two changes:
    // the key and its value.
    prefix.User = {{R"(Software\\KeldoCanary)", R"("Canary"="keep me")"},
                   {R"(Software\\Wine)", R"("Version"="win10")"}};
    return prefix;
}

// Paths as the report shows them, with drive and backslashes. The Files map of a prefix uses "/"
// and starts below drive_c, so the two forms cannot be exchanged.
const QString ToolFolder = "C:\\Program Files\\Tool";
const QString StartMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";

// The machine after the installation of "Tool": files with a non-ASCII name, a shortcut, an
// uninstall entry, a file type and values that need escapes and continuation lines.
TPrefix Installed()
{
    // Starts from Machine(), so the difference between the two states is exactly what is inserted
    // or replaced here: three files, one shortcut, nine registry values and one change that is
    // wine's.
    TPrefix prefix = Machine();
    // The lengths of these contents show up in the expected report: "MZ tool 12" is 10 bytes, "MZ
    // uninstaller" 14 and "hi" 2.
    prefix.Files.insert("Program Files/Tool/tool.exe", "MZ tool 12");
    prefix.Files.insert("Program Files/Tool/uninstall.exe", "MZ uninstaller");
    prefix.Files.insert("Program Files/Tool/Grüße ☃.txt", "hi");
    // A real link, not placeholder text, because the report is expected to show its target and
    // arguments.
    prefix.Files.insert("ProgramData/Microsoft/Windows/Start Menu/Programs/Tool/Tool.lnk",
                        ShortcutBytes(ToolFolder + "\\tool.exe", "--start"));
    // The key is the start of the uninstall entry; its three values count among the nine of the
    // verdict but are expected in a section of their own, not in the registry section.
    const QByteArray uninstall = R"(Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool)";
    prefix.System.insert(uninstall,
                         "\"DisplayName\"=\"Tool\"\n"
                         R"("InstallLocation"="C:\\Program Files\\Tool")"
                         "\n"
                         R"("UninstallString"="\"C:\\Program Files\\Tool\\uninstall.exe\"")");
    prefix.System.insert(R"(Software\\Classes\\.tool)", R"(@="Tool.File")");
    prefix.System.insert(R"(Software\\Classes\\Tool.File\\shell\\open\\command)",
                         R"(@="\"C:\\Program Files\\Tool\\tool.exe\" \"%1\"")");
    // The escapes are meant for the reader of the registry file, not for the C++ compiler: \xfc,
    // \xdf and \x65 spell the end of "Grüße" as text. The blob runs over a line ended by a
    // backslash, giving 27 bytes from 00 to 1a, and the str(7) value holds two strings, each
    // closed by \0.
    prefix.System.insert(R"(Software\\Tool)",
                         R"("Gr\xfc\xdf\x65"="line one\nline two")"
                         "\n"
                         "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,"
                         "14,15,16,17,18,\\\n  19,1a\n"
                         R"("Paths"=str(7):"C:\\a\0C:\\b\0")");
    // Replaces the value that Machine() set, as wine does by itself. The report must leave this
    // change out.
    prefix.System[R"(System\\CurrentControlSet\\Control\\Class\\{4d36e968}\\0000)"] =
        R"("DriverDateData"=hex:05,06,07,08)";
    prefix.User.insert(R"(Software\\Tool)", R"("Path"="C:\\Program Files\\Tool")");
    return prefix;
}

// How the machine looks once the uninstaller has run. uninstallation() starts from Machine(), the
// perfect result, and each enumerator but Clean adds one departure from it.
enum class TEnd
{
    Clean,
    LeftFile,
    RemovedCanaryValue,
    ChangedAssociation,
    EmptyKeyLeft
};

} // namespace

// Lets a test column hold a TEnd, since QTest keeps its data by meta type. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TEnd)

class TestPrefixReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysAboveAKeyAreImplied();
    void keysAndValueNamesIgnoreCase();
    void filesUnderWindowsCountBySize();
    void wineChurn_data();
    void wineChurn();
    void installationSections();
    void uninstallation_data();
    void uninstallation();
    void noUninstallEntry();
    void tenThousandFilesCompareInStep();

private:
    // Only puts a name below the temporary folder and creates nothing. It serves for prefix
    // folders and snapshot files alike, so a prefix and its snapshot need different names.
    QString Folder(const QString &name) const { return m_dir.filePath(name); }

    // Shared by all tests of the run and removed with the object. Names must therefore differ
    // between tests, or one would write over the prefix or snapshot of another.
    QTemporaryDir m_dir;
};

// QTest runs this before the tests and skips them if it fails, so the others need not check the
// temporary folder again.
void TestPrefixReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The first state lists Uninstall itself, the second only Uninstall\Tool. Uninstall must count as
// present in both, so the result is two additions, the subkey and its value, and no removal.
void TestPrefixReport::keysAboveAKeyAreImplied()
{
    // Wine lists Uninstall on a line of its own only while it has no subkey.
    TPrefix before = Machine();
    TPrefix after = Machine();
    after.System.remove(R"(Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall)");
    after.System.insert(R"(Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool)",
                        R"("DisplayName"="Tool")");
    // C++ does not fix which of the two arguments is evaluated first, so each state gets a folder
    // of its own. With one shared folder the states could be written in the wrong order.
    const QList<TPrefixChange> changes =
        Changes(Snapshot(Make(Folder("implied-a"), before), Folder("implied-a.snapshot")),
                Snapshot(Make(Folder("implied-b"), after), Folder("implied-b.snapshot")));
    QCOMPARE(Titles(changes),
             (QStringList{"+ HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool",
                          "+ HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool "
                          ": \"DisplayName\""}));
}

// Key and value name differ in case between the states. Compared exactly, they would give four
// changes, a key and a value removed and a key and a value added; the test wants one changed
// value.
void TestPrefixReport::keysAndValueNamesIgnoreCase()
{
    TPrefix before = Machine();
    before.User.insert(R"(Software\\Tool)", R"("Path"="a")");
    TPrefix after = Machine();
    after.User.insert(R"(SOFTWARE\\tool)", R"("PATH"="b")");
    const QList<TPrefixChange> changes =
        Changes(Snapshot(Make(Folder("case-a"), before), Folder("case-a.snapshot")),
                Snapshot(Make(Folder("case-b"), after), Folder("case-b.snapshot")));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().Kind, TPrefixChange::TKind::Changed);
    QCOMPARE(changes.first().Before.Value.Text(), "a");
    QCOMPARE(changes.first().After.Value.Text(), "b");
}

// Two files get a new time while their contents stay the same. Only the one outside the windows
// folder may be reported, since below it a time alone is no change.
void TestPrefixReport::filesUnderWindowsCountBySize()
{
    TPrefix prefix = Machine();
    prefix.Files.insert("Program Files/Other/data.bin", "1234");
    const QString folder = Make(Folder("times"), prefix);
    const QString before = Snapshot(folder, Folder("times-a.snapshot"));
    // Make() gives its files a fixed time in 2024, so an hour from now is sure to differ from it.
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    Touch(folder + "/drive_c/windows/system32/kernel32.dll", later);
    Touch(folder + "/drive_c/Program Files/Other/data.bin", later);
    // The second snapshot is taken of the folder as it stands. Calling Make() again would write
    // the files anew and set the fixed time back.
    const QList<TPrefixChange> changes =
        Changes(before, Snapshot(folder, Folder("times-b.snapshot")));
    QCOMPARE(Titles(changes), QStringList{"~ C:\\Program Files\\Other\\data.bin"});
}

// Each row describes one entry and whether IsWineChurn() must claim it. Rows come largely in pairs
// that differ in one respect, so that a rule drawn too wide fails as surely as one drawn too
// narrow.
void TestPrefixReport::wineChurn_data()
{
    // The kind travels as an int, and wineChurn() casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The number of texts decides the value's type in wineChurn(): none leaves the value without
    // data, one makes a string, several make a multi-string.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("churn");

    const int key = int(TPrefixEntry::TKind::Key);
    const int value = int(TPrefixEntry::TKind::Value);
    const int file = int(TPrefixEntry::TKind::File);
    QTest::newRow("device class") << key << "HKLM\\System\\CurrentControlSet\\Control\\Class\\{x}"
                                  << "" << QStringList() << true;
    QTest::newRow("enumerated device") << key << "HKLM\\System\\CurrentControlSet\\Enum\\PCI\\1"
                                       << "" << QStringList() << true;
    QTest::newRow("network card") << key
                                  << "HKLM\\Software\\Microsoft\\Windows "
                                     "NT\\CurrentVersion\\NetworkCards\\1"
                                  << "" << QStringList() << true;
    QTest::newRow("a setup's own service")
        << key << "HKLM\\System\\CurrentControlSet\\Services\\Tool"
        << "" << QStringList() << false;
    // What tells this row from the next is the data, not the key: a path into the unix file system
    // belongs to the machine, a bare file name to a setup.
    QTest::newRow("this machine's font")
        << value << "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
        << "DejaVu Sans (TrueType)"
        << QStringList{"\\??\\unix\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf"} << true;
    QTest::newRow("a setup's font")
        << value << "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
        << "Tool Sans (TrueType)" << QStringList{"ToolSans.ttf"} << false;
    // The strings are pairs of source and target, and an empty target means deletion at the next
    // start. Here both pairs delete the uninstaller's copy and its folder.
    QTest::newRow("pending removal of the uninstaller's copy")
        << value << "HKLM\\System\\CurrentControlSet\\Control\\Session Manager"
        << "PendingFileRenameOperations"
        << QStringList{"\\??\\C:\\users\\tester\\Temp\\~nsu1.tmp\\Un.exe", "",
                       "\\??\\C:\\users\\tester\\Temp\\~nsu1.tmp", ""}
        << true;
    // The first pair is the uninstaller's, but the second renames new.dll to tool.dll in the
    // program's folder. One such pair is enough to make the whole value count as a change.
    QTest::newRow("pending replacement of a setup's file")
        << value << "HKLM\\System\\CurrentControlSet\\Control\\Session Manager"
        << "PendingFileRenameOperations"
        << QStringList{"\\??\\C:\\users\\tester\\Temp\\~nsu1.tmp", "",
                       "\\??\\C:\\Program Files\\Tool\\new.dll",
                       "\\??\\C:\\Program Files\\Tool\\tool.dll"}
        << false;
    QTest::newRow("the uninstaller's copy") << file << "C:\\users\\tester\\Temp\\~nsu1.tmp\\Un.exe"
                                            << "" << QStringList() << true;
    QTest::newRow("an older uninstaller's copy") << file << "C:\\users\\tester\\Temp\\Au_.exe"
                                                 << "" << QStringList() << true;
    QTest::newRow("a setup's temporary file") << file << "C:\\users\\tester\\Temp\\ns1.tmp"
                                              << "" << QStringList() << false;
    QTest::newRow("the test's own folder") << file << "C:\\keldo-test\\setup.exe"
                                           << "" << QStringList() << true;
    // The name begins with "keldo-test", so this row fails if the folder is matched as a mere
    // prefix of the path instead of up to a backslash.
    QTest::newRow("a folder named like it") << file << "C:\\keldo-test-data\\a.txt"
                                            << "" << QStringList() << false;
}

void TestPrefixReport::wineChurn()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(bool, churn);
    TPrefixEntry entry;
    entry.Kind = TPrefixEntry::TKind(kind);
    entry.Path = path;
    entry.Value.Name = name;
    if (texts.size() == 1) {
        entry.Value.Type = RegistryType::String;
        // Registry strings are UTF-16, two bytes a unit, with a two-byte terminator:
        // "ToolSans.ttf" has 12 characters and gives 24 + 2 = 26 bytes.
        entry.Value.Data = QByteArray(reinterpret_cast<const char *>(texts.first().utf16()),
                                      texts.first().size() * 2) +
                           QByteArray(2, '\0');
    } else if (!texts.isEmpty()) {
        // A zero goes between the strings, then one to end the last string and one to end the
        // list. Empty strings inside the list put two zeros in a row before its end, so a reader
        // that stops at the first pair would lose the later entries.
        const QString joined = texts.join(QChar(0)) + QChar(0) + QChar(0);
        entry.Value.Type = RegistryType::MultiString;
        entry.Value.Data =
            QByteArray(reinterpret_cast<const char *>(joined.utf16()), joined.size() * 2);
    }
    QCOMPARE(TReportBuilder::IsWineChurn(entry), churn);
}

void TestPrefixReport::installationSections()
{
    // Both states use the same folder, so the first snapshot has to be finished before the next
    // Make() clears drive_c. Separate statements ensure that order.
    const QString before = Snapshot(Make(Folder("sections"), Machine()), Folder("s1"));
    const QString prefix = Make(Folder("sections"), Installed());
    const QString after = Snapshot(prefix, Folder("s2"));
    TSetupTestReport report;
    TReportBuilder builder(report);
    QString error;
    // The prefix is handed over while it still holds the installed state.
    QVERIFY2(builder.AddInstallation(before, after, prefix, &error), qPrintable(error));

    // The shortcut is missing here and expected in the next section, yet its new start menu folder
    // is listed. Program Files is not, as it was there before.
    QCOMPARE(Lines(report.InstalledFiles),
             Joined({ToolFolder + " (folder)", ToolFolder + "\\Grüße ☃.txt (2 bytes)",
                     ToolFolder + "\\tool.exe (10 bytes)",
                     ToolFolder + "\\uninstall.exe (14 bytes)", StartMenu + "\\Tool (folder)"}));
    QCOMPARE(
        Lines(report.InstalledShortcuts),
        Joined(QStringList{StartMenu + "\\Tool\\Tool.lnk → " + ToolFolder + "\\tool.exe --start"}));
    // Six of the nine values: the three of the uninstall entry are checked separately below. The
    // line break inside a string is shown as \n, so an item stays on one line.
    QCOMPARE(Lines(report.InstalledRegistry),
             Joined((QStringList{
                 "HKCU\\Software\\Tool : \"Path\" = \"C:\\Program Files\\Tool\"",
                 "HKLM\\Software\\Classes\\.tool : (default) = \"Tool.File\"",
                 "HKLM\\Software\\Classes\\Tool.File\\shell\\open\\command : (default) = "
                 "\"\"C:\\Program Files\\Tool\\tool.exe\" \"%1\"\"",
                 "HKLM\\Software\\Tool : \"Blob\" = hex: 00 01 02 03 04 05 06 07 08 09 0a "
                 "0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19 1a",
                 "HKLM\\Software\\Tool : \"Grüße\" = \"line one\\nline two\"",
                 "HKLM\\Software\\Tool : \"Paths\" = [\"C:\\a\", \"C:\\b\"]"})));
    QCOMPARE(report.UninstallEntry.size(), 3);
    // The line joins two keys: the default value of .tool names Tool.File, and the open command
    // below Tool.File supplies the program.
    QCOMPARE(
        Lines(report.FileAssociations),
        Joined(QStringList{".tool → Tool.File, opened with \"C:\\Program Files\\Tool\\tool.exe\" "
                           "\"%1\""}));
    // Wine's driver date changed too, and is no change of the setup.
    QVERIFY(report.ChangedBySetup.isEmpty());

    // Checked before it is dereferenced, because noUninstallEntry() shows that there may be no
    // uninstaller.
    QVERIFY(builder.Uninstaller());
    // The UninstallString is written in quotes; the program is expected without them.
    QCOMPARE(builder.Uninstaller()->Program, ToolFolder + "\\uninstall.exe");
    QCOMPARE(builder.Uninstaller()->InstallFolder, ToolFolder);
}

void TestPrefixReport::uninstallation_data()
{
    QTest::addColumn<TEnd>("end");
    QTest::addColumn<QStringList>("leftBehind");
    QTest::addColumn<QStringList>("changedBySetup");
    QTest::addColumn<QStringList>("changedAtEnd");
    QTest::addColumn<QString>("verdict");

    // Six values from the registry section and three from the uninstall entry make nine. The count
    // is the same in every row, even where the setup takes over .txt, because a changed value is
    // not an installed one.
    const QString installed = "installed 3 files, 1 shortcut, 9 registry values; ";
    QTest::newRow("clean") << TEnd::Clean << QStringList() << QStringList() << QStringList()
                           << installed + "the uninstaller removed all of it; nothing that was "
                                          "there before was touched";
    // The file keeps its folder alive, so one leftover file counts as two things.
    QTest::newRow("a file left behind")
        << TEnd::LeftFile
        << QStringList{ToolFolder + " (folder)", ToolFolder + "\\tool.exe (10 bytes)"}
        << QStringList() << QStringList()
        << installed + "the uninstaller left 2 things behind; nothing that was there before was "
                       "touched";
    QTest::newRow("someone else's value removed")
        << TEnd::RemovedCanaryValue << QStringList() << QStringList()
        << QStringList{"HKCU\\Software\\KeldoCanary removed (key) [canary]",
                       "HKCU\\Software\\KeldoCanary : \"Canary\" removed (was \"keep me\") "
                       "[canary]"}
        << installed + "the uninstaller removed all of it; 2 things that were there before were "
                       "changed or removed";
    // The same change is expected in both lists, but the verdict counts it once, as one thing.
    QTest::newRow("file type taken over and kept")
        << TEnd::ChangedAssociation << QStringList()
        << QStringList{"HKLM\\Software\\Classes\\.txt : (default) changed from "
                       "\"KeldoCanary.TextFile\" to \"Tool.File\" [canary]"}
        << QStringList{"HKLM\\Software\\Classes\\.txt : (default) changed from "
                       "\"KeldoCanary.TextFile\" to \"Tool.File\" [canary]"}
        << "installed 3 files, 1 shortcut, 9 registry values; the uninstaller removed all of it; "
           "1 thing that was there before was changed or removed";
    QTest::newRow("an empty key left behind")
        << TEnd::EmptyKeyLeft << QStringList{"HKCU\\Software\\Tool (key)"} << QStringList()
        << QStringList()
        << installed + "the uninstaller left 1 thing behind; nothing that was there before was "
                       "touched";
}

// Takes one prefix through three states, before, installed and after the uninstaller, and feeds
// the builder in that order. The row chooses how the last state, and in one case the installed
// state too, departs from the plain course.
void TestPrefixReport::uninstallation()
{
    QFETCH(TEnd, end);
    QFETCH(QStringList, leftBehind);
    QFETCH(QStringList, changedBySetup);
    QFETCH(QStringList, changedAtEnd);
    QFETCH(QString, verdict);

    TPrefix installed = Installed();
    TPrefix last = Machine();
    // Wine changed its driver date again, and the uninstaller's copy of itself lingers.
    last.System[R"(System\\CurrentControlSet\\Control\\Class\\{4d36e968}\\0000)"] =
        R"("DriverDateData"=hex:09,0a,0b,0c)";
    // Present in every row, the clean one included, so it also proves that wine's and the
    // uninstaller's own traces stay out of the report.
    last.Files.insert("users/tester/Temp/~nsu1.tmp/Un.exe", "MZ copy");
    // Appends to the ProtectionMode line that Machine() wrote. The leading line break is needed
    // because that text does not end in one.
    last.System[R"(System\\CurrentControlSet\\Control\\Session Manager)"] +=
        "\n"
        R"("PendingFileRenameOperations"=str(7):"\\??\\C:\\users\\tester\\Temp\\~nsu1.tmp\\Un.exe\0\0")";
    switch (end) {
    case TEnd::Clean:
        break;
    case TEnd::LeftFile:
        // Uses the installed content, so the file is the very one the setup made and not a third
        // version.
        last.Files.insert("Program Files/Tool/tool.exe",
                          installed.Files.value("Program Files/Tool/tool.exe"));
        break;
    case TEnd::RemovedCanaryValue:
        last.User.remove(R"(Software\\KeldoCanary)");
        break;
    case TEnd::ChangedAssociation:
        // Both states need the new value: set in the last one alone, the change would not appear
        // under ChangedBySetup.
        installed.System[R"(Software\\Classes\\.txt)"] = R"(@="Tool.File")";
        last.System[R"(Software\\Classes\\.txt)"] = R"(@="Tool.File")";
        break;
    case TEnd::EmptyKeyLeft:
        // An empty text writes the key line with no values below it, so just the key is left over.
        last.User.insert(R"(Software\\Tool)", "");
        break;
    }
    const QString tag = QTest::currentDataTag();
    // The row's tag is part of the folder and snapshot names, which keeps the rows apart in the
    // shared temporary folder.
    const QString prefix = Folder("end-" + tag);
    const QString before = Snapshot(Make(prefix, Machine()), Folder(tag + ".1"));
    const QString between = Snapshot(Make(prefix, installed), Folder(tag + ".2"));
    TSetupTestReport report;
    report.Completed = true;
    // Stands in for real runs. The 500 of the setup step comes back as "0.5 s" in the text checked
    // at the end, so it is in milliseconds.
    report.Steps = {
        TStepOutcome{"Setup", {}, TStepOutcome::TResult::Exited, 0, 120, 500, {}},
        TStepOutcome{"Uninstaller", {}, TStepOutcome::TResult::Exited, 0, 120, 400, {}}};
    TReportBuilder builder(report);
    QString error;
    QVERIFY(builder.AddInstallation(before, between, prefix, &error));
    // Must come after AddInstallation(), since Make() wipes the installed files from the prefix
    // that call was given.
    const QString after = Snapshot(Make(prefix, last), Folder(tag + ".3"));
    // The comparison is with the state before the installation, not with the installed one, so
    // whatever differs is either left behind or changed for good.
    QVERIFY(builder.AddUninstallation(before, after, &error));
    // Comes last: the verdict checked below draws on what both Add calls put into the report.
    builder.Conclude();

    QCOMPARE(Lines(report.LeftBehind), Joined(leftBehind));
    QCOMPARE(Lines(report.ChangedBySetup), Joined(changedBySetup));
    QCOMPARE(Lines(report.ChangedAtEnd), Joined(changedAtEnd));
    QCOMPARE(report.Verdict, verdict);
    QCOMPARE(report.Clean, end == TEnd::Clean);
    QVERIFY(report.Text().startsWith(verdict + "\n\nSteps:\n  Setup: exit code 0 (0.5 s)\n"));
}

// A setup that makes no uninstall entry. Nothing that existed was touched, yet the result may not
// count as clean.
void TestPrefixReport::noUninstallEntry()
{
    TPrefix installed = Machine();
    installed.Files.insert("Tool/tool.exe", "MZ");
    const QString prefix = Folder("orphan");
    const QString before = Snapshot(Make(prefix, Machine()), Folder("orphan.1"));
    const QString between = Snapshot(Make(prefix, installed), Folder("orphan.2"));
    TSetupTestReport report;
    report.Completed = true;
    report.Steps = {TStepOutcome{"Setup", {}, TStepOutcome::TResult::Exited, 0, 120, 500, {}},
                    TStepOutcome{"Uninstaller", {}, TStepOutcome::TResult::NotRun, -1, 0, 0, {}}};
    TReportBuilder builder(report);
    QString error;
    QVERIFY(builder.AddInstallation(before, between, prefix, &error));
    QVERIFY(!builder.Uninstaller());
    // No uninstaller ran, so the installed snapshot serves as the final one too, and all that was
    // installed shows up as left behind.
    QVERIFY(builder.AddUninstallation(before, between, &error));
    builder.Conclude();
    QVERIFY(!report.Clean);
    QCOMPARE(report.Verdict,
             "installed 1 file, 0 shortcuts, 0 registry values; no uninstaller was found: the "
             "setup made no uninstall entry with an UninstallString; nothing that was there before "
             "was touched");
    QCOMPARE(Lines(report.LeftBehind),
             Joined((QStringList{"C:\\Tool (folder)", "C:\\Tool\\tool.exe (2 bytes)"})));
}

// Checks on a large prefix that the comparison reports each addition once and in the order of the
// paths.
void TestPrefixReport::tenThousandFilesCompareInStep()
{
    TPrefix empty;
    const QString before = Snapshot(Make(Folder("many-a"), empty), Folder("many-a.snapshot"));
    const QString prefix = Make(Folder("many-b"), empty);
    // The files are written straight into the prefix. File n holds n bytes, so each folder adds 0
    // + 1 + ... + 99 = 4950 bytes.
    for (int folder = 0; folder < 100; ++folder) {
        for (int file = 0; file < 100; ++file)
            Write(QString("%1/drive_c/Program Files/Big/part %2/file %3.dat")
                      .arg(prefix)
                      .arg(folder)
                      .arg(file),
                  QByteArray(file, 'x'));
    }
    TSnapshotSummary summary;
    QString error;
    QVERIFY(TakeSnapshot(prefix, Folder("many-b.snapshot"), &summary, &error));
    qsizetype added = 0;
    qsizetype bytes = 0;
    QString previous;
    // Starts true and, once false, stays false. The empty previous path sorts before the first
    // one, and the strict comparison also catches a path reported twice.
    bool ordered = true;
    QVERIFY(CompareSnapshots(
        before, Folder("many-b.snapshot"),
        [&](const TPrefixChange &change) {
            // The order is that of whole path strings, not of the folder tree: "part 10" comes
            // before "part 1\file 0.dat", because "0" sorts before the backslash.
            ordered = ordered && change.Kind == TPrefixChange::TKind::Added &&
                      previous < change.After.Path;
            previous = change.After.Path;
            ++added;
            bytes += change.After.Size;
        },
        &error));
    QVERIFY(ordered);
    // The files, their 100 folders and C:\Program Files\Big with C:\Program Files.
    QCOMPARE(added, 10000 + 100 + 2);
    // 100 folders of 4950 bytes make 495000. Folder entries are in the sum as well, so they must
    // add no size of their own.
    QCOMPARE(bytes, 100 * (99 * 100 / 2));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestPrefixReport)
#include "tst_prefixreport.moc"
