/*
 * Turns a project into a list of reasons why it cannot be built, each tagged with the step it
 * belongs to. ProjectProblems is the way in: it derives one context from the definitions and one
 * function that makes project paths absolute, then passes them as needed to the checks of each
 * step in turn. A check of a single value returns a text that is empty when the value is
 * acceptable; a line break in it separates several reasons. AddFieldProblem and AddLines turn the
 * answers into problems, so an empty answer adds nothing. No state is kept between calls.
 */
#include "model/ProjectChecks.h"

#include "model/EntryChecks.h"
#include "model/FileAssociationChecks.h"
#include "model/PathOption.h"
#include "model/Prerequisites.h"
#include "model/SetupOptions.h"
#include "model/Signing.h"
#include "model/TargetPaths.h"
#include "model/UrlProtocols.h"
#include "model/UserDataChecks.h"

#include <QCoreApplication>
#include <QDir>

// The translation contexts of these texts: the pages that show them.
class general
{
    // The macro gives the class a static tr() that looks texts up under the class's own name.
    // Renaming the class would therefore leave its texts untranslated.
    Q_DECLARE_TR_FUNCTIONS(general)
};
class optional_steps
{
    Q_DECLARE_TR_FUNCTIONS(optional_steps)
};
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};
class shortcuts
{
    Q_DECLARE_TR_FUNCTIONS(shortcuts)
};
class registry_entries
{
    Q_DECLARE_TR_FUNCTIONS(registry_entries)
};
class files
{
    Q_DECLARE_TR_FUNCTIONS(files)
};

