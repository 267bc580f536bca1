// The setup options in the script: each one's lines, compiled by the real makensis with
// warnings as errors, and projects saved before the options existed, which must still build
// the very same setup.
//
// tests/wine/check_setup_options.sh and check_real_machines.sh run setups of the project below
// under wine. They set KELDO_WINE_PROJECT_DIR, an empty folder, and KELDO_WINE_PROJECT_OPTIONS,
// definitions one a line, to have the project written there instead of running the tests. A
// line KELDO_WINE_EXTRA_FILE=<folder>\<name> is no definition: it installs one more file there,
// to show what becomes of a file outside $INSTDIR. A line KELDO_WINE_SHORTCUT=<folder>|<name>|
// <choice> adds a shortcut to the program, one the person installing chooses when the choice is
// ON or OFF.

#include "TestSupport.h"
#include "model/SetupOptions.h"
#include "model/UrlProtocols.h"
#include "nsis/AnnotatedScript.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// The Path values as makensis lists the commands on them.
const QString machinePath =
    R"(HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment\Path)";
const QString userPath = R"(HKCU\Environment\Path)";

struct TBuiltProject
{
    QStringList Script;
    TCompileResult Result;
};

// Writes the project "Tool" (or the GEN_SOFTWARE given) into the folder: three files, a
// shortcut, a registry value and the definitions (which replace the project's own of the same
// name) into the base template. A file named after the version shows which version's files an
// installation holds. An extra file, "<install folder>\<name>", is installed as well. Returns
// the script, written to project.nsi.
QStringList WriteProject(const QString &folder, const QStringList &definitionLines,
                         const QString &extraFile = {}, const QStringList &moreShortcuts = {})
{
    TNameValueList definitions(QStringList{"GEN_SOFTWARE=Tool", "GEN_VERSION=1.0",
                                           "OPT_USER_INPUT=YES", "REG_CREATE_DEFAULT=YES"});
    for (const QString &line : definitionLines)
        definitions.SetInPlace(line.section(u'=', 0, 0), line.section(u'=', 1));
    definitions.SetInPlace("KELDO_CREATORDIR", ScriptLines::ProgramFolder());
    definitions.SetInPlace("KELDO_OUTFILE", QDir(folder).filePath("Installation.exe"));
    const QString version = "files/version-" + definitions.Value(Key::GEN_VERSION) + ".txt";
    MakeFile(QDir(folder).filePath("files/app.exe"), "not really a program");
    MakeFile(QDir(folder).filePath("files/doc.ico"), IconFileBytes(0xFF2C559A));
    MakeFile(QDir(folder).filePath("files/readme.txt"), "Read me.");
    MakeFile(QDir(folder).filePath(version), version.toUtf8());
    TInstallFiles files;
    files.Add(File(QDir(folder).filePath("files/app.exe"), "$INSTDIR"));
    files.Add(File(QDir(folder).filePath("files/doc.ico"), "$INSTDIR"));
    files.Add(File(QDir(folder).filePath(version), "$INSTDIR"));
    files.Add(File(QDir(folder).filePath("files/readme.txt"), "$INSTDIR\\docs"));
    if (!extraFile.isEmpty()) {
        const QString source = QDir(folder).filePath("extra/" + extraFile.section(u'\\', -1));
        MakeFile(source, "one more file");
        files.Add(File(source, extraFile.section(u'\\', 0, -2)));
    }
    // Named after the software: two products installed side by side share only what a check
    // makes them share.
    const QString name = definitions.Value(Key::GEN_SOFTWARE);
    AInstallData shortcuts{Entry({"FILE=$INSTDIR\\app.exe", "PATH=$SMPROGRAMS\\" + name,
                                  "NAME=" + name, "PARAMETERS=", "COMMENT="})};
    for (const QString &shortcut : moreShortcuts)
        shortcuts << Entry({"FILE=$INSTDIR\\app.exe", "PATH=" + shortcut.section(u'|', 0, 0),
                            "NAME=" + shortcut.section(u'|', 1, 1),
                            "PARAMETERS=", "COMMENT=", "CHOICE=" + shortcut.section(u'|', 2)});
    const AInstallData registry{Entry({"ROOT=SHELL_CONTEXT", "KEY=Software\\" + name, "NAME=Path",
                                       "DATATYPE=String", "VALUE=$INSTDIR", "NEW=YES"})};
    TNSISCreator creator;
    const QStringList script = creator.Generate(
        {definitions, {{StepId::SHORTCUTS, shortcuts}, {StepId::REGISTRY, registry}}, files});
    WriteScriptFile(QDir(folder).filePath("project.nsi"), script, creator.WritesByteOrderMark());
    return script;
}

// Takes the line KELDO_WINE_EXTRA_FILE=<folder>\<name> out of the definitions, answering the
// file it names.
QString TakeExtraFile(QStringList &definitions)
{
    QString extraFile;
    const QString extraKey = "KELDO_WINE_EXTRA_FILE=";
    for (qsizetype i = definitions.size() - 1; i >= 0; --i) {
        if (definitions[i].startsWith(extraKey))
            extraFile = definitions.takeAt(i).mid(extraKey.size());
    }
    return extraFile;
}

// Takes the lines KELDO_WINE_SHORTCUT=... out of the definitions, answering their values.
QStringList TakeShortcuts(QStringList &definitions)
{
    QStringList shortcuts;
    const QString key = "KELDO_WINE_SHORTCUT=";
    for (qsizetype i = 0; i < definitions.size();) {
        if (definitions[i].startsWith(key))
            shortcuts << definitions.takeAt(i).mid(key.size());
        else
            ++i;
    }
    return shortcuts;
}

} // namespace

class TestSetupOptionScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachOptionBuilds_data();
    void eachOptionBuilds();
    void associationValues_data();
    void associationValues();
    void protocolValues_data();
    void protocolValues();
    void schemeChecks_data();
    void schemeChecks();
    void valueChecks_data();
    void valueChecks();
    void languagesOfOlderScripts_data();
    void languagesOfOlderScripts();
    void savedProjectLoadsAndBuilds_data();
    void savedProjectLoadsAndBuilds();

private:
    // Writes the project with the options and compiles it, listing every command (-V4).
    TBuiltProject Build(const QStringList &options);

    QTemporaryDir m_dir;
};

