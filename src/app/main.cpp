// Program start: title, translations, the main window, the event loop.

#include "app/first_paint_probe.h"
#include "app/translations.h"
#include "nsis/ScriptText.h"
#include "ui/artwork.h"
#include "ui/mainForm.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeldoCreator"));
    // No display name: the platform would add it to every title, and the window's titles
    // name the program themselves ("project.nsi - KeldoCreator").
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations(app, RequestedLanguage(QCoreApplication::arguments()));

    std::unique_ptr<TfrmMain> window;
    try {
        window = std::make_unique<TfrmMain>();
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
