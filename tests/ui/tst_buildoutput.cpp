/*
 * Drives the build overlay of the wizard's main window and its log view, from the click that
 * starts a build to what is left on screen. Tests of the whole window let the scripted save dialog
 * name the setup, run a shell script or the real makensis as the compiler, and take btnCancelClose
 * becoming enabled as the end of the build. Two tests feed a TBuildOutputView directly, without a
 * window or a compiler. Every test row gets a new window, while m_dir and the process environment
 * are shared by the whole run.
 */
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "app/translations.h"
#include "sandbox/SetupTest.h"
#include "ui/build_output.h"
#include "ui/labeled_edit.h"
#include "ui/mainForm.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

using TestSupport::MakeFile;

namespace {

// Notes what the wizard asks of the desktop instead of doing it.
class TRecordingDesktop : public TDesktop
{
public:
    // Takes effect for the whole process until the destructor runs, so it has to exist before the
    // window asks for anything and go after it.
    TRecordingDesktop() { TDesktop::Install(this); }
    ~TRecordingDesktop() override { TDesktop::Install(nullptr); }

    bool OpenFolder(const QString &folder) override
    {
        // A request to show /tmp/out is kept as folder|/tmp/out, which tests compare as a whole.
        Asked << "folder|" + folder;
        return Answer;
    }
    bool StartProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder) override
    {
        Asked << "start|" + program + '|' + arguments.join(',') + '|' + workingFolder;
        return Answer;
    }

    // Set to false, it plays a desktop that refuses, which is how a test reaches the error
    // messages.
    bool Answer = true;
    QStringList Asked;
};

// The kind every fragment of the block is formatted as; "empty" for an empty line, "mixed"
// when its fragments differ.
QString KindOf(const QTextBlock &block)
{
    const QList<std::pair<QString, TOutputLineKind>> kinds{{"plain", TOutputLineKind::Plain},
                                                           {"warning", TOutputLineKind::Warning},
                                                           {"error", TOutputLineKind::Error}};
    QStringList found;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Stays "other" when the format matches none of the three kinds, so an unexpected format
        // fails the comparison instead of passing as plain.
        QString name = "other";
        for (const auto &[kindName, kind] : kinds) {
            if (it.fragment().charFormat() == OutputLineFormat(kind))
                name = kindName;
        }
        found << name;
    }
    // Fragments error, error become "error"; plain, error become "mixed". A block without text has
    // no fragments and gives "empty", whereas a line of spaces has one and gets a kind.
    found.removeDuplicates();
    return found.isEmpty() ? "empty" : found.size() == 1 ? found.first() : "mixed";
}

// Counts the paint events a widget gets.
class TPaintCounter : public QObject
{
public:
    // Watches the widget passed in and nothing below it. For a scroll area that has to be the
    // viewport, since that is where its content is painted.
    explicit TPaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }

    int Count = 0;
};

// The part of the widget that can be seen, in the window's coordinates: clipped by every
// parent on the way up, so a widget scrolled out of a viewport or pushed past the window's
// edge comes out smaller than itself.
QRect VisiblePart(QWidget *widget)
{
    // Starts in the widget's own coordinates; each round moves the rectangle into the parent's
    // coordinates and cuts it to the parent. A widget 100×20 at y = 190 in a parent 200 high comes
    // out as 100×10. The loop ends at the window, so the result is in window coordinates, and a
    // widget wholly outside gives an empty rectangle.
    QRect rect = widget->rect();
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        rect.translate(w->pos());
        rect &= w->parentWidget()->rect();
    }
    return rect;
}

} // namespace

class TestBuildOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesKeepTextAndGetTheirFormat_data();
    void linesKeepTextAndGetTheirFormat();
    void piecesWaitForTheNextRepaint_data();
    void piecesWaitForTheNextRepaint();
    void failedBuildShowsFirstError();
    void endOfBuildIsShown_data();
    void endOfBuildIsShown();
    void missingCompilerHintIsReadable();
    void activityFollowsOutput();
    void successNamesSetupAndActs_data();
    void successNamesSetupAndActs();
    void testSetupShowsStepsAndReport();
    void testSetupWithWine();
    void overlayFits_data();
    void overlayFits();

private:
    // Searches the window m_window holds at that moment. A pointer from here is dead once the
    // window is replaced, as overlayFits does, or reset.
    template<typename T> T *Find(const char *name) { return m_window->findChild<T *>(name); }
    QString Status() { return Find<QLabel>("lbGeneratingStatus")->text(); }
    TBuildOutputView *View() { return Find<TBuildOutputView>("memOutput"); }
    QString Output() { return View()->toPlainText(); }
    // Generate Setup into the file, then wait until the build has ended.
    bool GenerateInto(const QString &setup);
    // A compiler that prints the text and ends with the exit code; with a setup path, it
    // writes that file first as a real compile would.
    static void MakeCompiler(const QString &folder, const QByteArray &text, int exitCode,
                             const QString &setup = {});
    // True when the block's text, from its first to its last character, can be seen.
    bool LineInView(const QTextBlock &block);
    // Saves a picture of the window for a person to look at; nothing compares it.
    void Grab(const QString &name);

    std::unique_ptr<TScriptedDialogs> m_dialogs;
    std::unique_ptr<TRecordingDesktop> m_desktop;
    std::unique_ptr<TfrmMain> m_window;
    // Made once for the test object, so a setup written by one test is still there in the next.
    QTemporaryDir m_dir;
};

