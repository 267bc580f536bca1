/*
 * Turns the paths of a project into what they would be on a typical Windows machine, measures them
 * against the limit, and names the folders and registry roots that a setup without administrator
 * rights cannot write to. Contexts picks the shell contexts that count, and ExpandedIn then does
 * the work for Expanded and LengthProblem: project definitions first, then the variable at the
 * beginning, then escapes and separators. LengthProblem keeps the longest result and words the
 * message through Shown and ProblemText. The two checks for a current user setup stand apart: they
 * compare the text as given, with no expansion. Apart from constant tables that are built once,
 * nothing is kept between calls.
 */
#include "model/TargetPaths.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// The translation context of this unit's texts.
class targetpaths
{
    // Gives the class a static tr(), which the free functions below call. The class name is the
    // context that translations are filed under, so renaming it would lose the existing ones.
    Q_DECLARE_TR_FUNCTIONS(targetpaths)
};

namespace TargetPath {

namespace {

// 29 characters: 9 for the fixed part and 20 for the user name. The header defines TypicalUserName
// earlier in this unit, so it is initialised before it is read here.
const QString Profile = QStringLiteral("C:\\Users\\") + TypicalUserName;

// Replaces only a "~" at the very beginning: "~\Desktop" becomes 29 + 8 = 37 characters. A path
// without it comes back unchanged.
QString WithProfile(const char *path)
{
    QString expanded = QString::fromLatin1(path);
    if (expanded.startsWith(u'~'))
        expanded.replace(0, 1, Profile);
    return expanded;
}

// A path as a message quotes it: the folder its variable stands for, the name at its end and,
// when it is long, an ellipsis for the folders between.
QString Shown(const QString &path, qsizetype rootLength)
{
    // Lengths in characters: a path of up to 100 is quoted whole, and of a longer one's last name
    // at most 40 are kept.
    constexpr qsizetype Short = 100, Tail = 40;
    if (path.size() <= Short)
        return path;
    const qsizetype lastSeparator = path.lastIndexOf(u'\\');
    // Without a separator the index is -1, so the slice starts at 0 and takes the whole text.
    QString tail = path.sliced(lastSeparator + 1);
    // The end of the name is kept rather than its beginning, so the file extension stays visible.
    if (tail.size() > Tail)
        tail = QChar(0x2026) + tail.last(Tail);
    // A drive path has no expanded folder; its drive stands for it.
    QString head =
        path.first(std::clamp<qsizetype>(rootLength, 2, std::max<qsizetype>(lastSeparator, 2)));
    // The return below puts its own separator after the head; without this the two would stand
    // side by side.
    if (head.endsWith(u'\\'))
        head.chop(1);
    // True when at least one folder lies between head and name. For "C:\Program Files\" and a name
    // of 100 characters, the head has 16 characters and the last separator is at 16, so no
    // ellipsis is put between them.
    const bool between = lastSeparator > head.size();
    return head + (between ? QStringLiteral("\\") + QChar(0x2026) + u'\\' : QStringLiteral("\\")) +
           tail;
}

// The definitions of the project by name, in lower case as makensis finds them; the first line
// of a name counts.
QHash<QString, QString> DefinitionValues(const TNameValueList &definitions)
{
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        const QString name = definitions.Name(i).toLower();
        // insert() would overwrite an existing entry, and then the last line of a name would win
        // instead of the first.
        if (!values.contains(name))
            values.insert(name, definitions.ValueAt(i));
    }
    return values;
}

// The text with every ${NAME} of the project replaced by its value, as often as values refer
// to further definitions; a circle or an unknown name stays as it stands.
QString WithDefinitions(QString text, const QHash<QString, QString> &values)
{
    // Group 1 takes pairs of "$" before the reference and group 2 the name. "$${X}" is an escaped
    // dollar and does not match, while "$$${X}" is an escaped dollar followed by a real reference.
    // The lookbehind keeps a match from starting in the middle of a row of dollars.
    static const QRegularExpression reference(QStringLiteral(R"((?<!\$)((?:\$\$)*)\$\{([^}]*)\})"));
    // A pass does not look into the values it has just inserted; the next one does. The limit ends
    // a circle: with A as "${B}" and B as "${A}", the text "${A}" is "${A}" again after eight
    // passes. References nested deeper than eight levels stay partly unresolved.
    for (int pass = 0; pass < 8 && text.contains(QStringLiteral("${")); ++pass) {
        bool replaced = false;
        QString result;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const auto value = values.constFind(match.captured(2).toLower());
            // The position stays where it is, so the unknown reference is copied with the stretch
            // before the next known one, or with the rest of the text.
            if (value == values.cend())
                continue;
            // Copies up to the "${", which begins two characters before the name. The escaped
            // dollars of group 1 are thus kept: in "a$$${X}" the name starts at 5, so "a$$" is
            // copied.
            result += QStringView(text).sliced(at, match.capturedStart(2) - 2 - at);
            result += *value;
            at = match.capturedEnd(0);
            replaced = true;
        }
        // Only unknown names are left, and a further pass would find the same ones.
        if (!replaced)
            break;
        result += QStringView(text).sliced(at);
        text = result;
    }
    return text;
}

