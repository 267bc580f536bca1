/*
 * Runs a Windows setup silently in a throwaway wine prefix, then its uninstaller, and reports what
 * differs between snapshots taken before, between and after; it can also open a setup in a trial
 * prefix for a person to use. Both ways check the setup file, obtain a template prefix from the
 * cache, copy it into a temporary folder beside it and place the setup in the copy. The test runs
 * blocking on its caller's thread or on a worker owned by a QObject, the trial prepares on a
 * worker and launches from its object's thread. Cancelling goes through an atomic flag that is
 * polled between steps and passed to the long calls.
 */
#include "sandbox/SetupTest.h"

#include "sandbox/PrefixSnapshot.h"
#include "sandbox/ReportBuilder.h"
#include "sandbox/SandboxTexts.h"
#include "sandbox/WinePrefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Builds the text shown in the report, not what is executed. An argument with a space gets quotes,
// so C:\keldo-test\My Setup.exe and /S become "C:\keldo-test\My Setup.exe" /S. One that starts
// with _?= stays bare, as NSIS needs it.
QString WindowsCommandLine(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << (argument.contains(u' ') && !argument.startsWith(QStringLiteral("_?="))
                       ? u'"' + argument + u'"'
                       : argument);
    return quoted.join(u' ');
}

// Turns a wine run into a report step. When the run carries an error text, that text takes the
// place of the program's output, so the output is not shown as well.
TStepOutcome Outcome(const QString &name, const QStringList &arguments, const TWineRun &run,
                     int timeLimitSeconds)
{
    TStepOutcome step;
    step.Name = name;
    step.CommandLine = WindowsCommandLine(arguments);
    step.Result = run.Result;
    step.ExitCode = run.ExitCode;
    step.TimeLimitSeconds = timeLimitSeconds;
    step.Milliseconds = run.Milliseconds;
    step.Output = run.Error.isEmpty() ? run.Output : run.Error;
    return step;
}

QString CacheFolderOf(const TSetupTestOptions &options)
{
    return options.CacheFolder.isEmpty() ? DefaultSandboxCacheFolder() : options.CacheFolder;
}

QString No32BitReason()
{
    return sandbox::tr("Wine here cannot run 32-bit programs (on Debian it needs the package "
                       "wine32: \"sudo dpkg --add-architecture i386 && sudo apt-get update && "
                       "sudo apt-get install wine32:i386\")");
}

QString No64BitReason(const QString &version)
{
    return sandbox::tr("Wine here (%1) cannot run 64-bit programs. Install 64-bit wine (on "
                       "Debian and Ubuntu: \"sudo apt-get install wine64\").")
        .arg(version);
}

QString SubstituteNote()
{
    return sandbox::tr(
        "Wine here cannot run 32-bit programs, so a 64-bit build of the same script was "
        "tested. A 32-bit setup on 64-bit Windows differs from it in three places: what it "
        "writes below HKLM\\Software lands in HKLM\\Software\\WOW6432Node, $PROGRAMFILES is "
        "C:\\Program Files (x86) rather than C:\\Program Files, and $SYSDIR is SysWOW64 rather "
        "than System32.");
}

// The setup to run and what to note about it, or the reason there is none: a 32-bit setup
// where wine cannot run one is replaced by the 64-bit build the caller makes.
struct TRunnableSetup
{
    // A result has either File or Problem filled, so callers test Problem before they use File.
    // Note comes only with the substituted 64-bit build.
    QString File;
    QString Problem;
    QString Note;
};

// Why the file cannot be run by any wine; told before a template is made for nothing.
QString SetupFileProblem(const QString &setupFile)
{
    const QString name = QDir::toNativeSeparators(setupFile);
    // NotWindows is also the answer for a path that does not exist, which is why the two messages
    // are told apart inside that case.
    switch (ExecutableKind(setupFile)) {
    case TExecutableKind::NotWindows:
        return QFileInfo::exists(setupFile) ? sandbox::tr("%1 is not a Windows program.").arg(name)
                                            : sandbox::tr("There is no setup file %1.").arg(name);
    case TExecutableKind::Other:
        return sandbox::tr("%1 is built for a processor wine here cannot run.").arg(name);
    case TExecutableKind::Amd64:
    case TExecutableKind::X86:
        break;
    }
    return {};
}

