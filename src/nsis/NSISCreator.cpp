#include "NSISCreator.h"

#include "AnnotatedScript.h"
#include "ScriptLines.h"
#include "ScriptText.h"

#include <QCoreApplication>

TNSISCreator::TNSISCreator()
    : TNSISCreator(BaseTemplateFile())
{}

TNSISCreator::TNSISCreator(const QString &baseTemplateFile)
{
    TScriptFile base = ReadScriptFile(baseTemplateFile);
    m_template = std::move(base.Lines);
    m_text = std::move(base.Text);
    m_byteOrderMark = base.HasByteOrderMark;
}

QString TNSISCreator::BaseTemplateFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/nsislib/kdobase.nsi");
}

void TNSISCreator::SetTemplate(const QStringList &lines)
{
    m_template = lines;
    m_text = ScriptTextForm(lines);
    m_linesStale = false;
}

void TNSISCreator::SetTemplateText(QString text)
{
    m_text = std::move(text);
    m_template.clear();
    m_linesStale = true;
}

const QStringList &TNSISCreator::Template() const
{
    if (m_linesStale) {
        m_template = SplitScriptLines(m_text);
        m_linesStale = false;
    }
    return m_template;
}

const QStringList &TNSISCreator::Generate(const TNameValueList &definitions,
                                          const AStepInstallData &steps, const TInstallFiles &files)
{
    GenerateText(definitions, steps, files);
    return Template();
}

const QString &TNSISCreator::GenerateText(const TNameValueList &definitions,
                                          const AStepInstallData &steps, const TInstallFiles &files)
{
    using namespace ScriptLines;
    TAnnotatedText script(std::move(m_text));
    const QStringList installedPaths = InstalledPaths(files);
    QList<const AInstallData *> shortcutRecords, registryRecords;
    for (const TStepInstallData &step : steps) {
        if (step.StepName == StepId::SHORTCUTS)
            shortcutRecords << &step.ListData;
    }
    script.Replace(Section::DefinitionsVariables, Definitions(definitions));
    script.Replace(
        Section::DefinitionsUx,
        UserExperience(ProgramFolder(), DisplayIcon(definitions, shortcutRecords, installedPaths)));
    // Nothing is written, and an installed version is not removed, while its files are in use.
    script.Replace(Section::MainFiles, InUseChecks(installedPaths) + InstallStart(definitions) +
                                           InstallFiles(files, installedPaths));

    for (const TStepInstallData &step : steps) {
        if (step.StepName == StepId::SHORTCUTS) {
            script.Replace(Section::MainShortcuts, Shortcuts(step.ListData));
        } else if (step.StepName == StepId::REGISTRY) {
            script.Replace(Section::MainRegistryDefault, DefaultUninstallEntry(definitions));
            script.Replace(Section::MainRegistryCustom,
                           RegistryWrites(step.ListData) + AssociationWrites(definitions));
            registryRecords << &step.ListData;
        }
    }
    script.Replace(Section::Dialogues, Pages(definitions));
    script.Replace(Section::Languages, Languages(definitions));
    script.Replace(Section::UninstallFiles,
                   UninstallStart(definitions) + FileRemovals(installedPaths, shortcutRecords));
    script.Replace(Section::UninstallRegistry, RegistryRemovals(registryRecords, definitions));

    m_text = script.TakeText();
    m_template.clear();
    m_linesStale = true;
    return m_text;
}

bool TNSISCreator::HoldsMarkerText(const TNameValueList &definitions, const AStepInstallData &steps,
                                   const TInstallFiles &files)
{
    const QString marker = QStringLiteral("keldo:section:");
    const auto holds = [&](const TNameValueList &list) {
        for (qsizetype i = 0; i < list.Count(); ++i) {
            if (list.Line(i).contains(marker))
                return true;
        }
        return false;
    };
    if (holds(definitions))
        return true;
    for (const TStepInstallData &step : steps) {
        for (const TNameValueListRef &entry : step.ListData) {
            if (holds(*entry))
                return true;
        }
    }
    for (const TInstallFileRef &file : files) {
        if (file->SourceFile.contains(marker) || file->InstallDir.contains(marker))
            return true;
    }
    return false;
}

TNSISExecuter *TNSISCreator::Build(const QStringList &script, TNSISExecuter::TOutputCallback output,
                                   TNSISExecuter::TCompletionCallback completion,
                                   const QString &workingDirectory)
{
    auto *runner = new TNSISExecuter;
    runner->SetScript(script);
    runner->SetWorkingDirectory(workingDirectory);
    runner->SetOutputCallback(std::move(output));
    runner->SetCompletionCallback(std::move(completion));
    runner->start();
    return runner;
}

QStringList TNSISCreator::ReplaceSection(const QString &text, const QString &section,
                                         const QStringList &lines)
{
    return ::ReplaceSection(text, section, lines);
}
