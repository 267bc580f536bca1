#include "sandbox/WinePrefix.h"

#include "nsis/NSISExecuter.h"
#include "sandbox/Canaries.h"
#include "sandbox/PrefixSnapshot.h"
#include "sandbox/ReportBuilder.h"
#include "sandbox/SandboxTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

// Wine marks the DLLs and programs it copies into a prefix with this text after the DOS header.
constexpr QByteArrayView BuiltinSignature = "Wine builtin DLL";
constexpr qsizetype BuiltinSignatureOffset = 0x40;

// A probe exits with this code when it ran; wine's own failures give others.
constexpr int ProbeExitCode = 42;

// What a run keeps of a program's output: its end, where the reason of a failure is.
constexpr qsizetype OutputLimit = 16 * 1024;

const QString TemplateName = QStringLiteral("wine-template");

bool Inside(const QString &path, const QString &folder)
{
    const QString clean = QDir::cleanPath(path);
    return clean == folder || clean.startsWith(folder + u'/');
}

void AppendOutput(QString &output, const QByteArray &bytes)
{
    output += QString::fromLocal8Bit(bytes);
    if (output.size() > OutputLimit)
        output = output.right(OutputLimit);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The user folders of a prefix: wine names the user's after this machine's user.
QStringList UserFolders(const QString &prefix)
{
    QStringList users;
    const QDir dir(prefix + QStringLiteral("/drive_c/users"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name != u"Public")
            users << name;
    }
    return users;
}

// Builds the two probes: one program for each architecture that only exits with the probe
// code. Whether wine runs it tells what wine can run, where guessing from installed packages
// would miss a broken 32-bit part.
bool BuildProbes(const QString &folder, QString *error)
{
    const QString compiler = TNSISExecuter::LocateCompiler();
    if (compiler.isEmpty()) {
        *error = sandbox::tr("makensis is needed to check what wine can run; install NSIS.");
        return false;
    }
    const QString script = folder + QStringLiteral("/probe.nsi");
    if (!WriteFile(script, QByteArrayLiteral("Unicode true\n"
                                             "OutFile \"${OUT}\"\n"
                                             "SilentInstall silent\n"
                                             "RequestExecutionLevel user\n"
                                             "Function .onInit\n"
                                             "  SetErrorLevel 42\n"
                                             "  Quit\n"
                                             "FunctionEnd\n"
                                             "Section\n"
                                             "SectionEnd\n"))) {
        *error = sandbox::tr("Cannot write to %1.").arg(folder);
        return false;
    }
    for (const auto &[name, target] :
         {std::pair{QStringLiteral("probe64.exe"), QStringLiteral("amd64-unicode")},
          std::pair{QStringLiteral("probe32.exe"), QStringLiteral("x86-unicode")}}) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(compiler, {QStringLiteral("-V1"), QStringLiteral("-XTarget ") + target,
                                 QStringLiteral("-DOUT=") + folder + u'/' + name, script});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            *error = sandbox::tr("makensis could not build the probe program: %1")
                         .arg(QString::fromLocal8Bit(process.readAll()).trimmed());
            return false;
        }
    }
    return true;
}

bool ProbeRuns(const TWinePrefix &prefix, const QString &program, const std::atomic<bool> *stop)
{
    const TWineRun run = prefix.Run({program}, 60, stop);
    return run.Result == TStepOutcome::TResult::Exited && run.ExitCode == ProbeExitCode;
}

QStringList SharedFiles(const QString &prefix)
{
    QStringList shared;
    QDirIterator it(prefix + QStringLiteral("/drive_c"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || info.size() < BuiltinSignatureOffset + BuiltinSignature.size())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(BuiltinSignatureOffset) ||
            file.read(BuiltinSignature.size()) != BuiltinSignature)
            continue;
        shared << QStringLiteral("%1\t%2\t%3")
                      .arg(info.size())
                      .arg(info.lastModified().toMSecsSinceEpoch())
                      .arg(path.mid(prefix.size() + 1));
    }
    return shared;
}

