#include "nsis/ScriptText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

QString OpenError(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("scripttext", "Unable to open file \"%1\": %2")
        .arg(fileName, reason);
}

// Whether UTF-8 text, fed to it in pieces, has CR LF after every line and no other line end.
// Looked at in the bytes, where a line end is one byte that no other character contains, with
// memchr, which runs over many bytes at a time.
class TLineEndCheck
{
public:
    void Feed(QByteArrayView bytes)
    {
        if (bytes.isEmpty() || !m_textForm)
            return;
        m_empty = false;
        const char *begin = bytes.data(), *end = begin + bytes.size();
        if (m_carriageReturn && *begin != '\n')
            m_textForm = false;
        for (const char *at = begin;
             (at = static_cast<const char *>(std::memchr(at, '\n', end - at))); ++at) {
            if (at == begin ? !m_carriageReturn : at[-1] != '\r')
                m_textForm = false;
        }
        for (const char *at = begin;
             (at = static_cast<const char *>(std::memchr(at, '\r', end - at))); ++at) {
            if (at + 1 != end && at[1] != '\n')
                m_textForm = false;
        }
        m_carriageReturn = end[-1] == '\r';
        m_endsLine = end[-1] == '\n';
    }
    // Empty text, or text whose last line ends as well.
    bool TextForm() const { return m_textForm && (m_empty || m_endsLine); }

private:
    bool m_textForm = true;
    bool m_carriageReturn = false;
    bool m_endsLine = false;
    bool m_empty = true;
};

// How many bytes at the end of a piece begin a character that the piece does not complete.
qsizetype IncompleteTail(QByteArrayView bytes)
{
    qsizetype continuations = 0;
    while (continuations < 3 && continuations < bytes.size() &&
           (uchar(bytes[bytes.size() - 1 - continuations]) & 0xC0) == 0x80)
        ++continuations;
    if (continuations == bytes.size())
        return 0;
    const uchar lead = uchar(bytes[bytes.size() - 1 - continuations]);
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence that cannot be one is left where it is, for the decoder to refuse.
    return length > continuations + 1 ? continuations + 1 : 0;
}

} // namespace

QStringList SplitScriptLines(QStringView text, bool *isTextForm)
{
    QStringList lines;
    bool crLfOnly = true;
    qsizetype begin = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(begin, i - begin).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        else
            crLfOnly = false;
        begin = i + 1;
    }
    if (begin < size) {
        lines.append(text.sliced(begin).toString());
        crLfOnly = false;
    }
    if (isTextForm)
        *isTextForm = crLfOnly;
    return lines;
}

QString ScriptTextForm(const QStringList &lines)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1StringView("\r\n");
    }
    return text;
}

TScriptText ReadScriptText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(OpenError(fileName, file.errorString()));

    // Read and decoded in pieces through one buffer: a large script's bytes in one array would
    // be tens of megabytes of fresh memory for every load. A piece ends before a character it
    // does not hold whole, so each decodes as the whole file would.
    constexpr qsizetype Piece = 1 << 20;
    // Our own check takes one mark off; a second one is text and must survive.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    TScriptText script;
    TLineEndCheck lineEnds;
    QString text;
    // A file holds at least as many bytes as its text has UTF-16 units.
    text.reserve(file.size());
    QByteArray buffer(Piece + 4, Qt::Uninitialized);
    qsizetype carried = 0;
    bool first = true, decodingError = false;
    while (true) {
        const qint64 read = file.read(buffer.data() + carried, Piece);
        if (read < 0)
            throw EFileError(OpenError(fileName, file.errorString()));
        QByteArrayView bytes(buffer.constData(), carried + read);
        if (first) {
            script.HasByteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
            if (script.HasByteOrderMark)
                bytes = bytes.sliced(3);
            first = false;
        }
        const qsizetype tail = read == 0 ? 0 : IncompleteTail(bytes);
        const QByteArrayView whole = bytes.first(bytes.size() - tail);
        lineEnds.Feed(whole);
        const qsizetype at = text.size();
        text.resize(at + whole.size());
        const QChar *end = decoder.appendToBuffer(text.data() + at, whole);
        text.truncate(end - text.constData());
        decodingError = decodingError || decoder.hasError();
        if (read == 0)
            break;
        std::memmove(buffer.data(), bytes.data() + whole.size(), tail);
        carried = tail;
    }
    if (decodingError)
        throw EFileError(OpenError(
            fileName, QCoreApplication::translate(
                          "scripttext", "the file is not UTF-8 text (is it an ANSI or UTF-16 "
                                        "script? Save it as UTF-8 and try again)")));
    script.Text = lineEnds.TextForm() ? std::move(text) : ScriptTextForm(SplitScriptLines(text));
    return script;
}

TScriptFile ReadScriptFile(const QString &fileName)
{
    TScriptText text = ReadScriptText(fileName);
    return {SplitScriptLines(text.Text), std::move(text.Text), text.HasByteOrderMark};
}

QByteArray EncodeScript(const QStringList &lines, bool withByteOrderMark)
{
    QByteArray bytes = ScriptTextForm(lines).toUtf8();
    if (withByteOrderMark)
        bytes.prepend(Utf8ByteOrderMark);
    return bytes;
}

void WriteScriptFile(const QString &fileName, const QStringList &lines, bool withByteOrderMark)
{
    WriteScriptText(fileName, ScriptTextForm(lines), withByteOrderMark);
}

void WriteScriptText(const QString &fileName, const QString &text, bool withByteOrderMark)
{
    QSaveFile file(fileName);
    const auto fail = [&] {
        throw EFileError(
            QCoreApplication::translate("scripttext", "Unable to write file \"%1\": %2")
                .arg(fileName, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    if (withByteOrderMark && file.write(Utf8ByteOrderMark, 3) != 3)
        fail();
    // Encoded and written in pieces through one buffer: a large script's bytes in one array,
    // or in a fresh array per piece, would be tens of megabytes of fresh memory for every save.
    // A piece never ends between the two halves of a surrogate pair, so each encodes as the
    // whole text would. The encoder writes U+FFFD for a lone surrogate where QString::toUtf8,
    // which saves have always used, writes '?': a piece that holds one is encoded again that way.
    constexpr qsizetype Piece = 256 * 1024;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray buffer(encoder.requiredSpace(Piece + 1), Qt::Uninitialized);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(Piece, text.size() - at);
        if (at + size < text.size() && text[at + size - 1].isHighSurrogate())
            ++size;
        const QStringView piece = QStringView(text).sliced(at, size);
        const char *end = encoder.appendToBuffer(buffer.data(), piece);
        QByteArrayView bytes(buffer.constData(), end - buffer.constData());
        QByteArray asBefore;
        if (encoder.hasError()) {
            encoder.resetState();
            asBefore = piece.toUtf8();
            bytes = asBefore;
        }
        if (file.write(bytes.data(), bytes.size()) != bytes.size())
            fail();
        at += size;
    }
    if (!file.commit())
        fail();
}
