// The base template and its include file, filled the way the writer fills them, must compile
// with the real makensis, warnings counted as errors.

#include "TestSupport.h"
#include "model/KeldoCreatorUtils.h"
#include "nsis/AnnotatedScript.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path ends up in !define lines and is joined there with backslashes, so it gets native
// separators too.
QString ProgramDir()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString TemplatePath()
{
    return QCoreApplication::applicationDirPath() + "/nsislib/kdobase.nsi";
}

// Nothing is escaped, so the text must not contain a double quote itself.
QString Quoted(const QString &text)
{
    return '"' + text + '"';
}

// Page counts as makensis reports them ("Install: 7 pages (448 bytes), ...").
int PageCount(const QString &output, const QString &which)
{
    // The match is case-sensitive, so "Install" does not hit the "Uninstall" line. From "Install:
    // 7 pages" it takes 7, and the optional s also accepts "1 page". Output without such a line
    // gives -1, which equals no expected count.
    const QRegularExpression pattern(which + R"(: (\d+) pages?)");
    const QRegularExpressionMatch match = pattern.match(output);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Describes one project for FillTemplate(). The defaults make a plain project that compiles, so a
// test row names only the members that differ. Designated initializers must follow the order of
// declaration, so moving a member can break the rows.
struct TProject
{
    bool company = true;
    // Free text as a user may type it. An empty string leaves GEN_VERSION undefined, and the setup
    // file must then carry no ProductVersion entry.
    QString version = "1.0";
    bool license = false;
    bool information = false;
    bool userInput = false;
    bool additionalInfo = false;
    bool defaultEntry = true;
    bool shortcutsAndRegistry = false;
    // If false, KELDO_OUTFILE is not defined and compiles() looks for a setup file named after the
    // software.
    bool outFile = true;
    // Generated sections as an older KeldoCreator wrote them, none of the include file's
    // recording macros in them: such a script still compiles without a warning.
    bool olderLines = false;
};

} // namespace

// Lets a QVariant hold the type, which the "project" column of the test table needs. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TProject)

class TestBaseTemplate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySectionMarkedOnce();
    void includeFileSharesWritersNames();
    void sectionsStandWhereNsisAcceptsThem();
    void uninstallerWrittenAndRemoved();
    void compiles_data();
    void compiles();
    void versionNumbers_data();
    void versionNumbers();

private:
    // Returns the finished script as lines and creates the files it refers to under dir. These
    // must still exist when makensis runs, since it reads them while compiling.
    QStringList FillTemplate(const TProject &project, const QString &dir);
    // Read once by initTestCase() and not changed afterwards. FillTemplate() works on a copy of
    // the lines, so one row cannot affect the next.
    TScriptFile m_template;
    // The same template as one text with CR LF line ends, for the tests that compare positions.
    QString m_text;
};

void TestBaseTemplate::initTestCase()
{
    // Qt Test calls this slot before the others, and a failure here skips them. A missing file
    // thus shows up at once rather than as a makensis error in each compile test.
    m_template = ReadScriptFile(TemplatePath());
    m_text = ScriptTextForm(m_template.Lines);
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/nsislib/kdodefaultstart.nsh"));
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/banner_left.bmp"));
}

void TestBaseTemplate::everySectionMarkedOnce()
{
    // Without the mark, makensis on Windows reads a project in the system's code page, and a
    // name such as "Grüße App" would come out garbled when the project is compiled directly.
    QVERIFY(m_template.HasByteOrderMark);
    QVERIFY(IsAnnotated(m_text));
    for (const QString &section : Section::All) {
        for (const QString &marker : {StartMarker(section), EndMarker(section)}) {
            // A second occurrence would be ignored by the search for a section, and a missing one
            // would leave the section unfilled.
            QCOMPARE(m_text.count(marker), 1);
            // The list is searched for whole lines, so the marker must stand alone on its line,
            // with the semicolon directly before it and no indentation.
            QVERIFY2(m_template.Lines.contains(';' + marker), qPrintable(marker));
        }
    }
}

