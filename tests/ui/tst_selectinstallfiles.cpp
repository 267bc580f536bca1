/*
 * Drives the install file picker dialog as a user would, with real mouse clicks and key presses,
 * and checks which rows it shows and which records it hands back. A fresh five-record list is
 * built before each test function or data row runs, and most tests open a picker on it, type into
 * the filter, click rows and compare SelectedRows or SelectedFiles. Two kinds of row number are in
 * play: clicks use positions among the rows now shown, while SelectedRows reports positions in the
 * full, unfiltered list. Expected values are therefore tied to the order in which the records are
 * added.
 */
#include "TestSupport.h"
#include "ui/select_install_files.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

// Qt Test runs the private slots as tests, apart from the reserved ones: init runs before each
// test function and data row, and a slot ending in _data supplies the rows for the slot it is
// named after. The plain private helpers below are not run as tests.
class TestSelectInstallFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keepsOrderAndRecords();
    void twoColumns();
    void filter_data();
    void filter();
    void pickFilteredRows_data();
    void pickFilteredRows();
    void filterHidesPickedRows();
    void okOnlyWithSomethingPicked();
    void keyboard();
    void largeList();
    void lookAtIt();

private:
    // Looks the view up by object name and type, so renaming it in the dialog makes this return
    // null and the tests crash on the first use.
    QTreeView *Rows(TfrmSelectInstallFiles &picker)
    {
        return picker.findChild<QTreeView *>("lbFiles");
    }
    QLineEdit *Filter(TfrmSelectInstallFiles &picker)
    {
        return picker.findChild<QLineEdit *>("edFilter");
    }
    QStringList ShownSources(TfrmSelectInstallFiles &picker);
    void Pick(TfrmSelectInstallFiles &picker, const QList<int> &shownRows);

    // The picker is handed the address of this slot, not the list itself. init replaces the list,
    // so a test may alter its records without affecting the next one.
    TInstallFilesSlot m_slot;
};

void TestSelectInstallFiles::init()
{
    // The order and text of these records matter: 0 App.exe, 1 Logo.PNG, 2 readme.txt, 3 icon.png,
    // 4 tool.exe. Changing them changes the expected indexes and filter matches throughout the
    // tests.
    m_slot = std::make_shared<TInstallFiles>();
    for (const auto &[source, directory] :
         QList<std::pair<QString, QString>>{{"/home/me/app/bin/App.exe", "$INSTDIR"},
                                            {"/home/me/app/img/Logo.PNG", "$INSTDIR\\img"},
                                            {"/home/me/app/readme.txt", "$INSTDIR\\docs"},
                                            {"/home/me/app/img/icon.png", "$INSTDIR\\img"},
                                            {"/home/me/app/bin/tool.exe", "$PROGRAMFILES\\Tools"}})
        m_slot->Add(TestSupport::File(source, directory));
}

QStringList TestSelectInstallFiles::ShownSources(TfrmSelectInstallFiles &picker)
{
    QStringList shown;
    const QAbstractItemModel *model = Rows(picker)->model();
    // Reads the model the view displays, so filtered rows are absent. Only the part after the last
    // slash is kept: "/home/me/app/img/Logo.PNG" gives "Logo.PNG".
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString().section('/', -1);
    return shown;
}

// Clicks the rows as shown, the first plainly and the others with Ctrl held.
void TestSelectInstallFiles::Pick(TfrmSelectInstallFiles &picker, const QList<int> &shownRows)
{
    QTreeView *rows = Rows(picker);
    for (qsizetype i = 0; i < shownRows.size(); ++i) {
        // The row number is a position among the rows shown at this moment, so any filter must be
        // typed before this is called. The picker must also be visible, and the row in view, for
        // the click to land on it.
        const QRect cell = rows->visualRect(rows->model()->index(shownRows[i], 0));
        QVERIFY(rows->viewport()->rect().contains(cell.center()));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::NoModifier : Qt::ControlModifier, cell.center());
    }
}

void TestSelectInstallFiles::keepsOrderAndRecords()
{
    m_slot->Items(4)->SourceFile = m_slot->Items(0)->SourceFile; // two identical rows
    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    QCOMPARE(picker.windowTitle(), "Select installation files...");
    QCOMPARE(Rows(picker)->model()->rowCount(), 5);
    QCOMPARE(Rows(picker)->model()->index(4, 0).data().toString(), "/home/me/app/bin/App.exe");
    QCOMPARE(picker.SelectedFiles().Count(), 0);
    Pick(picker, {4, 0}); // out of order
    // The result follows the list, not the clicks: row 4 was clicked first, yet 0 comes first.
    QCOMPARE(picker.SelectedRows(), (QList<qsizetype>{0, 4}));
    const TInstallFiles picked = picker.SelectedFiles();
    QCOMPARE(picked.Count(), 2);
    QCOMPARE(picked.Items(0), m_slot->Items(0));
    // The two rows show the same source, so this would fail if the picker found records by their
    // source text instead of by position.
    QCOMPARE(picked.Items(1), m_slot->Items(4)); // the second of two identical rows

    // An empty list must give an empty view and an empty selection. The slot is declared before
    // its picker and so outlives it.
    TInstallFilesSlot empty = std::make_shared<TInstallFiles>();
    TfrmSelectInstallFiles none(nullptr, &empty);
    QCOMPARE(Rows(none)->model()->rowCount(), 0);
    QCOMPARE(none.SelectedFiles().Count(), 0);
}

