/*
 * Keeps a list of programs to run before the installation, with an editor for one of them.
 * m_prerequisites is what gets checked and saved; the tree's rows mirror it by index. The editor's
 * fields hold a draft, which enters the list through Store once its checks give no reason against
 * it. The list editor object works on both through the callbacks that the constructor hands it,
 * and its report of changed entries is passed on as a change of the group. Loading replaces the
 * list and closes the editor.
 */
#include "ui/prerequisites_option.h"

#include "ui/association_editor.h"
#include "ui/list_editor.h"
#include "ui/named_widgets.h"
#include "ui/problem_label.h"

#include "model/KeldoCreatorUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

using SetupOption::TPrerequisite;
namespace PrerequisiteCheck = SetupOption::PrerequisiteCheck;

// The translation context of this unit's texts.
class prerequisites_option
{
    Q_DECLARE_TR_FUNCTIONS(prerequisites_option)
};

namespace {

// The order has to match the header labels set in the constructor, which are given by position.
enum EColumn
{
    NameColumn,
    ProgramColumn,
    CheckColumn
};

} // namespace

// The widget pointers have no initial value in the class, so a widget has to be made before
// anything takes it: the list comes before its caption, and the layouts and the list editor come
// after the widgets they receive.
TPrerequisitesOption::TPrerequisitesOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grPrerequisites"));
    const TNamedWidgets named(this);

    named.Make(lbPrerequisites, "lbPrerequisites");
    named.Caption(lblPrerequisites, "lblPrerequisites",
                  prerequisites_option::tr("Programs to &run before the installation:"),
                  lbPrerequisites);
    QFont bold = font();
    bold.setBold(true);
    lblPrerequisites->setFont(bold);
    named.Make(btnAddPrerequisite, "btnAddPrerequisite");
    btnAddPrerequisite->setText(prerequisites_option::tr("&Add"));
    named.Make(btnDeletePrerequisite, "btnDeletePrerequisite");
    btnDeletePrerequisite->setText(prerequisites_option::tr("&Delete"));
    lbPrerequisites->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPrerequisites->setUniformRowHeights(true);
    lbPrerequisites->setRootIsDecorated(false);
    lbPrerequisites->setAllColumnsShowFocus(true);
    lbPrerequisites->setHeaderLabels({prerequisites_option::tr("Name"),
                                      prerequisites_option::tr("Program"),
                                      prerequisites_option::tr("Skipped when")});
    auto *deleteAction = new QAction(prerequisites_option::tr("Delete"), this);
    deleteAction->setObjectName(QStringLiteral("miDeletePrerequisite"));
    named.Problem(lbPrerequisitesProblem, "lbPrerequisitesProblem", lbPrerequisites);

    named.Make(cbPrerequisiteProgram, "cbPrerequisiteProgram");
    named.Caption(lblPrerequisiteProgram, "lblPrerequisiteProgram",
                  prerequisites_option::tr("Pro&gram:"), cbPrerequisiteProgram);
    named.Problem(lbPrerequisiteProgramProblem, "lbPrerequisiteProgramProblem",
                  cbPrerequisiteProgram);
    named.Make(edPrerequisiteName, "edPrerequisiteName");
    named.Caption(lblPrerequisiteName, "lblPrerequisiteName", prerequisites_option::tr("Na&me:"),
                  edPrerequisiteName);
    edPrerequisiteName->setPlaceholderText(
        prerequisites_option::tr("What the setup calls it, such as Visual C++ Runtime"));
    named.Problem(lbPrerequisiteNameProblem, "lbPrerequisiteNameProblem", edPrerequisiteName);
    named.Make(edPrerequisiteArguments, "edPrerequisiteArguments");
    named.Caption(lblPrerequisiteArguments, "lblPrerequisiteArguments",
                  prerequisites_option::tr("Argumen&ts:"), edPrerequisiteArguments);
    edPrerequisiteArguments->setPlaceholderText(
        prerequisites_option::tr("What it needs to run silently, such as /install /quiet "
                                 "/norestart"));
    named.Problem(lbPrerequisiteArgumentsProblem, "lbPrerequisiteArgumentsProblem",
                  edPrerequisiteArguments);
    named.Make(cbPrerequisiteCheck, "cbPrerequisiteCheck");
    named.Caption(lblPrerequisiteCheck, "lblPrerequisiteCheck",
                  prerequisites_option::tr("&Skip it:"), cbPrerequisiteCheck);
    // The item's data, not its text, is the kind of check, and empty data means no check. This
    // item stays first because Show falls back to index 0 for a kind it does not find.
    cbPrerequisiteCheck->addItem(prerequisites_option::tr("Never: it always runs"), QString());
    cbPrerequisiteCheck->addItem(prerequisites_option::tr("When a registry value exists"),
                                 PrerequisiteCheck::REGISTRY);
    cbPrerequisiteCheck->addItem(prerequisites_option::tr("When a file or folder exists"),
                                 PrerequisiteCheck::FILE);
    named.Make(edPrerequisiteCheckPath, "edPrerequisiteCheckPath");
    // The caption stays empty here, since ShowCheckFields words it for a registry key or a file.
    named.Caption(lblPrerequisiteCheckPath, "lblPrerequisiteCheckPath", QString(),
                  edPrerequisiteCheckPath);
    named.Make(edPrerequisiteCheckValue, "edPrerequisiteCheckValue");
    named.Caption(lblPrerequisiteCheckValue, "lblPrerequisiteCheckValue",
                  prerequisites_option::tr("&Value name:"), edPrerequisiteCheckValue);
    edPrerequisiteCheckValue->setPlaceholderText(
        prerequisites_option::tr("(empty: the key's default value)"));
    // One reason serves both the path and the value name of the check; the path is the field it is
    // tied to.
    named.Problem(lbPrerequisiteCheckProblem, "lbPrerequisiteCheckProblem",
                  edPrerequisiteCheckPath);
    named.Make(cbKeepPrerequisite, "cbKeepPrerequisite");
    cbKeepPrerequisite->setText(
        prerequisites_option::tr("Keep the program &installed with the other files"));
    named.Make(btnApplyPrerequisite, "btnApplyPrerequisite");
    btnApplyPrerequisite->setText(prerequisites_option::tr("Appl&y"));
    named.Make(lblPrerequisitesHint, "lblPrerequisitesHint");
    lblPrerequisitesHint->setWordWrap(true);
    lblPrerequisitesHint->setText(prerequisites_option::tr(
        "The setup runs each one that is missing before it changes anything, and waits for it. "
        "Exit codes 0, 3010 and 1641 count as success (the last two ask for a restart); any "
        "other stops the setup with the program's name and exit code."));
    for (QComboBox *choice : {cbPrerequisiteProgram, cbPrerequisiteCheck})
        LetChoiceShrink(choice);

    // The buttons under the list: beside its caption they would widen the column that the
    // editor's reasons need.
    lblPrerequisites->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAddPrerequisite);
    buttons->addWidget(btnDeletePrerequisite);
    buttons->addStretch(1);
    auto *list = new QVBoxLayout;
    list->setSpacing(5);
    list->addWidget(lblPrerequisites);
    list->addWidget(lbPrerequisites, 1);
    list->addLayout(buttons);
    list->addWidget(lbPrerequisitesProblem);
    list->addWidget(lblPrerequisitesHint);

    auto *editor = new QGridLayout;
    editor->setHorizontalSpacing(6);
    editor->setVerticalSpacing(5);
    editor->setColumnStretch(1, 1);
    int row = 0;
    // Each of these fields takes two grid rows, its own and one for its reason, so row goes from 0
    // to 6 and the check's fields start at row 6.
    for (const auto &[label, field, reason] :
         {std::tuple<QLabel *, QWidget *, QLabel *>{lblPrerequisiteProgram, cbPrerequisiteProgram,
                                                    lbPrerequisiteProgramProblem},
          {lblPrerequisiteName, edPrerequisiteName, lbPrerequisiteNameProblem},
          {lblPrerequisiteArguments, edPrerequisiteArguments, lbPrerequisiteArgumentsProblem}}) {
        editor->addWidget(label, row, 0);
        editor->addWidget(field, row++, 1);
        editor->addWidget(reason, row++, 1);
    }
    editor->addWidget(lblPrerequisiteCheck, row, 0);
    editor->addWidget(cbPrerequisiteCheck, row++, 1);
    editor->addWidget(lblPrerequisiteCheckPath, row, 0);
    editor->addWidget(edPrerequisiteCheckPath, row++, 1);
    editor->addWidget(lblPrerequisiteCheckValue, row, 0);
    editor->addWidget(edPrerequisiteCheckValue, row++, 1);
    editor->addWidget(lbPrerequisiteCheckProblem, row++, 1);
    editor->addWidget(cbKeepPrerequisite, row++, 0, 1, 2);
    auto *apply = new QHBoxLayout;
    apply->addStretch(1);
    apply->addWidget(btnApplyPrerequisite);
    editor->addLayout(apply, row++, 0, 1, 2);
    // The row is 12 by now, the first one below the Apply button. Stretching it gathers spare
    // height there instead of between the fields.
    editor->setRowStretch(row, 1);

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(20);
    // The editor's reasons take lines of their own: it gets the width for them.
    columns->addLayout(list, 2);
    columns->addLayout(editor, 3);

    // These callbacks turn an index of the list editor into an entry of m_prerequisites. Its at()
    // needs a valid index, so tree and list have to keep the same order and length.
    TListEditor::TEntries entries;
    entries.Show = [this](int index) {
        Show(m_prerequisites.at(index));
    };
    entries.ShowReasons = [this] {
        ShowEditorProblems(EditorProblems());
    };
    entries.Store = [this](int index) {
        return Store(index);
    };
    // The row's texts are read from the list, so a new entry has to be appended by Store before
    // its row is shown.
    entries.ShowRow = [this](QTreeWidgetItem *row, int index) {
        ShowRow(row, m_prerequisites.at(index));
    };
    // Takes the entry out of the list and leaves the tree row alone.
    entries.Remove = [this](int index) {
        m_prerequisites.removeAt(index);
    };
    entries.Closed = [this] {
        Clear();
    };
    // Tells whether the draft holds work of the user's. An index equal to the list's size stands
    // for a new entry, as in Store: with three entries, index 1 is compared with the stored one
    // and index 3 with what Add proposed.
    entries.Differs = [this](int index) {
        return Edited() != (index < m_prerequisites.size() ? m_prerequisites.at(index) : m_fresh);
    };
    m_editor =
        new TListEditor(lbPrerequisites,
                        {lblPrerequisiteProgram, cbPrerequisiteProgram, lblPrerequisiteName,
                         edPrerequisiteName, lblPrerequisiteArguments, edPrerequisiteArguments,
                         lblPrerequisiteCheck, cbPrerequisiteCheck, lblPrerequisiteCheckPath,
                         edPrerequisiteCheckPath, lblPrerequisiteCheckValue,
                         edPrerequisiteCheckValue, cbKeepPrerequisite, btnApplyPrerequisite},
                        {lbPrerequisiteProgramProblem, lbPrerequisiteNameProblem,
                         lbPrerequisiteArgumentsProblem, lbPrerequisiteCheckProblem},
                        entries, this);
    m_editor->SetButtons(btnApplyPrerequisite, nullptr,
                         {cbPrerequisiteProgram, edPrerequisiteName, edPrerequisiteArguments,
                          cbPrerequisiteCheck, edPrerequisiteCheckPath, edPrerequisiteCheckValue,
                          cbKeepPrerequisite});
    m_editor->SetDelete(deleteAction, nullptr, btnDeletePrerequisite);
    for (QLineEdit *field : {edPrerequisiteName, edPrerequisiteArguments, edPrerequisiteCheckPath,
                             edPrerequisiteCheckValue})
        m_editor->RecheckOn(field, &QLineEdit::textChanged);
    m_editor->RecheckOn(cbPrerequisiteProgram, &QComboBox::currentIndexChanged);
    // The kind is not handed to RecheckOn like the other fields, because the check's fields have
    // to be switched over before the list editor hears of the change.
    connect(cbPrerequisiteCheck, &QComboBox::currentIndexChanged, this, [this] {
        ShowCheckFields();
        m_editor->FieldChanged();
    });
    // A program chosen while the name is still its own file name brings its name along.
    connect(cbPrerequisiteProgram, &QComboBox::currentIndexChanged, this, [this] {
        if (edPrerequisiteName->text().isEmpty())
            edPrerequisiteName->setText(
                QFileInfo(FileNamePart(cbPrerequisiteProgram->currentText()).toString())
                    .completeBaseName());
    });
    // The editor's fields are not connected to the group's own signal: a draft is not part of the
    // values that ControlsToValues returns until it is stored.
    connect(m_editor, &TListEditor::EntriesChanged, this, &TOptionGroup::FieldChanged);
    connect(btnAddPrerequisite, &QPushButton::clicked, this, &TPrerequisitesOption::Add);
    m_editor->Close();
    // The kind took its first item before its signal was connected, so the check's fields are
    // matched to it here.
    ShowCheckFields();
}

