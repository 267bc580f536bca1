/*
 * Tests the registry page from single widgets up to a real build with makensis. Entries come in
 * through SetInstallData() or the editor; Apply checks the editor's fields and writes to the
 * stored list, which the tests compare through ListData(), the rows shown and the reason labels.
 * Input that Apply accepts is also built into a setup script and read back, to show that the text
 * survives the trip. Apart from the small-window test, which opens the main window, the tests
 * share one page that is made anew for each row, and editing needs a row selected or a new entry
 * begun first.
 */
#include "GermanCatalogue.h"
#include "PageFit.h"
#include "ScriptBuild.h"
#include "TestSupport.h"
#include "model/ValueChecks.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "ui/mainForm.h"
#include "ui/registry_entries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

namespace {

// Builds the registry with the real makensis, warnings counted as errors, and reads them back.
void BuildAndReadBack(const AInstallData &entries, AInstallData &back)
{
    // The same interpreter is passed to the build and asked for the entries afterwards, so it has
    // to outlive the build call.
    TNSISInterpreter reader;
    const TestSupport::TCompileResult result = TestSupport::BuildProject({}, entries, reader);
    // On failure QVERIFY2 returns from this helper only, and the caller carries on. It must ask
    // currentTestFailed() before using back, which then holds no result.
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    back = reader.ReadRegistryEntries().ListData;
}

// A valid key of three levels for tests in which the key is not the point.
const QString AcmeKey = QStringLiteral("Software\\ACME\\Tool");

} // namespace

// The private slots are the tests, with a _data function supplying the rows of the test it is
// named after. The helpers stand in a plain private section so that Qt Test does not run them.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void newEntryApplied();
    void newEntryCancelled();
    void newEntryTakesKeyboard();
    void storedEntryEdited();
    void deleteEntries();
    void drafts_data();
    void drafts();
    void defaultEntriesOnlyForYes_data();
    void defaultEntriesOnlyForYes();
    void handWrittenValuesKept();
    void oldRootsKept_data();
    void oldRootsKept();
    void dataTypesInGerman();
    void editorRefusesOrAccepts_data();
    void editorRefusesOrAccepts();
    void loadedEntriesChecked_data();
    void loadedEntriesChecked();
    void valueFieldFollowsType();
    void currentUserOnly_data();
    void currentUserOnly();
    void listShowsColumns_data();
    void listShowsColumns();
    void returnApplies_data();
    void returnApplies();
    void accessKeysFocusFields_data();
    void accessKeysFocusFields();
    void fitsSmallWindow_data();
    void fitsSmallWindow();
    void lookAtIt();

private:
    // Returns null if name or type does not fit. drafts() relies on this to tell a line edit from
    // a choice.
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    // The name begins like a label's, but the widget is a tree used as a flat table: one top-level
    // item for each entry, in the order of ListData().
    QTreeWidget *List() { return Find<QTreeWidget>("lbRegistryEntries"); }
    int Rows() { return List()->topLevelItemCount(); }
    // Making a row current is what loads its entry into the editor, so this is also how a test
    // begins to edit a stored entry.
    void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    // Gives -1 when no row is current.
    int CurrentRow() { return List()->indexOfTopLevelItem(List()->currentItem()); }
    // The texts of a row, column by column.
    QStringList Row(int row)
    {
        QStringList texts;
        for (int column = 0; column < List()->columnCount(); ++column)
            texts << List()->topLevelItem(row)->text(column);
        return texts;
    }
    // click() works on a page that is not shown, does nothing on a disabled button and, unlike a
    // mouse click, does not move the focus.
    void Click(const char *name) { Find<QPushButton>(name)->click(); }
    // The texts a choice offers.
    QStringList Items(const char *name)
    {
        QStringList texts;
        for (int i = 0; i < Find<QComboBox>(name)->count(); ++i)
            texts << Find<QComboBox>(name)->itemText(i);
        return texts;
    }
    void LoadTwo();
    void FillEditor(const QString &type, const QString &key, const QString &name,
                    const QString &value);
    // Takes the bare field name: "Key" finds lbKeyProblem.
    QLabel *ProblemLabel(const QString &field)
    {
        return m_page->findChild<QLabel *>("lb" + field + "Problem");
    }
    QStringList ShownProblems();

    // Has no parent and is owned by the fixture. dataTypesInGerman() replaces it, and cleanup()
    // then deletes the replacement.
    TfrmRegistry *m_page = nullptr;
};

void TestRegistry::init()
{
    m_page = new TfrmRegistry(nullptr);
    m_page->resize(900, 560);
}

void TestRegistry::cleanup()
{
    delete m_page;
}

// The two entries differ in every column on purpose. Tests rely on their names "one" and "two", on
// row 0 being a DWORD of 1 and on row 1 being a string.
void TestRegistry::LoadTwo()
{
    m_page->SetInstallData({StepId::REGISTRY,
                            {std::make_shared<TNameValueList>(
                                 QStringList{"ROOT=HKEY_CURRENT_USER", "KEY=Software\\A",
                                             "NAME=one", "DATATYPE=DWORD", "VALUE=1", "NEW=NO"}),
                             std::make_shared<TNameValueList>(QStringList{
                                 "ROOT=HKEY_LOCAL_MACHINE", "KEY=Software\\B", "NAME=two",
                                 "DATATYPE=String", "VALUE=x", "NEW=NO"})}});
}

void TestRegistry::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Registry entries");
    QVERIFY(Find<QCheckBox>("cbGenerateDefaultEntries")->isChecked());
    QVERIFY(!Find<QComboBox>("cbRoot")->isEnabled());
    QVERIFY(Find<QLineEdit>("edValue")->isEnabled());
    QCOMPARE(Items("cbRoot"), RegistryRoot::Offered);
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "String");
    // GetValues() covers the check box only. The entries travel separately, through
    // SetInstallData() and ListData().
    QCOMPARE(m_page->GetValues().Lines(), QStringList{"REG_CREATE_DEFAULT=YES"});
}

