/*
 * Checks the script text that TNSISCreator generates from a project, and the ScriptLines helpers
 * behind it, by comparing text. Most tests build a project from small records, generate the script
 * and compare one marked section line by line, so an added, lost or reordered line fails the test.
 * The install and uninstall sections are two sides of one contract: what the first records as
 * created, the second may remove, children before parents. Other tests cover the template itself,
 * which must keep hand-written lines and give the same script however often it is generated.
 */
#include "TestSupport.h"
#include "nsis/NSISCreator.h"
#include "nsis/ScriptLines.h"

#include <QTemporaryDir>
#include <QTest>

using TestSupport::Entry;
using TestSupport::File;
using TestSupport::SectionLines;

namespace {

TProject Project(const TNameValueList &definitions, const TInstallFiles &files = {},
                 const AInstallData &shortcuts = {}, const AInstallData &registry = {})
{
    // The middle initialiser stays empty; shortcuts and registry entries are set by step
    // afterwards. Both steps get a record here even when the list is empty, which
    // stepsWithoutRecordsHaveNoEntries compares with a project that has none.
    TProject project{definitions, {}, files};
    project.SetListData(StepId::SHORTCUTS, shortcuts);
    project.SetListData(StepId::REGISTRY, registry);
    return project;
}

// The check that no installed file is in use, before anything is written or removed.
QStringList InUseCheck(const QStringList &paths)
{
    // The BEGIN and END lines are expected even without paths, as for a project that installs no
    // files. Paths must be given already escaped for the script, in the order the files were
    // added.
    QStringList lines{"!insertmacro KELDO_CHECK_IN_USE_BEGIN"};
    for (const QString &path : paths)
        lines << "!insertmacro KELDO_CHECK_IN_USE \"" + path + '"';
    return lines << "!insertmacro KELDO_CHECK_IN_USE_END";
}

QStringList Generate(const TNameValueList &definitions, const TInstallFiles &files = {},
                     const AInstallData &shortcuts = {}, const AInstallData &registry = {})
{
    // A fresh creator for each call starts from the base template, so no test sees a template
    // another one changed.
    TNSISCreator creator;
    return creator.Generate(Project(definitions, files, shortcuts, registry));
}

TNameValueList Definitions(const QStringList &extra = {})
{
    // REG_CREATE_DEFAULT=YES makes the default uninstall entry part of every script built from
    // these, so expected removals have to include its DeleteRegKey line.
    return TNameValueList(QStringList{"GEN_SOFTWARE=Tool", "REG_CREATE_DEFAULT=YES"} + extra);
}

TNameValueListRef Shortcut(const QString &path, const QString &name, const QString &file)
{
    // PARAMETERS and COMMENT exist but are empty, so a test can fill them in place.
    return Entry({"FILE=" + file, "PATH=" + path, "NAME=" + name, "PARAMETERS=", "COMMENT="});
}

TNameValueListRef Registry(const QString &root, const QString &key, const QString &name,
                           const QString &type, const QString &value)
{
    // All fields are plain text, the type included, so a row can also pass a type word that the
    // program itself doesn't offer.
    return Entry({"ROOT=" + root, "KEY=" + key, "NAME=" + name, "DATATYPE=" + type,
                  "VALUE=" + value, "NEW=NO"});
}

} // namespace

// Rows named in the _data slots describe one case each; the slot of the same name without the
// suffix holds the comparison they share.
class TestNSISCreator : public QObject
{
    Q_OBJECT

private slots:
    void displayIcon_data();
    void displayIcon();
    void keyLevelsKeepEscapes();
    void missingBaseTemplateNamesFile();
    void markerTextFound();
    void registryTypeWords_data();
    void registryTypeWords();
    void definitions();
    void optionalPagesAndDefaultEntry_data();
    void optionalPagesAndDefaultEntry();
    void installFiles();
    void shortcuts();
    void registryWrites_data();
    void registryWrites();
    void registryRemovals();
    void uninstallRemovesOnlyWhatItInstalled();
    void uninstallOfEmptyProject();
    void deletionsSortedWithoutRegardToCase_data();
    void deletionsSortedWithoutRegardToCase();
    void folderLevels_data();
    void folderLevels();
    void stepsWithoutRecordsHaveNoEntries();
    void generationIsRepeatableAndKeepsHandWrittenText();
    void sectionWithoutMarkersIsLeftAlone();
};

void TestNSISCreator::missingBaseTemplateNamesFile()
{
    // The folder is new and empty, so the template path below it can't exist.
    QTemporaryDir dir;
    const QString missing = dir.filePath("nsislib/kdobase.nsi");
    try {
        TNSISCreator creator(missing);
        // Reached only if the constructor accepts the path; a creator without a template must not
        // come into being at all.
        QFAIL("constructed without a template");
    } catch (const EFileError &error) {
        // The user has to learn which file is meant and why it couldn't be read, so the message is
        // checked for the full path and for the reason.
        QVERIFY2(error.Message().contains(missing), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains("No such file"), qPrintable(error.Message()));
    }
    // The default template is looked up beside the running program, here the test's own
    // executable, not in the current folder.
    QCOMPARE(TNSISCreator::BaseTemplateFile(),
             QCoreApplication::applicationDirPath() + "/nsislib/kdobase.nsi");
}

