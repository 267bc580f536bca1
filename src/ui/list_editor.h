#pragma once

// A list of entries with an editor of one of them below it, as the Shortcuts, Registry entries
// and Setup options pages have it. Selecting an entry fills the editor and says at once why a
// stored entry cannot be written; Apply stores what the editor holds, or leaves it there with
// its reasons; Cancel shows the stored entry again or drops a new one; Delete removes the
// selected entry. How an entry is shown, judged and stored is the page's; when each happens,
// and what state the editor is in, is decided here, for every page alike.

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Lets the list give up its height first when the page is short, down to a few rows. Its wish
// for height is ignored, as a page with wrapped text is laid out at the height its parts wish
// for and would otherwise scroll.
void LetListShrink(QAbstractItemView *list, int headerHeight);

class TListEditor : public QObject
{
    Q_OBJECT

public:
    // What the page does for the editor. Rows and stored entries share their indexes.
    struct TEntries
    {
        // Fills the editor's fields with the stored entry.
        std::function<void(int index)> Show;
        // Shows under the fields why what they hold cannot be written; hides what no longer
        // holds.
        std::function<void()> ShowReasons;
        // Judges what the editor holds and, when it can be written, stores it into the entry
        // of that index, or appends it when the index is the count of entries. Answers false
        // when refused, the reasons shown.
        std::function<bool(int index)> Store;
        // Fills the row of the list from the stored entry.
        std::function<void(QTreeWidgetItem *row, int index)> ShowRow;
        // Takes the entry out of the page's data; its row is gone already.
        std::function<void(int index)> Remove;
        // What else the page forgets when the editor closes; may be empty.
        std::function<void()> Closed;
        // Whether the fields hold other than the entry of that index, or, when the index is
        // the count of entries, other than what a new entry starts with. A page without it
        // never has a draft.
        std::function<bool(int index)> Differs;
    };

    // The fields are switched on and off with the editor; the reasons are the labels under
    // them. The list is made to give up its height first.
    TListEditor(QTreeWidget *list, std::initializer_list<QWidget *> fields,
                std::initializer_list<QLabel *> reasons, TEntries entries, QObject *owner);

    int SelectedIndex() const;
    // A new entry is in the editor; it joins the list when applied.
    bool Adding() const { return m_adding; }
    // The editor shows an entry: a selected one or a new one.
    bool Open() const { return m_adding || SelectedIndex() >= 0; }

    // Opens the emptied editor for a new entry, no stored entry selected; the page fills in
    // what a new entry starts with.
    void BeginNew();
    void Apply();
    void Cancel();
    void DeleteSelected();
    // Closes the editor, as after the list has been filled anew.
    void Close();
    // Brings the stored entry into the editor, with its reasons.
    void ShowEntry(int index);

    // A draft is what the open editor holds when it differs from the stored entry it shows
    // (for a new entry: when a field holds other than what a new entry starts with). It is work
    // the user has not applied.
    bool HasDraft() const;
    // Applies a draft that can be stored and answers true; a draft that cannot stays in the
    // editor with its reasons shown, and the answer is false. Without a draft: true.
    bool SettleDraft();

    // Apply and Cancel buttons (Cancel may be null); Return in the fields applies as well.
    void SetButtons(QPushButton *apply, QPushButton *cancel,
                    std::initializer_list<QWidget *> returnApplies);
    // Delete: the key in the list, the action in the menu when there is one, and a button
    // usable only while an entry is selected when there is one.
    void SetDelete(QAction *action, QMenu *menu = nullptr, QPushButton *button = nullptr);
    // Once a reason is shown, every change of the field checks again, so that a reason goes
    // when its cause does.
    template<typename Field, typename Signal> void RecheckOn(Field *field, Signal changed)
    {
        connect(field, changed, this, &TListEditor::FieldChanged);
    }
    // What RecheckOn connects, for a change the page handles first.
    void FieldChanged();

signals:
    // The stored entries changed by an Apply or a Delete.
    void EntriesChanged();

private:
    // Apply, answering whether the entry was stored.
    bool Store();
    void SelectionChanged();
    void EnableEditor(bool on);

    QTreeWidget *m_list;
    QList<QWidget *> m_fields;
    QList<QLabel *> m_reasons;
    TEntries m_entries;
    QPointer<QPushButton> m_deleteButton;
    bool m_adding = false;
};
