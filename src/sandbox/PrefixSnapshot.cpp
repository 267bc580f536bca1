#include "sandbox/PrefixSnapshot.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr quint32 SnapshotMagic = 0x4b534e31; // "KSN1"

// Entries are ordered by a key of bytes: "F" and the path for the C: drive; "R", the key path
// and, for a value, a 0x01 byte and the value name for the registry. The registry ignores
// case, so its part of the key is case-folded; the 0x01 byte sorts a key's values before its
// subkeys. The same order serves both snapshots, so any consistent one would do; this one
// keeps a report's lines grouped by folder and key.
QByteArray FileKey(const QString &path)
{
    return 'F' + path.toUtf8();
}

QByteArray RegistryKey(const QString &keyPath)
{
    return 'R' + keyPath.toCaseFolded().toUtf8();
}

QDataStream &operator<<(QDataStream &out, const TPrefixEntry &entry)
{
    return out << quint8(entry.Kind) << entry.Path << entry.Size << entry.Modified << entry.Target
               << entry.Value.Name << entry.Value.Type << entry.Value.Data;
}

QDataStream &operator>>(QDataStream &in, TPrefixEntry &entry)
{
    quint8 kind = 0;
    in >> kind >> entry.Path >> entry.Size >> entry.Modified >> entry.Target >> entry.Value.Name >>
        entry.Value.Type >> entry.Value.Data;
    entry.Kind = TPrefixEntry::TKind(kind);
    return in;
}

struct TRecord
{
    QByteArray Key;
    TPrefixEntry Entry;
};

class TRecords
{
public:
    void Add(QByteArray key, TPrefixEntry entry)
    {
        m_records.push_back({std::move(key), std::move(entry)});
    }

    // Keys with values or subkeys are listed by wine only through their deepest key; the ones
    // above are entries of their own, so that a key that gains its first subkey is not taken
    // for a key that went away.
    // Returns the key's own sort key.
    QByteArray AddKeyWithParents(const QString &keyPath, qsizetype rootSize)
    {
        const QByteArray own = RegistryKey(keyPath);
        // From the key up: a key met before was added with all the keys above it.
        QString path = keyPath;
        QByteArray key = own;
        while (!m_keys.contains(key)) {
            m_keys.insert(key);
            TPrefixEntry entry;
            entry.Kind = TPrefixEntry::TKind::Key;
            entry.Path = path;
            Add(key, std::move(entry));
            const qsizetype cut = path.lastIndexOf(u'\\');
            if (cut <= rootSize)
                break;
            path.truncate(cut);
            key = RegistryKey(path);
        }
        return own;
    }

    void Append(TRecords &&other)
    {
        m_records.insert(m_records.end(), std::make_move_iterator(other.m_records.begin()),
                         std::make_move_iterator(other.m_records.end()));
        other.m_records.clear();
    }

    bool Write(const QString &file, QString *error)
    {
        std::sort(m_records.begin(), m_records.end(),
                  [](const TRecord &a, const TRecord &b) { return a.Key < b.Key; });
        // A snapshot lives as long as its test: no need to wait for the disk as QSaveFile does.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = out.errorString();
            return false;
        }
        QDataStream stream(&out);
        stream << SnapshotMagic;
        const QByteArray *previous = nullptr;
        for (const TRecord &record : m_records) {
            if (previous && *previous == record.Key)
                continue; // a path the walk met twice
            stream << record.Key << record.Entry;
            previous = &record.Key;
        }
        if (stream.status() != QDataStream::Ok || !out.flush()) {
            *error = out.errorString();
            return false;
        }
        return true;
    }

    qsizetype Count() const { return qsizetype(m_records.size()); }

private:
    std::vector<TRecord> m_records;
    QSet<QByteArray> m_keys;
};

bool Inside(const QString &path, const QString &folder)
{
    const QString clean = QDir::cleanPath(path);
    return clean == folder || clean.startsWith(folder + u'/');
}