namespace ProjectCheck {

// The second argument of tr() is part of the lookup, so it has to match the translation files
// exactly. An identifier that is not listed comes back unchanged, which keeps a new step visible
// until it gets a title here.
QString StepTitle(const QString &stepId)
{
    if (stepId == StepId::GENERAL)
        return general::tr("General", "general.rstitle");
    if (stepId == StepId::OPTIONAL_STEPS)
        return optional_steps::tr("Optional steps", "optional_steps.rstitle");
    if (stepId == StepId::SETUP_OPTIONS)
        return setup_options::tr("Setup options", "setup_options.rstitle");
    if (stepId == StepId::FILES)
        return files::tr("Files", "files.rstitle");
    if (stepId == StepId::SHORTCUTS)
        return shortcuts::tr("Shortcuts", "shortcuts.rstitle");
    if (stepId == StepId::REGISTRY)
        return registry_entries::tr("Registry entries", "registry_entries.rstitle");
    return stepId;
}

// Moves two indexes inwards and copies what lies between them. A no-break space (160) is above the
// limit of 32 and stays, which QString::trimmed() would remove. For two blanks, "Acme" and a line
// feed, begin stops at 2 and end at 6, so four characters are kept.
QString TrimmedValue(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    // The bound is begin, not 0: for a text of blanks alone the first loop has already reached
    // end, and the slice below is then empty and still in range.
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

// A key without a field name is returned as it is, so a reason built from it still says which
// value is meant.
QString GeneralFieldName(const QString &key)
{
    if (key == Key::GEN_COMPANY)
        return general::tr("Company name");
    if (key == Key::GEN_SOFTWARE)
        return general::tr("Software name");
    if (key == Key::GEN_VERSION)
        return general::tr("Version");
    if (key == Key::GEN_URL)
        return general::tr("Internet address");
    if (key == Key::GEN_SUPPORT_URL)
        return general::tr("Support URL");
    if (key == Key::GEN_UPDATE_URL)
        return general::tr("Update URL");
    return key;
}

// Every field but the software name goes through the one-line check alone. The switch for
// additional information never suppresses a reason; it decides whether an address gets the extra
// hint.
QString GeneralValueProblem(const QString &key, const QString &value,
                            const ValueCheck::TContext &context, bool additionalInfo)
{
    if (key != Key::GEN_SOFTWARE) {
        QString problem = ValueCheck::LineValueProblem(value, context.Names);
        // The addresses are kept while switched off, and saved: one that would break the
        // script must be mended all the same.
        const bool address =
            key == Key::GEN_URL || key == Key::GEN_SUPPORT_URL || key == Key::GEN_UPDATE_URL;
        // The hint follows a blank and not a line break, because AddFieldProblem would make a
        // separate problem of a new line.
        if (!problem.isEmpty() && address && !additionalInfo)
            problem += u' ' + general::tr("The address is saved with the project while \"Include "
                                          "additional information\" is off; tick it to mend the "
                                          "address.");
        return problem;
    }
    // The name's own rules come first, so the length is measured for a name that has passed them.
    QString problem = ValueCheck::SoftwareNameProblem(value);
    if (!problem.isEmpty())
        return problem;
    // The name makes the installation folder and the uninstaller's file names.
    TNameValueList definitions = context.Definitions;
    // The value being checked may differ from the one in the context, as when a field is still
    // being edited. It is put into a copy, so the lengths are computed as if it were already the
    // project's name and the caller's context stays as it was.
    definitions.ReplaceAndAppend(Key::GEN_SOFTWARE, value);
    return TargetPath::UninstallerLengthProblem(definitions);
}

// An empty path is a refusal here, since a ticked page needs a file. A caller for whom empty means
// switched off must skip the call, as OptionalStepsProblems does. The path's text is checked as
// written in the project; the file is looked for at the full path.
QString PageFileProblem(const QString &path, const InstallFileCheck::TFullPath &fullPath)
{
    if (path.isEmpty())
        return optional_steps::tr("Choose the text file for this page, or untick it.");
    // makensis reads the path itself, and takes most of it as it stands: only what it would
    // read otherwise is refused.
    const QString problem = ValueCheck::LocalFileProblem(path);
    if (!problem.isEmpty())
        return problem;
    // makensis reads the file while it builds, from the project's folder; a missing, binary or
    // unreadable one would stop the build with a bare compiler message.
    return ValueCheck::TextFileProblem(fullPath(path));
}

// Works like PageFileProblem, except that an empty path is accepted: an icon is optional, so
// callers need no test of their own.
QString IconProblem(const QString &path, const InstallFileCheck::TFullPath &fullPath)
{
    if (path.isEmpty())
        return {};
    const QString problem = ValueCheck::LocalFileProblem(path);
    if (!problem.isEmpty())
        return problem;
    // makensis reads the icon while it builds, and refuses a file that is not one.
    return SetupOption::IconFileProblem(fullPath(path));
}

// An empty list gives a single reason. Otherwise each unknown language gets its own line, and
// AddFieldProblem later makes one problem of each: two unknown names become two entries under the
// same field.
QString LanguagesProblem(const QStringList &languages)
{
    if (languages.isEmpty())
        return setup_options::tr("Tick at least one language for the installer.");
    QStringList problems;
    for (const QString &language : languages) {
        if (!SetupOption::ModernUiLanguages().contains(language))
            problems
                << setup_options::tr("\"%1\" is not a language of the Modern UI.").arg(language);
    }
    return problems.join(u'\n');
}

// Takes all the paths at once, so the install files are searched in one call instead of once per
// option.
QSet<QString> KnownInstallFiles(const QStringList &referred, const TInstallFiles &files)
{
    QStringList paths = referred;
    // Options that are switched off arrive as empty texts; they refer to no file and are not
    // looked up.
    paths.removeAll(QString());
    const QHash<QString, TInstallFileRef> found = files.FindByInstalledPaths(paths);
    return QSet<QString>(found.keyBegin(), found.keyEnd());
}

// The set must come from KnownInstallFiles with this path among those referred to. A path left out
// of that call would be refused even if it is installed.
QString FinishChoiceProblem(const QString &path, const QSet<QString> &known)
{
    if (path.isEmpty())
        return setup_options::tr("Choose one of the install files, or untick the box.");
    if (!known.contains(path))
        return SetupOption::NotAnInstallFile(path);
    return {};
}

// Gives, for example, HKEY_LOCAL_MACHINE\Software\Acme\Version. An entry with an empty name ends
// in a backslash.
QString RegistryEntryLine(const TNameValueList &entry)
{
    return entry.Value(Key::ROOT) + u'\\' + entry.Value(Key::KEY) + u'\\' + entry.Value(Key::NAME);
}

// Checks the shortcuts in list order, each against those before it. Lines can hold several reasons
// for one shortcut, so its size is not the number of refused shortcuts.
TListProblems ShortcutListProblems(const AInstallData &list, const ValueCheck::TContext &context)
{
    TListProblems found;
    QList<TShortcutFile> before;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TNameValueList &shortcut = *list.at(i);
        // Of two shortcuts to one file, the later is refused: it would replace the first.
        const TShortcutProblems problems = ShortcutProblems(
            shortcut.Value(Key::PATH), shortcut.Value(Key::NAME), shortcut.Value(Key::PARAMETERS),
            shortcut.Value(Key::COMMENT), context, before);
        // Added after the check, or the shortcut would clash with itself. Refused ones are added
        // too, so a later shortcut is compared with every earlier one.
        before << TShortcutFile{shortcut.Value(Key::PATH), shortcut.Value(Key::NAME)};
        if (problems.IsEmpty())
            continue;
        // Set once, while it is still -1: with the entries at 1 and 3 refused, First stays 1.
        if (found.First < 0)
            found.First = i;
        const QString link = shortcut.Value(Key::NAME) + QStringLiteral(".lnk");
        for (const auto &[field, problem] :
             {std::pair{shortcuts::tr("folder"), problems.Path},
              std::pair{shortcuts::tr("name"), problems.Name},
              std::pair{shortcuts::tr("parameters"), problems.Parameters},
              std::pair{shortcuts::tr("comment"), problems.Comment}}) {
            // The three texts go into one arg() call, which fills the places in a single pass.
            // With chained calls, a shortcut named "%2" would have its own name replaced by the
            // field.
            if (!problem.isEmpty())
                found.Lines << shortcuts::tr("%1, %2: %3").arg(link, field, problem);
        }
    }
    return found;
}

// Follows ShortcutListProblems, but looks at each entry by itself: two entries for the same value
// are not compared here.
TListProblems RegistryListProblems(const AInstallData &list, const ValueCheck::TContext &context)
{
    TListProblems found;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TNameValueList &entry = *list.at(i);
        const TRegistryEntryProblems problems = RegistryEntryProblems(
            entry.Value(Key::ROOT), entry.Value(Key::KEY), entry.Value(Key::NAME),
            entry.Value(Key::DATATYPE), entry.Value(Key::VALUE), context);
        if (problems.IsEmpty())
            continue;
        if (found.First < 0)
            found.First = i;
        const QString line = RegistryEntryLine(entry);
        for (const auto &[field, problem] :
             {std::pair{registry_entries::tr("root key"), problems.Root},
              std::pair{registry_entries::tr("key"), problems.Key},
              std::pair{registry_entries::tr("name"), problems.Name},
              std::pair{registry_entries::tr("value"), problems.Value}}) {
            // As for shortcuts, one arg() call keeps a percent sign followed by a digit in a key
            // or name from being taken as a place to fill.
            if (!problem.isEmpty())
                found.Lines << registry_entries::tr("%1, %2: %3").arg(line, field, problem);
        }
    }
    return found;
}

