/*
 * Drives the shortcuts page the way a user does, by clicking, typing and pressing keys on its
 * child widgets, then checks what its list shows, what it stores and which reason it gives for a
 * refused value. The page takes its files from a shared file list, and scripted dialogs answer its
 * file picker, so a test sets PickedRows before it clicks the add button. Typed values are a draft
 * until they are applied, and the tests look at both sides of that step. Stored shortcuts are
 * compared as lines such as NAME=app. Two of the tests also send them through a real build and
 * compare what is read back.
 */
#include "GermanCatalogue.h"
#include "PageFit.h"
#include "ScriptBuild.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "model/ValueChecks.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "ui/labeled_edit.h"
#include "ui/mainForm.h"
#include "ui/shortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

using TestSupport::File;

namespace {

// Builds the shortcuts with the real makensis, warnings counted as errors, and reads them back.
void BuildAndReadBack(const AInstallData &shortcuts, AInstallData &back)
{
    // BuildProject fills this reader, so the build has to run before ReadShortcuts is asked.
    TNSISInterpreter reader;
    const TestSupport::TCompileResult result = TestSupport::BuildProject(shortcuts, {}, reader);
    // A failed check returns from this helper alone, with back left as the caller passed it. The
    // caller has to stop by itself, through currentTestFailed() or a check of the size.
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    back = reader.ReadShortcuts().ListData;
}

} // namespace

// Qt Test runs the private slots as tests. One whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row and reads the row with QFETCH. The
// private helpers below work on m_page, so they do not serve a test that brings its own page.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    // Called before every test and before every row of a table, with cleanup() after it, so
    // nothing typed or added in one row reaches the next.
    void init();
    void cleanup();
    void nameRule_data();
    void nameRule();
    void addingTwoFilesInListOrder();
    void pickerCancelledOrEmpty();
    void editorApplyCancelDelete();
    void drafts_data();
    void drafts();
    void choiceByKeyboardBuildsAndReadsBack_data();
    void choiceByKeyboardBuildsAndReadsBack();
    void changedDirectoryReachesShortcut();
    void loadedShortcutsResolved();
    void shortenPaths();
    void foldersByName_data();
    void foldersByName();
    void namesWithoutCase();
    void editorRefusesOrAccepts_data();
    void editorRefusesOrAccepts();
    void loadedShortcutsChecked_data();
    void loadedShortcutsChecked();
    void currentUserOnly_data();
    void currentUserOnly();
    void listShowsShortcutAndFile();
    void returnApplies_data();
    void returnApplies();
    void accessKeysFocusFields_data();
    void accessKeysFocusFields();
    void fitsSmallWindow_data();
    void fitsSmallWindow();
    void lookAtIt();

private:
    // Gives null when the page has no child of that type and name. accessKeysFocusFields() relies
    // on this to tell a plain label from a labelled field.
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    QTreeWidget *List() { return Find<QTreeWidget>("lbShortcuts"); }
    int Rows() { return List()->topLevelItemCount(); }
    // Making an item current also selects it, and this is what loads the shortcut into the editor.
    void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    // Gives -1 when no row is current.
    int CurrentRow() { return List()->indexOfTopLevelItem(List()->currentItem()); }
    // The two columns of a row: the shortcut file, and the file it starts.
    QString Shortcut(int row) { return List()->topLevelItem(row)->text(0); }
    // The text depends on the "cbShortenPaths" box: the whole target such as $INSTDIR\app.exe, or
    // just app.exe when the box is ticked.
    QString Starts(int row) { return List()->topLevelItem(row)->text(1); }
    // The fields whose reason is shown on the page; "(no reason)" after one without text.
    QStringList ShownProblems();

    // The page is built on the address of this slot, so the slot has to outlive the page. Tests
    // change the files through it to see whether the page follows.
    TInstallFilesSlot m_slot;
    // The prepared answers to the dialogs: PickedRows are the rows chosen in the file picker,
    // PickCancels closes it without a choice, and Asked records what was asked.
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    // Owned by the test and without a parent widget: init() makes it and cleanup() deletes it.
    // foldersByName() swaps it for another, which cleanup() then deletes.
    TfrmShortcuts *m_page = nullptr;
};

void TestShortcuts::init()
{
    // The dialogs are in place before the page exists and are taken away after it is gone.
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_slot = std::make_shared<TInstallFiles>();
    // The order matters, because PickedRows counts in it: 0 is app.exe, 1 is archive.tar.gz in a
    // subdirectory, 2 is .profile. The three names also cover the cases of the name rule: one
    // extension, two of them, and a leading dot.
    m_slot->Add(File("/src/bin/app.exe", "$INSTDIR"));
    m_slot->Add(File("/src/bin/archive.tar.gz", "$INSTDIR\\data"));
    m_slot->Add(File("/src/docs/.profile", "$INSTDIR"));
    m_page = new TfrmShortcuts(nullptr, &m_slot);
    m_page->resize(900, 560);
}

void TestShortcuts::cleanup()
{
    // The page goes first, while the dialogs and the file list it was built with still exist.
    delete m_page;
    m_dialogs.reset();
}

