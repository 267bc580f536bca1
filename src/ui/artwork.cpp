#include "ui/artwork.h"

#include "ui/colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

using Colour::DarkBlue;
using Colour::LightBlue;

// A transparent square picture of the given size, drawn in a design box of box by box units.
QPixmap Draw(int size, qreal box, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / box, size / box);
    painter.setPen(Qt::NoPen);
    paint(painter);
    return pixmap;
}

} // namespace

QPixmap ParcelPicture(int size)
{
    return Draw(size, 100, [](QPainter &painter) {
        painter.setBrush(DarkBlue);
        painter.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);

        const QPolygonF top{{50, 34}, {80, 48}, {50, 62}, {20, 48}};
        const QPolygonF left{{20, 48}, {50, 62}, {50, 90}, {20, 76}};
        const QPolygonF right{{80, 48}, {50, 62}, {50, 90}, {80, 76}};
        const QPolygonF lid{{44, 10}, {78, 24}, {52, 36}, {18, 22}};
        painter.setBrush(QColor(120, 156, 219));
        painter.drawPolygon(top);
        painter.setBrush(LightBlue);
        painter.drawPolygon(left);
        painter.setBrush(QColor(176, 199, 238));
        painter.drawPolygon(right);
        painter.setBrush(QColor(205, 221, 250));
        painter.drawPolygon(lid);
    });
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ParcelPicture(size));
    return icon;
}

QPixmap ButtonArrow(int size)
{
    return Draw(size, 32, [](QPainter &painter) {
        painter.setBrush(DarkBlue);
        painter.drawEllipse(QRectF(1, 1, 30, 30));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF{{12, 8}, {24, 16}, {12, 24}});
    });
}
