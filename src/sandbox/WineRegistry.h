#pragma once

// Wine keeps a prefix's registry in text files: system.reg for HKEY_LOCAL_MACHINE, user.reg for
// HKEY_CURRENT_USER. Reading them directly, while no wine process runs, is far cheaper than
// asking wine to export them, and sees exactly what wine will load next time.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// Value types, numbered as Windows numbers them.
namespace RegistryType {
constexpr quint32 None = 0;
constexpr quint32 String = 1;
constexpr quint32 ExpandString = 2;
constexpr quint32 Binary = 3;
constexpr quint32 DWord = 4;
constexpr quint32 Link = 6;
constexpr quint32 MultiString = 7;
constexpr quint32 QWord = 11;
} // namespace RegistryType

// One value with its data as Windows keeps it: strings in UTF-16LE with their terminating null.
struct TRegistryValue
{
    QString Name; // empty for the key's default value
    quint32 Type = RegistryType::None;
    QByteArray Data;

    // The text of a string or expandable string value; empty for other types.
    QString Text() const;
    // The strings of a multi-string value, without the empty one that ends the list.
    QStringList Texts() const;
    // The data as a person reads it on one line: strings quoted, numbers in hex and decimal,
    // anything else as bytes.
    QString Display() const;

    friend bool operator==(const TRegistryValue &, const TRegistryValue &) = default;
};

// A key as a registry file lists it: its path below the file's root, and its values.
struct TRegistryKey
{
    QString Path;
    bool SymbolicLink = false;
    QList<TRegistryValue> Values;
};

// Reads a wine registry file one key at a time, so that the file's keys are never all in
// memory together. Wine lists only keys that have values or no subkeys; the keys between them
// are implied by the paths. Returns false, with the reason in *error, when the device does not
// hold a wine registry file; a line that does not parse is skipped.
bool ReadWineRegistry(QIODevice &device, const std::function<void(const TRegistryKey &)> &onKey,
                      QString *error = nullptr);

// Decodes a name or string as wine writes it, from `start` up to the unescaped `close`
// character (']' ends a key name, '"' a value name or string). Wine escapes every character
// outside printable ASCII: \x and up to four hex digits for a UTF-16 unit, C escapes (\n, \t,
// ...), octal (\0) and a backslash before the delimiter and before itself. *end is set to the
// position after the closing character, or -1 when there is none.
QString DecodeWineString(QStringView line, qsizetype start, QChar close, qsizetype *end);