// Chooses the file to run. A 64-bit setup is taken as it is, and so is a 32-bit one where the
// template runs 32-bit programs; otherwise the caller's 64-bit build is made in buildFolder.
// Callers check Runs64Bit first, because it is not looked at here. The returned File may lie in
// buildFolder, so that folder has to outlive the run or at least the copying into the prefix.
TRunnableSetup RunnableSetup(const TSetupTestOptions &options, const TWineTemplate &model,
                             const QString &buildFolder)
{
    if (const QString problem = SetupFileProblem(options.SetupFile); !problem.isEmpty())
        return {{}, problem, {}};
    if (ExecutableKind(options.SetupFile) == TExecutableKind::Amd64 || model.Runs32Bit)
        return {options.SetupFile, {}, {}};
    // Build64Bit is an optional callback; calling it while it is empty would throw.
    if (!options.Build64Bit)
        return {{}, No32BitReason() + sandbox::tr(", and no 64-bit build was offered."), {}};
    QString error;
    const QString built = options.Build64Bit(buildFolder, &error);
    if (built.isEmpty())
        return {{}, sandbox::tr("The 64-bit build of the script failed: %1").arg(error), {}};
    // The callback's result is checked too, since another 32-bit file would fail in wine with a
    // far less helpful message.
    if (ExecutableKind(built) != TExecutableKind::Amd64)
        return {{}, sandbox::tr("The 64-bit build %1 is no 64-bit program.").arg(built), {}};
    return {built, {}, SubstituteNote()};
}

// Copies the setup to C:\keldo-test, since no drive letter of the prefix reaches it where it
// is. Returns its Windows path.
QString PlaceSetup(const TWinePrefix &prefix, const QString &setup, QString *error)
{
    // For /home/me/My Setup.exe this gives C:\keldo-test\My Setup.exe. The folder comes from
    // TReportBuilder because the comparison has to recognise it as the test's own and not as
    // something the setup made.
    const QString windowsPath = TReportBuilder::TestFolder() + u'\\' + QFileInfo(setup).fileName();
    const QString hostPath = prefix.HostPath(windowsPath);
    QDir().mkpath(QFileInfo(hostPath).path());
    // QFile::copy does not overwrite, so this counts on a fresh prefix that has no file of that
    // name yet.
    if (!QFile::copy(setup, hostPath)) {
        *error = sandbox::tr("Cannot copy %1 into the test machine.")
                     .arg(QDir::toNativeSeparators(setup));
        return {};
    }
    return windowsPath;
}

// The uninstaller's command line. With _?= an NSIS uninstaller runs where it is instead of
// starting a copy of itself and ending, so the test can wait for it. NSIS finds " _?=" only
// unquoted and takes the rest of the line as the folder, while wine quotes every argument that
// has a space: split at the spaces, the folder comes through as it is. Runs of blanks would
// come through as quoted empty arguments, so such a folder gets the uninstaller's usual way.
QStringList UninstallArguments(const TUninstallCommand &command, bool *inPlace)
{
    QStringList arguments{command.Program, QStringLiteral("/S")};
    *inPlace = !command.InstallFolder.contains(QStringLiteral("  ")) &&
               !command.InstallFolder.contains(u'\t');
    // C:\Program Files\App becomes the two arguments _?=C:\Program and Files\App, neither of which
    // has a space to be quoted for; joined by single blanks they read as the folder again. They
    // have to stay last, as NSIS takes the rest of the line.
    if (*inPlace)
        arguments << QString(QStringLiteral("_?=") + command.InstallFolder).split(u' ');
    return arguments;
}

