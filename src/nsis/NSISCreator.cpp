/*
 * Fills the generated sections of an NSIS script from a project and starts the compiler on a
 * script. The script is held as text and as lines: generation works on the text and marks the
 * lines stale, and they are split again on demand. Each result is the input of the next
 * generation, so the other parts carry over while generated sections are replaced rather than
 * piled up.
 */
#include "nsis/NSISCreator.h"

#include "nsis/AnnotatedScript.h"
#include "nsis/ProtocolLines.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QCoreApplication>

TNSISCreator::TNSISCreator()
    : TNSISCreator(BaseTemplateFile())
{}

TNSISCreator::TNSISCreator(const QString &baseTemplateFile)
{
    // Lines and text come from one read, so they agree and m_linesStale keeps its initial false.
    TScriptFile base = ReadScriptFile(baseTemplateFile);
    m_template = std::move(base.Lines);
    m_text = std::move(base.Text);
    m_byteOrderMark = base.HasByteOrderMark;
}

QString TNSISCreator::BaseTemplateFile()
{
    // applicationDirPath() needs a living QCoreApplication, so one must exist before the default
    // constructor runs.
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
    // What the generated sections hold now is rewritten by every generation before the text is
    // used; dropping it at once keeps a loaded project's script from doubling what the window
    // holds for each of its files.
    TAnnotatedText script(std::move(text));
    for (const QString &section : Section::Generated)
        script.Replace(section, {});
    m_text = script.TakeText();
    // Emptying the sections may leave the string's old capacity allocated; squeeze() gives it
    // back.
    m_text.squeeze();
    m_template.clear();
    m_linesStale = true;
}

const QStringList &TNSISCreator::Template() const
{
    // The first call after a text change splits; a second finds the flag false and returns the
    // same list. The cache has no lock, so calls must not overlap across threads.
    if (m_linesStale) {
        m_template = SplitScriptLines(m_text);
        m_linesStale = false;
    }
    return m_template;
}

const QStringList &TNSISCreator::Generate(const TProject &project)
{
    GenerateText(project);
    return Template();
}

const QString &TNSISCreator::GenerateText(const TProject &project)
{
    using namespace ScriptLines;
    const TNameValueList &definitions = project.Definitions;
    const AInstallData &shortcuts = project.ListData(StepId::SHORTCUTS);
    const AInstallData &registry = project.ListData(StepId::REGISTRY);
    // Worked out once: several sections need each of them.
    const QStringList installedPaths = InstalledPaths(project.Files);
    const QStringList inUseChecks = InUseChecks(installedPaths);
    const AFileAssociations associations = SetupOption::Associations(definitions);
    const APrerequisites prerequisites = SetupOption::Prerequisites(definitions);
    const bool setupOptions = SetupOption::UsesSetupOptions(definitions, associations);
    const QString software = definitions.Value(Key::GEN_SOFTWARE);

    // A setup that keeps a log says what it wrote after each command that writes.
    const QString log = definitions.Value(Key::SETUP_INSTALL_LOG);
    // With any other value withLog hands the lines back unchanged.
    const bool logged = log == InstallLog::SWITCH || log == InstallLog::ALWAYS;
    const auto withLog = [logged](QStringList lines) {
        return logged ? WithLogLines(lines) : lines;
    };

    // The text is moved out to spare a copy, so nothing may read m_text or call Template() until
    // TakeText() gives it back below.
    TAnnotatedText script(std::move(m_text));
    script.Replace(Section::DefinitionsVariables, Definitions(definitions));
    script.Replace(Section::DefinitionsUx,
                   UserExperience(DisplayIcon(definitions, shortcuts, installedPaths)));
    // Nothing is written, and an installed version is not removed, while its files are in use
    // or while a prerequisite is missing that cannot be installed.
    script.Replace(Section::MainFiles,
                   inUseChecks + PrerequisiteRuns(prerequisites, project.Files, installedPaths) +
                       InstallStart(setupOptions) +
                       withLog(InstallFiles(project.Files, installedPaths)) +
                       PrerequisiteDrops(prerequisites));
    script.Replace(Section::MainShortcuts, withLog(Shortcuts(shortcuts)));
    script.Replace(Section::MainRegistryDefault, withLog(DefaultUninstallEntry(definitions)));
    script.Replace(Section::MainRegistryCustom,
                   withLog(RegistryWrites(registry)) + AssociationWrites(associations, software) +
                       ProtocolWrites(SetupOption::Protocols(definitions)) +
                       PathWrites(definitions));
    script.Replace(Section::Dialogues, Pages(definitions, ShortcutChoicePage(shortcuts)));
    script.Replace(Section::Languages, Languages(definitions, setupOptions));
    script.Replace(Section::UninstallFiles,
                   UninstallStart(setupOptions) +
                       FileRemovals(installedPaths, shortcuts, inUseChecks));
    script.Replace(Section::UninstallRegistry,
                   RegistryRemovals(registry, definitions, associations));

    m_text = script.TakeText();
    // Lists handed out earlier by Template() are this same object, so they empty here too.
    m_template.clear();
    m_linesStale = true;
    return m_text;
}

bool TNSISCreator::HoldsMarkerText(const TProject &project)
{
    return ProjectHoldsText(project, Marker::Prefix);
}

TNSISExecuter *TNSISCreator::Build(const QStringList &script, TNSISExecuter::TOutputCallback output,
                                   TNSISExecuter::TCompletionCallback completion,
                                   const QString &workingDirectory)
{
    // The runner's thread blocks at each output hand-over until the creating thread's event loop
    // handles it, so waiting for the runner on that thread would deadlock.
    auto *runner = new TNSISExecuter;
    runner->SetScript(script);
    runner->SetWorkingDirectory(workingDirectory);
    runner->SetOutputCallback(std::move(output));
    runner->SetCompletionCallback(std::move(completion));
    // Started last, because run() reads the script and folder from another thread without a lock.
    // For a failed run to remove its setup, the caller still has to give the returned runner
    // SetOutputFile().
    runner->start();
    return runner;
}

QStringList TNSISCreator::ReplaceSection(const QString &text, const QString &section,
                                         const QStringList &lines)
{
    // The leading :: picks the free function; without it this member would call itself endlessly.
    return ::ReplaceSection(text, section, lines);
}