void TestSelectInstallFiles::twoColumns()
{
    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    const QAbstractItemModel *model = Rows(picker)->model();
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), "Source file");
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), "Installed as");
    QCOMPARE(model->index(1, 0).data().toString(), "/home/me/app/img/Logo.PNG");
    QCOMPARE(model->index(1, 1).data().toString(), "$INSTDIR\\img\\Logo.PNG");
    QCOMPARE(model->index(4, 1).data().toString(), "$PROGRAMFILES\\Tools\\tool.exe");
    picker.show();
    // Both columns are in view side by side, each given room.
    QHeaderView *header = Rows(picker)->header();
    QVERIFY(header->sectionSize(0) > 150);
    QVERIFY(header->sectionSize(1) > 150);
    // The second column has to start at least 150 pixels before the right edge of the viewport, so
    // a wide column that begins out of sight does not pass.
    QVERIFY(header->sectionViewportPosition(1) + 150 <= Rows(picker)->viewport()->width());
}

void TestSelectInstallFiles::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");

    // Typing an empty string sends no keys, so this row checks the unfiltered list and its order.
    QTest::newRow("nothing typed")
        << "" << QStringList{"App.exe", "Logo.PNG", "readme.txt", "icon.png", "tool.exe"};
    QTest::newRow("any case") << ".png" << QStringList{"Logo.PNG", "icon.png"};
    QTest::newRow("upper case typed") << "APP.EXE" << QStringList{"App.exe"};
    // "docs" occurs only in the target folder of readme.txt, which shows that the second column is
    // searched as well as the first.
    QTest::newRow("installed folder only") << "docs" << QStringList{"readme.txt"};
    QTest::newRow("installed variable") << "$programfiles" << QStringList{"tool.exe"};
    QTest::newRow("inside the source") << "/bin/" << QStringList{"App.exe", "tool.exe"};
    // The star is matched as an ordinary character, and no row contains one, so nothing is shown.
    QTest::newRow("not a pattern") << "*.png" << QStringList{};
    QTest::newRow("no match") << "zzz" << QStringList{};
}

void TestSelectInstallFiles::filter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);

    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    QTest::keyClicks(Filter(picker), typed);
    QCOMPARE(ShownSources(picker), shown);
    // Taking the text away shows every row again.
    Filter(picker)->clear();
    QCOMPARE(Rows(picker)->model()->rowCount(), 5);
}

void TestSelectInstallFiles::pickFilteredRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QList<qsizetype>>("picked");

    // "png" leaves Logo.PNG and icon.png as shown rows 0 and 1, which are rows 1 and 3 of the full
    // list. Clicking them in reverse still gives 1, 3.
    QTest::newRow("pngs") << "png" << QList<int>{1, 0} << QList<qsizetype>{1, 3};
    QTest::newRow("second png only") << "png" << QList<int>{1} << QList<qsizetype>{3};
    QTest::newRow("installed folder") << "tools" << QList<int>{0} << QList<qsizetype>{4};
    QTest::newRow("exes") << ".exe" << QList<int>{1} << QList<qsizetype>{4};
}

void TestSelectInstallFiles::pickFilteredRows()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, clicked);
    QFETCH(QList<qsizetype>, picked);

    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    QTest::keyClicks(Filter(picker), typed);
    Pick(picker, clicked);
    QCOMPARE(picker.SelectedRows(), picked);
    const TInstallFiles files = picker.SelectedFiles();
    QCOMPARE(files.Count(), picked.size());
    // Each returned record must be the one at the matching place in the full list, which proves
    // the shown row was mapped back.
    for (qsizetype i = 0; i < picked.size(); ++i)
        QCOMPARE(files.Items(i), m_slot->Items(picked[i]));
}

void TestSelectInstallFiles::filterHidesPickedRows()
{
    // What the filter hides is not picked: the user gets only rows they can see selected.
    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    Pick(picker, {0, 1, 3});
    QCOMPARE(picker.SelectedRows(), (QList<qsizetype>{0, 1, 3}));
    // "img" keeps rows 1 and 3, so row 0 drops out of the selection without being clicked again.
    QTest::keyClicks(Filter(picker), "img");
    QCOMPARE(picker.SelectedRows(), (QList<qsizetype>{1, 3}));
}

