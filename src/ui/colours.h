#pragma once

// The program's two colours: light blue for backgrounds, dark blue for texts, tabs and lines.
// Style sheets take them through Css(), so that a change of shade is made here alone.

#include <QColor>
#include <QString>

namespace Colour {
inline const QColor LightBlue(231, 240, 255);
inline const QColor DarkBlue(44, 85, 154);

inline QString Css(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}
} // namespace Colour