void TestBuildOutput::init()
{
    // Dialogs and desktop come first, so that nothing the window asks, even while it is being
    // built, reaches a real dialog or file manager.
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_desktop = std::make_unique<TRecordingDesktop>();
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    m_window->findChild<TLabeledEdit *>("leSoftwareName")->Edit()->setText("Tool");
}

void TestBuildOutput::cleanup()
{
    // The window goes first, while the objects that answer it are still installed.
    m_window.reset();
    m_desktop.reset();
    m_dialogs.reset();
}

void TestBuildOutput::linesKeepTextAndGetTheirFormat_data()
{
    // What each AppendLog call receives. The same log cut in different ways has to end up
    // formatted the same.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("kinds"); // one per line; the last is the one after "\n"
    // Counted from 0, or -1 when the log has no error.
    QTest::addColumn<int>("firstError");

    const QString script = "Processing script file: \"<stdin>\" (UTF8)\n"
                           "Invalid command: \"Frobnicate\"\n"
                           "Error in script \"<stdin>\" on line 3 -- aborting creation process\n";
    QTest::newRow("script error") << QStringList{script}
                                  << QStringList{"plain", "error", "error", "empty"} << 1;
    // Fed this way, a line's kind has to be worked out again as it grows: a lone "I" says nothing
    // yet about "Invalid command".
    QStringList characters;
    for (const QChar c : script)
        characters << QString(c);
    QTest::newRow("script error, a character at a time")
        << characters << QStringList{"plain", "error", "error", "empty"} << 1;

    // The line before makensis's verdict names the cause, in words of its own.
    const QString cause = "Processing script file: \"<stdin>\" (UTF8)\n"
                          "LicenseData: wchar_t conversion failed!\n"
                          "Error in script \"<stdin>\" on line 4 -- aborting creation process\n";
    QTest::newRow("cause before the verdict")
        << QStringList{cause} << QStringList{"plain", "error", "error", "empty"} << 1;
    QStringList causeCharacters;
    for (const QChar c : cause)
        causeCharacters << QString(c);
    QTest::newRow("cause before the verdict, a character at a time")
        << causeCharacters << QStringList{"plain", "error", "error", "empty"} << 1;
    QTest::newRow("cause before a command's usage")
        << QStringList{"Processing config: x\nLicenseData expects 1 parameters, got 2.\n",
                       "Usage: LicenseData local_file_that_has_license_text\n",
                       "Error in script \"<stdin>\" on line 2 -- aborting creation process\n"}
        << QStringList{"plain", "error", "error", "error", "empty"} << 1;
    QTest::newRow("an earlier error stays the first")
        << QStringList{"Error: disk full\nplain\nstill plain\nthe cause\n"
                       "Error in script \"<stdin>\" on line 2 -- aborting creation process\n"}
        << QStringList{"error", "plain", "plain", "error", "error", "empty"} << 0;
    // There is no line above the verdict to mark, so it is the first error itself.
    QTest::newRow("verdict as the first line")
        << QStringList{"Error in script \"<stdin>\" on line 1 -- aborting creation process\n"}
        << QStringList{"error", "empty"} << 0;
    QTest::newRow("split inside the first word")
        << QStringList{"Processing config: x\nErr", "or: the disk is full\nnext\n"}
        << QStringList{"plain", "error", "plain", "empty"} << 1;
    QTest::newRow("more of the line shows it is no error")
        << QStringList{"Error", "s are listed below\nError: real\n"}
        << QStringList{"plain", "error", "empty"} << 1;
    // The last line has no line break, so no empty line follows and four kinds are expected. Its
    // "Usage:" is plain here because no verdict comes after it.
    QTest::newRow("directives and missing files")
        << QStringList{"!include: could not find: \"x.nsh\"\n!include: \"ok.nsh\" (UTF8)\n"
                       "File: \"missing.txt\" -> no files found.\nUsage: File [/nonfatal]"}
        << QStringList{"error", "plain", "error", "plain"} << 0;
    // Holds one warning where it occurs and then the closing list, whose entries are told by the
    // heading above them and not by their own words.
    const QString warnings = "warning 6010: install function \"foo\" not referenced\n\n"
                             "Output: \"x.exe\"\n\n2 warnings:\n  6010: install function\n\n"
                             "  6001: Variable \"unused\" not referenced\n"
                             "Done.\n  12: after the list\n";
    // The cuts fall at characters 70 and 107: before "2 warnings:" and after the list's first
    // entry. The view therefore has to remember between pieces that it is inside the list. The
    // blank line within the list does not end it, but "Done." does, so the numbered line after
    // that is plain.
    QTest::newRow("warnings and the closing list")
        << QStringList{warnings.left(70), warnings.mid(70, 37), warnings.mid(107)}
        << QStringList{"warning", "empty",   "plain", "empty", "warning", "warning",
                       "empty",   "warning", "plain", "plain", "empty"}
        << -1;
    // The first error is where makensis says the sign command failed, under what the command
    // itself printed.
    QTest::newRow("sign command failed")
        << QStringList{"Output: \"x.exe\"\nFailed to parse PKCS#12 file: a.p12\nFailed\n"
                       "Finalize command returned 65280, aborting\n"
                       "Error - aborting creation process\n"}
        << QStringList{"plain", "plain", "plain", "error", "error", "empty"} << 3;
    // The command's own "not found" stays plain; the first error is the line that says the command
    // failed.
    QTest::newRow("sign command failed for the uninstaller")
        << QStringList{"keldo-sign: not found\nUninstFinalize command returned 32512, aborting\n"
                       "Error - aborting creation process\n"}
        << QStringList{"plain", "error", "error", "empty"} << 1;
    // The tab before "Error:" does not hide the error. The line of two spaces counts as plain, not
    // empty, because it has text.
    QTest::newRow("control characters and spaces stay")
        << QStringList{"\tError:  two  spaces\x01\n", "  \n"}
        << QStringList{"error", "plain", "empty"} << 0;
}