struct TSharedFile
{
    qint64 Size = 0;
    qint64 Modified = 0;
    QString Path; // below the prefix
};

QList<TSharedFile> ReadSharedList(const QString &file)
{
    QList<TSharedFile> files;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return files;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 3)
            files.append({fields.at(0).toLongLong(), fields.at(1).toLongLong(), fields.at(2)});
    }
    return files;
}

// Wine changes a new prefix at its next starts by itself: once drive Z: is gone, it registers
// this machine's fonts again under other paths, for one. A program is run until a start
// changes nothing, so that none of that shows as a change made by the first setup tested.
void Settle(const TWinePrefix &prefix, const QString &folder, const QString &program,
            const std::atomic<bool> *stop)
{
    QDir().mkpath(folder);
    const QString before = folder + QStringLiteral("/before");
    const QString after = folder + QStringLiteral("/after");
    for (int round = 0; round < 4 && !(stop && *stop); ++round) {
        QString error;
        if (!TakeSnapshot(prefix.Folder(), before, nullptr, &error))
            break;
        prefix.Run({program}, 60, stop);
        prefix.EndAll();
        int changes = 0;
        const bool compared = TakeSnapshot(prefix.Folder(), after, nullptr, &error) &&
                              CompareSnapshots(
                                  before, after,
                                  [&](const TPrefixChange &change) {
                                      if (!TReportBuilder::IsWineChurn(change.Entry()))
                                          ++changes;
                                  },
                                  &error);
        if (!compared || changes == 0)
            break;
    }
    QDir(folder).removeRecursively();
}

std::optional<TWineTemplate> MakeTemplate(const QString &cacheFolder, const TWineTools &tools,
                                          const std::atomic<bool> *stop, QString *error)
{
    QTemporaryDir work(cacheFolder + QStringLiteral("/template-new-XXXXXX"));
    if (!work.isValid()) {
        *error = sandbox::tr("Cannot make a folder in %1: %2").arg(cacheFolder, work.errorString());
        return {};
    }
    const QString folder = work.filePath(QStringLiteral("prefix"));
    const QString home = work.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const TWinePrefix prefix(tools, folder, home);
    const TWineRun boot = prefix.Run({QStringLiteral("wineboot"), QStringLiteral("-i")}, 600, stop);
    prefix.EndAll();
    if (!QFileInfo::exists(folder + QStringLiteral("/system.reg"))) {
        *error = sandbox::tr("Wine could not make a new prefix: %1")
                     .arg(boot.Error.isEmpty() ? boot.Output.trimmed() : boot.Error);
        return {};
    }
    IsolatePrefix(folder);

    const QString helpers = folder + QStringLiteral("/drive_c/keldo-test");
    if (!WriteFile(helpers + QStringLiteral("/canary.reg"), Canary::RegistryFile()) ||
        !WriteFile(prefix.HostPath(Canary::Viewer), QByteArrayLiteral("MZ canary\r\n"))) {
        *error = sandbox::tr("Cannot write to %1.").arg(folder);
        return {};
    }
    for (const QString &shared : Canary::SharedFolders()) {
        for (const QString &user : UserFolders(folder))
            QDir().mkpath(prefix.HostPath(QString(shared).replace(u'*', user)));
    }
    prefix.Run({QStringLiteral("regedit"), QStringLiteral("/S"),
                QStringLiteral("C:\\keldo-test\\canary.reg")},
               60, stop);
    prefix.EndAll();

    QString problem;
    if (!BuildProbes(helpers, &problem)) {
        *error = problem;
        return {};
    }
    const QString probe64 = QStringLiteral("C:\\keldo-test\\probe64.exe");
    const bool runs64 = ProbeRuns(prefix, probe64, stop);
    const bool runs32 = ProbeRuns(prefix, QStringLiteral("C:\\keldo-test\\probe32.exe"), stop);
    prefix.EndAll();
    if (runs64)
        Settle(prefix, work.filePath(QStringLiteral("settle")), probe64, stop);
    if (stop && *stop) {
        *error = sandbox::tr("The test was stopped.");
        return {};
    }
    QDir(helpers).removeRecursively();
    QDir(home).removeRecursively();
    // Wine refreshes a prefix made by another wine version at its next start, which would
    // show as changes of the setup; templates are made per version anyway.
    WriteFile(folder + QStringLiteral("/.update-timestamp"), QByteArrayLiteral("disable\n"));

    const QStringList shared = SharedFiles(folder);
    if (!WriteFile(work.filePath(QStringLiteral("shared.txt")),
                   (shared.join(u'\n') + u'\n').toUtf8())) {
        *error = sandbox::tr("Cannot write to %1.").arg(work.path());
        return {};
    }
    // Every test starts from this state; recorded once, it need not be recorded again.
    TakeSnapshot(folder, work.filePath(QStringLiteral("prefix.snapshot")), nullptr, &problem);
    {
        QSettings info(work.filePath(QStringLiteral("template.ini")), QSettings::IniFormat);
        info.setValue(QStringLiteral("WineVersion"), tools.Version);
        info.setValue(QStringLiteral("Runs64Bit"), runs64);
        info.setValue(QStringLiteral("Runs32Bit"), runs32);
        info.sync();
    }
    const QString target = cacheFolder + u'/' + TemplateName;
    QDir(target).removeRecursively();
    if (!QDir().rename(work.path(), target)) {
        *error = sandbox::tr("Cannot move the new template to %1.").arg(target);
        return {};
    }
    work.setAutoRemove(false);
    return CachedTemplate(cacheFolder, tools);
}

} // namespace