void TestBaseTemplate::sectionsStandWhereNsisAcceptsThem()
{
    const auto at = [&](const QString &text) {
        return m_text.indexOf(text);
    };
    // The leading line break ties the match to the start of a line, so the same words within a
    // comment or a string do not count.
    const qsizetype installer = at("\r\nSection \"-Install\"");
    const qsizetype uninstaller = at("\r\nSection \"Uninstall\"");
    QVERIFY(installer > 0 && uninstaller > installer);
    // The search starts at the section's own position and so finds the first SectionEnd after it.
    // If there were none, the result of -1 would make the upper bound below fail.
    const qsizetype installerEnd = m_text.indexOf("\r\nSectionEnd", installer);
    const qsizetype uninstallerEnd = m_text.indexOf("\r\nSectionEnd", uninstaller);

    for (const QString &section : {Section::DefinitionsVariables, Section::DefinitionsUx,
                                   Section::Dialogues, Section::Languages})
        QVERIFY2(at(EndMarker(section)) < installer, qPrintable(section));
    // The page macros in the dialogues section come from MUI2.nsh, which the UX section includes,
    // so that section must be complete first.
    QVERIFY(at(EndMarker(Section::DefinitionsUx)) < at(StartMarker(Section::Dialogues)));
    // The UX lines use ${KELDO_CREATORDIR} and ${KELDO_OUTFILE}, which makensis can replace only
    // after they have been defined.
    QVERIFY(at(EndMarker(Section::DefinitionsVariables)) < at(StartMarker(Section::DefinitionsUx)));
    // These sections receive instructions such as File and WriteRegStr, which makensis accepts
    // only inside a Section or Function block. Both markers must therefore lie between the Section
    // line and its SectionEnd.
    for (const QString &section :
         {Section::MainPreamble, Section::MainFiles, Section::MainShortcuts,
          Section::MainRegistryDefault, Section::MainRegistryCustom, Section::MainUninstaller,
          Section::MainEpilogue})
        QVERIFY2(at(StartMarker(section)) > installer && at(EndMarker(section)) < installerEnd,
                 qPrintable(section));
    for (const QString &section : {Section::UninstallPreamble, Section::UninstallFiles,
                                   Section::UninstallRegistry, Section::UninstallEpilogue})
        QVERIFY2(at(StartMarker(section)) > uninstaller && at(EndMarker(section)) < uninstallerEnd,
                 qPrintable(section));
}

void TestBaseTemplate::uninstallerWrittenAndRemoved()
{
    // The variable and the define stay unexpanded, because the template and the generated lines
    // are compared as source text.
    const QString uninstaller = R"("$INSTDIR\${GEN_SOFTWARE}_uninstall.exe")";
    const qsizetype written = m_text.indexOf("WriteUninstaller " + uninstaller);
    QVERIFY(written > 0);
    // The generated lines delete it once no installed file is in use: deleted before that
    // check, an uninstaller that stops would leave an installation nothing can remove.
    QVERIFY(!m_text.contains("Delete " + uninstaller));
    const QStringList removals = ScriptLines::FileRemovals({R"($INSTDIR\app.exe)"}, {});
    const qsizetype removed = removals.indexOf("Delete " + uninstaller);
    // A missing Delete line has index -1 and fails this comparison, so no separate check for it is
    // needed.
    QVERIFY(removed > removals.indexOf("!insertmacro KELDO_CHECK_IN_USE_END"));
    QVERIFY(removed < removals.indexOf(R"(Delete /REBOOTOK "$INSTDIR\app.exe")"));
}

