// The program run from a build pipeline: no display, no window, exit codes and output that a
// script can rely on, and a saved project that compiles wherever KeldoCreator is installed.

#include "TestSupport.h"
#include "model/ProjectVocabulary.h"
#include "nsis/NSISCreator.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

// The tests run the real program or compiler and judge it by exit code, output and the files it
// leaves. initTestCase fills m_dir once, and Run makes it the working directory, so relative paths
// in the arguments start there. Tests that share m_dir need output names of their own, or a setup
// left by one would upset another's check that none exists.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutDisplay_data();
    void withoutDisplay();
    void signingPasswordFromAnotherVariable();
    void savedProjectCompilesElsewhere();
    void readmePipelineCommands();

private:
    struct TRun
    {
        // Stays -1 when the program did not start, crashed or ran out of time; no test expects
        // that code, so such a run fails its check.
        int ExitCode = -1;
        QString Out;
        QString Err;
    };
    // The program with the arguments, on a machine without any display.
    TRun Run(const QStringList &arguments, const QString &path = {},
             const QHash<QString, QString> &variables = {});
    // A copy of the example project in the folder.
    QString CopyExample(const QString &folder);

    QTemporaryDir m_dir;
    // The project file inside the copy under m_dir, set by initTestCase.
    QString m_example;
};

QString TestCommandLine::CopyExample(const QString &folder)
{
    const QString source = QFileInfo(KELDO_EXAMPLE).absolutePath();
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Cutting off the source folder leaves the slash and any subfolder: with the source
        // /src/hello, the file /src/hello/img/a.bmp goes to folder + "/img/a.bmp".
        const QString target = folder + file.mid(source.size());
        // QFile::copy creates no folders, so the target's folder has to be there first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
    return folder + u'/' + QFileInfo(KELDO_EXAMPLE).fileName();
}

void TestCommandLine::initTestCase()
{
    // A skip in initTestCase skips the test functions as well; without the compiler the building
    // ones could not pass.
    if (QStandardPaths::findExecutable("makensis").isEmpty())
        QSKIP("makensis is not on PATH (install the nsis package)");
    m_example = CopyExample(m_dir.filePath("hello"));
    const QString text = ReadScriptFile(m_example).Text;
    // The General page refuses the name and the Optional steps page the missing licence.
    QString refused = text;
    refused.replace(R"(!define GEN_SOFTWARE "Hello KeldoCreator")",
                    R"(!define GEN_SOFTWARE "Hello/World")");
    refused.replace(R"(!define OPT_LICENSE "licence.txt")", R"(!define OPT_LICENSE "gone.txt")");
    // This holds as soon as one of the replacements has matched; the "refused" row then asks for
    // both reasons, so it needs both.
    QVERIFY(refused != text);
    WriteScriptFile(m_dir.filePath("hello/refused.nsi"), SplitScriptLines(refused), true);
    // Hand-written lines outside the generated passages that stop the compiler.
    WriteScriptFile(m_dir.filePath("hello/broken.nsi"),
                    SplitScriptLines(QString(text + "!error \"hand-written stop\"\r\n")), true);
    // Stays empty: the "no compiler" row gets this folder as its whole PATH.
    QDir().mkpath(m_dir.filePath("no-compiler"));
    // The output folder must exist beforehand, since a build into a missing one ends with exit
    // code 1, as the "no output folder" row checks.
    QDir().mkpath(m_dir.filePath("hello/dist"));
}

