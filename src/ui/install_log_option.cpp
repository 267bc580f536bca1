/*
 * Builds the option group that decides when a setup keeps an install log, by filling in one
 * description with key, caption, tooltip and entries and handing it to a new TChoiceOption.
 */
#include "ui/install_log_option.h"

#include "ui/choice_option.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QCoreApplication>

// The translation context of this unit's texts.
class install_log_option
{
    Q_DECLARE_TR_FUNCTIONS(install_log_option)
};

TOptionGroup *CreateInstallLogOption(QWidget *parent)
{
    TChoiceOption::TDescription option;
    option.Key = Key::SETUP_INSTALL_LOG;
    option.Name = QStringLiteral("InstallLog");
    option.Caption = install_log_option::tr("Install &log:");
    option.ToolTip = install_log_option::tr(
        "The log lists each file, folder, shortcut and registry value the setup wrote, each "
        "check with its result, and how the setup ended.");
    // The captions go through tr and change with the language of the interface; the second member
    // of each pair does not.
    option.Entries = {
        {install_log_option::tr("None"), QString()},
        {install_log_option::tr("When asked for with /LOG=file"), InstallLog::SWITCH},
        {install_log_option::tr("Always, beside the uninstaller as well"), InstallLog::ALWAYS}};
    return new TChoiceOption(parent, option);
}
