#include "model/UserDataChecks.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"
#include "model/TargetPaths.h"

#include <QCoreApplication>

// The translation context of these texts: the group on the Setup options page, which shows
// them, as the check without a window does.
class user_data_option
{
    Q_DECLARE_TR_FUNCTIONS(user_data_option)
};

namespace UserData {

namespace {

const QChar Separator = u'|';
// The one definition a sub-folder may name: the software name is never empty and is a valid
// folder name, so the level it makes is always there. Any other definition might be empty or
// hold "..", and the uninstaller would remove the folder above.
const QString SoftwareReference = QStringLiteral("${GEN_SOFTWARE}");

// Where a folder of the installation or of Windows begins: what lies there is no user's data.
bool MachineRoot(const QString &root)
{
    static const QStringList roots{
        QStringLiteral("$INSTDIR"),        QStringLiteral("$PROGRAMFILES"),
        QStringLiteral("$PROGRAMFILES32"), QStringLiteral("$PROGRAMFILES64"),
        QStringLiteral("$COMMONFILES"),    QStringLiteral("$COMMONFILES32"),
        QStringLiteral("$COMMONFILES64"),  QStringLiteral("$WINDIR"),
        QStringLiteral("$SYSDIR"),         QStringLiteral("$FONTS"),
        QStringLiteral("$RESOURCES"),      QStringLiteral("$RESOURCES_LOCALIZED"),
        QStringLiteral("$EXEDIR")};
    return roots.contains(root, Qt::CaseInsensitive);
}

// Whether the path is the folder or lies in it, in any letter case, as Windows compares.
bool InOrEqual(const QString &path, const QString &folder)
{
    return path.compare(folder, Qt::CaseInsensitive) == 0 ||
           (path.size() > folder.size() && path.startsWith(folder + u'\\', Qt::CaseInsensitive));
}

// The folders the expanded one must neither hold nor be, each with the variable that names
// it: every shell folder of both contexts, and the folder that installations for the current
// user go to. Whether it may lie in one: only in the roots it may begin with.
struct TGuarded
{
    QString Name;
    QString Path;
    bool MayHoldData;
};

const QList<TGuarded> &Guarded()
{
    static const QList<TGuarded> guarded = [] {
        QList<TGuarded> list;
        for (const TargetPath::TExpansion &expansion : TargetPath::Expansions()) {
            const bool root = Roots().contains(expansion.Variable);
            for (const QString &path : {expansion.CurrentUser, expansion.AllUsers})
                list.append({expansion.Variable, path, root});
        }
        TNameValueList currentUser;
        currentUser.Append(Key::GEN_SOFTWARE + QStringLiteral("=x"));
        currentUser.Append(Key::SETUP_INSTALL_MODE + u'=' + InstallMode::CURRENT_USER);
        const QString programs =
            TargetPath::Expanded(QStringLiteral("$LOCALAPPDATA\\Programs"), currentUser).value(0);
        list.append({QStringLiteral("$LOCALAPPDATA\\Programs"), programs, false});
        return list;
    }();
    return guarded;
}

// The folder as a typical Windows has it for the user who runs the uninstaller, whatever the
// install mode: the uninstaller resolves it in that user's context.
QString ExpandedForUser(const QString &folder, const TNameValueList &definitions)
{
    TNameValueList values = definitions;
    values.ReplaceAndAppend(Key::SETUP_INSTALL_MODE, InstallMode::CURRENT_USER);
    return TargetPath::Expanded(folder, values).value(0);
}

QString SubFolderProblem(const QString &part, const ValueCheck::TScriptNames &names)
{
    QString plain = part;
    plain.replace(SoftwareReference, QStringLiteral("x"));
    if (plain.contains(u'$'))
        return user_data_option::tr("\"%1\": below the path variable a folder may refer only to "
                                    "%2, the software name; any other \"$\" is refused.")
            .arg(part, SoftwareReference);
    const QString problem = ValueCheck::FileNameProblem(plain, names);
    if (!problem.isEmpty())
        return user_data_option::tr("Sub-folder \"%1\": %2").arg(part, problem);
    return {};
}

} // namespace

QStringList Folders(const QString &value)
{
    return value.isEmpty() ? QStringList() : value.split(Separator);
}

QString Value(const QStringList &folders)
{
    return folders.join(Separator);
}

const QStringList &Roots()
{
    static const QStringList roots{QStringLiteral("$APPDATA"), QStringLiteral("$LOCALAPPDATA"),
                                   QStringLiteral("$PROFILE"), QStringLiteral("$DOCUMENTS"),
                                   QStringLiteral("$MUSIC"),   QStringLiteral("$PICTURES"),
                                   QStringLiteral("$VIDEOS"),  QStringLiteral("$TEMP")};
    return roots;
}

QString FolderProblem(const QString &folder, const ValueCheck::TContext &context)
{
    if (folder.isEmpty())
        return user_data_option::tr("Enter a folder, such as $APPDATA\\%1, or remove the row.")
            .arg(SoftwareReference);
    if (folder.contains(Separator))
        return user_data_option::tr("A folder must not hold \"|\": it separates the folders.");
    QString problem = ValueCheck::LineValueProblem(folder, context.Names);
    if (!problem.isEmpty())
        return problem;
    const QStringList parts = folder.split(u'\\');
    const QString &root = parts.first();
    if (MachineRoot(root))
        return user_data_option::tr("%1 holds the installation or Windows itself, not the "
                                    "user's data; the uninstaller removes its own files anyway.")
            .arg(root);
    if (!Roots().contains(root, Qt::CaseInsensitive))
        return user_data_option::tr("A folder of the user's data must begin with one of %1, not "
                                    "with \"%2\".")
            .arg(Roots().join(QStringLiteral(", ")), root);
    if (parts.size() < 2)
        return user_data_option::tr("%1 itself holds the data of other programs too; name a "
                                    "folder of your program's own below it, such as %1\\%2.")
            .arg(root, SoftwareReference);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        problem = SubFolderProblem(parts[i], context.Names);
        if (!problem.isEmpty())
            return problem;
    }

