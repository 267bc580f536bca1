#pragma once

#include "keldo_creator_step.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The second step: which extra pages the installer shows (licence, information text, user
// information).
class TfrmOptionalSteps : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    explicit TfrmOptionalSteps(QWidget *owner);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override {}
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::OptionalStepsKeys; }

private:
    void cbLicenseChange();
    void cbInformationChange();
    void btnSelectLicenseClick();
    void btnSelectInformationClick();
    QString PickTextFile(const QString &current);

    QCheckBox *cbLicense;
    QLineEdit *edLicense;
    QPushButton *btnSelectLicense;
    QCheckBox *cbInformation;
    QLineEdit *edInformation;
    QPushButton *btnSelectInformation;
    QCheckBox *cbUserInformation;
};