// Counts the open draft's program as well as the stored ones, so a file that has just been picked
// is known as referred to before Apply. The result can name a path twice, when a stored entry is
// open unchanged, and can hold an empty string, when no program is chosen.
QStringList TPrerequisitesOption::ReferredInstallFiles() const
{
    QStringList referred;
    for (const TPrerequisite &prerequisite : m_prerequisites)
        referred << prerequisite.Program;
    if (m_editor->Open())
        referred << cbPrerequisiteProgram->currentText();
    return referred;
}

QString TPrerequisitesOption::OwnTab() const
{
    return prerequisites_option::tr("Prere&quisites");
}

// The keys are numbered and their count follows the list, so they cannot be named in ValueKeys,
// which is empty; they are recognised by their form instead.
bool TPrerequisitesOption::OwnsFurtherKey(QStringView name) const
{
    return SetupOption::PrerequisiteNumber(name).has_value();
}

void TPrerequisitesOption::ValuesToControls(const TNameValueList &values,
                                            const TOptionContext &context)
{
    Q_UNUSED(context);
    m_prerequisites = SetupOption::Prerequisites(values);
    {
        // The list has been replaced already while the tree still holds the old rows. The tree's
        // signals stay off until both agree again, so that no index of an old row is applied to
        // the new list.
        const QSignalBlocker blocker(lbPrerequisites);
        lbPrerequisites->clear();
        for (const TPrerequisite &prerequisite : std::as_const(m_prerequisites))
            ShowRow(new QTreeWidgetItem(lbPrerequisites), prerequisite);
    }
    // Whatever the editor held belonged to the former values, so it is closed and not stored.
    m_editor->Close();
    ShowProblem(lbPrerequisitesProblem, {});
}

