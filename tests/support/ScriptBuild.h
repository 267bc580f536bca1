#pragma once

// Generates step data into the base template, compiles the script with the real makensis and
// loads it back, so that a test can show that what a step accepts builds and reads back.

#include "TestSupport.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QTemporaryDir>

namespace TestSupport {

// Compiles, warnings counted as errors, a project named "Tool" with the given list data of
// the shortcut and registry steps; the reader holds the script afterwards.
inline TCompileResult BuildProject(const AInstallData &shortcuts, const AInstallData &registry,
                                   TNSISInterpreter &reader)
{
    QTemporaryDir dir;
    const TNameValueList definitions(
        QStringList{"GEN_SOFTWARE=Tool", "REG_CREATE_DEFAULT=YES",
                    "KELDO_CREATORDIR=" + ScriptLines::ProgramFolder(),
                    "KELDO_OUTFILE=" + dir.filePath("Installation.exe")});
    TNSISCreator creator;
    const QStringList &script = creator.Generate(
        {definitions, {{StepId::SHORTCUTS, shortcuts}, {StepId::REGISTRY, registry}}, {}});
    const QString file = dir.filePath("project.nsi");
    WriteScriptFile(file, script, creator.WritesByteOrderMark());
    const TCompileResult result = Compile(file, dir.path());
    reader.LoadScript(file);
    return result;
}

} // namespace TestSupport
