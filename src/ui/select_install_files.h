#pragma once

#include "keldo_creator_step.h"

#include <QDialog>

class QListWidget;

// Picks one or more of the files already in the install-file list.
class TfrmSelectInstallFiles : public QDialog
{
    Q_OBJECT

public:
    TfrmSelectInstallFiles(QWidget *owner, const TInstallFilesSlot *installFiles);

    // The picked records, in list order; the very records of the list, not copies.
    TInstallFiles SelectedFiles() const;

private:
    const TInstallFilesSlot *m_installFiles;
    QListWidget *lbFiles;
};
