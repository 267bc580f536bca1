/*
 * Parses the text of a wine registry file into keys with typed, raw-byte values, and renders such
 * values for reading. ReadWineRegistry joins physical lines into logical ones and keeps one key
 * open at a time; a value line goes through ParseValue for the name and ParseData for the type and
 * bytes. Key paths, value names and quoted strings are all unescaped by DecodeWineString, whose
 * end position tells the caller where to go on. Whichever form the file used, the data ends up as
 * bytes plus a type number, and Text, Texts and Display work from those alone.
 */
#include "sandbox/WineRegistry.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// A report line must stay one line, so control characters are shown as escapes.
QString Visible(const QString &text)
{
    QString shown;
    shown.reserve(text.size() + 2);
    shown += u'"';
    // Control characters without a short form get two hex digits, so 0x1b shows as \x1b.
    // Backslashes and quotes are not escaped, so the result is for reading and cannot be decoded
    // back reliably.
    for (const QChar c : text) {
        if (c == u'\n')
            shown += u"\\n";
        else if (c == u'\r')
            shown += u"\\r";
        else if (c == u'\t')
            shown += u"\\t";
        else if (c.unicode() < 0x20)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    shown += u'"';
    return shown;
}

QString Utf16Text(const QByteArray &data)
{
    // The size is halved because it counts bytes; an odd last byte is dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()),
                              data.size() / 2);
}

QByteArray Utf16Data(const QString &text)
{
    QByteArray data(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    // The units are in the machine's byte order here, while the stored data has to be
    // little-endian.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            std::swap(data[i], data[i + 1]);
    }
    return data;
}

// Returns -1 for anything but an ASCII hex digit, which callers use both to reject input and to
// find where a run of digits ends.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "aa,bb,..." as wine writes binary data, the continuation lines already joined.
QByteArray HexBytes(QStringView text, bool *ok)
{
    QByteArray bytes;
    *ok = true;
    for (QStringView part : text.split(u',')) {
        part = part.trimmed();
        // Empty parts are skipped, so a trailing comma is harmless and "hex:" with nothing after
        // it is a valid value of zero bytes.
        if (part.isEmpty())
            continue;
        // Each part must be exactly two digits; a single bad one, such as "a" or "0a1", rejects
        // the whole value rather than leaving shortened data.
        const int high = part.size() == 2 ? HexDigit(part[0]) : -1;
        const int low = part.size() == 2 ? HexDigit(part[1]) : -1;
        if (high < 0 || low < 0) {
            *ok = false;
            return {};
        }
        bytes += char(high * 16 + low);
    }
    return bytes;
}

// The data after "name=": a string, str(x):"...", dword:, hex: or hex(x):.
bool ParseData(QStringView data, TRegistryValue *value)
{
    if (data.startsWith(u'"') || data.startsWith(u"str(")) {
        qsizetype open = 0;
        value->Type = RegistryType::String;
        if (data.startsWith(u"str(")) {
            const qsizetype close = data.indexOf(u"):\"");
            bool ok = false;
            // For str(2):"x" the search finds close at 5, so the type is the one hex digit at 4,
            // and open becomes 7, the opening quote. A close of 4 or less means an empty type or
            // no match, and ok then stays false.
            value->Type = close > 4 ? data.mid(4, close - 4).toUInt(&ok, 16) : 0;
            if (!ok)
                return false;
            open = close + 2;
        }
        qsizetype end = -1;
        const QString text = DecodeWineString(data, open + 1, u'"', &end);
        if (end < 0)
            return false;
        // Wine writes the terminating null of a string away and adds it again on loading.
        value->Data = Utf16Data(text) + QByteArray(2, '\0');
        return true;
    }
    if (data.startsWith(u"dword:")) {
        bool ok = false;
        // The digits are hex without a prefix: dword:00000010 is 16 and is stored as the bytes 10
        // 00 00 00. A number too large for 32 bits fails.
        const quint32 number = data.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return false;
        value->Type = RegistryType::DWord;
        value->Data = QByteArray(4, '\0');
        qToLittleEndian(number, value->Data.data());
        return true;
    }
    if (data.startsWith(u"hex")) {
        const qsizetype colon = data.indexOf(u':');
        if (colon < 0)
            return false;
        value->Type = RegistryType::Binary;
        if (data.startsWith(u"hex(")) {
            bool ok = false;
            // For hex(7): the colon is at 6, which leaves one character for the type and puts the
            // bracket at 5. Without brackets the colon must directly follow "hex".
            value->Type = data.mid(4, colon - 5).toUInt(&ok, 16);
            if (!ok || data.at(colon - 1) != u')')
                return false;
        } else if (colon != 3) {
            return false;
        }
        bool ok = false;
        value->Data = HexBytes(data.mid(colon + 1), &ok);
        return ok;
    }
    return false;
}