// Follows a new entry from the first refusal to the stored state. It joins the list at the first
// successful Apply and not when New is clicked, which is why the row count stays 0 until the key
// is filled.
void TestRegistry::newEntryApplied()
{
    Click("btnNewEntry");
    QVERIFY(Find<QComboBox>("cbRoot")->isEnabled());
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), "HKEY_LOCAL_MACHINE");
    QCOMPARE(Rows(), 0);
    Click("btnApply"); // a value cannot stand directly under a root
    QCOMPARE(Rows(), 0);
    // isVisibleTo() tells whether the label would be seen if the page were shown. isVisible()
    // would be false here whatever the page had done.
    QVERIFY(ProblemLabel("Key")->isVisibleTo(m_page));
    Find<QLineEdit>("leKey")->setText("Software");
    // Editing the field is enough to take the reason away; no second Apply is needed for that.
    QVERIFY(!ProblemLabel("Key")->isVisibleTo(m_page));
    Click("btnApply");
    QCOMPARE(Rows(), 1);
    // An empty name means the default value of the key. The list writes "(Default)" for it, while
    // the stored NAME stays empty.
    QCOMPARE(Row(0), (QStringList{"HKEY_LOCAL_MACHINE", "Software", "(Default)", "String", ""}));
    QCOMPARE(CurrentRow(), 0);
    QVERIFY(List()->topLevelItem(0)->isSelected());
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ListData()[0]->Lines(),
             (QStringList{"ROOT=HKEY_LOCAL_MACHINE", "KEY=Software", "NAME=", "DATATYPE=String",
                          "VALUE=", "NEW=NO"}));
    // A further Apply updates the same, now stored, entry.
    Find<QLineEdit>("leName")->setText("Version");
    // The data type is a fixed choice, so setCurrentText() takes effect only for a text the list
    // contains.
    Find<QComboBox>("cbDataType")->setCurrentText("Float");
    Click("btnApply");
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), "Float");
    QCOMPARE(Row(0), (QStringList{"HKEY_LOCAL_MACHINE", "Software", "Version", "Float", ""}));
}

// Cancelling a new entry drops it altogether: the stored list is as before, no entry is current
// and the fields are switched off.
void TestRegistry::newEntryCancelled()
{
    LoadTwo();
    Click("btnNewEntry");
    Find<QLineEdit>("leKey")->setText("typed");
    Click("btnCancel");
    QCOMPARE(Rows(), 2);
    QCOMPARE(m_page->ListData().size(), 2);
    QVERIFY(!m_page->CurrentEntry());
    QVERIFY(!Find<QLineEdit>("leKey")->isEnabled());
    QVERIFY(!Find<QLineEdit>("edValue")->isEnabled());
}

void TestRegistry::newEntryTakesKeyboard()
{
    LoadTwo();
    m_page->show();
    // focusWidget() is null until the window is active, so the focus can be compared only after
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    Select(0);
    List()->setFocus();
    Click("btnNewEntry");
    QCOMPARE(QApplication::focusWidget(), Find<QComboBox>("cbRoot"));
    // Typed on from there, the entry is written with the keyboard alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Software\\Typed");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Rows(), 3);
    QCOMPARE(m_page->ListData()[2]->Value(Key::KEY), "Software\\Typed");
}

// For a stored entry Cancel restores the fields from the list, and Apply writes into the entry
// that is already there.
void TestRegistry::storedEntryEdited()
{
    LoadTwo();
    Select(1);
    QCOMPARE(Find<QLineEdit>("leKey")->text(), "Software\\B");
    Find<QLineEdit>("leKey")->setText("Changed");
    Click("btnCancel");
    QCOMPARE(Find<QLineEdit>("leKey")->text(), "Software\\B");

    // Keeps the shared pointer from before the change. Comparing it afterwards tells an update in
    // place from a replacement with equal contents.
    const TNameValueListRef stored = m_page->ListData()[1];
    Find<QLineEdit>("leName")->setText("renamed");
    Click("btnApply");
    QCOMPARE(Rows(), 2);
    QCOMPARE(Row(1), (QStringList{"HKEY_LOCAL_MACHINE", "Software\\B", "renamed", "String", "x"}));
    QCOMPARE(m_page->ListData()[1], stored); // changed in place
    QCOMPARE(stored->Value(Key::NAME), "renamed");
}

// Deletes with nothing selected, then the first row, then the last one left. After each deletion
// the editor must not go on showing the entry that has gone.
void TestRegistry::deleteEntries()
{
    LoadTwo();
    m_page->miDeleteEntryClick(); // nothing selected
    QCOMPARE(Rows(), 2);
    Select(0);
    m_page->miDeleteEntryClick();
    // The rows move up: "two" is at index 0 now, which is why row 0 is selected again for the
    // second deletion.
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), "two");
    // The deleted entry is shown no more: the editor is emptied and switched off.
    QVERIFY(!m_page->CurrentEntry());
    for (const char *field : {"leKey", "leName", "edValue"}) {
        QVERIFY2(!Find<QLineEdit>(field)->isEnabled(), field);
        QVERIFY2(Find<QLineEdit>(field)->text().isEmpty(), field);
    }
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), "");
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "");
    QVERIFY(!m_page->HasDraft());
    Select(0);
    m_page->miDeleteEntryClick();
    QCOMPARE(Rows(), 0);
    QVERIFY(m_page->ListData().isEmpty());
    QVERIFY(!Find<QPushButton>("btnApply")->isEnabled());
}

// Rows differ in the entry shown and in the edits made to it. A draft is judged by contents and
// not by whether a field was touched, so typing something and taking it back leaves no draft.
void TestRegistry::drafts_data()
{
    QTest::addColumn<int>("row");           // the entry shown; -1: a new entry, -2: none
    QTest::addColumn<QStringList>("edits"); // field=text, in order
    QTest::addColumn<bool>("draft");
    QTest::addColumn<QString>("refused");    // the field whose reason SettleDraft shows
    QTest::addColumn<QStringList>("stored"); // the names stored afterwards

    const QStringList two{"one", "two"};
    QTest::newRow("nothing shown") << -2 << QStringList{} << false << "" << two;
    QTest::newRow("new, untouched") << -1 << QStringList{} << false << "" << two;
    QTest::newRow("new, typed and taken back")
        << -1 << QStringList{"leKey=Soft", "leKey="} << false << "" << two;
    QTest::newRow("new, filled") << -1 << QStringList{"leKey=Software\\C", "leName=three"} << true
                                 << "" << QStringList{"one", "two", "three"};
    QTest::newRow("new, value only") << -1 << QStringList{"edValue=7"} << true << "Key" << two;
    QTest::newRow("new, other data type")
        << -1 << QStringList{"cbDataType=Float"} << true << "Key" << two;
    QTest::newRow("stored, unchanged") << 1 << QStringList{} << false << "" << two;
    QTest::newRow("stored, changed back")
        << 1 << QStringList{"leName=x", "leName=two"} << false << "" << two;
    QTest::newRow("stored, renamed")
        << 1 << QStringList{"leName=renamed"} << true << "" << QStringList{"one", "renamed"};
    // Only the root changes, so the stored names cannot show that it was applied. The test looks
    // at the first column of row 0 for this one.
    QTest::newRow("stored, other root")
        << 0 << QStringList{"cbRoot=HKEY_USERS"} << true << "" << two;
    // The new name is acceptable and only the value is not. As "one" must still be stored
    // afterwards, the row shows that a refused draft is not applied in part.
    QTest::newRow("stored, value refused")
        << 0 << QStringList{"leName=uno", "edValue=abc"} << true << "Value" << two;
}

