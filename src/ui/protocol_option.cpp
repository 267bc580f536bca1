/*
 * Keeps a list of URL protocols and edits the selected one in fields beside it. m_protocols is the
 * data, and row i of the tree shows element i, so adding and removing must change both.
 * ValuesToControls fills the list from the script's values, ShowSelected copies the selected
 * protocol into the fields, FieldsToSelected writes an edit back at once, and ControlsToValues
 * turns the list into numbered keys again. The checks read m_protocols, not the fields, and put
 * their reasons under the list and under the fields. Without a selected row the fields are empty
 * and disabled.
 */
#include "ui/protocol_option.h"

#include "ui/association_editor.h"
#include "ui/named_widgets.h"
#include "ui/problem_label.h"

#include "model/ProjectVocabulary.h"
#include "model/ScriptNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

using SetupOption::TUrlProtocol;

// The translation context of this unit's texts.
class protocol_option
{
    Q_DECLARE_TR_FUNCTIONS(protocol_option)
};

namespace {

enum EColumn
{
    // The values are the tree's column indexes, so their order must match the header labels set in
    // the constructor.
    SchemeColumn,
    ProgramColumn,
    DescriptionColumn
};

} // namespace

TProtocolOption::TProtocolOption(QWidget *parent)
    : TOptionGroup(parent)
{
    setObjectName(QStringLiteral("grProtocols"));
    const TNamedWidgets named(this);

    gbProtocols = new QGroupBox(
        protocol_option::tr("Links that open the program (URL protocols such as myapp://)"), this);
    gbProtocols->setObjectName(QStringLiteral("gbProtocols"));
    named.Make(lbProtocols, "lbProtocols");
    lbProtocols->setSelectionMode(QAbstractItemView::SingleSelection);
    lbProtocols->setUniformRowHeights(true);
    lbProtocols->setRootIsDecorated(false);
    lbProtocols->setAllColumnsShowFocus(true);
    lbProtocols->setHeaderLabels({protocol_option::tr("Scheme"), protocol_option::tr("Program"),
                                  protocol_option::tr("Description")});
    // A few rows are enough: the tab holds other options, and the smallest window must show
    // them all.
    const int frame =
        lbProtocols->header()->sizeHint().height() + 2 * lbProtocols->frameWidth() + 6;
    // With a text height of 16 the minimum is frame + 48, three bare lines, and the maximum frame
    // + 4 * 20 = frame + 80, four rows with padding. The header and both borders are already in
    // frame.
    lbProtocols->setMinimumHeight(frame + 3 * lbProtocols->fontMetrics().height());
    lbProtocols->setMaximumHeight(frame + 4 * (lbProtocols->fontMetrics().height() + 4));
    lbProtocols->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    named.Problem(lbProtocolsProblem, "lbProtocolsProblem", lbProtocols);
    // The letters of the captions are taken by the page's other controls.
    named.Make(btnAddProtocol, "btnAddProtocol");
    btnAddProtocol->setText(protocol_option::tr("&Add"));
    named.Make(btnRemoveProtocol, "btnRemoveProtocol");
    btnRemoveProtocol->setText(protocol_option::tr("&Remove"));
    auto *remove = new QAction(protocol_option::tr("Remove"), this);
    remove->setShortcut(QKeySequence::Delete);
    // With the widget context, Delete removes a protocol while the list itself has the focus. In
    // the text fields the key keeps deleting characters.
    remove->setShortcutContext(Qt::WidgetShortcut);
    lbProtocols->addAction(remove);
    connect(remove, &QAction::triggered, this, &TProtocolOption::RemoveSelected);

    named.Make(edScheme, "edScheme");
    edScheme->setPlaceholderText(QStringLiteral("myapp"));
    named.Caption(lblScheme, "lblScheme", protocol_option::tr("&Scheme:"), edScheme);
    named.Problem(lbSchemeProblem, "lbSchemeProblem", edScheme);
    named.Make(cbProtocolProgram, "cbProtocolProgram");
    LetChoiceShrink(cbProtocolProgram);
    named.Caption(lblProtocolProgram, "lblProtocolProgram", protocol_option::tr("Pro&gram:"),
                  cbProtocolProgram);
    named.Problem(lbProtocolProgramProblem, "lbProtocolProgramProblem", cbProtocolProgram);
    named.Make(edProtocolDescription, "edProtocolDescription");
    named.Caption(lblProtocolDescription, "lblProtocolDescription",
                  protocol_option::tr("&Description:"), edProtocolDescription);
    named.Problem(lbProtocolDescriptionProblem, "lbProtocolDescriptionProblem",
                  edProtocolDescription);
    named.Make(cbProtocolTakeOver, "cbProtocolTakeOver");
    cbProtocolTakeOver->setText(
        protocol_option::tr("&Take over the scheme if another program owns it"));
    cbProtocolTakeOver->setToolTip(
        protocol_option::tr("The other program gets the scheme back when this one is removed."));

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(btnAddProtocol);
    buttons->addWidget(btnRemoveProtocol);
    buttons->addStretch(1);
    auto *list = new QVBoxLayout;
    list->setSpacing(2);
    list->addWidget(lbProtocols);
    list->addWidget(lbProtocolsProblem);
    list->addStretch(1);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(3);
    fields->setColumnStretch(1, 1);
    // A field and its reason take two rows: the fields land in rows 0, 2 and 4, the reasons in 1,
    // 3 and 5, the check box in 6. The empty row 7 then takes the spare height.
    int row = 0;
    for (const auto &[label, field, reason] :
         {std::tuple<QLabel *, QWidget *, QLabel *>{lblScheme, edScheme, lbSchemeProblem},
          {lblProtocolProgram, cbProtocolProgram, lbProtocolProgramProblem},
          {lblProtocolDescription, edProtocolDescription, lbProtocolDescriptionProblem}}) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row++, 1);
        fields->addWidget(reason, row++, 1);
    }
    fields->addWidget(cbProtocolTakeOver, row++, 0, 1, 2);
    fields->setRowStretch(row, 1);
    auto *columns = new QHBoxLayout(gbProtocols);
    columns->setContentsMargins(6, 4, 6, 4);
    columns->setSpacing(8);
    columns->addLayout(list, 5);
    columns->addLayout(buttons);
    columns->addLayout(fields, 4);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(gbProtocols);

    // The calls form a chain: one starts at the widget where the one before ended. A new control
    // has to be put in between two links, or the order breaks there.
    setTabOrder(lbProtocols, btnAddProtocol);
    setTabOrder(btnAddProtocol, btnRemoveProtocol);
    setTabOrder(btnRemoveProtocol, edScheme);
    setTabOrder(edScheme, cbProtocolProgram);
    setTabOrder(cbProtocolProgram, edProtocolDescription);
    setTabOrder(edProtocolDescription, cbProtocolTakeOver);

    connect(lbProtocols, &QTreeWidget::itemSelectionChanged, this, &TProtocolOption::ShowSelected);
    connect(btnAddProtocol, &QPushButton::clicked, this, &TProtocolOption::AddProtocol);
    connect(btnRemoveProtocol, &QPushButton::clicked, this, &TProtocolOption::RemoveSelected);
    for (QLineEdit *field : {edScheme, edProtocolDescription})
        connect(field, &QLineEdit::textChanged, this, &TProtocolOption::FieldsToSelected);
    connect(cbProtocolProgram, &QComboBox::currentIndexChanged, this,
            &TProtocolOption::FieldsToSelected);
    connect(cbProtocolTakeOver, &QCheckBox::toggled, this, &TProtocolOption::FieldsToSelected);
    // No row exists yet, so this brings the fields and the Remove button into their empty,
    // disabled state.
    ShowSelected();
}

