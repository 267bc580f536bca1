#include "model/FolderScan.h"

#include "model/ProjectVocabulary.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#ifdef Q_OS_LINUX
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace {

// A file or folder met in a scan. Only its path is kept: a QFileInfo for each of 100,000
// files would cost a third of the import's time.
struct TFolderEntry
{
    QString Path;
    qsizetype NameStart = 0;

    QStringView Name() const { return QStringView(Path).sliced(NameStart); }
};

// The entries of one folder as QDirIterator lists them with hidden and system entries: all but
// "." and "..". Links to files, broken links, pipes and devices count as files; a link to a
// folder is left out, as it could lead back up the tree. A folder that cannot be read has none.
#ifdef Q_OS_LINUX
// QDirIterator makes a QFileInfo of every entry, which costs several times the listing itself;
// the type that readdir reports answers for all but links and the rare file system that keeps
// no types.
void ListFolder(const QString &folder, QList<TFolderEntry> &files, QList<TFolderEntry> &folders)
{
    if (folder.isEmpty())
        return; // names no folder, not the current one
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        const QByteArrayView bytes(name, qsizetype(std::strlen(name)));
        if (bytes == "." || bytes == "..")
            continue;
        QString path;
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
            path = prefix + QLatin1StringView(bytes);
        } else {
            // As QDirIterator, a name that is no valid UTF-8 is passed over: no path text
            // could name the file again. A byte order mark at its start is part of the name.
            toUtf16.resetState();
            const QString decoded = toUtf16(bytes);
            if (toUtf16.hasError())
                continue;
            path = prefix + decoded;
        }
        unsigned char type = entry->d_type;
        struct stat status;
        if (type == DT_UNKNOWN && fstatat(dirfd(dir), name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
        if (type == DT_LNK && fstatat(dirfd(dir), name, &status, 0) == 0 && S_ISDIR(status.st_mode))
            continue;
        (type == DT_DIR ? folders : files) << TFolderEntry{std::move(path), prefix.size()};
    }
    closedir(dir);
}
#else
void ListFolder(const QString &folder, QList<TFolderEntry> &files, QList<TFolderEntry> &folders)
{
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo &info = entries.nextFileInfo();
        const QString path = info.filePath();
        const TFolderEntry entry{path, path.lastIndexOf(u'/') + 1};
        if (!info.isDir())
            files << entry;
        else if (!info.isSymLink())
            folders << entry;
    }
}
#endif

// The positions of the names in the order of their keys, names of equal keys by their code
// units.
template<typename TKey>
QList<qsizetype> Arranged(const QList<QStringView> &names, QList<std::pair<TKey, qsizetype>> &keys)
{
    std::sort(keys.begin(), keys.end(), [&names](const auto &a, const auto &b) {
        const int compared = a.first.compare(b.first);
        return compared != 0 ? compared < 0 : names[a.second] < names[b.second];
    });
    QList<qsizetype> order;
    order.reserve(keys.size());
    for (const auto &key : std::as_const(keys))
        order << key.second;
    return order;
}

} // namespace

// Keys, compared byte by byte, that order names of printable ASCII characters as the collator
// does: each character by its rank in the collator's order of single characters, letters of
// either case alike; each run of digits by its value, as the numeric mode compares it. Making
// a collator's key costs a hundred times more, and with unique names every file needs one.
class TPlainNameKeys
{
public:
    // The keys for the collator, which is in numeric mode and ignores case; none where they
    // would not give its order. Learnt once for each locale.
    static std::shared_ptr<const TPlainNameKeys> For(const QCollator &collator)
    {
        static QMutex mutex;
        static QHash<QString, std::shared_ptr<const TPlainNameKeys>> learnt;
        const QString locale = collator.locale().bcp47Name();
        const QMutexLocker lock(&mutex);
        auto found = learnt.constFind(locale);
        if (found == learnt.cend()) {
            auto keys = std::make_shared<TPlainNameKeys>();
            found = learnt.insert(locale, keys->Learn(collator) ? std::move(keys) : nullptr);
        }
        return *found;
    }