void TestShortcuts::nameRule_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    // The directory and the extension are both dropped: /a/app.exe gives app.
    QTest::newRow("extension") << "/a/app.exe"
                               << "app";
    // Backslashes separate directories as well as slashes do, and the cut is at the last dot, so
    // .tar stays in the name.
    QTest::newRow("last extension only") << "C:\\a\\archive.tar.gz"
                                         << "archive.tar";
    // A dot at the very start opens the name and is no extension. Cutting there would leave an
    // empty name, which the editor refuses.
    QTest::newRow("leading dot") << "/a/.profile"
                                 << ".profile";
    // A drive's colon ends the directory part too, even without a backslash after it, so C: does
    // not get into the name.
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
    // The picker is answered inside the click, so the rows have to be set before it, and the
    // shortcuts are there as soon as click() returns.
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(Rows(), 2);
    QCOMPARE(Starts(1), "$INSTDIR\\data\\archive.tar.gz");
    QCOMPARE(m_page->ListData().size(), 2);
    // A new shortcut has the default folder, and its parameters and comment are written even
    // though they are empty. There is no line for the choice, as the shortcut is always made.
    QCOMPARE(m_page->ListData()[0]->Lines(),
             (QStringList{"FILE=$INSTDIR\\app.exe", "PATH=$SMPROGRAMS\\${GEN_SOFTWARE}", "NAME=app",
                          "PARAMETERS=", "COMMENT="}));
    QCOMPARE(m_page->ListData()[1]->Value(Key::NAME), "archive.tar");
    // ShortcutFiles() runs parallel to ListData(): the same index gives the file that shortcut
    // starts. It is the very object of the file list, not one with equal values.
    QCOMPARE(m_page->ShortcutFiles()[1], m_slot->Items(1));

    // The first added shortcut is selected, in the editor.
    QCOMPARE(CurrentRow(), 0);
    QCOMPARE(Find<QLineEdit>("edName")->text(), "app");
    QVERIFY(Find<QLineEdit>("edName")->isEnabled());

    // An edit of the shown shortcut is applied before the next is added and selected.
    Find<QLineEdit>("edName")->setText("App");
    m_dialogs->PickedRows = {0}; // the same file again: an independent shortcut
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(m_page->ListData().size(), 3);
    // These are pointers, so the check is that the two shortcuts share no object and an edit of
    // one leaves the other alone.
    QVERIFY(m_page->ListData()[2] != m_page->ListData()[0]);
    // The page took the text over without a press of Apply. The new shortcut is called app, which
    // Windows does not tell from App in the same folder. Adding does not stop at this; the clash
    // is judged when a shortcut is applied or checked.
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), "App");
    QCOMPARE(CurrentRow(), 2);
    QCOMPARE(Find<QLineEdit>("edName")->text(), "app");

    // One that cannot be applied stays, with its reason, and nothing is picked or added.
    Find<QLineEdit>("edName")->setText("a:b");
    // Earlier clicks have left their questions here. Emptied now, the list shows whether the next
    // click opened a dialog.
    m_dialogs->Asked.clear();
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(m_page->ListData().size(), 3);
    QVERIFY(m_dialogs->Asked.isEmpty());
    QCOMPARE(ShownProblems(), QStringList{"Name"});
    QCOMPARE(CurrentRow(), 2);
    QCOMPARE(Find<QLineEdit>("edName")->text(), "a:b");
}

void TestShortcuts::pickerCancelledOrEmpty()
{
    m_dialogs->PickCancels = true;
    // A row is marked although the picker is cancelled: the cancel has to win over the selection.
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    m_dialogs->PickCancels = false;
    // The other way to choose nothing: the picker is accepted with no row marked.
    m_dialogs->PickedRows = {};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_page->ListData().size(), 0);
}

void TestShortcuts::editorApplyCancelDelete()
{
    // File rows 0 and 2 become list rows 0 and 1, so .profile is at row 1 from here on.
    m_dialogs->PickedRows = {0, 2};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(Find<QLineEdit>("edName")->text(), "app");

    Select(1);
    QVERIFY(Find<QLineEdit>("edName")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edName")->text(), ".profile");
    Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
    // The leading blank belongs to the name and has to reach the stored line untrimmed. A blank at
    // the end is refused, as editorRefusesOrAccepts() shows.
    Find<QLineEdit>("edName")->setText(" My Profile");
    Find<TLabeledEdit>("leParameters")->SetText("/mode=quiet");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->ListData()[1]->Lines(),
             (QStringList{"FILE=$INSTDIR\\.profile", "PATH=$DESKTOP", "NAME= My Profile",
                          "PARAMETERS=/mode=quiet", "COMMENT="}));

    // Unapplied edits go with Cancel, and with a change of line.
    Find<QLineEdit>("edName")->setText("dropped");
    Find<QPushButton>("btnCancelShortcutSettings")->click();
    QCOMPARE(Find<QLineEdit>("edName")->text(), " My Profile");
    Find<QLineEdit>("edName")->setText("dropped too");
    // Going to another row and back loads the editor from the stored shortcut, so the text typed
    // before is gone.
    Select(0);
    Select(1);
    QCOMPARE(Find<QLineEdit>("edName")->text(), " My Profile");

    Select(0);
    // Deleting takes the shortcut out of the list, ListData() and ShortcutFiles() together. If one
    // of them were left behind, the indices would no longer match.
    m_page->miDeleteClick();
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ShortcutFiles().size(), 1);
    // What was row 1 has moved up to row 0.
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), " My Profile");
    // The neighbour is not selected in place of the deleted row, so a second delete cannot take it
    // by accident.
    QVERIFY(List()->selectedItems().isEmpty());
    // The deleted shortcut is shown no more: the editor is emptied and switched off.
    for (QWidget *field : {static_cast<QWidget *>(Find<QLineEdit>("edName")),
                           static_cast<QWidget *>(Find<QComboBox>("cbPath"))})
        QVERIFY(!field->isEnabled());
    QCOMPARE(Find<QLineEdit>("edName")->text(), "");
    QCOMPARE(Find<QComboBox>("cbPath")->currentText(), "");
    QCOMPARE(Find<TLabeledEdit>("leParameters")->Text(), "");
    m_page->miDeleteClick(); // nothing selected: nothing happens
    QCOMPARE(Rows(), 1);
}

void TestShortcuts::drafts_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("draft");
    // Empty when the draft can be stored or there is none.
    QTest::addColumn<QString>("refused"); // the field whose reason SettleDraft shows
    QTest::addColumn<QString>("storedName");

    // The folder a newly added shortcut gets, so a row that types it again changes nothing.
    const QString menu = EntryDefault::ShortcutPath;
    QTest::newRow("nothing selected") << false << ""
                                      << "" << false << ""
                                      << "app";
    QTest::newRow("unchanged") << true << menu << "app" << false << ""
                               << "app";
    // A draft is judged by meaning and not by letters: with the slashes turned and the last one
    // dropped, this is the stored $SMPROGRAMS\${GEN_SOFTWARE}.
    QTest::newRow("folder in another form") << true << "$SMPROGRAMS/${GEN_SOFTWARE}/"
                                            << "app" << false << ""
                                            << "app";
    QTest::newRow("renamed") << true << menu << "Tool" << true << ""
                             << "Tool";
    QTest::newRow("other folder") << true << "$DESKTOP"
                                  << "app" << true << ""
                                  << "app";
    QTest::newRow("name refused") << true << menu << "a:b" << true << "Name"
                                  << "app";
    // The name alone would be fine, but a shortcut is stored whole or not at all, so it is still
    // called app afterwards.
    QTest::newRow("folder refused") << true << "relative"
                                    << "Tool" << true << "Path"
                                    << "app";
}