// Builds the lines of nine sections from the project's switches and puts them into a copy of the
// template. Paths, names and file contents include non-ASCII letters, so an encoding error on the
// way to makensis has a chance to show.
QStringList TestBaseTemplate::FillTemplate(const TProject &project, const QString &dir)
{
    // Creates a file below dir and returns its path with native separators, ready for use in a
    // script line.
    const auto makeFile = [&](const QString &relative, const QByteArray &content) {
        return QDir::toNativeSeparators(TestSupport::MakeFile(dir + '/' + relative, content));
    };
    // The content need not be a real program, since makensis only packs it.
    const QString app = makeFile("src/app.exe", QByteArray(4096, 'x'));
    const QString readme = makeFile("src/Data/Größe.txt", "Größe\n");

    // Entries go in as "name=value" and are read back below by index, name and value apart, to
    // become !define lines in the same order.
    TNameValueList defines;
    if (project.company)
        defines.Append(Key::GEN_COMPANY + "=ACME Ünïcode Ltd");
    defines.Append(Key::GEN_SOFTWARE + "=Tool Größe");
    if (!project.version.isEmpty())
        defines.Append(Key::GEN_VERSION + '=' + project.version);
    defines.Append(Key::GEN_ENABLE_ADDITIONAL_INFO + '=' + Flag::FromBool(project.additionalInfo));
    defines.Append(Key::GEN_URL + "=https://example.org/");
    defines.Append(Key::GEN_SUPPORT_URL + "=https://example.org/help");
    if (project.license)
        defines.Append(Key::OPT_LICENSE + '=' + makeFile("licence.txt", "Licence terms\r\n"));
    if (project.information)
        defines.Append(Key::OPT_INFORMATION + '=' + makeFile("info.txt", "Read me first\r\n"));
    defines.Append(Key::OPT_USER_INPUT + '=' + Flag::FromBool(project.userInput));
    defines.Append(Key::REG_CREATE_DEFAULT + '=' + Flag::FromBool(project.defaultEntry));
    defines.Append(Key::KELDO_CREATORDIR + '=' + ProgramDir());
    if (project.outFile)
        defines.Append(Key::KELDO_OUTFILE + '=' +
                       QDir::toNativeSeparators(dir + "/Installation.exe"));

    QStringList variables;
    for (qsizetype i = 0; i < defines.Count(); ++i) {
        const QString line = "!define " + defines.Name(i) + ' ' + Quoted(defines.ValueAt(i));
        // A second !define of the same name is an error in NSIS. The guard lets a value set
        // earlier, for example with /D on the command line, take precedence over the one stored in
        // the project.
        if (defines.Name(i) == Key::KELDO_CREATORDIR)
            variables << "!ifndef KELDO_CREATORDIR" << line << "!endif";
        else
            variables << line;
    }

    // The order matters: the include folder must be known before kdodefaultstart.nsh is looked up
    // in it, and the bitmap defines must precede the page macros that read them.
    const QStringList ux{
        R"(!addincludedir "${KELDO_CREATORDIR}\nsislib")",
        R"(!include "MUI2.nsh")",
        R"(OutFile "${KELDO_OUTFILE}")",
        R"(!define MUI_WELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")",
        R"(!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")",
        R"(!include "kdodefaultstart.nsh")"};

    const bool older = project.olderLines;
    QStringList files{"!insertmacro KELDO_INSTALL_FOLDER",
                      R"(!insertmacro KELDO_FOLDER "$INSTDIR\Data")"};
    // Replaces both macro lines with the plain command, so the older form still creates the Data
    // folder before a file is placed in it.
    if (older)
        files = QStringList{R"(CreateDirectory "$INSTDIR\Data")"};
    // A full path in /oname sets the target folder and name of each file, so the name on disk here
    // need not match the installed one.
    files << "SetOutPath $INSTDIR"
          << R"(File "/oname=$INSTDIR\app.exe" )" + Quoted(app)
          << R"(File "/oname=$INSTDIR\Data\Größe.txt" )" + Quoted(readme);

    QStringList shortcuts, registry, uninstallRegistry;
    // The empty string at the end puts a blank line into the script, so the tests also cover
    // sections that contain some.
    QStringList uninstallFiles{R"(Delete "$INSTDIR\app.exe")",
                               R"(Delete "$INSTDIR\Data\Größe.txt")", ""};
    if (older)
        uninstallFiles = QStringList{R"(RMDir /r "$InstDir")", R"(RMDir /r "$InstDir\*.*")", ""};
    if (project.shortcutsAndRegistry) {
        // One shortcut has a description and no arguments, the other has arguments and an empty
        // description. Empty parameters must stay in place as "", since NSIS tells them apart by
        // position.
        shortcuts = QStringList{
            R"(!insertmacro KELDO_FOLDER "$SMPROGRAMS\${GEN_SOFTWARE}")",
            R"(CreateShortcut "$SMPROGRAMS\${GEN_SOFTWARE}\Tool.lnk" "$INSTDIR\app.exe" "" "$INSTDIR\app.exe" 0 "" "" "Starts the tool")",
            R"(CreateShortcut "$DESKTOP\Tool quiet.lnk" "$INSTDIR\app.exe" "/mode=quiet" "$INSTDIR\app.exe" 0 "" "" "")"};
        uninstallFiles << R"(Delete "$SMPROGRAMS\${GEN_SOFTWARE}\Tool.lnk")"
                       << R"(Delete "$DESKTOP\Tool quiet.lnk")"
                       << "";
        // Every root word the Registry step offers, short forms as a hand-edited script may
        // have them, and the 32/64-bit views: the recording line takes each one literally.
        for (const QString &root :
             RegistryRoot::All + QStringList{"HKLM", "HKCU", "HKCR", "HKU", "SHCTX", "HKLM32",
                                             "HKLM64", "HKCU32", "HKCU64", "HKCR32", "HKCR64"})
            registry << "!insertmacro KELDO_REGISTRY_KEY " + root + R"( "Software\ACME")";
        // Covers plain, expandable and multi-string values, and numbers in both hexadecimal and
        // decimal form.
        registry += QStringList{
            R"(WriteRegStr HKEY_LOCAL_MACHINE "Software\ACME\Tool" "Name" "Größe with blanks")",
            R"(WriteRegExpandStr HKEY_CURRENT_USER "Software\ACME\Tool" "Home" "%USERPROFILE%\tool")",
            R"(WriteRegMultiStr /REGEDIT5 HKEY_CURRENT_USER "Software\ACME\Tool" "List" 61,00,00,00,62,00,00,00,00,00)",
            R"(WriteRegDWORD HKEY_LOCAL_MACHINE "Software\ACME\Tool" "Enabled" 0x00000001)",
            R"(WriteRegDWORD HKEY_LOCAL_MACHINE "Software\ACME\Tool\Sub" "Count" 42)"};
        uninstallRegistry = QStringList{
            R"(DeleteRegValue HKEY_CURRENT_USER "Software\ACME\Tool" "Home")",
            R"(DeleteRegValue HKEY_LOCAL_MACHINE "Software\ACME\Tool" "Name")",
            R"(DeleteRegValue HKEY_LOCAL_MACHINE "Software\ACME\Tool\Sub" "Count")", "", ""};
    }
    // Turns the lines just built into the older form. Registry recording lines are dropped, while
    // folder lines keep their path: !insertmacro KELDO_FOLDER "$SMPROGRAMS\..." becomes
    // CreateDirectory "$SMPROGRAMS\...".
    if (older) {
        registry.removeIf([](const QString &line) { return line.startsWith("!insertmacro"); });
        shortcuts.replaceInStrings("!insertmacro KELDO_FOLDER", "CreateDirectory");
    }
    QStringList defaultEntry;
    if (project.defaultEntry) {
        // The quotes are part of the string, so it can be joined into the write lines and the
        // later DeleteRegKey line as one argument.
        const QString key =
            R"("Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")";
        // In NSIS $\" is a quote inside a quoted string. The stored uninstall command therefore
        // keeps quotes round its path, which it needs when the path contains blanks.
        defaultEntry =
            QStringList{"WriteRegStr HKLM " + key + R"( "DisplayName" "${GEN_SOFTWARE}")",
                        "WriteRegStr HKLM " + key +
                            R"( "UninstallString" "$\"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe$\"")",
                        "WriteRegDWORD HKLM " + key + R"( "NoModify" 1)",
                        "WriteRegDWORD HKLM " + key + R"( "NoRepair" 1)"};
        uninstallRegistry << "DeleteRegKey HKEY_LOCAL_MACHINE " + key;
    }
    // Added after the delete lines above, so it ends the section. The older form has no recording
    // macros and goes without it.
    if (!older)
        uninstallRegistry << "!insertmacro KELDO_REMOVE_CREATED";

    // Only the licence page is inserted here. The information and user input options appear in the
    // script as defines alone, yet compiles_data() expects one more page for each.
    QStringList dialogues{"!insertmacro MUI_PAGE_WELCOME"};
    if (project.license)
        dialogues << R"(!insertmacro MUI_PAGE_LICENSE "${OPT_LICENSE}")";
    dialogues << "!insertmacro MUI_PAGE_DIRECTORY"
              << "!insertmacro MUI_PAGE_INSTFILES"
              << "!insertmacro MUI_PAGE_FINISH"
              << "!insertmacro MUI_UNPAGE_WELCOME"
              << "!insertmacro MUI_UNPAGE_CONFIRM"
              << "!insertmacro MUI_UNPAGE_INSTFILES"
              << "!insertmacro MUI_UNPAGE_FINISH";

    const QList<std::pair<QString, QStringList>> sections{
        {Section::DefinitionsVariables, variables},
        {Section::DefinitionsUx, ux},
        {Section::MainFiles, files},
        {Section::MainShortcuts, shortcuts},
        {Section::MainRegistryDefault, defaultEntry},
        {Section::MainRegistryCustom, registry},
        {Section::Dialogues, dialogues},
        {Section::UninstallFiles, uninstallFiles},
        {Section::UninstallRegistry, uninstallRegistry}};
    QStringList script = m_template.Lines;
    // Each round turns the lines into text, fills one section and gets lines back. A section is
    // found by its own markers, so the order of the list does not matter.
    for (const auto &[section, lines] : sections) {
        script = ReplaceSection(ScriptTextForm(script), section, lines);
        // ReplaceSection() returns the script unfilled when it cannot find the markers, so the
        // first line is looked for as proof. An empty list has no first line and is skipped.
        // QVERIFY works by a plain return and does not fit a function that returns a list, hence
        // qFatal.
        if (!lines.isEmpty() && !script.contains(lines.first()))
            qFatal("section %s was not filled", qPrintable(section));
    }
    return script;
}