// One test from start to end, meant for a single Run(). Steps and notes gather in m_report as it
// goes, and the report builder writes into the same object. The options and the progress callback
// are held by reference, so they must outlive the run.
class TSetupTestRun
{
public:
    TSetupTestRun(const TSetupTestOptions &options,
                  const std::function<void(const TSetupTestProgress &)> &progress,
                  const std::atomic<bool> *stop)
        : m_options(options)
        , m_progress(progress)
        , m_stop(stop)
    {}

    TSetupTestReport Run();

private:
    bool Step(int index);
    // The flag is optional: with a null pointer the test cannot be stopped.
    bool Stopped() const { return m_stop && *m_stop; }
    // Marks the report as not completed but keeps the steps and notes gathered so far, so a late
    // failure still shows what had run.
    TSetupTestReport Failed(const QString &reason);
    bool Snapshot(const QString &prefix, const QString &file);
    void Uninstall(const TWinePrefix &prefix, const TReportBuilder &builder);

    const TSetupTestOptions &m_options;
    const std::function<void(const TSetupTestProgress &)> &m_progress;
    const std::atomic<bool> *m_stop;
    TSetupTestReport m_report;
    QString m_error;
};

// Announces a step, or returns false without announcing it when a stop was requested. The index is
// not checked against the table and must be 0 to 6; a new step needs a name here and renumbered
// calls in Run().
bool TSetupTestRun::Step(int index)
{
    // The names are only marked for translation here and translated when shown, so the static
    // table does not fix a language.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("sandbox", "Preparing the test machine"),
        QT_TRANSLATE_NOOP("sandbox", "Copying the test machine and recording it"),
        QT_TRANSLATE_NOOP("sandbox", "Running the setup"),
        QT_TRANSLATE_NOOP("sandbox", "Recording the machine after the installation"),
        QT_TRANSLATE_NOOP("sandbox", "Running the uninstaller"),
        QT_TRANSLATE_NOOP("sandbox", "Recording the machine after the uninstallation"),
        QT_TRANSLATE_NOOP("sandbox", "Comparing and cleaning up")};
    if (Stopped())
        return false;
    if (m_progress)
        m_progress({sandbox::tr(names[index]), index, int(std::size(names))});
    return true;
}

TSetupTestReport TSetupTestRun::Failed(const QString &reason)
{
    m_report.Completed = false;
    m_report.Clean = false;
    m_report.Verdict = sandbox::tr("The setup could not be tested: %1").arg(reason);
    return m_report;
}

bool TSetupTestRun::Snapshot(const QString &prefix, const QString &file)
{
    TSnapshotSummary summary;
    if (!TakeSnapshot(prefix, file, &summary, &m_error))
        return false;
    // A run takes two or three snapshots, and the same way out can turn up in each, so a note is
    // added only once.
    for (const QString &way : std::as_const(summary.WaysOut)) {
        const QString note = sandbox::tr("The test machine has a way out to this machine's "
                                         "files: %1")
                                 .arg(way);
        if (!m_report.Notes.contains(note))
            m_report.Notes << note;
    }
    return true;
}

