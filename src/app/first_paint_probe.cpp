#include "app/first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The first frame may paint only the window's children, which cover it, so every widget of
// the window is watched; the quit waits until that frame is done.
class TQuitAfterFirstPaint : public QObject
{
public:
    explicit TQuitAfterFirstPaint(QWidget *window)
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

void QuitAfterFirstPaint(QWidget *window)
{
    new TQuitAfterFirstPaint(window);
}

void QuitAfterFirstPaintIfAsked(QWidget *window)
{
    if (qEnvironmentVariableIsSet("KELDO_EXIT_AFTER_FIRST_PAINT"))
        QuitAfterFirstPaint(window);
}
