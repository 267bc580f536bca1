#include "ScriptLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ScriptLines {

namespace {

const QString UninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${GEN_SOFTWARE}");

// The case-folded form of a line. Script lines are nearly always ASCII, for which lower case is
// the folded form; QString's general folding is several times slower on 100,000 lines.
QString FoldedKey(const QString &line)
{
    QString key(line.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    const QChar *in = line.constData();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80)
            return line.toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return key;
}

// A sorted line set: ascending without regard to case; of lines equal but for case only the
// first one added stays. Lines are compared by their case-folded form, folded once each.
class TSortedLines
{
public:
    void Add(const QString &line) { m_entries.append({FoldedKey(line), line}); }
    QStringList Take(bool descending = false)
    {
        // Stable, so that of equal keys the line added first comes first and is the one kept.
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList lines;
        lines.reserve(m_entries.size());
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (i == 0 || m_entries[i].first != m_entries[i - 1].first)
                lines.append(std::move(m_entries[i].second));
        }
        m_entries.clear();
        if (descending)
            std::reverse(lines.begin(), lines.end());
        return lines;
    }

private:
    QList<std::pair<QString, QString>> m_entries;
};

QString WithoutTrailingSeparator(QString path)
{
    if (path.endsWith(u'\\') || path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString WithTrailingSeparator(QString path)
{
    if (!path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += u'\\';
    return path;
}

// The placeholder of the Files step's path tool means the installation folder everywhere.
QString ResolvedFolder(const QString &installDir)
{
    return QString(installDir)
        .replace(QStringLiteral("%selected%"), QStringLiteral("$InstDir"), Qt::CaseInsensitive);
}

QString LinkFile(const TNameValueList &shortcut)
{
    return WithTrailingSeparator(shortcut.Value(Key::PATH)) + shortcut.Value(Key::NAME) +
           QStringLiteral(".lnk");
}

bool IsInstDir(QStringView path)
{
    return path.compare(u"$INSTDIR", Qt::CaseInsensitive) == 0;
}

} // namespace

QString Quoted(const QString &value)
{
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    return u'"' + QString(value).replace(u'"', QStringLiteral("$\\\"")) + u'"';
}

QString Unquoted(QStringView field)
{
    QString text = field.toString();
    if (text.contains(u'$'))
        text.replace(QStringLiteral("$\\\""), QStringLiteral("\""));
    return text;
}

QString Bare(const QString &value)
{
    // Empty, holding blanks or quotes, or opening with a comment sign.
    static const QRegularExpression needsQuotes(QStringLiteral(R"(^$|^[;#]|[\s"'`])"));
    return needsQuotes.match(value).hasMatch() ? Quoted(value) : value;
}

QString ProgramFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QStringList Definitions(const TNameValueList &definitions)
{
    QStringList lines;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        const QString value = definitions.ValueAt(i);
        if (!value.isEmpty())
            lines << QStringLiteral("!define ") + definitions.Name(i) + u' ' + Quoted(value);
    }
    return lines;
}

QStringList UserExperience(const QString &programFolder)
{
    return {QStringLiteral("!addincludedir ") +
                Quoted(programFolder + QDir::separator() + QStringLiteral("nsislib")),
            QStringLiteral(R"(!include "MUI2.nsh")"),
            QStringLiteral(R"(OutFile "${KELDO_OUTFILE}")"),
            QStringLiteral(
                R"(!define MUI_WELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")"),
            QStringLiteral(
                R"(!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")"),
            QStringLiteral(R"(!include "kdodefaultstart.nsh")")};
}

QStringList InstalledPaths(const TInstallFiles &files)
{
    QStringList paths;
    paths.reserve(files.Count());
    for (const TInstallFileRef &file : files)
        paths << InstalledPath(*file);
    return paths;
}

QStringList DistinctInstallDirs(const TInstallFiles &files)
{
    QStringList folders;
    QSet<QString> seen;
    for (const TInstallFileRef &file : files) {
        if (!seen.contains(file->InstallDir)) {
            seen.insert(file->InstallDir);
            folders << file->InstallDir;
        }
    }
    return folders;
}

QStringList InstallFiles(const TInstallFiles &files, const QStringList &installedPaths)
{
    TSortedLines folders;
    for (const QString &installDir : DistinctInstallDirs(files)) {
        const QString folder = WithoutTrailingSeparator(ResolvedFolder(installDir));
        if (folder.contains(u'\\'))
            folders.Add(QStringLiteral("CreateDirectory ") + Quoted(folder));
    }
    QStringList lines = folders.Take();
    lines.reserve(lines.size() + files.Count() + 1);
    lines << QStringLiteral("SetOutPath $INSTDIR");
    for (qsizetype i = 0; i < files.Count(); ++i)
        lines << QStringLiteral("File ") + Quoted(QStringLiteral("/oname=") + installedPaths[i]) +
                     u' ' + Quoted(files.Items(i)->SourceFile);
    return lines;
}

QStringList Shortcuts(const AInstallData &shortcuts)
{
    TSortedLines folders;
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString folder = WithoutTrailingSeparator(shortcut->Value(Key::PATH));
        if (folder.contains(u'\\'))
            folders.Add(QStringLiteral("CreateDirectory ") + Quoted(folder));
    }
    QStringList lines = folders.Take();
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString file = shortcut->Value(Key::FILE);
        lines << QStringLiteral("CreateShortcut ") + Quoted(LinkFile(*shortcut)) + u' ' +
                     Quoted(file) + u' ' + Quoted(shortcut->Value(Key::PARAMETERS)) + u' ' +
                     Quoted(file) + QStringLiteral(R"( 0 "" "" )") +
                     Quoted(shortcut->Value(Key::COMMENT));
    }
    return lines;
}

QStringList DefaultUninstallEntry(const TNameValueList &definitions)
{
    if (!Flag::IsYes(definitions.Value(Key::REG_CREATE_DEFAULT)))
        return {};
    const QString key = QStringLiteral("HKLM ") + Quoted(UninstallKey);
    return {QStringLiteral("WriteRegStr ") + key +
                QStringLiteral(R"( "DisplayName" "${GEN_SOFTWARE}")"),
            QStringLiteral("WriteRegStr ") + key +
                QStringLiteral(
                    R"( "UninstallString" "$\"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe$\"")"),
            QStringLiteral("WriteRegDWORD ") + key + QStringLiteral(R"( "NoModify" 1)"),
            QStringLiteral("WriteRegDWORD ") + key + QStringLiteral(R"( "NoRepair" 1)")};
}

QStringList RegistryWrites(const AInstallData &entries)
{
    // A type word read from a hand-edited script (WriteRegBin, say) is written back as it
    // came; anything else that is not a plain word is no command at all.
    static const QRegularExpression typeWord(QStringLiteral("^[A-Za-z]+$"));
    QStringList lines;
    for (const TNameValueListRef &entry : entries) {
        const QString type = entry->Value(Key::DATATYPE);
        const QString value = entry->Value(Key::VALUE);
        QString command, field;
        if (type == DataType::String || type == DataType::Float) {
            // The registry has no float type; the number is kept as text.
            command = QStringLiteral("WriteRegStr");
            field = Quoted(value);
        } else if (type == DataType::ExpandableString) {
            command = QStringLiteral("WriteRegExpandStr");
            field = Quoted(value);
        } else if (type == DataType::MultiString) {
            command = QStringLiteral("WriteRegMultiStr /REGEDIT5");
            field = MultiStringField(MultiStrings(value));
        } else if (type == DataType::Boolean) {
            command = QStringLiteral("WriteRegDWORD");
            field = value == DataType::True ? QStringLiteral("0x00000001")
                                            : QStringLiteral("0x00000000");
        } else if (type == DataType::DWORD) {
            command = QStringLiteral("WriteRegDWORD");
            field = Bare(value);
        } else if (typeWord.match(type).hasMatch()) {
            command = QStringLiteral("WriteReg") + type;
            field = Bare(value);
        } else {
            continue;
        }
        lines << command + u' ' + entry->Value(Key::ROOT) + u' ' + Quoted(entry->Value(Key::KEY)) +
                     u' ' + Quoted(entry->Value(Key::NAME)) + u' ' + field;
    }
    return lines;
}

QStringList MultiStrings(const QString &value)
{
    return value.isEmpty() ? QStringList() : value.split(u'\n');
}

QString MultiStringField(const QStringList &strings)
{
    QByteArray data;
    const auto append = [&data](char16_t unit) {
        data += char(unit & 0xFF);
        data += char(unit >> 8);
    };
    for (const QString &string : strings) {
        if (string.isEmpty())
            continue;
        for (const QChar c : string)
            append(c.unicode());
        append(0);
    }
    // With no string at all, makensis still wants the zero of an empty one before the last.
    if (data.isEmpty())
        append(0);
    append(0);
    return QString::fromLatin1(data.toHex(','));
}

QStringList MultiStringLines(QStringView field)
{
    // Byte pairs, all with commas between them as regedit writes them, or none.
    static const QRegularExpression hexForm(
        QStringLiteral("^(?:[0-9A-Fa-f]{2}(?:,[0-9A-Fa-f]{2})*|(?:[0-9A-Fa-f]{2})*)$"));
    if (!hexForm.match(field.toString()).hasMatch())
        return {field.toString()};
    const QByteArray data = QByteArray::fromHex(field.toLatin1());
    if (data.size() % 2 != 0)
        return {field.toString()};
    QList<char16_t> units(data.size() / 2);
    for (qsizetype i = 0; i < units.size(); ++i)
        units[i] = char16_t(uchar(data[2 * i]) | uchar(data[2 * i + 1]) << 8);
    // Each string ends in a zero and one more zero closes the list; two zeros alone are the
    // empty list.
    if (units.size() < 2 || units.last() != 0 || units[units.size() - 2] != 0)
        return {field.toString()};
    if (units.size() == 2)
        return {};
    return QString::fromUtf16(units.constData(), units.size() - 2).split(QChar(0));
}

qsizetype MultiStringBytes(const QStringList &strings)
{
    qsizetype units = 1;
    for (const QString &string : strings)
        units += string.size() + 1;
    return std::max<qsizetype>(units, 2) * 2;
}

QStringList Pages(const TNameValueList &definitions)
{
    QStringList lines{QStringLiteral("!insertmacro MUI_PAGE_WELCOME")};
    if (!definitions.Value(Key::OPT_LICENSE).isEmpty())
        lines << QStringLiteral(R"(!insertmacro MUI_PAGE_LICENSE "${OPT_LICENSE}")");
    lines << QStringLiteral("!insertmacro MUI_PAGE_DIRECTORY")
          << QStringLiteral("!insertmacro MUI_PAGE_INSTFILES")
          << QStringLiteral("!insertmacro MUI_PAGE_FINISH")
          << QStringLiteral("!insertmacro MUI_UNPAGE_WELCOME")
          << QStringLiteral("!insertmacro MUI_UNPAGE_CONFIRM")
          << QStringLiteral("!insertmacro MUI_UNPAGE_INSTFILES")
          << QStringLiteral("!insertmacro MUI_UNPAGE_FINISH");
    return lines;
}

QStringList RemovableFolders(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral(R"([\\/])"));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:$"));
    const QString path = WithoutTrailingSeparator(ResolvedFolder(folder));
    if (path.isEmpty() || path.contains(u'*') || path.contains(u'?'))
        return {};
    const QStringList parts = path.split(separators);
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return {};
    }
    const QString &first = parts.first();
    const bool rooted = first.startsWith(u'$') || drive.match(first).hasMatch();
    if (!rooted)
        return {};

    QStringList folders;
    qsizetype end = path.size();
    for (qsizetype depth = parts.size(); depth >= 1; --depth) {
        const QString prefix = path.first(end);
        if (depth >= 2 || IsInstDir(prefix))
            folders << prefix;
        end -= parts[depth - 1].size() + 1;
    }
    return folders;
}

