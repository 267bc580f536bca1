// What a sign command and its password variable must be, and the commands the presets write.
// That makensis carries every accepted command and runs it is shown in tst_signedsetup.

#include "TestSupport.h"
#include "model/ProjectVocabulary.h"
#include "model/Signing.h"
#include "model/ValueChecks.h"

#include <QTemporaryDir>
#include <QTest>

using Signing::EPreset;

// The tables hold whole commands as a user would type them. Nothing is run here: each slot looks
// at the text a check returns, where empty means accepted.
class TestSigning : public QObject
{
    Q_OBJECT

private slots:
    void commandChecks_data();
    void commandChecks();
    void passwordVariable_data();
    void passwordVariable();
    void presetCommands_data();
    void presetCommands();
    void presetProblems_data();
    void presetProblems();
};

void TestSigning::commandChecks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reason"); // part of the reason; empty: accepted

    const QString ok;
    // The signed copy gets a name of its own and replaces the file only after "&&", so a failed
    // signing leaves the original in place. Both uses of %1 are inside double quotes, which the
    // check asks for.
    QTest::newRow("osslsigncode") << "osslsigncode sign -pkcs12 \"a b.p12\" -h sha256 -in \"%1\" "
                                     "-out \"%1.signed\" && mv -f \"%1.signed\" \"%1\""
                                  << ok;
    QTest::newRow("hardware token, signtool")
        << "signtool sign /sha1 0123456789ABCDEF0123456789ABCDEF01234567 /fd sha256 "
           "/tr http://timestamp.digicert.com /td sha256 \"%1\""
        << ok;
    // A literal after -pass is refused further down. Here it is a variable, so the token's PIN is
    // not part of the command.
    QTest::newRow("hardware token, osslsigncode")
        << "osslsigncode sign -pkcs11engine /usr/lib/engines-3/pkcs11.so -pkcs11module "
           "/usr/lib/opensc-pkcs11.so -certs cert.pem -key \"pkcs11:object=key\" "
           "-pass \"$TOKEN_PIN\" -h sha256 -in \"%1\" -out \"%1.s\" && mv \"%1.s\" \"%1\""
        << ok;
    // Gathers characters that a script or a shell could treat specially, such as ";", "#" and
    // "$$". They are accepted as they stand, so the check refuses particular sequences and not
    // every unusual character.
    QTest::newRow("quotes, dollars, semicolons")
        << "test -f \"%1\" && echo 'it''s' \"$$\" ; echo a#b $HOME %PATH%" << ok;
    // The command holds a dollar, a backslash and a double quote. This sequence is accepted, while
    // the four in the loop below are refused.
    QTest::newRow("escaped quote typed as it is") << "echo '$\\\"' \"%1\"" << ok;
    // A quote of one kind inside the other opens nothing. If the one in 'a"b' counted, the quote
    // before %1 would close it, and %1 would seem to stand outside.
    QTest::newRow("double quote inside single quotes") << "echo 'a\"b' \"%1\"" << ok;
    QTest::newRow("apostrophe inside double quotes") << "sign /d \"Bob's tool\" \"%1\"" << ok;
    // Both texts go into one arg call, which replaces in a single pass. With two chained calls the
    // second would find the %1 just inserted and overwrite it. The sequence itself is the expected
    // reason, so the message has to quote it.
    for (const char *escape : {"$\\r", "$\\n", "$\\t", "$\\'"})
        QTest::addRow("makensis escape %s", escape)
            << QString("echo \"%1\" '%2'").arg(Signing::FilePlaceholder, escape) << escape;
    // The start, true "%1" and a blank, has 4 + 1 + 4 + 1 = 10 characters, so the filler brings
    // the command to exactly MaxLength. The next row has one character more and is refused.
    QTest::newRow("longest") << "true \"%1\" " + QString(ValueCheck::MaxLength - 10, u'x') << ok;
    QTest::newRow("too long") << "true \"%1\" " + QString(ValueCheck::MaxLength - 9, u'x')
                              << "1023";
    QTest::newRow("no file") << "signtool sign /f a.pfx"
                             << "Write %1 where the file";
    // One bare %1 is enough for a refusal, even though the second one is quoted. A path with a
    // blank would fall apart at the bare one.
    QTest::newRow("file outside quotes") << "osslsigncode sign -in %1 -out \"%1.signed\""
                                         << "Put %1 in double quotes";
    QTest::newRow("file in single quotes") << "sign '%1'"
                                           << "Put %1 in double quotes";
    // An earlier pair of quotes does not help: it is closed before %1, so the check has to follow
    // the quoting up to that point.
    QTest::newRow("file after a closed quote") << "sign \"a\" %1"
                                               << "Put %1 in double quotes";
    QTest::newRow("back quote") << "sign \"%1\" `date`"
                                << "back quote";
    // makensis replaces $%NAME% with the variable's value while it builds, which would put the
    // password itself into the command it carries.
    QTest::newRow("environment at build time") << "sign -pass $%KELDO_SIGN_PASSWORD% \"%1\""
                                               << "$%";
    QTest::newRow("definition") << "sign \"${GEN_SOFTWARE}\" \"%1\""
                                << "${";
    // A dollar and a backslash at the very end would join with whatever follows the command in the
    // script, for instance a closing quote.
    QTest::newRow("escape at the end") << "sign \"%1\" $\\"
                                       << "$\\";
    QTest::newRow("tab") << "sign\t\"%1\""
                         << "control characters";
    // Everything after the break would be a line of its own in the script. Tab and line break
    // share one reason, since both are control characters.
    QTest::newRow("line break") << "sign \"%1\"\nrm -rf /"
                                << "control characters";
    QTest::newRow("marker text") << "sign \"%1\" keldo:section:x"
                                 << "keldo:section:";
    // These four rows refuse a password written out after its switch, bare or in either kind of
    // quotes. /p counts in both letter cases, and the message repeats the switch as it was typed.
    QTest::newRow("password after -pass") << "osslsigncode sign -pass hunter2 -in \"%1\""
                                          << "password after \"-pass\"";
    QTest::newRow("quoted password after -pass") << "osslsigncode sign -pass 'hunter2' -in \"%1\""
                                                 << "password after \"-pass\"";
    QTest::newRow("password after /p") << "signtool sign /f a.pfx /p hunter2 \"%1\""
                                       << "password after \"/p\"";
    QTest::newRow("password after /P") << "signtool sign /f a.pfx /P \"hunter2\" \"%1\""
                                       << "password after \"/P\"";
    // A variable in either shell's form is no written-out password, so the same switches pass.
    QTest::newRow("variable after -pass")
        << "osslsigncode sign -pass \"$KELDO_SIGN_PASSWORD\" -in \"%1\"" << ok;
    QTest::newRow("variable after /p") << "signtool sign /p %KELDO_SIGN_PASSWORD% \"%1\"" << ok;
    // "-readpass" ends in "pass" but is another switch: what follows it is a file name and not the
    // password.
    QTest::newRow("password from a file")
        << "osslsigncode sign -readpass pass.txt -in \"%1\"" << ok;
}

