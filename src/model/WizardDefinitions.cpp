/*
 * Rebuilds a loaded project's definitions by passing the same input list through four step
 * functions and joining their results in a fixed order. Each step first picks out the keys it owns
 * with Taken, then brings check boxes, choices, trimmed text and lists into one written form.
 * Since the result starts empty, a key that no step picks or writes is dropped. WizardProject
 * wraps this for a whole project and adds the program folder at the end.
 */
#include "model/WizardDefinitions.h"

#include "model/Prerequisites.h"
#include "model/ProjectChecks.h"
#include "model/ProjectVocabulary.h"
#include "model/SetupOptions.h"
#include "model/UrlProtocols.h"

namespace {

// A step's values as it takes them from a loaded project: its keys in its order, then the
// numbered keys it owns in the order they stand.
TNameValueList Taken(const TNameValueList &read, const QStringList &keys,
                     bool (*ownsFurther)(QStringView) = nullptr)
{
    TNameValueList values;
    // The result follows the order of keys, not that of the project. A key the project lacks is
    // skipped here, so a step that needs it must write it itself.
    for (const QString &key : keys) {
        if (const qsizetype index = read.IndexOfName(key); index >= 0)
            values.Append(key + u'=' + read.ValueAt(index));
    }
    // Without a predicate the condition is false at once and only the fixed keys are taken.
    for (qsizetype i = 0; ownsFurther && i < read.Count(); ++i) {
        if (ownsFurther(read.Name(i)))
            values.Append(read.Line(i));
    }
    return values;
}

bool IsAssociationKey(QStringView name)
{
    return SetupOption::AssociationNumber(name).has_value();
}

bool IsProtocolKey(QStringView name)
{
    return SetupOption::ProtocolNumber(name).has_value();
}

bool IsNumberedKey(QStringView name)
{
    // SetupOptions uses this test both to take numbered entries and to delete them before
    // renumbering. A further kind of list added here also needs its own reading and writing there,
    // or its entries are lost.
    return IsAssociationKey(name) || IsProtocolKey(name) ||
           SetupOption::PrerequisiteNumber(name).has_value();
}

// What a check box writes: YES, or the word for off.
QString Ticked(const TNameValueList &values, const QString &key, const QString &off)
{
    // The off word depends on the key: some callers pass NO, others an empty string.
    return Flag::IsYes(values.Value(key)) ? Flag::YES : off;
}

// What a choice list writes: the value when it is one of its entries, else its first entry's.
QString Chosen(const QString &value, const QStringList &entries)
{
    // The comparison is case-sensitive, and entries must not be empty because first() needs an
    // element. With the install mode list, an unknown value becomes the empty string, its first
    // entry.
    return entries.contains(value) ? value : entries.first();
}

TNameValueList General(const TNameValueList &read)
{
    TNameValueList values = Taken(read, Key::GeneralKeys);
    for (const QString &key : {Key::GEN_COMPANY, Key::GEN_SOFTWARE, Key::GEN_VERSION}) {
        // The value is copied out before the list is changed under the same key.
        const QString value = values.Value(key);
        values.ReplaceAndAppend(key, ProjectCheck::TrimmedValue(value));
    }
    values.ReplaceAndAppend(Key::GEN_ENABLE_ADDITIONAL_INFO,
                            Ticked(values, Key::GEN_ENABLE_ADDITIONAL_INFO, Flag::NO));
    for (const QString &key : {Key::GEN_URL, Key::GEN_SUPPORT_URL, Key::GEN_UPDATE_URL}) {
        const QString value = values.Value(key);
        values.ReplaceAndAppend(key, ProjectCheck::TrimmedValue(value));
    }
    return values;
}

TNameValueList OptionalSteps(const TNameValueList &read)
{
    TNameValueList values = Taken(read, Key::OptionalStepsKeys);
    for (const QString &key : {Key::OPT_LICENSE, Key::OPT_INFORMATION}) {
        // Unlike the text values in General, these two are handed on untrimmed.
        const QString value = values.Value(key);
        values.ReplaceAndAppend(key, value);
    }
    values.ReplaceAndAppend(Key::OPT_USER_INPUT, Ticked(values, Key::OPT_USER_INPUT, Flag::NO));
    return values;
}

TNameValueList SetupOptions(const TNameValueList &read)
{
    TNameValueList values = Taken(read, Key::SetupOptionsKeys, &IsNumberedKey);
    const auto keep = [&values](const QString &key) {
        const QString value = values.Value(key);
        values.ReplaceAndAppend(key, value);
    };
    keep(Key::SETUP_INSTALLER_ICON);
    keep(Key::SETUP_UNINSTALLER_ICON);
    values.ReplaceAndAppend(Key::SETUP_64BIT, Ticked(values, Key::SETUP_64BIT, QString()));
    values.ReplaceAndAppend(Key::SETUP_INSTALL_MODE,
                            Chosen(values.Value(Key::SETUP_INSTALL_MODE),
                                   {QString(), InstallMode::CURRENT_USER, InstallMode::ASK}));
    // The stored text is parsed, ordered and written out again, so the order comes from
    // OrderedLanguages and not from the project.
    values.ReplaceAndAppend(Key::SETUP_LANGUAGES,
                            SetupOption::LanguagesValue(SetupOption::OrderedLanguages(
                                SetupOption::Languages(values.Value(Key::SETUP_LANGUAGES)))));
    keep(Key::SETUP_RUN_PROGRAM);
    keep(Key::SETUP_SHOW_README);
    values.ReplaceAndAppend(Key::SETUP_UPGRADE, Ticked(values, Key::SETUP_UPGRADE, QString()));
    values.ReplaceAndAppend(
        Key::SETUP_COMPRESSION,
        Chosen(values.Value(Key::SETUP_COMPRESSION),
               {QString(), Compression::LZMA, Compression::BZIP2, Compression::ZLIB}));
    // The empty string is put in front of the known versions so that it is what Chosen falls back
    // to.
    values.ReplaceAndAppend(
        Key::SETUP_MIN_WINDOWS,
        Chosen(values.Value(Key::SETUP_MIN_WINDOWS), QStringList{QString()} + MinimumWindows::All));
    values.ReplaceAndAppend(Key::SETUP_INSTALL_LOG,
                            Chosen(values.Value(Key::SETUP_INSTALL_LOG),
                                   {QString(), InstallLog::SWITCH, InstallLog::ALWAYS}));
    // The folders as they stand, empty pieces and all: the page refuses what is wrong.
    keep(Key::SETUP_USER_DATA);
    keep(Key::SETUP_PATH);
    // Signing is on exactly when there is a command; nothing of it is kept while it is off.
    const QString command = values.Value(Key::SETUP_SIGN_COMMAND);
    const QString variable = values.Value(Key::SETUP_SIGN_PASSWORD_ENV);
    values.ReplaceAndAppend(Key::SETUP_SIGN_COMMAND, command);
    // An empty command also clears the variable name. The test is for an empty string without
    // trimming, so a command of blanks alone still keeps the variable.
    values.ReplaceAndAppend(Key::SETUP_SIGN_PASSWORD_ENV, command.isEmpty() ? QString() : variable);
    values.ReplaceAndAppend(Key::SETUP_REPRODUCIBLE,
                            Ticked(values, Key::SETUP_REPRODUCIBLE, QString()));

    // The lists are numbered anew in their order, one list after the other: associations,
    // protocols, prerequisites, as the page writes them.
    const QList<SetupOption::TFileAssociation> associations = SetupOption::Associations(values);
    const QList<SetupOption::TUrlProtocol> protocols = SetupOption::Protocols(values);
    const QList<SetupOption::TPrerequisite> prerequisites = SetupOption::Prerequisites(values);
    // Runs from the end so that a deletion does not shift entries still to be visited.
    for (qsizetype i = values.Count() - 1; i >= 0; --i) {
        if (IsNumberedKey(values.Name(i)))
            values.Delete(i);
    }
    // Numbers start at 1 and leave no gaps: two associations are written under 1 and 2, whatever
    // numbers they had before.
    for (qsizetype i = 0; i < associations.size(); ++i)
        values.Append(SetupOption::AssociationKey(i + 1) + u'=' +
                      SetupOption::AssociationValue(associations[i]));
    for (qsizetype i = 0; i < protocols.size(); ++i)
        values.Append(SetupOption::ProtocolKey(i + 1) + u'=' +
                      SetupOption::ProtocolValue(protocols[i]));
    for (qsizetype i = 0; i < prerequisites.size(); ++i)
        values.Append(SetupOption::PrerequisiteKey(i + 1) + u'=' +
                      SetupOption::PrerequisiteValue(prerequisites[i]));
    return values;
}

TNameValueList Registry(const TNameValueList &read)
{
    TNameValueList values = Taken(read, Key::RegistryKeys);
    values.ReplaceAndAppend(Key::REG_CREATE_DEFAULT,
                            Ticked(values, Key::REG_CREATE_DEFAULT, Flag::NO));
    return values;
}

} // namespace

TNameValueList WizardDefinitions(const TNameValueList &read)
{
    TNameValueList definitions;
    // Every step gets the original list, not the result of the step before, so the order here
    // decides only the order of the output. A further step needs the same signature to fit in this
    // list.
    for (const auto step : {&General, &OptionalSteps, &SetupOptions, &Registry})
        definitions.AppendAll(step(read));
    return definitions;
}

TProject WizardProject(TProject read, const QString &programFolder)
{
    read.Definitions = WizardDefinitions(read.Definitions);
    // Appended after the rebuild, which starts from an empty list and would not carry over an
    // entry that no step owns. The project is taken by value, so the caller's own copy keeps its
    // definitions, and its other members pass through unchanged.
    read.Definitions.Append(Key::KELDO_CREATORDIR + u'=' + programFolder);
    return read;
}
