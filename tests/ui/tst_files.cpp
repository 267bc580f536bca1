#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "files.h"
#include "mainForm.h"
#include "select_install_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using TestSupport::MakeFile;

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
    void dragAndDrop();
    void shortenPaths();
    void pickerKeepsOrderAndRecords();
    void loadedListShownAtOnce();
    void lookAtIt();

private:
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    TInstallFilesGrid *Grid() { return Find<TInstallFilesGrid>("sgInstallFiles"); }
    void SetFiles(const QStringList &directories);
    void SelectRows(int top, int bottom, bool add);
    QStringList Directories() const;

    TInstallFilesSlot m_slot;
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
    TfrmFiles *m_page = nullptr;
    QTemporaryDir m_dir;
};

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

void TestFiles::cleanup()
{
    m_window.reset();
    m_dialogs.reset();
}

void TestFiles::SetFiles(const QStringList &directories)
{
    for (qsizetype i = 0; i < directories.size(); ++i)
        m_slot->Add(TestSupport::File(QString("/src/f%1.txt").arg(i), directories[i]));
    m_page->ValuesToControls();
}

void TestFiles::SelectRows(int top, int bottom, bool add)
{
    auto *model = Grid()->model();
    Grid()->selectionModel()->select(QItemSelection(model->index(top, 0), model->index(bottom, 1)),
                                     add ? QItemSelectionModel::Select
                                         : QItemSelectionModel::ClearAndSelect);
}

QStringList TestFiles::Directories() const
{
    QStringList directories;
    for (const TInstallFileRef &file : *m_slot)
        directories << file->InstallDir;
    return directories;
}

void TestFiles::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Files");
    QCOMPARE(m_page->GetInstallData().StepName, "FILES");
    QVERIFY(m_page->GetInstallData().ListData.isEmpty());
    QCOMPARE(m_page->PathVariables().Count(), 40);
    QCOMPARE(m_page->PathVariables().Name(13), "$SMSTARTUP");
    QCOMPARE(m_page->PathVariables().Line(39), "Z:=");
    auto *variable = Find<QComboBox>("cbPathVariable");
    QCOMPARE(variable->count(), 40);
    QCOMPARE(variable->currentText(), "$INSTDIR");
    QVERIFY(!variable->isEnabled());
    QCOMPARE(Grid()->model()->headerData(0, Qt::Horizontal), "Source file");
    QCOMPARE(Grid()->model()->headerData(1, Qt::Horizontal), "Installation directory");
}

void TestFiles::folderImport()
{
    const QString root = m_dir.filePath("import");
    for (const char *file : {"app.exe", "data/a.dat", "data/img/b.png", "data/img/c.png", ".hidden",
                             "other/deep/er/x.txt", "data/z.dat"})
        MakeFile(root + "/" + file, "x");
    QDir().mkpath(root + "/empty/also_empty");

    m_dialogs->FolderAnswer = root;
    Find<QPushButton>("btnSelectFolder")->click();
    QCOMPARE(Grid()->model()->rowCount(), 7);
    QVERIFY(!Find<QLabel>("pnStatusOverlay")->isVisible());
    QVERIFY(m_window->isEnabled());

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
}

void TestFiles::addFilesTwice()
{
    const QString file = MakeFile(m_dir.filePath("one.txt"), "1");
    m_dialogs->FilesAnswer = QStringList{file, file};
    Find<QPushButton>("btnSelectFiles")->click();
    QCOMPARE(Grid()->model()->rowCount(), 2);
    QCOMPARE(Directories(), (QStringList{"$INSTDIR", "$INSTDIR"}));
    QCOMPARE(m_dialogs->Asked.last(), "files|Select existing file");
    QCOMPARE(Grid()->currentIndex().row(), 0);
    QCOMPARE(Grid()->currentIndex().column(), 1);
}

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

    SetFiles({"$DESKTOP\\kept", directory});
    SelectRows(0, 0, false);
    QVERIFY(Find<QComboBox>("cbPathVariable")->isEnabled());
    SelectRows(1, 1, false);
    QCOMPARE(Find<QComboBox>("cbPathVariable")->currentText(), variable);
    QCOMPARE(Find<QLineEdit>("edPath")->text(), path);
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(), description);
}

void TestFiles::descriptionIgnoresCase()
{
    auto *variable = Find<QComboBox>("cbPathVariable");
    variable->setCurrentText("$instdir");
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(),
             "The path chosen by the user during installation.");
    variable->setCurrentText("$NOT_A_VARIABLE");
    QCOMPARE(Find<QLabel>("lbPathVariableDescription")->text(),
             "The path chosen by the user during installation.");
}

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
    QCOMPARE(Grid()->model()->index(4, 1).data().toString(), "%selected%\\sub dir");

    Find<QLineEdit>("edPath")->clear(); // the variable alone, no trailing backslash
    Find<QPushButton>("btnSaveInstallDir")->click();
    QCOMPARE(Directories().at(2), "%selected%");
}

