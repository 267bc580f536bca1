#pragma once

// The wizard's steps in tab order. The window makes its pages from this table in one loop, and
// the order of the tabs, of the merged definitions and of the step records handed to the
// writer all follow it. A new step is its own page class and one line of the table.

#include "ui/keldo_creator_step.h"

#include <QList>

#include <type_traits>

using TStepFactory = TKeldoCreatorStep *(*)(QWidget *owner, const TInstallFilesSlot *installFiles);

// Makes a step page; a step that works on the install-file list gets the window's slot.
template<class TStep>
TKeldoCreatorStep *MakeStep(QWidget *owner, const TInstallFilesSlot *installFiles)
{
    if constexpr (std::is_constructible_v<TStep, QWidget *, const TInstallFilesSlot *>)
        return new TStep(owner, installFiles);
    else
        return new TStep(owner);
}

const QList<TStepFactory> &StepTable();