void TestBaseTemplate::compiles_data()
{
    QTest::addColumn<TProject>("project");
    QTest::addColumn<int>("installPages");

    // welcome, directory, files, finish
    QTest::newRow("minimal") << TProject{.company = false, .version = "", .defaultEntry = false}
                             << 4;
    // Licence, information and user input add one page each to the basic four, which makes seven.
    // The additional information switch adds none.
    QTest::newRow("everything") << TProject{.version = "2.1 beta",
                                            .license = true,
                                            .information = true,
                                            .userInput = true,
                                            .additionalInfo = true,
                                            .shortcutsAndRegistry = true}
                                << 7;
    QTest::newRow("information page") << TProject{.information = true} << 5;
    QTest::newRow("user information page") << TProject{.userInput = true} << 5;
    // The version is not a valid number sequence, but it must still compile and appear unchanged
    // as text. versionNumbers() checks the numbers made from it.
    QTest::newRow("licence page, odd version")
        << TProject{.version = "99999.-2.x", .license = true, .shortcutsAndRegistry = true} << 5;
    QTest::newRow("saved project compiled by hand") << TProject{.outFile = false} << 4;
    QTest::newRow("older generated lines")
        << TProject{.userInput = true, .shortcutsAndRegistry = true, .olderLines = true} << 5;
}