void TestShortcuts::drafts()
{
    QFETCH(bool, select);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(bool, draft);
    QFETCH(QString, refused);
    QFETCH(QString, storedName);

    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    // Adding has selected the first new shortcut. Without this the row "nothing selected" would
    // test a selected one.
    List()->clearSelection();
    const QStringList before = m_page->ListData()[0]->Lines();
    if (select) {
        Select(0);
        // The text goes in as if typed, without choosing an item of the box, so it may be a folder
        // the box does not offer.
        Find<QComboBox>("cbPath")->setEditText(path);
        Find<QLineEdit>("edName")->setText(name);
    }
    // Has to be asked before SettleDraft(), which stores the draft and so ends it.
    QCOMPARE(m_page->HasDraft(), draft);
    // True means that nothing is left open: the draft was stored, or there was none. False means
    // that it was refused and is still in the editor.
    QCOMPARE(m_page->SettleDraft(), refused.isEmpty());
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), storedName);
    if (refused.isEmpty()) {
        QVERIFY(!m_page->HasDraft());
        QCOMPARE(ShownProblems(), QStringList{});
        // A stored draft has to reach the list as well, where the tooltip gives the script's form,
        // such as $DESKTOP\app.lnk. Without a draft the stored lines must be the same as before,
        // even where the folder was typed in another form.
        if (draft)
            QCOMPARE(List()->topLevelItem(0)->toolTip(0),
                     m_page->ListData()[0]->Value(Key::PATH) + "\\" + storedName + ".lnk");
        else
            QCOMPARE(m_page->ListData()[0]->Lines(), before);
        return;
    }
    // The refused draft stays, with its reason, and nothing is stored.
    QVERIFY(m_page->HasDraft());
    QCOMPARE(ShownProblems(), QStringList{refused});
    QCOMPARE(Find<QLineEdit>("edName")->text(), name);
    QCOMPARE(m_page->ListData()[0]->Lines(), before);
}

void TestShortcuts::choiceByKeyboardBuildsAndReadsBack_data()
{
    QTest::addColumn<int>("downs"); // presses of the down key in the choice box
    QTest::addColumn<QString>("choice");
    // No press leaves the first item, which stands for an empty choice.
    QTest::newRow("always") << 0 << "";
    QTest::newRow("offered, ticked") << 1 << ShortcutChoice::Ticked;
    QTest::newRow("offered, unticked") << 2 << ShortcutChoice::Unticked;
    // The box stops at its last item.
    QTest::newRow("past the last") << 5 << ShortcutChoice::Unticked;
}