void TestSetupOptionScript::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MakeFile(m_dir.filePath("setup.ico"), IconFileBytes(0xFFE7F0FF));
    MakeFile(m_dir.filePath("icons/remove.ico"), IconFileBytes(0xFF000000));
}

TBuiltProject TestSetupOptionScript::Build(const QStringList &options)
{
    TBuiltProject project;
    QStringList definitions = options;
    const QString extraFile = TakeExtraFile(definitions);
    const QStringList shortcuts = TakeShortcuts(definitions);
    project.Script = WriteProject(m_dir.path(), definitions, extraFile, shortcuts);
    project.Result = Compile(m_dir.filePath("project.nsi"), m_dir.path(), false, {"-V4"});
    return project;
}

void TestSetupOptionScript::eachOptionBuilds_data()
{
    QTest::addColumn<QStringList>("options");
    // Lines the script must hold, and commands makensis must have taken (from its -V4 list).
    QTest::addColumn<QStringList>("scriptLines");
    QTest::addColumn<QStringList>("commands");

    // The uninstall entry shows the program's icon, can be run silently by Windows' tools, and
    // counts what the setup installs rather than whatever the folder holds.
    QTest::newRow("none")
        << QStringList{}
        << QStringList{R"(!insertmacro MUI_LANGUAGE "English")",
                       R"(!define KELDO_DISPLAY_ICON "$INSTDIR\app.exe,0")"}
        << QStringList{
               R"(InstallDir: "$PROGRAMFILES\Tool")",
               R"(WriteRegStr: HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tool\DisplayIcon=$INSTDIR\app.exe,0)",
               R"(WriteRegStr: HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tool\QuietUninstallString="$INSTDIR\Tool_uninstall.exe" /S)",
               "SectionGetSize: $1->$3", "AllowSkipFiles: off"};
    QTest::newRow("icons") << QStringList{"SETUP_INSTALLER_ICON=setup.ico",
                                          "SETUP_UNINSTALLER_ICON=icons\\remove.ico"}
                           << QStringList{R"(!define SETUP_INSTALLER_ICON "setup.ico")",
                                          R"(!define SETUP_UNINSTALLER_ICON "icons\remove.ico")"}
                           << QStringList{R"(!define: "MUI_ICON"="setup.ico")",
                                          R"(!define: "MUI_UNICON"="icons\remove.ico")"};
    QTest::newRow("64-bit") << QStringList{"SETUP_64BIT=YES"}
                            << QStringList{"!define SETUP_64BIT \"YES\"",
                                           "!insertmacro KELDO_SETUP_FUNCTIONS"}
                            << QStringList{R"(InstallDir: "$PROGRAMFILES64\Tool")",
                                           "SetRegView: 64",
                                           "MessageBox: 16: \"$(KeldoNeeds64Bit)\""};
    QTest::newRow("current user")
        << QStringList{"SETUP_INSTALL_MODE=CURRENT_USER"}
        << QStringList{"!insertmacro KELDO_BEGIN_INSTALL", "!insertmacro KELDO_BEGIN_UNINSTALL",
                       R"(WriteRegStr SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "DisplayName" "${GEN_SOFTWARE}")",
                       R"(DeleteRegKey SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")"}
        << QStringList{R"(InstallDir: "$LOCALAPPDATA\Programs\Tool")",
                       "SetShellVarContext: current"};
    QTest::newRow("ask") << QStringList{"SETUP_INSTALL_MODE=ASK"}
                         << QStringList{"!insertmacro KELDO_BEGIN_INSTALL"}
                         << QStringList{"Page: custom (creator:KeldoInstallModeShow) "
                                        "(leave:KeldoInstallModeLeave)",
                                        "UserInfo::GetAccountType", "Push: M 1"};
    QTest::newRow("languages") << QStringList{"SETUP_LANGUAGES=English German French"}
                               << QStringList{R"(!insertmacro MUI_LANGUAGE "English")",
                                              R"(!insertmacro KELDO_LANGUAGE_STRINGS "English")",
                                              R"(!insertmacro MUI_LANGUAGE "German")",
                                              R"(!insertmacro KELDO_LANGUAGE_STRINGS "German")",
                                              R"(!insertmacro MUI_LANGUAGE "French")",
                                              R"(!insertmacro KELDO_LANGUAGE_STRINGS "French")"}
                               << QStringList{"LangDLL::LangDialog", "Push: L $LANGUAGE",
                                              "FileReadUTF16LE"};
    QTest::newRow("one other language")
        << QStringList{"SETUP_LANGUAGES=German"}
        << QStringList{R"(!insertmacro MUI_LANGUAGE "German")",
                       R"(!insertmacro KELDO_LANGUAGE_STRINGS "German")"}
        << QStringList{"!insertmacro: KELDO_LANGUAGE_STRINGS"};
    QTest::newRow("finish page")
        << QStringList{"SETUP_RUN_PROGRAM=$INSTDIR\\app.exe",
                       "SETUP_SHOW_README=$INSTDIR\\docs\\readme.txt"}
        << QStringList{R"(!define SETUP_RUN_PROGRAM "$INSTDIR\app.exe")"}
        // Both open as the person logged in would: through Explorer when the setup is
        // elevated.
        << QStringList{R"(!define: "MUI_FINISHPAGE_SHOWREADME_FUNCTION"="KeldoShowReadme")",
                       R"(Exec: ""$WINDIR\explorer.exe" "$0"")", R"(ExecShell: : "$0")",
                       "UserInfo::GetAccountType"};
    QTest::newRow("upgrade") << QStringList{"SETUP_UPGRADE=YES"}
                             << QStringList{"!insertmacro KELDO_BEGIN_INSTALL"}
                             << QStringList{
                                    "ExecWait: \"\"$KeldoPreviousFolder\\Tool_uninstall.exe\" /S "
                                    "_?=$KeldoPreviousFolder\" (->$0)",
                                    "GetTempFileName"};
    for (const char *compressor : {"lzma", "bzip2", "zlib"})
        QTest::newRow(compressor) << QStringList{QStringLiteral("SETUP_COMPRESSION=") + compressor}
                                  << QStringList{}
                                  << QStringList{QStringLiteral("SetCompressor: ") + compressor};
    // Windows 11 is Windows 10 from build 22000 on; the check comes before anything else.
    QTest::newRow("oldest Windows 11")
        << QStringList{"SETUP_MIN_WINDOWS=11"} << QStringList{R"(!define SETUP_MIN_WINDOWS "11")"}
        << QStringList{R"(Function: "KeldoCheckWindows")", "SetErrorLevel: 1150",
                       "MessageBox: 16: \"$(KeldoNeedsWindows)\""};
    QTest::newRow("oldest Windows 8.1") << QStringList{"SETUP_MIN_WINDOWS=8.1"} << QStringList{}
                                        << QStringList{"SetErrorLevel: 1150"};
    // Before anything of the setup's own; the program's copy in the installation goes again
    // unless it is kept.
    QTest::newRow("prerequisite, registry check")
        << QStringList{"SETUP_PREREQUISITE_1=$INSTDIR\\app.exe|/quiet \"A=1\" 'b' & `c`|REGISTRY|"
                       "HKLM64\\SOFTWARE\\Vendor\\Runtime|Installed|NO|Runtime \"x\" & |y",
                       "SETUP_UPGRADE=YES"}
        << QStringList{R"(!insertmacro KELDO_PREREQUISITE "Runtime $\"x$\" & |y")",
                       R"(!insertmacro KELDO_PREREQUISITE_UNLESS_VALUE HKLM64 "SOFTWARE\Vendor\Runtime" "Installed")",
                       R"(!insertmacro KELDO_DROP_PREREQUISITE "$INSTDIR\app.exe")"}
        << QStringList{
               R"(ExecWait: ""$PLUGINSDIR\prerequisite1\app.exe" /quiet "A=1" 'b' & `c`" (->$KeldoPrerequisiteCode))",
               "SetErrorLevel: $KeldoPrerequisiteCode", "SetRebootFlag: true",
               R"(Delete: "$INSTDIR\app.exe")"};
    QTest::newRow("prerequisite package, file check, kept, 64-bit")
        << QStringList{"SETUP_PREREQUISITE_1=$INSTDIR\\app.exe|/qn||||YES|One",
                       "SETUP_PREREQUISITE_2=$INSTDIR\\redist\\setup.msi|/qn|FILE|"
                       "$SYSDIR\\vcruntime140.dll||YES|Two",
                       "KELDO_WINE_EXTRA_FILE=$INSTDIR\\redist\\setup.msi", "SETUP_64BIT=YES"}
        << QStringList{R"(!insertmacro KELDO_PREREQUISITE_UNLESS_FILE "$SYSDIR\vcruntime140.dll")"}
        << QStringList{
               R"(ExecWait: ""$PLUGINSDIR\prerequisite1\app.exe" /qn" (->$KeldoPrerequisiteCode))",
               R"(ExecWait: ""$SYSDIR\msiexec.exe" /i "$PLUGINSDIR\prerequisite2\setup.msi" /qn" (->$KeldoPrerequisiteCode))"};
    // Each write is followed by the line that logs it; the copy beside the uninstaller goes
    // with it.
    QTest::newRow("install log, always")
        << QStringList{"SETUP_INSTALL_LOG=ALWAYS", "SETUP_MIN_WINDOWS=10"}
        << QStringList{R"(!insertmacro KELDO_LOG_WRITTEN "Installed file $INSTDIR\app.exe")",
                       R"(!insertmacro KELDO_LOG_WRITTEN "Created shortcut $SMPROGRAMS\Tool\Tool.lnk")",
                       R"(!insertmacro KELDO_LOG_WRITTEN "Wrote registry value SHELL_CONTEXT\Software\Tool : Path")",
                       R"(!insertmacro KELDO_LOG_WRITTEN "Wrote registry value HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE} : NoModify")"}
        << QStringList{R"(Function: "KeldoLogBegin")", R"(Function: ".onInstSuccess")",
                       R"(Function: ".onInstFailed")", "GetErrorLevel: $0",
                       R"(Delete: "$INSTDIR\Tool_install.log")"};
    QTest::newRow("install log, on request")
        << QStringList{"SETUP_INSTALL_LOG=SWITCH"}
        << QStringList{R"(!insertmacro KELDO_LOG_WRITTEN "Installed file $INSTDIR\docs\readme.txt")"}
        << QStringList{R"(Function: "KeldoLogEnd")"};
    // The uninstaller asks on a page of its own before it removes anything; each folder is a
    // string of its own, resolved for the user who runs it, and the switch stands in for the
    // box in a silent uninstall.
    QTest::newRow("user data")
        << QStringList{"SETUP_USER_DATA=$APPDATA\\Tool|$LOCALAPPDATA\\Tool\\Cache"}
        << QStringList{R"(!define SETUP_USER_DATA "$APPDATA\Tool|$LOCALAPPDATA\Tool\Cache")",
                       "!insertmacro MUI_UNPAGE_WELCOME", "!insertmacro KELDO_UNPAGE_USER_DATA",
                       "!insertmacro MUI_UNPAGE_CONFIRM"}
        << QStringList{"Page: custom (creator:un.KeldoUserDataShow) (leave:un.KeldoUserDataLeave)",
                       R"(Push: $APPDATA\Tool)",
                       R"(Push: $LOCALAPPDATA\Tool\Cache)",
                       R"(!searchreplace: "_KELDO_USER_DATA_SHOWN"="$LOCALAPPDATA\Tool\Cache")",
                       "SetShellVarContext: current",
                       "Call \"un.KeldoUserDataSwitch\"",
                       "!insertmacro: GetOptionsCall",
                       "Call \"un.KeldoRemoveTree\"",
                       R"(RMDir: "$0")"};
    // What a name may hold: the page takes quotes of all kinds, "&", ";" and "#" in folder
    // names and the software name; "&" is doubled on the page only.
    QTest::newRow("user data, odd names")
        << QStringList{"GEN_SOFTWARE=Tool & 'Co'",
                       "SETUP_USER_DATA=$APPDATA\\${GEN_SOFTWARE}|$PROFILE\\.tool's `data` "
                       "& more;#x|$DOCUMENTS\\Tool {1} (x) 100%"}
        << QStringList{"!insertmacro KELDO_UNPAGE_USER_DATA"}
        << QStringList{R"(Push: $APPDATA\Tool & 'Co')",
                       R"(Push: $PROFILE\.tool's `data` & more;#x)",
                       R"(Push: $DOCUMENTS\Tool {1} (x) 100%)",
                       R"("_KELDO_USER_DATA_SHOWN"="$PROFILE\.tool's `data` && more;#x")"};
    // As many folders as the uninstaller takes, the last one long.
    QStringList many;
    for (int i = 1; i < 20; ++i)
        many << QStringLiteral("$LOCALAPPDATA\\Tool\\cache %1").arg(i);
    many << "$TEMP\\" + QString(200, u'x');
    QTest::newRow("user data, twenty folders")
        << QStringList{"SETUP_USER_DATA=" + many.join(u'|')}
        << QStringList{"!insertmacro KELDO_UNPAGE_USER_DATA"}
        << QStringList{R"(Push: $LOCALAPPDATA\Tool\cache 1)",
                       R"(Push: $LOCALAPPDATA\Tool\cache 19)",
                       "Push: $TEMP\\" + QString(200, u'x')};
    // The Path value of the install mode's root only: the machine's for all users, the user's
    // own otherwise, either one when the person installing chooses.
    const QStringList pathLines{R"(!define SETUP_PATH "$INSTDIR\docs")",
                                "!insertmacro KELDO_ADD_PATH", "!insertmacro KELDO_REMOVE_PATH"};
    QTest::newRow("PATH, all users") << QStringList{"SETUP_PATH=$INSTDIR\\docs"} << pathLines
                                     << QStringList{"WriteRegExpandStr: " + machinePath + "=$R1",
                                                    "WriteRegStr: " + machinePath + "=$R1",
                                                    "DeleteRegValue: " + machinePath,
                                                    "Push: P $R0 $R3 $KeldoPathFolder",
                                                    "System::Call",
                                                    "MessageBox: 48: \"$(KeldoPathNotAdded)\"",
                                                    "MessageBox: 48: \"$(KeldoPathNotRemoved)\""};
    QTest::newRow("PATH, current user")
        << QStringList{"SETUP_PATH=$INSTDIR\\docs", "SETUP_INSTALL_MODE=CURRENT_USER"} << pathLines
        << QStringList{"WriteRegExpandStr: " + userPath + "=$R1", "DeleteRegValue: " + userPath};
    QTest::newRow("PATH, ask") << QStringList{"SETUP_PATH=$INSTDIR", "SETUP_INSTALL_MODE=ASK"}
                               << QStringList{R"(!define SETUP_PATH "$INSTDIR")"}
                               << QStringList{"WriteRegExpandStr: " + userPath + "=$R1",
                                              "WriteRegExpandStr: " + machinePath + "=$R1"};
    // Whatever the page lets through stands in the script as typed.
    QTest::newRow("PATH, hostile folder")
        << QStringList{"SETUP_PATH=$INSTDIR\\Tom & Jerry's `tools` (1) [x] {y} #!"}
        << QStringList{R"(!define SETUP_PATH "$INSTDIR\Tom & Jerry's `tools` (1) [x] {y} #!")"}
        << QStringList{"WriteRegExpandStr: " + machinePath + "=$R1"};
    QTest::newRow("associations")
        << QStringList{"SETUP_ASSOCIATION_1=.tool|$INSTDIR\\app.exe|$INSTDIR\\doc.ico|NO|Tool "
                       "document",
                       "SETUP_ASSOCIATION_2=.txt|$INSTDIR\\app.exe||YES|Text \"plain\" & | more"}
        << QStringList{R"(!insertmacro KELDO_ASSOCIATION ".tool" "Tool.tool" "Tool document" "$INSTDIR\app.exe" "$INSTDIR\doc.ico" NO)",
                       R"(!insertmacro KELDO_ASSOCIATION ".txt" "Tool.txt" "Text $\"plain$\" & | more" "$INSTDIR\app.exe" "$INSTDIR\app.exe,0" YES)",
                       "!insertmacro KELDO_ASSOCIATIONS_CHANGED",
                       R"(!insertmacro KELDO_REMOVE_ASSOCIATION ".tool" "Tool.tool")",
                       R"(!insertmacro KELDO_REMOVE_ASSOCIATION ".txt" "Tool.txt")"}
        << QStringList{
               R"(WriteRegStr: SHCTX\Software\Classes\.txt\=Tool.txt)",
               R"(WriteRegStr: SHCTX\Software\Classes\Tool.txt\DefaultIcon\=$INSTDIR\app.exe,0)",
               R"(WriteRegStr: SHCTX\Software\Classes\Tool.tool\DefaultIcon\=$INSTDIR\doc.ico)",
               R"(WriteRegStr: SHCTX\Software\Classes\Tool.tool\shell\open\command\="$INSTDIR\app.exe" "%1")",
               R"(DeleteRegValue: SHCTX\Software\Classes\$1\KeldoPreviousClass)",
               R"(EnumRegValue $5 SHCTX\Software\Classes\$0\OpenWithProgids)",
               "System::Call"};
    // A script edited by hand may number its associations from anywhere.
    QTest::newRow("associations numbered from 2")
        << QStringList{"SETUP_ASSOCIATION_2=.tool|$INSTDIR\\app.exe||NO|Tool document"}
        << QStringList{"!insertmacro KELDO_SETUP_FUNCTIONS"}
        << QStringList{R"(WriteRegStr: SHCTX\Software\Classes\.tool\=Tool.tool)"};
    // LogicLib takes a back quote in its arguments for its own quote.
    QTest::newRow("back quote in the name, upgrades")
        << QStringList{"GEN_SOFTWARE=Tool`s", "SETUP_UPGRADE=YES"}
        << QStringList{"!insertmacro KELDO_BEGIN_INSTALL"}
        << QStringList{"ExecWait: \"\"$KeldoPreviousFolder\\Tool`s_uninstall.exe\" /S "
                       "_?=$KeldoPreviousFolder\" (->$0)"};
    // The longest description a page accepts makes a definition longer than any value.
    const QString longest(1023, u'd');
    QTest::newRow("longest description")
        << QStringList{"SETUP_ASSOCIATION_1=.tool|$INSTDIR\\app.exe||NO|" + longest}
        << QStringList{"!insertmacro KELDO_ASSOCIATIONS_CHANGED"}
        << QStringList{R"(WriteRegStr: SHCTX\Software\Classes\Tool.tool\=)" + longest};
    // Each protocol's key, kept aside while another program owned it, is given back at
    // uninstall; the values' types are kept with them.
    QTest::newRow("protocols")
        << QStringList{"SETUP_PROTOCOL_1=tool|$INSTDIR\\app.exe|NO|Tool link",
                       "SETUP_PROTOCOL_2=Tool+x.y-z|$INSTDIR\\app.exe|YES|Tool \"best\" & | more"}
        << QStringList{R"(!insertmacro KELDO_PROTOCOL "tool" "Tool link" "$INSTDIR\app.exe" NO)",
                       R"(!insertmacro KELDO_PROTOCOL "Tool+x.y-z" "Tool $\"best$\" & | more" "$INSTDIR\app.exe" YES)",
                       "!insertmacro KELDO_ASSOCIATIONS_CHANGED",
                       R"(!insertmacro KELDO_REMOVE_PROTOCOL "tool" "$INSTDIR\app.exe")",
                       R"(!insertmacro KELDO_REMOVE_PROTOCOL "Tool+x.y-z" "$INSTDIR\app.exe")"}
        << QStringList{
               R"(WriteRegStr: SHCTX\Software\Classes\tool\=URL:Tool link)",
               R"(WriteRegStr: SHCTX\Software\Classes\Tool+x.y-z\=URL:Tool "best" & | more)",
               R"(WriteRegStr: SHCTX\Software\Classes\tool\URL Protocol=)",
               R"(WriteRegStr: SHCTX\Software\Classes\tool\DefaultIcon\=$INSTDIR\app.exe,0)",
               R"(StrCpy $1 ""$INSTDIR\app.exe" "%1"")",
               R"(WriteRegStr: SHCTX\Software\Classes\tool\shell\open\command\=$1)",
               R"(WriteRegStr: SHCTX\Software\Classes\tool\KeldoKept=1)",
               R"(WriteRegExpandStr: SHCTX\Software\Classes\tool\shell\open\command\=$2)",
               R"(DeleteRegValue: SHCTX\Software\Classes\Tool+x.y-z\KeldoKeptCommand)",
               "advapi32::RegQueryValueExW"};
    // A script edited by hand may number them from anywhere; the longest description the page
    // takes, and one that uses the include file's texts, build as they are.
    const QString longestProtocol(1019, u'p');
    QTest::newRow("protocols numbered from 3, current user")
        << QStringList{"SETUP_PROTOCOL_3=tool|$INSTDIR\\docs\\readme.txt|NO|" + longestProtocol,
                       "SETUP_PROTOCOL_4=tool2|$INSTDIR\\app.exe|NO|$(^Name) $$5 `x' "
                       "$(KeldoModeTitle)",
                       "SETUP_INSTALL_MODE=CURRENT_USER"}
        << QStringList{"!insertmacro KELDO_SETUP_FUNCTIONS"}
        << QStringList{
               R"(WriteRegStr: SHCTX\Software\Classes\tool\=URL:)" + longestProtocol,
               R"(WriteRegStr: SHCTX\Software\Classes\tool2\=URL:$(^Name) $$5 `x' $(KeldoModeTitle))",
               R"(StrCpy $2 "-2147483647")"};
    // Offered shortcuts get a page of their own before the install page, in the setup's
    // languages; each is made only when ticked, and its choice goes on record. The one on the
    // desktop comes from a place of its own, the other from the start menu's folder below it.
    // An upgrade starts from the choices of the version it removes, wherever that is.
    QTest::newRow("shortcut choices")
        << QStringList{"KELDO_WINE_SHORTCUT=$DESKTOP|Tool|ON",
                       "KELDO_WINE_SHORTCUT=$SMPROGRAMS\\Tool\\Extras|Tool $$ & more|OFF",
                       "SETUP_LANGUAGES=German English", "SETUP_64BIT=YES", "SETUP_UPGRADE=YES"}
        << QStringList{"!insertmacro KELDO_SHORTCUT_CHOICES_BEGIN",
                       R"(!insertmacro KELDO_SHORTCUT_CHOICE 1 ON DESKTOP "$DESKTOP" "Tool")",
                       R"(!insertmacro KELDO_SHORTCUT_CHOICE 2 OFF STARTMENU "$SMPROGRAMS\Tool\Extras" "Tool $$ & more")",
                       "!insertmacro KELDO_SHORTCUT_IF 1 ON",
                       "!insertmacro KELDO_SHORTCUT_IF 2 OFF",
                       R"(!insertmacro KELDO_FOLDER "$SMPROGRAMS\Tool\Extras")"}
        << QStringList{"Page: custom (creator:KeldoShortcutChoicesShow)",
                       R"(LangString: "KeldoShortcutStartMenu" 1031 "Startmenü")",
                       R"(CreateShortcut: "$DESKTOP\Tool.lnk")",
                       "Push: C 2 $KeldoShortcut2",
                       "GetOptions",
                       R"(StrCpy $R2 "$KeldoPreviousFolder\Tool_uninstall.dat")"};
    // Without setup options the page speaks English, whatever folder a shortcut goes to.
    QTest::newRow("shortcut choices, no setup options")
        << QStringList{"KELDO_WINE_SHORTCUT=$SENDTO|Tool|ON",
                       "KELDO_WINE_SHORTCUT=$INSTDIR\\links|Tool|OFF"}
        << QStringList{R"(!insertmacro KELDO_SHORTCUT_CHOICE 1 ON SENDTO "$SENDTO" "Tool")",
                       R"(!insertmacro KELDO_SHORTCUT_CHOICE 2 OFF OTHER "$INSTDIR\links" "Tool")"}
        << QStringList{"Page: custom (creator:KeldoShortcutChoicesShow)",
                       R"(StrCpy $R3 "Send To menu")", R"(StrCpy $R3 "$INSTDIR\links")"};
    QTest::newRow("all at once")
        << QStringList{"SETUP_INSTALLER_ICON=setup.ico",
                       "SETUP_UNINSTALLER_ICON=icons\\remove.ico",
                       "SETUP_64BIT=YES",
                       "SETUP_INSTALL_MODE=ASK",
                       "SETUP_LANGUAGES=German English",
                       "SETUP_RUN_PROGRAM=$INSTDIR\\app.exe",
                       "SETUP_SHOW_README=$INSTDIR\\docs\\readme.txt",
                       "SETUP_UPGRADE=YES",
                       "SETUP_COMPRESSION=bzip2",
                       "SETUP_MIN_WINDOWS=10",
                       "SETUP_USER_DATA=$APPDATA\\Tool",
                       "SETUP_INSTALL_LOG=ALWAYS",
                       "SETUP_ASSOCIATION_1=.tool|$INSTDIR\\app.exe||NO|Tool document",
                       "SETUP_PROTOCOL_1=tool|$INSTDIR\\app.exe|YES|Tool link",
                       "SETUP_PATH=$INSTDIR\\docs",
                       "SETUP_PREREQUISITE_1=$INSTDIR\\app.exe|/q|FILE|$SYSDIR\\x.dll||YES|X"}
        << QStringList{"!insertmacro KELDO_SETUP_FUNCTIONS"}
        << QStringList{"SetRegView: 64", "LangDLL::LangDialog", "SetCompressor: bzip2",
                       "Push: M 1",      "Push: L $LANGUAGE",   "ExecWait",
                       "System::Call"};
}

