#pragma once

#include "ui/keldo_creator_step.h"

#include "model/EntryChecks.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TLabeledEdit;
class TListEditor;

// The Shortcuts step: the Windows shortcuts the installer creates for files of the install-file
// list. Each shortcut is one name=value list of the list data.
class TfrmShortcuts : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    TfrmShortcuts(QWidget *owner, const TInstallFilesSlot *installFiles);

    void ControlsToValues() override {}
    void ValuesToControls() override;
    void CheckValues() override;
    void PrepareListData() override;
    QStringList ValueKeys() const override { return {}; }

    // The install-file record each shortcut starts, index by index with the list data; none
    // for a loaded shortcut whose file is not in the list.
    const QList<TInstallFileRef> &ShortcutFiles() const { return m_shortcutFiles; }

    void btnAddShortcutClick();
    void btnApplyShortcutSettingsClick();
    void btnCancelShortcutSettingsClick();
    void miDeleteClick();

private:
    // The page's controls; the window may have them made after its first frame.
    void CreateControls();
    void ShowLines();
    // The shortcut file the row stands for: its folder and name, as the installer makes it; a
    // folder of the choices by its name, the script's form in the tooltip.
    static void ShowShortcut(QTreeWidgetItem *row, const TNameValueList &shortcut);
    void ShowEditor(const TNameValueList &shortcut);
    // Whether the editor's fields hold other than the stored shortcut.
    bool EditorDiffers(const TNameValueList &shortcut) const;
    // Stores the editor's fields into the shortcut, or shows why they cannot be written.
    bool StoreEditor(int index);
    // The folder in the editor as the script writes it: a folder chosen by its name is its
    // script form; one typed is taken as it stands.
    QString EditorPath() const;
    // Shows a folder of the choices by its name, any other as it stands.
    void ShowPath(const QString &path);
    TShortcutProblems EditorProblems() const;
    // The shortcut files the stored shortcuts make, all but the one of that index.
    QList<TShortcutFile> OtherShortcutFiles(int except) const;
    void ShowProblems(const TShortcutProblems &problems);

    TListEditor *m_editor = nullptr;
    QList<TInstallFileRef> m_shortcutFiles;
    QPushButton *btnAddShortcut = nullptr;
    QCheckBox *cbShortenPaths = nullptr;
    QTreeWidget *lbShortcuts = nullptr;
    QMenu *pmShortcutsOptions = nullptr;
    QAction *miDelete = nullptr;
    QLabel *lbShortcutFileName = nullptr;
    QWidget *pnPathTool = nullptr;
    QComboBox *cbPath = nullptr;
    QLabel *lbBackslash = nullptr;
    QLineEdit *edName = nullptr;
    QLabel *lbEnding = nullptr;
    TLabeledEdit *leParameters = nullptr;
    TLabeledEdit *leComment = nullptr;
    QLabel *lbChoice = nullptr;
    QComboBox *cbChoice = nullptr;
    QPushButton *btnApplyShortcutSettings = nullptr;
    QPushButton *btnCancelShortcutSettings = nullptr;
    QLabel *lbPathProblem = nullptr;
    QLabel *lbNameProblem = nullptr;
    QLabel *lbParametersProblem = nullptr;
    QLabel *lbCommentProblem = nullptr;
};

// The shortcut name for a source file: its file name without the last extension; a name whose
// only dot comes first, or that has none, stays whole.
QString ShortcutName(const QString &sourceFile);
