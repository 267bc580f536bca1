#pragma once

// What a setup did to a machine, from a test in a throwaway wine prefix: what it installed,
// what its uninstaller left behind, and what existed before and was changed or removed.

#include <QList>
#include <QString>
#include <QStringList>

// One line of a report section.
struct TReportItem
{
    // A path, "<key> : <value name>" or ".ext".
    QString What;
    // Size, shortcut target, value data, or what changed; translated.
    QString Detail;
    // The test put it there to see whether a setup touches it.
    bool Canary = false;

    friend bool operator==(const TReportItem &, const TReportItem &) = default;
};

// How one program run of the test went.
struct TStepOutcome
{
    enum class TResult
    {
        NotRun,
        Exited,
        TimedOut,
        Stopped,
        Crashed,
        FailedToStart
    };

    QString Name;        // translated: "Setup", "Uninstaller"
    QString CommandLine; // as Windows would show it
    TResult Result = TResult::NotRun;
    int ExitCode = -1; // when it exited
    int TimeLimitSeconds = 0;
    qint64 Milliseconds = 0;
    QString Output; // what wine printed, when anything

    bool Succeeded() const { return Result == TResult::Exited && ExitCode == 0; }
    // "exit code 0 (1.2 s)", "still running after 120 s and ended by the test: ...", ...;
    // translated.
    QString Status() const;
};

struct TSetupTestReport
{
    // The test ran through every step, whatever the setup did.
    bool Completed = false;
    // Everything went well: both programs exited with 0, the uninstaller took away everything
    // the setup made, and nothing that was there before was changed or removed.
    bool Clean = false;
    // One line that says it all, first in Text().
    QString Verdict;
    // What a reader must know to judge the rest: a 64-bit build tested in place of a 32-bit
    // one, why the test could not run, what the test itself did to the machine.
    QStringList Notes;
    QList<TStepOutcome> Steps;

    QList<TReportItem> InstalledFiles;
    QList<TReportItem> InstalledShortcuts;
    QList<TReportItem> InstalledRegistry;
    QList<TReportItem> UninstallEntry;
    QList<TReportItem> FileAssociations;
    // Made by the setup (or the uninstaller) and still there at the end.
    QList<TReportItem> LeftBehind;
    // There before the installation, changed or removed by the setup.
    QList<TReportItem> ChangedBySetup;
    // There before the installation, still changed or gone after the uninstallation.
    QList<TReportItem> ChangedAtEnd;

    // The verdict, the notes, the steps and a section for each list; translated.
    QString Text() const;
};
