/*
 * Packs each prerequisite into one "|"-separated definition value, unpacks it again, and gives the
 * reasons why one is refused. Prerequisites gathers the numbered definitions into a list in number
 * order; from there on only the position in that list counts. The list checks run
 * PrerequisiteProblems on each entry together with the entries before it, so that one rule serves
 * both the full report and the search for the first refused entry. Checking changes nothing:
 * problems come back as translated texts, and an empty text means that none was found.
 */
#include "model/Prerequisites.h"

#include "model/FileAssociationChecks.h"
#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QCoreApplication>

#include <algorithm>

// The translation context of these texts: the Setup options page, which shows them.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace SetupOption {

namespace {

const QChar Separator = u'|';

QString HoldsSeparator()
{
    return setup_options::tr("\"|\" separates the parts of a prerequisite and cannot stand here.");
}

QString CheckProblem(const TPrerequisite &prerequisite, const ValueCheck::TScriptNames &names)
{
    const QString &path = prerequisite.CheckPath;
    if (prerequisite.CheckKind.isEmpty())
        return {};
    // This comes before the kinds are told apart because a "|" in either field would shift the
    // fields after it when the value is split again.
    if (path.contains(Separator) || prerequisite.CheckValue.contains(Separator))
        return HoldsSeparator();
    if (prerequisite.CheckKind == PrerequisiteCheck::REGISTRY) {
        // The path splits at its first backslash: "HKLM\SOFTWARE\X" gives the root "HKLM" and the
        // key "SOFTWARE\X". A root alone leaves the key empty and is refused, and the root must
        // match the list's letter case.
        const QString root = path.section(u'\\', 0, 0);
        const QString key = path.section(u'\\', 1);
        if (!PrerequisiteRoots().contains(root) || key.isEmpty())
            return setup_options::tr("Enter the key with its root first: HKLM, HKCU, HKCR or HKU, "
                                     "or one of them with 32 or 64 for that registry view.");
        if (QString problem = ValueCheck::RegistryKeyProblem(key, names); !problem.isEmpty())
            return problem;
        return ValueCheck::LineValueProblem(prerequisite.CheckValue, names);
    }
    if (prerequisite.CheckKind == PrerequisiteCheck::FILE) {
        if (path.isEmpty())
            return setup_options::tr("Enter the file or folder that is there once it is "
                                     "installed, such as $SYSDIR\\vcruntime140.dll.");
        return ValueCheck::TargetFolderProblem(path, names);
    }
    // Reached by a kind that is neither of the two, compared with regard to case.
    return setup_options::tr("\"%1\" is no way to tell whether it is installed.")
        .arg(prerequisite.CheckKind);
}

} // namespace

// Goes by the ending alone, in any letter case; the file itself is not opened.
bool IsPackage(const QString &path)
{
    return path.endsWith(QStringLiteral(".msi"), Qt::CaseInsensitive);
}

bool RunsAsPrerequisite(const QString &path)
{
    return path.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) || IsPackage(path);
}

// The order of the fields must match the positions that Prerequisite reads. With program P,
// arguments "/q", no check, Keep off and the name "A|B", the value is "P|/q||||NO|A|B".
QString PrerequisiteValue(const TPrerequisite &prerequisite)
{
    return QStringList{prerequisite.Program,    prerequisite.Arguments,
                       prerequisite.CheckKind,  prerequisite.CheckPath,
                       prerequisite.CheckValue, Flag::FromBool(prerequisite.Keep),
                       prerequisite.Name}
        .join(Separator);
}

TPrerequisite Prerequisite(const QString &value)
{
    // Empty parts are kept by the split, so an unused check still takes up its three positions and
    // the later fields stay where they belong.
    const QStringList fields = value.split(Separator);
    // A value with fewer parts is accepted: the missing fields read as empty.
    const auto field = [&fields](qsizetype i) {
        return i < fields.size() ? fields[i] : QString();
    };
    TPrerequisite prerequisite;
    prerequisite.Program = field(0);
    prerequisite.Arguments = field(1);
    prerequisite.CheckKind = field(2);
    prerequisite.CheckPath = field(3);
    prerequisite.CheckValue = field(4);
    prerequisite.Keep = Flag::IsYes(field(5));
    // The name is the rest, "|" and all.
    if (fields.size() > 6)
        prerequisite.Name = fields.mid(6).join(Separator);
    return prerequisite;
}

QString PrerequisiteKey(qsizetype number)
{
    return Key::SETUP_PREREQUISITE_ + QString::number(number);
}

std::optional<qsizetype> PrerequisiteNumber(QStringView key)
{
    return KeyNumber(key, Key::SETUP_PREREQUISITE_);
}