// The keys are numbered and open-ended, so ValueKeys lists none of them. A key belongs to this
// group when ProtocolNumber finds a number in it.
bool TProtocolOption::OwnsFurtherKey(QStringView name) const
{
    return SetupOption::ProtocolNumber(name).has_value();
}

void TProtocolOption::ValuesToControls(const TNameValueList &values, const TOptionContext &context)
{
    // Must be set before ShowSelected runs below, because FillPrograms offers these paths.
    m_installedPaths = context.InstalledPaths;
    m_protocols = SetupOption::Protocols(values);
    {
        // A selection change during the refill would run ShowSelected on a half-built tree. It is
        // called once after the block instead, when rows and data agree again.
        const QSignalBlocker blocker(lbProtocols);
        lbProtocols->clear();
        for (int i = 0; i < m_protocols.size(); ++i) {
            // The constructor appends the item to the tree, which is how ShowRow can fetch it by
            // its index right after.
            new QTreeWidgetItem(lbProtocols);
            ShowRow(i);
        }
    }
    // Reasons still on display were given for the former list.
    ShowProblem(lbProtocolsProblem, {});
    ShowSelected();
}

TOptionGroup::TValues TProtocolOption::ControlsToValues() const
{
    // Numbered anew in list order, so that a removed one leaves no gap.
    TValues values;
    // Keys count from 1 while the list counts from 0. Of three protocols the third is written
    // under number 3, and under number 2 once the second has been removed.
    for (qsizetype i = 0; i < m_protocols.size(); ++i)
        values.append(
            {SetupOption::ProtocolKey(i + 1), SetupOption::ProtocolValue(m_protocols[i])});
    return values;
}

