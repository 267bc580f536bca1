// Signed setups built by the real makensis: the presets sign the setup and the uninstaller it
// carries with a certificate made here by openssl, and osslsigncode verifies both; a failing
// command fails the build with its output shown; the password appears in no output; and any
// command the checks accept reaches the shell as it was written and reads back unchanged.
//
// The builds run through the runner the window uses, in the project's folder, so relative
// paths in a command count from there, as in the window.

#include "TestSupport.h"
#include "model/Signing.h"
#include "model/ValueChecks.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISExecuter.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using Signing::EPreset;

namespace {

const QString PasswordVariable = QStringLiteral("KELDO_TEST_SIGN_PASSWORD");
// What would show a leak: a token no output has by chance, amid what a shell would read if the
// value ever stood in a command.
const QString PasswordToken = QStringLiteral("kp7f3a91zq");
const QString Password = QStringLiteral("\"") + PasswordToken + QStringLiteral("\" $HOME 'x' &");
const QString SetupName = QStringLiteral("Tool Setup.exe");

struct TBuild
{
    bool Succeeded = false;
    QString Output;
};

// Runs a program to its end; the exit code, or -1 when it did not run.
int Execute(const QString &program, const QStringList &arguments, const QString &folder,
            QString *output = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestSignedSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void signsSetupAndUninstaller_data();
    void signsSetupAndUninstaller();
    void passwordNeverShown();
    void failingCommandFailsBuild_data();
    void failingCommandFailsBuild();
    void commandCarriedAsWritten_data();
    void commandCarriedAsWritten();

private:
    // Writes the project "Tool" with the signing definitions into the project folder, as
    // project.nsi, and returns its script.
    QStringList WriteProject(const QString &command, const QString &variable = {},
                             bool reproducible = false);
    // Builds the script as the window does: through the runner, in the project's folder.
    TBuild Build(const QStringList &script);
    // Why osslsigncode does not take the file's signature as one by the test certificate with
    // SHA-256; empty when it does.
    QString SignatureProblem(const QString &file);
    QString Project(const QString &name) const { return QDir(m_project).filePath(name); }

    QTemporaryDir m_dir;
    // With a blank, as the folders of real projects have.
    QString m_project;
    // Why the certificate could not be made; empty when it was.
    QString m_noCertificate;
};

void TestSignedSetup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("makensis").isEmpty(),
             "makensis is not on PATH (install the nsis package)");
    m_project = m_dir.filePath("my project");
    MakeFile(Project("files/app.exe"), "not really a program");
    qputenv(PasswordVariable.toUtf8().constData(), Password.toUtf8());

    const QString openssl = QStandardPaths::findExecutable("openssl");
    if (openssl.isEmpty() || QStandardPaths::findExecutable("osslsigncode").isEmpty()) {
        m_noCertificate = "openssl and osslsigncode are needed (Debian packages openssl and "
                          "osslsigncode; scripts/deps.sh installs them)";
        return;
    }
    // A self-signed code-signing certificate, its key as it is and locked with the password,
    // and both in one PKCS#12 file locked with it.
    QDir().mkpath(Project("certs"));
    const QString passwordFrom = "env:" + PasswordVariable;
    const QList<QStringList> steps{
        {"req", "-x509", "-newkey", "rsa:2048", "-sha256", "-days", "3", "-nodes", "-subj",
         "/CN=KeldoCreator Test Signer", "-addext", "extendedKeyUsage=codeSigning", "-keyout",
         "certs/key.pem", "-out", "certs/cert.pem"},
        {"pkey", "-in", "certs/key.pem", "-aes256", "-passout", passwordFrom, "-out",
         "certs/locked key.pem"},
        {"pkcs12", "-export", "-in", "certs/cert.pem", "-inkey", "certs/key.pem", "-out",
         "certs/signer.p12", "-passout", passwordFrom}};
    for (const QStringList &step : steps) {
        QString output;
        if (Execute(openssl, step, m_project, &output) != 0) {
            m_noCertificate = "openssl " + step.first() + " failed: " + output;
            return;
        }
    }
}