    const QString expanded = ExpandedForUser(folder, context.Definitions);
    // Of the folders it would take along, the nearest says best what it is.
    const TGuarded *held = nullptr;
    for (const TGuarded &guarded : Guarded()) {
        if (InOrEqual(guarded.Path, expanded) && (!held || guarded.Path.size() < held->Path.size()))
            held = &guarded;
    }
    if (held)
        return user_data_option::tr("On a typical Windows this is %1, which is or holds %2 "
                                    "(%3): the uninstaller would remove that as well.")
            .arg(expanded, held->Name, held->Path);
    for (const TGuarded &guarded : Guarded()) {
        if (!guarded.MayHoldData && InOrEqual(expanded, guarded.Path))
            return user_data_option::tr("On a typical Windows this is %1, which lies in %2 (%3): "
                                        "that folder belongs to Windows or to other programs.")
                .arg(expanded, guarded.Name, guarded.Path);
    }
    if (expanded.size() > TargetPath::MaxLength)
        return user_data_option::tr("On a typical Windows this is %1 characters long; Windows "
                                    "allows %2.")
            .arg(expanded.size())
            .arg(TargetPath::MaxLength);
    return {};
}

QStringList ListProblems(const QStringList &folders, const ValueCheck::TContext &context)
{
    QStringList lines;
    QStringList seen;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString &folder = folders[i];
        QString problem = FolderProblem(folder, context);
        if (problem.isEmpty()) {
            const qsizetype before = seen.indexOf(folder.toLower());
            if (before >= 0)
                problem = user_data_option::tr("the same folder as folder %1.").arg(before + 1);
        }
        seen << folder.toLower();
        for (const QString &line : problem.split(u'\n', Qt::SkipEmptyParts))
            lines << user_data_option::tr("Folder %1, \"%2\": %3").arg(i + 1).arg(folder, line);
    }
    if (folders.size() > MaxFolders)
        lines << user_data_option::tr("%1 folders are named; the uninstaller takes at most %2.")
                     .arg(folders.size())
                     .arg(MaxFolders);
    const qsizetype length = Value(folders).size();
    if (length > ValueCheck::MaxLength)
        lines << user_data_option::tr("The folders together are %1 characters long; at most %2 "
                                      "fit in the setup.")
                     .arg(length)
                     .arg(ValueCheck::MaxLength);
    return lines;
}

} // namespace UserData
