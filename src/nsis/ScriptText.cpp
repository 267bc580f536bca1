#include "nsis/ScriptText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

QString OpenError(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("scripttext", "Unable to open file \"%1\": %2")
        .arg(fileName, reason);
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
    bytes.clear();
    script.Text = IsScriptTextForm(text) ? std::move(text) : ScriptTextForm(SplitScriptLines(text));
    return script;
}

TScriptFile ReadScriptFile(const QString &fileName)
{
    TScriptText text = ReadScriptText(fileName);
    return {SplitScriptLines(text.Text), std::move(text.Text), text.HasByteOrderMark};
}

bool IsScriptTextForm(QStringView text)
{
    // Searched for, not stepped through: a search runs over many characters at a time.
    if (!text.isEmpty() && !text.endsWith(u"\r\n"))
        return false;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
        if (at == 0 || text[at - 1] != u'\r')
            return false;
    }
    for (qsizetype at = text.indexOf(u'\r'); at >= 0; at = text.indexOf(u'\r', at + 1)) {
        if (at + 1 == text.size() || text[at + 1] != u'\n')
            return false;
    }
    return true;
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
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail();
}