void TestSignedSetup::init()
{
    QFile::remove(Project(SetupName));
    QDir(Project("signed copies")).removeRecursively();
    QDir().mkpath(Project("signed copies"));
}

QStringList TestSignedSetup::WriteProject(const QString &command, const QString &variable,
                                          bool reproducible)
{
    TNameValueList definitions(
        QStringList{"GEN_SOFTWARE=Tool", "GEN_VERSION=1.0", "REG_CREATE_DEFAULT=YES"});
    definitions.Append(Key::SETUP_SIGN_COMMAND + '=' + command);
    if (!variable.isEmpty())
        definitions.Append(Key::SETUP_SIGN_PASSWORD_ENV + '=' + variable);
    if (reproducible)
        definitions.Append(Key::SETUP_REPRODUCIBLE + '=' + Flag::YES);
    definitions.Append(Key::KELDO_CREATORDIR + '=' + ScriptLines::ProgramFolder());
    TInstallFiles files;
    files.Add(File("files/app.exe", "$INSTDIR"));
    TProject project{definitions, {}, files};
    TNSISCreator creator;
    const QStringList script = creator.Generate(project);
    WriteScriptFile(Project("project.nsi"), script, creator.WritesByteOrderMark());
    return script;
}

TBuild TestSignedSetup::Build(const QStringList &script)
{
    // The window names the setup file on the script's definitions, with the full path.
    QStringList lines = script;
    const qsizetype definitions = lines.indexOf(u';' + EndMarker(Section::DefinitionsVariables));
    lines.insert(definitions, "!define KELDO_OUTFILE " + ScriptLines::Quoted(Project(SetupName)));
    TBuild build;
    bool completed = false;
    auto *runner = new TNSISExecuter;
    QPointer<TNSISExecuter> alive(runner);
    runner->SetScript(lines);
    runner->SetWorkingDirectory(m_project);
    runner->SetOutputFile(Project(SetupName), TFileState::Of(Project(SetupName)));
    runner->SetOutputCallback([&](const QString &output) { build.Output = output; });
    runner->SetCompletionCallback([&](TNSISExecuter *finished) {
        build.Succeeded = finished->Succeeded();
        build.Output = finished->OutputText();
        completed = true;
    });
    runner->start();
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(completed, 300000);
        QTRY_VERIFY(alive.isNull());
    }();
    return build;
}

QString TestSignedSetup::SignatureProblem(const QString &file)
{
    QString output;
    const int code = Execute("osslsigncode", {"verify", "-CAfile", "certs/cert.pem", "-in", file},
                             m_project, &output);
    if (code != 0 || !output.contains("Signature verification: ok"))
        return file + ": " + output;
    if (!output.contains("SHA256") || !output.contains("KeldoCreator Test Signer"))
        return file + " is not signed with SHA-256 by the test certificate: " + output;
    return {};
}

void TestSignedSetup::signsSetupAndUninstaller_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("variable");

    // Paths relative to the project's folder, as a project keeps them.
    QTest::newRow("PKCS#12 file") << int(EPreset::OsslsigncodePkcs12) << "certs/signer.p12"
                                  << "" << PasswordVariable;
    QTest::newRow("certificate and locked key")
        << int(EPreset::OsslsigncodeCertificateAndKey) << "certs/cert.pem"
        << "certs/locked key.pem" << PasswordVariable;
    QTest::newRow("key without password")
        << int(EPreset::OsslsigncodeCertificateAndKey) << "certs/cert.pem"
        << "certs/key.pem"
        << "";
}

