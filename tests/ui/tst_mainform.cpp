/*
 * Drives the wizard's main window from outside as a user would, through buttons, tabs, typed keys
 * and shortcuts, and reads the results from its widgets and from the files it writes.
 * TScriptedProjectDialogs stands in for the dialogs: a test sets its answers before the command
 * and afterwards reads what was asked and which errors were reported. Builds run a compiler found
 * through the search path, either the installed one or a shell script that works for a minute, and
 * the tests wait on the overlay's buttons and output. Projects are mostly checked by reading the
 * saved script back.
 */
#include "ScriptedProjectDialogs.h"
#include "TestSupport.h"
#include "model/Signing.h"
#include "nsis/NSISInterpreter.h"
#include "ui/files.h"
#include "ui/labeled_edit.h"
#include "ui/mainForm.h"
#include "ui/registry_entries.h"
#include "ui/step_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using TestSupport::MakeFile;

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesAndTabs();
    void firstFrameBeforeTheControls();
    void nextAndPreviousStopAtTheEnds();
    void saveStopsAtMissingName();
    void saveAndLoadProject_data();
    void saveAndLoadProject();
    void rejectedFilesChangeNothing_data();
    void rejectedFilesChangeNothing();
    void failedSaveIsReported();
    void defaultExtensions_data();
    void defaultExtensions();
    void missingLicenceStopsBuild();
    void generateSetup();
    void failedBuildSaysSo_data();
    void failedBuildSaysSo();
    void closingDuringBuildAsksAndStops();
    void stopEndsBuild_data();
    void stopEndsBuild();
    void noSecondCommandDuringBuild();
    void wholeWizard();
    void exampleProjectBuilds();
    void screenshots();
    void unwritableSetupFolderRefusedBeforeBuild();
    void keyboardOnlyBuild();
    void draftsAreWork_data();
    void draftsAreWork();
    void tabReachesEveryControl();
    void changeMarkedWhileTyping();
    void titleShowsFileAndChanges();
    void saveOffersProjectFile();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void returnMovesOn_data();
    void returnMovesOn();
    void ctrlSSaves();
    void pageFocusesFirstField_data();
    void pageFocusesFirstField();
    void refusedSaveFocusesField_data();
    void refusedSaveFocusesField();
    void accessKeys_data();
    void accessKeys();
    void accessKeysUnique_data();
    void accessKeysUnique();
    void dialogsStartInLastFolder_data();
    void dialogsStartInLastFolder();

private:
    // Searches the current window by object name at each call, so it also works after a test has
    // replaced m_window. The result is null for an unknown name or another widget type.
    template<typename T> T *Find(const char *name) { return m_window->findChild<T *>(name); }
    QLineEdit *Field(const char *name) { return Find<TLabeledEdit>(name)->Edit(); }
    // click() does nothing on a disabled button. Tests that want a command to run regardless of
    // that call the window's own slot instead.
    void Click(const char *button) { Find<QPushButton>(button)->click(); }
    // Pages by name: "pgWelcome", "pgFinish", and "pg" + a step's name between them.
    int PageIndex(const QString &page)
    {
        // Looks among the direct children only, so a widget deeper in a page cannot be taken for
        // the page. The index is -1 when no page has the name.
        auto *pages = Find<QStackedWidget>("plMainView");
        return pages->indexOf(pages->findChild<QWidget *>(page, Qt::FindDirectChildrenOnly));
    }
    void ShowPage(const QString &page)
    {
        // Changes the page through the tab bar, so the window runs the same steps as for a user's
        // click, such as applying an unfinished entry. Tabs and pages share their index, which
        // pagesAndTabs() checks.
        Find<QTabBar>("tbMain")->setCurrentIndex(PageIndex(page));
    }
    QString ShownPage()
    {
        return Find<QStackedWidget>("plMainView")->currentWidget()->objectName();
    }
    QString Status() { return Find<QLabel>("lbGeneratingStatus")->text(); }
    QString Output() { return Find<QPlainTextEdit>("memOutput")->toPlainText(); }
    // Generate Setup into the file, then wait until the build has ended.
    bool GenerateInto(const QString &setup, int timeout = 120000);
    // A compiler in the folder that notes its process id in the file "pid" there, writes the
    // first bytes of the setup file, prints "compiling" and then works for a minute.
    static void MakeSlowCompiler(const QString &folder, const QString &setup);
    static bool ProcessRunning(const QString &pidFile);
    // Each control of the step that takes the keyboard, by name, in the window's keyboard order.
    static QStringList KeyboardOrder(const TKeldoCreatorStep *step);
    void Grab(const QString &name);
    // A copy of the example project in the test's folder: saving a loaded project writes to
    // its file, and the example in the source tree must stay as it is.
    QString Example();

    // The title the window system shows, with the mark resolved.
    QString ShownTitle() { return m_window->windowHandle()->title(); }

    std::unique_ptr<TScriptedProjectDialogs> m_dialogs;
    std::unique_ptr<TfrmMain> m_window;
    // One folder for the whole run, not for one test: files written by earlier tests are still
    // there. A test that depends on new names makes its own folder.
    QTemporaryDir m_dir;
};

void TestMainForm::init()
{
    // The scripted dialogs are in place before the window is made, and cleanup() takes them away
    // after it, so the window has them for its whole life.
    m_dialogs = std::make_unique<TScriptedProjectDialogs>();
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
}

QString TestMainForm::Example()
{
    const QString source = QFileInfo(KELDO_EXAMPLE).absolutePath();
    const QString copy = m_dir.filePath("example");
    // The copy is made once; later calls return the same files, with whatever a test has saved
    // into them since.
    if (!QFileInfo::exists(copy)) {
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // What follows the source folder is kept, slash included: for the source "/s/example"
            // the file "/s/example/data/a.txt" leaves "/data/a.txt".
            const QString target = copy + file.mid(source.size());
            // QFile::copy() makes no folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
    return copy + '/' + QFileInfo(KELDO_EXAMPLE).fileName();
}

void TestMainForm::cleanup()
{
    // The window goes first, while the dialogs it may still use exist.
    m_window.reset();
    m_dialogs.reset();
}

void TestMainForm::pagesAndTabs()
{
    QCOMPARE(ShownTitle(), "KeldoCreator");
    // On a screen with room for it (smaller ones: tst_windowfit).
    QCOMPARE(m_window->size(), QSize(964, 663));
    QCOMPARE(m_window->minimumSize(), QSize(800, 500));
    auto *tabs = Find<QTabBar>("tbMain");
    auto *pages = Find<QStackedWidget>("plMainView");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) {
        captions << tabs->tabText(i);
        // The tab carries a pointer to its page, and that page must stand at the same index in the
        // stack. ShowPage() relies on this.
        QCOMPARE(tabs->tabData(i).value<QWidget *>(), pages->widget(i));
    }
    // Every step of the table has its tab, captioned with its title, in the table's order.
    QStringList expected{"Welcome"};
    for (const TKeldoCreatorStep *step : m_window->Steps())
        expected << step->StepTitle();
    expected << "Finish";
    QCOMPARE(captions, expected);
    QCOMPARE(m_window->Steps().size(), StepTable().size());
    QCOMPARE(m_window->Steps().first()->StepTitle(), "General");
    QCOMPARE(tabs->shape(), QTabBar::RoundedSouth);
    QCOMPARE(pages->currentWidget()->objectName(), "pgWelcome");
    // The tab bar leads and the stack follows.
    tabs->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(Find<QLabel>("lbWelcomeText")->text(),
             "This software helps you to create and manage software installations for Windows "
             "easily.\n\nIt is generating slim and powerful installations based on NSIS.");
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
}

QStringList TestMainForm::KeyboardOrder(const TKeldoCreatorStep *step)
{
    QStringList names;
    const QWidget *window = step->window();
    // The focus chain is a ring through the whole window. The walk starts behind the window itself
    // and ends when it comes back to it, so each widget is met once.
    for (const QWidget *widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        // Widgets that take the focus by mouse click alone are left out, as are those of other
        // steps.
        if (step->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            names << widget->objectName();
    }
    return names;
}

void TestMainForm::firstFrameBeforeTheControls()
{
    // The program's window: its first frame is the whole window's, though the steps but Files
    // have not made their controls yet, nor the finish page and the overlay theirs; they are
    // made right after it.
    TfrmMain opening(nullptr, TfrmMain::TOpening::FirstFrameFirst);
    opening.show();
    const QList<TKeldoCreatorStep *> &steps = opening.Steps();
    const QList<TKeldoCreatorStep *> &wholeSteps = m_window->Steps();
    QCOMPARE(steps.size(), wholeSteps.size());
    // Asked before the event loop runs again, so these steps are still in the state of the first
    // frame.
    QStringList waiting;
    for (const TKeldoCreatorStep *step : steps) {
        if (!step->HasControls())
            waiting << step->StepIdentifier();
    }
    QCOMPARE(waiting, (QStringList{StepId::GENERAL, StepId::OPTIONAL_STEPS, StepId::SETUP_OPTIONS,
                                   StepId::SHORTCUTS, StepId::REGISTRY}));
    QVERIFY(!opening.findChild<QLineEdit *>("edInstallerIcon"));
    QVERIFY(!opening.findChild<QWidget *>("pnGenerating"));
    QVERIFY(!opening.findChild<QWidget *>("btnGenerateSetup"));
    QVERIFY(!opening.isWindowModified());
    // Compared pixel by pixel with the window from init(), which made its controls at once. A
    // placeholder or a missing button would show as a difference.
    QCOMPARE(opening.grab().toImage(), m_window->grab().toImage());

    QVERIFY(QTest::qWaitForWindowExposed(&opening));
    // Waits with the event loop running, because the remaining controls are made from there.
    QTRY_VERIFY(std::all_of(steps.cbegin(), steps.cend(),
                            [](const TKeldoCreatorStep *step) { return step->HasControls(); }));
    // Now as the whole window: the same controls in the same keyboard order, the same values,
    // and no change to save.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Sorted: made in a window that is on the screen already, a scroll area stacks its
        // scroll bars the other way round.
        const auto names = [](const TKeldoCreatorStep *step) {
            QStringList names;
            // The parent's name is listed with the child's, so a control that ended up in another
            // container is noticed as well.
            for (const QObject *child : step->findChildren<QObject *>())
                names << child->parent()->objectName() + u'/' + child->objectName();
            names.sort();
            return names;
        };
        QCOMPARE(names(steps[i]), names(wholeSteps[i]));
        QCOMPARE(KeyboardOrder(steps[i]), KeyboardOrder(wholeSteps[i]));
        QCOMPARE(steps[i]->Values().Lines(), wholeSteps[i]->Values().Lines());
    }
    QVERIFY(opening.findChild<QWidget *>("pnGenerating"));
    QVERIFY(opening.findChild<QWidget *>("btnGenerateSetup"));
    // Every page looks as the whole window's; the keyboard's mark aside, which only the active
    // window shows.
    auto *tabs = opening.findChild<QTabBar *>("tbMain");
    // Starts behind the welcome page, whose picture was compared above. Both windows are taken to
    // the same page before each comparison.
    for (int index = 1; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        Find<QTabBar>("tbMain")->setCurrentIndex(index);
        // Lets the page change finish in both windows before the focus is cleared and the pictures
        // are taken.
        QCoreApplication::processEvents();
        for (TfrmMain *window : {&opening, m_window.get()}) {
            if (QWidget *focus = window->focusWidget())
                focus->clearFocus();
        }
        QCOMPARE(opening.grab().toImage(), m_window->grab().toImage());
    }
    tabs->setCurrentIndex(0);
    QVERIFY(!opening.RefreshModified());
    // The field was made after the first frame, so this proves that late controls are also watched
    // for changes.
    opening.findChild<TLabeledEdit *>("leCompanyName")->Edit()->setText("ACME");
    QTRY_VERIFY(opening.isWindowModified());
}

