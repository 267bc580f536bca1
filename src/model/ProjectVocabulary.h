#pragma once

// Every identifier, key and fixed value that travels between the steps, the script writer and
// the script reader. Nothing outside this header spells one of them by hand, so a key cannot be
// misspelt in one place only. None of these texts is ever translated.

#include <QString>
#include <QStringList>

// Step identifiers, each a step's name in the records it hands over; compared exactly, with
// regard to case. Their order is the window's step table's, not this list's.
namespace StepId {
inline const QString GENERAL = QStringLiteral("GENERAL");
inline const QString OPTIONAL_STEPS = QStringLiteral("OPTIONAL_STEPS");
inline const QString SETUP_OPTIONS = QStringLiteral("SETUP_OPTIONS");
inline const QString FILES = QStringLiteral("FILES");
inline const QString SHORTCUTS = QStringLiteral("SHORTCUTS");
inline const QString REGISTRY = QStringLiteral("REGISTRY");
} // namespace StepId

// Every marker of a generated section begins with this text ("keldo:section:main:files:start"):
// a value holding it would end a section early at the next generation.
namespace Marker {
inline const QString Prefix = QStringLiteral("keldo:section:");
} // namespace Marker

namespace Key {
// Value-list keys, each owned by one step; they become script definitions.
inline const QString GEN_COMPANY = QStringLiteral("GEN_COMPANY");
inline const QString GEN_SOFTWARE = QStringLiteral("GEN_SOFTWARE");
inline const QString GEN_VERSION = QStringLiteral("GEN_VERSION");
inline const QString GEN_ENABLE_ADDITIONAL_INFO = QStringLiteral("GEN_ENABLE_ADDITIONAL_INFO");
inline const QString GEN_URL = QStringLiteral("GEN_URL");
inline const QString GEN_SUPPORT_URL = QStringLiteral("GEN_SUPPORT_URL");
inline const QString GEN_UPDATE_URL = QStringLiteral("GEN_UPDATE_URL");
inline const QString OPT_LICENSE = QStringLiteral("OPT_LICENSE");
inline const QString OPT_INFORMATION = QStringLiteral("OPT_INFORMATION");
inline const QString OPT_USER_INPUT = QStringLiteral("OPT_USER_INPUT");
inline const QString REG_CREATE_DEFAULT = QStringLiteral("REG_CREATE_DEFAULT");
// The setup options. Each one's default is held as the empty value, which is not written to
// the script, so a project that uses none of them is saved exactly as before they existed.
inline const QString SETUP_INSTALLER_ICON = QStringLiteral("SETUP_INSTALLER_ICON");
inline const QString SETUP_UNINSTALLER_ICON = QStringLiteral("SETUP_UNINSTALLER_ICON");
inline const QString SETUP_64BIT = QStringLiteral("SETUP_64BIT");
inline const QString SETUP_INSTALL_MODE = QStringLiteral("SETUP_INSTALL_MODE");
inline const QString SETUP_LANGUAGES = QStringLiteral("SETUP_LANGUAGES");
inline const QString SETUP_RUN_PROGRAM = QStringLiteral("SETUP_RUN_PROGRAM");
inline const QString SETUP_SHOW_README = QStringLiteral("SETUP_SHOW_README");
inline const QString SETUP_UPGRADE = QStringLiteral("SETUP_UPGRADE");
inline const QString SETUP_COMPRESSION = QStringLiteral("SETUP_COMPRESSION");
// The oldest Windows the setup starts on: 7, 8.1, 10 or 11; empty for no check.
inline const QString SETUP_MIN_WINDOWS = QStringLiteral("SETUP_MIN_WINDOWS");
// Whether the setup writes a log of what it did: SWITCH with /LOG=<file>, ALWAYS beside the
// uninstaller as well; empty for none.
inline const QString SETUP_INSTALL_LOG = QStringLiteral("SETUP_INSTALL_LOG");
// The folders of the user's settings and data that the uninstaller offers to remove, separated
// by "|"; empty for none.
inline const QString SETUP_USER_DATA = QStringLiteral("SETUP_USER_DATA");
// The installed folder the setup adds to PATH, such as $INSTDIR\bin; empty for none.
inline const QString SETUP_PATH = QStringLiteral("SETUP_PATH");
// How the setup is built: the command that signs it and its uninstaller ("%1" stands for the
// file), the name of the environment variable that command takes the password from, and
// whether two builds of the same files give the same bytes.
inline const QString SETUP_SIGN_COMMAND = QStringLiteral("SETUP_SIGN_COMMAND");
inline const QString SETUP_SIGN_PASSWORD_ENV = QStringLiteral("SETUP_SIGN_PASSWORD_ENV");
inline const QString SETUP_REPRODUCIBLE = QStringLiteral("SETUP_REPRODUCIBLE");
// File associations are numbered from 1: SETUP_ASSOCIATION_1, SETUP_ASSOCIATION_2, ...
inline const QString SETUP_ASSOCIATION_ = QStringLiteral("SETUP_ASSOCIATION_");
// Links that open the program (URL protocols), numbered the same way: SETUP_PROTOCOL_1, ...
inline const QString SETUP_PROTOCOL_ = QStringLiteral("SETUP_PROTOCOL_");
// Programs the setup runs before it installs, numbered from 1 as well.
inline const QString SETUP_PREREQUISITE_ = QStringLiteral("SETUP_PREREQUISITE_");

// Added by the main window to the definition list at every save and generate.
inline const QString KELDO_CREATORDIR = QStringLiteral("KELDO_CREATORDIR");
inline const QString KELDO_OUTFILE = QStringLiteral("KELDO_OUTFILE");

// Keys of a shortcut entry, in the order an entry holds them.
inline const QString FILE = QStringLiteral("FILE");
inline const QString PATH = QStringLiteral("PATH");
inline const QString NAME = QStringLiteral("NAME");
inline const QString PARAMETERS = QStringLiteral("PARAMETERS");
inline const QString COMMENT = QStringLiteral("COMMENT");
// Whether the person installing chooses the shortcut (a ShortcutChoice value); an entry without
// it, as every entry of an earlier version, is always made.
inline const QString CHOICE = QStringLiteral("CHOICE");

// Keys of a registry entry, in the order an entry holds them (NAME as above).
inline const QString ROOT = QStringLiteral("ROOT");
inline const QString KEY = QStringLiteral("KEY");
inline const QString DATATYPE = QStringLiteral("DATATYPE");
inline const QString VALUE = QStringLiteral("VALUE");
inline const QString NEW = QStringLiteral("NEW");

inline const QStringList GeneralKeys{
    GEN_COMPANY, GEN_SOFTWARE,    GEN_VERSION,   GEN_ENABLE_ADDITIONAL_INFO,
    GEN_URL,     GEN_SUPPORT_URL, GEN_UPDATE_URL};
inline const QStringList OptionalStepsKeys{OPT_LICENSE, OPT_INFORMATION, OPT_USER_INPUT};
inline const QStringList RegistryKeys{REG_CREATE_DEFAULT};
// The setup options' fixed keys; the numbered association keys follow them.
inline const QStringList SetupOptionsKeys{SETUP_INSTALLER_ICON,
                                          SETUP_UNINSTALLER_ICON,
                                          SETUP_64BIT,
                                          SETUP_INSTALL_MODE,
                                          SETUP_LANGUAGES,
                                          SETUP_RUN_PROGRAM,
                                          SETUP_SHOW_README,
                                          SETUP_UPGRADE,
                                          SETUP_COMPRESSION,
                                          SETUP_SIGN_COMMAND,
                                          SETUP_SIGN_PASSWORD_ENV,
                                          SETUP_REPRODUCIBLE,
                                          SETUP_MIN_WINDOWS,
                                          SETUP_PATH,
                                          SETUP_INSTALL_LOG,
                                          SETUP_USER_DATA};
// Of those, the ones that change how the setup is built and not what it does on the machine:
// they bring none of the include file's setup code along.
inline const QStringList BuildOptionsKeys{SETUP_SIGN_COMMAND, SETUP_SIGN_PASSWORD_ENV,
                                          SETUP_REPRODUCIBLE};
} // namespace Key