TestCommandLine::TRun TestCommandLine::Run(const QStringList &arguments, const QString &path,
                                           const QHash<QString, QString> &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a platform set for the test itself would hide that the
    // program needs a display. LANG and LC_ALL could change the language, and most rows expect
    // English texts.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_ALL"})
        environment.remove(name);
    // The path replaces PATH instead of being put in front of it, so that a makensis installed
    // elsewhere is not found. An empty path leaves PATH as it was.
    if (!path.isEmpty())
        environment.insert("PATH", path);
    // These come last, so a variable named by the test wins over the settings above.
    for (auto each = variables.cbegin(); each != variables.cend(); ++each)
        environment.insert(each.key(), each.value());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    // The program is expected beside the test's own executable, whatever the working directory is.
    process.start(QCoreApplication::applicationDirPath() + "/keldocreator", arguments);
    TRun run;
    // waitForFinished returns false after two minutes and also when the program could not be
    // started; a crash shows in the exit status. A program still running is killed when process
    // goes out of scope.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The rows fix the meaning of the exit codes: 0 is success, 1 a command line or file that cannot
// be used, 2 a project with problems, 3 no compiler and 4 a failed compilation. Scripts depend on
// them, so a changed code breaks more than this test.
void TestCommandLine::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withoutCompiler");
    QTest::addColumn<int>("exitCode");
    // Texts standard output and standard error must hold.
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");
    // The setup file that must exist afterwards, or must not when it starts with "!".
    QTest::addColumn<QString>("setup");

    const QStringList none;
    QTest::newRow("built") << QStringList{"--build", "hello/hello.nsi", "--output",
                                          "hello/dist/hello-setup.exe"}
                           << false << 0 << QStringList{"EXE header size", "Setup: "} << none
                           << "hello/dist/hello-setup.exe";
    // Without --output the setup is expected in the project's own folder, with a name that starts
    // with the software's name.
    QTest::newRow("built beside the project")
        << QStringList{"--build", "hello/hello.nsi"} << false << 0 << QStringList{"Setup: "} << none
        << "hello/Hello KeldoCreator_setup.exe";
    // The two reasons come from different pages, so finding both shows that checking goes on after
    // the first page with a problem. Each line starts with the page it belongs to.
    const QStringList reasons{
        "General: Software name: ", "Optional steps: License agreement: There is no file",
        "Nothing was built."};
    QTest::newRow("refused") << QStringList{"--build", "hello/refused.nsi", "--output",
                                            "refused.exe"}
                             << false << 2 << none << reasons << "!refused.exe";
    // Checking gives the same code and reasons as building. The empty last column means that no
    // setup file is looked for.
    QTest::newRow("checked, refused")
        << QStringList{"--check", "hello/refused.nsi"} << false << 2 << none << reasons << "";
    QTest::newRow("checked") << QStringList{"--check", "hello/hello.nsi"} << false << 0
                             << QStringList{"no problems"} << none << "";
    // Run removes the language variables, so the German text can only come from --lang.
    QTest::newRow("German") << QStringList{"--lang", "de", "--check", "hello/refused.nsi"} << false
                            << 2 << none << QStringList{"Allgemein: Softwarename: "} << "";
    // The compiler's own message is expected on standard output and the program's verdict on
    // standard error.
    QTest::newRow("compile failed")
        << QStringList{"--build", "hello/broken.nsi", "--output", "broken.exe"} << false << 4
        << QStringList{"hand-written stop"} << QStringList{"could not be built"} << "!broken.exe";
    // The project is the one that builds in the first row; only PATH differs, so code 3 is due to
    // the compiler not being found.
    QTest::newRow("no compiler") << QStringList{"--build", "hello/hello.nsi", "--output",
                                                "nocompiler.exe"}
                                 << true << 3 << none << QStringList{"makensis was not found"}
                                 << "!nocompiler.exe";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 1 << none
                                    << QStringList{"Unknown option 'frobnicate'", "--help"} << "";
    QTest::newRow("stray argument") << QStringList{"hello/hello.nsi"} << false << 1 << none
                                    << QStringList{"Unexpected argument"} << "";
    QTest::newRow("value missing") << QStringList{"--build"} << false << 1 << none
                                   << QStringList{"Missing value after '--build'"} << "";
    QTest::newRow("no such project") << QStringList{"--build", "nope.nsi"} << false << 1 << none
                                     << QStringList{"\"nope.nsi\" does not exist"} << "";
    QTest::newRow("not a project") << QStringList{"--check", "hello/licence.txt"} << false << 1
                                   << none << QStringList{"is not a KeldoCreator project"} << "";
    QTest::newRow("no output folder")
        << QStringList{"--build", "hello/hello.nsi", "--output", "missing/setup.exe"} << false << 1
        << none << QStringList{"There is no folder"} << "!missing/setup.exe";
    QTest::newRow("help") << QStringList{"--help"} << false << 0
                          << QStringList{"--build <project.nsi>", "--check <project.nsi>",
                                         "--output <setup.exe>", "--lang <language>",
                                         "2 project refused"}
                          << none << "";
    QTest::newRow("version") << QStringList{"--version"} << false << 0
                             << QStringList{"KeldoCreator " + QString(KELDO_VERSION)} << none << "";
}

