#pragma once

// The lines of every section the writer generates. Values are inserted as held, so references
// such as ${GEN_SOFTWARE} or $INSTDIR reach NSIS as references; only a double quote inside a
// quoted field is written as NSIS's escape $\" so that it cannot end the field early.

#include "model/KeldoCreatorUtils.h"
#include "model/Prerequisites.h"
#include "model/SetupOptions.h"

#include <QStringList>

namespace ScriptLines {

// A field in double quotes, with inner double quotes and line breaks escaped.
QString Quoted(const QString &value);
// The reverse of the escape inside a quoted field.
QString Unquoted(QStringView field);
// A field written without quotes where NSIS takes it as one word, quoted otherwise (empty or
// holding blanks or quotes), so that it always stays one field.
QString Bare(const QString &value);

// The program's own folder, native, without a trailing separator.
QString ProgramFolder();

QStringList Definitions(const TNameValueList &definitions);
// With a display icon, the entry's icon is that program's instead of the uninstaller's.
QStringList UserExperience(const QString &displayIcon = {});
// InstalledPath of every file, in list order; the file lines and the uninstaller's Delete
// lines both need them, so a generation works them out once.
QStringList InstalledPaths(const TInstallFiles &files);
// Each InstallDir once, in the order first met: projects share a few folders among many files.
QStringList DistinctInstallDirs(const TInstallFiles &files);
QStringList InstallFiles(const TInstallFiles &files, const QStringList &installedPaths);
QStringList Shortcuts(const AInstallData &shortcuts);
// The page on which the person installing ticks the offered shortcuts, for the page lines
// before the install page; nothing when every shortcut is always made.
QStringList ShortcutChoicePage(const AInstallData &shortcuts);
QStringList DefaultUninstallEntry(const TNameValueList &definitions);
QStringList RegistryWrites(const AInstallData &entries);

// A registry entry is written as "WriteReg" and a type word. These two answer, for the writer
// and the reader alike, which word carries which data type: String and Float go as Str (the
// registry has no float type), Boolean and DWORD as DWORD; a word of a hand-edited script
// that is none of ours (Bin, say) stands for itself both ways. Str reads back as String and
// DWORD as DWORD; the reader tells a Boolean by its value.
inline constexpr QLatin1StringView RegistryCommand("WriteReg");
QString RegistryTypeWord(const QString &dataType);
QString RegistryDataType(const QString &typeWord);

// A multi-string registry value is held in its entry as its strings, one a line; an empty value
// holds no string at all.
QStringList MultiStrings(const QString &value);
// The REGEDIT5 hex form that WriteRegMultiStr /REGEDIT5 takes: the strings in UTF-16LE, each
// ending in a zero character, then one more zero character. An empty string would end the
// list early on the target machine, so empty strings are left out.
QString MultiStringField(const QStringList &strings);
// The strings of such a field. A field in any other form, such as free text from a
// hand-edited script, comes back as one string as it stands, so that the author sees it.
QStringList MultiStringLines(QStringView field);
// The bytes the installer stores for the strings, terminating zeros included.
qsizetype MultiStringBytes(const QStringList &strings);
// makensis refuses more data for one value (three times its run-time string length); the
// script line of the largest value stays far below its line limit.
constexpr qsizetype MultiStringMaxBytes = 3072;
QStringList Pages(const TNameValueList &definitions, const QStringList &choicePage = {});
// The setup's languages, each followed, when the project sets any setup option, by the texts
// of the include file in that language; then the functions that run first.
QStringList Languages(const TNameValueList &definitions, bool setupOptions);
// The first lines of the installation and of the uninstallation when the project sets a setup
// option: the shell context of the install mode and the removal of an installed version.
QStringList InstallStart(bool setupOptions);
QStringList UninstallStart(bool setupOptions);
// The key of the uninstall entry below its root. The include file names it as well
// (KELDO_UNINSTALL_KEY), for the entry's details and the owner checks.
const QString &UninstallEntryKey();
// The root the uninstall entry goes to: HKLM for all users, the install mode's otherwise.
QString UninstallEntryRoot(const TNameValueList &definitions);
// The registration of the project's file associations and its undoing. The associations are
// read from the definitions once per generation; both blocks take them from there.
using AFileAssociations = QList<SetupOption::TFileAssociation>;
QStringList AssociationWrites(const AFileAssociations &associations, const QString &software);
QStringList AssociationRemovals(const AFileAssociations &associations, const QString &software);
// The prerequisites, run before the setup changes anything of its own: each program is taken
// from the install file of its installed path. Then, after the install files, the removal of
// those that are not kept.
using APrerequisites = QList<SetupOption::TPrerequisite>;
QStringList PrerequisiteRuns(const APrerequisites &prerequisites, const TInstallFiles &files,
                             const QStringList &installedPaths);
QStringList PrerequisiteDrops(const APrerequisites &prerequisites);
// The lines of a setup that keeps a log, each file, shortcut and registry value it writes
// followed by the line that logs it: what it wrote, or that it failed.
QStringList WithLogLines(const QStringList &lines);
// The folder added to PATH after the installed files; the uninstaller's removal is part of
// RegistryRemovals.
QStringList PathWrites(const TNameValueList &definitions);
// The check, before a setup writes or an uninstaller removes anything, that no installed file
// is in use.
QStringList InUseChecks(const QStringList &installedPaths);
// The program whose icon Windows shows beside the uninstall entry: the program the finish page
// runs, else the first program a shortcut starts, else the first one in the installation
// folder; empty when the project installs no program.
QString DisplayIcon(const TNameValueList &definitions, const AInstallData &shortcuts,
                    const QStringList &installedPaths);
QStringList FileRemovals(const QStringList &installedPaths, const AInstallData &shortcuts);
// The same with the in-use checks of the paths, which the installation's lines hold as well.
QStringList FileRemovals(const QStringList &installedPaths, const AInstallData &shortcuts,
                         const QStringList &inUseChecks);
QStringList RegistryRemovals(const AInstallData &entries, const TNameValueList &definitions,
                             const AFileAssociations &associations);

// Whether a path on the target machine is absolute for sure: a drive ("C:") or a path variable
// such as $INSTDIR, then a separator and a name. Relative and root-relative paths, definitions
// such as ${GEN_SOFTWARE} and registers are not: the uninstaller never names such a path.
bool IsRootedPath(QStringView path);

// The levels of a folder below its path variable or drive, parents first, with backslashes:
// $INSTDIR\a\b gives $INSTDIR\a and $INSTDIR\a\b. Empty for a folder that is not a rooted
// path, or that holds an empty name, "." , ".." or a wildcard: such a folder is never
// recorded, so the uninstaller never removes it.
QStringList FolderLevels(const QString &folder);

} // namespace ScriptLines