void TestShortcuts::choiceByKeyboardBuildsAndReadsBack()
{
    QFETCH(int, downs);
    QFETCH(QString, choice);
    // Key presses and focus need a shown and active window, so the test waits for it before it
    // goes on.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    // The second shortcut is changed, so that the first can show that the choice stays with its
    // own row.
    Select(1);
    auto *box = Find<QComboBox>("cbChoice");
    QCOMPARE(box->currentText(), "Always make it");
    box->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // Moving to another item makes a draft at once. With no press the box still matches the stored
    // shortcut.
    QCOMPARE(m_page->HasDraft(), !choice.isEmpty());
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QVERIFY(!m_page->HasDraft());
    // Value() is empty for a missing field too, so this line cannot tell a missing field from an
    // empty one. IndexOfName() in the next check does.
    QCOMPARE(m_page->ListData()[1]->Value(Key::CHOICE), choice);
    // A shortcut always made is stored as every earlier one was, without the field.
    QCOMPARE(m_page->ListData()[1]->IndexOfName(Key::CHOICE) >= 0, !choice.isEmpty());
    QCOMPARE(m_page->ListData()[0]->IndexOfName(Key::CHOICE), -1);
    // The list says which shortcut is offered, and how.
    QCOMPARE(Shortcut(1).endsWith(" (offered, ticked)"), choice == ShortcutChoice::Ticked);
    QCOMPARE(Shortcut(1).endsWith(" (offered, unticked)"), choice == ShortcutChoice::Unticked);
    QVERIFY(!Shortcut(0).contains("offered"));
    // Leaving the row and coming back makes the box show what was stored and not what the keys
    // left in it.
    Select(0);
    QCOMPARE(box->currentIndex(), 0);
    Select(1);
    QCOMPARE(box->currentData().toString(), choice);

    // The real makensis builds it, and it loads back unchanged, the other shortcut with it.
    const TStepInstallData data = m_page->GetInstallData();
    AInstallData back;
    BuildAndReadBack(data.ListData, back);
    // Checked before the loop, which would otherwise read past the end if the build failed or a
    // shortcut was lost.
    QCOMPARE(back.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(back[i]->Lines(), data.ListData[i]->Lines());
}

void TestShortcuts::changedDirectoryReachesShortcut()
{
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    // Changed behind the page's back, straight in the file list. The stored target stays the old
    // one until GetInstallData() works it out again from the file.
    m_slot->Items(0)->InstallDir = "$INSTDIR\\bin";
    QCOMPARE(m_page->ListData()[0]->Value(Key::FILE), "$INSTDIR\\app.exe");
    const TStepInstallData data = m_page->GetInstallData();
    QCOMPARE(data.ListData[0]->Value(Key::FILE), "$INSTDIR\\bin\\app.exe");
    // The list shows where the file is installed now once the page is shown again.
    m_page->ValuesToControls();
    QCOMPARE(Starts(0), "$INSTDIR\\bin\\app.exe");
}

void TestShortcuts::loadedShortcutsResolved()
{
    const auto entry = [](const QString &file) {
        return TestSupport::Entry(
            {"FILE=" + file, "PATH=$DESKTOP", "NAME=x", "PARAMETERS=", "COMMENT="});
    };
    // A loaded shortcut has just the text of its target. The page looks for the file that is
    // installed there: directory $INSTDIR\data and name archive.tar.gz lead to the second file.
    m_page->SetInstallData(
        {StepId::SHORTCUTS,
         {entry("$INSTDIR\\data\\archive.tar.gz"), entry("$INSTDIR\\gone.exe")}});
    QCOMPARE(Rows(), 2);
    QCOMPARE(Starts(0), "$INSTDIR\\data\\archive.tar.gz");
    QCOMPARE(m_page->ShortcutFiles()[0], m_slot->Items(1));
    // Not in the list: kept with its stored target and shown by it.
    QCOMPARE(Starts(1), "$INSTDIR\\gone.exe");
    // Null marks a shortcut whose target matches no file, so code that walks ShortcutFiles() has
    // to expect it.
    QVERIFY(!m_page->ShortcutFiles()[1]);
    const TStepInstallData data = m_page->GetInstallData();
    QCOMPARE(data.ListData[1]->Value(Key::FILE), "$INSTDIR\\gone.exe");
    // Loading selects nothing. Tests that use the editor after SetInstallData() select a row
    // first, or let GetProblems() do it.
    QVERIFY(List()->selectedItems().isEmpty());
}

void TestShortcuts::shortenPaths()
{
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    // Just the shown text loses the leading $INSTDIR\; the tooltip keeps the whole target. A
    // subdirectory stays, as in data\archive.tar.gz.
    Find<QCheckBox>("cbShortenPaths")->setChecked(true);
    QCOMPARE(Starts(0), "app.exe");
    QCOMPARE(Starts(1), "data\\archive.tar.gz");
    QCOMPARE(List()->topLevelItem(0)->toolTip(1), "$INSTDIR\\app.exe");
    Find<QCheckBox>("cbShortenPaths")->setChecked(false);
    QCOMPARE(Starts(1), "$INSTDIR\\data\\archive.tar.gz");
}

void TestShortcuts::foldersByName_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("start menu") << false << EntryDefault::ShortcutPath
                                << "Start menu folder of the program";
    QTest::newRow("desktop") << false << "$DESKTOP"
                             << "Desktop";
    QTest::newRow("send to") << false << "$SENDTO"
                             << "Send To menu";
    // Not one of the offered folders, so there is no name to show and the script's form appears in
    // the list.
    QTest::newRow("another folder") << false << "$APPDATA\\ACME"
                                    << "$APPDATA\\ACME";
    // The names are looked up with regard to case. In other letters it is still the desktop for
    // Windows, but it is shown and stored as written.
    QTest::newRow("desktop in other letters") << false << "$desktop"
                                              << "$desktop";
    QTest::newRow("German, start menu")
        << true << EntryDefault::ShortcutPath << "Startmenüordner des Programms";
    QTest::newRow("German, send to") << true << "$SENDTO"
                                     << "Menü „Senden an“";
}

// The folders offered are shown by the names a user knows, the script's form in their tooltips;
// the script form is what is stored, and any other folder is shown and kept as it stands.
void TestShortcuts::foldersByName()
{
    QFETCH(bool, german);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    // The German texts are needed until the end of the test, so the object lives in the function
    // and not in the block below.
    std::optional<TGerman> language;
    if (german) {
        language.emplace();
        QVERIFY(language->Loaded());
        // The page from init() was built before the German texts were there, so it makes way for
        // one built with them. It is deleted after the check of the catalogue: if that fails,
        // m_page still points to a living page for cleanup().
        delete m_page;
        m_page = new TfrmShortcuts(nullptr, &m_slot);
    }
    m_page->SetInstallData({StepId::SHORTCUTS,
                            {TestSupport::Entry({"FILE=$INSTDIR\\app.exe", "PATH=" + stored,
                                                 "NAME=Tool", "PARAMETERS=", "COMMENT="})}});
    QCOMPARE(Shortcut(0), shown + "\\Tool.lnk");
    QCOMPARE(List()->topLevelItem(0)->toolTip(0), stored + "\\Tool.lnk");
    auto *folder = Find<QComboBox>("cbPath");
    QStringList scriptForms;
    for (int i = 0; i < folder->count(); ++i)
        scriptForms << folder->itemData(i, Qt::ToolTipRole).toString();
    // The box offers the folders in the order of ShortcutPathChoices, so one index serves for both
    // further down.
    QCOMPARE(scriptForms, EntryDefault::ShortcutPathChoices);

    Select(0);
    QCOMPARE(folder->currentText(), shown);
    QCOMPARE(folder->toolTip(), stored);
    // The field shows the folder's name while the shortcut holds the script's form. This
    // difference must not count as an edit.
    QVERIFY(!m_page->HasDraft());
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->GetInstallData().ListData[0]->Value(Key::PATH), stored);

    // Another folder chosen from the list is stored in the script's form, shown by name.
    const int other = (folder->findData(stored) + 1) % folder->count();
    folder->setCurrentIndex(other);
    QCOMPARE(folder->toolTip(), EntryDefault::ShortcutPathChoices[other]);
    QVERIFY(m_page->HasDraft());
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->ListData()[0]->Value(Key::PATH), EntryDefault::ShortcutPathChoices[other]);
    QCOMPARE(folder->currentText(), folder->itemText(other));
    QVERIFY(!m_page->HasDraft());
    // A folder typed by hand is taken as typed.
    folder->setEditText("$APPDATA\\Tools");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->ListData()[0]->Value(Key::PATH), "$APPDATA\\Tools");
    QCOMPARE(Shortcut(0), "$APPDATA\\Tools\\Tool.lnk");
}

