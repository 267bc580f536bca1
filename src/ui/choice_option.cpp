/*
 * Shows one setup option as a captioned combo box and moves its value between the value list,
 * under the option's key, and the entry's item data.
 */
#include "ui/choice_option.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

TChoiceOption::TChoiceOption(QWidget *parent, const TDescription &option)
    : TOptionGroup(parent)
    , m_key(option.Key)
{
    setObjectName(QStringLiteral("gr") + option.Name);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("cb") + option.Name);
    for (const TEntry &entry : option.Entries)
        m_choice->addItem(entry.Text, entry.Value);
    m_choice->setToolTip(option.ToolTip);
    m_caption = new QLabel(option.Caption, this);
    m_caption->setObjectName(QStringLiteral("lbl") + option.Name);
    m_caption->setBuddy(m_choice);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_caption);
    row->addWidget(m_choice);
    row->addStretch(1);
    // Connected only after the entries are in: adding the first one already changes the current
    // index, which would announce an edit the user never made.
    connect(m_choice, &QComboBox::currentIndexChanged, this, &TOptionGroup::FieldChanged);
}

void TChoiceOption::ValuesToControls(const TNameValueList &values, const TOptionContext &)
{
    // findData gives -1 for a value no entry has; max turns that into 0, the first entry, whose
    // value ControlsToValues then answers.
    m_choice->setCurrentIndex(std::max(0, m_choice->findData(values.Value(m_key))));
}

TOptionGroup::TValues TChoiceOption::ControlsToValues() const
{
    return {{m_key, m_choice->currentData().toString()}};
}
