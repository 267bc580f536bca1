/*
 * Runs the program from a terminal or build pipeline: it parses the arguments, decides whether a
 * window is wanted, and otherwise checks, builds or tests a setup and returns an exit code. The
 * constructor only parses and records; errors are reported later, by the window path or by the
 * windowless one. A build passes through the same checks as a mere check, then generates the
 * script, waits in a local event loop for the compiler and may go on to test the result. Failures
 * print to standard error and return their code through one helper, while results and compiler
 * output go to standard output.
 */
#include "app/command_line.h"

#include "model/ProjectChecks.h"
#include "model/ProjectVocabulary.h"
#include "model/Signing.h"
#include "model/ValueChecks.h"
#include "model/WizardDefinitions.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"
#include "sandbox/SetupTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

// The translation context of this unit's texts.
class command_line
{
    Q_DECLARE_TR_FUNCTIONS(command_line)
};

namespace {

// Flushing after each write shows compiler output while it arrives and keeps the two streams in
// step when both go to one terminal. The text is converted to the locale's encoding first.
void Print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void PrintLine(std::FILE *stream, const QString &text)
{
    Print(stream, text + u'\n');
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The compiler's output as the runner hands it over ends its own lines with a carriage return.
QString TerminalText(QString text)
{
    // Pairs have to go first; the other way round each would become two line breaks. "a\r\nb\rc"
    // ends up as three lines without an empty one between them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString Sha256(const QString &file)
{
    // A file that cannot be opened gives an empty text, not an error. The hash reads from the open
    // device, so the setup need not be loaded into one buffer here.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&input);
    return QString::fromLatin1(hash.result().toHex());
}

// Makes the project's sign command take its password from the variable; why it cannot, else.
QString UsePasswordVariable(TNameValueList &definitions, const QString &variable)
{
    // An empty name is tested on its own, with its own message, in case the name check reports
    // nothing for it. Returning an empty text means success throughout this function.
    if (const QString problem = Signing::VariableNameProblem(variable);
        !problem.isEmpty() || variable.isEmpty())
        return problem.isEmpty() ? command_line::tr("--sign-password-env needs a name.") : problem;
    const QString command = definitions.Value(Key::SETUP_SIGN_COMMAND);
    const QString before = definitions.Value(Key::SETUP_SIGN_PASSWORD_ENV);
    // Both refusals come before the first change, so a project that is turned down keeps its
    // definitions as they were.
    if (command.isEmpty())
        return command_line::tr("The project does not sign its setup, so it takes no password.");
    if (before.isEmpty())
        return command_line::tr("The project's sign command takes no password from a variable.");
    // The command and the recorded name have to change together, as the command refers to the
    // variable by that name. The old name was read beforehand because the renaming needs it to
    // find what to replace.
    definitions.SetInPlace(Key::SETUP_SIGN_COMMAND,
                           Signing::RenamedVariable(command, before, variable));
    definitions.SetInPlace(Key::SETUP_SIGN_PASSWORD_ENV, variable);
    return {};
}

} // namespace

TCommandLine::TCommandLine(const QStringList &arguments)
{
    m_parser.setApplicationDescription(command_line::tr(
        "KeldoCreator describes a Windows setup in a wizard and builds it with NSIS.\n"
        "Without options it opens the wizard. With --build or --check it works on a saved "
        "project without any window, as a build pipeline needs.\n\n"
        "Exit codes: 0 built (or no problems, or tested clean), 1 wrong command line or "
        "unreadable file, 2 project refused, 3 makensis not found, 4 build failed, 5 the test "
        "found what the setup left behind or touched, 6 the setup could not be tested."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOptions({
        {QStringLiteral("build"),
         command_line::tr("Builds the setup of the saved project without a window. The compiler's "
                          "output goes to standard output, problems to standard error."),
         command_line::tr("project.nsi")},
        {QStringLiteral("check"),
         command_line::tr("Checks the saved project as the wizard's pages do and lists every "
                          "problem, without building."),
         command_line::tr("project.nsi")},
        {QStringLiteral("output"),
         command_line::tr("With --build: the setup file to write. By default "
                          "\"<software name>_setup.exe\" beside the project."),
         command_line::tr("setup.exe")},
        {QStringLiteral("sign-password-env"),
         command_line::tr("With --build or --check: the environment variable that holds the "
                          "signing password here, in place of the one the project names."),
         command_line::tr("name")},
        {QStringLiteral("test"),
         command_line::tr("Tests a setup in a throwaway wine prefix: installs it silently, "
                          "uninstalls it and reports what both did. Give the setup file, or use "
                          "it with --build to test the setup just built.")},
        {QStringLiteral("lang"),
         command_line::tr("The language of the program's texts, such as \"de\"; by default the "
                          "one LANG names."),
         command_line::tr("language")},
    });
    // "-platform offscreen" is the toolkit's, and must not read as seven short options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() only reports success, where process() would print and exit by itself. This leaves
    // the choice of window or terminal, and the wording of errors, to the methods below. The
    // option mode above has to be set before this call.
    m_parsed = m_parser.parse(arguments);
    const bool withoutWindow =
        m_parser.isSet(QStringLiteral("build")) || m_parser.isSet(QStringLiteral("check")) ||
        m_parser.isSet(QStringLiteral("test")) || m_parser.isSet(QStringLiteral("help")) ||
        m_parser.isSet(QStringLiteral("help-all")) || m_parser.isSet(QStringLiteral("version"));
    // Options the toolkit takes before the window starts are known only to it; anything else
    // that cannot be read is said at once, without a display that the window would need.
    static const QStringList toolkitOptions{QStringLiteral("platform"),
                                            QStringLiteral("platformpluginpath"),
                                            QStringLiteral("platformtheme"),
                                            QStringLiteral("plugin"),
                                            QStringLiteral("qwindowgeometry"),
                                            QStringLiteral("qwindowicon"),
                                            QStringLiteral("qwindowtitle"),
                                            QStringLiteral("reverse"),
                                            QStringLiteral("session"),
                                            QStringLiteral("display"),
                                            QStringLiteral("geometry"),
                                            QStringLiteral("style"),
                                            QStringLiteral("stylesheet"),
                                            QStringLiteral("widgetcount"),
                                            QStringLiteral("nograb"),
                                            QStringLiteral("dograb"),
                                            QStringLiteral("sync"),
                                            QStringLiteral("qmljsdebugger")};
    const QStringList unknown = m_parser.unknownOptionNames();
    // all_of is true for an empty list, so the list must also hold something; otherwise a parse
    // that failed for another reason, such as a missing value, would pass as the toolkit's
    // business.
    const bool toolkitOnly = !unknown.isEmpty() &&
                             std::all_of(unknown.cbegin(), unknown.cend(), [](const QString &name) {
                                 return toolkitOptions.contains(name);
                             });
    // "-platform offscreen" fails to parse and leaves "offscreen" as a stray argument, yet it
    // opens the window, because its one unknown name is in the list. A stray argument without such
    // an option does not, and neither does any unknown name outside the list.
    m_wantsWindow =
        !withoutWindow && ((m_parsed && m_parser.positionalArguments().isEmpty()) || toolkitOnly);
}

// Returns the code it was given, so that a caller can report and leave in one statement.
int TCommandLine::Fail(int code, const QString &message) const
{
    PrintLine(stderr, QStringLiteral("keldocreator: ") + message);
    return code;
}

bool TCommandLine::AcceptedForWindow()
{
    // Only the first problem found is reported, and a parse error goes before the rest. The return
    // value says whether to go on to the window; the message has been printed by then.
    QString problem;
    if (!m_parsed)
        problem = m_parser.errorText();
    else if (m_parser.isSet(QStringLiteral("output")))
        problem = command_line::tr("--output is used with --build only.");
    else if (!m_parser.positionalArguments().isEmpty())
        problem = command_line::tr("Unexpected argument \"%1\".")
                      .arg(m_parser.positionalArguments().constFirst());
    if (problem.isEmpty())
        return true;
    Fail(ExitCode::Usage, problem + u' ' + command_line::tr("See keldocreator --help."));
    return false;
}

int TCommandLine::Run()
{
    const auto usage = [this](const QString &problem) {
        return Fail(ExitCode::Usage, problem + u' ' + command_line::tr("See keldocreator --help."));
    };
    if (!m_parsed)
        return usage(m_parser.errorText());
    // Help and version are answered before the combinations are judged, so "--help" works beside
    // options that would otherwise be refused together.
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        PrintLine(stdout, m_parser.helpText().trimmed());
        return ExitCode::Built;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        PrintLine(stdout, QCoreApplication::applicationName() + u' ' +
                              QCoreApplication::applicationVersion());
        return ExitCode::Built;
    }
    const bool build = m_parser.isSet(QStringLiteral("build"));
    if (build && m_parser.isSet(QStringLiteral("check")))
        return usage(command_line::tr("--build and --check cannot be used together."));
    if (!build && m_parser.isSet(QStringLiteral("output")))
        return usage(command_line::tr("--output is used with --build only."));
    const QStringList positional = m_parser.positionalArguments();
    const bool test = m_parser.isSet(QStringLiteral("test"));
    // Without --build, the setup to test is the single positional argument. It goes to the test
    // with an empty script and folder, since no project was read.
    if (test && !build) {
        if (m_parser.isSet(QStringLiteral("check")))
            return usage(command_line::tr("--test takes a setup file, or --build."));
        if (positional.size() != 1)
            return usage(command_line::tr("--test takes one setup file."));
        return Test(positional.constFirst(), {}, {});
    }
    // From here on the project comes as the value of its option, so any positional argument is a
    // mistake.
    if (!positional.isEmpty())
        return usage(command_line::tr("Unexpected argument \"%1\".").arg(positional.constFirst()));
    // One method serves both options; the flag decides whether it stops after the checks.
    return Check(m_parser.value(build ? QStringLiteral("build") : QStringLiteral("check")), build);
}

int TCommandLine::Check(const QString &projectFile, bool build)
{
    // A missing path and a folder are told apart to give each its own message. Both count as a
    // wrong command line, not as a refused project.
    const QFileInfo project(projectFile);
    if (!project.exists())
        return Fail(
            ExitCode::Usage,
            command_line::tr("The project \"%1\" does not exist.").arg(Native(projectFile)));
    if (!project.isFile())
        return Fail(
            ExitCode::Usage,
            command_line::tr("\"%1\" is a folder, not a project file.").arg(Native(projectFile)));

    TNSISInterpreter reader;
    // Optional, so that the writer can be constructed inside the try block, where a file error is
    // caught, and still be used after it.
    std::optional<TNSISCreator> writer;
    try {
        reader.LoadScript(project.absoluteFilePath());
        writer.emplace();
    } catch (const EFileError &error) {
        return Fail(ExitCode::Usage, error.Message());
    }
    // Tested before the project is read out of the script, as the values are found by way of these
    // marks.
    if (!reader.IsProperlyAnnotated())
        return Fail(ExitCode::Usage,
                    command_line::tr("\"%1\" is not a KeldoCreator project: the comment lines that "
                                     "mark its generated passages are missing or out of order.")
                        .arg(Native(projectFile)));

    TProject read = WizardProject(reader.ReadProject(), ScriptLines::ProgramFolder());
    const QString folder = project.absolutePath();
    // Replaces the name in the project as read, before the checks run, so that they judge the
    // variable that this run will use.
    if (m_parser.isSet(QStringLiteral("sign-password-env"))) {
        if (const QString problem = UsePasswordVariable(
                read.Definitions, m_parser.value(QStringLiteral("sign-password-env")));
            !problem.isEmpty())
            return Fail(ExitCode::Usage, problem);
    }

    // All problems are gathered before anything is returned, so that one run lists them together.
    // The marker text is looked for separately: a value holding it could be taken for a section's
    // boundary when the script is read again.
    QList<ProjectCheck::TProblem> problems = ProjectCheck::ProjectProblems(read, folder);
    if (TNSISCreator::HoldsMarkerText(read))
        problems << ProjectCheck::TProblem{
            QString(), command_line::tr("A value of the project holds the text \"%1\", which marks "
                                        "the project's sections; remove it from that value.")
                           .arg(Marker::Prefix)};
    // A problem without a step, such as the marker one, is printed without a page title in front.
    for (const ProjectCheck::TProblem &problem : std::as_const(problems))
        PrintLine(stderr, problem.StepId.isEmpty() ? problem.Text
                                                   : ProjectCheck::StepTitle(problem.StepId) +
                                                         QStringLiteral(": ") + problem.Text);
    if (!problems.isEmpty())
        return Fail(ExitCode::Refused,
                    command_line::tr("The wizard would refuse \"%1\" for the reasons above; mend "
                                     "them there. Nothing was built.")
                        .arg(Native(projectFile)));
    // A check ends here, before the compiler is looked for, so it also works on a machine without
    // NSIS.
    if (!build) {
        PrintLine(stdout, command_line::tr("\"%1\": no problems; the project can be built.")
                              .arg(Native(projectFile)));
        return ExitCode::Built;
    }

    QString setup = m_parser.value(QStringLiteral("output"));
    // For the software name "Demo" and a project in "/work" the default is "/work/Demo_setup.exe".
    if (setup.isEmpty()) {
        const QString software = read.Definitions.Value(Key::GEN_SOFTWARE);
        setup = QDir(folder).filePath(software + QStringLiteral("_setup.exe"));
    }
    // A relative --output counts from the current directory, whereas the default name lies beside
    // the project.
    setup = QFileInfo(setup).absoluteFilePath();
    if (const QString problem = ValueCheck::OutputFileProblem(setup); !problem.isEmpty())
        return Fail(ExitCode::Usage, problem);
    // Looked for before anything is generated, so that a missing compiler gets its own exit code
    // instead of looking like a failed build.
    if (TNSISExecuter::LocateCompiler().isEmpty())
        return Fail(ExitCode::NoCompiler,
                    command_line::tr("The NSIS compiler makensis was not found on the PATH. "
                                     "Install NSIS (on Debian and Ubuntu the package \"nsis\"), "
                                     "then try again."));

    // Added after the checks, so they see only the project's own definitions. It has to be there
    // before the script is generated.
    read.Definitions.Append(Key::KELDO_OUTFILE + u'=' + Native(setup));
    // The writer needs the template before Generate() can fill it; the loaded script serves as
    // that template, and its values have already been read above.
    writer->SetTemplateText(reader.TakeText());
    const QStringList &script = writer->Generate(read);
    // Recorded before the build starts, so that the runner can compare the output file with what
    // was there earlier. Taken any later, it might already describe the new file.
    const TFileState before = TFileState::Of(setup);
    qsizetype printed = 0;
    bool succeeded = false;
    QEventLoop loop;
    // Both callbacks refer to local variables, which stay alive because this method does not go on
    // until the loop below ends. With "abc" printed and "abcdef" handed over next, only "def" is
    // printed and the count becomes 6. The count refers to the raw output, before its line ends
    // are changed.
    TNSISExecuter *runner = writer->Build(
        script,
        [&printed](const QString &output) {
            // Each hand-over repeats the output so far; only what is new is printed.
            Print(stdout, TerminalText(output.mid(printed)));
            printed = output.size();
        },
        [&](TNSISExecuter *finished) {
            succeeded = finished->Succeeded();
            loop.quit();
        },
        folder);
    runner->SetOutputFile(setup, before);
    // Blocks until the finishing callback calls quit(). That call has to come from within this
    // loop, since a quit before exec() has no effect and the wait would not end.
    loop.exec();
    if (!succeeded)
        return Fail(ExitCode::Failed,
                    command_line::tr("The setup could not be built; the compiler's output above "
                                     "says why."));
    PrintLine(stdout, command_line::tr("Setup: %1, %2 bytes, SHA-256 %3")
                          .arg(Native(setup))
                          .arg(QFileInfo(setup).size())
                          .arg(Sha256(setup)));
    // Passes the script and folder on, so the test can also prepare a 64-bit build. The test's
    // exit code then becomes that of the whole run.
    if (m_parser.isSet(QStringLiteral("test")))
        return Test(setup, script, folder);
    return ExitCode::Built;
}

int TCommandLine::Test(const QString &setup, const QStringList &script, const QString &folder)
{
    if (!QFileInfo(setup).isFile())
        return Fail(ExitCode::Usage,
                    command_line::tr("The setup \"%1\" does not exist.").arg(Native(setup)));
    // When testing is not possible here, the code says untested, which a pipeline can tell apart
    // from a test that found something.
    const TSetupTestAvailability available = SetupTestAvailability();
    if (!available.Available)
        return Fail(ExitCode::Untested, available.Reason);
    TSetupTestOptions options;
    options.SetupFile = QFileInfo(setup).absoluteFilePath();
    // Without the script there is nothing to build for 64-bit wine; the report says so.
    if (!script.isEmpty())
        options.Build64Bit = SixtyFourBitBuild(script, folder);
    // The step index counts from zero, so index 0 of 5 is shown as step 1 of 5.
    const TSetupTestReport report = RunSetupTest(options, [](const TSetupTestProgress &progress) {
        PrintLine(stdout, command_line::tr("Test step %1 of %2: %3")
                              .arg(progress.Index + 1)
                              .arg(progress.Count)
                              .arg(progress.Step));
    });
    // Printed before the outcome is judged, so that the findings of an unfinished test are shown
    // too.
    PrintLine(stdout, report.Text());
    // Completion is judged first: whether the setup was clean counts only for a test that ran to
    // its end, and an unfinished one must not return success.
    if (!report.Completed)
        return Fail(ExitCode::Untested, report.Verdict);
    return report.Clean ? ExitCode::Built : ExitCode::TestFound;
}
