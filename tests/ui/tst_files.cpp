/*
 * Tests the wizard page that lists the files to install, by working its widgets and comparing the
 * list behind them. Before each test function and each of its data rows, init() builds a new list,
 * window and page, and cleanup() destroys the window, so runs share little beyond the temporary
 * folder m_dir. A test fills the list directly and calls ValuesToControls(), or lets clicks, keys,
 * drops and scripted dialog answers do it. It then reads the list, the grid, the path tool's
 * fields and the reason labels. The page holds the address of m_slot, not the list itself, so a
 * test can put another list in the slot and refresh the page.
 */
#include "GermanCatalogue.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "ui/files.h"
#include "ui/mainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using TestSupport::MakeFile;

// Pairs of rows: mouse clicks (row, modifiers) or selection ranges (top, bottom).
using RowPairs = QList<std::pair<int, int>>;

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the test of the same name, which then runs once for each row.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void folderImport();
    void addFilesTwice();
    void pathToolSplit_data();
    void pathToolSplit();
    void descriptionIgnoresCase();
    void applyOverTwoRanges();
    void deleteOverTwoRanges();
    void keysOnTheGrid();
    void pathToolRefuses_data();
    void pathToolRefuses();
    void pathToolNormalises_data();
    void pathToolNormalises();
    void filesThatCannotBeBuilt_data();
    void filesThatCannotBeBuilt();
    void namesMakensisWouldRead_data();
    void namesMakensisWouldRead();
    void targetsOfTheProject_data();
    void targetsOfTheProject();
    void deleteKeyAfterMenu_data();
    void deleteKeyAfterMenu();
    void ctrlMovesSelection_data();
    void ctrlMovesSelection();
    void clicksKeepSelection_data();
    void clicksKeepSelection();
    void deleteSelectsNextRow_data();
    void deleteSelectsNextRow();
    void addedRowsSelected();
    void dragAndDrop();
    void shortenPaths_data();
    void shortenPaths();
    void loadedListShownAtOnce();
    void tabLeavesTheGrid();
    void returnApplies_data();
    void returnApplies();
    void accessKeys_data();
    void accessKeys();
    void importSortedByFolderAndName();
    void cancelImport_data();
    void cancelImport();
    void pageFitsTheWindow_data();
    void pageFitsTheWindow();
    void lookAtIt();

private:
    // Looks at all depths below the page, by object name and type. The names are a contract with
    // the page: a renamed widget makes this return null, and the callers use the result without a
    // check.
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    TInstallFilesGrid *Grid() { return Find<TInstallFilesGrid>("sgInstallFiles"); }
    void SetFiles(const QStringList &directories);
    void SelectRows(int top, int bottom, bool add);
    QStringList Directories() const;
    QList<int> SelectedRows() const;
    void FocusGrid();
    void EnterInstallDir(const QString &variable, const QString &path);
    void ClickRow(int row, Qt::KeyboardModifiers modifiers);

    // The page keeps a pointer to this member, so it must outlive the page. It is declared before
    // m_window and is therefore destroyed after it.
    TInstallFilesSlot m_slot;
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its parent. It dangles from cleanup() until the next init().
    TfrmFiles *m_page = nullptr;
    // Lives as long as the test object, so files made by one test or data row are still there for
    // the next. Tests keep apart by using sub-folders and names of their own.
    QTemporaryDir m_dir;
};

namespace {

// Source paths below a folder, relative to it, in list order.
QStringList RelativeSources(const TInstallFiles &files, const QString &root)
{
    // The extra 1 drops the separator after the root: below "/t/import", the source
    // "/t/import/data/a.dat" becomes "data/a.dat". Each source must lie below root, given without
    // a trailing separator, since the cut goes by length alone.
    QStringList sources;
    for (const TInstallFileRef &file : files)
        sources << file->SourceFile.mid(root.size() + 1);
    return sources;
}

// Where a widget lies in an ancestor's coordinates.
QRect RectIn(const QWidget *widget, const QWidget *ancestor)
{
    // mapTo() needs a real ancestor of the widget, not just another widget of the same window.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

// The slot holds a list before the page is given its address. The window gets no layout here, so
// page and window are set to the same size by hand, and the window is shown because isVisible() is
// false for every child of a hidden one.
void TestFiles::init()
{
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_slot = std::make_shared<TInstallFiles>();
    m_window = std::make_unique<QWidget>();
    m_page = new TfrmFiles(m_window.get(), &m_slot);
    m_page->resize(900, 560);
    m_window->resize(900, 560);
    m_window->show();
}

// Deleting the window deletes the page with it, while the slot and the dialog script it may use
// still exist.
void TestFiles::cleanup()
{
    m_window.reset();
    m_dialogs.reset();
}

// Appends one record for each directory, with the made-up sources /src/f0.txt, /src/f1.txt and so
// on, which need not exist on disk. The list is changed behind the page's back, so the grid learns
// of it through ValuesToControls().
void TestFiles::SetFiles(const QStringList &directories)
{
    for (qsizetype i = 0; i < directories.size(); ++i)
        m_slot->Add(TestSupport::File(QString("/src/f%1.txt").arg(i), directories[i]));
    m_page->ValuesToControls();
}

// Selects the rows top to bottom, both included, in both columns: selectedRows() reports a row
// only when all of its columns are selected. With add the earlier selection stays, otherwise it is
// replaced. The current cell does not move, unlike with a click.
void TestFiles::SelectRows(int top, int bottom, bool add)
{
    auto *model = Grid()->model();
    Grid()->selectionModel()->select(QItemSelection(model->index(top, 0), model->index(bottom, 1)),
                                     add ? QItemSelectionModel::Select
                                         : QItemSelectionModel::ClearAndSelect);
}

// Reads the list and not the grid, so a comparison shows what was stored rather than what is
// displayed.
QStringList TestFiles::Directories() const
{
    QStringList directories;
    for (const TInstallFileRef &file : *m_slot)
        directories << file->InstallDir;
    return directories;
}

// Sorted because selectedRows() promises no order, while the tests compare with ascending lists.
// The grid is looked up directly here since Grid() is not const.
QList<int> TestFiles::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index :
         m_page->findChild<TInstallFilesGrid *>("sgInstallFiles")->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A widget gets the keyboard focus only in the active window, so the window is activated and
// waited for first.
void TestFiles::FocusGrid()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Grid()->setFocus();
    QVERIFY(Grid()->hasFocus());
}

// Types into the path tool's fields as a user does, completion included.
void TestFiles::EnterInstallDir(const QString &variable, const QString &path)
{
    auto *variableEdit = Find<QComboBox>("cbPathVariable")->lineEdit();
    variableEdit->selectAll();
    QTest::keyClick(variableEdit, Qt::Key_Backspace);
    QTest::keyClicks(variableEdit, variable);
    // Completion may offer a longer name while the keys arrive. The field must end up with exactly
    // the typed characters, or the test would go on with another variable.
    QCOMPARE(Find<QComboBox>("cbPathVariable")->currentText(), variable);
    auto *pathEdit = Find<QLineEdit>("edPath");
    pathEdit->selectAll();
    QTest::keyClick(pathEdit, Qt::Key_Backspace);
    QTest::keyClicks(pathEdit, path);
    QCOMPARE(pathEdit->text(), path);
}

// Clicks the first column of a row. A negative row means the empty area, 4 pixels above the bottom
// of the viewport, which needs a list short enough to leave that spot free. The click goes to the
// viewport because visualRect() is in its coordinates.
void TestFiles::ClickRow(int row, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = row < 0 ? QPoint(20, Grid()->viewport()->height() - 4)
                              : Grid()->visualRect(Grid()->model()->index(row, 0)).center();
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, at);
}

void TestFiles::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Files");
    // StepName is an internal key, not the translated title compared above it.
    QCOMPARE(m_page->GetInstallData().StepName, "FILES");
    QVERIFY(m_page->GetInstallData().ListData.isEmpty());
    QCOMPARE(m_page->PathVariables().Count(), 43);
    QCOMPARE(m_page->PathVariables().Name(13), "$SMSTARTUP");
    // The 64-bit places, which a 32-bit setup would otherwise never reach, come next.
    QCOMPARE(m_page->PathVariables().Name(16), "$COMMONFILES64");
    // With 43 entries, 42 is the last index. An entry reads name=description, and a drive has
    // nothing after the sign, which agrees with the empty description that pathToolSplit_data
    // expects for C:.
    QCOMPARE(m_page->PathVariables().Line(42), "Z:=");
    auto *variable = Find<QComboBox>("cbPathVariable");
    QCOMPARE(variable->count(), 43);
    QCOMPARE(variable->currentText(), "$INSTDIR");
    // Nothing is selected yet, so there is no row to apply a folder to. pathToolSplit checks that
    // a selection enables the field.
    QVERIFY(!variable->isEnabled());
    QCOMPARE(Grid()->model()->headerData(0, Qt::Horizontal), "Source file");
    QCOMPARE(Grid()->model()->headerData(1, Qt::Horizontal), "Installation directory");
}

