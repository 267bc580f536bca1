#pragma once

// Whether a whole project can be built, page by page, and the rules behind each page's refusals.
// The pages show these reasons under their fields; a build without a window lists them. Both
// ask the same functions, so neither can accept what the other refuses.

#include "model/InstallFileChecks.h"
#include "model/Project.h"
#include "model/ValueChecks.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace ProjectCheck {

// One reason why the project cannot be built: the step whose page shows it, and the text the
// page gives, which names the field ("Software name: ...", "Hello.lnk, folder: ...").
struct TProblem
{
    QString StepId;
    QString Text;

    bool operator==(const TProblem &) const = default;
};

// The step's title as its tab shows it, translated.
QString StepTitle(const QString &stepId);

// Text typed into a field loses the blanks and control characters at both ends, as a pasted
// value often brings them and no value needs them.
QString TrimmedValue(const QString &text);

// The General page: what each field is called, and why its value cannot be used. The
// addresses are checked while switched off too, as they are saved with the project.
QString GeneralFieldName(const QString &key);
QString GeneralValueProblem(const QString &key, const QString &value,
                            const ValueCheck::TContext &context, bool additionalInfo);

// Why makensis could not make a licence or information page of the text file at this path of
// the project; empty when it can.
QString PageFileProblem(const QString &path, const InstallFileCheck::TFullPath &fullPath);
// Why the installer or uninstaller icon at this path of the project cannot be used; empty
// when it can or when there is none.
QString IconProblem(const QString &path, const InstallFileCheck::TFullPath &fullPath);
// Why the installer cannot be made in these languages, one reason per line.
QString LanguagesProblem(const QStringList &languages);
// The installed paths that the setup options refer to and that are those of install files:
// only those can be run, shown or registered.
QSet<QString> KnownInstallFiles(const QStringList &referred, const TInstallFiles &files);
// Why a finish-page choice (a program to run, a file to show) cannot be offered.
QString FinishChoiceProblem(const QString &path, const QSet<QString> &known);

// What a registry entry is called in a reason: its root, key and value name.
QString RegistryEntryLine(const TNameValueList &entry);
// The reasons of every refused shortcut or registry entry, each naming its entry and field, and
// the index of the first refused one (-1 when none is).
struct TListProblems
{
    QStringList Lines;
    qsizetype First = -1;
};
TListProblems ShortcutListProblems(const AInstallData &shortcuts,
                                   const ValueCheck::TContext &context);
TListProblems RegistryListProblems(const AInstallData &entries,
                                   const ValueCheck::TContext &context);

// Every reason the pages give for refusing the project, in step order. Paths of the project
// count from its folder.
QList<TProblem> ProjectProblems(const TProject &project, const QString &projectFolder);

} // namespace ProjectCheck