bool TriedToShowWindow(const QString &output)
{
    // "<process>:err:winediag:nodrv_CreateWindow Application tried to create a window, ..."
    // comes once from each process that opens a window, the next line says why none could
    // be: wine's own explorer says that it failed to start, other programs get the advice
    // about the X server.
    QSet<QStringView> explorer;
    QSet<QStringView> windows;
    for (QStringView line : QStringView(output).split(u'\n')) {
        if (!line.contains(u"nodrv_CreateWindow"))
            continue;
        const QStringView process = line.left(line.indexOf(u':'));
        if (line.contains(u"explorer process failed"))
            explorer.insert(process);
        else if (line.contains(u"tried to create a window"))
            windows.insert(process);
    }
    return !windows.subtract(explorer).isEmpty();
}

TExecutableKind ExecutableKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TExecutableKind::NotWindows;
    const QByteArray head = file.read(0x40);
    if (head.size() < 0x40 || !head.startsWith("MZ"))
        return TExecutableKind::NotWindows;
    const quint32 pe = qFromLittleEndian<quint32>(head.constData() + 0x3c);
    if (!file.seek(pe))
        return TExecutableKind::NotWindows;
    const QByteArray header = file.read(6);
    if (header.size() < 6 || !header.startsWith(QByteArrayView("PE\0\0", 4)))
        return TExecutableKind::NotWindows;
    switch (qFromLittleEndian<quint16>(header.constData() + 4)) {
    case 0x014c:
        return TExecutableKind::X86;
    case 0x8664:
        return TExecutableKind::Amd64;
    default:
        return TExecutableKind::Other;
    }
}