void TestNSISCreator::definitions()
{
    // Covers one rule per definition: an empty value gives no line, quotes are escaped as $\"
    // while $INSTDIR stays for the installer to expand, only the first "=" separates name and
    // value, and the lower-case name is kept as typed.
    const QStringList script = Generate(TNameValueList(
        QStringList{"GEN_COMPANY=", "GEN_SOFTWARE=Say \"hi\" = 1 $INSTDIR", "gen_version=2.0",
                    "KELDO_CREATORDIR=/opt/keldo", "KELDO_OUTFILE=/tmp/out/Installation.exe"}));
    // Only KELDO_CREATORDIR is wrapped in !ifndef, so a value given to makensis beforehand wins;
    // an unconditional !define would then stop the compilation because the name exists already.
    QCOMPARE(SectionLines(script, Section::DefinitionsVariables),
             (QStringList{R"(!define GEN_SOFTWARE "Say $\"hi$\" = 1 $INSTDIR")",
                          R"(!define gen_version "2.0")", "!ifndef KELDO_CREATORDIR",
                          R"(!define KELDO_CREATORDIR "/opt/keldo")", "!endif",
                          R"(!define KELDO_OUTFILE "/tmp/out/Installation.exe")"}));

    const QStringList ux = SectionLines(script, Section::DefinitionsUx);
    // Compared before the list is indexed, so a short section fails here and not by reading past
    // its end.
    QCOMPARE(ux.size(), 6);
    // The saved folder is a default that a build elsewhere replaces.
    QCOMPARE(ux[0], R"(!addincludedir "${KELDO_CREATORDIR}\nsislib")");
    // The paths are written through definitions rather than as values, so replacing
    // KELDO_CREATORDIR moves the include folder and both bitmaps together.
    QCOMPARE(ux.mid(1),
             (QStringList{
                 R"(!include "MUI2.nsh")", R"(OutFile "${KELDO_OUTFILE}")",
                 R"(!define MUI_WELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")",
                 R"(!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")",
                 R"(!include "kdodefaultstart.nsh")"}));
}

void TestNSISCreator::optionalPagesAndDefaultEntry_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<bool>("licensePage");
    QTest::addColumn<bool>("defaultEntry");

    // Sets both options to their off values; the row after it leaves OPT_LICENSE out altogether,
    // and both must give no licence page.
    QTest::newRow("nothing") << QStringList{"REG_CREATE_DEFAULT=NO", "OPT_LICENSE="} << false
                             << false;
    // The comparison is exact: any spelling but "YES" leaves the entry out.
    QTest::newRow("yes in lower case is no")
        << QStringList{"REG_CREATE_DEFAULT=yes"} << false << false;
    QTest::newRow("licence and entry")
        << QStringList{"OPT_LICENSE=/src/licence.txt", "REG_CREATE_DEFAULT=YES"} << true << true;
}

void TestNSISCreator::optionalPagesAndDefaultEntry()
{
    QFETCH(QStringList, definitions);
    QFETCH(bool, licensePage);
    QFETCH(bool, defaultEntry);

    // GEN_SOFTWARE isn't defined in these rows. That does no harm, because the expected lines hold
    // ${GEN_SOFTWARE} unexpanded and the script is only compared, not compiled.
    const QStringList script = Generate(TNameValueList(definitions), {}, {}, {});
    const QStringList pages = SectionLines(script, Section::Dialogues);
    QCOMPARE(pages.contains(R"(!insertmacro MUI_PAGE_LICENSE "${OPT_LICENSE}")"), licensePage);
    // The licence page adds exactly one line to the eight fixed ones, which together with the
    // checks of the first and last line shows that no other page came or went.
    QCOMPARE(pages.size(), licensePage ? 9 : 8);
    QCOMPARE(pages.first(), "!insertmacro MUI_PAGE_WELCOME");
    QCOMPARE(pages.last(), "!insertmacro MUI_UNPAGE_FINISH");
    // Page and definition must come together: the page line refers to ${OPT_LICENSE}, which would
    // stay unresolved without its !define.
    QCOMPARE(SectionLines(script, Section::DefinitionsVariables).join('\n').contains("OPT_LICENSE"),
             licensePage);

    const QString key = R"("Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")";
    // The uninstall command carries escaped quotes inside the quoted value, so the path stored in
    // the registry is itself quoted and may contain blanks.
    const QStringList expected =
        defaultEntry
            ? QStringList{"WriteRegStr HKLM " + key + R"( "DisplayName" "${GEN_SOFTWARE}")",
                          "WriteRegStr HKLM " + key +
                              R"( "UninstallString" "$\"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe$\"")",
                          "WriteRegDWORD HKLM " + key + R"( "NoModify" 1)",
                          "WriteRegDWORD HKLM " + key + R"( "NoRepair" 1)"}
            : QStringList{};
    QCOMPARE(SectionLines(script, Section::MainRegistryDefault), expected);
    // The entry is shared with any other installation: only the owning one removes it.
    const QStringList removals =
        QStringList{"!insertmacro KELDO_IF_OWNER", ""} +
        (defaultEntry ? QStringList{"DeleteRegKey HKEY_LOCAL_MACHINE " + key} : QStringList{}) +
        QStringList{"!insertmacro KELDO_END_IF_OWNER", "!insertmacro KELDO_REMOVE_CREATED",
                    "!insertmacro KELDO_END_UNINSTALL"};
    // The ownership block stands even when it has nothing to delete. The empty line ends the list
    // of values, which is empty here, before the entry's own removal.
    QCOMPARE(SectionLines(script, Section::UninstallRegistry), removals);
}