void AddDrive(const QString &prefix, TRecords &records, TSnapshotSummary &summary)
{
    const QString drive = prefix + QStringLiteral("/drive_c");
    const QString windows = QStringLiteral("C:\\windows\\");
    QDirIterator it(drive, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        TPrefixEntry entry;
        entry.Path = QStringLiteral("C:\\") +
                     QString(info.filePath().mid(drive.size() + 1)).replace(u'/', u'\\');
        if (info.isSymLink()) {
            entry.Kind = TPrefixEntry::TKind::Link;
            entry.Target = info.symLinkTarget();
            if (!Inside(entry.Target, prefix))
                summary.WaysOut << entry.Path + QStringLiteral(" -> ") + entry.Target;
        } else if (info.isDir()) {
            entry.Kind = TPrefixEntry::TKind::Folder;
        } else {
            entry.Kind = TPrefixEntry::TKind::File;
            entry.Size = info.size();
            if (!entry.Path.startsWith(windows, Qt::CaseInsensitive))
                entry.Modified = info.lastModified().toMSecsSinceEpoch();
        }
        QByteArray key = FileKey(entry.Path);
        records.Add(std::move(key), std::move(entry));
    }
    // Every drive letter but C: leads out of the prefix: z: is this machine's root.
    const QDir devices(prefix + QStringLiteral("/dosdevices"));
    for (const QFileInfo &device : devices.entryInfoList(QDir::AllEntries | QDir::System |
                                                         QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Wine links the serial ports it finds at every start; they lead to devices, not files.
        if (device.fileName().compare(u"c:", Qt::CaseInsensitive) != 0 &&
            !device.symLinkTarget().startsWith(QStringLiteral("/dev/")))
            summary.WaysOut << QStringLiteral("dosdevices/") + device.fileName() +
                                   QStringLiteral(" -> ") + device.symLinkTarget();
    }
}

bool AddHive(const QString &file, const QString &root, TRecords &records, QString *error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file, in.errorString());
        return false;
    }
    QString problem;
    const bool read = ReadWineRegistry(
        in,
        [&](const TRegistryKey &key) {
            const QString keyPath = root + u'\\' + key.Path;
            const QByteArray valuesKey = records.AddKeyWithParents(keyPath, root.size()) + '\x01';
            for (const TRegistryValue &value : key.Values) {
                TPrefixEntry entry;
                entry.Kind = TPrefixEntry::TKind::Value;
                entry.Path = keyPath;
                entry.Value = value;
                records.Add(valuesKey + value.Name.toCaseFolded().toUtf8(), std::move(entry));
            }
        },
        &problem);
    if (!read)
        *error = QStringLiteral("%1: %2").arg(file, problem);
    return read;
}

class TSnapshotReader
{
public:
    explicit TSnapshotReader(const QString &file)
        : m_file(file)
    {}

    bool Open(QString *error)
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(m_file.fileName(), m_file.errorString());
            return false;
        }
        m_stream.setDevice(&m_file);
        quint32 magic = 0;
        m_stream >> magic;
        if (magic != SnapshotMagic) {
            *error = QStringLiteral("%1: not a snapshot").arg(m_file.fileName());
            return false;
        }
        Next();
        return true;
    }

    bool AtEnd() const { return m_atEnd; }
    const QByteArray &Key() const { return m_key; }
    const TPrefixEntry &Entry() const { return m_entry; }

    void Next()
    {
        if (m_stream.atEnd()) {
            m_atEnd = true;
            return;
        }
        m_stream >> m_key >> m_entry;
        m_atEnd = m_stream.status() != QDataStream::Ok;
    }

private:
    QFile m_file;
    QDataStream m_stream;
    QByteArray m_key;
    TPrefixEntry m_entry;
    bool m_atEnd = false;
};

} // namespace

QString TPrefixEntry::Title() const
{
    if (Kind != TKind::Value)
        return Path;
    return Path + QStringLiteral(" : ") +
           (Value.Name.isEmpty() ? QStringLiteral("(default)") : u'"' + Value.Name + u'"');
}

bool TPrefixEntry::SameState(const TPrefixEntry &other) const
{
    return Kind == other.Kind && Size == other.Size && Modified == other.Modified &&
           Target == other.Target && Value.Type == other.Value.Type &&
           Value.Data == other.Value.Data;
}

bool TakeSnapshot(const QString &prefix, const QString &file, TSnapshotSummary *summary,
                  QString *error)
{
    QString problem;
    TSnapshotSummary found;
    TRecords records;
    const QString root = QFileInfo(prefix).canonicalFilePath();
    if (root.isEmpty()) {
        problem = QStringLiteral("%1: no such folder").arg(prefix);
    } else {
        // The walk through the drive waits for the disk, the registry files keep a core busy.
        TRecords drive;
        const std::unique_ptr<QThread> walk(QThread::create([&] { AddDrive(root, drive, found); }));
        walk->start();
        TRecords user;
        const bool read =
            AddHive(root + QStringLiteral("/system.reg"), QStringLiteral("HKLM"), records,
                    &problem) &&
            AddHive(root + QStringLiteral("/user.reg"), QStringLiteral("HKCU"), user, &problem);
        walk->wait();
        records.Append(std::move(user));
        records.Append(std::move(drive));
        if (read) {
            found.Entries = records.Count();
            if (records.Write(file, &problem)) {
                if (summary)
                    *summary = found;
                return true;
            }
        }
    }
    if (error)
        *error = problem;
    return false;
}

bool CompareSnapshots(const QString &beforeFile, const QString &afterFile,
                      const std::function<void(const TPrefixChange &)> &onChange, QString *error)
{
    TSnapshotReader before(beforeFile);
    TSnapshotReader after(afterFile);
    QString problem;
    if (!before.Open(&problem) || !after.Open(&problem)) {
        if (error)
            *error = problem;
        return false;
    }
    using TKind = TPrefixChange::TKind;
    while (!before.AtEnd() || !after.AtEnd()) {
        const int order = before.AtEnd()  ? 1
                          : after.AtEnd() ? -1
                                          : before.Key().compare(after.Key());
        if (order < 0) {
            onChange({TKind::Removed, before.Entry(), {}});
            before.Next();
        } else if (order > 0) {
            onChange({TKind::Added, {}, after.Entry()});
            after.Next();
        } else {
            if (!before.Entry().SameState(after.Entry()))
                onChange({TKind::Changed, before.Entry(), after.Entry()});
            before.Next();
            after.Next();
        }
    }
    return true;
}
