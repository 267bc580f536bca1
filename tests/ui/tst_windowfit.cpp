// The window on a small screen, at the scaling CTest sets (QT_SCALE_FACTOR) and in German:
// everything the user needs to move through the wizard lies inside the visible window.

#include "ScriptedDialogs.h"
#include "app/translations.h"
#include "ui/mainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

// Shows the real main window and measures its widgets in window coordinates. VisibleRect is the
// yardstick: a button passes when its visible part equals its full rectangle, so one cut by a
// window edge or a scrolling page fails. The screen size is checked first; after that each test
// builds its own window and leaves pictures in the temporary folder. Translators are shared
// through the application, so a test that installs one also takes it off again at its end.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensCentredInsideTheScreen();
    void everyTabReachable_data();
    void everyTabReachable();
    void pageButtonsInsideWindow_data();
    void pageButtonsInsideWindow();

private:
    // The part of the widget the user can see: inside the window and not cut off by a
    // scrolling page; empty when none is.
    static QRect VisibleRect(const QWidget *widget, const QWidget *window);
    static QString ScaleName();
    void Grab(QWidget *window, const QString &name);

    TScriptedDialogs m_dialogs;
};

// Qt Test runs this first and skips the other tests when it fails, as they would measure on
// another screen. A factor of 1.25 expects 1024 by 720, 1.5 expects 853 by 600 after rounding, and
// an unset variable counts as 1.
void TestWindowFit::initTestCase()
{
    // A laptop screen: 1280 by 900 pixels; the scale factor shrinks it in window units.
    const QSize logical = QApplication::primaryScreen()->size();
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(logical, (QSizeF(1280, 900) / scale).toSize());
}

// The window must be an ancestor of the widget, as mapTo requires. The full rectangle is cut down
// by the viewport of each scroll area on the way up, then by the window. A button at x 260, 100
// wide, in a viewport 300 wide starting at 0 comes back 40 wide.
QRect TestWindowFit::VisibleRect(const QWidget *widget, const QWidget *window)
{
    if (!widget->isVisible())
        return {};
    QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent)) {
            const QWidget *viewport = area->viewport();
            visible &= QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
        }
    }
    return visible & window->rect();
}

QString TestWindowFit::ScaleName()
{
    return QString::number(qRound(qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble() * 100));
}

// Pending layout and paint events come first, so the picture shows the present state. At a factor
// of 1.25, "start" becomes keldo_fit_start_125.png.
void TestWindowFit::Grab(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    window->grab().save(QDir::temp().filePath("keldo_fit_" + name + "_" + ScaleName() + ".png"));
}

void TestWindowFit::opensCentredInsideTheScreen()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(window.frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    // Centred: the space left and right, and above and below, differs by no more than what
    // the window system's frame, unknown before the window is shown, could change.
    const QRect frame = window.frameGeometry();
    // right() and bottom() name the last pixel inside a rectangle; both operands do so, hence the
    // difference is the exact gap. A frame 964 wide at 30 in an area 1024 wide leaves 30 on each
    // side.
    const int left = frame.left() - area.left(), right = area.right() - frame.right();
    const int above = frame.top() - area.top(), below = area.bottom() - frame.bottom();
    QVERIFY2(qAbs(left - right) <= 10, qPrintable(QString("%1 | %2").arg(left).arg(right)));
    QVERIFY2(qAbs(above - below) <= 40, qPrintable(QString("%1 | %2").arg(above).arg(below)));
    // Whichever is smaller: the designed size or what the screen has room for.
    QVERIFY(window.width() <= 964 && window.height() <= 663);
    // Keeps the window from passing by opening needlessly small: an area 1024 wide demands the
    // full 964, one 853 wide at least 813.
    QVERIFY(window.width() >= std::min(964, area.width() - 40));
    for (const char *name : {"tbMain", "btnPrevious", "btnNext"}) {
        const auto *widget = window.findChild<QWidget *>(name);
        QCOMPARE(VisibleRect(widget, &window),
                 QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    }
    Grab(&window, "start");
}

void TestWindowFit::everyTabReachable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("smallest");

    QTest::newRow("English, opening size") << "" << false;
    QTest::newRow("English, smallest size") << "" << true;
    QTest::newRow("German, opening size") << "de" << false;
    QTest::newRow("German, smallest size") << "de" << true;
}