void TestMainForm::nextAndPreviousStopAtTheEnds()
{
    // Previous has nowhere to go on the first page, Next on the last: no wrapping round.
    QVERIFY(!Find<QPushButton>("btnPrevious")->isEnabled());
    // Called directly, since the button is disabled and a click would prove nothing about the
    // slot.
    m_window->btnPreviousClick();
    QCOMPARE(ShownPage(), "pgWelcome");
    Click("btnNext");
    QCOMPARE(ShownPage(), "pgfrmGeneral");
    QVERIFY(Find<QPushButton>("btnPrevious")->isEnabled());
    ShowPage("pgFinish");
    QVERIFY(!Find<QPushButton>("btnNext")->isEnabled());
    // The same at the other end: the slot itself has to stay on the last page.
    m_window->btnNextClick();
    QCOMPARE(ShownPage(), "pgFinish");
    Click("btnPrevious");
    QCOMPARE(PageIndex(ShownPage()), PageIndex("pgFinish") - 1);
    QVERIFY(Find<QPushButton>("btnNext")->isEnabled());
}

void TestMainForm::saveStopsAtMissingName()
{
    ShowPage("pgFinish");
    // Blanks count as no name, because the name is trimmed before it is judged.
    Field("leSoftwareName")->setText("   ");
    Click("btnExportNSIS");
    QCOMPARE(ShownPage(), "pgfrmGeneral");
    ShowPage("pgFinish");
    // Both commands check the steps before they open a dialog, so the refusal costs the user no
    // file name.
    Click("btnGenerateSetup");
    QCOMPARE(ShownPage(), "pgfrmGeneral");
    QVERIFY(m_dialogs->Asked.isEmpty()); // no file dialog was shown
}

void TestMainForm::saveAndLoadProject_data()
{
    QTest::addColumn<bool>("firstFrameFirst");
    // The loading half runs in both ways of opening the window; the saving half is the same in
    // both rows.
    QTest::newRow("whole window") << false;
    // The program's opening, the project loaded before the pages have made their controls.
    QTest::newRow("before the first frame") << true;
}

void TestMainForm::saveAndLoadProject()
{
    QFETCH(bool, firstFrameFirst);

    // Quotes need escaping in a script, and the name below adds outer blanks and letters beyond
    // ASCII. All this has to survive the way into the file and back.
    Field("leCompanyName")->setText("ACME \"Ltd\"");
    Field("leSoftwareName")->setText(" Größe Tool ");
    Find<QCheckBox>("cbLicense")->setChecked(true);
    const QString licence = MakeFile(m_dir.filePath("docs/licence.txt"), "Terms\r\n");
    Find<QLineEdit>("edLicense")->setText(licence);
    Find<QCheckBox>("cbUserInformation")->setChecked(true);
    const QString file = m_dir.filePath("project.nsi");
    // The scripted save dialog returns this path. An empty answer stands for a cancelled dialog.
    m_dialogs->SaveAnswer = file;
    Click("btnExportNSIS");
    // A new project is offered its software name, trimmed, as the file name.
    QCOMPARE(m_dialogs->Asked,
             QStringList{"save|Save file as|NSIS Scripts (*.nsi);;All files (*)|Größe Tool.nsi"});
    QVERIFY(m_dialogs->Errors.isEmpty());

    TNSISInterpreter reader;
    // Reads the file with the script reader alone, so what the window remembers cannot hide an
    // error in what was written.
    reader.LoadScript(file);
    QVERIFY(reader.IsProperlyAnnotated());
    const TNameValueList definitions = reader.ReadVariables();
    QCOMPARE(definitions.Value(Key::GEN_SOFTWARE), "Größe Tool");
    // Pins the place of this definition as the last one, besides its presence.
    QCOMPARE(definitions.Name(definitions.Count() - 1), Key::KELDO_CREATORDIR);
    // The output file belongs to a build, so a saved project must not contain it.
    QCOMPARE(definitions.IndexOfName(Key::KELDO_OUTFILE), -1);

    // A fresh window takes the project back.
    m_window = std::make_unique<TfrmMain>(
        nullptr, firstFrameFirst ? TfrmMain::TOpening::FirstFrameFirst : TfrmMain::TOpening::Whole);
    // In the second row the window is not shown, so its steps may still be without controls when
    // the project arrives. The fields must hold the loaded values all the same.
    m_dialogs->OpenAnswer = file;
    Click("btnLoadProject");
    QVERIFY(m_dialogs->Errors.isEmpty());
    QCOMPARE(Field("leCompanyName")->text(), "ACME \"Ltd\"");
    // The name comes back without the blanks typed around it: the stored value was trimmed, not
    // just the proposed file name.
    QCOMPARE(Field("leSoftwareName")->text(), "Größe Tool");
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), licence);
    QVERIFY(Find<QCheckBox>("cbLicense")->isChecked());
    QVERIFY(Find<QCheckBox>("cbUserInformation")->isChecked());
    // The overlay used while loading is gone and the navigation works again.
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
    QVERIFY(Find<QWidget>("pnBottomNavigation")->isEnabled());

    // Saving the loaded project again gives the same file.
    QFile first(file);
    QVERIFY(first.open(QIODevice::ReadOnly));
    m_dialogs->SaveAnswer = m_dir.filePath("again.nsi");
    // Goes to a second file, so both results can be compared byte by byte. A value that changed on
    // its way through the fields would show here.
    Click("btnSaveAs");
    QFile second(m_dialogs->SaveAnswer);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), first.readAll());
}

void TestMainForm::rejectedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("no markers") << QByteArray("Name \"x\"\r\nSection\r\nSectionEnd\r\n")
                                << "Error|The selected NSIS file is not properly annotated!";
    // In UTF-8 the byte E9 begins a sequence of three bytes. A line end follows instead, so the
    // file cannot be decoded.
    QTest::newRow("not UTF-8") << QByteArray("; caf\xE9\r\n") << "not UTF-8";
    // Empty bytes tell the test to create no file, so opening it is what fails.
    QTest::newRow("missing") << QByteArray() << "No such file";
}

void TestMainForm::rejectedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    Field("leSoftwareName")->setText("Kept");
    const QString file = bytes.isEmpty() ? m_dir.filePath("missing.nsi")
                                         : TestSupport::MakeFile(m_dir.filePath("bad.nsi"), bytes);
    m_dialogs->OpenAnswer = file;
    Click("btnLoadProject");
    // One message, not one for each stage of loading that could not go on.
    QCOMPARE(m_dialogs->Errors.size(), 1);
    QVERIFY2(m_dialogs->Errors.first().contains(error), qPrintable(m_dialogs->Errors.first()));
    // The file is judged before its values replace those in the fields, so the typed name is still
    // there.
    QCOMPARE(Field("leSoftwareName")->text(), "Kept");
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
    QVERIFY(Find<QWidget>("pnBottomNavigation")->isEnabled());

    // The next save still writes the project into its own template, not the rejected file.
    m_dialogs->SaveAnswer = m_dir.filePath("after.nsi");
    // Had the rejected text become the base for saving, the file read below would lack the markers
    // or hold the wrong content.
    Click("btnExportNSIS");
    TNSISInterpreter reader;
    reader.LoadScript(m_dialogs->SaveAnswer);
    QVERIFY(reader.IsProperlyAnnotated());
    QCOMPARE(reader.ReadVariables().Value(Key::GEN_SOFTWARE), "Kept");
}

void TestMainForm::failedSaveIsReported()
{
    Field("leSoftwareName")->setText("Tool");
    m_dialogs->SaveAnswer = m_dir.filePath("no/such/folder/project.nsi");
    Click("btnExportNSIS");
    QCOMPARE(m_dialogs->Errors.size(), 1);
    QVERIFY(m_dialogs->Errors.first().startsWith("Error|"));
    // The message names the file, so the user can see which path could not be written.
    QVERIFY(m_dialogs->Errors.first().contains(m_dialogs->SaveAnswer));
}

void TestMainForm::defaultExtensions_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("chosen");   // in an empty folder
    QTest::addColumn<QString>("existing"); // a file there before; empty: none
    QTest::addColumn<bool>("replace");     // the answer when asked about replacing it
    QTest::addColumn<QString>("written");  // the file written; empty: none

    const QString save = "btnExportNSIS", generate = "btnGenerateSetup", none;
    QTest::newRow("project without extension")
        << save << "project" << none << false << "project.nsi";
    // The dot belongs to the folder. An extension search over the whole path would take
    // "v1.2/project" for a name that has one.
    QTest::newRow("project in a folder with a dot")
        << save << "v1.2/project" << none << false << "v1.2/project.nsi";
    QTest::newRow("project with its extension")
        << save << "project.nsi" << none << false << "project.nsi";
    // An extension the user typed is kept. The default is added only to names without one.
    QTest::newRow("project with another extension")
        << save << "project.txt" << none << false << "project.txt";
    // The dialog has seen the name "project", which does not exist, and had no cause to warn.
    // After completing it to "project.nsi" the window has to ask about replacing the file itself.
    QTest::newRow("completed name exists, replaced") << save << "project"
                                                     << "project.nsi" << true << "project.nsi";
    QTest::newRow("completed name exists, kept") << save << "project"
                                                 << "project.nsi" << false << none;
    QTest::newRow("setup without extension") << generate << "Setup" << none << false << "Setup.exe";
    QTest::newRow("setup with another extension")
        << generate << "Setup.bin" << none << false << "Setup.bin";
}

