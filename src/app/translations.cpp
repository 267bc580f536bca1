/*
 * Turns a language request into installed translators: the arguments decide first, then the
 * environment, and the resulting name selects the catalogues. The program's own catalogue decides
 * whether Qt's is tried at all.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString RequestedLanguage(const QStringList &arguments)
{
    // Index 0 is the program's name. A final "--lang" without a value is passed over, so LANG
    // still decides.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--lang") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(QStringLiteral("--lang=")))
            return argument.mid(7);
    }
    return qEnvironmentVariable("LANG");
}

bool InstallTranslations(QCoreApplication &app, const QString &language)
{
    if (language.isEmpty())
        return false;
    // "de_DE.UTF-8", "de_DE@euro" and "de" alike.
    const QLocale locale(language.section(u'.', 0, 0).section(u'@', 0, 0));
    const QString programDir = QCoreApplication::applicationDirPath();
    bool found = false;
    auto *own = new QTranslator(&app);
    for (const QString &folder : {QStringLiteral("languages"), QStringLiteral("locale")}) {
        if (own->load(locale, QStringLiteral("keldocreator"), QStringLiteral("_"),
                      programDir + u'/' + folder)) {
            QCoreApplication::installTranslator(own);
            found = true;
            break;
        }
    }
    if (!found) {
        delete own;
        return false;
    }
    // A missing Qt catalogue leaves the result true, since the program's own texts are already
    // translated by then.
    auto *qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}
