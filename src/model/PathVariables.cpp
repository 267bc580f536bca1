/*
 * Builds a fresh list of target folders as NAME=VALUE lines on each call: the path variables with
 * their translated descriptions first, then the drive letters with empty descriptions.
 */
#include "model/PathVariables.h"

#include <QCoreApplication>

// The translation context of these texts: the Files page, which shows them.
class files
{
    // The macro gives the class a static tr() whose context is the class name, so renaming the
    // class would cut these texts off from their translations.
    Q_DECLARE_TR_FUNCTIONS(files)
};

TNameValueList PathVariable::Offered()
{
    // The table's order is the order of the list. The second argument of tr() is a disambiguation
    // that belongs to the lookup of the translation: changing it loses the translated text.
    const std::pair<const char *, QString> variables[] = {
        {"$INSTDIR",
         files::tr("The path chosen by the user during installation.", "files.rspvinstdir")},
        {"$WINDIR", files::tr("The Windows directory.", "files.rspvwindir")},
        {"$SMPROGRAMS", files::tr("The program folder in Start menu.", "files.rspvsmprograms")},
        {"$DESKTOP", files::tr("The current user's desktop folder.", "files.rspvdesktop")},
        {"$PROFILE", files::tr("The curent user's profile folder.", "files.rspvprofile")},
        {"$SENDTO", files::tr("\"Send to\" in Explorer context menu.", "files.rspvsendto")},
        {"$RECENT", files::tr("The current user's recently used files.", "files.rspvrecent")},
        {"$PROGRAMFILES", files::tr("The program files dir.", "files.rspvprogramfiles")},
        {"$APPDATA", files::tr("\"Application Data\" folder.", "files.rspvappdata")},
        {"$FAVORITES", files::tr("The current user's favorites.", "files.rspvfavorites")},
        {"$MUSIC", files::tr("The current user's \"Music\" folder.", "files.rspvmusic")},
        {"$PICTURES", files::tr("The current user's \"Pictures\" folder.", "files.rspvpictures")},
        {"$VIDEOS", files::tr("The current user's \"Videos\" folder.", "files.rspvvideos")},
        {"$SMSTARTUP", files::tr("The startup directory in Start menu.", "files.rspvsmstartup")},
        // A setup is a 32-bit program: without these, a 64-bit program's shared files would
        // land in the 32-bit places.
        {"$PROGRAMFILES64", files::tr("The 64-bit program files folder, for a 64-bit program.",
                                      "files.rspvprogramfiles64")},
        {"$COMMONFILES",
         files::tr("The common files folder of 32-bit programs.", "files.rspvcommonfiles")},
        {"$COMMONFILES64",
         files::tr("The common files folder of 64-bit programs.", "files.rspvcommonfiles64")}};
    TNameValueList offered;
    // No variable name holds "=", so the one added here is where the line splits, and a
    // description may hold further ones.
    for (const auto &[name, description] : variables)
        offered.Append(QString::fromLatin1(name) + u'=' + description);
    // The "=" at the end is needed although nothing follows it: "C:=" has the name "C:", while a
    // bare "C:" would be a line without a name.
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        offered.Append(QChar(drive) + QStringLiteral(":="));
    return offered;
}