TOptionGroup::TValues TPrerequisitesOption::ControlsToValues() const
{
    TValues values;
    // Numbers start at 1 and follow the list without gaps: when the first of three entries is
    // deleted, the former second one is saved under number 1.
    for (qsizetype i = 0; i < m_prerequisites.size(); ++i)
        values.append({SetupOption::PrerequisiteKey(i + 1),
                       SetupOption::PrerequisiteValue(m_prerequisites[i])});
    return values;
}

// Checks the stored entries; an open draft is not among them.
QStringList TPrerequisitesOption::CheckValues(const TOptionContext &context)
{
    const ValueCheck::TScriptNames &names = context.Check.Names;
    const QStringList lines =
        SetupOption::PrerequisiteListProblems(m_prerequisites, context.KnownInstallFiles, names);
    ShowProblem(lbPrerequisitesProblem, lines.join(u'\n'));
    // Brings up the first refused entry, found with the same files and names as the reasons. While
    // a new entry is being added the editor stays as it is, because showing another one would take
    // the place of the draft.
    if (!lines.isEmpty() && !m_editor->Adding())
        m_editor->ShowEntry(int(SetupOption::FirstRefusedPrerequisite(
            m_prerequisites, context.KnownInstallFiles, names)));
    return lines;
}

void TPrerequisitesOption::RecheckShownProblems(const TOptionContext &context)
{
    // Unlike CheckValues, this leaves the editor alone: it runs while the user works and must not
    // jump to another entry.
    if (!lbPrerequisitesProblem->isHidden())
        ShowProblem(lbPrerequisitesProblem,
                    SetupOption::PrerequisiteListProblems(
                        m_prerequisites, context.KnownInstallFiles, context.Check.Names)
                        .join(u'\n'));
}