// Work in the editor that is not applied is a draft: the window counts it as a change, and
// settles it before the page is left, applying it as Apply would or showing why it cannot.
void TestRegistry::drafts()
{
    // For row -2 neither branch below applies, and the page is settled with no entry in the
    // editor.
    QFETCH(int, row);
    QFETCH(QStringList, edits);
    QFETCH(bool, draft);
    QFETCH(QString, refused);
    QFETCH(QStringList, stored);

    LoadTwo();
    if (row == -1)
        Click("btnNewEntry");
    else if (row >= 0)
        Select(row);
    for (const QString &edit : edits) {
        // Splits at the first "=" only. "leKey=Software\\C" gives the field leKey and the key;
        // "leKey=" gives an empty text, which clears the field.
        const QString field = edit.section('=', 0, 0), text = edit.section('=', 1);
        // A name that belongs to a choice finds no line edit, and the text is then selected in the
        // choice.
        if (auto *line = Find<QLineEdit>(qPrintable(field)))
            line->setText(text);
        else
            Find<QComboBox>(qPrintable(field))->setCurrentText(text);
    }
    QCOMPARE(m_page->HasDraft(), draft);
    // Taken before the draft is settled: an accepted draft must show no reason at this point and
    // none afterwards.
    const QStringList before = ShownProblems();
    // SettleDraft() is true when there was nothing to settle as well as when the draft could be
    // applied. It is false only for the rows that name a refused field.
    QCOMPARE(m_page->SettleDraft(), refused.isEmpty());
    QStringList names;
    for (const TNameValueListRef &entry : m_page->ListData())
        names << entry->Value(Key::NAME);
    QCOMPARE(names, stored);
    QCOMPARE(Rows(), stored.size());
    if (refused.isEmpty()) {
        QCOMPARE(before, QStringList{});
        QCOMPARE(ShownProblems(), QStringList{});
        QVERIFY(!m_page->HasDraft());
        if (row == 0 && draft) // applied in place, the row showing it
            QCOMPARE(Row(0).first(), "HKEY_USERS");
        // LoadTwo() filled rows 0 and 1, so the new entry has to be row 2.
        if (row == -1 && draft) // a new entry joined the list and stays selected
            QCOMPARE(CurrentRow(), 2);
        return;
    }
    // Refused: the draft stays in the editor, the reason under its field, the stored entries as
    // they were.
    QCOMPARE(ShownProblems(), QStringList{refused});
    QVERIFY(m_page->HasDraft());
    // A row whose last edit was made in a choice has no line edit to find, and this comparison is
    // skipped for it.
    if (auto *line = Find<QLineEdit>(qPrintable(edits.last().section('=', 0, 0))))
        QCOMPARE(line->text(), edits.last().section('=', 1));
    // Row 0 was loaded with the value 1. It has to be untouched even after "abc" was typed for it.
    QCOMPARE(m_page->ListData()[0]->Value(Key::VALUE), "1");
}

// Only the exact spelling YES ticks the box. "yes" counts as no and is written back as NO.
void TestRegistry::defaultEntriesOnlyForYes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("NO") << "NO" << false;
}

// Values are loaded while an entry is selected, to show that loading the check box neither loses
// the list nor closes the editor.
void TestRegistry::defaultEntriesOnlyForYes()
{
    QFETCH(QString, value);
    QFETCH(bool, ticked);
    LoadTwo();
    Select(0);
    m_page->LoadValues(TNameValueList(QStringList{"REG_CREATE_DEFAULT=" + value}));
    QCOMPARE(Find<QCheckBox>("cbGenerateDefaultEntries")->isChecked(), ticked);
    QCOMPARE(m_page->GetValues().Value(Key::REG_CREATE_DEFAULT), ticked ? "YES" : "NO");
    QCOMPARE(Rows(), 2);             // the list is shown again
    QVERIFY(m_page->CurrentEntry()); // the editor is left as it was
}

// A script edited by hand may hold a short root name or a type the page does not offer. The
// choices take such a text in for as long as its entry is shown, so that Apply writes it back
// instead of replacing it.
void TestRegistry::handWrittenValuesKept()
{
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {std::make_shared<TNameValueList>(QStringList{"ROOT=HKLM", "KEY=Software\\C", "NAME=bin",
                                                       "DATATYPE=Bin", "VALUE=0102", "NEW=NO"})}});
    Select(0);
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), "HKLM");
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "Bin");
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::ROOT), "HKLM");
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), "Bin");
    // A standard entry afterwards offers the standard items only.
    Click("btnNewEntry");
    QCOMPARE(Items("cbRoot"), RegistryRoot::Offered);
    // Six are the standard types; "Bin" must have left the choice together with its entry.
    QCOMPARE(Find<QComboBox>("cbDataType")->count(), 6);
}

// These roots are constants the page knows but leaves out of its offer.
void TestRegistry::oldRootsKept_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("HKEY_DYN_DATA") << RegistryRoot::HKEY_DYN_DATA;
    QTest::newRow("HKEY_PERFORMANCE_DATA") << RegistryRoot::HKEY_PERFORMANCE_DATA;
}

// Roots no new entry is offered: a loaded entry below one keeps it.
void TestRegistry::oldRootsKept()
{
    QFETCH(QString, root);
    // Guards the premise: if the root were offered, the comparisons below would pass without
    // testing anything.
    QVERIFY(!RegistryRoot::Offered.contains(root));
    m_page->SetInstallData({StepId::REGISTRY,
                            {TestSupport::Entry({"ROOT=" + root, "KEY=" + AcmeKey, "NAME=n",
                                                 "DATATYPE=String", "VALUE=v", "NEW=NO"})}});
    QCOMPARE(Row(0).first(), root);
    Select(0);
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), root);
    // The odd root comes after the offered ones, for this entry only. The new entry at the end has
    // to see the plain offer again.
    QCOMPARE(Items("cbRoot"), RegistryRoot::Offered + QStringList{root});
    // Adding the root to the choice must not count as an edit, or merely selecting the entry would
    // make a draft.
    QVERIFY(!m_page->HasDraft());
    Find<QLineEdit>("leName")->setText("renamed");
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::ROOT), root);
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), "renamed");
    Click("btnNewEntry");
    QCOMPARE(Items("cbRoot"), RegistryRoot::Offered);
}