QStringList FileRemovals(const TInstallFiles &files, const QStringList &installedPaths,
                         const QList<const AInstallData *> &shortcutRecords)
{
    // Installed files and shortcuts are deleted by name, then folders are removed only when
    // empty, children before parents: files of the user's or of other software survive, and
    // so do folders that held them before the installation.
    TSortedLines folders;
    folders.Add(QStringLiteral("RMDir \"$INSTDIR\""));
    const auto addFolders = [&](const QString &folder) {
        for (const QString &removable : RemovableFolders(folder))
            folders.Add(QStringLiteral("RMDir ") + Quoted(removable));
    };
    const auto deletable = [](const QString &path) {
        return !path.contains(u'*') && !path.contains(u'?');
    };

    TSortedLines fileDeletes;
    for (const QString &installed : installedPaths) {
        if (deletable(installed))
            fileDeletes.Add(QStringLiteral("Delete ") + Quoted(installed));
    }
    for (const QString &installDir : DistinctInstallDirs(files))
        addFolders(installDir);
    QStringList lines = fileDeletes.Take();
    lines << QString();

    for (const AInstallData *record : shortcutRecords) {
        TSortedLines linkDeletes;
        for (const TNameValueListRef &shortcut : *record) {
            const QString link = LinkFile(*shortcut);
            if (deletable(link))
                linkDeletes.Add(QStringLiteral("Delete ") + Quoted(link));
            addFolders(shortcut->Value(Key::PATH));
        }
        lines << linkDeletes.Take() << QString();
    }
    // Descending order puts every folder before its parent.
    lines << folders.Take(true) << QString();
    return lines;
}

QStringList RegistryRemovals(const QList<const AInstallData *> &registryRecords,
                             const TNameValueList &definitions)
{
    QStringList lines;
    for (const AInstallData *record : registryRecords) {
        TSortedLines values, keys;
        for (const TNameValueListRef &entry : *record) {
            const QString root = entry->Value(Key::ROOT) + u' ';
            const QString key = Quoted(entry->Value(Key::KEY));
            values.Add(QStringLiteral("DeleteRegValue ") + root + key + u' ' +
                       Quoted(entry->Value(Key::NAME)));
            keys.Add(QStringLiteral("DeleteRegKey /ifempty ") + root + key);
        }
        // Subkeys before their keys, or a key that held only our subkey would stay behind.
        lines << values.Take() << QString() << keys.Take(true) << QString();
    }
    if (Flag::IsYes(definitions.Value(Key::REG_CREATE_DEFAULT)))
        lines << QStringLiteral("DeleteRegKey HKEY_LOCAL_MACHINE ") + Quoted(UninstallKey);
    return lines;
}

} // namespace ScriptLines
