/*
 * Packs a link type into the "|"-joined text of a numbered definition, reads it back, and judges
 * whether it can be registered. Protocols picks the numbered keys out of a definition list and
 * hands each non-empty value to the parser, sorted by number. ProtocolProblems judges one link
 * type, field by field, against the others it is given. Both list functions call it with just the
 * entries before the current one, so they agree on which entry is refused. Nothing is remembered
 * between calls.
 */
#include "model/UrlProtocols.h"

#include "model/FileAssociationChecks.h"
#include "model/ProjectVocabulary.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

// The translation context of these texts: the page's protocol group, which shows them, and
// the project's check, which says the same.
class protocol_option
{
    // The argument is the translation context itself, so changing it would leave the existing
    // translations of these texts unfound.
    Q_DECLARE_TR_FUNCTIONS(protocol_option)
};

namespace {

// The length of the "URL:" that the include file puts before the description.
constexpr qsizetype UrlPrefixLength = 4;

} // namespace

namespace SetupOption {

namespace {

const QChar Separator = u'|';

} // namespace

QString ProtocolValue(const TUrlProtocol &protocol)
{
    return QStringList{protocol.Scheme, protocol.Program, Flag::FromBool(protocol.TakeOver),
                       protocol.Description}
        .join(Separator);
}

TUrlProtocol Protocol(const QString &value)
{
    // An empty value still splits into one empty field. "a|p|NO|x|y" gives five, of which the last
    // two are joined again to the description "x|y".
    const QStringList fields = value.split(Separator);
    // A field that the value is too short for reads as empty, so a cut or hand-edited value never
    // indexes past the list.
    const auto field = [&fields](qsizetype i) {
        return i < fields.size() ? fields[i] : QString();
    };
    TUrlProtocol protocol;
    protocol.Scheme = field(0);
    protocol.Program = field(1);
    protocol.TakeOver = Flag::IsYes(field(2));
    // The description is the rest, "|" and all.
    if (fields.size() > 3)
        protocol.Description = fields.mid(3).join(Separator);
    return protocol;
}

// The number is not checked; ProtocolNumber would not recognise a key made with one below 1.
QString ProtocolKey(qsizetype number)
{
    return Key::SETUP_PROTOCOL_ + QString::number(number);
}

std::optional<qsizetype> ProtocolNumber(QStringView key)
{
    if (!key.startsWith(Key::SETUP_PROTOCOL_, Qt::CaseInsensitive))
        return std::nullopt;
    // With nothing after the prefix, or with letters or a number too large there, the conversion
    // reports failure and the key names no protocol.
    const QStringView digits = key.mid(Key::SETUP_PROTOCOL_.size());
    bool ok = false;
    const qsizetype number = digits.toLongLong(&ok);
    // ProtocolKey writes plain digits, so "01" and "+1" are refused; otherwise they would name
    // protocol 1 a second time.
    if (!ok || number < 1 || digits.startsWith(u'0') || digits.startsWith(u'+'))
        return std::nullopt;
    return number;
}

QList<TUrlProtocol> Protocols(const TNameValueList &definitions)
{
    // The number travels with its protocol only until the sorting is done.
    QList<std::pair<qsizetype, TUrlProtocol>> numbered;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        if (const auto number = ProtocolNumber(definitions.Name(i))) {
            const QString value = definitions.ValueAt(i);
            if (!value.isEmpty())
                numbered.append({*number, Protocol(value)});
        }
    }
    // Sorting by number puts 10 after 2, which sorting the keys as text would not. Should a number
    // occur twice, the two keep the order of the definition list.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TUrlProtocol> protocols;
    // The numbers are dropped and gaps close up: keys 1 and 5 end at indexes 0 and 1. A position
    // in the result is therefore not always the number of the key it came from.
    for (auto &[number, protocol] : numbered)
        protocols << std::move(protocol);
    return protocols;
}

// The form is settled before the lists of reserved schemes are searched, so the first rule that is
// broken gives the only reason.
QString SchemeProblem(const QString &scheme)
{
    // What a URL scheme may be made of; nothing of it means anything to the registry path or
    // to NSIS. 32 characters are more than any real scheme needs.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]{0,31}$"));
    if (scheme.isEmpty())
        return protocol_option::tr("Enter the scheme, such as \"myapp\" for links like "
                                   "myapp://....");
    if (!form.match(scheme).hasMatch())
        return protocol_option::tr("\"%1\" is no URL scheme: a letter followed by up to 31 "
                                   "letters, digits, \"+\", \"-\" or \".\", such as \"myapp\", "
                                   "without \"://\".")
            .arg(scheme);
    // Windows and its browsers open these itself; a program that took one over would receive
    // every web address, file or mail link of the machine.
    static const QStringList windowsOwn{
        QStringLiteral("http"),   QStringLiteral("https"),      QStringLiteral("file"),
        QStringLiteral("ftp"),    QStringLiteral("ftps"),       QStringLiteral("mailto"),
        QStringLiteral("news"),   QStringLiteral("nntp"),       QStringLiteral("telnet"),
        QStringLiteral("ldap"),   QStringLiteral("about"),      QStringLiteral("res"),
        QStringLiteral("shell"),  QStringLiteral("javascript"), QStringLiteral("vbscript"),
        QStringLiteral("search"), QStringLiteral("search-ms"),  QStringLiteral("microsoft-edge"),
        QStringLiteral("tel"),    QStringLiteral("callto")};
    // Letter case does not count in a scheme, so "HTTP" is refused like "http".
    if (windowsOwn.contains(scheme, Qt::CaseInsensitive))
        return protocol_option::tr("Windows itself opens \"%1:\" links; choose another scheme.")
            .arg(scheme);
    // Microsoft keeps the "ms-" schemes for Windows and its own programs (ms-settings,
    // ms-windows-store, ms-word, ...).
    if (scheme.startsWith(QStringLiteral("ms-"), Qt::CaseInsensitive))
        return protocol_option::tr("Schemes beginning with \"ms-\" belong to Windows and "
                                   "Microsoft's programs; choose another scheme.");
    return {};
}

} // namespace SetupOption