// The data types are words of the window's language; the script keeps the English ones.
void TestRegistry::dataTypesInGerman()
{
    TGerman language;
    QVERIFY(language.Loaded());
    // init() built the page before the German texts were loaded, so it is built again. The new one
    // goes into m_page, where the helpers and cleanup() expect it.
    delete m_page;
    m_page = new TfrmRegistry(nullptr);
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {TestSupport::Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + AcmeKey, "NAME=Home",
                              "DATATYPE=Expandable string", "VALUE=%USERPROFILE%", "NEW=NO"}),
          TestSupport::Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + AcmeKey, "NAME=Raw",
                              "DATATYPE=Bin", "VALUE=0102", "NEW=NO"})}});
    QCOMPARE(Row(0)[3], "Erweiterbare Zeichenfolge");
    QCOMPARE(Row(1)[3], "Bin"); // from a hand-edited script: as it came
    QCOMPARE(Items("cbDataType"),
             (QStringList{"Zeichenfolge", "Erweiterbare Zeichenfolge", "Mehrteilige Zeichenfolge",
                          "Gleitkommazahl", "Wahrheitswert", "DWORD"}));
    Select(0);
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "Erweiterbare Zeichenfolge");
    // Shows that the German word in the choice is matched to the English type in the entry. If the
    // two were compared as plain texts, an untouched entry would look changed.
    QVERIFY(!m_page->HasDraft());
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), DataType::ExpandableString);

    auto *type = Find<QComboBox>("cbDataType");
    // Chosen by the text shown, since the index of a type is not a fixed quantity for this test.
    // "DWORD" reads the same in both languages.
    type->setCurrentIndex(type->findText("DWORD"));
    Find<QLineEdit>("edValue")->setText("7");
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), DataType::DWORD);
    // The value is still "7" from the step before. Apply succeeds all the same, as the Boolean
    // choice offers no texts but true and false.
    type->setCurrentIndex(type->findText("Wahrheitswert"));
    QVERIFY(Find<QComboBox>("cbBooleanValue")->isVisibleTo(m_page));
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), DataType::Boolean);
    QCOMPARE(Row(0)[3], "Wahrheitswert");
}

// The order matters: the type decides which of the three value fields is in use, and changing it
// carries the old value over, so the value is written last. The type is compared in English, which
// ties this helper to an English page.
void TestRegistry::FillEditor(const QString &type, const QString &key, const QString &name,
                              const QString &value)
{
    Click("btnNewEntry");
    Find<QComboBox>("cbDataType")->setCurrentText(type);
    Find<QLineEdit>("leKey")->setText(key);
    Find<QLineEdit>("leName")->setText(name);
    if (type == DataType::Boolean)
        Find<QComboBox>("cbBooleanValue")->setCurrentText(value);
    else if (type == DataType::MultiString)
        Find<QPlainTextEdit>("memValue")->setPlainText(value);
    else
        Find<QLineEdit>("edValue")->setText(value);
}

// The fields whose reason is shown on the page, each with its reason.
QStringList TestRegistry::ShownProblems()
{
    // Covers the key, the name and the value in this order, whatever order the page checks them
    // in. The root has a label of its own, which currentUserOnly() looks at directly.
    QStringList shown;
    for (const QString field : {"Key", "Name", "Value"}) {
        QLabel *label = ProblemLabel(field);
        if (label->isVisibleTo(m_page)) {
            shown << field;
            // A visible label without text adds an extra item, so a comparison with the plain
            // field name fails.
            if (label->text().isEmpty())
                shown << "(no reason)";
        }
    }
    return shown;
}

// The rows with a field name in the last column are refused by Apply. Those with an empty one are
// accepted, and each of them is then built with makensis. Limits come in pairs, one row on each
// side, such as a key level of 255 and of 256 characters.
void TestRegistry::editorRefusesOrAccepts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refused"); // the field that shows the reason; empty: accepted

    const QString S = DataType::String, M = DataType::MultiString, D = DataType::DWORD;
    // One character more than the limit; "longest string" further down uses exactly the limit.
    const QString huge(ValueCheck::MaxLength + 1, u'h');
    QTest::newRow("empty key") << S << ""
                               << "n"
                               << "v"
                               << "Key";
    QTest::newRow("key with a line break") << S << "Soft\nware"
                                           << "n"
                                           << "v"
                                           << "Key";
    QTest::newRow("key with marker text") << S << "Software\\keldo:section:main:files:end"
                                          << "n"
                                          << "v"
                                          << "Key";
    // The text ends in a dollar sign and a backslash. makensis reads these two before a quote as
    // an escaped quote, so the closing quote of the string would be lost.
    QTest::newRow("key ending in $\\") << S << "Software\\$\\"
                                       << "n"
                                       << "v"
                                       << "Key";
    QTest::newRow("huge key") << S << huge << "n"
                              << "v"
                              << "Key";
    // The first four have an empty level: nothing but a separator, two in a row, one in front, one
    // at the end. The next three hold the makensis escapes for line feed, carriage return and tab,
    // and the last names a definition that does not exist.
    for (const char *key :
         {"\\", "Software\\\\ACME", "\\Software", "Software\\ACME\\", "Software\\A$\\nB",
          "Software\\A$\\rB", "Software\\A$\\tB", "Software\\${UNDEFINED}"})
        QTest::addRow("key \"%s\"", key) << S << key << "n"
                                         << "v"
                                         << "Key";
    // The limit is for one level and not for the whole key: the nine characters in front do not
    // count towards the 256.
    QTest::newRow("key level of 256 characters") << S << "Software\\" + QString(256, u'k') << "n"
                                                 << "v"
                                                 << "Key";
    QTest::newRow("string with an undefined definition") << S << AcmeKey << "n"
                                                         << "${UNDEFINED}"
                                                         << "Value";
    // A language string is written in round brackets, a definition in braces. A reference to an
    // unknown one is refused in either form.
    QTest::newRow("name with an unknown language string") << S << AcmeKey << "$(Nothing)"
                                                          << "v"
                                                          << "Name";
    QTest::newRow("name with a line break") << S << AcmeKey << "a\rb"
                                            << "v"
                                            << "Name";
    // Three characters of the name matter here: dollar sign, backslash and quote. Together they
    // are an escape to makensis and not the text that was typed.
    QTest::newRow("name with $ before a quote") << S << AcmeKey << "a$\"b"
                                                << "v"
                                                << "Name";
    QTest::newRow("string with a line break") << S << AcmeKey << "n"
                                              << "a\nb"
                                              << "Value";
    QTest::newRow("huge string") << S << AcmeKey << "n" << huge << "Value";
    QTest::newRow("expandable string ending in $\\") << DataType::ExpandableString << AcmeKey << "n"
                                                     << "%TEMP%\\$\\"
                                                     << "Value";
    QTest::newRow("float with marker text") << DataType::Float << AcmeKey << "n"
                                            << "keldo:section:x"
                                            << "Value";
    // A DWORD goes up to 4294967295, so 4294967296 and 0x100000000, which are the same number, are
    // the first that no longer fit. Signs, blanks, fractions, a leading zero, a prefix without
    // digits and an empty text are refused as well.
    for (const char *dword : {"abc", "99999999999", "-1", "0x1FFFFFFFF", "0x100000000", "010", "",
                              "0x", " 1", "1.5", "4294967296", "0x1g"})
        QTest::addRow("DWORD \"%s\"", dword) << D << AcmeKey << "n" << dword << "Value";
    // In the registry an empty string marks the end of a multi-string value, so one in the middle
    // cannot be stored as an item.
    QTest::newRow("multi-string with an empty line") << M << AcmeKey << "n"
                                                     << "a\n\nb"
                                                     << "Value";
    QTest::newRow("multi-string opening with an empty line") << M << AcmeKey << "n"
                                                             << "\nb"
                                                             << "Value";
    QTest::newRow("multi-string line with marker text") << M << AcmeKey << "n"
                                                        << "a\nkeldo:section:x"
                                                        << "Value";
    // The tab is a real one here, not the escape spelt out.
    QTest::newRow("multi-string line with a tab") << M << AcmeKey << "n"
                                                  << "a\tb"
                                                  << "Value";
    QTest::newRow("huge multi-string line") << M << AcmeKey << "n" << huge << "Value";
    // 768 and 766 characters are one more than the 767 and 766 of "largest multi-string", which is
    // accepted. The total counts, not the length of one line.
    QTest::newRow("multi-string beyond what makensis takes")
        << M << AcmeKey << "n" << QString(768, u'x') + "\n" + QString(766, u'y') << "Value";

    // From here on the rows are accepted. This one has quotes in the key and in the value, and a
    // definition and a variable that makensis knows.
    QTest::newRow("string with quotes and references")
        << S << "Software\\ACME \"Tool\""
        << "Name"
        << "a \"quoted\" value in ${GEN_SOFTWARE} at $INSTDIR"
        << "";
    QTest::newRow("default value of a key") << S << AcmeKey << ""
                                            << "x"
                                            << "";
    QTest::newRow("empty string") << S << AcmeKey << "Empty"
                                  << ""
                                  << "";
    // Exactly at the limit, and built for real, so the limit in the check has to agree with what
    // makensis takes.
    QTest::newRow("longest string")
        << S << AcmeKey << "Long" << QString(ValueCheck::MaxLength, u'v') << "";
    QTest::newRow("expandable string") << DataType::ExpandableString << AcmeKey << "Home"
                                       << "%USERPROFILE%\\tool"
                                       << "";
    QTest::newRow("float") << DataType::Float << AcmeKey << "Ratio"
                           << "1.5"
                           << "";
    // 4294967295 and 0xFFFFFFFF are the largest value in both notations. The number is kept as
    // typed: 0x1f is read back as 0x1f and not as 31, and the capital X stays.
    for (const char *dword : {"0", "42", "4294967295", "0xFFFFFFFF", "0x1f", "0X00000002"})
        QTest::addRow("DWORD \"%s\"", dword) << D << AcmeKey << "Count" << dword << "";
    QTest::newRow("Boolean true") << DataType::Boolean << AcmeKey << "On"
                                  << "true"
                                  << "";
    QTest::newRow("Boolean false") << DataType::Boolean << AcmeKey << "On"
                                   << "false"
                                   << "";
    // A quote, a semicolon, blanks and a variable inside the lines must neither end a string nor
    // begin a comment in the script.
    QTest::newRow("multi-string") << M << AcmeKey << "List"
                                  << "first\nsecond with blanks\n$INSTDIR \"q\" ;x"
                                  << "";
    QTest::newRow("key level of 255 characters") << S << "Software\\" + QString(255, u'k') << "Name"
                                                 << "v"
                                                 << "";
    // In a key a plain dollar sign is typed doubled, as "$$5", whereas a multi-string takes "5$"
    // as it is.
    QTest::newRow("key with a dollar sign") << S << "Software\\$$5\\${GEN_SOFTWARE}"
                                            << "Name"
                                            << "v"
                                            << "";
    // Stored as typed: "$" needs no doubling and begins nothing.
    QTest::newRow("multi-string with variables and dollar signs")
        << M << AcmeKey << "List"
        << "$INSTDIR\\bin\n5$$ and 5$\n${UNDEFINED} $(none)\nends in $\\"
        << "";
    // No text at all means a list without strings and is accepted, unlike an empty line beside
    // other lines.
    QTest::newRow("multi-string without strings") << M << AcmeKey << "List"
                                                  << ""
                                                  << "";
    // The line break at the end only closes the line "b"; it does not begin an empty third one.
    QTest::newRow("multi-string ending in Enter") << M << AcmeKey << "List"
                                                  << "a\nb\n"
                                                  << "";
    QTest::newRow("largest multi-string")
        << M << AcmeKey << "List" << QString(767, u'x') + "\n" + QString(766, u'y') << "";
}

