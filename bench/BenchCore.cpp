// The core library's work on large projects: generating, saving, loading and building, each
// beside the least work any implementation must do on the same input.

#include "BenchProjects.h"
#include "BenchSections.h"
#include "BenchSupport.h"
#include "LeastWorkScript.h"

#include "nsis/NSISCreator.h"
#include "nsis/NSISExecuter.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptText.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    return file.readAll();
}

// The setup a build made; it is removed, so that the next build has to make it again.
QByteArray TakeSetup(const QString &setupFile)
{
    const QByteArray setup = FileBytes(setupFile);
    if (setup.isEmpty() || !QFile::remove(setupFile))
        qFatal("the build left no setup");
    return setup;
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

// The least any loader does: read the bytes and decode them, the same way as the program, and
// split the text into lines.
QStringList FloorLines(const QString &fileName)
{
    QStringList lines = ReadScriptText(fileName).Text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // what follows the last line's end
    return lines;
}

} // namespace

void BenchBuild()
{
    QTemporaryDir dir;
    const QStringList script = BuildableScript(dir.path(), 3000);
    const QString scriptFile = dir.filePath("project.nsi");
    const QString setupFile = dir.filePath("bench.exe");
    WriteScriptFile(scriptFile, script, false);

    BuildDirectly(scriptFile); // the compiler and the sources into the file cache
    const QByteArray setup = TakeSetup(setupFile);
    const auto builds = RotatedRounds(15, {[&] {
                                               const double seconds = BuildThroughRunner(script);
                                               if (TakeSetup(setupFile) != setup)
                                                   qFatal("the runner built another setup");
                                               return seconds;
                                           },
                                           [&] {
                                               const double seconds = BuildDirectly(scriptFile);
                                               if (TakeSetup(setupFile) != setup)
                                                   qFatal("makensis built another setup");
                                               return seconds;
                                           }});
    PrintFigure("build_runner", builds[0], "s");
    PrintFigure("build_direct", builds[1], "s");
    PrintFigure("build_overhead_ratio", Ratios(builds[0], builds[1]), "x");
}

void BenchLarge()
{
    const TProject project = LargeProject(100000);
    QTemporaryDir dir;
    const QString savedFile = dir.filePath("large.nsi");
    const QString floorFile = dir.filePath("floor.nsi");
    constexpr int Rounds = 7;

    // The template every generation starts from, as a fresh writer holds it.
    const QString templateText = TNSISCreator().TemplateText();
    const bool byteOrderMark = TNSISCreator().WritesByteOrderMark();

    // Both sides must write this text, in every round, and both save it the same way: the
    // floor is the least work that generates it, not a faster save.
    const QString reference = LeastWorkScript(templateText, project);
    {
        TNSISCreator creator;
        const QString &text = creator.GenerateText(project);
        if (text != reference) {
            qsizetype at = 0;
            while (at < text.size() && at < reference.size() && text[at] == reference[at])
                ++at;
            qFatal("the least-work script differs from the generated one at %lld: %s",
                   qlonglong(at), qPrintable(text.mid(std::max<qsizetype>(0, at - 80), 160)));
        }
    }

    QList<double> generate, save, floorGenerate, floorSave;
    const auto written = RotatedRounds(
        Rounds,
        {[&] {
             TNSISCreator creator;
             generate << Seconds([&] { creator.GenerateText(project); });
             save << Seconds([&] {
                 WriteScriptText(savedFile, creator.TemplateText(), creator.WritesByteOrderMark());
             });
             if (creator.TemplateText() != reference)
                 qFatal("generating the same project gave another script");
             return generate.last() + save.last();
         },
         [&] {
             QString text;
             floorGenerate << Seconds([&] { text = LeastWorkScript(templateText, project); });
             floorSave << Seconds([&] { WriteScriptText(floorFile, text, byteOrderMark); });
             if (text != reference)
                 qFatal("the least-work script changed");
             return floorGenerate.last() + floorSave.last();
         }});
    const QByteArray savedBytes = FileBytes(savedFile);
    if (savedBytes != FileBytes(floorFile))
        qFatal("the floor wrote other bytes than the save");

    QStringList loadedLines, floorLines;
    const auto read = RotatedRounds(
        Rounds, {[&] {
                     TNSISInterpreter reader;
                     qsizetype records = 0;
                     const double seconds = Seconds([&] { records = CoreLoad(reader, savedFile); });
                     if (records != ProjectRecords(project))
                         qFatal("the load read %lld records", qlonglong(records));
                     loadedLines = reader.Lines();
                     return seconds;
                 },
                 [&] {
                     // The old lines go after the clock has stopped, as the reader's do.
                     QStringList lines;
                     const double seconds = Seconds([&] { lines = FloorLines(savedFile); });
                     floorLines.swap(lines);
                     return seconds;
                 }});
    if (floorLines != loadedLines)
        qFatal("the floor read other lines than the load");

    PrintFigure("large_script_size", {savedBytes.size() / 1e6}, "MB");
    PrintFigure("large_generate", generate, "s");
    PrintFigure("large_save", save, "s");
    PrintFigure("large_generate_floor", floorGenerate, "s");
    PrintFigure("large_save_floor", floorSave, "s");
    PrintFigure("generate_save_floor_ratio", Ratios(written[0], written[1]), "x");
    PrintFigure("large_load", read[0], "s");
    PrintFigure("large_load_floor", read[1], "s");
    PrintFigure("load_floor_ratio", Ratios(read[0], read[1]), "x");
}

