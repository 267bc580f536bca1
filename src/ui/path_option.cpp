/*
 * Edits one project value, the folder to put on PATH, as a tick box and an editable list of
 * folders. An empty value and an unticked box stand for one another: loading derives the tick from
 * the value, and saving writes an empty string while the box is off. The full check and the live
 * recheck share one method for the folder's reason. The list is filled again at loading and when
 * the install files change, with the folder on show carried over.
 */
#include "ui/path_option.h"

#include "ui/association_editor.h"
#include "ui/problem_label.h"

#include "model/PathOption.h"
#include "model/ProjectVocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>

// The translation context of this unit's texts.
class path_option
{
    Q_DECLARE_TR_FUNCTIONS(path_option)
};

namespace {

const QString DefaultFolder = QStringLiteral("$INSTDIR");

} // namespace

TPathOption::TPathOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grPath"));
    cbPath = new QCheckBox(path_option::tr("Add to PA&TH:"), this);
    cbPath->setObjectName(QStringLiteral("cbPath"));
    cbPath->setToolTip(path_option::tr(
        "The setup adds the folder to PATH, for all users or for the user alone as it installs, "
        "so that its programs start by name from a command prompt; the uninstaller takes out "
        "exactly that entry again. A folder that is on PATH already stays as it is."));
    cbPathFolder = new QComboBox(this);
    cbPathFolder->setObjectName(QStringLiteral("cbPathFolder"));
    cbPathFolder->setEditable(true);
    cbPathFolder->setInsertPolicy(QComboBox::NoInsert);
    cbPathFolder->setAccessibleName(path_option::tr("Folder to add to PATH"));
    // Matches the box, which starts unticked; from then on its toggled signal keeps the two in
    // step.
    cbPathFolder->setEnabled(false);
    LetChoiceShrink(cbPathFolder);
    lbPathFolderProblem =
        CreateProblemLabel(QStringLiteral("lbPathFolderProblem"), this, cbPathFolder);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(cbPath, 0, 0);
    grid->addWidget(cbPathFolder, 0, 1);
    grid->addWidget(lbPathFolderProblem, 1, 1);
    grid->setColumnStretch(1, 1);

    connect(cbPath, &QCheckBox::toggled, cbPathFolder, &QWidget::setEnabled);
    connect(cbPath, &QCheckBox::toggled, this, &TOptionGroup::FieldChanged);
    connect(cbPathFolder, &QComboBox::editTextChanged, this, &TOptionGroup::FieldChanged);
}

QStringList TPathOption::ValueKeys() const
{
    return {Key::SETUP_PATH};
}

void TPathOption::ValuesToControls(const TNameValueList &values, const TOptionContext &context)
{
    const QString folder = values.Value(Key::SETUP_PATH);
    // Loading is no change by the user, so the box stays silent. That also mutes the connection
    // that enables the folder, hence the explicit setEnabled below.
    const QSignalBlocker blocker(cbPath);
    cbPath->setChecked(!folder.isEmpty());
    cbPathFolder->setEnabled(!folder.isEmpty());
    // Without a stored folder the list still shows $INSTDIR, so that ticking the box starts from a
    // usable folder; it is not saved while the box is off.
    FillChoices(context, folder.isEmpty() ? DefaultFolder : folder);
    ShowProblem(lbPathFolderProblem, {});
}

TOptionGroup::TValues TPathOption::ControlsToValues() const
{
    return {{Key::SETUP_PATH, cbPath->isChecked() ? cbPathFolder->currentText() : QString()}};
}

QString TPathOption::FolderProblem(const TOptionContext &context) const
{
    if (!cbPath->isChecked())
        return {};
    const QString folder = cbPathFolder->currentText();
    if (folder.isEmpty())
        return path_option::tr("Enter or choose the folder to add to PATH, such as $INSTDIR\\bin; "
                               "or untick the box.");
    return PathOption::FolderProblem(folder, context.Check.Names);
}

QStringList TPathOption::CheckValues(const TOptionContext &context)
{
    const QString problem = FolderProblem(context);
    ShowProblem(lbPathFolderProblem, problem);
    QStringList lines;
    // A reason of two lines gives two entries, both led by the key; an empty reason gives none,
    // which means the value is accepted.
    for (const QString &line : problem.split(u'\n', Qt::SkipEmptyParts))
        lines << Key::SETUP_PATH + QStringLiteral(": ") + line;
    return lines;
}

void TPathOption::RecheckShownProblems(const TOptionContext &context)
{
    // isHidden tells whether the label itself was hidden, so a reason on a page that is not in
    // front still counts as shown.
    if (!lbPathFolderProblem->isHidden())
        ShowProblem(lbPathFolderProblem, FolderProblem(context));
}

void TPathOption::InstallFilesChanged(const TOptionContext &context)
{
    FillChoices(context, cbPathFolder->currentText());
}

void TPathOption::FillChoices(const TOptionContext &context, const QString &folder)
{
    const QStringList choices =
        PathOption::FolderChoices(context.InstalledPaths, context.Check.Names);
    // Clearing and filling change the edit text, which would otherwise be reported as a change of
    // the field.
    const QSignalBlocker blocker(cbPathFolder);
    cbPathFolder->clear();
    cbPathFolder->addItems(choices);
    // A folder that is no choice (typed, or its files gone) is shown as it is.
    const int index = int(choices.indexOf(folder));
    // The match is exact, case included: with $INSTDIR\bin among the choices, $INSTDIR\Bin gives
    // -1 and stays as typed.
    if (index >= 0)
        cbPathFolder->setCurrentIndex(index);
    else
        cbPathFolder->setEditText(folder);
}