void TestSetupOptionScript::eachOptionBuilds()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, scriptLines);
    QFETCH(QStringList, commands);
    const TBuiltProject project = Build(options);
    if (project.Result.ExitCode != 0)
        qWarning("%s", qPrintable(project.Result.Output.right(3000)));
    QCOMPARE(project.Result.ExitCode, 0);
    for (const QString &line : scriptLines)
        QVERIFY2(project.Script.contains(line), qPrintable(line));
    for (const QString &command : commands)
        QVERIFY2(project.Result.Output.contains(command), qPrintable(command));

    // What the options change, and only then.
    const bool ask = options.contains("SETUP_INSTALL_MODE=ASK");
    const bool currentUser = options.contains("SETUP_INSTALL_MODE=CURRENT_USER");
    // The rights the setup asks Windows for stand in its manifest.
    const QByteArray setup = ReadAll(m_dir.filePath("Installation.exe"));
    const QByteArray level = ask           ? "highestAvailable"
                             : currentUser ? "asInvoker"
                                           : "requireAdministrator";
    QVERIFY2(setup.contains(QByteArray("level=\"" + level + "\"")), level.constData());
    // The code of an option comes with it, not without it.
    const QStringList definitions = options.filter(QRegularExpression("^(?!KELDO_WINE_)"));
    QCOMPARE(project.Result.Output.contains("Function: \".onInit\""), !definitions.isEmpty());
    // The shortcut page and its code come with an offered shortcut, not without one.
    QCOMPARE(project.Result.Output.contains("KeldoShortcutChoices"),
             options.join(u'\n').contains("KELDO_WINE_SHORTCUT="));
    QCOMPARE(project.Result.Output.contains("ExecWait: \"\"$KeldoPreviousFolder"),
             options.contains("SETUP_UPGRADE=YES"));
    QCOMPARE(project.Result.Output.contains("Function: \"KeldoLog\""),
             options.join(u'\n').contains("SETUP_INSTALL_LOG="));
    QCOMPARE(project.Result.Output.contains("$PLUGINSDIR\\prerequisite"),
             options.join(u'\n').contains("SETUP_PREREQUISITE_"));
    QCOMPARE(
        project.Script.contains(
            R"(DeleteRegKey HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")"),
        !ask && !currentUser);
    // Only the roots the install mode may change are in the setup.
    const bool path = options.join(u'\n').contains("SETUP_PATH=");
    QCOMPARE(project.Result.Output.contains(machinePath), path && !currentUser);
    QCOMPARE(project.Result.Output.contains(userPath), path && (ask || currentUser));
    QCOMPARE(project.Result.Output.contains("SetCompressor: /SOLID lzma"),
             !options.join(u'\n').contains("SETUP_COMPRESSION"));

    // Whatever the options, the project reads back with them.
    TNSISInterpreter reader;
    reader.SetScript(project.Script);
    QVERIFY(reader.IsProperlyAnnotated());
    const TNameValueList read = reader.ReadVariables();
    for (const QString &option : options) {
        const QString name = option.section(u'=', 0, 0);
        if (name.startsWith("KELDO_WINE_"))
            continue;
        QCOMPARE(read.Value(name), option.section(u'=', 1));
    }
    // So do the shortcuts, an offered one with its choice, the one always made without one.
    const QStringList offered = options.filter("KELDO_WINE_SHORTCUT=");
    const AInstallData shortcuts = reader.ReadShortcuts().ListData;
    QCOMPARE(shortcuts.size(), offered.size() + 1);
    QCOMPARE(shortcuts[0]->IndexOfName(Key::CHOICE), -1);
    for (qsizetype i = 0; i < offered.size(); ++i) {
        QCOMPARE(shortcuts[i + 1]->Value(Key::NAME), offered[i].section(u'|', 1, 1));
        QCOMPARE(shortcuts[i + 1]->Value(Key::CHOICE), offered[i].section(u'|', 2));
    }
}

