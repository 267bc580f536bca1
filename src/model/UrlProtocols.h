#pragma once

// The links that open the installed program (URL protocols such as "myapp://"): how each is
// held in a numbered definition, and whether it can be registered as it stands.

#include "model/NameValueList.h"
#include "model/ValueChecks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace SetupOption {

// A URL scheme that Windows hands to the installed program.
struct TUrlProtocol
{
    QString Scheme;        // without its colon: "myapp"
    QString Program;       // an installed path, such as $INSTDIR\app.exe
    bool TakeOver = false; // take the scheme even when another program owns it
    QString Description;   // what Windows calls the protocol, after "URL:"

    bool operator==(const TUrlProtocol &) const = default;
};

// "scheme|program|YES or NO|description": neither a scheme nor a path holds "|", so only the
// description, which comes last, may.
QString ProtocolValue(const TUrlProtocol &protocol);
TUrlProtocol Protocol(const QString &value);
QString ProtocolKey(qsizetype number); // 1-based
// The protocol number of a key, or nothing when the key names no protocol.
std::optional<qsizetype> ProtocolNumber(QStringView key);
// The protocols of a definition list, in their numbering order; an empty value is none.
QList<TUrlProtocol> Protocols(const TNameValueList &definitions);

// Why the text is not a scheme the setup may register, translated; empty when it is.
QString SchemeProblem(const QString &scheme);

} // namespace SetupOption

// Why a protocol cannot be registered as it is, one reason per field; empty where the field is
// fine.
struct TProtocolProblems
{
    QString Scheme;
    QString Description;
    QString Program;

    bool IsEmpty() const { return Scheme.isEmpty() && Description.isEmpty() && Program.isEmpty(); }
};

// The scheme must be one the setup may register and that no other protocol takes (in any
// letter case), the description a line of text whose references the names have, and the
// program one of the installed paths.
TProtocolProblems ProtocolProblems(const SetupOption::TUrlProtocol &protocol,
                                   const QSet<QString> &installedPaths,
                                   const QList<SetupOption::TUrlProtocol> &others,
                                   const ValueCheck::TScriptNames &names);

namespace SetupOption {

// The reasons of every refused protocol of the list, one line each, naming the protocol by its
// number and scheme. Of two protocols of one scheme, the later one is refused.
QStringList ProtocolListProblems(const QList<TUrlProtocol> &protocols,
                                 const QSet<QString> &installedPaths,
                                 const ValueCheck::TScriptNames &names);
// The index of the first refused protocol of the list; -1 when all can be registered.
qsizetype FirstRefusedProtocol(const QList<TUrlProtocol> &protocols,
                               const QSet<QString> &installedPaths,
                               const ValueCheck::TScriptNames &names);

} // namespace SetupOption
