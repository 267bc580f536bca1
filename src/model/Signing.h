#pragma once

// Signing the setup and its uninstaller: what the sign command and the password variable of a
// project must be, and the presets that write a sign command for the usual tools.
//
// The command runs when makensis has written the setup and each time it has written the
// uninstaller, in a shell (/bin/sh, cmd.exe on Windows), with makensis's working folder: the
// project's folder. "%1" stands for the file. A password is never part of the project: the
// command takes it from an environment variable that the shell expands as it runs the command,
// and the project holds only the variable's name.

#include "model/NameValueList.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace Signing {

// What stands for the file to sign.
inline const QString FilePlaceholder = QStringLiteral("%1");
inline const QString DefaultTimestampServer = QStringLiteral("http://timestamp.digicert.com");
inline const QString DefaultPasswordVariable = QStringLiteral("KELDO_SIGN_PASSWORD");

enum class EPreset
{
    // osslsigncode (Linux) with a PKCS#12 file that holds certificate and key.
    OsslsigncodePkcs12,
    // osslsigncode with a certificate file and a separate private key file.
    OsslsigncodeCertificateAndKey,
    // signtool (Windows) with a PFX file.
    Signtool,
};

// What a preset fills in. Paths as the author gives them: relative ones count from the
// project's folder, where the command runs.
struct TPresetInput
{
    QString Certificate;      // the PKCS#12 or PFX file, or the certificate file
    QString Key;              // the private key file; only with a certificate and key
    QString PasswordVariable; // empty for a key without password
    QString TimestampServer;  // empty to sign without a time stamp
};

// Why a preset cannot be filled in as it stands, one reason per field, translated; empty where
// the field is fine.
struct TPresetProblems
{
    QString Certificate;
    QString Key;
    QString PasswordVariable;
    QString TimestampServer;

    bool IsEmpty() const
    {
        return Certificate.isEmpty() && Key.isEmpty() && PasswordVariable.isEmpty() &&
               TimestampServer.isEmpty();
    }
};

// The preset's command, SHA-256 throughout. osslsigncode writes a signed copy that then
// replaces the file and reads the password from its standard input, so that it shows in no
// process list; signtool signs the file where it is.
QString PresetCommand(EPreset preset, const TPresetInput &input);
// Files are looked for from the project folder (the working folder when it is empty).
TPresetProblems PresetProblems(EPreset preset, const TPresetInput &input,
                               const QString &projectFolder);
// Whether the preset uses a separate key file.
bool PresetTakesKey(EPreset preset);
// Whether the preset's tool runs on Windows (cmd.exe) rather than in a POSIX shell.
bool PresetForWindows(EPreset preset);

// A name the shells take for an environment variable: letters, digits and "_", not beginning
// with a digit.
bool IsVariableName(QStringView name);
// How a command of each shell refers to the variable so that the shell, not makensis, puts the
// value in: "$NAME" in /bin/sh, "%NAME%" in cmd.exe.
QString PosixReference(const QString &variable);
QString WindowsReference(const QString &variable);
// Whether the command refers to the variable in either form.
bool RefersTo(const QString &command, const QString &variable);

// The command with its references to one variable made references to another, for a build
// that takes the password from a variable of its own; the rest stays as it is.
QString RenamedVariable(const QString &command, const QString &from, const QString &to);

// Why makensis could not carry the command as it stands, or would run something else than
// what it says, translated; empty when it can.
QString CommandProblem(const QString &command);
// Why the text cannot name the password variable, translated; empty when it can.
QString VariableNameProblem(const QString &variable);

} // namespace Signing

// The reasons why a project's signing definitions cannot be built, one per key that has one, as
// (key, reason) in the order of Key::SetupOptionsKeys; empty when signing is off or all is well.
// A project signs when it has a sign command; the password variable is then checked as a name
// and against the command, which must use it.
QList<std::pair<QString, QString>> SigningProblems(const TNameValueList &definitions);
