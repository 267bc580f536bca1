#pragma once

// Whether the entries of the Shortcuts and Registry entries steps can be written as they
// stand, field by field, so that the pages refuse what the script could not carry.

#include "model/ValueChecks.h"

#include <QString>

// Why a shortcut's fields cannot be written as they are, one reason per field; empty where the
// field is fine.
struct TShortcutProblems
{
    QString Path;
    QString Name;
    QString Parameters;
    QString Comment;

    bool IsEmpty() const
    {
        return Path.isEmpty() && Name.isEmpty() && Parameters.isEmpty() && Comment.isEmpty();
    }
};

// A shortcut file another shortcut of the project makes: its folder and name as stored.
struct TShortcutFile
{
    QString Path;
    QString Name;
};

// The folder must be one the installer can create and the uninstaller can name (checked in its
// normal form) and, for a setup for the current user only, one the user may write to; the name a
// Windows file name; the shortcut file a path Windows can hold; parameters and comment
// single-line text. References must name what the project has. No other shortcut may make a
// file of the same name in the same folder, whatever the case of its letters.
TShortcutProblems ShortcutProblems(const QString &path, const QString &name,
                                   const QString &parameters, const QString &comment,
                                   const ValueCheck::TContext &context = {},
                                   const QList<TShortcutFile> &others = {});
// Why the shortcut file clashes with one of the others; empty when it does not.
QString ShortcutClashProblem(const QString &path, const QString &name,
                             const QList<TShortcutFile> &others);

// Why an entry's fields cannot be written as they are, one reason per field; empty where the
// field is fine.
struct TRegistryEntryProblems
{
    QString Root;
    QString Key;
    QString Name;
    QString Value;

    bool IsEmpty() const
    {
        return Root.isEmpty() && Key.isEmpty() && Name.isEmpty() && Value.isEmpty();
    }
};

// Checks an entry's fields against what its data type can write: a root that a setup for the
// current user only may write below (when the project is one), a key with a name at every
// level, a DWORD in range, a Boolean that is true or false, a multi-string value whose strings
// are not empty and fit the installer, and single-line text everywhere. The strings of a
// multi-string value are stored as typed, so "$" has no rule there; elsewhere references must
// name what the project has.
TRegistryEntryProblems RegistryEntryProblems(const QString &root, const QString &key,
                                             const QString &name, const QString &dataType,
                                             const QString &value,
                                             const ValueCheck::TContext &context = {});
// Why the text is not a DWORD the installer writes as the author means it; empty when it is.
QString DwordProblem(const QString &value);
