/*
 * Supplies the names a script value may refer to, as sets of definitions, language strings and
 * variables. The lists in ScriptNames hold the fixed names as they are spelt in scripts; SetOf
 * turns them into lower-case sets. ProgramNames joins the lists whatever a project holds, while
 * ProjectNames works out what one particular project defines. For that it follows the references
 * between definitions and drops those that lead to a missing name or back to themselves. Lookups
 * in the resulting sets need lower-case names.
 */
#include "model/ScriptNames.h"

#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"

#include <QHash>

#include <functional>

namespace ScriptNames {

// ProjectNames puts these names in before it reads the project's definitions, so they count as
// defined even when the list does not hold them yet. The list is built at the first call and lives
// to the end of the program, so the reference stays valid.
const QStringList &FixedDefinitions()
{
    static const QStringList names{Key::KELDO_CREATORDIR, Key::KELDO_OUTFILE,
                                   QStringLiteral("KELDO_UNINSTALL_KEY")};
    return names;
}

// The caret belongs to the name, as in $(^Name), and must be kept in each entry. The mixed case is
// for reading: once through SetOf, "^NameDA" is held as "^nameda".
const QStringList &BuiltInLanguageStrings()
{
    // The order of NSIS's English.nlf, where each is named in a comment above its text.
    static const QStringList names{QStringLiteral("^Branding"),
                                   QStringLiteral("^SetupCaption"),
                                   QStringLiteral("^UninstallCaption"),
                                   QStringLiteral("^LicenseSubCaption"),
                                   QStringLiteral("^ComponentsSubCaption"),
                                   QStringLiteral("^DirSubCaption"),
                                   QStringLiteral("^InstallingSubCaption"),
                                   QStringLiteral("^CompletedSubCaption"),
                                   QStringLiteral("^UnComponentsSubCaption"),
                                   QStringLiteral("^UnDirSubCaption"),
                                   QStringLiteral("^ConfirmSubCaption"),
                                   QStringLiteral("^UninstallingSubCaption"),
                                   QStringLiteral("^UnCompletedSubCaption"),
                                   QStringLiteral("^BackBtn"),
                                   QStringLiteral("^NextBtn"),
                                   QStringLiteral("^AgreeBtn"),
                                   QStringLiteral("^AcceptBtn"),
                                   QStringLiteral("^DontAcceptBtn"),
                                   QStringLiteral("^InstallBtn"),
                                   QStringLiteral("^UninstallBtn"),
                                   QStringLiteral("^CancelBtn"),
                                   QStringLiteral("^CloseBtn"),
                                   QStringLiteral("^BrowseBtn"),
                                   QStringLiteral("^ShowDetailsBtn"),
                                   QStringLiteral("^ClickNext"),
                                   QStringLiteral("^ClickInstall"),
                                   QStringLiteral("^ClickUninstall"),
                                   QStringLiteral("^Name"),
                                   QStringLiteral("^NameDA"),
                                   QStringLiteral("^Completed"),
                                   QStringLiteral("^LicenseText"),
                                   QStringLiteral("^LicenseTextCB"),
                                   QStringLiteral("^LicenseTextRB"),
                                   QStringLiteral("^UnLicenseText"),
                                   QStringLiteral("^UnLicenseTextCB"),
                                   QStringLiteral("^UnLicenseTextRB"),
                                   QStringLiteral("^Custom"),
                                   QStringLiteral("^ComponentsText"),
                                   QStringLiteral("^ComponentsSubText1"),
                                   QStringLiteral("^ComponentsSubText2_NoInstTypes"),
                                   QStringLiteral("^ComponentsSubText2"),
                                   QStringLiteral("^UnComponentsText"),
                                   QStringLiteral("^UnComponentsSubText1"),
                                   QStringLiteral("^UnComponentsSubText2_NoInstTypes"),
                                   QStringLiteral("^UnComponentsSubText2"),
                                   QStringLiteral("^DirText"),
                                   QStringLiteral("^DirSubText"),
                                   QStringLiteral("^DirBrowseText"),
                                   QStringLiteral("^UnDirText"),
                                   QStringLiteral("^UnDirSubText"),
                                   QStringLiteral("^UnDirBrowseText"),
                                   QStringLiteral("^SpaceAvailable"),
                                   QStringLiteral("^SpaceRequired"),
                                   QStringLiteral("^UninstallingText"),
                                   QStringLiteral("^UninstallingSubText"),
                                   QStringLiteral("^FileError"),
                                   QStringLiteral("^FileError_NoIgnore"),
                                   QStringLiteral("^CantWrite"),
                                   QStringLiteral("^CopyFailed"),
                                   QStringLiteral("^CopyTo"),
                                   QStringLiteral("^Registering"),
                                   QStringLiteral("^Unregistering"),
                                   QStringLiteral("^SymbolNotFound"),
                                   QStringLiteral("^CouldNotLoad"),
                                   QStringLiteral("^CreateFolder"),
                                   QStringLiteral("^CreateShortcut"),
                                   QStringLiteral("^CreatedUninstaller"),
                                   QStringLiteral("^Delete"),
                                   QStringLiteral("^DeleteOnReboot"),
                                   QStringLiteral("^ErrorCreatingShortcut"),
                                   QStringLiteral("^ErrorCreating"),
                                   QStringLiteral("^ErrorDecompressing"),
                                   QStringLiteral("^ErrorRegistering"),
                                   QStringLiteral("^ExecShell"),
                                   QStringLiteral("^Exec"),
                                   QStringLiteral("^Extract"),
                                   QStringLiteral("^ErrorWriting"),
                                   QStringLiteral("^InvalidOpcode"),
                                   QStringLiteral("^NoOLE"),
                                   QStringLiteral("^OutputFolder"),
                                   QStringLiteral("^RemoveFolder"),
                                   QStringLiteral("^RenameOnReboot"),
                                   QStringLiteral("^Rename"),
                                   QStringLiteral("^Skipped"),
                                   QStringLiteral("^CopyDetails"),
                                   QStringLiteral("^LogInstall"),
                                   QStringLiteral("^Byte"),
                                   QStringLiteral("^Kilo"),
                                   QStringLiteral("^Mega"),
                                   QStringLiteral("^Giga")};
    return names;
}

// Kept apart from the built-in strings because ProjectNames adds these on a condition. A string
// missing from this list would be unknown to both sets of names, even if the script defines it.
const QStringList &IncludeLanguageStrings()
{
    static const QStringList names{QStringLiteral("KeldoUserTitle"),
                                   QStringLiteral("KeldoUserSubtitle"),
                                   QStringLiteral("KeldoUserName"),
                                   QStringLiteral("KeldoUserOrganisation"),
                                   QStringLiteral("KeldoUserNameMissing"),
                                   QStringLiteral("KeldoNeeds64Bit"),
                                   QStringLiteral("KeldoNeedsWindows"),
                                   QStringLiteral("KeldoPrerequisiteRunning"),
                                   QStringLiteral("KeldoPrerequisiteThere"),
                                   QStringLiteral("KeldoPrerequisiteRestart"),
                                   QStringLiteral("KeldoPrerequisiteFailed"),
                                   QStringLiteral("KeldoPrerequisiteNotStarted"),
                                   QStringLiteral("KeldoShortcutsTitle"),
                                   QStringLiteral("KeldoShortcutsSubtitle"),
                                   QStringLiteral("KeldoShortcutsTop"),
                                   QStringLiteral("KeldoShortcutDesktop"),
                                   QStringLiteral("KeldoShortcutStartMenu"),
                                   QStringLiteral("KeldoShortcutSendTo"),
                                   QStringLiteral("KeldoNeedsAdministrator"),
                                   QStringLiteral("KeldoUninstallNeedsAdministrator"),
                                   QStringLiteral("KeldoModeTitle"),
                                   QStringLiteral("KeldoModeSubtitle"),
                                   QStringLiteral("KeldoModeAllUsers"),
                                   QStringLiteral("KeldoModeCurrentUser"),
                                   QStringLiteral("KeldoModeNoAdministrator"),
                                   QStringLiteral("KeldoUpgradeQuestion"),
                                   QStringLiteral("KeldoRemovingPrevious"),
                                   QStringLiteral("KeldoUpgradeFailed"),
                                   QStringLiteral("KeldoUpgradeNeedsRestart"),
                                   QStringLiteral("KeldoUpgradeUserVersion"),
                                   QStringLiteral("KeldoFilesInUse"),
                                   QStringLiteral("KeldoFilesInUseAction"),
                                   QStringLiteral("KeldoFolderNotMade"),
                                   QStringLiteral("KeldoInformationTitle"),
                                   QStringLiteral("KeldoInformationSubtitle"),
                                   QStringLiteral("KeldoInformationTop"),
                                   QStringLiteral("KeldoInformationBottom"),
                                   QStringLiteral("KeldoUserDataTitle"),
                                   QStringLiteral("KeldoUserDataSubtitle"),
                                   QStringLiteral("KeldoUserDataRemove"),
                                   QStringLiteral("KeldoUserDataFolders"),
                                   QStringLiteral("KeldoUserDataRemoving"),
                                   QStringLiteral("KeldoUserDataKept"),
                                   QStringLiteral("KeldoUserDataSkipped"),
                                   QStringLiteral("KeldoPathNotAdded"),
                                   QStringLiteral("KeldoPathSemicolon"),
                                   QStringLiteral("KeldoPathNotRemoved")};
    return names;
}

// KeldoUserName is also the name of a language string. The two do not clash, as $KeldoUserName and
// $(KeldoUserName) are written differently and are held in separate sets.
const QStringList &UserInformationVariables()
{
    static const QStringList names{QStringLiteral("KeldoUserName"),
                                   QStringLiteral("KeldoOrganisation")};
    return names;
}

} // namespace ScriptNames