// Tries one entry in the editor. If it is refused, the reason must stand under the right field
// only and go once that field is mended. If it is accepted, the stored lines are compared first
// and then the lines read back from a real build.
void TestRegistry::editorRefusesOrAccepts()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, refused);

    FillEditor(type, key, name, value);
    QCOMPARE(ShownProblems(), QStringList{}); // a new entry is judged when it is applied
    Click("btnApply");
    if (!refused.isEmpty()) {
        QCOMPARE(ShownProblems(), QStringList{refused});
        QVERIFY(m_page->ListData().isEmpty());
        QCOMPARE(Rows(), 0);
        // The page reports the same sentence that it shows under the field.
        QCOMPARE(m_page->Problems(), QStringList{ProblemLabel(refused)->text()});
        // Mending the field takes the reason away, and the entry can be applied.
        if (refused == "Key")
            Find<QLineEdit>("leKey")->setText(AcmeKey);
        else if (refused == "Name")
            Find<QLineEdit>("leName")->setText("n");
        else if (type == DataType::MultiString)
            Find<QPlainTextEdit>("memValue")->setPlainText("mended");
        else
            Find<QLineEdit>("edValue")->setText("7");
        // Checked before the second Apply: the edit itself has to clear the reason.
        QCOMPARE(ShownProblems(), QStringList{});
        Click("btnApply");
        QCOMPARE(m_page->ListData().size(), 1);
        QVERIFY(m_page->Problems().isEmpty());
        return;
    }

    QCOMPARE(ShownProblems(), QStringList{});
    QVERIFY(m_page->Problems().isEmpty());
    QCOMPARE(m_page->ListData().size(), 1);
    QString stored = value;
    // "a\nb\n" is expected as "a\nb". A single line break is removed, so an empty line before it
    // would not be hidden from the comparison.
    if (type == DataType::MultiString && stored.endsWith('\n'))
        stored.chop(1); // the last Enter ends the last line
    // The root is the one a new entry starts with as long as no install mode says otherwise. NEW
    // is NO because the entry has been applied.
    const QStringList lines{"ROOT=HKEY_LOCAL_MACHINE", "KEY=" + key,      "NAME=" + name,
                            "DATATYPE=" + type,        "VALUE=" + stored, "NEW=NO"};
    QCOMPARE(m_page->ListData()[0]->Lines(), lines);
    // What Apply lets in must pass the check of the whole list too, otherwise an entry could be
    // stored and then hold up the page.
    m_page->CheckValues();
    QVERIFY(m_page->Problems().isEmpty());

    AInstallData back;
    BuildAndReadBack(m_page->ListData(), back);
    // Leaves if the build failed, since back has nothing in it to compare.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(back.size(), 1);
    QStringList expected = lines;
    // A Float is written as a string, so this is the one type that comes back under another name.
    // The value itself must be unchanged.
    if (type == DataType::Float) // the registry has no float type
        expected.replaceInStrings("DATATYPE=Float", "DATATYPE=String");
    QCOMPARE(back[0]->Lines(), expected);
}

