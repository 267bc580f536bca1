/*
 * Finds a step's entries by the step's name, and walks the whole project, definitions, steps and
 * files, to hash it or to search it for a text. Both walks follow the shared entry and file
 * records, so they see changes made through other holders.
 */
#include "model/Project.h"

#include <QHash>

const AInstallData &TProject::ListData(const QString &stepId) const
{
    // Outlives the call, so that a reference can be returned for a step that is absent.
    static const AInstallData none;
    for (const TStepInstallData &step : Steps) {
        if (step.StepName == stepId)
            return step.ListData;
    }
    return none;
}

AInstallData &TProject::EditListData(const QString &stepId)
{
    for (TStepInstallData &step : Steps) {
        if (step.StepName == stepId)
            return step.ListData;
    }
    // The reference returned points into Steps; adding another step later may move the list and
    // leave it dangling.
    Steps.append({stepId, {}});
    return Steps.last().ListData;
}

QByteArray ProjectFingerprint(const TProject &project)
{
    size_t hash = 0;
    const auto add = [&hash](QStringView text) {
        // Each hash seeds the next, so the order of the texts counts as well.
        hash = qHash(text, hash) ^ size_t(text.size());
    };
    for (const QString &line : project.Definitions.Lines())
        add(line);
    for (const TStepInstallData &step : project.Steps) {
        add(step.StepName);
        for (const TNameValueListRef &entry : step.ListData) {
            for (const QString &line : entry->Lines())
                add(line);
            // Marks the entry's end: lines "a", "b" in one entry feed a different sequence than in
            // two.
            add({});
        }
    }
    for (const TInstallFileRef &file : project.Files) {
        add(file->SourceFile);
        add(file->InstallDir);
    }
    return QByteArray(reinterpret_cast<const char *>(&hash), sizeof hash);
}

// Matches with regard to case. Step names are not searched.
bool ProjectHoldsText(const TProject &project, const QString &text)
{
    const auto holds = [&](const TNameValueList &list) {
        for (const QString &line : list.Lines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    };
    if (holds(project.Definitions))
        return true;
    for (const TStepInstallData &step : project.Steps) {
        for (const TNameValueListRef &entry : step.ListData) {
            if (holds(*entry))
                return true;
        }
    }
    for (const TInstallFileRef &file : project.Files) {
        if (file->SourceFile.contains(text) || file->InstallDir.contains(text))
            return true;
    }
    return false;
}
