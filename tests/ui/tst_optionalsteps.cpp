/*
 * Exercises the page for the licence text, the information text and the user input step through
 * its own widgets, which are looked up by object name. A new page and new scripted dialogs are
 * made before a test and removed after it, so one test cannot colour the next. The tests tick
 * boxes and fill fields, then compare what GetValues() would store with what GetProblems()
 * refuses. A refusal also shows in a label belonging to the field. That label stays hidden until
 * the page is checked, Return is pressed in the field or a file is picked, and from then on it
 * follows the edits.
 */
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "ui/optional_steps.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots as tests, apart from init(), cleanup() and the _data function,
// which it calls around them. A helper therefore has to stay outside the slots section, or it
// would be run as a test.
class TestOptionalSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void pickingAFile();
    void untickedPageIsNotStored();
    void loadedValues();
    void fileChecks_data();
    void fileChecks();
    void shownReasonFollowsChanges();
    void reasonShowsOnceAPathIsEnteredOrPicked();
    void reasonsKeepTheFormStill();

private:
    // Searches the whole widget tree below the page. The result is null where no child has both
    // this name and this type, so the strings used in the tests must match the page's object names
    // exactly.
    template<typename T> T *Find(const QString &name) { return m_page->findChild<T *>(name); }
    // Made without a parent, so no other widget deletes it: init() creates it and cleanup()
    // destroys it.
    TfrmOptionalSteps *m_page = nullptr;
    // OpenAnswer is what the next file dialog returns, and Asked records what the page asked for.
    std::unique_ptr<TScriptedDialogs> m_dialogs;
};

// Runs before every test function, and before every row of a data-driven one. The scripted dialogs
// come first, so they are in place for the whole life of the page.
void TestOptionalSteps::init()
{
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_page = new TfrmOptionalSteps(nullptr);
}

// Runs after a failed test too. The order is the reverse of init(): the page goes while the
// scripted dialogs still exist.
void TestOptionalSteps::cleanup()
{
    delete m_page;
    m_dialogs.reset();
}

void TestOptionalSteps::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Optional steps");
    QCOMPARE(m_page->StepIdentifier(), "OPTIONAL_STEPS");
    QVERIFY(!Find<QLineEdit>("edLicense")->isEnabled());
    QVERIFY(!Find<QPushButton>("btnSelectInformation")->isEnabled());
    // All three keys are written even when nothing is chosen: the two paths empty, the user input
    // as NO.
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"OPT_LICENSE=", "OPT_INFORMATION=", "OPT_USER_INPUT=NO"}));
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