// Runs the uninstaller that AddInstallation() found and adds one step to the report on every path,
// even when there is nothing to run. It returns no failure: a missing or failing uninstaller is a
// finding of the test, and the end snapshot is taken regardless.
void TSetupTestRun::Uninstall(const TWinePrefix &prefix, const TReportBuilder &builder)
{
    TStepOutcome step;
    step.Name = sandbox::tr("Uninstaller");
    const std::optional<TUninstallCommand> &command = builder.Uninstaller();
    if (!command) {
        m_report.Steps << step;
        return;
    }
    // Checked on the host side first, so that a stale uninstall entry is reported as such instead
    // of as a wine error.
    const QString program = prefix.HostPath(command->Program);
    if (!QFileInfo(program).isFile()) {
        step.CommandLine = command->Program;
        step.Result = TStepOutcome::TResult::FailedToStart;
        step.Output =
            sandbox::tr("The uninstall entry names %1, which is not there.").arg(command->Program);
        m_report.Steps << step;
        return;
    }
    bool inPlace = false;
    const QStringList arguments = UninstallArguments(*command, &inPlace);
    const int limit = m_options.TimeLimitSeconds;
    TWineRun run = prefix.Run(arguments, limit, m_stop);
    // Not in place, the started program ends once its copy runs, so its exit says nothing about
    // the uninstallation being over. The wait gets the full limit anew: with 60 seconds, the run
    // and the wait may each take up to 60. A wait that fails replaces the result, and the stop
    // flag tells which of the two causes it was.
    if (!inPlace && run.Result == TStepOutcome::TResult::Exited && !prefix.WaitAll(limit, m_stop))
        run.Result = Stopped() ? TStepOutcome::TResult::Stopped : TStepOutcome::TResult::TimedOut;
    prefix.EndAll();
    m_report.Steps << Outcome(step.Name, arguments, run, limit);
    if (run.TriedToShowWindow)
        m_report.Notes << sandbox::tr("The uninstaller tried to show a window during its silent "
                                      "run. There was no display, so nobody could answer it: a "
                                      "silent uninstaller must not ask anything (give its message "
                                      "boxes an /SD answer).");
    // Running where it is, the uninstaller cannot remove itself, nor therefore its folder;
    // started the usual way its copy would have done both.
    if (inPlace && QFile::remove(program)) {
        const QString folder = QFileInfo(program).path();
        // rmdir removes a folder only when it is empty. Files the uninstaller left there keep it
        // in place, and the end snapshot still sees them.
        QDir().rmdir(folder);
        m_report.Notes << sandbox::tr("The uninstaller ran in place (_?=), where it cannot delete "
                                      "itself; the test deleted %1 afterwards, and its folder "
                                      "if that was then empty.")
                              .arg(command->Program);
    }
}

