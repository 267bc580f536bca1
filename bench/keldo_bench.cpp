// Speed figures, one line each: "name value unit". Run it from the build tree:
//   build/bin/keldo_bench [name-filter]

#include "AnnotatedScript.h"
#include "KeldoCreatorUtils.h"
#include "NSISCreator.h"
#include "NSISExecuter.h"
#include "NSISInterpreter.h"
#include "ScriptText.h"
#include "dialogs.h"
#include "files.h"
#include "mainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void Print(const char *name, double value, const char *unit)
{
    std::printf("%s %.4g %s\n", name, value, unit);
    std::fflush(stdout);
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString Quoted(const QString &text)
{
    return '"' + text + '"';
}

// A project of the size a real one has: a few thousand small files in nested folders, in the
// base template with the sections the compiler needs filled.
QStringList ProjectScript(const QString &dir, int fileCount)
{
    const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    QStringList files{"SetOutPath $INSTDIR"};
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = QStringLiteral("dir%1/sub%2").arg(i % 40).arg(i % 7);
        QDir().mkpath(dir + '/' + folder);
        const QString source = dir + '/' + folder + QStringLiteral("/file%1.txt").arg(i);
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(source));
        file.write(QByteArray(200 + i % 300, char('a' + i % 26)));
        const QString installDir = "$INSTDIR\\" + QString(folder).replace('/', '\\');
        files << "File " + Quoted("/oname=" + installDir + QStringLiteral("\\file%1.txt").arg(i)) +
                     ' ' + Quoted(source);
    }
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

    QStringList script =
        ReadScriptFile(QCoreApplication::applicationDirPath() + "/nsislib/kdobase.nsi").Lines;
    for (const auto &[section, lines] : sections)
        script = ReplaceSection(ScriptTextForm(script), section, lines);
    return script;
}

// Seconds for one build through the runner, the way the window drives it.
double BuildThroughRunner(const QStringList &script)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    bool succeeded = false;
    qsizetype shown = 0;
    auto *runner = new TNSISExecuter;
    runner->SetScript(script);
    runner->SetOutputCallback([&](const QString &output) { shown = output.size(); });
    runner->SetCompletionCallback([&](TNSISExecuter *done) {
        succeeded = done->Succeeded();
        loop.quit();
    });
    runner->start();
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!succeeded || shown == 0)
        qFatal("the build through the runner failed");
    return seconds;
}

// Seconds for the same build with makensis reading the script file on its standard input.
double BuildDirectly(const QString &scriptFile)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardInputFile(scriptFile);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(TNSISExecuter::LocateCompiler(), {"-INPUTCHARSET", "UTF8", "-"});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("the direct build failed");
    return timer.nsecsElapsed() / 1e9;
}

void BenchBuildOverhead()
{
    QTemporaryDir dir;
    const QStringList script = ProjectScript(dir.path(), 3000);
    const QString scriptFile = dir.filePath("project.nsi");
    WriteScriptFile(scriptFile, script, false);

    // Interleaved, so that a slow spell of the machine hits both kinds alike.
    constexpr int Rounds = 21;
    QList<double> runner, direct;
    BuildDirectly(scriptFile); // warm the file cache before anything is measured
    for (int i = 0; i < Rounds; ++i) {
        runner << BuildThroughRunner(script);
        direct << BuildDirectly(scriptFile);
    }
    Print("build_runner_median", Median(runner), "s");
    Print("build_direct_median", Median(direct), "s");
    Print("build_overhead_ratio", Median(runner) / Median(direct), "x");
    // On a shared machine whole spells run slower; the fastest round of each kind is the one
    // least disturbed, so their ratio shows the runner's own cost more steadily.
    Print("build_overhead_ratio_best",
          *std::min_element(runner.begin(), runner.end()) /
              *std::min_element(direct.begin(), direct.end()),
          "x");
}