// Imports a small tree through the button and checks which files are taken, which directory each
// one gets and how they are grouped. The import is finished when click() returns, so the results
// can be read at once.
void TestFiles::folderImport()
{
    const QString root = m_dir.filePath("import");
    for (const char *file : {"app.exe", "data/a.dat", "data/img/b.png", "data/img/c.png", ".hidden",
                             "other/deep/er/x.txt", "data/z.dat"})
        MakeFile(root + "/" + file, "x");
    // Folders without files add no rows: the count stays at the seven files made above, the hidden
    // one included.
    QDir().mkpath(root + "/empty/also_empty");

    // The scripted dialog gives this answer in place of a folder chosen by hand.
    m_dialogs->FolderAnswer = root;
    Find<QPushButton>("btnSelectFolder")->click();
    QCOMPARE(Grid()->model()->rowCount(), 7);
    QVERIFY(!Find<QWidget>("pnStatusOverlay")->isVisible());
    QVERIFY(m_window->isEnabled());

    // Keyed by relative path so that the directories are compared without regard to order. The
    // order is kept apart for the grouping check further down.
    QMap<QString, QString> directories;
    QStringList order;
    for (const TInstallFileRef &file : *m_slot) {
        const QString relative = file->SourceFile.mid(root.size() + 1);
        directories[relative] = file->InstallDir;
        order << relative;
    }
    QCOMPARE(directories,
             (QMap<QString, QString>{{"app.exe", "$INSTDIR"},
                                     {".hidden", "$INSTDIR"},
                                     {"data/a.dat", "$INSTDIR\\data"},
                                     {"data/z.dat", "$INSTDIR\\data"},
                                     {"data/img/b.png", "$INSTDIR\\data\\img"},
                                     {"data/img/c.png", "$INSTDIR\\data\\img"},
                                     {"other/deep/er/x.txt", "$INSTDIR\\other\\deep\\er"}}));
    // Depth first: a folder's files, those of its sub-folders included, stand together.
    const auto block = [&](const QString &prefix) {
        // Collects the positions of the matching files and tests them for gaps. Positions 2, 3, 4,
        // 5 give 5 - 2 + 1 = 4, which equals their number; 2, 3, 5 also give 4, but for three
        // files. The prefix must match at least one file, since first() and last() need an
        // element.
        QList<qsizetype> at;
        for (qsizetype i = 0; i < order.size(); ++i)
            if (order[i].startsWith(prefix))
                at << i;
        return at.last() - at.first() + 1 == at.size();
    };
    QVERIFY(block("data/"));
    QVERIFY(block("data/img/"));

    m_dialogs->FolderAnswer.clear(); // cancelled
    Find<QPushButton>("btnSelectFolder")->click();
    QCOMPARE(m_slot->Count(), 7);

    // Into a list that holds files, the import adds the same records after them.
    QCOMPARE(m_page->ImportFolder(root), 7);
    // Nothing is merged or skipped as a duplicate: the seven sources stand in the list twice, in
    // the same order both times, which makes 14 rows.
    QCOMPARE(RelativeSources(*m_slot, root), order + order);
    QCOMPARE(Grid()->model()->rowCount(), 14);
}

// A file chosen twice is kept as two records, so the same source can be installed to two different
// places.
void TestFiles::addFilesTwice()
{
    const QString file = MakeFile(m_dir.filePath("one.txt"), "1");
    m_dialogs->FilesAnswer = QStringList{file, file};
    Find<QPushButton>("btnSelectFiles")->click();
    QCOMPARE(Grid()->model()->rowCount(), 2);
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", "$INSTDIR"}));
    // The dialog script notes each question as its kind and its title, joined by a bar.
    QCOMPARE(m_dialogs->Asked.last(), "files|Select existing file");
    // After adding, the current cell is in the first new row, in the column of the installation
    // directory.
    QCOMPARE(Grid()->currentIndex().row(), 0);
    QCOMPARE(Grid()->currentIndex().column(), 1);
}

// The stored directory is split at its first backslash: "$INSTDIR\data\img" gives the variable
// "$INSTDIR" and the path "data\img". A directory without a part before that backslash has no
// variable to show, so the last two rows expect the fields to keep what the earlier selection put
// there.
void TestFiles::pathToolSplit_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("description");

    QTest::newRow("sub-folder") << "$INSTDIR\\data\\img"
                                << "$INSTDIR"
                                << "data\\img"
                                << "The path chosen by the user during installation.";
    QTest::newRow("variable alone") << "$WINDIR"
                                    << "$WINDIR"
                                    << ""
                                    << "The Windows directory.";
    // A drive takes the place of a variable but has no description, so the label must be emptied
    // rather than keep the text of the row shown before.
    QTest::newRow("drive") << "C:\\Tools\\X"
                           << "C:"
                           << "Tools\\X"
                           << "";
    QTest::newRow("empty keeps the fields") << ""
                                            << "$DESKTOP"
                                            << "kept"
                                            << "The current user's desktop folder.";
    QTest::newRow("leading backslash keeps the fields") << "\\x"
                                                        << "$DESKTOP"
                                                        << "kept"
                                                        << "The current user's desktop folder.";
}

void TestFiles::pathToolSplit()
{
    QFETCH(QString, directory);
    QFETCH(QString, variable);
    QFETCH(QString, path);
    QFETCH(QString, description);

    // Row 0 is selected first to put $DESKTOP and "kept" into the fields. Without it, a directory
    // that leaves the fields alone could not be told from one that clears them.
    SetFiles({"$DESKTOP\\kept", directory});
    SelectRows(0, 0, false);
    QVERIFY(Find<QComboBox>("cbPathVariable")->isEnabled());
    SelectRows(1, 1, false);
    QCOMPARE(Find<QComboBox>("cbPathVariable")->currentText(), variable);
    QCOMPARE(Find<QLineEdit>("edPath")->text(), path);
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(), description);
}

// A name is matched to its description whatever its letter case.
void TestFiles::descriptionIgnoresCase()
{
    auto *variable = Find<QComboBox>("cbPathVariable");
    variable->setCurrentText("$instdir");
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(),
             "The path chosen by the user during installation.");
    // An unknown name leaves the last description standing, so the text expected here is the one
    // set by $instdir.
    variable->setCurrentText("$NOT_A_VARIABLE");
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(),
             "The path chosen by the user during installation.");
}

// Apply writes to every selected row, even when the selection is made of separate ranges: rows 1,
// 2 and 4 change while 0, 3 and 5 keep $INSTDIR.
void TestFiles::applyOverTwoRanges()
{
    SetFiles({"$INSTDIR", "$INSTDIR", "$INSTDIR", "$INSTDIR", "$INSTDIR", "$INSTDIR"});
    SelectRows(1, 2, false);
    SelectRows(4, 4, true);
    Find<QComboBox>("cbPathVariable")->setCurrentText("%selected%");
    Find<QLineEdit>("edPath")->setText("sub dir");
    Find<QPushButton>("btnSaveInstallDir")->click();
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", "%selected%\\sub dir", "%selected%\\sub dir",
                                         "$INSTDIR", "%selected%\\sub dir", "$INSTDIR"}));
    // The grid shows the new value without a call of ValuesToControls(), so Apply itself has to
    // bring the view up to date.
    QCOMPARE(Grid()->model()->index(4, 1).data().toString(), "%selected%\\sub dir");

    Find<QLineEdit>("edPath")->clear(); // the variable alone, no trailing backslash
    Find<QPushButton>("btnSaveInstallDir")->click();
    QCOMPARE(Directories().at(2), "%selected%");
}