using SetupOption::TUrlProtocol;

// The others must not include the protocol itself, or it would be reported as its own duplicate.
// The three fields are judged independently, so one call can give up to three reasons.
TProtocolProblems ProtocolProblems(const TUrlProtocol &protocol,
                                   const QSet<QString> &installedPaths,
                                   const QList<TUrlProtocol> &others,
                                   const ValueCheck::TScriptNames &names)
{
    TProtocolProblems problems;
    problems.Scheme = SetupOption::SchemeProblem(protocol.Scheme);
    // Duplicates are looked for only once the scheme itself passes; two rows still empty are each
    // told to enter a scheme, not that they clash.
    if (problems.Scheme.isEmpty()) {
        const auto same = std::find_if(others.cbegin(), others.cend(), [&](const auto &other) {
            return other.Scheme.compare(protocol.Scheme, Qt::CaseInsensitive) == 0;
        });
        if (same != others.cend())
            problems.Scheme =
                protocol_option::tr("Another link type takes \"%1\" already.").arg(same->Scheme);
    }
    // The length is tested here first because LineValueProblem knows nothing of the prefix: a
    // description of MaxLength - 3 characters would pass there, yet be one too long with "URL:"
    // before it.
    if (protocol.Description.isEmpty())
        problems.Description =
            protocol_option::tr("Enter the description Windows shows for these links.");
    else if (protocol.Description.size() + UrlPrefixLength > ValueCheck::MaxLength)
        problems.Description =
            protocol_option::tr("The description is %1 characters long; after the \"URL:\" "
                                "that Windows puts before it, NSIS takes at most %2.")
                .arg(protocol.Description.size())
                .arg(ValueCheck::MaxLength - UrlPrefixLength);
    else
        problems.Description = ValueCheck::LineValueProblem(protocol.Description, names);
    // The "|" is tested before the lookup, since even a path that is installed cannot be stored
    // with one. The lookup itself is exact, letter case included.
    if (protocol.Program.isEmpty())
        problems.Program = protocol_option::tr("Choose the program that opens these links; it "
                                               "must be one of the install files.");
    else if (protocol.Program.contains(u'|'))
        problems.Program = protocol_option::tr("\"%1\" holds \"|\", which separates the parts "
                                               "of a link type; rename the file.")
                               .arg(protocol.Program);
    else if (!installedPaths.contains(protocol.Program))
        problems.Program = SetupOption::NotAnInstallFile(protocol.Program);
    return problems;
}

namespace SetupOption {

QStringList ProtocolListProblems(const QList<TUrlProtocol> &protocols,
                                 const QSet<QString> &installedPaths,
                                 const ValueCheck::TScriptNames &names)
{
    QStringList lines;
    for (qsizetype i = 0; i < protocols.size(); ++i) {
        const TUrlProtocol &protocol = protocols[i];
        // Only the entries before this one are passed as the others. Of "myapp", "other" and
        // "MyApp", the third alone is refused, and correcting it clears the list.
        const TProtocolProblems problems =
            ProtocolProblems(protocol, installedPaths, protocols.mid(0, i), names);
        if (problems.IsEmpty())
            continue;
        // Numbers shown to the user count from 1 and follow the position in the list.
        const QString name =
            protocol.Scheme.isEmpty()
                ? protocol_option::tr("Link type %1").arg(i + 1)
                : protocol_option::tr("Link type %1 (%2)").arg(i + 1).arg(protocol.Scheme);
        for (const auto &[field, problem] :
             {std::pair{protocol_option::tr("scheme"), problems.Scheme},
              std::pair{protocol_option::tr("description"), problems.Description},
              std::pair{protocol_option::tr("program"), problems.Program}}) {
            // All three texts go into one arg call, so a "%1" inside a quoted path or scheme is
            // not taken for a place to fill.
            if (!problem.isEmpty())
                lines << protocol_option::tr("%1, %2: %3").arg(name, field, problem);
        }
    }
    return lines;
}

// Stops at the first refusal, by the same rule as ProtocolListProblems; it returns -1 exactly when
// that function returns no lines.
qsizetype FirstRefusedProtocol(const QList<TUrlProtocol> &protocols,
                               const QSet<QString> &installedPaths,
                               const ValueCheck::TScriptNames &names)
{
    for (qsizetype i = 0; i < protocols.size(); ++i) {
        if (!ProtocolProblems(protocols[i], installedPaths, protocols.mid(0, i), names).IsEmpty())
            return i;
    }
    return -1;
}

} // namespace SetupOption
