#pragma once

// The window of a setup test: which step the test is at while it runs, then the report of what
// the setup did in the throwaway wine prefix. It belongs to no build: the wizard stays usable
// while a test runs, and several tests may be open side by side.

#include "sandbox/SetupTest.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TSetupTestView : public QDialog
{
    Q_OBJECT

public:
    explicit TSetupTestView(QWidget *parent = nullptr);

    // Starts the test; the view shows its steps and then its report.
    void Start(const TSetupTestOptions &options);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void ShowProgress(const TSetupTestProgress &progress);
    void ShowReport(const TSetupTestReport &report);
    void StopOrClose();

    TSetupTest *m_test = nullptr;
    QLabel *lbVerdict = nullptr;
    QLabel *lbTestStep = nullptr;
    QProgressBar *pbTestProgress = nullptr;
    QPlainTextEdit *memReport = nullptr;
    QPushButton *btnStopTest = nullptr;
    QPushButton *btnCloseTest = nullptr;
    bool m_closeWhenStopped = false;
};
