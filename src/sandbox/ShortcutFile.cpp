#include "sandbox/ShortcutFile.h"

#include <QtEndian>

namespace {

// Shell link flags, from the header.
constexpr quint32 HasTargetIdList = 0x1;
constexpr quint32 HasLinkInfo = 0x2;
constexpr quint32 HasName = 0x4;
constexpr quint32 HasRelativePath = 0x8;
constexpr quint32 HasWorkingDir = 0x10;
constexpr quint32 HasArguments = 0x20;
constexpr quint32 IsUnicode = 0x80;
// LinkInfo flags.
constexpr quint32 VolumeIdAndLocalBasePath = 0x1;

constexpr qsizetype HeaderSize = 0x4c;

class TReader
{
public:
    explicit TReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {}

    bool Has(qsizetype offset, qsizetype size) const
    {
        return offset >= 0 && size >= 0 && offset + size <= m_bytes.size();
    }
    quint16 U16(qsizetype offset) const
    {
        return Has(offset, 2) ? qFromLittleEndian<quint16>(m_bytes.constData() + offset) : 0;
    }
    quint32 U32(qsizetype offset) const
    {
        return Has(offset, 4) ? qFromLittleEndian<quint32>(m_bytes.constData() + offset) : 0;
    }
    // A null-terminated string in the ANSI code page; a shortcut made by wine keeps it ASCII
    // unless the path is not, and then it carries the UTF-16 form too.
    QString Ansi(qsizetype offset) const
    {
        if (!Has(offset, 1))
            return {};
        const qsizetype end = m_bytes.indexOf('\0', offset);
        return QString::fromLatin1(m_bytes.mid(offset, (end < 0 ? m_bytes.size() : end) - offset));
    }
    QString Utf16(qsizetype offset, qsizetype units = -1) const
    {
        QString text;
        for (qsizetype i = 0; Has(offset + 2 * i, 2) && (units < 0 || i < units); ++i) {
            const char16_t unit = U16(offset + 2 * i);
            if (unit == 0)
                break;
            text += QChar(unit);
        }
        return text;
    }

private:
    const QByteArray &m_bytes;
};

} // namespace

TShortcutTarget ReadShortcutTarget(const QByteArray &bytes)
{
    const TReader in(bytes);
    if (!in.Has(0, HeaderSize) || in.U32(0) != HeaderSize)
        return {};
    const quint32 flags = in.U32(0x14);
    qsizetype at = HeaderSize;
    if (flags & HasTargetIdList)
        at += 2 + in.U16(at);

    QString path;
    if (flags & HasLinkInfo) {
        const qsizetype info = at;
        const quint32 size = in.U32(info);
        const quint32 headerSize = in.U32(info + 4);
        // Offsets count from the block's start and point past its header, inside the block.
        const auto offset = [&](qsizetype field) -> qsizetype {
            const quint32 value = in.U32(info + field);
            return value >= headerSize && value < size ? info + value : -1;
        };
        if (in.Has(info, size) && headerSize >= 0x1c &&
            (in.U32(info + 8) & VolumeIdAndLocalBasePath)) {
            // The UTF-16 offsets exist when the header is long enough to hold them.
            if (headerSize >= 0x24 && offset(0x1c) >= 0)
                path = in.Utf16(offset(0x1c)) + in.Utf16(offset(0x20));
            else
                path = in.Ansi(offset(0x10)) + in.Ansi(offset(0x18));
        }
        at += size;
    }

    TShortcutTarget target;
    const auto string = [&](quint32 flag, QString *into) {
        if (!(flags & flag))
            return;
        const quint16 count = in.U16(at);
        const qsizetype unit = (flags & IsUnicode) ? 2 : 1;
        if (into)
            *into =
                unit == 2 ? in.Utf16(at + 2, count) : QString::fromLatin1(bytes.mid(at + 2, count));
        at += 2 + count * unit;
    };
    QString relative;
    QString workingDir;
    string(HasName, nullptr);
    string(HasRelativePath, &relative);
    string(HasWorkingDir, &workingDir);
    string(HasArguments, &target.Arguments);
    if (path.isEmpty() && !relative.isEmpty()) {
        // A path relative to the shortcut's own folder; with a working folder it can be told.
        if (!workingDir.isEmpty() && relative.startsWith(u".\\"))
            path = workingDir + relative.mid(1);
        else if (relative.size() > 2 && relative.at(1) == u':')
            path = relative;
    }
    target.Path = path;
    return target;
}