// The order matters: the before state is settled before the setup is placed, the installation is
// compared before the uninstaller runs, and the verdict comes after both comparisons. Until the
// copy exists a stop simply returns; from then on it goes through the lambda that ends the
// prefix's processes first.
TSetupTestReport TSetupTestRun::Run()
{
    if (!Step(0))
        return Failed(sandbox::tr("The test was stopped."));
    const TWineTools tools = LocateWine();
    if (!tools.Problem.isEmpty())
        return Failed(tools.Problem);
    if (const QString problem = SetupFileProblem(m_options.SetupFile); !problem.isEmpty())
        return Failed(problem);
    const QString cache = CacheFolderOf(m_options);
    const std::optional<TWineTemplate> model = PrepareTemplate(cache, tools, m_stop, &m_error);
    // A stop ends wine's work on the template half done; that is no fault of wine's.
    if (!model && Stopped())
        return Failed(sandbox::tr("The test was stopped."));
    if (!model)
        return Failed(m_error);
    if (!model->Runs64Bit)
        return Failed(No64BitReason(tools.Version));
    // Lives until Run() returns, because the setup to be copied may be the build made in it.
    QTemporaryDir build;
    const TRunnableSetup setup = RunnableSetup(m_options, *model, build.path());
    if (!setup.Problem.isEmpty())
        return Failed(setup.Problem);
    if (!setup.Note.isEmpty())
        m_report.Notes << setup.Note;

    if (!Step(1))
        return Failed(sandbox::tr("The test was stopped."));
    // Beside the template, so that wine's own files can be linked rather than copied.
    QTemporaryDir run(cache + QStringLiteral("/test-XXXXXX"));
    const QString home = run.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const TWinePrefix prefix(tools, run.filePath(QStringLiteral("prefix")), home);
    const QString installed = run.filePath(QStringLiteral("installed.snapshot"));
    const QString end = run.filePath(QStringLiteral("end.snapshot"));
    // A copy shows what the template shows, so the template's record stands for the machine
    // before the installation; a template without one is recorded while it is copied.
    QString before = model->SnapshotFile;
    bool copied = false;
    QString copyError;
    // Copying goes on its own thread so that the template can be recorded meanwhile. The lambda
    // uses locals by reference, so no return may stand between start() and wait(). It has its own
    // error text, because Snapshot() may write m_error at the same moment.
    const std::unique_ptr<QThread> copying(QThread::create([&] {
        copied = run.isValid() && CopyTemplate(*model, prefix.Folder(), true, &copyError);
    }));
    copying->start();
    bool recorded = true;
    if (before.isEmpty()) {
        before = run.filePath(QStringLiteral("before.snapshot"));
        // Records the template and not the copy, which is still being filled.
        recorded = Snapshot(model->Folder, before);
    }
    // A failed recording is also held back until here, since leaving earlier would destroy the
    // thread and the folder while the copy runs.
    copying->wait();
    // An empty copyError can mean that the temporary folder was never created and CopyTemplate()
    // not called; then the folder's own error is the one to show.
    if (!copied)
        return Failed(copyError.isEmpty() ? run.errorString() : copyError);
    if (!recorded)
        return Failed(m_error);
    const QString program = PlaceSetup(prefix, setup.File, &m_error);
    if (program.isEmpty())
        return Failed(m_error);

    TReportBuilder builder(m_report);
    const auto stopped = [&] {
        prefix.EndAll();
        return Failed(sandbox::tr("The test was stopped."));
    };

    if (!Step(2))
        return stopped();
    const QStringList arguments{program, QStringLiteral("/S")};
    const TWineRun installation = prefix.Run(arguments, m_options.TimeLimitSeconds, m_stop);
    prefix.EndAll();
    // The result is recorded but does not end the test: a setup that failed or ran out of time may
    // have left things behind, and those are compared as well. A stop is caught by the next
    // Step().
    m_report.Steps << Outcome(sandbox::tr("Setup"), arguments, installation,
                              m_options.TimeLimitSeconds);
    if (installation.TriedToShowWindow)
        m_report.Notes << sandbox::tr("The setup tried to show a window during its silent run. "
                                      "There was no display, so nobody could answer it: a silent "
                                      "setup must not ask anything (give its message boxes an /SD "
                                      "answer).");

    if (!Step(3))
        return stopped();
    if (!Snapshot(prefix.Folder(), installed) ||
        !builder.AddInstallation(before, installed, prefix.Folder(), &m_error))
        return Failed(m_error);

    if (!Step(4))
        return stopped();
    Uninstall(prefix, builder);

    if (!Step(5))
        return stopped();
    // Compared with the state before the installation, not after it, so what remains is what the
    // uninstaller missed. The builder needs AddInstallation() first to tell those leftovers from
    // others.
    if (!Snapshot(prefix.Folder(), end) || !builder.AddUninstallation(before, end, &m_error))
        return Failed(m_error);

    // The result is ignored on purpose: with both comparisons done, a stop this late no longer
    // discards the report.
    Step(6);
    m_report.Completed = true;
    builder.Conclude();
    // The prefix was copied with sharing switched on, so a setup that writes into one of wine's
    // files in place changes the template too. Later tests would then start from an altered
    // machine.
    const QStringList damaged = DamagedSharedFiles(*model);
    if (!damaged.isEmpty()) {
        m_report.Notes << sandbox::tr("The setup wrote over wine's own files (%1); the test "
                                      "template shared them and was discarded, and the next "
                                      "test makes a new one.")
                              .arg(damaged.join(QStringLiteral(", ")));
        DiscardTemplate(*model);
    }
    return m_report;
}

} // namespace

// Falls back to the temporary folder when Qt knows no cache location, for example
// /tmp/keldocreator-cache/sandbox.
QString DefaultSandboxCacheFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/keldocreator-cache");
    return folder + QStringLiteral("/sandbox");
}

