/*
 * Drives the setup options page with Qt Test, both through its widgets and through the KEY=value
 * lines it loads and stores. Most tests load lines, look at what the controls and the reason
 * labels show, then compare GetValues() and GetProblems() with what is expected. They share a page
 * that init() builds anew for each test run over a slot holding three install files, with file
 * dialogs answered by a script. The tests named "SmallWindow" leave that page alone and measure
 * the one inside a whole main window instead. Table-driven tests take their rows from the function
 * of the same name ending in _data.
 */
#include "PageFit.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "model/Prerequisites.h"
#include "model/SetupOptions.h"
#include "model/Signing.h"
#include "model/UrlProtocols.h"
#include "model/ValueChecks.h"
#include "ui/mainForm.h"
#include "ui/problem_label.h"
#include "ui/setup_options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

using TestSupport::File;
using TestSupport::MakeFile;

namespace {

// These are the destinations of the three files init() puts into the slot, so a value using one of
// them passes the check for install files. Changing a name or folder there means changing it here:
// "/src/bin/tool.exe" installed to "$INSTDIR" gives "$INSTDIR\tool.exe".
const QString Tool = "$INSTDIR\\tool.exe";
const QString Readme = "$INSTDIR\\docs\\read me.txt";
const QString DocIcon = "$INSTDIR\\doc.ico";
// The tabs: installer, machine, links, prerequisites, then how the setup is built.
constexpr int SigningTab = 4;

} // namespace

// Qt Test runs the private slots in the order declared and calls init() and cleanup() around each
// data row. The _data functions run before init(), so they may build rows from constants and
// static functions but must not touch m_page.
class TestSetupOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsAreEmpty();
    void oldProjectWritesNothing();
    void roundTrip_data();
    void roundTrip();
    void refusals_data();
    void refusals();
    void shownReasonFollowsChanges();
    void userDataByMouseAndKeyboard();
    void signingOffKeepsNothing();
    void refusedSigningComesToTheFront_data();
    void refusedSigningComesToTheFront();
    void presetsFillTheCommand_data();
    void presetsFillTheCommand();
    void presetRefused_data();
    void presetRefused();
    void signingKeyboardOrder();
    void pickingAnIcon();
    void associationsByMouseAndKeyboard();
    void prerequisitesByMouseAndKeyboard();
    void numberedKeysStayGapless();
    void hostileDescriptions_data();
    void hostileDescriptions();
    void descriptionOfTheFirstAssociation();
    void choicesFollowInstallFiles();
    void pathChoicesFollowInstallFiles();
    void pathBoxWithoutFolder();
    void finishChoiceShowsOnlyWhatIsChosen_data();
    void finishChoiceShowsOnlyWhatIsChosen();
    void withoutInstallFilesThePageSaysWhereToAddThem();
    void reasonsKeepTheFormStill_data();
    void reasonsKeepTheFormStill();
    void languagesInTheWindowsLanguage_data();
    void languagesInTheWindowsLanguage();
    void associationDrafts_data();
    void associationDrafts();
    void protocolsByMouseAndKeyboard();
    void hostileProtocolDescriptions_data();
    void hostileProtocolDescriptions();
    void fitsSmallWindow_data();
    void fitsSmallWindow();
    void signingFitsSmallWindow_data();
    void signingFitsSmallWindow();
    void optionTabsFitSmallWindow_data();
    void optionTabsFitSmallWindow();
    void linksFitSmallWindow_data();
    void linksFitSmallWindow();

private:
    // Looks through the whole tree below the page, so the tab a widget sits on does not matter,
    // and a base class such as QWidget matches too. A wrong name or type ends the test program
    // through qFatal(), because the QVERIFY macros return without a value and cannot be used in a
    // function that returns one.
    template<typename T> T *Find(const char *name)
    {
        T *widget = m_page->findChild<T *>(name);
        if (!widget)
            qFatal("no %s on the page", name);
        return widget;
    }
    // Looked up again at each call, so no pointer outlives the page that cleanup() deletes.
    QTreeWidget *List() { return Find<QTreeWidget>("lbAssociations"); }
    QTreeWidget *Protocols() { return Find<QTreeWidget>("lbProtocols"); }
    // What a control shows, in one text: a box "ticked" or "unticked", a field or choice its
    // text, the language list its ticked entries.
    QString Shown(const char *name);
    // The object names of the reasons shown on the page.
    QStringList ShownReasons();
    // Loading replaces the state of the whole page: an option without a line goes back to its
    // default, as oldProjectWritesNothing() checks. A test that wants to add a line to what is
    // there has to start from GetValues().
    void Load(const QStringList &lines) { m_page->LoadValues(TNameValueList(lines)); }
    // Fills the editor and applies it.
    void Enter(const QString &extension, const QString &description, const QString &program);

    // The page gets the address of this member and reads the files through it, so the member must
    // stay in place for as long as the page lives. Tests change the files here behind the page's
    // back, as another page would.
    TInstallFilesSlot m_slot;
    // Stands in for the file dialogs: OpenAnswer is the path the next dialog returns, with empty
    // meaning cancelled, and Asked records what the dialogs were opened with.
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    TfrmSetupOptions *m_page = nullptr;
};

// The order of the files matters to the tests that delete by index: 0 is the program, 1 the readme
// and 2 the icon. The page is a window of its own without a parent and stays unshown until a test
// calls show(), which is also when its lists of install files are filled.
void TestSetupOptions::init()
{
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_slot = std::make_shared<TInstallFiles>();
    m_slot->Add(File("/src/bin/tool.exe", "$INSTDIR"));
    m_slot->Add(File("/src/docs/read me.txt", "$INSTDIR\\docs"));
    m_slot->Add(File("/src/img/doc.ico", "$INSTDIR"));
    m_page = new TfrmSetupOptions(nullptr, &m_slot);
    m_page->resize(960, 620);
}

// Runs after a failed test as well, since a failing QCOMPARE merely returns from the test
// function. The page goes before the scripted dialogs, the reverse of the order in init().
void TestSetupOptions::cleanup()
{
    delete m_page;
    m_dialogs.reset();
}

// Lets a table row name any control and compare it with one text. A widget that is none of the
// four kinds tried first must be a QListWidget, because the last cast is used without a test for
// null.
QString TestSetupOptions::Shown(const char *name)
{
    QWidget *widget = Find<QWidget>(name);
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked() ? "ticked" : "unticked";
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->isChecked() ? "ticked" : "unticked";
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        return field->text();
    if (auto *choice = qobject_cast<QComboBox *>(widget))
        return choice->currentText();
    // An item has no value under the check state role until a state is set, which tells a list
    // with check boxes from a plain one. The first row decides for the whole list, and an empty
    // list falls through to the ticked entries and gives an empty text.
    auto *list = qobject_cast<QListWidget *>(widget);
    // A list without check boxes shows its rows, as the definition holds them.
    if (list->count() > 0 && !list->item(0)->data(Qt::CheckStateRole).isValid()) {
        // Joined with the separator of the stored value, so the result compares directly with
        // SETUP_USER_DATA. An empty row shows as an empty piece: two folders and a blank row give
        // "a|b|".
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows.join('|');
    }
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked.join(' ');
}

// Finds the reasons by the ending "Problem" of their object names, so a new reason label must
// follow that naming to be seen by these tests. isHidden() is asked rather than isVisible(),
// because many tests never show the page and isVisible() would then be false for each label.
QStringList TestSetupOptions::ShownReasons()
{
    QStringList shown;
    for (QLabel *label : m_page->findChildren<QLabel *>()) {
        if (label->objectName().endsWith("Problem") && !label->isHidden()) {
            // A label that is up without a text adds a second entry, which makes the comparison
            // with the expected names fail instead of passing unnoticed.
            shown << label->objectName();
            if (label->text().isEmpty())
                shown << "(no reason)";
        }
    }
    // Sorted so that the result does not depend on the order in which the labels were created;
    // expected lists with more than one name must be in alphabetical order too.
    shown.sort();
    return shown;
}

// The editor must be open, by Add or by choosing a row, because a click on a disabled button does
// nothing. If the page refuses the values the editor stays open, so a test can call this again
// with better ones.
void TestSetupOptions::Enter(const QString &extension, const QString &description,
                             const QString &program)
{
    Find<QLineEdit>("edExtension")->setText(extension);
    Find<QLineEdit>("edDescription")->setText(description);
    Find<QComboBox>("cbProgram")->setCurrentText(program);
    QTest::mouseClick(Find<QPushButton>("btnApplyAssociation"), Qt::LeftButton);
}

// An untouched page shows real defaults such as "English" but stores empty values, so a project
// that uses none of the options holds no choice of them.
void TestSetupOptions::defaultsAreEmpty()
{
    QCOMPARE(m_page->StepTitle(), "Setup options");
    QCOMPARE(m_page->StepIdentifier(), StepId::SETUP_OPTIONS);
    QCOMPARE(Shown("lbLanguages"), "English");
    QCOMPARE(Shown("cbInstallMode"), "All users (administrator rights)");
    QCOMPARE(Shown("cbCompression"), "LZMA, solid (smallest)");
    QVERIFY(!Find<QComboBox>("cbRunProgramFile")->isEnabled());
    QVERIFY(!Find<QLineEdit>("edExtension")->isEnabled());
    QStringList empty;
    // GetValues() gives one line for each of these keys, in this order, even when the value is
    // empty. The numbered associations, prerequisites and protocols come after them, which is why
    // other tests compare Lines().mid(Key::SetupOptionsKeys.size()).
    for (const QString &key : Key::SetupOptionsKeys)
        empty << key + '=';
    QCOMPARE(m_page->GetValues().Lines(), empty);
    QCOMPARE(m_page->GetProblems(), QStringList{});
    QVERIFY(ShownReasons().isEmpty());
}

