// A build without the window must compile what the window compiles from the same project file:
// the definitions the steps take from a loaded script, in their order and in the form the pages
// write them back, whatever an older save or a hand edit left in the file.

#include "ScriptedProjectDialogs.h"
#include "TestSupport.h"
#include "model/WizardDefinitions.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"
#include "ui/keldo_creator_step.h"
#include "ui/mainForm.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

// Sends one project file down two roads and requires the same script from both. The first loads it
// into the window with scripted dialog answers and saves it under a second name; the other reads
// it with the interpreter, passes it through WizardProject and generates from the lines read. A
// data row supplies only the definitions, which replace those of a freshly generated script. No
// row states an expected text, so a change in the form of a definition has to reach both roads
// alike.
class TestWizardDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void windowlessProjectIsTheWindows_data();
    void windowlessProjectIsTheWindows();
};

// Each row is a whole definitions section. The hand edited one mixes lower-case yes, padded names,
// a language listed twice and numbered keys out of order: SETUP_PROTOCOL_7 comes first, then
// SETUP_PROTOCOL_02, then SETUP_PROTOCOL_2.
void TestWizardDefinitions::windowlessProjectIsTheWindows_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::newRow("as saved") << QStringList{R"(!define GEN_COMPANY "Example Company")",
                                             R"(!define GEN_SOFTWARE "Hello")",
                                             R"(!define GEN_VERSION "1.0")",
                                             R"(!define GEN_ENABLE_ADDITIONAL_INFO "YES")",
                                             R"(!define GEN_URL "https://example.org/hello")",
                                             R"(!define OPT_LICENSE "licence.txt")",
                                             R"(!define OPT_USER_INPUT "NO")",
                                             R"(!define REG_CREATE_DEFAULT "YES")"};
    // Values that the pages show and write back in their own form.
    QTest::newRow("hand edited") << QStringList{
        R"(!define REG_CREATE_DEFAULT "yes")",
        R"(!define MY_OWN "kept out")",
        R"(!define SETUP_PROTOCOL_7 "hello|$INSTDIR\Hello.txt|yes|Hello | link")",
        R"(!define SETUP_ASSOCIATION_3 ".hlo|$INSTDIR\Hello.txt||YES|Hello file")",
        R"(!define GEN_SOFTWARE " Hello ")",
        "!define GEN_COMPANY \"\tExample Company \"",
        R"(!define GEN_ENABLE_ADDITIONAL_INFO "yes")",
        R"(!define GEN_URL "https://example.org/hello")",
        R"(!define SETUP_LANGUAGES "German English German")",
        R"(!define SETUP_INSTALL_MODE "ALL_USERS")",
        R"(!define SETUP_COMPRESSION "LZMA")",
        R"(!define SETUP_64BIT "yes")",
        R"(!define SETUP_UPGRADE "YES")",
        R"(!define SETUP_RUN_PROGRAM "$INSTDIR\docs\Guide.txt")",
        R"(!define SETUP_ASSOCIATION_1 ".hlx|$INSTDIR\docs\Guide.txt||no|Guide")",
        R"(!define SETUP_PROTOCOL_02 "not|$INSTDIR\Hello.txt|NO|not a protocol key")",
        R"(!define SETUP_PROTOCOL_2 "guide|$INSTDIR\docs\Guide.txt|YES|Guide")",
        R"(!define SETUP_SIGN_PASSWORD_ENV "STRAY")",
        R"(!define SETUP_REPRODUCIBLE "yes")",
        R"(!define SETUP_PATH "$INSTDIR\docs")"};
    QTest::newRow("added to PATH")
        << QStringList{R"(!define GEN_SOFTWARE "Hello")", R"(!define SETUP_PATH "$INSTDIR\bin")",
                       R"(!define SETUP_INSTALL_MODE "ASK")"};
    // The command uses the variable that SETUP_SIGN_PASSWORD_ENV names, CI_PASS; $\" is how NSIS
    // writes a quotation mark inside a quoted string.
    QTest::newRow("signed, reproducible")
        << QStringList{R"(!define GEN_SOFTWARE "Hello")", R"(!define SETUP_REPRODUCIBLE "YES")",
                       R"(!define SETUP_SIGN_PASSWORD_ENV "CI_PASS")",
                       R"(!define SETUP_SIGN_COMMAND "sign --pass $\"$CI_PASS$\" $\"%1$\"")"};
    // The user's data folders as they stand, in their letter case.
    QTest::newRow("user data") << QStringList{
        R"(!define GEN_SOFTWARE "Hello")",
        R"(!define SETUP_USER_DATA "$appdata\${GEN_SOFTWARE}|$LOCALAPPDATA\Hello\Cache")"};
    // With the name alone, both roads must agree on what happens to every definition left out.
    QTest::newRow("next to nothing") << QStringList{R"(!define GEN_SOFTWARE "Hello")"};
}

