#pragma once

#include "ui/keldo_creator_step.h"

#include "model/EntryChecks.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TListEditor;
class TProblemLabel;

// The Registry entries step: registry values the installer writes, and whether it writes the
// default uninstall entries. Each value is one name=value list of the list data.
class TfrmRegistry : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    explicit TfrmRegistry(QWidget *owner);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override;
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::RegistryKeys; }

    // The entry shown in the editor: a stored one (held in the list data) or one being made.
    const TNameValueListRef &CurrentEntry() const { return currentEntry; }

    void btnNewEntryClick();
    void btnApplyClick();
    void btnCancelClick();
    void miDeleteEntryClick();
    void cbDataTypeChange();

private:
    // The page's controls; the window may have them made after its first frame.
    void CreateControls();
    static TNameValueListRef CreateEntry(const QString &root, const QString &key,
                                         const QString &name, const QString &dataType,
                                         const QString &value);
    static QString DisplayLine(const TNameValueList &entry);
    // Fills the entry's row of the list: root, key, name, data type and value in their columns.
    static void ShowRow(QTreeWidgetItem *row, const TNameValueList &entry);
    void ShowCurrentEntry();
    // Empties the fields, as when no entry is shown.
    void ClearEditor();
    // The value field that serves a data type: a choice for Boolean, one line a string for
    // multi-string values, a text field for the rest.
    QWidget *ValueEditor(const QString &dataType) const;
    // The data type chosen, as the script writes it.
    QString EditorDataType() const;
    QString EditorValue(const QString &dataType) const;
    void ShowValue(const QString &dataType, const QString &value);
    TRegistryEntryProblems EditorProblems() const;
    // Whether the editor's fields hold other than the entry.
    bool EditorDiffers(const TNameValueList &entry) const;
    void ShowProblems(const TRegistryEntryProblems &problems);
    // Stores the editor's fields into the current entry, a new one joining the list, or shows
    // why they cannot be written.
    bool StoreEditor(int index);

    TListEditor *m_editor = nullptr;
    TNameValueListRef currentEntry;
    QPushButton *btnNewEntry = nullptr;
    QCheckBox *cbGenerateDefaultEntries = nullptr;
    QTreeWidget *lbRegistryEntries = nullptr;
    QMenu *pmRegistryEntryOptions = nullptr;
    QAction *miDeleteEntry = nullptr;
    QLabel *lbRoot = nullptr;
    QComboBox *cbRoot = nullptr;
    QLabel *lbKey = nullptr;
    QLineEdit *leKey = nullptr;
    QLabel *lbDataType = nullptr;
    QComboBox *cbDataType = nullptr;
    QLabel *lbName = nullptr;
    QLineEdit *leName = nullptr;
    QLabel *lbValue = nullptr;
    QLineEdit *edValue = nullptr;
    QPlainTextEdit *memValue = nullptr;
    QComboBox *cbBooleanValue = nullptr;
    QLabel *lbValueNote = nullptr;
    QLabel *lbRootProblem = nullptr;
    QLabel *lbKeyProblem = nullptr;
    QLabel *lbNameProblem = nullptr;
    TProblemLabel *lbValueProblem = nullptr;
    QString m_valueType;
    QGridLayout *m_editorGrid = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;
};