void TestNSISCreator::installFiles()
{
    TInstallFiles files;
    files.Add(File("/src/a.exe", "$INSTDIR"));
    // This folder and the next differ only in case and a trailing backslash, so they are one
    // folder to Windows. One KELDO_FOLDER line is expected for both, in the first spelling, while
    // each File line keeps the spelling of its own record.
    files.Add(File("/src/Data/b.txt", "$INSTDIR\\Data"));
    files.Add(File("/src/data/c \"q\".txt", "$INSTDIR\\data\\"));
    // The placeholder becomes $InstDir, and the level below it is recorded like one below
    // $INSTDIR.
    files.Add(File("/src/d.dll", "%SELECTED%\\Sub"));
    files.Add(File("/src/e.sys", "$WINDIR\\System32"));
    files.Add(File("/src/f.cfg", "$APPDATA\\ACME\\Tool"));
    // A relative destination still gets its File line, but no folder line and no in-use check. The
    // folder lines are sorted without regard to case, while the File lines keep the order in which
    // the files were added.
    files.Add(File("/src/g.txt", "data\\relative"));
    // Every level below the path variable is made and recorded on its own, parents first, so
    // that the uninstaller can tell the levels this installation made from older ones; a
    // relative folder cannot be made at all.
    // First of all, before an installed version goes, the files in use are named; a relative
    // path is none the setup could check.
    QCOMPARE(
        SectionLines(Generate(Definitions(), files), Section::MainFiles),
        InUseCheck({R"($INSTDIR\a.exe)", R"($INSTDIR\Data\b.txt)", R"($INSTDIR\data\c $\"q$\".txt)",
                    R"($InstDir\Sub\d.dll)", R"($WINDIR\System32\e.sys)",
                    R"($APPDATA\ACME\Tool\f.cfg)"}) +
            (QStringList{"!insertmacro KELDO_INSTALL_FOLDER",
                         R"(!insertmacro KELDO_FOLDER "$APPDATA\ACME")",
                         R"(!insertmacro KELDO_FOLDER "$APPDATA\ACME\Tool")",
                         R"(!insertmacro KELDO_FOLDER "$INSTDIR\Data")",
                         R"(!insertmacro KELDO_FOLDER "$InstDir\Sub")",
                         R"(!insertmacro KELDO_FOLDER "$WINDIR\System32")", "SetOutPath $INSTDIR",
                         R"(File "/oname=$INSTDIR\a.exe" "/src/a.exe")",
                         R"(File "/oname=$INSTDIR\Data\b.txt" "/src/Data/b.txt")",
                         R"(File "/oname=$INSTDIR\data\c $\"q$\".txt" "/src/data/c $\"q$\".txt")",
                         R"(File "/oname=$InstDir\Sub\d.dll" "/src/d.dll")",
                         R"(File "/oname=$WINDIR\System32\e.sys" "/src/e.sys")",
                         R"(File "/oname=$APPDATA\ACME\Tool\f.cfg" "/src/f.cfg")",
                         R"(File "/oname=data\relative\g.txt" "/src/g.txt")"}));
    // Without files the check is an empty pair of macros, yet the installation folder is still
    // made and set as output path.
    QCOMPARE(SectionLines(Generate(Definitions()), Section::MainFiles),
             InUseCheck({}) +
                 QStringList({"!insertmacro KELDO_INSTALL_FOLDER", "SetOutPath $INSTDIR"}));
}

void TestNSISCreator::shortcuts()
{
    // The quotes in the name have to be escaped inside the link's path: App "x" becomes App
    // $\"x$\".lnk.
    auto withArguments = Shortcut("$SMPROGRAMS\\${GEN_SOFTWARE}", "App \"x\"", "$INSTDIR\\App.exe");
    withArguments->SetInPlace(Key::PARAMETERS, "/mode=quiet");
    withArguments->SetInPlace(Key::COMMENT, "Starts it");
    // A bare variable such as $DESKTOP needs no folder line. The last shortcut repeats the second
    // one's folder in another case and with a trailing backslash, so a single KELDO_FOLDER line
    // serves both.
    const AInstallData shortcuts{
        Shortcut("$DESKTOP", "App", "$INSTDIR\\App.exe"), withArguments,
        Shortcut("$smprograms\\${GEN_SOFTWARE}\\", "Help", "$INSTDIR\\h.chm")};
    // CreateShortcut takes its parameters by position, so unused ones are written as "" to keep
    // the comment in the last place. The target stands in twice, the second time as the source of
    // the icon, with index 0.
    QCOMPARE(
        SectionLines(Generate(Definitions(), {}, shortcuts), Section::MainShortcuts),
        (QStringList{
            R"(!insertmacro KELDO_FOLDER "$SMPROGRAMS\${GEN_SOFTWARE}")",
            R"(CreateShortcut "$DESKTOP\App.lnk" "$INSTDIR\App.exe" "" "$INSTDIR\App.exe" 0 "" "" "")",
            R"(CreateShortcut "$SMPROGRAMS\${GEN_SOFTWARE}\App $\"x$\".lnk" "$INSTDIR\App.exe" "/mode=quiet" "$INSTDIR\App.exe" 0 "" "" "Starts it")",
            R"(CreateShortcut "$smprograms\${GEN_SOFTWARE}\Help.lnk" "$INSTDIR\h.chm" "" "$INSTDIR\h.chm" 0 "" "" "")"}));
}