void TestSetupOptions::oldProjectWritesNothing()
{
    // Options set before, then a project from before they existed: they go back to the
    // defaults, and nothing of them is stored.
    Load({"SETUP_64BIT=YES", "SETUP_LANGUAGES=German", "SETUP_RUN_PROGRAM=" + Tool,
          "SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|Abc file"});
    // Makes sure the first load really left an association behind; otherwise the count of 0 after
    // the second load would prove nothing.
    QCOMPARE(List()->topLevelItemCount(), 1);
    // None of these keys belongs to this page. They must neither set an option nor turn up in
    // GetValues().
    Load({"GEN_SOFTWARE=Old Tool", "OPT_LICENSE=licence.txt", "REG_CREATE_DEFAULT=YES"});
    QCOMPARE(Shown("cb64Bit"), "unticked");
    QCOMPARE(Shown("lbLanguages"), "English");
    QCOMPARE(Shown("cbRunProgram"), "unticked");
    QCOMPARE(List()->topLevelItemCount(), 0);
    const TNameValueList values = m_page->GetValues();
    // An exact count shows that the association from the first load left no numbered key, not even
    // an empty one.
    QCOMPARE(values.Count(), Key::SetupOptionsKeys.size());
    for (qsizetype i = 0; i < values.Count(); ++i)
        QCOMPARE(values.ValueAt(i), QString());
    QVERIFY(!SetupOption::UsesSetupOptions(values));
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

// Each row loads one value, names the control that must show it and gives the text expected there.
// Where "stored" differs from "loaded" the page brings the value into its own form: a default or
// an unknown choice becomes empty, and languages are put in list order.
void TestSetupOptions::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // after values -> controls -> values

    // An absolute path with backslashes and a relative one with a slash both have to come back
    // letter for letter; storing a path changes neither its separators nor its form.
    const QString icon = "C:\\art\\setup.ico";
    QTest::newRow("installer icon")
        << Key::SETUP_INSTALLER_ICON << icon << "edInstallerIcon" << icon << icon;
    QTest::newRow("uninstaller icon") << Key::SETUP_UNINSTALLER_ICON << "art/un.ico"
                                      << "edUninstallerIcon"
                                      << "art/un.ico"
                                      << "art/un.ico";
    // A switch is on for "YES" in capitals and for nothing else tried here. Both "yes" and "NO"
    // leave the box unticked and are stored as an empty value, so "off" has a single form in the
    // project.
    QTest::newRow("64-bit") << Key::SETUP_64BIT << "YES"
                            << "cb64Bit"
                            << "ticked"
                            << "YES";
    QTest::newRow("64-bit, lower case is no") << Key::SETUP_64BIT << "yes"
                                              << "cb64Bit"
                                              << "unticked"
                                              << "";
    QTest::newRow("64-bit, NO is held empty") << Key::SETUP_64BIT << "NO"
                                              << "cb64Bit"
                                              << "unticked"
                                              << "";
    QTest::newRow("current user") << Key::SETUP_INSTALL_MODE << "CURRENT_USER"
                                  << "cbInstallMode"
                                  << "Current user only (no administrator rights)"
                                  << "CURRENT_USER";
    QTest::newRow("ask") << Key::SETUP_INSTALL_MODE << "ASK"
                         << "cbInstallMode"
                         << "Let the person installing choose"
                         << "ASK";
    // Naming the default has the same effect as leaving the option out, so it is stored empty. An
    // unknown mode ends in the same state, which means that text is not kept, unlike an unknown
    // language.
    QTest::newRow("all users, named") << Key::SETUP_INSTALL_MODE << "ALL_USERS"
                                      << "cbInstallMode"
                                      << "All users (administrator rights)"
                                      << "";
    QTest::newRow("unknown mode") << Key::SETUP_INSTALL_MODE << "EVERYONE"
                                  << "cbInstallMode"
                                  << "All users (administrator rights)"
                                  << "";
    QTest::newRow("one language") << Key::SETUP_LANGUAGES << "German"
                                  << "lbLanguages"
                                  << "German"
                                  << "German";
    // The order of the ticked entries comes from the list and not from the file: "German English"
    // is stored as "English German".
    QTest::newRow("languages in list order") << Key::SETUP_LANGUAGES << "German English"
                                             << "lbLanguages"
                                             << "English German"
                                             << "English German";
    QTest::newRow("English alone is held empty") << Key::SETUP_LANGUAGES << "English"
                                                 << "lbLanguages"
                                                 << "English"
                                                 << "";
    // An unknown name is kept behind the known ones, so "Klingon French" becomes "French Klingon".
    // It is refused later by the check, as a row of refusals_data() shows, instead of vanishing
    // when the project is loaded.
    QTest::newRow("unknown language kept") << Key::SETUP_LANGUAGES << "Klingon French"
                                           << "lbLanguages"
                                           << "French Klingon"
                                           << "French Klingon";
    QTest::newRow("run program") << Key::SETUP_RUN_PROGRAM << Tool << "cbRunProgramFile" << Tool
                                 << Tool;
    // A destination that no install file has is still offered as the current choice. Loading must
    // not alter it, since the file may have been taken out of the list after the project was
    // saved.
    QTest::newRow("run program, not an install file")
        << Key::SETUP_RUN_PROGRAM << "$INSTDIR\\gone.exe"
        << "cbRunProgramFile"
        << "$INSTDIR\\gone.exe"
        << "$INSTDIR\\gone.exe";
    QTest::newRow("show readme") << Key::SETUP_SHOW_README << Readme << "cbShowReadme"
                                 << "ticked" << Readme;
    QTest::newRow("upgrade") << Key::SETUP_UPGRADE << "YES"
                             << "cbUpgrade"
                             << "ticked"
                             << "YES";
    QTest::newRow("lzma") << Key::SETUP_COMPRESSION << "lzma"
                          << "cbCompression"
                          << "LZMA"
                          << "lzma";
    QTest::newRow("bzip2") << Key::SETUP_COMPRESSION << "bzip2"
                           << "cbCompression"
                           << "bzip2"
                           << "bzip2";
    QTest::newRow("zlib") << Key::SETUP_COMPRESSION << "zlib"
                          << "cbCompression"
                          << "zlib (fastest)"
                          << "zlib";
    // Compressor names are compared with their case: "lzma" is a known value, while "LZMA" is
    // unknown and falls back to the default, whose stored form is empty.
    QTest::newRow("unknown compressor") << Key::SETUP_COMPRESSION << "LZMA"
                                        << "cbCompression"
                                        << "LZMA, solid (smallest)"
                                        << "";
    // Holds quotes, "&&" and the file marker %1 four times. The command has to pass through the
    // field untouched, because changed quoting would change what is run.
    const QString command = "osslsigncode sign -pkcs12 \"a b.p12\" -h sha256 -in \"%1\" -out "
                            "\"%1.s\" && mv \"%1.s\" \"%1\"";
    QTest::newRow("sign command") << Key::SETUP_SIGN_COMMAND << command << "edSignCommand"
                                  << command << command;
    // There is no separate key for whether to sign. A command that is not empty ticks the group,
    // so the same line is checked once at the field and once at the group box.
    QTest::newRow("a sign command switches signing on")
        << Key::SETUP_SIGN_COMMAND << command << "gbSigning"
        << "ticked" << command;
    // The variable belongs to the command; a project that does not sign keeps none.
    QTest::newRow("password variable without a command")
        << Key::SETUP_SIGN_PASSWORD_ENV << "MY_PASSWORD"
        << "edSignPasswordEnv"
        << "MY_PASSWORD"
        << "";
    QTest::newRow("reproducible") << Key::SETUP_REPRODUCIBLE << "YES"
                                  << "cbReproducible"
                                  << "ticked"
                                  << "YES";
    QTest::newRow("reproducible, lower case is no") << Key::SETUP_REPRODUCIBLE << "yes"
                                                    << "cbReproducible"
                                                    << "unticked"
                                                    << "";
    QTest::newRow("PATH ticks its box") << Key::SETUP_PATH << "$INSTDIR"
                                        << "cbPath"
                                        << "ticked"
                                        << "$INSTDIR";
    QTest::newRow("PATH, a folder of the install files") << Key::SETUP_PATH << "$INSTDIR\\docs"
                                                         << "cbPathFolder"
                                                         << "$INSTDIR\\docs"
                                                         << "$INSTDIR\\docs";
    // No install file goes to this folder, so it can be shown only as typed text. The ampersand,
    // quote marks, brackets and "#" must survive the editable choice unchanged.
    const QString typedFolder = "$INSTDIR\\Tom & Jerry's `bin` (x) #1";
    QTest::newRow("PATH, a folder typed")
        << Key::SETUP_PATH << typedFolder << "cbPathFolder" << typedFolder << typedFolder;
    // The pieces are extension, program, icon, YES or NO for taking over, and description. The
    // description stands last so that it may hold the separator itself: everything after the
    // fourth bar belongs to it, here 'Abc "data" | more'.
    const QString association = ".abc|" + Tool + "|" + DocIcon + "|YES|Abc \"data\" | more";
    const QString folders = "$APPDATA\\Tool|$LOCALAPPDATA\\${GEN_SOFTWARE}\\Cache";
    QTest::newRow("user data") << Key::SETUP_USER_DATA << folders << "lbUserData" << folders
                               << folders;
    // Refused on the check, but shown and kept as it came: empty pieces, a line break, odd
    // separators.
    const QString odd = "|$APPDATA/Tool//|$PROFILE\\a\nb|";
    QTest::newRow("user data, refused, kept")
        << Key::SETUP_USER_DATA << odd << "lbUserData" << odd << odd;
    QTest::newRow("association") << "SETUP_ASSOCIATION_1" << association << "lbAssociations"
                                 << ".abc" << association;
    QTest::newRow("oldest Windows") << Key::SETUP_MIN_WINDOWS << "8.1"
                                    << "cbMinWindows"
                                    << "Windows 8.1"
                                    << "8.1";
    QTest::newRow("install log always") << Key::SETUP_INSTALL_LOG << "ALWAYS"
                                        << "cbInstallLog"
                                        << "Always, beside the uninstaller as well"
                                        << "ALWAYS";
    QTest::newRow("install log on request") << Key::SETUP_INSTALL_LOG << "SWITCH"
                                            << "cbInstallLog"
                                            << "When asked for with /LOG=file"
                                            << "SWITCH";
    QTest::newRow("install log, lower case is none") << Key::SETUP_INSTALL_LOG << "always"
                                                     << "cbInstallLog"
                                                     << "None"
                                                     << "";
    QTest::newRow("unknown Windows") << Key::SETUP_MIN_WINDOWS << "95"
                                     << "cbMinWindows"
                                     << "Any (no check)"
                                     << "";
    // Seven pieces: program, arguments, kind of check, its key, its value, YES or NO, and the
    // name. As with associations the free text is last, so the bar in the name does not start
    // another piece.
    const QString prerequisite =
        Tool + "|/q \"a b\" 'c' & $$|REGISTRY|HKLM\\SOFTWARE\\V|Installed|YES|VC++ \"x\" | y";
    QTest::newRow("prerequisite") << "SETUP_PREREQUISITE_1" << prerequisite << "lbPrerequisites"
                                  << "VC++ \"x\" | y" << prerequisite;
    // A link type has four pieces: scheme, program, YES or NO, and a description that may hold
    // bars. The scheme uses "+", "." and "-" to show that these are accepted next to letters and
    // digits.
    const QString protocol = "my-app+1.x|" + Tool + "|YES|My \"app\" & | more $$";
    QTest::newRow("protocol") << "SETUP_PROTOCOL_1" << protocol << "lbProtocols"
                              << "my-app+1.x" << protocol;
    // Inside an entry a switch that is not "YES" is written as "NO" and not left empty, unlike the
    // options that have a key of their own.
    QTest::newRow("protocol, lower case is no take over") << "SETUP_PROTOCOL_1"
                                                          << "x|" + Tool + "|yes|X"
                                                          << "lbProtocols"
                                                          << "x"
                                                          << "x|" + Tool + "|NO|X";
}

// Checks the two directions together: what the loaded value looks like on the page, and what the
// page makes of it when storing. The rest of the options must stay untouched, which catches a
// value that lands in a second key as well.
void TestSetupOptions::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, loaded);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    Load({key + '=' + loaded});
    // The kind of widget decides how it is read. A tree holds one entry per numbered key and is
    // compared by its first column, which is the extension, the scheme or the name of a
    // prerequisite; other controls go through Shown().
    if (auto *list = m_page->findChild<QTreeWidget *>(control)) {
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), shown);
    } else {
        QCOMPARE(Shown(qPrintable(control)), shown);
    }
    // Every other option stays at its empty default.
    const TNameValueList values = m_page->GetValues();
    // The loop also covers the numbered keys behind the fixed ones. An extra entry such as a
    // second association would have a value and fail here.
    for (qsizetype i = 0; i < values.Count(); ++i) {
        if (values.Name(i) != key)
            QCOMPARE(values.Line(i), values.Name(i) + '=');
    }
    QCOMPARE(values.Value(key), stored);
    // The controls show the stored value again as they showed the loaded one.
    m_page->LoadValues(values);
    // Storing must settle after one round: loading what was stored has to give the same lines
    // again, or each save of an unchanged project would alter it.
    QCOMPARE(m_page->GetValues(), values);
}

