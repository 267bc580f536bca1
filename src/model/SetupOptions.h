#pragma once

// The value forms of the setup options: install modes, compressors, installer languages and
// file associations, how each is held in a definition, and what each must be.

#include "model/NameValueList.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace InstallMode {
// All users is the default and is held as the empty value; the word is read as well.
inline const QString ALL_USERS = QStringLiteral("ALL_USERS");
inline const QString CURRENT_USER = QStringLiteral("CURRENT_USER");
inline const QString ASK = QStringLiteral("ASK");
} // namespace InstallMode

namespace Compression {
// Solid LZMA is the default and is held as the empty value.
inline const QString LZMA = QStringLiteral("lzma");
inline const QString BZIP2 = QStringLiteral("bzip2");
inline const QString ZLIB = QStringLiteral("zlib");
} // namespace Compression

// The Windows versions a setup can require, oldest first; the empty value checks none.
namespace MinimumWindows {
inline const QStringList All{QStringLiteral("7"), QStringLiteral("8.1"), QStringLiteral("10"),
                             QStringLiteral("11")};
} // namespace MinimumWindows

// When the setup writes its log; the empty value writes none.
namespace InstallLog {
inline const QString SWITCH = QStringLiteral("SWITCH");
inline const QString ALWAYS = QStringLiteral("ALWAYS");
} // namespace InstallLog

namespace SetupOption {

// The languages of the Modern UI, by the names its MUI_LANGUAGE takes, in alphabetical order.
const QStringList &ModernUiLanguages();
inline const QString DefaultLanguage = QStringLiteral("English");
// The languages a SETUP_LANGUAGES value names, in its order; English for the empty value.
QStringList Languages(const QString &value);
// Each of the languages once, in the Modern UI's order, so that a project is saved the same from
// every window; names it does not know come last, in their order.
QStringList OrderedLanguages(const QStringList &languages);
// The value for these languages: empty for English alone.
QString LanguagesValue(const QStringList &languages);

// A file type the installed program opens.
struct TFileAssociation
{
    QString Extension;     // with its dot: ".abc"
    QString Program;       // an installed path, such as $INSTDIR\app.exe
    QString Icon;          // an installed path, or empty for the program's own icon
    bool TakeOver = false; // take the extension even when another program owns it
    QString Description;   // what Explorer calls the type

    bool operator==(const TFileAssociation &) const = default;
};

// "extension|program|icon|YES or NO|description": no path holds "|", so only the description,
// which comes last, may.
QString AssociationValue(const TFileAssociation &association);
TFileAssociation Association(const QString &value);
// The number of a numbered key such as SETUP_ASSOCIATION_2 ("2" after the prefix, in any
// letter case, without leading zeros or sign), or nothing when the key has no such number.
std::optional<qsizetype> KeyNumber(QStringView key, const QString &prefix);
QString AssociationKey(qsizetype number); // 1-based
// The association number of a key, or nothing when the key names no association.
std::optional<qsizetype> AssociationNumber(QStringView key);
// The associations of a definition list, in their numbering order.
QList<TFileAssociation> Associations(const TNameValueList &definitions);

// Whether any setup option differs from its default: only then does the script get the lines
// that carry them, so that a project without any is written exactly as before. The options of
// how the setup is built (Key::BuildOptionsKeys) do not count: they need none of those lines.
bool UsesSetupOptions(const TNameValueList &definitions);
// The same for a caller that has read the associations already.
bool UsesSetupOptions(const TNameValueList &definitions,
                      const QList<TFileAssociation> &associations);

// The registry class name the installer registers for an extension: the software name's
// letters and digits, a dot and the extension's.
QString ProgId(const QString &softwareName, const QString &extension);

// Why the text is not an extension an association can register, translated; empty when it is.
QString ExtensionProblem(const QString &extension);
// Why the file is not a Windows icon file, translated; empty when it is one.
QString IconFileProblem(const QString &fileName);

} // namespace SetupOption
