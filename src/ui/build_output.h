#pragma once

// What the build overlay shows of a compile: the compiler's log with its errors and warnings
// marked, the stage the compiler is at, and the setup program a successful build made.

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCharFormat>

#include "sandbox/SetupTest.h"

#include <functional>
#include <optional>

class QPushButton;

// How makensis meant a line of its log.
enum class TOutputLineKind
{
    Plain,
    Warning,
    Error
};

// The kind of a log line from its beginning (up to TBuildOutputView::HeadLength characters);
// inWarningList is true inside the "N warnings:" summary that closes a log.
TOutputLineKind ClassifyOutputLine(QStringView head, bool inWarningList);
// How lines of the kind are formatted in the log.
QTextCharFormat OutputLineFormat(TOutputLineKind kind);
// True for a line that opens the closing "N warnings:" summary.
bool OpensWarningList(QStringView head);
// True for a line in which makensis announces a stage of its work or the file it takes next.
bool IsActivityLine(QStringView head);

// The compiler's log, appended to as it arrives and never re-read: each piece is formatted
// as it is inserted, so a long log costs no more than its length. The text stays exactly the
// compiler's; errors and warnings differ only in their character format.
// A compiler writes faster than anyone reads: a piece that comes soon after the view was last
// painted is taken in at once (text, first error, activity) but laid out, scrolled to and
// painted only with a later piece or ShowNow. The view follows the log's end while the reader
// is there; one who scrolled back is left where they are.
class TBuildOutputView : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Enough of a line to tell its kind and to show it as the current activity.
    static constexpr qsizetype HeadLength = 1024;

    explicit TBuildOutputView(QWidget *parent = nullptr);

    // Adds text with line feeds as its only line ends; it may end inside a line, which the
    // next piece continues.
    void AppendLog(const QString &text);
    // How long after a repaint the pieces that come wait for the next one.
    void SetRepaintInterval(qint64 milliseconds) { m_repaintInterval = milliseconds; }
    // Paints what came since the last repaint; with the view at the log's end, that end is
    // what shows. For when no more pieces are coming, such as at the end of a build.
    void ShowNow();
    // Block number of the log's first error line; -1 while there is none.
    int FirstErrorLine() const { return m_firstErrorLine; }
    // Scrolls the first error line into view, with as much of what led to it as fits above.
    // False, and nothing moves, when the log holds no error line.
    bool ShowFirstError();
    // The last complete line that announced a stage or a file; empty before the first.
    const QString &Activity() const { return m_activity; }

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

signals:
    void ActivityChanged(const QString &activity);
    // The log was cleared for another build, or the view hidden for another use of its
    // overlay: what was shown about the last build is out of date.
    void LogDropped();

private:
    void Restart();
    bool AtEnd() const;
    void Hold();
    void Reformat(int block, TOutputLineKind kind);
    void NoteLine(int block, TOutputLineKind kind);
    // Marks the line that names the cause of makensis's "Error in script" verdict in this block.
    void MarkCause(int verdict);
    void FinishLine(QStringView head);

    // The beginning of the last line, which may not be complete yet, and its kind so far.
    QString m_head;
    TOutputLineKind m_kind = TOutputLineKind::Plain;
    bool m_inWarningList = false;
    int m_firstErrorLine = -1;
    // The current line is a verdict whose cause is marked already.
    bool m_causeMarked = false;
    QString m_activity;
    // Since the view was last painted; invalid before the first piece.
    QElapsedTimer m_shown;
    qint64 m_repaintInterval = 40;
};

// A one-line label that shortens its text to the room it gets instead of widening its
// parent; the whole text is in the tooltip while it is shortened.
class TElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TElidedLabel(Qt::TextElideMode mode, QWidget *parent = nullptr);

    void SetFullText(const QString &text);
    const QString &FullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Elide();

    Qt::TextElideMode m_mode;
    QString m_fullText;
};

// Builds a 64-bit setup of the same script into a folder, for a machine that cannot run the
// 32-bit one; answers its path, or empty with the reason.
using TBuild64Bit = std::function<QString(const QString &folder, QString *error)>;

// The row that names the setup program a build made, with buttons to open its folder, to run
// it and to test it. Hidden until there is a setup to show. Away from Windows, a setup runs
// and is tested only in a throwaway wine prefix, never in the user's own.
class TBuildResult : public QWidget
{
    Q_OBJECT

public:
    explicit TBuildResult(QWidget *parent = nullptr);
    ~TBuildResult() override;

    void ShowSetup(const QString &setup, TBuild64Bit build64Bit = {});
    void Clear();
    const QString &Setup() const { return m_setup; }

    void RunSetup();
    void TestSetup();

private:
    void OpenFolder();
    TSetupTestOptions Options() const;

    QString m_setup;
    TBuild64Bit m_build64Bit;
    TElidedLabel *lbSetupFile = nullptr;
    QLabel *lbRunStatus = nullptr;
    QPushButton *btnOpenFolder = nullptr;
    QPushButton *btnRunSetup = nullptr;
    QPushButton *btnTestSetup = nullptr;
    // The prefixes setups were run in; each stays, for the author to look at, until the window
    // closes.
    QList<TTrialPrefix *> m_trials;
};