void TestFiles::deleteOverTwoRanges()
{
    SetFiles({"r1", "r2", "r3", "r4", "r5", "r6"});
    SelectRows(1, 2, false);
    SelectRows(4, 4, true);
    m_page->miDeleteClick();
    QCOMPARE(Directories(), (QStringList{"r1", "r4", "r6"}));
    QCOMPARE(Grid()->model()->rowCount(), 3);

    m_slot = std::make_shared<TInstallFiles>();
    m_page->ValuesToControls();
    m_page->miDeleteClick(); // nothing to delete, nothing happens
    QCOMPARE(m_slot->Count(), 0);
}

void TestFiles::keysOnTheGrid()
{
    SetFiles({"a", "b", "c", "d"});
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier);
    const QItemSelection selection = Grid()->selectionModel()->selection();
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first().top(), 0);
    QCOMPARE(selection.first().bottom(), 3);

    m_page->pmInstallFilesOptionsPopup();
    QVERIFY(Find<QAction>("miMarkAll")->isEnabled());
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(m_slot->Count(), 0);
    m_page->pmInstallFilesOptionsPopup();
    QVERIFY(!Find<QAction>("miMarkAll")->isEnabled());
}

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
    QStringList rest{m_slot->Items(1)->InstallDir, m_slot->Items(2)->InstallDir};
    rest.sort();
    QCOMPARE(rest, (QStringList{"$INSTDIR", "$INSTDIR\\sub"}));
    QCOMPARE(Grid()->model()->rowCount(), 3);

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(viewport, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestFiles::shortenPaths()
{
    m_slot->Add(TestSupport::File("/home/me/project/bin/app.exe", "$INSTDIR"));
    m_slot->Add(TestSupport::File("/home/me/project/data/a.dat", "$INSTDIR"));
    m_page->ValuesToControls();
    auto *model = Grid()->model();
    QCOMPARE(model->index(1, 0).data().toString(), "/home/me/project/data/a.dat");
    Find<QCheckBox>("cbShortenPaths")->setChecked(true);
    QCOMPARE(model->index(0, 0).data().toString(), "bin/app.exe");
    QCOMPARE(model->index(1, 0).data().toString(), "data/a.dat");
    QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(), "/home/me/project/data/a.dat");
    Find<QCheckBox>("cbShortenPaths")->setChecked(false);
    QCOMPARE(model->index(0, 0).data().toString(), "/home/me/project/bin/app.exe");
}

void TestFiles::pickerKeepsOrderAndRecords()
{
    SetFiles({"$INSTDIR", "$INSTDIR\\a", "$INSTDIR\\b"});
    m_slot->Items(2)->SourceFile = m_slot->Items(0)->SourceFile; // two identical rows
    TfrmSelectInstallFiles picker(m_page, &m_slot);
    QCOMPARE(picker.windowTitle(), "Select installation files...");
    auto *list = picker.findChild<QListWidget *>("lbFiles");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2)->text(), "/src/f0.txt"); // full source paths
    QCOMPARE(picker.SelectedFiles().Count(), 0);
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    const TInstallFiles picked = picker.SelectedFiles();
    QCOMPARE(picked.Count(), 2);
    QCOMPARE(picked.Items(0), m_slot->Items(0));
    QCOMPARE(picked.Items(1), m_slot->Items(2)); // the second of two identical rows

    TInstallFilesSlot empty = std::make_shared<TInstallFiles>();
    TfrmSelectInstallFiles none(m_page, &empty);
    QCOMPARE(none.findChild<QListWidget *>("lbFiles")->count(), 0);
    QCOMPARE(none.SelectedFiles().Count(), 0);
}

void TestFiles::loadedListShownAtOnce()
{
    TfrmMain window;
    const QString source = MakeFile(m_dir.filePath("load/app.exe"), "x");
    auto project = std::make_shared<TInstallFiles>();
    TNSISCreator creator;
    TInstallFiles files;
    files.Add(TestSupport::File(source, "$INSTDIR\\bin"));
    files.Add(TestSupport::File(source, "$INSTDIR"));
    const QString file = m_dir.filePath("load/project.nsi");
    WriteScriptFile(
        file, creator.Generate(TNameValueList(QStringList{"GEN_SOFTWARE=Tool"}), {}, files), false);
    m_dialogs->OpenAnswer = file;
    window.btnLoadProjectClick();
    QCOMPARE(window.InstallFiles()->Count(), 2);
    auto *grid = window.findChild<TInstallFilesGrid *>("sgInstallFiles");
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), "$INSTDIR\\bin");
}

void TestFiles::lookAtIt()
{
    QStringList directories;
    for (int i = 0; i < 300; ++i)
        directories << (i % 3 ? QString("$INSTDIR\\data\\set%1").arg(i % 7) : "$INSTDIR");
    SetFiles(directories);
    SelectRows(2, 4, false);
    SelectRows(7, 7, true);
    QVERIFY(m_window->grab().save(QDir::temp().filePath("keldo_files.png")));
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