    // Appends the name's key; false when it holds anything but printable ASCII characters the
    // collator does not ignore.
    bool Append(QStringView name, std::string &keys) const
    {
        for (qsizetype i = 0; i < name.size();) {
            const char16_t c = name[i].unicode();
            if (c >= m_rank.size() || m_rank[c] == 0)
                return false;
            if (!IsDigit(c)) {
                keys += char(m_rank[c]);
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < name.size() && IsDigit(name[end].unicode()))
                ++end;
            // Longer runs the collator compares piecewise.
            if (end - i > MaxDigits)
                return false;
            // Leading zeros do not count: "007" is "7". A longer number is a larger one.
            while (i < end - 1 && name[i] == u'0')
                ++i;
            keys += char(m_rank[c]);
            keys += char(end - i);
            for (; i < end; ++i)
                keys += char(name[i].unicode());
        }
        return true;
    }

    // The positions of the names in their order; none when a name has no key.
    std::optional<QList<qsizetype>> Order(const QList<QStringView> &names) const
    {
        std::string buffer;
        QList<qsizetype> ends;
        ends.reserve(names.size());
        for (const QStringView name : names) {
            if (!Append(name, buffer))
                return std::nullopt;
            ends << qsizetype(buffer.size());
        }
        const std::string_view all(buffer);
        QList<std::pair<std::string_view, qsizetype>> keys;
        keys.reserve(names.size());
        qsizetype start = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            keys.emplaceBack(all.substr(start, ends[i] - start), i);
            start = ends[i];
        }
        return Arranged(names, keys);
    }

private:
    static constexpr char16_t First = 0x20, Last = 0x7e;
    static constexpr qsizetype MaxDigits = 254;

    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    bool Learn(const QCollator &collator)
    {
        QStringList singles;
        for (char16_t c = First; c <= Last; ++c)
            singles << QString(QChar(c));
        std::sort(singles.begin(), singles.end(), [&collator](const QString &a, const QString &b) {
            const int compared = collator.compare(a, b);
            return compared != 0 ? compared < 0 : a < b;
        });
        // Ranks from 1 in the collator's order; the digits share one, the numbers' place among
        // the other characters.
        int rank = 0;
        char16_t previous = 0;
        char16_t nextDigit = u'0';
        for (const QString &single : std::as_const(singles)) {
            const char16_t c = single.front().unicode();
            if (collator.compare(single, QString()) == 0)
                continue; // ignored: names with it are left to the collator
            if (IsDigit(c)) {
                // The digits must stand together, in their order, for a number to have a place.
                if (c != nextDigit++ || (c != u'0' && previous != c - 1))
                    return false;
                if (c == u'0')
                    ++rank;
            } else if (previous == 0 || IsDigit(previous) ||
                       collator.compare(QString(QChar(previous)), single) != 0) {
                ++rank;
            }
            m_rank[c] = uchar(rank);
            previous = c;
        }
        if (nextDigit != u'9' + 1)
            return false;
        // Contractions such as "ch" or "aa" in some languages, and characters a collator
        // ignores only between others, would set names apart that the ranks put together:
        // the keys are taken only where they order every probe as the collator does.
        const QStringList probes = Probes();
        const QList<QStringView> names(probes.cbegin(), probes.cend());
        QList<std::pair<QCollatorSortKey, qsizetype>> collated;
        collated.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            collated.emplaceBack(collator.sortKey(probes[i]), i);
        const std::optional<QList<qsizetype>> plain = Order(names);
        return plain && *plain == Arranged(names, collated);
    }

    // Every printable character alone and in every pair, and numbers around the steps of the
    // collator's encoding of them.
    static QStringList Probes()
    {
        QStringList probes;
        for (char16_t a = First; a <= Last; ++a) {
            probes << QString(QChar(a));
            for (char16_t b = First; b <= Last; ++b)
                probes << QString(QChar(a)) + QChar(b);
        }
        for (const char *number :
             {"0",        "00",       "01",       "007",          "7",
              "9",        "10",       "73",       "74",           "099",
              "10233",    "10234",    "1042489",  "1042490",      "9999999",
              "10000000", "10000001", "10000010", "123456789012", "100000000000"}) {
            for (const char *around : {"%1", "a%1", "a%1b", "a%1.5", "a %1", "A%1-2", "%1a"})
                probes << QString::fromLatin1(around).arg(QLatin1StringView(number));
        }
        probes << QString(MaxDigits, u'9') << u'1' + QString(MaxDigits - 1, u'0');
        return probes;
    }

    // 0: not a plain character.
    std::array<uchar, 128> m_rank{};
};