void TestWizardDefinitions::windowlessProjectIsTheWindows()
{
    QFETCH(QStringList, definitions);
    QTemporaryDir dir;
    // Placed beside the project file, because OPT_LICENSE names it without a folder.
    MakeFile(dir.filePath("licence.txt"), "Terms\r\n");
    const QString hello = MakeFile(dir.filePath("files/Hello.txt"), "Hello\r\n");
    const QString guide = MakeFile(dir.filePath("files/docs/Guide.txt"), "Guide\r\n");
    TProject record;
    record.Definitions.Append(Key::KELDO_CREATORDIR + u'=' + ScriptLines::ProgramFolder());
    record.Files.Add(File(hello, "$INSTDIR"));
    // Folder and file name together give the $INSTDIR\docs\Guide.txt that the hand edited
    // definitions point to.
    record.Files.Add(File(guide, "$INSTDIR\\docs"));
    TNSISCreator creator;
    QStringList script = creator.Generate(record);
    // The definitions as a hand edit left them, in their order.
    const qsizetype start = script.indexOf(";keldo:section:definitions:variables:start");
    const qsizetype end = script.indexOf(";keldo:section:definitions:variables:end");
    QVERIFY(start >= 0 && end > start);
    script.remove(start + 1, end - start - 1);
    for (qsizetype i = 0; i < definitions.size(); ++i)
        script.insert(start + 1 + i, definitions[i]);
    const QString project = dir.filePath("project.nsi");
    WriteScriptFile(project, script, creator.WritesByteOrderMark());

    TScriptedProjectDialogs dialogs;
    TfrmMain window;
    window.show();
    dialogs.OpenAnswer = project;
    window.btnLoadProjectClick();
    // A name of its own leaves project.nsi untouched for the windowless road, which reads it
    // afterwards.
    dialogs.SaveAnswer = dir.filePath("saved.nsi");
    window.btnSaveAsClick();
    QVERIFY2(dialogs.Errors.isEmpty(), qPrintable(dialogs.Errors.join('\n')));
    // Collected for the message only: when no file was saved, the problems of the steps help to
    // tell why.
    QStringList problems;
    for (TKeldoCreatorStep *step : window.Steps())
        problems << step->Problems();
    QVERIFY2(QFile::exists(dialogs.SaveAnswer), qPrintable(problems.join('\n')));

    TNSISInterpreter reader;
    reader.LoadScript(project);
    TNSISCreator windowless;
    // A fresh creator carries nothing over from the one that wrote the project. The program folder
    // passed below is the same one put into the record at the start.
    windowless.SetTemplate(reader.Lines());
    const QStringList built =
        windowless.Generate(WizardProject(reader.ReadProject(), ScriptLines::ProgramFolder()));
    // The whole script is compared, so a difference outside the definitions fails too.
    QCOMPARE(built, ReadScriptFile(dialogs.SaveAnswer).Lines);
}

QTEST_MAIN(TestWizardDefinitions)
#include "tst_wizarddefinitions.moc"
