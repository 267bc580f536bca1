#include "nsis/NSISExecuter.h"

#include "nsis/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

// How long the reading loop waits for output before it looks at the stop request again.
constexpr int StopCheckMilliseconds = 50;

} // namespace

TFileState TFileState::Of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified(),
            info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

TNSISExecuter::TNSISExecuter(QObject *parent)
    : QThread(parent)
{
    // finished() is delivered on the creator's thread once run() has returned, so the thread
    // is over by the time the completion callback runs and the object is deleted.
    connect(this, &QThread::finished, this, &TNSISExecuter::Complete);
}

TNSISExecuter::~TNSISExecuter() = default;

QString TNSISExecuter::LocateCompiler()
{
#ifdef Q_OS_WIN
    const QSettings nsis(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\NSIS"),
                         QSettings::NativeFormat);
    const QString folder = nsis.value(QStringLiteral("Default")).toString();
    if (!folder.isEmpty()) {
        const QString path = folder + QStringLiteral("\\makensis.exe");
        if (QFileInfo(path).isFile())
            return path;
    }
    return QDir::toNativeSeparators(QStandardPaths::findExecutable(QStringLiteral("makensis")));
#else
    return QStandardPaths::findExecutable(QStringLiteral("makensis"));
#endif
}

void TNSISExecuter::run()
{
    const QString compiler = LocateCompiler();
    Append(tr("Starting creation with NSIS") + u'\r');
    // The compiler's own file name: makensis.exe on Windows, makensis elsewhere.
    if (!compiler.isEmpty())
        Append(tr("Found \"%1\" at: %2").arg(QFileInfo(compiler).fileName(), compiler) + u'\r');
    HandOver();

    if (compiler.isEmpty()) {
#ifdef Q_OS_WIN
        // Windows users get NSIS from its own installer, which records where it went.
        Append(tr("The NSIS compiler makensis.exe could not be found. Install NSIS from "
                  "https://nsis.sourceforge.io (or put makensis.exe on the PATH), then try "
                  "again.") +
               u'\r');
#else
        Append(tr("The NSIS compiler makensis could not be found. Install NSIS (on Debian and "
                  "Ubuntu the package \"nsis\") and make sure makensis is on the PATH, then try "
                  "again.") +
               u'\r');
#endif
        HandOver();
        return;
    }
    if (!RunCompiler(compiler))
        return;
    Append(tr("Done.") + u'\r');
    HandOver();
}

namespace {

// Starts makensis on the script, which it reads from its input, with options before the script
// and after it (those after it override what the script sets, such as the output file).
void StartCompiler(QProcess &process, const QString &compiler, const QString &workingDirectory,
                   const QStringList &before = {}, const QStringList &after = {})
{
    // Error output belongs with the normal output: makensis reports script errors there.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = before;
    arguments << QStringLiteral("-INPUTCHARSET") << QStringLiteral("UTF8");
#ifndef Q_OS_WIN
    // Under a non-UTF-8 locale makensis cannot even open an output file with non-ASCII letters.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
#else
    arguments << QStringLiteral("-OUTPUTCHARSET") << QStringLiteral("UTF8");
#endif
    arguments << QStringLiteral("-") << after;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(compiler, arguments);
}

} // namespace

std::function<QString(const QString &, QString *)>
SixtyFourBitBuild(const QStringList &script, const QString &workingDirectory)
{
    return [script, workingDirectory](const QString &folder, QString *error) {
        const QString setup = QDir(folder).filePath(QStringLiteral("setup-amd64.exe"));
        QString output;
        // After the script, so that it overrides the script's own output file.
        const QString outFile =
            QStringLiteral("-XOutFile \"") + QDir::toNativeSeparators(setup) + QStringLiteral("\"");
        if (TNSISExecuter::CompileNow(script, {QStringLiteral("-XTarget amd64-unicode")}, {outFile},
                                      workingDirectory, &output))
            return setup;
        if (error)
            *error = output;
        return QString();
    };
}

