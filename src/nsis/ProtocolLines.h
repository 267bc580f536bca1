#pragma once

// The script lines that register the project's links that open the program (URL protocols)
// and those that undo them.

#include "model/UrlProtocols.h"

#include <QStringList>

namespace ScriptLines {

using AUrlProtocols = QList<SetupOption::TUrlProtocol>;
// In the installation's registry block: each protocol, then a word to Explorer.
QStringList ProtocolWrites(const AUrlProtocols &protocols);
// In the uninstallation's, among what only the owner of the shared places removes.
QStringList ProtocolRemovals(const AUrlProtocols &protocols);

} // namespace ScriptLines