// Yes/no values are written as exactly these words. Every test compares with YES exactly;
// anything else, "yes" and the empty value included, means no.
namespace Flag {
inline const QString YES = QStringLiteral("YES");
inline const QString NO = QStringLiteral("NO");

inline bool IsYes(const QString &value)
{
    return value == YES;
}
inline const QString &FromBool(bool on)
{
    return on ? YES : NO;
}
} // namespace Flag

// Data types a registry entry can have, in the order the Registry step offers them.
namespace DataType {
inline const QString String = QStringLiteral("String");
inline const QString ExpandableString = QStringLiteral("Expandable string");
inline const QString MultiString = QStringLiteral("Multi string");
inline const QString Float = QStringLiteral("Float");
inline const QString Boolean = QStringLiteral("Boolean");
inline const QString DWORD = QStringLiteral("DWORD");

inline const QStringList All{String, ExpandableString, MultiString, Float, Boolean, DWORD};

// The two words a Boolean entry holds; the writer treats exactly "true" as 1.
inline const QString True = QStringLiteral("true");
inline const QString False = QStringLiteral("false");
} // namespace DataType

// Root keys the Registry step offers, in its order.
namespace RegistryRoot {
inline const QString HKEY_CLASSES_ROOT = QStringLiteral("HKEY_CLASSES_ROOT");
inline const QString HKEY_CURRENT_USER = QStringLiteral("HKEY_CURRENT_USER");
inline const QString HKEY_LOCAL_MACHINE = QStringLiteral("HKEY_LOCAL_MACHINE");
inline const QString HKEY_USERS = QStringLiteral("HKEY_USERS");
inline const QString HKEY_CURRENT_CONFIG = QStringLiteral("HKEY_CURRENT_CONFIG");
inline const QString HKEY_DYN_DATA = QStringLiteral("HKEY_DYN_DATA");
inline const QString HKEY_PERFORMANCE_DATA = QStringLiteral("HKEY_PERFORMANCE_DATA");
inline const QString SHELL_CONTEXT = QStringLiteral("SHELL_CONTEXT");

inline const QStringList All{
    HKEY_CLASSES_ROOT,   HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,    HKEY_USERS,
    HKEY_CURRENT_CONFIG, HKEY_DYN_DATA,     HKEY_PERFORMANCE_DATA, SHELL_CONTEXT};
// The roots offered for a new entry. HKEY_DYN_DATA belongs to Windows 9x alone and
// HKEY_PERFORMANCE_DATA is read, not written; a loaded entry below one keeps it.
inline const QStringList Offered{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE,
                                 HKEY_USERS,        HKEY_CURRENT_CONFIG, SHELL_CONTEXT};
} // namespace RegistryRoot

// A shortcut's CHOICE: empty means always made.
namespace ShortcutChoice {
inline const QString Ticked = QStringLiteral("ON");
inline const QString Unticked = QStringLiteral("OFF");
} // namespace ShortcutChoice

// Values a fresh entry starts with.
namespace EntryDefault {
inline const QString ShortcutPath = QStringLiteral("$SMPROGRAMS\\${GEN_SOFTWARE}");
inline const QString DesktopFolder = QStringLiteral("$DESKTOP");
inline const QString SendToFolder = QStringLiteral("$SENDTO");
inline const QStringList ShortcutPathChoices{ShortcutPath, DesktopFolder, SendToFolder};
inline const QString Root = RegistryRoot::HKEY_LOCAL_MACHINE;
inline const QString Type = DataType::String;
inline const QString InstallDir = QStringLiteral("$INSTDIR");
} // namespace EntryDefault
