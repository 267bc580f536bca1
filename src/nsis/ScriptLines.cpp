#include "nsis/ScriptLines.h"

#include "model/SetupOptions.h"
#include "nsis/ProtocolLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace ScriptLines {

const QString &UninstallEntryKey()
{
    static const QString key =
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${GEN_SOFTWARE}");
    return key;
}

namespace {

// A sorted line set: ascending without regard to case; of lines equal but for case only the
// first one added stays. Lines are compared by their case-folded forms, which stand one after
// the other in a single text, so that sorting makes no string per line. Script lines are nearly
// always ASCII: then the folded forms are lower-case bytes, which compare as bytes in the same
// order as their UTF-16 forms, several times faster than QString's general folding and compare.
class TSortedLines
{
public:
    void Add(QString line) { m_lines.append(std::move(line)); }
    QStringList Take(bool descending = false)
    {
        qsizetype total = 0;
        bool ascii = true;
        for (const QString &line : std::as_const(m_lines)) {
            total += line.size();
            ascii = ascii && IsAscii(line);
        }
        std::vector<qsizetype> order =
            ascii ? SortedOrder(FoldedAscii(total)) : SortedOrder(FoldedText(total));
        QStringList lines;
        lines.reserve(qsizetype(order.size()));
        for (const qsizetype i : order)
            lines.append(std::move(m_lines[i]));
        m_lines.clear();
        m_spans.clear();
        if (descending)
            std::reverse(lines.begin(), lines.end());
        return lines;
    }

private:
    static bool IsAscii(QStringView line)
    {
        return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; });
    }

    QByteArray FoldedAscii(qsizetype total)
    {
        QByteArray folded(total, Qt::Uninitialized);
        char *out = folded.data();
        m_spans.reserve(m_lines.size());
        for (const QString &line : std::as_const(m_lines)) {
            m_spans.push_back({out - folded.constData(), line.size()});
            for (const QChar c : line) {
                const char16_t u = c.unicode();
                *out++ = char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
            }
        }
        return folded;
    }

    QString FoldedText(qsizetype total)
    {
        QString folded;
        folded.reserve(total);
        m_spans.reserve(m_lines.size());
        for (const QString &line : std::as_const(m_lines)) {
            const qsizetype start = folded.size();
            folded += line.toCaseFolded();
            m_spans.push_back({start, folded.size() - start});
        }
        return folded;
    }

    static std::string_view Key(const QByteArray &folded, std::pair<qsizetype, qsizetype> span)
    {
        return std::string_view(folded.constData() + span.first, size_t(span.second));
    }
    static QStringView Key(const QString &folded, std::pair<qsizetype, qsizetype> span)
    {
        return QStringView(folded).sliced(span.first, span.second);
    }

    // The lines' indexes in order, one of each key: of equal keys the index added first comes
    // first (the index breaks ties) and is the one kept.
    template<typename Folded> std::vector<qsizetype> SortedOrder(const Folded &folded) const
    {
        const auto key = [&](qsizetype i) {
            return Key(folded, m_spans[size_t(i)]);
        };
        std::vector<qsizetype> order(m_spans.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const int compared = key(a).compare(key(b));
            return compared < 0 || (compared == 0 && a < b);
        });
        const auto equal = [&](qsizetype a, qsizetype b) {
            return key(a) == key(b);
        };
        order.erase(std::unique(order.begin(), order.end(), equal), order.end());
        return order;
    }

    QStringList m_lines;
    std::vector<std::pair<qsizetype, qsizetype>> m_spans;
};

// Nothing in the value that a quoted field escapes. Looked at once per character, with one
// comparison for nearly all of them: it runs for every path of every generated line.
bool PlainField(QStringView value)
{
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u <= u'"' && (u == u'"' || u == u'\r' || u == u'\n');
    });
}

// The inside of a quoted field: a double quote as NSIS's escape $\" so that it cannot end the
// field early; a line break, which the pages refuse but a hand-edited value may hold, as $\r or
// $\n so that it cannot split the script line.
void AppendEscaped(QString &field, QStringView value)
{
    if (PlainField(value)) {
        field += value;
        return;
    }
    for (const QChar c : value) {
        if (c == u'"')
            field += u"$\\\"";
        else if (c == u'\r')
            field += u"$\\r";
        else if (c == u'\n')
            field += u"$\\n";
        else
            field += c;
    }
}