void TestMainForm::defaultExtensions()
{
    QFETCH(QString, command);
    QFETCH(QString, chosen);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);

    QTemporaryDir dir; // the names must be new here
    // Saving makes no folders, so the one with the dot must be there beforehand.
    QDir(dir.path()).mkpath("v1.2");
    const QByteArray before = "older file";
    if (!existing.isEmpty())
        MakeFile(dir.filePath(existing), before);
    Field("leSoftwareName")->setText("Tool");
    m_dialogs->SaveAnswer = dir.filePath(chosen);
    m_dialogs->ConfirmAnswer = replace;
    Click(qPrintable(command));
    if (command == "btnGenerateSetup") {
        // The Close button is disabled while a build runs, so its becoming enabled marks the end.
        // Two minutes leave time for a real compiler.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>("btnCancelClose")->isEnabled(), 120000);
        QVERIFY2(Status() == "The installation has been created!", qPrintable(Output()));
    }
    QVERIFY(m_dialogs->Errors.isEmpty());
    // The question comes when the completed name exists and at no other time, whatever the answer
    // will be.
    QCOMPARE(m_dialogs->Asked.last().startsWith("confirm|Replace file?"), !existing.isEmpty());
    if (!written.isEmpty()) {
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
        // Together with the size check this shows that the older content was replaced, not merely
        // left in place.
        QVERIFY(TestSupport::ReadAll(dir.filePath(written)) != before);
    }
    // When the name was completed or nothing was written, no file may exist under the bare name.
    if (chosen != written)
        QVERIFY(!QFile::exists(dir.filePath(chosen)));
    // A refused replacement leaves the older file as it was, byte for byte.
    if (!existing.isEmpty() && written.isEmpty())
        QCOMPARE(TestSupport::ReadAll(dir.filePath(existing)), before);
}

void TestMainForm::missingLicenceStopsBuild()
{
    Field("leSoftwareName")->setText("Tool");
    Find<QCheckBox>("cbLicense")->setChecked(true);
    // A relative path. The project has no file yet, so it is looked up from the program's current
    // folder, as the text of the reason shows.
    Find<QLineEdit>("edLicense")->setText("licence.txt");
    ShowPage("pgFinish");
    m_dialogs->SaveAnswer = m_dir.filePath("Setup.exe");
    Click("btnGenerateSetup");
    // The Optional steps page is shown with the reason, before any dialog.
    QCOMPARE(ShownPage(), "pgfrmOptionalSteps");
    QVERIFY(m_dialogs->Asked.isEmpty());
    auto *reason = Find<QLabel>("lbLicenseProblem");
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(),
             "There is no file \"" + QDir::current().absoluteFilePath("licence.txt") + "\".");
    Grab("optional_problem");

    // Saved beside the licence, the project takes it from its own folder.
    MakeFile(m_dir.filePath("licence.txt"), "Terms\r\n");
    // The box is unticked for this save, because before it the project has no folder in which the
    // licence could be found. Afterwards the same relative path leads to the file beside the
    // project.
    Find<QCheckBox>("cbLicense")->setChecked(false);
    m_dialogs->SaveAnswer = m_dir.filePath("project.nsi");
    Click("btnExportNSIS");
    QVERIFY(QFile::exists(m_dialogs->SaveAnswer));
    Find<QCheckBox>("cbLicense")->setChecked(true);
    // True says that the build has ended, not how, so the status is compared separately.
    QVERIFY(GenerateInto(m_dir.filePath("Setup.exe")));
    QVERIFY2(Status() == "The installation has been created!", qPrintable(Output()));
    QVERIFY(!reason->isVisible());
}

void TestMainForm::generateSetup()
{
    Field("leSoftwareName")->setText("Tool");
    const QString setup = m_dir.filePath("Built.exe");
    m_dialogs->SaveAnswer = setup;
    Click("btnGenerateSetup");
    // The proposed name is the software's name with "_setup.exe". No folder precedes it, as the
    // project has not been saved.
    QCOMPARE(m_dialogs->Asked.last(), "save|Create Setup|Applications (*.exe)|Tool_setup.exe");
    QVERIFY(Find<QWidget>("pnGenerating")->isVisible());
    // While the build runs, the navigation is locked and the shield is shown. Close stays disabled
    // until the result is known.
    QVERIFY(!Find<QWidget>("pnBottomNavigation")->isEnabled());
    QVERIFY(Find<QWidget>("pnShield")->isVisible());
    QVERIFY(!Find<QPushButton>("btnCancelClose")->isEnabled());
    QCOMPARE(Status(), "The installation is being created...");

    QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>("btnCancelClose")->isEnabled(), 120000);
    const QString output = Find<QPlainTextEdit>("memOutput")->toPlainText();
    QVERIFY2(Status() == "The installation has been created!", qPrintable(output));
    QVERIFY(QFileInfo(setup).size() > 0);
    // Counted over the whole output, so a build started twice by one click would be noticed.
    QCOMPARE(output.count("Starting creation with NSIS"), 1);
    QVERIFY(output.startsWith("Starting creation with NSIS\nFound \"makensis\" at: "));
    QVERIFY(output.endsWith("Done.\n"));
    // A text box treats a carriage return as a break of its own, so line ends from the compiler
    // must arrive as plain line feeds.
    QVERIFY(!output.contains('\r'));
    QVERIFY(!Find<QProgressBar>("pbCreationProgress")->isVisible());

    Click("btnCancelClose");
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
    QVERIFY(Find<QWidget>("pnBottomNavigation")->isEnabled());

    // The proposed name is offered again, whatever was chosen before.
    m_dialogs->SaveAnswer.clear();
    // The dialog is cancelled this time: the name is proposed, but no build starts and the overlay
    // stays hidden.
    Click("btnGenerateSetup");
    QVERIFY(m_dialogs->Asked.last().endsWith("|Tool_setup.exe"));
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
}

void TestMainForm::failedBuildSaysSo_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestMainForm::failedBuildSaysSo()
{
    QFETCH(int, key);
    QTemporaryDir empty;
    // With an empty folder as the search path no compiler is found. The object holds the changed
    // path for this test, and the folder is declared before it so that it outlives it.
    const TestSupport::TPathOverride path(empty.path());
    // The focus checks below need an active window, since QApplication::focusWidget() is null
    // while none of the program's windows is active.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    // A build that cannot start also ends by enabling Close, so the same wait serves for failure.
    QVERIFY(GenerateInto(m_dir.filePath("never.exe"), 60000));
    QCOMPARE(Status(), "The installation could not be created!");
    QVERIFY(Output().contains("could not be found"));
    // The overlay's Close button has the keyboard once the build is over, and works.
    auto *close = Find<QPushButton>("btnCancelClose");
    QCOMPARE(QApplication::focusWidget(), close);
    // Both keys have to press the button. Plain Qt buttons react to Space, and Return needs the
    // window's help.
    QTest::keyClick(close, Qt::Key(key));
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
    QVERIFY(Find<QWidget>("plMainView")->isEnabled());
}

void TestMainForm::closingDuringBuildAsksAndStops()
{
    QTemporaryDir fake;
    const QString setup = m_dir.filePath("slow.exe");
    MakeSlowCompiler(fake.path(), setup);
    const TestSupport::TPathOverride path(fake.path());
    Field("leSoftwareName")->setText("Tool");
    m_dialogs->SaveAnswer = setup;
    Click("btnGenerateSetup");
    // The script prints this after noting its process id and beginning the setup file, so both
    // exist from here on.
    QTRY_VERIFY(Find<QPlainTextEdit>("memOutput")->toPlainText().contains("compiling"));
    QVERIFY(ProcessRunning(fake.filePath("pid")));
    QVERIFY(QFile::exists(setup));

    m_dialogs->ConfirmAnswer = false;
    QVERIFY(m_window->IsBuilding());
    // Refusing the question must cancel the closing and leave the build running.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->IsBuilding());
    QCOMPARE(m_dialogs->Asked.last(), "confirm|Stop the build?");

    m_dialogs->ConfirmAnswer = true;
    // close() comes back after the compiler has ended, so the process and the file can be checked
    // without waiting.
    QVERIFY(m_window->close());
    QVERIFY(!m_window->IsBuilding());
    QCOMPARE(Status(), "The creation was stopped.");
    // Asks the system, not the window: a compiler left behind would go on although IsBuilding()
    // says otherwise.
    QVERIFY(!ProcessRunning(fake.filePath("pid")));
    // What the stopped compiler had begun to write is no installer.
    QVERIFY(!QFile::exists(setup));
    QVERIFY(Output().contains("was removed"));
}

void TestMainForm::stopEndsBuild_data()
{
    // Both ways of stopping must have the same results, so they share the checks.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Stop button") << false;
    QTest::newRow("Esc") << true;
}

void TestMainForm::stopEndsBuild()
{
    QFETCH(bool, escape);
    QTemporaryDir fake;
    const QString setup = m_dir.filePath("slow.exe");
    MakeSlowCompiler(fake.path(), setup);
    const TestSupport::TPathOverride path(fake.path());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    m_dialogs->SaveAnswer = setup;
    Click("btnGenerateSetup");
    QTRY_VERIFY(Output().contains("compiling"));
    QVERIFY(ProcessRunning(fake.filePath("pid")));
    auto *stop = Find<QPushButton>("btnStopBuild");
    QVERIFY(stop->isVisible() && stop->isEnabled());
    // Esc is sent to whichever widget has the focus, because the user does not aim it at the Stop
    // button.
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        stop->click();
    // Stopping here returns before the process has ended, unlike closing, so the test waits for
    // it.
    QTRY_VERIFY(!m_window->IsBuilding());
    QCOMPARE(Status(), "The creation was stopped.");
    QVERIFY(!ProcessRunning(fake.filePath("pid")));
    QVERIFY(!QFile::exists(setup));
    QVERIFY(Output().contains("was removed"));
    // Stop gives way to Close once there is nothing left to stop.
    QVERIFY(!stop->isVisible());
    QVERIFY(Find<QPushButton>("btnCancelClose")->isEnabled());
    QVERIFY(m_window->isVisible()); // the program goes on
}