void TestSigning::commandChecks()
{
    QFETCH(QString, command);
    QFETCH(QString, reason);
    const QString problem = Signing::CommandProblem(command);
    // An accepted command is checked for an empty text, because contains("") would be true for any
    // message.
    if (reason.isEmpty())
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    else
        QVERIFY2(problem.contains(reason), qPrintable(problem));

    // The project's check says the same, of the command's key.
    const TNameValueList definitions(QStringList{Key::SETUP_SIGN_COMMAND + '=' + command});
    // The list has no password variable, so a problem can only concern the command. A command with
    // its own "=", such as pkcs11:object=key, arrives whole because the name ends at the first
    // one.
    const auto problems = SigningProblems(definitions);
    if (reason.isEmpty()) {
        QVERIFY(problems.isEmpty());
    } else {
        // A refused command gives exactly one entry, with the very text CommandProblem returned.
        // The two must not be worded apart.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().first, Key::SETUP_SIGN_COMMAND);
        QCOMPARE(problems.first().second, problem);
    }
}

void TestSigning::passwordVariable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("keys"); // the keys refused, in order

    // Pipes the password to the signing program, so the variable is used although no switch names
    // it. Looking only after -pass would miss this use.
    const QString posix = "printf '%s' \"$KELDO_SIGN_PASSWORD\" | sign \"%1\"";
    const QStringList none;
    const QStringList variable{Key::SETUP_SIGN_PASSWORD_ENV};
    QTest::newRow("used by /bin/sh") << posix << "KELDO_SIGN_PASSWORD" << none;
    QTest::newRow("used by cmd.exe") << "signtool sign /p \"%KELDO_SIGN_PASSWORD%\" \"%1\""
                                     << "KELDO_SIGN_PASSWORD" << none;
    // Names between percent signs are compared without case, as cmd.exe does. The next row has the
    // dollar form, where /bin/sh would read another variable.
    QTest::newRow("cmd.exe ignores case") << "signtool sign /p %keldo_sign_password% \"%1\""
                                          << "KELDO_SIGN_PASSWORD" << none;
    QTest::newRow("/bin/sh does not") << "sign -pass \"$keldo_sign_password\" \"%1\""
                                      << "KELDO_SIGN_PASSWORD" << variable;
    // The use must end where the name ends. A plain text search would find KELDO_SIGN_PASSWORD
    // inside the longer name and accept it.
    QTest::newRow("a longer name is another") << "sign -pass \"$KELDO_SIGN_PASSWORD2\" \"%1\""
                                              << "KELDO_SIGN_PASSWORD" << variable;
    QTest::newRow("not used") << "sign \"%1\""
                              << "KELDO_SIGN_PASSWORD" << variable;
    QTest::newRow("none") << "sign \"%1\""
                          << "" << none;
    QTest::newRow("underscore first") << "sign -pass \"$_PW\" \"%1\""
                                      << "_PW" << none;
    // From here to the letter beyond ASCII, each command does contain the variable after a dollar,
    // so it is the name that is refused and not a lack of use. A shell would read "$1PW" as $1
    // followed by PW, and "$MY-PW" as $MY followed by -PW.
    QTest::newRow("digit first") << "sign -pass \"$1PW\" \"%1\""
                                 << "1PW" << variable;
    QTest::newRow("blank") << "sign -pass \"$MY PW\" \"%1\""
                           << "MY PW" << variable;
    QTest::newRow("hyphen") << "sign -pass \"$MY-PW\" \"%1\""
                            << "MY-PW" << variable;
    QTest::newRow("letter beyond ASCII") << "sign -pass \"$PASSWÖRT\" \"%1\""
                                         << "PASSWÖRT" << variable;
    // Without a command nothing is signed, and nothing is asked of the variable.
    QTest::newRow("no command") << ""
                                << "1 nonsense" << none;
    // The two checks do not hide each other: %1 lacks its quotes and the variable is used nowhere,
    // so both keys are reported, the command first.
    QTest::newRow("both refused") << "sign %1"
                                  << "NOT_USED"
                                  << QStringList{Key::SETUP_SIGN_COMMAND,
                                                 Key::SETUP_SIGN_PASSWORD_ENV};
}

