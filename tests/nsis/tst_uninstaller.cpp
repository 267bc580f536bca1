// Setups built from the writer's scripts take away on uninstall only what the installation
// made. Which folders and keys it made is known only on the target machine, so the script
// records them at install time; what can be shown here, with the real makensis, is that the
// uninstaller names no folder of its own accord, names no path that is not absolute, and that
// every folder and key the installer may create goes through the recording macros.
//
// tests/wine/check_uninstall.sh runs the setup of the first project below under wine. It sets
// KELDO_UNINSTALL_PROJECT_DIR, an empty folder, to have that project written there.

#include "TestSupport.h"
#include "nsis/NSISCreator.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::Entry;
using TestSupport::File;
using TestSupport::SectionLines;

namespace {

struct TUninstallProject
{
    QStringList InstallDirs;
    QStringList ShortcutPaths;
    // "ROOT KEY" pairs, split at the first blank.
    QStringList RegistryKeys;
};

// A path the uninstaller may name: a drive or an NSIS variable, a backslash, then a name.
// Written apart from the writer's own rule, so that a fault in one does not hide in the other.
bool IsAbsolute(const QString &path)
{
    static const QRegularExpression absolute(QStringLiteral(R"(^(?:[A-Za-z]:|\$[A-Z]+)\\[^\\])"));
    return absolute.match(path).hasMatch();
}

// The first quoted field of a line, without its quotes.
QString QuotedField(const QString &line)
{
    const qsizetype start = line.indexOf('"');
    const qsizetype end = line.indexOf('"', start + 1);
    return start < 0 || end < 0 ? QString() : line.mid(start + 1, end - start - 1);
}

// The lines of the uninstaller's section, the template's own lines included.
QStringList UninstallerSection(const QStringList &script)
{
    const qsizetype start = script.indexOf(R"(Section "Uninstall")");
    const qsizetype end = script.indexOf("SectionEnd", start);
    return start < 0 || end < 0 ? QStringList{} : script.mid(start, end - start);
}

QStringList Trimmed(const QStringList &lines)
{
    QStringList trimmed;
    for (const QString &line : lines)
        trimmed << line.trimmed();
    return trimmed;
}

} // namespace

Q_DECLARE_METATYPE(TUninstallProject)

class TestUninstaller : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyWhatItRecorded_data();
    void removesOnlyWhatItRecorded();
};

void TestUninstaller::removesOnlyWhatItRecorded_data()
{
    QTest::addColumn<TUninstallProject>("project");
    QTest::addColumn<QStringList>("recordedFolders");
    QTest::addColumn<QStringList>("recordedKeys");

    // Folders that exist on every machine before the installation, and keys below shared ones.
    QTest::newRow("shared folders and keys")
        << TUninstallProject{{"$INSTDIR", "$INSTDIR\\Data\\Sub", "$SMPROGRAMS\\StartUp",
                              "$WINDIR\\Fonts", "C:\\Users\\Public\\Documents"},
                             {"$DESKTOP", "$SMPROGRAMS\\${GEN_SOFTWARE}"},
                             {"HKLM Software\\ACME\\Tool", "HKEY_CURRENT_USER Software\\ACME",
                              "SHCTX Software\\Classes\\.tool", "HKCR .tool2\\shell"}}
        << QStringList{"$INSTDIR\\Data",
                       "$INSTDIR\\Data\\Sub",
                       "$SMPROGRAMS\\StartUp",
                       "$WINDIR\\Fonts",
                       "C:\\Users",
                       "C:\\Users\\Public",
                       "C:\\Users\\Public\\Documents",
                       "$SMPROGRAMS\\${GEN_SOFTWARE}"}
        << QStringList{"HKCR .tool2",
                       "HKCR .tool2\\shell",
                       "HKEY_CURRENT_USER Software",
                       "HKEY_CURRENT_USER Software\\ACME",
                       "HKLM Software",
                       "HKLM Software\\ACME",
                       "HKLM Software\\ACME\\Tool",
                       "SHCTX Software",
                       "SHCTX Software\\Classes",
                       "SHCTX Software\\Classes\\.tool"};
    // Folders from an older or hand-edited script: the files still install where the script
    // says, but nothing names C:\ or the current folder in the uninstaller.
    QTest::newRow("empty, relative and root-relative folders")
        << TUninstallProject{{"", "data", "\\Rooted", "${GEN_SOFTWARE}\\x", "$0\\x",
                              "$INSTDIR\\..\\Other", "C:"},
                             {"", "Links", "\\Links"},
                             {"HKLM Software\\\\Double", "HKLM "}}
        << QStringList{} << QStringList{};
}