void TPrerequisitesOption::InstallFilesChanged(const TOptionContext &context)
{
    Q_UNUSED(context);
    // A closed editor needs no refill, since Show and Add fill the programs when they put an entry
    // into it.
    if (m_editor->Open())
        FillPrograms(cbPrerequisiteProgram->currentText());
}

void TPrerequisitesOption::ShowRow(QTreeWidgetItem *row, const TPrerequisite &prerequisite) const
{
    row->setText(NameColumn, prerequisite.Name);
    row->setText(ProgramColumn, prerequisite.Program);
    // A registry check on HKLM\Software\Demo without a value name reads "HKLM\Software\Demo :
    // (default)", and a file check shows its path alone. With no kind the path is replaced, so a
    // leftover path does not look like a check that counts.
    QString check = prerequisite.CheckPath;
    if (prerequisite.CheckKind == PrerequisiteCheck::REGISTRY)
        check += QStringLiteral(" : ") + (prerequisite.CheckValue.isEmpty()
                                              ? prerequisites_option::tr("(default)")
                                              : prerequisite.CheckValue);
    else if (prerequisite.CheckKind.isEmpty())
        check = prerequisites_option::tr("(always runs)");
    row->setText(CheckColumn, check);
    // A narrow column cuts its text, so the tooltip repeats it in full.
    for (const int column : {NameColumn, ProgramColumn, CheckColumn})
        row->setToolTip(column, row->text(column));
}

