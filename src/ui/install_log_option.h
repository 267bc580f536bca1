#pragma once

#include "ui/option_group.h"

class QComboBox;
class QLabel;

// Whether the setup writes a log of what it did, for the person installing to keep or send.
class TInstallLogOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TInstallLogOption(QWidget *parent);

    QStringList ValueKeys() const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &) override { return {}; }
    void RecheckShownProblems(const TOptionContext &) override {}

private:
    QLabel *lblInstallLog;
    QComboBox *cbInstallLog;
};
