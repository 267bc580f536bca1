/*
 * Presents the install-file list to table views without copying its rows: each call reads the list
 * through the slot. The one derived value is the shared folder, whose length data() cuts from the
 * source paths. It is computed only in Refresh, which must therefore follow any change to the rows
 * or their sources.
 */
#include "ui/install_files_model.h"

#include <QCoreApplication>

#include <algorithm>

// The translation context of this unit's texts.
class files
{
    Q_DECLARE_TR_FUNCTIONS(files)
};

TInstallFilesModel::TInstallFilesModel(const TInstallFilesSlot *installFiles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_installFiles(installFiles)
{}

// Gives null both without a slot and with an empty one; callers treat either as an empty table.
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

// Shortening affects only the displayed text; the tooltip keeps the full path. With "C:\src\" as
// shared folder, 7 characters go and "C:\src\a.txt" shows as "a.txt". The slice requires every
// source to be at least that long.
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

// The folder is recomputed inside the reset, so views never pair new rows with the old prefix. A
// reset also drops their selection.
void TInstallFilesModel::Refresh()
{
    beginResetModel();
    FindSharedFolder();
    endResetModel();
}

// Both rows are included. Unlike a reset, this leaves the selection alone.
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
    // The text every source begins with, found on the records themselves: a list of 100,000
    // source paths to hand over costs more than comparing them. SharedFolder cuts it back to
    // the folder it names.
    const TInstallFiles *list = Files();
    if (!list || list->Count() == 0) {
        // The :: is needed because the member of the same name hides the free function.
        m_sharedFolder = ::SharedFolder({});
        return;
    }
    QStringView shared = list->Items(0)->SourceFile;
    for (const TInstallFileRef &file : *list) {
        const QStringView source = file->SourceFile;
        if (source.startsWith(shared))
            continue;
        // The prefix can only shrink: "C:\app\bin\x" against "C:\app\bak\y" leaves "C:\app\b".
        // Passing both ends stops the comparison at the shorter text.
        const auto differ =
            std::mismatch(shared.begin(), shared.end(), source.begin(), source.end());
        shared.truncate(differ.first - shared.begin());
    }
    m_sharedFolder = ::SharedFolder({shared.toString()});
}
