/*
 * Judges texts meant for an NSIS script, along with names, folders, registry keys and files, and
 * answers with a translated reason that is empty when the text passes. The checks are layered: the
 * plain line rules come first, LineValueProblem adds the reading of "$", and the checks of file
 * names, target folders and registry keys add what Windows demands. Each layer returns at its
 * first problem, so the later steps can count on what the earlier ones ruled out. TextFileProblem
 * and OutputFileProblem also look at the disk, so their answers may change between calls.
 */
#include "model/ValueChecks.h"

#include "model/ProjectVocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

namespace {

class valuechecks
{
    // The argument is the translation context, whatever the class is called; changing it would
    // leave existing translations unfound.
    Q_DECLARE_TR_FUNCTIONS(valuechecks)
};

} // namespace

namespace ValueCheck {

namespace {

// The rules every text in a script line shares, whatever NSIS makes of a "$" in it.
QString PlainLineProblem(const QString &value)
{
    // A tab is refused as well, being character 9; everything above 127 passes.
    for (const QChar c : value) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return valuechecks::tr("Line breaks and other control characters are not allowed.");
    }
    if (value.contains(Marker::Prefix))
        return valuechecks::tr("The text \"%1\" is reserved for the project's section markers.")
            .arg(Marker::Prefix);
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two. A text of exactly MaxLength passes.
    if (value.size() > MaxLength)
        return valuechecks::tr("The text is %1 characters long; NSIS takes at most %2.")
            .arg(value.size())
            .arg(MaxLength);
    return {};
}

// Whether the text after a "$" makes a variable, a register or one of the escapes $\r, $\n,
// $\t, $\' and $\` (an escaped double quote is the writer's own business). Definitions and
// language strings are judged by the caller.
bool BeginsVariable(QStringView rest, const TScriptNames &names)
{
    // The rest begins after the "$", so it is empty when the "$" ends the text.
    if (rest.isEmpty())
        return false;
    const QChar c = rest.front();
    // The letters are compared in their exact case, and any other character after the backslash
    // makes no escape here.
    if (c == u'\\')
        return rest.size() > 1 && QStringView(u"rnt'`").contains(rest[1]);
    // makensis drops a variable it does not know, with no more than a warning, so the value
    // would install without it.
    static const QStringList others{QStringLiteral("$OUTDIR"),    QStringLiteral("$CMDLINE"),
                                    QStringLiteral("$LANGUAGE"),  QStringLiteral("$EXEPATH"),
                                    QStringLiteral("$EXEFILE"),   QStringLiteral("$PLUGINSDIR"),
                                    QStringLiteral("$HWNDPARENT")};
    // The registers are $0 to $9, and below $R0 to $R9 with the letter in either case. Only the
    // first digit is looked at; what follows is ordinary text.
    if (c.isDigit())
        return true;
    if ((c == u'R' || c == u'r') && rest.size() > 1 && rest[1].isDigit())
        return true;
    // The tables hold the names with their "$", which the rest no longer has, so it is cut off.
    // Matching the beginning is enough: in "$INSTDIR\data" or "$INSTDIRold" the variable ends
    // where its name does and text follows.
    const auto known = [&](QStringView variable) {
        return rest.startsWith(variable.sliced(1), Qt::CaseInsensitive);
    };
    if (std::any_of(FolderVariables().begin(), FolderVariables().end(), known) ||
        std::any_of(others.begin(), others.end(), known))
        return true;
    // Unlike the tables above, the project's own variables are compared as they are, so they must
    // be held without the "$".
    for (const QString &variable : names.Variables) {
        if (rest.startsWith(variable, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString UnknownDefinitionText(QStringView name)
{
    return valuechecks::tr("\"${%1}\" is no definition of this project; makensis would leave it "
                           "as it stands. Write \"$${\" for the characters themselves.")
        .arg(name);
}

} // namespace

// The names are worked out from the same definitions the context carries, as they stand at the
// call; a definition added later needs a new context.
TContext ContextOf(const TNameValueList &definitions)
{
    return {ProjectNames(definitions), definitions};
}

// For texts in which a "$" needs no judging: it passes here wherever it stands.
QString PlainTextProblem(const QString &value)
{
    return PlainLineProblem(value);
}

// Reads the text from left to right as makensis would, jumping over each escaped dollar and each
// closed reference, and stops at the first "$" that means nothing. An empty text passes, so a
// caller that needs one must test for that itself.
QString LineValueProblem(const QString &value, const TScriptNames &names)
{
    QString problem = PlainLineProblem(value);
    if (!problem.isEmpty())
        return problem;
    // makensis takes "$\"" as an escaped quote before it looks at "$$", so a field ending in
    // "$\" never ends.
    if (value.endsWith(QStringLiteral("$\\")))
        return valuechecks::tr("A text must not end in \"$\\\": NSIS would read the closing "
                               "quote as part of the text.");
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'$')
            continue;
        // The pair is taken together, so its second "$" does not begin anything. "$$INSTDIR" is a
        // dollar sign and plain letters; in "$$$INSTDIR" the third "$" begins the variable.
        if (i + 1 < value.size() && value[i + 1] == u'$') {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(value).sliced(i + 1);
        // A definition or language string runs to its closing bracket; without one, makensis
        // reads a variable of that name.
        const bool definition = rest.startsWith(u'{');
        if (definition || rest.startsWith(u'(')) {
            // The bracket is looked for in the rest, whose index 0 is the opening one, so the name
            // lies between 1 and end.
            const qsizetype end = rest.indexOf(definition ? u'}' : u')');
            if (end > 0) {
                const QStringView name = rest.sliced(1, end - 1);
                if (definition && !names.HasDefinition(name))
                    return UnknownDefinitionText(name);
                if (!definition && !names.HasLanguageString(name))
                    return valuechecks::tr("\"$(%1)\" is no language string of the installer; "
                                           "it would show nothing. Write \"$$(\" for the "
                                           "characters themselves.")
                        .arg(name);
                // This lands on the closing bracket and the loop's own step goes past it. In
                // "${A}b", i is 0 and end is 2, so i becomes 3, the "}", and the scan goes on at
                // "b".
                i += end + 1;
                continue;
            }
        }
        // A "${" or "$(" that is never closed gets here too and is judged like any other name.
        if (!BeginsVariable(rest, names))
            return valuechecks::tr("A \"$\" must begin an NSIS variable that the installer "
                                   "knows, such as $INSTDIR, or a definition such as "
                                   "${GEN_SOFTWARE}; write \"$$\" for a dollar sign.");
    }
    return {};
}

// A "$" is not judged here; LocalFileProblem adds those rules for paths that makensis must find as
// they are written.
QString SourcePathProblem(const QString &path)
{
    QString problem = PlainLineProblem(path);
    if (!problem.isEmpty())
        return problem;
    if (path.contains(u'"'))
        return valuechecks::tr("makensis cannot read a file whose path holds a double quote.");
    return {};
}

// The path is that of a real file, so anything makensis would replace in it leads elsewhere.
// Doubling the "$" does not help as it does in LineValueProblem: "a$${B}" still contains "${B}"
// and is refused.
QString LocalFileProblem(const QString &path)
{
    QString problem = SourcePathProblem(path);
    if (!problem.isEmpty())
        return problem;
    static const QRegularExpression definition(QStringLiteral(R"(\$\{[^}]*\})"));
    // Matches from "$%" to the next "%", as in "$%PATH%"; a lone "$%" without a closing "%"
    // passes.
    static const QRegularExpression environment(QStringLiteral(R"(\$%[^%]*%)"));
    if (const QRegularExpressionMatch match = definition.match(path); match.hasMatch())
        return valuechecks::tr("makensis reads \"%1\" in the file's path as a definition and would "
                               "look for another file; rename the file or its folder.")
            .arg(match.captured());
    if (const QRegularExpressionMatch match = environment.match(path); match.hasMatch())
        return valuechecks::tr("makensis reads \"%1\" in the file's path as an environment "
                               "variable and would look for another file; rename the file or "
                               "its folder.")
            .arg(match.captured());
#ifndef Q_OS_WIN
    // Here a backslash belongs to a name; makensis takes it for a separator all the same.
    if (path.contains(u'\\'))
        return valuechecks::tr("makensis reads a backslash in the file's path as a folder "
                               "separator and would look for another file; rename the file or "
                               "its folder.");
#endif
    // On Windows this catches a folder whose name ends in "$", as in "C:\cache$\a.txt". Elsewhere
    // the test above has already refused any path with a backslash.
    if (path.contains(QStringLiteral("$\\")))
        return valuechecks::tr("makensis reads \"$\\\" in the file's path as an escape and would "
                               "look for another file; rename the file or its folder.");
    return {};
}

QString TextFileProblem(const QString &file)
{
    // The native form serves the messages alone; the file is opened under the path as given.
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    // A folder exists too, so it is told apart before the test for existence; otherwise it would
    // fail later with a less helpful reading error.
    if (info.isDir())
        return valuechecks::tr("\"%1\" is a folder, not a file.").arg(shown);
    if (!info.exists())
        return valuechecks::tr("There is no file \"%1\".").arg(shown);
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return valuechecks::tr("\"%1\" cannot be read: %2").arg(shown, text.errorString());
    // A licence or information text is small; a large file is judged by its beginning, which
    // tells a binary file all the same.
    const QByteArray head = text.read(1024 * 1024);
    // This must come before the search for NUL bytes: in UTF-16, each plain Latin letter has a
    // zero byte, so the text would be taken for a binary file. An empty file matches neither test
    // and passes.
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return {};
    // makensis stops at the first NUL byte, or fails to convert what follows.
    if (head.contains('\0'))
        return valuechecks::tr("\"%1\" is not a text file.").arg(shown);
#ifndef Q_OS_WIN
    // Without a byte order mark makensis converts the text from the system's code page, which
    // here is UTF-8; anything else stops the build with "wchar_t conversion failed".
    QStringDecoder utf8(QStringDecoder::Utf8); // a cut character at the end is no error
    // The decoded text is not needed, but the conversion to QString is what runs the decoder;
    // without it, hasError would have nothing to report.
    const QString decoded = utf8.decode(head);
    if (utf8.hasError())
        return valuechecks::tr("\"%1\" is not UTF-8 text, which makensis needs here; save it "
                               "as UTF-8 or as UTF-16 with a byte order mark.")
            .arg(shown);
#endif
    return {};
}

// A file that already exists under the name is no problem; only a folder in its place is.
QString OutputFileProblem(const QString &file)
{
    if (file.isEmpty())
        return valuechecks::tr("Choose the file to write the setup to.");
    const QFileInfo info(file);
    if (info.isDir())
        return valuechecks::tr("\"%1\" is a folder; the setup needs a file name.")
            .arg(QDir::toNativeSeparators(file));
    // A relative path is taken from the current directory, so the messages name the folder that
    // would really be used.
    const QString folder = info.absolutePath();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return valuechecks::tr("There is no folder \"%1\" to write the setup to.").arg(shownFolder);
    if (!folderInfo.isDir())
        return valuechecks::tr("\"%1\" is a file, not a folder; the setup cannot be written "
                               "there.")
            .arg(shownFolder);
    // Permissions tell too little (access lists, read-only mounts, root): a file made there
    // tells for sure.
    QTemporaryFile probe(folder + QStringLiteral("/keldo-XXXXXX.tmp"));
    // Opening is what creates the probe, with unique characters for the X's so that it meets no
    // existing file. It is removed again when it goes out of scope.
    if (!probe.open())
        return valuechecks::tr("The setup cannot be written to the folder \"%1\": %2")
            .arg(shownFolder, probe.errorString());
    return {};
}

// Unlike LineValueProblem, this goes through the whole text and collects every unknown name, once
// for each place it stands. A doubled "$" is not treated as an escape: "$${A}" is looked up as A.
QStringList UnknownDefinitions(const QString &text, const TScriptNames &names)
{
    QStringList unknown;
    for (qsizetype at = text.indexOf(QStringLiteral("${")); at >= 0;
         at = text.indexOf(QStringLiteral("${"), at + 2)) {
        // If no bracket follows this "${", none follows a later one either, so the search can end.
        const qsizetype end = text.indexOf(u'}', at + 2);
        if (end < 0)
            break;
        // The name lies between the two opening characters and the bracket: in "${AB}", at is 0
        // and end is 4, which leaves two characters from index 2.
        const QStringView name = QStringView(text).sliced(at + 2, end - at - 2);
        if (!names.HasDefinition(name))
            unknown << name.toString();
    }
    return unknown;
}

// Knows nothing of NSIS and takes the name literally, so a "$" is an ordinary character here. It
// judges one name, not a path: either slash is refused.
QString WindowsNameProblem(QStringView name)
{
    if (name.isEmpty())
        return valuechecks::tr("A name is required.");
    // These come before the test for a final dot, whose reason would fit them badly.
    if (name == u"." || name == u"..")
        return valuechecks::tr("\".\" and \"..\" are not names of a file or folder.");
    // Every installed file's name comes here, so the checks are plain scans.
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return valuechecks::tr("A name must not contain any of \\ / : * ? \" < > |.");
        default:
            // Repeated from PlainLineProblem because a caller may come here directly, without that
            // check.
            if (c.unicode() < 32 || c.unicode() == 127)
                return valuechecks::tr("Line breaks and other control characters are not allowed.");
        }
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return valuechecks::tr("Windows drops a dot or blank at the end of a name.");
    // Windows opens the device for these, whatever the folder and the extension.
    const qsizetype dot = name.indexOf(u'.');
    // The name counts up to its first dot, not its last: "nul.tar.gz" has the stem "nul" and is
    // refused.
    const QStringView stem = dot < 0 ? name : name.first(dot);
    // Every device name tested below has three or four characters. Leaving here for other lengths
    // also keeps first(3) and stem[3] within the stem.
    if (stem.size() != 3 && stem.size() != 4)
        return {};
    const auto is = [&stem](QStringView device) {
        return stem.first(3).compare(device, Qt::CaseInsensitive) == 0;
    };
    // A fourth character makes a device only as a digit from 1 to 9 after COM or LPT: "com1.txt"
    // is refused, while "COM0", "CONS" and "COM10" pass.
    const bool device = stem.size() == 3
                            ? is(u"CON") || is(u"PRN") || is(u"AUX") || is(u"NUL")
                            : stem[3] >= u'1' && stem[3] <= u'9' && (is(u"COM") || is(u"LPT"));
    if (device)
        return valuechecks::tr("Windows keeps the name \"%1\" for a device.").arg(stem);
    return {};
}

QString FileNameProblem(const QString &name, const TScriptNames &names)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return WindowsNameProblem(name);
    // Both rules see the name with its references unexpanded. "${GEN_SOFTWARE}" passes Windows'
    // rule, as its characters are allowed in a name; an escape such as "$\n" passes the script's
    // rule but is then refused for its backslash.
    QString problem = LineValueProblem(name, names);
    if (!problem.isEmpty())
        return problem;
    return WindowsNameProblem(name);
}

QString SoftwareNameProblem(const QString &name)
{
    if (name.isEmpty())
        return valuechecks::tr("The software name is required.");
    QString problem = FileNameProblem(name);
    if (!problem.isEmpty())
        return problem;
    // Needed on top of the file name check, which lets "$$" and "$INSTDIR" through.
    if (name.contains(u'$'))
        return valuechecks::tr("The name must not contain \"$\": NSIS would read it as a "
                               "variable in folder, file and registry names.");
    return {};
}

// Entries keep their "$", since TargetFolderProblem compares them with the whole first level of a
// folder. BeginsVariable reads the same list, so a variable added here is accepted both inside a
// text and as the beginning of a folder.
const QStringList &FolderVariables()
{
    static const QStringList variables{
        QStringLiteral("$INSTDIR"),        QStringLiteral("$PROGRAMFILES"),
        QStringLiteral("$PROGRAMFILES32"), QStringLiteral("$PROGRAMFILES64"),
        QStringLiteral("$COMMONFILES"),    QStringLiteral("$COMMONFILES32"),
        QStringLiteral("$COMMONFILES64"),  QStringLiteral("$DESKTOP"),
        QStringLiteral("$EXEDIR"),         QStringLiteral("$WINDIR"),
        QStringLiteral("$SYSDIR"),         QStringLiteral("$TEMP"),
        QStringLiteral("$STARTMENU"),      QStringLiteral("$SMPROGRAMS"),
        QStringLiteral("$SMSTARTUP"),      QStringLiteral("$QUICKLAUNCH"),
        QStringLiteral("$DOCUMENTS"),      QStringLiteral("$SENDTO"),
        QStringLiteral("$RECENT"),         QStringLiteral("$FAVORITES"),
        QStringLiteral("$MUSIC"),          QStringLiteral("$PICTURES"),
        QStringLiteral("$VIDEOS"),         QStringLiteral("$NETHOOD"),
        QStringLiteral("$FONTS"),          QStringLiteral("$TEMPLATES"),
        QStringLiteral("$APPDATA"),        QStringLiteral("$LOCALAPPDATA"),
        QStringLiteral("$PRINTHOOD"),      QStringLiteral("$INTERNET_CACHE"),
        QStringLiteral("$COOKIES"),        QStringLiteral("$HISTORY"),
        QStringLiteral("$PROFILE"),        QStringLiteral("$ADMINTOOLS"),
        QStringLiteral("$RESOURCES"),      QStringLiteral("$RESOURCES_LOCALIZED"),
        QStringLiteral("$CDBURN_AREA")};
    return variables;
}

// Brings a typed folder to the form TargetFolderProblem expects: "$INSTDIR//data/" becomes
// "$INSTDIR\data". That check splits at backslashes alone and refuses an empty level.
QString NormalisedTargetFolder(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral(R"([\\/]+)"));
    QString normalised = QString(folder).replace(separators, QStringLiteral("\\"));
    // A lone backslash is kept rather than turned into an empty text. "C:\" becomes "C:", which
    // the folder check takes as a drive.
    if (normalised.size() > 1 && normalised.endsWith(u'\\'))
        normalised.chop(1);
    return normalised;
}

