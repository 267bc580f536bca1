#pragma once

// Where a project's paths end up on the target machine: how long they get on a typical Windows
// and which of them a setup for the current user, which runs without administrator rights,
// cannot write to. The install mode, the platform and the software name come from the project's
// definitions.

#include "model/NameValueList.h"

#include <QString>
#include <QStringList>

namespace TargetPath {

// Windows' ordinary limit for a path, MAX_PATH, is 260 characters with the terminating zero.
// Most programs, Explorer and the installer itself cannot create or open a longer one.
constexpr qsizetype MaxLength = 259;

// The user name the expansions count with: 20 characters, the longest classic Windows account
// name. Shown as a placeholder of exactly that length.
inline const QString TypicalUserName = QStringLiteral("<user name 20 chars>");

// What a path variable stands for on a typical 64-bit Windows 10 or 11, in English, installed
// on C:, as a 32-bit setup sees it (so $PROGRAMFILES is "Program Files (x86)"). Shell folders
// differ between the context of all users and that of the current user; where one has no
// folder of its own, both columns hold the same one. "~" stands for the user's profile folder,
// C:\Users\ and the typical user name.
struct TExpansion
{
    QString Variable; // upper case, with its "$"
    QString AllUsers;
    QString CurrentUser;
};
const QList<TExpansion> &Expansions();

// The shell contexts an installation of the project may run in: all users (the default), the
// current user, or either one when the person installing chooses.
struct TContexts
{
    bool AllUsers = true;
    bool CurrentUser = false;
};
TContexts Contexts(const TNameValueList &definitions);

// The installation folder a setup of the project proposes, in NSIS terms, for one context.
QString DefaultInstallFolder(const TNameValueList &definitions, bool allUsers);

// The path as a typical machine has it, once for each context the project may install in (the
// longest first): the path variable at its beginning expanded ($INSTDIR and the path tool's
// "%selected%" to the default installation folder), references to the project's definitions
// replaced by their values and "$$" read as "$". Text that begins with nothing known is taken as
// it stands.
QStringList Expanded(const QString &path, const TNameValueList &definitions);

enum class EPathKind
{
    InstalledFile,
    Uninstaller,
    Shortcut
};

// Why the path, expanded, would be longer than Windows allows, naming it and its length;
// empty when it fits in every context.
QString LengthProblem(const QString &path, const TNameValueList &definitions, EPathKind kind);

// The same for the uninstaller and the record of what the installation created, which lie in
// the installation folder and are named after the software.
QString UninstallerLengthProblem(const TNameValueList &definitions);

// Whether the project installs for the current user only.
bool CurrentUserOnly(const TNameValueList &definitions);

// Why a setup for the current user only cannot write to the folder (the path variable or drive
// path at its beginning names a folder of the machine, such as Program Files or the Windows
// folder); empty when it can.
QString CurrentUserFolderProblem(const QString &folder);

// The same for a registry root key: only HKEY_CURRENT_USER and the shell context are the
// user's own.
QString CurrentUserRootProblem(const QString &root);

} // namespace TargetPath
