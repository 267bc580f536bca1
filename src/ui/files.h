#pragma once

#include "ui/keldo_creator_step.h"

#include <QTableView>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QFrame;
class TInstallFilesModel;

// The file grid: whole rows, several ranges, and files or folders dropped from a file manager.
class TInstallFilesGrid : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    void PathsDropped(const QStringList &paths);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The Files step: which files go into the installer and into which directory each one is
// installed. It edits the install-file list directly.
class TfrmFiles : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    TfrmFiles(QWidget *owner, const TInstallFilesSlot *installFiles);

    void ControlsToValues() override {}
    void ValuesToControls() override { RefreshGrid(); }
    void CheckValues() override;
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return {}; }

    // name=description of the NSIS path variables offered, and the drive letters A: to Z:.
    const TNameValueList &PathVariables() const { return m_pathVariables; }

    // Adds every file below the folder as Add folder structure does; returns how many, none
    // when the user cancelled the import.
    qsizetype ImportFolder(const QString &folder);
    // Adds single files with the installation folder as their directory.
    void AddFiles(const QStringList &paths);

    void btnSelectFilesClick();
    void btnSelectFolderClick();
    void sgInstallFilesAfterSelection();
    void cbPathVariableChange();
    void btnSaveInstallDirClick();
    void miDeleteClick();
    void miMarkAllClick();
    void pmInstallFilesOptionsPopup();

signals:
    // A folder import has looked through one more folder and found this many files so far.
    void FolderScanned(qsizetype found);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RefreshGrid();
    // Makes rows first to last the selection, with the focus on the first, and shows them.
    void SelectRows(int first, int last);
    // Selects the rows added to the list since it held `before` entries.
    void SelectAddedRows(qsizetype before);
    // The folder the path tool holds, in its normal form.
    QString EnteredInstallDir() const;
    // Shows a folder in the path tool: its variable or drive, and the sub-folders.
    void ShowInstallDir(const QString &directory);
    void ShowInstallDirProblem(const QString &problem);
    void PathToolEdited();
    // Shows what keeps the list from being built; answers the first row concerned, or -1.
    int ShowFilesProblem();
    // Adds files and whole folders as one import, which the user may cancel; returns how many
    // files it added.
    qsizetype Import(const QStringList &paths);
    void ShowImportProgress(qsizetype found, bool force);
    void CancelImport();
    QList<std::pair<int, int>> SelectedRanges() const;

    TNameValueList m_pathVariables;
    TInstallFilesModel *m_model;
    // Made in the order Tab walks them.
    QPushButton *btnSelectFiles;
    QPushButton *btnSelectFolder;
    QCheckBox *cbShortenPaths;
    TInstallFilesGrid *sgInstallFiles;
    QMenu *pmInstallFilesOptions = nullptr;
    QAction *miMarkAll;
    QAction *miDelete;
    QWidget *pnPathTool;
    QLabel *lbInstalledToDescription;
    QComboBox *cbPathVariable;
    QLabel *lbBackslash;
    QLineEdit *edPath;
    QPushButton *btnSaveInstallDir;
    QLabel *lbPathVariableDescription;
    QLabel *lbInstallDirProblem;
    QLabel *lbFilesProblem;
    QFrame *pnStatusOverlay;
    QLabel *lbStatus;
    QPushButton *btnCancelImport;
    qint64 m_lastProgress = 0;
    bool m_importCancelled = false;
};
