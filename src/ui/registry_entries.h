#pragma once

#include "keldo_creator_step.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

// The fifth step: registry values the installer writes, and whether it writes the default
// uninstall entries. Each value is one name=value list of the list data.
class TfrmRegistry : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    explicit TfrmRegistry(QWidget *owner);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override {}
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::RegistryKeys; }

    // The entry shown in the editor: a stored one (held in the list data) or one being made.
    const TNameValueListRef &CurrentEntry() const { return currentEntry; }

    void btnNewEntryClick();
    void lbRegistryEntriesSelectionChange();
    void btnApplyClick();
    void btnCancelClick();
    void miDeleteEntryClick();

private:
    static TNameValueListRef CreateEntry(const QString &root, const QString &key,
                                         const QString &name, const QString &dataType,
                                         const QString &value);
    static QString DisplayLine(const TNameValueList &entry);
    void AppendEntry(const TNameValueListRef &entry);
    void UpdateEntry(const TNameValueListRef &entry);
    void ShowCurrentEntry();
    void EnableEditor(bool on);
    int SelectedIndex() const;

    TNameValueListRef currentEntry;
    QPushButton *btnNewEntry;
    QCheckBox *cbGenerateDefaultEntries;
    QListWidget *lbRegistryEntries;
    QMenu *pmRegistryEntryOptions;
    QAction *miDeleteEntry;
    QLabel *lbRoot;
    QComboBox *cbRoot;
    QLabel *lbKey;
    QLineEdit *leKey;
    QLabel *lbDataType;
    QComboBox *cbDataType;
    QLabel *lbName;
    QLineEdit *leName;
    QLabel *lbValue;
    QLineEdit *edValue;
    QPushButton *btnApply;
    QPushButton *btnCancel;
};