// A line of a command and one quoted field, built without a string for the field.
QString QuotedLine(QStringView command, QStringView value)
{
    QString line;
    line.reserve(command.size() + value.size() + 3);
    line += command;
    line += u" \"";
    AppendEscaped(line, value);
    line += u'"';
    return line;
}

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

// Adds the lines that make a folder of install files or shortcuts: one recording line per
// level below its path variable or drive, so that the uninstaller later removes exactly the
// levels this installation created. A rooted folder that cannot be recorded safely (one with
// ".." in it, say) is still created as the script says, and never removed; makensis refuses
// to create a relative folder, so that one gets no line.
void AddFolderLines(TSortedLines &lines, const QString &folder)
{
    const QStringList levels = FolderLevels(folder);
    for (const QString &level : levels)
        lines.Add(QStringLiteral("!insertmacro KELDO_FOLDER ") + Quoted(level));
    if (levels.isEmpty()) {
        const QString plain = WithoutTrailingSeparator(ResolvedFolder(folder));
        if (IsRootedPath(plain))
            lines.Add(QStringLiteral("CreateDirectory ") + Quoted(plain));
    }
}

// The names of a registry key's levels. The backslash of an NSIS escape ($\t, $\", ...)
// belongs to its name; after "$$", an escaped dollar sign, a backslash separates again.
QStringList KeyParts(const QString &key)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == u'$' && i + 1 < key.size() && (key[i + 1] == u'$' || key[i + 1] == u'\\')) {
            const qsizetype length = key[i + 1] == u'$' || i + 2 >= key.size() ? 2 : 3;
            parts.last() += key.mid(i, length);
            i += length - 1;
        } else if (c == u'\\') {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

// Each level of a registry key, parents first; none when a level would be empty.
QStringList KeyLevels(const QString &key)
{
    QStringList parts = KeyParts(key);
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    if (parts.contains(QString()))
        return {};
    QStringList levels{parts.first()};
    for (qsizetype i = 1; i < parts.size(); ++i)
        levels << levels.last() + u'\\' + parts[i];
    return levels;
}

// The levels of every registry entry's key, each as "<root> <key level>" with the root as the
// entry spells it, parents first per key; entries whose root is no plain word are left out,
// since NSIS would not take them as a root.
QStringList RootedKeyLevels(const AInstallData &entries)
{
    static const QRegularExpression rootWord(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList levels;
    for (const TNameValueListRef &entry : entries) {
        const QString root = entry->Value(Key::ROOT);
        if (!rootWord.match(root).hasMatch())
            continue;
        for (const QString &level : KeyLevels(entry->Value(Key::KEY)))
            levels << root + u' ' + Quoted(level);
    }
    return levels;
}

// The lines that record, before the first write, which of the keys the writes create.
QStringList RegistryKeyRecords(const AInstallData &entries)
{
    TSortedLines lines;
    for (const QString &level : RootedKeyLevels(entries))
        lines.Add(QStringLiteral("!insertmacro KELDO_REGISTRY_KEY ") + level);
    return lines.Take();
}

// Whether an installed path lies inside the installation folder, where the uninstaller
// always acts; anything outside may be shared with another installation.
bool InInstallFolder(QStringView path)
{
    // Compared by hand: Qt's comparison without regard to case folds every character in full.
    constexpr std::u16string_view variable = u"$instdir\\";
    if (path.size() <= qsizetype(variable.size()))
        return false;
    for (size_t i = 0; i < variable.size(); ++i) {
        const char16_t c = path[qsizetype(i)].unicode();
        if ((c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) != variable[i])
            return false;
    }
    return true;
}

// The folder part of an installed path or link file.
QStringView FolderOf(QStringView path)
{
    qsizetype separator = path.size() - 1;
    while (separator >= 0 && path[separator] != u'\\' && path[separator] != u'/')
        --separator;
    return separator < 0 ? QStringView() : path.first(separator);
}

bool Deletable(QStringView path)
{
    return IsRootedPath(path) &&
           std::none_of(path.begin(), path.end(), [](QChar c) { return c == u'*' || c == u'?'; });
}

} // namespace

QString Quoted(const QString &value)
{
    if (PlainField(value))
        return u'"' + value + u'"';
    QString field(u'"');
    AppendEscaped(field, value);
    return field + u'"';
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
        if (value.isEmpty())
            continue;
        const QString name = definitions.Name(i);
        const QString line = QStringLiteral("!define ") + name + u' ' + Quoted(value);
        // The program's folder is only where it was when the project was saved: a build on
        // another machine, or in a pipeline, gives its own with makensis -DKELDO_CREATORDIR=.
        if (name == Key::KELDO_CREATORDIR)
            lines << QStringLiteral("!ifndef KELDO_CREATORDIR") << line << QStringLiteral("!endif");
        else
            lines << line;
    }
    return lines;
}

