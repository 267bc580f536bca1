/*
 * Names the things planted in the template prefix and recognises them again in snapshot entries.
 * RegistryFile and SharedFolders say what to plant; IsCanary tests an entry against the same
 * constants and derives its folder patterns from SharedFolders, so a folder added there is
 * recognised without further work.
 */
#include "sandbox/Canaries.h"

#include <QRegularExpression>

#include <algorithm>

namespace Canary {

namespace {

const QString TextKey = QStringLiteral("HKLM\\Software\\Classes\\.txt");
const QString ProgIdKey = QStringLiteral("HKLM\\Software\\Classes\\") + TextProgId;

// The separator is added before the prefix test so that a sibling does not match: C:\KeldoCanary2
// is not below C:\KeldoCanary.
bool Below(const QString &path, const QString &key)
{
    return path.compare(key, Qt::CaseInsensitive) == 0 ||
           path.startsWith(key + u'\\', Qt::CaseInsensitive);
}

} // namespace

QByteArray RegistryFile()
{
    // regedit doubles backslashes and quotes inside data, as in wine's own files.
    const auto quoted = [](QString text) -> QString {
        // Backslashes must be doubled first; done second, the ones that escape the quotes would be
        // doubled as well. So a\b"c becomes "a\\b\"c".
        return u'"' +
               text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
               u'"';
    };
    const QString command = u'"' + Viewer + QStringLiteral("\" \"%1\"");
    const QString text =
        QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@=") + quoted(TextProgId) +
        QStringLiteral("\r\n\r\n[HKEY_CLASSES_ROOT\\") + TextProgId +
        QStringLiteral("\\shell\\open\\command]\r\n@=") + quoted(command) +
        QStringLiteral("\r\n\r\n[HKEY_CURRENT_USER\\Software\\KeldoCanary]\r\n") +
        quoted(OtherValueName) + u'=' + quoted(OtherValueData) + QStringLiteral("\r\n");
    return text.toLatin1();
}

QStringList SharedFolders()
{
    return {QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp"),
            QStringLiteral("C:\\users\\*\\AppData\\Roaming\\Microsoft\\Windows\\Start "
                           "Menu\\Programs\\StartUp"),
            QStringLiteral("C:\\users\\Public\\Documents")};
}

bool IsCanary(const TPrefixEntry &entry)
{
    // Of the .txt key only the key itself and its default value count; a named value that a setup
    // adds there is not a canary.
    if (entry.IsRegistry())
        return Below(entry.Path, ProgIdKey) || Below(entry.Path, OtherKey) ||
               (entry.Path.compare(TextKey, Qt::CaseInsensitive) == 0 &&
                (entry.Kind == TPrefixEntry::TKind::Key || entry.Value.Name.isEmpty()));
    if (Below(entry.Path, ViewerFolder))
        return true;
    if (entry.Kind != TPrefixEntry::TKind::Folder)
        return false;
    static const QList<QRegularExpression> folders = [] {
        QList<QRegularExpression> patterns;
        for (const QString &folder : SharedFolders()) {
            QStringList parts = folder.split(u'*');
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            // Each "*" becomes one or more characters other than a backslash, so it stands for
            // exactly one folder name. The pattern is anchored, so what lies inside a shared
            // folder does not match.
            patterns << QRegularExpression(
                QRegularExpression::anchoredPattern(parts.join(QStringLiteral("[^\\\\]+"))),
                QRegularExpression::CaseInsensitiveOption);
        }
        return patterns;
    }();
    return std::any_of(folders.begin(), folders.end(), [&](const QRegularExpression &pattern) {
        return pattern.match(entry.Path).hasMatch();
    });
}

} // namespace Canary