// One "name"=data or @=data line (continuations joined).
bool ParseValue(QStringView line, TRegistryValue *value)
{
    // The index where the equals sign must stand: 1 after "@", otherwise just past the name's
    // closing quote, so 6 for "Path"=.
    qsizetype equals = 1;
    if (line.startsWith(u'@')) {
        value->Name.clear();
    } else {
        qsizetype end = -1;
        value->Name = DecodeWineString(line, 1, u'"', &end);
        if (end < 0)
            return false;
        equals = end;
    }
    if (equals >= line.size() || line.at(equals) != u'=')
        return false;
    return ParseData(line.mid(equals + 1), value);
}

} // namespace

QString TRegistryValue::Text() const
{
    if (Type != RegistryType::String && Type != RegistryType::ExpandString)
        return {};
    QString text = Utf16Text(Data);
    // Data from a hex(2) line may lack the terminating null or hold more after it; cutting at the
    // first null, if there is one, handles both.
    const qsizetype null = text.indexOf(QChar(u'\0'));
    if (null >= 0)
        text.truncate(null);
    return text;
}

QStringList TRegistryValue::Texts() const
{
    if (Type != RegistryType::MultiString)
        return {};
    // Data for "a" and "b" splits into a, b and two empty strings, of which the loop leaves a and
    // b. Empty strings in the middle of the list are kept.
    QStringList texts = Utf16Text(Data).split(QChar(u'\0'));
    // The list ends with an empty string, and its data with the null of the last one.
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

QString TRegistryValue::Display() const
{
    switch (Type) {
    case RegistryType::String:
        return Visible(Text());
    case RegistryType::ExpandString:
        return Visible(Text()) + QStringLiteral(" (expandable)");
    case RegistryType::MultiString: {
        QStringList shown;
        for (const QString &text : Texts())
            shown << Visible(text);
        return u'[' + shown.join(QStringLiteral(", ")) + u']';
    }
    case RegistryType::DWord:
        // A number whose data has the wrong size is not read as one; it falls through to the byte
        // form below.
        if (Data.size() == 4) {
            const quint32 number = qFromLittleEndian<quint32>(Data.constData());
            return QStringLiteral("0x%1 (%2)").arg(number, 8, 16, QChar(u'0')).arg(number);
        }
        break;
    case RegistryType::QWord:
        if (Data.size() == 8) {
            const quint64 number = qFromLittleEndian<quint64>(Data.constData());
            return QStringLiteral("0x%1 (%2)").arg(number, 16, 16, QChar(u'0')).arg(number);
        }
        break;
    default:
        break;
    }
    // Long binary data would swamp a report line; its start and size tell it apart.
    constexpr qsizetype Shown = 32;
    QString bytes = QString::fromLatin1(Data.left(Shown).toHex(' '));
    if (Data.size() > Shown)
        bytes += QStringLiteral(" … (%1 bytes)").arg(Data.size());
    if (Type == RegistryType::Binary)
        return QStringLiteral("hex: ") + bytes;
    // The type is given in hex, as in the file, so three bytes marked as type 11 show as hex(b):
    // 01 02 03.
    return QStringLiteral("hex(%1): ").arg(Type, 0, 16) + bytes;
}

QString DecodeWineString(QStringView line, qsizetype start, QChar close, qsizetype *end)
{
    QString text;
    text.reserve(line.size() - start);
    qsizetype i = start;
    while (i < line.size()) {
        const QChar c = line.at(i);
        // Only an unescaped delimiter gets here, since an escaped one is consumed together with
        // its backslash below.
        if (c == close) {
            *end = i + 1;
            return text;
        }
        // A backslash at the very end of the line has nothing to escape and is kept as text.
        if (c != u'\\' || i + 1 >= line.size()) {
            text += c;
            ++i;
            continue;
        }
        const QChar e = line.at(++i);
        // Now past the escape letter, so the \x and octal cases start reading at the digit that
        // follows.
        ++i;
        switch (e.unicode()) {
        case u'a':
            text += QChar(u'\a');
            break;
        case u'b':
            text += QChar(u'\b');
            break;
        case u'e':
            text += QChar(0x1b);
            break;
        case u'f':
            text += QChar(u'\f');
            break;
        case u'n':
            text += QChar(u'\n');
            break;
        case u'r':
            text += QChar(u'\r');
            break;
        case u't':
            text += QChar(u'\t');
            break;
        case u'v':
            text += QChar(u'\v');
            break;
        case u'x': {
            // Up to four digits; wine pads to four when a hex digit follows.
            char16_t unit = 0;
            int digits = 0;
            for (; digits < 4 && i < line.size() && HexDigit(line.at(i)) >= 0; ++digits, ++i)
                unit = char16_t(unit * 16 + HexDigit(line.at(i)));
            // Without digits the x stands for itself. Each escape yields one UTF-16 unit, so a
            // character outside the basic plane comes from two escapes in a row that form its
            // surrogate pair.
            if (digits == 0)
                text += e;
            else
                text += QChar(unit);
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                // The first digit is already in hand, so up to two more follow: \101 gives 1, 8,
                // 65, which is A, and \0 alone gives a null character.
                char16_t unit = char16_t(e.unicode() - u'0');
                for (int digits = 1;
                     digits < 3 && i < line.size() && line.at(i) >= u'0' && line.at(i) <= u'7';
                     ++digits, ++i)
                    unit = char16_t(unit * 8 + (line.at(i).unicode() - u'0'));
                text += QChar(unit);
            } else {
                text += e; // \\, \", \[, \] stand for themselves
            }
            break;
        }
    }
    *end = -1;
    return text;
}

// Failure is reported only while no header has been seen, so onKey has not been called when this
// returns false. The key passed to onKey is reused for the next one, so the callback must copy
// what it wants to keep.
bool ReadWineRegistry(QIODevice &device, const std::function<void(const TRegistryKey &)> &onKey,
                      QString *error)
{
    TRegistryKey key;
    bool inKey = false;
    bool sawHeader = false;
    const auto flush = [&] {
        if (inKey)
            onKey(key);
        inKey = false;
    };
    while (!device.atEnd()) {
        QByteArray raw = device.readLine();
        // A value's binary data goes on over lines that end in a backslash.
        while (raw.endsWith("\\\n") || raw.endsWith("\\\r\n")) {
            // Removes the backslash with the line ending, two or three characters. Together with
            // the indent skipped below, "hex:01,\" followed by "  02" becomes "hex:01,02".
            raw.chop(raw.endsWith("\r\n") ? 3 : 2);
            if (device.atEnd())
                break;
            const QByteArray next = device.readLine();
            qsizetype indent = 0;
            while (indent < next.size() && next.at(indent) == ' ')
                ++indent;
            raw += next.mid(indent);
        }
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!sawHeader) {
            if (line.isEmpty())
                continue;
            if (!line.startsWith(u"WINE REGISTRY Version")) {
                if (error)
                    *error = QStringLiteral("not a wine registry file");
                return false;
            }
            sawHeader = true;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            // The previous key must be handed over before it is overwritten. This also closes it,
            // so if the new header turns out to be malformed, the values below it are skipped
            // instead of being added to the wrong key.
            flush();
            qsizetype end = -1;
            const QString path = DecodeWineString(line, 1, u']', &end);
            if (end < 0)
                continue;
            // Whatever follows the closing bracket on the line is ignored.
            key = TRegistryKey{path, false, {}};
            inKey = true;
            continue;
        }
        if (!inKey)
            continue;
        if (line.startsWith(u'#')) {
            if (line == u"#link")
                key.SymbolicLink = true;
            continue;
        }
        // A new value for each line, because a failed parse can leave the name or type already
        // filled in.
        TRegistryValue value;
        if (ParseValue(line, &value))
            key.Values.append(std::move(value));
    }
    // No header follows the last key, so it is handed over here.
    flush();
    if (!sawHeader) {
        if (error)
            *error = QStringLiteral("empty registry file");
        return false;
    }
    return true;
}
