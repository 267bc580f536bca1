#pragma once

// What a value must be to go into one line of an annotated script. Every step refuses a value
// that fails here, with the reason on its page, so that whatever a step accepts compiles and
// reads back unchanged.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace ValueCheck {

// NSIS cuts every string at run time to 1,024 characters with its terminating zero; a longer
// value would install something else than the author typed. The longest script line the
// writer can build from values of this length stays well below makensis's line limit.
constexpr qsizetype MaxLength = 1023;

// Why the value cannot stand in a single script line, translated; empty when it can. Refused:
// line breaks and other control characters, the section marker text, values longer than
// MaxLength, a "$\" at the end (NSIS reads it with the closing quote as an escaped quote) and a
// "$" that begins no variable, definition, language string or escape ("$$" is a dollar sign).
QString LineValueProblem(const QString &value);

// The same for a path on the author's machine, in which makensis takes "$" literally: control
// characters, the marker text, the length and a double quote are refused.
QString SourcePathProblem(const QString &path);

// Why the value cannot be a name for a file or folder on Windows: the line value rules, plus
// empty, "." and "..", a trailing dot or blank, and any of \ / : * ? " < > |.
QString FileNameProblem(const QString &name);

// Why the software name cannot be used: it becomes a folder, a file and a registry key name,
// and NSIS reads it in all of them, so a "$" is refused as well. Empty when it can.
QString SoftwareNameProblem(const QString &name);

// Why the text is not a folder on the target machine that the installer can create and the
// uninstaller can name: it must begin with an NSIS path variable that names a folder (such as
// $INSTDIR, $PROGRAMFILES or $SMPROGRAMS; any letter case) or a drive ("C:"), or with the
// placeholder "%selected%", followed by sub-folders that are valid Windows names. A sub-folder
// may be a reference to a definition such as ${GEN_SOFTWARE}. Empty when it is one. Give it
// the normalised form.
QString TargetFolderProblem(const QString &folder);

// The folder with separators made backslashes, doubled ones made single and a trailing one
// removed, so that the same folder is always written the same way.
QString NormalisedTargetFolder(const QString &folder);

// The NSIS variables that name a folder on the target machine, upper case.
const QStringList &FolderVariables();

} // namespace ValueCheck
