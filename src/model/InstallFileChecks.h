#pragma once

// Whether the install-file list can be built: each file's installation folder, its source path
// and name, and the length of the path it is installed under.

#include "model/KeldoCreatorUtils.h"
#include "model/ValueChecks.h"

#include <QHash>
#include <QString>

#include <functional>

namespace InstallFileCheck {

// Why the installation cannot go into the folder: one the installer cannot create or the
// uninstaller cannot name, or one a setup for the current user only may not write to.
QString FolderProblem(const QString &folder, const ValueCheck::TContext &context);

// What the check of a list needs again and again: each folder is judged and expanded once,
// as thousands of files share a handful of folders.
class TFolderChecks
{
public:
    struct TFolder
    {
        QString Problem;
        qsizetype Length = -1; // of the longest expansion, once worked out
    };

    explicit TFolderChecks(const ValueCheck::TContext &context)
        : m_context(context)
    {}

    TFolder &Folder(const QString &folder);

    // Why the file's installed path would be too long for Windows; empty when it fits. The name
    // is the one it is installed under, when known.
    QString LengthProblem(const TInstallFile &file, TFolder &folder, QStringView name = {});

private:
    const ValueCheck::TContext &m_context;
    QHash<QString, TFolder> m_folders;
};

// Answers the full path of a path of the project, relative ones taken from the project folder.
using TFullPath = std::function<QString(const QString &)>;

// Why a source file cannot be packed under its own name and installed under it: makensis
// reads definitions, environment variables and backslashes in the path itself (a file whose
// real name holds them is not found), and the installed file keeps the name, which Windows must
// be able to hold. A hand-written path may refer to definitions the project has, and on other
// systems than Windows may be written with backslashes, which makensis reads as separators.
// Without a problem, installedName is set to the name the file is installed under.
QString SourceNameProblem(const QString &source, const TFullPath &fullPath,
                          const ValueCheck::TScriptNames &names, QStringView &installedName);

// The first entry of the list that cannot be built, why, and how many such entries there are.
struct TFilesProblem
{
    qsizetype Row = -1;
    QString Text;
    qsizetype Count = 0;
};

TFilesProblem FindFilesProblem(const TInstallFiles &files, const ValueCheck::TContext &context,
                               const TFullPath &fullPath);
// Calls found with the row and the reason of every entry of the list that cannot be built.
void ForEachFilesProblem(const TInstallFiles &files, const ValueCheck::TContext &context,
                         const TFullPath &fullPath,
                         const std::function<void(qsizetype, const QString &)> &found);

} // namespace InstallFileCheck