// Each row must lead to a single problem, shown at one label. "text" is looked for in the returned
// problem and in the label, so it should be the part that tells this reason from others at the
// same label.
void TestSetupOptions::refusals_data()
{
    QTest::addColumn<QStringList>("lines"); // "@" stands for the fixture folder
    QTest::addColumn<QString>("untick");    // a language to untick after loading
    QTest::addColumn<QString>("reason");    // the label that shows it
    QTest::addColumn<QString>("text");      // part of the reason

    const QString none;
    QTest::newRow("missing icon") << QStringList{"SETUP_INSTALLER_ICON=@/gone.ico"} << none
                                  << "lbInstallerIconProblem"
                                  << "There is no file \"@/gone.ico\".";
    // The path is relative, yet the reason names the file in the fixture folder: icon paths are
    // resolved against the project's folder before they are checked.
    QTest::newRow("text file named .ico")
        << QStringList{"SETUP_UNINSTALLER_ICON=notes.ico"} << none << "lbUninstallerIconProblem"
        << "\"@/notes.ico\" is not an icon file (.ico).";
    QTest::newRow("icon path with marker text")
        << QStringList{"SETUP_INSTALLER_ICON=@/keldo:section:a.ico"} << none
        << "lbInstallerIconProblem"
        << "keldo:section:";
    // This state cannot be loaded from a project, since an empty SETUP_LANGUAGES means English.
    // Unticking the box by hand is the way to reach it.
    QTest::newRow("no language") << QStringList{} << "English"
                                 << "lbLanguagesProblem"
                                 << "Tick at least one language";
    QTest::newRow("unknown language")
        << QStringList{"SETUP_LANGUAGES=English Klingon"} << none << "lbLanguagesProblem"
        << "\"Klingon\" is not a language of the Modern UI.";
    QTest::newRow("run program not an install file")
        << QStringList{"SETUP_RUN_PROGRAM=$INSTDIR\\gone.exe"} << none << "lbRunProgramProblem"
        << "\"$INSTDIR\\gone.exe\" is not one of the install files.";
    QTest::newRow("readme not an install file")
        << QStringList{"SETUP_SHOW_README=$INSTDIR\\README"} << none << "lbShowReadmeProblem"
        << "\"$INSTDIR\\README\" is not one of the install files.";
    QTest::newRow("prerequisite without a root")
        << QStringList{"SETUP_PREREQUISITE_1=" + Tool + "||REGISTRY|SOFTWARE\\V||NO|Tool"} << none
        << "lbPrerequisitesProblem"
        << "Prerequisite 1 (Tool), installed when: Enter the key with its root first:";
    QTest::newRow("prerequisite no program")
        << QStringList{"SETUP_PREREQUISITE_1=" + Readme + "|||||NO|Tool"} << none
        << "lbPrerequisitesProblem"
        << "program: A prerequisite is a program (.exe)";
    QTest::newRow("prerequisite arguments with a lone dollar")
        << QStringList{"SETUP_PREREQUISITE_1=" + Tool + "|/log $nowhere||||NO|Tool"} << none
        << "lbPrerequisitesProblem"
        << "arguments: ";
    QTest::newRow("bad extension")
        << QStringList{"SETUP_ASSOCIATION_1=abc|" + Tool + "||NO|Abc"} << none
        << "lbAssociationsProblem"
        << "File association 1 (abc), extension: \"abc\" is no file extension";
    QTest::newRow("extension Windows owns")
        << QStringList{"SETUP_ASSOCIATION_1=.EXE|" + Tool + "||NO|Programs"} << none
        << "lbAssociationsProblem"
        << "Windows itself opens \".EXE\" files";
    // Extensions are compared without regard to case. The second entry is the one refused, written
    // as ".ABC", while the reason quotes the first as ".abc".
    QTest::newRow("duplicate extension")
        << QStringList{"SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|Abc",
                       "SETUP_ASSOCIATION_2=.ABC|" + Tool + "||NO|Abc too"}
        << none << "lbAssociationsProblem"
        << "File association 2 (.ABC), extension: Another file association takes \".abc\" "
           "already.";
    QTest::newRow("association program not an install file")
        << QStringList{"SETUP_ASSOCIATION_1=.abc|$INSTDIR\\other.exe||NO|Abc"} << none
        << "lbAssociationsProblem"
        << "program: \"$INSTDIR\\other.exe\" is not one of the install files.";
    QTest::newRow("association icon not an install file")
        << QStringList{"SETUP_ASSOCIATION_1=.abc|" + Tool + "|$INSTDIR\\a.ico|NO|Abc"} << none
        << "lbAssociationsProblem"
        << "icon: \"$INSTDIR\\a.ico\" is not one of the install files.";
    // makensis replaces ${NAME} in the script text, so a file name holding it would point at
    // another file by the time the icon is read.
    QTest::newRow("icon named after a definition")
        << QStringList{"SETUP_INSTALLER_ICON=@/${GEN_SOFTWARE}.ico"} << none
        << "lbInstallerIconProblem"
        << "makensis reads \"${GEN_SOFTWARE}\" in the file's path as a definition";
    QTest::newRow("icon with a backslash in its name")
        << QStringList{"SETUP_UNINSTALLER_ICON=@/a\\b.ico"} << none << "lbUninstallerIconProblem"
        << "backslash";
    QTest::newRow("association description with an undefined definition")
        << QStringList{"SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|${NOPE} files"} << none
        << "lbAssociationsProblem"
        << "description: \"${NOPE}\" is no definition";
    QTest::newRow("sign command without the file")
        << QStringList{"SETUP_SIGN_COMMAND=signtool sign /f tool.pfx"} << none
        << "lbSignCommandProblem"
        << "Write %1 where the file to sign goes";
    // The placeholder must stand in double quotes, because a path with spaces would otherwise fall
    // apart into several arguments.
    QTest::newRow("sign command, file outside quotes")
        << QStringList{"SETUP_SIGN_COMMAND=signtool sign /f tool.pfx %1"} << none
        << "lbSignCommandProblem"
        << "Put %1 in double quotes";
    QTest::newRow("sign command with a back quote")
        << QStringList{"SETUP_SIGN_COMMAND=sign \"%1\" `date`"} << none << "lbSignCommandProblem"
        << "back quote";
    // makensis replaces $%NAME% itself while it reads the script, before any command runs. The
    // value of the variable would become part of the script text.
    QTest::newRow("sign command with makensis's environment")
        << QStringList{"SETUP_SIGN_COMMAND=sign -pass $%KELDO_SIGN_PASSWORD% \"%1\""} << none
        << "lbSignCommandProblem"
        << "\"$%\"";
    // A password written out after "/p" would be saved with the project. The command has to name
    // an environment variable instead, as the rows after this one do.
    QTest::newRow("sign command with a password")
        << QStringList{"SETUP_SIGN_COMMAND=signtool sign /f tool.pfx /p secret \"%1\""} << none
        << "lbSignCommandProblem"
        << "password after \"/p\"";
    // The command alone is fine here; the named variable is the cause, so the reason goes to the
    // variable's label. It gives the spelling for both shells to copy into the command.
    QTest::newRow("password variable not used")
        << QStringList{"SETUP_SIGN_COMMAND=sign \"%1\"",
                       "SETUP_SIGN_PASSWORD_ENV=KELDO_SIGN_PASSWORD"}
        << none << "lbSignPasswordEnvProblem"
        << "does not use the password variable: write \"$KELDO_SIGN_PASSWORD\" (Linux) or "
           "\"%KELDO_SIGN_PASSWORD%\" (Windows)";
    // The command does use "$1PW", so the name itself is left as the one thing to refuse: it
    // begins with a digit.
    QTest::newRow("password variable no name")
        << QStringList{"SETUP_SIGN_COMMAND=sign -pass \"$1PW\" \"%1\"",
                       "SETUP_SIGN_PASSWORD_ENV=1PW"}
        << none << "lbSignPasswordEnvProblem"
        << "\"1PW\" is no name of an environment variable";
    // The uninstaller removes these folders with all they hold.
    const auto userData = [&](const char *name, const QString &value, const QString &text) {
        // An empty "text" matches any reason, since contains("") is true. The rows for a line
        // break and for marker text use that: they check that there is one problem at this label,
        // not how it is worded.
        QTest::newRow(name) << QStringList{"SETUP_USER_DATA=" + value} << none
                            << "lbUserDataProblem" << text;
    };
    // These places may hold a folder of the program but must not be named themselves, because
    // removing one would take the data of every program in it. "$APPDATA\Tool" is accepted
    // elsewhere in these tests, bare "$APPDATA" is not.
    for (const char *root : {"$APPDATA", "$LOCALAPPDATA", "$DOCUMENTS", "$PROFILE", "$TEMP"})
        userData(root, root, QString(root) + " itself holds the data of other programs");
    userData("drive root", "C:\\", "must begin with one of $APPDATA");
    userData("drive path", "D:\\Tool", "not with \"D:\"");
    userData("relative", "Tool\\data", "not with \"Tool\"");
    userData("root-relative", "\\Tool", "not with \"\"");
    userData("share", "\\\\server\\Tool", "must begin with one of");
    for (const char *machine :
         {"$INSTDIR", "$WINDIR", "$SYSDIR", "$PROGRAMFILES", "$PROGRAMFILES64", "$COMMONFILES"})
        userData(machine, QString(machine) + "\\Tool",
                 QString(machine) + " holds the installation or Windows itself");
    // A path can miss the known places by name and still contain one. "$PROFILE\AppData" is the
    // parent of $LOCALAPPDATA, so removing it would remove that as well; the next two rows do the
    // same with $TEMP and $DOCUMENTS.
    userData("above the roaming folder", "$PROFILE\\AppData", "holds $LOCALAPPDATA");
    userData("the temporary folder", "$LOCALAPPDATA\\Temp", "is or holds $TEMP");
    userData("the documents", "$PROFILE\\Documents", "holds $DOCUMENTS");
    userData("installed programs", "$LOCALAPPDATA\\Programs\\Tool",
             "lies in $LOCALAPPDATA\\Programs");
    userData("start menu", "$APPDATA\\Microsoft\\Windows\\Start Menu\\Tool", "lies in $STARTMENU");
    // A sub-folder must be one plain name. A wildcard would match more than the named folder and
    // ".." would climb out of it, so each is refused with the piece at fault quoted.
    userData("wildcard", "$APPDATA\\Tool\\*", "Sub-folder \"*\"");
    userData("question mark", "$APPDATA\\To?l", "Sub-folder \"To?l\"");
    userData("going up", "$APPDATA\\Tool\\..", "Sub-folder \"..\"");
    userData("trailing backslash", "$APPDATA\\Tool\\", "Sub-folder \"\"");
    // Windows treats "Tool" and "tool" as one folder, so the comparison ignores case. The reason
    // gives both numbers, counted from 1.
    userData("named twice", "$APPDATA\\Tool|$APPDATA\\tool",
             "Folder 2, \"$APPDATA\\tool\": the same folder as folder 1");
    // An empty piece between two bars counts as a folder of its own. It is reported as folder 2,
    // and "$TEMP\Tool" behind it stays folder 3.
    userData("empty piece", "$APPDATA\\Tool||$TEMP\\Tool", "Folder 2, \"\": Enter a folder");
    userData("other definition", "$APPDATA\\${GEN_VERSION}", "may refer only to ${GEN_SOFTWARE}");
    userData("dollar sign", "$APPDATA\\Tool$$", "may refer only to");
    userData("escape", "$APPDATA\\Tool$\\n", "may refer only to");
    userData("quote", "$APPDATA\\\"Tool\"", "Sub-folder");
    userData("line break", "$APPDATA\\To\nol", "");
    userData("marker text", "$APPDATA\\keldo:section:x", "");
    // As written this is 14 + 120 + 1 + 120 = 255 characters, under the limit of 259. It is
    // refused because the check allows for the longer path that $LOCALAPPDATA stands for.
    userData("long", "$LOCALAPPDATA\\" + QString(120, 'a') + "\\" + QString(120, 'b'),
             "characters long; Windows allows 259");
    // Folders "$TEMP\0" to "$TEMP\20" are fine one by one and all different; their number, one
    // above the limit of 20, is the sole reason.
    QStringList many;
    for (int i = 0; i < 21; ++i)
        many << QString("$TEMP\\%1").arg(i);
    userData("21 folders", many.join('|'),
             "21 folders are named; the uninstaller takes at most 20");
    // Stays under the limit on the number of folders so that the total length alone is refused: 19
    // folders of 6 + 50 characters and 18 separators make 1082.
    QStringList wide;
    for (int i = 0; i < 19; ++i)
        wide << QString("$TEMP\\%1").arg(i, 50, 10, QChar('0'));
    userData("longer than a line", wide.join('|'), "The folders together are");
    // The folder added to PATH: only the installation's own, written as the installer compares
    // it, and nothing PATH or the script would read otherwise.
    const auto pathRow = [&](const char *name, const QString &folder, const QString &text) {
        // Works like the helper for user data. A folder for PATH is held to stricter rules: even
        // ${GEN_SOFTWARE}, allowed in a user data folder, is refused in a row below.
        QTest::newRow(name) << QStringList{"SETUP_PATH=" + folder} << none << "lbPathFolderProblem"
                            << text;
    };
    pathRow("PATH outside the installation", "$PROGRAMFILES\\Tool", "$INSTDIR or a folder below");
    pathRow("PATH on a drive", "C:\\Tools", "$INSTDIR or a folder below");
    pathRow("PATH relative", "bin", "$INSTDIR or a folder below");
    pathRow("PATH with its separator", "$INSTDIR\\a;b", "must not hold \";\"");
    pathRow("PATH with an environment variable", "$INSTDIR\\%TEMP%", "must not hold \"%\"");
    pathRow("PATH with a wildcard", "$INSTDIR\\b?n", "* ?");
    pathRow("PATH going up", "$INSTDIR\\..\\Windows", "\"..\"");
    // A folder that is right but spelled differently is not changed silently. It is refused, and
    // the reason gives the spelling to use, "$INSTDIR\bin", for the trailing backslash and for the
    // forward slash alike.
    pathRow("PATH with a trailing backslash", "$INSTDIR\\bin\\",
            "Write the folder as \"$INSTDIR\\bin\"");
    pathRow("PATH with forward slashes", "$INSTDIR/bin", "Write the folder as \"$INSTDIR\\bin\"");
    pathRow("PATH with a definition", "$INSTDIR\\${GEN_SOFTWARE}", "${NAME}");
    pathRow("PATH with a dollar sign", "$INSTDIR\\$$bin", "${NAME}");
    pathRow("PATH with marker text", "$INSTDIR\\keldo:section:x", "keldo:section:");
    pathRow("PATH ending in $\\", "$INSTDIR\\bin$\\", "$\\");
    // The folder has 9 + 1100 = 1109 characters, above the 1023 that the reason names.
    pathRow("PATH too long", "$INSTDIR\\" + QString(1100, 'b'), "NSIS takes at most 1023");
    QTest::newRow("association without description")
        << QStringList{"SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|"} << none
        << "lbAssociationsProblem"
        << "description: Enter the description";
    QTest::newRow("no URL scheme") << QStringList{"SETUP_PROTOCOL_1=my_app:|" + Tool + "|NO|Mine"}
                                   << none << "lbProtocolsProblem"
                                   << "Link type 1 (my_app:), scheme: \"my_app:\" is no URL scheme";
    // Reserved schemes are matched without regard to case, and the reason repeats the scheme as
    // the user wrote it.
    QTest::newRow("scheme Windows owns")
        << QStringList{"SETUP_PROTOCOL_1=HTTP|" + Tool + "|YES|Web"} << none << "lbProtocolsProblem"
        << "Windows itself opens \"HTTP:\" links";
    QTest::newRow("scheme of Microsoft's")
        << QStringList{"SETUP_PROTOCOL_1=ms-tool|" + Tool + "|NO|Tool"} << none
        << "lbProtocolsProblem"
        << "beginning with \"ms-\"";
    // The same rule as for extensions: case is ignored, the later entry is refused, and the reason
    // quotes the earlier one as it is written there.
    QTest::newRow("duplicate scheme")
        << QStringList{"SETUP_PROTOCOL_1=tool|" + Tool + "|NO|Tool",
                       "SETUP_PROTOCOL_2=TOOL|" + Tool + "|NO|Tool too"}
        << none << "lbProtocolsProblem"
        << "Link type 2 (TOOL), scheme: Another link type takes \"tool\" already.";
    QTest::newRow("protocol program not an install file")
        << QStringList{"SETUP_PROTOCOL_1=tool|$INSTDIR\\gone.exe|NO|Tool"} << none
        << "lbProtocolsProblem"
        << "program: \"$INSTDIR\\gone.exe\" is not one of the install files.";
    QTest::newRow("protocol without description")
        << QStringList{"SETUP_PROTOCOL_1=tool|" + Tool + "|NO|"} << none << "lbProtocolsProblem"
        << "description: Enter the description";
    QTest::newRow("protocol description with a lone dollar")
        << QStringList{"SETUP_PROTOCOL_1=tool|" + Tool + "|NO|5 $ each"} << none
        << "lbProtocolsProblem"
        << "description: A \"$\" must begin";
}

// Follows a bad value through the whole page: silent after loading, refused by the check,
// explained at the right label and at the right field of an editor, and still stored as it was.
void TestSetupOptions::refusals()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, untick);
    QFETCH(QString, reason);
    QFETCH(QString, text);

    QTemporaryDir dir;
    // The text is longer than an icon header, so the refusal of this file rests on its content and
    // not on its being too short.
    MakeFile(dir.filePath("notes.ico"), "just text, long enough to hold an icon's header\n");
    // Must be set before the check, as relative icon paths are looked up from here.
    m_page->SetProjectFolder(dir.path());
    // replaceInStrings() changes the list in place and returns it. The comparison with the stored
    // lines at the end therefore uses the real folder too.
    Load(lines.replaceInStrings("@", dir.path()));
    if (!untick.isEmpty())
        Find<QListWidget>("lbLanguages")
            ->findItems(untick, Qt::MatchExactly)
            .first()
            ->setCheckState(Qt::Unchecked);
    text.replace("@", dir.path());

    QVERIFY(ShownReasons().isEmpty()); // nothing is said before the check
    // GetProblems() does more than return the list: it puts the reasons on the page and opens the
    // refused entry. The checks of labels and current items below depend on this call.
    const QStringList problems = m_page->GetProblems();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(text), qPrintable(problems.first()));
    auto *label = Find<QLabel>(qPrintable(reason));
    // The label and the returned problem are compared with the same part of text. The returned one
    // has a prefix such as the key in front, so the two are not equal as a whole.
    QVERIFY2(label->text().contains(text), qPrintable(label->text()));
    // A refused association is put into the editor, its reason under the field.
    const QStringList editor{"lbExtensionProblem", "lbDescriptionProblem", "lbProgramProblem",
                             "lbIconProblem"};
    // An association, a prerequisite or a link type has two places for its reason: the label of
    // its list and a label under one field of its editor. These lists name the field labels that
    // may be up for each.
    const QStringList prerequisiteEditor{
        "lbPrerequisiteProgramProblem", "lbPrerequisiteNameProblem",
        "lbPrerequisiteArgumentsProblem", "lbPrerequisiteCheckProblem"};
    const QStringList protocolFields{"lbSchemeProblem", "lbProtocolProgramProblem",
                                     "lbProtocolDescriptionProblem"};
    // A refused entry of a list is put into its editor, its reason under the field.
    const QMap<QString, std::pair<QStringList, QString>> lists{
        {"lbAssociationsProblem", {editor, "lbAssociations"}},
        {"lbProtocolsProblem", {protocolFields, "lbProtocols"}},
        {"lbPrerequisitesProblem", {prerequisiteEditor, "lbPrerequisites"}}};
    QStringList shown = ShownReasons();
    // removeAll() returns how many entries it took out, so this checks that the expected label is
    // up and at the same time leaves in "shown" what is up besides it.
    QVERIFY(shown.removeAll(reason) == 1);
    if (lists.contains(reason)) {
        const auto &[fields, listName] = lists.value(reason);
        // One bad piece must mark one field. The text under that field has to be part of the
        // list's reason, which adds the number and the name of the entry to it.
        QCOMPARE(shown.size(), 1);
        QVERIFY(fields.contains(shown.first()));
        QVERIFY(label->text().contains(Find<QLabel>(qPrintable(shown.first()))->text()));
        auto *list = Find<QTreeWidget>(qPrintable(listName));
        // The rows put the refused entry last. For a duplicate that is the second of two lines, so
        // index lines.size() - 1 picks the entry at fault and not the one it collides with.
        QCOMPARE(list->currentItem(), list->topLevelItem(lines.size() - 1));
    } else {
        QCOMPARE(shown, QStringList{});
    }
    // The refused value is kept as it was loaded.
    const TNameValueList values = m_page->GetValues();
    // Storing does not depend on passing the check. A refused value stays in the project until the
    // user changes it.
    for (const QString &line : std::as_const(lines))
        QVERIFY2(values.Lines().contains(line), qPrintable(line));
}