void TestSignedSetup::signsSetupAndUninstaller()
{
    QFETCH(int, preset);
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(QString, variable);
    if (!m_noCertificate.isEmpty())
        QSKIP(qPrintable(m_noCertificate));

    // No time stamp: a test reaches no server. Each signed file is copied aside, so that the
    // uninstaller, which makensis signs in a temporary file, can be looked at as well.
    const Signing::TPresetInput input{certificate, key, variable, {}};
    QVERIFY(Signing::PresetProblems(EPreset(preset), input, m_project).IsEmpty());
    const QString command =
        Signing::PresetCommand(EPreset(preset), input) + " && cp \"%1\" \"signed copies/\"";
    const QStringList script = WriteProject(command, variable);
    const TBuild build = Build(script);
    QVERIFY2(build.Succeeded, qPrintable(build.Output.right(3000)));

    QCOMPARE(SignatureProblem(SetupName), QString());
    const QStringList copies = QDir(Project("signed copies")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 2); // the uninstaller, then the setup
    QVERIFY(copies.contains(SetupName));
    for (const QString &copy : copies)
        QCOMPARE(SignatureProblem("signed copies/" + copy), QString());

    QVERIFY(!build.Output.contains(PasswordToken));
    QVERIFY(!ReadAll(Project("project.nsi")).contains(PasswordToken.toUtf8()));
}

void TestSignedSetup::passwordNeverShown()
{
    if (!m_noCertificate.isEmpty())
        QSKIP(qPrintable(m_noCertificate));

    // makensis lists every command it runs with -V4, the most it ever says. The command holds
    // the variable's name, and the shell puts the value in: makensis shows only the name.
    const QString command = Signing::PresetCommand(EPreset::OsslsigncodePkcs12,
                                                   {"certs/signer.p12", {}, PasswordVariable, {}});
    WriteProject(command, PasswordVariable);
    const TCompileResult result =
        Compile(Project("project.nsi"), m_project, false, {"-V4", "-DKELDO_OUTFILE=" + SetupName});
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output.right(3000)));
    QCOMPARE(SignatureProblem(SetupName), QString());
    QVERIFY(result.Output.contains("Finalize command: printf '%s' \"$" + PasswordVariable + "\""));
    QVERIFY(!result.Output.contains(PasswordToken));

    // makensis's own form for an environment variable, which the checks refuse, would have put
    // the value into the command while building, and shown it.
    const QByteArray plain = "kp-plain-5b2e41";
    qputenv("KELDO_TEST_PLAIN_SECRET", plain);
    const QString leaking = "true \"%1\" $%KELDO_TEST_PLAIN_SECRET%";
    QVERIFY(!Signing::CommandProblem(leaking).isEmpty());
    WriteProject(leaking);
    const TCompileResult leaked =
        Compile(Project("project.nsi"), m_project, true, {"-V4", "-DKELDO_OUTFILE=" + SetupName});
    QCOMPARE(leaked.ExitCode, 0);
    QVERIFY(leaked.Output.contains(QString::fromLatin1(plain)));
}

void TestSignedSetup::failingCommandFailsBuild_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown");     // what the build output must show
    QTest::addColumn<bool>("setupWritten"); // whether makensis got as far as the setup

    // The uninstaller is signed first, while makensis builds the setup.
    QTest::newRow("uninstaller") << "echo keldo-sign-refused \"%1\"; exit 3"
                                 << "UninstFinalize command returned" << false;
    // The uninstaller is a temporary file without an extension.
    QTest::newRow("setup") << "case \"%1\" in *.exe) echo keldo-sign-refused; exit 4;; esac"
                           << "Finalize command returned" << true;
    QTest::newRow("tool not found") << "keldo-no-such-signing-tool \"%1\""
                                    << "keldo-no-such-signing-tool" << false;
    QTest::newRow("wrong password")
        << Signing::PresetCommand(EPreset::OsslsigncodePkcs12,
                                  {"certs/signer.p12", {}, "KELDO_TEST_WRONG_PASSWORD", {}})
        << "Failed" << false;
}