void TestSigning::passwordVariable()
{
    QFETCH(QString, command);
    QFETCH(QString, variable);
    QFETCH(QStringList, keys);
    const TNameValueList definitions(QStringList{"GEN_SOFTWARE=Tool",
                                                 Key::SETUP_SIGN_COMMAND + '=' + command,
                                                 Key::SETUP_SIGN_PASSWORD_ENV + '=' + variable});
    QStringList refused;
    // Collects the keys in the order they are reported, so that one comparison at the end covers
    // which keys are refused, how many and in what order.
    for (const auto &[key, reason] : SigningProblems(definitions)) {
        refused << key;
        QVERIFY(!reason.isEmpty());
        // A reason about the variable names it, and how to write it when it is one.
        if (key == Key::SETUP_SIGN_PASSWORD_ENV) {
            QVERIFY2(reason.contains(variable), qPrintable(reason));
            // For a usable name such as KELDO_SIGN_PASSWORD the message must show
            // "$KELDO_SIGN_PASSWORD" and "%KELDO_SIGN_PASSWORD%", each in double quotes. For
            // "MY-PW" no spelling would work, so none is asked for.
            if (Signing::IsVariableName(variable))
                QVERIFY2(reason.contains("\"$" + variable + "\"") &&
                             reason.contains("\"%" + variable + "%\""),
                         qPrintable(reason));
        }
    }
    QCOMPARE(refused, keys);
}

