#include "ui/install_files_model.h"

#include <QCoreApplication>

// The translation context of this unit's texts.
class files
{
    Q_DECLARE_TR_FUNCTIONS(files)
};

TInstallFilesModel::TInstallFilesModel(const TInstallFilesSlot *installFiles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_installFiles(installFiles)
{}

const TInstallFiles *TInstallFilesModel::Files() const
{
    return m_installFiles && *m_installFiles ? m_installFiles->get() : nullptr;
}

int TInstallFilesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !Files() ? 0 : int(Files()->Count());
}

int TInstallFilesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TInstallFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Files() || index.row() >= Files()->Count())
        return {};
    const TInstallFile &file = *Files()->Items(index.row());
    if (index.column() == 0) {
        if (role == Qt::ToolTipRole)
            return file.SourceFile;
        if (role == Qt::DisplayRole)
            return m_shorten && !m_sharedFolder.isEmpty()
                       ? file.SourceFile.sliced(m_sharedFolder.size())
                       : file.SourceFile;
    } else if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return file.InstallDir;
    }
    return {};
}

QVariant TInstallFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? files::tr("Source file", "files.rsifsourcefile")
                        : files::tr("Installation directory", "files.rsifinstalldir");
}

void TInstallFilesModel::Refresh()
{
    beginResetModel();
    FindSharedFolder();
    endResetModel();
}

void TInstallFilesModel::DirectoriesChanged(int firstRow, int lastRow)
{
    emit dataChanged(index(firstRow, 1), index(lastRow, 1));
}

void TInstallFilesModel::SetShortenPaths(bool shorten)
{
    m_shorten = shorten;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void TInstallFilesModel::FindSharedFolder()
{
    QStringList sources;
    if (const TInstallFiles *list = Files()) {
        sources.reserve(list->Count());
        for (const TInstallFileRef &file : *list)
            sources << file->SourceFile;
    }
    m_sharedFolder = ::SharedFolder(sources);
}
