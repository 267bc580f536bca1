#pragma once

// The names a value may refer to in a project's script: definitions as ${NAME}, language strings
// as $(NAME) and the include file's own variables as $NAME. makensis leaves a definition or
// language string it does not know in the text with no more than a warning, and the installer
// then shows the reference as it stands, or nothing at all; so only names the script really has
// are taken.

#include "model/NameValueList.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace ScriptNames {

// Definitions of the include files and of the window that every project's script has, whatever
// its values, and that are defined before the project's general values are first used (the
// installer's name and version information read them as the include file begins):
// KELDO_CREATORDIR, KELDO_OUTFILE and KELDO_UNINSTALL_KEY. The include file's other definitions
// (the default folders, say) come only after that, and a value using them would break there.
const QStringList &FixedDefinitions();

// The language strings that NSIS itself has in every language, as its language files list them,
// with $(^NameDA), the name with its ampersands doubled. makensis accepts any $(^...) without a
// word, and the installer shows an unknown one as nothing.
const QStringList &BuiltInLanguageStrings();

// The language strings of the include file (LangString Keldo...). It defines them only in a
// project that sets a setup option.
const QStringList &IncludeLanguageStrings();

// The variables the include file declares for hand-written lines: what the user information page
// asks for. They exist only when the project has that page.
const QStringList &UserInformationVariables();

} // namespace ScriptNames

namespace ValueCheck {

// makensis looks up all three kinds without regard to letter case; the sets hold the names in
// lower case.
struct TScriptNames
{
    QSet<QString> Definitions;
    QSet<QString> LanguageStrings;
    QSet<QString> Variables;

    bool HasDefinition(QStringView name) const
    {
        return Definitions.contains(name.toString().toLower());
    }
    bool HasLanguageString(QStringView name) const
    {
        return LanguageStrings.contains(name.toString().toLower());
    }
    bool HasVariable(QStringView name) const
    {
        return Variables.contains(name.toString().toLower());
    }
};

// Every name the program's scripts may have, whichever options a project sets: the keys of the
// steps, the fixed definitions, every language string and the user information variables. For a
// value whose project is not known.
const TScriptNames &ProgramNames();

// The names the script of a project with these definitions has. A key counts only when its value
// is not empty (an empty one is not written) and every definition its value refers to is there
// too, without a circle back to itself: makensis leaves such a reference as it stands.
TScriptNames ProjectNames(const TNameValueList &definitions);

} // namespace ValueCheck