void TestSigning::presetCommands_data()
{
    // The preset travels through the table as an int and is cast back to EPreset where it is used.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("command");

    // The expected commands write both defaults out in full. Changing a default therefore fails
    // these rows, and the text in them has to be changed too.
    const QString server = Signing::DefaultTimestampServer;
    const QString variable = Signing::DefaultPasswordVariable;
    // printf hands the password over through standard input and adds no line break, so it does not
    // appear among the arguments of osslsigncode. The status of the pipe is that of osslsigncode,
    // its last part, and "&&" moves the file only when signing worked.
    QTest::newRow("PKCS#12")
        << int(EPreset::OsslsigncodePkcs12) << variable << server
        << "printf '%s' \"$KELDO_SIGN_PASSWORD\" | osslsigncode sign -pkcs12 \"certs/my cert.p12\" "
           "-readpass /dev/stdin -h sha256 -ts http://timestamp.digicert.com -in \"%1\" -out "
           "\"%1.signed\" && mv -f \"%1.signed\" \"%1\"";
    QTest::newRow("certificate and key")
        << int(EPreset::OsslsigncodeCertificateAndKey) << variable << server
        << "printf '%s' \"$KELDO_SIGN_PASSWORD\" | osslsigncode sign -certs \"certs/my cert.p12\" "
           "-key \"/keys/signing.key\" -readpass /dev/stdin -h sha256 -ts "
           "http://timestamp.digicert.com -in \"%1\" -out \"%1.signed\" && mv -f \"%1.signed\" "
           "\"%1\"";
    // An empty variable drops both the printf in front and "-readpass /dev/stdin". Leaving just
    // one of them would either pipe to nobody or wait for a password that never comes. An empty
    // server drops "-ts".
    QTest::newRow("key without password, no time stamp")
        << int(EPreset::OsslsigncodeCertificateAndKey) << ""
        << ""
        << "osslsigncode sign -certs \"certs/my cert.p12\" -key \"/keys/signing.key\" -h sha256 "
           "-in \"%1\" -out \"%1.signed\" && mv -f \"%1.signed\" \"%1\"";
    QTest::newRow("signtool") << int(EPreset::Signtool) << variable << server
                              << "signtool sign /f \"certs/my cert.p12\" /p "
                                 "\"%KELDO_SIGN_PASSWORD%\" /fd sha256 /tr "
                                 "http://timestamp.digicert.com /td sha256 \"%1\"";
    // /tr and /td belong together and go together, while /fd stays because it concerns the
    // signature and not the time stamp. signtool changes the file in place, so no move follows.
    QTest::newRow("signtool, no time stamp")
        << int(EPreset::Signtool) << variable << ""
        << "signtool sign /f \"certs/my cert.p12\" /p \"%KELDO_SIGN_PASSWORD%\" /fd sha256 \"%1\"";
}

void TestSigning::presetCommands()
{
    QFETCH(int, preset);
    QFETCH(QString, variable);
    QFETCH(QString, server);
    QFETCH(QString, command);
    // The key is filled in for all presets, yet just the certificate-and-key commands contain it.
    // The blank in the certificate path shows that paths are written in quotes.
    const Signing::TPresetInput input{"certs/my cert.p12", "/keys/signing.key", variable, server};
    const QString written = Signing::PresetCommand(EPreset(preset), input);
    QCOMPARE(written, command);
    // What a preset writes, the project's check accepts, the variable included.
    const TNameValueList definitions(QStringList{Key::SETUP_SIGN_COMMAND + '=' + written,
                                                 Key::SETUP_SIGN_PASSWORD_ENV + '=' + variable});
    // Includes the rows with an empty variable, which must pass as a project that signs without a
    // password.
    QVERIFY(SigningProblems(definitions).isEmpty());
}