void TestSetupOptionScript::associationValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("takeOver");
    QTest::addColumn<QString>("description");

    QTest::newRow("whole") << ".abc|$INSTDIR\\a.exe|$INSTDIR\\a.ico|YES|ABC file"
                           << ".abc"
                           << "$INSTDIR\\a.ico" << true << "ABC file";
    QTest::newRow("bar in description") << ".abc|$INSTDIR\\a.exe||NO|A | B || C|"
                                        << ".abc"
                                        << "" << false << "A | B || C|";
    // A hand-edited value that lost fields keeps what it has.
    QTest::newRow("short") << ".abc|$INSTDIR\\a.exe"
                           << ".abc"
                           << "" << false << "";
    QTest::newRow("yes is exact") << ".abc|p|i|yes|d"
                                  << ".abc"
                                  << "i" << false << "d";
}

void TestSetupOptionScript::associationValues()
{
    QFETCH(QString, value);
    QFETCH(QString, extension);
    QFETCH(QString, icon);
    QFETCH(bool, takeOver);
    QFETCH(QString, description);
    const SetupOption::TFileAssociation association = SetupOption::Association(value);
    QCOMPARE(association.Extension, extension);
    QCOMPARE(association.Icon, icon);
    QCOMPARE(association.TakeOver, takeOver);
    QCOMPARE(association.Description, description);
    QCOMPARE(SetupOption::Association(SetupOption::AssociationValue(association)), association);

    // Numbered from 1, read in number order whatever the line order; other keys are no
    // association.
    const TNameValueList definitions(
        QStringList{"SETUP_ASSOCIATION_10=.j|p||NO|ten", "SETUP_ASSOCIATION_2=.b|p||NO|two",
                    "SETUP_ASSOCIATION_02=.x|p||NO|x", "SETUP_ASSOCIATION_0=.x|p||NO|x",
                    "SETUP_ASSOCIATION_=.x|p||NO|x", "setup_association_1=.a|p||NO|one"});
    QStringList read;
    for (const auto &each : SetupOption::Associations(definitions))
        read << each.Description;
    QCOMPARE(read, (QStringList{"one", "two", "ten"}));
}

