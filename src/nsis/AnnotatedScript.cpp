#include "AnnotatedScript.h"

#include "ScriptText.h"

QString StartMarker(const QString &section)
{
    return QStringLiteral("keldo:section:%1:start").arg(section);
}

QString EndMarker(const QString &section)
{
    return QStringLiteral("keldo:section:%1:end").arg(section);
}

std::optional<TSectionSpan> LocateSection(QStringView text, const QString &section)
{
    const QString startMarker = StartMarker(section);
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype end = text.indexOf(EndMarker(section));
    if (start < 0 || end < 0)
        return std::nullopt;
    if (start == 0 || !text.first(start).contains(u';'))
        return std::nullopt;
    const qsizetype semicolon = end == 0 ? -1 : text.lastIndexOf(u';', end - 1);
    const qsizetype contentStart = start + startMarker.size();
    if (semicolon < contentStart)
        return std::nullopt;
    return TSectionSpan{contentStart, semicolon};
}

bool IsAnnotated(QStringView text)
{
    for (const QString &section : Section::All) {
        if (!LocateSection(text, section))
            return false;
    }
    return true;
}

QStringList ReplaceSection(const QString &text, const QString &section, const QStringList &lines)
{
    const std::optional<TSectionSpan> span = LocateSection(text, section);
    if (!span)
        return SplitScriptLines(text);
    // The lone CR ends the start-marker line; the end-marker line begins right after the
    // new lines, which is what drops any indentation it had.
    const QString replaced = QStringView(text).first(span->Start) + u'\r' + ScriptTextForm(lines) +
                             QStringView(text).sliced(span->End);
    return SplitScriptLines(replaced);
}
