#pragma once

#include "ui/keldo_creator_step.h"

#include <QAbstractTableModel>

// The install-file list as a two-column table: source file and installation directory. It reads
// the list through the main window's slot, so a loaded list shows after the next Refresh.
class TInstallFilesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TInstallFilesModel(const TInstallFilesSlot *installFiles, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows the list as it is now, whatever changed in it.
    void Refresh();
    // Tells the views that these entries' directories changed.
    void DirectoriesChanged(int firstRow, int lastRow);
    // Source paths shown without the folder that all of them share.
    void SetShortenPaths(bool shorten);
    const QString &SharedFolder() const { return m_sharedFolder; }

private:
    const TInstallFiles *Files() const;
    void FindSharedFolder();

    const TInstallFilesSlot *m_installFiles;
    bool m_shorten = false;
    QString m_sharedFolder;
};
