#pragma once

// Whether a file association of the setup options can be registered as it stands: each field
// on its own, and the association among the others of the project.

#include "model/SetupOptions.h"
#include "model/ValueChecks.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Why a file association cannot be registered as it is, one reason per field; empty where the
// field is fine.
struct TAssociationProblems
{
    QString Extension;
    QString Description;
    QString Program;
    QString Icon;

    bool IsEmpty() const
    {
        return Extension.isEmpty() && Description.isEmpty() && Program.isEmpty() && Icon.isEmpty();
    }
};

// The extension must be one an association can register and that no other association takes
// (in any letter case), the description a line of text whose references the names have, the
// program one of the installed paths and the icon empty or one of them; neither path may hold
// the "|" that separates the fields of the association's definition.
TAssociationProblems
AssociationProblems(const SetupOption::TFileAssociation &association,
                    const QSet<QString> &installedPaths,
                    const QList<SetupOption::TFileAssociation> &others,
                    const ValueCheck::TScriptNames &names = ValueCheck::ProgramNames());

namespace SetupOption {

// The reasons of every refused association of the list, one line each, naming the association
// by its number and extension. Of two associations of one extension, the later one is refused.
QStringList AssociationListProblems(const QList<TFileAssociation> &associations,
                                    const QSet<QString> &installedPaths,
                                    const ValueCheck::TScriptNames &names);

// The index of the first refused association of the list; -1 when all can be registered.
qsizetype FirstRefusedAssociation(const QList<TFileAssociation> &associations,
                                  const QSet<QString> &installedPaths,
                                  const ValueCheck::TScriptNames &names);

// The reason for a path the setup options refer to that is none of the installed paths.
QString NotAnInstallFile(const QString &path);

} // namespace SetupOption
