/*
 * Builds the benchmarks' inputs by rule from a size, so that two calls with the same arguments
 * give the same names, contents and record counts. BuildableScript and MakeTree put real files on
 * disk for makensis, the folder import and find to read, while LargeProject only names source
 * files and creates none. SaveProject turns such a project into a script file, and ProjectRecords
 * gives the count that a load of this file is checked against. A source or tree file that cannot
 * be opened for writing ends the run with qFatal.
 */
#include "BenchProjects.h"

#include "nsis/AnnotatedScript.h"
#include "nsis/NSISCreator.h"
#include "nsis/ScriptText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Adds the surrounding quotes and escapes nothing, so the text must not hold a double quote
// itself.
QString Quoted(const QString &text)
{
    return '"' + text + '"';
}

} // namespace

QStringList BuildableScript(const QString &dir, int fileCount)
{
    const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    QStringList files{"SetOutPath $INSTDIR"};
    for (int i = 0; i < fileCount; ++i) {
        // The folders repeat after 280 files, the least common multiple of 40 and 7; file 41 goes
        // to dir1/sub6.
        const QString folder = QStringLiteral("dir%1/sub%2").arg(i % 40).arg(i % 7);
        QDir().mkpath(dir + '/' + folder);
        const QString source = dir + '/' + folder + QStringLiteral("/file%1.txt").arg(i);
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(source));
        // Sizes run from 200 to 499 bytes and the fill letter from a to z: file 330 is 230 bytes
        // of s.
        file.write(QByteArray(200 + i % 300, char('a' + i % 26)));
        const QString installDir = "$INSTDIR\\" + QString(folder).replace('/', '\\');
        files << "File " + Quoted("/oname=" + installDir + QStringLiteral("\\file%1.txt").arg(i)) +
                     ' ' + Quoted(source);
    }
    // The first section defines KELDO_CREATORDIR and KELDO_OUTFILE, which the second one expands,
    // and the include directory is added before the includes that follow it. The setup lands in
    // dir as bench.exe, where BenchBuild picks it up.
    const QList<std::pair<QString, QStringList>> sections{
        {Section::DefinitionsVariables,
         {"!define GEN_SOFTWARE \"Bench\"", "!define REG_CREATE_DEFAULT \"NO\"",
          "!define KELDO_CREATORDIR " + Quoted(programDir),
          "!define KELDO_OUTFILE " + Quoted(QDir::toNativeSeparators(dir + "/bench.exe"))}},
        {Section::DefinitionsUx,
         {"!addincludedir " + Quoted(programDir + QDir::separator() + "nsislib"),
          "!include \"MUI2.nsh\"", "OutFile \"${KELDO_OUTFILE}\"",
          "!define MUI_WELCOMEFINISHPAGE_BITMAP \"${KELDO_CREATORDIR}\\banner_left.bmp\"",
          "!define MUI_UNWELCOMEFINISHPAGE_BITMAP \"${KELDO_CREATORDIR}\\banner_left.bmp\"",
          "!include \"kdodefaultstart.nsh\""}},
        {Section::MainFiles, files},
        {Section::Dialogues,
         {"!insertmacro MUI_PAGE_WELCOME", "!insertmacro MUI_PAGE_DIRECTORY",
          "!insertmacro MUI_PAGE_INSTFILES", "!insertmacro MUI_PAGE_FINISH",
          "!insertmacro MUI_UNPAGE_WELCOME", "!insertmacro MUI_UNPAGE_CONFIRM",
          "!insertmacro MUI_UNPAGE_INSTFILES", "!insertmacro MUI_UNPAGE_FINISH"}}};

    QStringList script = ReadScriptFile(TNSISCreator::BaseTemplateFile()).Lines;
    // Each replacement works on the result of the one before, so the text form is made anew from
    // the current lines.
    for (const auto &[section, lines] : sections)
        script = ReplaceSection(ScriptTextForm(script), section, lines);
    return script;
}

qsizetype ProjectRecords(const TProject &project)
{
    // The sum mirrors the one in CoreLoad. LargeProject(100000) has 100000 files, 7 definitions,
    // 1000 shortcuts and 1000 registry entries, so 102007 records.
    qsizetype records = project.Files.Count() + project.Definitions.Count();
    for (const TStepInstallData &step : project.Steps)
        records += step.ListData.size();
    return records;
}