void TestOptionalSteps::pickingAFile()
{
    Find<QCheckBox>("cbLicense")->setChecked(true);
    QVERIFY(Find<QPushButton>("btnSelectLicense")->isEnabled());
    // The answer must be set before the click, because mouseClick() delivers press and release at
    // once and the page asks for a file within that call.
    m_dialogs->OpenAnswer = "/docs/licence.txt";
    QTest::mouseClick(Find<QPushButton>("btnSelectLicense"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/docs/licence.txt");

    m_dialogs->OpenAnswer.clear(); // cancelled: the field stays as it was
    QTest::mouseClick(Find<QPushButton>("btnSelectLicense"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/docs/licence.txt");
    // The record joins the kind of dialog, its title, the filter and the starting path. The last
    // part shows that the second dialog opens at the file already in the field.
    QCOMPARE(m_dialogs->Asked.last(),
             "open|Select existing file|Text files (*.txt)|/docs/licence.txt");
}

// A page's text belongs to the field, its use to the tick. Removing the tick stores an empty path
// but leaves the text where it is, so ticking again brings the same path back.
void TestOptionalSteps::untickedPageIsNotStored()
{
    Find<QCheckBox>("cbInformation")->setChecked(true);
    // The blanks at both ends are deliberate: the path has to be stored exactly as typed, without
    // trimming.
    Find<QLineEdit>("edInformation")->setText(" /docs/info.txt ");
    Find<QCheckBox>("cbUserInformation")->setChecked(true);
    QCOMPARE(
        m_page->GetValues().Lines(),
        (QStringList{"OPT_LICENSE=", "OPT_INFORMATION= /docs/info.txt ", "OPT_USER_INPUT=YES"}));

    Find<QCheckBox>("cbInformation")->setChecked(false);
    QVERIFY(!Find<QLineEdit>("edInformation")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edInformation")->text(), " /docs/info.txt ");
    QCOMPARE(m_page->GetValues().Value(Key::OPT_INFORMATION), "");
    Find<QCheckBox>("cbInformation")->setChecked(true);
    QCOMPARE(m_page->GetValues().Value(Key::OPT_INFORMATION), " /docs/info.txt ");
}

// The stored values have no key for the two file ticks. They are derived from the paths: "/l.txt"
// ticks the licence box, while an empty OPT_INFORMATION leaves its box unticked.
void TestOptionalSteps::loadedValues()
{
    m_page->LoadValues(TNameValueList(
        QStringList{"OPT_LICENSE=/l.txt", "OPT_INFORMATION=", "opt_user_input=yes"}));
    QVERIFY(Find<QCheckBox>("cbLicense")->isChecked());
    QVERIFY(Find<QLineEdit>("edLicense")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/l.txt");
    QVERIFY(!Find<QCheckBox>("cbInformation")->isChecked());
    QVERIFY(!Find<QCheckBox>("cbUserInformation")->isChecked());
    // Stored again unchanged, and "yes" in lower case is written back as NO.
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"OPT_LICENSE=/l.txt", "OPT_INFORMATION=", "OPT_USER_INPUT=NO"}));
}

// One row is one state of the page. The path, both folders and the expected reason may contain
// "@", which fileChecks() replaces with the temporary folder, as that is known only at run time.
void TestOptionalSteps::fileChecks_data()
{
    QTest::addColumn<QString>("page"); // "License" or "Information"
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("path");          // "@" stands for the fixture folder
    QTest::addColumn<QString>("projectFolder"); // empty: none, the working folder counts
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("problem"); // part of the reason shown; empty: accepted

    // An empty string under a readable name. It stands for "no project folder" in the fourth
    // column and for "accepted" in the last.
    const QString none;
    QTest::newRow("existing file")
        << "License" << true << "@/project/licence.txt" << none << "@" << none;
    QTest::newRow("missing file") << "Information" << true << "@/project/gone.txt" << none << "@"
                                  << "There is no file \"@/project/gone.txt\".";
    QTest::newRow("relative, from the project folder") << "License" << true << "licence.txt"
                                                       << "@/project"
                                                       << "@" << none;
    // The working folder does hold a licence.txt here and the project folder does not. If the page
    // looked in the working folder although a project folder is set, the file would be found and
    // the row would fail.
    QTest::newRow("relative, missing in the project folder")
        << "Information" << true << "licence.txt"
        << "@"
        << "@/project"
        << "There is no file \"@/licence.txt\".";
    QTest::newRow("relative, from the working folder without a project")
        << "License" << true << "licence.txt" << none << "@/project" << none;
    QTest::newRow("a folder") << "License" << true << "@/project" << none << "@"
                              << "\"@/project\" is a folder, not a file.";
    QTest::newRow("a binary file") << "Information" << true << "@/project/tool.exe" << none << "@"
                                   << "\"@/project/tool.exe\" is not a text file.";
    QTest::newRow("ticked without a file") << "Information" << true << "" << none << "@"
                                           << "Choose the text file";
    QTest::newRow("marker text") << "License" << true << "@/keldo:section:x.txt" << none << "@"
                                 << "keldo:section:";
    // makensis reads the path while it builds: what it would read as something else is
    // refused, every other "$" it takes as it stands.
    QTest::newRow("named after a definition")
        << "License" << true << "@/${GEN_SOFTWARE}.txt" << none << "@"
        << "makensis reads \"${GEN_SOFTWARE}\" in the file's path as a definition";
    QTest::newRow("named after an environment variable")
        << "Information" << true << "@/$%HOME%.txt" << none << "@"
        << "\"$%HOME%\"";
    // The file is not created by the test, yet the expected reason speaks of the backslash and not
    // of a missing file: the name itself is what gets refused.
    QTest::newRow("backslash in a name") << "License" << true << "@/a\\b.txt" << none << "@"
                                         << "backslash";
    // fileChecks() creates a file of exactly this name, so the row is accepted only if none of the
    // four uses of "$" is refused or altered.
    QTest::newRow("dollar signs taken as they stand")
        << "Information" << true << "@/project/a$b $$c $INSTDIR $(d).txt" << none << "@" << none;
    QTest::newRow("unticked page is not checked")
        << "License" << false << "@/project/gone.txt" << none << "@" << none;
}

// The object names are built from the page column: "License" gives cbLicense, edLicense and
// lbLicenseProblem. The problems are collected first and compared only after the working folder
// has been put back.
void TestOptionalSteps::fileChecks()
{
    QFETCH(QString, page);
    QFETCH(bool, ticked);
    QFETCH(QString, path);
    QFETCH(QString, projectFolder);
    QFETCH(QString, workingFolder);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    TestSupport::MakeFile(dir.filePath("project/licence.txt"), "Terms\r\n");
    TestSupport::MakeFile(dir.filePath("project/a$b $$c $INSTDIR $(d).txt"), "Terms\r\n");
    // The length is given because the data contains zero bytes. Without it QByteArray would stop
    // at the first one and keep 3 of the 8 bytes.
    TestSupport::MakeFile(dir.filePath("project/tool.exe"), QByteArray("MZ\x90\0\x03\0\0\0", 8));
    // Takes its argument by value because QString::replace() changes the string it is called on.
    // An empty text stays empty, so "no project folder" survives the replacement.
    const auto place = [&](QString text) {
        return text.replace('@', dir.path());
    };
    // The working folder belongs to the whole process. It is restored before the comparisons,
    // since a failing one returns at once and would leave later rows in a temporary folder that
    // has been removed.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(place(workingFolder)));
    m_page->SetProjectFolder(place(projectFolder));

    Find<QCheckBox>("cb" + page)->setChecked(ticked);
    // setText() works on a disabled field as well, which the unticked row needs.
    Find<QLineEdit>("ed" + page)->setText(place(path));
    const QStringList problems = m_page->GetProblems();
    QDir::setCurrent(previous);

    auto *label = Find<QLabel>("lb" + page + "Problem");
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The page is never shown in this test, so isVisible() would be false for any label.
        // isHidden() tells whether the page itself has hidden it.
        QVERIFY(label->isHidden());
    } else {
        QCOMPARE(problems.size(), 1);
        QVERIFY(!label->isHidden());
        QVERIFY2(label->text().contains(place(problem)), qPrintable(label->text()));
    }
    // The other page's reason stays empty.
    const QString other = page == "License" ? "lbInformationProblem" : "lbLicenseProblem";
    QVERIFY(Find<QLabel>(other)->isHidden());
}

// Walks one label through its states: silent while unchecked, shown by GetProblems(), hidden once
// the path is right, shown again, and hidden when the tick goes.
void TestOptionalSteps::shownReasonFollowsChanges()
{
    QTemporaryDir dir;
    const QString licence = TestSupport::MakeFile(dir.filePath("licence.txt"), "Terms\r\n");
    auto *label = Find<QLabel>("lbLicenseProblem");
    Find<QCheckBox>("cbLicense")->setChecked(true);
    // No file of this spelling exists, so the path is wrong from the start.
    Find<QLineEdit>("edLicense")->setText(dir.filePath("licnce.txt"));
    QVERIFY(label->isHidden()); // no reason before anything was checked
    QCOMPARE(m_page->GetProblems().size(), 1);
    QVERIFY(!label->isHidden());

    Find<QLineEdit>("edLicense")->setText(licence); // corrected
    QVERIFY(label->isHidden());
    QCOMPARE(m_page->GetProblems(), QStringList{});

    Find<QLineEdit>("edLicense")->setText(dir.filePath("licnce.txt"));
    QCOMPARE(m_page->GetProblems().size(), 1);
    Find<QCheckBox>("cbLicense")->setChecked(false); // the page is not wanted after all
    QVERIFY(label->isHidden());
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

void TestOptionalSteps::reasonShowsOnceAPathIsEnteredOrPicked()
{
    QTemporaryDir dir;
    const QString licence = TestSupport::MakeFile(dir.filePath("licence.txt"), "Terms\r\n");
    // The length of 12 keeps the zero bytes, which would otherwise end the data after the eighth
    // byte.
    const QString image = TestSupport::MakeFile(dir.filePath("logo.png"),
                                                QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12));
    m_page->show();
    auto *label = Find<QLabel>("lbInformationProblem");
    auto *field = Find<QLineEdit>("edInformation");
    // Clicks near the left edge. A check box reacts only on its box and text, and the centre of a
    // wide one can lie to the right of both.
    QTest::mouseClick(Find<QCheckBox>("cbInformation"), Qt::LeftButton, {}, QPoint(5, 5));
    // Has to follow the tick, because a disabled field cannot take the focus.
    field->setFocus();

    // Typed: not at every key, but once the path is entered.
    QTest::keyClicks(field, dir.path());
    QVERIFY(label->isHidden());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), "\"" + dir.path() + "\" is a folder, not a file.");
    // The keys are added to the folder already in the field, so the finished text is the path of
    // the licence file created above.
    QTest::keyClicks(field, "/licence.txt"); // the reason follows, and goes
    QVERIFY(label->isHidden());

    // Picked: at once.
    m_dialogs->OpenAnswer = image;
    QTest::mouseClick(Find<QPushButton>("btnSelectInformation"), Qt::LeftButton);
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), "\"" + image + "\" is not a text file.");
    m_dialogs->OpenAnswer = licence;
    QTest::mouseClick(Find<QPushButton>("btnSelectInformation"), Qt::LeftButton);
    QVERIFY(label->isHidden());
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

void TestOptionalSteps::reasonsKeepTheFormStill()
{
    // A reason appears where the next click may already be going: nothing below may move.
    m_page->resize(800, 500);
    m_page->show();
    // Gives the positions in page coordinates. activate() carries out a pending layout at once, so
    // that a shift caused by a new label would be seen without waiting for events.
    const auto places = [&] {
        m_page->layout()->activate();
        QList<QPoint> found;
        for (const char *name : {"cbInformation", "edInformation", "cbUserInformation"})
            found << Find<QWidget>(name)->mapTo(m_page, QPoint());
        return found;
    };
    const QList<QPoint> before = places();
    Find<QCheckBox>("cbLicense")->setChecked(true);
    Find<QCheckBox>("cbInformation")->setChecked(true);
    // Both boxes are ticked without a path, which makes one problem for each.
    QCOMPARE(m_page->GetProblems().size(), 2);
    // Without this check the comparison below would also pass if no reason had appeared.
    QVERIFY(!Find<QLabel>("lbLicenseProblem")->isHidden());
    QCOMPARE(places(), before);
}

// Widgets need a QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestOptionalSteps)
#include "tst_optionalsteps.moc"
