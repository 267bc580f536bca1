#pragma once

// The folders of the user's own settings and data that the uninstaller offers to remove
// (SETUP_USER_DATA), how they are held in the definition and which of them it may remove. The
// uninstaller deletes whatever such a folder holds, so only a folder of the program's own below
// one of the user's shell folders passes: never one of those folders itself, nothing that holds
// another shell folder, the installation or Windows.

#include "model/ValueChecks.h"

#include <QString>
#include <QStringList>

namespace UserData {

// The include file takes each folder apart at compile time, one macro level per folder, and
// makensis nests macros at most 50 deep.
constexpr qsizetype MaxFolders = 20;

// The folders of the definition, in order; "|" separates them, since no Windows path holds it.
// An empty piece stays, so that the value is written back as it came and the check names it.
QStringList Folders(const QString &value);
QString Value(const QStringList &folders);

// The path variables a folder of the user's data may begin with, upper case.
const QStringList &Roots();

// Why the uninstaller must not remove the folder, translated; empty when it may. The context's
// definitions give the software name, which a sub-folder may name as ${GEN_SOFTWARE}.
QString FolderProblem(const QString &folder, const ValueCheck::TContext &context);

// The reasons against the list, one line each: each refused folder with its number, a folder
// named twice (in any letter case), more than MaxFolders folders and a value longer than a
// script line takes. Empty when the uninstaller may remove every folder.
QStringList ListProblems(const QStringList &folders, const ValueCheck::TContext &context);

} // namespace UserData