void TestMainForm::noSecondCommandDuringBuild()
{
    QTemporaryDir fake;
    const QString setup = m_dir.filePath("slow.exe");
    MakeSlowCompiler(fake.path(), setup);
    const TestSupport::TPathOverride path(fake.path());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    auto *tabs = Find<QTabBar>("tbMain");
    ShowPage("pgFinish");
    m_dialogs->SaveAnswer = setup;
    auto *generate = Find<QPushButton>("btnGenerateSetup");
    generate->setFocus();
    // Started by keyboard, so the focus is on a button of the page when the overlay appears over
    // it. The keys sent below would press it again if the focus stayed there.
    QTest::keyClick(generate, Qt::Key_Space);
    QTRY_VERIFY(Output().contains("compiling"));
    // The address of the running build's object. The same pointer at the end shows that no other
    // build took its place.
    const TNSISExecuter *runner = m_window->Runner();
    QVERIFY(runner);

    // Every command that got through now would find its dialog answered and leave a trace.
    const QStringList asked = m_dialogs->Asked;
    // The build already has its own file name, so this path can only come into being through a
    // second save or build.
    const QString saved = m_dir.filePath("second.nsi");
    m_dialogs->SaveAnswer = saved;
    m_dialogs->OpenAnswer = Example();
    m_dialogs->FilesAnswer = {Example()};
    m_dialogs->FolderAnswer = m_dir.path();
    m_dialogs->PickedRows = {0};

    // The keyboard: Space and Return on every control Tab and Shift+Tab reach.
    auto *overlay = Find<QWidget>("pnGenerating");
    // Keys go to the focused widget, or to the window if there is none. The focus is asked for
    // anew each time because the keys themselves may move it.
    const auto target = [&]() -> QWidget * {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : m_window.get();
    };
    QStringList outside;
    // Forty steps in each direction go round the overlay's few controls several times, and a way
    // out at either end would be found.
    for (const Qt::Key move : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 40; ++i) {
            QWidget *focus = QApplication::focusWidget();
            // Names the widgets below the overlay that got the focus. They are collected and
            // reported together after the loop.
            if (focus && focus != overlay && !overlay->isAncestorOf(focus))
                outside << focus->objectName() + '/' + focus->metaObject()->className();
            // Stop is the overlay's own command, tried on its own elsewhere.
            if (target()->objectName() != "btnStopBuild") {
                for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
                    QTest::keyClick(target(), key);
            }
            QTest::keyClick(target(), move);
        }
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    // Access keys and the usual shortcuts.
    for (const QKeyCombination keys :
         {Qt::ALT | Qt::Key_G, Qt::ALT | Qt::Key_S, Qt::ALT | Qt::Key_L, Qt::ALT | Qt::Key_N,
          Qt::ALT | Qt::Key_P, Qt::ALT | Qt::Key_C, Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_O,
          Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown,
          QKeyCombination(Qt::Key_Delete)})
        QTest::keyClick(target(), keys.key(), keys.keyboardModifiers());
    // The mouse, on every button below the overlay and on a tab.
    for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
        // The click is sent straight to the button, past the shield that would catch a real one,
        // so the button's own state has to hold it back.
        if (!overlay->isAncestorOf(button))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The tab with index 1 belongs to General. The page must still be the last one afterwards.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // And the commands themselves, however they are reached.
    m_window->btnGenerateSetupClick();
    m_window->btnExportNSISClick();
    m_window->btnLoadProjectClick();
    m_window->btnNextClick();
    m_window->btnPreviousClick();
    // Closing the overlay is the end of a finished build, so during one this slot has to do
    // nothing.
    m_window->btnCancelCloseClick();

    QCOMPARE(m_window->Runner(), runner);
    // An unchanged list means no dialog was opened by any of the attempts above.
    QCOMPARE(m_dialogs->Asked, asked);
    QVERIFY(!QFile::exists(saved));
    QCOMPARE(Field("leSoftwareName")->text(), "Tool"); // the example project was not loaded
    // Adding files would have found its answer as well, so the empty list shows that those buttons
    // were held back.
    QCOMPARE(m_window->InstallFiles()->Count(), 0);
    QCOMPARE(ShownPage(), "pgFinish");
    QVERIFY(overlay->isVisible());
    QCOMPARE(Status(), "The installation is being created...");
    QCOMPARE(Output().count("Starting creation with NSIS"), 1);

    // Closing still asks, and stops the one compiler there is.
    m_dialogs->ConfirmAnswer = false;
    QVERIFY(!m_window->close());
    QCOMPARE(m_dialogs->Asked.last(), "confirm|Stop the build?");
    // The refused closing has not harmed the build: the process first noted is still at work.
    QVERIFY(ProcessRunning(fake.filePath("pid")));
    m_dialogs->ConfirmAnswer = true;
    QVERIFY(m_window->close());
    QVERIFY(!ProcessRunning(fake.filePath("pid")));
}