void TestCommandLine::withoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withoutCompiler);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    QFETCH(QString, setup);

    const TRun run = Run(arguments, withoutCompiler ? m_dir.filePath("no-compiler") : QString());
    // Goes into the failure messages, since a wrong exit code alone does not tell why. Of standard
    // output only the end is kept, because a compiler's log can be long.
    const QString both = "stdout:\n" + run.Out.right(3000) + "\nstderr:\n" + run.Err;
    QVERIFY2(run.ExitCode == exitCode, qPrintable(both));
    for (const QString &text : out)
        QVERIFY2(run.Out.contains(text), qPrintable(text + "\n" + both));
    for (const QString &text : err)
        QVERIFY2(run.Err.contains(text), qPrintable(text + "\n" + both));
    // Without a display the toolkit would complain on standard error.
    QVERIFY2(!run.Err.contains("qt.qpa"), qPrintable(run.Err));
    // A refused project writes its reasons to standard error alone, so a script that captures
    // standard output gets nothing it could take for a result.
    if (exitCode == 2)
        QVERIFY2(run.Out.isEmpty(), qPrintable(run.Out));

    // The mark is cut off before the look-up: "!refused.exe" demands that there is no refused.exe
    // in m_dir.
    if (setup.startsWith('!')) {
        QVERIFY2(!QFile::exists(m_dir.filePath(setup.mid(1))), qPrintable(setup));
    } else if (!setup.isEmpty()) {
        // The last line names the setup as it is on disk.
        const QString file = m_dir.filePath(setup);
        QFile built(file);
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(file));
        const QString hash =
            QCryptographicHash::hash(built.readAll(), QCryptographicHash::Sha256).toHex();
        // Without trimmed() the final line break would make the last piece empty. The line is
        // compared whole, with size and hash worked out afresh from the file, so it must describe
        // the setup exactly as it was left on disk.
        const QString last = run.Out.trimmed().split('\n').last();
        QCOMPARE(last, QString("Setup: %1, %2 bytes, SHA-256 %3")
                           .arg(QDir::toNativeSeparators(file))
                           .arg(built.size())
                           .arg(hash));
    }
}

// A pipeline keeps the signing password in a variable of its own choosing; the sign command then
// takes it from there, and the password shows in no output.
void TestCommandLine::signingPasswordFromAnotherVariable()
{
    const QString password = "s3cret-Pa55word";
    QString text = ReadScriptFile(m_example).Text;
    // The command succeeds only if KELDO_SIGN_PASSWORD holds the password and the file put in for
    // %1 exists and is not empty. It needs no signing tool, yet its exit code shows whether the
    // password arrived. In the script $\" stands for a quote inside a quoted string.
    text.replace(R"(!define REG_CREATE_DEFAULT "YES")",
                 R"(!define REG_CREATE_DEFAULT "YES")"
                 "\r\n"
                 R"(!define SETUP_SIGN_COMMAND "test $\"$KELDO_SIGN_PASSWORD$\" = )" +
                     password +
                     R"( && test -s $\"%1$\"")"
                     "\r\n"
                     R"(!define SETUP_SIGN_PASSWORD_ENV "KELDO_SIGN_PASSWORD")");
    const QString project = m_dir.filePath("hello/signed.nsi");
    WriteScriptFile(project, SplitScriptLines(text), true);
    const QStringList build{"--build", project, "--output", m_dir.filePath("signed.exe")};

    // The password is set only as CI_SIGN_PASS, while the command reads KELDO_SIGN_PASSWORD; exit
    // code 0 therefore shows that the program passed it on under the project's name.
    const TRun named = Run(build + QStringList{"--sign-password-env", "CI_SIGN_PASS"}, {},
                           {{"CI_SIGN_PASS", password}});
    QVERIFY2(named.ExitCode == 0, qPrintable(named.Out.right(3000) + named.Err));
    QVERIFY(QFile::exists(m_dir.filePath("signed.exe")));
    // The project's own variable is not set here: without the option the command fails.
    QVERIFY(QFile::remove(m_dir.filePath("signed.exe")));
    // The first run's setup has just been removed, so a file found afterwards could only come from
    // this run.
    const TRun unnamed = Run(build, {}, {{"CI_SIGN_PASS", password}});
    QVERIFY2(unnamed.ExitCode == 4, qPrintable(unnamed.Out.right(3000) + unnamed.Err));
    // When signing fails, no unsigned setup may be left behind.
    QVERIFY(!QFile::exists(m_dir.filePath("signed.exe")));
    // The password also stands in the sign command itself, so this fails too if either run prints
    // that command.
    for (const TRun &run : {named, unnamed})
        QVERIFY(!run.Out.contains(password) && !run.Err.contains(password));

    // The example has no sign command, so a password variable makes no sense for it. That is a
    // wrong command line, code 1, and not a refused project, code 2.
    const TRun refused = Run({"--check", m_example, "--sign-password-env", "CI_SIGN_PASS"});
    QCOMPARE(refused.ExitCode, 1);
    QVERIFY2(refused.Err.contains("does not sign"), qPrintable(refused.Err));
    // This project does sign, so the refusal is about the name: a variable's name cannot start
    // with a digit or hold a hyphen.
    const TRun badName = Run({"--check", project, "--sign-password-env", "1-bad"});
    QCOMPARE(badName.ExitCode, 1);
}

