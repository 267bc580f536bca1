#include "nsis/AnnotatedScript.h"

#include "model/ProjectVocabulary.h"
#include "nsis/ScriptText.h"

#include <QStringMatcher>

#include <algorithm>
#include <cstring>

namespace {

const QString &MarkerPrefix = Marker::Prefix;

// Scripts run to many megabytes; a matcher with a skip table finds the rare prefix quickly.
const QStringMatcher &MarkerPrefixMatcher()
{
    static const QStringMatcher matcher(MarkerPrefix);
    return matcher;
}

const std::array<QString, 30> &MarkerTexts()
{
    static const std::array<QString, 30> texts = [] {
        std::array<QString, 30> all;
        for (qsizetype i = 0; i < Section::All.size(); ++i) {
            all[2 * i] = StartMarker(Section::All[i]);
            all[2 * i + 1] = EndMarker(Section::All[i]);
        }
        return all;
    }();
    return texts;
}

// The position rule itself, given where the first start and end marker texts stand.
std::optional<TSectionSpan> SpanFromMarkers(QStringView text, qsizetype start, qsizetype end,
                                            qsizetype startMarkerLength)
{
    if (start < 0 || end < 0)
        return std::nullopt;
    if (!text.first(start).contains(u';'))
        return std::nullopt;
    const qsizetype semicolon = end == 0 ? -1 : text.lastIndexOf(u';', end - 1);
    const qsizetype contentStart = start + startMarkerLength;
    if (semicolon < contentStart)
        return std::nullopt;
    return TSectionSpan{contentStart, semicolon};
}

} // namespace

QString StartMarker(const QString &section)
{
    return MarkerPrefix + section + QStringLiteral(":start");
}

QString EndMarker(const QString &section)
{
    return MarkerPrefix + section + QStringLiteral(":end");
}

std::optional<TSectionSpan> LocateSection(QStringView text, const QString &section)
{
    const QString startMarker = StartMarker(section);
    return SpanFromMarkers(text, text.indexOf(startMarker), text.indexOf(EndMarker(section)),
                           startMarker.size());
}

bool IsAnnotated(QStringView text)
{
    return TAnnotatedText(text.toString()).IsAnnotated();
}

QStringList ReplaceSection(const QString &text, const QString &section, const QStringList &lines)
{
    TAnnotatedText annotated(text);
    annotated.Replace(section, lines);
    return SplitScriptLines(annotated.Text());
}

TAnnotatedText::TAnnotatedText(QString text)
    : m_text(std::move(text))
{
    IndexMarkers(0, m_text.size());
}

void TAnnotatedText::IndexMarkers(qsizetype from, qsizetype to)
{
    const auto &markers = MarkerTexts();
    const QStringView text(m_text);
    const QStringMatcher &matcher = MarkerPrefixMatcher();
    for (qsizetype at = matcher.indexIn(text, from); at >= 0 && at < to;
         at = matcher.indexIn(text, at + 1)) {
        const QStringView rest = text.sliced(at);
        for (size_t m = 0; m < markers.size(); ++m) {
            if (rest.startsWith(markers[m])) {
                QList<qsizetype> &positions = m_positions[m];
                positions.insert(std::upper_bound(positions.begin(), positions.end(), at), at);
            }
        }
    }
}

std::optional<TSectionSpan> TAnnotatedText::Locate(const QString &section) const
{
    const qsizetype index = Section::All.indexOf(section);
    if (index < 0)
        return LocateSection(m_text, section);
    const QList<qsizetype> &starts = m_positions[2 * index];
    const QList<qsizetype> &ends = m_positions[2 * index + 1];
    return SpanFromMarkers(m_text, starts.isEmpty() ? -1 : starts.first(),
                           ends.isEmpty() ? -1 : ends.first(), MarkerTexts()[2 * index].size());
}

bool TAnnotatedText::IsAnnotated() const
{
    // A marker inside another section's content, as a hand edit that moved a marker line or
    // copied a marked passage leaves it, would make the next save replace one section together
    // with part of another, or write into the copy: such a script is refused as a whole.
    return std::all_of(Section::All.begin(), Section::All.end(), [&](const QString &section) {
        const std::optional<TSectionSpan> span = Locate(section);
        return span && std::none_of(m_positions.begin(), m_positions.end(),
                                    [&](const QList<qsizetype> &positions) {
                                        const auto after = std::lower_bound(
                                            positions.begin(), positions.end(), span->Start);
                                        return after != positions.end() && *after < span->End;
                                    });
    });
}

bool TAnnotatedText::Replace(const QString &section, const QStringList &lines)
{
    const std::optional<TSectionSpan> span = Locate(section);
    if (!span)
        return false;
    // The old content ends at a ';' and the new one begins and ends with a line break, and no
    // marker text holds either, so no marker occurrence can straddle the seams.
    const QLatin1StringView lineEnd("\r\n");
    qsizetype contentSize = lineEnd.size();
    for (const QString &line : lines)
        contentSize += line.size() + lineEnd.size();

    // In place: scripts run to tens of megabytes, and a fresh copy of the whole text for each
    // of the ten sections costs more than everything else a generation does.
    const qsizetype oldSize = m_text.size();
    const qsizetype newSize = oldSize - (span->End - span->Start) + contentSize;
    const qsizetype tail = oldSize - span->End;
    if (newSize > oldSize)
        m_text.resize(newSize);
    QChar *data = m_text.data();
    std::memmove(data + span->Start + contentSize, data + span->End, tail * sizeof(QChar));
    QChar *out = data + span->Start;
    const auto put = [&out](QStringView piece) {
        std::copy(piece.begin(), piece.end(), out);
        out += piece.size();
    };
    put(u"\r\n");
    for (const QString &line : lines) {
        put(line);
        put(u"\r\n");
    }
    if (newSize < oldSize)
        m_text.truncate(newSize);

    const qsizetype removed = span->End - span->Start;
    const qsizetype shift = contentSize - removed;
    for (QList<qsizetype> &positions : m_positions) {
        positions.removeIf([&](qsizetype p) { return p >= span->Start && p < span->End; });
        for (qsizetype &p : positions) {
            if (p >= span->End)
                p += shift;
        }
    }
    IndexMarkers(span->Start, span->Start + contentSize);
    return true;
}