// Reasons come up at a check and not while a field is first filled in. Once a reason is up it
// follows the edits, and goes as soon as its cause is gone.
void TestSetupOptions::shownReasonFollowsChanges()
{
    QTemporaryDir dir;
    const QString icon = MakeFile(dir.filePath("setup.ico"), TestSupport::IconFileBytes());
    auto *field = Find<QLineEdit>("edInstallerIcon");
    // The misspelled name is deliberate: the file made above is "setup.ico", so this one does not
    // exist.
    field->setText(dir.filePath("setp.ico"));
    QVERIFY(ShownReasons().isEmpty());
    QCOMPARE(m_page->GetProblems().size(), 1);
    QCOMPARE(ShownReasons(), QStringList{"lbInstallerIconProblem"});
    field->setText(icon); // corrected
    QVERIFY(ShownReasons().isEmpty());
    QCOMPARE(m_page->GetProblems(), QStringList{});

    Find<QCheckBox>("cbRunProgram")->setChecked(true);
    Find<QComboBox>("cbRunProgramFile")->setCurrentText(Tool);
    // Takes the program out of the install files while the page has it chosen. The page reads the
    // shared slot at the next check, so it notices without being told.
    m_slot->Delete(0);
    QCOMPARE(m_page->GetProblems().size(), 1);
    QCOMPARE(ShownReasons(), QStringList{"lbRunProgramProblem"});
    Find<QCheckBox>("cbRunProgram")->setChecked(false); // not wanted after all
    QVERIFY(ShownReasons().isEmpty());
}

// Goes through the life of the folder list: rows added with proposals, edited through the field
// below, checked, brought into the usual spelling and removed again.
void TestSetupOptions::userDataByMouseAndKeyboard()
{
    auto *list = Find<QListWidget>("lbUserData");
    auto *field = Find<QLineEdit>("edUserDataFolder");
    auto *remove = Find<QPushButton>("btnRemoveUserData");
    QVERIFY(!field->isEnabled() && !remove->isEnabled());
    // A new row offers the usual places, each once, then nothing.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Find<QPushButton>("btnAddUserData"), Qt::LeftButton);
    // The bar at the end is the third row, which is empty because both proposals are already in
    // the list.
    QCOMPARE(Shown("lbUserData"), "$APPDATA\\${GEN_SOFTWARE}|$LOCALAPPDATA\\${GEN_SOFTWARE}|");
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(field->isEnabled() && field->text().isEmpty());
    const QStringList problems = m_page->GetProblems();
    QCOMPARE(problems.size(), 1);
    // The empty row is counted, so its number in the reason is its place in the list.
    QVERIFY2(problems.first().startsWith("SETUP_USER_DATA: Folder 3, \"\": Enter a folder"),
             qPrintable(problems.first()));
    QCOMPARE(ShownReasons(), QStringList{"lbUserDataProblem"});

    // Typed into the field, the row follows; finishing it writes it the usual way.
    field->setFocus();
    QTest::keyClicks(field, "$APPDATA/Tool//");
    // While it is typed the text goes into the row as it is. Tidying it at this point would fight
    // the user over each slash.
    QCOMPARE(list->item(2)->text(), "$APPDATA/Tool//");
    QVERIFY2(ShownReasons() == QStringList{"lbUserDataProblem"}, "the reason follows the field");
    // The reason was "Enter a folder" before. With forward slashes the whole text counts as one
    // piece, which is not a known place, so the reason now quotes all of it.
    QVERIFY(Find<QLabel>("lbUserDataProblem")->text().contains("not with \"$APPDATA/Tool//\""));
    QTest::keyClick(field, Qt::Key_Return);
    // Return ends the edit and applies the usual spelling: slashes become backslashes and those at
    // the end are dropped, so "$APPDATA/Tool//" turns into "$APPDATA\Tool" and its reason goes.
    QCOMPARE(list->item(2)->text(), "$APPDATA\\Tool");
    QVERIFY(ShownReasons().isEmpty());
    // The separator typed into a folder would make two of it in the saved project.
    QTest::keyClicks(field, "|$TEMP\\x");
    QCOMPARE(m_page->GetProblems().size(), 1);
    QVERIFY(Find<QLabel>("lbUserDataProblem")->text().contains("must not hold \"|\""));
    // setText() emits textChanged but not textEdited. The "2" typed and taken back adds edits as a
    // user makes them and ends on the same text, for which no reason may be left.
    field->setText("$APPDATA\\Tool");
    QTest::keyClicks(field, "2");
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(ShownReasons().isEmpty());

    // Removing the row selected shows its neighbour in the field.
    list->setCurrentRow(0);
    QCOMPARE(field->text(), "$APPDATA\\${GEN_SOFTWARE}");
    QTest::mouseClick(remove, Qt::LeftButton);
    // Does not say which neighbour is selected. What counts is that the field and the current row
    // agree, as an edit would otherwise go into another row than the one shown.
    QCOMPARE(field->text(), list->currentItem()->text());
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_USER_DATA),
             "$LOCALAPPDATA\\${GEN_SOFTWARE}|$APPDATA\\Tool");
    QCOMPARE(m_page->GetProblems(), QStringList{});
    // The remove button works on the selected row, so emptying the list like this also shows that
    // a removal leaves another row selected until none is left.
    while (list->count() > 0)
        QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(!field->isEnabled() && !remove->isEnabled());
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_USER_DATA), QString());
}

void TestSetupOptions::signingOffKeepsNothing()
{
    // A project that does not sign yet is offered the usual name for the variable.
    QCOMPARE(Shown("gbSigning"), "unticked");
    // Shown as an offer only. Since signing is off the name is not stored, which keeps the values
    // of an untouched page empty.
    QCOMPARE(Shown("edSignPasswordEnv"), Signing::DefaultPasswordVariable);
    auto *group = Find<QGroupBox>("gbSigning");
    group->setChecked(true);
    Find<QLineEdit>("edSignCommand")->setText("sign -pass \"$MY_PW\" \"%1\"");
    Find<QLineEdit>("edSignPasswordEnv")->setText("MY_PW");
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_SIGN_COMMAND), "sign -pass \"$MY_PW\" \"%1\"");
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_SIGN_PASSWORD_ENV), "MY_PW");
    // Signing only changes how the setup is built: none of the include file's setup code.
    QVERIFY(!SetupOption::UsesSetupOptions(m_page->GetValues()));
    QCOMPARE(m_page->GetProblems(), QStringList{});

    // Switched off, nothing of it is stored and nothing of it is checked; the fields keep
    // what they hold for a change of mind.
    Find<QLineEdit>("edSignCommand")->setText("no file here");
    group->setChecked(false);
    QVERIFY(!Find<QLineEdit>("edSignCommand")->isEnabled());
    for (const QString &key : {Key::SETUP_SIGN_COMMAND, Key::SETUP_SIGN_PASSWORD_ENV})
        QCOMPARE(m_page->GetValues().Value(key), QString());
    QCOMPARE(m_page->GetProblems(), QStringList{});
    QVERIFY(ShownReasons().isEmpty());
    group->setChecked(true);
    // Ticking the group again brings back the text it held, faulty or not; switching off hides it
    // from storing and checking without clearing it.
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_SIGN_COMMAND), "no file here");

    // Ticked without a command is no way to sign.
    Find<QLineEdit>("edSignCommand")->clear();
    QCOMPARE(m_page->GetProblems().size(), 1);
    QVERIFY(Find<QLabel>("lbSignCommandProblem")->text().startsWith("Enter the command"));
}

// A reason on a tab that is not in front would go unseen, so a check may have to change tabs. The
// rows vary the tab shown first and the tab that holds the reason.
void TestSetupOptions::refusedSigningComesToTheFront_data()
{
    QTest::addColumn<int>("shown"); // the tab shown before the check
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("front");     // the tab shown after it
    QTest::addColumn<QString>("field"); // where a refused save puts the keyboard

    // Refused because %1 stands outside quotes; the icon path below is refused because the file
    // does not exist. One belongs to the signing tab, the other to the first.
    const QString badCommand = "SETUP_SIGN_COMMAND=sign %1";
    const QString badIcon = "SETUP_INSTALLER_ICON=/gone/setup.ico";
    QTest::newRow("signing refused")
        << 0 << QStringList{badCommand} << SigningTab << "edSignCommand";
    QTest::newRow("variable refused")
        << 0 << QStringList{"SETUP_SIGN_COMMAND=sign \"%1\"", "SETUP_SIGN_PASSWORD_ENV=A B"}
        << SigningTab << "edSignPasswordEnv";
    QTest::newRow("installer refused")
        << SigningTab << QStringList{badIcon} << 0 << "edInstallerIcon";
    // The tab shown stays while it has a reason of its own.
    QTest::newRow("both, installer shown")
        << 0 << QStringList{badIcon, badCommand} << 0 << "edInstallerIcon";
    QTest::newRow("both, signing shown")
        << SigningTab << QStringList{badIcon, badCommand} << SigningTab << "edSignCommand";
}

void TestSetupOptions::refusedSigningComesToTheFront()
{
    QFETCH(int, shown);
    QFETCH(QStringList, lines);
    QFETCH(int, front);
    QFETCH(QString, field);

    Load(lines);
    auto *tabs = Find<QTabBar>("tbSetupOptions");
    tabs->setCurrentIndex(shown);
    // The check is what switches the tab, so the current index may be compared only after this
    // call.
    QVERIFY(!m_page->GetProblems().isEmpty());
    QCOMPARE(tabs->currentIndex(), front);
    // ProblemField() gives the widget that belongs to the reason shown, and null would end the
    // test here before its name is read on the next line.
    QVERIFY(m_page->ProblemField());
    QCOMPARE(m_page->ProblemField()->objectName(), field);
}

// Each preset is used the way its files are named: one file for the certificate and key together,
// two separate files, or a path typed by hand. An empty key means that the preset takes no key
// file.
void TestSetupOptions::presetsFillTheCommand_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("certificate"); // picked; typed when it starts with "typed:"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("filter"); // of the certificate's file dialog

    QTest::newRow("PKCS#12 file") << int(Signing::EPreset::OsslsigncodePkcs12)
                                  << "@/certs/signer.p12"
                                  << "" << Signing::DefaultPasswordVariable
                                  << Signing::DefaultTimestampServer << "*.p12 *.pfx";
    QTest::newRow("certificate and key")
        << int(Signing::EPreset::OsslsigncodeCertificateAndKey) << "@/certs/cert.pem"
        << "@/certs/key.pem"
        << ""
        << "http://timestamp.example.org"
        << "*.pem *.crt *.cer *.spc";
    // A path relative to the project's folder stays relative: the command runs there.
    QTest::newRow("signtool, typed") << int(Signing::EPreset::Signtool) << "typed:certs/signer.p12"
                                     << ""
                                     << "SIGN_PW"
                                     << ""
                                     << "";
}

