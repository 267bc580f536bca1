#pragma once

// The inputs the figures are taken on: projects, trees of files and a compiler log, all made
// on the spot in temporary folders.

#include "model/Project.h"

#include <QStringList>

// A project of the size a real one has: fileCount small files, written into dir, in nested
// folders, in the base template with the sections the compiler needs filled.
QStringList BuildableScript(const QString &dir, int fileCount);

// A large project as the wizard holds it: fileCount files in fileCount / 100 nested folders,
// and as many shortcuts and registry entries of every type. Every part grows with fileCount, so
// that its times can be compared across sizes.
TProject LargeProject(int fileCount);
// Records a load of the project's script must give back: the files, shortcuts, registry
// entries and definitions.
qsizetype ProjectRecords(const TProject &project);
// Generates the project and saves it as the window does.
void SaveProject(const TProject &project, const QString &file);

class TNSISInterpreter;
// The core load as the window does it: the script, its check and every record. Returns the
// number of records read.
qsizetype CoreLoad(TNSISInterpreter &reader, const QString &fileName);

// A tree of folderCount folders, three levels deep, of 100 one-byte files each, no two files
// of the same name; returns root.
QString MakeTree(const QString &root, int folderCount);

// A makensis-like log of at least the size in bytes: File lines and a few stage, warning and
// error lines, with a line feed after every line.
QString CompilerLog(qsizetype size);