namespace {

// "Field: reason", one for each line of a reason that lists several.
void AddFieldProblem(QList<TProblem> &problems, const QString &stepId, const QString &field,
                     const QString &reason)
{
    // Skipping empty parts makes an empty reason add nothing, so callers pass a check's answer on
    // without testing it.
    for (const QString &line : reason.split(u'\n', Qt::SkipEmptyParts))
        problems << TProblem{stepId, field + QStringLiteral(": ") + line};
}

// For checks whose lines already name their entry or field; they are taken over whole, without a
// prefix.
void AddLines(QList<TProblem> &problems, const QString &stepId, const QStringList &lines)
{
    for (const QString &line : lines)
        problems << TProblem{stepId, line};
}

// The values are read from the context, so the names a value may use and the value itself come
// from the same definitions.
void GeneralProblems(QList<TProblem> &problems, const ValueCheck::TContext &context)
{
    const TNameValueList &values = context.Definitions;
    const bool additionalInfo = Flag::IsYes(values.Value(Key::GEN_ENABLE_ADDITIONAL_INFO));
    for (const QString &key : {Key::GEN_COMPANY, Key::GEN_SOFTWARE, Key::GEN_VERSION, Key::GEN_URL,
                               Key::GEN_SUPPORT_URL, Key::GEN_UPDATE_URL})
        AddFieldProblem(problems, StepId::GENERAL, GeneralFieldName(key),
                        GeneralValueProblem(key, values.Value(key), context, additionalInfo));
}

void OptionalStepsProblems(QList<TProblem> &problems, const TNameValueList &values,
                           const InstallFileCheck::TFullPath &fullPath)
{
    // An empty value is a page switched off.
    for (const auto &[key, field] :
         {std::pair{Key::OPT_LICENSE, optional_steps::tr("License agreement")},
          std::pair{Key::OPT_INFORMATION, optional_steps::tr("Information text")}}) {
        // The project holds no tick for the page, just the path. The empty one is skipped here
        // because PageFileProblem would refuse it.
        if (const QString path = values.Value(key); !path.isEmpty())
            AddFieldProblem(problems, StepId::OPTIONAL_STEPS, field,
                            PageFileProblem(path, fullPath));
    }
}

// First gathers every installed path the options mention, then asks for the known ones once, and
// then runs the checks. A new option that names an installed file must add it to the referred list
// before that lookup, or its check will find the file unknown.
void SetupOptionsProblems(QList<TProblem> &problems, const TProject &project,
                          const ValueCheck::TContext &context,
                          const InstallFileCheck::TFullPath &fullPath)
{
    const TNameValueList &values = project.Definitions;
    const QList<SetupOption::TFileAssociation> associations = SetupOption::Associations(values);
    QStringList referred{values.Value(Key::SETUP_RUN_PROGRAM),
                         values.Value(Key::SETUP_SHOW_README)};
    for (const SetupOption::TFileAssociation &association : associations)
        referred << association.Program << association.Icon;
    const QList<SetupOption::TUrlProtocol> protocols = SetupOption::Protocols(values);
    for (const SetupOption::TUrlProtocol &protocol : protocols)
        referred << protocol.Program;
    const QList<SetupOption::TPrerequisite> prerequisites = SetupOption::Prerequisites(values);
    for (const SetupOption::TPrerequisite &prerequisite : prerequisites)
        referred << prerequisite.Program;
    const QSet<QString> known = KnownInstallFiles(referred, project.Files);

    const QString &id = StepId::SETUP_OPTIONS;
    AddFieldProblem(problems, id, setup_options::tr("Installer icon"),
                    IconProblem(values.Value(Key::SETUP_INSTALLER_ICON), fullPath));
    AddFieldProblem(problems, id, setup_options::tr("Uninstaller icon"),
                    IconProblem(values.Value(Key::SETUP_UNINSTALLER_ICON), fullPath));
    AddFieldProblem(problems, id, setup_options::tr("Installer languages"),
                    LanguagesProblem(SetupOption::Languages(values.Value(Key::SETUP_LANGUAGES))));
    // An empty choice is one switched off.
    for (const auto &[key, field] :
         {std::pair{Key::SETUP_RUN_PROGRAM, setup_options::tr("Run a program")},
          std::pair{Key::SETUP_SHOW_README, setup_options::tr("Show a readme")}}) {
        // FinishChoiceProblem refuses an empty path, which is right for a ticked box but not for a
        // choice that was never made.
        if (const QString path = values.Value(key); !path.isEmpty())
            AddFieldProblem(problems, id, field, FinishChoiceProblem(path, known));
    }
    AddLines(problems, id,
             SetupOption::AssociationListProblems(associations, known, context.Names));
    AddLines(problems, id, SetupOption::ProtocolListProblems(protocols, known, context.Names));
    AddLines(problems, id,
             SetupOption::PrerequisiteListProblems(prerequisites, known, context.Names));
    AddLines(
        problems, id,
        UserData::ListProblems(UserData::Folders(values.Value(Key::SETUP_USER_DATA)), context));
    AddFieldProblem(problems, id, setup_options::tr("Add to PATH"),
                    PathOption::FolderProblem(values.Value(Key::SETUP_PATH), context.Names));
    // Each reason comes with the key it belongs to. Any key other than the sign command is shown
    // as the password variable, so a further signing key would need its own name here.
    for (const auto &[key, reason] : SigningProblems(values))
        AddFieldProblem(problems, id,
                        key == Key::SETUP_SIGN_COMMAND ? setup_options::tr("Sign command")
                                                       : setup_options::tr("Password variable"),
                        reason);
}

void FilesProblems(QList<TProblem> &problems, const TInstallFiles &list,
                   const ValueCheck::TContext &context, const InstallFileCheck::TFullPath &fullPath)
{
    // The index of the file is ignored, since a problem carries its step and text alone.
    InstallFileCheck::ForEachFilesProblem(list, context, fullPath,
                                          [&](qsizetype, const QString &text) {
                                              problems << TProblem{StepId::FILES, text};
                                          });
}

} // namespace