void TestSigning::presetProblems_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("certificate"); // "@": the project folder
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("server");
    // Part of each field's reason, in the order certificate, key, variable, server.
    QTest::addColumn<QStringList>("reasons");

    const int pkcs12 = int(EPreset::OsslsigncodePkcs12);
    const int withKey = int(EPreset::OsslsigncodeCertificateAndKey);
    const int signtool = int(EPreset::Signtool);
    const QString server = Signing::DefaultTimestampServer;
    // Four empty reasons, one for each field: the expected result of a preset that can be used as
    // it is.
    const QStringList fine{"", "", "", ""};
    QTest::newRow("relative to the project") << pkcs12 << "certs/my cert.p12"
                                             << ""
                                             << "PW" << server << fine;
    QTest::newRow("absolute") << pkcs12 << "@/certs/my cert.p12"
                              << ""
                              << "PW" << server << fine;
    // The key file does not exist, but the PKCS#12 preset has no use for one and must not complain
    // about it.
    QTest::newRow("a key is asked for its preset only") << pkcs12 << "certs/my cert.p12"
                                                        << "gone.key"
                                                        << "PW" << server << fine;
    QTest::newRow("no file") << pkcs12 << ""
                             << ""
                             << "PW" << server
                             << QStringList{"Choose the file that holds", "", "", ""};
    // Two fields are refused at once: a missing certificate does not keep the empty key from being
    // reported. The empty variable and server are accepted, since both may be left out.
    QTest::newRow("missing file") << withKey << "certs/gone.pem"
                                  << ""
                                  << ""
                                  << ""
                                  << QStringList{"There is no file", "Choose the private key", "",
                                                 ""};
    QTest::newRow("certificate and key") << withKey << "certs/my cert.p12"
                                         << "@/certs/key.pem"
                                         << ""
                                         << "https://ts.example.org/x" << fine;
    // /bin/sh expands "$" even inside double quotes, so the path would turn into another one. The
    // file exists, which leaves its name as the reason.
    QTest::newRow("dollar for /bin/sh") << withKey << "certs/$weird.pem"
                                        << "certs/key.pem"
                                        << ""
                                        << "" << QStringList{"\"$\"", "", "", ""};
    // The same file as in the row before is fine here, because cmd.exe gives "$" no meaning. The
    // next row shows the sign it does treat specially, "%".
    QTest::newRow("dollar for cmd.exe") << signtool << "certs/$weird.pem"
                                        << ""
                                        << ""
                                        << "" << fine;
    QTest::newRow("percent for cmd.exe") << signtool << "certs/100%.pfx"
                                         << ""
                                         << ""
                                         << "" << QStringList{"\"%\"", "", "", ""};
    // A double quote in the path would end the quoted argument early. The expected text is that
    // character inside a pair of quotes, three in a row.
    QTest::newRow("quote") << pkcs12 << "certs/a\"b.p12"
                           << ""
                           << ""
                           << "" << QStringList{"\"\"\"", "", "", ""};
    QTest::newRow("bad variable") << pkcs12 << "certs/my cert.p12"
                                  << ""
                                  << "MY-PW" << server
                                  << QStringList{"", "", "\"MY-PW\" is no name", ""};
    QTest::newRow("server without scheme")
        << pkcs12 << "certs/my cert.p12"
        << ""
        << ""
        << "timestamp.digicert.com" << QStringList{"", "", "", "time-stamp server"};
    // The presets write the server without quotes, so a blank would split it into two arguments.
    // In the next row "$HOST" would be expanded by the shell.
    QTest::newRow("server with a blank")
        << signtool << "certs/my cert.p12"
        << ""
        << ""
        << "http://a b" << QStringList{"", "", "", "time-stamp server"};
    QTest::newRow("server with a variable")
        << pkcs12 << "certs/my cert.p12"
        << ""
        << ""
        << "http://$HOST/ts" << QStringList{"", "", "", "time-stamp server"};
}

void TestSigning::presetProblems()
{
    QFETCH(int, preset);
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(QString, variable);
    QFETCH(QString, server);
    QFETCH(QStringList, reasons);

    QTemporaryDir project;
    // A new folder with these five files is made for each row. The files named "gone" are left out
    // on purpose, and the content does not matter to the checks.
    for (const char *file : {"certs/my cert.p12", "certs/key.pem", "certs/$weird.pem",
                             "certs/100%.pfx", "certs/a\"b.p12"})
        TestSupport::MakeFile(project.filePath(file), "not really a certificate");
    // replace changes the string it is called on, so a copy is taken and the fetched value stays
    // as the table has it.
    const Signing::TPresetInput input{QString(certificate).replace("@", project.path()),
                                      QString(key).replace("@", project.path()), variable, server};
    // The project folder is passed along so that "certs/..." can be found there and not in the
    // folder the test happens to run in.
    const Signing::TPresetProblems problems =
        Signing::PresetProblems(EPreset(preset), input, project.path());
    // Must keep the order of the reasons column, because the loop pairs the two lists by index.
    const QStringList found{problems.Certificate, problems.Key, problems.PasswordVariable,
                            problems.TimestampServer};
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (reasons[i].isEmpty())
            QVERIFY2(found[i].isEmpty(), qPrintable(found[i]));
        else
            QVERIFY2(found[i].contains(reasons[i]), qPrintable(found[i]));
    }
    // Ties the summary to the fields: a problem in any one of the four must make IsEmpty false.
    QCOMPARE(problems.IsEmpty(), reasons == QStringList({"", "", "", ""}));
    // Whatever a preset accepts makes a command that the project's check accepts.
    if (problems.IsEmpty()) {
        // A command is built only when no field is refused. For signtool with "certs/$weird.pem"
        // this means that the dollar in the path must get past CommandProblem as well.
        const QString command = Signing::PresetCommand(EPreset(preset), input);
        QVERIFY2(Signing::CommandProblem(command).isEmpty(), qPrintable(command));
    }
}

QTEST_GUILESS_MAIN(TestSigning)
#include "tst_signing.moc"