void TestBuildOutput::linesKeepTextAndGetTheirFormat()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, kinds);
    QFETCH(int, firstError);

    // The formats to tell apart must differ, and the marked ones from plain text.
    QVERIFY(OutputLineFormat(TOutputLineKind::Error) != OutputLineFormat(TOutputLineKind::Plain));
    // If two kinds shared a format, KindOf could not tell them apart and the comparisons below
    // would prove nothing.
    QVERIFY(OutputLineFormat(TOutputLineKind::Warning) != OutputLineFormat(TOutputLineKind::Plain));
    QVERIFY(OutputLineFormat(TOutputLineKind::Warning) != OutputLineFormat(TOutputLineKind::Error));

    TBuildOutputView view;
    for (const QString &piece : pieces)
        view.AppendLog(piece);
    // Formatting must not add, drop or change a character, wherever the pieces were cut.
    QCOMPARE(view.toPlainText(), pieces.join(QString()));
    QStringList found;
    // The text after the last line break is a block of its own, hence the final "empty" in the
    // rows that end with one.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        found << KindOf(block);
    QCOMPARE(found, kinds);
    QCOMPARE(view.FirstErrorLine(), firstError);
    // A log is never edited: nothing of it is kept to be undone.
    QVERIFY(!view.document()->isUndoAvailable());
}

void TestBuildOutput::piecesWaitForTheNextRepaint_data()
{
    QTest::addColumn<bool>("scrolledBack");
    // Calls ShowNow after each piece, the way to have held text appear before the interval is
    // over.
    QTest::addColumn<bool>("shownEachPiece");
    QTest::addColumn<bool>("narrowed"); // before the held pieces are shown

    QTest::newRow("reader at the end, pieces held") << false << false << false;
    QTest::newRow("reader at the end, each piece shown") << false << true << false;
    QTest::newRow("reader at the end, view narrowed") << false << false << true;
    QTest::newRow("reader scrolled back, pieces held") << true << false << false;
    QTest::newRow("reader scrolled back, each piece shown") << true << true << false;
}

void TestBuildOutput::piecesWaitForTheNextRepaint()
{
    QFETCH(bool, scrolledBack);
    QFETCH(bool, shownEachPiece);
    QFETCH(bool, narrowed);

    // Gives 50 lines numbered from first. The first piece and the 40 after it make 2050 lines, 0
    // to 2049.
    const auto lines = [](int first) {
        QString text;
        for (int i = first; i < first + 50; ++i)
            text += QString("File: \"f%1.txt\" [compress] 12/34 bytes\n").arg(i);
        return text;
    };
    TBuildOutputView view;
    // Every piece after the first comes too soon to be painted on its own.
    view.SetRepaintInterval(24 * 3600 * 1000);
    view.resize(400, 200);
    view.show();
    // Declared after the view, so it is destroyed before the widget it watches.
    TPaintCounter paints(view.viewport());
    QString log = lines(0);
    view.AppendLog(log);
    QCoreApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    // The first piece alone has to overflow the view, or there would be no scrolling to check.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(paints.Count > 0);
    if (scrolledBack)
        bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    // The line at the top of the view is the reader's place; it is compared again once everything
    // has been added.
    const int top = view.cursorForPosition(QPoint(0, 0)).blockNumber();
    const int shownMaximum = bar->maximum();

    // Drops the paints of the first piece and of the scrolling, so that from here on just the
    // added pieces count.
    paints.Count = 0;
    for (int piece = 1; piece <= 40; ++piece) {
        const QString text = lines(piece * 50);
        log += text;
        view.AppendLog(text);
        if (shownEachPiece)
            view.ShowNow();
        QCoreApplication::processEvents();
        if (!shownEachPiece) {
            // Held text must cause neither a paint nor a longer scroll range, though the event
            // loop has run and could have delivered both.
            QCOMPARE(paints.Count, 0);
            QCOMPARE(bar->maximum(), shownMaximum);
        }
    }
    if (narrowed) {
        // Lines wrap now: the log takes more room below what is shown.
        view.resize(200, 200);
        QCoreApplication::processEvents();
    }
    view.ShowNow();
    QCoreApplication::processEvents();
    QVERIFY(paints.Count > 0);
    QCOMPARE(view.toPlainText(), log);
    // The held lines now take up room, so the range has grown.
    QVERIFY(bar->maximum() > shownMaximum);
    if (scrolledBack) {
        // Text added below must not move a reader who has scrolled back.
        QCOMPARE(view.cursorForPosition(QPoint(0, 0)).blockNumber(), top);
    } else {
        QCOMPARE(bar->value(), bar->maximum());
        // The document's last block is the empty one after the final line break, so the last line
        // with text is the one before it.
        const QTextBlock last = view.document()->lastBlock().previous();
        QVERIFY(view.viewport()->rect().contains(view.cursorRect(QTextCursor(last))));
    }
    // Only what was on screen was laid out: a line held in between takes no room for that.
    if (!shownEachPiece)
        QCOMPARE(view.document()->findBlockByNumber(1000).layout()->lineCount(), 0);
}