// Entries from a script never went through Apply and may hold anything. The check of the page has
// to find the same kinds of fault in them.
void TestRegistry::loadedEntriesChecked_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refused");

    QTest::newRow("empty key") << DataType::String << ""
                               << "n"
                               << "v"
                               << "Key";
    QTest::newRow("name with marker text") << DataType::String << AcmeKey << "keldo:section:"
                                           << "v"
                                           << "Name";
    QTest::newRow("DWORD abc") << DataType::DWORD << AcmeKey << "n"
                               << "abc"
                               << "Value";
    QTest::newRow("DWORD too large") << DataType::DWORD << AcmeKey << "n"
                                     << "0x1FFFFFFFF"
                                     << "Value";
    // The editor cannot produce this value, as it offers only true and false; it can only be
    // loaded.
    QTest::newRow("Boolean neither true nor false") << DataType::Boolean << AcmeKey << "n"
                                                    << "yes"
                                                    << "Value";
    QTest::newRow("multi-string with an empty string") << DataType::MultiString << AcmeKey << "n"
                                                       << "a\n\nb"
                                                       << "Value";
    QTest::newRow("fine") << DataType::MultiString << AcmeKey << "n"
                          << "a\nb"
                          << "";
}

// The entry under test comes third, behind two good ones, and has another key root than its
// neighbour. Finding it selected therefore means that the check went past the good entries and
// picked the right one.
void TestRegistry::loadedEntriesChecked()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, refused);

    LoadTwo();
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {m_page->ListData()[0], m_page->ListData()[1],
          TestSupport::Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + key, "NAME=" + name,
                              "DATATYPE=" + type, "VALUE=" + value, "NEW=NO"})}});
    const QStringList problems = m_page->GetProblems();
    if (refused.isEmpty()) {
        QVERIFY(problems.isEmpty());
        // A check that finds nothing must not move the selection either.
        QVERIFY(List()->selectedItems().isEmpty());
        return;
    }
    QCOMPARE(problems.size(), 1);
    // The message begins with the place of the entry: root, key and name joined by backslashes.
    // With the empty key of the first row this gives "HKEY_CURRENT_USER", two backslashes and "n".
    QVERIFY2(problems[0].startsWith("HKEY_CURRENT_USER\\" + key + "\\" + name),
             qPrintable(problems[0]));
    // The refused entry is shown, with the reason under its field.
    QCOMPARE(CurrentRow(), 2);
    QCOMPARE(m_page->CurrentEntry(), m_page->ListData()[2]);
    QCOMPARE(ShownProblems(), QStringList{refused});
    // Behind the place comes the same reason that stands under the field.
    QVERIFY(problems[0].endsWith(ProblemLabel(refused)->text()));
    // Checking again with the entry already shown still shows why.
    m_page->GetProblems();
    QCOMPARE(ShownProblems(), QStringList{refused});
}

// One value has three possible fields: a line, a text of several lines and a choice. Only the one
// for the current type may be visible, and the value moves along when the type changes.
void TestRegistry::valueFieldFollowsType()
{
    // The note that a multi-string value is stored as typed comes with its field.
    const auto shown = [this] {
        // Lists what is visible in a fixed order, so a comparison also catches a second field that
        // was left showing.
        QStringList editors;
        for (const char *name : {"edValue", "memValue", "lbValueNote", "cbBooleanValue"})
            if (Find<QWidget>(name)->isVisibleTo(m_page))
                editors << name;
        return editors;
    };
    auto *type = Find<QComboBox>("cbDataType");
    auto *boolean = Find<QComboBox>("cbBooleanValue");
    auto *lines = Find<QPlainTextEdit>("memValue");
    Click("btnNewEntry");
    QCOMPARE(shown(), QStringList{"edValue"});
    // Typed as plain text to see it arrive in the Boolean choice as "true", and from there in the
    // text of several lines.
    Find<QLineEdit>("edValue")->setText("true");
    type->setCurrentText(DataType::Boolean);
    QCOMPARE(shown(), QStringList{"cbBooleanValue"});
    QCOMPARE(boolean->currentText(), "true");
    QCOMPARE(boolean->count(), 2); // chosen, not typed
    QVERIFY(!boolean->isEditable());
    type->setCurrentText(DataType::MultiString);
    QCOMPARE(shown(), (QStringList{"memValue", "lbValueNote"}));
    QVERIFY(Find<QLabel>("lbValueNote")->text().contains("$INSTDIR"));
    QCOMPARE(lines->toPlainText(), "true");
    // "abc" has no counterpart in the choice and turns into "false".
    lines->setPlainText("abc");
    type->setCurrentText(DataType::Boolean);
    QCOMPARE(boolean->currentText(), "false"); // only "true" is true

    // A stored entry shows its value in the field of its type, one string a line.
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {TestSupport::Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + AcmeKey, "NAME=List",
                              "DATATYPE=Multi string", "VALUE=a\nb c", "NEW=NO"})}});
    // Up to now the type was changed by hand. Here selecting the entry has to switch the fields by
    // itself.
    Select(0);
    QCOMPARE(shown(), (QStringList{"memValue", "lbValueNote"}));
    QCOMPARE(lines->toPlainText(), "a\nb c");
    QCOMPARE(type->currentText(), DataType::MultiString);
}

// A root is refused only in the mode CURRENT_USER, and there only if it lies outside the user's
// own part. SHELL_CONTEXT passes because it stands for the user's root in such a setup. The other
// three modes accept the machine's root.
void TestRegistry::currentUserOnly_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("accepted");

    for (const char *root : {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                             "HKEY_CURRENT_CONFIG", "HKLM", "HKCR64"})
        QTest::addRow("current user, %s", root) << "CURRENT_USER" << root << false;
    for (const char *root : {"HKEY_CURRENT_USER", "SHELL_CONTEXT", "HKCU"})
        QTest::addRow("current user, %s", root) << "CURRENT_USER" << root << true;
    for (const char *mode : {"", "ALL_USERS", "ASK"})
        QTest::addRow("mode \"%s\", HKEY_LOCAL_MACHINE", mode)
            << mode << "HKEY_LOCAL_MACHINE" << true;
}