// Rows 1, 2 and 4 are r2, r3 and r5, so r1, r4 and r6 remain. The ranges depend on each other:
// with rows 1 and 2 gone first, r5 would have moved from index 4 to 2, and index 4 would lie past
// the end of the list.
void TestFiles::deleteOverTwoRanges()
{
    SetFiles({"r1", "r2", "r3", "r4", "r5", "r6"});
    SelectRows(1, 2, false);
    SelectRows(4, 4, true);
    m_page->miDeleteClick();
    QCOMPARE(Directories(), (QStringList{"r1", "r4", "r6"}));
    QCOMPARE(Grid()->model()->rowCount(), 3);

    // Puts an empty list into the slot. The page finds it through the slot's address, and
    // ValuesToControls() makes the grid drop the old rows.
    m_slot = std::make_shared<TInstallFiles>();
    m_page->ValuesToControls();
    m_page->miDeleteClick(); // nothing to delete, nothing happens
    QCOMPARE(m_slot->Count(), 0);
}

// Ctrl+A and Delete are sent to the grid itself, so they must work without the context menu having
// been opened.
void TestFiles::keysOnTheGrid()
{
    SetFiles({"a", "b", "c", "d"});
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier);
    const QItemSelection selection = Grid()->selectionModel()->selection();
    // Selecting everything gives one range from row 0 to row 3, not one range for each row.
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first().top(), 0);
    QCOMPARE(selection.first().bottom(), 3);

    // Calls the menu's popup handler without opening the menu. It sets the state of the actions
    // afresh: "mark all" is enabled with four rows and, after the deletion, disabled with none.
    m_page->pmInstallFilesOptionsPopup();
    QVERIFY(Find<QAction>("miMarkAll")->isEnabled());
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(m_slot->Count(), 0);
    m_page->pmInstallFilesOptionsPopup();
    QVERIFY(!Find<QAction>("miMarkAll")->isEnabled());
}

// Each row is a folder the path tool must not store. The paste flag marks paths with a line break
// or a tab, which cannot be typed into a single-line field key by key and arrive through the
// clipboard instead.
void TestFiles::pathToolRefuses_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("paste");

    QTest::newRow("empty variable") << ""
                                    << "" << false;
    QTest::newRow("empty variable, sub-folder") << ""
                                                << "data" << false;
    QTest::newRow("unknown variable") << "$NOWHERE"
                                      << "data" << false;
    // $0 is a register of NSIS: it begins with a dollar sign like the folder variables but stands
    // for no particular folder.
    QTest::newRow("register") << "$0"
                              << "" << false;
    QTest::newRow("relative") << "data"
                              << "" << false;
    QTest::newRow("root-relative") << "\\data"
                                   << "" << false;
    QTest::newRow("parent") << "$INSTDIR"
                            << ".." << false;
    // A step to the parent folder is refused inside the path too, not just as its whole text.
    QTest::newRow("parent inside") << "$INSTDIR"
                                   << "a\\..\\..\\b" << false;
    QTest::newRow("dot") << "$INSTDIR"
                         << "." << false;
    // Each character is put between two letters, as in "a*b", so that it is the character itself
    // that is refused and not its place at an end. The colon is fine in the drive field but not in
    // the path.
    for (const char *c : {"*", "?", "<", ">", "|", "\"", ":"})
        QTest::addRow("character %s", c) << "$INSTDIR" << QString("a%1b").arg(c) << false;
    // A folder variable has a meaning at the start of the directory only. A definition such as
    // ${GEN_SOFTWARE} is accepted further in, see pathToolNormalises_data.
    QTest::newRow("variable in a sub-folder") << "$INSTDIR"
                                              << "a\\$WINDIR" << false;
    QTest::newRow("marker") << "$INSTDIR"
                            << "keldo:section:main:files:end" << false;
    QTest::newRow("too long") << "$INSTDIR" << QString(1100, 'a') << false;
    QTest::newRow("pasted line break") << "$INSTDIR"
                                       << "a\nb" << true;
    QTest::newRow("pasted tab") << "$INSTDIR"
                                << "a\tb" << true;
}

// A refused folder must change none of the selected rows and must give a visible reason. The two
// rows hold different folders, so a partial write to either of them shows.
void TestFiles::pathToolRefuses()
{
    QFETCH(QString, variable);
    QFETCH(QString, path);
    QFETCH(bool, paste);

    SetFiles({"$INSTDIR", "$INSTDIR\\keep"});
    SelectRows(0, 1, false);
    auto *problem = Find<QLabel>("lbInstallDirProblem");
    QVERIFY(!problem->isVisible());
    // For a paste the path field is only emptied here and filled from the clipboard below.
    EnterInstallDir(variable, paste ? QString() : path);
    if (paste) {
        QGuiApplication::clipboard()->setText(path);
        QTest::keyClick(Find<QLineEdit>("edPath"), Qt::Key_V, Qt::ControlModifier);
        // The field has to keep the raw character, or the refusal would be tested with a harmless
        // text.
        QCOMPARE(Find<QLineEdit>("edPath")->text(), path);
    }
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", "$INSTDIR\\keep"}));
    QVERIFY(problem->isVisible());
    QVERIFY(!problem->text().isEmpty());

    // A corrected folder takes the reason away as it is typed, and is applied.
    EnterInstallDir("$APPDATA", "Tool");
    // The reason goes away while typing, before Apply is pressed, so an old message does not stand
    // beside a new folder.
    QVERIFY(!problem->isVisible());
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    // Both rows have stayed selected through the refusal, so one more Apply reaches both.
    QCOMPARE(Directories(), (QStringList{"$APPDATA\\Tool", "$APPDATA\\Tool"}));
}

// Folders that are accepted but tidied up first. "stored" is what the list receives and
// "shownPath" what the path field shows afterwards, so that the field and the list agree.
void TestFiles::pathToolNormalises_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownPath");

    QTest::newRow("trailing separator") << "$INSTDIR"
                                        << "data\\img\\"
                                        << "$INSTDIR\\data\\img"
                                        << "data\\img";
    QTest::newRow("doubled separator") << "$INSTDIR"
                                       << "data\\\\img"
                                       << "$INSTDIR\\data\\img"
                                       << "data\\img";
    QTest::newRow("leading separator") << "$INSTDIR"
                                       << "\\data"
                                       << "$INSTDIR\\data"
                                       << "data";
    // One row for several rules: slashes become backslashes, the doubled one becomes single and
    // the last one is dropped, which turns "data//img/" into "data\img".
    QTest::newRow("slashes") << "$INSTDIR"
                             << "data//img/"
                             << "$INSTDIR\\data\\img"
                             << "data\\img";
    // A separator typed after the variable is removed as well, or the stored folder would end in a
    // backslash.
    QTest::newRow("separator after the variable") << "$INSTDIR\\"
                                                  << ""
                                                  << "$INSTDIR"
                                                  << "";
    QTest::newRow("drive") << "C:"
                           << "Tools\\"
                           << "C:\\Tools"
                           << "Tools";
    // The name is recognised in any letter case but stored as typed, not changed to the spelling
    // in the list of variables.
    QTest::newRow("any letter case") << "$appdata"
                                     << "Tool"
                                     << "$appdata\\Tool"
                                     << "Tool";
    QTest::newRow("definition") << "$PROGRAMFILES"
                                << "${GEN_SOFTWARE}\\bin"
                                << "$PROGRAMFILES\\${GEN_SOFTWARE}\\bin"
                                << "${GEN_SOFTWARE}\\bin";
    QTest::newRow("placeholder") << "%selected%"
                                 << "sub dir"
                                 << "%selected%\\sub dir"
                                 << "sub dir";
}

void TestFiles::pathToolNormalises()
{
    QFETCH(QString, variable);
    QFETCH(QString, path);
    QFETCH(QString, stored);
    QFETCH(QString, shownPath);

    // Three rows with rows 1 and 2 selected: row 0 has to keep its folder at the first Apply and
    // joins in at the second.
    SetFiles({"$INSTDIR", "$INSTDIR", "$INSTDIR"});
    SelectRows(1, 2, false);
    EnterInstallDir(variable, path);
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", stored, stored}));
    QVERIFY(!Find<QLabel>("lbInstallDirProblem")->isVisible());
    QCOMPARE(Find<QLineEdit>("edPath")->text(), shownPath);

    // Applying what the tool shows now stores the same folder again.
    SelectRows(0, 0, true);
    // Row 0 has just been added to the selection and still holds $INSTDIR. Its folder must not be
    // loaded into the fields by that, or Apply would write $INSTDIR to all three rows.
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    QCOMPARE(Directories(), (QStringList{stored, stored, stored}));
}

