#pragma once

#include "ui/keldo_creator_step.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The step for the extra pages the installer shows (licence, information text, user
// information).
class TfrmOptionalSteps : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    explicit TfrmOptionalSteps(QWidget *owner);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override;
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::OptionalStepsKeys; }

private:
    // The page's controls; the window may have them made after its first frame.
    void CreateControls();
    void cbLicenseChange();
    void cbInformationChange();
    void btnSelectLicenseClick();
    void btnSelectInformationClick();
    QString PickTextFile(const QString &current);
    // Why the page of the box cannot be built from the file in the field; empty when it can or
    // when the box is not ticked.
    QString FileProblem(const QCheckBox *box, const QLineEdit *field) const;
    // Shows at once why the field's file cannot be used, or hides the reason.
    void ShowFileProblem(const QLineEdit *field);
    // Once a reason is shown, it follows the user's changes, and goes when the problem does.
    void RecheckShownProblems();

    QCheckBox *cbLicense = nullptr;
    QLineEdit *edLicense = nullptr;
    QPushButton *btnSelectLicense = nullptr;
    QLabel *lbLicenseProblem = nullptr;
    QCheckBox *cbInformation = nullptr;
    QLineEdit *edInformation = nullptr;
    QPushButton *btnSelectInformation = nullptr;
    QLabel *lbInformationProblem = nullptr;
    QCheckBox *cbUserInformation = nullptr;
};