// A setup for the current user only runs without administrator rights: its entries must go
// below the user's own root, and a new entry starts there.
void TestRegistry::currentUserOnly()
{
    QFETCH(QString, mode);
    QFETCH(QString, root);
    QFETCH(bool, accepted);

    // The mode is supplied before New is clicked, because the root that a new entry starts with
    // depends on it.
    m_page->SetDefinitionsLookup(
        [mode] { return TNameValueList(QStringList{"SETUP_INSTALL_MODE=" + mode}); });
    Click("btnNewEntry");
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(),
             mode == "CURRENT_USER" ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE");
    auto *reason = ProblemLabel("Root");
    // The short names come only from hand-edited scripts; the list offers the long ones.
    if (RegistryRoot::All.contains(root)) {
        // The key is valid, so the root is the only thing Apply can object to.
        Find<QLineEdit>("leKey")->setText(AcmeKey);
        Find<QComboBox>("cbRoot")->setCurrentText(root);
        Click("btnApply");
        QCOMPARE(m_page->ListData().size(), accepted ? 1 : 0);
        QCOMPARE(reason->isVisibleTo(m_page), !accepted);
        if (!accepted) {
            QVERIFY2(reason->text().contains(root) && reason->text().contains("current user"),
                     qPrintable(reason->text()));
            // Choosing the user's root takes the reason away.
            Find<QComboBox>("cbRoot")->setCurrentText(RegistryRoot::HKEY_CURRENT_USER);
            QVERIFY(!reason->isVisibleTo(m_page));
        }
    }

    // A loaded entry below the machine's root is refused at the check, naming the root key.
    m_page->SetInstallData({StepId::REGISTRY,
                            {TestSupport::Entry({"ROOT=" + root, "KEY=" + AcmeKey, "NAME=n",
                                                 "DATATYPE=String", "VALUE=v", "NEW=NO"})}});
    // This part runs for the short root names too. SetInstallData() replaces whatever the first
    // half stored, leaving one entry to be judged.
    m_page->CheckValues();
    QCOMPARE(m_page->Problems().size(), accepted ? 0 : 1);
    QCOMPARE(reason->isVisibleTo(m_page), !accepted);
    if (!accepted)
        QVERIFY2(m_page->Problems().first().contains("root key") && reason->text().contains(root),
                 qPrintable(m_page->Problems().first()));
}

// The second column of data is the row as the list should show it. Most texts are shown as stored;
// the exceptions are an empty name and the line breaks of a multi-string.
void TestRegistry::listShowsColumns_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("DWORD") << QStringList{"ROOT=HKEY_CURRENT_USER", "KEY=Software\\A", "NAME=one",
                                          "DATATYPE=DWORD", "VALUE=0x1f"}
                           << QStringList{"HKEY_CURRENT_USER", "Software\\A", "one", "DWORD",
                                          "0x1f"};
    QTest::newRow("default value")
        << QStringList{"ROOT=HKEY_CLASSES_ROOT", "KEY=.acme", "NAME=", "DATATYPE=String",
                       "VALUE=AcmeFile"}
        << QStringList{"HKEY_CLASSES_ROOT", ".acme", "(Default)", "String", "AcmeFile"};
    // A row has one line only, so the strings are joined with " | ".
    QTest::newRow("multi-string") << QStringList{"ROOT=HKEY_LOCAL_MACHINE", "KEY=" + AcmeKey,
                                                 "NAME=Paths", "DATATYPE=Multi string",
                                                 "VALUE=C:\\a\nD:\\b c"}
                                  << QStringList{"HKEY_LOCAL_MACHINE", AcmeKey, "Paths",
                                                 "Multi string", "C:\\a | D:\\b c"};
    QTest::newRow("Boolean") << QStringList{"ROOT=SHELL_CONTEXT", "KEY=" + AcmeKey, "NAME=On",
                                            "DATATYPE=Boolean", "VALUE=true"}
                             << QStringList{"SHELL_CONTEXT", AcmeKey, "On", "Boolean", "true"};
}

// The entry is placed between two known ones. Row 2 is compared as well, so a row too many or an
// entry in the wrong place would be noticed.
void TestRegistry::listShowsColumns()
{
    QFETCH(QStringList, entry);
    QFETCH(QStringList, row);
    LoadTwo();
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {m_page->ListData()[0], TestSupport::Entry(entry + QStringList{"NEW=NO"}),
          m_page->ListData()[1]}});
    QCOMPARE(Rows(), 3);
    QCOMPARE(Row(1), row);
    QCOMPARE(Row(2), (QStringList{"HKEY_LOCAL_MACHINE", "Software\\B", "two", "String", "x"}));
    // The whole value, its line breaks too, is in the value's tooltip.
    QCOMPARE(List()->topLevelItem(1)->toolTip(4), TNameValueList(entry).Value(Key::VALUE));
    // Each column says what it holds.
    QStringList titles;
    for (int column = 0; column < List()->columnCount(); ++column)
        titles << List()->headerItem()->text(column);
    QCOMPARE(titles, (QStringList{"Root", "Key", "Name", "Data type", "Value"}));

    // A change applied in the editor shows in the row at once.
    Select(1);
    Find<QComboBox>("cbRoot")->setCurrentText("HKEY_USERS");
    Find<QLineEdit>("leName")->setText("renamed");
    Click("btnApply");
    // Compares the root, the key and the name. The key was not edited and must still be the one
    // from the data row.
    QCOMPARE(Row(1).mid(0, 3), (QStringList{"HKEY_USERS", row[1], "renamed"}));
}

// Return and the Enter of the keypad are different keys to Qt, so both occur. The last two rows
// are the exceptions: one field needs Return for itself, and the check box leaves it to the
// window.
void TestRegistry::returnApplies_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("applies");

    QTest::newRow("root") << "cbRoot" << DataType::String << int(Qt::Key_Return) << true;
    QTest::newRow("key") << "leKey" << DataType::String << int(Qt::Key_Return) << true;
    QTest::newRow("key, keypad Enter") << "leKey" << DataType::String << int(Qt::Key_Enter) << true;
    QTest::newRow("data type") << "cbDataType" << DataType::DWORD << int(Qt::Key_Return) << true;
    QTest::newRow("name") << "leName" << DataType::String << int(Qt::Key_Return) << true;
    QTest::newRow("value") << "edValue" << DataType::DWORD << int(Qt::Key_Enter) << true;
    QTest::newRow("Boolean value")
        << "cbBooleanValue" << DataType::Boolean << int(Qt::Key_Return) << true;
    QTest::newRow("multi-string value: a new line")
        << "memValue" << DataType::MultiString << int(Qt::Key_Return) << false;
    QTest::newRow("check box: the window's")
        << "cbGenerateDefaultEntries" << DataType::String << int(Qt::Key_Return) << false;
}