// Fills in the fields of a preset, presses the button and compares the command on the page with
// the one built straight from the same values.
void TestSetupOptions::presetsFillTheCommand()
{
    QFETCH(int, preset);
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(QString, variable);
    QFETCH(QString, server);
    QFETCH(QString, filter);

    QTemporaryDir dir;
    // Filling in checks that the files exist, which presetRefused() covers, but not what is in
    // them, so plain text is enough.
    for (const char *file : {"certs/signer.p12", "certs/cert.pem", "certs/key.pem"})
        MakeFile(dir.filePath(file), "not really a certificate");
    m_page->SetProjectFolder(dir.path());
    certificate.replace("@", dir.path());
    key.replace("@", dir.path());

    Find<QGroupBox>("gbSigning")->setChecked(true);
    auto *presets = Find<QComboBox>("cbSignPreset");
    // The entry is looked up by the preset number kept as its data, so the order of the choices
    // may change without touching this test.
    presets->setCurrentIndex(presets->findData(preset));
    if (certificate.startsWith("typed:")) {
        // Cuts off the 6 characters of "typed:", which mark the row as one that bypasses the file
        // dialog.
        certificate.remove(0, 6);
        Find<QLineEdit>("edSignCertificate")->setText(certificate);
    } else {
        m_dialogs->OpenAnswer = certificate;
        Find<QPushButton>("btnSelectSignCertificate")->click();
        QVERIFY(m_dialogs->Asked.last().contains(filter));
    }
    // The key field is open only for the preset that needs a key file. A disabled field keeps a
    // leftover key from looking as if it were used.
    QCOMPARE(Find<QLineEdit>("edSignKey")->isEnabled(), !key.isEmpty());
    if (!key.isEmpty()) {
        m_dialogs->OpenAnswer = key;
        Find<QPushButton>("btnSelectSignKey")->click();
    }
    Find<QLineEdit>("edSignPasswordEnv")->setText(variable);
    Find<QLineEdit>("edSignTimestamp")->setText(server);
    Find<QPushButton>("btnFillSignCommand")->click();

    QVERIFY(ShownReasons().isEmpty());
    // The expected text comes from the same function the page can use, so this tests that the
    // fields reach the right parameters, not how the command is worded.
    const QString command =
        Signing::PresetCommand(Signing::EPreset(preset), {certificate, key, variable, server});
    QCOMPARE(Shown("edSignCommand"), command);
    const TNameValueList values = m_page->GetValues();
    QCOMPARE(values.Value(Key::SETUP_SIGN_COMMAND), command);
    // The variable's field serves both the preset and the project. An empty name is a valid choice
    // and is stored as such.
    QCOMPARE(values.Value(Key::SETUP_SIGN_PASSWORD_ENV), variable);
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

// In each row one field is at fault and the fields before it are good. The "field" column holds
// the widget the reason must point to, which is where the user has to go.
void TestSetupOptions::presetRefused_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason"); // part of it
    QTest::addColumn<QString>("field");  // the one it speaks of

    const int pkcs12 = int(Signing::EPreset::OsslsigncodePkcs12);
    const int withKey = int(Signing::EPreset::OsslsigncodeCertificateAndKey);
    const QString server = Signing::DefaultTimestampServer;
    QTest::newRow("no certificate") << pkcs12 << ""
                                    << "" << server << "Choose the file"
                                    << "edSignCertificate";
    // The reason repeats the relative path as it was typed, although the file is looked for in the
    // project's folder.
    QTest::newRow("missing certificate") << pkcs12 << "certs/gone.p12"
                                         << "" << server << "There is no file \"certs/gone.p12\""
                                         << "edSignCertificate";
    QTest::newRow("no key") << withKey << "certs/cert.pem"
                            << "" << server << "Choose the private key"
                            << "edSignKey";
    QTest::newRow("server without scheme") << pkcs12 << "certs/cert.pem"
                                           << ""
                                           << "timestamp.digicert.com"
                                           << "time-stamp server"
                                           << "edSignTimestamp";
}

// A refused preset must leave the user's own command alone and must not count as a problem of the
// project.
void TestSetupOptions::presetRefused()
{
    QFETCH(int, preset);
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(QString, server);
    QFETCH(QString, reason);
    QFETCH(QString, field);

    QTemporaryDir dir;
    MakeFile(dir.filePath("certs/cert.pem"), "not really a certificate");
    m_page->SetProjectFolder(dir.path());
    const QString before = "sign \"%1\"";
    // Loading a command also switches signing on. Without that the fields and the button of the
    // group would be disabled, and click() on a disabled button does nothing.
    Load({"SETUP_SIGN_COMMAND=" + before});
    auto *presets = Find<QComboBox>("cbSignPreset");
    presets->setCurrentIndex(presets->findData(preset));
    Find<QLineEdit>("edSignCertificate")->setText(certificate);
    Find<QLineEdit>("edSignKey")->setText(key);
    Find<QLineEdit>("edSignTimestamp")->setText(server);
    Find<QPushButton>("btnFillSignCommand")->click();

    // The reason names the field, the command stays as it was.
    QCOMPARE(ShownReasons(), QStringList{"lbSignPresetProblem"});
    auto *shown = Find<TProblemLabel>("lbSignPresetProblem");
    QVERIFY2(shown->text().contains(reason), qPrintable(shown->text()));
    QCOMPARE(shown->Field()->objectName(), field);
    QCOMPARE(Shown("edSignCommand"), before);
    // The project is not refused for what a preset was to be filled in from, and the reason
    // goes when its field changes.
    QCOMPARE(m_page->GetProblems(), QStringList{});
    // Brings the reason up again whatever the check above left of it, so that the edit on the next
    // line has one to remove.
    Find<QPushButton>("btnFillSignCommand")->click();
    Find<QLineEdit>(qPrintable(field))->setText("changed");
    QVERIFY(ShownReasons().isEmpty());
}

// Walks through the tab with the Tab key and records the name of each widget that gets the focus.
void TestSetupOptions::signingKeyboardOrder()
{
    // Tab goes through the signing tab in reading order, the preset's fields before the
    // button that fills the command in from them.
    m_page->show();
    // Focus moves among visible widgets, so the page has to be on the screen before the first key
    // is sent.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    Find<QTabBar>("tbSetupOptions")->setCurrentIndex(SigningTab);
    auto *group = Find<QGroupBox>("gbSigning");
    group->setChecked(true);
    // Tab skips disabled widgets. With a preset that has no key file, the key's field and its
    // button would be missing from the order.
    Find<QComboBox>("cbSignPreset")->setCurrentIndex(1); // with a key file
    group->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    // The expected order has 11 entries. The limit of 20 ends the walk if the last box is never
    // reached, and the comparison then shows the order that was found.
    while (order.size() < 20 && order.last() != "cbReproducible") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The extra brackets are needed because the macro would take the commas inside the braces as
    // separators between its arguments.
    QCOMPARE(order, (QStringList{"gbSigning", "edSignCommand", "edSignPasswordEnv", "cbSignPreset",
                                 "edSignCertificate", "btnSelectSignCertificate", "edSignKey",
                                 "btnSelectSignKey", "edSignTimestamp", "btnFillSignCommand",
                                 "cbReproducible"}));
}

// Both icon fields have a button for the file dialog. The test uses the one for the uninstaller
// and checks that the installer's field stays empty.
void TestSetupOptions::pickingAnIcon()
{
    m_dialogs->OpenAnswer = "/art/setup.ico";
    QTest::mouseClick(Find<QPushButton>("btnSelectUninstallerIcon"), Qt::LeftButton);
    QCOMPARE(Shown("edUninstallerIcon"), "/art/setup.ico");
    m_dialogs->OpenAnswer.clear(); // cancelled: the field stays as it was
    QTest::mouseClick(Find<QPushButton>("btnSelectUninstallerIcon"), Qt::LeftButton);
    QCOMPARE(Shown("edUninstallerIcon"), "/art/setup.ico");
    // The recorded call lists the kind of dialog, its title, its filter and its starting path,
    // separated by bars. The starting path is what the field held, so the second dialog opens
    // where the first one ended.
    QCOMPARE(m_dialogs->Asked.last(), "open|Select an icon file|Icons (*.ico)|/art/setup.ico");
    QCOMPARE(Shown("edInstallerIcon"), "");
}

// Plays through the association editor as a user would, including focus and keys. New and changed
// entries reach the list when they are applied, whether by the button or by Return.
void TestSetupOptions::associationsByMouseAndKeyboard()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->activateWindow();
    // The focus checks need an active window: QApplication::focusWidget() is null while another
    // window has the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(m_page));

    // Added by mouse: the editor opens empty, on the extension, with the program proposed.
    QTest::mouseClick(Find<QPushButton>("btnAddAssociation"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("edExtension"));
    // The proposal is the first install file. The icon starts on the entry for the program's own
    // icon, which is stored as an empty piece.
    QCOMPARE(Shown("cbProgram"), Tool);
    QCOMPARE(Shown("cbIcon"), "(program's icon)");
    QTest::keyClicks(Find<QLineEdit>("edExtension"), ".abc");
    QTest::keyClicks(Find<QLineEdit>("edDescription"), "Abc data");
    Find<QComboBox>("cbIcon")->setCurrentText(DocIcon);
    Find<QCheckBox>("cbTakeOver")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("btnApplyAssociation"), Qt::LeftButton);
    QCOMPARE(List()->topLevelItemCount(), 1);
    QCOMPARE(List()->topLevelItem(0)->text(1), "Abc data");

    // Added by keyboard: Return in a field applies; the same extension in other letters is
    // refused, and nothing is added until it is changed.
    QTest::keyClick(Find<QPushButton>("btnAddAssociation"), Qt::Key_Space);
    // Sent to whatever has the focus, so this line also checks that Add by keyboard puts the
    // cursor into the extension field.
    QTest::keyClicks(QApplication::focusWidget(), ".ABC");
    QTest::keyClicks(Find<QLineEdit>("edDescription"), "Readme");
    Find<QComboBox>("cbProgram")->setCurrentText(Readme);
    QTest::keyClick(Find<QLineEdit>("edDescription"), Qt::Key_Return);
    QCOMPARE(List()->topLevelItemCount(), 1);
    QCOMPARE(ShownReasons(), QStringList{"lbExtensionProblem"});
    Find<QLineEdit>("edExtension")->setText(".txt2");
    QVERIFY(ShownReasons().isEmpty()); // the reason follows the edit
    // Enter applies from the program choice as well and not just from the text fields.
    QTest::keyClick(Find<QComboBox>("cbProgram"), Qt::Key_Enter);
    QCOMPARE(List()->topLevelItemCount(), 2);
    QCOMPARE(List()->currentItem(), List()->topLevelItem(1));

    // Changed in place.
    List()->setCurrentItem(List()->topLevelItem(0));
    // Choosing a row fills the editor from the stored entry, which must bring back the icon and
    // the tick as well as the texts.
    QCOMPARE(Shown("edExtension"), ".abc");
    QCOMPARE(Shown("cbIcon"), DocIcon);
    QCOMPARE(Shown("cbTakeOver"), "ticked");
    Find<QLineEdit>("edDescription")->setText("Abc documents");
    QTest::mouseClick(Find<QPushButton>("btnApplyAssociation"), Qt::LeftButton);
    // The first key holds the new description and the second is unchanged: applying to a chosen
    // row replaces that row and adds none.
    QCOMPARE(m_page->GetValues().Value(SetupOption::AssociationKey(1)),
             ".abc|" + Tool + "|" + DocIcon + "|YES|Abc documents");
    QCOMPARE(m_page->GetValues().Value(SetupOption::AssociationKey(2)),
             ".txt2|" + Readme + "||NO|Readme");

    // Deleted with the Delete key, then with the button.
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Delete);
    QCOMPARE(List()->topLevelItemCount(), 1);
    QCOMPARE(List()->topLevelItem(0)->text(0), ".txt2");
    // After a removal no row is selected, so the editor and the delete button are closed. The
    // other entry has to be chosen again before it can be deleted.
    QVERIFY(!Find<QLineEdit>("edExtension")->isEnabled());
    QVERIFY(!Find<QPushButton>("btnDeleteAssociation")->isEnabled());
    List()->setCurrentItem(List()->topLevelItem(0));
    QTest::mouseClick(Find<QPushButton>("btnDeleteAssociation"), Qt::LeftButton);
    QCOMPARE(List()->topLevelItemCount(), 0);
    QCOMPARE(m_page->GetValues().Count(), Key::SetupOptionsKeys.size());
}