// The collator and a key for each name it has made one for.
class TCollatedNames
{
public:
    explicit TCollatedNames(const QLocale &locale)
        : m_collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale)
    {
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    const QCollator &Collator() const { return m_collator; }

    QList<qsizetype> Order(const QList<QStringView> &names)
    {
        QList<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            keys.emplaceBack(Key(names[i]), i);
        return Arranged(names, keys);
    }

private:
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

TNameOrder::TNameOrder(const QLocale &locale)
    : m_collated(std::make_unique<TCollatedNames>(locale))
{}

TNameOrder::~TNameOrder() = default;

const TPlainNameKeys *TNameOrder::PlainKeys() const
{
    // Learnt when first needed: a scan of single files orders nothing.
    if (!m_plain)
        m_plain = TPlainNameKeys::For(m_collated->Collator());
    return m_plain->get();
}

QList<qsizetype> TNameOrder::Order(const QList<QStringView> &names)
{
    if (names.size() < 2)
        return names.isEmpty() ? QList<qsizetype>() : QList<qsizetype>{0};
    if (const TPlainNameKeys *keys = PlainKeys()) {
        if (std::optional<QList<qsizetype>> order = keys->Order(names))
            return *std::move(order);
    }
    return m_collated->Order(names);
}

namespace {

void SortByName(TNameOrder &order, QList<TFolderEntry> &entries)
{
    if (entries.size() < 2)
        return;
    QList<QStringView> names;
    names.reserve(entries.size());
    for (const TFolderEntry &entry : std::as_const(entries))
        names << entry.Name();
    const QList<qsizetype> positions = order.Order(names);
    QList<TFolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const qsizetype at : positions)
        sorted << std::move(entries[at]);
    entries.swap(sorted);
}

} // namespace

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
    m_found.Add(std::make_shared<TInstallFile>(
        TInstallFile{QDir::toNativeSeparators(path), EntryDefault::InstallDir}));
}

void TFolderScan::Scan(const QString &folder, const QString &relative)
{
    if (m_stopped)
        return;
    if (m_progress && !m_progress(m_found.Count())) {
        m_stopped = true;
        return;
    }
    QList<TFolderEntry> files, folders;
    ListFolder(folder, files, folders);
    // Each folder's files in name order, then its sub-folders in name order: the list reads
    // like the tree in a file manager, whatever order the file system keeps.
    SortByName(*m_order, files);
    SortByName(*m_order, folders);
    // One directory text for all files of a folder: the records share it.
    const QString installDir =
        relative.isEmpty() ? EntryDefault::InstallDir : EntryDefault::InstallDir + u'\\' + relative;
    for (const TFolderEntry &file : std::as_const(files))
        m_found.Add(std::make_shared<TInstallFile>(
            TInstallFile{QDir::toNativeSeparators(file.Path), installDir}));
    for (const TFolderEntry &sub : std::as_const(folders))
        Scan(sub.Path, relative.isEmpty() ? sub.Name().toString() : relative + u'\\' + sub.Name());
}
