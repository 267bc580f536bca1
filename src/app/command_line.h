#pragma once

// The program's command line: the options of the window, and a build or check of a saved
// project without any window, for build pipelines and machines without a display.

#include <QCommandLineParser>
#include <QStringList>

class QCoreApplication;

// What a run without a window ends with; each outcome has its own code so that a pipeline can
// tell them apart.
namespace ExitCode {
constexpr int Built = 0;
constexpr int Usage = 1;      // an unknown option, a missing or unreadable file
constexpr int Refused = 2;    // the project holds values the wizard would refuse
constexpr int NoCompiler = 3; // makensis was not found
constexpr int Failed = 4;     // makensis (or a command it runs) failed
constexpr int TestFound = 5;  // the setup test found what the setup left behind or touched
constexpr int Untested = 6;   // the setup could not be tested, such as without wine
} // namespace ExitCode

class TCommandLine
{
public:
    // Reads the arguments (the program's name first). Nothing is printed yet.
    explicit TCommandLine(const QStringList &arguments);

    // Whether the arguments ask for the window, rather than for a build, a check, help or the
    // version. A window's arguments are read again once the toolkit has taken its own.
    bool WantsWindow() const { return m_wantsWindow; }
    // For the window: says what is wrong with the arguments on standard error and answers
    // false when they cannot be used.
    bool AcceptedForWindow();

    // Runs what the arguments ask for without a window and answers the exit code.
    int Run();

private:
    int Fail(int code, const QString &message) const;
    int Check(const QString &projectFile, bool build);
    int Test(const QString &setup, const QStringList &script, const QString &folder);

    QCommandLineParser m_parser;
    bool m_parsed = false;
    bool m_wantsWindow = true;
};