void TestSetupOptionScript::protocolValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("takeOver");
    QTest::addColumn<QString>("description");

    QTest::newRow("whole") << "myapp|$INSTDIR\\a.exe|YES|My app"
                           << "myapp"
                           << "$INSTDIR\\a.exe" << true << "My app";
    QTest::newRow("bar in description") << "x|p|NO|A | B || C|"
                                        << "x"
                                        << "p" << false << "A | B || C|";
    // A hand-edited value that lost fields keeps what it has.
    QTest::newRow("short") << "x|p"
                           << "x"
                           << "p" << false << "";
    QTest::newRow("yes is exact") << "x|p|yes|d"
                                  << "x"
                                  << "p" << false << "d";
}

void TestSetupOptionScript::protocolValues()
{
    QFETCH(QString, value);
    QFETCH(QString, scheme);
    QFETCH(QString, program);
    QFETCH(bool, takeOver);
    QFETCH(QString, description);
    const SetupOption::TUrlProtocol protocol = SetupOption::Protocol(value);
    QCOMPARE(protocol.Scheme, scheme);
    QCOMPARE(protocol.Program, program);
    QCOMPARE(protocol.TakeOver, takeOver);
    QCOMPARE(protocol.Description, description);
    QCOMPARE(SetupOption::Protocol(SetupOption::ProtocolValue(protocol)), protocol);

    // Numbered from 1, read in number order whatever the line order; other keys, and the
    // associations' numbered keys, are no protocol; an empty value is none.
    const TNameValueList definitions(QStringList{
        "SETUP_PROTOCOL_10=j|p|NO|ten", "SETUP_PROTOCOL_2=b|p|NO|two", "SETUP_PROTOCOL_02=x|p|NO|x",
        "SETUP_PROTOCOL_0=x|p|NO|x", "SETUP_PROTOCOL_=x|p|NO|x",
        "SETUP_PROTOCOL_5=", "SETUP_ASSOCIATION_3=.x|p||NO|x", "setup_protocol_1=a|p|NO|one"});
    QStringList read;
    for (const auto &each : SetupOption::Protocols(definitions))
        read << each.Description;
    QCOMPARE(read, (QStringList{"one", "two", "ten"}));
    QVERIFY(
        SetupOption::UsesSetupOptions(TNameValueList(QStringList{"SETUP_PROTOCOL_7=" + value})));
    QVERIFY(!SetupOption::UsesSetupOptions(TNameValueList(QStringList{"SETUP_PROTOCOL_1="})));
}