template<typename Work> double Seconds(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// A large project: 100,000 files in 1,000 nested folders, 1,000 shortcuts, 1,000 registry
// entries of every type.
struct TLargeProject
{
    TNameValueList Definitions;
    TInstallFiles Files;
    AStepInstallData Steps;
};

TLargeProject LargeProject()
{
    TLargeProject project;
    project.Definitions = TNameValueList(QStringList{
        "GEN_COMPANY=ACME", "GEN_SOFTWARE=Large Tool", "GEN_VERSION=1.0",
        "GEN_ENABLE_ADDITIONAL_INFO=NO", "OPT_USER_INPUT=NO", "REG_CREATE_DEFAULT=YES",
        "KELDO_CREATORDIR=" + QDir::toNativeSeparators(QCoreApplication::applicationDirPath())});
    for (int i = 0; i < 100000; ++i) {
        const int folder = i % 1000;
        const QString relative =
            QStringLiteral("area%1\\part%2\\leaf%3").arg(folder / 100).arg(folder / 10).arg(folder);
        project.Files.Add(std::make_shared<TInstallFile>(TInstallFile{
            QStringLiteral("/home/author/project/build/") + QString(relative).replace('\\', '/') +
                QStringLiteral("/file%1.dat").arg(i),
            QStringLiteral("$INSTDIR\\") + relative}));
    }
    AInstallData shortcuts, registry;
    for (int i = 0; i < 1000; ++i) {
        shortcuts << std::make_shared<TNameValueList>(QStringList{
            "FILE=" + InstalledPath(*project.Files.Items(i * 97)),
            "PATH=" + EntryDefault::ShortcutPathChoices[i % 3],
            QStringLiteral("NAME=Shortcut %1").arg(i), "PARAMETERS=/n=" + QString::number(i),
            "COMMENT=Opens file " + QString::number(i)});
        const QString &type = DataType::All[i % DataType::All.size()];
        registry << std::make_shared<TNameValueList>(QStringList{
            "ROOT=" + RegistryRoot::All[i % 3],
            QStringLiteral("KEY=Software\\ACME\\Key%1").arg(i % 50),
            QStringLiteral("NAME=Value%1").arg(i), "DATATYPE=" + type,
            "VALUE=" + (type == DataType::Boolean ? QStringLiteral("true") : QString::number(i))});
    }
    project.Steps = {{StepId::GENERAL, {}},
                     {StepId::OPTIONAL_STEPS, {}},
                     {StepId::FILES, {}},
                     {StepId::SHORTCUTS, shortcuts},
                     {StepId::REGISTRY, registry}};
    return project;
}

// Generate, save and load the large project, beside writing and reading the same bytes with
// plain file I/O. Saving goes through QSaveFile, which also flushes the file to disk before it
// replaces the old one; the plain write does not.
void BenchLargeProject()
{
    const TLargeProject project = LargeProject();
    QTemporaryDir dir;
    const QString scriptFile = dir.filePath("large.nsi");
    const QString plainFile = dir.filePath("plain.nsi");

    constexpr int Rounds = 7;
    QList<double> generate, save, plainWrite, load, plainRead;
    QByteArray bytes;
    for (int round = 0; round < Rounds; ++round) {
        TNSISCreator creator;
        generate << Seconds(
            [&] { creator.Generate(project.Definitions, project.Steps, project.Files); });
        save << Seconds([&] {
            WriteScriptText(scriptFile, creator.TemplateText(), creator.WritesByteOrderMark());
        });
        bytes = EncodeScript(creator.Template(), creator.WritesByteOrderMark());
        plainWrite << Seconds([&] {
            QFile file(plainFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("plain write failed");
        });

        qsizetype items = 0;
        load << Seconds([&] {
            TNSISInterpreter reader;
            reader.LoadScript(scriptFile);
            if (!reader.IsProperlyAnnotated())
                qFatal("the saved script is not annotated");
            items = reader.ReadInstallFiles().Count() + reader.ReadShortcuts().ListData.size() +
                    reader.ReadRegistryEntries().ListData.size() + reader.ReadVariables().Count();
        });
        if (items != 100000 + 1000 + 1000 + project.Definitions.Count())
            qFatal("the load read %lld items", qlonglong(items));
        plainRead << Seconds([&] {
            QFile file(plainFile);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != bytes.size())
                qFatal("plain read failed");
        });
    }
    Print("large_script_size", bytes.size() / 1e6, "MB");
    Print("large_generate_median", Median(generate), "s");
    Print("large_save_median", Median(save), "s");
    Print("large_plain_write_median", Median(plainWrite), "s");
    Print("large_generate_save_ratio", (Median(generate) + Median(save)) / Median(plainWrite), "x");
    Print("large_load_median", Median(load), "s");
    Print("large_plain_read_median", Median(plainRead), "s");
    Print("large_load_ratio", Median(load) / Median(plainRead), "x");
}

// A tree of 100,000 small files in 1,000 folders, three levels deep.
QString MakeTree(const QString &root)
{
    for (int folder = 0; folder < 1000; ++folder) {
        const QString path = QStringLiteral("%1/top%2/mid%3/leaf%4")
                                 .arg(root)
                                 .arg(folder / 100)
                                 .arg(folder / 10 % 10)
                                 .arg(folder % 10);
        QDir().mkpath(path);
        for (int i = 0; i < 100; ++i) {
            QFile file(path + QStringLiteral("/file%1.dat").arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                qFatal("cannot write the tree");
        }
    }
    return root;
}

// Add folder structure on the Files step, shown in a window, until the grid has painted its
// rows, beside find(1) listing the same tree; then a refresh of the 100,000 rows.
void BenchFolderImport()
{
    QTemporaryDir dir;
    const QString tree = MakeTree(dir.filePath("tree"));

    QList<double> import, find, refresh;
    constexpr int Rounds = 5;
    for (int round = 0; round < Rounds; ++round) {
        find << Seconds([&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(QStringLiteral("find"),
                          {tree, QStringLiteral("-type"), QStringLiteral("f")});
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                qFatal("find failed");
        });

        TInstallFilesSlot slot = std::make_shared<TInstallFiles>();
        QWidget window;
        auto *page = new TfrmFiles(&window, &slot);
        page->resize(964, 618);
        window.resize(964, 618);
        window.show();
        QCoreApplication::processEvents();
        auto *grid = page->findChild<QTableView *>(QStringLiteral("sgInstallFiles"));
        qsizetype added = 0;
        import << Seconds([&] {
            added = page->ImportFolder(tree);
        grid->viewport()->repaint();
    });
    if (added != 100000 || grid->model()->rowCount() != 100000)
        qFatal("the import found %lld files", qlonglong(added));
    refresh << Seconds([&] {
        page->ValuesToControls();
        grid->viewport()->repaint();
    });
}
Print("import_100k_median", Median(import), "s");
Print("find_100k_median", Median(find), "s");
Print("import_find_ratio", Median(import) / Median(find), "x");
Print("refresh_100k_median", Median(refresh), "s");
} // namespace

// Answers the window's open dialog with one file and nothing else.
class TBenchDialogs : public TDialogs
{
public:
    explicit TBenchDialogs(QString file)
        : m_file(std::move(file))
    {
        Install(this);
    }
    ~TBenchDialogs() override { Install(nullptr); }
    QString OpenFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        return m_file;
    }
    QStringList OpenFiles(QWidget *, const QString &) override { return {}; }
    QString SelectFolder(QWidget *, const QString &) override { return {}; }
    QString SaveFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    void Error(QWidget *, const QString &, const QString &text) override
    {
        qFatal("the window reported: %s", qPrintable(text));
    }
    bool Confirm(QWidget *, const QString &, const QString &) override { return false; }
    bool PickInstallFiles(QWidget *, const TInstallFilesSlot *, TInstallFiles &) override
    {
        return false;
    }

private:
    QString m_file;
};

// "Load project" of the large project in the window, until every step shows it.
void BenchWindowLoad()
{
    const TLargeProject project = LargeProject();
    QTemporaryDir dir;
    const QString file = dir.filePath("large.nsi");
    TNSISCreator creator;
    creator.Generate(project.Definitions, project.Steps, project.Files);
    WriteScriptText(file, creator.TemplateText(), creator.WritesByteOrderMark());

    TBenchDialogs dialogs(file);
    QList<double> load;
    for (int round = 0; round < 5; ++round) {
        TfrmMain window;
        window.show();
        QCoreApplication::processEvents();
        load << Seconds([&] {
            window.btnLoadProjectClick();
            QCoreApplication::processEvents();
        });
        if (window.InstallFiles()->Count() != 100000)
            qFatal("the window loaded %lld files", qlonglong(window.InstallFiles()->Count()));
    }
    Print("window_load_large_median", Median(load), "s");
}

void PrintPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Print("peak_memory", usage.ru_maxrss / 1024.0, "MiB");
}

} // namespace

int main(int argc, char **argv)
{
    // The Files step is measured as a real window; no screen is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    const QList<std::pair<QString, std::function<void()>>> benchmarks{{"build", BenchBuildOverhead},
                                                                      {"large", BenchLargeProject},
                                                                      {"import", BenchFolderImport},
                                                                      {"window", BenchWindowLoad}};
    for (const auto &[name, run] : benchmarks) {
        if (filter.isEmpty() || name.contains(filter))
            run();
    }
    PrintPeakMemory();
    return 0;
}