// Fills every step of the wizard, saves, loads into a new window and compares what both windows
// show, then builds the setup from the loaded project. The build therefore proves the saved file,
// not the values typed at the start.
void TestMainForm::wholeWizard()
{
    const QString folder = m_dir.filePath("wizard");
    // General
    Field("leCompanyName")->setText("ACME \"Tools\"");
    Field("leSoftwareName")->setText("Whole Wizard");
    Field("leVersion")->setText("2.5 beta");
    Find<QCheckBox>("cbAdditionalInfo")->setChecked(true);
    // The address holds characters with a meaning elsewhere: "&" marks an access key in labels,
    // and "=" separates name and value in a stored line.
    Field("leInternetAddress")->setText("https://example.org/?a=1&b=2");
    Field("leSupportUrl")->setText("https://example.org/help");
    // Optional steps: a licence file picked through the dialog, user information
    Find<QCheckBox>("cbLicense")->setChecked(true);
    m_dialogs->OpenAnswer = MakeFile(folder + "/licence.txt", "Terms\r\n");
    // The button's dialog returns OpenAnswer, so the path enters the field as it would for a user.
    Find<QPushButton>("btnSelectLicense")->click();
    Find<QCheckBox>("cbUserInformation")->setChecked(true);
    // Files: two single files and a folder
    m_dialogs->FilesAnswer = {MakeFile(folder + "/src/tool.exe", QByteArray(2048, 't')),
                              MakeFile(folder + "/src/read me.txt", "hello")};
    Find<QPushButton>("btnSelectFiles")->click();
    MakeFile(folder + "/tree/data/a.dat", "a");
    MakeFile(folder + "/tree/b.dat", "b");
    m_dialogs->FolderAnswer = folder + "/tree";
    Find<QPushButton>("btnSelectFolder")->click();
    // Two files picked singly and two found in the folder, one of them in a subfolder: the folder
    // is searched to its depth.
    QCOMPARE(m_window->InstallFiles()->Count(), 4);
    // Setup options, every one of them, after the files that some of them choose from
    auto *options = Find<TKeldoCreatorStep>("frmSetupOptions");
    // The page is shown so that its choices of program and readme are filled from the files added
    // above.
    ShowPage("pgfrmSetupOptions");
    QVERIFY(options->isVisible());
    m_dialogs->OpenAnswer = MakeFile(folder + "/art/setup.ico", TestSupport::IconFileBytes());
    Find<QPushButton>("btnSelectInstallerIcon")->click();
    Find<QLineEdit>("edUninstallerIcon")
        ->setText(MakeFile(folder + "/art/remove.ico", TestSupport::IconFileBytes(0xFF000000)));
    Find<QCheckBox>("cb64Bit")->setChecked(true);
    // The third entry is the one in which the user chooses, saved below as SETUP_INSTALL_MODE=ASK.
    Find<QComboBox>("cbInstallMode")->setCurrentIndex(2);
    // The third entry again, saved as bzip2. The compiler's own output confirms it at the end.
    Find<QComboBox>("cbCompression")->setCurrentIndex(2);
    Find<QCheckBox>("cbUpgrade")->setChecked(true);
    auto *languages = Find<QListWidget>("lbLanguages");
    languages->setFocus();
    // German is ticked by Space and French through its check state, in that order. The saved line
    // reads "English French German", so the list's order counts, and English is there without
    // being ticked here.
    languages->setCurrentItem(languages->findItems("German", Qt::MatchExactly).first());
    QTest::keyClick(languages, Qt::Key_Space);
    languages->findItems("French", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    Find<QCheckBox>("cbRunProgram")->setChecked(true);
    Find<QComboBox>("cbRunProgramFile")->setCurrentText("$INSTDIR\\tool.exe");
    Find<QCheckBox>("cbShowReadme")->setChecked(true);
    Find<QComboBox>("cbShowReadmeFile")->setCurrentText("$INSTDIR\\read me.txt");
    // Two file types: one by the mouse, one finished with Return
    Find<QPushButton>("btnAddAssociation")->click();
    Find<QLineEdit>("edExtension")->setText(".wiz");
    // The "|" in the text also separates the parts of the saved line. The description comes last
    // there, after four separators, so the rest of the line can be taken whole.
    Find<QLineEdit>("edDescription")->setText("Wizard \"file\" | & $$ more");
    Find<QComboBox>("cbProgram")->setCurrentText("$INSTDIR\\tool.exe");
    Find<QCheckBox>("cbTakeOver")->setChecked(true);
    Find<QPushButton>("btnApplyAssociation")->click();
    // The first type is complete and has no icon of its own, which leaves an empty part between
    // two separators in the saved line.
    Find<QPushButton>("btnAddAssociation")->click();
    Find<QLineEdit>("edExtension")->setText(".wzd");
    Find<QComboBox>("cbProgram")->setCurrentText("$INSTDIR\\tool.exe");
    Find<QComboBox>("cbIcon")->setCurrentText("$INSTDIR\\tool.exe");
    auto *description = Find<QLineEdit>("edDescription");
    description->setFocus();
    description->setText("Wizard data");
    // Return in this field finishes the entry. The count of two shows that the second type was
    // applied without its button.
    QTest::keyClick(description, Qt::Key_Return);
    QCOMPARE(Find<QTreeWidget>("lbAssociations")->topLevelItemCount(), 2);
    QVERIFY2(options->GetProblems().isEmpty(), qPrintable(options->GetProblems().join('\n')));
    // Shortcuts: two, one of them moved to the desktop with parameters
    m_dialogs->PickedRows = {0, 1};
    // Rows 0 and 1 of the files offered by the dialog become one shortcut each.
    Find<QPushButton>("btnAddShortcut")->click();
    auto *shortcuts = Find<QTreeWidget>("lbShortcuts");
    // The second shortcut is selected, and Apply writes the fields into this one.
    shortcuts->setCurrentItem(shortcuts->topLevelItem(1));
    Find<QComboBox>("cbPath")->setCurrentText("$DESKTOP");
    Find<TLabeledEdit>("leParameters")->SetText("/mode=quiet");
    Find<TLabeledEdit>("leComment")->SetText("Opens the notes");
    Find<QPushButton>("btnApplyShortcutSettings")->click();
    // Registry: one entry of every type
    const QStringList types = DataType::All;
    for (const QString &type : types) {
        Find<QPushButton>("btnNewEntry")->click();
        Find<QComboBox>("cbRoot")->setCurrentText("HKEY_CURRENT_USER");
        Find<QLineEdit>("leKey")->setText("Software\\Whole Wizard");
        // The type is set before the value, since it decides which of the three value controls is
        // used.
        Find<QComboBox>("cbDataType")->setCurrentText(type);
        Find<QLineEdit>("leName")->setText(type);
        // Each type through the control that takes it.
        if (type == DataType::Boolean)
            Find<QComboBox>("cbBooleanValue")->setCurrentText("true");
        else if (type == DataType::MultiString)
            Find<QPlainTextEdit>("memValue")->setPlainText("first \"one\"\nsecond");
        else
            Find<QLineEdit>("edValue")->setText(type == DataType::DWORD ? QString("0x2A")
                                                                        : "a \"quoted\" " + type);
        // Applied inside the loop, so New entry starts the next type from a finished one.
        Find<QPushButton>("btnApply")->click();
    }
    Find<QCheckBox>("cbGenerateDefaultEntries")->setChecked(true);

    // Everything the window shows, to compare after the round trip.
    const auto snapshot = [&] {
        // Reads widgets and step data of whichever window is current, so the same function serves
        // before and after loading. The order of the parts is fixed and both lists can be compared
        // as they are.
        QStringList fields;
        for (const char *name : {"leCompanyName", "leSoftwareName", "leVersion",
                                 "leInternetAddress", "leSupportUrl", "leUpdateUrl"})
            fields << Field(name)->text();
        for (const char *name : {"cbAdditionalInfo", "cbLicense", "cbInformation",
                                 "cbUserInformation", "cbGenerateDefaultEntries"})
            fields << QString::number(Find<QCheckBox>(name)->isChecked());
        fields << Find<QLineEdit>("edLicense")->text() << Find<QLineEdit>("edInformation")->text();
        for (const TInstallFileRef &file : *m_window->InstallFiles())
            fields << file->SourceFile + " -> " + file->InstallDir;
        for (TKeldoCreatorStep *step : m_window->Steps())
            for (const TNameValueListRef &entry : step->GetInstallData().ListData)
                fields << entry->Lines().join('|');
        // The setup options as the page's controls give them.
        fields << Find<TKeldoCreatorStep>("frmSetupOptions")->GetValues().Lines();
        return fields;
    };
    const QStringList before = snapshot();
    for (const QString &option : QStringList{
             "SETUP_64BIT=YES", "SETUP_INSTALL_MODE=ASK", "SETUP_COMPRESSION=bzip2",
             "SETUP_UPGRADE=YES", "SETUP_LANGUAGES=English French German",
             "SETUP_RUN_PROGRAM=$INSTDIR\\tool.exe", "SETUP_SHOW_README=$INSTDIR\\read me.txt",
             "SETUP_ASSOCIATION_1=.wiz|$INSTDIR\\tool.exe||YES|Wizard \"file\" | & $$ more",
             "SETUP_ASSOCIATION_2=.wzd|$INSTDIR\\tool.exe|$INSTDIR\\tool.exe|NO|Wizard data"})
        QVERIFY2(before.contains(option), qPrintable(option));
    // Written out in full to pin the stored form: after Apply the entry is marked NEW=NO, like one
    // read from a file.
    QVERIFY(before.contains("ROOT=HKEY_CURRENT_USER|KEY=Software\\Whole Wizard|NAME=Boolean|"
                            "DATATYPE=Boolean|VALUE=true|NEW=NO"));
    QVERIFY(before.contains("ROOT=HKEY_CURRENT_USER|KEY=Software\\Whole Wizard|NAME=Multi "
                            "string|DATATYPE=Multi string|VALUE=first \"one\"\nsecond|NEW=NO"));

    const QString file = folder + "/project.nsi";
    m_dialogs->SaveAnswer = file;
    Click("btnExportNSIS");
    QVERIFY(m_dialogs->Errors.isEmpty());

    // A new window, so nothing typed before can stand in for a value missing from the file.
    m_window = std::make_unique<TfrmMain>();
    m_dialogs->OpenAnswer = file;
    Click("btnLoadProject");
    QVERIFY(m_dialogs->Errors.isEmpty());
    QStringList expected = before;
    // A Float entry is stored as a string value and comes back as one.
    expected.replaceInStrings("DATATYPE=Float", "DATATYPE=String");
    // One comparison covers the fields, the files with their folders, the entries of the steps and
    // the setup options.
    QCOMPARE(snapshot(), expected);
    QCOMPARE(Find<QTreeWidget>("lbShortcuts")->topLevelItemCount(), 2);
    QCOMPARE(Find<QTreeWidget>("lbRegistryEntries")->topLevelItemCount(), types.size());

    const QString setup = folder + "/out/Whole Wizard Setup.exe";
    // The build does not make the folder of the setup and is refused without it, see
    // unwritableSetupFolderRefusedBeforeBuild().
    QDir().mkpath(folder + "/out");
    QVERIFY(GenerateInto(setup));
    QVERIFY2(Status() == "The installation has been created!", qPrintable(Output()));
    QVERIFY(QFileInfo(setup).size() > 0);
    QVERIFY2(Output().contains("Using bzip2 compression"), qPrintable(Output()));
    // Asks Windows for the rights of whoever installs, as the chosen mode needs.
    QVERIFY(TestSupport::ReadAll(setup).contains("level=\"highestAvailable\""));
}

void TestMainForm::exampleProjectBuilds()
{
    m_dialogs->OpenAnswer = Example();
    Click("btnLoadProject");
    QVERIFY(m_dialogs->Errors.isEmpty());
    QCOMPARE(Field("leSoftwareName")->text(), "Hello KeldoCreator");
    // These counts belong to the example project and have to change with it.
    QCOMPARE(m_window->InstallFiles()->Count(), 2);
    QCOMPARE(Find<QTreeWidget>("lbShortcuts")->topLevelItemCount(), 2);
    QCOMPARE(Find<QTreeWidget>("lbRegistryEntries")->topLevelItemCount(), 1);
    // Its files are given relative to the project, which the build takes them from.
    const QString setup = m_dir.filePath("Hello Setup.exe");
    QVERIFY(GenerateInto(setup));
    QVERIFY2(Status() == "The installation has been created!", qPrintable(Output()));
    QVERIFY(QFileInfo(setup).size() > 0);
}

bool TestMainForm::GenerateInto(const QString &setup, int timeout)
{
    m_dialogs->SaveAnswer = setup;
    Click("btnGenerateSetup");
    // Waits with the event loop running, since the build reports through it, and gives false when
    // the time is over. A failed build gives true as well; callers compare Status().
    return QTest::qWaitFor([&] { return Find<QPushButton>("btnCancelClose")->isEnabled(); },
                           timeout);
}

void TestMainForm::MakeSlowCompiler(const QString &folder, const QString &setup)
{
    // exec: the shell becomes the sleeping program, so the noted id is the compiler's.
    TestSupport::MakeFakeCompiler(folder, "#!/bin/sh\necho $$ > '" + QFile::encodeName(folder) +
                                              "/pid'\nprintf 'cut off' > '" +
                                              QFile::encodeName(setup) +
                                              "'\necho compiling\nexec /bin/sleep 60\n");
}

bool TestMainForm::ProcessRunning(const QString &pidFile)
{
    QFile file(pidFile);
    // No file yet means the compiler has not started.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = file.readAll().trimmed();
    // Linux keeps a folder for each process under /proc. The line end that echo writes is trimmed
    // away first, and an empty id is ruled out because "/proc/" itself exists.
    return !pid.isEmpty() && QFileInfo::exists("/proc/" + QString::fromLatin1(pid));
}

void TestMainForm::Grab(const QString &name)
{
    // Handles waiting events first, so the picture shows the page as it is after the last change.
    QCoreApplication::processEvents();
    // The folder can be set from outside; without the variable the pictures go to the temporary
    // folder.
    const QString directory = qEnvironmentVariable("KELDO_SCREENSHOT_DIR", QDir::tempPath());
    QVERIFY(m_window->grab().save(directory + "/keldo_" + name + ".png"));
}

void TestMainForm::screenshots()
{
    Field("leSoftwareName")->setText("My Tool");
    Grab("welcome");
    Click("btnNext");
    Grab("general");
    Click("btnNext");
    Grab("optional");
    Click("btnNext");
    // The second Next passes the setup options and lands on the files. They are photographed
    // later, when there are files to choose from.
    Click("btnNext");
    auto *filesPage = Find<TfrmFiles>("frmFiles");
    // The paths are examples for the picture and need not exist.
    filesPage->AddFiles({"/home/me/tool/build/tool.exe", "/home/me/tool/build/tool.dll",
                         "/home/me/tool/docs/manual.pdf", "/home/me/tool/docs/licence.txt"});
    m_window->InstallFiles()->Items(2)->InstallDir = "$INSTDIR\\docs";
    m_window->InstallFiles()->Items(3)->InstallDir = "$INSTDIR\\docs";
    // The folders were changed in the shared list behind the page's back, so the page has to be
    // told to read it again.
    filesPage->ValuesToControls();
    Grab("files");
    // The setup options choose among the files, so they are shown with some.
    Click("btnPrevious");
    Find<QCheckBox>("cb64Bit")->setChecked(true);
    Find<QComboBox>("cbInstallMode")->setCurrentIndex(2);
    Find<QCheckBox>("cbUpgrade")->setChecked(true);
    auto *languages = Find<QListWidget>("lbLanguages");
    languages->findItems("German", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    Find<QCheckBox>("cbRunProgram")->setChecked(true);
    Find<QComboBox>("cbRunProgramFile")->setCurrentText("$INSTDIR\\tool.exe");
    Find<QPushButton>("btnAddAssociation")->click();
    Find<QLineEdit>("edExtension")->setText(".tool");
    Find<QLineEdit>("edDescription")->setText("My Tool project");
    Find<QComboBox>("cbProgram")->setCurrentText("$INSTDIR\\tool.exe");
    Find<QPushButton>("btnApplyAssociation")->click();
    Find<QPushButton>("btnAddAssociation")->click();
    Find<QLineEdit>("edExtension")->setText(".tooldata");
    Find<QLineEdit>("edDescription")->setText("My Tool data");
    Find<QComboBox>("cbProgram")->setCurrentText("$INSTDIR\\tool.exe");
    // The second file type is still a draft here, so the picture shows the finished one in the
    // list and the other in the fields.
    Grab("setupoptions");
    // How the setup is built, on the page's third tab.
    auto *setupTabs = Find<QTabBar>("tbSetupOptions");
    setupTabs->setCurrentIndex(setupTabs->count() - 1);
    Find<QGroupBox>("gbSigning")->setChecked(true);
    Find<QLineEdit>("edSignCertificate")->setText("certs/my-tool.p12");
    Find<QLineEdit>("edSignCommand")
        ->setText(Signing::PresetCommand(
            Signing::EPreset::OsslsigncodePkcs12,
            {"certs/my-tool.p12", {}, "KELDO_SIGN_PASSWORD", Signing::DefaultTimestampServer}));
    // setText() leaves the cursor at the end of a long command. Moved to the front, it lets the
    // picture show the beginning.
    Find<QLineEdit>("edSignCommand")->setCursorPosition(0);
    Find<QCheckBox>("cbReproducible")->setChecked(true);
    Grab("setupoptions_signing");
    setupTabs->setCurrentIndex(0);
    Click("btnNext");
    // From the setup options past the files to the shortcuts.
    Click("btnNext");
    m_dialogs->PickedRows = {0, 2};
    Find<QPushButton>("btnAddShortcut")->click();
    auto *shortcutList = Find<QTreeWidget>("lbShortcuts");
    // A shortcut has to be selected for its settings to appear in the picture.
    shortcutList->setCurrentItem(shortcutList->topLevelItem(0));
    Grab("shortcuts");
    Click("btnNext");
    Find<QPushButton>("btnNewEntry")->click();
    Find<QLineEdit>("leKey")->setText("Software\\My Tool");
    Find<QLineEdit>("leName")->setText("Language");
    Find<QLineEdit>("edValue")->setText("en");
    // Applied before the picture, so the entry stands in the list.
    Find<QPushButton>("btnApply")->click();
    Grab("registry");
    Click("btnNext");
    Grab("finish");
    m_window->resize(800, 500);
    Click("btnNext");
    Grab("welcome_small");
    m_window->resize(964, 663);
    QVERIFY(GenerateInto(m_dir.filePath("shot.exe")));
    Grab("build_failed");

    // A build that works: the example project, with its setup named and its actions offered.
    Click("btnCancelClose");
    m_dialogs->OpenAnswer = Example();
    Click("btnLoadProject");
    // The project was replaced by loading the example, so the options set above no longer take
    // part in this build.
    QVERIFY(GenerateInto(m_dir.filePath("Hello Setup.exe")));
    QCOMPARE(Status(), "The installation has been created!");
    Grab("build");
}

void TestMainForm::unwritableSetupFolderRefusedBeforeBuild()
{
    Field("leSoftwareName")->setText("Tool");
    // A plain file under this name makes "plain/Tool_setup.exe" impossible, while in the other
    // case the folder is simply absent. Both must be noticed before the compiler starts.
    MakeFile(m_dir.filePath("plain"), "a file where a folder should be");
    for (const QString &setup :
         {m_dir.filePath("missing/Tool_setup.exe"), m_dir.filePath("plain/Tool_setup.exe")}) {
        m_dialogs->SaveAnswer = setup;
        // Emptied for each path, so the count below speaks of this attempt alone.
        m_dialogs->Errors.clear();
        Click("btnGenerateSetup");
        QVERIFY(!m_window->IsBuilding());
        QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
        QCOMPARE(m_dialogs->Errors.size(), 1);
        // The message names the folder, in the platform's spelling, because that is where the
        // problem lies.
        QVERIFY2(m_dialogs->Errors.first().contains(
                     QDir::toNativeSeparators(QFileInfo(setup).absolutePath())),
                 qPrintable(m_dialogs->Errors.first()));
    }
}

void TestMainForm::keyboardOnlyBuild()
{
    // From the welcome page to a finished setup with the keyboard alone; the dialogs are
    // answered as a user would answer them.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Sends the key to the widget focused at that moment, so a page that loses the focus makes the
    // test fail instead of being helped along.
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
    };
    // Tab to Next and press it, as a keyboard user goes on from any page.
    const auto next = [&] {
        // At most 60 steps, so a page whose Tab order does not reach Next ends in a failed check
        // and not in an endless loop.
        for (int i = 0; i < 60 && QApplication::focusWidget()->objectName() != "btnNext"; ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Space);
    };

    // Return works at once because the welcome page opens with the focus on Next.
    key(Qt::Key_Return);
    QCOMPARE(ShownPage(), "pgfrmGeneral");
    // Typed without moving first: the page has to put the focus into the company field by itself.
    QTest::keyClicks(QApplication::focusWidget(), "ACME");
    key(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Keyboard Tool");
    next();
    QCOMPARE(ShownPage(), "pgfrmOptionalSteps");
    next();
    // Two pages are passed here, the optional steps and the setup options, both left as they are.
    next();
    QCOMPARE(ShownPage(), "pgfrmFiles");
    m_dialogs->FilesAnswer = {MakeFile(m_dir.filePath("kb/tool.exe"), "MZ")};
    QCOMPARE(QApplication::focusWidget()->objectName(), "btnSelectFiles");
    key(Qt::Key_Space);
    QCOMPARE(m_window->InstallFiles()->Count(), 1);
    // Goes on to the end whatever pages lie between, with nothing filled in on the way.
    while (ShownPage() != "pgFinish")
        next();
    QCOMPARE(QApplication::focusWidget()->objectName(), "btnGenerateSetup");
    const QString setup = m_dir.filePath("kb/Keyboard Tool_setup.exe");
    m_dialogs->SaveAnswer = setup;
    key(Qt::Key_Return);
    auto *close = Find<QPushButton>("btnCancelClose");
    QTRY_VERIFY_WITH_TIMEOUT(close->isEnabled(), 120000);
    QCOMPARE(Status(), "The installation has been created!");
    QVERIFY(QFile::exists(setup));
    // The focus has moved to Close by itself, so the Return below closes the overlay.
    QCOMPARE(QApplication::focusWidget(), close);
    key(Qt::Key_Return);
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
}

void TestMainForm::draftsAreWork_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("valid");

    // Five ways of leaving with a storable entry and five with a refused one give ten rows.
    for (const bool valid : {true, false}) {
        const char *kind = valid ? "valid" : "refused";
        QTest::addRow("%s, next page", kind) << "next" << valid;
        QTest::addRow("%s, tab of another page", kind) << "tab" << valid;
        QTest::addRow("%s, save", kind) << "save" << valid;
        QTest::addRow("%s, generate", kind) << "generate" << valid;
        QTest::addRow("%s, close", kind) << "close" << valid;
    }
}

void TestMainForm::draftsAreWork()
{
    // A registry entry typed but not applied is work: it counts as a change, and leaving,
    // saving or closing applies it, or, when it cannot be stored, stays on the page with why.
    QFETCH(QString, action);
    QFETCH(bool, valid);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    const QString file = m_dir.filePath("drafts.nsi");
    m_dialogs->SaveAnswer = file;
    Click("btnExportNSIS");
    QVERIFY(QFile::exists(file));
    // Saved and unchanged at this point, so the change reported below can come only from the
    // draft.
    QVERIFY(!m_window->RefreshModified());

    auto *registry = Find<TfrmRegistry>("frmRegistry");
    ShowPage("pgfrmRegistry");
    Click("btnNewEntry");
    // An entry without a key cannot be stored, which makes this the refused case. The other fields
    // are filled the same way in both.
    Find<QLineEdit>("leKey")->setText(valid ? "Software\\ACME" : "");
    Find<QLineEdit>("leName")->setText("Path");
    Find<QLineEdit>("edValue")->setText("$INSTDIR");
    // The draft is not in the list yet, but it counts as a change already.
    QVERIFY(m_window->RefreshModified());
    QCOMPARE(ShownTitle(), "drafts.nsi* - KeldoCreator");

    // The answer to the question on closing. Whether the window closes then depends on the draft
    // being accepted.
    m_dialogs->SaveChangesAnswer = TDialogs::SaveAnswer::Save;
    bool closed = false;
    if (action == "next")
        Click("btnNext");
    else if (action == "tab")
        ShowPage("pgfrmGeneral");
    else if (action == "save")
        Click("btnExportNSIS");
    else if (action == "generate")
        closed = false;
    else
        closed = m_window->close();
    if (action == "generate") {
        // Taken just before the command, since closing and saving in other rows ask a different
        // number of questions.
        const qsizetype asked = m_dialogs->Asked.size();
        m_dialogs->SaveAnswer = m_dir.filePath("drafts_setup.exe");
        Click("btnGenerateSetup");
        // Refused, the page says why before any dialog; applied, the build goes ahead.
        QCOMPARE(m_dialogs->Asked.size(), asked + (valid ? 1 : 0));
        if (valid) {
            QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>("btnCancelClose")->isEnabled(), 120000);
            QCOMPARE(Status(), "The installation has been created!");
            Click("btnCancelClose");
        }
    }

    if (valid) {
        QCOMPARE(registry->ListData().size(), 1);
        // The list holds what was typed, applied without a click on Apply.
        QCOMPARE(registry->ListData().first()->Value(Key::KEY), "Software\\ACME");
        if (action == "generate") {
            // Building applies the draft but does not save the project, so the change is still
            // open.
            QVERIFY(m_window->isWindowModified());
        } else if (action == "save" || action == "close") {
            // For saving and closing the file itself is read, since the entry has to be in it and
            // not just on the page.
            TNSISInterpreter reader;
            reader.LoadScript(file);
            QCOMPARE(reader.ReadRegistryEntries().ListData.size(), 1);
            QCOMPARE(closed, action == "close");
        } else {
            QVERIFY(ShownPage() != "pgfrmRegistry");
            QVERIFY(m_window->isWindowModified()); // applied, not yet saved
        }
    } else {
        QCOMPARE(registry->ListData().size(), 0);
        QVERIFY(!closed);
        QCOMPARE(ShownPage(), "pgfrmRegistry");
        QVERIFY(Find<QLabel>("lbKeyProblem")->isVisible());
        // The focus goes to the field whose reason is shown, ready for the correction.
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("leKey"));
        TNSISInterpreter reader;
        reader.LoadScript(file);
        // The file is still the one saved at the start, without the entry: a refused draft also
        // stops the saving.
        QCOMPARE(reader.ReadRegistryEntries().ListData.size(), 0);
    }
}