namespace ValueCheck {

namespace {

// Folding to lower case makes the lookup independent of spelling, provided the caller folds the
// name it asks for as well. Names that differ in case alone become one entry.
QSet<QString> SetOf(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &name : names)
        set.insert(name.toLower());
    return set;
}

// The names of the definitions the value refers to as ${NAME}; "$${" is no reference.
QStringList ReferredDefinitions(QStringView value)
{
    // Collects the names from left to right, as they are spelt and with repeats; folding the case
    // is left to the caller. In "$${A}${B}" the first two characters are skipped as a pair, {A} is
    // plain text, and B is the one name returned.
    QStringList names;
    // The bound leaves room for the character after the dollar sign, so a "$" at the very end is
    // passed over and an empty value never enters the loop.
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i] != u'$')
            continue;
        if (value[i + 1] == u'$') {
            // Steps over the second dollar sign, which would otherwise be read as the start of a
            // reference. In "$$${A}" the pair is consumed first and the third sign does begin one.
            ++i;
            continue;
        }
        if (value[i + 1] != u'{')
            continue;
        const qsizetype end = value.indexOf(u'}', i + 2);
        // With no closing brace after this point, no later reference can be closed either, so the
        // search ends with the names found so far.
        if (end < 0)
            break;
        // The name runs to the first closing brace. With "${" at 5 and "}" at 8, one character is
        // taken, from 7. "${}" gives an empty name.
        names << value.sliced(i + 2, end - i - 2).toString();
        // Continues after the closing brace, as the loop adds one.
        i = end;
    }
    return names;
}

} // namespace

