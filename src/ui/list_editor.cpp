/*
 * Keeps a list and the editor of one of its entries in step. The editor is closed, shows the
 * selected entry, or holds a new one, which m_adding marks. Changes of the selection arrive in
 * SelectionChanged, which fills or closes the editor, while the page's callbacks show, judge and
 * store the data. Store and DeleteSelected change row and entry together, because the two are
 * matched by index alone, and emit EntriesChanged when both are done.
 */
#include "ui/list_editor.h"

#include "ui/problem_label.h"
#include "ui/return_applies.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

void LetListShrink(QAbstractItemView *list, int headerHeight)
{
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The floor is the header, three lines of text, both frame edges and 6 pixels: a header of 24,
    // lines of 16 and a frame of 1 give 24 + 48 + 2 + 6 = 80.
    list->setMinimumHeight(headerHeight + 3 * list->fontMetrics().height() +
                           2 * list->frameWidth() + 6);
}

// Show, ShowReasons, Store, ShowRow and Remove are called without a test and must be set; Closed
// and Differs may be empty.
TListEditor::TListEditor(QTreeWidget *list, std::initializer_list<QWidget *> fields,
                         std::initializer_list<QLabel *> reasons, TEntries entries, QObject *owner)
    : QObject(owner)
    , m_list(list)
    , m_fields(fields)
    , m_reasons(reasons)
    , m_entries(std::move(entries))
{
    LetListShrink(m_list, m_list->header()->sizeHint().height());
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TListEditor::SelectionChanged);
}

int TListEditor::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

// Switching off also hides the reasons and lets the page forget its own state through Closed;
// switching on touches only the fields.
void TListEditor::EnableEditor(bool on)
{
    for (QWidget *field : std::as_const(m_fields))
        field->setEnabled(on);
    if (on)
        return;
    for (QLabel *reason : std::as_const(m_reasons))
        ShowProblem(reason, {});
    if (m_entries.Closed)
        m_entries.Closed();
}

void TListEditor::SelectionChanged()
{
    const int index = SelectedIndex();
    if (m_deleteButton)
        m_deleteButton->setEnabled(index >= 0);
    if (index < 0) {
        // A new entry stays in the editor while the list gives up its selection for it.
        if (!m_adding)
            EnableEditor(false);
        return;
    }
    // Selecting a stored entry gives up a new one that was not applied.
    m_adding = false;
    m_entries.Show(index);
    EnableEditor(true);
    // A stored entry that cannot be written (from a hand-edited script, or named after a file
    // whose name Windows would change) says why at once.
    m_entries.ShowReasons();
}

void TListEditor::ShowEntry(int index)
{
    // Making the selected row current again would signal no change of selection, so the editor is
    // refilled directly.
    if (SelectedIndex() == index)
        SelectionChanged();
    else
        m_list->setCurrentItem(m_list->topLevelItem(index));
}

void TListEditor::BeginNew()
{
    // m_adding stays false while the selection is cleared, so that SelectionChanged closes the
    // editor for the old entry. With nothing selected no signal comes, which is why the editor is
    // also closed explicitly before the new entry opens it.
    m_adding = false;
    m_list->clearSelection();
    EnableEditor(false); // empties the fields
    m_adding = true;
    EnableEditor(true);
}

void TListEditor::Apply()
{
    Store();
}

bool TListEditor::Store()
{
    if (!Open())
        return false;
    // A new entry takes the index after the last row: with three rows it is 3, which tells the
    // page to append. The row is added only after the page has accepted the entry.
    const int index = m_adding ? m_list->topLevelItemCount() : SelectedIndex();
    if (!m_entries.Store(index))
        return false;
    if (m_adding) {
        auto *row = new QTreeWidgetItem(m_list);
        m_entries.ShowRow(row, index);
        m_adding = false;
        // Selecting the new row runs SelectionChanged, which brings the entry back into the editor
        // as it was stored.
        m_list->setCurrentItem(row);
        m_list->scrollToItem(row);
    } else {
        m_entries.ShowRow(m_list->topLevelItem(index), index);
    }
    emit EntriesChanged();
    return true;
}

void TListEditor::Cancel()
{
    if (m_adding) {
        m_adding = false;
        EnableEditor(false);
    } else if (SelectedIndex() >= 0) {
        SelectionChanged();
    }
}

void TListEditor::DeleteSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_adding = false;
    EnableEditor(false);
    {
        // Taking out the selected row can make Qt select a neighbour. Unblocked, that would open
        // the neighbour while the rows are already one shorter than the entries, so its index
        // would fetch the wrong entry.
        const QSignalBlocker blocker(m_list);
        delete m_list->takeTopLevelItem(index);
        m_list->clearSelection();
    }
    m_entries.Remove(index);
    // SelectionChanged did not run while the signals were blocked, so the button is switched off
    // here.
    if (m_deleteButton)
        m_deleteButton->setEnabled(false);
    emit EntriesChanged();
}

void TListEditor::Close()
{
    m_adding = false;
    EnableEditor(false);
    if (m_deleteButton)
        m_deleteButton->setEnabled(SelectedIndex() >= 0);
}

void TListEditor::SetButtons(QPushButton *apply, QPushButton *cancel,
                             std::initializer_list<QWidget *> returnApplies)
{
    connect(apply, &QPushButton::clicked, this, &TListEditor::Apply);
    if (cancel)
        connect(cancel, &QPushButton::clicked, this, &TListEditor::Cancel);
    new TReturnApplies(this, returnApplies, [this] { Apply(); });
}

void TListEditor::SetDelete(QAction *action, QMenu *menu, QPushButton *button)
{
    action->setShortcut(QKeySequence::Delete);
    // Limits the key to the list and its children, so that Delete pressed in a field of the editor
    // does not remove the entry.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_list->addAction(action);
    connect(action, &QAction::triggered, this, &TListEditor::DeleteSelected);
    if (menu) {
        menu->addAction(action);
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_list, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint &at) {
            menu->popup(m_list->viewport()->mapToGlobal(at));
        });
    }
    m_deleteButton = button;
    if (button) {
        connect(button, &QPushButton::clicked, this, &TListEditor::DeleteSelected);
        button->setEnabled(SelectedIndex() >= 0);
    }
}

void TListEditor::FieldChanged()
{
    for (QLabel *reason : std::as_const(m_reasons)) {
        if (!reason->isHidden()) {
            // One call judges what all the fields hold, so the first reason found is enough.
            m_entries.ShowReasons();
            return;
        }
    }
}

bool TListEditor::HasDraft() const
{
    if (!Open() || !m_entries.Differs)
        return false;
    return m_entries.Differs(m_adding ? m_list->topLevelItemCount() : SelectedIndex());
}

bool TListEditor::SettleDraft()
{
    // A page without Differs has no draft, so nothing is stored for it here and the answer is
    // true.
    return !HasDraft() || Store();
}