// An expanded path together with how much of its beginning Shown must keep. The length stays 0
// when the text begins with no known variable.
struct TExpandedPath
{
    QString Path;
    qsizetype RootLength = 0; // of the folder the variable at its beginning stands for
};

// The order of steps matters. Definitions come first, because a value may itself begin with a path
// variable. "$$" is reduced only after the variable is looked up, so "$$TEMP" ends as the plain
// text "$TEMP" and not as the folder.
TExpandedPath ExpandedIn(const QString &path, const TNameValueList &definitions,
                         const QHash<QString, QString> &values, bool allUsers)
{
    QString text = WithDefinitions(path, values);
    qsizetype rootLength = 0;
    // "%selected%" has 10 characters. As "$INSTDIR" it then takes the same branch below as a path
    // written that way.
    if (text.startsWith(QStringLiteral("%selected%"), Qt::CaseInsensitive))
        text.replace(0, 10, QStringLiteral("$INSTDIR"));
    if (text.startsWith(u'$')) {
        // The longest variable name that ends where a separator or the text does.
        const TExpansion *found = nullptr;
        // The character after the name decides: in "$PROGRAMFILES64\App" the 13 characters of
        // "$PROGRAMFILES" are followed by "6", so only "$PROGRAMFILES64" is found.
        for (const TExpansion &expansion : Expansions()) {
            const qsizetype length = expansion.Variable.size();
            if (text.size() >= length &&
                QStringView(text).first(length).compare(expansion.Variable, Qt::CaseInsensitive) ==
                    0 &&
                (text.size() == length || text[length] == u'\\' || text[length] == u'/') &&
                (!found || length > found->Variable.size()))
                found = &expansion;
        }
        QString root;
        qsizetype length = 0;
        if (found) {
            root = allUsers ? found->AllUsers : found->CurrentUser;
            length = found->Variable.size();
        } else if (text.startsWith(QStringLiteral("$INSTDIR"), Qt::CaseInsensitive) &&
                   (text.size() == 8 || text[8] == u'\\' || text[8] == u'/')) {
            // The installation folder is named after the software; the folder it lies in is
            // what a message shows of it.
            const TExpandedPath folder = ExpandedIn(DefaultInstallFolder(definitions, allUsers),
                                                    definitions, values, allUsers);
            // The call above goes just one level deep, because DefaultInstallFolder begins with a
            // variable from the table and never with "$INSTDIR". For a 32-bit setup for all users
            // the root is "C:\Program Files (x86)\" and the software name, but the root length is
            // only 22.
            root = folder.Path;
            rootLength = folder.RootLength;
            length = 8;
        }
        if (!root.isEmpty()) {
            text.replace(0, length, root);
            if (found)
                rootLength = root.size();
        }
    }
    text.replace(QStringLiteral("$$"), QStringLiteral("$"));
    // Shown looks for backslashes only, so forward slashes must be gone by then.
    text.replace(u'/', u'\\');
    return {text, rootLength};
}

