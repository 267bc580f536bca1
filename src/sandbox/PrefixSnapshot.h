#pragma once

// What a wine prefix holds at one moment: every file, folder and link of its C: drive and every
// registry key and value. A snapshot is written sorted to a file of its own, so that two
// moments are compared by reading both files side by side: a prefix with tens of thousands of
// files never has more than one entry of each snapshot in memory while it is compared.

#include "sandbox/WineRegistry.h"

#include <functional>

struct TPrefixEntry
{
    enum class TKind : quint8
    {
        Folder,
        File,
        Link,
        Key,
        Value
    };

    TKind Kind = TKind::File;
    // C:\... for files, folders and links; HKLM\... or HKCU\... for a key, and for a value the
    // path of its key.
    QString Path;
    qint64 Size = 0;
    // Files outside C:\windows, in milliseconds since the epoch: there a file rewritten with
    // the same size still counts as changed. Wine's own files under C:\windows are compared by
    // size alone, since wine touches them by itself.
    qint64 Modified = 0;
    // Where a link points, as this machine sees it.
    QString Target;
    TRegistryValue Value;

    bool IsRegistry() const { return Kind == TKind::Key || Kind == TKind::Value; }
    bool IsFileSystem() const { return !IsRegistry(); }
    // The key and value name, or the path, as one line of a report.
    QString Title() const;
    // Whether two entries of the same thing show it unchanged.
    bool SameState(const TPrefixEntry &other) const;
};

struct TPrefixChange
{
    enum class TKind : quint8
    {
        Added,
        Removed,
        Changed
    };

    TKind Kind = TKind::Added;
    TPrefixEntry Before; // removed and changed entries
    TPrefixEntry After;  // added and changed entries

    // The entry that exists at the later moment, or the removed one.
    const TPrefixEntry &Entry() const { return Kind == TKind::Removed ? Before : After; }
};

struct TSnapshotSummary
{
    qsizetype Entries = 0;
    // Links out of the prefix: drive letters other than C: and links on the C: drive that lead
    // to this machine's own files, each as "<where> -> <target>".
    QStringList WaysOut;
};

// Writes the snapshot of a prefix (the folder holding drive_c, system.reg and user.reg) to a
// new file. Wine writes the registry files when its server ends: end it first.
bool TakeSnapshot(const QString &prefix, const QString &file, TSnapshotSummary *summary,
                  QString *error);

// Reads two snapshot files side by side and calls onChange for each difference, in the order
// of the snapshots: paths sorted, a key before its values and subkeys.
bool CompareSnapshots(const QString &beforeFile, const QString &afterFile,
                      const std::function<void(const TPrefixChange &)> &onChange, QString *error);