void TestBaseTemplate::compiles()
{
    QFETCH(TProject, project);
    QFETCH(int, installPages);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scriptPath = dir.filePath("project.nsi");
    // The byte order mark is taken over from the template, so makensis reads the non-ASCII names
    // here as it would in a saved project.
    WriteScriptFile(scriptPath, FillTemplate(project, dir.path()), m_template.HasByteOrderMark);

    const TestSupport::TCompileResult result = TestSupport::Compile(scriptPath, dir.path());
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    QCOMPARE(PageCount(result.Output, "Install"), installPages);
    // Welcome, confirm, files and finish: no project option changes the uninstaller's pages.
    QCOMPARE(PageCount(result.Output, "Uninstall"), 4);

    // Without KELDO_OUTFILE the setup file is named after the software, in the working folder.
    const QString setup =
        dir.filePath(project.outFile ? "Installation.exe" : "Tool Größe_setup.exe");
    QFile exe(setup);
    QVERIFY2(exe.open(QIODevice::ReadOnly), qPrintable(setup));
    const QByteArray bytes = exe.readAll();
    // Windows programs begin with these two letters, so this tells a real setup file from an empty
    // or broken one.
    QVERIFY(bytes.startsWith("MZ"));

    // The version information resource holds the version text as it was entered.
    const auto utf16 = [](const QString &text) {
        // The size is in UTF-16 units, so the byte count is twice that. QByteArray copies the
        // bytes, so the result does not depend on the string passed in.
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    // Works in both directions: the entry must be there if a version was given and absent if not.
    QCOMPARE(bytes.contains(utf16("ProductVersion")), !project.version.isEmpty());
    if (!project.version.isEmpty())
        QVERIFY(bytes.contains(utf16(project.version)));
}

void TestBaseTemplate::versionNumbers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("numbers");
    // makensis reads a number with a leading zero as octal; a version is decimal.
    QTest::newRow("leading zeros") << "2024.09.15"
                                   << "2024.9.15.0";
    // Read as octal, 010 would give 8 instead of 10.
    QTest::newRow("zero then digits") << "010.1"
                                      << "10.1.0.0";
    QTest::newRow("zeros only") << "1.00.0"
                                << "1.0.0.0";
    QTest::newRow("zero") << "0"
                          << "0.0.0.0";
    QTest::newRow("zero inside") << "10.0.1"
                                 << "10.0.1.0";
    // Digits at the start of a part count and the text behind them does not, so "1 beta" gives 1.
    QTest::newRow("words") << "2.1 beta"
                           << "2.1.0.0";
    // Each part has 16 bits in the version resource, so 99999 is held at 65535. The negative part
    // and the one without digits become 0.
    QTest::newRow("too large") << "99999.-2.x"
                               << "65535.0.0.0";
}