// The same play for prerequisites, whose editor changes with the kind of check: the fields for a
// path and a value appear when the kind needs them.
void TestSetupOptions::prerequisitesByMouseAndKeyboard()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    auto *list = Find<QTreeWidget>("lbPrerequisites");
    auto *tabs = Find<QTabBar>("tbSetupOptions");

    // The tab by its access key; Add offers the programs among the install files only, the
    // first one proposed with its name.
    QTest::keyClick(m_page, Qt::Key_Q, Qt::AltModifier);
    // Index 3 is the prerequisites tab. The comparison waits, because the key may take effect only
    // when events are processed.
    QTRY_COMPARE(tabs->currentIndex(), 3);
    QTest::mouseClick(Find<QPushButton>("btnAddPrerequisite"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Find<QComboBox>("cbPrerequisiteProgram"));
    // Three install files exist but one of them ends in .exe, and a prerequisite has to be a
    // program. Its proposed name, "tool", is the file name without the ending.
    QCOMPARE(Find<QComboBox>("cbPrerequisiteProgram")->count(), 1);
    QCOMPARE(Shown("cbPrerequisiteProgram"), Tool);
    QCOMPARE(Shown("edPrerequisiteName"), "tool");
    QVERIFY(!Find<QLineEdit>("edPrerequisiteCheckPath")->isVisible());
    QTest::keyClicks(Find<QLineEdit>("edPrerequisiteArguments"), "/quiet \"A B\"");
    // Entry 1 is the registry check, which needs a key and a value; entry 2, used further down, is
    // the file check, which needs only a path.
    Find<QComboBox>("cbPrerequisiteCheck")->setCurrentIndex(1);
    QVERIFY(Find<QLineEdit>("edPrerequisiteCheckValue")->isVisible());
    QTest::keyClicks(Find<QLineEdit>("edPrerequisiteCheckPath"), "HKLM\\SOFTWARE\\Tool");
    QTest::keyClicks(Find<QLineEdit>("edPrerequisiteCheckValue"), "Installed");
    QTest::keyClick(Find<QLineEdit>("edPrerequisiteCheckValue"), Qt::Key_Return);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(m_page->GetValues().Value(SetupOption::PrerequisiteKey(1)),
             Tool + "|/quiet \"A B\"|REGISTRY|HKLM\\SOFTWARE\\Tool|Installed|NO|tool");

    // The same program again, a key without its root, no name: each reason on its field, and
    // nothing added until they are mended.
    QTest::keyClick(Find<QPushButton>("btnAddPrerequisite"), Qt::Key_Space);
    // Clears the proposed name so that three fields are wrong at once. The page must show a reason
    // at each of them rather than stop at the first.
    Find<QLineEdit>("edPrerequisiteName")->clear();
    Find<QComboBox>("cbPrerequisiteCheck")->setCurrentIndex(1);
    QTest::keyClicks(Find<QLineEdit>("edPrerequisiteCheckPath"), "SOFTWARE\\Tool");
    QTest::keyClick(Find<QLineEdit>("edPrerequisiteCheckPath"), Qt::Key_Return);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(ShownReasons(), (QStringList{"lbPrerequisiteCheckProblem", "lbPrerequisiteNameProblem",
                                          "lbPrerequisiteProgramProblem"}));
    QVERIFY(Find<QLabel>("lbPrerequisiteProgramProblem")->text().contains("Another prerequisite"));
    // A file check instead, and kept: the check's key goes with its kind.
    Find<QComboBox>("cbPrerequisiteCheck")->setCurrentIndex(2);
    QVERIFY(!Find<QLineEdit>("edPrerequisiteCheckValue")->isVisible());
    Find<QLineEdit>("edPrerequisiteCheckPath")->setText("$SYSDIR\\tool.dll");
    Find<QLineEdit>("edPrerequisiteName")->setText("Tool & \"more\"");
    Find<QCheckBox>("cbKeepPrerequisite")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("btnApplyPrerequisite"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 1);
    // The name and the check have been mended, so their reasons are gone. The program is still
    // taken by the first entry, and that alone keeps the new one out of the list.
    QCOMPARE(ShownReasons(), QStringList{"lbPrerequisiteProgramProblem"});

    // Choosing the stored one drops the new one; the Delete key leaves nothing of it.
    list->setCurrentItem(list->topLevelItem(0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->topLevelItemCount(), 0);
    // The refused new entry must not have been stored either, so no numbered key is left behind
    // the fixed ones.
    QCOMPARE(m_page->GetValues().Count(), Key::SetupOptionsKeys.size());
}

void TestSetupOptions::numberedKeysStayGapless()
{
    // Builds the stored line of an association: line(2, ".a") gives
    // "SETUP_ASSOCIATION_2=.a|$INSTDIR\tool.exe||NO|Type .a". The last two arguments are put in
    // together, so a "%" in one of them is not taken for a placeholder.
    const auto line = [](int number, const QString &extension) {
        return QString("SETUP_ASSOCIATION_%1=%2|%3||NO|Type %2").arg(number).arg(extension, Tool);
    };
    // Loaded out of order and with gaps, listed by number, numbered 1..n when stored.
    Load({line(7, ".c"), line(2, ".a"), "setup_association_3=" + line(0, ".b").section('=', 1),
          "SETUP_ASSOCIATION_04=.x|" + Tool + "||NO|not an association key"});
    QCOMPARE(List()->topLevelItemCount(), 3);
    QCOMPARE(m_page->GetValues().Lines().mid(Key::SetupOptionsKeys.size()),
             (QStringList{line(1, ".a"), line(2, ".b"), line(3, ".c")}));
    // Removes the middle one, so ".c" must move from number 3 to 2. A gap would leave a key that
    // no longer matches its place in the list.
    List()->setCurrentItem(List()->topLevelItem(1));
    m_page->miDeleteAssociationClick();
    QCOMPARE(m_page->GetValues().Lines().mid(Key::SetupOptionsKeys.size()),
             (QStringList{line(1, ".a"), line(2, ".c")}));
}

// The rows say nothing about which text is accepted; the tests take that from ValueCheck. They
// hold characters that mean something to makensis or to the stored format, and both sides of the
// length limit.
void TestSetupOptions::hostileDescriptions_data()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("quotes") << "The \"best\" 'files'";
    QTest::newRow("ampersand and bar") << "Tom & Jerry | Co.";
    QTest::newRow("variable") << "Files of $INSTDIR";
    QTest::newRow("dollar sign written twice") << "Price in $$";
    QTest::newRow("lone dollar") << "Price in $ 5";
    QTest::newRow("escaped quote at the end") << "Ends in $\\";
    QTest::newRow("marker text") << "keldo:section:x";
    QTest::newRow("line break") << "two\nlines";
    QTest::newRow("longest") << QString(ValueCheck::MaxLength, 'd');
    QTest::newRow("too long") << QString(ValueCheck::MaxLength + 1, 'd');
    QTest::newRow("undefined definition") << "${UNDEFINED} files";
    QTest::newRow("language strings") << "$(^Name) files, $(KeldoModeTitle)";
    QTest::newRow("unknown language string") << "$(Nothing) files";
}

// The page must agree with the general check for values, letter for letter in the reason, and an
// accepted text must survive storing and loading.
void TestSetupOptions::hostileDescriptions()
{
    QFETCH(QString, description);

    const QString problem = ValueCheck::LineValueProblem(description);
    // Calls the slot of the Add button directly, since the page is not shown here and the way
    // there by mouse is covered elsewhere.
    m_page->btnAddAssociationClick();
    Enter(".abc", description, Tool);
    // Compared even when there is no problem: the label must then be empty, so an accepted text
    // leaves no old reason behind.
    QCOMPARE(Find<QLabel>("lbDescriptionProblem")->text(), problem);
    if (!problem.isEmpty()) {
        QCOMPARE(List()->topLevelItemCount(), 0);
        QCOMPARE(ShownReasons(), QStringList{"lbDescriptionProblem"});
        return;
    }
    // Accepted, stored and read back whole.
    QCOMPARE(List()->topLevelItemCount(), 1);
    const TNameValueList values = m_page->GetValues();
    // value(0) gives an empty entry when the list is empty, so a lost association fails this
    // comparison instead of reading past the end.
    QCOMPARE(SetupOption::Associations(values).value(0).Description, description);
    m_page->LoadValues(values);
    QCOMPARE(m_page->FileAssociations().value(0).Description, description);
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

// The include file has its language strings only in a project with a setup option; the
// association being added is one.
void TestSetupOptions::descriptionOfTheFirstAssociation()
{
    // Gives the page the definitions of the whole project, here just its own values. Names such as
    // $(KeldoModeTitle) can then be judged against what the project really defines.
    m_page->SetDefinitionsLookup([this] { return m_page->Values(); });
    QVERIFY(!SetupOption::UsesSetupOptions(m_page->GetValues()));
    m_page->btnAddAssociationClick();
    Enter(".abc", "$(KeldoNope)", Tool);
    // A name the project does not have is still refused, so the acceptance further down is not due
    // to language strings passing unchecked.
    QVERIFY(Find<QLabel>("lbDescriptionProblem")->text().contains("$(KeldoNope)"));
    QCOMPARE(List()->topLevelItemCount(), 0);
    Enter(".abc", "$(KeldoModeTitle)", Tool);
    QCOMPARE(List()->topLevelItemCount(), 1);
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

// Choices of install files are refreshed when the page is shown. Changes made while it is hidden,
// as when the user is on another page, must be there when it comes back.
void TestSetupOptions::choicesFollowInstallFiles()
{
    Find<QCheckBox>("cbShowReadme")->setChecked(true);
    auto *readme = Find<QComboBox>("cbShowReadmeFile");
    QCOMPARE(readme->count(), 0); // the page has not been shown yet
    m_page->show();
    QCOMPARE(readme->count(), 3);
    readme->setCurrentText(Readme);
    m_page->hide();
    m_slot->Add(File("/src/CHANGES", "$INSTDIR"));
    // Index 1 is the readme that was just chosen. The slot now holds the program, the icon and the
    // new file.
    m_slot->Delete(1);
    m_page->show();
    // The new file is offered; the chosen one, gone from the list, stays and is refused.
    QStringList offered;
    for (int i = 0; i < readme->count(); ++i)
        offered << readme->itemText(i);
    // The files come in the order of the slot, with the chosen but missing one added at the end.
    // Dropping it would change the user's choice without a word.
    QCOMPARE(offered, (QStringList{Tool, DocIcon, "$INSTDIR\\CHANGES", Readme}));
    QCOMPARE(readme->currentText(), Readme);
    QCOMPARE(m_page->GetProblems(),
             QStringList{"SETUP_SHOW_README: \"" + Readme + "\" is not one of the install files."});
}

void TestSetupOptions::pathChoicesFollowInstallFiles()
{
    auto *choice = Find<QComboBox>("cbPathFolder");
    const auto offered = [choice] {
        QStringList items;
        for (int i = 0; i < choice->count(); ++i)
            items << choice->itemText(i);
        return items;
    };
    m_page->show();
    // Three files give two folders, because the program and the icon share "$INSTDIR".
    QCOMPARE(offered(), (QStringList{"$INSTDIR", "$INSTDIR\\docs"}));
    Load({"SETUP_PATH=$INSTDIR\\docs"});
    m_page->hide();
    // Each folder once, in one spelling; none outside the installation and none refused.
    m_slot->Add(File("/src/bin/a.dll", "%selected%\\bin"));
    // The same folder as in the line before in another spelling; both must end up as the single
    // entry "$INSTDIR\bin". The two files after it go to folders that PATH would refuse.
    m_slot->Add(File("/src/bin/b.dll", "$INSTDIR\\bin\\"));
    m_slot->Add(File("/src/x/c.dll", "$INSTDIR\\a;b"));
    m_slot->Add(File("/src/x/d.dll", "$SYSDIR"));
    // Takes out the one file that goes to "$INSTDIR\docs", the folder chosen for PATH at this
    // moment.
    m_slot->Delete(1);
    m_page->show();
    // Unlike the choice of a readme, the missing folder is not added to the offered entries. The
    // field is editable, so it can hold a text that has no entry.
    QCOMPARE(offered(), (QStringList{"$INSTDIR", "$INSTDIR\\bin"}));
    // The chosen folder, gone from the list, stays as it was.
    QCOMPARE(choice->currentText(), "$INSTDIR\\docs");
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_PATH), "$INSTDIR\\docs");
}

void TestSetupOptions::pathBoxWithoutFolder()
{
    auto *box = Find<QCheckBox>("cbPath");
    auto *choice = Find<QComboBox>("cbPathFolder");
    QVERIFY(!choice->isEnabled());
    box->setChecked(true);
    QVERIFY(choice->isEnabled());
    // Ticking the box may leave a folder in the field, so it is emptied to get the state that must
    // be refused: a box that asks for a folder without naming one.
    choice->setEditText(QString());
    QCOMPARE(m_page->GetProblems(),
             QStringList{"SETUP_PATH: Enter or choose the folder to add to PATH, such as "
                         "$INSTDIR\\bin; or untick the box."});
    QVERIFY(!Find<QLabel>("lbPathFolderProblem")->isHidden());
    // The reason shown follows the field, and unticking keeps no folder.
    choice->setEditText("$INSTDIR\\bin");
    QVERIFY(Find<QLabel>("lbPathFolderProblem")->isHidden());
    box->setChecked(false);
    QCOMPARE(m_page->GetValues().Value(Key::SETUP_PATH), QString());
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

// The three states a stored program can be in: absent, found among the install files, or no longer
// found there. The last two must both be shown, and only the last is a problem.
void TestSetupOptions::finishChoiceShowsOnlyWhatIsChosen_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");

    QTest::newRow("nothing chosen") << QString() << QString();
    QTest::newRow("an install file") << Tool << QString();
    QTest::newRow("no install file") << "$INSTDIR\\gone.exe"
                                     << "\"$INSTDIR\\gone.exe\" is not one of the install files.";
}

// A choice that shows the first file although nothing is stored would mislead the user, so an
// empty value has to show as no choice at all.
void TestSetupOptions::finishChoiceShowsOnlyWhatIsChosen()
{
    QFETCH(QString, value);
    QFETCH(QString, problem);

    const QString line = "SETUP_RUN_PROGRAM=" + value;
    Load({line});
    m_page->show();
    auto *choice = Find<QComboBox>("cbRunProgramFile");
    QCOMPARE(choice->currentText(), value);
    // An index below 0 is the state without a choice. A file that is gone still has an entry of
    // its own and so has an index.
    QCOMPARE(choice->currentIndex() < 0, value.isEmpty());
    QVERIFY(choice->count() >= 3); // every install file is offered
    if (value.isEmpty())
        QCOMPARE(choice->placeholderText(), "(choose an install file)");
    QCOMPARE(m_page->GetProblems(),
             problem.isEmpty() ? QStringList{} : QStringList{"SETUP_RUN_PROGRAM: " + problem});
    // Saved as it was loaded.
    QVERIFY(m_page->GetValues().Lines().contains(line));

    // Ticking the box chooses nothing, so Save's refusal matches what the page shows.
    if (value.isEmpty()) {
        // The point lies near the left edge, on the box itself. The default is the middle of the
        // widget, which can be empty space when the widget is wider than its text.
        QTest::mouseClick(Find<QCheckBox>("cbRunProgram"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Find<QCheckBox>("cbRunProgram")->isChecked());
        QCOMPARE(choice->currentText(), QString());
        QCOMPARE(m_page->GetProblems(),
                 QStringList{"SETUP_RUN_PROGRAM: Choose one of the install files, or untick "
                             "the box."});
        // Once a file is chosen, the same tick that was refused is accepted and the value is
        // stored.
        choice->setCurrentIndex(choice->findText(Readme));
        QCOMPARE(m_page->GetProblems(), QStringList{});
        QVERIFY(m_page->GetValues().Lines().contains("SETUP_RUN_PROGRAM=" + Readme));
    }
}

// With no files the choices on this page are empty, so a hint explains where files come from. It
// must come and go with the files each time the page is shown.
void TestSetupOptions::withoutInstallFilesThePageSaysWhereToAddThem()
{
    auto *hint = Find<QLabel>("lblNoInstallFiles");
    m_page->show();
    QVERIFY(hint->isHidden()); // the files of init()
    m_page->hide();
    while (m_slot->Count() > 0)
        m_slot->Delete(0);
    m_page->show();
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains("Files page"));
    // Showing the hint changes the layout, which is otherwise recalculated later; the positions
    // compared below have to be the new ones.
    m_page->layout()->activate();
    // It stands right under the finish page's choices.
    const auto bottom = [&](const char *name) {
        // The widgets may have different parents, so both edges are converted to the page's
        // coordinates before they are compared.
        QWidget *widget = Find<QWidget>(name);
        return widget->mapTo(m_page, QPoint(0, widget->height())).y();
    };
    QVERIFY(hint->mapTo(m_page, QPoint()).y() >= bottom("cbShowReadmeFile"));
    // Together with the line above this keeps the hint's top between 0 and 3 of its own heights
    // below the last choice, which leaves room for spacing but not for another group in between.
    QVERIFY(hint->mapTo(m_page, QPoint()).y() - bottom("cbShowReadmeFile") < 3 * hint->height());
    QCOMPARE(Find<QComboBox>("cbShowReadmeFile")->currentText(), QString());
    m_page->hide();
    m_slot->Add(File("/src/bin/tool.exe", "$INSTDIR"));
    m_page->show();
    QVERIFY(hint->isHidden());
}