void TestSetupOptionScript::schemeChecks_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("reason"); // part of it; empty when accepted
    const QString noScheme = "is no URL scheme";
    const QString windows = "Windows itself opens";
    QTest::newRow("plain") << "myapp"
                           << "";
    QTest::newRow("digits and signs") << "my-app+v2.x"
                                      << "";
    QTest::newRow("longest") << "a" + QString(31, u'1') << "";
    QTest::newRow("too long") << "a" + QString(32, u'1') << noScheme;
    QTest::newRow("empty") << ""
                           << "Enter the scheme";
    QTest::newRow("digit first") << "2app" << noScheme;
    QTest::newRow("with colon and slashes") << "myapp://" << noScheme;
    QTest::newRow("blank") << "my app" << noScheme;
    QTest::newRow("underscore") << "my_app" << noScheme;
    QTest::newRow("quote") << "my\"app" << noScheme;
    QTest::newRow("backslash") << "my\\app" << noScheme;
    QTest::newRow("dollar") << "$INSTDIR" << noScheme;
    QTest::newRow("bar") << "a|b" << noScheme;
    QTest::newRow("not ASCII") << "m\u00fcapp" << noScheme;
    QTest::newRow("web") << "HTTPS" << windows;
    QTest::newRow("files") << "file" << windows;
    QTest::newRow("mail") << "mailto" << windows;
    QTest::newRow("ms-settings") << "ms-settings"
                                 << "\"ms-\"";
    QTest::newRow("a Microsoft program") << "MS-Word"
                                         << "\"ms-\"";
}