// Answers from what is already cached and does not make a template. Without a cached one,
// Available is true but Probed stays unset: wine was found, but what it can run is not yet known.
// With one, Available follows Runs64Bit.
TSetupTestAvailability SetupTestAvailability(const QString &cacheFolder)
{
    TSetupTestAvailability availability;
    const TWineTools tools = LocateWine();
    availability.WineVersion = tools.Version;
    if (!tools.Problem.isEmpty()) {
        availability.Reason = tools.Problem;
        return availability;
    }
    const std::optional<TWineTemplate> model =
        CachedTemplate(cacheFolder.isEmpty() ? DefaultSandboxCacheFolder() : cacheFolder, tools);
    availability.Available = !model || model->Runs64Bit;
    if (!model)
        return availability;
    availability.Probed = true;
    availability.Runs64Bit = model->Runs64Bit;
    availability.Runs32Bit = model->Runs32Bit;
    if (!model->Runs64Bit)
        availability.Reason = No64BitReason(tools.Version);
    return availability;
}

// Makes the template if needed, then lets SetupTestAvailability() read the result from the same
// cache folder. It blocks and passes no stop flag, so it cannot be cancelled. A problem with wine
// itself skips the preparation and is reported by that last call.
TSetupTestAvailability ProbeSetupTestAvailability(const QString &cacheFolder)
{
    const QString cache = cacheFolder.isEmpty() ? DefaultSandboxCacheFolder() : cacheFolder;
    const TWineTools tools = LocateWine();
    if (tools.Problem.isEmpty()) {
        QString error;
        if (!PrepareTemplate(cache, tools, nullptr, &error)) {
            TSetupTestAvailability availability;
            availability.WineVersion = tools.Version;
            availability.Reason = error;
            return availability;
        }
    }
    return SetupTestAvailability(cache);
}

// Blocks until the test is over and calls progress on the calling thread.
TSetupTestReport RunSetupTest(const TSetupTestOptions &options,
                              const std::function<void(const TSetupTestProgress &)> &progress,
                              const std::atomic<bool> *stop)
{
    return TSetupTestRun(options, progress, stop).Run();
}

TSetupTest::TSetupTest(QObject *parent)
    : QObject(parent)
{}