void TestBuildOutput::failedBuildShowsFirstError()
{
    // The error sits between two runs of 120 lines, far enough from both ends that it can be seen
    // just when the view scrolls to it.
    QByteArray text;
    for (int i = 1; i <= 120; ++i)
        text += "Section: \"part " + QByteArray::number(i) + "\"\n";
    text += "Error: could not write the output file\n";
    for (int i = 1; i <= 120; ++i)
        text += "cleaning up " + QByteArray::number(i) + "\n";
    text += "Error in script \"<stdin>\" on line 9 -- aborting creation process\n";
    QTemporaryDir fake;
    MakeCompiler(fake.path(), text, 1);
    // Lasts until the end of the test, because the compiler is looked up when the build starts and
    // not when this is set.
    const TestSupport::TPathOverride path(fake.path());
    QVERIFY(GenerateInto(m_dir.filePath("failed.exe")));

    QCOMPARE(Status(), "The installation could not be created!");
    QVERIFY2(Output().contains(QString::fromUtf8(text)), qPrintable(Output()));
    QVERIFY(!Find<QWidget>("pnBuildResult")->isVisible());
    // The compiler's first error is the third line of the log, after the runner's two.
    const QTextBlock first = View()->document()->findBlockByNumber(2 + 120);
    // Blocks count from 0: 0 and 1 are the runner's, 2 to 121 the sections, so 122 is the error.
    QCOMPARE(first.text(), "Error: could not write the output file");
    QCOMPARE(KindOf(first), "error");
    QVERIFY(LineInView(first));
    // With the end out of sight, the error is visible because the view went to it, not because the
    // whole log fits.
    QVERIFY(!LineInView(View()->document()->lastBlock().previous()));
    // An "Error:" line does not mark the line above it; that is kept for the verdict.
    QCOMPARE(KindOf(first.previous()), "plain");
    Grab("build_failed");
}

void TestBuildOutput::endOfBuildIsShown_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shownLine");

    QTest::newRow("succeeds") << 0 << "Done.";
    QTest::newRow("fails") << 1 << "Error: the disk is full";
}

void TestBuildOutput::endOfBuildIsShown()
{
    QFETCH(int, exitCode);
    QFETCH(QString, shownLine);

    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += "File: \"f" + QByteArray::number(i) + ".txt\" [compress] 12/34 bytes\n";
    // The log becomes 400 file lines, the error and the same 400 lines again, so the error is out
    // of sight from either end.
    if (exitCode != 0)
        text += "Error: the disk is full\n" + text;
    QTemporaryDir fake;
    // Just a successful run leaves a setup file behind, as with a real compiler.
    MakeCompiler(fake.path(), text, exitCode, exitCode == 0 ? m_dir.filePath("s.exe") : QString());
    const TestSupport::TPathOverride path(fake.path());
    // Nothing after the runner's first lines is painted while the build runs.
    View()->SetRepaintInterval(24 * 3600 * 1000);
    QVERIFY(GenerateInto(m_dir.filePath("s.exe")));

    // Searched from the end, since the number of lines around it is not fixed. The fake compiler
    // never prints "Done.", so on success this is a line added after its output. When nothing
    // matches, the block ends up invalid and the check below prints the log.
    QTextBlock line = View()->document()->lastBlock();
    while (line.isValid() && line.text() != shownLine)
        line = line.previous();
    QVERIFY2(line.isValid(), qPrintable(Output()));
    QVERIFY(LineInView(line));
    if (exitCode == 0)
        QCOMPARE(View()->verticalScrollBar()->value(), View()->verticalScrollBar()->maximum());
}

void TestBuildOutput::missingCompilerHintIsReadable()
{
    QTemporaryDir empty;
    // The folder is empty, so no makensis can be found even where one is installed.
    const TestSupport::TPathOverride path(empty.path());
    QVERIFY(GenerateInto(m_dir.filePath("never.exe")));
    QCOMPARE(Status(), "The installation could not be created!");
    QTextBlock hint = View()->document()->lastBlock();
    while (hint.isValid() && !hint.text().contains("could not be found"))
        hint = hint.previous();
    QVERIFY2(hint.isValid(), qPrintable(Output()));
    QVERIFY(hint.text().contains("Install NSIS"));
    QVERIFY(hint.text().contains("package \"nsis\""));
    // Longer than the view is wide, it is broken into lines that all can be read.
    QVERIFY(hint.layout()->lineCount() > 1);
    QVERIFY(LineInView(hint));
    // There is nothing to scroll to sideways, so no part of the hint is cut off at the right.
    QCOMPARE(View()->horizontalScrollBar()->maximum(), 0);
}