QStringList UserExperience(const QString &displayIcon)
{
    // Every file of the program is found through the one definition of its folder.
    QStringList lines{
        QStringLiteral(R"(!addincludedir "${KELDO_CREATORDIR}\nsislib")"),
        QStringLiteral(R"(!include "MUI2.nsh")"), QStringLiteral(R"(OutFile "${KELDO_OUTFILE}")"),
        QStringLiteral(
            R"(!define MUI_WELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")"),
        QStringLiteral(
            R"(!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp")")};
    if (!displayIcon.isEmpty())
        lines << QStringLiteral("!define KELDO_DISPLAY_ICON ") + Quoted(displayIcon + u",0");
    lines << QStringLiteral(R"(!include "kdodefaultstart.nsh")");
    return lines;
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
    for (const QString &installDir : DistinctInstallDirs(files))
        AddFolderLines(folders, installDir);
    // The installation folder first: the record of what was created lives in it.
    QStringList lines{QStringLiteral("!insertmacro KELDO_INSTALL_FOLDER")};
    lines << folders.Take();
    lines.reserve(lines.size() + files.Count() + 1);
    lines << QStringLiteral("SetOutPath $INSTDIR");
    for (qsizetype i = 0; i < files.Count(); ++i) {
        const QString &source = files.Items(i)->SourceFile;
        QString line;
        line.reserve(installedPaths[i].size() + source.size() + 20);
        line += u"File \"/oname=";
        AppendEscaped(line, installedPaths[i]);
        line += u"\" \"";
        AppendEscaped(line, source);
        line += u'"';
        lines << std::move(line);
    }
    return lines;
}

QStringList Shortcuts(const AInstallData &shortcuts)
{
    // The folders of the shortcuts always made come first, as they always have; those of an
    // offered shortcut are made with it, so that one left unticked leaves no empty folder.
    TSortedLines folders;
    for (const TNameValueListRef &shortcut : shortcuts) {
        if (shortcut->Value(Key::CHOICE).isEmpty())
            AddFolderLines(folders, shortcut->Value(Key::PATH));
    }
    QStringList lines = folders.Take();
    int offered = 0;
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString file = shortcut->Value(Key::FILE);
        const QString choice = shortcut->Value(Key::CHOICE);
        if (!choice.isEmpty()) {
            lines << QStringLiteral("!insertmacro KELDO_SHORTCUT_IF %1 %2")
                         .arg(++offered)
                         .arg(choice);
            TSortedLines own;
            AddFolderLines(own, shortcut->Value(Key::PATH));
            lines << own.Take();
        }
        lines << QStringLiteral("CreateShortcut ") + Quoted(LinkFile(*shortcut)) + u' ' +
                     Quoted(file) + u' ' + Quoted(shortcut->Value(Key::PARAMETERS)) + u' ' +
                     Quoted(file) + QStringLiteral(R"( 0 "" "" )") +
                     Quoted(shortcut->Value(Key::COMMENT));
        if (!choice.isEmpty())
            lines << QStringLiteral("!insertmacro KELDO_SHORTCUT_END_IF");
    }
    return lines;
}

