// The window's share: loading a project into it, the memory a loaded project keeps, the build
// log view, the Files step's folder import and the program's start-up, each beside the least
// a window could do.

#include "BenchProjects.h"
#include "BenchSections.h"
#include "BenchSupport.h"

#include "nsis/NSISInterpreter.h"
#include "ui/build_output.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/mainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Answers the window's open dialog with one file and nothing else.
class TBenchDialogs : public TDialogs
{
public:
    // Registers itself for as long as it lives, so it has to exist before a window asks for a file
    // and should outlive that window. The users below declare it ahead of their windows for this
    // reason.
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
    // An error the window would show to a user ends the run here, so a failed load cannot pass for
    // a fast one.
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

// "Load project" in a shown window, until the events it caused are processed.
void LoadIntoWindow(TfrmMain &window)
{
    window.btnLoadProjectClick();
    // Work the click only posted, such as repaints, runs here and so falls inside the caller's
    // measurement.
    QCoreApplication::processEvents();
}

// Every file of the project, in its order, and every shortcut and registry entry.
void CheckWindowHolds(const TfrmMain &window, const TProject &project)
{
    // The counts are compared first, so that the loop below can index both lists with the same i.
    const TInstallFiles &files = *window.InstallFiles();
    if (files.Count() != project.Files.Count())
        qFatal("the window loaded %lld files", qlonglong(files.Count()));
    for (qsizetype i = 0; i < files.Count(); ++i) {
        const TInstallFile &loaded = *files.Items(i), &saved = *project.Files.Items(i);
        if (loaded.SourceFile != saved.SourceFile || loaded.InstallDir != saved.InstallDir)
            qFatal("the window loaded another file %lld", qlonglong(i));
    }
    // Only the totals over all steps are compared, not the entries themselves. For
    // LargeProject(100000) both sides come to 2000: 1000 shortcuts and 1000 registry entries.
    qsizetype entries = 0, savedEntries = 0;
    for (const TKeldoCreatorStep *step : window.Steps())
        entries += step->ListData().size();
    for (const TStepInstallData &step : project.Steps)
        savedEntries += step.ListData.size();
    if (entries != savedEntries)
        qFatal("the window's steps hold %lld entries", qlonglong(entries));
}

// Shared by the parent, which saves a project of this size and divides by it, and the child, which
// checks its load against it.
constexpr int MemoryFileCount = 100000;

// Resident growth of a shown window by "Load project" of the file.
int WindowMemoryChild(const QString &file)
{
    TBenchDialogs dialogs(file);
    TfrmMain window;
    window.show();
    // The window's own first showing has to be over before the first reading, or its memory would
    // be charged to the project.
    QCoreApplication::processEvents();
    const qint64 before = TrimmedResidentBytes();
    LoadIntoWindow(window);
    const qint64 after = TrimmedResidentBytes();
    // Checked after the second reading, so that the check cannot add to the growth.
    if (window.InstallFiles()->Count() != MemoryFileCount)
        qFatal("the window loaded %lld files", qlonglong(window.InstallFiles()->Count()));
    std::printf("%lld\n", qlonglong(after - before));
    return 0;
}

// Pieces as the runner hands them over.
constexpr qsizetype LogPiece = 2048;

// Seconds until the log is shown, and the resident growth it caused: through the build log
// view in pieces, or through a plain text view at once.
int OutputViewChild(const QString &logFile, bool inPieces)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(logFile));
    // The decoded log is in memory before the first reading and stays until the end, so it does
    // not count as growth of the view.
    const QString log = QString::fromUtf8(file.readAll());
    file.close();

    // The build log view is a QPlainTextEdit too, so both cases share the showing, the measuring
    // and the final comparison.
    std::unique_ptr<QPlainTextEdit> view;
    if (inPieces)
        view = std::make_unique<TBuildOutputView>();
    else
        view = std::make_unique<QPlainTextEdit>();
    // Both views get the same size, so they have the same area to lay out and paint.
    view->resize(964, 618);
    view->show();
    QCoreApplication::processEvents();
    const qint64 before = TrimmedResidentBytes();
    const double seconds = Seconds([&] {
        if (inPieces) {
            auto *buildView = static_cast<TBuildOutputView *>(view.get());
            // The pieces are cut by length and not at line ends, so a line can be split between
            // two calls. The last piece may be shorter, as mid stops at the end of the log. A log
            // of 50 million characters takes over 24000 pieces.
            for (qsizetype at = 0; at < log.size(); at += LogPiece) {
                buildView->AppendLog(log.mid(at, LogPiece));
                // Events are handled after each piece, so the view may repaint many times while
                // the log grows; the plain view gets this once.
                QCoreApplication::processEvents();
            }
        } else {
            view->setPlainText(log);
            QCoreApplication::processEvents();
        }
    });
    const qint64 after = TrimmedResidentBytes();
    // Comes after both readings because toPlainText builds another copy of the whole text.
    if (view->toPlainText() != log)
        qFatal("the view shows other text than the log");
    // The order is fixed: BenchOutputView reads the seconds from the first figure and the bytes
    // from the second.
    std::printf("%.6f %lld\n", seconds, qlonglong(after - before));
    return 0;
}

