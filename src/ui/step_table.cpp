#include "step_table.h"

#include "files.h"
#include "general.h"
#include "optional_steps.h"
#include "registry_entries.h"
#include "setup_options.h"
#include "shortcuts.h"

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