QStringList ShortcutChoicePage(const AInstallData &shortcuts)
{
    // The place a shortcut goes to, for its text on the page and for the switches that turn
    // off every offered shortcut of a place.
    const auto place = [](const QString &folder) {
        const auto below = [&](const QString &variable) {
            return folder.compare(variable, Qt::CaseInsensitive) == 0 ||
                   folder.startsWith(variable + u'\\', Qt::CaseInsensitive);
        };
        if (folder.compare(EntryDefault::DesktopFolder, Qt::CaseInsensitive) == 0)
            return QStringLiteral("DESKTOP");
        if (below(QStringLiteral("$SMPROGRAMS")) || below(QStringLiteral("$STARTMENU")))
            return QStringLiteral("STARTMENU");
        if (folder.compare(EntryDefault::SendToFolder, Qt::CaseInsensitive) == 0)
            return QStringLiteral("SENDTO");
        return QStringLiteral("OTHER");
    };
    QStringList lines;
    int offered = 0;
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString choice = shortcut->Value(Key::CHOICE);
        if (choice.isEmpty())
            continue;
        const QString folder = WithoutTrailingSeparator(shortcut->Value(Key::PATH));
        lines << QStringLiteral("!insertmacro KELDO_SHORTCUT_CHOICE %1 %2 %3 ")
                         .arg(++offered)
                         .arg(choice, place(folder)) +
                     Quoted(folder) + u' ' + Quoted(shortcut->Value(Key::NAME));
    }
    if (lines.isEmpty())
        return {};
    lines.prepend(QStringLiteral("!insertmacro KELDO_SHORTCUT_CHOICES_BEGIN"));
    lines << QStringLiteral("!insertmacro KELDO_SHORTCUT_CHOICES_END");
    return lines;
}

QStringList DefaultUninstallEntry(const TNameValueList &definitions)
{
    if (!Flag::IsYes(definitions.Value(Key::REG_CREATE_DEFAULT)))
        return {};
    const QString key = UninstallEntryRoot(definitions) + u' ' + Quoted(UninstallEntryKey());
    return {
        QStringLiteral("WriteRegStr ") + key +
            QStringLiteral(R"( "DisplayName" "${GEN_SOFTWARE}")"),
        QStringLiteral("WriteRegStr ") + key +
            QStringLiteral(R"( "UninstallString" "$\"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe$\"")"),
        QStringLiteral("WriteRegDWORD ") + key + QStringLiteral(R"( "NoModify" 1)"),
        QStringLiteral("WriteRegDWORD ") + key + QStringLiteral(R"( "NoRepair" 1)")};
}

namespace {

struct TRegistryType
{
    const QString &DataType;
    QLatin1StringView Word;
};

// In reading order: the first data type of a word is the one it reads back as.
const std::array<TRegistryType, 6> &RegistryTypes()
{
    static const std::array<TRegistryType, 6> types{{
        {DataType::String, QLatin1StringView("Str")},
        {DataType::ExpandableString, QLatin1StringView("ExpandStr")},
        {DataType::MultiString, QLatin1StringView("MultiStr")},
        {DataType::DWORD, QLatin1StringView("DWORD")},
        {DataType::Float, QLatin1StringView("Str")},
        {DataType::Boolean, QLatin1StringView("DWORD")},
    }};
    return types;
}

} // namespace

QString RegistryTypeWord(const QString &dataType)
{
    for (const TRegistryType &type : RegistryTypes()) {
        if (type.DataType == dataType)
            return type.Word;
    }
    return dataType;
}

QString RegistryDataType(const QString &typeWord)
{
    for (const TRegistryType &type : RegistryTypes()) {
        if (type.Word == typeWord)
            return type.DataType;
    }
    return typeWord;
}