void TestBuildOutput::activityFollowsOutput()
{
    // Each stage waits for its go-ahead file, so the test sees every stage.
    QTemporaryDir fake;
    const QString setup = m_dir.filePath("Tool Setup.exe");
    const QByteArray folder = QFile::encodeName(fake.path());
    // 313 characters, far wider than the label, so the line has to be shortened to be shown.
    const QByteArray longName = "data/" + QByteArray(300, 'x') + "/big.dat";
    // The script polls for the files "one" and "two" in its own folder. It calls sleep by its full
    // path, because PATH holds just the fake compiler's folder. Its first output ends in the
    // middle of the line for a.txt, so the activity has to stay at the line before.
    TestSupport::MakeFakeCompiler(
        fake.path(), "#!/bin/sh\nwait_for() { while [ ! -e '" + folder +
                         "'/$1 ]; do /bin/sleep 0.05; done; }\n"
                         "printf 'Processing script file: \"<stdin>\" (UTF8)\\nFile: \"a.txt\"'\n"
                         "wait_for one\nprintf ' [compress] 3 bytes\\nFile: \"" +
                         longName +
                         "\" [compress] 9 bytes\\n'\nwait_for two\n"
                         "printf 'MZ' > '" +
                         QFile::encodeName(setup) + "'\necho 'Output: \"setup\"'\n");
    const TestSupport::TPathOverride path(fake.path());
    m_dialogs->SaveAnswer = setup;
    // Clicked directly, since GenerateInto waits for the end of the build and the script does not
    // end until both files exist.
    Find<QPushButton>("btnGenerateSetup")->click();

    auto *activity = Find<TElidedLabel>("lbBuildActivity");
    // A line is taken once it is complete.
    QTRY_COMPARE(activity->FullText(), "Processing script file: \"<stdin>\" (UTF8)");
    QVERIFY(activity->isVisible());
    QVERIFY(Find<QProgressBar>("pbCreationProgress")->isVisible());
    // Lets the script finish the a.txt line and print the long one.
    MakeFile(fake.filePath("one"), {});
    const QString file = "File: \"" + QString::fromUtf8(longName) + "\" [compress] 9 bytes";
    QTRY_COMPARE(activity->FullText(), file);
    // Beside the marquee, on one line that fits, with the whole line in its tooltip.
    QCoreApplication::processEvents();
    // Nothing of the label is clipped by a parent: the part that can be seen equals its full
    // rectangle in the window.
    QCOMPARE(VisiblePart(activity),
             activity->rect().translated(activity->mapTo(m_window.get(), QPoint())));
    QVERIFY(activity->fontMetrics().horizontalAdvance(activity->text()) <= activity->width());
    // The shortening keeps the end of the line, where the file's name stands.
    QVERIFY(activity->text().endsWith("big.dat\" [compress] 9 bytes"));
    QCOMPARE(activity->toolTip(), file);
    const QRect bar = Find<QProgressBar>("pbCreationProgress")->geometry();
    // The centres lie less than one bar height apart, which puts the two in the same row.
    QVERIFY(std::abs(activity->geometry().center().y() - bar.center().y()) < bar.height());
    Grab("build_running");

    MakeFile(fake.filePath("two"), {});
    QTRY_VERIFY(Find<QPushButton>("btnCancelClose")->isEnabled());
    QCOMPARE(Status(), "The installation has been created!");
    QVERIFY(!activity->isVisible());
    // The next build starts without the last one's activity or result.
    MakeCompiler(fake.path(), "compiling\n", 0);
    Find<QPushButton>("btnCancelClose")->click();
    m_dialogs->SaveAnswer = m_dir.filePath("second.exe");
    Find<QPushButton>("btnGenerateSetup")->click();
    QVERIFY(!Find<QWidget>("pnBuildResult")->isVisible());
    // Checked right after the click, before the event loop runs again, so the new build cannot
    // have set it.
    QCOMPARE(activity->FullText(), QString());
    // Waits for the second build, so that cleanup does not take the window away in the middle of
    // it.
    QTRY_VERIFY(Find<QPushButton>("btnCancelClose")->isEnabled());
}

void TestBuildOutput::successNamesSetupAndActs_data()
{
    QTest::addColumn<bool>("wine");
    QTest::addColumn<bool>("desktopAnswers");

    QTest::newRow("wine on the PATH") << true << true;
    QTest::newRow("no wine") << false << true;
    QTest::newRow("the desktop refuses") << true << false;
}

// A stand-in for wine: it says its version, and fails at making a machine, or takes its time
// when KELDO_FAKE_WINE_SLOW is set, so that a test can be stopped while it waits.
static void MakeFakeWine(const QString &folder)
{
    // Both names get the same script. An argument it does not know falls through and ends with
    // success.
    for (const QString name : {"wine", "wineserver"}) {
        const QString file = folder + '/' + name;
        // The variable just adds 60 seconds; making the machine fails with the same message either
        // way.
        MakeFile(file, "#!/bin/sh\n"
                       "case \"$1\" in\n"
                       "  --version) echo 'wine-0.0 (stand-in)' ;;\n"
                       "  wineboot) [ -n \"$KELDO_FAKE_WINE_SLOW\" ] && /bin/sleep 60;"
                       " echo 'stand-in wine makes no machine' >&2; exit 1 ;;\n"
                       "esac\n");
        // Leaves the files without write permission, so each call needs a fresh folder.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ExeOwner);
    }
}

