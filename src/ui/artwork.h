#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that they scale to any screen: an opened parcel
// (the program's icon) and the arrow on the large buttons.
QPixmap ParcelPicture(int size);
QIcon ApplicationIcon();
QPixmap ButtonArrow(int size);
