// Program start: title, translations, the main window, the event loop.

#include "ScriptText.h"
#include "artwork.h"
#include "mainForm.h"
#include "translations.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// For start-up timing: the program quits as soon as its window has painted once. The first
// frame may paint only the window's children, which cover it, so every widget of the window
// is watched; the quit waits until that frame is done.
class TExitAfterFirstPaint : public QObject
{
public:
    explicit TExitAfterFirstPaint(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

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
    if (qEnvironmentVariableIsSet("KELDO_EXIT_AFTER_FIRST_PAINT"))
        new TExitAfterFirstPaint(window.get());
    window->show();
    return QApplication::exec();
}
