#include "ui/build_output.h"

#include "ui/dialogs.h"
#include "ui/setup_test_view.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class buildoutput
{
    Q_DECLARE_TR_FUNCTIONS(buildoutput)
};

namespace {

// makensis's own wording: "Error in script … -- aborting", "Error: …", "Invalid command: …",
// a directive's complaint such as "!include: could not find: …", a File line that found
// nothing, and a sign command that failed ("Finalize command returned 256, aborting"), right
// after what the command itself said.
const QRegularExpression
    ErrorLine(QStringLiteral(R"(^\s*(error\b|invalid command:|!\w+:.*\b(error|could not)\b|)"
                             R"((uninst)?finalize command returned\b)|-> no files found)"),
              QRegularExpression::CaseInsensitiveOption);
// makensis's verdict on a failed script; the line before it names the cause, which may be a
// complaint of a command in words of its own ("LicenseData: wchar_t conversion failed!"). Where
// that line is a command's usage, the one before says what was wrong with the command.
const QRegularExpression ScriptVerdictLine(QStringLiteral(R"(^\s*Error in script\b)"));
const QRegularExpression UsageLine(QStringLiteral(R"(^\s*Usage: )"));
const QRegularExpression WarningLine(QStringLiteral(R"(^\s*(warning\b|!warning:))"),
                                     QRegularExpression::CaseInsensitiveOption);
const QRegularExpression WarningListHeader(QStringLiteral(R"(^\d+ warnings?:)"));
// The entries of the closing list: "  6010: install function …".
const QRegularExpression WarningListEntry(QStringLiteral(R"(^\s+\d+:)"));
const QRegularExpression ActivityLine(QStringLiteral(
    R"(^(Processing (config|script file|default plugins|pages)|Processed |!include: |File: |)"
    R"(Section: |SectionGroup: |Function: |Output: |Generating |Using \w+ compression))"));

} // namespace

QTextCharFormat OutputLineFormat(TOutputLineKind kind)
{
    QTextCharFormat format;
    if (kind == TOutputLineKind::Error) {
        format.setForeground(QColor(176, 0, 0));
        format.setFontWeight(QFont::Bold);
    } else if (kind == TOutputLineKind::Warning) {
        format.setForeground(QColor(150, 80, 0));
        format.setFontWeight(QFont::Bold);
    }
    return format;
}

namespace {} // namespace

TOutputLineKind ClassifyOutputLine(QStringView head, bool inWarningList)
{
    if (ErrorLine.match(head).hasMatch())
        return TOutputLineKind::Error;
    if (WarningLine.match(head).hasMatch() || OpensWarningList(head) ||
        (inWarningList && WarningListEntry.match(head).hasMatch()))
        return TOutputLineKind::Warning;
    return TOutputLineKind::Plain;
}

bool OpensWarningList(QStringView head)
{
    return WarningListHeader.match(head).hasMatch();
}

bool IsActivityLine(QStringView head)
{
    return ActivityLine.match(head).hasMatch();
}

TBuildOutputView::TBuildOutputView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Nothing in a log is ever undone; recording every insertion would cost as much memory
    // again as the text.
    setUndoRedoEnabled(false);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The view is only as wide as the overlay: a long line, such as the missing compiler's
    // install hint, is read without scrolling sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Cleared for the next build: the log starts over.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->isEmpty())
            Restart();
    });
}

void TBuildOutputView::Restart()
{
    ShowNow();
    m_shown.invalidate(); // the next build's first piece is painted as it comes
    m_head.clear();
    m_kind = TOutputLineKind::Plain;
    m_inWarningList = false;
    m_firstErrorLine = -1;
    m_causeMarked = false;
    if (!m_activity.isEmpty()) {
        m_activity.clear();
        emit ActivityChanged(m_activity);
    }
    emit LogDropped();
}

void TBuildOutputView::setVisible(bool visible)
{
    QPlainTextEdit::setVisible(visible);
    if (!visible)
        emit LogDropped();
}