// Definitions whose key has no prerequisite number, or whose value is empty, are passed over. Gaps
// in the numbering close up: keys numbered 5 and 2 give a list of two, with number 2 first.
QList<TPrerequisite> Prerequisites(const TNameValueList &definitions)
{
    QList<std::pair<qsizetype, TPrerequisite>> numbered;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        if (const auto number = PrerequisiteNumber(definitions.Name(i))) {
            const QString value = definitions.ValueAt(i);
            if (!value.isEmpty())
                numbered.append({*number, Prerequisite(value)});
        }
    }
    // The definitions may stand in any order, so the numbers decide. Being stable, the sort leaves
    // entries with the same number in the order of the definitions.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TPrerequisite> prerequisites;
    for (auto &[number, prerequisite] : numbered)
        prerequisites << std::move(prerequisite);
    return prerequisites;
}

const QStringList &PrerequisiteRoots()
{
    static const QStringList roots{QStringLiteral("HKLM"),   QStringLiteral("HKCU"),
                                   QStringLiteral("HKCR"),   QStringLiteral("HKU"),
                                   QStringLiteral("HKLM32"), QStringLiteral("HKLM64"),
                                   QStringLiteral("HKCU32"), QStringLiteral("HKCU64"),
                                   QStringLiteral("HKCR32"), QStringLiteral("HKCR64")};
    return roots;
}

// The others must not include the prerequisite itself, or its own program would be reported as a
// duplicate. Each field gets one reason at most.
TPrerequisiteProblems PrerequisiteProblems(const TPrerequisite &prerequisite,
                                           const QSet<QString> &installedPaths,
                                           const QList<TPrerequisite> &others,
                                           const ValueCheck::TScriptNames &names)
{
    TPrerequisiteProblems problems;
    problems.Name = prerequisite.Name.isEmpty()
                        ? setup_options::tr("Enter the name the setup shows while it runs it.")
                        : ValueCheck::LineValueProblem(prerequisite.Name, names);
    // The first test that fails gives the reason. The installed path must match exactly, while a
    // second use of a program is found without regard to letter case.
    const QString &program = prerequisite.Program;
    if (program.isEmpty())
        problems.Program = setup_options::tr("Choose the program to run; it must be one of the "
                                             "install files.");
    else if (program.contains(Separator))
        problems.Program = HoldsSeparator();
    else if (!installedPaths.contains(program))
        problems.Program = NotAnInstallFile(program);
    else if (!RunsAsPrerequisite(program))
        problems.Program = setup_options::tr("A prerequisite is a program (.exe) or a Windows "
                                             "Installer package (.msi).");
    else if (std::any_of(others.cbegin(), others.cend(), [&program](const TPrerequisite &other) {
                 return other.Program.compare(program, Qt::CaseInsensitive) == 0;
             }))
        problems.Program =
            setup_options::tr("Another prerequisite runs \"%1\" already.").arg(program);
    problems.Arguments = prerequisite.Arguments.contains(Separator)
                             ? HoldsSeparator()
                             : ValueCheck::LineValueProblem(prerequisite.Arguments, names);
    problems.Check = CheckProblem(prerequisite, names);
    return problems;
}

QStringList PrerequisiteListProblems(const QList<TPrerequisite> &prerequisites,
                                     const QSet<QString> &installedPaths,
                                     const ValueCheck::TScriptNames &names)
{
    QStringList lines;
    for (qsizetype i = 0; i < prerequisites.size(); ++i) {
        const TPrerequisite &prerequisite = prerequisites[i];
        // Only the entries before this one are passed. If entries 0 and 2 run the same program,
        // entry 0 is compared with none and passes that test, and entry 2 meets entry 0 and is
        // refused.
        const TPrerequisiteProblems problems =
            PrerequisiteProblems(prerequisite, installedPaths, prerequisites.mid(0, i), names);
        if (problems.IsEmpty())
            continue;
        // The number shown is the position in the list counted from 1, not the number in the key:
        // of keys 2 and 5, the second is called "Prerequisite 2".
        const QString name =
            prerequisite.Name.isEmpty()
                ? setup_options::tr("Prerequisite %1").arg(i + 1)
                : setup_options::tr("Prerequisite %1 (%2)").arg(i + 1).arg(prerequisite.Name);
        for (const auto &[field, problem] :
             {std::pair{setup_options::tr("name"), problems.Name},
              std::pair{setup_options::tr("program"), problems.Program},
              std::pair{setup_options::tr("arguments"), problems.Arguments},
              std::pair{setup_options::tr("installed when"), problems.Check}}) {
            // One arg() call with all three texts fills the places in a single pass, so a "%2"
            // inside a name or a problem is not taken for a place.
            if (!problem.isEmpty())
                lines << setup_options::tr("%1, %2: %3").arg(name, field, problem);
        }
    }
    return lines;
}

// Stops at the first entry with a problem and gives its position from 0; -1 means that
// PrerequisiteListProblems would have no lines for the same input.
qsizetype FirstRefusedPrerequisite(const QList<TPrerequisite> &prerequisites,
                                   const QSet<QString> &installedPaths,
                                   const ValueCheck::TScriptNames &names)
{
    for (qsizetype i = 0; i < prerequisites.size(); ++i) {
        if (!PrerequisiteProblems(prerequisites[i], installedPaths, prerequisites.mid(0, i), names)
                 .IsEmpty())
            return i;
    }
    return -1;
}

} // namespace SetupOption
