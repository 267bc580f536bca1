// The least a Qt Widgets program does before its window is on the screen: an application and
// one window, which quits once it has painted. keldo_bench sets the program's start-up beside
// this one's.

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class TQuitAfterPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(964, 618);
    TQuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