void TestBuildOutput::successNamesSetupAndActs()
{
    QFETCH(bool, wine);
    QFETCH(bool, desktopAnswers);

    // The real compiler, and a stand-in wine that cannot make a machine.
    const QString makensis = QStandardPaths::findExecutable("makensis");
    QVERIFY2(!makensis.isEmpty(), "makensis is not on PATH (install the nsis package)");
    QTemporaryDir tools;
    // PATH is about to hold this folder alone, so the real makensis is found beforehand and linked
    // in. An installed wine is not, which keeps the row without wine true on any machine.
    QVERIFY(QFile::link(makensis, tools.filePath("makensis")));
    if (wine)
        MakeFakeWine(tools.path());
    const TestSupport::TPathOverride path(tools.path());
    // The template of the throwaway machines is kept in the cache folder: not the user's.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    m_desktop->Answer = desktopAnswers;
    m_window->activateWindow();
    // Access keys reach the buttons just in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // The space in both the folder and the file name checks that the path is passed on whole.
    const QString folder = m_dir.filePath("out dir");
    QDir().mkpath(folder);
    const QString setup = folder + "/Tool Setup.exe";
    QVERIFY(GenerateInto(setup));
    QVERIFY2(Status() == "The installation has been created!", qPrintable(Output()));
    QVERIFY(QFileInfo(setup).size() > 0);

    auto *name = Find<TElidedLabel>("lbSetupFile");
    QVERIFY(name->isVisible());
    QCOMPARE(name->FullText(), "Setup program: " + QDir::toNativeSeparators(setup));
    QVERIFY(name->text().endsWith("Tool Setup.exe"));
    auto *openFolder = Find<QPushButton>("btnOpenFolder");
    auto *run = Find<QPushButton>("btnRunSetup");
    auto *test = Find<QPushButton>("btnTestSetup");
    QVERIFY(openFolder->isVisible() && openFolder->isEnabled());
    QVERIFY(run->isVisible() && test->isVisible());
    QCOMPARE(run->isEnabled(), wine);
    QCOMPARE(test->isEnabled(), wine);
    // Without wine, both say what to install.
    QCOMPARE(run->toolTip().contains("apt-get install wine64"), !wine);
    QCOMPARE(test->toolTip().contains("apt-get install wine64"), !wine);

    // Access keys, unique among the overlay's buttons and the window's own.
    QList<QKeySequence> keys;
    for (const char *button : {"btnOpenFolder", "btnRunSetup", "btnTestSetup", "btnCancelClose",
                               "btnPrevious", "btnNext"}) {
        const QKeySequence key = QKeySequence::mnemonic(Find<QPushButton>(button)->text());
        if (QByteArray(button) != "btnPrevious" && QByteArray(button) != "btnNext")
            QVERIFY2(!key.isEmpty(), button);
        // The wizard's previous and next buttons may lack a key, but if they have one it must not
        // clash with those before it.
        QVERIFY2(key.isEmpty() || !keys.contains(key), button);
        keys << key;
    }
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::AltModifier);
    // Compares the whole list, so the build itself must not have asked the desktop for anything.
    QTRY_COMPARE(m_desktop->Asked, QStringList{"folder|" + folder});
    if (wine) {
        // The setup runs in a throwaway machine; one that cannot be made is said in the window,
        // with the reason, not only on standard error.
        // An access key presses its button a moment later, as a click that is seen.
        QTest::keyClick(m_window.get(), Qt::Key_R, Qt::AltModifier);
        auto *status = Find<QLabel>("lbRunStatus");
        QTRY_VERIFY(status->isVisible());
        // A refusing desktop has already caused one error for the folder, so the failed run is the
        // second; otherwise it is the first. In both cases it is the last one in the list.
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->Errors.size(), desktopAnswers ? 1 : 2, 20000);
        QVERIFY2(m_dialogs->Errors.last().startsWith("Run setup|The setup program \"" +
                                                     QDir::toNativeSeparators(setup) +
                                                     "\" could not be started. "),
                 qPrintable(m_dialogs->Errors.last()));
        QVERIFY(status->isVisible() && !status->text().isEmpty());
        // The status must have moved on from the preparation to what came of it.
        QVERIFY(!status->text().startsWith("Preparing"));
    } else {
        // Both buttons are disabled, so the clicks must start nothing and open no test window.
        QTest::mouseClick(run, Qt::LeftButton);
        QTest::mouseClick(test, Qt::LeftButton);
        QVERIFY(!m_window->findChild<QDialog *>("frmSetupTest"));
    }
    // The user's own wine machine is never the one used.
    QVERIFY(!QFileInfo::exists(QDir::homePath() + "/.wine/drive_c/keldo-test"));
    // Still just the folder: running the setup does not go through the desktop's StartProgram.
    QCOMPARE(m_desktop->Asked.size(), 1);
    // One error for a refused folder and one for a machine that cannot be made. Refused with wine
    // gives 2, answered without wine gives 0.
    QCOMPARE(m_dialogs->Errors.size(), (desktopAnswers ? 0 : 1) + (wine ? 1 : 0));
    // Said in words, with the way on.
    if (!desktopAnswers)
        QCOMPARE(m_dialogs->Errors.first(),
                 "Open folder|No file manager could be started to show the folder \"" +
                     QDir::toNativeSeparators(folder) +
                     "\". Open the folder yourself to find the setup program \"Tool Setup.exe\" "
                     "there.");
    qunsetenv("XDG_CACHE_HOME");

    // Return closes the overlay from the button that has the keyboard.
    auto *close = Find<QPushButton>("btnCancelClose");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(!Find<QWidget>("pnGenerating")->isVisible());
    // A load afterwards shows nothing of the build.
    m_dialogs->OpenAnswer = m_dir.filePath("missing.nsi");
    Find<QPushButton>("btnLoadProject")->click();
    // The overlay is closed, so isVisible would be false in any case. Asking relative to the
    // overlay tells whether the result would appear if the overlay were shown again.
    QVERIFY(!Find<QWidget>("pnBuildResult")->isVisibleTo(Find<QWidget>("pnGenerating")));
}

void TestBuildOutput::overlayFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");

    for (const QString language : {"en", "de"}) {
        // Two languages by two sizes give four rows; the language changes how wide the buttons'
        // texts are.
        QTest::addRow("%s, designed size", qPrintable(language)) << QSize(964, 663) << language;
        QTest::addRow("%s, smallest size", qPrintable(language)) << QSize(800, 500) << language;
    }
}