// Seconds a fresh process takes to load the file, which must give the records.
int ScalingLoadChild(const QString &file, qsizetype records)
{
    TNSISInterpreter reader;
    qsizetype read = 0;
    const double seconds = Seconds([&] { read = CoreLoad(reader, file); });
    if (read != records)
        qFatal("the load read %lld records", qlonglong(read));
    std::printf("%.6f\n", seconds);
    return 0;
}

// Seconds a fresh process takes to generate the project of fileCount files, whose script the
// file holds.
int ScalingGenerateChild(int fileCount, const QString &file)
{
    const TProject project = LargeProject(fileCount);
    TNSISCreator creator;
    const double seconds = Seconds([&] { creator.GenerateText(project); });
    if (creator.TemplateText() != ReadScriptFile(file).Text)
        qFatal("the generated script differs from the one saved");
    std::printf("%.6f\n", seconds);
    return 0;
}

void BenchScaling()
{
    QTemporaryDir dir;
    struct TSize
    {
        int Files;
        QString File;
        qsizetype Records;
    };
    QList<TSize> sizes;
    for (const int files : {10000, 100000}) {
        const TProject project = LargeProject(files);
        const QString file = dir.filePath(QString::number(files) + ".nsi");
        SaveProject(project, file);
        sizes.append({files, file, ProjectRecords(project)});
    }

    // Each size in a process of its own: in one process, the small size would find pages that
    // the large one mapped already, and the ratio would measure the allocator's history.
    constexpr int Rounds = 7;
    const auto load = [](const TSize &size) {
        return [size] {
            return ChildFigures(
                {"--child", "scaling-load", size.File, QString::number(size.Records)}, 1)[0];
        };
    };
    const auto generate = [](const TSize &size) {
        return [size] {
            return ChildFigures(
                {"--child", "scaling-generate", QString::number(size.Files), size.File}, 1)[0];
        };
    };
    const auto loads = RotatedRounds(Rounds, {load(sizes[0]), load(sizes[1])});
    const auto generations = RotatedRounds(Rounds, {generate(sizes[0]), generate(sizes[1])});

    PrintFigure("scaling_load_10k", loads[0], "s");
    PrintFigure("scaling_load_100k", loads[1], "s");
    PrintFigure("load_scaling_10x", Ratios(loads[1], loads[0]), "x");
    PrintFigure("scaling_generate_10k", generations[0], "s");
    PrintFigure("scaling_generate_100k", generations[1], "s");
    PrintFigure("generate_scaling_10x", Ratios(generations[1], generations[0]), "x");
}

qsizetype CoreLoad(TNSISInterpreter &reader, const QString &fileName)
{
    reader.LoadScript(fileName);
    if (!reader.IsProperlyAnnotated())
        qFatal("the saved script is not annotated");
    return reader.ReadInstallFiles().Count() + reader.ReadShortcuts().ListData.size() +
           reader.ReadRegistryEntries().ListData.size() + reader.ReadVariables().Count();
}