QStringList RegistryWrites(const AInstallData &entries)
{
    // A type word read from a hand-edited script (WriteRegBin, say) is written back as it
    // came; anything else that is not a plain word is no command at all.
    static const QRegularExpression typeWord(QStringLiteral("^[A-Za-z]+$"));
    QStringList lines = RegistryKeyRecords(entries);
    for (const TNameValueListRef &entry : entries) {
        const QString type = entry->Value(Key::DATATYPE);
        const QString value = entry->Value(Key::VALUE);
        QString command = RegistryCommand + RegistryTypeWord(type), field;
        if (type == DataType::String || type == DataType::Float ||
            type == DataType::ExpandableString) {
            field = Quoted(value);
        } else if (type == DataType::MultiString) {
            command += QStringLiteral(" /REGEDIT5");
            field = MultiStringField(MultiStrings(value));
        } else if (type == DataType::Boolean) {
            field = value == DataType::True ? QStringLiteral("0x00000001")
                                            : QStringLiteral("0x00000000");
        } else if (type == DataType::DWORD || typeWord.match(type).hasMatch()) {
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
    // The units as they are: fromUtf16 would take a leading U+FEFF or U+FFFE for a byte-order
    // mark, drop the one and swap the bytes of every unit for the other.
    return QString(reinterpret_cast<const QChar *>(units.constData()), units.size() - 2)
        .split(QChar(0));
}

qsizetype MultiStringBytes(const QStringList &strings)
{
    qsizetype units = 1;
    for (const QString &string : strings)
        units += string.size() + 1;
    return std::max<qsizetype>(units, 2) * 2;
}

QStringList Pages(const TNameValueList &definitions, const QStringList &choicePage)
{
    QStringList lines{QStringLiteral("!insertmacro MUI_PAGE_WELCOME")};
    if (!definitions.Value(Key::OPT_LICENSE).isEmpty())
        lines << QStringLiteral(R"(!insertmacro MUI_PAGE_LICENSE "${OPT_LICENSE}")");
    lines << QStringLiteral("!insertmacro MUI_PAGE_DIRECTORY") << choicePage
          << QStringLiteral("!insertmacro MUI_PAGE_INSTFILES")
          << QStringLiteral("!insertmacro MUI_PAGE_FINISH")
          << QStringLiteral("!insertmacro MUI_UNPAGE_WELCOME");
    // The question whether the user's own data goes as well, before the uninstaller starts.
    if (!definitions.Value(Key::SETUP_USER_DATA).isEmpty())
        lines << QStringLiteral("!insertmacro KELDO_UNPAGE_USER_DATA");
    lines << QStringLiteral("!insertmacro MUI_UNPAGE_CONFIRM")
          << QStringLiteral("!insertmacro MUI_UNPAGE_INSTFILES")
          << QStringLiteral("!insertmacro MUI_UNPAGE_FINISH");
    return lines;
}

QStringList Languages(const TNameValueList &definitions, bool setupOptions)
{
    QStringList lines;
    for (const QString &language :
         SetupOption::Languages(definitions.Value(Key::SETUP_LANGUAGES))) {
        lines << QStringLiteral("!insertmacro MUI_LANGUAGE ") + Quoted(language);
        if (setupOptions)
            lines << QStringLiteral("!insertmacro KELDO_LANGUAGE_STRINGS ") + Quoted(language);
    }
    if (setupOptions)
        lines << QStringLiteral("!insertmacro KELDO_SETUP_FUNCTIONS");
    return lines;
}

QStringList InstallStart(bool setupOptions)
{
    if (!setupOptions)
        return {};
    return {QStringLiteral("!insertmacro KELDO_BEGIN_INSTALL")};
}

QStringList UninstallStart(bool setupOptions)
{
    if (!setupOptions)
        return {};
    return {QStringLiteral("!insertmacro KELDO_BEGIN_UNINSTALL")};
}

QString UninstallEntryRoot(const TNameValueList &definitions)
{
    const QString mode = definitions.Value(Key::SETUP_INSTALL_MODE);
    // SHCTX follows the shell context that the install mode sets at run time.
    return mode == InstallMode::CURRENT_USER || mode == InstallMode::ASK ? QStringLiteral("SHCTX")
                                                                         : QStringLiteral("HKLM");
}

QStringList AssociationWrites(const AFileAssociations &associations, const QString &software)
{
    if (associations.isEmpty())
        return {};
    QStringList lines;
    for (const SetupOption::TFileAssociation &association : associations) {
        // Explorer takes an icon file as it is and a program's or library's first icon by
        // its index.
        QString icon = association.Icon.isEmpty() ? association.Program : association.Icon;
        if (!icon.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive))
            icon += QStringLiteral(",0");
        lines << QStringLiteral("!insertmacro KELDO_ASSOCIATION ") + Quoted(association.Extension) +
                     u' ' + Quoted(SetupOption::ProgId(software, association.Extension)) + u' ' +
                     Quoted(association.Description) + u' ' + Quoted(association.Program) + u' ' +
                     Quoted(icon) + u' ' + Flag::FromBool(association.TakeOver);
    }
    lines << QStringLiteral("!insertmacro KELDO_ASSOCIATIONS_CHANGED");
    return lines;
}

QStringList AssociationRemovals(const AFileAssociations &associations, const QString &software)
{
    QStringList lines;
    for (const SetupOption::TFileAssociation &association : associations)
        lines << QStringLiteral("!insertmacro KELDO_REMOVE_ASSOCIATION ") +
                     Quoted(association.Extension) + u' ' +
                     Quoted(SetupOption::ProgId(software, association.Extension));
    return lines;
}

QStringList PrerequisiteRuns(const APrerequisites &prerequisites, const TInstallFiles &files,
                             const QStringList &installedPaths)
{
    using namespace SetupOption;
    QStringList lines;
    for (qsizetype i = 0; i < prerequisites.size(); ++i) {
        const TPrerequisite &prerequisite = prerequisites[i];
        const qsizetype file = installedPaths.indexOf(prerequisite.Program);
        // The project's check refuses a program that is no install file.
        if (file < 0)
            continue;
        lines << QStringLiteral("!insertmacro KELDO_PREREQUISITE ") + Quoted(prerequisite.Name);
        if (prerequisite.CheckKind == PrerequisiteCheck::REGISTRY)
            lines << QStringLiteral("!insertmacro KELDO_PREREQUISITE_UNLESS_VALUE ") +
                         prerequisite.CheckPath.section(u'\\', 0, 0) + u' ' +
                         Quoted(prerequisite.CheckPath.section(u'\\', 1)) + u' ' +
                         Quoted(prerequisite.CheckValue);
        else if (prerequisite.CheckKind == PrerequisiteCheck::FILE)
            lines << QStringLiteral("!insertmacro KELDO_PREREQUISITE_UNLESS_FILE ") +
                         Quoted(prerequisite.CheckPath);
        const bool package = IsPackage(prerequisite.Program);
        lines << QStringLiteral("!insertmacro KELDO_PREREQUISITE_RUN ") + QString::number(i + 1) +
                     (package ? QStringLiteral(" MSI ") : QStringLiteral(" EXE ")) +
                     Quoted(files.Items(file)->SourceFile) + u' ' +
                     Quoted(FileNamePart(prerequisite.Program).toString()) + u' ' +
                     Quoted(prerequisite.Arguments);
    }
    return lines;
}

QStringList PrerequisiteDrops(const APrerequisites &prerequisites)
{
    QStringList lines;
    for (const SetupOption::TPrerequisite &prerequisite : prerequisites) {
        if (!prerequisite.Keep)
            lines << QStringLiteral("!insertmacro KELDO_DROP_PREREQUISITE ") +
                         Quoted(prerequisite.Program);
    }
    return lines;
}

QStringList WithLogLines(const QStringList &lines)
{
    // A field as Quoted writes it: its own quotes stand as $\".
    static const QRegularExpression quotedField(QStringLiteral(R"re("((?:\$\\"|[^"])*)")re"));
    QStringList logged;
    logged.reserve(lines.size() * 3);
    for (const QString &line : lines) {
        // The fields stay in the log's text as they are written: NSIS expands them there as
        // it did in the command.
        QRegularExpressionMatchIterator fields = quotedField.globalMatch(line);
        const auto next = [&fields] {
            return fields.hasNext() ? fields.next().captured(1) : QString();
        };
        QString text;
        if (line.startsWith(QStringLiteral("File "))) {
            const QString target = next();
            if (target.startsWith(QStringLiteral("/oname=")))
                text = QStringLiteral("Installed file ") + target.mid(7);
        } else if (line.startsWith(QStringLiteral("CreateShortcut "))) {
            text = QStringLiteral("Created shortcut ") + next();
        } else if (line.startsWith(QStringLiteral("WriteReg"))) {
            // The root is the first word after the command that is no switch such as /REGEDIT5.
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            QString root;
            for (qsizetype i = 1; i < words.size() && root.isEmpty(); ++i) {
                if (!words[i].startsWith(u'/'))
                    root = words[i];
            }
            const QString key = next();
            const QString name = next();
            text = QStringLiteral("Wrote registry value ") + root + u'\\' + key +
                   QStringLiteral(" : ") + (name.isEmpty() ? QStringLiteral("(default)") : name);
        }
        if (text.isEmpty()) {
            logged << line;
            continue;
        }
        logged << QStringLiteral("ClearErrors") << line
               << QStringLiteral("!insertmacro KELDO_LOG_WRITTEN \"") + text + u'"';
    }
    return logged;
}