// Each row has one fault, in the source or in the directory, and "quoted" is the text the reason
// must contain so that the user finds it. The names in the loop cannot exist on Windows: forbidden
// characters, a dot or a space at the end, and the reserved device names NUL and COM1, the latter
// in lower case and with an extension.
void TestFiles::filesThatCannotBeBuilt_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("unknown variable") << "/src/tool.exe"
                                      << "$0\\x"
                                      << "$0\\x";
    QTest::newRow("relative") << "/src/tool.exe"
                              << "bin"
                              << "bin";
    QTest::newRow("parent") << "/src/tool.exe"
                            << "$INSTDIR\\..\\x"
                            << "$INSTDIR\\..\\x";
    // An empty directory offers nothing to quote, so the reason names the file instead.
    QTest::newRow("empty") << "/src/tool.exe"
                           << ""
                           << "tool.exe";
    // The line break is shown as the replacement character U+FFFD, which keeps the message from
    // being torn apart.
    QTest::newRow("line break in the source") << "/src/to\nol.exe"
                                              << "$INSTDIR"
                                              << "/src/to\uFFFDol.exe";
    QTest::newRow("marker in the source") << "/src/keldo:section:x/tool.exe"
                                          << "$INSTDIR"
                                          << "keldo:section:x";
    // The installed file keeps the source's name, which Windows must be able to hold.
    for (const char *name : {"a?b.txt", "a*b.txt", "a|b.txt", "a<b>.txt", "a:b.txt", "tool.",
                             "tool ", "NUL", "com1.txt"})
        QTest::addRow("name \"%s\"", name)
            << QString("/src/") + name << "$INSTDIR" << QString("\"%1\"").arg(name);
    // The shape of a definition is not enough: its name must be known to the project. Compare
    // namesMakensisWouldRead_data, where ${GEN_SOFTWARE} is accepted.
    QTest::newRow("undefined definition in the source") << "/src/${NOPE}/tool.exe"
                                                        << "$INSTDIR"
                                                        << "${NOPE}";
}

void TestFiles::filesThatCannotBeBuilt()
{
    QFETCH(QString, source);
    QFETCH(QString, directory);
    QFETCH(QString, quoted);

    QStringList directories;
    for (int i = 0; i < 300; ++i)
        directories << "$INSTDIR\\data";
    // Enough rows that index 250 lies far below what the window shows at first, so the check must
    // scroll to it.
    SetFiles(directories);
    m_slot->Items(250)->SourceFile = source;
    m_slot->Items(250)->InstallDir = directory;
    // A second faulty row, for the count in the message. When the fault is in the source, the
    // directory is the valid $INSTDIR, and $0 is used here so that this row is faulty as well.
    m_slot->Items(280)->InstallDir = directory == "$INSTDIR" ? "$0" : directory;
    // GetProblems() does more than return the problems: it fills the label, selects the first
    // faulty row and scrolls to it. It reads the list directly, so no ValuesToControls() is needed
    // after the changes above.
    QVERIFY(!m_page->GetProblems().isEmpty());

    auto *problem = Find<QLabel>("lbFilesProblem");
    QVERIFY(problem->isVisible());
    // Rows are counted from 1 in the message, so index 250 is "Row 251". Only the first faulty row
    // is named, and the number of all of them follows as "2 rows".
    QVERIFY2(problem->text().contains("Row 251"), qPrintable(problem->text()));
    QVERIFY2(problem->text().contains(quoted), qPrintable(problem->text()));
    QVERIFY2(problem->text().contains("2 rows"), qPrintable(problem->text()));
    QCOMPARE(SelectedRows(), QList<int>{250});
    QCOMPARE(Grid()->currentIndex().row(), 250);
    QVERIFY(
        Grid()->viewport()->rect().intersects(Grid()->visualRect(Grid()->model()->index(250, 0))));

    // Once the rows are corrected, the step passes and says nothing more.
    m_slot->Items(250)->SourceFile = "/src/tool.exe";
    // Both faulty rows have to be corrected, 280 as well as 250, since one of them alone keeps the
    // step from passing.
    m_slot->Items(250)->InstallDir = "$INSTDIR";
    m_slot->Items(280)->InstallDir = "$INSTDIR";
    QVERIFY(m_page->GetProblems().isEmpty());
    QVERIFY(!problem->isVisible());
}

// The same text can be fine or not, depending on whether a file of this very name exists.
// "${GEN_SOFTWARE}.txt" is refused as a real name, since makensis would put the definition's value
// in its place, and accepted when no such file exists. An empty refusedFor means accepted.
void TestFiles::namesMakensisWouldRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("real"); // a file of this very name exists
    QTest::addColumn<QString>("refusedFor");

    QTest::newRow("real name with a definition")
        << "${GEN_SOFTWARE}.txt" << true << "${GEN_SOFTWARE}";
    // NSIS replaces $%HOME% by the environment variable of that name when it compiles the script.
    QTest::newRow("real name with an environment variable") << "$%HOME%.txt" << true << "$%HOME%";
    // On a file system that allows a backslash in a name, this is one file, while makensis would
    // take the part before it for a folder.
    QTest::newRow("real name with a backslash") << "a\\b.txt" << true << "backslash";
    QTest::newRow("real name with dollar signs") << "a$b $$c $(d).txt" << true << "";
    // Written by hand: makensis finds the file through the definition or the separator.
    QTest::newRow("definition of the project") << "${GEN_SOFTWARE}.txt" << false << "";
    QTest::newRow("folder in Windows form") << "sub\\tool.txt" << false << "";
}

// makensis reads a few things in a source path itself; a file whose real name holds them
// cannot be packed, while a path written so on purpose can.
void TestFiles::namesMakensisWouldRead()
{
    QFETCH(QString, name);
    QFETCH(bool, real);
    QFETCH(QString, refusedFor);

    // Two sub-folders keep the cases apart. The definition row occurs both as a real and as a
    // written name, and since m_dir outlives a data row, the file made for the first would
    // otherwise exist for the second.
    const QString source = m_dir.filePath(QString(real ? "real/" : "written/") + name);
    if (real)
        MakeFile(source, "data");
    m_slot->Add(TestSupport::File(source, "$INSTDIR"));
    m_page->ValuesToControls();
    QCOMPARE(m_page->GetProblems().isEmpty(), refusedFor.isEmpty());
    const QString shown = Find<QLabel>("lbFilesProblem")->text();
    // The reason has to give both the part that makensis would read and the whole file name.
    if (!refusedFor.isEmpty())
        QVERIFY2(shown.contains(refusedFor) && shown.contains(name), qPrintable(shown));
}

// Folders judged by the project's install mode and name. An installation for the current user may
// not write to the folders of the system, one for all users may, and so may one where the users
// choose. The last name in the loop is in lower case and must be matched all the same, and quoted
// as it was typed.
void TestFiles::targetsOfTheProject_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusedFor"); // what the reason must say; empty: accepted

    const QString user = "CURRENT_USER";
    for (const char *variable :
         {"$PROGRAMFILES", "$PROGRAMFILES32", "$PROGRAMFILES64", "$COMMONFILES", "$COMMONFILES64",
          "$WINDIR", "$SYSDIR", "$FONTS", "$RESOURCES", "$RESOURCES_LOCALIZED", "$programfiles"})
        QTest::addRow("current user, %s", variable)
            << user << variable << "ACME" << QString("cannot write to %1").arg(variable);
    // The system folders are recognised by their plain path too, in any letter case as the next
    // row shows, so the check does not depend on the variable.
    QTest::newRow("current user, program files by drive") << user << "C:"
                                                          << "Program Files (x86)\\ACME"
                                                          << "cannot write to C:";
    QTest::newRow("current user, Windows by drive") << user << "c:"
                                                    << "windows"
                                                    << "cannot write to c:";
    for (const char *variable : {"$INSTDIR", "$LOCALAPPDATA", "$APPDATA", "$DOCUMENTS", "$TEMP"})
        QTest::addRow("current user, %s", variable) << user << variable << "ACME"
                                                    << "";
    QTest::newRow("current user, a drive") << user << "D:"
                                           << "Tools"
                                           << "";
    QTest::newRow("all users, program files") << ""
                                              << "$PROGRAMFILES"
                                              << "ACME"
                                              << "";
    QTest::newRow("users choose, Windows") << "ASK"
                                           << "$WINDIR"
                                           << "ACME"
                                           << "";
    // C:\Program Files (x86)\Tool\<folder>\f0.txt may have 259 characters.
    QTest::newRow("installed path of 259 characters") << ""
                                                      << "$INSTDIR" << QString(224, 'd') << "";
    // Counted out: "C:\Program Files (x86)\Tool\" has 28 characters, the folder 225 and "\f0.txt"
    // 7, together 260. With a folder of 224 characters it is 259, the longest path accepted.
    QTest::newRow("installed path of 260 characters")
        << ""
        << "$INSTDIR" << QString(225, 'd') << "260 characters";
    // Below the user's folders the same path is longer.
    QTest::newRow("current user, installed path of 260 characters")
        << user << "$INSTDIR" << QString(195, 'd') << "260 characters";
    // The part before the folder counts as 58 characters here: 58 + 194 + 7 = 259 is accepted, 58
    // + 195 + 7 = 260 is not. That is 30 more than for all users, so the folder's own limit is 30
    // lower.
    QTest::newRow("current user, installed path of 259 characters")
        << user << "$INSTDIR" << QString(194, 'd') << "";
}