void TPrerequisitesOption::FillPrograms(const QString &keep)
{
    // Refilling is no choice by the user. With signals on, it would trigger a recheck and could
    // put a program's name into an empty name field.
    const QSignalBlocker blocker(cbPrerequisiteProgram);
    cbPrerequisiteProgram->clear();
    for (const QString &path : Context().InstalledPaths) {
        if (SetupOption::RunsAsPrerequisite(path))
            cbPrerequisiteProgram->addItem(path);
    }
    // A path that is no program of the install files (any more) is shown as it is, and
    // refused by the check.
    if (!keep.isEmpty() && cbPrerequisiteProgram->findText(keep) < 0)
        cbPrerequisiteProgram->addItem(keep);
    // An empty combo box selects the first item added to it, so "no program" has to be set as -1.
    // Otherwise the path is sure to be found: with two programs offered and a third path to keep,
    // that path was appended and gets index 2.
    cbPrerequisiteProgram->setCurrentIndex(keep.isEmpty() ? -1
                                                          : cbPrerequisiteProgram->findText(keep));
}

void TPrerequisitesOption::ShowCheckFields()
{
    const QString kind = cbPrerequisiteCheck->currentData().toString();
    const bool registry = kind == PrerequisiteCheck::REGISTRY;
    lblPrerequisiteCheckPath->setText(registry ? prerequisites_option::tr("&Key:")
                                               : prerequisites_option::tr("&File:"));
    edPrerequisiteCheckPath->setPlaceholderText(
        registry
            ? QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\VisualStudio\\14.0\\VC\\Runtimes\\x64")
            : QStringLiteral("$SYSDIR\\vcruntime140.dll"));
    // With no kind both pairs are hidden, with a file the path shows, and with a registry value
    // the path and the value name show. Hiding does not clear the text, so it is back when the
    // user returns to that kind; Edited leaves out what is hidden.
    for (QWidget *field : {static_cast<QWidget *>(lblPrerequisiteCheckPath),
                           static_cast<QWidget *>(edPrerequisiteCheckPath)})
        field->setVisible(!kind.isEmpty());
    for (QWidget *field : {static_cast<QWidget *>(lblPrerequisiteCheckValue),
                           static_cast<QWidget *>(edPrerequisiteCheckValue)})
        field->setVisible(registry);
}

void TPrerequisitesOption::Show(const TPrerequisite &prerequisite)
{
    edPrerequisiteName->setText(prerequisite.Name);
    // This fills without signals, so the name set above is not touched by the handler that follows
    // a chosen program.
    FillPrograms(prerequisite.Program);
    edPrerequisiteArguments->setText(prerequisite.Arguments);
    // A kind the page does not know shows as none, and the check refuses it.
    cbPrerequisiteCheck->setCurrentIndex(
        std::max(0, cbPrerequisiteCheck->findData(prerequisite.CheckKind)));
    edPrerequisiteCheckPath->setText(prerequisite.CheckPath);
    edPrerequisiteCheckValue->setText(prerequisite.CheckValue);
    cbKeepPrerequisite->setChecked(prerequisite.Keep);
    // Called directly because the combo box sends no signal when the new entry has the same kind
    // as the one before.
    ShowCheckFields();
}