QString TargetFolderProblem(const QString &folder, const TScriptNames &names)
{
    QString problem = LineValueProblem(folder, names);
    if (!problem.isEmpty())
        return problem;
    // LineValueProblem accepts an empty text, so it has to be refused here.
    if (folder.isEmpty())
        return valuechecks::tr("A folder is required, such as $INSTDIR or $INSTDIR\\data.");
    const QStringList parts = folder.split(u'\\');
    const QString &root = parts.first();
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:$"));
    // The first level must be one of these as a whole: "$INSTDIRold" passes as text, but is no
    // root. A definition is not accepted here either, even one the project has.
    const bool known = FolderVariables().contains(root, Qt::CaseInsensitive) ||
                       drive.match(root).hasMatch() ||
                       root.compare(u"%selected%", Qt::CaseInsensitive) == 0;
    if (!known)
        return valuechecks::tr("A folder must begin with a path variable such as $INSTDIR or "
                               "$PROGRAMFILES, or with a drive such as C:, not with \"%1\".")
            .arg(root);
    static const QRegularExpression definition(QStringLiteral(R"(\$\{[A-Za-z_][A-Za-z0-9_.]*\})"));
    // The root has been judged, so the loop begins with the level after it; a root alone, such as
    // $INSTDIR, passes.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString part = parts[i];
        // LineValueProblem has already made sure that the definitions exist. Each now stands as
        // one harmless letter, so "${GEN_SOFTWARE}.bak" is checked as "x.bak", and any "$" still
        // left is refused, "$$" included.
        part.replace(definition, QStringLiteral("x"));
        if (part.contains(u'$'))
            return valuechecks::tr("\"%1\": a variable may only stand at the beginning of the "
                                   "folder; sub-folders may refer to a definition as ${NAME}.")
                .arg(parts[i]);
        // Refuses "." and ".." as well, so a level written that way cannot lead out of the folder.
        // The message quotes the level as typed, not with the "x" in it.
        problem = FileNameProblem(part, names);
        if (!problem.isEmpty())
            return valuechecks::tr("Sub-folder \"%1\": %2").arg(parts[i], problem);
    }
    return {};
}

