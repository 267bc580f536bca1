#pragma once

// What a value must be to go into one line of an annotated script. Every step refuses a value
// that fails here, with the reason on its page, so that whatever a step accepts compiles and
// reads back unchanged.

#include "model/ScriptNames.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace ValueCheck {

// What the checks know of the project a value belongs to: the names its script has, and its
// definitions, from which the software name, the install mode and the platform follow. The
// default is a project not known: every name the program's scripts may have, no definitions.
struct TContext
{
    TScriptNames Names = ProgramNames();
    TNameValueList Definitions;
};
// The context of a project with these definitions.
TContext ContextOf(const TNameValueList &definitions);

// NSIS cuts every string at run time to 1,024 characters with its terminating zero; a longer
// value would install something else than the author typed. The longest script line the
// writer can build from values of this length stays well below makensis's line limit.
constexpr qsizetype MaxLength = 1023;

// Why the value cannot stand in a single script line, translated; empty when it can. Refused:
// line breaks and other control characters, the section marker text, values longer than
// MaxLength, a "$\" at the end (NSIS reads it with the closing quote as an escaped quote) and a
// "$" that begins no variable, definition, language string or escape ("$$" is a dollar sign).
// Definitions, language strings and the include file's variables count only when the names
// have them.
QString LineValueProblem(const QString &value, const TScriptNames &names = ProgramNames());

// The rules of a script line without those of "$", for text that the writer stores exactly as
// typed (the strings of a multi-string value): control characters, the marker text, the length.
QString PlainTextProblem(const QString &value);

// The same for a path on the author's machine, in which makensis takes "$" literally: control
// characters, the marker text, the length and a double quote are refused.
QString SourcePathProblem(const QString &path);

// Why makensis, which reads a file on the author's machine while it builds (a licence, an
// information text, an icon), would look for another file than this one: it reads "${NAME}" in
// the path as a definition, "$%NAME%" as an environment variable and "$\" as an escape, and a
// backslash as a folder separator on every system. Any other "$" it takes as it stands. Also the
// rules of SourcePathProblem. Empty when the path is read as it stands.
QString LocalFileProblem(const QString &path);

// Why makensis could not make a licence or information page of the file (a path as the file
// system takes it): it must exist, be a file and not a folder, be readable, and be text in a
// form makensis converts: UTF-16 with a byte order mark, or text without NUL bytes, which
// makensis reads as UTF-8 (as the ANSI code page on Windows). Translated; empty when it can.
QString TextFileProblem(const QString &file);

// Why the setup cannot be written to this file: its folder must exist, be a folder and take a
// new file, and the file itself must not be a folder. Translated; empty when it can be written.
QString OutputFileProblem(const QString &file);

// The definitions that a source path refers to as ${NAME} and the names do not have, as written;
// makensis would look for a file of that name.
QStringList UnknownDefinitions(const QString &text, const TScriptNames &names);

// Why the text cannot be the name of a file or folder on Windows: empty, "." and "..", control
// characters, any of \ / : * ? " < > |, a dot or blank at the end (Windows drops it), or a
// device name such as CON or LPT1, with or without an extension.
QString WindowsNameProblem(QStringView name);

// Why the value cannot be a name for a file or folder that the script names: the line value
// rules and the Windows name rules.
QString FileNameProblem(const QString &name, const TScriptNames &names = ProgramNames());

// Why the software name cannot be used: it becomes a folder, a file and a registry key name,
// and NSIS reads it in all of them, so a "$" is refused as well. Empty when it can.
QString SoftwareNameProblem(const QString &name);

// Why the text is not a folder on the target machine that the installer can create and the
// uninstaller can name: it must begin with an NSIS path variable that names a folder (such as
// $INSTDIR, $PROGRAMFILES or $SMPROGRAMS; any letter case) or a drive ("C:"), or with the
// placeholder "%selected%", followed by sub-folders that are valid Windows names. A sub-folder
// may be a reference to a definition such as ${GEN_SOFTWARE} that the names have. Empty when it
// is one. Give it the normalised form.
QString TargetFolderProblem(const QString &folder, const TScriptNames &names = ProgramNames());

// Why the text is not a registry key the installer can write below a root key: the line value
// rules, no empty level (a backslash at either end or two in a row; "\" alone names the root
// key), no line break or tab escape ($\r, $\n, $\t) and no level longer than the registry
// takes. An empty key is the caller's to judge.
QString RegistryKeyProblem(const QString &key, const TScriptNames &names = ProgramNames());

// The folder with separators made backslashes, doubled ones made single and a trailing one
// removed, so that the same folder is always written the same way.
QString NormalisedTargetFolder(const QString &folder);

// The NSIS variables that name a folder on the target machine, upper case.
const QStringList &FolderVariables();

} // namespace ValueCheck
