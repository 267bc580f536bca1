#include "app/first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// The first frame may paint only the window's children, which cover it, so every widget of
// the window is watched; the quit waits until that frame is done. The moment the frame is done
// goes to standard output first, on the system's monotonic clock, so that a timer in another
// process can leave the program's teardown out.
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
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window) {
            m_painted = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf("%lld\n",
                                static_cast<long long>(std::chrono::nanoseconds(now).count()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    bool m_painted = false;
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
