/*
 * Keeps a list of file associations and lets the user add, change and delete them through one set
 * of fields below a tree. The stored list is the data; the tree rows and the fields are views of
 * it, filled from it and read back on applying. A list editor object drives selection, drafts and
 * buttons, and reaches the data only through callbacks set up in the constructor. An edit is
 * checked against the other associations before it is stored. Installed paths and script names
 * come from the page's hooks, so those must be set before the fields are filled.
 */
#include "ui/association_editor.h"

#include "ui/list_editor.h"
#include "ui/named_widgets.h"
#include "ui/problem_label.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

using SetupOption::TFileAssociation;

// The translation context of these texts: the Setup options page, which shows them.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace {

// The association list's columns, in order.
enum EColumn
{
    // These values index the tree's columns, so they must stay in the order of the header labels
    // set in the constructor.
    ExtensionColumn,
    DescriptionColumn,
    ProgramColumn
};

} // namespace

// The box's size hint is based on a fixed twelve characters plus an icon, not on its entries, so
// refilling it with longer paths does not widen the page.
void LetChoiceShrink(QComboBox *choice)
{
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(12);
}

// The widgets come first, then the layout, then the callbacks, because each stage uses the
// pointers set in the one before. The closing call at the end comes once the callbacks and
// connections are in place.
TAssociationEditor::TAssociationEditor(QWidget *page, TPage hooks)
    : QObject(page)
    , m_page(std::move(hooks))
{
    const TNamedWidgets named(page);

    named.Make(lbAssociations, "lbAssociations");
    named.Caption(lblAssociations, "lblAssociations", setup_options::tr("File ass&ociations:"),
                  lbAssociations);
    QFont bold = page->font();
    bold.setBold(true);
    lblAssociations->setFont(bold);
    named.Make(btnAddAssociation, "btnAddAssociation");
    btnAddAssociation->setText(setup_options::tr("&Add"));
    named.Make(btnDeleteAssociation, "btnDeleteAssociation");
    btnDeleteAssociation->setText(setup_options::tr("&Delete"));
    lbAssociations->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one row and takes its height for the others, which speeds up layout but
    // requires rows of equal height.
    lbAssociations->setUniformRowHeights(true);
    lbAssociations->setRootIsDecorated(false);
    lbAssociations->setAllColumnsShowFocus(true);
    lbAssociations->setHeaderLabels({setup_options::tr("Extension"),
                                     setup_options::tr("Description"),
                                     setup_options::tr("Program")});
    miDeleteAssociation = new QAction(setup_options::tr("&Delete"), page);
    miDeleteAssociation->setObjectName(QStringLiteral("miDeleteAssociation"));
    named.Problem(lbAssociationsProblem, "lbAssociationsProblem", lbAssociations);

    named.Make(edExtension, "edExtension");
    edExtension->setPlaceholderText(QStringLiteral(".abc"));
    named.Caption(lblExtension, "lblExtension", setup_options::tr("E&xtension:"), edExtension);
    named.Problem(lbExtensionProblem, "lbExtensionProblem", edExtension);
    named.Make(edDescription, "edDescription");
    named.Caption(lblDescription, "lblDescription", setup_options::tr("Descrip&tion:"),
                  edDescription);
    named.Problem(lbDescriptionProblem, "lbDescriptionProblem", edDescription);
    named.Make(cbProgram, "cbProgram");
    named.Caption(lblProgram, "lblProgram", setup_options::tr("Pro&gram:"), cbProgram);
    named.Problem(lbProgramProblem, "lbProgramProblem", cbProgram);
    named.Make(cbIcon, "cbIcon");
    named.Caption(lblIcon, "lblIcon", setup_options::tr("&Icon:"), cbIcon);
    named.Problem(lbIconProblem, "lbIconProblem", cbIcon);
    named.Make(cbTakeOver, "cbTakeOver");
    cbTakeOver->setText(setup_options::tr("Ta&ke over the extension if another program owns it"));
    named.Make(btnApplyAssociation, "btnApplyAssociation");
    btnApplyAssociation->setText(setup_options::tr("Appl&y"));
    for (QComboBox *choice : {cbProgram, cbIcon})
        LetChoiceShrink(choice);

    // The list, then the editor of one association.
    auto *top = new QHBoxLayout;
    top->addWidget(lblAssociations, 1);
    top->addWidget(btnAddAssociation);
    top->addWidget(btnDeleteAssociation);
    auto *editor = new QGridLayout;
    editor->setHorizontalSpacing(6);
    editor->setVerticalSpacing(5);
    editor->setColumnStretch(1, 1);
    int row = 0;
    // Each turn takes two grid rows, the field and below it its reason: the extension has rows 0
    // and 1, the icon rows 6 and 7. The check box then lands in row 8, across both columns.
    for (const auto &[label, field, reason] :
         {std::tuple<QLabel *, QWidget *, QLabel *>{lblExtension, edExtension, lbExtensionProblem},
          {lblDescription, edDescription, lbDescriptionProblem},
          {lblProgram, cbProgram, lbProgramProblem},
          {lblIcon, cbIcon, lbIconProblem}}) {
        editor->addWidget(label, row, 0);
        editor->addWidget(field, row++, 1);
        editor->addWidget(reason, row++, 1);
    }
    editor->addWidget(cbTakeOver, row++, 0, 1, 2);
    auto *apply = new QHBoxLayout;
    apply->addStretch(1);
    apply->addWidget(btnApplyAssociation);
    m_column = new QVBoxLayout;
    m_column->setSpacing(5);
    m_column->addLayout(top);
    // The stretch factor gives the list the height left over, while the editor below keeps its
    // own.
    m_column->addWidget(lbAssociations, 1);
    m_column->addWidget(lbAssociationsProblem);
    m_column->addLayout(editor);
    m_column->addLayout(apply);

    // The callbacks work with positions in m_associations. A position equal to its size stands for
    // a new association that is not stored yet, so code that takes such a position must not look
    // it up in the list.
    TListEditor::TEntries entries;
    entries.Show = [this](int index) {
        Show(m_associations.at(index));
    };
    entries.ShowReasons = [this] {
        ShowEditorProblems(EditorProblems());
    };
    entries.Store = [this](int index) {
        return Store(index);
    };
    entries.ShowRow = [this](QTreeWidgetItem *row, int index) {
        ShowRow(row, m_associations.at(index));
    };
    entries.Remove = [this](int index) {
        m_associations.removeAt(index);
    };
    entries.Closed = [this] {
        Clear();
    };
    // With three associations, positions 0 to 2 are compared with the stored entry, and position 3
    // with m_fresh, the new association as first offered.
    entries.Differs = [this](int index) {
        return Edited() != (index < m_associations.size() ? m_associations.at(index) : m_fresh);
    };
    m_editor = new TListEditor(
        lbAssociations,
        {lblExtension, edExtension, lblDescription, edDescription, lblProgram, cbProgram, lblIcon,
         cbIcon, cbTakeOver, btnApplyAssociation},
        {lbExtensionProblem, lbDescriptionProblem, lbProgramProblem, lbIconProblem}, entries, this);
    m_editor->SetButtons(btnApplyAssociation, nullptr,
                         {edExtension, edDescription, cbProgram, cbIcon, cbTakeOver});
    m_editor->SetDelete(miDeleteAssociation, nullptr, btnDeleteAssociation);
    for (QLineEdit *field : {edExtension, edDescription})
        m_editor->RecheckOn(field, &QLineEdit::textChanged);
    for (QComboBox *choice : {cbProgram, cbIcon})
        m_editor->RecheckOn(choice, &QComboBox::currentIndexChanged);
    connect(m_editor, &TListEditor::EntriesChanged, this, &TAssociationEditor::Changed);
    connect(btnAddAssociation, &QPushButton::clicked, this, [this] { emit AddRequested(); });
    m_editor->Close();
}

