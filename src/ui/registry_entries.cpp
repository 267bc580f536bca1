#include "registry_entries.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class registry_entries
{
    Q_DECLARE_TR_FUNCTIONS(registry_entries)
};

namespace {

// Offers the standard items and, after them, a stored text that is none of them (from a
// hand-edited script), so that it is shown and written back as it came.
void ChooseItem(QComboBox *box, const QStringList &items, const QString &text)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    if (!items.contains(text))
        box->addItem(text);
    box->setCurrentText(text);
}

} // namespace

TfrmRegistry::TfrmRegistry(QWidget *owner)
    : TKeldoCreatorStep(owner)
    , btnNewEntry(new QPushButton(this))
    , cbGenerateDefaultEntries(new QCheckBox(this))
    , lbRegistryEntries(new QListWidget(this))
    , pmRegistryEntryOptions(new QMenu(this))
    , lbRoot(new QLabel(this))
    , cbRoot(new QComboBox(this))
    , lbKey(new QLabel(this))
    , leKey(new QLineEdit(this))
    , lbDataType(new QLabel(this))
    , cbDataType(new QComboBox(this))
    , lbName(new QLabel(this))
    , leName(new QLineEdit(this))
    , lbValue(new QLabel(this))
    , edValue(new QLineEdit(this))
    , btnApply(new QPushButton(this))
    , btnCancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmRegistry"));
    SetStepTitle(registry_entries::tr("Registry entries", "registry_entries.rstitle"));
    SetStepIdentifier(StepId::REGISTRY);

    auto *label3 = CreateHeading(
        registry_entries::tr("Define entries that should be added to the Windows Registry during "
                             "installation. Default entries for generating uninstall entries in "
                             "Windows based on your previous information can be enabled or "
                             "disabled."));

    btnNewEntry->setObjectName(QStringLiteral("btnNewEntry"));
    btnNewEntry->setText(registry_entries::tr("New entry"));
    cbGenerateDefaultEntries->setObjectName(QStringLiteral("cbGenerateDefaultEntries"));
    cbGenerateDefaultEntries->setText(registry_entries::tr("Generate default entries"));
    cbGenerateDefaultEntries->setChecked(true);
    lbRegistryEntries->setObjectName(QStringLiteral("lbRegistryEntries"));
    lbRegistryEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRegistryEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    pmRegistryEntryOptions->setObjectName(QStringLiteral("pmRegistryEntryOptions"));
    miDeleteEntry = new QAction(registry_entries::tr("&Delete"), this);
    miDeleteEntry->setObjectName(QStringLiteral("miDeleteEntry"));
    miDeleteEntry->setShortcut(QKeySequence::Delete);
    miDeleteEntry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    lbRegistryEntries->addAction(miDeleteEntry);
    pmRegistryEntryOptions->addAction(miDeleteEntry);

    lbRoot->setObjectName(QStringLiteral("lbRoot"));
    lbRoot->setText(registry_entries::tr("Root directory:"));
    cbRoot->setObjectName(QStringLiteral("cbRoot"));
    cbRoot->addItems(RegistryRoot::All);
    lbKey->setText(registry_entries::tr("Key:"));
    leKey->setObjectName(QStringLiteral("leKey"));
    lbKey->setBuddy(leKey);
    lbDataType->setObjectName(QStringLiteral("lbDataType"));
    lbDataType->setText(registry_entries::tr("Data type:"));
    cbDataType->setObjectName(QStringLiteral("cbDataType"));
    cbDataType->addItems(DataType::All);
    lbName->setText(registry_entries::tr("Name:"));
    leName->setObjectName(QStringLiteral("leName"));
    lbName->setBuddy(leName);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    lbValue->setText(registry_entries::tr("Value:"));
    edValue->setObjectName(QStringLiteral("edValue"));
    lbValue->setBuddy(edValue);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setText(registry_entries::tr("Apply"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(registry_entries::tr("Cancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(btnNewEntry);
    top->addStretch(1);
    top->addWidget(cbGenerateDefaultEntries);

    auto *editor = new QGridLayout;
    editor->setHorizontalSpacing(12);
    editor->addWidget(lbRoot, 0, 0);
    editor->addWidget(lbKey, 0, 1);
    editor->addWidget(cbRoot, 1, 0);
    editor->addWidget(leKey, 1, 1);
    editor->addWidget(lbDataType, 2, 0);
    editor->addWidget(lbName, 2, 1);
    editor->addWidget(cbDataType, 3, 0);
    editor->addWidget(leName, 3, 1);
    editor->addWidget(lbValue, 4, 0, 1, 2);
    editor->addWidget(edValue, 5, 0, 1, 2);
    editor->setColumnStretch(1, 1);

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
    layout->addLayout(editor);
    layout->addLayout(buttons);

    // The value field starts usable, the rest of the editor does not, until the editor is
    // first switched on or off as a whole.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{lbRoot, cbRoot, lbKey, leKey, lbDataType, cbDataType,
                                          lbName, leName, btnApply, btnCancel})
        widget->setEnabled(false);

    connect(btnNewEntry, &QPushButton::clicked, this, &TfrmRegistry::btnNewEntryClick);
    connect(lbRegistryEntries, &QListWidget::itemSelectionChanged, this,
            &TfrmRegistry::lbRegistryEntriesSelectionChange);
    connect(lbRegistryEntries, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                pmRegistryEntryOptions->popup(lbRegistryEntries->viewport()->mapToGlobal(at));
            });
    connect(btnApply, &QPushButton::clicked, this, &TfrmRegistry::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRegistry::btnCancelClick);
    connect(miDeleteEntry, &QAction::triggered, this, &TfrmRegistry::miDeleteEntryClick);
}

