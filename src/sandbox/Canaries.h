#pragma once

// What the test machine holds before any setup runs, beyond a fresh wine prefix, so that the
// verdict covers what a real machine has: a file association for .txt that a setup may take
// over, empty shared folders that a careless uninstaller removes with its own, and a value of
// someone else's below HKCU\Software. They are made once, in the template.

#include "sandbox/PrefixSnapshot.h"

#include <QString>
#include <QStringList>

namespace Canary {

// The .txt association: HKCR\.txt points at this ProgID, whose open command runs this file.
inline const QString TextProgId = QStringLiteral("KeldoCanary.TextFile");
inline const QString ViewerFolder = QStringLiteral("C:\\KeldoCanary");
inline const QString Viewer = QStringLiteral("C:\\KeldoCanary\\viewer.exe");
// A value of another program, next to where setups write their own.
inline const QString OtherKey = QStringLiteral("HKCU\\Software\\KeldoCanary");
inline const QString OtherValueName = QStringLiteral("Canary");
inline const QString OtherValueData = QStringLiteral("keep me");

// The registry canaries as regedit imports them (REGEDIT4, so plain ASCII).
QByteArray RegistryFile();

// Folders, below drive_c, that exist empty on a real machine and must survive any uninstaller.
// "*" stands for the user's folder, which wine names after this machine's user.
QStringList SharedFolders();

// Whether the entry is one of the canaries or lies below one.
bool IsCanary(const TPrefixEntry &entry);

} // namespace Canary
