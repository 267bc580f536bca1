#pragma once

// The floor of a generation: the least work that turns a large project into its script, byte
// for byte the text the program writes.

#include "model/Project.h"

#include <QString>

// Every line that grows with the install files (the file lines, the in-use checks, the sorted
// deletions and the folder records) is written straight into one buffer; the sort keys are
// folded once, into one text. The sections whose size does not grow with the files come from
// the program's own line functions: they are a few dozen lines and take no measurable time.
// It is made for the plain projects of the bench (ASCII names, rooted folders, no quotes, no
// log, no prerequisites) and stops on anything else, so that it never writes other text quietly.
QString LeastWorkScript(const QString &templateText, const TProject &project);
