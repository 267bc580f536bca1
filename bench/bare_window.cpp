// The least a Qt Widgets program with text does before its window is on the screen: an
// application and one window holding a label and a line edit, so that it sets up its fonts and
// style as any window with text does, and quits once it has painted. keldo_bench sets the
// program's start-up beside this one's.

#include "app/first_paint_probe.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QFormLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *label = new QLabel(QStringLiteral("&Name:"), &window);
    label->setBuddy(field);
    layout->addRow(label, field);
    window.resize(964, 618);
    QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