TWineTools LocateWine()
{
    TWineTools tools;
#ifdef Q_OS_WIN
    tools.Problem = sandbox::tr("Testing a setup in a throwaway machine is not available on "
                                "Windows yet.");
    return tools;
#else
    tools.Wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (tools.Wine.isEmpty())
        tools.Wine = QStandardPaths::findExecutable(QStringLiteral("wine64"));
    tools.Server = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
    if (tools.Server.isEmpty())
        tools.Server = QStandardPaths::findExecutable(QStringLiteral("wineserver64"));
    if (tools.Wine.isEmpty() || tools.Server.isEmpty()) {
        tools.Problem = sandbox::tr("Wine is not installed, and a setup is tested in a throwaway "
                                    "wine machine. On Debian and Ubuntu install it with \"sudo "
                                    "apt-get install wine64\" (or the package \"wine\"), then "
                                    "try again.");
        return tools;
    }
    QProcess version;
    // Debian's wine wrapper prints its advice about the 32-bit part unless debug output is off.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    version.setProcessEnvironment(environment);
    version.start(tools.Wine, {QStringLiteral("--version")});
    if (!version.waitForFinished(30000) || version.exitCode() != 0) {
        tools.Problem =
            sandbox::tr("Wine (%1) does not start: %2").arg(tools.Wine, version.errorString());
        return tools;
    }
    const QStringList lines =
        QString::fromLocal8Bit(version.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    tools.Version = lines.isEmpty() ? QString() : lines.last().trimmed();
    return tools;
#endif
}

TWinePrefix::TWinePrefix(TWineTools tools, QString folder, QString home)
    : m_tools(std::move(tools))
    , m_folder(std::move(folder))
    , m_home(std::move(home))
{}

QString TWinePrefix::HostPath(const QString &windowsPath) const
{
    if (!windowsPath.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive))
        return {};
    return m_folder + QStringLiteral("/drive_c/") +
           QString(windowsPath.mid(3)).replace(u'\\', u'/');
}

QProcessEnvironment TWinePrefix::Environment(bool display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), m_folder);
    environment.insert(QStringLiteral("WINEARCH"), QStringLiteral("win64"));
    // Without a display wine says so when a program opens a window; that is the one message
    // a silent run needs (see TriedToShowWindow).
    environment.insert(QStringLiteral("WINEDEBUG"),
                       display ? QStringLiteral("-all") : QStringLiteral("-all,err+winediag"));
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"),
                       QStringLiteral("mscoree,mshtml=;winemenubuilder.exe,winebrowser.exe=d"));
    // The X server still needs its key, which lives in the real home folder.
    if (display && !environment.contains(QStringLiteral("XAUTHORITY")))
        environment.insert(QStringLiteral("XAUTHORITY"),
                           QDir::homePath() + QStringLiteral("/.Xauthority"));
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    if (!display) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    return environment;
}

TWineRun TWinePrefix::Run(const QStringList &arguments, int timeLimitSeconds,
                          const std::atomic<bool> *stop, bool display) const
{
    TWineRun run;
    QProcess process;
    process.setProcessEnvironment(Environment(display));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Not the folder this program runs in, which wine would show as the current folder.
    const QString drive = m_folder + QStringLiteral("/drive_c");
    process.setWorkingDirectory(QFileInfo::exists(drive) ? drive : m_home);
    QElapsedTimer timer;
    timer.start();
    process.start(m_tools.Wine, arguments);
    if (!process.waitForStarted(30000)) {
        run.Result = TStepOutcome::TResult::FailedToStart;
        run.Error = process.errorString();
        return run;
    }
    const qint64 limit = qint64(timeLimitSeconds) * 1000;
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(50))
            break;
        AppendOutput(run.Output, process.readAll());
        if (stop && *stop)
            run.Result = TStepOutcome::TResult::Stopped;
        else if (timer.elapsed() > limit)
            run.Result = TStepOutcome::TResult::TimedOut;
        else
            continue;
        EndAll();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
        break;
    }
    run.Milliseconds = timer.elapsed();
    AppendOutput(run.Output, process.readAll());
    if (run.Result == TStepOutcome::TResult::NotRun) {
        run.Result = process.exitStatus() == QProcess::NormalExit ? TStepOutcome::TResult::Exited
                                                                  : TStepOutcome::TResult::Crashed;
        run.ExitCode = process.exitCode();
    }
    run.TriedToShowWindow = TriedToShowWindow(run.Output);
    return run;
}

