#pragma once

// Wine on this machine and the prefixes the tests run in. A prefix of a test is always a folder
// of its own, never the user's ~/.wine, and it is cut off from this machine's files: no drive
// letter but C:, no profile folder linked to the home folder. Making a prefix takes wine about a
// minute, so one is made once, as a template in the cache folder, and copied for every test.

#include "sandbox/SetupTestReport.h"

#include <QProcessEnvironment>
#include <QString>

#include <atomic>
#include <optional>

// What kind of program a file is, from its PE header.
enum class TExecutableKind
{
    NotWindows,
    X86,
    Amd64,
    Other
};
TExecutableKind ExecutableKind(const QString &path);

struct TWineTools
{
    QString Wine;
    QString Server;
    // As `wine --version` prints it; a template is made for one version.
    QString Version;
    // Why wine cannot be used here, with how to install it; translated. Empty when it can.
    QString Problem;
};

// Looks for wine and its server on the PATH.
TWineTools LocateWine();

// One program run inside a prefix.
struct TWineRun
{
    TStepOutcome::TResult Result = TStepOutcome::TResult::NotRun;
    int ExitCode = -1;
    qint64 Milliseconds = 0;
    QString Output;
    // Why it could not be started.
    QString Error;
    // Run without a display, the program (or one it started) tried to open a window.
    bool TriedToShowWindow = false;
};

// Whether wine's output, from a run without a display, shows that a program other than wine's
// own desktop tried to open a window.
bool TriedToShowWindow(const QString &output);

class TWinePrefix
{
public:
    // folder: the prefix; home: an empty folder that stands in for the home folder, so that
    // nothing wine does on behalf of a program reaches the user's own.
    TWinePrefix(TWineTools tools, QString folder, QString home);

    const QString &Folder() const { return m_folder; }
    const TWineTools &Tools() const { return m_tools; }
    // Where a Windows path on C: lies on this machine; empty for other drives.
    QString HostPath(const QString &windowsPath) const;

    // The environment of every process of the prefix: no debug output, no offer to install
    // Mono or Gecko, no menu entries, file types or browser started on this machine. Without
    // a display no window can appear, which is what a silent run wants.
    QProcessEnvironment Environment(bool display) const;
    // Runs `wine arguments...` and waits for it. At the time limit or on a stop request every
    // process of the prefix is ended.
    TWineRun Run(const QStringList &arguments, int timeLimitSeconds,
                 const std::atomic<bool> *stop = nullptr, bool display = false) const;
    // Waits until every process of the prefix has ended, such as the copy of itself that an
    // uninstaller starts; at the time limit or on a stop request it ends them. Returns whether
    // they ended by themselves.
    bool WaitAll(int timeLimitSeconds, const std::atomic<bool> *stop = nullptr) const;
    // Ends every process of the prefix and its wine server, which writes the registry files
    // as it ends; returns when it has ended.
    void EndAll() const;

private:
    // Ends what is left of the prefix's processes once its server has quit.
    void KillLeftovers() const;

    TWineTools m_tools;
    QString m_folder;
    QString m_home;
};

// Cuts a prefix off from this machine: removes every drive letter but C: and turns each link
// that leads out of the prefix (wine links Desktop, Documents, Music, Pictures, Videos,
// Downloads and Templates to the home folder) into an empty folder.
void IsolatePrefix(const QString &folder);

struct TWineTemplate
{
    QString Folder; // the template's prefix
    QString WineVersion;
    bool Runs64Bit = false;
    bool Runs32Bit = false;
    // Wine's own files in the template, which copies link to rather than copy: a line each
    // with size, modification time (milliseconds since the epoch) and path below the prefix,
    // separated by tabs, as the template has them.
    QString SharedListFile;
    // The template recorded as TakeSnapshot() records a prefix, when it was; a copy shows the
    // same.
    QString SnapshotFile;
};

// The template cached for this wine, when there is one; starts nothing.
std::optional<TWineTemplate> CachedTemplate(const QString &cacheFolder, const TWineTools &tools);
// The cached template, made first when there is none for this wine: a minute or so. Several
// processes may ask at once; one makes it while the others wait.
std::optional<TWineTemplate> PrepareTemplate(const QString &cacheFolder, const TWineTools &tools,
                                             const std::atomic<bool> *stop, QString *error);
// Copies the template's prefix into folder, modification times included. With shareWineFiles,
// wine's own DLLs and programs (nine tenths of the prefix's size) become hard links to the
// template's instead of copies, which makes the copy take a tenth of the time; DamagedSharedFiles()
// tells afterwards whether a program wrote into one of them.
bool CopyTemplate(const TWineTemplate &model, const QString &folder, bool shareWineFiles,
                  QString *error);
// The shared files whose size or modification time is no longer what the template recorded.
QStringList DamagedSharedFiles(const TWineTemplate &model);
// Removes the template, so that the next test makes a new one.
void DiscardTemplate(const TWineTemplate &model);