void TestMainForm::tabReachesEveryControl()
{
    // On every page, Tab from the window reaches each control that takes the keyboard, and
    // nothing that would show no mark of it (the pages' scroll areas) takes it on the way.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *tabs = Find<QTabBar>("tbMain");
    auto *pages = Find<QStackedWidget>("plMainView");
    for (int index = 0; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        QWidget *page = pages->currentWidget();
        // A page with tabs of its own, each tab shown in turn.
        QTabBar *inner = page->findChild<QTabBar *>();
        // A page without tabs of its own is looked at once, another once for each tab.
        for (int view = 0; view < (inner ? inner->count() : 1); ++view) {
            if (inner)
                inner->setCurrentIndex(view);
            QSet<QWidget *> expected;
            // Collects what Tab should reach in the view shown now. Disabled and hidden widgets
            // are skipped, and so are those with a focus proxy, because the focus goes on to
            // another widget.
            for (QWidget *widget : page->findChildren<QWidget *>()) {
                if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                    widget->isVisibleTo(m_window.get()) && !widget->focusProxy() &&
                    !qobject_cast<QScrollArea *>(widget))
                    expected << widget;
            }
            QSet<QWidget *> reached;
            QStringList unmarked;
            // Starts outside the page, so the way into it is tested too.
            Find<QPushButton>("btnNext")->setFocus(Qt::TabFocusReason);
            // Ends when everything expected was met or after 200 steps. A control that Tab misses
            // therefore leads to a report and not to a hang.
            for (int i = 0; i < 200 && reached.size() < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *focus = QApplication::focusWidget();
                if (expected.contains(focus))
                    reached << focus;
                // Noted but not treated as an end, so one run names every scroll area that took
                // the focus on the way.
                if (qobject_cast<QScrollArea *>(focus))
                    unmarked << focus->objectName();
            }
            QStringList missed;
            for (QWidget *widget : std::as_const(expected)) {
                if (!reached.contains(widget))
                    missed << widget->objectName();
            }
            QVERIFY2(missed.isEmpty(), qPrintable(page->objectName() + ": " + missed.join(", ")));
            QVERIFY2(unmarked.isEmpty(),
                     qPrintable(page->objectName() + ": " + unmarked.join(", ")));
        }
        // Back to the first tab before the next page is shown.
        if (inner)
            inner->setCurrentIndex(0);
    }
}