bool TNSISExecuter::CompileNow(const QStringList &script, const QStringList &before,
                               const QStringList &after, const QString &workingDirectory,
                               QString *output)
{
    const QString compiler = LocateCompiler();
    if (compiler.isEmpty()) {
        *output = tr("The NSIS compiler makensis could not be found.");
        return false;
    }
    QProcess process;
    StartCompiler(process, compiler, workingDirectory, before, after);
    if (!process.waitForStarted(-1)) {
        *output = tr("The NSIS compiler \"%1\" could not be started: %2")
                      .arg(compiler, process.errorString());
        return false;
    }
    process.write(EncodeScript(script, false));
    process.closeWriteChannel();
    process.waitForFinished(-1);
    *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TNSISExecuter::RunCompiler(const QString &compiler)
{
    QProcess process;
    if (m_stopRequested) {
        Append(tr("The creation was cancelled.") + u'\r');
        HandOver();
        return false;
    }
    StartCompiler(process, compiler, m_workingDirectory);
    if (!process.waitForStarted(-1)) {
        Append(tr("The NSIS compiler \"%1\" could not be started: %2")
                   .arg(compiler, process.errorString()) +
               u'\r');
        HandOver();
        return false;
    }

    // Written whole and closed at once; QProcess feeds the pipe while the loop below waits for
    // output, so a long script cannot stall against output that nobody reads.
    process.write(EncodeScript(m_script, false));
    process.closeWriteChannel();

    QStringDecoder decoder(QStringDecoder::Utf8);
    char piece[PieceSize];
    bool stopped = false;
    for (;;) {
        if (m_stopRequested && !stopped) {
            stopped = true;
            process.kill();
        }
        if (process.bytesAvailable() > 0) {
            const qint64 count = process.read(piece, PieceSize);
            if (count > 0) {
                Append(decoder.decode(QByteArrayView(piece, count)));
                HandOver();
            }
            continue;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        process.waitForReadyRead(StopCheckMilliseconds);
    }
    process.waitForFinished(-1);

    if (stopped) {
        Append(tr("The creation was cancelled.") + u'\r');
    } else if (process.exitStatus() != QProcess::NormalExit) {
        Append(tr("The NSIS compiler stopped unexpectedly.") + u'\r');
    } else if (process.exitCode() != 0) {
        Append(tr("The NSIS compiler reported an error (exit status %1).").arg(process.exitCode()) +
               u'\r');
    } else {
        m_succeeded = true;
    }
    return true;
}

void TNSISExecuter::HandOver()
{
    QMetaObject::invokeMethod(this, &TNSISExecuter::PassOutput, Qt::BlockingQueuedConnection);
}

void TNSISExecuter::PassOutput()
{
    if (m_outputCallback)
        m_outputCallback(m_output);
}

void TNSISExecuter::RemoveUnfinishedOutput()
{
    // The compiler writes the setup under its final name, and only at the end of a compile.
    // What a failed or stopped run leaves there is a cut-off program that looks like a
    // finished installer, so it goes. A file the run never touched is another matter: a good
    // setup from an earlier build stays when this one fails before writing (a script error, a
    // stop while compressing). Whether the compiler touched the file is told from its state
    // before and after the run: any write changes the size or the modification and change
    // times. Building into a temporary name and renaming it on success would keep the old
    // file even longer, but the compiler's log would then name a file the user never chose.
    if (m_succeeded || m_outputFile.isEmpty())
        return;
    const TFileState after = TFileState::Of(m_outputFile);
    if (!after.Exists || after == m_outputBefore)
        return;
    if (QFile::remove(m_outputFile))
        Append(tr("The incomplete setup file \"%1\" was removed.")
                   .arg(QDir::toNativeSeparators(m_outputFile)) +
               u'\r');
    else
        Append(tr("The incomplete setup file \"%1\" could not be removed.")
                   .arg(QDir::toNativeSeparators(m_outputFile)) +
               u'\r');
    PassOutput();
}

void TNSISExecuter::Complete()
{
    RemoveUnfinishedOutput();
    if (m_completionCallback)
        m_completionCallback(this);
    deleteLater();
}