bool TWinePrefix::WaitAll(int timeLimitSeconds, const std::atomic<bool> *stop) const
{
    QProcess server;
    server.setProcessEnvironment(Environment(false));
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    server.start(m_tools.Server, {QStringLiteral("-w")});
    while (!server.waitForFinished(50)) {
        if (server.state() == QProcess::NotRunning)
            return true;
        if ((stop && *stop) || timer.elapsed() > qint64(timeLimitSeconds) * 1000) {
            EndAll();
            server.waitForFinished(10000);
            return false;
        }
    }
    return true;
}

void TWinePrefix::EndAll() const
{
    const auto server = [this](const QString &option, int timeLimit) {
        QProcess process;
        process.setProcessEnvironment(Environment(false));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(m_tools.Server, {option});
        if (process.waitForFinished(timeLimit))
            return true;
        process.kill();
        process.waitForFinished();
        return false;
    };
#ifdef Q_OS_LINUX
    // SIGTERM makes the server write the registry and quit at once; -w returns when it has.
    // Its processes stay behind, cut off, and are ended here. The graceful way (SIGINT, or
    // plain -k) gives every process half a second to end before the server kills it, which
    // made up a third of a whole test.
    server(QStringLiteral("-k15"), 30000);
    if (server(QStringLiteral("-w"), 30000)) {
        KillLeftovers();
        return;
    }
#endif
    server(QStringLiteral("-k2"), 30000);
    if (!server(QStringLiteral("-w"), 30000))
        server(QStringLiteral("-k"), 30000);
}

void TWinePrefix::KillLeftovers() const
{
#ifdef Q_OS_LINUX
    // Every process wine starts for the prefix inherits its WINEPREFIX, and the prefix's
    // folder is this test's own.
    const QByteArray mark = QByteArray("\0WINEPREFIX=", 12) + QFile::encodeName(m_folder) + '\0';
    const qint64 self = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = name.toLongLong(&isNumber);
        if (!isNumber || pid == self)
            continue;
        QFile environment(proc.filePath(name) + QStringLiteral("/environ"));
        if (!environment.open(QIODevice::ReadOnly))
            continue;
        const QByteArray variables = '\0' + environment.readAll();
        if (variables.contains(mark))
            ::kill(pid_t(pid), SIGKILL);
    }
#endif
}

void IsolatePrefix(const QString &folder)
{
    const QDir devices(folder + QStringLiteral("/dosdevices"));
    for (const QString &name :
         devices.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name.compare(u"c:", Qt::CaseInsensitive) != 0)
            QFile::remove(devices.filePath(name));
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    QStringList outward;
    QDirIterator it(folder + QStringLiteral("/drive_c"),
                    QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() && !Inside(info.symLinkTarget(), root))
            outward << path;
    }
    // Profile folders are the only links wine makes; what a program finds there on a real
    // machine is a folder of its own.
    for (const QString &path : std::as_const(outward)) {
        QFile::remove(path);
        QDir().mkpath(path);
    }
}

std::optional<TWineTemplate> CachedTemplate(const QString &cacheFolder, const TWineTools &tools)
{
    const QString folder = cacheFolder + u'/' + TemplateName;
    const QString infoFile = folder + QStringLiteral("/template.ini");
    if (!QFileInfo::exists(infoFile))
        return {};
    const QSettings info(infoFile, QSettings::IniFormat);
    TWineTemplate model;
    model.WineVersion = info.value(QStringLiteral("WineVersion")).toString();
    if (model.WineVersion != tools.Version)
        return {};
    model.Folder = folder + QStringLiteral("/prefix");
    model.Runs64Bit = info.value(QStringLiteral("Runs64Bit")).toBool();
    model.Runs32Bit = info.value(QStringLiteral("Runs32Bit")).toBool();
    model.SharedListFile = folder + QStringLiteral("/shared.txt");
    if (QFileInfo::exists(folder + QStringLiteral("/prefix.snapshot")))
        model.SnapshotFile = folder + QStringLiteral("/prefix.snapshot");
    return model;
}

