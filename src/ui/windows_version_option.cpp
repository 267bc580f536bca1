/*
 * Fills in the description of a single choice and returns the TChoiceOption made from it. The
 * entries follow the model's list of versions, so a version added there appears here without an
 * edit.
 */
#include "ui/windows_version_option.h"

#include "ui/choice_option.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QCoreApplication>

// The translation context of this unit's texts.
class windows_version_option
{
    Q_DECLARE_TR_FUNCTIONS(windows_version_option)
};

TOptionGroup *CreateWindowsVersionOption(QWidget *parent)
{
    TChoiceOption::TDescription option;
    option.Key = Key::SETUP_MIN_WINDOWS;
    option.Name = QStringLiteral("MinWindows");
    option.Caption = windows_version_option::tr("&Oldest Windows:");
    option.ToolTip = windows_version_option::tr(
        "On an older Windows the setup stops before anything else, with a message; a silent "
        "run ends with exit code 1150.");
    option.Entries << TChoiceOption::TEntry{windows_version_option::tr("Any (no check)"),
                                            QString()};
    // The version is both the stored value and the argument of the translated text: "10" would
    // show as "Windows 10" and be stored as "10".
    for (const QString &version : MinimumWindows::All)
        option.Entries << TChoiceOption::TEntry{
            windows_version_option::tr("Windows %1").arg(version), version};
    return new TChoiceOption(parent, option);
}
