/*
 * Turns two snapshot comparisons into the sections and the verdict of a report about a setup and
 * its uninstaller. AddInstallation sorts what the setup added into sections, gathers class
 * commands and uninstall entries on the way, and resolves associations and the uninstaller from
 * them afterwards. AddUninstallation lists what still differs at the end and needs the hashes left
 * by AddInstallation to tell who made a leftover. Conclude reads these results and the outcomes of
 * the steps, so it comes last. Both comparisons drop what IsWineChurn recognises before anything
 * is recorded.
 */
#include "sandbox/ReportBuilder.h"

#include "sandbox/Canaries.h"
#include "sandbox/SandboxTexts.h"
#include "sandbox/ShortcutFile.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Matches the key of one program directly below Uninstall, in either hive and in the 32-bit view
// too. The last part excludes backslashes, so subkeys of such a key do not match and their values
// are reported as ordinary registry values.
const QRegularExpression &UninstallKeyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^HK(LM|CU)\\\\Software\\\\(WOW6432Node\\\\)?Microsoft\\\\Windows\\\\"
                       "CurrentVersion\\\\Uninstall\\\\[^\\\\]+$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// HKCR is HKLM\Software\Classes joined with HKCU\Software\Classes.
const QRegularExpression &ClassesKeyPattern()
{
    // The name group holds everything after Classes\, subkeys included: .foo for an extension's
    // key, Foo.Doc\shell\open\command for a command's key.
    static const QRegularExpression pattern(
        QStringLiteral("^HK(LM|CU)\\\\Software\\\\(WOW6432Node\\\\)?Classes\\\\(?<name>.+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Below HKLM\System, wine rewrites its hardware list at every start: the device classes, the
// enumerated devices and the network cards, with driver dates that change each time.
const QRegularExpression &ChurnKeyPattern()
{
    // The second alternative is not anchored, so a NetworkCards key matches at any depth and in
    // both hives. The closing (\\|$) demands a whole key name: Enum and what is below it match, a
    // key named Enumerator does not.
    static const QRegularExpression pattern(
        QStringLiteral("^HKLM\\\\System\\\\(CurrentControlSet|ControlSet\\d+)\\\\(Control\\\\Class|"
                       "Enum)(\\\\|$)|\\\\NetworkCards(\\\\|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// An NSIS uninstaller started without _?= copies itself to ~nsuX.tmp\Un.exe (older versions
// to Au_.exe) in the temporary folder and leaves the removal of the copy to the next start.
const QRegularExpression &UninstallerCopyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\\\Temp\\\\(~nsu[^\\\\]*\\.tmp|Au_\\.exe)(\\\\|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Wine lists this machine's fonts in the font keys under their Unix paths, and again whenever
// the fonts installed here change; a setup's own fonts have Windows paths or file names.
bool IsHostFont(const TPrefixEntry &entry)
{
    // A value's Path is the path of its key, so the pattern can end at the key name.
    static const QRegularExpression fontKey(QStringLiteral("\\\\Fonts(\\\\External Fonts)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return entry.Kind == TPrefixEntry::TKind::Value &&
           entry.Value.Text().startsWith(QStringLiteral("\\??\\unix\\")) &&
           fontKey.match(entry.Path).hasMatch();
}

bool IsShortcut(const TPrefixEntry &entry)
{
    return entry.Kind == TPrefixEntry::TKind::File &&
           entry.Path.endsWith(QStringLiteral(".lnk"), Qt::CaseInsensitive);
}

// A Windows path on C: as a path of this machine inside the prefix.
QString HostPath(const QString &prefix, const QString &windowsPath)
{
    // Other drives have no folder under drive_c, so their paths give an empty result.
    if (!windowsPath.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive))
        return {};
    return prefix + QStringLiteral("/drive_c/") + QString(windowsPath.mid(3)).replace(u'\\', u'/');
}

// Identifies an entry in m_installed by a hash, which spares keeping the text of a large setup's
// paths. Registry titles are case-folded because the registry ignores case; file paths keep
// theirs. Both comparisons must use this function, or leftovers of the setup would be put down to
// the uninstaller.
size_t CompactKey(const TPrefixEntry &entry)
{
    return qHash(entry.IsRegistry() ? entry.Title().toCaseFolded() : entry.Path);
}

QString Bytes(qint64 size)
{
    return size == 1 ? sandbox::tr("(1 byte)")
                     : sandbox::tr("(%1 bytes)").arg(QLocale::system().toString(size));
}

QString ValueDetail(const TPrefixEntry &entry)
{
    return QStringLiteral("= ") + entry.Value.Display();
}

// What an entry is now, for a report line.
QString StateDetail(const TPrefixEntry &entry)
{
    switch (entry.Kind) {
    case TPrefixEntry::TKind::Folder:
        return sandbox::tr("(folder)");
    case TPrefixEntry::TKind::File:
        return Bytes(entry.Size);
    case TPrefixEntry::TKind::Link:
        return sandbox::tr("(link to %1)").arg(entry.Target);
    case TPrefixEntry::TKind::Key:
        return sandbox::tr("(key)");
    case TPrefixEntry::TKind::Value:
        return ValueDetail(entry);
    }
    // All kinds return above; this serves a Kind outside the enumeration, which the snapshot
    // reader could produce since it casts a stored byte.
    return {};
}

// What became of an entry that was there before.
QString ChangeDetail(const TPrefixChange &change)
{
    const TPrefixEntry &before = change.Before;
    if (change.Kind == TPrefixChange::TKind::Removed) {
        if (before.Kind == TPrefixEntry::TKind::Value)
            return sandbox::tr("removed (was %1)").arg(before.Value.Display());
        if (before.Kind == TPrefixEntry::TKind::Folder)
            return sandbox::tr("removed (folder)");
        if (before.Kind == TPrefixEntry::TKind::Key)
            return sandbox::tr("removed (key)");
        return sandbox::tr("removed");
    }
    const TPrefixEntry &after = change.After;
    // Only files, folders and links can change kind under the same path; a key and a value never
    // share a sort key in the snapshots.
    if (before.Kind != after.Kind)
        return sandbox::tr("replaced: %1").arg(StateDetail(after));
    // Both texts go into one arg() call on purpose. Open commands usually contain "%1", and with
    // chained calls the second text could land inside the first.
    if (before.Kind == TPrefixEntry::TKind::Value)
        return sandbox::tr("changed from %1 to %2")
            .arg(before.Value.Display(), after.Value.Display());
    if (before.Kind == TPrefixEntry::TKind::Link)
        return sandbox::tr("now links to %1 (was %2)").arg(after.Target, before.Target);
    if (before.Size != after.Size)
        return sandbox::tr("rewritten: %1 bytes, was %2")
            .arg(QLocale::system().toString(after.Size), QLocale::system().toString(before.Size));
    // What remains is a file whose modification time alone differs. Snapshots record no time below
    // C:\windows, so such a file lies elsewhere.
    return sandbox::tr("rewritten with the same size");
}

TReportItem Item(const TPrefixEntry &entry, const QString &detail)
{
    return {entry.Title(), detail, Canary::IsCanary(entry)};
}

// Keys are listed when nothing else shows them: a new key that got no values anywhere below
// it is easy to miss otherwise, while a key with values is named by every one of them.
class TKeysWithoutValues
{
public:
    // A value marks its key and all keys above it as filled. The climb stops at a path already
    // marked, because the parents of that one were marked with it. A value in HKCU\Software\A\B
    // marks b, a, software and hkcu.
    void Add(const TPrefixEntry &entry)
    {
        if (entry.Kind == TPrefixEntry::TKind::Key) {
            m_keys << entry;
            return;
        }
        if (entry.Kind != TPrefixEntry::TKind::Value)
            return;
        QString path = entry.Path.toCaseFolded();
        while (!m_filled.contains(path)) {
            m_filled.insert(path);
            const qsizetype cut = path.lastIndexOf(u'\\');
            if (cut < 0)
                break;
            path.truncate(cut);
        }
    }
    // Call this after the last Add: a key comes before its values in the snapshots, so an earlier
    // answer would list keys that are about to be filled.
    QList<TPrefixEntry> Keys() const
    {
        QList<TPrefixEntry> keys;
        for (const TPrefixEntry &key : m_keys) {
            if (!m_filled.contains(key.Path.toCaseFolded()))
                keys << key;
        }
        return keys;
    }

private:
    QList<TPrefixEntry> m_keys;
    // Case-folded key paths. Whenever a path is in the set, its parents are too; the early stop in
    // Add relies on it.
    QSet<QString> m_filled;
};

// The program of an UninstallString: quoted, or up to the first ".exe".
QString ProgramOf(const QString &command)
{
    const QString trimmed = command.trimmed();
    if (trimmed.startsWith(u'"')) {
        const qsizetype close = trimmed.indexOf(u'"', 1);
        return close > 1 ? trimmed.mid(1, close - 1) : QString();
    }
    const qsizetype exe = trimmed.indexOf(QStringLiteral(".exe"), 0, Qt::CaseInsensitive);
    return exe > 0 ? trimmed.left(exe + 4) : trimmed;
}

// The text for many must contain %1, which takes the number; zero uses it as well.
QString Count(qsizetype n, const QString &one, const QString &many)
{
    return n == 1 ? one : many.arg(n);
}

} // namespace

bool TReportBuilder::IsWineChurn(const TPrefixEntry &entry)
{
    if (entry.IsRegistry()) {
        if (ChurnKeyPattern().match(entry.Path).hasMatch() || IsHostFont(entry))
            return true;
        // A pending rename or removal is a setup's business unless it only concerns an
        // uninstaller's copy of itself.
        if (entry.Kind == TPrefixEntry::TKind::Value &&
            entry.Value.Name.compare(u"PendingFileRenameOperations", Qt::CaseInsensitive) == 0) {
            // The texts are pairs of source and target, and an empty target asks for removal, so
            // empty texts are passed over. A single path that is not an uninstaller's copy makes
            // the whole value count as the setup's.
            const QStringList paths = entry.Value.Texts();
            return std::all_of(paths.begin(), paths.end(), [](const QString &path) {
                return path.isEmpty() || UninstallerCopyPattern().match(path).hasMatch();
            });
        }
        return false;
    }
    const QString test = TestFolder();
    if (entry.Path.compare(test, Qt::CaseInsensitive) == 0 ||
        entry.Path.startsWith(test + u'\\', Qt::CaseInsensitive))
        return true;
    return UninstallerCopyPattern().match(entry.Path).hasMatch();
}

// Reads shortcuts from the prefix itself and not from the snapshot, so it must run while the
// installed files are still there. CompareSnapshots fails before its first callback, so after a
// failure the steps below find nothing new from this comparison.
bool TReportBuilder::AddInstallation(const QString &beforeFile, const QString &afterFile,
                                     const QString &prefix, QString *error)
{
    TKeysWithoutValues keys;
    const bool compared = CompareSnapshots(
        beforeFile, afterFile,
        [&](const TPrefixChange &change) {
            if (IsWineChurn(change.Entry()))
                return;
            const TPrefixEntry &entry = change.Entry();
            const QRegularExpressionMatch classes = ClassesKeyPattern().match(entry.Path);
            // An empty value name is the key's default value, which holds the ProgID of an
            // extension or the command line of a verb.
            if (entry.Kind == TPrefixEntry::TKind::Value && entry.Value.Name.isEmpty() &&
                classes.hasMatch()) {
                // Associations cannot be resolved here, since an extension may come before the
                // command of its ProgID. Both are collected and joined in AddAssociations.
                // Chopping the 19 characters of \shell\open\command leaves the ProgID:
                // Foo.Doc\shell\open\command is stored under foo.doc.
                const QString name = classes.captured(u"name");
                if (name.startsWith(u'.') && !name.contains(u'\\') &&
                    change.Kind != TPrefixChange::TKind::Removed)
                    m_extensions.append({change.Before, change.After});
                else if (name.endsWith(QStringLiteral("\\shell\\open\\command"),
                                       Qt::CaseInsensitive))
                    m_commands.insert(name.chopped(19).toCaseFolded(), entry.Value.Text());
            }
            if (change.Kind == TPrefixChange::TKind::Added) {
                keys.Add(entry);
                if (entry.Kind != TPrefixEntry::TKind::Key)
                    AddInstalled(entry, prefix);
                // Keys are recorded too, although AddInstalled does not see them, so that an empty
                // key left at the end is recognised as the setup's.
                m_installed.insert(CompactKey(entry));
            } else {
                m_report.ChangedBySetup << Item(change.Before, ChangeDetail(change));
            }
        },
        error);
    for (const TPrefixEntry &key : keys.Keys())
        m_report.InstalledRegistry << Item(key, sandbox::tr("(empty key)"));
    AddAssociations();
    FindUninstaller();
    return compared;
}

void TReportBuilder::AddInstalled(const TPrefixEntry &entry, const QString &prefix)
{
    // Shortcuts are taken out first, so they get their own section and are not counted in m_files.
    if (IsShortcut(entry)) {
        QFile file(HostPath(prefix, entry.Path));
        // At most 64 KB are read. A file that cannot be opened is passed on as empty data; without
        // a path in the result the line says that the target is unknown.
        const TShortcutTarget target = ReadShortcutTarget(
            file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray());
        QString detail = target.Path.isEmpty() ? sandbox::tr("→ target unknown")
                                               : QStringLiteral("→ ") + target.Path;
        if (!target.Arguments.trimmed().isEmpty())
            detail += u' ' + target.Arguments.trimmed();
        m_report.InstalledShortcuts << Item(entry, detail);
        return;
    }
    // Folders and links are listed among the files but not counted, so the verdict's number of
    // files can be smaller than this section.
    if (entry.Kind != TPrefixEntry::TKind::Value) {
        if (entry.Kind == TPrefixEntry::TKind::File)
            ++m_files;
        m_report.InstalledFiles << Item(entry, StateDetail(entry));
        return;
    }
    ++m_values;
    if (UninstallKeyPattern().match(entry.Path).hasMatch()) {
        // Value names are folded because the registry ignores their case; FindUninstaller looks
        // them up in lower case.
        m_entries[entry.Path][entry.Value.Name.toCaseFolded()] = entry.Value.Text();
        m_report.UninstallEntry << Item(entry, ValueDetail(entry));
    } else {
        m_report.InstalledRegistry << Item(entry, ValueDetail(entry));
    }
}

void TReportBuilder::AddAssociations()
{
    for (const auto &[before, after] : std::as_const(m_extensions)) {
        const QString extension = ClassesKeyPattern().match(after.Path).captured(u"name");
        const QString progId = after.Value.Text();
        QString detail = QStringLiteral("→ ") + progId;
        // m_commands holds only commands from this comparison. An extension pointed at a ProgID
        // that was there before, with its command untouched, is listed without a program.
        const auto command = m_commands.constFind(progId.toCaseFolded());
        if (command != m_commands.cend())
            detail += sandbox::tr(", opened with %1").arg(*command);
        // An added entry has a default-constructed Before, whose Kind is File. Kind Value
        // therefore means that the extension had a default value which the setup replaced.
        if (before.Kind == TPrefixEntry::TKind::Value)
            detail += sandbox::tr(" (was %1)").arg(before.Value.Text());
        m_report.FileAssociations << TReportItem{extension, detail, Canary::IsCanary(after)};
    }
}

// Takes the first uninstall entry whose UninstallString names a program. A second usable one adds
// a note and ends the search, so there is one note however many entries follow.
void TReportBuilder::FindUninstaller()
{
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        const QString program = ProgramOf(entry->value(QStringLiteral("uninstallstring")));
        if (program.isEmpty())
            continue;
        if (m_uninstaller) {
            m_report.Notes << sandbox::tr("The setup made more than one uninstall entry; only "
                                          "the uninstaller of %1 was run.")
                                  .arg(m_uninstaller->EntryKey);
            return;
        }
        QString folder = entry->value(QStringLiteral("installlocation"));
        if (folder.isEmpty())
            folder = program.left(program.lastIndexOf(u'\\'));
        while (folder.endsWith(u'\\') && folder.size() > 3)
            folder.chop(1);
        m_uninstaller = TUninstallCommand{entry.key(), program, folder};
    }
}

// Compares the starting state with the end directly, so things that the setup added and the
// uninstaller removed do not appear at all. AddInstallation must have run before, or all leftovers
// would be marked as made by the uninstaller.
bool TReportBuilder::AddUninstallation(const QString &beforeFile, const QString &endFile,
                                       QString *error)
{
    TKeysWithoutValues keys;
    QList<TPrefixEntry> left;
    const bool compared = CompareSnapshots(
        beforeFile, endFile,
        [&](const TPrefixChange &change) {
            if (IsWineChurn(change.Entry()))
                return;
            if (change.Kind != TPrefixChange::TKind::Added) {
                m_report.ChangedAtEnd << Item(change.Before, ChangeDetail(change));
                return;
            }
            keys.Add(change.After);
            if (change.After.Kind != TPrefixEntry::TKind::Key)
                left << change.After;
        },
        error);
    left << keys.Keys();
    // The empty keys were appended after everything else; sorting by title puts them back among
    // their neighbours.
    std::sort(left.begin(), left.end(), [](const TPrefixEntry &a, const TPrefixEntry &b) {
        return a.Title().compare(b.Title(), Qt::CaseInsensitive) < 0;
    });
    for (const TPrefixEntry &entry : std::as_const(left)) {
        QString detail =
            entry.Kind == TPrefixEntry::TKind::Key ? sandbox::tr("(key)") : StateDetail(entry);
        // Not in the setup's set means that it appeared after the installation was compared, for
        // instance a log written during removal.
        if (!m_installed.contains(CompactKey(entry)))
            detail += sandbox::tr(" — made by the uninstaller");
        m_report.LeftBehind << Item(entry, detail);
    }
    return compared;
}

void TReportBuilder::Conclude()
{
    QStringList parts;
    // The steps are told apart by position: the first is the setup, the second the uninstaller.
    // Either pointer may be null when fewer steps were recorded.
    const TStepOutcome *setup = m_report.Steps.isEmpty() ? nullptr : &m_report.Steps.first();
    const TStepOutcome *uninstaller = m_report.Steps.size() > 1 ? &m_report.Steps.at(1) : nullptr;
    if (setup && !setup->Succeeded())
        parts << sandbox::tr("the setup failed: %1").arg(setup->Status());
    parts << sandbox::tr("installed %1, %2, %3")
                 .arg(Count(m_files, sandbox::tr("1 file"), sandbox::tr("%1 files")),
                      Count(m_report.InstalledShortcuts.size(), sandbox::tr("1 shortcut"),
                            sandbox::tr("%1 shortcuts")),
                      Count(m_values, sandbox::tr("1 registry value"),
                            sandbox::tr("%1 registry values")));
    const bool uninstalled = uninstaller && uninstaller->Result != TStepOutcome::TResult::NotRun;
    if (!m_uninstaller)
        parts << sandbox::tr("no uninstaller was found: the setup made no uninstall entry with "
                             "an UninstallString");
    else if (uninstaller && !uninstaller->Succeeded())
        parts << sandbox::tr("the uninstaller failed: %1").arg(uninstaller->Status());
    if (uninstalled || m_uninstaller) {
        if (m_report.LeftBehind.isEmpty())
            parts << sandbox::tr("the uninstaller removed all of it");
        else
            parts << Count(m_report.LeftBehind.size(),
                           sandbox::tr("the uninstaller left 1 thing behind"),
                           sandbox::tr("the uninstaller left %1 things behind"));
    }
    // Counts things and not report lines: a value the setup changed and that still differs at the
    // end is in both lists but counts once. One that the uninstaller put back still counts,
    // through ChangedBySetup.
    QSet<QString> touched;
    for (const TReportItem &item : std::as_const(m_report.ChangedBySetup))
        touched.insert(item.What);
    for (const TReportItem &item : std::as_const(m_report.ChangedAtEnd))
        touched.insert(item.What);
    if (touched.isEmpty())
        parts << sandbox::tr("nothing that was there before was touched");
    else
        parts << Count(touched.size(),
                       sandbox::tr("1 thing that was there before was changed or removed"),
                       sandbox::tr("%1 things that were there before were changed or removed"));
    m_report.Verdict = parts.join(QStringLiteral("; "));
    // Stricter than the wording of the verdict: a missing uninstaller step, one leftover or one
    // touched entry is enough to deny it. Completed is not set here and must be final before this
    // call.
    m_report.Clean = m_report.Completed && setup && setup->Succeeded() && uninstaller &&
                     uninstaller->Succeeded() && m_report.LeftBehind.isEmpty() && touched.isEmpty();
}