void TestMainForm::changeMarkedWhileTyping()
{
    // No page change needed: the title marks the change a moment after it is typed, and takes
    // the mark away when the change is undone.
    QTest::keyClicks(Field("leCompanyName"), "ACME");
    // The window notices typing with a delay, so both checks wait for the mark to appear and to
    // go.
    QTRY_VERIFY(m_window->isWindowModified());
    Field("leCompanyName")->clear();
    QTRY_VERIFY(!m_window->isWindowModified());
}

void TestMainForm::titleShowsFileAndChanges()
{
    QVERIFY(!m_window->isWindowModified());
    QCOMPARE(ShownTitle(), "KeldoCreator");
    Field("leSoftwareName")->setText("Tool");
    Click("btnNext"); // the title is brought up to date when the page changes
    // Without a file the program's name carries the mark; with one the file name does.
    QCOMPARE(ShownTitle(), "KeldoCreator*");

    const QString file = m_dir.filePath("tool.nsi");
    m_dialogs->SaveAnswer = file;
    Click("btnExportNSIS");
    QCOMPARE(ShownTitle(), "tool.nsi - KeldoCreator");
    QCOMPARE(m_window->windowFilePath(), file);
    // Changed and changed back is no change.
    Field("leVersion")->setText("2.0");
    // The page change makes the window compare its values with the saved ones at once, so no
    // waiting is needed.
    Click("btnNext");
    QCOMPARE(ShownTitle(), "tool.nsi* - KeldoCreator");
    Field("leVersion")->setText("1.0");
    // The version is back to the saved one, and the mark goes. The window compares values and does
    // not just remember that something was typed.
    Click("btnNext");
    QCOMPARE(ShownTitle(), "tool.nsi - KeldoCreator");
    // Install files count as well.
    m_window->InstallFiles()->Add(TestSupport::File("/data/a.dat", "$INSTDIR"));
    // The list was changed directly and no field signalled it, so the comparison has to be asked
    // for.
    QVERIFY(m_window->RefreshModified());
    m_window->InstallFiles()->Delete(0);
    QVERIFY(!m_window->RefreshModified());

    // A loaded project is unchanged until it is changed.
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    m_dialogs->OpenAnswer = Example();
    // The example's fields differ from those of a new window, yet loading them must not count as a
    // change.
    Click("btnLoadProject");
    QCOMPARE(ShownTitle(), "hello.nsi - KeldoCreator");
    QCOMPARE(m_window->ProjectFile(), QFileInfo(Example()).absoluteFilePath());
    // Every label is drawn as its field is: none stays grey from the load's overlay.
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        // A label is drawn grey when it is disabled. It has to follow its buddy, the field it
        // names, in both directions.
        if (label->buddy())
            QVERIFY2(label->isEnabled() == label->buddy()->isEnabled(), qPrintable(label->text()));
    }
    // The welcome page, where the load began, says what was loaded.
    QVERIFY(Find<QLabel>("lbLoadedProject")->isVisible());
    QVERIFY(Find<QLabel>("lbLoadedProject")
                ->text()
                .startsWith("Loaded \"hello.nsi\". Install files: "));
    // Toggled and not set, so it is a change whatever the example holds.
    Find<QCheckBox>("cbUserInformation")->toggle();
    QVERIFY(m_window->RefreshModified());
    QCOMPARE(ShownTitle(), "hello.nsi* - KeldoCreator");
}

void TestMainForm::saveOffersProjectFile()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    const QString file = m_dir.filePath("first.nsi");
    m_dialogs->SaveAnswer = file;
    Click("btnExportNSIS");
    QCOMPARE(m_dialogs->Asked.size(), 1);
    // The first save asks and proposes a name made from the software's name.
    QVERIFY(m_dialogs->Asked.last().endsWith("|Tool.nsi"));
    // Saved once, Ctrl+S saves there again without asking.
    Field("leVersion")->setText("2.5");
    // Sent to the field being edited, which must let the key through to the window.
    QTest::keyClick(Field("leVersion"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_dialogs->Asked.size(), 1);
    TNSISInterpreter reader;
    reader.LoadScript(file);
    QCOMPARE(reader.ReadVariables().Value(Key::GEN_VERSION), "2.5");
    QVERIFY(!m_window->isWindowModified());
    // Save as asks, offering the project's file.
    m_dialogs->SaveAnswer.clear();
    // The empty answer cancels the dialog. What counts here is the name it was opened with.
    Click("btnSaveAs");
    QCOMPARE(m_dialogs->Asked.last(), "save|Save file as|NSIS Scripts (*.nsi);;All files (*)|" +
                                          QDir::toNativeSeparators(file));
    // The setup is proposed beside the project, named after the software.
    Click("btnGenerateSetup");
    QCOMPARE(m_dialogs->Asked.last(),
             "save|Create Setup|Applications (*.exe)|" +
                 QDir::toNativeSeparators(m_dir.filePath("Tool_setup.exe")));
    // A loaded project offers its own file.
    m_dialogs->OpenAnswer = Example();
    Click("btnLoadProject");
    Click("btnSaveAs");
    // Takes the part behind the last separator, which is the path offered.
    QCOMPARE(m_dialogs->Asked.last().section('|', -1),
             QDir::toNativeSeparators(QFileInfo(Example()).absoluteFilePath()));
}

void TestMainForm::closingAsksAboutChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    using A = TDialogs::SaveAnswer;
    // The answer would be Cancel, so the window closing anyway shows that no question was asked.
    QTest::newRow("no changes") << false << int(A::Cancel) << true << false;
    QTest::newRow("save") << true << int(A::Save) << true << true;
    QTest::newRow("discard") << true << int(A::Discard) << true << false;
    QTest::newRow("cancel") << true << int(A::Cancel) << false << false;
}

void TestMainForm::closingAsksAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    if (changed)
        Field("leSoftwareName")->setText("Tool");
    // A folder for each row, so a file from the row before cannot pass for a saved one.
    QTemporaryDir dir;
    m_dialogs->SaveChangesAnswer = TDialogs::SaveAnswer(answer);
    m_dialogs->SaveAnswer = dir.filePath("closing.nsi");
    QCOMPARE(m_window->close(), closes);
    // The question is asked exactly when something was changed, whatever the answer is.
    QCOMPARE(m_dialogs->Asked.contains("asksave|Save changes?"), changed);
    QCOMPARE(QFile::exists(m_dialogs->SaveAnswer), saved);
    if (saved) {
        TNSISInterpreter reader;
        reader.LoadScript(m_dialogs->SaveAnswer);
        // The answer Save has written the project with the change, not merely created a file.
        QCOMPARE(reader.ReadVariables().Value(Key::GEN_SOFTWARE), "Tool");
    }
    if (!closes)
        QVERIFY(m_window->isVisible());

    // Saving that is refused keeps the window open, on the page that says why.
    if (answer == int(TDialogs::SaveAnswer::Save)) {
        // A second window with a company but no software name: it is changed, yet it cannot be
        // saved. Closing it would lose the work, so close() has to give false.
        m_window = std::make_unique<TfrmMain>();
        m_window->show();
        Field("leCompanyName")->setText("ACME");
        QVERIFY(!m_window->close());
        QCOMPARE(ShownPage(), "pgfrmGeneral");
    }
}

void TestMainForm::returnMovesOn_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("connected"); // something acts on the field's Return
    QTest::addColumn<QString>("page");   // the page afterwards, from General

    // The focus is on a plain field, and Return goes on as Next would.
    QTest::newRow("field") << "leCompanyNameEdit" << false << "pgfrmOptionalSteps";
    QTest::newRow("check box") << "cbAdditionalInfo" << false << "pgfrmOptionalSteps";
    QTest::newRow("field that acts on Return") << "leCompanyNameEdit" << true << "pgfrmGeneral";
    // Return presses the focused button, here Previous, and does not lead on to the next page.
    QTest::newRow("focused button") << "btnPrevious" << false << "pgWelcome";
}

void TestMainForm::returnMovesOn()
{
    QFETCH(QString, focus);
    QFETCH(bool, connected);
    QFETCH(QString, page);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    ShowPage("pgfrmGeneral");
    auto *widget = m_window->findChild<QWidget *>(focus);
    int returns = 0;
    // Gives the field a use for Return. The window must leave the key to it then, and the counter
    // shows that it arrived.
    if (connected)
        connect(qobject_cast<QLineEdit *>(widget), &QLineEdit::returnPressed, [&] { ++returns; });
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(ShownPage(), page);
    // One Return, one signal: the key may be neither swallowed nor sent twice.
    QCOMPARE(returns, connected ? 1 : 0);
    if (page == "pgfrmOptionalSteps")
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("cbLicense"));
}

void TestMainForm::ctrlSSaves()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Field("leSoftwareName")->setText("Tool");
    Field("leSoftwareName")->setFocus();
    m_dialogs->SaveAnswer = m_dir.filePath("keys.nsi");
    QTest::keyClick(Field("leSoftwareName"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(m_dialogs->SaveAnswer));
    // A shortcut handled too late would leave a letter in the field.
    QCOMPARE(Field("leSoftwareName")->text(), "Tool"); // the key typed nothing
    QVERIFY(!m_window->isWindowModified());
}

void TestMainForm::pageFocusesFirstField_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");

    // Return on the welcome page goes on; loading a project is a deliberate Tab away.
    QTest::newRow("welcome") << "pgWelcome"
                             << "btnNext";
    QTest::newRow("general") << "pgfrmGeneral"
                             << "leCompanyNameEdit";
    QTest::newRow("optional steps") << "pgfrmOptionalSteps"
                                    << "cbLicense";
    QTest::newRow("setup options") << "pgfrmSetupOptions"
                                   << "edInstallerIcon";
    QTest::newRow("finish") << "pgFinish"
                            << "btnGenerateSetup";
}

