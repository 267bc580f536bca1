// The least a Qt Widgets program does before its window is on the screen: an application and
// one window, which quits once it has painted. keldo_bench sets the program's start-up beside
// this one's.

#include "app/first_paint_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(964, 618);
    QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