void TestNSISCreator::registryWrites_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");

    // Root, key and name are the same in each row; only the command word before them and the value
    // after them change.
    const QString at = R"(HKEY_CURRENT_USER "Software\ACME" "Name")";
    // A quote within the value becomes $\" so that it doesn't end the script's own string.
    QTest::newRow("string") << "String"
                            << "a \"b\" c"
                            << "WriteRegStr " + at + R"( "a $\"b$\" c")";
    QTest::newRow("expandable") << "Expandable string"
                                << "%TEMP%\\x"
                                << "WriteRegExpandStr " + at + R"( "%TEMP%\x")";
    // The value holds one string per line, and the hex field is written without quotes, as
    // /REGEDIT5 expects it.
    QTest::newRow("multi, one string a line")
        << "Multi string"
        << "a\nb"
        << "WriteRegMultiStr /REGEDIT5 " + at + " 61,00,00,00,62,00,00,00,00,00";
    // Booleans have no registry type of their own and are written as a DWORD of 0 or 1 in eight
    // hex digits.
    QTest::newRow("boolean true") << "Boolean"
                                  << "true"
                                  << "WriteRegDWORD " + at + " 0x00000001";
    // Only the exact word "true" counts; other spellings give 0 rather than an error.
    QTest::newRow("boolean TRUE is false") << "Boolean"
                                           << "TRUE"
                                           << "WriteRegDWORD " + at + " 0x00000000";
    // A plain number passes as typed, without conversion to hex, unlike the booleans above.
    QTest::newRow("dword") << "DWORD"
                           << "42"
                           << "WriteRegDWORD " + at + " 42";
    // Values that would not stay one field are quoted instead of breaking the line.
    QTest::newRow("empty dword") << "DWORD"
                                 << ""
                                 << "WriteRegDWORD " + at + R"( "")";
    QTest::newRow("dword with blank") << "DWORD"
                                      << "1 2"
                                      << "WriteRegDWORD " + at + R"( "1 2")";
    // CR and LF turn into $\r and $\n, so the value survives whole on a single script line.
    QTest::newRow("line breaks never split the line") << "String"
                                                      << "a\r\nb\"c"
                                                      << "WriteRegStr " + at + R"( "a$\r$\nb$\"c")";
    QTest::newRow("float as string") << "Float"
                                     << "3.14"
                                     << "WriteRegStr " + at + R"( "3.14")";
    // A type that is a single word becomes the end of the command's name, here WriteRegBin, with
    // the value after it unquoted.
    QTest::newRow("hand-written type kept") << "Bin"
                                            << "0102ff"
                                            << "WriteRegBin " + at + " 0102ff";
    // "Str x" contains a blank, so using it as the end of a command name would push extra text
    // into the line; no write is generated.
    QTest::newRow("no command from other text") << "Str x"
                                                << "1"
                                                << "";
    QTest::newRow("no type") << ""
                             << "1"
                             << "";
}

void TestNSISCreator::registryWrites()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, line);

    const AInstallData entries{
        Registry("HKEY_CURRENT_USER", "Software\\ACME", "Name", type, value)};
    // Before the first write, the keys it may create are recorded, parents first.
    QStringList expected{R"(!insertmacro KELDO_REGISTRY_KEY HKEY_CURRENT_USER "Software")",
                         R"(!insertmacro KELDO_REGISTRY_KEY HKEY_CURRENT_USER "Software\ACME")"};
    // For rows without a write the two key records are still expected, since they come from the
    // key alone and not from the type.
    if (!line.isEmpty())
        expected << line;
    // The whole section is compared, so a stray second write would fail as well.
    QCOMPARE(SectionLines(Generate(Definitions(), {}, {}, entries), Section::MainRegistryCustom),
             expected);
}

void TestNSISCreator::registryRemovals()
{
    // The order is mixed on purpose: the local machine comes before the current user and the
    // deeper key before its parent. The last entry has no name and stands for the key's default
    // value.
    const AInstallData entries{
        Registry("HKEY_LOCAL_MACHINE", "Software\\ACME\\Tool\\Sub", "Count", "DWORD", "1"),
        Registry("HKEY_LOCAL_MACHINE", "Software\\ACME\\Tool", "Name", "String", "x"),
        Registry("HKEY_LOCAL_MACHINE", "Software\\ACME\\Tool", "Path", "Float", "1.5"),
        Registry("HKEY_CURRENT_USER", "Software\\ACME", "", "String", "default value")};
    // Values are deleted sorted by root, key and name; the keys follow in reverse order. The
    // entries share levels, but each level appears once: four for Software\ACME\Tool\Sub under the
    // local machine and two for Software\ACME under the current user.
    QCOMPARE(
        SectionLines(Generate(Definitions(), {}, {}, entries), Section::UninstallRegistry),
        (QStringList{
            // Values and the entry go only while this installation owns them.
            "!insertmacro KELDO_IF_OWNER", R"(DeleteRegValue HKEY_CURRENT_USER "Software\ACME" "")",
            R"(DeleteRegValue HKEY_LOCAL_MACHINE "Software\ACME\Tool" "Name")",
            R"(DeleteRegValue HKEY_LOCAL_MACHINE "Software\ACME\Tool" "Path")",
            R"(DeleteRegValue HKEY_LOCAL_MACHINE "Software\ACME\Tool\Sub" "Count")", "",
            R"(DeleteRegKey HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")",
            "!insertmacro KELDO_END_IF_OWNER",
            // No key by name: an empty key may be someone else's. Those the installer made
            // come from its record, after the values and the files are gone, and only when
            // the script writes below them: each level of each key, children first.
            R"(!insertmacro KELDO_OWN_KEY HKEY_LOCAL_MACHINE "Software\ACME\Tool\Sub")",
            R"(!insertmacro KELDO_OWN_KEY HKEY_LOCAL_MACHINE "Software\ACME\Tool")",
            R"(!insertmacro KELDO_OWN_KEY HKEY_LOCAL_MACHINE "Software\ACME")",
            R"(!insertmacro KELDO_OWN_KEY HKEY_LOCAL_MACHINE "Software")",
            R"(!insertmacro KELDO_OWN_KEY HKEY_CURRENT_USER "Software\ACME")",
            R"(!insertmacro KELDO_OWN_KEY HKEY_CURRENT_USER "Software")",
            "!insertmacro KELDO_REMOVE_CREATED", "!insertmacro KELDO_END_UNINSTALL"}));
}