void TestMainForm::pageFocusesFirstField()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Reached by keyboard: with Previous from the page after it, the last page with Next.
    auto *tabs = Find<QTabBar>("tbMain");
    // With eight tabs the finish page has index 7, and 7 + 1 == 8 makes it the last, so the test
    // starts at 6 with Next. General has index 1 and is reached from 2 with Previous.
    const bool last = PageIndex(page) + 1 == tabs->count();
    tabs->setCurrentIndex(PageIndex(page) + (last ? -1 : 1));
    auto *button = Find<QPushButton>(last ? "btnNext" : "btnPrevious");
    button->setFocus();
    // The button has the focus when it is pressed. The new page has to take it over, or the
    // keyboard would stay on the button.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(ShownPage(), page);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestMainForm::refusedSaveFocusesField_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("reason");

    QTest::newRow("save, missing name") << "btnExportNSIS"
                                        << "leSoftwareNameEdit"
                                        << " "
                                        << "pgfrmGeneral"
                                        << "leSoftwareNameEdit"
                                        << "leSoftwareNameProblem";
    // The version contains the beginning of a marker, which would be mistaken for one of the
    // script's own when it is read back.
    QTest::newRow("generate, bad version") << "btnGenerateSetup"
                                           << "leVersionEdit"
                                           << "1.0 keldo:section:x"
                                           << "pgfrmGeneral"
                                           << "leVersionEdit"
                                           << "leVersionProblem";
    // The page with the fault is not the one shown, so the window has to change to it before it
    // can focus the field.
    QTest::newRow("save, missing licence") << "btnExportNSIS"
                                           << "edLicense"
                                           << "no-such-licence.txt"
                                           << "pgfrmOptionalSteps"
                                           << "edLicense"
                                           << "lbLicenseProblem";
    QTest::newRow("generate, missing installer icon") << "btnGenerateSetup"
                                                      << "edInstallerIcon"
                                                      << "no-such-icon.ico"
                                                      << "pgfrmSetupOptions"
                                                      << "edInstallerIcon"
                                                      << "lbInstallerIconProblem";
}

void TestMainForm::refusedSaveFocusesField()
{
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(QString, reason);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // A valid name is needed wherever another field is tested. Otherwise the window would stop at
    // General for the name.
    if (field != "leSoftwareNameEdit")
        Field("leSoftwareName")->setText("Tool");
    // A licence that exists is the valid starting point; the row's own value then replaces just
    // one field. In the licence row that is this very path.
    Find<QCheckBox>("cbLicense")->setChecked(true);
    Find<QLineEdit>("edLicense")->setText(m_dir.filePath("licence.txt"));
    MakeFile(m_dir.filePath("licence.txt"), "Terms\r\n");
    m_window->findChild<QLineEdit *>(field)->setText(value);
    // A small window: the reason must still come into view.
    m_window->resize(m_window->minimumSize());
    ShowPage("pgFinish");
    Click(qPrintable(command));
    QCOMPARE(ShownPage(), page);
    // No dialog was opened: the refusal comes before the question for a file name.
    QVERIFY(m_dialogs->Asked.isEmpty());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    auto *label = Find<QLabel>(qPrintable(reason));
    QVERIFY(label->isVisible());
    QVERIFY(!label->text().isEmpty());
    // Inside the page's visible part.
    auto *area = qobject_cast<QScrollArea *>(Find<QStackedWidget>("plMainView")->currentWidget());
    // Measured against the viewport, the part of the scroll area that can be seen. A label that is
    // visible to Qt may still be scrolled out of it.
    const QRect shown(label->mapTo(area->viewport(), QPoint(0, 0)), label->size());
    QVERIFY(area->viewport()->rect().contains(shown));
}

void TestMainForm::accessKeys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");

    // Access keys are given out page by page: S leads to the software name here and to the
    // installer's icon on the setup options.
    QTest::newRow("company") << "pgfrmGeneral" << int(Qt::Key_C) << "leCompanyNameEdit";
    QTest::newRow("software") << "pgfrmGeneral" << int(Qt::Key_S) << "leSoftwareNameEdit";
    QTest::newRow("version") << "pgfrmGeneral" << int(Qt::Key_V) << "leVersionEdit";
    QTest::newRow("additional information")
        << "pgfrmGeneral" << int(Qt::Key_I) << "cbAdditionalInfo";
    QTest::newRow("internet address")
        << "pgfrmGeneral" << int(Qt::Key_A) << "leInternetAddressEdit";
    QTest::newRow("support") << "pgfrmGeneral" << int(Qt::Key_U) << "leSupportUrlEdit";
    QTest::newRow("update") << "pgfrmGeneral" << int(Qt::Key_D) << "leUpdateUrlEdit";
    QTest::newRow("licence") << "pgfrmOptionalSteps" << int(Qt::Key_L) << "cbLicense";
    QTest::newRow("information") << "pgfrmOptionalSteps" << int(Qt::Key_I) << "cbInformation";
    QTest::newRow("user information")
        << "pgfrmOptionalSteps" << int(Qt::Key_A) << "cbUserInformation";
    QTest::newRow("installer icon") << "pgfrmSetupOptions" << int(Qt::Key_S) << "edInstallerIcon";
    QTest::newRow("languages") << "pgfrmSetupOptions" << int(Qt::Key_L) << "lbLanguages";
    QTest::newRow("upgrade") << "pgfrmSetupOptions" << int(Qt::Key_V) << "cbUpgrade";
    QTest::newRow("associations") << "pgfrmSetupOptions" << int(Qt::Key_O) << "lbAssociations";
}

void TestMainForm::accessKeys()
{
    QFETCH(QString, page);
    QFETCH(int, key);
    QFETCH(QString, focus);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The address fields are disabled otherwise, and an access key does not reach a disabled
    // field.
    Find<QCheckBox>("cbAdditionalInfo")->setChecked(true);
    ShowPage(page);
    // Sent to whatever has the focus on the page, since an access key has to work from there too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestMainForm::accessKeysUnique_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("welcome") << "pgWelcome";
    QTest::newRow("general") << "pgfrmGeneral";
    QTest::newRow("optional steps") << "pgfrmOptionalSteps";
    QTest::newRow("setup options") << "pgfrmSetupOptions";
    QTest::newRow("finish") << "pgFinish";
}

void TestMainForm::accessKeysUnique()
{
    QFETCH(QString, page);

    // Every button and every field's label of the page, the tabs of a page that has them,
    // and the window's own buttons, has its own access key. A page with tabs is looked at one
    // tab at a time: a key works only while its field is shown. A tab bar's scroll arrows are
    // no buttons of the page.
    QWidget *shown = Find<QStackedWidget>("plMainView")->widget(PageIndex(page));
    QList<QWidget *> tabPages;
    // The pages of an inner stack are the views of this page. A page without one leaves the list
    // empty.
    for (const QStackedWidget *stack : shown->findChildren<QStackedWidget *>())
        for (int i = 0; i < stack->count(); ++i)
            tabPages << stack->widget(i);
    QStringList tabTexts;
    for (const QTabBar *tabs : shown->findChildren<QTabBar *>())
        for (int i = 0; i < tabs->count(); ++i)
            tabTexts << tabs->tabText(i);
    // Without tabs there is one view, given as null. No widget counts as being elsewhere then, and
    // the whole page is looked at together.
    const QList<QWidget *> views = tabPages.isEmpty() ? QList<QWidget *>{nullptr} : tabPages;
    for (const QWidget *view : views) {
        // True for a widget on a tab that is not the one being looked at. Widgets outside the tabs
        // belong to every view.
        const auto elsewhere = [&](const QWidget *widget) {
            return std::any_of(tabPages.cbegin(), tabPages.cend(), [&](const QWidget *tab) {
                return tab != view && tab->isAncestorOf(widget);
            });
        };
        QStringList texts = tabTexts;
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            if (button->text() != "..." && !qobject_cast<QTabBar *>(button->parentWidget()) &&
                !elsewhere(button))
                texts << button->text();
        for (QLabel *label : shown->findChildren<QLabel *>())
            if (label->buddy() && !elsewhere(label))
                texts << label->text();
        // A group that is switched on and off by its title is a box to tick.
        for (QGroupBox *group : shown->findChildren<QGroupBox *>())
            if (group->isCheckable() && !elsewhere(group))
                texts << group->title();
        // Previous and Next are on the screen with every page, so their keys may not be used again
        // by the page.
        texts << Find<QPushButton>("btnPrevious")->text() << Find<QPushButton>("btnNext")->text();
        QSet<QKeySequence> keys;
        for (const QString &text : std::as_const(texts)) {
            // For the text "&Next" this is Alt+N. A text without "&" gives an empty sequence and
            // fails the next check.
            const QKeySequence key = QKeySequence::mnemonic(text);
            QVERIFY2(!key.isEmpty(), qPrintable(text));
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
        }
        // Previous and Next give two keys by themselves, so at least one must come from the page.
        // This keeps the test from passing when the search found nothing.
        QVERIFY(keys.size() >= 3);
    }
}

void TestMainForm::dialogsStartInLastFolder_data()
{
    QTest::addColumn<QString>("chosen"); // the answer of the dialog before; empty: cancelled
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("start");

    QTest::newRow("nothing, after a file") << "/a/b/project.nsi" << false << ""
                                           << "/a/b";
    // A bare name is placed into the folder of the file chosen before.
    QTest::newRow("a name, after a file") << "/a/b/project.nsi" << false << "Installation.exe"
                                          << "/a/b/Installation.exe";
    QTest::newRow("after a folder") << "/a/b/tree" << true << ""
                                    << "/a/b/tree";
    // A preset that has a folder of its own is used unchanged; the remembered folder is for those
    // without one.
    QTest::newRow("a full path stays") << "/a/b/tree" << true << "/c/licence.txt"
                                       << "/c/licence.txt";
    // An empty answer keeps the folder set just before it in the test, "/x" from "/x/before.nsi".
    QTest::newRow("a cancel changes nothing") << "" << false << ""
                                              << "/x";
}

void TestMainForm::dialogsStartInLastFolder()
{
    QFETCH(QString, chosen);
    QFETCH(bool, isFolder);
    QFETCH(QString, preset);
    QFETCH(QString, start);

    // The folder is remembered for the whole program, not for one window, so each row first sets a
    // known one. The flag tells whether the path is a folder itself; for a file its folder is
    // kept.
    TDialogs::RememberFolder("/x/before.nsi", false);
    TDialogs::RememberFolder(chosen, isFolder);
    QCOMPARE(TDialogs::StartPath(preset), start);
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
