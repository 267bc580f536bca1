#pragma once

// A whole project as a save writes it and a build compiles it: the definitions of every step,
// each step's list data and the files to install. The window gathers one from its steps; a
// build without a window reads one from a script; the writer and the change check take it.

#include "model/KeldoCreatorUtils.h"

#include <QByteArray>

struct TProject
{
    // Every step's values in step order, then the definitions the program adds.
    TNameValueList Definitions;
    // One record per step that keeps list data; a step without a record has none.
    AStepInstallData Steps;
    TInstallFiles Files;

    // The step's list data; empty when the project has no record of that step.
    const AInstallData &ListData(const QString &stepId) const;
    // The same to change, adding the step's record at the end when it has none.
    AInstallData &EditListData(const QString &stepId);
    void SetListData(const QString &stepId, AInstallData data)
    {
        EditListData(stepId) = std::move(data);
    }
};

// A digest of everything a save writes. Taken at every page change, so it stays cheap for
// 100,000 files: a chained 64-bit hash, not a cryptographic one.
QByteArray ProjectFingerprint(const TProject &project);

// Whether a value of the project holds the given text anywhere: a definition, an entry of a
// step, a file's source or folder.
bool ProjectHoldsText(const TProject &project, const QString &text);