std::optional<TWineTemplate> PrepareTemplate(const QString &cacheFolder, const TWineTools &tools,
                                             const std::atomic<bool> *stop, QString *error)
{
    if (!QDir().mkpath(cacheFolder)) {
        *error = sandbox::tr("Cannot make the folder %1.").arg(cacheFolder);
        return {};
    }
    QLockFile lock(cacheFolder + QStringLiteral("/wine-template.lock"));
    // Making a template takes wine a minute or more; the lock of a process that still runs is
    // never taken from it, whatever its age.
    lock.setStaleLockTime(30 * 60 * 1000);
    while (!lock.tryLock(200)) {
        if (lock.error() == QLockFile::PermissionError) {
            *error = sandbox::tr("Cannot lock the folder %1.").arg(cacheFolder);
            return {};
        }
        if (stop && *stop) {
            *error = sandbox::tr("The test was stopped.");
            return {};
        }
    }
    // What a crashed test or template making left behind: templates are made under this lock
    // only, and no test runs for hours.
    const QDateTime now = QDateTime::currentDateTime();
    const QDir cache(cacheFolder);
    for (const QFileInfo &left : cache.entryInfoList(
             {QStringLiteral("template-new-*"), QStringLiteral("test-*")}, QDir::Dirs)) {
        if (left.fileName().startsWith(u"template-new-") ||
            left.lastModified().secsTo(now) > 6 * 3600)
            QDir(left.filePath()).removeRecursively();
    }
    if (std::optional<TWineTemplate> cached = CachedTemplate(cacheFolder, tools)) {
        if (DamagedSharedFiles(*cached).isEmpty())
            return cached;
        DiscardTemplate(*cached);
    }
    return MakeTemplate(cacheFolder, tools, stop, error);
}

bool CopyTemplate(const TWineTemplate &model, const QString &folder, bool shareWineFiles,
                  QString *error)
{
    const QString source = QFileInfo(model.Folder).canonicalFilePath();
    QSet<QString> shared;
    if (shareWineFiles) {
        for (const TSharedFile &file : ReadSharedList(model.SharedListFile))
            shared.insert(file.Path);
    }
    if (source.isEmpty() || !QDir().mkpath(folder)) {
        *error = sandbox::tr("Cannot make the folder %1.").arg(folder);
        return false;
    }
    QDirIterator it(source, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = from.mid(source.size() + 1);
        const QString to = folder + u'/' + relative;
        // Debian's wine keeps the name of its server's folder there; a copy gets its own.
        if (relative == u"wineserver")
            continue;
        QDir().mkpath(info.isDir() && !info.isSymLink() ? to : QFileInfo(to).path());
        if (info.isSymLink()) {
            const QString target = info.symLinkTarget();
            if (Inside(target, source))
                QFile::link(folder + target.mid(source.size()), to);
            continue;
        }
        if (info.isDir())
            continue;
#ifdef Q_OS_UNIX
        // Qt copies files but cannot link them.
        if (shared.contains(relative) &&
            ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            continue;
#endif
        // The copy keeps the modification times, so that it shows the same state as the
        // template: a test records the template as the machine before the installation.
        QFile copy(to);
        if (!QFile::copy(from, to) || !copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
            !copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime)) {
            *error = sandbox::tr("Cannot copy %1 to %2.").arg(from, to);
            return false;
        }
    }
    return true;
}

QStringList DamagedSharedFiles(const TWineTemplate &model)
{
    QStringList damaged;
    for (const TSharedFile &file : ReadSharedList(model.SharedListFile)) {
        const QFileInfo info(model.Folder + u'/' + file.Path);
        if (!info.exists() || info.size() != file.Size ||
            info.lastModified().toMSecsSinceEpoch() != file.Modified)
            damaged << file.Path;
    }
    return damaged;
}

void DiscardTemplate(const TWineTemplate &model)
{
    QDir(QFileInfo(model.Folder).path()).removeRecursively();
}
