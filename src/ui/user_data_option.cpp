/*
 * Lets the user edit a list of folders that the project keeps in one value. The rows of the list
 * widget are the only store: loading fills them, and saving and checking read them back through
 * Folders(). The field below mirrors the current row; typing writes straight into that row, and a
 * change of row reloads the field. Edits by the user emit FieldChanged, while loading blocks the
 * list's signals and refreshes the field itself.
 */
#include "ui/user_data_option.h"
#include "ui/problem_label.h"

#include "model/ProjectVocabulary.h"
#include "model/UserDataChecks.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The translation context of this unit's texts.
class user_data_option
{
    Q_DECLARE_TR_FUNCTIONS(user_data_option)
};

namespace {

// What a new row offers: the usual places of a program's settings, each once.
const QStringList Suggested{QStringLiteral("$APPDATA\\${GEN_SOFTWARE}"),
                            QStringLiteral("$LOCALAPPDATA\\${GEN_SOFTWARE}")};

} // namespace

TUserDataOption::TUserDataOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grUserData"));
    const QString explained = user_data_option::tr(
        "The uninstaller offers \"Also remove my settings and data\", unticked; when ticked it "
        "removes these folders of the user who runs it. A silent uninstall removes them only "
        "with /REMOVEUSERDATA, and an upgrade never does.");

    lbUserData = new QListWidget(this);
    lbUserData->setObjectName(QStringLiteral("lbUserData"));
    lbUserData->setToolTip(explained);
    // Three rows are enough to see what is there; the Machine tab has other groups to show.
    lbUserData->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each row gets the font's height plus 4 pixels, and the frame counts twice, for top and
    // bottom: a font height of 16 and a frame of 1 give 3 * 20 + 2 = 62.
    lbUserData->setFixedHeight(3 * (lbUserData->fontMetrics().height() + 4) +
                               2 * lbUserData->frameWidth());
    // The page's other options hold the common letters: "q" and the signs below are free.
    lblUserData = new QLabel(user_data_option::tr("User &data, removed on request:"), this);
    lblUserData->setObjectName(QStringLiteral("lblUserData"));
    lblUserData->setBuddy(lbUserData);
    lblUserData->setToolTip(explained);

    btnAddUserData = new QPushButton(user_data_option::tr("&+"), this);
    btnAddUserData->setObjectName(QStringLiteral("btnAddUserData"));
    btnAddUserData->setToolTip(user_data_option::tr("Add a folder"));
    btnAddUserData->setAccessibleName(btnAddUserData->toolTip());
    btnRemoveUserData = new QPushButton(user_data_option::tr("&-"), this);
    btnRemoveUserData->setObjectName(QStringLiteral("btnRemoveUserData"));
    btnRemoveUserData->setToolTip(user_data_option::tr("Remove the selected folder"));
    btnRemoveUserData->setAccessibleName(btnRemoveUserData->toolTip());
    // The width follows the height hint, which keeps these one-sign buttons narrow: a hint of 24
    // gives 32.
    for (QPushButton *button : {btnAddUserData, btnRemoveUserData})
        button->setFixedWidth(button->sizeHint().height() + 8);

    edUserDataFolder = new QLineEdit(this);
    edUserDataFolder->setObjectName(QStringLiteral("edUserDataFolder"));
    edUserDataFolder->setPlaceholderText(Suggested.first());
    edUserDataFolder->setToolTip(
        user_data_option::tr("A folder of your program's own below %1; it may name the "
                             "software as ${GEN_SOFTWARE}.")
            .arg(UserData::Roots().join(QStringLiteral(", "))));
    // The field edits the selected row; the list's caption names both.
    edUserDataFolder->setAccessibleName(user_data_option::tr("Folder"));
    lbUserDataProblem = CreateProblemLabel(QStringLiteral("lbUserDataProblem"), this, lbUserData);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblUserData, 0, 0, Qt::AlignTop);
    // The list spans three grid rows: the buttons stand beside the first two, and the third, the
    // only one with a stretch, takes the height that is left.
    grid->addWidget(lbUserData, 0, 1, 3, 1);
    grid->addWidget(btnAddUserData, 0, 2, Qt::AlignTop);
    grid->addWidget(btnRemoveUserData, 1, 2, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    grid->addWidget(edUserDataFolder, 3, 1);
    grid->addWidget(lbUserDataProblem, 4, 1, 1, 2);

    connect(btnAddUserData, &QPushButton::clicked, this, &TUserDataOption::AddFolder);
    connect(btnRemoveUserData, &QPushButton::clicked, this, &TUserDataOption::RemoveFolder);
    connect(lbUserData, &QListWidget::currentRowChanged, this, &TUserDataOption::ShowCurrentFolder);
    // textEdited comes from typing and not from setText, so loading a row into the field neither
    // writes back nor reports a change.
    connect(edUserDataFolder, &QLineEdit::textEdited, this, &TUserDataOption::FolderEdited);
    connect(edUserDataFolder, &QLineEdit::editingFinished, this, &TUserDataOption::FolderFinished);
    // There is no row yet, so this empties and disables the field and disables the remove button.
    ShowCurrentFolder();
}

