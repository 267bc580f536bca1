#pragma once

// "Test setup": what a built setup really does to a machine, found out in a throwaway wine
// prefix. The setup runs silently, then the uninstaller it registered; the machine is recorded
// before, between and after, and the report names what was installed, what the uninstaller
// left behind and what existed before and was touched. TTrialPrefix runs a setup with its
// window in the same kind of prefix, for a person to click through.

#include "sandbox/SetupTestReport.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;
class QThread;
class TWinePrefix;

struct TSetupTestOptions
{
    // The built setup.
    QString SetupFile;
    // Builds a 64-bit setup from the same script into folder (an empty temporary folder) and
    // returns its path, or an empty string with the reason in *error. Asked only when the
    // setup is 32-bit and wine here cannot run 32-bit programs, and on the test's own thread.
    std::function<QString(const QString &folder, QString *error)> Build64Bit;
    // How long the setup, and then the uninstaller, may run before they are ended. A silent
    // setup that waits for an answer would wait for ever.
    int TimeLimitSeconds = 120;
    // Where the template prefix is kept (about 700 MB); empty for this program's cache folder.
    QString CacheFolder;
};

struct TSetupTestProgress
{
    QString Step; // translated
    int Index = 0;
    int Count = 0;
};

struct TSetupTestAvailability
{
    // A setup can be tested here, as far as is known.
    bool Available = false;
    // Whether wine was seen to run programs: a template exists. Without that, Available only
    // says that wine is installed.
    bool Probed = false;
    bool Runs64Bit = false;
    bool Runs32Bit = false;
    // Why no setup can be tested, with what to install; translated. Empty when one can.
    QString Reason;
    QString WineVersion;
};

// The folder the template lives in when the options name none.
QString DefaultSandboxCacheFolder();

// Whether setups can be tested here. Quick: starts no Windows program, and answers from the
// template when there is one.
TSetupTestAvailability SetupTestAvailability(const QString &cacheFolder = {});
// The same, made sure of: makes the template when there is none yet, which takes wine a
// minute or so, and answers from what wine did.
TSetupTestAvailability ProbeSetupTestAvailability(const QString &cacheFolder = {});

// The whole test on the calling thread. progress is called before each step; stop, when set,
// ends the running step and the test soon after.
TSetupTestReport RunSetupTest(const TSetupTestOptions &options,
                              const std::function<void(const TSetupTestProgress &)> &progress = {},
                              const std::atomic<bool> *stop = nullptr);

// The test on a thread of its own, for the window: Start() returns at once, Progress comes
// before each step and Finished once at the end, both on the thread that created the object.
// Deleting the object while a test runs stops it and waits for the end.
class TSetupTest : public QObject
{
    Q_OBJECT

public:
    explicit TSetupTest(QObject *parent = nullptr);
    ~TSetupTest() override;

    // Ignored while a test runs.
    void Start(const TSetupTestOptions &options);
    // Ends the running program and the test soon after; Finished still comes.
    void RequestStop() { m_stop = true; }
    bool IsRunning() const;

signals:
    void Progress(const TSetupTestProgress &progress);
    void Finished(const TSetupTestReport &report);

private:
    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop = false;
    bool m_running = false;
    TSetupTestReport m_report;
};

// A setup started with its window in a throwaway prefix made like a test's, for a person to
// try. The prefix stays until the object is deleted, which ends every program in it and
// removes it. Needs a display.
class TTrialPrefix : public QObject
{
    Q_OBJECT

public:
    explicit TTrialPrefix(QObject *parent = nullptr);
    ~TTrialPrefix() override;

    // Prepares the prefix on a thread of its own (the first time a minute or so) and starts
    // the setup; Started or Failed follows. Only the first call counts.
    void Start(const TSetupTestOptions &options);
    // The prefix's folder once Started has come.
    QString PrefixFolder() const;
    // What the person should know, such as that a 64-bit build is running; translated.
    const QStringList &Notes() const { return m_notes; }

signals:
    void Started();
    // The prefix could not be made or the setup not started; translated.
    void Failed(const QString &reason);
    // The setup's window closed; the prefix stays.
    void SetupFinished(int exitCode);

private:
    void Launch();

    QThread *m_worker = nullptr;
    std::atomic<bool> m_stop = false;
    std::unique_ptr<QTemporaryDir> m_run;
    std::unique_ptr<TWinePrefix> m_prefix;
    QProcess *m_process = nullptr;
    QString m_program;
    QString m_error;
    QStringList m_notes;
};