void TAssociationEditor::SetAssociations(const QList<TFileAssociation> &associations)
{
    m_associations = associations;
    {
        // While the rows are torn down and rebuilt they do not match m_associations, so the tree's
        // signals are held back. The block ends before the editor is closed, so that the tree can
        // signal again by then.
        const QSignalBlocker blocker(lbAssociations);
        lbAssociations->clear();
        for (const TFileAssociation &association : std::as_const(m_associations))
            ShowRow(new QTreeWidgetItem(lbAssociations), association);
    }
    m_editor->Close();
    ShowProblem(lbAssociationsProblem, {});
}

void TAssociationEditor::ShowRow(QTreeWidgetItem *row, const TFileAssociation &association)
{
    row->setText(ExtensionColumn, association.Extension);
    row->setText(DescriptionColumn, association.Description);
    row->setText(ProgramColumn, association.Program);
    // The tooltip repeats the cell's text, so that a path cut off by a narrow column can still be
    // read.
    for (const int column : {ExtensionColumn, DescriptionColumn, ProgramColumn})
        row->setToolTip(column, row->text(column));
}

bool TAssociationEditor::Open() const
{
    return m_editor->Open();
}

void TAssociationEditor::Show(const TFileAssociation &association)
{
    edExtension->setText(association.Extension);
    edDescription->setText(association.Description);
    m_page.FillChoice(cbProgram, association.Program, false);
    m_page.FillChoice(cbIcon, association.Icon, true);
    cbTakeOver->setChecked(association.TakeOver);
}