// The folders the installation may use and the lengths of the installed paths follow the
// project: its install mode and its name. The path tool refuses what the list check refuses.
void TestFiles::targetsOfTheProject()
{
    QFETCH(QString, mode);
    QFETCH(QString, variable);
    QFETCH(QString, path);
    QFETCH(QString, refusedFor);

    // Stands in for the other pages, which supply the definitions. The mode is captured by value
    // because the page keeps the function after this test's local variables are gone. The name
    // "Tool" is part of the lengths worked out in the data, so a longer one would shift the
    // limits.
    m_page->SetDefinitionsLookup([mode] {
        return TNameValueList(QStringList{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=" + mode});
    });
    SetFiles({"$INSTDIR", "$INSTDIR"});
    SelectRows(0, 0, false);
    EnterInstallDir(variable, path);
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    auto *tool = Find<QLabel>("lbInstallDirProblem");
    QCOMPARE(tool->isVisible(), !refusedFor.isEmpty());
    // Every text contains the empty string, so this line checks nothing more for an accepted
    // folder.
    QVERIFY2(tool->text().contains(refusedFor), qPrintable(tool->text()));
    // A refusal leaves row 0 as it was, and an accepted folder replaces it. None of the accepted
    // rows is $INSTDIR alone, so the two outcomes can be told apart.
    QCOMPARE(Directories().first() == "$INSTDIR", !refusedFor.isEmpty());

    // The same folder from a loaded project is refused by the list check.
    m_slot->Items(1)->InstallDir = variable + '\\' + path;
    // Row 0 holds either the untouched $INSTDIR or the folder just accepted, so row 1 alone
    // decides this check, and the reason must name it as "Row 2".
    QCOMPARE(m_page->GetProblems().isEmpty(), refusedFor.isEmpty());
    const QString shown = Find<QLabel>("lbFilesProblem")->text();
    QVERIFY2(shown.contains(refusedFor), qPrintable(shown));
    if (!refusedFor.isEmpty())
        QVERIFY2(shown.contains("Row 2"), qPrintable(shown));
}

void TestFiles::deleteKeyAfterMenu_data()
{
    QTest::addColumn<int>("files");

    QTest::newRow("empty list") << 0;
    QTest::newRow("nothing selected") << 3;
}

// Opens and closes the context menu while nothing is selected, then adds a file and deletes it by
// key. The menu sets the state of its actions when it opens, and a state that fitted an empty
// selection must not switch off the Delete key for the rows added later.
void TestFiles::deleteKeyAfterMenu()
{
    QFETCH(int, files);

    SetFiles(QStringList(files, "$INSTDIR"));
    Grid()->clearSelection();
    FocusGrid();
    // Sends the grid's own signal in place of a right click. The waits that follow give the menu
    // time to open and to close.
    emit Grid()->customContextMenuRequested(QPoint(10, 10));
    auto *menu = Find<QMenu>("pmInstallFilesOptions");
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());

    m_dialogs->FilesAnswer = QStringList{"/src/new.txt"};
    Find<QPushButton>("btnSelectFiles")->click();
    FocusGrid();
    // The new row comes after the existing ones, so its index equals the old number of rows: 0 for
    // the empty list, 3 for the other. It is selected by the adding itself, without a click.
    QCOMPARE(SelectedRows(), QList<int>{files});
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(m_slot->Count(), files);
}

// With Ctrl held the selection goes along with the current row instead of staying behind, so that
// Delete does not hit a row the user has left. Shift together with Ctrl extends it: from row 3,
// Down gives rows 3 and 4. The indexes belong to a list of 40 rows, hence 39 for End.
void TestFiles::ctrlMovesSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("selected");

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+End") << 2 << int(Qt::Key_End) << ctrl << QList<int>{39};
    QTest::newRow("Ctrl+Home") << 30 << int(Qt::Key_Home) << ctrl << QList<int>{0};
    QTest::newRow("Ctrl+Down") << 3 << int(Qt::Key_Down) << ctrl << QList<int>{4};
    QTest::newRow("Ctrl+Up") << 3 << int(Qt::Key_Up) << ctrl << QList<int>{2};
    QTest::newRow("Ctrl+Right stays in the row")
        << 3 << int(Qt::Key_Right) << ctrl << QList<int>{3};
    QTest::newRow("Ctrl+Shift+Down extends")
        << 3 << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier)
        << QList<int>{3, 4};
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 0 << QList<int>{3};
}

void TestFiles::ctrlMovesSelection()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, selected);

    // Each row gets a folder with its own number, so that the rows left after the deletion can be
    // told by their text.
    QStringList directories;
    for (int i = 0; i < 40; ++i)
        directories << QString("$INSTDIR\\d%1").arg(i);
    SetFiles(directories);
    FocusGrid();
    ClickRow(start, Qt::NoModifier);
    QCOMPARE(SelectedRows(), QList<int>{start});
    QTest::keyClick(Grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(SelectedRows(), selected);
    const int current = Grid()->currentIndex().row();
    QVERIFY(selected.contains(current));
    // The path tool follows the selection and Delete acts on it.
    QCOMPARE(Find<QLineEdit>("edPath")->text(), QString("d%1").arg(selected.first()));
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(m_slot->Count(), 40 - selected.size());
    // "$INSTDIR\d" has 10 characters, so mid(10) leaves the row's original number: "$INSTDIR\d39"
    // gives 39.
    for (const TInstallFileRef &file : *m_slot)
        QVERIFY(!selected.contains(file->InstallDir.mid(10).toInt()));
}

void TestFiles::clicksKeepSelection_data()
{
    // Each click is a row (-1: below the last row) and whether Ctrl or Shift is held.
    QTest::addColumn<RowPairs>("clicks");
    QTest::addColumn<QList<int>>("selected");

    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Ctrl and a click usually take a selected row out of the selection. The last one has to stay,
    // so that the path tool and Delete keep a row to work on.
    QTest::newRow("Ctrl+click the only row") << RowPairs{{2, 0}, {2, ctrl}} << QList<int>{2};
    // The selection goes from 2 to 2 and 3, then to 3, and the last click leaves 3 selected
    // because it is the only one.
    QTest::newRow("Ctrl+click the last remaining row")
        << RowPairs{{2, 0}, {3, ctrl}, {2, ctrl}, {3, ctrl}} << QList<int>{3};
    QTest::newRow("Ctrl+click adds") << RowPairs{{1, 0}, {4, ctrl}} << QList<int>{1, 4};
    QTest::newRow("Ctrl+click removes one of two")
        << RowPairs{{1, 0}, {4, ctrl}, {1, ctrl}} << QList<int>{4};
    QTest::newRow("Shift+click extends") << RowPairs{{1, 0}, {3, shift}} << QList<int>{1, 2, 3};
    QTest::newRow("Shift+click then Ctrl+click")
        << RowPairs{{1, 0}, {3, shift}, {5, ctrl}} << QList<int>{1, 2, 3, 5};
    // A click on the empty area takes nothing away, with or without Ctrl.
    QTest::newRow("click below the rows") << RowPairs{{2, 0}, {-1, 0}} << QList<int>{2};
    QTest::newRow("Ctrl+click below the rows") << RowPairs{{2, 0}, {-1, ctrl}} << QList<int>{2};
}