// Each row names a control that would be pushed away if its reason took up new space. In the
// form's layout a hidden label has no height unless room is kept for it.
void TestSetupOptions::reasonsKeepTheFormStill_data()
{
    QTest::addColumn<QStringList>("lines"); // loaded, then checked
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("below"); // a control near the reason that must not move

    QTest::newRow("icon") << QStringList{"SETUP_INSTALLER_ICON=/nowhere/setup.ico"}
                          << "lbInstallerIconProblem"
                          << "edUninstallerIcon";
    QTest::newRow("no language") << QStringList{"SETUP_LANGUAGES=Klingon"} << "lbLanguagesProblem"
                                 << "cbRunProgram";
    QTest::newRow("program to run")
        << QStringList{"SETUP_RUN_PROGRAM=$INSTDIR\\gone.exe"} << "lbRunProgramProblem"
        << "cbRunProgram"; // else the list above would give room
}

// Takes the position of a control before and after a reason appears. The two must be equal, so
// that a click aimed at a field does not miss because the check moved it.
void TestSetupOptions::reasonsKeepTheFormStill()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    QFETCH(QString, below);

    m_page->show();
    const auto place = [&] {
        // Carries out any layout change still waiting; without this the old position would be read
        // and a move would go unnoticed.
        m_page->layout()->activate();
        QWidget *widget = Find<QWidget>(qPrintable(below));
        return widget->mapTo(m_page, QPoint());
    };
    Load(lines);
    const QPoint before = place();
    // Makes sure the reason is not up at the first measurement, as two measurements with it shown
    // would agree for the wrong reason.
    QVERIFY(Find<QLabel>(qPrintable(reason))->isHidden());
    QCOMPARE(m_page->GetProblems().size(), 1);
    QVERIFY(!Find<QLabel>(qPrintable(reason))->isHidden());
    QCOMPARE(place(), before);
}

// The list is shown in the language of the window. These first names are enough to tell a
// translated list from an untranslated one and to check its order.
void TestSetupOptions::languagesInTheWindowsLanguage_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("shown"); // the first entries of the list

    QTest::newRow("English") << false << QStringList{"Afrikaans", "Albanian", "Arabic"};
    QTest::newRow("German") << true << QStringList{"Afrikaans", "Albanisch", "Arabisch"};
}

// Shown names are translated while stored names are not. The test ticks by the shown name and
// checks that the project holds the Modern UI's own.
void TestSetupOptions::languagesInTheWindowsLanguage()
{
    QFETCH(bool, german);
    QFETCH(QStringList, shown);

    // Declared before the page so that it is destroyed after it: the page lives wholly within the
    // chosen language. Left empty, it keeps English.
    std::optional<TGerman> language;
    if (german) {
        language.emplace();
        QVERIFY(language->Loaded());
    }
    // A page of its own, because init() built m_page before the language was chosen.
    TfrmSetupOptions page(nullptr, &m_slot);
    auto *list = page.findChild<QListWidget *>("lbLanguages");
    QCOMPARE(list->count(), SetupOption::ModernUiLanguages().size());
    QStringList first;
    for (int i = 0; i < shown.size(); ++i)
        first << list->item(i)->text();
    QCOMPARE(first, shown);
    // Gives null unless exactly one entry has this text, so a name shown twice counts as not
    // found.
    const auto item = [&](const QString &text) {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        return found.size() == 1 ? found.first() : nullptr;
    };

    // Loaded, shown and saved: the value keeps the Modern UI's names in its order.
    const QString value = "SETUP_LANGUAGES=English French German";
    page.LoadValues(TNameValueList(QStringList{value}));
    QListWidgetItem *deutsch = item(german ? "Deutsch" : "German");
    QVERIFY(deutsch);
    QCOMPARE(deutsch->checkState(), Qt::Checked);
    QCOMPARE(item(german ? "Englisch" : "English")->checkState(), Qt::Checked);
    QVERIFY(page.GetValues().Lines().contains(value));
    // The new language goes into its place in the stored value and not to the end of what was
    // loaded: French stays before Spanish whichever was ticked first.
    item(german ? "Spanisch" : "Spanish")->setCheckState(Qt::Checked);
    deutsch->setCheckState(Qt::Unchecked);
    QVERIFY(page.GetValues().Lines().contains("SETUP_LANGUAGES=English French Spanish"));
    QCOMPARE(page.GetProblems(), QStringList{});
}

// Link types differ from associations in that there is no button to apply: each edit changes the
// selected row at once. That is why a bad value gets into the list here and is refused by the
// check.
void TestSetupOptions::protocolsByMouseAndKeyboard()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    // The tab by its access key.
    QTest::keyClick(m_page, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(Find<QLineEdit>("edScheme")->isVisible());
    QVERIFY(!Find<QLineEdit>("edScheme")->isEnabled());
    QVERIFY(!Find<QPushButton>("btnRemoveProtocol")->isEnabled());

    // Added by mouse: the keyboard goes to the scheme, the first program is proposed, and the
    // fields change the protocol as they are edited.
    QTest::mouseClick(Find<QPushButton>("btnAddProtocol"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("edScheme"));
    QCOMPARE(Shown("cbProtocolProgram"), Tool);
    QTest::keyClicks(Find<QLineEdit>("edScheme"), "tool");
    QTest::keyClicks(Find<QLineEdit>("edProtocolDescription"), "Tool link");
    Find<QCheckBox>("cbProtocolTakeOver")->setChecked(true);
    // The list holds the typed scheme although nothing was applied.
    QCOMPARE(Protocols()->topLevelItem(0)->text(0), "tool");

    // Added by keyboard: its access key, then a readme as the program.
    QTest::keyClick(m_page, Qt::Key_A, Qt::AltModifier);
    // A button answers its key with an animated click.
    QTRY_COMPARE(Protocols()->topLevelItemCount(), 2);
    QTest::keyClicks(QApplication::focusWidget(), "TOOL");
    Find<QComboBox>("cbProtocolProgram")->setCurrentText(Readme);
    Find<QLineEdit>("edProtocolDescription")->setText("Readme");
    // The same scheme in other letters is refused with its reason, which goes with the cause.
    QCOMPARE(m_page->GetProblems(),
             QStringList{"Link type 2 (TOOL), scheme: Another link type takes \"tool\" already."});
    // The reason is up in two places, at the list and under the scheme. Changing the scheme
    // removes both.
    QCOMPARE(ShownReasons(), (QStringList{"lbProtocolsProblem", "lbSchemeProblem"}));
    Find<QLineEdit>("edScheme")->setText("tool-readme");
    QVERIFY(ShownReasons().isEmpty());

    // Stored after the associations, numbered in list order.
    TNameValueList withAssociation = m_page->GetValues();
    // Adds to the values taken from the page, since loading the association line alone would clear
    // the two link types.
    withAssociation.Append("SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|Abc");
    m_page->LoadValues(withAssociation);
    QCOMPARE(m_page->GetValues().Lines().mid(Key::SetupOptionsKeys.size()),
             (QStringList{"SETUP_ASSOCIATION_1=.abc|" + Tool + "||NO|Abc",
                          "SETUP_PROTOCOL_1=tool|" + Tool + "|YES|Tool link",
                          "SETUP_PROTOCOL_2=tool-readme|" + Readme + "|NO|Readme"}));

    // Removed with the button, then with the Delete key; the rest is numbered anew.
    Protocols()->setCurrentItem(Protocols()->topLevelItem(0));
    QCOMPARE(Shown("edProtocolDescription"), "Tool link");
    QCOMPARE(Shown("cbProtocolTakeOver"), "ticked");
    QTest::mouseClick(Find<QPushButton>("btnRemoveProtocol"), Qt::LeftButton);
    // The second link type has moved to number 1, and the next line checks that its old key is
    // gone rather than left empty.
    QCOMPARE(m_page->GetValues().Value(SetupOption::ProtocolKey(1)),
             "tool-readme|" + Readme + "|NO|Readme");
    QCOMPARE(m_page->GetValues().IndexOfName(SetupOption::ProtocolKey(2)), -1);
    QVERIFY(!Find<QLineEdit>("edScheme")->isEnabled());
    Protocols()->setCurrentItem(Protocols()->topLevelItem(0));
    Protocols()->setFocus();
    QTest::keyClick(Protocols(), Qt::Key_Delete);
    QCOMPARE(Protocols()->topLevelItemCount(), 0);
    // The one line above the fixed keys is the association added earlier. Removing link types must
    // not touch it.
    QCOMPARE(m_page->GetValues().Count(), Key::SetupOptionsKeys.size() + 1);
}

void TestSetupOptions::hostileProtocolDescriptions_data()
{
    hostileDescriptions_data();
    // Fills MaxLength exactly once the four characters of "URL:" are put in front, which makes it
    // the longest description a link type can have.
    QTest::newRow("longest after URL:") << QString(ValueCheck::MaxLength - 4, 'd');
}

// A link type can be judged on the page or from the stored project alone. Both ways must give the
// same list of problems, or a project accepted here could fail when it is built.
void TestSetupOptions::hostileProtocolDescriptions()
{
    QFETCH(QString, description);

    // The page needs the project's definitions to judge names in a description; the comparison
    // below passes the same names through ContextOf().
    m_page->SetDefinitionsLookup([this] { return m_page->Values(); });
    m_page->show();
    Find<QPushButton>("btnAddProtocol")->click();
    Find<QLineEdit>("edScheme")->setText("tool");
    Find<QLineEdit>("edProtocolDescription")->setText(description);
    const QStringList problems = m_page->GetProblems();
    const QString shown = Find<QLabel>("lbProtocolDescriptionProblem")->text();
    // What the page says is what a build without the window says.
    TNameValueList project = m_page->GetValues();
    // The program is passed as the only install file, which is enough as it is the one Add
    // proposes. The description is left as the one thing that can be refused.
    const QStringList windowless = SetupOption::ProtocolListProblems(
        SetupOption::Protocols(project), {Tool}, ValueCheck::ContextOf(project).Names);
    QCOMPARE(problems, windowless);
    if (!problems.isEmpty()) {
        QCOMPARE(problems.size(), 1);
        QVERIFY(!shown.isEmpty());
        // The full problem is the entry's number and name, the field, then the text under the
        // field. Comparing the end ties the label to the returned problem.
        QVERIFY2(problems.first().endsWith("description: " + shown), qPrintable(problems.first()));
        return;
    }
    // Accepted, stored and read back whole.
    QCOMPARE(SetupOption::Protocols(project).value(0).Description, description);
    m_page->LoadValues(project);
    QCOMPARE(m_page->GetValues(), project);
    QCOMPARE(Protocols()->topLevelItem(0)->text(2), description);
}

void TestSetupOptions::fitsSmallWindow_data()
{
    PageFit::AddLanguageRows();
}

// Measures the first tab in the smallest window the program supports, with two associations and,
// in half of the rows, with reasons showing as well.
void TestSetupOptions::fitsSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(bool, refused);

    // Owns the window that the references below point into, so it must stay alive to the end of
    // the test. Ready() has to be asked before the window is used.
    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    window.InstallFiles()->Add(File("/home/me/tool/build/tool.exe", "$INSTDIR"));
    window.InstallFiles()->Add(File("/home/me/tool/docs/manual.pdf", "$INSTDIR\\docs"));
    auto *page = window.findChild<TfrmSetupOptions *>();
    PageFit::ShowStep(page);
    page->LoadValues(TNameValueList(
        QStringList{"SETUP_ASSOCIATION_1=.tool|$INSTDIR\\tool.exe||NO|Tool project",
                    "SETUP_ASSOCIATION_2=.tpl|$INSTDIR\\tool.exe||YES|Tool template"}));
    const auto list = page->findChild<QTreeWidget *>("lbAssociations");
    list->setCurrentItem(list->topLevelItem(0));
    if (refused) {
        // An extension without its dot and an empty description are both wrong, so applying shows
        // two reasons at once and the editor takes its largest height.
        page->findChild<QLineEdit *>("edExtension")->setText("tool");
        page->findChild<QLineEdit *>("edDescription")->setText("");
        page->findChild<QPushButton *>("btnApplyAssociation")->click();
    }
    // Lets pending layout and paint events run, so that sizes are read and the picture is taken
    // from the finished window.
    QCoreApplication::processEvents();
    QVERIFY(PageFit::SaveShot(window, "setupoptions"));

    QStringList names{"edInstallerIcon",
                      "btnSelectInstallerIcon",
                      "edUninstallerIcon",
                      "btnSelectUninstallerIcon",
                      "cbInstallMode",
                      "cbCompression",
                      "cb64Bit",
                      "lbl64BitHint",
                      "cbUpgrade",
                      "lbLanguages",
                      "cbRunProgram",
                      "cbRunProgramFile",
                      "cbShowReadme",
                      "cbShowReadmeFile",
                      "btnAddAssociation",
                      "btnDeleteAssociation",
                      "lbAssociations",
                      "edExtension",
                      "edDescription",
                      "cbProgram",
                      "cbIcon",
                      "cbTakeOver",
                      "btnApplyAssociation"};
    if (refused)
        names << "lbExtensionProblem"
              << "lbDescriptionProblem";
    // OutOfSight() returns the controls that are not in view, and the failure message lists them
    // by name.
    const QStringList hidden = PageFit::OutOfSight(page, names);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join('\n')));
    // A hint has the lines its text needs at its width.
    const auto *hint = page->findChild<QLabel *>("lbl64BitHint");
    // A label that wraps its text asks for a height that depends on its width. With less than that
    // the last line would be cut off although the label itself is in view.
    QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()),
             qPrintable(QString("%1 %2 %3")
                            .arg(hint->height())
                            .arg(hint->heightForWidth(hint->width()))
                            .arg(hint->width())));
    // The ticked language is in sight.
    auto *languages = page->findChild<QListWidget *>("lbLanguages");
    QVERIFY(languages->viewport()->rect().contains(languages->visualItemRect(
        languages->findItems(german ? "Englisch" : "English", Qt::MatchExactly).first())));
    // The lists gave up their height, and keep room for a few rows.
    for (const char *name : {"lbLanguages", "lbAssociations"}) {
        // The viewport is measured without frame and header, so the room for three lines of text
        // is what is really left for rows.
        auto *view = page->findChild<QAbstractItemView *>(name);
        QVERIFY(view->viewport()->height() >= 3 * view->fontMetrics().height());
    }
    // Every access key of the page and the window's buttons leads to one place.
    const QStringList clashes = PageFit::ClashingAccessKeys(&window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    // Exactly the two buttons marked "..." may lack an access key. A third entry in the list means
    // a new control came without one.
    QCOMPARE(PageFit::WithoutAccessKey(page), (QStringList{"...", "..."})); // the file pickers
}