QString RegistryKeyProblem(const QString &key, const TScriptNames &names)
{
    QString problem = LineValueProblem(key, names);
    if (!problem.isEmpty())
        return problem;
    // LineValueProblem accepts these escapes in ordinary text, so they are searched for
    // separately. An escape takes three characters, hence the bound, which also keeps both
    // look-aheads inside the key.
    for (qsizetype i = 0; i + 2 < key.size(); ++i) {
        if (key[i] != u'$')
            continue;
        // Skips the pair, so that in "a$$\run" the backslash separates two levels and is not read
        // with the "r" as an escape.
        if (key[i + 1] == u'$') {
            ++i;
            continue;
        }
        if (key[i + 1] == u'\\' && QStringView(u"rnt").contains(key[i + 2]))
            return valuechecks::tr("A key must not hold \"$\\r\", \"$\\n\" or \"$\\t\": Windows "
                                   "takes no line breaks or tabs in key names.");
    }
    const QStringList levels = key.split(u'\\');
    // An empty key splits into one empty level and is refused here too.
    if (levels.contains(QString()))
        return valuechecks::tr("A key must not begin or end with a backslash or hold two in a "
                               "row: every level of it needs a name.");
    // The registry's own limit for one key name.
    constexpr qsizetype LongestLevel = 255;
    for (const QString &level : levels) {
        // The level is measured as written: a reference counts with the characters of its own
        // name, not with those of its value.
        if (level.size() > LongestLevel)
            return valuechecks::tr("A level of the key is %1 characters long; Windows takes at "
                                   "most %2.")
                .arg(level.size())
                .arg(LongestLevel);
    }
    return {};
}

} // namespace ValueCheck
