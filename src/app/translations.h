#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language asked for by "--lang X" or "--lang=X" among the arguments, else by the LANG
// environment variable; empty when neither says.
QString RequestedLanguage(const QStringList &arguments);

// Installs the program's catalogue for the language from the folder "languages" or "locale"
// beside the executable, and Qt's own catalogue for the standard dialogs. Returns whether the
// program's catalogue was found; English stays otherwise.
bool InstallTranslations(QCoreApplication &app, const QString &language);