void TestSelectInstallFiles::okOnlyWithSomethingPicked()
{
    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    auto *ok = picker.findChild<QPushButton *>("btnOk");
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(&picker, Qt::Key_Return); // the default button, disabled, does nothing
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    // A dialog that has not been closed also reports Rejected, so only its visibility shows that
    // Return left it open.
    QVERIFY(picker.isVisible());

    Pick(picker, {1});
    QVERIFY(ok->isEnabled());
    QTest::keyClicks(Filter(picker), "exe"); // the picked row is filtered away
    QCOMPARE(picker.SelectedRows(), QList<qsizetype>{});
    QVERIFY(!ok->isEnabled());
    Pick(picker, {0});
    QVERIFY(ok->isEnabled());
    // The button has to follow the selection itself, not just clicks and filter changes.
    Rows(picker)->clearSelection();
    QVERIFY(!ok->isEnabled());
    // "exe" is still typed, so shown row 1 is tool.exe, row 4 of the full list. That selection
    // must remain readable after the dialog is accepted.
    Pick(picker, {1});
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.SelectedRows(), QList<qsizetype>{4});
}

void TestSelectInstallFiles::keyboard()
{
    TfrmSelectInstallFiles picker(nullptr, &m_slot);
    picker.show();
    picker.activateWindow();
    // Keyboard focus and access keys work only in an active window, so the test waits for
    // activation before sending keys.
    QVERIFY(QTest::qWaitForWindowActive(&picker));

    // Every button and label that names a field has its own access key.
    QStringList keys;
    for (QPushButton *button : picker.findChildren<QPushButton *>())
        keys << QKeySequence::mnemonic(button->text()).toString();
    keys << QKeySequence::mnemonic(picker.findChild<QLabel *>("lbFilter")->text()).toString();
    QCOMPARE(keys.size(), 3);
    // A text without an access key yields an empty string. This is checked before duplicates are
    // removed; the unchanged count then proves the three keys differ.
    QVERIFY(!keys.contains(QString()));
    keys.removeDuplicates();
    QCOMPARE(keys.size(), 3);

    // Focus is moved off the filter first, so that Alt+F has to bring it back.
    Rows(picker)->setFocus();
    QTest::keyClick(&picker, Qt::Key_F, Qt::AltModifier);
    QVERIFY(Filter(picker)->hasFocus());
    QTest::keyClicks(Filter(picker), "exe");
    QTest::keyClick(Filter(picker), Qt::Key_Down);
    QVERIFY(Rows(picker)->hasFocus());
    // Down from the filter lands on the first shown row and Shift+Down extends to the second. With
    // "exe" typed these are rows 0 and 4.
    QTest::keyClick(Rows(picker), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(picker.SelectedRows(), (QList<qsizetype>{0, 4}));
    QTest::keyClick(Rows(picker), Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
}

void TestSelectInstallFiles::largeList()
{
    TInstallFilesSlot large = std::make_shared<TInstallFiles>();
    // Each set holds 1000 items and every tenth item is a png: 777 becomes set0/item777.dat and
    // 7770 becomes set7/item7770.png.
    for (int i = 0; i < 100000; ++i)
        large->Add(TestSupport::File(QString("/data/project/assets/set%1/item%2.%3")
                                         .arg(i / 1000)
                                         .arg(i)
                                         .arg(i % 10 ? "dat" : "png"),
                                     QString("$INSTDIR\\set%1").arg(i / 1000)));
    TfrmSelectInstallFiles picker(nullptr, &large);
    picker.show();
    QTest::keyClicks(Filter(picker), "item777");
    // item777 and item7770 to item7779, item77700 to item77799
    QCOMPARE(Rows(picker)->model()->rowCount(), 1 + 10 + 100);
    // Shown row 0 is item777, row 1 is item7770 and row 2 is item7771, hence 777 and 7771.
    Pick(picker, {0, 2});
    QCOMPARE(picker.SelectedRows(), (QList<qsizetype>{777, 7771}));
    // setText replaces "item777" in one step. One item in ten is a png, so 100000 rows leave
    // 10000, matched despite the upper case.
    Filter(picker)->setText(".PNG");
    QCOMPARE(Rows(picker)->model()->rowCount(), 10000);
}

void TestSelectInstallFiles::lookAtIt()
{
    TInstallFilesSlot files = std::make_shared<TInstallFiles>();
    for (int i = 0; i < 60; ++i)
        files->Add(TestSupport::File(QString("/tmp/artwork/%1/picture%2.%3")
                                         .arg(i % 3 ? "icons" : "banners")
                                         .arg(i)
                                         .arg(i % 4 ? "png" : "svg"),
                                     QString("$INSTDIR\\%1").arg(i % 3 ? "icons" : "banners")));
    TfrmSelectInstallFiles picker(nullptr, &files);
    picker.show();
    QTest::keyClicks(Filter(picker), ".png");
    Pick(picker, {1, 3});
    // Leaves a picture of the filtered dialog with two rows selected in the temporary folder, for
    // a person to look at. The test itself checks only that the image was saved.
    QVERIFY(picker.grab().save(QDir::temp().filePath("keldo_picker.png")));
}

// Supplies main, which creates the application object and runs the tests. The moc include after it
// is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestSelectInstallFiles)
#include "tst_selectinstallfiles.moc"
