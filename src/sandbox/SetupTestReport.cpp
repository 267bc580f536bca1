/*
 * Turns the finished record of a test into translated plain text for a person to read. Text() puts
 * the verdict first, then the notes and the steps, asking each step for its Status(), and closes
 * with one section per list of findings. Nothing here changes the report, so the text can be made
 * again at will.
 */
#include "sandbox/SetupTestReport.h"

#include "sandbox/SandboxTexts.h"

#include <QLocale>

namespace {

// One decimal in the system's number format: 1234 ms gives "1.2 s", or "1,2 s" where the decimal
// mark is a comma.
QString Seconds(qint64 milliseconds)
{
    return sandbox::tr("%1 s").arg(QLocale::system().toString(milliseconds / 1000.0, 'f', 1));
}

void AddSection(QString &text, const QString &title, const QList<TReportItem> &items)
{
    // The leading line break makes the blank line between sections, as the text so far already
    // ends with one.
    text += u'\n' + title + QStringLiteral(" (") + QString::number(items.size()) +
            QStringLiteral("):\n");
    if (items.isEmpty())
        text += QStringLiteral("  ") + sandbox::tr("none") + u'\n';
    for (const TReportItem &item : items) {
        text += QStringLiteral("  ") + item.What;
        if (!item.Detail.isEmpty())
            text += u' ' + item.Detail;
        if (item.Canary)
            text += u' ' + sandbox::tr("[placed there by the test]");
        text += u'\n';
    }
}

} // namespace

QString TStepOutcome::Status() const
{
    switch (Result) {
    case TResult::NotRun:
        return sandbox::tr("not run");
    case TResult::Exited:
        return sandbox::tr("exit code %1 (%2)").arg(ExitCode).arg(Seconds(Milliseconds));
    case TResult::TimedOut:
        // Names the limit, not the measured time, which also includes ending the program.
        return sandbox::tr("still running after %1 s and ended by the test: it probably waited "
                           "for input that a silent run cannot give")
            .arg(TimeLimitSeconds);
    case TResult::Stopped:
        return sandbox::tr("ended because the test was stopped");
    case TResult::Crashed:
        return sandbox::tr("crashed (%1)").arg(Seconds(Milliseconds));
    case TResult::FailedToStart:
        return sandbox::tr("could not be started");
    }
    // Reached only if Result holds none of the enumerators.
    return {};
}

QString TSetupTestReport::Text() const
{
    QString text = Verdict + u'\n';
    if (!Notes.isEmpty()) {
        text += u'\n' + sandbox::tr("Notes:") + u'\n';
        for (const QString &note : Notes)
            text += QStringLiteral("  - ") + note + u'\n';
    }
    if (!Steps.isEmpty()) {
        text += u'\n' + sandbox::tr("Steps:") + u'\n';
        for (const TStepOutcome &step : Steps) {
            text += QStringLiteral("  ") + step.Name + QStringLiteral(": ") + step.Status() + u'\n';
            if (!step.CommandLine.isEmpty())
                text += QStringLiteral("    ") + step.CommandLine + u'\n';
            // Wine's output matters only for explaining a failure; trimming keeps split() from
            // adding an empty last line.
            if (!step.Succeeded() && !step.Output.trimmed().isEmpty()) {
                for (const QString &line : step.Output.trimmed().split(u'\n'))
                    text += QStringLiteral("    | ") + line + u'\n';
            }
        }
    }
    // An unfinished test has incomplete lists, and a section saying "none" would read as a
    // finding.
    if (!Completed)
        return text;
    AddSection(text, sandbox::tr("Installed files and folders"), InstalledFiles);
    AddSection(text, sandbox::tr("Shortcuts"), InstalledShortcuts);
    AddSection(text, sandbox::tr("Registry values"), InstalledRegistry);
    AddSection(text, sandbox::tr("Uninstall entry"), UninstallEntry);
    AddSection(text, sandbox::tr("File associations"), FileAssociations);
    AddSection(text, sandbox::tr("Left behind after uninstalling"), LeftBehind);
    AddSection(text, sandbox::tr("There before, changed or removed by the setup"), ChangedBySetup);
    AddSection(text, sandbox::tr("There before, still changed or missing after uninstalling"),
               ChangedAtEnd);
    return text;
}
