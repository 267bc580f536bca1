/*
 * Checks file associations against the install files and against each other, and words the reasons
 * for the user. AssociationProblems judges one association field by field; the two list functions
 * call it for each entry in turn, one to collect readable lines and the other to find the first
 * entry refused. Because both hand it the same earlier entries, they agree on which associations
 * are at fault.
 */
#include "model/FileAssociationChecks.h"

#include <QCoreApplication>

using SetupOption::TFileAssociation;

// The translation context of these texts: the setup options page, which shows them.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace {

// The fields of an association's definition are separated by "|"; a path holding one would be
// split when the project is loaded.
QString HoldsSeparator(const QString &path)
{
    return setup_options::tr("\"%1\" holds \"|\", which separates the parts of a file "
                             "association; rename the file.")
        .arg(path);
}

} // namespace

QString SetupOption::NotAnInstallFile(const QString &path)
{
    return setup_options::tr("\"%1\" is not one of the install files.").arg(path);
}

TAssociationProblems AssociationProblems(const TFileAssociation &association,
                                         const QSet<QString> &installedPaths,
                                         const QList<TFileAssociation> &others,
                                         const ValueCheck::TScriptNames &names)
{
    TAssociationProblems problems;
    problems.Extension = SetupOption::ExtensionProblem(association.Extension);
    // Duplicates are looked for only once the extension itself is valid, so its own fault is
    // reported first. Letter case is ignored: ".abc" and ".ABC" clash. The others must not include
    // the association being checked.
    if (problems.Extension.isEmpty()) {
        for (const TFileAssociation &other : others) {
            if (other.Extension.compare(association.Extension, Qt::CaseInsensitive) == 0) {
                problems.Extension =
                    setup_options::tr("Another file association takes \"%1\" already.")
                        .arg(other.Extension);
                break;
            }
        }
    }
    problems.Description =
        association.Description.isEmpty()
            ? setup_options::tr("Enter the description Windows shows for these files.")
            : ValueCheck::LineValueProblem(association.Description, names);
    // The separator is tested before the install list, because a file may well be installed under
    // a path holding "|" and still not survive being stored. The lookup in the set is exact,
    // letter case included, unlike the comparison of extensions.
    if (association.Program.isEmpty())
        problems.Program = setup_options::tr("Choose the program that opens these files; it "
                                             "must be one of the install files.");
    else if (association.Program.contains(u'|'))
        problems.Program = HoldsSeparator(association.Program);
    else if (!installedPaths.contains(association.Program))
        problems.Program = SetupOption::NotAnInstallFile(association.Program);
    // An icon is optional: an empty one matches neither branch and leaves no problem.
    if (association.Icon.contains(u'|'))
        problems.Icon = HoldsSeparator(association.Icon);
    else if (!association.Icon.isEmpty() && !installedPaths.contains(association.Icon))
        problems.Icon = SetupOption::NotAnInstallFile(association.Icon);
    return problems;
}

namespace SetupOption {

QStringList AssociationListProblems(const QList<TFileAssociation> &associations,
                                    const QSet<QString> &installedPaths,
                                    const ValueCheck::TScriptNames &names)
{
    QStringList lines;
    // Each association is compared only with those before it, so of two with the same extension
    // the later one is reported: with duplicates at indexes 0 and 2, only "File association 3"
    // gets the line about the clash.
    for (qsizetype i = 0; i < associations.size(); ++i) {
        const TFileAssociation &association = associations[i];
        const TAssociationProblems problems =
            AssociationProblems(association, installedPaths, associations.mid(0, i), names);
        if (problems.IsEmpty())
            continue;
        const QString name = association.Extension.isEmpty()
                                 ? setup_options::tr("File association %1").arg(i + 1)
                                 : setup_options::tr("File association %1 (%2)")
                                       .arg(i + 1)
                                       .arg(association.Extension);
        for (const auto &[field, problem] :
             {std::pair{setup_options::tr("extension"), problems.Extension},
              std::pair{setup_options::tr("description"), problems.Description},
              std::pair{setup_options::tr("program"), problems.Program},
              std::pair{setup_options::tr("icon"), problems.Icon}}) {
            // One association can give up to four lines, in the order of the fields above. The
            // three texts are filled in by a single call, so a "%1" inside a path or an extension
            // is kept as it stands.
            if (!problem.isEmpty())
                lines << setup_options::tr("%1, %2: %3").arg(name, field, problem);
        }
    }
    return lines;
}

qsizetype FirstRefusedAssociation(const QList<TFileAssociation> &associations,
                                  const QSet<QString> &installedPaths,
                                  const ValueCheck::TScriptNames &names)
{
    // The index counts from 0, so a result of 2 belongs to the entry that AssociationListProblems
    // calls "File association 3". An empty list gives -1, like a list without problems.
    for (qsizetype i = 0; i < associations.size(); ++i) {
        if (!AssociationProblems(associations[i], installedPaths, associations.mid(0, i), names)
                 .IsEmpty())
            return i;
    }
    return -1;
}

} // namespace SetupOption
