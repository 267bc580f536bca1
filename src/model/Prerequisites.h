#pragma once

// Programs that the setup runs before it installs anything, such as a runtime's own installer:
// how each is held in a definition, and what each must be.

#include "model/NameValueList.h"
#include "model/ValueChecks.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace SetupOption {

// How the setup tells that a prerequisite is there already; without a check it always runs.
namespace PrerequisiteCheck {
inline const QString REGISTRY = QStringLiteral("REGISTRY"); // a registry value exists
inline const QString FILE = QStringLiteral("FILE");         // a file or folder exists
} // namespace PrerequisiteCheck

struct TPrerequisite
{
    QString Program;    // an installed path of an install file: a program or a .msi package
    QString Arguments;  // what it needs to run without asking anything
    QString CheckKind;  // PrerequisiteCheck::REGISTRY or FILE, or empty
    QString CheckPath;  // "HKLM\SOFTWARE\..." (root first) or a path on the target machine
    QString CheckValue; // the registry value's name; empty for the key's default value
    bool Keep = false;  // whether the program stays installed with the others
    QString Name;       // what the setup calls it

    bool operator==(const TPrerequisite &) const = default;
};

// Whether the installed path names what a prerequisite can run: a program, or a Windows
// Installer package, which runs through msiexec.
bool RunsAsPrerequisite(const QString &path);
bool IsPackage(const QString &path);

// "program|arguments|check kind|check path|value name|YES or NO|name": the name, which comes
// last, may hold "|"; the other fields are refused with one.
QString PrerequisiteValue(const TPrerequisite &prerequisite);
TPrerequisite Prerequisite(const QString &value);
QString PrerequisiteKey(qsizetype number); // 1-based
std::optional<qsizetype> PrerequisiteNumber(QStringView key);
// The prerequisites of a definition list, in their numbering order.
QList<TPrerequisite> Prerequisites(const TNameValueList &definitions);

// The registry roots a check may name, as NSIS writes them: the 32 and 64 forms choose the
// registry view whatever the setup's own.
const QStringList &PrerequisiteRoots();

// Why a prerequisite cannot be run as it is, one reason per field; empty where it is fine.
struct TPrerequisiteProblems
{
    QString Name;
    QString Program;
    QString Arguments;
    QString Check;

    bool IsEmpty() const
    {
        return Name.isEmpty() && Program.isEmpty() && Arguments.isEmpty() && Check.isEmpty();
    }
};
TPrerequisiteProblems PrerequisiteProblems(const TPrerequisite &prerequisite,
                                           const QSet<QString> &installedPaths,
                                           const QList<TPrerequisite> &others,
                                           const ValueCheck::TScriptNames &names);
// The reasons of every refused prerequisite of the list, one line each, naming it by its
// number and name. Of two prerequisites of one program, the later one is refused.
QStringList PrerequisiteListProblems(const QList<TPrerequisite> &prerequisites,
                                     const QSet<QString> &installedPaths,
                                     const ValueCheck::TScriptNames &names);
qsizetype FirstRefusedPrerequisite(const QList<TPrerequisite> &prerequisites,
                                   const QSet<QString> &installedPaths,
                                   const ValueCheck::TScriptNames &names);

} // namespace SetupOption
