#pragma once

#include "keldo_creator_step.h"

class QCheckBox;
class QLabel;
class TLabeledEdit;

// The first step: company, software name, version and, optionally, three internet addresses.
class TfrmGeneral : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    explicit TfrmGeneral(QWidget *owner);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override;
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::GeneralKeys; }

    // Whether the software name's label shows the name as missing.
    bool SoftwareNameMarkedMissing() const;

private:
    void leSoftwareNameChange();
    void cbAdditionalInfoClick();
    void MarkSoftwareNameMissing(bool missing);
    static QString FieldProblem(const TLabeledEdit *field);

    QLabel *m_heading;
    TLabeledEdit *leCompanyName;
    TLabeledEdit *leSoftwareName;
    TLabeledEdit *leVersion;
    QCheckBox *cbAdditionalInfo;
    TLabeledEdit *leInternetAddress;
    TLabeledEdit *leSupportUrl;
    TLabeledEdit *leUpdateUrl;
};

// Removes leading and trailing characters with codes 0 to 32, as the stored values want.
QString TrimmedValue(const QString &text);
