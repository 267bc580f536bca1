/*
 * Runs one setup test in a dialog: Start hands the options to the test object, whose Progress
 * signals update the step line and bar until Finished swaps them for the report. The Close button,
 * Escape and the window's own close button all end in StopOrClose. While the test runs, that only
 * asks it to stop and sets a flag; ShowReport reads the flag and closes the window once the test
 * has finished.
 */
#include "ui/setup_test_view.h"

#include "ui/colours.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class setup_test_view
{
    Q_DECLARE_TR_FUNCTIONS(setup_test_view)
};

TSetupTestView::TSetupTestView(QWidget *parent)
    : QDialog(parent)
    , m_test(new TSetupTest(this))
    , lbVerdict(new QLabel(this))
    , lbTestStep(new QLabel(this))
    , pbTestProgress(new QProgressBar(this))
    , memReport(new QPlainTextEdit(this))
    , btnStopTest(new QPushButton(setup_test_view::tr("S&top"), this))
    , btnCloseTest(new QPushButton(setup_test_view::tr("Close"), this))
{
    setObjectName(QStringLiteral("frmSetupTest"));
    // The dialog deletes itself on closing, so it must be created with new, and a pointer kept to
    // it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    lbVerdict->setObjectName(QStringLiteral("lbVerdict"));
    lbTestStep->setObjectName(QStringLiteral("lbTestStep"));
    pbTestProgress->setObjectName(QStringLiteral("pbTestProgress"));
    memReport->setObjectName(QStringLiteral("memReport"));
    btnStopTest->setObjectName(QStringLiteral("btnStopTest"));
    btnCloseTest->setObjectName(QStringLiteral("btnCloseTest"));

    QFont bold = lbVerdict->font();
    bold.setBold(true);
    lbVerdict->setFont(bold);
    lbVerdict->setWordWrap(true);
    lbVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = lbVerdict->palette();
    palette.setColor(QPalette::WindowText, Colour::DarkBlue);
    lbVerdict->setPalette(palette);
    memReport->setReadOnly(true);
    memReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The notes are sentences; a long registry path may wrap as well.
    memReport->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memReport->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStopTest);
    buttons->addWidget(btnCloseTest);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbVerdict);
    layout->addWidget(lbTestStep);
    layout->addWidget(pbTestProgress);
    layout->addWidget(memReport, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    connect(m_test, &TSetupTest::Progress, this, &TSetupTestView::ShowProgress);
    connect(m_test, &TSetupTest::Finished, this, &TSetupTestView::ShowReport);
    // Stop goes straight to the test without setting m_closeWhenStopped, so the window stays open
    // for the report.
    connect(btnStopTest, &QPushButton::clicked, m_test, &TSetupTest::RequestStop);
    connect(btnCloseTest, &QPushButton::clicked, this, &TSetupTestView::StopOrClose);
}

void TSetupTestView::Start(const TSetupTestOptions &options)
{
    setWindowTitle(setup_test_view::tr("Test of %1").arg(QFileInfo(options.SetupFile).fileName()));
    lbVerdict->setText(setup_test_view::tr(
        "The setup is being tried in a throwaway wine prefix, cut off from your files: installed "
        "silently, then uninstalled, and the prefix looked at before, between and after."));
    lbTestStep->setText(setup_test_view::tr("Preparing..."));
    // An empty range makes the bar show a busy indicator until the first Progress gives the number
    // of steps.
    pbTestProgress->setRange(0, 0);
    btnStopTest->setEnabled(true);
    btnStopTest->setFocus();
    m_test->Start(options);
}

void TSetupTestView::ShowProgress(const TSetupTestProgress &progress)
{
    // Index counts from 0: with Index 0 and Count 4 the label reads "Step 1 of 4" and the bar
    // stands at 0, as it counts the steps already done. The step's text is filled in last, so a
    // "%1" inside it is left alone.
    lbTestStep->setText(setup_test_view::tr("Step %1 of %2: %3")
                            .arg(progress.Index + 1)
                            .arg(progress.Count)
                            .arg(progress.Step));
    pbTestProgress->setRange(0, progress.Count);
    pbTestProgress->setValue(progress.Index);
}

void TSetupTestView::ShowReport(const TSetupTestReport &report)
{
    lbVerdict->setText(report.Verdict);
    lbTestStep->hide();
    pbTestProgress->hide();
    btnStopTest->setEnabled(false);
    memReport->setPlainText(report.Text());
    memReport->show();
    btnCloseTest->setFocus();
    if (m_closeWhenStopped)
        done(QDialog::Rejected);
}

void TSetupTestView::StopOrClose()
{
    if (!m_test->IsRunning()) {
        // As close() does, this deletes the view.
        done(QDialog::Rejected);
        return;
    }
    // The prefix and its programs go before the window does.
    m_closeWhenStopped = true;
    lbTestStep->setText(setup_test_view::tr("Stopping the test..."));
    // Asked for last, so that the flag is already set even if Finished arrives during this call.
    m_test->RequestStop();
}

// QDialog calls this on Escape; its own version would close at once. StopOrClose ends with done(),
// as calling reject() there would recurse.
void TSetupTestView::reject()
{
    StopOrClose();
}

void TSetupTestView::closeEvent(QCloseEvent *event)
{
    if (m_test->IsRunning()) {
        // Ignoring the event keeps the window open until ShowReport closes it.
        event->ignore();
        StopOrClose();
        return;
    }
    event->accept();
}