void TestNSISCreator::uninstallRemovesOnlyWhatItInstalled()
{
    TInstallFiles files;
    files.Add(File("/src/a.exe", "$INSTDIR"));
    // Data\Sub gives two levels, and the next file's "data" is the first of them in another case,
    // so the expected list names $INSTDIR\Data only once.
    files.Add(File("/src/b.txt", "$INSTDIR\\Data\\Sub"));
    files.Add(File("/src/c.txt", "$InstDir\\data"));
    files.Add(File("/src/d.sys", "$WINDIR\\System32"));
    files.Add(File("/src/e.cfg", "$APPDATA\\ACME\\Tool\\"));
    // A drive letter with a backslash makes the path absolute, so this file is deleted by name,
    // though through the shared macro because it lies outside the installation folder.
    files.Add(File("/src/f.txt", "C:\\Tools"));
    files.Add(File("/src/g.txt", "%selected%"));
    // The ".." keeps the folder out of the removal list, since no level can be told from such a
    // path. The file itself is still deleted by name, grouped with those that begin with the
    // installation folder.
    files.Add(File("/src/h.txt", "$INSTDIR\\..\\Other"));
    // Not absolute: "\none.txt" would be C:\none.txt, and the others depend on the folder the
    // uninstaller happens to run in or on what a register or definition holds.
    files.Add(File("/src/none.txt", ""));
    files.Add(File("/src/rel.txt", "data"));
    files.Add(File("/src/root.txt", "\\Tools"));
    files.Add(File("/src/drive.txt", "C:Tools"));
    files.Add(File("/src/def.txt", "${GEN_SOFTWARE}\\x"));
    files.Add(File("/src/reg.txt", "$R0\\x"));
    // The last two links have an empty and a relative path. Like the files without an absolute
    // folder, they get no delete line and no folder line.
    const AInstallData shortcuts{Shortcut("$SMPROGRAMS\\${GEN_SOFTWARE}", "App", "$INSTDIR\\a.exe"),
                                 Shortcut("$DESKTOP", "App", "$INSTDIR\\a.exe"),
                                 Shortcut("$INSTDIR\\Links", "Help", "$INSTDIR\\a.exe"),
                                 Shortcut("", "Root", "$INSTDIR\\a.exe"),
                                 Shortcut("Links", "Relative", "$INSTDIR\\a.exe")};

    // Files and links by name, and no folder by name at all: the installer records the
    // folders it makes, and the uninstaller removes those from the record that the script
    // installs into. Outside the installation folder only the owning installation deletes, and
    // a link only while it starts this installation's file.
    const QStringList removals =
        SectionLines(Generate(Definitions(), files, shortcuts), Section::UninstallFiles);
    // These are the eight files with an absolute folder, in the order added. The deletions below
    // name the same files, but sorted, and with those outside the installation folder first.
    const QStringList checked{R"($INSTDIR\a.exe)",           R"($INSTDIR\Data\Sub\b.txt)",
                              R"($InstDir\data\c.txt)",      R"($WINDIR\System32\d.sys)",
                              R"($APPDATA\ACME\Tool\e.cfg)", R"(C:\Tools\f.txt)",
                              R"($InstDir\g.txt)",           R"($INSTDIR\..\Other\h.txt)"};
    // The order matters: the owner is determined first because the shared deletions depend on it,
    // the in-use check runs before anything is deleted, and folders come last, in reverse sorted
    // order, so that Data\Sub goes before Data.
    QCOMPARE(
        removals,
        QStringList{"!insertmacro KELDO_UNINSTALL_OWNER"} + InUseCheck(checked) +
            (QStringList{
                R"(Delete "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe")",
                R"(!insertmacro KELDO_DELETE_SHARED "$APPDATA\ACME\Tool\e.cfg")",
                R"(!insertmacro KELDO_DELETE_SHARED "$WINDIR\System32\d.sys")",
                R"(!insertmacro KELDO_DELETE_SHARED "C:\Tools\f.txt")",
                R"(Delete /REBOOTOK "$INSTDIR\..\Other\h.txt")",
                R"(Delete /REBOOTOK "$INSTDIR\a.exe")",
                R"(Delete /REBOOTOK "$InstDir\data\c.txt")",
                R"(Delete /REBOOTOK "$INSTDIR\Data\Sub\b.txt")",
                R"(Delete /REBOOTOK "$InstDir\g.txt")",
                "",
                R"(!insertmacro KELDO_DELETE_LINK "$DESKTOP\App.lnk" "$INSTDIR\a.exe")",
                R"(!insertmacro KELDO_DELETE_LINK "$INSTDIR\Links\Help.lnk" "$INSTDIR\a.exe")",
                R"(!insertmacro KELDO_DELETE_LINK "$SMPROGRAMS\${GEN_SOFTWARE}\App.lnk" "$INSTDIR\a.exe")",
                "",
                R"(!insertmacro KELDO_OWN_FOLDER "C:\Tools")",
                R"(!insertmacro KELDO_OWN_FOLDER "$WINDIR\System32")",
                R"(!insertmacro KELDO_OWN_FOLDER "$SMPROGRAMS\${GEN_SOFTWARE}")",
                R"(!insertmacro KELDO_OWN_FOLDER "$INSTDIR\Links")",
                R"(!insertmacro KELDO_OWN_FOLDER "$INSTDIR\Data\Sub")",
                R"(!insertmacro KELDO_OWN_FOLDER "$INSTDIR\Data")",
                R"(!insertmacro KELDO_OWN_FOLDER "$APPDATA\ACME\Tool")",
                R"(!insertmacro KELDO_OWN_FOLDER "$APPDATA\ACME")"}));
}

