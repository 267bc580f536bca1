#pragma once

#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

// Builds the script as a 64-bit setup (amd64-unicode) into a file of the folder, for a machine
// that cannot run the 32-bit one, and answers its path; empty, with the compiler's output in
// error, when the build fails. Relative paths of the script count from the working folder.
std::function<QString(const QString &folder, QString *error)>
SixtyFourBitBuild(const QStringList &script, const QString &workingDirectory);

// What can be seen of a file from outside at one moment. Two states of the same path differ
// once anything has created, removed or written the file in between.
struct TFileState
{
    bool Exists = false;
    qint64 Size = -1;
    QDateTime Modified;
    QDateTime MetadataChanged;

    static TFileState Of(const QString &path);
    friend bool operator==(const TFileState &, const TFileState &) = default;
};

// Compiles one script with makensis on a thread of its own and hands what the compiler prints
// to the user-interface thread as it arrives.
//
// The runner is created suspended; set the script and the callbacks, then start() it. Both
// callbacks run on the thread that created the runner, while the runner waits. Every output
// hand-over carries the whole output text from its first character, so each one begins with
// the one before. The completion callback comes once, after the last hand-over, and the runner
// then deletes itself: keep no pointer to it beyond that callback.
class TNSISExecuter : public QThread
{
    Q_OBJECT

public:
    using TOutputCallback = std::function<void(const QString &output)>;
    using TCompletionCallback = std::function<void(TNSISExecuter *runner)>;

    // Pieces of compiler output are at most this many bytes.
    static constexpr qint64 PieceSize = 2048;

    explicit TNSISExecuter(QObject *parent = nullptr);
    ~TNSISExecuter() override;

    void SetScript(const QStringList &lines) { m_script = lines; }
    // The folder relative paths in the script are taken from, as when makensis compiles the
    // script's file itself; empty keeps this program's working folder.
    void SetWorkingDirectory(const QString &folder) { m_workingDirectory = folder; }
    void SetOutputCallback(TOutputCallback callback) { m_outputCallback = std::move(callback); }
    void SetCompletionCallback(TCompletionCallback callback)
    {
        m_completionCallback = std::move(callback);
    }
    // The setup file the script makes, and how it was before the build. A run that does not
    // succeed removes that file when the compiler has changed it, and says so in the output.
    // Call it before the run, or on the creating thread before that thread returns to its
    // event loop: the file is looked at on that thread when the run completes.
    void SetOutputFile(const QString &path, const TFileState &before)
    {
        m_outputFile = path;
        m_outputBefore = before;
    }
    // The setup file given by SetOutputFile; empty when none was.
    const QString &OutputFile() const { return m_outputFile; }

    // Full path of the compiler, or empty when there is none. On Windows NSIS's own registry
    // entry is asked first; everywhere makensis is then looked for on PATH.
    static QString LocateCompiler();

    // Compiles the script at once, on the calling thread, with makensis options before it and
    // after it (after it they override what the script sets: "-XOutFile x.exe" builds into
    // another file). Answers whether the compiler succeeded; output gets what it printed, or
    // why it could not run.
    static bool CompileNow(const QStringList &script, const QStringList &before,
                           const QStringList &after, const QString &workingDirectory,
                           QString *output);

    // Safe from any thread: ends the compiler soon after and completes the run as failed.
    void RequestStop() { m_stopRequested = true; }
    bool StopRequested() const { return m_stopRequested; }

    // Meaningful from the completion callback on: true only when the compiler ran to its end
    // and reported success (exit status 0) and no stop was requested.
    bool Succeeded() const { return m_succeeded; }
    const QString &OutputText() const { return m_output; }

protected:
    void run() override;

private:
    void Append(const QString &text) { m_output += text; }
    void HandOver();
    void PassOutput();
    void Complete();
    void RemoveUnfinishedOutput();
    bool RunCompiler(const QString &compiler);

    QStringList m_script;
    QString m_workingDirectory;
    QString m_output;
    QString m_outputFile;
    TFileState m_outputBefore;
    TOutputCallback m_outputCallback;
    TCompletionCallback m_completionCallback;
    std::atomic<bool> m_stopRequested = false;
    bool m_succeeded = false;
};