// The order of the calls is the order of the resulting list. An empty list means that no check
// found a reason.
QList<TProblem> ProjectProblems(const TProject &project, const QString &projectFolder)
{
    const ValueCheck::TContext context = ValueCheck::ContextOf(project.Definitions);
    const QDir folder(projectFolder);
    // The function refers to the local folder, so it must not be kept after this call returns. An
    // absolute path stays absolute; with the folder C:/Work/Setup, ../docs/licence.txt becomes
    // C:/Work/docs/licence.txt.
    const InstallFileCheck::TFullPath fullPath = [&folder](const QString &path) {
        return QDir::cleanPath(folder.absoluteFilePath(path));
    };
    QList<TProblem> problems;
    GeneralProblems(problems, context);
    OptionalStepsProblems(problems, project.Definitions, fullPath);
    SetupOptionsProblems(problems, project, context, fullPath);
    FilesProblems(problems, project.Files, context, fullPath);
    // Just the lines are used; First is of use to a caller that wants to go to the refused entry.
    // A project without a record for the step yields an empty list and so no lines.
    AddLines(problems, StepId::SHORTCUTS,
             ShortcutListProblems(project.ListData(StepId::SHORTCUTS), context).Lines);
    AddLines(problems, StepId::REGISTRY,
             RegistryListProblems(project.ListData(StepId::REGISTRY), context).Lines);
    return problems;
}

} // namespace ProjectCheck
