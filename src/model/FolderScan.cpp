#include "model/FolderScan.h"

#include "model/ProjectVocabulary.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// A file or folder met in a scan. Only its path is kept: a QFileInfo for each of 100,000
// files would cost a third of the import's time.
struct TFolderEntry
{
    QString Path;
    qsizetype NameStart = 0;

    QStringView Name() const { return QStringView(Path).sliced(NameStart); }
    static TFolderEntry Of(const QFileInfo &info)
    {
        const QString path = info.filePath();
        return {path, path.lastIndexOf(u'/') + 1};
    }
};

} // namespace

// Names as a file manager lists them: "file2" before "file10", "apps" before "Data".
class TNameOrder
{
public:
    TNameOrder()
        : m_collator(CollatorLocale())
    {
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Sorts the entries of one folder by their names.
    void Sort(QList<TFolderEntry> &entries)
    {
        if (entries.size() < 2)
            return;
        QList<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            keys.emplaceBack(Key(entries[i].Name()), i);
        std::sort(keys.begin(), keys.end(), [&entries](const auto &a, const auto &b) {
            const int compared = a.first.compare(b.first);
            // Names that differ only in case keep one order from run to run.
            return compared != 0 ? compared < 0
                                 : entries[a.second].Name() < entries[b.second].Name();
        });
        QList<TFolderEntry> sorted;
        sorted.reserve(entries.size());
        for (const auto &key : std::as_const(keys))
            sorted << entries[key.second];
        entries.swap(sorted);
    }

private:
    static QLocale CollatorLocale()
    {
        // The C locale compares code points and ignores the numeric mode.
        const QLocale locale;
        return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
    }

    QCollatorSortKey Key(QStringView name)
    {
        // Looked up without a copy of the name; only a new name is copied, to be kept.
        const QString lookup = QString::fromRawData(name.data(), name.size());
        auto found = m_keys.constFind(lookup);
        if (found == m_keys.cend()) {
            const QString kept = name.toString();
            found = m_keys.emplace(kept, m_collator.sortKey(kept));
        }
        return *found;
    }

    QCollator m_collator;
    // A key per name, made once per scan and compared in every comparison: collating the
    // names themselves each time takes several times longer, and the same names recur in
    // folder after folder (index.html, icon.png, one messages.po per language).
    QHash<QString, QCollatorSortKey> m_keys;
};

TFolderScan::TFolderScan(TProgress progress)
    : m_progress(std::move(progress))
    , m_order(std::make_unique<TNameOrder>())
{}

TFolderScan::~TFolderScan() = default;

bool TFolderScan::AddFolder(const QString &folder)
{
    if (!m_stopped)
        Scan(QDir::cleanPath(folder), QString());
    return !m_stopped;
}

void TFolderScan::AddFile(const QString &path)
{
    m_found.push_back(std::make_shared<TInstallFile>(
        TInstallFile{QDir::toNativeSeparators(path), EntryDefault::InstallDir}));
}

void TFolderScan::Scan(const QString &folder, const QString &relative)
{
    if (m_stopped)
        return;
    if (m_progress && !m_progress(qsizetype(m_found.size()))) {
        m_stopped = true;
        return;
    }
    QList<TFolderEntry> files, folders;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo &info = entries.nextFileInfo();
        if (!info.isDir())
            files << TFolderEntry::Of(info);
        else if (!info.isSymLink()) // a link to a folder could lead back up the tree
            folders << TFolderEntry::Of(info);
    }
    // Each folder's files in name order, then its sub-folders in name order: the list reads
    // like the tree in a file manager, whatever order the file system keeps.
    m_order->Sort(files);
    m_order->Sort(folders);
    // One directory text for all files of a folder: the records share it.
    const QString installDir =
        relative.isEmpty() ? EntryDefault::InstallDir : EntryDefault::InstallDir + u'\\' + relative;
    for (const TFolderEntry &file : std::as_const(files))
        m_found.push_back(std::make_shared<TInstallFile>(
            TInstallFile{QDir::toNativeSeparators(file.Path), installDir}));
    for (const TFolderEntry &sub : std::as_const(folders))
        Scan(sub.Path, relative.isEmpty() ? sub.Name().toString() : relative + u'\\' + sub.Name());
}
