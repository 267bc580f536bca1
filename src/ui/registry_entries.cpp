/*
 * Edits the registry entries of a project in a list with one form below it, beside a check box for
 * the default entries. Row i of the tree stands for element i of ListData. TListEditor steers the
 * editing through the callbacks given in CreateControls: Show loads an entry into currentEntry and
 * the form, Store checks the form and writes it back, Closed empties it. Three fields share the
 * place of the value, and m_valueType tells which one holds it until cbDataTypeChange carries it
 * over. A new entry carries the mark Key::NEW and joins the list when it is first applied.
 */
#include "ui/registry_entries.h"
#include "ui/list_editor.h"
#include "ui/problem_label.h"

#include "model/ProjectChecks.h"
#include "model/TargetPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class registry_entries
{
    Q_DECLARE_TR_FUNCTIONS(registry_entries)
};

namespace {

// A data type in the user's words; the script keeps the English word. One from a hand-edited
// script is shown as it came.
QString DataTypeName(const QString &dataType)
{
    if (dataType == DataType::String)
        return registry_entries::tr("String");
    if (dataType == DataType::ExpandableString)
        return registry_entries::tr("Expandable string");
    if (dataType == DataType::MultiString)
        return registry_entries::tr("Multi string");
    if (dataType == DataType::Float)
        return registry_entries::tr("Float");
    if (dataType == DataType::Boolean)
        return registry_entries::tr("Boolean");
    if (dataType == DataType::DWORD)
        return registry_entries::tr("DWORD");
    return dataType;
}

// The default naming for ChooseItem, for values that are shown as they are stored.
QString AsItIs(const QString &text)
{
    return text;
}

// Offers the standard items and, after them, a stored value that is none of them (from a
// hand-edited script), so that it is shown and written back as it came. Each item holds its
// value; it shows the value's name.
void ChooseItem(QComboBox *box, const QStringList &items, const QString &value,
                QString (*name)(const QString &) = AsItIs)
{
    // Clearing and refilling moves the current index. For the data type box that would run
    // cbDataTypeChange and carry a value over in the middle of loading an entry.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const QString &item : items)
        box->addItem(name(item), item);
    if (!items.contains(value))
        box->addItem(name(value), value);
    // Searches the stored value, not the shown name. With the items A and B and the value C, C was
    // appended above and index 2 is chosen. An empty value that is no standard item gets an item
    // of its own too.
    box->setCurrentIndex(box->findData(value));
}

// The list's columns, in order.
enum EColumn
{
    // The values are the tree's column indexes, so their order must match the header labels in
    // CreateControls.
    RootColumn,
    KeyColumn,
    NameColumn,
    DataTypeColumn,
    ValueColumn
};

} // namespace

TfrmRegistry::TfrmRegistry(QWidget *owner)
    : TKeldoCreatorStep(owner)
    , m_valueType(EntryDefault::Type)
{
    setObjectName(QStringLiteral("frmRegistry"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::REGISTRY));
    SetStepIdentifier(StepId::REGISTRY);
    // The widgets are made by CreateControls through this callback, so the constructor itself must
    // not touch them.
    SetControlsMaker([this] { CreateControls(); });
}