void TestBuildOutput::overlayFits()
{
    QFETCH(QSize, size);
    QFETCH(QString, language);

    if (language != "en")
        QVERIFY(InstallTranslations(*qApp, language));
    // Runs on every way out, a failed check included, so that the tests after this one find
    // English texts again. It relies on the translators being children of the application.
    const auto english = qScopeGuard([] {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    // The window from init was built before the translation was installed, so a new one takes its
    // place.
    m_window = std::make_unique<TfrmMain>();
    m_window->findChild<TLabeledEdit *>("leSoftwareName")->Edit()->setText("Tool");
    m_window->show();
    m_window->resize(size);
    QCoreApplication::processEvents();
    // Fails when the layout's minimum is larger than the size asked for, which would make the
    // checks below measure another window.
    QCOMPARE(m_window->size(), size);

    // A QVERIFY that fails in here leaves just the lambda, so the caller has to look at
    // currentTestFailed before going on.
    const auto fits = [&](const QStringList &names) {
        QCoreApplication::processEvents();
        auto *overlay = Find<QWidget>("pnGenerating");
        const QRect overlayRect = VisiblePart(overlay);
        QVERIFY(m_window->rect().contains(overlayRect));
        for (const QString &name : names) {
            auto *widget = m_window->findChild<QWidget *>(name);
            QVERIFY2(widget && widget->isVisible(), qPrintable(name));
            const QRect rect = widget->rect().translated(widget->mapTo(m_window.get(), QPoint()));
            // Equal rectangles mean that no parent cuts off any of the widget.
            QVERIFY2(VisiblePart(widget) == rect, qPrintable(name));
            QVERIFY2(overlayRect.contains(rect), qPrintable(name));
            QVERIFY2(rect.height() >= widget->minimumSizeHint().height(), qPrintable(name));
            // A button shows its whole text.
            if (auto *button = qobject_cast<QPushButton *>(widget))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        }
    };

    QTemporaryDir fake;
    const QString setup = m_dir.filePath("Tool Setup.exe");
    // A long line without a break must wrap or be shortened, not push the window's contents apart.
    const QByteArray line =
        "File: \"" + QByteArray(200, 'x') + "\" [compress] 1 bytes, a line far too long\n";
    MakeCompiler(fake.path(), "Processing script file: \"<stdin>\" (UTF8)\n" + line, 0, setup);
    const TestSupport::TPathOverride path(fake.path());
    QVERIFY(GenerateInto(setup));
    fits({"lbGeneratingStatus", "lbSetupFile", "btnOpenFolder", "btnRunSetup", "btnTestSetup",
          "memOutput", "btnCancelClose"});
    if (QTest::currentTestFailed())
        return;
    Grab(QString("build_done_%1_%2").arg(language).arg(size.width()));
    // Closes the overlay, so that the second build can be started from the wizard.
    Find<QPushButton>("btnCancelClose")->click();

    MakeCompiler(fake.path(), line + "Error: no room\n", 1);
    QVERIFY(GenerateInto(m_dir.filePath("failed.exe")));
    // A failed build names no setup, so the file name and its three buttons are not in this list.
    fits({"lbGeneratingStatus", "memOutput", "btnCancelClose"});
    Grab(QString("build_failed_%1_%2").arg(language).arg(size.width()));
}

bool TestBuildOutput::GenerateInto(const QString &setup)
{
    // The save dialog the click brings up takes this as its answer, so it has to be set first.
    m_dialogs->SaveAnswer = setup;
    Find<QPushButton>("btnGenerateSetup")->click();
    // Gives up after two minutes and returns false. True means the build has ended, not that it
    // succeeded; callers check the status for that.
    return QTest::qWaitFor([&] { return Find<QPushButton>("btnCancelClose")->isEnabled(); },
                           120000);
}

void TestBuildOutput::MakeCompiler(const QString &folder, const QByteArray &text, int exitCode,
                                   const QString &setup)
{
    // The text goes through a file, so that no quoting of the shell's can change it.
    const QString textFile = MakeFile(folder + "/output.txt", text);
    QByteArray body = "#!/bin/sh\n";
    // Writes a two-byte file, enough for code that looks for the setup. The path stands in single
    // quotes in the script, so it must not contain one.
    if (!setup.isEmpty())
        body += "printf 'MZ' > '" + QFile::encodeName(setup) + "'\n";
    // Uses just what the shell has built in, because PATH may hold no other tools. An empty IFS
    // and -r keep leading spaces and backslashes. A last line without a line break would end the
    // loop unprinted, so the text has to end with one.
    body += "while IFS= read -r line; do printf '%s\\n' \"$line\"; done < '" +
            QFile::encodeName(textFile) + "'\nexit " + QByteArray::number(exitCode) + "\n";
    // A test may call this twice for one folder to change how the next build ends, as overlayFits
    // does.
    QFile::remove(folder + "/makensis");
    TestSupport::MakeFakeCompiler(folder, body);
}

bool TestBuildOutput::LineInView(const QTextBlock &block)
{
    // Lets pending scrolling and layout happen first; the positions would otherwise be those from
    // before them.
    QCoreApplication::processEvents();
    QTextCursor start(block), end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect viewport = View()->viewport()->rect();
    // cursorRect is relative to the viewport. With the start and the end both inside, the wrapped
    // lines between them are inside too.
    return viewport.contains(View()->cursorRect(start)) &&
           viewport.contains(View()->cursorRect(end));
}

void TestBuildOutput::Grab(const QString &name)
{
    QCoreApplication::processEvents();
    // The temporary folder is used when the variable is not set. With a scale factor of 2,
    // build_done_en_964 is saved as keldo_build_done_en_964_x2.png.
    const QString directory = qEnvironmentVariable("KELDO_SCREENSHOT_DIR", QDir::tempPath());
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    QVERIFY(m_window->grab().save(directory + "/keldo_" + name +
                                  (scale.isEmpty() ? QString() : "_x" + scale) + ".png"));
}

QTEST_MAIN(TestBuildOutput)
// The test runs beside the window, says which step it is at, can be stopped from the keyboard
// and ends with its report; a machine wine cannot make is said in the report's first line.
void TestBuildOutput::testSetupShowsStepsAndReport()
{
    const QString makensis = QStandardPaths::findExecutable("makensis");
    QVERIFY2(!makensis.isEmpty(), "makensis is not on PATH (install the nsis package)");
    QTemporaryDir tools;
    // Linked for the same reason as in successNamesSetupAndActs: PATH will hold this folder alone.
    QVERIFY(QFile::link(makensis, tools.filePath("makensis")));
    MakeFakeWine(tools.path());
    const TestSupport::TPathOverride path(tools.path());
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    // Reaches the fake wine through the inherited environment and holds it up for 60 seconds, so
    // the test is sure to be running when it is stopped.
    qputenv("KELDO_FAKE_WINE_SLOW", "1");
    const QString setup = m_dir.filePath("Tested Setup.exe");
    QVERIFY(GenerateInto(setup));

    auto *test = Find<QPushButton>("btnTestSetup");
    QVERIFY(test->isEnabled());
    QTest::keyClick(m_window.get(), Qt::Key_T, Qt::AltModifier);
    QDialog *view = nullptr;
    // The window may open a moment after the key, so the search is repeated; the assignment keeps
    // what it finds.
    QTRY_VERIFY((view = m_window->findChild<QDialog *>("frmSetupTest")));
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), "Test of Tested Setup.exe");
    auto *step = view->findChild<QLabel *>("lbTestStep");
    QTRY_VERIFY(step->text().startsWith("Step "));
    // The wizard stays usable while the test runs.
    QVERIFY(Find<QPushButton>("btnCancelClose")->isEnabled());
    auto *stop = view->findChild<QPushButton *>("btnStopTest");
    QVERIFY2(stop->isEnabled(),
             qPrintable(view->findChild<QPlainTextEdit *>("memReport")->toPlainText()));
    // The same letter as in the main window, but sent to the test's own window, where it stops the
    // test.
    QTest::keyClick(view, Qt::Key_T, Qt::AltModifier);
    auto *report = view->findChild<QPlainTextEdit *>("memReport");
    // 20 seconds is well below the fake wine's 60, so the report can appear in time just when
    // stopping cuts the wait short.
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), 20000);
    QCOMPARE(view->findChild<QLabel *>("lbVerdict")->text(),
             "The setup could not be tested: The test was stopped.");
    QVERIFY(
        report->toPlainText().startsWith("The setup could not be tested: The test was stopped."));
    QVERIFY(!stop->isEnabled());

    // Without the delay, the stand-in fails at making the machine; the report says so.
    qunsetenv("KELDO_FAKE_WINE_SLOW");
    QTest::keyClick(view, Qt::Key_Escape);
    // Waits until the old window is gone, as the search below would otherwise find it instead of
    // the new one.
    QTRY_VERIFY(!m_window->findChild<QDialog *>("frmSetupTest"));
    test->click();
    QTRY_VERIFY((view = m_window->findChild<QDialog *>("frmSetupTest")));
    // The earlier pointer belonged to the closed window, so the report is looked up again.
    report = view->findChild<QPlainTextEdit *>("memReport");
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), 20000);
    const QString verdict = view->findChild<QLabel *>("lbVerdict")->text();
    QVERIFY2(verdict.startsWith("The setup could not be tested: "), qPrintable(verdict));
    // The reason may stand in the report or in the verdict; either will do.
    QVERIFY2(report->toPlainText().contains("stand-in wine makes no machine") ||
                 verdict.contains("wine"),
             qPrintable(report->toPlainText()));
    view->close();
    qunsetenv("XDG_CACHE_HOME");
}

