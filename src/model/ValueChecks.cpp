#include "ValueChecks.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

class valuechecks
{
    Q_DECLARE_TR_FUNCTIONS(valuechecks)
};

} // namespace

namespace ValueCheck {

namespace {

// The rules every text in a script line shares, whatever NSIS makes of a "$" in it.
QString PlainLineProblem(const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return valuechecks::tr("Line breaks and other control characters are not allowed.");
    }
    if (value.contains(QStringLiteral("keldo:section:")))
        return valuechecks::tr("The text \"keldo:section:\" is reserved for the project's "
                               "section markers.");
    if (value.size() > MaxLength)
        return valuechecks::tr("The text is %1 characters long; NSIS takes at most %2.")
            .arg(value.size())
            .arg(MaxLength);
    return {};
}

// Whether the text after a "$" makes a variable, a definition, a language string or one of the
// escapes $\r, $\n, $\t, $\' and $\` (an escaped double quote is the writer's own business).
bool BeginsReference(QStringView rest)
{
    if (rest.isEmpty())
        return false;
    const QChar c = rest.front();
    if (c == u'\\')
        return rest.size() > 1 && QStringView(u"rnt'`").contains(rest[1]);
    if (c == u'{' || c == u'(')
        return true;
    // makensis drops a variable it does not know, with no more than a warning, so the value
    // would install without it.
    static const QStringList others{
        QStringLiteral("$OUTDIR"),           QStringLiteral("$CMDLINE"),
        QStringLiteral("$LANGUAGE"),         QStringLiteral("$EXEPATH"),
        QStringLiteral("$EXEFILE"),          QStringLiteral("$PLUGINSDIR"),
        QStringLiteral("$HWNDPARENT"),       QStringLiteral("$KeldoUserName"),
        QStringLiteral("$KeldoOrganisation")};
    if (c.isDigit())
        return true;
    if ((c == u'R' || c == u'r') && rest.size() > 1 && rest[1].isDigit())
        return true;
    const auto known = [&](const QString &variable) {
        return rest.startsWith(QStringView(variable).sliced(1), Qt::CaseInsensitive);
    };
    return std::any_of(FolderVariables().begin(), FolderVariables().end(), known) ||
           std::any_of(others.begin(), others.end(), known);
}

} // namespace

QString LineValueProblem(const QString &value)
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
        if (i + 1 < value.size() && value[i + 1] == u'$') {
            ++i;
            continue;
        }
        if (!BeginsReference(QStringView(value).sliced(i + 1)))
            return valuechecks::tr("A \"$\" must begin an NSIS variable that the installer "
                                   "knows, such as $INSTDIR, or a definition such as "
                                   "${GEN_SOFTWARE}; write \"$$\" for a dollar sign.");
    }
    return {};
}

QString SourcePathProblem(const QString &path)
{
    QString problem = PlainLineProblem(path);
    if (!problem.isEmpty())
        return problem;
    if (path.contains(u'"'))
        return valuechecks::tr("makensis cannot read a file whose path holds a double quote.");
    return {};
}

QString FileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return valuechecks::tr("A name is required.");
    if (name == u"." || name == u"..")
        return valuechecks::tr("\".\" and \"..\" are not names of a file or folder.");
    QString problem = LineValueProblem(name);
    if (!problem.isEmpty())
        return problem;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return valuechecks::tr("A name must not contain any of \\ / : * ? \" < > |.");
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return valuechecks::tr("Windows drops a dot or blank at the end of a name.");
    return {};
}

QString SoftwareNameProblem(const QString &name)
{
    if (name.isEmpty())
        return valuechecks::tr("The software name is required.");
    QString problem = FileNameProblem(name);
    if (!problem.isEmpty())
        return problem;
    if (name.contains(u'$'))
        return valuechecks::tr("The name must not contain \"$\": NSIS would read it as a "
                               "variable in folder, file and registry names.");
    return {};
}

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

QString NormalisedTargetFolder(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral(R"([\\/]+)"));
    QString normalised = QString(folder).replace(separators, QStringLiteral("\\"));
    if (normalised.size() > 1 && normalised.endsWith(u'\\'))
        normalised.chop(1);
    return normalised;
}

QString TargetFolderProblem(const QString &folder)
{
    QString problem = LineValueProblem(folder);
    if (!problem.isEmpty())
        return problem;
    if (folder.isEmpty())
        return valuechecks::tr("A folder is required, such as $INSTDIR or $INSTDIR\\data.");
    const QStringList parts = folder.split(u'\\');
    const QString &root = parts.first();
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:$"));
    const bool known = FolderVariables().contains(root, Qt::CaseInsensitive) ||
                       drive.match(root).hasMatch() ||
                       root.compare(u"%selected%", Qt::CaseInsensitive) == 0;
    if (!known)
        return valuechecks::tr("A folder must begin with a path variable such as $INSTDIR or "
                               "$PROGRAMFILES, or with a drive such as C:, not with \"%1\".")
            .arg(root);
    static const QRegularExpression definition(QStringLiteral(R"(\$\{[A-Za-z_][A-Za-z0-9_.]*\})"));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString part = parts[i];
        part.replace(definition, QStringLiteral("x"));
        if (part.contains(u'$'))
            return valuechecks::tr("\"%1\": a variable may only stand at the beginning of the "
                                   "folder; sub-folders may refer to a definition as ${NAME}.")
                .arg(parts[i]);
        problem = FileNameProblem(part);
        if (!problem.isEmpty())
            return valuechecks::tr("Sub-folder \"%1\": %2").arg(parts[i], problem);
    }
    return {};
}

} // namespace ValueCheck