void TestWindowFit::everyTabReachable()
{
    QFETCH(QString, language);
    QFETCH(bool, smallest);

    // Installed before the window is built, so that its texts are looked up in German from the
    // start.
    if (!language.isEmpty())
        QVERIFY(InstallTranslations(*qApp, language));
    TfrmMain window;
    window.show();
    if (smallest)
        window.resize(window.minimumSize());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    auto *tabs = window.findChild<QTabBar *>("tbMain");
    auto *pages = window.findChild<QStackedWidget *>("plMainView");
    // Proves that the language took effect; otherwise a German row could measure English texts.
    QCOMPARE(tabs->tabText(tabs->count() - 1), language.isEmpty() ? "Finish" : "Abschluss");
    Grab(&window, "tabs_" + (language.isEmpty() ? QString("en") : language) +
                      (smallest ? "_smallest" : "_opening"));

    for (const char *name : {"btnPrevious", "btnNext"}) {
        const auto *button = window.findChild<QWidget *>(name);
        const QRect rect(button->mapTo(&window, QPoint(0, 0)), button->size());
        QCOMPARE(VisibleRect(button, &window), rect);
        // The tab bar does not run into the buttons.
        QVERIFY(!VisibleRect(tabs, &window).intersects(rect));
    }
    // Every tab is clicked where it is drawn, scrolling the bar with its own buttons as a
    // user would when the tab is out of sight.
    const QRect bar = VisibleRect(tabs, &window);
    // From the last tab to the first, so a bar too narrow for its tabs must be scrolled to the far
    // end and back.
    for (int i = tabs->count() - 1; i >= 0; --i) {
        // The tab's position is read anew in each round because scrolling moves it. The limit of
        // one round per tab keeps the search from running forever.
        for (int scroll = 0; scroll < tabs->count(); ++scroll) {
            const QRect tab(tabs->mapTo(&window, tabs->tabRect(i).topLeft()),
                            tabs->tabRect(i).size());
            // The width condition keeps a tab squeezed to a sliver from counting as reachable.
            if (bar.contains(tab.center()) && tab.width() > tabs->fontMetrics().height())
                break;
            const QList<QToolButton *> arrows = tabs->findChildren<QToolButton *>();
            QToolButton *arrow = nullptr;
            for (QToolButton *candidate : arrows) {
                // True when both comparisons agree. With the bar's centre at 400 and the tab's at
                // 700, both are false for a right arrow, so that arrow is the one to press.
                const bool towardsTab = (candidate->arrowType() == Qt::LeftArrow) ==
                                        (tab.center().x() < bar.center().x());
                if (towardsTab && candidate->isEnabled() &&
                    bar.contains(VisibleRect(candidate, &window)) &&
                    !VisibleRect(candidate, &window).isEmpty())
                    arrow = candidate;
            }
            QVERIFY2(arrow, qPrintable("no way to tab " + tabs->tabText(i)));
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QCOMPARE(tabs->currentIndex(), i);
        QCOMPARE(pages->currentIndex(), i);
        // Selecting a tab can scroll the bar, so its position is checked again after the click.
        QVERIFY(bar.contains(tabs->mapTo(&window, tabs->tabRect(i).center())));
    }
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestWindowFit::pageButtonsInsideWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

void TestWindowFit::pageButtonsInsideWindow()
{
    QFETCH(QString, language);

    if (language == "de")
        QVERIFY(InstallTranslations(*qApp, language));
    TfrmMain window;
    window.show();
    window.resize(window.minimumSize());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabBar *>("tbMain");
    // Gathered over all pages, so that one run names every button and label that does not fit.
    QStringList outside;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QWidget *shown = window.findChild<QStackedWidget *>("plMainView")->currentWidget();
        Grab(&window, language + '_' + shown->objectName());
        for (QPushButton *button : shown->findChildren<QPushButton *>()) {
            // VisibleRect gives an empty rectangle for a button the page itself hides, which would
            // be reported as outside.
            if (!button->isVisibleTo(shown))
                continue;
            const QRect rect(button->mapTo(&window, QPoint(0, 0)), button->size());
            if (VisibleRect(button, &window) != rect)
                outside << shown->objectName() + ": " + button->objectName();
        }
        // A wrapped text has the lines it needs at its width, none cut off.
        for (QLabel *label : shown->findChildren<QLabel *>()) {
            // A label 32 high whose text needs 48 at its present width is reported.
            if (label->isVisibleTo(shown) && label->wordWrap() && !label->text().isEmpty() &&
                label->height() < label->heightForWidth(label->width()))
                outside << shown->objectName() + ": " + label->objectName() + " (cut)";
        }
    }
    // Done before the final check, which returns on failure and would leave German installed for
    // whatever runs next.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
