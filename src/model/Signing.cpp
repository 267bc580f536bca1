#include "model/Signing.h"

#include "model/ProjectVocabulary.h"
#include "model/ValueChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The translation context of these texts: the setup options page, which shows them.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace Signing {

namespace {

// A path in double quotes of the preset's shell. /bin/sh reads "$", "`", "\" and the quote
// inside double quotes; cmd.exe reads "%" and the quote.
QString PathProblem(const QString &path, bool windows, const QString &projectFolder)
{
    if (const QString problem = ValueCheck::PlainTextProblem(path); !problem.isEmpty())
        return problem;
    const QString special = windows ? QStringLiteral("\"%") : QStringLiteral("\"$`");
    for (const QChar c : special) {
        if (path.contains(c))
            return setup_options::tr("The path holds \"%1\", which the shell would read in the "
                                     "command; rename the file or its folder.")
                .arg(c);
    }
    if (!QFileInfo(QDir(projectFolder).filePath(path)).isFile())
        return setup_options::tr("There is no file \"%1\".").arg(QDir::toNativeSeparators(path));
    return {};
}

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

bool PresetTakesKey(EPreset preset)
{
    return preset == EPreset::OsslsigncodeCertificateAndKey;
}

bool PresetForWindows(EPreset preset)
{
    return preset == EPreset::Signtool;
}

QString PresetCommand(EPreset preset, const TPresetInput &input)
{
    const QString file = Quoted(FilePlaceholder);
    const QString &variable = input.PasswordVariable;
    const QString &server = input.TimestampServer;
    if (PresetForWindows(preset)) {
        QString command = QStringLiteral("signtool sign /f ") + Quoted(input.Certificate);
        if (!variable.isEmpty())
            command += QStringLiteral(" /p ") + WindowsReference(variable);
        command += QStringLiteral(" /fd sha256");
        if (!server.isEmpty())
            command += QStringLiteral(" /tr ") + server + QStringLiteral(" /td sha256");
        return command + u' ' + file;
    }
    // osslsigncode cannot write the file it reads.
    const QString signedFile = Quoted(FilePlaceholder + QStringLiteral(".signed"));
    QString command;
    if (!variable.isEmpty())
        command = QStringLiteral("printf '%s' ") + PosixReference(variable) + QStringLiteral(" | ");
    command += QStringLiteral("osslsigncode sign");
    if (PresetTakesKey(preset))
        command += QStringLiteral(" -certs ") + Quoted(input.Certificate) +
                   QStringLiteral(" -key ") + Quoted(input.Key);
    else
        command += QStringLiteral(" -pkcs12 ") + Quoted(input.Certificate);
    if (!variable.isEmpty())
        command += QStringLiteral(" -readpass /dev/stdin");
    command += QStringLiteral(" -h sha256");
    if (!server.isEmpty())
        command += QStringLiteral(" -ts ") + server;
    return command + QStringLiteral(" -in ") + file + QStringLiteral(" -out ") + signedFile +
           QStringLiteral(" && mv -f ") + signedFile + u' ' + file;
}

TPresetProblems PresetProblems(EPreset preset, const TPresetInput &input,
                               const QString &projectFolder)
{
    TPresetProblems problems;
    const bool windows = PresetForWindows(preset);
    if (input.Certificate.isEmpty())
        problems.Certificate =
            preset == EPreset::OsslsigncodeCertificateAndKey
                ? setup_options::tr("Choose the certificate file.")
                : setup_options::tr("Choose the file that holds certificate and key (.p12, .pfx).");
    else
        problems.Certificate = PathProblem(input.Certificate, windows, projectFolder);
    if (PresetTakesKey(preset))
        problems.Key = input.Key.isEmpty() ? setup_options::tr("Choose the private key file.")
                                           : PathProblem(input.Key, windows, projectFolder);
    problems.PasswordVariable = VariableNameProblem(input.PasswordVariable);
    // The address stands bare in the command: nothing in it may be read by either shell.
    static const QRegularExpression address(QStringLiteral(R"(^https?://[^\s"'`$%\\]+$)"));
    if (!input.TimestampServer.isEmpty() && !address.match(input.TimestampServer).hasMatch())
        problems.TimestampServer =
            setup_options::tr("Enter the web address of a time-stamp server, such as %1, or "
                              "leave the field empty to sign without a time stamp.")
                .arg(DefaultTimestampServer);
    return problems;
}

bool IsVariableName(QStringView name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return form.match(name.toString()).hasMatch();
}

QString PosixReference(const QString &variable)
{
    return QStringLiteral("\"$") + variable + u'"';
}

QString WindowsReference(const QString &variable)
{
    return QStringLiteral("\"%") + variable + QStringLiteral("%\"");
}

bool RefersTo(const QString &command, const QString &variable)
{
    if (!IsVariableName(variable))
        return false;
    // /bin/sh tells names apart by case, cmd.exe does not.
    const QRegularExpression reference(
        QStringLiteral(R"(\$%1(?![A-Za-z0-9_])|%(?i:%1)%)").arg(variable));
    return reference.match(command).hasMatch();
}

QString CommandProblem(const QString &command)
{
    if (const QString problem = ValueCheck::PlainTextProblem(command); !problem.isEmpty())
        return problem;
    if (!command.contains(FilePlaceholder))
        return setup_options::tr("Write %1 where the file to sign goes, in double quotes: "
                                 "\"%1\".")
            .arg(FilePlaceholder);
    // The setup's path may hold blanks; outside double quotes the shell would split it. Quotes
    // are read as /bin/sh reads them: a double quote inside single quotes is none. (makensis
    // turns every backslash into a slash before /bin/sh sees the command, so no backslash
    // keeps a quote from counting.)
    const auto insideDoubleQuotes = [&command](qsizetype at) {
        QChar open;
        for (qsizetype i = 0; i < at; ++i) {
            const QChar c = command[i];
            if (open.isNull() && (c == u'"' || c == u'\''))
                open = c;
            else if (c == open)
                open = QChar();
        }
        return open == u'"';
    };
    for (qsizetype at = command.indexOf(FilePlaceholder); at >= 0;
         at = command.indexOf(FilePlaceholder, at + 1)) {
        if (!insideDoubleQuotes(at))
            return setup_options::tr("Put %1 in double quotes (\"%1\"): the path of the file "
                                     "may hold blanks.")
                .arg(FilePlaceholder);
    }
    // The include file hands the command to makensis in back quotes.
    if (command.contains(u'`'))
        return setup_options::tr("The command cannot hold a back quote (`); in /bin/sh write "
                                 "$(...) instead.");
    if (command.contains(QStringLiteral("$%")))
        return setup_options::tr("makensis would put the value of an environment variable in "
                                 "place of \"$%\" while it builds, and could show it in the "
                                 "build output. Write \"$NAME\" (Linux) or %NAME% (Windows) "
                                 "for the shell to put it in.");
    if (command.contains(QStringLiteral("${")))
        return setup_options::tr("makensis would put a definition of the script in place of "
                                 "\"${\". Write \"$NAME\" for a variable of the shell.");
    // A definition is written in double quotes, and makensis takes "$\" and the closing quote
    // for an escaped quote. Reading the command it turns its own escapes into other characters;
    // a double quote of the command is written as the escape "$\"" and so comes back itself.
    if (command.endsWith(QStringLiteral("$\\")))
        return setup_options::tr("The command must not end in \"$\\\".");
    static const QRegularExpression escape(QStringLiteral(R"(\$\\[rnt'])"));
    if (const QRegularExpressionMatch match = escape.match(command); match.hasMatch())
        return setup_options::tr("makensis would read \"%1\" in the command as an escape of its "
                                 "own and put another character there.")
            .arg(match.captured());
    // A password written into the command would be saved with the project.
    static const QRegularExpression password(
        QStringLiteral(R"((?:^|\s)(-pass|/p)\s+(["']?)([^\s"']*))"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = password.globalMatch(command); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString option = match.captured(1);
        // osslsigncode's option is "-pass" exactly; signtool takes its options in any case.
        if (option.startsWith(u'-') && option != u"-pass")
            continue;
        const QString value = match.captured(3);
        if (!value.isEmpty() && !value.startsWith(u'$') && !value.startsWith(u'%'))
            return setup_options::tr("The command holds a password after \"%1\", which would be "
                                     "saved with the project. Take it from the password "
                                     "variable instead.")
                .arg(option);
    }
    return {};
}

QString RenamedVariable(const QString &command, const QString &from, const QString &to)
{
    // Each reference is quoted, so that one name's reference is never part of another's.
    return QString(command)
        .replace(PosixReference(from), PosixReference(to))
        .replace(WindowsReference(from), WindowsReference(to));
}

QString VariableNameProblem(const QString &variable)
{
    if (variable.isEmpty() || IsVariableName(variable))
        return {};
    return setup_options::tr("\"%1\" is no name of an environment variable: letters, digits and "
                             "\"_\", not beginning with a digit.")
        .arg(variable);
}

} // namespace Signing

QList<std::pair<QString, QString>> SigningProblems(const TNameValueList &definitions)
{
    QList<std::pair<QString, QString>> problems;
    const QString command = definitions.Value(Key::SETUP_SIGN_COMMAND);
    const QString variable = definitions.Value(Key::SETUP_SIGN_PASSWORD_ENV);
    if (command.isEmpty())
        return problems;
    if (const QString problem = Signing::CommandProblem(command); !problem.isEmpty())
        problems.append({Key::SETUP_SIGN_COMMAND, problem});
    if (variable.isEmpty())
        return problems;
    if (const QString problem = Signing::VariableNameProblem(variable); !problem.isEmpty())
        problems.append({Key::SETUP_SIGN_PASSWORD_ENV, problem});
    else if (!Signing::RefersTo(command, variable))
        problems.append(
            {Key::SETUP_SIGN_PASSWORD_ENV,
             QCoreApplication::translate("setup_options",
                                         "The sign command does not use the password variable: "
                                         "write %1 (Linux) or %2 (Windows) where the password "
                                         "goes.")
                 .arg(Signing::PosixReference(variable), Signing::WindowsReference(variable))});
    return problems;
}