// Tells apart who receives the key: the page applies the entry, the text field inserts a line, or
// the window's shortcut fires. The number of rows and the count of shortcut calls together
// separate the three cases.
void TestRegistry::returnApplies()
{
    QFETCH(QString, field);
    QFETCH(QString, type);
    QFETCH(int, key);
    QFETCH(bool, applies);

    // The window moves on at Return where no field takes it.
    int windowReturns = 0;
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(keys, m_page), &QShortcut::activated, [&] { ++windowReturns; });
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));

    Click("btnNewEntry");
    Find<QLineEdit>("leKey")->setText(AcmeKey);
    Find<QLineEdit>("leName")->setText("Count");
    Find<QLineEdit>("edValue")->setText("7");
    // Set after the value, so that "7" is carried into the field of the type: it stays 7 for a
    // DWORD and becomes "false" for a Boolean.
    Find<QComboBox>("cbDataType")->setCurrentText(type);
    auto *target = Find<QWidget>(qPrintable(field));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(Rows(), applies ? 1 : 0);
    QCOMPARE(m_page->ListData().size(), applies ? 1 : 0);
    if (applies) {
        // If a field applied the entry but let the key through, the window would move on at the
        // same time.
        QCOMPARE(windowReturns, 0);
        QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), type);
        // Return on a refused entry says why, as Apply does.
        Find<QLineEdit>("leKey")->clear();
        // An empty key is refused, so the stored entry has to keep its old one. For the row "key"
        // the target is the very field that was just cleared.
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(ProblemLabel("Key")->isVisible());
        QCOMPARE(m_page->ListData()[0]->Value(Key::KEY), AcmeKey);
    } else if (field == "memValue") {
        // The text was "7" without a line break; the single one counted here came from the key.
        QCOMPARE(Find<QPlainTextEdit>("memValue")->toPlainText().count('\n'), 1);
        QCOMPARE(windowReturns, 0);
    } else {
        QCOMPARE(windowReturns, 1);
    }
}

// The last three rows share one label. Its access key has to lead to whichever value field the
// data type has brought up.
void TestRegistry::accessKeysFocusFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::newRow("root") << "lbRoot" << DataType::String << "cbRoot";
    QTest::newRow("key") << "lbKey" << DataType::String << "leKey";
    QTest::newRow("data type") << "lbDataType" << DataType::String << "cbDataType";
    QTest::newRow("name") << "lbName" << DataType::String << "leName";
    QTest::newRow("value") << "lbValue" << DataType::String << "edValue";
    QTest::newRow("multi-string value") << "lbValue" << DataType::MultiString << "memValue";
    QTest::newRow("Boolean value") << "lbValue" << DataType::Boolean << "cbBooleanValue";
}

void TestRegistry::accessKeysFocusFields()
{
    QFETCH(QString, label);
    QFETCH(QString, type);
    QFETCH(QString, field);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    Click("btnNewEntry");
    Find<QComboBox>("cbDataType")->setCurrentText(type);
    // Moves the focus away from the fields first, so that finding it in the right one proves the
    // access key worked.
    Find<QPushButton>("btnNewEntry")->setFocus();

    // Takes the shortcut from the "&" in the label's text, so the test need not know the letter.
    // The sequence is empty if the label has none.
    const QKeySequence keys = QKeySequence::mnemonic(Find<QLabel>(qPrintable(label))->text());
    QVERIFY(!keys.isEmpty());
    QTest::keySequence(m_page, keys);
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(qPrintable(field)));
}

// Three states in two languages make six rows. Longer words and visible reasons are what takes up
// room.
void TestRegistry::fitsSmallWindow_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("refused");
    for (const bool german : {false, true}) {
        const char *language = german ? "German" : "English";
        QTest::addRow("%s, string", language) << german << DataType::String << false;
        QTest::addRow("%s, multi-string", language) << german << DataType::MultiString << false;
        QTest::addRow("%s, refused", language) << german << DataType::DWORD << true;
    }
}

// Works on the page inside the main window and leaves m_page aside, because the room a page gets
// depends on the window around it.
void TestRegistry::fitsSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(QString, type);
    QFETCH(bool, refused);

    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    auto *page = window.findChild<TfrmRegistry *>();
    PageFit::ShowStep(page);
    // The value has a line break, which suits a multi-string but is no DWORD. In the refused rows
    // this and the emptied key bring up two reasons at once.
    page->SetInstallData(
        {StepId::REGISTRY,
         {TestSupport::Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + AcmeKey, "NAME=Paths",
                              "DATATYPE=" + type, "VALUE=a\nb", "NEW=NO"}),
          TestSupport::Entry({"ROOT=HKEY_LOCAL_MACHINE", "KEY=Software\\B", "NAME=two",
                              "DATATYPE=String", "VALUE=x", "NEW=NO"})}});
    auto *list = page->findChild<QTreeWidget *>("lbRegistryEntries");
    list->setCurrentItem(list->topLevelItem(0));
    if (refused) {
        page->findChild<QLineEdit *>("leKey")->clear();
        page->findChild<QPushButton *>("btnApply")->click();
    }
    // Gives the layout a chance to settle before positions are measured and the picture is taken.
    QCoreApplication::processEvents();
    // The other value field is hidden for this type and would wrongly be reported as out of sight.
    const QString value = type == DataType::MultiString ? "memValue" : "edValue";
    QVERIFY(PageFit::SaveShot(window, "registry"));

    QStringList names{"btnNewEntry", "cbGenerateDefaultEntries",
                      "lbRoot",      "cbRoot",
                      "lbKey",       "leKey",
                      "lbDataType",  "cbDataType",
                      "lbName",      "leName",
                      "lbValue",     value,
                      "btnApply",    "btnCancel"};
    if (refused)
        names << "lbKeyProblem"
              << "lbValueProblem";
    const QStringList hidden = PageFit::OutOfSight(page, names);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join('\n')));
    // The list gave up its height, and keeps room for a few rows.
    QVERIFY(PageFit::OutOfSight(list).isEmpty());
    // Measures the viewport, which leaves out the header and the frame, so the height of three
    // text lines is really available to rows.
    QVERIFY(list->viewport()->height() >= 3 * list->fontMetrics().height());
    // Every access key of the page and the window's buttons leads to one place.
    const QStringList clashes = PageFit::ClashingAccessKeys(&window);
    // The list of clashes is the failure message, so a failed run names the letters concerned.
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    QCOMPARE(PageFit::WithoutAccessKey(page), QStringList{});
}

// Saves three pictures of the page to the temporary folder for looking at: an entry loaded, two
// fields refused, and a multi-string refused. The comparisons in between make sure that the
// pictures show these states.
void TestRegistry::lookAtIt()
{
    LoadTwo();
    Select(0);
    m_page->show();
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_registry.png")));
    // Larger than a DWORD can hold. With the key emptied as well, one Apply shows both reasons
    // together.
    Find<QLineEdit>("edValue")->setText("99999999999");
    Find<QLineEdit>("leKey")->setText("");
    Click("btnApply");
    QCOMPARE(ShownProblems(), (QStringList{"Key", "Value"}));
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_registry_refused.png")));
    // Leaves the refused edits behind. The later comparison finds "Value" alone, so the reason
    // under the key has to be gone with the old entry.
    Select(1);
    Find<QComboBox>("cbDataType")->setCurrentText(DataType::MultiString);
    // The second of the three lines is empty, which is what gets refused.
    Find<QPlainTextEdit>("memValue")->setPlainText("C:\\Tools\n\n%USERPROFILE%\\bin");
    Click("btnApply");
    QCOMPARE(ShownProblems(), QStringList{"Value"});
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_registry_multi.png")));
}

// Creates the QApplication the widgets need and runs the slots. The moc output is included here
// because the class is declared in this source file.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