void TPrerequisitesOption::Clear()
{
    Show({});
    // Show has offered the installed programs again; a closed editor is left with none.
    cbPrerequisiteProgram->clear();
}

// Builds an entry from the fields as they stand, without checking it. The checks, the comparison
// for unsaved work and Store all read the draft through here, so they judge the same thing that
// gets stored.
TPrerequisite TPrerequisitesOption::Edited() const
{
    TPrerequisite prerequisite;
    prerequisite.Program = cbPrerequisiteProgram->currentText();
    prerequisite.Name = edPrerequisiteName->text();
    prerequisite.Arguments = edPrerequisiteArguments->text();
    prerequisite.CheckKind = cbPrerequisiteCheck->currentData().toString();
    // Nothing of a check is kept that does not count.
    if (!prerequisite.CheckKind.isEmpty())
        prerequisite.CheckPath = edPrerequisiteCheckPath->text();
    // After a change from a registry value to a file the path is kept and the value name dropped;
    // after a change to no check both are empty.
    if (prerequisite.CheckKind == PrerequisiteCheck::REGISTRY)
        prerequisite.CheckValue = edPrerequisiteCheckValue->text();
    prerequisite.Keep = cbKeepPrerequisite->isChecked();
    return prerequisite;
}

// The entries a draft is checked against. The stored form of the entry being edited is left out,
// or it would be compared with itself.
QList<TPrerequisite> TPrerequisitesOption::Others() const
{
    QList<TPrerequisite> others = m_prerequisites;
    const int index = m_editor->SelectedIndex();
    // While adding, a selected row is not the entry in the editor, so the whole list counts.
    // Without a selection the index is negative, which removeAt does not accept.
    if (!m_editor->Adding() && index >= 0)
        others.removeAt(index);
    return others;
}

SetupOption::TPrerequisiteProblems TPrerequisitesOption::EditorProblems() const
{
    // Taken once, so that the install files and the names come from the same context.
    const TOptionContext context = Context();
    return SetupOption::PrerequisiteProblems(Edited(), context.KnownInstallFiles, Others(),
                                             context.Check.Names);
}

void TPrerequisitesOption::ShowEditorProblems(const SetupOption::TPrerequisiteProblems &problems)
{
    ShowProblem(lbPrerequisiteProgramProblem, problems.Program);
    ShowProblem(lbPrerequisiteNameProblem, problems.Name);
    ShowProblem(lbPrerequisiteArgumentsProblem, problems.Arguments);
    ShowProblem(lbPrerequisiteCheckProblem, problems.Check);
}

bool TPrerequisitesOption::Store(int index)
{
    const SetupOption::TPrerequisiteProblems problems = EditorProblems();
    // Shown even when there is no reason, which hides those of an earlier attempt. On a refusal
    // the list stays untouched and false is returned.
    ShowEditorProblems(problems);
    if (!problems.IsEmpty())
        return false;
    // With two entries, index 2 appends a third and index 1 overwrites the second; a larger index
    // than the size is not allowed.
    if (index == m_prerequisites.size())
        m_prerequisites << Edited();
    else
        m_prerequisites[index] = Edited();
    return true;
}

void TPrerequisitesOption::Add()
{
    // Comes before the fields are filled, so that what they signal belongs to a new entry and not
    // to the one selected before.
    m_editor->BeginNew();
    QString program;
    // The first suitable path in the order of the install files is proposed; if there is none,
    // program and name stay empty.
    for (const QString &path : Context().InstalledPaths) {
        if (SetupOption::RunsAsPrerequisite(path)) {
            program = path;
            break;
        }
    }
    edPrerequisiteName->clear();
    FillPrograms(program);
    // FillPrograms is silent, so the name that a choice by hand would bring is set here. Only the
    // last suffix goes: setup.x64.exe gives setup.x64.
    if (!program.isEmpty())
        edPrerequisiteName->setText(QFileInfo(FileNamePart(program).toString()).completeBaseName());
    // What the editor proposes is no work of the user's: only a change from it is a draft.
    m_fresh = Edited();
    cbPrerequisiteProgram->setFocus();
}