void TestFiles::clicksKeepSelection()
{
    QFETCH(RowPairs, clicks);
    QFETCH(QList<int>, selected);

    // Six rows leave free space at the bottom of the grid, which ClickRow() needs for a click
    // below the rows.
    SetFiles(QStringList(6, "$INSTDIR"));
    FocusGrid();
    for (const auto &[row, modifiers] : clicks)
        ClickRow(row, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(SelectedRows(), selected);
}

// "ranges" are the rows selected at first, both ends included. The lists that follow are what is
// left after one press of Delete and after a second, which shows which row the first press left
// selected. The topmost range must come first, as the test works out the expected row from it.
void TestFiles::deleteSelectsNextRow_data()
{
    QTest::addColumn<RowPairs>("ranges");
    QTest::addColumn<QStringList>("afterOne");
    QTest::addColumn<QStringList>("afterTwo");

    QTest::newRow("one row") << RowPairs{{2, 2}} << QStringList{"r1", "r2", "r4", "r5", "r6"}
                             << QStringList{"r1", "r2", "r5", "r6"};
    QTest::newRow("first row") << RowPairs{{0, 0}} << QStringList{"r2", "r3", "r4", "r5", "r6"}
                               << QStringList{"r3", "r4", "r5", "r6"};
    QTest::newRow("last row") << RowPairs{{5, 5}} << QStringList{"r1", "r2", "r3", "r4", "r5"}
                              << QStringList{"r1", "r2", "r3", "r4"};
    QTest::newRow("last rows") << RowPairs{{3, 5}} << QStringList{"r1", "r2", "r3"}
                               << QStringList{"r1", "r2"};
    QTest::newRow("two ranges") << RowPairs{{1, 2}, {4, 4}} << QStringList{"r1", "r4", "r6"}
                                << QStringList{"r1", "r6"};
}

void TestFiles::deleteSelectsNextRow()
{
    QFETCH(RowPairs, ranges);
    QFETCH(QStringList, afterOne);
    QFETCH(QStringList, afterTwo);

    SetFiles({"r1", "r2", "r3", "r4", "r5", "r6"});
    FocusGrid();
    // The first range replaces the selection and the later ones are added to it.
    for (qsizetype i = 0; i < ranges.size(); ++i)
        SelectRows(ranges[i].first, ranges[i].second, i > 0);
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(Directories(), afterOne);
    // The row that moves up into the first deleted place is selected, or the last row if there is
    // none. For the rows 3 to 5, three rows are left and min(3, 2) = 2 selects r3; for the two
    // ranges, min(1, 2) = 1 selects r4.
    const int expected = std::min<int>(ranges.first().first, int(afterOne.size()) - 1);
    QCOMPARE(SelectedRows(), QList<int>{expected});
    QCOMPARE(Grid()->currentIndex().row(), expected);
    // The focus must stay on the grid, or the next Delete would not reach it.
    QVERIFY(Grid()->hasFocus());
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(Directories(), afterTwo);
}

void TestFiles::addedRowsSelected()
{
    // With 200 rows in the list the new ones begin at index 200, below the visible part, so the
    // page has to scroll for them to be seen.
    SetFiles(QStringList(200, "$INSTDIR"));
    m_dialogs->FilesAnswer = QStringList{"/src/a.txt", "/src/b.txt", "/src/c.txt"};
    Find<QPushButton>("btnSelectFiles")->click();
    QCOMPARE(SelectedRows(), (QList<int>{200, 201, 202}));
    QCOMPARE(Grid()->currentIndex().row(), 200);
    for (int row : {200, 201, 202})
        QVERIFY(Grid()->viewport()->rect().contains(
            Grid()->visualRect(Grid()->model()->index(row, 0)).topLeft()));

    // A folder added later is selected the same way.
    const QString root = m_dir.filePath("more");
    MakeFile(root + "/x.txt", "x");
    MakeFile(root + "/sub/y.txt", "y");
    m_dialogs->FolderAnswer = root;
    Find<QPushButton>("btnSelectFolder")->click();
    // Only the rows added last are selected: the two files of the folder follow the three from
    // before, whose selection is gone.
    QCOMPARE(SelectedRows(), (QList<int>{203, 204}));
}

// Sends drag events to the viewport as the window system would, first with a file and a folder,
// then with plain text, which the grid must refuse.
void TestFiles::dragAndDrop()
{
    const QString file = MakeFile(m_dir.filePath("drop/single.txt"), "1");
    MakeFile(m_dir.filePath("drop/tree/a.txt"), "a");
    MakeFile(m_dir.filePath("drop/tree/sub/b.txt"), "b");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(m_dir.filePath("drop/tree"))});

    QWidget *viewport = Grid()->viewport();
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    QCOMPARE(m_slot->Count(), 3);
    QCOMPARE(m_slot->Items(0)->SourceFile, file);
    QCOMPARE(m_slot->Items(0)->InstallDir, "$INSTDIR");
    // A dropped folder counts as the root: tree/a.txt goes to $INSTDIR, not to $INSTDIR\tree. The
    // two are sorted because order is not the point here; importSortedByFolderAndName checks it.
    QStringList rest{m_slot->Items(1)->InstallDir, m_slot->Items(2)->InstallDir};
    rest.sort();
    QCOMPARE(rest, (QStringList{"$INSTDIR", "$INSTDIR\\sub"}));
    QCOMPARE(Grid()->model()->rowCount(), 3);

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts from a refusal, so that an accepted event could come from the grid alone.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(viewport, &refused);
    QVERIFY(!refused.isAccepted());
}

// Shortening cuts off the folders that all sources share. The cut falls after a separator, so that
// it leaves whole names.
void TestFiles::shortenPaths_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("shortened");

    QTest::newRow("two folders") << QStringList{"/home/me/project/bin/app.exe",
                                                "/home/me/project/data/a.dat"}
                                 << QStringList{"bin/app.exe", "data/a.dat"};
    // The shared text ends inside a name: the folder before it is shared.
    QTest::newRow("names alike") << QStringList{"/home/me/project1/a.txt",
                                                "/home/me/project2/b.txt"}
                                 << QStringList{"project1/a.txt", "project2/b.txt"};
    // The first source is itself the beginning of the others. The cut must come after "/data/", or
    // that row would show an empty text.
    QTest::newRow("one path begins another")
        << QStringList{"/data/app", "/data/app/tool.exe", "/data/app/doc/readme.txt"}
        << QStringList{"app", "app/tool.exe", "app/doc/readme.txt"};
    // A single source shares everything with itself, yet its file name must remain.
    QTest::newRow("single file") << QStringList{"/data/app/tool.exe"} << QStringList{"tool.exe"};
    QTest::newRow("Windows paths") << QStringList{"C:\\data\\a.txt", "C:\\data\\sub\\b.txt"}
                                   << QStringList{"a.txt", "sub\\b.txt"};
    QTest::newRow("nothing shared")
        << QStringList{"/a/x.txt", "relative/y.txt"} << QStringList{"/a/x.txt", "relative/y.txt"};
}

void TestFiles::shortenPaths()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, shortened);

    for (const QString &source : sources)
        m_slot->Add(TestSupport::File(source, "$INSTDIR"));
    m_page->ValuesToControls();
    auto *model = Grid()->model();
    const auto shown = [model] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    };
    // The full paths are compared first, and again after the box is cleared: the shortening
    // changes what the grid shows and can be taken back.
    QCOMPARE(shown(), sources);
    Find<QCheckBox>("cbShortenPaths")->setChecked(true);
    QCOMPARE(shown(), shortened);
    // The tooltip keeps the full path, since the shortened text no longer tells where the file
    // lies.
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), sources.first());
    Find<QCheckBox>("cbShortenPaths")->setChecked(false);
    QCOMPARE(shown(), sources);
}

// Loads a project in the main window and looks at the grid at once, without turning to the files
// page first. The grid has to be filled by the loading itself.
void TestFiles::loadedListShownAtOnce()
{
    TfrmMain window;
    const QString source = MakeFile(m_dir.filePath("load/app.exe"), "x");
    auto project = std::make_shared<TInstallFiles>();
    // The project file is written by the program's own script generator, so the test follows the
    // format if it changes.
    TNSISCreator creator;
    TInstallFiles files;
    files.Add(TestSupport::File(source, "$INSTDIR\\bin"));
    files.Add(TestSupport::File(source, "$INSTDIR"));
    const QString file = m_dir.filePath("load/project.nsi");
    WriteScriptFile(file,
                    creator.Generate({TNameValueList(QStringList{"GEN_SOFTWARE=Tool"}), {}, files}),
                    false);
    m_dialogs->OpenAnswer = file;
    window.btnLoadProjectClick();
    QCOMPARE(window.InstallFiles()->Count(), 2);
    auto *grid = window.findChild<TInstallFilesGrid *>("sgInstallFiles");
    QCOMPARE(grid->model()->rowCount(), 2);
    // "bin" was added first and must come first, so the saved order survives generating and
    // loading.
    QCOMPARE(grid->model()->index(0, 1).data().toString(), "$INSTDIR\\bin");
}

