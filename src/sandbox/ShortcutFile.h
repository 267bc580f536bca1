#pragma once

// Where a Windows shortcut (.lnk) points, read from the file itself: its LinkInfo block holds
// the target's local path, and its string data the relative path and the arguments. Targets
// known only through the item ID list (shell folders, some network places) are not decoded.

#include <QByteArray>
#include <QString>

struct TShortcutTarget
{
    QString Path;      // empty when the file names no path
    QString Arguments; // as the shortcut passes them
};

// An empty Path when the bytes are no shortcut or their target cannot be read cheaply.
TShortcutTarget ReadShortcutTarget(const QByteArray &bytes);