void TestSetupOptionScript::schemeChecks()
{
    QFETCH(QString, scheme);
    QFETCH(QString, reason);
    const QString problem = SetupOption::SchemeProblem(scheme);
    QVERIFY2(reason.isEmpty() ? problem.isEmpty() : problem.contains(reason), qPrintable(problem));
}

void TestSetupOptionScript::valueChecks_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << ".abc" << true;
    QTest::newRow("digits and signs") << ".my-file_2" << true;
    QTest::newRow("no dot") << "abc" << false;
    QTest::newRow("two dots") << ".tar.gz" << false;
    QTest::newRow("blank") << ".a b" << false;
    QTest::newRow("quote") << ".a\"" << false;
    QTest::newRow("backslash") << ".a\\b" << false;
    QTest::newRow("dollar") << ".$INSTDIR" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot alone") << "." << false;
    QTest::newRow("too long") << "." + QString(33, u'a') << false;
    QTest::newRow("programs") << ".EXE" << false;
    QTest::newRow("links") << ".lnk" << false;
}

void TestSetupOptionScript::valueChecks()
{
    QFETCH(QString, extension);
    QFETCH(bool, accepted);
    QCOMPARE(SetupOption::ExtensionProblem(extension).isEmpty(), accepted);

    // Icons are told by their content, not by their name.
    QVERIFY(SetupOption::IconFileProblem(m_dir.filePath("setup.ico")).isEmpty());
    const QString text = MakeFile(m_dir.filePath("text.ico"), "just some text here");
    QVERIFY(!SetupOption::IconFileProblem(text).isEmpty());
    const QString cut = MakeFile(m_dir.filePath("cut.ico"), IconFileBytes(0).left(20));
    QVERIFY(!SetupOption::IconFileProblem(cut).isEmpty());
    QVERIFY(SetupOption::IconFileProblem(m_dir.filePath("missing.ico"))
                .contains(QDir::toNativeSeparators(m_dir.filePath("missing.ico"))));
    QVERIFY(!SetupOption::IconFileProblem(m_dir.path()).isEmpty());
}