void TestUninstaller::removesOnlyWhatItRecorded()
{
    QFETCH(TUninstallProject, project);
    QFETCH(QStringList, recordedFolders);
    QFETCH(QStringList, recordedKeys);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // The wine check asks for the first project in a folder of its own.
    const QString wanted = qEnvironmentVariable("KELDO_UNINSTALL_PROJECT_DIR");
    const bool keep =
        !wanted.isEmpty() && QTest::currentDataTag() == QString("shared folders and keys");
    const QString dir = keep ? wanted : temporary.path();

    TInstallFiles files;
    for (qsizetype i = 0; i < project.InstallDirs.size(); ++i) {
        const QString name = QString("file%1.txt").arg(i);
        files.Add(File(TestSupport::MakeFile(dir + "/src/" + name, name.toUtf8()),
                       project.InstallDirs[i]));
    }
    AInstallData shortcuts;
    for (const QString &path : project.ShortcutPaths)
        shortcuts << Entry(
            {"FILE=$INSTDIR\\file0.txt", "PATH=" + path, "NAME=Tool", "PARAMETERS=", "COMMENT="});
    AInstallData registry;
    for (const QString &rootAndKey : project.RegistryKeys) {
        const qsizetype blank = rootAndKey.indexOf(' ');
        registry << Entry({"ROOT=" + rootAndKey.left(blank), "KEY=" + rootAndKey.mid(blank + 1),
                           "NAME=Value", "DATATYPE=String", "VALUE=x", "NEW=NO"});
    }
    const TNameValueList definitions(QStringList{
        "GEN_SOFTWARE=Keldo Uninstall Check", "REG_CREATE_DEFAULT=YES", "OPT_USER_INPUT=YES",
        "KELDO_CREATORDIR=" + QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
        "KELDO_OUTFILE=" + QDir::toNativeSeparators(dir + "/KeldoCheck.exe")});

    TNSISCreator creator;
    const QStringList script = creator.Generate(
        {definitions, {{StepId::SHORTCUTS, shortcuts}, {StepId::REGISTRY, registry}}, files});

    // Every folder the installer may create is recorded, parents before their children; the
    // installation folder, with its parents, first of all, once no installed file is in use.
    const QStringList made =
        SectionLines(script, Section::MainFiles) + SectionLines(script, Section::MainShortcuts);
    QCOMPARE(made.at(made.indexOf("!insertmacro KELDO_CHECK_IN_USE_END") + 1),
             "!insertmacro KELDO_INSTALL_FOLDER");
    QStringList folders;
    for (const QString &line : made) {
        if (line.startsWith("!insertmacro KELDO_FOLDER "))
            folders << QuotedField(line);
    }
    QCOMPARE(folders, recordedFolders);

    QStringList keys;
    for (const QString &line : SectionLines(script, Section::MainRegistryCustom)) {
        if (line.startsWith("!insertmacro KELDO_REGISTRY_KEY ")) {
            QVERIFY2(keys.size() == SectionLines(script, Section::MainRegistryCustom).indexOf(line),
                     "a key is recorded after a write");
            keys << line.section(' ', 2, 2) + ' ' + QuotedField(line);
        }
    }
    QCOMPARE(keys, recordedKeys);

    // The uninstaller removes no folder and no key by name, save the product's own uninstall
    // entry: those it may remove come from the record. Every path it names is absolute.
    const QStringList uninstaller = Trimmed(UninstallerSection(script));
    QVERIFY(!uninstaller.isEmpty());
    QCOMPARE(
        SectionLines(script, Section::UninstallRegistry)
            .sliced(SectionLines(script, Section::UninstallRegistry).size() - 2),
        QStringList({"!insertmacro KELDO_REMOVE_CREATED", "!insertmacro KELDO_END_UNINSTALL"}));
    for (const QString &line : uninstaller) {
        const QString command = line.section(' ', 0, 0);
        QVERIFY2(command != "RMDir", qPrintable(line));
        if (command == "Delete" || line.startsWith("!insertmacro KELDO_DELETE_") ||
            line.startsWith("!insertmacro KELDO_OWN_FOLDER "))
            QVERIFY2(IsAbsolute(QuotedField(line)), qPrintable(line));
        if (command == "DeleteRegKey")
            QVERIFY2(
                line.endsWith(
                    R"("Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}")"),
                qPrintable(line));
    }

    const QString scriptFile = dir + "/project.nsi";
    WriteScriptFile(scriptFile, script, creator.WritesByteOrderMark());
    const TestSupport::TCompileResult result = TestSupport::Compile(scriptFile, dir);
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
}

QTEST_GUILESS_MAIN(TestUninstaller)
#include "tst_uninstaller.moc"
