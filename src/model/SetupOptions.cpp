/*
 * Turns setup options between the text a project's definitions hold and the values the program
 * works with, and checks what a user enters for them. Languages are a blank-separated list and an
 * association is one string of fields joined by a bar; each has a writer and a reader that must
 * agree on the form. Associations are spread over numbered keys, so reading them goes from key to
 * number to parsed value and then into number order. UsesSetupOptions builds on that reading to
 * tell whether a project has any such option set. The checks return a translated message, or an
 * empty string when there is nothing to report. Nothing here keeps state between calls beyond
 * constant tables.
 */
#include "model/SetupOptions.h"

#include "model/Prerequisites.h"
#include "model/ProjectVocabulary.h"
#include "model/UrlProtocols.h"
#include "model/ValueChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

// The translation context of this unit's texts.
class SetupOptions
{
    // Gives the class a static tr(), which the free functions below call as SetupOptions::tr. The
    // language names are marked under another context, setup_options, so the two sets of texts are
    // looked up apart.
    Q_DECLARE_TR_FUNCTIONS(SetupOptions)
};

namespace SetupOption {

namespace {
// Shared by AssociationValue and Association. Projects are saved with it, so another character
// would leave existing values unsplit.
const QChar Separator = u'|';
}

// The position in this list is the rank OrderedLanguages sorts by, so moving an entry changes the
// order in which projects are saved. A changed spelling makes the name already stored in a project
// an unknown one.
const QStringList &ModernUiLanguages()
{
    // Marked for the catalogue: the window shows each in its own language (context
    // setup_options), while the project stores the name as NSIS spells it.
    static const QStringList languages{
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Afrikaans")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Albanian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Arabic")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Armenian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Asturian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Basque")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Belarusian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Bosnian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Breton")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Bulgarian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Catalan")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Corsican")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Croatian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Czech")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Danish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Dutch")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "English")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Esperanto")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Estonian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Farsi")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Finnish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "French")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Galician")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Georgian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "German")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Greek")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Hebrew")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Hindi")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Hungarian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Icelandic")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Indonesian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Irish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Italian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Japanese")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Korean")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Kurdish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Latvian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Lithuanian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Luxembourgish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Macedonian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Malay")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Mongolian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Norwegian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "NorwegianNynorsk")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Pashto")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Polish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Portuguese")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "PortugueseBR")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Romanian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Russian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "ScotsGaelic")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Serbian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "SerbianLatin")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "SimpChinese")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Slovak")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Slovenian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Spanish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "SpanishInternational")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Swedish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Tatar")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Thai")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "TradChinese")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Turkish")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Ukrainian")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Uzbek")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Vietnamese")),
        QStringLiteral(QT_TRANSLATE_NOOP("setup_options", "Welsh"))};
    return languages;
}

// Empty parts are skipped, so doubled or trailing blanks give no empty names, and a value of
// blanks alone counts as empty. Names are neither checked against the known list nor freed of
// duplicates here.
QStringList Languages(const QString &value)
{
    const QStringList names = value.split(u' ', Qt::SkipEmptyParts);
    return names.isEmpty() ? QStringList{DefaultLanguage} : names;
}