namespace {

// The names the script has once it holds the protocols: with one, the include file's language
// strings are there, and the description may use them.
ValueCheck::TScriptNames NamesWith(const QList<TUrlProtocol> &protocols,
                                   const TOptionContext &context)
{
    if (protocols.isEmpty())
        return context.Check.Names;
    // The context is left as it is: the line is appended to a copy. One protocol under number 1
    // stands for the whole list, since the names depend on whether there is one, not on how many.
    TNameValueList definitions = context.Check.Definitions;
    definitions.Append(SetupOption::ProtocolKey(1) + u'=' +
                       SetupOption::ProtocolValue(protocols.first()));
    return ValueCheck::ProjectNames(definitions);
}

} // namespace

QString TProtocolOption::OwnTab() const
{
    // The Machine tab has no room for a list with its editor besides its other options.
    return protocol_option::tr("&Web links");
}

QStringList TProtocolOption::ReferredInstallFiles() const
{
    // The fields change the selected row as they are typed: the rows hold every program.
    QStringList referred;
    // Empty programs and repeated ones are passed on as they are.
    for (const SetupOption::TUrlProtocol &protocol : m_protocols)
        referred << protocol.Program;
    return referred;
}

QStringList TProtocolOption::CheckValues(const TOptionContext &context)
{
    const ValueCheck::TScriptNames names = NamesWith(m_protocols, context);
    const QStringList lines =
        SetupOption::ProtocolListProblems(m_protocols, context.KnownInstallFiles, names);
    ShowProblem(lbProtocolsProblem, lines.join(u'\n'));
    // The first refused protocol comes into the fields, its reasons under them.
    const qsizetype first =
        SetupOption::FirstRefusedProtocol(m_protocols, context.KnownInstallFiles, names);
    // Selecting the row runs ShowSelected, which fills the fields and empties the reasons under
    // them. ShowReasons therefore has to come after it. When nothing is refused, first is negative
    // and the selection stays.
    if (first >= 0 && first != SelectedIndex())
        lbProtocols->setCurrentItem(lbProtocols->topLevelItem(int(first)));
    ShowReasons(context);
    // Each line names its protocol, as the project's check does.
    return lines;
}

void TProtocolOption::RecheckShownProblems(const TOptionContext &context)
{
    // Refreshes a report that is already on display and does not bring up a new one while the user
    // is still typing. isHidden asks for the label's own state, so it also works while the tab is
    // in the background, where isVisible would be false.
    if (!lbProtocolsProblem->isHidden())
        ShowProblem(lbProtocolsProblem,
                    SetupOption::ProtocolListProblems(m_protocols, context.KnownInstallFiles,
                                                      NamesWith(m_protocols, context))
                        .join(u'\n'));
    for (const QLabel *reason :
         {lbSchemeProblem, lbProtocolProgramProblem, lbProtocolDescriptionProblem}) {
        if (!reason->isHidden()) {
            // One reason on display is enough, since ShowReasons sets all three labels together.
            // The other two may get a text by this as well.
            ShowReasons(context);
            return;
        }
    }
}

void TProtocolOption::InstallFilesChanged(const TOptionContext &context)
{
    m_installedPaths = context.InstalledPaths;
    const int index = SelectedIndex();
    const QSignalBlocker blocker(cbProtocolProgram);
    // The program is taken from the stored protocol, not from the box. If its file has just left
    // the project, the protocol keeps it and the box shows it as an extra item.
    FillPrograms(index >= 0 ? m_protocols[index].Program : QString());
}

void TProtocolOption::ShowReasons(const TOptionContext &context)
{
    const int index = SelectedIndex();
    // Stays empty when no row is selected, which empties the three labels below.
    TProtocolProblems problems;
    // The protocol is judged against those before it: for index 2, mid(0, 2) passes elements 0 and
    // 1, and for index 0 an empty list.
    if (index >= 0)
        problems = ProtocolProblems(m_protocols[index], context.KnownInstallFiles,
                                    m_protocols.mid(0, index), NamesWith(m_protocols, context));
    ShowProblem(lbSchemeProblem, problems.Scheme);
    ShowProblem(lbProtocolProgramProblem, problems.Program);
    ShowProblem(lbProtocolDescriptionProblem, problems.Description);
}

int TProtocolOption::SelectedIndex() const
{
    // Asks for the selection and not for the current item, because a tree can keep a current item
    // after clearSelection, as in RemoveSelected.
    const QList<QTreeWidgetItem *> selected = lbProtocols->selectedItems();
    return selected.isEmpty() ? -1 : lbProtocols->indexOfTopLevelItem(selected.first());
}