QStringList PathWrites(const TNameValueList &definitions)
{
    if (definitions.Value(Key::SETUP_PATH).isEmpty())
        return {};
    return {QStringLiteral("!insertmacro KELDO_ADD_PATH")};
}

bool IsRootedPath(QStringView path)
{
    // A drive, or a variable name that is not one of the registers $0..$9 and $R0..$R9 (they
    // may hold anything). "${NAME}" is a definition and may well be relative. Checked by hand:
    // it runs for every installed file, several times per generation.
    const auto letter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    const auto digit = [](QChar c) {
        return c >= u'0' && c <= u'9';
    };
    const auto separator = [](QChar c) {
        return c == u'\\' || c == u'/';
    };
    qsizetype at = 0;
    if (path.size() >= 2 && letter(path[0]) && path[1] == u':') {
        at = 2;
    } else if (path.size() >= 2 && path[0] == u'$' && (letter(path[1]) || path[1] == u'_')) {
        at = 2;
        while (at < path.size() && (letter(path[at]) || digit(path[at]) || path[at] == u'_'))
            ++at;
        if (at == 3 && path[1] == u'R' && digit(path[2]))
            return false;
    } else {
        return false;
    }
    return at + 1 < path.size() && separator(path[at]) && !separator(path[at + 1]);
}