// Windows does not tell "Tool.lnk" from "TOOL.lnk": the second would replace the first.
void TestShortcuts::namesWithoutCase()
{
    // Both get the default folder, so their names alone keep app.lnk and archive.tar.lnk apart.
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    Select(1);
    Find<QLineEdit>("edName")->setText("APP");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(ShownProblems(), QStringList{"Name"});
    const QString reason = Find<QLabel>("lbNameProblem")->text();
    // The reason has to name the other shortcut as it is stored, "app", and not as it was typed
    // here.
    QVERIFY2(reason.contains("\"app\"") && reason.contains("replace"), qPrintable(reason));
    QCOMPARE(m_page->ListData()[1]->Value(Key::NAME), "archive.tar");
    // In another folder it is a file of its own.
    Find<QComboBox>("cbPath")->setEditText("$DESKTOP");
    // The clash depends on folder and name together, so a change of the folder takes away the
    // reason under the name, before anything is applied.
    QCOMPARE(ShownProblems(), QStringList{});
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(m_page->ListData()[1]->Value(Key::NAME), "APP");

    // Loaded so, the later of the two is refused and shown with its reason.
    m_page->SetInstallData({StepId::SHORTCUTS,
                            {TestSupport::Entry({"FILE=$INSTDIR\\app.exe", "PATH=$DESKTOP",
                                                 "NAME=Tool", "PARAMETERS=", "COMMENT="}),
                             TestSupport::Entry({"FILE=$INSTDIR\\app.exe", "PATH=$desktop\\",
                                                 "NAME=TOOL", "PARAMETERS=", "COMMENT="})}});
    const QStringList problems = m_page->GetProblems();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems[0].startsWith("TOOL.lnk, name: "), qPrintable(problems[0]));
    QCOMPARE(CurrentRow(), 1);
    QCOMPARE(ShownProblems(), QStringList{"Name"});
}

QStringList TestShortcuts::ShownProblems()
{
    // The fields are asked in a fixed order, so expected lists have to name them in the order
    // Path, Name, Parameters, Comment.
    QStringList shown;
    for (const QString field : {"Path", "Name", "Parameters", "Comment"}) {
        auto *label = m_page->findChild<QLabel *>("lb" + field + "Problem");
        // Asks whether the label would show if the page did. Plain visibility would be false for
        // every label here, as most tests leave the page hidden.
        if (label->isVisibleTo(m_page)) {
            shown << field;
            if (label->text().isEmpty())
                shown << "(no reason)";
        }
    }
    return shown;
}

void TestShortcuts::editorRefusesOrAccepts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("refused"); // the field that shows the reason; empty: accepted
    QTest::addColumn<QString>("storedPath");

    const QString menu = EntryDefault::ShortcutPath;
    // One character over the limit. The row "longest comment" has exactly the limit and is
    // accepted, so the two hold the border from both sides.
    const QString huge(ValueCheck::MaxLength + 1, u'h');
    // Besides characters Windows forbids in a file name, these are the empty name, the two
    // directory names, a line break, and a blank or dot at the end, which Windows would drop.
    for (const char *name : {"", ".", "..", "a/b", "a:b", "a\"b", "a\\b", "a*b", "a?", "a<b>",
                             "a|b", "a ", "a.", "a\nb"})
        QTest::addRow("name \"%s\"", QByteArray(name).replace('\n', "\\n").constData())
            << menu << name << ""
            << ""
            << "Name"
            << "";
    // A folder has to begin with a known variable or a drive. The last ones begin well enough but
    // have a line break, a colon or a second variable further on, or name a network share.
    for (const char *path : {"data", "$NOPE\\x", "", "relative\\x", "$INSTDIR\\a\nb",
                             "$DESKTOP\\a:b", "$DESKTOP\\$INSTDIR", "\\\\server\\share"})
        QTest::addRow("folder \"%s\"", QByteArray(path).replace('\n', "\\n").constData())
            << path << "Tool"
            << ""
            << ""
            << "Path"
            << "";
    QTest::newRow("folder with an undefined definition") << "$SMPROGRAMS\\${NOPE}"
                                                         << "Tool"
                                                         << ""
                                                         << ""
                                                         << "Path"
                                                         << "";
    // C:\Users\Public\Desktop\<name>.lnk may have 259 characters.
    QTest::newRow("shortcut file of 260 characters") << "$DESKTOP" << QString(232, u'n') << ""
                                                     << ""
                                                     << "Name"
                                                     << "";
    // $(Nothing) has the form of a language string, and makensis would look for one of that name.
    QTest::newRow("parameters with an unknown language string") << menu << "Tool"
                                                                << "$(Nothing)"
                                                                << ""
                                                                << "Parameters"
                                                                << "";
    QTest::newRow("parameters with a line break") << menu << "Tool"
                                                  << "/x\n"
                                                  << ""
                                                  << "Parameters"
                                                  << "";
    QTest::newRow("parameters ending in $\\") << menu << "Tool"
                                              << "/q $\\"
                                              << ""
                                              << "Parameters"
                                              << "";
    QTest::newRow("huge parameters") << menu << "Tool" << huge << ""
                                     << "Parameters"
                                     << "";
    QTest::newRow("comment with marker text") << menu << "Tool"
                                              << ""
                                              << "keldo:section:"
                                              << "Comment"
                                              << "";
    QTest::newRow("comment with $ before a quote") << menu << "Tool"
                                                   << ""
                                                   << "say $\"hi"
                                                   << "Comment"
                                                   << "";
    QTest::newRow("huge comment") << menu << "Tool"
                                  << "" << huge << "Comment"
                                  << "";

    // From here on the values are accepted: the field for the refusal is empty, and the last
    // column is the folder in the form it is stored in.
    QTest::newRow("start menu folder") << menu << "Tool"
                                       << ""
                                       << ""
                                       << "" << menu;
    // Umlauts, quotes and an equals sign have to come through the build. In PARAMETERS=/mode=quiet
    // just the first equals sign separates the field's name from its value.
    QTest::newRow("desktop, parameters and comment") << "$DESKTOP"
                                                     << "Tool Größe"
                                                     << "/mode=quiet \"x\" a=b"
                                                     << "Starts the tool"
                                                     << ""
                                                     << "$DESKTOP";
    // A dot inside the name is part of it and not an extension: the file is a.b.lnk.
    QTest::newRow("send-to, dotted name") << "$SENDTO"
                                          << "a.b"
                                          << ""
                                          << ""
                                          << ""
                                          << "$SENDTO";
    // The backslash at the end of the folder is dropped, or two would stand before the file name.
    QTest::newRow("name opening with a dot") << "$APPDATA\\ACME\\"
                                             << ".profile"
                                             << ""
                                             << ""
                                             << ""
                                             << "$APPDATA\\ACME";
    // Slashes become backslashes, double ones become one and the last one goes, so
    // $appdata/ACME//Sub/ is stored as $appdata\ACME\Sub. The letters of the variable stay as
    // typed, and so does the blank before the name.
    QTest::newRow("folder in another form") << "$appdata/ACME//Sub/"
                                            << " Leading blank"
                                            << ""
                                            << ""
                                            << ""
                                            << "$appdata\\ACME\\Sub";
    QTest::newRow("folder on a drive") << "C:\\Tools"
                                       << "x"
                                       << ""
                                       << ""
                                       << ""
                                       << "C:\\Tools";
    QTest::newRow("shortcut file of 259 characters") << "$DESKTOP" << QString(231, u'n') << ""
                                                     << ""
                                                     << ""
                                                     << "$DESKTOP";
    QTest::newRow("longest comment") << "$DESKTOP"
                                     << "x"
                                     << "" << QString(ValueCheck::MaxLength, u'c') << ""
                                     << "$DESKTOP";
}