void TestBaseTemplate::versionNumbers()
{
    QFETCH(QString, version);
    QFETCH(QString, numbers);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scriptPath = dir.filePath("project.nsi");
    // Only the version differs from the default project, so KELDO_OUTFILE is set and the setup
    // file is Installation.exe.
    WriteScriptFile(scriptPath, FillTemplate(TProject{.version = version}, dir.path()),
                    m_template.HasByteOrderMark);
    const TestSupport::TCompileResult result = TestSupport::Compile(scriptPath, dir.path());
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    QFile exe(dir.filePath("Installation.exe"));
    QVERIFY(exe.open(QIODevice::ReadOnly));
    // The fixed part of the version resource: its signature, the structure's version, then the
    // file version's high and low words.
    const QByteArray bytes = exe.readAll();
    // The signature is the number 0xFEEF04BD, stored with its lowest byte first.
    const qsizetype at = bytes.indexOf(QByteArray::fromHex("bd04effe"));
    QVERIFY(at > 0);
    // Reads a 16-bit number with the low byte first: E8 07 gives 0x07E8, which is 2024. The casts
    // to uchar stop bytes above 127 from turning negative and spoiling the result.
    const auto word = [&](qsizetype offset) {
        return QString::number(uchar(bytes[offset]) | uchar(bytes[offset + 1]) << 8);
    };
    // Each pair of words is stored low word first, so the offsets go 10, 8, 14, 12 to give the
    // usual order. For 2024.9.15.0 they hold 2024, 9, 15 and 0.
    QCOMPARE(QStringList({word(at + 10), word(at + 8), word(at + 14), word(at + 12)}).join('.'),
             numbers);
}

void TestBaseTemplate::includeFileSharesWritersNames()
{
    // The include file spells a few names that the writer spells too; they must agree.
    QFile file(QCoreApplication::applicationDirPath() + "/nsislib/kdodefaultstart.nsh");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');

    const QRegularExpression parent(R"re(^!define KELDO_UNINSTALL_PARENT "(.+)"\s*$)re");
    // Exactly one line may define the parent key, otherwise it would be unclear which value the
    // comparison below should use.
    const QStringList parents = lines.filter(parent);
    QCOMPARE(parents.size(), 1);
    // The writer spells the whole key in one piece, while the include file builds it from the
    // parent and the software name. The parent is therefore completed here in the same way.
    QCOMPARE(parent.match(parents.first()).captured(1) + "\\${GEN_SOFTWARE}",
             ScriptLines::UninstallEntryKey());
    // This compares whole lines, and the split above removes only the line feed, so the line must
    // match to its last character.
    QVERIFY(lines.contains(
        R"(!define KELDO_UNINSTALL_KEY "${KELDO_UNINSTALL_PARENT}\${GEN_SOFTWARE}")"));

    // The setup options that make a project use the include file's options at all: every
    // one but those of how the setup is built.
    const qsizetype options = lines.indexOf("  !define KELDO_SETUP_OPTIONS");
    // Finding the line past index 0 also makes the access to the line before it valid.
    QVERIFY(options > 0);
    const QString test = lines[options - 1].trimmed();
    QVERIFY(test.startsWith("!ifdef "));
    QStringList runTime = Key::SetupOptionsKeys;
    // Works on a copy, so the shared key list stays whole. What remains are the setup options that
    // are not build options.
    runTime.removeIf([](const QString &key) { return Key::BuildOptionsKeys.contains(key); });
    // Skips the seven characters of "!ifdef " and splits the rest: "!ifdef A | B" gives A and B.
    // Lists are compared in order, so the include file must name the keys in the same sequence as
    // SetupOptionsKeys.
    QCOMPARE(test.sliced(7).split(" | "), runTime);
}

// Creates a QCoreApplication before the slots run, which applicationDirPath() needs to find the
// template and the include file.
QTEST_GUILESS_MAIN(TestBaseTemplate)
#include "tst_basetemplate.moc"