// Seconds from starting the program to the end of its first frame; what it does after that,
// its teardown included, is outside the span.
double StartUntilFirstPaint(const QString &program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, so neither a screen nor a window manager has a part
    // in the time.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KELDO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program reports its paint time as a count of nanoseconds, and the two are subtracted
    // across processes. This works only if it reads the same clock: the steady clock has one
    // origin for the whole system on Linux, whereas a timer started inside the program would miss
    // the process start.
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s did not quit after its first paint: %s", qPrintable(program),
               process.readAllStandardError().constData());
    bool ok = false;
    // Standard output must hold the paint time and nothing else but blanks, or the conversion
    // fails.
    const qint64 painted = process.readAllStandardOutput().trimmed().toLongLong(&ok);
    const qint64 start = std::chrono::nanoseconds(started).count();
    // A paint time at or before the start cannot come from this run on this clock. A start at
    // 5000000000 and a paint at 5120000000 give 0.12 seconds.
    if (!ok || painted <= start)
        qFatal("%s did not say when it painted", qPrintable(program));
    return (painted - start) / 1e9;
}

// "Add folder structure" on a shown Files step until the grid has painted its rows; the
// refresh of all rows afterwards goes to refresh.
double ImportIntoPage(const QString &tree, QStringList &imported, QList<double> &refresh)
{
    // The page gets the address of this slot, so the slot is declared before the window. The
    // window owns the page and is destroyed first, which keeps the pointer valid throughout the
    // page's life.
    TInstallFilesSlot slot = std::make_shared<TInstallFiles>();
    QWidget window;
    auto *page = new TfrmFiles(&window, &slot);
    page->resize(964, 618);
    window.resize(964, 618);
    window.show();
    QCoreApplication::processEvents();
    auto *grid = page->findChild<QTableView *>(QStringLiteral("sgInstallFiles"));
    qsizetype added = 0;
    const double seconds = Seconds([&] {
        added = page->ImportFolder(tree);
        // repaint paints at once, whereas update would only queue the painting and leave it out of
        // the measured time.
        grid->viewport()->repaint();
    });
    // The returned count, the shared list and the grid's model must agree, which shows that the
    // rows were there to paint.
    if (added != slot->Count() || grid->model()->rowCount() != slot->Count())
        qFatal("the import added %lld files", qlonglong(added));
    refresh << Seconds([&] {
        page->ValuesToControls();
        grid->viewport()->repaint();
    });
    // Replaced in each round, while refresh gains one value a round. The caller therefore ends
    // with the last round's paths and with the refresh times of every round.
    imported.clear();
    for (const TInstallFileRef &file : *slot)
        imported << file->SourceFile;
    return seconds;
}

// find(1) listing the tree's files into a file.
double FindFiles(const QString &tree, const QString &listFile, QStringList &found)
{
    QProcess process;
    // The file is truncated at each start, so a later round does not add to an earlier list.
    process.setStandardOutputFile(listFile);
    const double seconds = Seconds([&] {
        // Starting the process is part of the measured span, as is waiting for its end; reading
        // the list back is not.
        process.start(QStringLiteral("find"), {tree, QStringLiteral("-type"), QStringLiteral("f")});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            qFatal("find failed");
    });
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly))
        qFatal("find left no list");
    // find ends each path with a line feed, so the split leaves an empty last part that has to be
    // dropped.
    found = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return seconds;
}

// "import_" and "100k" give import_100k. The result is a temporary, and callers may pass its
// constData on only within the same statement.
QByteArray FigureName(const char *prefix, const QString &size)
{
    return prefix + size.toUtf8();
}

} // namespace

void BenchWindowLoad()
{
    const TProject project = LargeProject(100000);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.nsi");
    SaveProject(project, file);

    TBenchDialogs dialogs(file);
    const auto loads =
        RotatedRounds(7, {[&] {
                              // A new window each round, so that the load always meets an empty
                              // one. Creating, showing and destroying it stay outside the measured
                              // time.
                              TfrmMain window;
                              window.show();
                              QCoreApplication::processEvents();
                              const double seconds = Seconds([&] { LoadIntoWindow(window); });
                              // The check runs after the clock has stopped, as does the record
                              // count of the core load below.
                              CheckWindowHolds(window, project);
                              return seconds;
                          },
                          [&] {
                              // The same file read without a window, so the ratio shows what the
                              // window adds to the core load.
                              TNSISInterpreter reader;
                              qsizetype records = 0;
                              const double seconds =
                                  Seconds([&] { records = CoreLoad(reader, file); });
                              if (records != ProjectRecords(project))
                                  qFatal("the load read %lld records", qlonglong(records));
                              return seconds;
                          }});
    PrintFigure("window_load_large", loads[0], "s");
    PrintFigure("window_core_load_large", loads[1], "s");
    PrintFigure("window_load_ratio", Ratios(loads[0], loads[1]), "x");
}