void TestSetupOptions::optionTabsFitSmallWindow_data()
{
    PageFit::AddLanguageRows();
}

// Covers the tabs between the first and the last, which have tests of their own for their many
// controls. The names to check are collected from each tab, so a new control is included without a
// change here.
void TestSetupOptions::optionTabsFitSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(bool, refused);

    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    auto *page = window.findChild<TfrmSetupOptions *>();
    PageFit::ShowStep(page);
    // Each tab with every field it has shown, and with every reason it can show at once.
    const QString prerequisite =
        refused ? "$INSTDIR\\gone.exe|/log $nowhere|REGISTRY|SOFTWARE||NO|"
                : "$INSTDIR\\tool.exe|/quiet|REGISTRY|HKLM\\SOFTWARE\\Tool|Installed|NO|Tool";
    page->LoadValues(TNameValueList(
        QStringList{"SETUP_MIN_WINDOWS=10", "SETUP_PREREQUISITE_1=" + prerequisite}));
    if (refused)
        page->CheckValues();
    auto *tabs = page->findChild<QTabBar *>("tbSetupOptions");
    auto *stack = page->findChild<QStackedWidget *>("plSetupOptions");
    // Runs from 1 to count() - 2. With the signing tab at index 4 as the last, that is 1, 2 and 3.
    for (int i = 1; i < tabs->count() - 1; ++i) {
        tabs->setCurrentIndex(i);
        // Choosing the entry opens its editor with the fields for the registry check. When
        // refused, the check has opened the entry already, and choosing it again could clear the
        // reasons.
        if (auto *list = page->findChild<QTreeWidget *>("lbPrerequisites"); list && !refused)
            list->setCurrentItem(list->topLevelItem(0));
        QCoreApplication::processEvents();
        QWidget *tab = stack->currentWidget();
        QVERIFY(PageFit::SaveShot(window, tab->objectName()));
        QStringList names;
        for (const QWidget *widget : tab->findChildren<QWidget *>()) {
            // isVisibleTo() leaves out fields that the tab hides on purpose. Widgets whose names
            // begin with "qt_" are parts that Qt makes for its own controls.
            if (widget->isVisibleTo(tab) && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith("qt_"))
                names << widget->objectName();
        }
        // Without this an empty tab would pass, since a list with no names has nothing out of
        // sight.
        QVERIFY(names.size() > 1);
        const QStringList hidden = PageFit::OutOfSight(page, names);
        QVERIFY2(hidden.isEmpty(), qPrintable(tab->objectName() + ": " + hidden.join('\n')));
        // A tab squeezed below its smallest height may still have its controls in view while they
        // overlap or are cut, which OutOfSight() alone might not show.
        QVERIFY2(tab->height() >= tab->minimumSizeHint().height(),
                 qPrintable(QString("%1: %2 < %3")
                                .arg(tab->objectName())
                                .arg(tab->height())
                                .arg(tab->minimumSizeHint().height())));
        const QStringList clashes = PageFit::ClashingAccessKeys(&window);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }
}

void TestSetupOptions::signingFitsSmallWindow_data()
{
    PageFit::AddLanguageRows();
}

// The signing tab has the longest hints and a command that is long itself, so it is the hardest to
// fit. The preset with a key file is chosen to have each of its fields in use.
void TestSetupOptions::signingFitsSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(bool, refused);

    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    auto *page = window.findChild<TfrmSetupOptions *>();
    PageFit::ShowStep(page);
    page->LoadValues(TNameValueList(QStringList{
        "SETUP_SIGN_COMMAND=signtool sign /f \"C:\\certs\\tool.pfx\" /p \"%KELDO_SIGN_PASSWORD%\" "
        "/fd sha256 /tr http://timestamp.digicert.com /td sha256 \"%1\"",
        "SETUP_SIGN_PASSWORD_ENV=KELDO_SIGN_PASSWORD", "SETUP_REPRODUCIBLE=YES"}));
    page->findChild<QTabBar *>("tbSetupOptions")->setCurrentIndex(SigningTab);
    page->findChild<QComboBox *>("cbSignPreset")->setCurrentIndex(1); // with a key file
    if (refused) {
        // Every reason the tab can show at once: the command's and the variable's from the
        // check, the preset's from filling in.
        page->findChild<QLineEdit *>("edSignCommand")->setText("sign it");
        page->findChild<QLineEdit *>("edSignPasswordEnv")->setText("1 password");
        page->CheckValues();
        // Comes after the check so that the preset's reason is added to the other two. A refused
        // preset leaves the command as it was, which presetRefused() checks, so the first two
        // reasons stay.
        page->findChild<QLineEdit *>("edSignTimestamp")->setText("timestamp.digicert.com");
        page->findChild<QPushButton *>("btnFillSignCommand")->click();
    }
    QCoreApplication::processEvents();
    QVERIFY(PageFit::SaveShot(window, "signing"));

    QStringList names{"gbSigning",           "edSignCommand",      "edSignPasswordEnv",
                      "lblSignPasswordHint", "cbSignPreset",       "btnFillSignCommand",
                      "edSignTimestamp",     "edSignCertificate",  "btnSelectSignCertificate",
                      "edSignKey",           "btnSelectSignKey",   "lblSignHint",
                      "cbReproducible",      "lblReproducibleHint"};
    if (refused)
        names << "lbSignCommandProblem"
              << "lbSignPasswordEnvProblem"
              << "lbSignPresetProblem";
    const QStringList hidden = PageFit::OutOfSight(page, names);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join('\n')));
    // The tab has the height its fields ask for, and each hint the lines its text needs.
    const auto *tab = page->findChild<QWidget *>("pgBuild");
    // The message gives both heights, since the numbers tell how much room is missing.
    QVERIFY2(
        tab->height() >= tab->minimumSizeHint().height(),
        qPrintable(QString("%1 < %2").arg(tab->height()).arg(tab->minimumSizeHint().height())));
    for (const char *name : {"lblSignPasswordHint", "lblSignHint", "lblReproducibleHint"}) {
        const auto *hint = page->findChild<QLabel *>(name);
        QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()), name);
    }
    const QStringList clashes = PageFit::ClashingAccessKeys(&window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    QCOMPARE(PageFit::WithoutAccessKey(page), (QStringList{"...", "..."})); // the file pickers
}

// A draft is work in the editor that has not been applied. The rows tell apart an open editor
// without changes, one with changes that can be applied, and one whose changes are refused.
void TestSetupOptions::associationDrafts_data()
{
    QTest::addColumn<bool>("add");          // a new association; else the stored one
    QTest::addColumn<QString>("extension"); // null: left as it is
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("draft");
    QTest::addColumn<QString>("refused");    // the reason SettleDraft shows
    QTest::addColumn<QStringList>("stored"); // the associations' descriptions afterwards

    // A null text means that the field is not touched, while "" sets it to an empty text. The row
    // for text taken back depends on the difference, so the two must not be exchanged.
    const QString same;
    const QStringList one{"Abc data"};
    QTest::newRow("new, untouched") << true << same << same << same << false << "" << one;
    QTest::newRow("new, typed and taken back") << true << ""
                                               << "" << same << false << "" << one;
    QTest::newRow("new, filled") << true << ".xyz"
                                 << "Xyz data" << same << true << ""
                                 << QStringList{"Abc data", "Xyz data"};
    QTest::newRow("new, extension taken")
        << true << ".ABC"
        << "Xyz data" << same << true << "lbExtensionProblem" << one;
    // Changing the proposed program counts as work even though nothing was typed. It cannot be
    // applied without an extension, so that field gets the reason.
    QTest::newRow("new, other program only")
        << true << same << same << Readme << true << "lbExtensionProblem" << one;
    QTest::newRow("stored, unchanged") << false << same << same << same << false << "" << one;
    QTest::newRow("stored, described anew")
        << false << same << "Abc documents" << same << true << "" << QStringList{"Abc documents"};
    // The stored entry keeps its old values while the refused change stays in the editor; the
    // description expected afterwards is still the first one.
    QTest::newRow("stored, extension refused")
        << false << "abc" << same << same << true << "lbExtensionProblem" << one;
}

// Checks the two calls together: HasDraft() tells whether something would be lost, and
// SettleDraft() applies it or shows why it cannot.
void TestSetupOptions::associationDrafts()
{
    QFETCH(bool, add);
    QFETCH(QString, extension);
    QFETCH(QString, description);
    QFETCH(QString, program);
    QFETCH(bool, draft);
    QFETCH(QString, refused);
    QFETCH(QStringList, stored);

    // Work in the association editor that is not applied, on the page as a user has it.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    Load({SetupOption::AssociationKey(1) + "=.abc|" + Tool + "||NO|Abc data"});
    QVERIFY(!m_page->HasDraft()); // nothing open
    if (add)
        Find<QPushButton>("btnAddAssociation")->click();
    else
        List()->setCurrentItem(List()->topLevelItem(0));
    if (!extension.isNull())
        Find<QLineEdit>("edExtension")->setText(extension);
    if (!description.isNull())
        Find<QLineEdit>("edDescription")->setText(description);
    if (!program.isNull())
        Find<QComboBox>("cbProgram")->setCurrentText(program);

    QCOMPARE(m_page->HasDraft(), draft);
    // SettleDraft() returns true when nothing is left open, either because there was no draft or
    // because it was applied. False means that a reason is shown and the user has to act.
    QCOMPARE(m_page->SettleDraft(), refused.isEmpty());
    QStringList descriptions;
    for (const SetupOption::TFileAssociation &association : m_page->FileAssociations())
        descriptions << association.Description;
    QCOMPARE(descriptions, stored);
    // The list on the page and the stored associations must agree: a refused new entry adds a row
    // to neither of them.
    QCOMPARE(List()->topLevelItemCount(), stored.size());
    QCOMPARE(Find<QLabel>("lbExtensionProblem")->isHidden(), refused.isEmpty());
    // Settling leaves a draft only where it was refused. Applying one must also end it, or the
    // user would be asked about the same work again.
    QCOMPARE(m_page->HasDraft(), !refused.isEmpty());
    if (!refused.isEmpty()) // the draft stays in the editor
        QCOMPARE(Find<QLineEdit>("edExtension")->text(), extension.isNull() ? "" : extension);
}

void TestSetupOptions::linksFitSmallWindow_data()
{
    PageFit::AddLanguageRows();
}

// Measures the links tab with three link types. The middle one is selected, so that its editor is
// open between other rows.
void TestSetupOptions::linksFitSmallWindow()
{
    QFETCH(bool, german);
    QFETCH(bool, refused);

    PageFit::TSmallWindow small(german);
    QVERIFY(small.Ready());
    TfrmMain &window = small.Window();
    window.InstallFiles()->Add(File("/home/me/tool/build/tool.exe", "$INSTDIR"));
    auto *page = window.findChild<TfrmSetupOptions *>();
    PageFit::ShowStep(page);
    page->LoadValues(TNameValueList(
        QStringList{"SETUP_MIN_WINDOWS=10", "SETUP_PROTOCOL_1=tool|$INSTDIR\\tool.exe|NO|Tool link",
                    "SETUP_PROTOCOL_2=tool-project|$INSTDIR\\gone.exe|YES|Tool project",
                    "SETUP_PROTOCOL_3=tool-help|$INSTDIR\\tool.exe|NO|Tool help"}));
    // Index 2 is the links tab.
    page->findChild<QTabBar *>("tbSetupOptions")->setCurrentIndex(2);
    auto *list = page->findChild<QTreeWidget *>("lbProtocols");
    list->setCurrentItem(list->topLevelItem(1));
    if (refused) {
        // Every reason the group can show at once: the list's and one under each field.
        page->findChild<QLineEdit *>("edScheme")->setText("tool project://");
        page->findChild<QLineEdit *>("edProtocolDescription")->setText("5 $ a link");
        page->CheckValues();
    }
    QCoreApplication::processEvents();
    QVERIFY(PageFit::SaveShot(window, "links"));

    QStringList names{"gbProtocols",           "lbProtocols",       "btnAddProtocol",
                      "btnRemoveProtocol",     "edScheme",          "cbProtocolProgram",
                      "edProtocolDescription", "cbProtocolTakeOver"};
    if (refused)
        names << "lbProtocolsProblem"
              << "lbSchemeProblem"
              << "lbProtocolProgramProblem"
              << "lbProtocolDescriptionProblem";
    const QStringList hidden = PageFit::OutOfSight(page, names);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join('\n')));
    // The list can shrink to make room for the reasons, but three lines of text have to remain,
    // enough to see the selected row and its neighbours.
    QVERIFY(list->viewport()->height() >= 3 * list->fontMetrics().height());
    // The group's access keys lead to one place each (another group's clash is its own).
    QStringList texts;
    const QWidget *group = page->findChild<QWidget *>("grProtocols");
    // Collects the texts that can carry an access key in this group: those of its buttons and
    // check boxes here, and those of its labels in the next loop.
    for (const QAbstractButton *button : group->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QLabel *label : group->findChildren<QLabel *>())
        texts << label->text();
    QStringList clashes = PageFit::ClashingAccessKeys(&window);
    // Drops each clash that mentions none of the group's texts. Empty texts are skipped, because
    // every string contains the empty one and no clash would ever be dropped.
    clashes.removeIf([&texts](const QString &clash) {
        return std::none_of(texts.cbegin(), texts.cend(), [&clash](const QString &text) {
            return !text.isEmpty() && clash.contains(text);
        });
    });
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    // The links tab has no "..." buttons, so unlike on the first and the signing tab no control is
    // excused.
    QCOMPARE(PageFit::WithoutAccessKey(page), QStringList{});
}

// Makes the main function with a QApplication, which widgets need. The include after it brings in
// the generated meta-object code, required because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestSetupOptions)
#include "tst_setupoptions.moc"