void TestNSISCreator::uninstallOfEmptyProject()
{
    TNSISCreator creator;
    // The project has no shortcut or registry records at all, not just empty ones.
    const QStringList script = creator.Generate(TProject{Definitions(), {}, {}});
    // The two empty lines are the separators before links and folders; they remain when those
    // blocks are empty. The uninstaller deletes its own program even when nothing else was
    // installed.
    QCOMPARE(SectionLines(script, Section::UninstallFiles),
             QStringList{"!insertmacro KELDO_UNINSTALL_OWNER"} + InUseCheck({}) +
                 QStringList({R"(Delete "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe")", "", ""}));
}

void TestNSISCreator::deletionsSortedWithoutRegardToCase_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("deleted");
    // Of names equal but for case the first one stays; case is folded to lower case, so "_"
    // comes before the letters.
    QTest::newRow("ASCII") << QStringList{"b.txt", "A.txt", "B.txt", "a.TXT", "_.txt"}
                           << QStringList{"_.txt", "A.txt", "b.txt"};
    // Both spellings of the umlaut fold to U+00E4, so the second one drops out. The order follows
    // the character codes and not a language: U+00DF sorts before U+00E4, and both come after "Z",
    // which counts as "z".
    QTest::newRow("beyond ASCII") << QStringList{"\u00E4.txt", "Z.txt", "\u00C4.TXT", "a.txt",
                                                 "\u00DF.txt"}
                                  << QStringList{"a.txt", "Z.txt", "\u00DF.txt", "\u00E4.txt"};
}

void TestNSISCreator::deletionsSortedWithoutRegardToCase()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, deleted);
    TInstallFiles files;
    // The names differ only in case, but each is added as a file of its own; dropping the repeats
    // is left to the generator.
    for (const QString &name : names)
        files.Add(File("/src/" + name, "$INSTDIR"));
    QStringList deletes;
    for (const QString &line :
         SectionLines(Generate(Definitions(), files), Section::UninstallFiles)) {
        // The blank after /REBOOTOK is part of the filter. The line that deletes the uninstaller
        // itself lacks the switch and so stays out of the comparison.
        if (line.startsWith("Delete /REBOOTOK "))
            deletes << line;
    }
    QStringList expected;
    for (const QString &name : deleted)
        expected << "Delete /REBOOTOK \"$INSTDIR\\" + name + '"';
    QCOMPARE(deletes, expected);
}

void TestNSISCreator::folderLevels_data()
{
    // An empty list of levels means that the folder is neither recorded nor removed, either
    // because nothing lies below its root or because the path can't be taken as absolute.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("levels");

    QTest::newRow("install folder") << "$INSTDIR" << QStringList{};
    // The levels run from parent to child, and the trailing backslash adds none.
    QTest::newRow("below it") << "$INSTDIR\\a\\b\\" << QStringList{"$INSTDIR\\a", "$INSTDIR\\a\\b"};
    QTest::newRow("placeholder") << "%Selected%\\a" << QStringList{"$InstDir\\a"};
    QTest::newRow("bare variable") << "$DESKTOP" << QStringList{};
    QTest::newRow("below a variable")
        << "$PROGRAMFILES\\ACME" << QStringList{"$PROGRAMFILES\\ACME"};
    QTest::newRow("drive root") << "C:\\" << QStringList{};
    QTest::newRow("below a drive") << "D:\\x\\y" << QStringList{"D:\\x", "D:\\x\\y"};
    // Slashes are turned into backslashes, so both ways of writing a folder give the same levels.
    QTest::newRow("slashes") << "D:/x/y/" << QStringList{"D:\\x", "D:\\x\\y"};
    // One unusable part rejects the whole path, not just the part itself: the row after this one
    // doesn't even give $INSTDIR\a.
    QTest::newRow("parent step") << "$INSTDIR\\..\\x" << QStringList{};
    QTest::newRow("double separator") << "$INSTDIR\\a\\\\b" << QStringList{};
    QTest::newRow("relative") << "data\\x" << QStringList{};
    QTest::newRow("root-relative") << "\\data\\x" << QStringList{};
    QTest::newRow("drive-relative") << "C:data\\x" << QStringList{};
    QTest::newRow("definition") << "${GEN_SOFTWARE}\\x" << QStringList{};
    // NSIS registers are $0 to $9 and $R0 to $R9, and their content can change while the script
    // runs. Two digits after the R make it the name of an ordinary variable, which is accepted
    // further down.
    QTest::newRow("register") << "$R1\\x" << QStringList{};
    QTest::newRow("digit register") << "$0\\x" << QStringList{};
    QTest::newRow("variable beginning like a register") << "$R12\\x" << QStringList{"$R12\\x"};
    QTest::newRow("variable with underscore") << "$_v1\\x" << QStringList{"$_v1\\x"};
    // A drive is one ASCII letter before the colon; neither a digit nor an accented letter will
    // do.
    QTest::newRow("digit before colon") << "1:\\x" << QStringList{};
    QTest::newRow("letter beyond ASCII before colon") << "\u00C4:\\x" << QStringList{};
    QTest::newRow("variable like a register") << "$RESOURCES\\x" << QStringList{"$RESOURCES\\x"};
    QTest::newRow("network share") << "\\\\server\\share\\x" << QStringList{};
    // The "*" could match folders that this installation never made.
    QTest::newRow("wildcard") << "$INSTDIR\\*" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestNSISCreator::folderLevels()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, levels);
    // Called directly, without a script around it; the install and uninstall tests show the same
    // levels in KELDO_FOLDER and KELDO_OWN_FOLDER lines.
    QCOMPARE(ScriptLines::FolderLevels(folder), levels);
}