QStringList FolderLevels(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral(R"([\\/])"));
    const QString path = WithoutTrailingSeparator(ResolvedFolder(folder));
    if (!IsRootedPath(path) || path.contains(u'*') || path.contains(u'?'))
        return {};
    const QStringList parts = path.split(separators);
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return {};
    }
    QStringList levels;
    for (qsizetype i = 1; i < parts.size(); ++i)
        levels << (i == 1 ? parts.first() : levels.last()) + u'\\' + parts[i];
    return levels;
}

QStringList InUseChecks(const QStringList &installedPaths)
{
    QStringList lines{QStringLiteral("!insertmacro KELDO_CHECK_IN_USE_BEGIN")};
    lines.reserve(installedPaths.size() + 2);
    for (const QString &installed : installedPaths) {
        if (Deletable(installed))
            lines << QuotedLine(u"!insertmacro KELDO_CHECK_IN_USE", installed);
    }
    lines << QStringLiteral("!insertmacro KELDO_CHECK_IN_USE_END");
    return lines;
}

QString DisplayIcon(const TNameValueList &definitions, const AInstallData &shortcuts,
                    const QStringList &installedPaths)
{
    const auto program = [](const QString &path) {
        return path.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) && IsRootedPath(path);
    };
    const QString finish = definitions.Value(Key::SETUP_RUN_PROGRAM);
    if (program(finish))
        return finish;
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString file = shortcut->Value(Key::FILE);
        if (program(file))
            return file;
    }
    for (const QString &installed : installedPaths) {
        if (InInstallFolder(installed) && program(installed))
            return installed;
    }
    return {};
}

QStringList FileRemovals(const QStringList &installedPaths, const AInstallData &shortcuts)
{
    return FileRemovals(installedPaths, shortcuts, InUseChecks(installedPaths));
}

