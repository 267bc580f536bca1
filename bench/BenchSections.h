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

// Runs the part a child was started for and prints its answer; the arguments follow "--child".
int RunChildPart(const QStringList &arguments);