void TestNSISCreator::stepsWithoutRecordsHaveNoEntries()
{
    // A project read without a window may lack the records of steps that hold no entries;
    // what depends on the definitions alone, such as the associations, is written all the same,
    // and each registration has its removal.
    TNSISCreator creator;
    TNameValueList definitions = Definitions({"SETUP_ASSOCIATION_1=.tdoc|$INSTDIR\\tool.exe||NO|"
                                              "Tool document"});
    // This project has no record for either step, while Project() below stores an empty one for
    // both. The two scripts must not differ by a single line.
    const QStringList bare = creator.Generate(TProject{definitions, {}, {}});
    const QStringList full = TNSISCreator().Generate(Project(definitions));
    QCOMPARE(bare, full);
    // The blank at the end of the filter keeps out macros whose names merely begin the same way.
    QCOMPARE(SectionLines(bare, Section::MainRegistryCustom).filter("KELDO_ASSOCIATION ").size(),
             1);
    QCOMPARE(
        SectionLines(bare, Section::UninstallRegistry).filter("KELDO_REMOVE_ASSOCIATION ").size(),
        1);
}

void TestNSISCreator::generationIsRepeatableAndKeepsHandWrittenText()
{
    TNSISCreator creator;
    // The base template serves as the start, so the hand-written lines below sit among real
    // markers.
    QStringList handWritten = creator.Template();
    // Looks like a marker and holds letters beyond ASCII, so it shows that text isn't mistaken for
    // a section and that the characters survive.
    handWritten.insert(1, "; Größe – hand-written, with a marker-like keldo:section: text");
    // The leading blanks and the trailing tab must be kept too; trimming lines would fail the
    // comparison at the end.
    handWritten.insert(handWritten.indexOf("SectionEnd"), "  DetailPrint \"my own line\"\t");
    handWritten << "Function .onInit"
                << "FunctionEnd";
    creator.SetTemplate(handWritten);

    TInstallFiles files;
    files.Add(File("/src/a.exe", "$INSTDIR\\Bin"));
    const AInstallData shortcuts{Shortcut("$DESKTOP", "A", "$INSTDIR\\Bin\\a.exe")};
    const AInstallData registry{Registry("HKEY_CURRENT_USER", "Software\\A", "v", "String", "1")};
    const QStringList once = creator.Generate(Project(Definitions(), files, shortcuts, registry));
    // The same creator runs twice. If generating changed its template, sections could grow or
    // lines repeat the second time.
    const QStringList twice = creator.Generate(Project(Definitions(), files, shortcuts, registry));
    QCOMPARE(twice, once);
    // A loaded script as the window takes it, its generated sections dropped, gives the same.
    TNSISCreator loaded;
    loaded.SetTemplateText(ScriptTextForm(once));
    // Generating from a script that is itself a result must not add to it, otherwise each load and
    // save would change the file.
    QCOMPARE(loaded.Generate(Project(Definitions(), files, shortcuts, registry)), once);

    // Every hand-written line outside the generated sections is still there, in order.
    QStringList outside = once;
    // Removes what stands between the markers but leaves the markers themselves. With a start
    // marker at index 40 and three lines of content, indexes 41 to 43 go.
    for (const QString &section : Section::Generated) {
        const QStringList content = SectionLines(once, section);
        const qsizetype at = outside.indexOf(';' + StartMarker(section)) + 1;
        outside.remove(at, content.size());
    }
    QStringList templateOutside = handWritten;
    // The template's sections are emptied in the same way, since they may hold text that
    // generating replaces.
    for (const QString &section : Section::Generated) {
        const QStringList content = SectionLines(handWritten, section);
        const qsizetype at = templateOutside.indexOf(';' + StartMarker(section)) + 1;
        templateOutside.remove(at, content.size());
    }
    // What remains on both sides is the markers and the hand-written lines, so a lost, moved or
    // altered line shows here.
    QCOMPARE(outside, templateOutside);
}

void TestNSISCreator::sectionWithoutMarkersIsLeftAlone()
{
    TNSISCreator creator;
    QStringList lines = creator.Template();
    // Taking away the end marker alone is enough: with only a start marker, the extent of the
    // section is unknown.
    lines.removeAll(";" + EndMarker(Section::MainFiles));
    creator.SetTemplate(lines);
    TInstallFiles files;
    files.Add(File("/src/a.exe", "$INSTDIR"));
    const QStringList script = creator.Generate(Project(Definitions(), files));
    // No File line was written anywhere, neither at the lone start marker nor in some other place.
    QVERIFY(!script.join('\n').contains("File \"/oname="));
    // The other sections are filled independently, so the deletion and the definitions are still
    // there.
    QVERIFY(script.contains(R"(Delete /REBOOTOK "$INSTDIR\a.exe")"));
    QVERIFY(script.contains(R"(!define GEN_SOFTWARE "Tool")"));
}

void TestNSISCreator::markerTextFound()
{
    // The text has the form of a real marker line, leading semicolon included.
    const QString marker = ";keldo:section:main:files:end";
    const TNameValueList plain(QStringList{"GEN_SOFTWARE=Tool"});
    TInstallFiles files;
    files.Add(std::make_shared<TInstallFile>(TInstallFile{"/src/a.txt", "$INSTDIR"}));
    const AInstallData shortcuts{Entry({"FILE=$INSTDIR\\a.txt", "COMMENT=fine"})};
    // The same records without the marker must pass first, otherwise the checks below could
    // succeed for any project.
    QVERIFY(!TNSISCreator::HoldsMarkerText(Project(plain, files, shortcuts)));
    QVERIFY(TNSISCreator::HoldsMarkerText(
        Project(TNameValueList(QStringList{"GEN_URL=" + marker}), files, shortcuts)));
    // The marker follows an "x" here, so it has to be found inside a value and not only at its
    // beginning.
    QVERIFY(TNSISCreator::HoldsMarkerText(
        Project(plain, files, shortcuts, {Entry({"VALUE=x" + marker})})));
    // Added last, because the list is shared with the checks above, which need it without a
    // marker. The destination folder is searched like the other text.
    files.Add(std::make_shared<TInstallFile>(TInstallFile{"/src/b.txt", "$INSTDIR\\" + marker}));
    QVERIFY(TNSISCreator::HoldsMarkerText(Project(plain, files, shortcuts)));
}