// Tab leaves the grid for the next control instead of walking through the cells, which would hold
// keyboard users in a long list. The current row stays where it is.
void TestFiles::tabLeavesTheGrid()
{
    SetFiles({"$INSTDIR\\a", "$INSTDIR\\b", "$INSTDIR\\c"});
    FocusGrid();
    QTest::keyClick(Grid(), Qt::Key_Tab);
    QVERIFY(Find<QComboBox>("cbPathVariable")->hasFocus());
    QCOMPARE(Grid()->currentIndex().row(), 0);
    FocusGrid();
    // Shift+Tab reaches a widget as the key Backtab with Shift held, so both are sent.
    QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(Find<QCheckBox>("cbShortenPaths")->hasFocus());
}

namespace {

// Records the keys that reach a widget itself, passed on by the widgets inside it.
class TKeyRecorder : public QObject
{
public:
    QList<int> Keys;

protected:
    // Returning false passes the event on, so the recorder does not change what it watches.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            Keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

} // namespace

// The third row of the list is not selected and keeps $INSTDIR in every case. A refused folder
// must use up the key as well, or Return would leave the page with the reason unread.
void TestFiles::returnApplies_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("directories");

    const QStringList applied{"$APPDATA\\Tool", "$APPDATA\\Tool", "$INSTDIR"};
    QTest::newRow("Return in the sub-path") << "edPath" << int(Qt::Key_Return) << "Tool" << applied;
    QTest::newRow("Enter in the sub-path") << "edPath" << int(Qt::Key_Enter) << "Tool" << applied;
    QTest::newRow("Return in the variable")
        << "cbPathVariable" << int(Qt::Key_Return) << "Tool" << applied;
    QTest::newRow("refused folder") << "edPath" << int(Qt::Key_Return) << "a?b"
                                    << QStringList{"$INSTDIR", "$INSTDIR", "$INSTDIR"};
}

void TestFiles::returnApplies()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, path);
    QFETCH(QStringList, directories);

    SetFiles({"$INSTDIR", "$INSTDIR", "$INSTDIR"});
    SelectRows(0, 1, false);
    // The wizard moves to the next page at a Return nothing else takes; it must not see this one.
    int moved = 0;
    // These shortcuts take the place of the wizard's own. Together with the recorder below they
    // cover both ways a key can get past the page: as a shortcut, or handed up to the window by a
    // field that ignored it.
    for (const Qt::Key next : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(next), m_window.get()), &QShortcut::activated, this,
                [&moved] { ++moved; });
    TKeyRecorder reachedWindow;
    m_window->installEventFilter(&reachedWindow);
    FocusGrid();
    EnterInstallDir("$APPDATA", path);
    QWidget *target = Find<QWidget>(qPrintable(field));
    target->setFocus();
    // Sent to the widget that really has the focus, since a field may pass it to a part inside
    // itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(Directories(), directories);
    // The reason is expected exactly when the list is expected to stay unchanged.
    QCOMPARE(Find<QLabel>("lbInstallDirProblem")->isVisible(),
             directories == QStringList(3, "$INSTDIR"));
    QCOMPARE(moved, 0);
    QVERIFY(reachedWindow.Keys.isEmpty());
    QVERIFY(target->hasFocus());
}

void TestFiles::accessKeys_data()
{
    // The key, and the control it reaches: a button is pressed, a label's field gets the focus.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");

    QTest::newRow("Add files") << int(Qt::Key_F) << "btnSelectFiles";
    QTest::newRow("Add folder structure") << int(Qt::Key_O) << "btnSelectFolder";
    QTest::newRow("Shorten paths") << int(Qt::Key_S) << "cbShortenPaths";
    QTest::newRow("Installed to") << int(Qt::Key_I) << "cbPathVariable";
    QTest::newRow("Apply") << int(Qt::Key_A) << "btnSaveInstallDir";
}

// Checks first that the access keys are present and different from each other, then presses one
// and looks at its effect.
void TestFiles::accessKeys()
{
    QFETCH(int, key);
    QFETCH(QString, control);

    // Each button and the label that names a field have a key of their own, none of them one
    // of the window's Previous and Next.
    QStringList keys{"Alt+P", "Alt+N"};
    QStringList texts;
    // Takes every push button on the page, those not in view included, so a new button without a
    // key of its own fails here.
    for (QPushButton *button : m_page->findChildren<QPushButton *>())
        texts << button->text();
    texts << Find<QCheckBox>("cbShortenPaths")->text();
    texts << Find<QLabel>("lbInstalledToDescription")->text();
    for (const QString &text : std::as_const(texts)) {
        // mnemonic() turns the letter after the ampersand into a key sequence, so "&Apply" gives
        // "Alt+A". The result is empty if a text has no such letter.
        const QString mnemonic = QKeySequence::mnemonic(text).toString();
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(text));
        QVERIFY2(!keys.contains(mnemonic), qPrintable(text));
        keys << mnemonic;
    }
    // The label's key works through this link: Qt gives the focus to the buddy of the label.
    QCOMPARE(Find<QLabel>("lbInstalledToDescription")->buddy(), Find<QComboBox>("cbPathVariable"));

    SetFiles({"$INSTDIR", "$INSTDIR"});
    // Some of the controls are disabled without a selection, and a disabled one does not answer
    // its key.
    SelectRows(0, 1, false);
    FocusGrid();
    QWidget *target = Find<QWidget>(qPrintable(control));
    // Null for the combo box, which is not a button. The check at the end then looks at the focus
    // instead of a click.
    auto *button = qobject_cast<QAbstractButton *>(target);
    std::unique_ptr<QSignalSpy> clicked;
    if (button)
        clicked = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);
    if (button) // a button answers its key with an animated click, once it has been drawn
        QTRY_COMPARE(clicked->count(), 1);
    else
        QVERIFY(target->hasFocus());
}

void TestFiles::importSortedByFolderAndName()
{
    const QString root = m_dir.filePath("sorted");
    // A folder's files first, then its sub-folders; names in any case, numbers by their value.
    const QStringList sorted{"A.txt",      "b.txt",       "file2.txt",
                             "file10.txt", "alpha/y.txt", "alpha/beta/z.txt",
                             "Data/a.txt", "data2/a.txt", "data10/a.txt",
                             "Zeta/x.txt"};
    // Made in reverse, so that an order the file system keeps shows.
    for (qsizetype i = sorted.size() - 1; i >= 0; --i)
        MakeFile(root + '/' + sorted[i], "x");
    m_dialogs->FolderAnswer = root;
    Find<QPushButton>("btnSelectFolder")->click();
    QCOMPARE(RelativeSources(*m_slot, root), sorted);
    // Index 5 is alpha/beta/z.txt in the sorted list, so the directory has moved along with its
    // file.
    QCOMPARE(m_slot->Items(5)->InstallDir, "$INSTDIR\\alpha\\beta");

    // A dropped folder is sorted alike and follows the file dropped before it.
    m_slot = std::make_shared<TInstallFiles>();
    m_page->ValuesToControls();
    const QString single = MakeFile(m_dir.filePath("single.txt"), "1");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(single), QUrl::fromLocalFile(root + "/alpha")});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Grid()->viewport(), &enter);
    QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Grid()->viewport(), &drop);
    // The dropped file comes first although "sorted" and "single" are not in question: the order
    // of the drop counts between the items, and sorting applies within the folder.
    QCOMPARE(RelativeSources(*m_slot, m_dir.path()),
             (QStringList{"single.txt", "sorted/alpha/y.txt", "sorted/alpha/beta/z.txt"}));
}

void TestFiles::cancelImport_data()
{
    // The folder at which the user cancels (-1: as soon as the window takes input), and the key
    // pressed on the Cancel button, or 0 for a click.
    QTest::addColumn<int>("atFolder");
    QTest::addColumn<int>("key");

    QTest::newRow("Esc at the start") << -1 << int(Qt::Key_Escape);
    QTest::newRow("Cancel at the start") << -1 << 0;
    QTest::newRow("Esc mid-way") << 10 << int(Qt::Key_Escape);
    QTest::newRow("Cancel mid-way") << 10 << 0;
    QTest::newRow("Return mid-way") << 10 << int(Qt::Key_Return);
}

