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
class TLabeledEdit;

// The fourth step: the Windows shortcuts the installer creates for files of the install-file
// list. Each shortcut is one name=value list of the list data.
class TfrmShortcuts : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    TfrmShortcuts(QWidget *owner, const TInstallFilesSlot *installFiles);

    void ControlsToValues() override {}
    void ValuesToControls() override;
    void CheckValues() override {}
    void PrepareListData() override;
    QStringList ValueKeys() const override { return {}; }

    // The install-file record each shortcut starts, index by index with the list data; none
    // for a loaded shortcut whose file is not in the list.
    const QList<TInstallFileRef> &ShortcutFiles() const { return m_shortcutFiles; }

    void btnAddShortcutClick();
    void lbShortcutsSelectionChange();
    void btnApplyShortcutSettingsClick();
    void btnCancelShortcutSettingsClick();
    void miDeleteClick();

private:
    void AddLine(const TInstallFileRef &file, const TNameValueList &shortcut);
    void ShowLines();
    void EnableEditor(bool on);
    int SelectedIndex() const;

    QList<TInstallFileRef> m_shortcutFiles;
    QStringList m_lineTexts;
    QPushButton *btnAddShortcut;
    QCheckBox *cbShortenPaths;
    QListWidget *lbShortcuts;
    QMenu *pmShortcutsOptions;
    QAction *miDelete;
    QLabel *lbShortcutFileName;
    QWidget *pnPathTool;
    QComboBox *cbPath;
    QLabel *lbBackslash;
    QLineEdit *edName;
    QLabel *lbEnding;
    TLabeledEdit *leParameters;
    TLabeledEdit *leComment;
    QPushButton *btnApplyShortcutSettings;
    QPushButton *btnCancelShortcutSettings;
};

// The shortcut name for a source file: its file name without the last extension; a name whose
// only dot comes first, or that has none, stays whole.
QString ShortcutName(const QString &sourceFile);
