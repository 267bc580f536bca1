#include "ui/artwork.h"

#include "ui/colours.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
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

namespace {

// The program's icon, each size drawn the first time a window system asks for it: drawing all
// of them up front cost the start a few milliseconds, mostly for the largest, which only some
// desktops ever show. What is drawn goes into an ordinary icon, which picks among the sizes and
// makes the disabled and selected looks as any other icon does.
class TParcelIconEngine : public QIconEngine
{
public:
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = actualSize(size, mode, state).width();
        if (side <= 0)
            return {};
        if (!m_drawn.availableSizes().contains(QSize(side, side)))
            m_drawn.addPixmap(ParcelPicture(side));
        return m_drawn.pixmap(QSize(side, side), 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        QRect target(QPoint(), picture.deviceIndependentSize().toSize());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }

    // The sizes that desktops that list them take, as a set of pictures would offer.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine *clone() const override { return new TParcelIconEngine(*this); }

private:
    QIcon m_drawn;
};

} // namespace

QIcon ApplicationIcon()
{
    // One engine for the application and its windows, so that no size is drawn twice.
    static const QIcon icon(new TParcelIconEngine);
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