// Holds the keys of every step, whether or not a project gives them a value, so a name found here
// may still be undefined in a particular project. The function is called on the spot to fill the
// static set once; later calls return the same object.
const TScriptNames &ProgramNames()
{
    static const TScriptNames names = [] {
        TScriptNames all;
        all.Definitions = SetOf(Key::GeneralKeys + Key::OptionalStepsKeys + Key::SetupOptionsKeys +
                                Key::RegistryKeys + ScriptNames::FixedDefinitions());
        all.LanguageStrings =
            SetOf(ScriptNames::BuiltInLanguageStrings() + ScriptNames::IncludeLanguageStrings());
        all.Variables = SetOf(ScriptNames::UserInformationVariables());
        return all;
    }();
    return names;
}

// Works in three stages: it records the values the project gives, keeps the definitions whose
// references can all be resolved, and adds the language strings and variables that its options
// bring in. The result is a snapshot, so it must be taken again after the definitions change.
TScriptNames ProjectNames(const TNameValueList &definitions)
{
    TScriptNames names;
    // These have to be in place before the loop below, which leaves out any line of the list with
    // one of these names. They then count as whole without their values being looked at.
    names.Definitions = SetOf(ScriptNames::FixedDefinitions());
    // A list holding a name twice counts its first line, as its own lookup does.
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        const QString value = definitions.ValueAt(i);
        const QString name = definitions.Name(i).toLower();
        // An empty value is not recorded, so a definition that refers to it is dropped as well.
        if (!value.isEmpty() && !values.contains(name) && !names.Definitions.contains(name))
            values.insert(name, value);
    }
    // A definition is whole when each one it refers to is; one met again while its own
    // references are followed lies on a circle.
    enum EState
    {
        Open,
        Whole,
        Broken
    };
    // Remembers the answer for each name, so a definition that many others refer to is followed
    // once.
    QHash<QString, EState> states;
    // Held as a std::function because it calls itself, which a lambda stored with auto could not
    // do by name. It expects a lower-case name and goes as deep as the longest chain of
    // references.
    const std::function<bool(const QString &)> whole = [&](const QString &name) -> bool {
        if (names.Definitions.contains(name))
            return true;
        const auto value = values.constFind(name);
        // A reference to a name that neither the project nor the fixed list defines makes the
        // definition that holds it broken.
        if (value == values.cend())
            return false;
        // Open counts as not whole, which is how a circle is found. With A as "${B}" and B as
        // "${A}", following A opens a, then b, then meets a still open; b becomes Broken and then
        // a.
        if (const auto state = states.constFind(name); state != states.cend())
            return *state == Whole;
        // Must come before the references are followed. Without the mark, a definition that refers
        // to itself would recurse without end.
        states.insert(name, Open);
        bool ok = true;
        // After the first broken reference the others are no longer followed. Nothing is lost, as
        // the loop below asks for every recorded name in turn.
        for (const QString &referred : ReferredDefinitions(*value))
            ok = ok && whole(referred.toLower());
        // Replaces Open by the final answer. A name left Open would be taken for part of a circle
        // the next time it is asked for.
        states.insert(name, ok ? Whole : Broken);
        return ok;
    };
    QStringList wholeNames;
    // The hash has no fixed order, but the outcome does not depend on it: a name reached first
    // through a reference has the same answer when its own turn comes.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (whole(it.key()))
            wholeNames << it.key();
    }
    // With GEN_SOFTWARE as "Hello", X as "${GEN_SOFTWARE} 2" and Y as "${Z}", where Z is not
    // defined, gen_software and x join the fixed names and y stays out.
    names.Definitions.unite(QSet<QString>(wholeNames.cbegin(), wholeNames.cend()));

    // NSIS supplies these strings itself, so they are there whatever the project holds.
    names.LanguageStrings = SetOf(ScriptNames::BuiltInLanguageStrings());
    // The decision is made on the whole definition list, so switching an option can change which
    // strings a value may use, even when that value stays the same.
    if (SetupOption::UsesSetupOptions(definitions))
        names.LanguageStrings.unite(SetOf(ScriptNames::IncludeLanguageStrings()));
    // The test is for exactly "YES". With any other value the set of variables stays empty, and a
    // reference to $KeldoUserName is not among the known names.
    if (Flag::IsYes(definitions.Value(Key::OPT_USER_INPUT)))
        names.Variables = SetOf(ScriptNames::UserInformationVariables());
    return names;
}

} // namespace ValueCheck
