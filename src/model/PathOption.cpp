#include "model/PathOption.h"

#include "model/ValueChecks.h"

#include <QCoreApplication>

// The translation context of these texts: the page's group that shows them.
class path_option
{
    Q_DECLARE_TR_FUNCTIONS(path_option)
};

namespace PathOption {

namespace {

const QString InstallFolder = QStringLiteral("$INSTDIR");

} // namespace

QString FolderProblem(const QString &folder, const ValueCheck::TScriptNames &names)
{
    if (folder.isEmpty())
        return {};
    QString problem = ValueCheck::LineValueProblem(folder, names);
    if (!problem.isEmpty())
        return problem;
    // The installer compares the folder with PATH's entries as it is written: two spellings
    // of one folder would be two entries.
    const QString normalised = ValueCheck::NormalisedTargetFolder(folder);
    if (normalised != folder)
        return path_option::tr("Write the folder as \"%1\": backslashes only, never two in a row "
                               "and none at the end.")
            .arg(normalised);
    const QStringList parts = folder.split(u'\\');
    if (parts.first().compare(InstallFolder, Qt::CaseInsensitive) != 0)
        return path_option::tr("The folder must be $INSTDIR or a folder below it, such as "
                               "$INSTDIR\\bin: the uninstaller removes only what the "
                               "installation brought.");
    if (folder.contains(u';'))
        return path_option::tr(
            "The folder must not hold \";\": PATH separates its folders with it.");
    if (folder.contains(u'%'))
        return path_option::tr("The folder must not hold \"%\": Windows reads PATH's "
                               "\"%NAME%\" as an environment variable.");
    // A definition's value could hold either of them; the folder is written out instead.
    if (parts.mid(1).join(u'\\').contains(u'$'))
        return path_option::tr("Write the sub-folders out: a definition such as ${NAME} or a "
                               "variable may not stand in the folder added to PATH.");
    return ValueCheck::TargetFolderProblem(folder, names);
}

QStringList FolderChoices(const QStringList &installedPaths, const ValueCheck::TScriptNames &names)
{
    QStringList choices{InstallFolder};
    for (const QString &path : installedPaths) {
        QString folder = ValueCheck::NormalisedTargetFolder(path);
        const qsizetype separator = folder.lastIndexOf(u'\\');
        if (separator < 0)
            continue;
        folder.truncate(separator);
        // Installed paths spell the variable as the files' folders do ("%selected%" becomes
        // $InstDir): the choice is offered in one spelling.
        if (!folder.startsWith(InstallFolder + u'\\', Qt::CaseInsensitive) &&
            folder.compare(InstallFolder, Qt::CaseInsensitive) != 0)
            continue;
        folder.replace(0, InstallFolder.size(), InstallFolder);
        if (!choices.contains(folder) && FolderProblem(folder, names).isEmpty())
            choices << folder;
    }
    return choices;
}

} // namespace PathOption
