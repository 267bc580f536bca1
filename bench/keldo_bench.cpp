// Speed figures, one line each: "name value unit". Run it from the build tree:
//   build/bin/keldo_bench [name-filter]

#include "AnnotatedScript.h"
#include "KeldoCreatorUtils.h"
#include "NSISExecuter.h"
#include "ScriptText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    const QList<std::pair<QString, std::function<void()>>> benchmarks{
        {"build", BenchBuildOverhead}};
    for (const auto &[name, run] : benchmarks) {
        if (filter.isEmpty() || name.contains(filter))
            run();
    }
    return 0;
}