// A project saved by a KeldoCreator in one folder compiles with plain makensis against another,
// once that folder is named; without it, the saved folder is used and the build fails.
void TestCommandLine::savedProjectCompilesElsewhere()
{
    QTemporaryDir dir;
    const QString program = QCoreApplication::applicationDirPath();
    // The space in the folder's name also shows whether the saved script copes with such paths.
    const QString elsewhere = dir.filePath("opt/Keldo Creator");
    QDir().mkpath(elsewhere + "/nsislib");
    for (const QFileInfo &file : QDir(program + "/nsislib").entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(file.filePath(), elsewhere + "/nsislib/" + file.fileName()));
    QVERIFY(QFile::copy(program + "/banner_left.bmp", elsewhere + "/banner_left.bmp"));

    TProject project;
    project.Definitions = TNameValueList(
        QStringList{"GEN_SOFTWARE=Moved", "GEN_VERSION=1.0", "REG_CREATE_DEFAULT=YES",
                    // Where the saving KeldoCreator was: a folder this machine does not have.
                    Key::KELDO_CREATORDIR + "=" + dir.filePath("gone/KeldoCreator")});
    project.Files.Add(File(MakeFile(dir.filePath("project/app.txt"), "app"), "$INSTDIR"));
    TNSISCreator creator;
    const QString saved = dir.filePath("project/moved.nsi");
    WriteScriptFile(saved, creator.Generate(project), creator.WritesByteOrderMark());

    // Definitions given with -D exist before the script's first line is read, so the saved script
    // has to keep them instead of setting its own folder over them.
    const TCompileResult named = Compile(
        saved, dir.filePath("project"), false,
        {"-DKELDO_CREATORDIR=" + elsewhere, "-DKELDO_OUTFILE=" + dir.filePath("moved.exe")});
    QVERIFY2(named.ExitCode == 0, qPrintable(named.Output.right(3000)));
    QVERIFY(QFile::exists(dir.filePath("moved.exe")));

    const TCompileResult unnamed = Compile(saved, dir.filePath("project"), false,
                                           {"-DKELDO_OUTFILE=" + dir.filePath("unnamed.exe")});
    QVERIFY(unnamed.ExitCode != 0);
    // The missing include is named in the output, which shows that the build failed over the saved
    // folder and not for some other reason.
    QVERIFY2(unnamed.Output.contains("kdodefaultstart.nsh"), qPrintable(unnamed.Output));
}

// The README's commands for a build pipeline, run as they stand, with the program on PATH.
void TestCommandLine::readmePipelineCommands()
{
    QFile readme(KELDO_README);
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section = text.indexOf("## Compiling in a build pipeline");
    QVERIFY2(section >= 0, "the README has no section on build pipelines");
    // The lazy match stops at the first closing fence, and the dot has to match line breaks for a
    // block of several lines. The search starts at the section's heading, so the first sh block
    // after it is taken and earlier ones are passed over.
    const QRegularExpression block(R"(```sh\n(.*?)```)",
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch commands = block.match(text, section);
    QVERIFY(commands.hasMatch());

    QTemporaryDir dir;
    // The commands name the example by its path from the top of the source tree, so the copy is
    // laid out the same way below the working directory.
    CopyExample(dir.filePath("examples/hello"));
    const QString script = MakeFile(dir.filePath("pipeline.sh"), commands.captured(1).toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // Here the program's folder goes in front of the inherited PATH, because the commands also
    // need makensis and the usual tools.
    environment.insert("PATH",
                       QCoreApplication::applicationDirPath() + ':' + environment.value("PATH"));
    QProcess bash;
    bash.setProcessEnvironment(environment);
    bash.setWorkingDirectory(dir.path());
    bash.setProcessChannelMode(QProcess::MergedChannels);
    // With -e the script ends at the first command that fails, so a later success cannot cover it
    // up; with -u an unset variable is an error.
    bash.start("bash", {"-eu", script});
    QVERIFY(bash.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(bash.readAll());
    QVERIFY2(bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0,
             qPrintable(commands.captured(1) + "\n" + output.right(3000)));
    // The exit code does not tell where the commands wrote, so both setups are looked for by name.
    for (const QString setup :
         {"examples/hello/dist/hello-setup.exe", "examples/hello/dist/hello-setup-makensis.exe"})
        QVERIFY2(QFile::exists(dir.filePath(setup)), qPrintable(setup + "\n" + output.right(2000)));
}

// This main creates a QCoreApplication, so the test needs no display itself, and
// applicationDirPath has the application object it depends on.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