void TestShortcuts::editorRefusesOrAccepts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, parameters);
    QFETCH(QString, comment);
    QFETCH(QString, refused);
    QFETCH(QString, storedPath);

    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    // What the shortcut looks like before the edit, to show later that a refusal stored none of
    // the four fields.
    const QStringList added = m_page->ListData()[0]->Lines();
    Select(0);
    Find<QComboBox>("cbPath")->setCurrentText(path);
    Find<QLineEdit>("edName")->setText(name);
    Find<TLabeledEdit>("leParameters")->SetText(parameters);
    Find<TLabeledEdit>("leComment")->SetText(comment);
    Find<QPushButton>("btnApplyShortcutSettings")->click();

    if (!refused.isEmpty()) {
        // Exactly the one field that is wrong gives a reason; the valid ones beside it stay
        // without.
        QCOMPARE(ShownProblems(), QStringList{refused});
        QCOMPARE(m_page->ListData()[0]->Lines(), added);
        QCOMPARE(m_page->Problems().size(), 1);
        auto *label = m_page->findChild<QLabel *>("lb" + refused + "Problem");
        // The label may put words of its own before the reason, so just its end is compared.
        QVERIFY(label->text().endsWith(m_page->Problems()[0]));
        // Mending the field takes the reason away.
        if (refused == "Path")
            Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
        else if (refused == "Name")
            Find<QLineEdit>("edName")->setText("Tool");
        else if (refused == "Parameters")
            Find<TLabeledEdit>("leParameters")->SetText("/q");
        else
            Find<TLabeledEdit>("leComment")->SetText("fine");
        // The reason goes as soon as the text is mended, without another press of Apply.
        QCOMPARE(ShownProblems(), QStringList{});
        return;
    }

    QCOMPARE(ShownProblems(), QStringList{});
    QVERIFY(m_page->Problems().isEmpty());
    // Everything is expected as typed but the folder, which is stored in its normal form.
    const QStringList lines{"FILE=$INSTDIR\\app.exe", "PATH=" + storedPath, "NAME=" + name,
                            "PARAMETERS=" + parameters, "COMMENT=" + comment};
    QCOMPARE(m_page->ListData()[0]->Lines(), lines);
    // After Apply the tooltip has the stored form, too, even where the text was typed with
    // slashes.
    QCOMPARE(Find<QComboBox>("cbPath")->toolTip(), storedPath);
    QVERIFY(m_page->GetProblems().isEmpty());

    AInstallData back;
    BuildAndReadBack(m_page->GetInstallData().ListData, back);
    // A failed check in the helper does not end this function, and back would be empty in the
    // lines below.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0]->Lines(), lines);
}

void TestShortcuts::loadedShortcutsChecked_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");

    QTest::newRow("empty name") << "$DESKTOP"
                                << ""
                                << "Name";
    QTest::newRow("name with a colon") << "$DESKTOP"
                                       << "a:b"
                                       << "Name";
    QTest::newRow("relative folder") << "data"
                                     << "x"
                                     << "Path";
    QTest::newRow("unknown variable") << "$NOPE\\x"
                                      << "x"
                                      << "Path";
    QTest::newRow("fine, in another form") << "$DESKTOP\\\\sub\\"
                                           << "x"
                                           << "";
}

void TestShortcuts::loadedShortcutsChecked()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, refused);

    const auto entry = [](const QString &path, const QString &name) {
        return TestSupport::Entry(
            {"FILE=$INSTDIR\\app.exe", "PATH=" + path, "NAME=" + name, "PARAMETERS=", "COMMENT="});
    };
    // The first shortcut is a good one, so the single problem and the selected row have to belong
    // to the second.
    m_page->SetInstallData({StepId::SHORTCUTS, {entry("$DESKTOP", "fine"), entry(path, name)}});
    const QStringList problems = m_page->GetProblems();
    if (refused.isEmpty()) {
        QVERIFY(problems.isEmpty());
        // With nothing to complain about, GetProblems() leaves the selection alone.
        QVERIFY(List()->selectedItems().isEmpty());
        // Written in its normal form.
        QCOMPARE(m_page->GetInstallData().ListData[1]->Value(Key::PATH), "$DESKTOP\\sub");
        return;
    }
    QCOMPARE(problems.size(), 1);
    // The problem is headed by the shortcut's file. With an empty name this is just .lnk.
    QVERIFY2(problems[0].startsWith(name + ".lnk"), qPrintable(problems[0]));
    QCOMPARE(CurrentRow(), 1);
    QCOMPARE(ShownProblems(), QStringList{refused});
    QCOMPARE(Find<QLineEdit>("edName")->text(), name);
}