void TestSetupOptionScript::languagesOfOlderScripts_data()
{
    QTest::addColumn<QStringList>("section");
    QTest::addColumn<QString>("languages");
    QTest::newRow("english") << QStringList{R"(!insertmacro MUI_LANGUAGE "English")"} << "";
    QTest::newRow("added by hand") << QStringList{R"(!insertmacro MUI_LANGUAGE "English")",
                                                  "  !insertmacro MUI_LANGUAGE German ; mine"}
                                   << "English German";
    QTest::newRow("none") << QStringList{} << "";
}

void TestSetupOptionScript::languagesOfOlderScripts()
{
    QFETCH(QStringList, section);
    QFETCH(QString, languages);
    TNSISCreator creator;
    const QStringList script = TNSISCreator::ReplaceSection(ScriptTextForm(creator.Template()),
                                                            Section::Languages, section);
    TNSISInterpreter reader;
    reader.SetScript(script);
    QCOMPARE(reader.ReadVariables().Value(Key::SETUP_LANGUAGES), languages);

    // The definition, once there, is what counts.
    QStringList defined = script;
    defined.insert(defined.indexOf(u';' + StartMarker(Section::DefinitionsVariables)) + 1,
                   R"(!define SETUP_LANGUAGES "French")");
    reader.SetScript(defined);
    QCOMPARE(reader.ReadVariables().Value(Key::SETUP_LANGUAGES), QString("French"));
}

void TestSetupOptionScript::savedProjectLoadsAndBuilds_data()
{
    QTest::addColumn<QString>("project");
    // The project as the release before the setup options saved it again after loading it.
    QTest::addColumn<QString>("savedBefore");
    const QString fixtures = QFINDTESTDATA("fixtures/saved_before_options");
    QTest::newRow("saved before") << fixtures + "/project/project.nsi"
                                  << fixtures + "/project/project.nsi";
    QTest::newRow("example") << QFINDTESTDATA("../../examples/hello/hello.nsi")
                             << fixtures + "/hello_resaved.nsi";
}

void TestSetupOptionScript::savedProjectLoadsAndBuilds()
{
    QFETCH(QString, project);
    QFETCH(QString, savedBefore);
    QVERIFY(QFileInfo::exists(project) && QFileInfo::exists(savedBefore));
    QTemporaryDir dir;
    // The project's folder with the files it names.
    const QString folder = QFileInfo(project).path();
    QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QString file = each.next();
        MakeFile(dir.filePath(QDir(folder).relativeFilePath(file)), ReadAll(file));
    }

    // Loaded and saved again, the script is what the release before saved, line for line.
    TNSISInterpreter reader;
    reader.LoadScript(project);
    QVERIFY(reader.IsProperlyAnnotated());
    const TNameValueList definitions = reader.ReadVariables();
    for (const QString &key : Key::SetupOptionsKeys)
        QVERIFY2(definitions.IndexOfName(key) < 0, qPrintable(key));
    TNSISCreator creator;
    creator.SetTemplate(reader.Lines());
    for (const TInstallFileRef &file : reader.ReadInstallFiles()) {
        if (!QFile::exists(dir.filePath(file->SourceFile)))
            MakeFile(dir.filePath(file->SourceFile), file->SourceFile.toUtf8());
    }
    TProject read = reader.ReadProject();
    read.Definitions = definitions;
    const QStringList saved = creator.Generate(read);
    const QStringList expected = ReadScriptFile(savedBefore).Lines;

    // Saved again, the project is the one the release before saved: the same definitions,
    // files, shortcuts and registry values, and the same text outside the generated
    // passages. Only the generated lines that make the setup safe on real machines are new.
    const auto projectOf = [&](const QStringList &lines) {
        const QString file = dir.filePath("read.nsi");
        WriteScriptFile(file, lines, true);
        TNSISInterpreter read;
        read.LoadScript(file);
        QStringList project = read.ReadVariables().Lines();
        for (const TInstallFileRef &file : read.ReadInstallFiles())
            project << file->SourceFile + " -> " + file->InstallDir;
        for (const TStepInstallData &step : {read.ReadShortcuts(), read.ReadRegistryEntries()})
            for (const TNameValueListRef &entry : step.ListData)
                project << entry->Lines().join('|');
        return project;
    };
    QCOMPARE(projectOf(saved), projectOf(expected));
    const auto outside = [](QStringList lines) {
        for (const QString &section : Section::Generated)
            lines = ReplaceSection(ScriptTextForm(lines), section, {});
        lines.removeIf([](const QString &line) { return line.startsWith("!addincludedir "); });
        return lines;
    };
    QCOMPARE(outside(saved), outside(expected));

    // Both the script as it was saved then and as it is saved now build with today's include
    // file, without a warning.
    const auto build = [&](const QStringList &lines, const QString &setup) {
        QStringList buildable = lines;
        for (QString &line : buildable) {
            if (line.startsWith("!addincludedir "))
                line = "!addincludedir " +
                       ScriptLines::Quoted(ScriptLines::ProgramFolder() + "/nsislib");
            else if (line.startsWith("!define KELDO_CREATORDIR "))
                line =
                    "!define KELDO_CREATORDIR " + ScriptLines::Quoted(ScriptLines::ProgramFolder());
        }
        const QString file = dir.filePath("build.nsi");
        WriteScriptFile(file, buildable, true);
        const TCompileResult result =
            Compile(file, dir.path(), false, {"-DKELDO_OUTFILE=" + dir.filePath(setup)});
        if (result.ExitCode != 0)
            qWarning("%s", qPrintable(result.Output.right(2000)));
        return result.ExitCode == 0;
    };
    QVERIFY(build(expected, "before.exe"));
    QVERIFY(build(saved, "after.exe"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString wineProject = qEnvironmentVariable("KELDO_WINE_PROJECT_DIR");
    if (!wineProject.isEmpty()) {
        QStringList definitions =
            qEnvironmentVariable("KELDO_WINE_PROJECT_OPTIONS").split(u'\n', Qt::SkipEmptyParts);
        const QString extraFile = TakeExtraFile(definitions);
        const QStringList shortcuts = TakeShortcuts(definitions);
        WriteProject(wineProject, definitions, extraFile, shortcuts);
        return 0;
    }
    TestSetupOptionScript test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_setupoptionscript.moc"