QStringList TUserDataOption::ValueKeys() const
{
    return {Key::SETUP_USER_DATA};
}

void TUserDataOption::ValuesToControls(const TNameValueList &values, const TOptionContext &)
{
    {
        // Filling the list would otherwise run ShowCurrentFolder through currentRowChanged while
        // the rows are still changing; the call after this block does it once. An empty list gets
        // row -1, which means no current row.
        const QSignalBlocker blocker(lbUserData);
        lbUserData->clear();
        lbUserData->addItems(UserData::Folders(values.Value(Key::SETUP_USER_DATA)));
        lbUserData->setCurrentRow(lbUserData->count() > 0 ? 0 : -1);
    }
    // A problem found in the previous values says nothing about the ones just loaded.
    ShowProblem(lbUserDataProblem, {});
    ShowCurrentFolder();
}

TOptionGroup::TValues TUserDataOption::ControlsToValues() const
{
    return {{Key::SETUP_USER_DATA, UserData::Value(Folders())}};
}

// The label shows the bare problems, one to a line; the returned lines carry the key and a colon
// in front, so that they can be told apart from those of other options.
QStringList TUserDataOption::CheckValues(const TOptionContext &context)
{
    const QStringList problems = UserData::ListProblems(Folders(), context.Check);
    ShowProblem(lbUserDataProblem, problems.join(u'\n'));
    QStringList lines;
    for (const QString &problem : problems)
        lines << Key::SETUP_USER_DATA + QStringLiteral(": ") + problem;
    return lines;
}

// Only a problem already on show is brought up to date; the first one appears through CheckValues.
// isHidden asks about the label itself, so one on a page that is not in front still counts as
// shown.
void TUserDataOption::RecheckShownProblems(const TOptionContext &context)
{
    if (!lbUserDataProblem->isHidden())
        ShowProblem(lbUserDataProblem,
                    UserData::ListProblems(Folders(), context.Check).join(u'\n'));
}

QStringList TUserDataOption::Folders() const
{
    QStringList folders;
    for (int i = 0; i < lbUserData->count(); ++i)
        folders << lbUserData->item(i)->text();
    return folders;
}

// The new row takes the first suggestion that is not listed yet, compared without regard to case
// as Windows treats folder names. With only the $APPDATA one present it gets the $LOCALAPPDATA
// one; with both present it starts empty.
void TUserDataOption::AddFolder()
{
    const QStringList folders = Folders();
    QString folder;
    for (const QString &suggested : Suggested) {
        if (!folders.contains(suggested, Qt::CaseInsensitive)) {
            folder = suggested;
            break;
        }
    }
    lbUserData->addItem(folder);
    // Making the row current loads and enables the field through currentRowChanged. This has to
    // come before setFocus, because a disabled field takes no focus.
    lbUserData->setCurrentRow(lbUserData->count() - 1);
    edUserDataFolder->setFocus(Qt::OtherFocusReason);
    edUserDataFolder->selectAll();
    emit FieldChanged();
}

void TUserDataOption::RemoveFolder()
{
    const int row = lbUserData->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete lbUserData->takeItem(row);
    // Loads the field from the row that is current after the removal; when the last row has gone,
    // the field is emptied and disabled.
    ShowCurrentFolder();
    emit FieldChanged();
}

void TUserDataOption::ShowCurrentFolder()
{
    const QListWidgetItem *item = lbUserData->currentItem();
    // setText also resets the field's modified flag, by which FolderFinished tells typed text from
    // loaded text.
    edUserDataFolder->setText(item ? item->text() : QString());
    edUserDataFolder->setEnabled(item != nullptr);
    btnRemoveUserData->setEnabled(item != nullptr);
}

void TUserDataOption::FolderEdited(const QString &text)
{
    if (QListWidgetItem *item = lbUserData->currentItem()) {
        item->setText(text);
        emit FieldChanged();
    }
}

void TUserDataOption::FolderFinished()
{
    // The same folder is always written the same way, so that naming it twice shows.
    // Only what the user typed: a loaded value stays as it came.
    if (!edUserDataFolder->isModified())
        return;
    const QString typed = edUserDataFolder->text();
    const QString normalised = ValueCheck::NormalisedTargetFolder(typed);
    if (normalised != typed) {
        // setText emits no textEdited, so the row has to be updated by a direct call. The modified
        // flag is reset as well, and a second editingFinished, such as losing focus after Enter,
        // returns early.
        edUserDataFolder->setText(normalised);
        FolderEdited(normalised);
    }
}