void TestShortcuts::currentUserOnly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusedFor"); // what the reason must say; empty: accepted

    QTest::newRow("Windows folder") << "$WINDIR\\Tool"
                                    << "Tool"
                                    << "$WINDIR";
    QTest::newRow("64-bit program files") << "$PROGRAMFILES64"
                                          << "Tool"
                                          << "$PROGRAMFILES64";
    // A fixed path is judged as well as the variables. The reason has to name the drive, as there
    // is no variable to name.
    QTest::newRow("Windows folder by its drive") << "C:\\Windows\\x"
                                                 << "Tool"
                                                 << "C:";
    QTest::newRow("user's start menu") << EntryDefault::ShortcutPath << "Tool"
                                       << "";
    // With .lnk the file's name has 221 characters, which leaves 38 of the 259 for the folder; the
    // public desktop takes 24. One character more gives 260, the number the next row looks for in
    // the reason.
    QTest::newRow("user's desktop") << "$DESKTOP" << QString(217, u'n') << "";
    // The user's desktop lies deeper than the public one.
    QTest::newRow("user's desktop, too long") << "$DESKTOP" << QString(218, u'n') << "260";
}

// A setup for the current user only makes the user's own shortcuts; it cannot write to the
// machine's folders.
void TestShortcuts::currentUserOnly()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, refusedFor);

    // Replaces the definitions the page checks against, so it comes before anything is checked.
    // GEN_SOFTWARE has to be among them: the default folder uses it, and a folder with an
    // undefined definition is refused.
    m_page->SetDefinitionsLookup([] {
        return TNameValueList(QStringList{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=CURRENT_USER"});
    });
    m_page->SetInstallData({StepId::SHORTCUTS,
                            {TestSupport::Entry({"FILE=$INSTDIR\\app.exe", "PATH=" + path,
                                                 "NAME=" + name, "PARAMETERS=", "COMMENT="})}});
    // This call also selects a refused shortcut, which is why Problems() and the labels can be
    // asked below.
    QCOMPARE(m_page->GetProblems().isEmpty(), refusedFor.isEmpty());
    if (refusedFor.isEmpty())
        return;
    // Problems() holds the reasons of the shortcut in the editor, whereas GetProblems() goes
    // through the whole list.
    QVERIFY2(m_page->Problems().first().contains(refusedFor),
             qPrintable(m_page->Problems().first()));
    // The editor shows the shortcut with the reason under its field.
    QCOMPARE(ShownProblems().size(), 1);
}

void TestShortcuts::listShowsShortcutAndFile()
{
    m_dialogs->PickedRows = {0, 1};
    Find<QPushButton>("btnAddShortcut")->click();
    // The first file once more, so rows 0 and 2 start the same program and have the same name
    // until the edit below.
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    QCOMPARE(List()->headerItem()->text(0), "Shortcut");
    QCOMPARE(List()->headerItem()->text(1), "Starts");
    QCOMPARE(Shortcut(0), "Start menu folder of the program\\app.lnk");
    QCOMPARE(Shortcut(1), "Start menu folder of the program\\archive.tar.lnk");
    QCOMPARE(List()->topLevelItem(1)->toolTip(0), "$SMPROGRAMS\\${GEN_SOFTWARE}\\archive.tar.lnk");

    // Two shortcuts to one program: the second moves to the desktop, under another name.
    Select(2);
    // Typed in the script's form; the list shows it by its name, as Desktop\App (quiet).lnk.
    Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
    Find<QLineEdit>("edName")->setText("App (quiet)");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(Starts(0), Starts(2));
    QCOMPARE(Shortcut(2), "Desktop\\App (quiet).lnk");
    QVERIFY(Shortcut(0) != Shortcut(2));
    // A refused change leaves the row as it was.
    Find<QLineEdit>("edName")->setText("a:b");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    QCOMPARE(Shortcut(2), "Desktop\\App (quiet).lnk");

    // Shortening shortens the files, never the shortcuts; both come back with a project.
    Find<QCheckBox>("cbShortenPaths")->setChecked(true);
    QCOMPARE(Starts(0), "app.exe");
    QCOMPARE(Starts(1), "data\\archive.tar.gz");
    QCOMPARE(Shortcut(2), "Desktop\\App (quiet).lnk");
    // Taken out before the same page is loaded with it again, as opening a saved project would do.
    const AInstallData stored = m_page->GetInstallData().ListData;
    m_page->SetInstallData({StepId::SHORTCUTS, stored});
    QCOMPARE(Rows(), 3);
    QCOMPARE(Shortcut(2), "Desktop\\App (quiet).lnk");
    // Loading does not reset the box: the paths are still shortened.
    QCOMPARE(Starts(2), "app.exe");
}

void TestShortcuts::returnApplies_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("applies");
    QTest::newRow("folder") << "cbPath" << int(Qt::Key_Return) << true;
    QTest::newRow("folder, keypad Enter") << "cbPath" << int(Qt::Key_Enter) << true;
    QTest::newRow("name") << "edName" << int(Qt::Key_Return) << true;
    // The key has to go to the line edit inside the labelled field, which has a name of its own.
    QTest::newRow("parameters") << "leParametersEdit" << int(Qt::Key_Return) << true;
    QTest::newRow("comment") << "leCommentEdit" << int(Qt::Key_Enter) << true;
    // A check box has no use for Return, so the key must go on to the window and nothing is
    // applied.
    QTest::newRow("check box: the window's") << "cbShortenPaths" << int(Qt::Key_Return) << false;
}

void TestShortcuts::returnApplies()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(bool, applies);

    // The window moves on at Return where no field takes it.
    int windowReturns = 0;
    // A shortcut of the window gets a key before the focused widget does, unless the widget claims
    // it first. A count of 0 therefore shows that the field claimed Return, and not just that it
    // reacted to it.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(keys, m_page), &QShortcut::activated, [&] { ++windowReturns; });
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    Select(0);
    // All four fields are changed, so Return in any one of them has to store the whole shortcut
    // and not just its own field.
    Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
    Find<QLineEdit>("edName")->setText("Tool");
    Find<TLabeledEdit>("leParameters")->SetText("/q");
    Find<TLabeledEdit>("leComment")->SetText("Starts the tool");

    auto *target = Find<QWidget>(qPrintable(field));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    const QStringList applied{"FILE=$INSTDIR\\app.exe", "PATH=$DESKTOP", "NAME=Tool",
                              "PARAMETERS=/q", "COMMENT=Starts the tool"};
    // Compared as a truth value, so one line serves both kinds of row: stored where the key
    // applies, unchanged where it does not.
    QCOMPARE(m_page->ListData()[0]->Lines() == applied, applies);
    QCOMPARE(windowReturns, applies ? 0 : 1);
    if (applies) {
        QCOMPARE(Shortcut(0), "Desktop\\Tool.lnk");
        // Return on a refused shortcut says why, as Apply does.
        Find<QLineEdit>("edName")->setText("a:b");
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(ShownProblems(), QStringList{"Name"});
        QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), "Tool");
    }
}