// Where wine can run a 64-bit setup: the window's test of a 32-bit build ends with a report of
// what the setup did, tested as a 64-bit build of the same script. Grabbed to a picture when
// KELDO_SCREENSHOT_DIR names a folder.
void TestBuildOutput::testSetupWithWine()
{
    // PATH is left alone here, so the makensis and wine of the machine are used.
    const TSetupTestAvailability available = SetupTestAvailability();
    if (!available.Available)
        QSKIP(qPrintable("wine cannot test setups here: " + available.Reason));
    if (qEnvironmentVariable("KELDO_SCREENSHOT_DIR").isEmpty())
        QSKIP("runs with KELDO_SCREENSHOT_DIR set: a first test makes wine's template, a minute");
    const QString setup = m_dir.filePath("Tool Setup.exe");
    QVERIFY(GenerateInto(setup));
    Find<QPushButton>("btnTestSetup")->click();
    QDialog *view = nullptr;
    QTRY_VERIFY((view = m_window->findChild<QDialog *>("frmSetupTest")));
    auto *report = view->findChild<QPlainTextEdit *>("memReport");
    // Allows five minutes, since a first run also has to make the template.
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), 300000);
    const QString verdict = view->findChild<QLabel *>("lbVerdict")->text();
    // The verdict's beginning says that something was installed and its end that nothing else was
    // touched, so the numbers or names between them are left open.
    QVERIFY2(verdict.startsWith("installed "), qPrintable(report->toPlainText()));
    QVERIFY2(verdict.endsWith("nothing that was there before was touched"), qPrintable(verdict));
    QVERIFY(report->toPlainText().contains("a 64-bit build of the same script was tested"));
    view->resize(900, 640);
    QCoreApplication::processEvents();
    const QString file = qEnvironmentVariable("KELDO_SCREENSHOT_DIR") + "/keldo_setuptest.png";
    QVERIFY(view->grab().save(file));
    view->close();
}

#include "tst_buildoutput.moc"