TProject LargeProject(int fileCount)
{
    // fileCount has to be at least 100: below that folders is zero and cannot be the divisor in i
    // % folders.
    const int folders = fileCount / 100;
    TProject project;
    project.Definitions = TNameValueList(QStringList{
        "GEN_COMPANY=ACME", "GEN_SOFTWARE=Large Tool", "GEN_VERSION=1.0",
        "GEN_ENABLE_ADDITIONAL_INFO=NO", "OPT_USER_INPUT=NO", "REG_CREATE_DEFAULT=YES",
        "KELDO_CREATORDIR=" + QDir::toNativeSeparators(QCoreApplication::applicationDirPath())});
    for (int i = 0; i < fileCount; ++i) {
        // With 1000 folders, file 12345 goes to area3\part34\leaf345 and its neighbours go to
        // other folders.
        const int folder = i % folders;
        const QString relative =
            QStringLiteral("area%1\\part%2\\leaf%3").arg(folder / 100).arg(folder / 10).arg(folder);
        project.Files.Add(std::make_shared<TInstallFile>(TInstallFile{
            QStringLiteral("/home/author/project/build/") + QString(relative).replace('\\', '/') +
                QStringLiteral("/file%1.dat").arg(i),
            QStringLiteral("$INSTDIR\\") + relative}));
    }
    AInstallData shortcuts, registry;
    for (int i = 0; i < folders; ++i) {
        // Steps of 97 spread the shortcuts over the files without a repeat: i is below fileCount /
        // 100, so i * 97 never reaches fileCount.
        shortcuts << std::make_shared<TNameValueList>(QStringList{
            "FILE=" + InstalledPath(*project.Files.Items(i * 97 % fileCount)),
            "PATH=" + EntryDefault::ShortcutPathChoices[i % 3],
            QStringLiteral("NAME=Shortcut %1").arg(i), "PARAMETERS=/n=" + QString::number(i),
            "COMMENT=Opens file " + QString::number(i)});
        // The types take turns. Key names repeat after 50 entries but value names do not, so
        // Value1 and Value51 both go under a Key1.
        const QString &type = DataType::All[i % DataType::All.size()];
        registry << std::make_shared<TNameValueList>(QStringList{
            "ROOT=" + RegistryRoot::All[i % 3],
            QStringLiteral("KEY=Software\\ACME\\Key%1").arg(i % 50),
            QStringLiteral("NAME=Value%1").arg(i), "DATATYPE=" + type,
            "VALUE=" + (type == DataType::Boolean ? QStringLiteral("true") : QString::number(i))});
    }
    project.SetListData(StepId::SHORTCUTS, shortcuts);
    project.SetListData(StepId::REGISTRY, registry);
    return project;
}

void SaveProject(const TProject &project, const QString &file)
{
    TNSISCreator creator;
    // This has to come before TemplateText is read: a fresh creator still holds the plain template
    // there, and only generating replaces it with the project's script.
    creator.GenerateText(project);
    WriteScriptText(file, creator.TemplateText(), creator.WritesByteOrderMark());
}

QString MakeTree(const QString &root, int folderCount)
{
    for (int folder = 0; folder < folderCount; ++folder) {
        // Folder 1234 becomes top12/mid3/leaf4, so ten leaves share a mid and ten mids share a
        // top.
        const QString path = QStringLiteral("%1/top%2/mid%3/leaf%4")
                                 .arg(root)
                                 .arg(folder / 100)
                                 .arg(folder / 10 % 10)
                                 .arg(folder % 10);
        QDir().mkpath(path);
        for (int i = 0; i < 100; ++i) {
            // Every name once in the tree, as in real ones, so that nothing that works per
            // distinct name gets away with a hundred names.
            QFile file(path + QStringLiteral("/item%1-%2.dat").arg(folder).arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                qFatal("cannot write the tree");
        }
    }
    return root;
}

QString CompilerLog(qsizetype size)
{
    QString log;
    log.reserve(size + 200);
    log += QStringLiteral("Processing script file: \"project.nsi\" (UTF8)\n");
    int warnings = 0;
    // The loop stops only after a line has reached the size, and the summary comes on top. The
    // text is plain ASCII, so its characters count the same as its bytes in UTF-8.
    for (int line = 0; log.size() < size; ++line) {
        if (line % 100000 == 50000) {
            log += QStringLiteral("warning 7998: ANSI targets are deprecated\n");
            ++warnings;
        } else if (line % 400000 == 200000) {
            log += QStringLiteral("Error: could not resolve symbol \"leaf%1\"\n").arg(line);
        } else if (line % 5000 == 0) {
            log += QStringLiteral("Section: \"Part %1\"\n").arg(line / 5000);
        } else {
            log += QStringLiteral("File: \"file%1.dat\" [compress] %2/%3 bytes\n")
                       .arg(line)
                       .arg(100 + line % 9000)
                       .arg(300 + line % 20000);
        }
    }
    log += QStringLiteral("\n%1 warnings:\n").arg(warnings);
    for (int i = 0; i < warnings; ++i)
        log += QStringLiteral("  7998: ANSI targets are deprecated\n");
    return log;
}
