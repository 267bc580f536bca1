#pragma once

// The folder the setup adds to PATH (SETUP_PATH): what it may be, and which folders the page
// offers. The page and the windowless check both ask here, so that they refuse the same.

#include "model/ScriptNames.h"

#include <QString>
#include <QStringList>

namespace PathOption {

// Why the folder cannot go on PATH, translated; empty when it can, and for the empty value,
// which leaves PATH alone. It must be $INSTDIR or a folder below it, written out (no
// definition, no variable after $INSTDIR), in the normalised form, a script value, and hold
// neither ";" (PATH's separator) nor "%" (an environment variable in PATH), wildcards or "..".
QString FolderProblem(const QString &folder,
                      const ValueCheck::TScriptNames &names = ValueCheck::ProgramNames());

// $INSTDIR, then the folder of each installed path below it, each once and in list order;
// folders that FolderProblem refuses are not offered.
QStringList FolderChoices(const QStringList &installedPaths,
                          const ValueCheck::TScriptNames &names = ValueCheck::ProgramNames());

} // namespace PathOption