// The program box is left without entries, but the icon box is refilled with nothing to keep, so
// that its first entry, the program's own icon, is still there.
void TAssociationEditor::Clear()
{
    edExtension->clear();
    edDescription->clear();
    cbTakeOver->setChecked(false);
    cbProgram->clear();
    m_page.FillChoice(cbIcon, {}, true);
}

// Builds the association from the widgets alone, whether or not it is valid. An icon box at its
// first entry, or with none chosen (index -1), gives an empty icon; an entry further down gives
// its text.
TFileAssociation TAssociationEditor::Edited() const
{
    TFileAssociation association;
    association.Extension = edExtension->text();
    association.Description = edDescription->text();
    association.Program = cbProgram->currentText();
    // The first entry stands for the program's own icon.
    association.Icon = cbIcon->currentIndex() > 0 ? cbIcon->currentText() : QString();
    association.TakeOver = cbTakeOver->isChecked();
    return association;
}

// With three associations and the second selected, the first and third are returned. While a new
// one is written, or when none is selected, the whole list is returned.
QList<TFileAssociation> TAssociationEditor::Others() const
{
    QList<TFileAssociation> others = m_associations;
    const int index = m_editor->SelectedIndex();
    if (!m_editor->Adding() && index >= 0)
        others.removeAt(index);
    return others;
}

TAssociationProblems TAssociationEditor::EditorProblems() const
{
    // Once applied, the association is a setup option of the project, and with one the
    // include file's language strings are there: the description may use them.
    const TFileAssociation edited = Edited();
    // The number is one past the list's size, also when an existing association is being changed:
    // with two stored, the trial line is made with number 3.
    const QString line = SetupOption::AssociationKey(m_associations.size() + 1) + u'=' +
                         SetupOption::AssociationValue(edited);
    return AssociationProblems(edited, m_page.KnownInstallFiles(), Others(),
                               m_page.NamesWith(line));
}

void TAssociationEditor::ShowEditorProblems(const TAssociationProblems &problems)
{
    ShowProblem(lbExtensionProblem, problems.Extension);
    ShowProblem(lbDescriptionProblem, problems.Description);
    ShowProblem(lbProgramProblem, problems.Program);
    ShowProblem(lbIconProblem, problems.Icon);
}

// Refused input leaves the list untouched: the reasons are shown and false is returned. Otherwise
// a position equal to the list's size appends, and a smaller one replaces the entry there.
bool TAssociationEditor::Store(int index)
{
    const TAssociationProblems problems = EditorProblems();
    ShowEditorProblems(problems);
    if (!problems.IsEmpty())
        return false;
    if (index == m_associations.size())
        m_associations << Edited();
    else
        m_associations[index] = Edited();
    return true;
}

// The order matters: m_fresh is read back from the widgets, so it has to be taken after the
// program is filled in. Taken earlier, it would lack the program, and the untouched proposal would
// count as a change.
void TAssociationEditor::Add(const QString &program)
{
    m_editor->BeginNew();
    m_page.FillChoice(cbProgram, program, false);
    // The proposed program is no work of the user's: only a change from it is a draft.
    m_fresh = Edited();
    edExtension->setFocus();
}

void TAssociationEditor::DeleteSelected()
{
    m_editor->DeleteSelected();
}

void TAssociationEditor::RefillChoices()
{
    if (!Open())
        return;
    // The values are read before either box is refilled, since refilling replaces the entries they
    // are read from. An empty icon goes back in as the program's own icon.
    const TFileAssociation edited = Edited();
    m_page.FillChoice(cbProgram, edited.Program, false);
    m_page.FillChoice(cbIcon, edited.Icon, true);
}

// Checks the stored associations, not a draft in the fields. The editor is moved to the first
// refused one only if there are reasons, so there is an entry to find, and a new association being
// written is not pushed aside.
QStringList TAssociationEditor::Check(const QSet<QString> &known,
                                      const ValueCheck::TScriptNames &names)
{
    const QStringList lines = SetupOption::AssociationListProblems(m_associations, known, names);
    ShowProblem(lbAssociationsProblem, lines.join(u'\n'));
    if (!lines.isEmpty() && !m_editor->Adding())
        m_editor->ShowEntry(
            int(SetupOption::FirstRefusedAssociation(m_associations, known, names)));
    return lines;
}

void TAssociationEditor::RecheckList(const QSet<QString> &known,
                                     const ValueCheck::TScriptNames &names)
{
    // The label itself records whether reasons are on display. isHidden tells whether the label
    // was hidden explicitly, so this also works while the page around it is not visible. Unlike
    // Check, this leaves the selection alone.
    if (!lbAssociationsProblem->isHidden())
        ShowProblem(lbAssociationsProblem,
                    SetupOption::AssociationListProblems(m_associations, known, names).join(u'\n'));
}
