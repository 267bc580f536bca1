#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "labeled_edit.h"
#include "shortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using TestSupport::File;

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nameRule_data();
    void nameRule();
    void addingTwoFilesInListOrder();
    void pickerCancelledOrEmpty();
    void editorApplyCancelDelete();
    void changedDirectoryReachesShortcut();
    void loadedShortcutsResolved();
    void shortenPaths();
    void lookAtIt();

private:
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    QListWidget *List() { return Find<QListWidget>("lbShortcuts"); }
    void Select(int row) { List()->setCurrentRow(row); }

    TInstallFilesSlot m_slot;
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    TfrmShortcuts *m_page = nullptr;
};

void TestShortcuts::init()
{
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_slot = std::make_shared<TInstallFiles>();
    m_slot->Add(File("/src/bin/app.exe", "$INSTDIR"));
    m_slot->Add(File("/src/bin/archive.tar.gz", "$INSTDIR\\data"));
    m_slot->Add(File("/src/docs/.profile", "$INSTDIR"));
    m_page = new TfrmShortcuts(nullptr, &m_slot);
    m_page->resize(900, 560);
}

void TestShortcuts::cleanup()
{
    delete m_page;
    m_dialogs.reset();
}

void TestShortcuts::nameRule_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("extension") << "/a/app.exe"
                               << "app";
    QTest::newRow("last extension only") << "C:\\a\\archive.tar.gz"
                                         << "archive.tar";
    QTest::newRow("leading dot") << "/a/.profile"
                                 << ".profile";
    QTest::newRow("no dot") << "C:README"
                            << "README";
}

void TestShortcuts::nameRule()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(ShortcutName(source), name);
}

void TestShortcuts::addingTwoFilesInListOrder()
{
    QCOMPARE(m_page->StepTitle(), "Shortcuts");
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(List()->count(), 2);
    QCOMPARE(List()->item(1)->text(), "/src/bin/archive.tar.gz");
    QCOMPARE(m_page->ListData().size(), 2);
    QCOMPARE(m_page->ListData()[0]->Lines(),
             (QStringList{"FILE=$INSTDIR\\app.exe", "PATH=$SMPROGRAMS\\${GEN_SOFTWARE}", "NAME=app",
                          "PARAMETERS=", "COMMENT="}));
    QCOMPARE(m_page->ListData()[1]->Value(Key::NAME), "archive.tar");
    QCOMPARE(m_page->ShortcutFiles()[1], m_slot->Items(1));

    m_dialogs->PickedRows = {0}; // the same file again: an independent shortcut
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(m_page->ListData().size(), 3);
    QVERIFY(m_page->ListData()[2] != m_page->ListData()[0]);
}

void TestShortcuts::pickerCancelledOrEmpty()
{
    m_dialogs->PickCancels = true;
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    m_dialogs->PickCancels = false;
    m_dialogs->PickedRows = {};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(List()->count(), 0);
    QCOMPARE(m_page->ListData().size(), 0);
}

void TestShortcuts::editorApplyCancelDelete()
{
    m_dialogs->PickedRows = {0, 2};
    Find<QPushButton>("btnAddShortcut")->click();
    QVERIFY(!Find<QLineEdit>("edName")->isEnabled());

    Select(1);
    QVERIFY(Find<QLineEdit>("edName")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edName")->text(), ".profile");
    Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
    Find<QLineEdit>("edName")->setText(" My Profile ");
    Find<TLabeledEdit>("leParameters")->SetText("/mode=quiet");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->ListData()[1]->Lines(),
             (QStringList{"FILE=$INSTDIR\\.profile", "PATH=$DESKTOP", "NAME= My Profile ",
                          "PARAMETERS=/mode=quiet", "COMMENT="}));

    // Unapplied edits go with Cancel, and with a change of line.
    Find<QLineEdit>("edName")->setText("dropped");
    Find<QPushButton>("btnCancelShortcutSettings")->click();
    QCOMPARE(Find<QLineEdit>("edName")->text(), " My Profile ");
    Find<QLineEdit>("edName")->setText("dropped too");
    Select(0);
    Select(1);
    QCOMPARE(Find<QLineEdit>("edName")->text(), " My Profile ");

    Select(0);
    m_page->miDeleteClick();
    QCOMPARE(List()->count(), 1);
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ShortcutFiles().size(), 1);
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), " My Profile ");
    QVERIFY(List()->selectedItems().isEmpty());
    QVERIFY(!Find<QLineEdit>("edName")->isEnabled());
    m_page->miDeleteClick(); // nothing selected: nothing happens
    QCOMPARE(List()->count(), 1);
}

void TestShortcuts::changedDirectoryReachesShortcut()
{
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    m_slot->Items(0)->InstallDir = "$INSTDIR\\bin";
    QCOMPARE(m_page->ListData()[0]->Value(Key::FILE), "$INSTDIR\\app.exe");
    const TStepInstallData data = m_page->GetInstallData();
    QCOMPARE(data.ListData[0]->Value(Key::FILE), "$INSTDIR\\bin\\app.exe");
    QCOMPARE(List()->item(0)->text(), "/src/bin/app.exe");
}

void TestShortcuts::loadedShortcutsResolved()
{
    const auto entry = [](const QString &file) {
        return TestSupport::Entry(
            {"FILE=" + file, "PATH=$DESKTOP", "NAME=x", "PARAMETERS=", "COMMENT="});
    };
    m_page->SetInstallData(
        {StepId::SHORTCUTS,
         {entry("$INSTDIR\\data\\archive.tar.gz"), entry("$INSTDIR\\gone.exe")}});
    QCOMPARE(List()->count(), 2);
    QCOMPARE(List()->item(0)->text(), "/src/bin/archive.tar.gz");
    QCOMPARE(m_page->ShortcutFiles()[0], m_slot->Items(1));
    // Not in the list: kept with its stored target and shown by it.
    QCOMPARE(List()->item(1)->text(), "$INSTDIR\\gone.exe");
    QVERIFY(!m_page->ShortcutFiles()[1]);
    const TStepInstallData data = m_page->GetInstallData();
    QCOMPARE(data.ListData[1]->Value(Key::FILE), "$INSTDIR\\gone.exe");
    QVERIFY(List()->selectedItems().isEmpty());
}

void TestShortcuts::shortenPaths()
{
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    Find<QCheckBox>("cbShortenPaths")->setChecked(true);
    QCOMPARE(List()->item(0)->text(), "app.exe");
    QCOMPARE(List()->item(0)->toolTip(), "/src/bin/app.exe");
    Find<QCheckBox>("cbShortenPaths")->setChecked(false);
    QCOMPARE(List()->item(1)->text(), "/src/bin/archive.tar.gz");
}

void TestShortcuts::lookAtIt()
{
    m_dialogs->PickedRows = {0, 1, 2};
    Find<QPushButton>("btnAddShortcut")->click();
    Select(1);
    m_page->show();
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_shortcuts.png")));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