void TBuildOutputView::AppendLog(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString activityBefore = m_activity;
    Hold();
    // One change for the layout to take in; and inside it, the cursor moves without laying
    // out the line it comes to each time, which it would do to know where to draw itself.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    int block = document()->blockCount() - 1;
    // Lines of one kind in a row go in together; most of a log is one plain run.
    QString run;
    TOutputLineKind runKind = m_kind;
    const auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, OutputLineFormat(runKind));
        run.clear();
    };
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        const bool complete = end >= 0;
        if (!complete)
            end = text.size();
        const QStringView piece = QStringView(text).sliced(from, end - from);
        if (m_head.size() < HeadLength)
            m_head += piece.left(HeadLength - m_head.size());
        const TOutputLineKind kind = ClassifyOutputLine(m_head, m_inWarningList);
        if (kind != m_kind) {
            // Only a line's beginning decides its kind, so what is already there of it is
            // shorter than that beginning.
            flush();
            Reformat(block, kind);
            m_kind = kind;
        }
        if (kind != runKind)
            flush();
        runKind = kind;
        run += piece;
        NoteLine(block, kind);
        if (!m_causeMarked && kind == TOutputLineKind::Error &&
            ScriptVerdictLine.match(m_head).hasMatch()) {
            flush(); // the cause may still wait in the run
            MarkCause(block);
        }
        if (complete) {
            run += u'\n';
            FinishLine(m_head);
            m_head.clear();
            m_kind = TOutputLineKind::Plain;
            m_causeMarked = false;
            ++block;
        }
        from = end + 1;
    }
    flush();
    cursor.endEditBlock();
    if (!m_shown.isValid() || m_shown.hasExpired(m_repaintInterval))
        ShowNow();
    if (m_activity != activityBefore)
        emit ActivityChanged(m_activity);
}

void TBuildOutputView::Reformat(int block, TOutputLineKind kind)
{
    QTextCursor line(document()->findBlockByNumber(block));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (line.hasSelection())
        line.setCharFormat(OutputLineFormat(kind));
}

void TBuildOutputView::MarkCause(int verdict)
{
    m_causeMarked = true;
    int cause = verdict - 1;
    if (cause < 0)
        return;
    Reformat(cause, TOutputLineKind::Error);
    if (cause > 0 && UsageLine.match(document()->findBlockByNumber(cause).text()).hasMatch()) {
        --cause;
        Reformat(cause, TOutputLineKind::Error);
    }
    // The cause is what the reader wants to see first, unless an error came before it.
    if (m_firstErrorLine < 0 || m_firstErrorLine > cause)
        m_firstErrorLine = cause;
}

void TBuildOutputView::NoteLine(int block, TOutputLineKind kind)
{
    if (kind == TOutputLineKind::Error && m_firstErrorLine < 0)
        m_firstErrorLine = block;
    else if (kind != TOutputLineKind::Error && m_firstErrorLine == block)
        m_firstErrorLine = -1; // more of the line showed it was no error after all
}

void TBuildOutputView::FinishLine(QStringView head)
{
    if (OpensWarningList(head))
        m_inWarningList = true;
    else if (m_inWarningList && !head.trimmed().isEmpty() &&
             !WarningListEntry.match(head).hasMatch())
        m_inWarningList = false;
    if (IsActivityLine(head))
        m_activity = head.trimmed().toString();
}

bool TBuildOutputView::AtEnd() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void TBuildOutputView::Hold()
{
    // After every change the layout tells the view its new size, and the view lays out the
    // last page of lines to fit its scroll bar to it: for a piece of a log, that costs more
    // than everything else together, and leaves every line laid out in memory. While held,
    // the view goes on showing, and scrolling over, what it had.
    document()->documentLayout()->blockSignals(true);
}

void TBuildOutputView::ShowNow()
{
    m_shown.start();
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (!layout->signalsBlocked())
        return;
    // The scroll bar still has the range it had when the view was last shown.
    const bool following = AtEnd();
    layout->blockSignals(false);
    emit layout->documentSizeChanged(layout->documentSize());
    // A reader who scrolled back stays where they are.
    if (following)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void TBuildOutputView::resizeEvent(QResizeEvent *event)
{
    // Wrapped to another width, the log takes another number of lines.
    const bool following = AtEnd();
    QPlainTextEdit::resizeEvent(event);
    if (following)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool TBuildOutputView::ShowFirstError()
{
    ShowNow();
    if (m_firstErrorLine < 0)
        return false;
    setTextCursor(QTextCursor(document()->findBlockByNumber(m_firstErrorLine)));
    centerCursor();
    return true;
}

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget *parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString &text)
{
    m_fullText = text;
    Elide();
}

QSize TElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("W…")),
            QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide()
{
    const QString shown = fontMetrics().elidedText(m_fullText, m_mode, contentsRect().width());
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}