// Works on a copy. For example Xyz, German, English, German, Abc becomes English, German, Xyz,
// Abc.
QStringList OrderedLanguages(const QStringList &languages)
{
    QStringList ordered = languages;
    ordered.removeDuplicates();
    const QStringList &known = ModernUiLanguages();
    // Every unknown name gets the same rank, one past the last known index. They therefore compare
    // as equal, and the stable sort is what keeps them in the order they came in.
    const auto rank = [&known](const QString &name) {
        const qsizetype at = known.indexOf(name);
        return at < 0 ? known.size() : at;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return ordered;
}

// The counterpart of Languages, which reads the empty value back as English. An empty list is
// written the same way, so it comes back as English too. The blank can separate the names because
// no Modern UI name contains one. The order is kept as given; callers wanting a fixed one go
// through OrderedLanguages first.
QString LanguagesValue(const QStringList &languages)
{
    if (languages.isEmpty() || languages == QStringList{DefaultLanguage})
        return {};
    return languages.join(u' ');
}

// All five fields are written even when empty, since Association finds them by position. Without
// an icon the value has two bars in a row after the program, as in ".abc|$INSTDIR\app.exe||" and
// so on.
QString AssociationValue(const TFileAssociation &association)
{
    return QStringList{association.Extension, association.Program, association.Icon,
                       Flag::FromBool(association.TakeOver), association.Description}
        .join(Separator);
}

// Accepts any text and checks nothing: surplus bars go to the description and missing fields come
// out empty. With the fields .abc, app.exe, an empty icon, NO, a and b, the parts from index 4 on
// are joined again to the description "a|b".
TFileAssociation Association(const QString &value)
{
    TFileAssociation association;
    const QStringList fields = value.split(Separator);
    // A value cut short has fewer parts than five, and indexing past the end of a QStringList is
    // not allowed.
    const auto field = [&fields](qsizetype i) {
        return i < fields.size() ? fields[i] : QString();
    };
    association.Extension = field(0);
    association.Program = field(1);
    association.Icon = field(2);
    association.TakeOver = Flag::IsYes(field(3));
    // The description is the rest, "|" and all.
    if (fields.size() > 4)
        association.Description = fields.mid(4).join(Separator);
    return association;
}

QString AssociationKey(qsizetype number)
{
    return Key::SETUP_ASSOCIATION_ + QString::number(number);
}

// Each number has a single spelling after the prefix, so "2" is taken while "02", "+2", "0" and
// "-2" are not. Without that, two different keys could stand for the same entry.
std::optional<qsizetype> KeyNumber(QStringView key, const QString &prefix)
{
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = key.mid(prefix.size());
    bool ok = false;
    const qsizetype number = digits.toLongLong(&ok);
    // The conversion itself would accept a plus sign and leading zeros, hence the tests on the
    // text. It clears ok for an empty rest, for letters and for a number too large to hold.
    if (!ok || number < 1 || digits.startsWith(u'0') || digits.startsWith(u'+'))
        return std::nullopt;
    return number;
}

std::optional<qsizetype> AssociationNumber(QStringView key)
{
    return KeyNumber(key, Key::SETUP_ASSOCIATION_);
}

// Gaps in the numbering do no harm, and an association with an empty value is left out. The
// numbers are dropped at the end, so an index in the result is not the number in the key: keys 10,
// 2 and an empty 3 give a list of two, with 2 at index 0 and 10 at index 1.
QList<TFileAssociation> Associations(const TNameValueList &definitions)
{
    QList<std::pair<qsizetype, TFileAssociation>> numbered;
    for (qsizetype i = 0; i < definitions.Count(); ++i) {
        const QString name = definitions.Name(i);
        if (const auto number = AssociationNumber(name)) {
            const QString value = definitions.ValueAt(i);
            if (!value.isEmpty())
                numbered.append({*number, Association(value)});
        }
    }
    // Sorts by the number and not by the key's text, which would put 10 before 2. Entries with
    // equal numbers stay in definition order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TFileAssociation> associations;
    for (auto &[number, association] : numbered)
        associations << std::move(association);
    return associations;
}

bool UsesSetupOptions(const TNameValueList &definitions)
{
    return UsesSetupOptions(definitions, Associations(definitions));
}

// Associations, protocols and prerequisites are asked for through their own readers, the other
// options by key. The test is for any non-empty text, so a default that is spelled out counts as
// set.
bool UsesSetupOptions(const TNameValueList &definitions,
                      const QList<TFileAssociation> &associations)
{
    if (!associations.isEmpty() || !Protocols(definitions).isEmpty() ||
        !Prerequisites(definitions).isEmpty())
        return true;
    for (const QString &key : Key::SetupOptionsKeys) {
        // Build options are passed over before their value is looked at, so a project that sets
        // nothing else still gives false.
        if (!Key::BuildOptionsKeys.contains(key) && !definitions.Value(key).isEmpty())
            return true;
    }
    return false;
}

// Keeps only ASCII letters and digits of the name, in their own case, and appends the extension
// with its dot unchanged: "Café 2" with ".abc" gives "Caf2.abc".
QString ProgId(const QString &softwareName, const QString &extension)
{
    QString id;
    for (const QChar c : softwareName) {
        // isLetterOrNumber alone is true for letters of every script, so the limit of 0x80 is what
        // confines the result to ASCII.
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            id += c;
    }
    // A name written wholly in another script, or in punctuation, leaves nothing; the fixed word
    // keeps the result from starting with the dot.
    if (id.isEmpty())
        id = QStringLiteral("Program");
    return id + extension;
}

// The tests run from general to particular, and the first that fails gives the message. A double
// extension such as ".tar.gz" fails the form because of its second dot.
QString ExtensionProblem(const QString &extension)
{
    // Letters, digits, "_" and "-" after one dot: what a file type needs and nothing that the
    // registry path or the shell would read otherwise.
    static const QRegularExpression form(QStringLiteral("^\\.[A-Za-z0-9_-]{1,32}$"));
    if (extension.isEmpty())
        return SetupOptions::tr("Enter the extension, such as \".abc\".");
    if (!form.match(extension).hasMatch())
        return SetupOptions::tr("\"%1\" is no file extension: a dot followed by up to 32 "
                                "letters, digits, \"_\" or \"-\", such as \".abc\".")
            .arg(extension);
    // Windows starts programs and links through these; taking one over breaks the machine.
    static const QStringList windowsOwn{QStringLiteral(".exe"), QStringLiteral(".com"),
                                        QStringLiteral(".bat"), QStringLiteral(".cmd"),
                                        QStringLiteral(".lnk"), QStringLiteral(".dll"),
                                        QStringLiteral(".msi"), QStringLiteral(".sys"),
                                        QStringLiteral(".scr"), QStringLiteral(".pif")};
    // Compared without regard to case, as Windows treats extensions, so ".EXE" is refused like
    // ".exe".
    if (windowsOwn.contains(extension, Qt::CaseInsensitive))
        return SetupOptions::tr("Windows itself opens \"%1\" files; choose another extension.")
            .arg(extension);
    return {};
}

// Looks at the header and the file's length only; the image entries and the pictures themselves
// are not read. A folder or a missing file is reported before opening is tried, so the system's
// error text appears only for a file that exists.
QString IconFileProblem(const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile())
        return SetupOptions::tr("There is no file \"%1\".").arg(shown);
    if (!file.open(QIODevice::ReadOnly))
        return SetupOptions::tr("\"%1\" cannot be read: %2").arg(shown, file.errorString());
    // An icon file begins with a zero word, the type 1 and the number of its images; each
    // image has a 16-byte entry after that.
    const QByteArray head = file.read(6);
    // Reads a 16-bit number with the low byte first: the bytes 01 00 give 1. The cast to uchar
    // keeps a byte of 0x80 or more from turning negative where char is signed.
    const auto word = [&head](int at) {
        return uchar(head[at]) | uchar(head[at + 1]) << 8;
    };
    // The length test must stay first, because word() reads up to index 5 and a shorter file would
    // put it out of range. The last condition wants room for every entry announced: two images
    // need at least 6 + 16 * 2 = 38 bytes.
    const bool icon = head.size() == 6 && word(0) == 0 && word(2) == 1 && word(4) > 0 &&
                      file.size() >= 6 + 16 * word(4);
    if (!icon)
        return SetupOptions::tr("\"%1\" is not an icon file (.ico).").arg(shown);
    return {};
}

} // namespace SetupOption