void TestNSISCreator::registryTypeWords_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("string") << DataType::String << "Str" << DataType::String;
    QTest::newRow("expandable") << DataType::ExpandableString << "ExpandStr"
                                << DataType::ExpandableString;
    QTest::newRow("multi") << DataType::MultiString << "MultiStr" << DataType::MultiString;
    // Going through the script loses information: Float is written as a string and Boolean as a
    // DWORD, so both come back as the type that was actually stored.
    QTest::newRow("float, no registry type") << DataType::Float << "Str" << DataType::String;
    QTest::newRow("boolean, told by value") << DataType::Boolean << "DWORD" << DataType::DWORD;
    QTest::newRow("dword") << DataType::DWORD << "DWORD" << DataType::DWORD;
    // A word unknown to the type list passes unchanged in both directions, so a hand-written
    // command keeps its type.
    QTest::newRow("hand-written word") << "Bin"
                                       << "Bin"
                                       << "Bin";
}

void TestNSISCreator::registryTypeWords()
{
    QFETCH(QString, type);
    QFETCH(QString, word);
    QFETCH(QString, readBack);
    QCOMPARE(ScriptLines::RegistryTypeWord(type), word);
    // Starts from the expected word, which the line above has proved to be the written one.
    QCOMPARE(ScriptLines::RegistryDataType(word), readBack);
}

void TestNSISCreator::displayIcon_data()
{
    QTest::addColumn<QString>("runProgram");
    QTest::addColumn<QString>("shortcutFile");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("icon");
    // The order matters for the fallback: tool.EXE stands before app.exe, and its upper-case
    // ending must count as a program. other.exe comes first but lies outside the installation
    // folder.
    const QStringList installed{R"($APPDATA\x\other.exe)", R"($INSTDIR\readme.txt)",
                                R"($INSTDIR\bin\tool.EXE)", R"($INSTDIR\app.exe)"};
    // The finish page's program wins over the shortcut's file and over the order of the installed
    // files.
    QTest::newRow("the program the finish page runs")
        << R"($INSTDIR\app.exe)"
        << R"($INSTDIR\bin\tool.EXE)" << installed << R"($INSTDIR\app.exe)";
    QTest::newRow("else what a shortcut starts")
        << ""
        << R"($INSTDIR\bin\tool.EXE)" << installed << R"($INSTDIR\bin\tool.EXE)";
    // Both candidates are documents, so the first program below $INSTDIR is taken: other.exe and
    // readme.txt are passed over and tool.EXE is the result.
    QTest::newRow("a shortcut to a document is no program")
        << R"($INSTDIR\readme.txt)"
        << R"($INSTDIR\readme.txt)" << installed << R"($INSTDIR\bin\tool.EXE)";
    // A program does exist here, but only below $APPDATA, which doesn't qualify, so the result is
    // empty.
    QTest::newRow("no program: the uninstaller's own")
        << ""
        << "" << QStringList{R"($INSTDIR\readme.txt)", R"($APPDATA\x\other.exe)"} << "";
}

void TestNSISCreator::displayIcon()
{
    QFETCH(QString, runProgram);
    QFETCH(QString, shortcutFile);
    QFETCH(QStringList, installed);
    QFETCH(QString, icon);
    // There is always one shortcut, even in the rows where its file is empty; such a shortcut
    // offers no icon.
    const AInstallData shortcuts{Shortcut("$DESKTOP", "A", shortcutFile)};
    const TNameValueList definitions(QStringList{"SETUP_RUN_PROGRAM=" + runProgram});
    QCOMPARE(ScriptLines::DisplayIcon(definitions, shortcuts, installed), icon);
}

void TestNSISCreator::keyLevelsKeepEscapes()
{
    // The backslash of "$\t" is no separator; after "$$" one is.
    const AInstallData entries{
        Registry("HKEY_CURRENT_USER", R"(Software\A$\tB$$\C)", "v", "String", "1")};
    // Splitting at each backslash would give a false level ending in "A$" and cut the escape in
    // two. The key has three levels, because "$$" is a complete escape and the backslash after it
    // separates again.
    const QStringList levels{R"("Software")", R"("Software\A$\tB$$")", R"("Software\A$\tB$$\C")"};
    QStringList records, owned;
    for (const QString &level : levels) {
        records << "!insertmacro KELDO_REGISTRY_KEY HKEY_CURRENT_USER " + level;
        // Prepending turns the order round: the installer records parents first, and the
        // uninstaller needs children first.
        owned.prepend("!insertmacro KELDO_OWN_KEY HKEY_CURRENT_USER " + level);
    }
    const QStringList custom =
        SectionLines(Generate(Definitions(), {}, {}, entries), Section::MainRegistryCustom);
    // The three records come before the write of the value, so they are the first lines of the
    // section.
    QCOMPARE(custom.mid(0, 3), records);
    const QStringList removals =
        SectionLines(Generate(Definitions(), {}, {}, entries), Section::UninstallRegistry);
    const qsizetype first = removals.indexOf(owned.first());
    // indexOf gives -1 when the line isn't there, and index 0 is taken by the ownership macro, so
    // a match is always above zero.
    QVERIFY(first > 0);
    // Taking three lines from the first match also proves that they follow one another without a
    // gap.
    QCOMPARE(removals.mid(first, 3), owned);
}

// Creates a QCoreApplication without a window system, which applicationDirPath needs and which
// lets the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TestNSISCreator)
#include "tst_nsiscreator.moc"
