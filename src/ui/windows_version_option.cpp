#include "ui/windows_version_option.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

// The translation context of this unit's texts.
class windows_version_option
{
    Q_DECLARE_TR_FUNCTIONS(windows_version_option)
};

TWindowsVersionOption::TWindowsVersionOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grWindowsVersion"));
    cbMinWindows = new QComboBox(this);
    cbMinWindows->setObjectName(QStringLiteral("cbMinWindows"));
    cbMinWindows->addItem(windows_version_option::tr("Any (no check)"), QString());
    for (const QString &version : MinimumWindows::All)
        cbMinWindows->addItem(windows_version_option::tr("Windows %1").arg(version), version);
    cbMinWindows->setToolTip(windows_version_option::tr(
        "On an older Windows the setup stops before anything else, with a message; a silent "
        "run ends with exit code 1150."));
    lblMinWindows = new QLabel(windows_version_option::tr("&Oldest Windows:"), this);
    lblMinWindows->setObjectName(QStringLiteral("lblMinWindows"));
    lblMinWindows->setBuddy(cbMinWindows);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lblMinWindows);
    row->addWidget(cbMinWindows);
    row->addStretch(1);
    connect(cbMinWindows, &QComboBox::currentIndexChanged, this, &TOptionGroup::FieldChanged);
}

QStringList TWindowsVersionOption::ValueKeys() const
{
    return {Key::SETUP_MIN_WINDOWS};
}

void TWindowsVersionOption::ValuesToControls(const TNameValueList &values, const TOptionContext &)
{
    // No check, the default, stands first: an unknown word shows as it.
    cbMinWindows->setCurrentIndex(
        std::max(0, cbMinWindows->findData(values.Value(Key::SETUP_MIN_WINDOWS))));
}

TOptionGroup::TValues TWindowsVersionOption::ControlsToValues() const
{
    return {{Key::SETUP_MIN_WINDOWS, cbMinWindows->currentData().toString()}};
}