QStringList FileRemovals(const QStringList &installedPaths, const AInstallData &shortcuts,
                         const QStringList &inUseChecks)
{
    // Whether the shared places are this installation's, then the files that another program
    // holds open, named before anything is removed.
    QStringList lines{QStringLiteral("!insertmacro KELDO_UNINSTALL_OWNER")};
    lines << inUseChecks;
    // A script saved by an earlier version deletes the uninstaller in its preamble, before
    // that check; this one keeps it until nothing stands in the way.
    lines << QStringLiteral(R"(Delete "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe")");

    // Installed files and shortcuts are deleted by name; files of the user's or of other
    // software survive. What still cannot be deleted goes at the next restart. Outside the
    // installation folder the uninstaller acts only while it owns the shared places.
    TSortedLines fileDeletes;
    for (const QString &installed : installedPaths) {
        if (!Deletable(installed))
            continue;
        fileDeletes.Add(QuotedLine(InInstallFolder(installed)
                                       ? QStringView(u"Delete /REBOOTOK")
                                       : QStringView(u"!insertmacro KELDO_DELETE_SHARED"),
                                   installed));
    }
    // The folders the script installs into, every level of them: the record of what the
    // installation made counts only for these. Each folder once, in the order first met, so
    // that of two spellings of one level the same one stays.
    // The folders are views into the installed paths and the shortcut folders below, which
    // outlive the set: most files share a few folders, and a copy of each file's folder costs
    // more than the rest of the check.
    TSortedLines ownFolders;
    QSet<QStringView> seen;
    const auto addFolder = [&](QStringView folder) {
        if (seen.contains(folder))
            return;
        seen.insert(folder);
        for (const QString &level : FolderLevels(folder.toString()))
            ownFolders.Add(QStringLiteral("!insertmacro KELDO_OWN_FOLDER ") + Quoted(level));
    };
    for (const QString &installed : installedPaths)
        addFolder(FolderOf(installed));
    lines << fileDeletes.Take() << QString();

    TSortedLines linkDeletes;
    QStringList shortcutFolders;
    shortcutFolders.reserve(shortcuts.size());
    for (const TNameValueListRef &shortcut : shortcuts) {
        const QString link = LinkFile(*shortcut);
        if (Deletable(link))
            linkDeletes.Add(QStringLiteral("!insertmacro KELDO_DELETE_LINK ") + Quoted(link) +
                            u' ' + Quoted(shortcut->Value(Key::FILE)));
        shortcutFolders << shortcut->Value(Key::PATH);
        addFolder(shortcutFolders.last());
    }
    lines << linkDeletes.Take() << QString();

    // Children first.
    lines << ownFolders.Take(true);
    return lines;
}

QStringList RegistryRemovals(const AInstallData &entries, const TNameValueList &definitions,
                             const AFileAssociations &associations)
{
    // Values, the uninstall entry and associations are shared with any other installation of
    // the same software: only the installation that owns them removes them.
    QStringList lines{QStringLiteral("!insertmacro KELDO_IF_OWNER")};
    TSortedLines values;
    for (const TNameValueListRef &entry : entries)
        values.Add(QStringLiteral("DeleteRegValue ") + entry->Value(Key::ROOT) + u' ' +
                   Quoted(entry->Value(Key::KEY)) + u' ' + Quoted(entry->Value(Key::NAME)));
    lines << values.Take() << QString();
    if (Flag::IsYes(definitions.Value(Key::REG_CREATE_DEFAULT))) {
        // HKLM by its long name, as scripts saved before the install modes have it.
        const QString root = UninstallEntryRoot(definitions);
        lines << QStringLiteral("DeleteRegKey ") +
                     (root == u"HKLM" ? QStringLiteral("HKEY_LOCAL_MACHINE") : root) + u' ' +
                     Quoted(UninstallEntryKey());
    }
    const QStringList associationRemovals =
        AssociationRemovals(associations, definitions.Value(Key::GEN_SOFTWARE));
    lines << associationRemovals;
    const QStringList protocolRemovals = ProtocolRemovals(SetupOption::Protocols(definitions));
    lines << protocolRemovals;
    lines << QStringLiteral("!insertmacro KELDO_END_IF_OWNER");
    // The keys the script writes, every level: the record of what the installation made
    // counts only for these.
    TSortedLines ownKeys;
    for (const QString &level : RootedKeyLevels(entries))
        ownKeys.Add(QStringLiteral("!insertmacro KELDO_OWN_KEY ") + level);
    lines << ownKeys.Take(true);
    // While the record still says whether the installation added the folder to PATH.
    if (!definitions.Value(Key::SETUP_PATH).isEmpty())
        lines << QStringLiteral("!insertmacro KELDO_REMOVE_PATH");
    // Last, when every file, link and value of ours is gone: the folders and keys the
    // installer created, children before parents, each only when empty.
    lines << QStringLiteral("!insertmacro KELDO_REMOVE_CREATED");
    if (!associationRemovals.isEmpty() || !protocolRemovals.isEmpty())
        lines << QStringLiteral("!insertmacro KELDO_ASSOCIATIONS_CHANGED");
    lines << QStringLiteral("!insertmacro KELDO_END_UNINSTALL");
    return lines;
}

} // namespace ScriptLines