void BenchWindowMemory()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("large.nsi");
    // The project exists only in this process and is gone after this line; the children see
    // nothing but the file.
    SaveProject(LargeProject(MemoryFileCount), file);
    QList<double> perFile;
    // The child's growth in bytes is shared out over the files: 50000000 bytes would be 500 a
    // file. There is one operation only, so no order needs turning.
    for (int round = 0; round < 5; ++round)
        perFile << ChildFigures({"--child", "window-memory", file}, 1)[0] / MemoryFileCount;
    PrintFigure("memory_per_file", perFile, "B");
}

void BenchOutputView()
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath("build.log");
    {
        // Leaving the block closes the file, so the log is completely written before a child opens
        // it, and frees the log's bytes.
        QFile file(logFile);
        const QByteArray log = CompilerLog(50'000'000).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size())
            qFatal("cannot write the log");
    }
    QList<double> viewMemory, plainMemory;
    const auto child = [&](const char *part, QList<double> &memory) {
        // part is copied because it is a parameter of the outer lambda and is gone when the
        // returned one runs. memory may stay a reference, since it refers to a list of
        // BenchOutputView that lives on.
        return [&, part] {
            const QList<double> figures = ChildFigures({"--child", part, logFile}, 2);
            // The time goes back through RotatedRounds and the memory goes into its own list, one
            // value a round, so that Ratios can pair both kinds by round.
            memory << figures[1] / (1 << 20);
            return figures[0];
        };
    };
    const auto times =
        RotatedRounds(2, {child("output-view", viewMemory), child("plain-view", plainMemory)});
    PrintFigure("output_view", times[0], "s");
    PrintFigure("output_plain_view", times[1], "s");
    PrintFigure("output_view_time_ratio", Ratios(times[0], times[1]), "x");
    PrintFigure("output_view_memory", viewMemory, "MiB");
    PrintFigure("output_plain_view_memory", plainMemory, "MiB");
    PrintFigure("output_view_memory_ratio", Ratios(viewMemory, plainMemory), "x");
}

void BenchStartup()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // Both programs have to lie beside this one, and both must print their paint time and quit
    // when KELDO_EXIT_AFTER_FIRST_PAINT is set.
    const auto starts =
        RotatedRounds(25, {[&] { return StartUntilFirstPaint(dir + "/keldocreator"); },
                           [&] {
                               return StartUntilFirstPaint(dir + "/keldo_bare_window");
                           }});
    PrintFigure("startup_keldocreator", starts[0], "s");
    PrintFigure("startup_bare_window", starts[1], "s");
    PrintFigure("startup_ratio", Ratios(starts[0], starts[1]), "x");
}

void BenchImport()
{
    QTemporaryDir dir;
    for (const auto &[size, folders] :
         {std::pair{QStringLiteral("100k"), 1000}, std::pair{QStringLiteral("300k"), 3000}}) {
        // The tree is made once per size, before the rounds, so that making it is not measured and
        // both operations walk the same files.
        const QString tree = MakeTree(dir.filePath("tree" + size), folders);
        QStringList imported, found;
        QList<double> refresh;
        const auto runs =
            RotatedRounds(5, {[&] { return ImportIntoPage(tree, imported, refresh); },
                              [&] {
                                  return FindFiles(tree, dir.filePath("found.txt"), found);
                              }});
        // The import and find may walk the folders in different orders, so the paths are sorted
        // before they are compared.
        std::sort(imported.begin(), imported.end());
        std::sort(found.begin(), found.end());
        // MakeTree puts 100 files in each folder, so 1000 folders give the 100k of the figure's
        // name. The lists hold the paths of the last round.
        if (found.size() != folders * 100 || imported != found)
            qFatal("the import took %lld files, find listed %lld", qlonglong(imported.size()),
                   qlonglong(found.size()));
        PrintFigure(FigureName("import_", size).constData(), runs[0], "s");
        PrintFigure(FigureName("find_", size).constData(), runs[1], "s");
        PrintFigure(FigureName("import_find_ratio_", size).constData(), Ratios(runs[0], runs[1]),
                    "x");
        PrintFigure(FigureName("refresh_", size).constData(), refresh, "s");
        // Removed before the next size is made, so that the disk holds one tree at a time.
        QDir(tree).removeRecursively();
    }
}

int RunChildPart(const QStringList &arguments)
{
    // A missing argument reads as an empty string. For scaling-generate the second argument is the
    // number of files and the path comes third, so file holds a number there.
    const QString part = arguments.value(0), file = arguments.value(1);
    if (part == u"window-memory")
        return WindowMemoryChild(file);
    if (part == u"scaling-load")
        return ScalingLoadChild(file, arguments.value(2).toLongLong());
    if (part == u"scaling-generate")
        return ScalingGenerateChild(file.toInt(), arguments.value(2));
    // Both parts share one function; only output-view feeds the log in pieces.
    if (part == u"output-view" || part == u"plain-view")
        return OutputViewChild(file, part == u"output-view");
    // An unknown part aborts the child, and RunChild then ends the parent as well.
    qFatal("no child part %s", qPrintable(part));
}