// The length is that of the full path, while the quoted path may be shortened, so the number can
// be larger than what the reader counts in the message.
QString ProblemText(EPathKind kind, const QString &shown, qsizetype length)
{
    switch (kind) {
    case EPathKind::Uninstaller:
        return targetpaths::tr("The uninstaller %1 would be %2 characters long; Windows allows %3.")
            .arg(shown)
            .arg(length)
            .arg(MaxLength);
    case EPathKind::Shortcut:
        return targetpaths::tr("The shortcut %1 would be %2 characters long; Windows allows %3.")
            .arg(shown)
            .arg(length)
            .arg(MaxLength);
    case EPathKind::InstalledFile:
        break;
    }
    return targetpaths::tr("The installed path %1 would be %2 characters long; Windows allows %3.")
        .arg(shown)
        .arg(length)
        .arg(MaxLength);
}

// The text before the first backslash, or all of it when there is none: "$WINDIR\Temp" gives
// "$WINDIR".
QString RootVariable(const QString &folder)
{
    const qsizetype end = folder.indexOf(u'\\');
    return end < 0 ? folder : folder.first(end);
}

} // namespace

// Built on the first call and kept until the program ends, so references and pointers to its
// entries stay valid. A null third column means that the current user gets the folder of the
// second.
const QList<TExpansion> &Expansions()
{
    static const QList<TExpansion> expansions = [] {
        // Variable, all users, current user.
        const char *const table[][3] = {
            {"$PROGRAMFILES", "C:\\Program Files (x86)", nullptr},
            {"$PROGRAMFILES32", "C:\\Program Files (x86)", nullptr},
            {"$PROGRAMFILES64", "C:\\Program Files", nullptr},
            {"$COMMONFILES", "C:\\Program Files (x86)\\Common Files", nullptr},
            {"$COMMONFILES32", "C:\\Program Files (x86)\\Common Files", nullptr},
            {"$COMMONFILES64", "C:\\Program Files\\Common Files", nullptr},
            {"$DESKTOP", "C:\\Users\\Public\\Desktop", "~\\Desktop"},
            // Where a downloaded setup usually runs from.
            {"$EXEDIR", "~\\Downloads", nullptr},
            {"$WINDIR", "C:\\Windows", nullptr},
            {"$SYSDIR", "C:\\Windows\\System32", nullptr},
            {"$TEMP", "~\\AppData\\Local\\Temp", nullptr},
            {"$STARTMENU", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu",
             "~\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
            {"$SMPROGRAMS", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs",
             "~\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
            {"$SMSTARTUP", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup",
             "~\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
            {"$QUICKLAUNCH", "C:\\ProgramData\\Microsoft\\Internet Explorer\\Quick Launch",
             "~\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch"},
            {"$DOCUMENTS", "C:\\Users\\Public\\Documents", "~\\Documents"},
            {"$SENDTO", "~\\AppData\\Roaming\\Microsoft\\Windows\\SendTo", nullptr},
            {"$RECENT", "~\\AppData\\Roaming\\Microsoft\\Windows\\Recent", nullptr},
            {"$FAVORITES", "~\\Favorites", nullptr},
            {"$MUSIC", "C:\\Users\\Public\\Music", "~\\Music"},
            {"$PICTURES", "C:\\Users\\Public\\Pictures", "~\\Pictures"},
            {"$VIDEOS", "C:\\Users\\Public\\Videos", "~\\Videos"},
            {"$NETHOOD", "~\\AppData\\Roaming\\Microsoft\\Windows\\Network Shortcuts", nullptr},
            {"$FONTS", "C:\\Windows\\Fonts", nullptr},
            {"$TEMPLATES", "C:\\ProgramData\\Microsoft\\Windows\\Templates",
             "~\\AppData\\Roaming\\Microsoft\\Windows\\Templates"},
            {"$APPDATA", "C:\\ProgramData", "~\\AppData\\Roaming"},
            {"$LOCALAPPDATA", "C:\\ProgramData", "~\\AppData\\Local"},
            {"$PRINTHOOD", "~\\AppData\\Roaming\\Microsoft\\Windows\\Printer Shortcuts", nullptr},
            {"$INTERNET_CACHE", "~\\AppData\\Local\\Microsoft\\Windows\\INetCache", nullptr},
            {"$COOKIES", "~\\AppData\\Local\\Microsoft\\Windows\\INetCookies", nullptr},
            {"$HISTORY", "~\\AppData\\Local\\Microsoft\\Windows\\History", nullptr},
            {"$PROFILE", "~", nullptr},
            {"$ADMINTOOLS",
             "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Administrative Tools",
             "~\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Administrative Tools"},
            {"$RESOURCES", "C:\\Windows\\Resources", nullptr},
            {"$RESOURCES_LOCALIZED", "C:\\Windows\\Resources\\0409", nullptr},
            {"$CDBURN_AREA", "~\\AppData\\Local\\Microsoft\\Windows\\Burn\\Burn", nullptr}};
        QList<TExpansion> list;
        for (const auto &row : table)
            list.append({QString::fromLatin1(row[0]), WithProfile(row[1]),
                         WithProfile(row[2] ? row[2] : row[1])});
        return list;
    }();
    return expansions;
}

// At least one of the two is true in each result, so the loops in Expanded and LengthProblem
// always have a context to work on.
TContexts Contexts(const TNameValueList &definitions)
{
    const QString mode = definitions.Value(Key::SETUP_INSTALL_MODE);
    if (mode == InstallMode::CURRENT_USER)
        return {false, true};
    if (mode == InstallMode::ASK)
        return {true, true};
    // Any other word means all users, as the include file reads it.
    return {true, false};
}

// The result is not expanded yet, and the software name in it may still hold references to
// definitions. It must begin with a variable that Expansions lists, since ExpandedIn calls itself
// with it to resolve "$INSTDIR".
QString DefaultInstallFolder(const TNameValueList &definitions, bool allUsers)
{
    const QString name = QStringLiteral("\\") + definitions.Value(Key::GEN_SOFTWARE);
    // The 64-bit setting plays no part for the current user.
    if (!allUsers)
        return QStringLiteral("$LOCALAPPDATA\\Programs") + name;
    return (Flag::IsYes(definitions.Value(Key::SETUP_64BIT)) ? QStringLiteral("$PROGRAMFILES64")
                                                             : QStringLiteral("$PROGRAMFILES")) +
           name;
}

QStringList Expanded(const QString &path, const TNameValueList &definitions)
{
    const QHash<QString, QString> values = DefinitionValues(definitions);
    const TContexts contexts = Contexts(definitions);
    QStringList paths;
    for (const bool allUsers : {true, false}) {
        if (allUsers ? contexts.AllUsers : contexts.CurrentUser)
            paths << ExpandedIn(path, definitions, values, allUsers).Path;
    }
    // The sort is stable, so of two paths of equal length the one for all users stays first.
    std::stable_sort(paths.begin(), paths.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // Variables such as "$WINDIR" give the same path in both contexts, which then appears once.
    paths.removeDuplicates();
    return paths;
}

// Only the longest expansion is judged, for if it fits, so does the other. When both contexts
// apply, "$DESKTOP" counts with the 37 characters of the user's folder, not the 23 of the public
// one.
QString LengthProblem(const QString &path, const TNameValueList &definitions, EPathKind kind)
{
    const QHash<QString, QString> values = DefinitionValues(definitions);
    const TContexts contexts = Contexts(definitions);
    TExpandedPath longest;
    for (const bool allUsers : {true, false}) {
        if (!(allUsers ? contexts.AllUsers : contexts.CurrentUser))
            continue;
        TExpandedPath expanded = ExpandedIn(path, definitions, values, allUsers);
        // On a tie the first one stays, which is the one for all users. An empty path never
        // replaces the initial value and passes as fitting.
        if (expanded.Path.size() > longest.Path.size())
            longest = std::move(expanded);
    }
    if (longest.Path.size() <= MaxLength)
        return {};
    return ProblemText(kind, Shown(longest.Path, longest.RootLength), longest.Path.size());
}

// The software name counts twice, as folder and in the file name. For a 32-bit setup for all users
// that makes 22 + 1 + n + 1 + n + 14 characters: a plain name of 110 gives 258 and fits, one of
// 111 gives 260 and does not.
QString UninstallerLengthProblem(const TNameValueList &definitions)
{
    // The record has a name of the same length; it is checked as well should the two differ.
    const QString name = QStringLiteral("$INSTDIR\\") + definitions.Value(Key::GEN_SOFTWARE);
    for (const QString &file : QStringList{name + QStringLiteral("_uninstall.exe"),
                                           name + QStringLiteral("_uninstall.dat")}) {
        QString problem = LengthProblem(file, definitions, EPathKind::Uninstaller);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Must use the same comparison as Contexts, so that both agree on which projects never run for all
// users.
bool CurrentUserOnly(const TNameValueList &definitions)
{
    return definitions.Value(Key::SETUP_INSTALL_MODE) == InstallMode::CURRENT_USER;
}

// Does not look at the install mode itself, so ask CurrentUserOnly first. The folder is compared
// as written: references to definitions are not replaced here.
QString CurrentUserFolderProblem(const QString &folder)
{
    // Variables with a folder of the user's own, such as "$DESKTOP" or "$APPDATA", are left out,
    // because in the current user's context they lead there.
    static const QStringList machineVariables{QStringLiteral("$PROGRAMFILES"),
                                              QStringLiteral("$PROGRAMFILES32"),
                                              QStringLiteral("$PROGRAMFILES64"),
                                              QStringLiteral("$COMMONFILES"),
                                              QStringLiteral("$COMMONFILES32"),
                                              QStringLiteral("$COMMONFILES64"),
                                              QStringLiteral("$WINDIR"),
                                              QStringLiteral("$SYSDIR"),
                                              QStringLiteral("$FONTS"),
                                              QStringLiteral("$RESOURCES"),
                                              QStringLiteral("$RESOURCES_LOCALIZED")};
    // The same folders written with their drive.
    static const QRegularExpression machineFolder(
        QStringLiteral(R"(^[A-Za-z]:[\\/](?:Program Files(?: \(x86\))?|Windows)(?:[\\/]|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString root = RootVariable(folder);
    // The pattern accepts any drive letter but wants a separator or the end after the folder name,
    // so "C:\Windows\Fonts" is refused and "C:\Windows.old" is not.
    if (!machineVariables.contains(root, Qt::CaseInsensitive) &&
        !machineFolder.match(folder).hasMatch())
        return {};
    // Names just the variable when that is the reason, otherwise the folder as it was given.
    return targetpaths::tr("A setup for the current user only runs without administrator rights "
                           "and cannot write to %1; choose a folder of the user, such as $INSTDIR "
                           "or $LOCALAPPDATA.")
        .arg(machineVariables.contains(root, Qt::CaseInsensitive) ? root : folder);
}

QString CurrentUserRootProblem(const QString &root)
{
    // Every machine-wide root by its long and short name, the 32- and 64-bit views included.
    static const QStringList machineRoots{QStringLiteral("HKEY_LOCAL_MACHINE"),
                                          QStringLiteral("HKLM"),
                                          QStringLiteral("HKLM32"),
                                          QStringLiteral("HKLM64"),
                                          QStringLiteral("HKEY_CLASSES_ROOT"),
                                          QStringLiteral("HKCR"),
                                          QStringLiteral("HKCR32"),
                                          QStringLiteral("HKCR64"),
                                          QStringLiteral("HKEY_USERS"),
                                          QStringLiteral("HKU"),
                                          QStringLiteral("HKEY_CURRENT_CONFIG"),
                                          QStringLiteral("HKCC"),
                                          QStringLiteral("HKEY_DYN_DATA"),
                                          QStringLiteral("HKDD"),
                                          QStringLiteral("HKEY_PERFORMANCE_DATA"),
                                          QStringLiteral("HKPD")};
    // Compares the whole text without regard to case, so pass the root alone, without a subkey. A
    // name that is not in the list, an empty one included, gives no problem.
    if (!machineRoots.contains(root, Qt::CaseInsensitive))
        return {};
    return targetpaths::tr("A setup for the current user only runs without administrator rights "
                           "and cannot write below %1; choose HKEY_CURRENT_USER or SHELL_CONTEXT.")
        .arg(root);
}

} // namespace TargetPath
