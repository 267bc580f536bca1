#pragma once

// What a value must be to go into one line of an annotated script. Every step refuses a value
// that fails here, with the reason on its page, so that whatever a step accepts compiles and
// reads back unchanged.

#include <QCoreApplication>
#include <QString>

namespace ValueCheck {

// NSIS cuts every string at run time to 1,024 characters with its terminating zero; a longer
// value would install something else than the author typed. The longest script line the
// writer can build from values of this length stays well below makensis's line limit.
constexpr qsizetype MaxLength = 1023;

// Why the value cannot stand in a single script line, translated; empty when it can. Refused:
// line breaks and other control characters, the section marker text, a "$" right before a
// double quote or a "$\" at the end (NSIS reads both as an escaped quote) and values longer
// than MaxLength.
QString LineValueProblem(const QString &value);

// Why the value cannot be a name for a file or folder on Windows: the line value rules, plus
// empty, "." and "..", a trailing dot or blank, and any of \ / : * ? " < > |.
QString FileNameProblem(const QString &name);

} // namespace ValueCheck
