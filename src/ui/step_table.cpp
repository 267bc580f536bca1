/*
 * Holds one factory per wizard page in a function-local static, so the list is built on the first
 * call and later calls return the same one.
 */
#include "ui/step_table.h"

#include "ui/files.h"
#include "ui/general.h"
#include "ui/optional_steps.h"
#include "ui/registry_entries.h"
#include "ui/setup_options.h"
#include "ui/shortcuts.h"

const QList<TStepFactory> &StepTable()
{
    // clang-format off
    static const QList<TStepFactory> table{
        &MakeStep<TfrmGeneral>,
        &MakeStep<TfrmOptionalSteps>,
        &MakeStep<TfrmSetupOptions>,
        &MakeStep<TfrmFiles>,
        &MakeStep<TfrmShortcuts>,
        &MakeStep<TfrmRegistry>,
    };
    // clang-format on
    return table;
}
