/*
 * Judges the fields of one shortcut or one registry entry and answers with a translated reason for
 * each field that cannot be written, an empty string meaning it passes. Field rules shared with
 * other checks come from ValueCheck and TargetPath; the rules for duplicate shortcuts, DWORD
 * numbers and multi-string values are worked out here. Checks that combine fields run only after
 * the separate fields have passed, so their order matters. Nothing is kept between calls: the
 * project's names and definitions arrive in the context.
 */
#include "model/EntryChecks.h"

#include "model/ProjectVocabulary.h"
#include "model/TargetPaths.h"
#include "nsis/ScriptLines.h"

#include <QCoreApplication>
#include <QRegularExpression>

// The translation context of these texts: the Registry entries page, which shows them.
class registry_entries
{
    Q_DECLARE_TR_FUNCTIONS(registry_entries)
};

// The translation context of the shortcuts' texts: the Shortcuts page, which shows them.
class shortcuts
{
    Q_DECLARE_TR_FUNCTIONS(shortcuts)
};

namespace {

QString MultiStringProblem(const QString &value)
{
    const QStringList strings = ScriptLines::MultiStrings(value);
    for (qsizetype i = 0; i < strings.size(); ++i) {
        if (strings[i].isEmpty())
            return registry_entries::tr("Line %1 is empty; a multi-string value cannot hold "
                                        "empty strings.")
                .arg(i + 1);
        // The writer stores the strings as typed, "$" and all, so only the rules of the line
        // itself hold.
        const QString problem = ValueCheck::PlainTextProblem(strings[i]);
        if (!problem.isEmpty())
            return registry_entries::tr("Line %1: %2").arg(i + 1).arg(problem);
    }
    const qsizetype bytes = ScriptLines::MultiStringBytes(strings);
    if (bytes > ScriptLines::MultiStringMaxBytes)
        return registry_entries::tr("The strings take %1 bytes; an installer writes at most %2 "
                                    "bytes to one value.")
            .arg(bytes)
            .arg(ScriptLines::MultiStringMaxBytes);
    return {};
}

} // namespace

// The list must leave out the shortcut being checked, or it would clash with itself. Both folders
// are normalised before the comparison, so two spellings with the same normal form count as one
// folder.
QString ShortcutClashProblem(const QString &path, const QString &name,
                             const QList<TShortcutFile> &others)
{
    // Windows compares file names without regard to case: a second "Tool.lnk" beside "tool.lnk"
    // would be written over the first, and the uninstaller would delete it once.
    const QString file = ValueCheck::NormalisedTargetFolder(path) + u'\\' + name;
    for (const TShortcutFile &other : others) {
        if (file.compare(ValueCheck::NormalisedTargetFolder(other.Path) + u'\\' + other.Name,
                         Qt::CaseInsensitive) == 0)
            return shortcuts::tr("Another shortcut in this folder is named \"%1\"; Windows does "
                                 "not tell capital from small letters in file names, so one "
                                 "would replace the other.")
                .arg(other.Name);
    }
    return {};
}

TShortcutProblems ShortcutProblems(const QString &path, const QString &name,
                                   const QString &parameters, const QString &comment,
                                   const ValueCheck::TContext &context,
                                   const QList<TShortcutFile> &others)
{
    TShortcutProblems problems;
    const QString folder = ValueCheck::NormalisedTargetFolder(path);
    problems.Path = ValueCheck::TargetFolderProblem(folder, context.Names);
    // The rule for the current user's folders is asked only of a folder that already passed the
    // general one, so the first reason is not overwritten.
    if (problems.Path.isEmpty() && TargetPath::CurrentUserOnly(context.Definitions))
        problems.Path = TargetPath::CurrentUserFolderProblem(folder);
    problems.Name = ValueCheck::FileNameProblem(name, context.Names);
    // A clash is a matter of folder and name together, so it waits until both are valid. It is
    // reported under the name, and a name refused here also skips the length check below.
    if (problems.Path.isEmpty() && problems.Name.isEmpty())
        problems.Name = ShortcutClashProblem(folder, name, others);
    // The length is measured on the whole file path, with the ".lnk" that the stored name lacks: a
    // folder and a name that each pass can still be too long together.
    if (problems.Path.isEmpty() && problems.Name.isEmpty())
        problems.Name =
            TargetPath::LengthProblem(folder + u'\\' + name + QStringLiteral(".lnk"),
                                      context.Definitions, TargetPath::EPathKind::Shortcut);
    problems.Parameters = ValueCheck::LineValueProblem(parameters, context.Names);
    problems.Comment = ValueCheck::LineValueProblem(comment, context.Names);
    return problems;
}

QString DwordProblem(const QString &value)
{
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9A-Fa-f]+)$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    constexpr qulonglong largest = 0xFFFFFFFF;
    const QRegularExpressionMatch hexMatch = hex.match(value);
    bool ok = false;
    qulonglong number = 0;
    // Hexadecimal is tried first, and leading zeros do no harm there: 0x0010 is 16. In decimal a
    // lone 0 passes, while 00 and 010 are refused.
    if (hexMatch.hasMatch()) {
        number = hexMatch.captured(1).toULongLong(&ok, 16);
    } else if (decimal.match(value).hasMatch()) {
        // NSIS reads a number with a leading zero as octal: 010 would install 8.
        if (value.size() > 1 && value.startsWith(u'0'))
            return registry_entries::tr("Write %1 without leading zeros; NSIS would read it as "
                                        "an octal number.")
                .arg(value);
        number = value.toULongLong(&ok, 10);
    } else {
        // An empty value, a sign as in -1, a bare 0x and a reference to a variable all end here,
        // because neither pattern matches them.
        return registry_entries::tr("A DWORD is a whole number from 0 to 4294967295, in decimal "
                                    "or in hexadecimal beginning with 0x.");
    }
    // Two cases meet here: 4294967296 converts into the 64-bit number but exceeds the limit by
    // one, while digits too many for 64 bits make the conversion clear ok. Without the test of ok,
    // the second case would pass as 0.
    if (!ok || number > largest)
        return registry_entries::tr("%1 is larger than 4294967295 (0xFFFFFFFF), the largest "
                                    "DWORD.")
            .arg(value);
    return {};
}

TRegistryEntryProblems RegistryEntryProblems(const QString &root, const QString &key,
                                             const QString &name, const QString &dataType,
                                             const QString &value,
                                             const ValueCheck::TContext &context)
{
    TRegistryEntryProblems problems;
    // The root is judged only for a current-user setup; otherwise its problem stays empty.
    if (TargetPath::CurrentUserOnly(context.Definitions))
        problems.Root = TargetPath::CurrentUserRootProblem(root);
    problems.Key = key.isEmpty() ? registry_entries::tr("A key is required; Windows holds no "
                                                        "values directly under a root key.")
                                 : ValueCheck::RegistryKeyProblem(key, context.Names);
    problems.Name = ValueCheck::LineValueProblem(name, context.Names);
    // The data type chooses the rule for the value alone. A type not named here falls to the last
    // branch and is held to the single-line rule, with its references checked against the
    // project's names.
    if (dataType == DataType::DWORD)
        problems.Value = DwordProblem(value);
    else if (dataType == DataType::Boolean)
        problems.Value = value == DataType::True || value == DataType::False
                             ? QString()
                             : registry_entries::tr("Choose true or false.");
    else if (dataType == DataType::MultiString)
        problems.Value = MultiStringProblem(value);
    else
        problems.Value = ValueCheck::LineValueProblem(value, context.Names);
    return problems;
}
