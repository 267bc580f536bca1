#pragma once

#include "ui/option_group.h"

class QComboBox;
class QLabel;

// A setup option that is one choice from a list, on a row of its own: its first entry, the
// default, is the empty value, and a value the list does not know shows as that entry.
class TChoiceOption : public TOptionGroup
{
    Q_OBJECT

public:
    struct TEntry
    {
        QString Text;
        QString Value;
    };
    struct TDescription
    {
        QString Key;
        QString Name; // the objects' names: gr<Name>, lbl<Name>, cb<Name>
        QString Caption;
        QString ToolTip;
        QList<TEntry> Entries;
    };

    TChoiceOption(QWidget *parent, const TDescription &option);

    QStringList ValueKeys() const override { return {m_key}; }
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &) override { return {}; }
    void RecheckShownProblems(const TOptionContext &) override {}

private:
    QString m_key;
    QLabel *m_caption;
    QComboBox *m_choice;
};