// Cancels an import of 200 files at a chosen moment. The list must be as it was before, the page
// usable and the focus back on the grid, from where the import was started.
void TestFiles::cancelImport()
{
    QFETCH(int, atFolder);
    QFETCH(int, key);

    const QString root = m_dir.filePath("cancel");
    for (int folder = 0; folder < 40; ++folder) {
        for (int file = 0; file < 5; ++file)
            MakeFile(QString("%1/d%2/f%3.txt").arg(root).arg(folder).arg(file), "x");
    }
    // Two rows that are there before the import, to show that cancelling removes the new files
    // without touching the old ones.
    SetFiles({"$INSTDIR", "$INSTDIR\\kept"});
    FocusGrid();
    auto *cancel = Find<QPushButton>("btnCancelImport");
    auto *selectFolder = Find<QPushButton>("btnSelectFolder");
    int scanned = 0;
    // A count of folders cannot be -1, so the comparison below fails if the cancel was not pressed
    // at all.
    int scannedAtCancel = -1;
    bool onlyCancelTakesInput = false;
    // Runs during the import. The state of the controls is noted here because it is over once
    // click() returns, and it is noted before the press, which may end it.
    const auto press = [&] {
        onlyCancelTakesInput = cancel->isVisible() && cancel->isEnabled() && cancel->hasFocus() &&
                               !Grid()->isEnabled() && !selectFolder->isEnabled();
        scannedAtCancel = scanned;
        if (key)
            QTest::keyClick(cancel, Qt::Key(key));
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    connect(m_page, &TfrmFiles::FolderScanned, this, [&] {
        // The count is compared before it goes up, so 10 means the eleventh signal, and
        // scannedAtCancel is then 11. With -1 the comparison is never true, and the timer below
        // presses instead.
        if (scanned++ == atFolder)
            press();
    });
    // Queued before the click, so it fires when the import first lets events through. If the
    // import did not process events, it would fire too late.
    if (atFolder < 0)
        QTimer::singleShot(0, this, press);
    m_dialogs->FolderAnswer = root;
    // Returns once the import has ended, whether finished or cancelled.
    selectFolder->click();

    QVERIFY(onlyCancelTakesInput);
    QCOMPARE(scanned, scannedAtCancel); // no folder looked at after the cancel
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", "$INSTDIR\\kept"}));
    QCOMPARE(Grid()->model()->rowCount(), 2);
    QVERIFY(!Find<QWidget>("pnStatusOverlay")->isVisible());
    for (QWidget *widget : std::initializer_list<QWidget *>{
             Grid(), selectFolder, Find<QPushButton>("btnSelectFiles"),
             Find<QComboBox>("cbPathVariable"), Find<QPushButton>("btnSaveInstallDir")})
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(Grid()->hasFocus());

    // The page goes on working: the same folder is imported in full.
    QCOMPARE(m_page->ImportFolder(root), 200);
    // The two old rows and 40 folders of 5 files each. A cancel that was still remembered would
    // cut this import short.
    QCOMPARE(Grid()->model()->rowCount(), 202);
}

void TestFiles::pageFitsTheWindow_data()
{
    QTest::addColumn<bool>("german");

    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

// Shows the page in the main window at its smallest size, in both languages and with both reasons
// on display, which is when it needs the most room. All must fit without scrolling.
void TestFiles::pageFitsTheWindow()
{
    QFETCH(bool, german);

    // Set before the window is built, so that its texts come out in German, and kept until the end
    // of the test.
    std::optional<TGerman> language;
    if (german) {
        language.emplace();
        QVERIFY(language->Loaded());
    }
    TfrmMain window;
    window.show();
    window.resize(window.minimumSize());
    QCOMPARE(window.size(), QSize(800, 500));
    // The same test can be run at several display scales through this environment variable. The
    // comparison makes sure that the scale has really taken effect.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(window.devicePixelRatio(), scale);

    auto *page = window.findChild<TfrmFiles *>();
    auto *scroll = window.findChild<QScrollArea *>("pgfrmFiles");
    // A tab has the same index as its page in the stack, so the page's place there tells which tab
    // to choose.
    window.findChild<QTabBar *>("tbMain")->setCurrentIndex(
        window.findChild<QStackedWidget *>("plMainView")->indexOf(scroll));
    QVERIFY(page->isVisible());
    const auto find = [page](const char *name) {
        return page->findChild<QWidget *>(name);
    };
    if (german)
        QCOMPARE(static_cast<QPushButton *>(find("btnSaveInstallDir"))->text().remove(u'&'),
                 "Übernehmen");

    // A row that cannot be built and a refused folder: both reasons are on the page.
    for (int i = 0; i < 50; ++i)
        window.InstallFiles()->Add(
            TestSupport::File(QString("/home/someone/projects/tool/data/file%1.dat").arg(i),
                              i == 7 ? "Program Files\\Tool" : "$INSTDIR\\data"));
    page->ValuesToControls();
    // This also selects the refused row, as filesThatCannotBeBuilt checks, and so gives the Apply
    // below a row to work on.
    QVERIFY(!page->GetProblems().isEmpty());
    static_cast<QLineEdit *>(find("edPath"))->setText("data\\bin?");
    static_cast<QPushButton *>(find("btnSaveInstallDir"))->click();

    QWidget *viewport = scroll->viewport();
    const QStringList names{"btnSelectFiles", "btnSelectFolder",          "cbShortenPaths",
                            "sgInstallFiles", "lbInstalledToDescription", "cbPathVariable",
                            "edPath",         "btnSaveInstallDir",        "lbInstallDirProblem",
                            "lbFilesProblem"};
    for (const QString &name : names) {
        QWidget *widget = find(qPrintable(name));
        QVERIFY2(widget->isVisible(), qPrintable(name));
        // The layout takes the reasons in when the window next processes its events.
        QTRY_VERIFY2(viewport->rect().contains(RectIn(widget, viewport)), qPrintable(name));
        QVERIFY2(window.rect().contains(RectIn(widget, &window)), qPrintable(name));
        // A label that wraps can lie within the window and still cut off its last line.
        // heightForWidth() tells the height the whole text needs at the present width.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
    }
    // A maximum of 0 means that there is nothing to scroll to.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // The grid still shows a few rows.
    auto *grid = static_cast<QTableView *>(find("sgInstallFiles"));
    QVERIFY(grid->viewport()->height() >= 3 * grid->rowHeight(0));
    // Pictures for a person to look at, one for each language and scale: a scale of 1.5 gives a
    // name ending in "150".
    QVERIFY(window.grab().save(QDir::temp().filePath(
        QString("keldo_files_800x500_%1_%2.png").arg(german ? "de" : "en").arg(scale * 100))));
}

// Saves pictures of the page in its main states to the temporary folder, and checks along the way
// that the reasons can be read in full.
void TestFiles::lookAtIt()
{
    QStringList directories;
    // Every third row goes to $INSTDIR and the others to set0 to set6, for a list that looks like
    // a real one: row 1 gets set1, row 7 gets set0.
    for (int i = 0; i < 300; ++i)
        directories << (i % 3 ? QString("$INSTDIR\\data\\set%1").arg(i % 7) : "$INSTDIR");
    SetFiles(directories);
    SelectRows(2, 4, false);
    SelectRows(7, 7, true);
    QVERIFY(m_window->grab().save(QDir::temp().filePath("keldo_files.png")));

    // A refused folder and a row that cannot be built, each with its reason in full view.
    m_slot->Items(120)->InstallDir = "Program Files\\Tool";
    // Must come before Apply, as it selects the faulty row whose folder the path tool then refuses
    // to change.
    QVERIFY(!m_page->GetProblems().isEmpty());
    EnterInstallDir("$INSTDIR", "data\\bin?");
    QTest::mouseClick(Find<QPushButton>("btnSaveInstallDir"), Qt::LeftButton);
    for (QLabel *label : {Find<QLabel>("lbInstallDirProblem"), Find<QLabel>("lbFilesProblem")}) {
        QVERIFY(label->isVisible());
        QVERIFY(!label->text().isEmpty());
        // The layout takes the labels in when the window next processes its events.
        QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
        const QRect shown(label->mapTo(m_window.get(), QPoint(0, 0)), label->size());
        QVERIFY(m_window->rect().contains(shown));
    }
    QVERIFY(m_window->grab().save(QDir::temp().filePath("keldo_files_refused.png")));

    // The overlay of a running import, with its Cancel button.
    const QString root = m_dir.filePath("look");
    for (int folder = 0; folder < 3; ++folder)
        MakeFile(QString("%1/d%2/f.txt").arg(root).arg(folder), "x");
    bool grabbed = false;
    // The overlay is there during the import only, so the picture is taken from within it. One
    // picture is enough, hence the flag, which stays false if saving fails and is checked at the
    // end.
    connect(m_page, &TfrmFiles::FolderScanned, this, [&] {
        if (!grabbed)
            grabbed = m_window->grab().save(QDir::temp().filePath("keldo_files_import.png"));
    });
    m_page->ImportFolder(root);
    QVERIFY(grabbed);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
