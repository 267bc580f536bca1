#pragma once

// Gathers the files of folder trees for the install-file list, in the order a file manager
// shows them, each with the installation folder that keeps the tree's structure.

#include "model/KeldoCreatorUtils.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TCollatedNames;
class TPlainNameKeys;

// Names as a file manager lists them: "file2" before "file10", "apps" before "Data", in the
// order of the locale's collator.
class TNameOrder
{
public:
    // The C locale compares code points and ignores the numeric mode: English stands in.
    explicit TNameOrder(const QLocale &locale = QLocale());
    ~TNameOrder();

    // The positions of the names in their order. Names the collator finds equal, such as
    // names that differ only in case, follow their code units, so that the order is the same
    // from run to run.
    QList<qsizetype> Order(const QList<QStringView> &names);
    // Whether names of printable ASCII characters are ordered without the collator, by keys
    // that give the collator's order for them in this locale.
    bool OrdersPlainNames() const { return PlainKeys() != nullptr; }

private:
    const TPlainNameKeys *PlainKeys() const;

    std::unique_ptr<TCollatedNames> m_collated;
    // Unset until learnt; null where the collator orders every name.
    mutable std::optional<std::shared_ptr<const TPlainNameKeys>> m_plain;
};

class TFolderScan
{
public:
    // Told before each folder is read how many files were found so far; answers whether to go
    // on. A caller that shows progress, lets its window repaint and takes a cancel does so here.
    using TProgress = std::function<bool(qsizetype found)>;

    explicit TFolderScan(TProgress progress = {});
    ~TFolderScan();

    // Adds every file below the folder: each folder's files in name order, then its
    // sub-folders in name order, installed to $INSTDIR and the path below the folder, with
    // backslashes. Links to folders are not followed. Answers false once the progress stopped
    // the scan; nothing is added after that.
    bool AddFolder(const QString &folder);
    // Adds one file, installed to $INSTDIR.
    void AddFile(const QString &path);

    bool Stopped() const { return m_stopped; }
    // The records found so far, in order. Moved, not copied, as it grows: no reference count
    // is touched per file. Taken whole into an empty list, it is shared, not copied.
    TInstallFiles &Found() { return m_found; }

private:
    void Scan(const QString &folder, const QString &relative);

    TProgress m_progress;
    // Shared by every folder of the scan: the same names recur in folder after folder.
    std::unique_ptr<TNameOrder> m_order;
    TInstallFiles m_found;
    bool m_stopped = false;
};
