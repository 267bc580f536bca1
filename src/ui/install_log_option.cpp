#include "ui/install_log_option.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

// The translation context of this unit's texts.
class install_log_option
{
    Q_DECLARE_TR_FUNCTIONS(install_log_option)
};

TInstallLogOption::TInstallLogOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grInstallLog"));
    cbInstallLog = new QComboBox(this);
    cbInstallLog->setObjectName(QStringLiteral("cbInstallLog"));
    cbInstallLog->addItem(install_log_option::tr("None"), QString());
    cbInstallLog->addItem(install_log_option::tr("When asked for with /LOG=file"),
                          InstallLog::SWITCH);
    cbInstallLog->addItem(install_log_option::tr("Always, beside the uninstaller as well"),
                          InstallLog::ALWAYS);
    cbInstallLog->setToolTip(install_log_option::tr(
        "The log lists each file, folder, shortcut and registry value the setup wrote, each "
        "check with its result, and how the setup ended."));
    lblInstallLog = new QLabel(install_log_option::tr("Install &log:"), this);
    lblInstallLog->setObjectName(QStringLiteral("lblInstallLog"));
    lblInstallLog->setBuddy(cbInstallLog);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lblInstallLog);
    row->addWidget(cbInstallLog);
    row->addStretch(1);
    connect(cbInstallLog, &QComboBox::currentIndexChanged, this, &TOptionGroup::FieldChanged);
}

QStringList TInstallLogOption::ValueKeys() const
{
    return {Key::SETUP_INSTALL_LOG};
}

void TInstallLogOption::ValuesToControls(const TNameValueList &values, const TOptionContext &)
{
    // No log, the default, stands first: an unknown word shows as it.
    cbInstallLog->setCurrentIndex(
        std::max(0, cbInstallLog->findData(values.Value(Key::SETUP_INSTALL_LOG))));
}

TOptionGroup::TValues TInstallLogOption::ControlsToValues() const
{
    return {{Key::SETUP_INSTALL_LOG, cbInstallLog->currentData().toString()}};
}