void TfrmRegistry::CreateControls()
{
    // No tab order is set explicitly, so it follows the order of creation here: root, key, data
    // type, name, value, then the buttons. Moving a line moves its field in the tab order.
    btnNewEntry = new QPushButton(this);
    cbGenerateDefaultEntries = new QCheckBox(this);
    lbRegistryEntries = new QTreeWidget(this);
    pmRegistryEntryOptions = new QMenu(this);
    lbRoot = new QLabel(this);
    cbRoot = new QComboBox(this);
    lbKey = new QLabel(this);
    leKey = new QLineEdit(this);
    lbDataType = new QLabel(this);
    cbDataType = new QComboBox(this);
    lbName = new QLabel(this);
    leName = new QLineEdit(this);
    lbValue = new QLabel(this);
    edValue = new QLineEdit(this);
    memValue = new QPlainTextEdit(this);
    cbBooleanValue = new QComboBox(this);
    lbValueNote = new QLabel(this);
    lbRootProblem = CreateProblemLabel(QStringLiteral("lbRootProblem"), this, cbRoot);
    lbKeyProblem = CreateProblemLabel(QStringLiteral("lbKeyProblem"), this, leKey);
    lbNameProblem = CreateProblemLabel(QStringLiteral("lbNameProblem"), this, leName);
    // Tied to edValue to begin with. ShowValue ties it to the value field that is shown.
    lbValueProblem = CreateProblemLabel(QStringLiteral("lbValueProblem"), this, edValue);
    btnApply = new QPushButton(this);
    btnCancel = new QPushButton(this);

    auto *label3 = CreateHeading(
        registry_entries::tr("Define entries that should be added to the Windows Registry during "
                             "installation. Default entries for generating uninstall entries in "
                             "Windows based on your previous information can be enabled or "
                             "disabled."));

    btnNewEntry->setObjectName(QStringLiteral("btnNewEntry"));
    btnNewEntry->setText(registry_entries::tr("New &entry"));
    cbGenerateDefaultEntries->setObjectName(QStringLiteral("cbGenerateDefaultEntries"));
    cbGenerateDefaultEntries->setText(registry_entries::tr("&Generate default entries"));
    cbGenerateDefaultEntries->setChecked(true);
    lbRegistryEntries->setObjectName(QStringLiteral("lbRegistryEntries"));
    lbRegistryEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRegistryEntries->setRootIsDecorated(false);
    lbRegistryEntries->setUniformRowHeights(true);
    lbRegistryEntries->setAllColumnsShowFocus(true);
    lbRegistryEntries->setHeaderLabels(
        {registry_entries::tr("Root"), registry_entries::tr("Key"), registry_entries::tr("Name"),
         registry_entries::tr("Data type"), registry_entries::tr("Value")});
    // Root and data type are short words from a fixed set; key and name take what the author
    // gives them, and the value has the rest of the width.
    QHeaderView *header = lbRegistryEntries->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(RootColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DataTypeColumn, QHeaderView::ResizeToContents);
    header->resizeSection(KeyColumn, 200);
    header->resizeSection(NameColumn, 120);
    pmRegistryEntryOptions->setObjectName(QStringLiteral("pmRegistryEntryOptions"));
    miDeleteEntry = new QAction(registry_entries::tr("&Delete"), this);
    miDeleteEntry->setObjectName(QStringLiteral("miDeleteEntry"));

    lbRoot->setObjectName(QStringLiteral("lbRoot"));
    lbRoot->setText(registry_entries::tr("&Root directory:"));
    cbRoot->setObjectName(QStringLiteral("cbRoot"));
    cbRoot->addItems(RegistryRoot::Offered);
    lbRoot->setBuddy(cbRoot);
    lbKey->setObjectName(QStringLiteral("lbKey"));
    lbKey->setText(registry_entries::tr("&Key:"));
    leKey->setObjectName(QStringLiteral("leKey"));
    lbKey->setBuddy(leKey);
    lbDataType->setObjectName(QStringLiteral("lbDataType"));
    lbDataType->setText(registry_entries::tr("&Data type:"));
    cbDataType->setObjectName(QStringLiteral("cbDataType"));
    // An item shows the translated name and carries the script's word as its data. EditorDataType
    // reads the data, so the language of the program does not get into the script.
    for (const QString &dataType : DataType::All)
        cbDataType->addItem(DataTypeName(dataType), dataType);
    lbDataType->setBuddy(cbDataType);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->setText(registry_entries::tr("Na&me:"));
    leName->setObjectName(QStringLiteral("leName"));
    lbName->setBuddy(leName);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    lbValue->setText(registry_entries::tr("&Value:"));
    edValue->setObjectName(QStringLiteral("edValue"));
    lbValue->setBuddy(edValue);
    memValue->setObjectName(QStringLiteral("memValue"));
    memValue->setPlaceholderText(registry_entries::tr("One string a line"));
    // Tab goes on to the next field instead of putting a tab character into the value.
    memValue->setTabChangesFocus(true);
    // A line is one string of the value. A wrapped long string would look like two.
    memValue->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for five lines: with a line spacing of 16 and a frame of 1 that is 80 + 2 + 8 = 90
    // pixels.
    memValue->setFixedHeight(memValue->fontMetrics().lineSpacing() * 5 +
                             2 * memValue->frameWidth() + 8);
    memValue->hide();
    // The writer stores a multi-string value as data, which the installer does not read for
    // variables; the author must know before counting on $INSTDIR.
    lbValueNote->setObjectName(QStringLiteral("lbValueNote"));
    lbValueNote->setText(registry_entries::tr(
        "Stored exactly as typed: variables such as $INSTDIR are not replaced."));
    lbValueNote->setTextFormat(Qt::PlainText);
    lbValueNote->setWordWrap(true);
    // The width of the text is ignored, so the long note wraps in its column and does not widen
    // the page.
    lbValueNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbValueNote->hide();
    cbBooleanValue->setObjectName(QStringLiteral("cbBooleanValue"));
    // These words are at once what is shown and what is stored, so EditorValue can take the
    // current text.
    cbBooleanValue->addItems({DataType::True, DataType::False});
    cbBooleanValue->hide();
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setText(registry_entries::tr("Appl&y"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(registry_entries::tr("&Cancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(btnNewEntry);
    top->addStretch(1);
    top->addWidget(cbGenerateDefaultEntries);

    // Labels beside their fields, two pairs a row, so that the editor takes few lines; the
    // three value fields share one place, only the one for the data type being shown.
    m_editorGrid = new QGridLayout;
    // Rows 1, 2, 4 and 7 hold the reasons for the fields above them, row 6 the note on
    // multi-string values. They take no height while their labels are hidden. The grid is a member
    // because ShowValue changes the label's alignment in it.
    m_editorGrid->setHorizontalSpacing(12);
    m_editorGrid->setVerticalSpacing(4);
    m_editorGrid->addWidget(lbRoot, 0, 0);
    m_editorGrid->addWidget(cbRoot, 0, 1);
    m_editorGrid->addWidget(lbKey, 0, 2);
    m_editorGrid->addWidget(leKey, 0, 3);
    m_editorGrid->addWidget(lbRootProblem, 1, 1, 1, 3);
    m_editorGrid->addWidget(lbKeyProblem, 2, 3);
    m_editorGrid->addWidget(lbDataType, 3, 0);
    m_editorGrid->addWidget(cbDataType, 3, 1);
    m_editorGrid->addWidget(lbName, 3, 2);
    m_editorGrid->addWidget(leName, 3, 3);
    m_editorGrid->addWidget(lbNameProblem, 4, 3);
    m_editorGrid->addWidget(lbValue, 5, 0);
    m_editorGrid->addWidget(edValue, 5, 1, 1, 3);
    m_editorGrid->addWidget(memValue, 5, 1, 1, 3);
    m_editorGrid->addWidget(cbBooleanValue, 5, 1, Qt::AlignLeft);
    m_editorGrid->addWidget(lbValueNote, 6, 1, 1, 3);
    m_editorGrid->addWidget(lbValueProblem, 7, 1, 1, 3);
    m_editorGrid->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(8);
    layout->addWidget(label3);
    layout->addLayout(top);
    layout->addWidget(lbRegistryEntries, 1);
    layout->addLayout(m_editorGrid);
    layout->addLayout(buttons);

    // The value field starts usable, the rest of the editor does not, until the editor is
    // first switched on or off as a whole.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{lbRoot, cbRoot, lbKey, leKey, lbDataType, cbDataType,
                                          lbName, leName, btnApply, btnCancel})
        widget->setEnabled(false);

    TListEditor::TEntries entries;
    entries.Show = [this](int index) {
        // The pointer is shared with the list, so currentEntry is the stored entry itself and not
        // a copy. Writing to it changes the list's data at once, which is why StoreEditor checks
        // the fields first.
        currentEntry = ListData().at(index);
        ShowCurrentEntry();
    };
    entries.ShowReasons = [this] {
        ShowProblems(EditorProblems());
    };
    entries.Store = [this](int index) {
        // False tells the list editor that the fields were refused and nothing was stored.
        return StoreEditor(index);
    };
    entries.ShowRow = [this](QTreeWidgetItem *row, int index) {
        ShowRow(row, *ListData().at(index));
    };
    entries.Remove = [this](int index) {
        // Drops the list's pointer to the entry. If it is the one in the editor, currentEntry
        // keeps it alive until Closed lets it go.
        MutableListData().removeAt(index);
    };
    entries.Closed = [this] {
        // A deleted entry is no longer shown once the editor closes.
        currentEntry.reset();
        // Emptying the fields emits their change signals. With currentEntry reset before, Differs
        // answers false and the emptied form does not count as an edit.
        ClearEditor();
    };
    entries.Differs = [this](int) {
        // The current entry is the stored one shown, or the new one as it started.
        return currentEntry && EditorDiffers(*currentEntry);
    };
    // Created after all widgets, since their pointers are handed over here.
    m_editor = new TListEditor(
        lbRegistryEntries,
        {lbRoot, cbRoot, lbKey, leKey, lbDataType, cbDataType, lbName, leName, lbValue, edValue,
         memValue, lbValueNote, cbBooleanValue, btnApply, btnCancel},
        {lbRootProblem, lbKeyProblem, lbNameProblem, lbValueProblem}, entries, this);
    // Not the multi-string field: there Return begins the next string.
    m_editor->SetButtons(btnApply, btnCancel,
                         {cbRoot, leKey, cbDataType, leName, edValue, cbBooleanValue});
    m_editor->SetDelete(miDeleteEntry, pmRegistryEntryOptions);
    m_editor->RecheckOn(cbRoot, &QComboBox::currentTextChanged);
    for (QLineEdit *field : {leKey, leName, edValue})
        m_editor->RecheckOn(field, &QLineEdit::textChanged);
    m_editor->RecheckOn(memValue, &QPlainTextEdit::textChanged);
    m_editor->RecheckOn(cbBooleanValue, &QComboBox::currentTextChanged);

    connect(btnNewEntry, &QPushButton::clicked, this, &TfrmRegistry::btnNewEntryClick);
    // The data type has no RecheckOn above. Its change must first bring the value into the right
    // field, and cbDataTypeChange then reports it through FieldChanged itself.
    connect(cbDataType, &QComboBox::currentIndexChanged, this, &TfrmRegistry::cbDataTypeChange);
}

void TfrmRegistry::ControlsToValues()
{
    // The entries need no step here: StoreEditor and the Remove callback change the list data
    // directly.
    SetValue(Key::REG_CREATE_DEFAULT, Flag::FromBool(cbGenerateDefaultEntries->isChecked()));
}

void TfrmRegistry::ValuesToControls()
{
    cbGenerateDefaultEntries->setChecked(Flag::IsYes(GetValue(Key::REG_CREATE_DEFAULT)));
    // Keeps the rebuild from being taken for the user's selection while the tree holds part of the
    // rows.
    const QSignalBlocker blocker(lbRegistryEntries);
    lbRegistryEntries->clear();
    for (const TNameValueListRef &entry : ListData())
        ShowRow(new QTreeWidgetItem(lbRegistryEntries), *entry);
}

TNameValueListRef TfrmRegistry::CreateEntry(const QString &root, const QString &key,
                                            const QString &name, const QString &dataType,
                                            const QString &value)
{
    // Builds the entry from lines of the form name=value. The mark NEW makes StoreEditor append
    // the entry instead of replacing one in the list.
    return std::make_shared<TNameValueList>(QStringList{
        Key::ROOT + u'=' + root, Key::KEY + u'=' + key, Key::NAME + u'=' + name,
        Key::DATATYPE + u'=' + dataType, Key::VALUE + u'=' + value, Key::NEW + u'=' + Flag::YES});
}

QString TfrmRegistry::DisplayLine(const TNameValueList &entry)
{
    return ProjectCheck::RegistryEntryLine(entry);
}

void TfrmRegistry::ShowRow(QTreeWidgetItem *row, const TNameValueList &entry)
{
    // A value of the two lines A and B is shown as "A | B" in the row, while its tooltip keeps the
    // line break.
    const QString value = entry.Value(Key::VALUE);
    row->setText(RootColumn, entry.Value(Key::ROOT));
    row->setText(KeyColumn, entry.Value(Key::KEY));
    row->setText(DataTypeColumn, DataTypeName(entry.Value(Key::DATATYPE)));
    // The strings of a multi-string value stand on one row, the whole value in its tooltip.
    row->setText(ValueColumn, QString(value).replace(u'\n', QStringLiteral(" | ")));
    row->setToolTip(ValueColumn, value);
    for (const int column : {KeyColumn, DataTypeColumn})
        row->setToolTip(column, row->text(column));
    // An empty name is the key's default value, as the Windows registry editor calls it.
    const QString name = entry.Value(Key::NAME);
    row->setText(NameColumn, name.isEmpty() ? registry_entries::tr("(Default)") : name);
    row->setToolTip(NameColumn, row->text(NameColumn));
    QFont font = row->font(NameColumn);
    font.setItalic(name.isEmpty());
    row->setFont(NameColumn, font);
}

QWidget *TfrmRegistry::ValueEditor(const QString &dataType) const
{
    if (dataType == DataType::Boolean)
        return cbBooleanValue;
    if (dataType == DataType::MultiString)
        return memValue;
    // Unknown data types from a hand-edited script and the empty one used by ClearEditor end here
    // too, with the one-line field.
    return edValue;
}

// The type is a parameter and not read from the box, because cbDataTypeChange needs the value of
// the former type.
QString TfrmRegistry::EditorValue(const QString &dataType) const
{
    if (dataType == DataType::Boolean)
        return cbBooleanValue->currentText();
    if (dataType == DataType::MultiString) {
        // The line break after the last string is the author's Enter, not an empty string.
        QString text = memValue->toPlainText();
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    }
    return edValue->text();
}

void TfrmRegistry::ShowValue(const QString &dataType, const QString &value)
{
    // Fills the one field that belongs to the type. The other two may keep old text, which does no
    // harm, as EditorValue reads the field of the type it is asked for.
    if (dataType == DataType::Boolean)
        ChooseItem(cbBooleanValue, {DataType::True, DataType::False}, value);
    else if (dataType == DataType::MultiString)
        memValue->setPlainText(value);
    else
        edValue->setText(value);
    // Has to agree with the field just filled, since the next change of type reads the value from
    // there.
    m_valueType = dataType;
    QWidget *shown = ValueEditor(dataType);
    for (QWidget *field : std::initializer_list<QWidget *>{edValue, memValue, cbBooleanValue})
        field->setVisible(field == shown);
    lbValueNote->setVisible(shown == memValue);
    // The label's shortcut has to lead to the visible field, as a hidden one cannot take the
    // focus.
    lbValue->setBuddy(shown);
    lbValueProblem->SetField(shown);
    // Beside the several lines of a multi-string value, the label stands at their top.
    m_editorGrid->setAlignment(lbValue, shown == memValue ? Qt::AlignLeft | Qt::AlignTop
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
}

// Gives an empty string when no item is chosen, as after ClearEditor.
QString TfrmRegistry::EditorDataType() const
{
    return cbDataType->currentData().toString();
}

void TfrmRegistry::cbDataTypeChange()
{
    const QString dataType = EditorDataType();
    // The box already shows the new type, but the value still stands in the field of the former
    // one, which m_valueType names. A change to Boolean then keeps the word for true and turns
    // other text, such as 5, into the word for false.
    QString value = EditorValue(m_valueType);
    // Typed text becomes a choice only where it already is one.
    if (dataType == DataType::Boolean && value != DataType::True)
        value = DataType::False;
    // Overwrites the target field. A text that became a Boolean choice is therefore not restored
    // on the way back: String then shows the word of the choice.
    ShowValue(dataType, value);
    // Comes last, so that a recheck reads the value from its new field under the new type.
    m_editor->FieldChanged();
}

// Judges what stands in the fields, not what is stored in currentEntry, so it can run before
// anything is written.
TRegistryEntryProblems TfrmRegistry::EditorProblems() const
{
    const QString dataType = EditorDataType();
    return RegistryEntryProblems(cbRoot->currentText(), leKey->text(), leName->text(), dataType,
                                 EditorValue(dataType), CheckContext());
}

// The data type is compared as well as the value, because a change of type alone can leave the
// text the same, as from String to Expandable string.
bool TfrmRegistry::EditorDiffers(const TNameValueList &entry) const
{
    const QString dataType = EditorDataType();
    return cbRoot->currentText() != entry.Value(Key::ROOT) ||
           leKey->text() != entry.Value(Key::KEY) || leName->text() != entry.Value(Key::NAME) ||
           dataType != entry.Value(Key::DATATYPE) ||
           EditorValue(dataType) != entry.Value(Key::VALUE);
}

// Sets all four labels in one go, so a reason that no longer applies gives way to an empty one.
void TfrmRegistry::ShowProblems(const TRegistryEntryProblems &problems)
{
    ShowProblem(lbRootProblem, problems.Root);
    ShowProblem(lbKeyProblem, problems.Key);
    ShowProblem(lbNameProblem, problems.Name);
    ShowProblem(lbValueProblem, problems.Value);
}

void TfrmRegistry::CheckValues()
{
    const ValueCheck::TContext context = CheckContext();
    const ProjectCheck::TListProblems problems =
        ProjectCheck::RegistryListProblems(ListData(), context);
    MutableProblems() = problems.Lines;
    // A negative index means that nothing was refused. The comparison below is one of pointers: if
    // the refused entry is already in the editor, selecting its row would change nothing, so its
    // reasons are shown directly. They come from the stored values, not from unapplied edits in
    // the fields.
    const qsizetype first = problems.First;
    if (first < 0)
        return;
    // The first refused entry is shown in the editor, its reasons under its fields.
    if (currentEntry != ListData().at(first))
        lbRegistryEntries->setCurrentItem(lbRegistryEntries->topLevelItem(int(first)));
    else
        ShowProblems(RegistryEntryProblems(
            currentEntry->Value(Key::ROOT), currentEntry->Value(Key::KEY),
            currentEntry->Value(Key::NAME), currentEntry->Value(Key::DATATYPE),
            currentEntry->Value(Key::VALUE), context));
}

// Needs currentEntry to be set, as it is read without a check.
void TfrmRegistry::ShowCurrentEntry()
{
    ChooseItem(cbRoot, RegistryRoot::Offered, currentEntry->Value(Key::ROOT));
    leKey->setText(currentEntry->Value(Key::KEY));
    const QString dataType = currentEntry->Value(Key::DATATYPE);
    // ChooseItem blocks the box's signal, so cbDataTypeChange does not carry the former entry's
    // value over. ShowValue below sets field and value for the new type instead.
    ChooseItem(cbDataType, DataType::All, dataType, DataTypeName);
    leName->setText(currentEntry->Value(Key::NAME));
    ShowValue(dataType, currentEntry->Value(Key::VALUE));
}

void TfrmRegistry::btnNewEntryClick()
{
    // Comes before currentEntry is set: the Closed callback resets currentEntry, so an entry
    // assigned earlier could be lost if the form is closed first.
    m_editor->BeginNew();
    // A setup for the current user only cannot write below the machine's roots.
    const QString root = TargetPath::CurrentUserOnly(ProjectDefinitions())
                             ? RegistryRoot::HKEY_CURRENT_USER
                             : EntryDefault::Root;
    // Judged when it is applied.
    currentEntry = CreateEntry(root, QString(), QString(), EntryDefault::Type, QString());
    // Fills the form by the same way as a stored entry. The entry is in currentEntry alone so far
    // and gets its row when it is stored.
    ShowCurrentEntry();
    // The new entry is written at once, from its first field on.
    cbRoot->setFocus();
}

void TfrmRegistry::ClearEditor()
{
    for (QComboBox *choice : {cbRoot, cbDataType}) {
        // Unblocked, the index -1 would run cbDataTypeChange with an empty data type while the
        // form is being emptied.
        const QSignalBlocker blocker(choice);
        choice->setCurrentIndex(-1);
    }
    leKey->clear();
    leName->clear();
    memValue->clear();
    // An empty type selects the one-line field and empties it, and it hides the multi-string field
    // and its note. The Boolean box is hidden with its last choice, which ShowValue replaces when
    // it is next used.
    ShowValue(QString(), QString());
}

void TfrmRegistry::btnApplyClick()
{
    // Leads back to StoreEditor through the Store callback, so the fields are checked here as
    // well.
    m_editor->Apply();
}

// For a new entry index is not used: the entry goes in through AddListEntry. For a stored one it
// is the place of the entry in the list.
bool TfrmRegistry::StoreEditor(int index)
{
    const TRegistryEntryProblems problems = EditorProblems();
    ShowProblems(problems);
    // The step's problems are replaced by those of this entry, in the order of the fields. They
    // end up empty when the entry is accepted.
    MutableProblems().clear();
    for (const QString &problem : {problems.Root, problems.Key, problems.Name, problems.Value}) {
        if (!problem.isEmpty())
            MutableProblems() << problem;
    }
    if (!problems.IsEmpty())
        return false;
    const QString dataType = EditorDataType();
    // Reached when all four reasons are empty. From here on the shared entry itself changes, so a
    // refusal after this point would leave it half written.
    currentEntry->SetInPlace(Key::ROOT, cbRoot->currentText());
    currentEntry->SetInPlace(Key::KEY, leKey->text());
    currentEntry->SetInPlace(Key::NAME, leName->text());
    currentEntry->SetInPlace(Key::DATATYPE, dataType);
    currentEntry->SetInPlace(Key::VALUE, EditorValue(dataType));
    if (Flag::IsYes(currentEntry->Value(Key::NEW))) {
        // The mark goes before the entry joins the list. If it stayed, applying the same entry
        // again would append it a second time instead of replacing it.
        currentEntry->SetInPlace(Key::NEW, Flag::NO);
        AddListEntry(currentEntry);
    } else {
        MutableListData()[index] = currentEntry;
    }
    return true;
}

void TfrmRegistry::btnCancelClick()
{
    m_editor->Cancel();
}

void TfrmRegistry::miDeleteEntryClick()
{
    // The list data is changed by the Remove callback, not here.
    m_editor->DeleteSelected();
}
