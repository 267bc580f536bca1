#pragma once

#include "ui/keldo_creator_step.h"

class QCheckBox;
class QLabel;
class TLabeledEdit;

// The step for the product: company, software name, version and, optionally, three internet
// addresses.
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
    // The page's controls; the window may have them made after its first frame.
    void CreateControls();
    void cbAdditionalInfoClick();
    void MarkSoftwareNameMissing(bool missing);
    // The fields with their keys, in page order.
    QList<std::pair<QString, TLabeledEdit *>> Fields() const;
    // Why the value cannot be stored under the key, in the project as the context knows it.
    QString ValueProblem(const QString &key, const QString &value,
                         const ValueCheck::TContext &context) const;
    // Shows under each field what is wrong with what it holds now. A value may refer to another
    // field's, so every field is judged again when one changes; the software name waits for a
    // first character, so that a fresh page does not open with a complaint.
    void RecheckFields();

    QLabel *m_heading = nullptr;
    TLabeledEdit *leCompanyName = nullptr;
    TLabeledEdit *leSoftwareName = nullptr;
    TLabeledEdit *leVersion = nullptr;
    QCheckBox *cbAdditionalInfo = nullptr;
    TLabeledEdit *leInternetAddress = nullptr;
    TLabeledEdit *leSupportUrl = nullptr;
    TLabeledEdit *leUpdateUrl = nullptr;
};

// Removes leading and trailing characters with codes 0 to 32, as the stored values want.
QString TrimmedValue(const QString &text);
