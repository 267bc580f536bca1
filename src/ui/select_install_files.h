#pragma once

#include "ui/keldo_creator_step.h"

#include <QDialog>

class QLineEdit;
class QSortFilterProxyModel;
class QTreeView;

// Picks one or more of the files already in the install-file list. A filter narrows the rows
// to those whose source or installed path holds the typed text.
class TfrmSelectInstallFiles : public QDialog
{
    Q_OBJECT

public:
    TfrmSelectInstallFiles(QWidget *owner, const TInstallFilesSlot *installFiles);

    // The indexes in the install-file list of the picked rows, ascending. Rows the filter
    // hides are not picked.
    QList<qsizetype> SelectedRows() const;
    // The picked records, in list order; the very records of the list, not copies.
    TInstallFiles SelectedFiles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TInstallFilesSlot *m_installFiles;
    QLineEdit *edFilter;
    QTreeView *lbFiles;
    QSortFilterProxyModel *m_filter;
};
