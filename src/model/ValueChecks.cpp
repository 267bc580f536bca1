#include "ValueChecks.h"

namespace {

class valuechecks
{
    Q_DECLARE_TR_FUNCTIONS(valuechecks)
};

} // namespace

namespace ValueCheck {

QString LineValueProblem(const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return valuechecks::tr("Line breaks and other control characters are not allowed.");
    }
    if (value.contains(QStringLiteral("keldo:section:")))
        return valuechecks::tr("The text \"keldo:section:\" is reserved for the project's "
                               "section markers.");
    if (value.contains(QStringLiteral("$\"")) || value.endsWith(QStringLiteral("$\\")))
        return valuechecks::tr("NSIS reads \"$\\\" at the end or \"$\" before a double quote as "
                               "an escaped quote; remove or change the \"$\".");
    if (value.size() > MaxLength)
        return valuechecks::tr("The text is %1 characters long; NSIS takes at most %2.")
            .arg(value.size())
            .arg(MaxLength);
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

} // namespace ValueCheck
