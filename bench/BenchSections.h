#pragma once

// The sections of keldo_bench, each printing its own figures, and the parts that run in a child
// process of their own so that nothing measured before them distorts their memory.

#include <QStringList>

void BenchBuild();
void BenchLarge();
void BenchScaling();
void BenchWindowLoad();
void BenchWindowMemory();
void BenchOutputView();
void BenchStartup();
void BenchImport();
void BenchSandbox();

// The scaling figures' children: one load or one generation in a fresh process.
int ScalingLoadChild(const QString &file, qsizetype records);
int ScalingGenerateChild(int fileCount, const QString &file);

// Runs the part a child was started for and prints its answer; the arguments follow "--child".
int RunChildPart(const QStringList &arguments);
