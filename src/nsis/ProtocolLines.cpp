/*
 * Turns each URL protocol into one macro line with quoted fields, in the list's order, for
 * registering and for removing.
 */
#include "nsis/ProtocolLines.h"

#include "model/ProjectVocabulary.h"
#include "nsis/ScriptLines.h"

namespace ScriptLines {

QStringList ProtocolWrites(const AUrlProtocols &protocols)
{
    // Without this return, an empty list would still yield the closing KELDO_ASSOCIATIONS_CHANGED
    // line.
    if (protocols.isEmpty())
        return {};
    QStringList lines;
    for (const SetupOption::TUrlProtocol &protocol : protocols)
        lines << QStringLiteral("!insertmacro KELDO_PROTOCOL ") + Quoted(protocol.Scheme) + u' ' +
                     Quoted(protocol.Description) + u' ' + Quoted(protocol.Program) + u' ' +
                     Flag::FromBool(protocol.TakeOver);
    lines << QStringLiteral("!insertmacro KELDO_ASSOCIATIONS_CHANGED");
    return lines;
}

QStringList ProtocolRemovals(const AUrlProtocols &protocols)
{
    QStringList lines;
    // No change notice is added here: RegistryRemovals writes one after KELDO_REMOVE_CREATED if
    // these lines or the associations' are not empty.
    for (const SetupOption::TUrlProtocol &protocol : protocols)
        lines << QStringLiteral("!insertmacro KELDO_REMOVE_PROTOCOL ") + Quoted(protocol.Scheme) +
                     u' ' + Quoted(protocol.Program);
    return lines;
}

} // namespace ScriptLines
