#pragma once

// Prefixes on disk as the tests describe them, without wine: files of drive C: and the keys of
// system.reg and user.reg, written as wine writes them. And shortcut files as Windows lays
// them out.

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace SandboxFixtures {

inline void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

// Sets a file's modification time, as a program that rewrites it leaves it.
inline void Touch(const QString &path, const QDateTime &when)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("cannot touch %s", qPrintable(path));
}

struct TPrefix
{
    // Below drive_c, with "/": content. A path ending in "/" is an empty folder.
    QMap<QString, QByteArray> Files;
    // Key lines as wine writes them ("Software\\\\Tool") : the value lines below them.
    QMap<QByteArray, QByteArray> System;
    QMap<QByteArray, QByteArray> User;
};

inline QByteArray RegistryText(const QMap<QByteArray, QByteArray> &keys)
{
    QByteArray text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                      "#arch=win64\n\n";
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        text += '[' + key.key() + "] 1700000000\n#time=1d9a0c1e2f3a4b5\n" + key.value() + "\n";
    return text;
}

// Writes the prefix into folder, which is empty or holds an earlier state of the same prefix
// (files the new state lacks are removed), and returns folder.
inline QString Make(const QString &folder, const TPrefix &prefix)
{
    QDir(folder + "/drive_c").removeRecursively();
    QDir().mkpath(folder + "/drive_c");
    QDir().mkpath(folder + "/dosdevices");
    QFile::link("../drive_c", folder + "/dosdevices/c:");
    for (auto file = prefix.Files.cbegin(); file != prefix.Files.cend(); ++file) {
        const QString path = folder + "/drive_c/" + file.key();
        if (path.endsWith('/')) {
            QDir().mkpath(path);
        } else {
            // One time for all, so that a file written again for the next state is unchanged.
            Write(path, file.value());
            Touch(path, QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
        }
    }
    Write(folder + "/system.reg", RegistryText(prefix.System));
    Write(folder + "/user.reg", RegistryText(prefix.User));
    return folder;
}

// A shell link: the header, then (as the flags say) a LinkInfo block with the local path, in
// ANSI or with its UTF-16 form too, and the string data.
inline QByteArray ShortcutBytes(const QString &target, const QString &arguments = {},
                                bool unicodePath = false, const QString &relativePath = {},
                                const QString &workingDir = {})
{
    constexpr quint32 HasLinkInfo = 0x2, HasRelativePath = 0x8, HasWorkingDir = 0x10,
                      HasArguments = 0x20, IsUnicode = 0x80;
    quint32 flags = IsUnicode;
    if (!target.isEmpty())
        flags |= HasLinkInfo;
    if (!relativePath.isEmpty())
        flags |= HasRelativePath;
    if (!workingDir.isEmpty())
        flags |= HasWorkingDir;
    if (!arguments.isEmpty())
        flags |= HasArguments;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(0x4c) << quint32(0x00021401) << quint32(0) << quint32(0xc0)
        << quint32(0x46000000) << flags << quint32(0x20);
    while (bytes.size() < 0x4c)
        out << quint8(0);
    if (flags & HasLinkInfo) {
        const QByteArray ansi = target.toLatin1() + '\0';
        QByteArray wide;
        for (const QChar c : target)
            wide += char(c.unicode() & 0xff) + QByteArray(1, char(c.unicode() >> 8));
        wide += QByteArray(2, '\0');
        const quint32 header = unicodePath ? 0x24 : 0x1c;
        const quint32 volume = header;
        const quint32 volumeSize = 0x10;
        const quint32 base = volume + volumeSize;
        const quint32 suffix = base + quint32(ansi.size());
        const quint32 wideBase = suffix + 1;
        const quint32 wideSuffix = wideBase + quint32(wide.size());
        const quint32 size = unicodePath ? wideSuffix + 2 : suffix + 1;
        out << size << header << quint32(1) << volume << base << quint32(0) << suffix;
        if (unicodePath)
            out << wideBase << wideSuffix;
        out << volumeSize << quint32(3) << quint32(0x1234) << quint32(0x10);
        out.writeRawData(ansi.constData(), int(ansi.size()));
        out << quint8(0);
        if (unicodePath) {
            out.writeRawData(wide.constData(), int(wide.size()));
            out << quint16(0);
        }
    }
    for (const QString &text : {relativePath, workingDir, arguments}) {
        if (text.isEmpty())
            continue;
        out << quint16(text.size());
        for (const QChar c : text)
            out << quint16(c.unicode());
    }
    out << quint32(0); // no extra data blocks
    return bytes;
}

} // namespace SandboxFixtures
