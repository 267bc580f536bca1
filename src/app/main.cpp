// Program start: title, translations, the main window, the event loop.

#include "ScriptText.h"
#include "artwork.h"
#include "mainForm.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {

// The language asked for by "--lang X" or "--lang=X", else by LANG; empty when neither says.
QString RequestedLanguage(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--lang") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(QStringLiteral("--lang=")))
            return argument.mid(7);
    }
    return qEnvironmentVariable("LANG");
}

// Loads the program's catalogue for the language from "languages" or "locale" beside the
// executable, and Qt's own one for the standard dialogs. English stays when none is found.
void InstallTranslations(QApplication &app, const QString &language)
{
    if (language.isEmpty())
        return;
    // "de_DE.UTF-8" and "de" alike; QLocale understands both forms.
    const QLocale locale(language.section(u'.', 0, 0).section(u'@', 0, 0));
    const QString programDir = QCoreApplication::applicationDirPath();
    auto *own = new QTranslator(&app);
    for (const QString &folder : {QStringLiteral("languages"), QStringLiteral("locale")}) {
        if (own->load(locale, QStringLiteral("keldocreator"), QStringLiteral("_"),
                      programDir + u'/' + folder)) {
            QCoreApplication::installTranslator(own);
            QLocale::setDefault(locale);
            break;
        }
    }
    auto *qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeldoCreator"));
    QApplication::setApplicationDisplayName(QStringLiteral("KeldoCreator"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations(app, RequestedLanguage(QCoreApplication::arguments()));

    std::unique_ptr<TfrmMain> window;
    try {
        window = std::make_unique<TfrmMain>();
    } catch (const EFileError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QCoreApplication::translate("main", "KeldoCreator cannot start "
                                                                  "without its base template.") +
                                  QStringLiteral("\n\n") + error.Message());
        return 1;
    }
    window->show();
    return QApplication::exec();
}
