// The program's own pictures.

#include "ui/artwork.h"

#include <QImage>
#include <QTest>

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void iconDrawsEachSizeOnceWhenAsked();
};

void TestArtwork::iconDrawsEachSizeOnceWhenAsked()
{
    const QIcon icon = ApplicationIcon();
    QVERIFY(!icon.isNull());
    // Window systems that list the sizes find the usual ones.
    QList<QSize> usual;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        usual << QSize(side, side);
    QCOMPARE(icon.availableSizes(), usual);
    for (const int side : {16, 40, 256}) {
        // Drawn at the size asked for, not scaled from a neighbour.
        const QPixmap pixmap = icon.pixmap(QSize(side, side), 1.0);
        QCOMPARE(pixmap.size(), QSize(side, side));
        QCOMPARE(pixmap.toImage(), ParcelPicture(side).toImage());
        // Drawn once: the application's icon and the window's share what is drawn.
        QCOMPARE(ApplicationIcon().pixmap(QSize(side, side), 1.0).cacheKey(), pixmap.cacheKey());
    }
    // A wider request gets the square that fits; a disabled icon is greyed, not left out.
    QCOMPARE(icon.actualSize(QSize(64, 32)), QSize(32, 32));
    const QPixmap disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled);
    QCOMPARE(disabled.size(), QSize(32, 32));
    QVERIFY(disabled.toImage() != icon.pixmap(QSize(32, 32), 1.0).toImage());
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
