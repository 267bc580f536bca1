#include "nsis/ScriptText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

QString OpenError(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("scripttext", "Unable to open file \"%1\": %2")
        .arg(fileName, reason);
}

// Whether UTF-8 text already has CR LF after every line and no other line end. Looked at in
// the bytes, where a line end is one byte that no other character contains, with memchr,
// which runs over many bytes at a time.
bool IsTextForm(QByteArrayView bytes)
{
    const char *begin = bytes.data(), *end = begin + bytes.size();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return false;
    for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\n', end - at)));
         ++at) {
        if (at == begin || at[-1] != '\r')
            return false;
    }
    for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\r', end - at)));
         ++at) {
        if (at + 1 == end || at[1] != '\n')
            return false;
    }
    return true;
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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(OpenError(fileName, file.errorString()));

    TScriptText script;
    script.HasByteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
    // Our own check already took one mark off; a second one is text and must survive.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(script.HasByteOrderMark ? 3 : 0));
    if (decoder.hasError())
        throw EFileError(OpenError(
            fileName, QCoreApplication::translate(
                          "scripttext", "the file is not UTF-8 text (is it an ANSI or UTF-16 "
                                        "script? Save it as UTF-8 and try again)")));
    const bool textForm = IsTextForm(bytes);
    bytes.clear();
    script.Text = textForm ? std::move(text) : ScriptTextForm(SplitScriptLines(text));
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
    // Encoded and written in pieces: a large script's bytes in one array would be tens of
    // megabytes of fresh memory for every save. A piece never ends between the two halves of a
    // surrogate pair, so each encodes as the whole text would.
    constexpr qsizetype Piece = 256 * 1024;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(Piece, text.size() - at);
        if (at + size < text.size() && text[at + size - 1].isHighSurrogate())
            ++size;
        const QByteArray bytes = QStringView(text).sliced(at, size).toUtf8();
        if (file.write(bytes) != bytes.size())
            fail();
        at += size;
    }
    if (!file.commit())
        fail();
}
