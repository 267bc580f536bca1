// Program start: title, translations, then either a build without a window or the main window
// and its event loop.

#include "app/command_line.h"
#include "app/first_paint_probe.h"
#include "app/translations.h"
#include "nsis/ScriptText.h"
#include "ui/artwork.h"
#include "ui/mainForm.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("KeldoCreator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELDO_VERSION));
}

// A build without a window needs no display: it runs on a plain core application.
int RunWithoutWindow(int argc, char *argv[], TCommandLine &commandLine)
{
#ifdef Q_OS_WIN
    // A program without a console of its own writes into the one it was started from, unless
    // its output is already sent somewhere, as a pipeline does.
    if (!GetStdHandle(STD_OUTPUT_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
    QCoreApplication app(argc, argv);
    NameTheProgram();
    InstallTranslations(app, RequestedLanguage(QCoreApplication::arguments()));
    return commandLine.Run();
}

QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    TCommandLine commandLine(Arguments(argc, argv));
    // A command line that cannot be read is said without a window as well.
    if (!commandLine.WantsWindow())
        return RunWithoutWindow(argc, argv, commandLine);

    QApplication app(argc, argv);
    NameTheProgram();
    // No display name: the platform would add it to every title, and the window's titles
    // name the program themselves ("project.nsi - KeldoCreator").
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations(app, RequestedLanguage(QCoreApplication::arguments()));
    // The toolkit has taken its own options (such as -platform); the rest must be ours.
    if (!TCommandLine(QCoreApplication::arguments()).AcceptedForWindow())
        return ExitCode::Usage;

    std::unique_ptr<TfrmMain> window;
    try {
        window = std::make_unique<TfrmMain>(nullptr, TfrmMain::TOpening::FirstFrameFirst);
    } catch (const EFileError &error) {
        const QString text =
            QCoreApplication::translate("main", "KeldoCreator cannot start without its base "
                                                "template.") +
            QStringLiteral("\n\n") + error.Message();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        // Without a screen nobody could close the box.
        const QString platform = QGuiApplication::platformName();
        if (platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
        return 1;
    }
    QuitAfterFirstPaintIfAsked(window.get());
    window->show();
    return QApplication::exec();
}