void TfrmRegistry::ControlsToValues()
{
    SetValue(Key::REG_CREATE_DEFAULT, Flag::FromBool(cbGenerateDefaultEntries->isChecked()));
}

void TfrmRegistry::ValuesToControls()
{
    cbGenerateDefaultEntries->setChecked(Flag::IsYes(GetValue(Key::REG_CREATE_DEFAULT)));
    const QSignalBlocker blocker(lbRegistryEntries);
    lbRegistryEntries->clear();
    for (const TNameValueListRef &entry : ListData())
        lbRegistryEntries->addItem(DisplayLine(*entry));
}

TNameValueListRef TfrmRegistry::CreateEntry(const QString &root, const QString &key,
                                            const QString &name, const QString &dataType,
                                            const QString &value)
{
    return std::make_shared<TNameValueList>(QStringList{
        Key::ROOT + u'=' + root, Key::KEY + u'=' + key, Key::NAME + u'=' + name,
        Key::DATATYPE + u'=' + dataType, Key::VALUE + u'=' + value, Key::NEW + u'=' + Flag::YES});
}

QString TfrmRegistry::DisplayLine(const TNameValueList &entry)
{
    return entry.Value(Key::ROOT) + u'\\' + entry.Value(Key::KEY) + u'\\' + entry.Value(Key::NAME);
}

int TfrmRegistry::SelectedIndex() const
{
    const QList<QListWidgetItem *> selected = lbRegistryEntries->selectedItems();
    return selected.isEmpty() ? -1 : lbRegistryEntries->row(selected.first());
}

void TfrmRegistry::EnableEditor(bool on)
{
    for (QWidget *widget :
         std::initializer_list<QWidget *>{lbRoot, cbRoot, lbKey, leKey, lbDataType, cbDataType,
                                          lbName, leName, lbValue, edValue, btnApply, btnCancel})
        widget->setEnabled(on);
}

void TfrmRegistry::ShowCurrentEntry()
{
    if (!currentEntry)
        return;
    ChooseItem(cbRoot, RegistryRoot::All, currentEntry->Value(Key::ROOT));
    leKey->setText(currentEntry->Value(Key::KEY));
    ChooseItem(cbDataType, DataType::All, currentEntry->Value(Key::DATATYPE));
    leName->setText(currentEntry->Value(Key::NAME));
    edValue->setText(currentEntry->Value(Key::VALUE));
    EnableEditor(true);
}

void TfrmRegistry::btnNewEntryClick()
{
    lbRegistryEntries->clearSelection();
    currentEntry =
        CreateEntry(EntryDefault::Root, QString(), QString(), EntryDefault::Type, QString());
    ShowCurrentEntry();
}

void TfrmRegistry::lbRegistryEntriesSelectionChange()
{
    const int index = SelectedIndex();
    if (index < 0 || index >= ListData().size())
        return;
    currentEntry = ListData().at(index);
    ShowCurrentEntry();
}

void TfrmRegistry::btnApplyClick()
{
    if (!currentEntry)
        return;
    currentEntry->SetInPlace(Key::ROOT, cbRoot->currentText());
    currentEntry->SetInPlace(Key::KEY, leKey->text());
    currentEntry->SetInPlace(Key::NAME, leName->text());
    currentEntry->SetInPlace(Key::DATATYPE, cbDataType->currentText());
    currentEntry->SetInPlace(Key::VALUE, edValue->text());
    if (Flag::IsYes(currentEntry->Value(Key::NEW)))
        AppendEntry(currentEntry);
    else
        UpdateEntry(currentEntry);
}

void TfrmRegistry::AppendEntry(const TNameValueListRef &entry)
{
    lbRegistryEntries->addItem(DisplayLine(*entry));
    entry->SetInPlace(Key::NEW, Flag::NO);
    AddListEntry(entry);
    lbRegistryEntries->setCurrentRow(lbRegistryEntries->count() - 1);
}

void TfrmRegistry::UpdateEntry(const TNameValueListRef &entry)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    lbRegistryEntries->item(index)->setText(DisplayLine(*entry));
    MutableListData()[index] = entry;
}

void TfrmRegistry::btnCancelClick()
{
    if (!currentEntry)
        return;
    if (Flag::IsYes(currentEntry->Value(Key::NEW))) {
        currentEntry.reset();
        EnableEditor(false);
    } else {
        ShowCurrentEntry();
    }
}

void TfrmRegistry::miDeleteEntryClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    EnableEditor(false);
    currentEntry.reset();
    MutableListData().removeAt(index);
    const QSignalBlocker blocker(lbRegistryEntries);
    delete lbRegistryEntries->takeItem(index);
    lbRegistryEntries->clearSelection();
}