// The worker uses this object's members, so it must have ended before they go. The wait lasts
// until the test notices the flag.
TSetupTest::~TSetupTest()
{
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool TSetupTest::IsRunning() const
{
    return m_running;
}

// Does nothing while a test runs. The options are copied into the thread, so the caller's may go
// away at once.
void TSetupTest::Start(const TSetupTestOptions &options)
{
    if (m_running)
        return;
    // Called from a Finished handler, the thread may still be on its way out.
    if (m_thread)
        m_thread->wait();
    delete m_thread;
    m_stop = false;
    m_running = true;
    m_thread = QThread::create([this, options] {
        m_report = RunSetupTest(
            options,
            [this](const TSetupTestProgress &progress) {
                // The callback runs on the worker; the queued call carries a copy of the progress
                // to this object's thread, where the signal is emitted.
                QMetaObject::invokeMethod(
                    this, [this, progress] { emit Progress(progress); }, Qt::QueuedConnection);
            },
            &m_stop);
    });
    // finished() arrives on this object's thread after the last progress hand-over.
    connect(m_thread, &QThread::finished, this, [this] {
        // Cleared before the signal, so that a Finished handler can call Start() again. m_report
        // needs no lock: the worker has written it for the last time by now.
        m_running = false;
        emit Finished(m_report);
    });
    m_thread->start();
}

TTrialPrefix::TTrialPrefix(QObject *parent)
    : QObject(parent)
{}

// The order matters: the worker may still be filling m_prefix, so it is waited for first. Then the
// prefix's processes are ended, before the members, and with them the temporary folder, are
// destroyed.
TTrialPrefix::~TTrialPrefix()
{
    m_stop = true;
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
    if (m_prefix) {
        m_prefix->EndAll();
        // There is no process yet when the worker finished but Launch() has not run. The wait is
        // limited to 10 seconds so that closing cannot hang on wine.
        if (m_process)
            m_process->waitForFinished(10000);
    }
    delete m_process;
}

QString TTrialPrefix::PrefixFolder() const
{
    return m_prefix ? m_prefix->Folder() : QString();
}

// Works once per object: m_worker is not reset, so a second call does nothing, even after a
// failure. The worker prepares the prefix and reports through members: m_prefix is set only when
// everything succeeded, otherwise it stays null and m_error may say why.
void TTrialPrefix::Start(const TSetupTestOptions &options)
{
    if (m_worker)
        return;
    m_worker = QThread::create([this, options] {
        const TWineTools tools = LocateWine();
        if (!tools.Problem.isEmpty()) {
            m_error = tools.Problem;
            return;
        }
#ifndef Q_OS_WIN
        // Looked at before the template is prepared, so that the work is not done for a window
        // that cannot open.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            m_error = sandbox::tr("The setup needs a display for its window, and there is none "
                                  "(DISPLAY is not set).");
            return;
        }
#endif
        m_error = SetupFileProblem(options.SetupFile);
        if (!m_error.isEmpty())
            return;
        const QString cache = CacheFolderOf(options);
        const std::optional<TWineTemplate> model = PrepareTemplate(cache, tools, &m_stop, &m_error);
        if (!model)
            return;
        if (!model->Runs64Bit) {
            m_error = No64BitReason(tools.Version);
            return;
        }
        // Held locally until the end, so an early return removes the half-made folder again. The
        // build folder is inside it and goes with it.
        auto run = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/trial-XXXXXX"));
        const QString build = run->filePath(QStringLiteral("build"));
        QDir().mkpath(build);
        const TRunnableSetup setup = RunnableSetup(options, *model, build);
        if (!setup.Problem.isEmpty()) {
            m_error = setup.Problem;
            return;
        }
        if (!setup.Note.isEmpty())
            m_notes << setup.Note;
        const QString home = run->filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        auto prefix =
            std::make_unique<TWinePrefix>(tools, run->filePath(QStringLiteral("prefix")), home);
        // A person may keep the trial open for long and install anything in it: no file is
        // shared with the template.
        if (!run->isValid() || !CopyTemplate(*model, prefix->Folder(), false, &m_error))
            return;
        m_program = PlaceSetup(*prefix, setup.File, &m_error);
        if (m_program.isEmpty())
            return;
        // Handed over last: Launch() takes a set m_prefix as the sign that the setup is in place
        // and ready to start.
        m_run = std::move(run);
        m_prefix = std::move(prefix);
    });
    connect(m_worker, &QThread::finished, this, &TTrialPrefix::Launch);
    m_worker->start();
}

// Runs on this object's thread once the worker has finished, so it reads the worker's members
// without a lock. The process is made here because a QProcess belongs to the thread that creates
// it, and the worker's is gone.
void TTrialPrefix::Launch()
{
    if (!m_prefix || m_stop) {
        // m_error can be empty, for instance when the temporary folder could not be created, hence
        // the general message.
        emit Failed(m_error.isEmpty() ? sandbox::tr("The test machine could not be made.")
                                      : m_error);
        return;
    }
    m_process = new QProcess;
    m_process->setProcessEnvironment(m_prefix->Environment(true));
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setWorkingDirectory(m_prefix->Folder() + QStringLiteral("/drive_c"));
    connect(m_process, &QProcess::started, this, &TTrialPrefix::Started);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished() and reported there. After
        // FailedToStart no finished() comes, so this is the one report of it.
        if (error == QProcess::FailedToStart)
            emit Failed(sandbox::tr("Wine could not be started: %1").arg(m_process->errorString()));
    });
    connect(m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus) { emit SetupFinished(exitCode); });
    m_process->start(m_prefix->Tools().Wine, {m_program});
}
