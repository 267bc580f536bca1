#pragma once

#include "ui/option_group.h"

class QComboBox;
class QLabel;

// The oldest Windows the setup starts on.
class TWindowsVersionOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TWindowsVersionOption(QWidget *parent);

    QStringList ValueKeys() const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &) override { return {}; }
    void RecheckShownProblems(const TOptionContext &) override {}

private:
    QLabel *lblMinWindows;
    QComboBox *cbMinWindows;
};