void TestSignedSetup::failingCommandFailsBuild()
{
    QFETCH(QString, command);
    QFETCH(QString, shown);
    QFETCH(bool, setupWritten);
    if (command.contains("osslsigncode") && !m_noCertificate.isEmpty())
        QSKIP(qPrintable(m_noCertificate));
    qputenv("KELDO_TEST_WRONG_PASSWORD", "not the password");

    const TBuild build = Build(WriteProject(command, {}));
    QVERIFY(!build.Succeeded);
    QVERIFY2(build.Output.contains(shown), qPrintable(build.Output.right(3000)));
    if (command.contains("keldo-sign-refused"))
        QVERIFY(build.Output.contains("keldo-sign-refused"));
    QVERIFY(build.Output.contains("The NSIS compiler reported an error"));
    // A setup that was not signed is not left behind as if it were finished.
    QVERIFY(!QFile::exists(Project(SetupName)));
    QCOMPARE(build.Output.contains("The incomplete setup file"), setupWritten);
}

void TestSignedSetup::commandCarriedAsWritten_data()
{
    QTest::addColumn<QString>("command");

    // Each one runs without fault in /bin/sh.
    QTest::newRow("quotes of both kinds") << "test -f \"%1\" && echo 'it\"s' \"a'b\"";
    QTest::newRow("dollars")
        << "echo \"$$\" \"$HOME\" $PATH $((1 + 2)) > /dev/null; test -f \"%1\"";
    // makensis turns a backslash into a slash before /bin/sh sees it: a "$\"" stays text.
    QTest::newRow("escaped quote typed as it is") << "echo '$\\\"' \"%1\"";
    QTest::newRow("escape after a dollar") << "echo '$$\\\"' \"%1\"";
    QTest::newRow("dollar before a quote") << "echo x$\"y\" \"%1\"";
    QTest::newRow("semicolon and comment") << "echo \"a;b\" \"%1\" # a comment";
    QTest::newRow("exclamation mark") << "true \"!define\" \"%1\" && true";
    QTest::newRow("percent signs") << "echo %PATH% %2 100% \"%1\"";
    QTest::newRow("letters beyond ASCII") << "echo \"Grüße, Ærø\" \"%1\"";
    QTest::newRow("backslashes") << "echo \"C:\\certs\\a.pfx\" \"%1\"";
    QTest::newRow("file twice, with more") << "test -f \"%1\" && test ! -e \"%1.signed\"";
    QTest::newRow("longest") << "true \"%1\" " + QString(ValueCheck::MaxLength - 10, u'x');
}

void TestSignedSetup::commandCarriedAsWritten()
{
    QFETCH(QString, command);
    QVERIFY2(Signing::CommandProblem(command).isEmpty(), qPrintable(command));

    const QStringList script = WriteProject(command, "KELDO_SIGN_PASSWORD", true);
    const TCompileResult result = Compile(Project("project.nsi"), m_project, false,
                                          {"-V4", "-DKELDO_OUTFILE=" + Project(SetupName)});
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output.right(3000)));
    // makensis names the command it runs, with the setup's path for %1.
    const QString expected =
        "Finalize command: " + QString(command).replace("%1", Project(SetupName));
    QVERIFY2(result.Output.split('\n').contains(expected), qPrintable(result.Output.right(3000)));

    // Loaded and saved again, the project is the same text.
    TNSISInterpreter reader;
    reader.LoadScript(Project("project.nsi"));
    const TNameValueList read = reader.ReadVariables();
    QCOMPARE(read.Value(Key::SETUP_SIGN_COMMAND), command);
    QCOMPARE(read.Value(Key::SETUP_SIGN_PASSWORD_ENV), QString("KELDO_SIGN_PASSWORD"));
    QCOMPARE(read.Value(Key::SETUP_REPRODUCIBLE), Flag::YES);
    TNSISCreator creator;
    creator.SetTemplate(reader.Lines());
    QCOMPARE(creator.Generate(reader.ReadProject()), script);
}

QTEST_GUILESS_MAIN(TestSignedSetup)
#include "tst_signedsetup.moc"