void TProtocolOption::ShowSelected()
{
    const int index = SelectedIndex();
    const TUrlProtocol shown = index >= 0 ? m_protocols[index] : TUrlProtocol();
    // Setting a field emits its change signal, which leads to FieldsToSelected. Without this flag
    // the new scheme would be stored together with the description still left from the protocol
    // shown before.
    m_showing = true;
    edScheme->setText(shown.Scheme);
    FillPrograms(shown.Program);
    edProtocolDescription->setText(shown.Description);
    cbProtocolTakeOver->setChecked(shown.TakeOver);
    m_showing = false;
    for (QWidget *field : std::initializer_list<QWidget *>{
             lblScheme, edScheme, lblProtocolProgram, cbProtocolProgram, lblProtocolDescription,
             edProtocolDescription, cbProtocolTakeOver})
        field->setEnabled(index >= 0);
    btnRemoveProtocol->setEnabled(index >= 0);
    // The reasons under the fields belong to the protocol they were given for.
    for (QLabel *reason : {lbSchemeProblem, lbProtocolProgramProblem, lbProtocolDescriptionProblem})
        ShowProblem(reason, {});
}

void TProtocolOption::FillPrograms(const QString &keep)
{
    // Clearing and refilling moves the current index. Unblocked, FieldsToSelected would write such
    // a passing choice into the selected protocol.
    const QSignalBlocker blocker(cbProtocolProgram);
    cbProtocolProgram->clear();
    cbProtocolProgram->addItems(m_installedPaths);
    // A program that is no install file (any more) is shown as it is, and refused by the check.
    if (!keep.isEmpty() && !m_installedPaths.contains(keep))
        cbProtocolProgram->addItem(keep);
    // A filled box selects its first item by itself, so an empty program needs -1 to show as no
    // choice. With the paths a.exe and b.exe and keep c.exe, the third item was added above and
    // index 2 is chosen.
    cbProtocolProgram->setCurrentIndex(keep.isEmpty() ? -1 : cbProtocolProgram->findText(keep));
}

void TProtocolOption::FieldsToSelected()
{
    const int index = SelectedIndex();
    if (m_showing || index < 0)
        return;
    // A reference into the list, so the assignments change the stored protocol. All four fields
    // are copied, whichever of them was edited.
    TUrlProtocol &protocol = m_protocols[index];
    protocol.Scheme = edScheme->text();
    protocol.Program = cbProtocolProgram->currentText();
    protocol.Description = edProtocolDescription->text();
    protocol.TakeOver = cbProtocolTakeOver->isChecked();
    ShowRow(index);
    // Sent after data and row are up to date, so a receiver that reads Protocols() gets the edited
    // state.
    emit FieldChanged();
}

// Needs both the tree item and the list element at this index to exist already.
void TProtocolOption::ShowRow(int index)
{
    QTreeWidgetItem *row = lbProtocols->topLevelItem(index);
    const TUrlProtocol &protocol = m_protocols[index];
    row->setText(SchemeColumn, protocol.Scheme);
    row->setText(ProgramColumn, protocol.Program);
    row->setText(DescriptionColumn, protocol.Description);
    for (const int column : {SchemeColumn, ProgramColumn, DescriptionColumn})
        row->setToolTip(column, row->text(column));
}

void TProtocolOption::AddProtocol()
{
    // Most likely the first program of the files opens the links, else the first file.
    TUrlProtocol protocol;
    // For readme.txt, App.EXE and tool.exe this picks App.EXE, as the case of the ending does not
    // matter. With readme.txt alone the fallback below takes that, and without files the program
    // stays empty.
    for (const QString &path : std::as_const(m_installedPaths)) {
        if (path.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
            protocol.Program = path;
            break;
        }
    }
    if (protocol.Program.isEmpty() && !m_installedPaths.isEmpty())
        protocol.Program = m_installedPaths.first();
    m_protocols << protocol;
    new QTreeWidgetItem(lbProtocols);
    ShowRow(int(m_protocols.size() - 1));
    // Comes after the append and the new row, because it runs ShowSelected, which reads the
    // protocol at the selected index.
    lbProtocols->setCurrentItem(lbProtocols->topLevelItem(int(m_protocols.size() - 1)));
    edScheme->setFocus(Qt::OtherFocusReason);
    // Filling the fields emitted nothing, as m_showing was set, so the addition is reported here.
    emit FieldChanged();
}

void TProtocolOption::RemoveSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_protocols.removeAt(index);
    {
        // The protocol is gone from m_protocols but its row is not yet gone from the tree. A
        // selection signal in this state would show the wrong protocol.
        const QSignalBlocker blocker(lbProtocols);
        // takeTopLevelItem hands the item over to the caller, who has to delete it.
        delete lbProtocols->takeTopLevelItem(index);
        // The tree may move the selection to a neighbouring row. Clearing it keeps a second Delete
        // from removing that one too.
        lbProtocols->clearSelection();
    }
    // The blocked signal did not reach ShowSelected, so the fields are emptied and disabled by
    // hand.
    ShowSelected();
    emit FieldChanged();
}