TBuildResult::TBuildResult(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnBuildResult"));
    lbSetupFile = new TElidedLabel(Qt::ElideMiddle, this);
    lbSetupFile->setObjectName(QStringLiteral("lbSetupFile"));
    lbRunStatus = new QLabel(this);
    lbRunStatus->setObjectName(QStringLiteral("lbRunStatus"));
    lbRunStatus->setWordWrap(true);
    lbRunStatus->hide();
    btnOpenFolder = new QPushButton(buildoutput::tr("Open &folder"), this);
    btnOpenFolder->setObjectName(QStringLiteral("btnOpenFolder"));
    btnRunSetup = new QPushButton(buildoutput::tr("&Run setup"), this);
    btnRunSetup->setObjectName(QStringLiteral("btnRunSetup"));
    btnTestSetup = new QPushButton(buildoutput::tr("&Test setup"), this);
    btnTestSetup->setObjectName(QStringLiteral("btnTestSetup"));
    for (QPushButton *button : {btnOpenFolder, btnRunSetup, btnTestSetup})
        button->setAutoDefault(true); // Return presses the one that has the keyboard
    connect(btnOpenFolder, &QPushButton::clicked, this, &TBuildResult::OpenFolder);
    connect(btnRunSetup, &QPushButton::clicked, this, &TBuildResult::RunSetup);
    connect(btnTestSetup, &QPushButton::clicked, this, &TBuildResult::TestSetup);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lbSetupFile, 1);
    row->addWidget(btnOpenFolder);
    row->addWidget(btnRunSetup);
    row->addWidget(btnTestSetup);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(lbRunStatus);
    hide();
}

TBuildResult::~TBuildResult()
{
    // Each prefix ends its programs and goes with its object.
    qDeleteAll(m_trials);
}

void TBuildResult::ShowSetup(const QString &setup, TBuild64Bit build64Bit)
{
    m_setup = setup;
    m_build64Bit = std::move(build64Bit);
    lbSetupFile->SetFullText(
        buildoutput::tr("Setup program: %1").arg(QDir::toNativeSeparators(setup)));
    lbRunStatus->hide();
#ifdef Q_OS_WIN
    btnRunSetup->setEnabled(true);
    btnTestSetup->setEnabled(false);
    btnTestSetup->setToolTip(buildoutput::tr(
        "Testing a setup is available on Linux, in a throwaway wine prefix. On Windows it would "
        "need Windows Sandbox, which KeldoCreator does not use yet."));
#else
    const TSetupTestAvailability available = SetupTestAvailability();
    btnRunSetup->setEnabled(available.Available);
    btnTestSetup->setEnabled(available.Available);
    btnRunSetup->setToolTip(available.Available ? QString() : available.Reason);
    btnTestSetup->setToolTip(
        available.Available
            ? buildoutput::tr("Installs the setup silently in a throwaway wine prefix, cut off "
                              "from your files, uninstalls it again and reports what both did.")
            : available.Reason);
#endif
    show();
}

void TBuildResult::Clear()
{
    m_setup.clear();
    m_build64Bit = {};
    lbSetupFile->SetFullText(QString());
    lbRunStatus->hide();
    hide();
}

TSetupTestOptions TBuildResult::Options() const
{
    TSetupTestOptions options;
    options.SetupFile = m_setup;
    options.Build64Bit = m_build64Bit;
    return options;
}

void TBuildResult::TestSetup()
{
    if (m_setup.isEmpty() || !btnTestSetup->isEnabled())
        return;
    auto *view = new TSetupTestView(window());
    view->Start(Options());
    view->show();
}

void TBuildResult::OpenFolder()
{
    const QString folder = QFileInfo(m_setup).absolutePath();
    if (!TDesktop::Current().OpenFolder(folder))
        TDialogs::Current().Error(
            this, buildoutput::tr("Open folder"),
            buildoutput::tr("No file manager could be started to show the folder \"%1\". Open "
                            "the folder yourself to find the setup program \"%2\" there.")
                .arg(QDir::toNativeSeparators(folder), QFileInfo(m_setup).fileName()));
}

void TBuildResult::RunSetup()
{
    if (m_setup.isEmpty())
        return;
#ifdef Q_OS_WIN
    if (!TDesktop::Current().StartProgram(QDir::toNativeSeparators(m_setup), {},
                                          QFileInfo(m_setup).absolutePath()))
        TDialogs::Current().Error(this, buildoutput::tr("Run setup"),
                                  buildoutput::tr("The setup program \"%1\" could not be started.")
                                      .arg(QDir::toNativeSeparators(m_setup)));
#else
    auto *trial = new TTrialPrefix;
    m_trials << trial;
    lbRunStatus->setText(buildoutput::tr("Preparing a throwaway wine prefix for the setup..."));
    lbRunStatus->show();
    connect(trial, &TTrialPrefix::Started, this, [this, trial] {
        QStringList lines{
            buildoutput::tr("The setup runs in a throwaway wine prefix, cut off from your files: "
                            "%1. It stays until KeldoCreator closes.")
                .arg(trial->PrefixFolder())};
        lines << trial->Notes();
        lbRunStatus->setText(lines.join(u'\n'));
    });
    connect(trial, &TTrialPrefix::Failed, this, [this](const QString &reason) {
        lbRunStatus->setText(reason);
        TDialogs::Current().Error(this, buildoutput::tr("Run setup"),
                                  buildoutput::tr("The setup program \"%1\" could not be started. "
                                                  "%2")
                                      .arg(QDir::toNativeSeparators(m_setup), reason));
    });
    trial->Start(Options());
#endif
}