void TestShortcuts::accessKeysFocusFields_data()
{
    // A QLabel is found by its own name, a labelled field by the name of the field.
    QTest::addColumn<QString>("label"); // a label, or a labelled field's label
    QTest::addColumn<QString>("field");
    QTest::newRow("shortcut file name") << "lbShortcutFileName"
                                        << "cbPath";
    QTest::newRow("parameters") << "leParameters"
                                << "leParametersEdit";
    QTest::newRow("comment") << "leComment"
                             << "leCommentEdit";
    QTest::newRow("choice") << "lbChoice"
                            << "cbChoice";
}

void TestShortcuts::accessKeysFocusFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    m_dialogs->PickedRows = {0};
    Find<QPushButton>("btnAddShortcut")->click();
    Select(0);
    // The focus starts on the button, so the access key has to move it to pass.
    Find<QPushButton>("btnAddShortcut")->setFocus();

    QLabel *shown = Find<QLabel>(qPrintable(label));
    // Find() gives null for the labelled fields, which are no QLabel themselves; their label is
    // asked for instead.
    if (!shown)
        shown = Find<TLabeledEdit>(qPrintable(label))->Label();
    // Takes the key from the letter marked with & in the text, such as Alt+N for "&Name". It is
    // empty when no letter is marked.
    const QKeySequence keys = QKeySequence::mnemonic(shown->text());
    QVERIFY(!keys.isEmpty());
    QTest::keySequence(m_page, keys);
    QWidget *expected = Find<QWidget>(qPrintable(field));
    // An editable box can have the focus in its inner line edit, which names the box as its focus
    // proxy. Either counts as arrived.
    QVERIFY(QApplication::focusWidget() == expected ||
            QApplication::focusWidget()->focusProxy() == expected);
}

void TestShortcuts::fitsSmallWindow_data()
{
    // The rows shared by the page tests: they fill the columns "german" and "refused" read below.
    PageFit::AddLanguageRows();
}

void TestShortcuts::fitsSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(bool, refused);

    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    // This page belongs to the main window. Find(), Select() and ShownProblems() look at m_page,
    // so the children are looked up on the page itself here.
    auto *page = window.findChild<TfrmShortcuts *>();
    PageFit::ShowStep(page);
    // The window has a file list of its own, and the files go there and not into m_slot. The
    // scripted dialogs answer for this page as well.
    window.InstallFiles()->Add(File("/home/me/tool/build/tool.exe", "$INSTDIR"));
    window.InstallFiles()->Add(File("/home/me/tool/docs/manual.pdf", "$INSTDIR\\docs"));
    m_dialogs->PickedRows = {0, 1};
    page->findChild<QPushButton *>("btnAddShortcut")->click();
    auto *list = page->findChild<QTreeWidget *>("lbShortcuts");
    list->setCurrentItem(list->topLevelItem(0));
    // One bad value in every field brings up all four reasons at once, which needs the most
    // height.
    if (refused) {
        page->findChild<QComboBox *>("cbPath")->setCurrentText("data");
        page->findChild<QLineEdit *>("edName")->setText("a:b");
        page->findChild<TLabeledEdit *>("leParameters")->SetText("$\\");
        page->findChild<TLabeledEdit *>("leComment")->SetText("keldo:section:");
        page->findChild<QPushButton *>("btnApplyShortcutSettings")->click();
    }
    // Lets the layout take in the new labels before anything is drawn or measured.
    QCoreApplication::processEvents();
    QVERIFY(PageFit::SaveShot(window, "shortcuts"));

    QStringList names{"btnAddShortcut",
                      "cbShortenPaths",
                      "lbShortcutFileName",
                      "cbPath",
                      "edName",
                      "lbEnding",
                      "leParameters",
                      "leComment",
                      "btnApplyShortcutSettings",
                      "btnCancelShortcutSettings"};
    // The reasons are asked for just in this case, as they are hidden while nothing is refused.
    if (refused)
        names << "lbPathProblem"
              << "lbNameProblem"
              << "lbParametersProblem"
              << "lbCommentProblem";
    const QStringList hidden = PageFit::OutOfSight(page, names);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join('\n')));
    // The list gave up its height, and keeps room for a few rows.
    QVERIFY(PageFit::OutOfSight(list).isEmpty());
    // Three lines of text is the least the list may shrink to when the labels take up the height.
    QVERIFY(list->viewport()->height() >= 3 * list->fontMetrics().height());
    // Every access key of the page and the window's buttons leads to one place.
    const QStringList clashes = PageFit::ClashingAccessKeys(&window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    QCOMPARE(PageFit::WithoutAccessKey(page), QStringList{});
}

void TestShortcuts::lookAtIt()
{
    // Saves two pictures to the temporary directory for a look by eye, one with a normal shortcut
    // and one with refused values.
    m_dialogs->PickedRows = {0, 1, 2};
    Find<QPushButton>("btnAddShortcut")->click();
    Select(1);
    m_page->show();
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_shortcuts.png")));
    Find<QComboBox>("cbPath")->setCurrentText("data");
    Find<QLineEdit>("edName")->setText("a:b");
    Find<TLabeledEdit>("leComment")->SetText("keldo:section:");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    // Several fields can be refused by one press of Apply. The parameters were not touched and
    // give no reason.
    QCOMPARE(ShownProblems(), (QStringList{"Path", "Name", "Comment"}));
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_shortcuts_refused.png")));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
