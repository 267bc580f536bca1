// A project goes into an annotated script and comes back unchanged; the scripts compile; bad
// files are refused or read without harm.

#include "TestSupport.h"
#include "model/SetupOptions.h"
#include "model/ValueChecks.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::Entry;

namespace {

// The keys steps own, in the order their value lists hold them after copying their controls.
QStringList StepKeys()
{
    // AssociationKey(1) is the one association key listed by name here. DefinitionList and the
    // comparisons in the tests go through this list, so a key that is missing from it is neither
    // written nor checked.
    return Key::GeneralKeys + Key::OptionalStepsKeys + Key::SetupOptionsKeys +
           QStringList{SetupOption::AssociationKey(1)} + Key::RegistryKeys;
}

// The definition list the window builds: each step's keys that have a value, then the
// program's folder.
TNameValueList DefinitionList(const TNameValueList &values)
{
    // The result follows the order of StepKeys, not that of the values passed in. A name in the
    // values that StepKeys lacks is dropped without a message, so other definitions have to be
    // appended to the returned list.
    TNameValueList definitions;
    for (const QString &key : StepKeys()) {
        // The test is for the presence of the name, not for a non-empty value, so a key that was
        // given with nothing after the equals sign is still passed on.
        if (values.IndexOfName(key) >= 0)
            definitions.Append(key + '=' + values.Value(key));
    }
    definitions.Append(Key::KELDO_CREATORDIR + '=' + ScriptLines::ProgramFolder());
    return definitions;
}

// Makes random projects from one seeded stream of numbers, so the same seed gives the same
// projects and a failing round can be repeated. Each draw moves the stream on: adding, removing or
// reordering a draw changes everything generated after it. The paths are invented and need not
// exist on disk, so these projects suit reading back but not compiling.
class TGenerator
{
public:
    explicit TGenerator(quint32 seed)
        : m_random(seed)
    {}

    // Draws the definitions first, then files, shortcuts and registry entries. The files must come
    // before the shortcuts, because a shortcut may point at the installed path of a file already
    // in the project.
    TProject Project()
    {
        TProject project;
        TNameValueList values;
        // Chance(5) holds four times in five, so about one key in five is left out altogether.
        // Text(0, 24) may also give an empty value, which is a different case from an absent key.
        for (const QString &key :
             Key::GeneralKeys + QStringList{Key::OPT_LICENSE, Key::OPT_INFORMATION})
            if (Chance(5))
                values.Append(key + '=' + Text(0, 24));
        // The three switches are set in every project, to yes or no with even odds.
        for (const QString &key :
             {Key::GEN_ENABLE_ADDITIONAL_INFO, Key::OPT_USER_INPUT, Key::REG_CREATE_DEFAULT})
            values.Append(key + '=' + Flag::FromBool(Chance(2)));
        project.Definitions = DefinitionList(values);

        // The folders are drawn once per project, so its files share these ten and several usually
        // land in the same one. The placeholder in both letter cases, the trailing backslash and
        // the empty folder are there for the changes that ExpectedFolder describes.
        const QStringList folders{"$INSTDIR",
                                  "$INSTDIR\\" + Name(),
                                  "$INSTDIR\\" + Name() + "\\" + Name(),
                                  "%selected%\\" + Name(),
                                  "%SELECTED%",
                                  "$APPDATA\\" + Name(),
                                  "$WINDIR\\System32",
                                  "C:\\" + Name(),
                                  "$INSTDIR\\" + Name() + "\\",
                                  ""};
        // Number(40) gives 0 to 39, so a project may have no files at all.
        for (int i = Number(40); i > 0; --i)
            project.Files.Add(std::make_shared<TInstallFile>(
                TInstallFile{"/src/" + Name() + "/" + Name() + "." + Name(), Pick(folders)}));

        const QStringList paths{EntryDefault::ShortcutPath,
                                "$DESKTOP",
                                "$SENDTO",
                                "$INSTDIR\\" + Name(),
                                "$APPDATA\\" + Name() + "\\" + Name(),
                                ""};
        for (int i = Number(6); i > 0; --i) {
            // The count is tested first: with no files, Number(0) would have no valid result and
            // there would be no item to take. Otherwise about half of the shortcuts point at an
            // installed file and the rest at arbitrary text.
            const QString file =
                project.Files.Count() && Chance(2)
                    ? InstalledPath(*project.Files.Items(Number(project.Files.Count())))
                    : Text(1, 20);
            TNameValueListRef shortcut =
                Entry({"FILE=" + file, "PATH=" + Pick(paths), "NAME=" + Name(),
                       "PARAMETERS=" + Text(0, 16), "COMMENT=" + Text(0, 30)});
            // Some are offered to the person installing; the rest, as ever, have no choice.
            const QString choice = Pick({"", "", ShortcutChoice::Ticked, ShortcutChoice::Unticked});
            // Two of the four picks are empty, and then the entry gets no choice line at all
            // rather than an empty one. That matters because the round trip compares the entries
            // line by line.
            if (!choice.isEmpty())
                shortcut->Append(Key::CHOICE + '=' + choice);
            project.EditListData(StepId::SHORTCUTS) << shortcut;
        }

        for (int i = Number(8); i > 0; --i) {
            const QString type = Pick(DataType::All);
            // The free text is drawn for every type, even where Boolean or DWORD replaces it just
            // below.
            QString value = Text(0, 20);
            // These lists mix the usual spellings with odd ones: an upper-case or empty Boolean, a
            // DWORD in decimal, in short hexadecimal or as mere text. ExpectedRegistryEntry says
            // which of them change on the way back.
            if (type == DataType::Boolean)
                value = Pick({"true", "false", "TRUE", ""});
            else if (type == DataType::DWORD)
                value = Pick({"42", "0x00000001", "0x00000000", "0xFF", Text(0, 6)});
            project.EditListData(StepId::REGISTRY)
                << Entry({"ROOT=" + Pick(RegistryRoot::All), "KEY=" + Text(0, 30),
                          "NAME=" + Text(0, 12), "DATATYPE=" + type, "VALUE=" + value, "NEW=NO"});
        }
        return project;
    }

private:
    // False in one case out of oneIn and true in the others: Chance(5) is true for the draws 1 to
    // 4 and false for 0. Chance(2) is an even chance, and Chance(1) would never be true.
    bool Chance(int oneIn) { return m_random.bounded(oneIn) != 0; }
    // Gives 0 to below - 1. The bound must be positive and fit an int, so Pick in turn needs a
    // list that is not empty.
    int Number(qsizetype below) { return int(m_random.bounded(int(below))); }
    QString Pick(const QStringList &list) { return list.at(Number(list.size())); }

    // Text with the characters that break naive quoting: quotes, blanks, "=", "$", backslashes,
    // escapes, and letters outside ASCII.
    QString Text(int min, int max)
    {
        // Lengths are counted in pieces, not characters: one piece is a three-character NSIS
        // escape, another a whole definition reference of 15 characters. Text(0, 24) can therefore
        // reach 360 characters. Neighbouring pieces can also form new sequences, such as a dollar
        // sign followed by a backslash.
        static const QStringList pieces{"a",  "Z",  "0", " ", "\"",    "=",
                                        "$",  "\\", "'", "`", "ä",     "ß",
                                        "漢", "é",  ";", "#", "$\\\"", "${GEN_SOFTWARE}",
                                        "%",  "/",  ":", ".", "-",     "😀"};
        QString text;
        // The added 1 makes max inclusive: for Text(1, 20), Number(20) gives 0 to 19, hence 1 to
        // 20 pieces.
        for (int n = min + Number(max - min + 1); n > 0; --n)
            text += Pick(pieces);
        return text;
    }

    // A file or folder name: no separators, no wildcards, never empty.
    QString Name()
    {
        static const QStringList pieces{"a",  "Q", "7", " ", "\"", "=", "$", "ä",
                                        "漢", "'", ".", "-", "_",  "(", "x"};
        // The fixed first letter keeps a name from being empty, "." or "..". Up to seven pieces
        // follow, so a name may still end in a blank or a dot.
        QString name = "n";
        for (int n = Number(8); n > 0; --n)
            name += Pick(pieces);
        return name;
    }

    QRandomGenerator m_random;
};

// Mirrors what the script does to an install folder: the placeholder becomes $InstDir, spelt in
// just this way, and one trailing separator goes. "%SELECTED%" gives "$InstDir", and
// "$INSTDIR\nQ\" gives "$INSTDIR\nQ". An empty folder stays empty.
QString ExpectedFolder(const QString &installDir)
{
    // The copy is needed because replace works in place and the parameter is const.
    QString folder = QString(installDir).replace("%selected%", "$InstDir", Qt::CaseInsensitive);
    if (folder.endsWith('\\') || folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

// A registry entry as it comes back: Float reads as String, a DWORD of 0 or 1 as Boolean, and
// a Boolean holds true or false.
QStringList ExpectedRegistryEntry(const TNameValueList &entry)
{
    QString type = entry.Value(Key::DATATYPE), value = entry.Value(Key::VALUE);
    if (type == DataType::Float)
        type = DataType::String;
    // Only these two exact spellings turn into a Boolean: "0x00000001" ends in 1 and becomes true,
    // "0x00000000" becomes false. Values such as "42" or "0xFF" stay a DWORD with their text
    // unchanged.
    if (type == DataType::DWORD && (value == "0x00000001" || value == "0x00000000")) {
        type = DataType::Boolean;
        value = value.endsWith('1') ? DataType::True : DataType::False;
    } else if (type == DataType::Boolean) {
        // The comparison respects letter case, so a Boolean that is not exactly DataType::True is
        // expected back as false.
        value = value == DataType::True ? DataType::True : DataType::False;
    }
    // The order of these lines counts, since the caller compares them as a list with the lines of
    // the entry that was read.
    return {"ROOT=" + entry.Value(Key::ROOT),
            "KEY=" + entry.Value(Key::KEY),
            "NAME=" + entry.Value(Key::NAME),
            "DATATYPE=" + type,
            "VALUE=" + value,
            "NEW=NO"};
}

} // namespace

// Checks writer and reader against each other: random projects are only written and read back,
// realistic ones are compiled with makensis, and awkward values go through both. Qt Test runs the
// private slots as tests and takes the rows for a test from the slot of the same name with _data
// at its end.
class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void generatedProjectsComeBack();
    void representativeProjectsCompile();
    void buildThroughRunner();
    void hostileValues_data();
    void hostileValues();
    void longHandWrittenLinesComeBack();
    void badInput_data();
    void badInput();

private:
    // Kept out of the slots, as Qt Test would otherwise take it for a test of its own.
    TProject RealProject(const QString &dir);
};

// Each round writes a project, reads it from the file, compares every part and then generates it
// once more. Nothing is compiled here, so the invented source paths do no harm.
void TestRoundTrip::generatedProjectsComeBack()
{
    QTemporaryDir dir;
    TGenerator generator(20261215);
    for (int round = 0; round < 300; ++round) {
        const TProject project = generator.Project();
        TNSISCreator creator;
        const QStringList script = creator.Generate(project);
        const QString file = dir.filePath(QString::number(round) + ".nsi");
        WriteScriptFile(file, script, creator.WritesByteOrderMark());
        // The expected bytes for the second generation at the end of the round, encoded with the
        // same byte order mark setting as the file.
        const QByteArray saved = EncodeScript(script, creator.WritesByteOrderMark());

        TNSISInterpreter reader;
        reader.LoadScript(file);
        const QByteArray roundText = QByteArray("round ") + QByteArray::number(round);
        // This pointer is valid only as long as roundText lives and stays unchanged, so the array
        // must not be replaced by a temporary.
        const char *context = roundText.constData();
        QVERIFY2(reader.IsProperlyAnnotated(), context);

        const TNameValueList variables = reader.ReadVariables();
        // Keys that the project left out are compared as well, so a value turning up for one of
        // them fails the round.
        for (const QString &key : StepKeys())
            QVERIFY2(variables.Value(key) == project.Definitions.Value(key),
                     qPrintable(QString("%1 %2: %3").arg(roundText, key, variables.Value(key))));

        const TInstallFiles files = reader.ReadInstallFiles();
        // The counts are compared first, because the loop uses the index of the files read for the
        // project's list too.
        QCOMPARE(files.Count(), project.Files.Count());
        for (qsizetype i = 0; i < files.Count(); ++i) {
            QCOMPARE(files.Items(i)->SourceFile, project.Files.Items(i)->SourceFile);
            QCOMPARE(files.Items(i)->InstallDir,
                     ExpectedFolder(project.Files.Items(i)->InstallDir));
        }

        const TStepInstallData shortcuts = reader.ReadShortcuts();
        QCOMPARE(shortcuts.ListData.size(), project.ListData(StepId::SHORTCUTS).size());
        for (qsizetype i = 0; i < shortcuts.ListData.size(); ++i)
            QCOMPARE(shortcuts.ListData[i]->Lines(),
                     project.ListData(StepId::SHORTCUTS)[i]->Lines());

        const TStepInstallData registry = reader.ReadRegistryEntries();
        QCOMPARE(registry.ListData.size(), project.ListData(StepId::REGISTRY).size());
        // The original entry goes through ExpectedRegistryEntry, as some types and values come
        // back in another form.
        for (qsizetype i = 0; i < registry.ListData.size(); ++i)
            QCOMPARE(registry.ListData[i]->Lines(),
                     ExpectedRegistryEntry(*project.ListData(StepId::REGISTRY)[i]));

        // The read-back project, generated into the loaded script, gives the same bytes.
        TProject back{DefinitionList(variables), {shortcuts, registry}, files};
        TNSISCreator second;
        // Entries that came back changed must still write the same text: a DWORD of 0x00000001 is
        // now a Boolean, and a Float is now a String, yet the bytes may not differ.
        second.SetTemplate(reader.Lines());
        const QStringList again = second.Generate(back);
        QVERIFY2(EncodeScript(again, creator.WritesByteOrderMark()) == saved, context);
        // "/r" is the recursive switch of the NSIS File command. None of the random pieces holds a
        // small "r", so generated text cannot cause a match by chance.
        QVERIFY(!again.join('\n').contains("/r "));
    }
}

// Builds a project whose source, licence and information files really exist below dir, as makensis
// has to open them. The folder must outlive every use of the project.
TProject TestRoundTrip::RealProject(const QString &dir)
{
    using TestSupport::MakeFile;
    TProject project;
    project.Definitions = DefinitionList(TNameValueList(QStringList{
        "GEN_COMPANY=ACME \"Quoted\" = Ünïcode", "GEN_SOFTWARE=Tool Größe", "GEN_VERSION=3.1 beta",
        "GEN_ENABLE_ADDITIONAL_INFO=YES", "GEN_URL=https://example.org/?a=1",
        "OPT_LICENSE=" + MakeFile(dir + "/licence \"v1\".txt", "Terms\r\n"),
        "OPT_INFORMATION=" + MakeFile(dir + "/info.txt", "Read me\r\n"), "OPT_USER_INPUT=YES",
        "REG_CREATE_DEFAULT=YES"}));
    project.Definitions.Append(Key::KELDO_OUTFILE + "=" + dir + "/out/Installation.exe");
    // Made beforehand, so that writing the setup does not depend on the compiler creating its
    // folder.
    QDir().mkpath(dir + "/out");

    // Sources and folders are paired by index, so both lists must keep the same length.
    const QStringList sources{"bin/tool.exe", "bin/tool \"x\".dll", "data/Größe.txt",
                              "data/deep/a=b.cfg", "docs/readme.txt"};
    const QStringList folders{"$INSTDIR", "$INSTDIR", "$INSTDIR\\Data", "$INSTDIR\\Data\\Deep",
                              "%selected%\\Docs"};
    for (qsizetype i = 0; i < sources.size(); ++i)
        project.Files.Add(std::make_shared<TInstallFile>(TInstallFile{
            MakeFile(dir + "/src/" + sources[i], QByteArray(100 + i, 'x')), folders[i]}));
    // Both shortcuts point at the first source, bin/tool.exe, which is installed directly into
    // $INSTDIR. The second also carries a choice.
    project.EditListData(StepId::SHORTCUTS) = {
        Entry({"FILE=$INSTDIR\\tool.exe", "PATH=" + EntryDefault::ShortcutPath, "NAME=Tool Größe",
               "PARAMETERS=/mode=quiet \"x\"", "COMMENT=Starts the tool"}),
        Entry({"FILE=$INSTDIR\\tool.exe", "PATH=$DESKTOP", "NAME=Tool",
               "PARAMETERS=", "COMMENT=", "CHOICE=OFF"})};
    const auto registry = [](const QString &type, const QString &name, const QString &value) {
        return Entry({"ROOT=HKEY_CURRENT_USER", "KEY=Software\\ACME\\Tool", "NAME=" + name,
                      "DATATYPE=" + type, "VALUE=" + value, "NEW=NO"});
    };
    // The DWORD without a value matters here: the writer must still produce a line that makensis
    // accepts.
    project.EditListData(StepId::REGISTRY) = {
        registry("String", "Name", "a \"quoted\" value"),
        registry("Expandable string", "Home", "%USERPROFILE%\\tool"),
        registry("Multi string", "List", "61,00,00,00,62,00,00,00,00,00"),
        registry("Boolean", "Enabled", "true"),
        registry("DWORD", "Count", "42"),
        registry("DWORD", "Empty", ""),
        registry("Float", "Ratio", "1.5")};
    return project;
}

void TestRoundTrip::representativeProjectsCompile()
{
    QTemporaryDir dir;
    const TProject project = RealProject(dir.path());
    TNSISCreator creator;
    const QString file = dir.filePath("project.nsi");
    WriteScriptFile(file, creator.Generate(project), creator.WritesByteOrderMark());
    const TestSupport::TCompileResult result = TestSupport::Compile(file, dir.path());
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output));
    // QFileInfo reports a size of 0 for a missing file, so this also proves that the setup exists.
    QVERIFY(QFileInfo(dir.filePath("out/Installation.exe")).size() > 0);
}

void TestRoundTrip::buildThroughRunner()
{
    QTemporaryDir dir;
    const TProject project = RealProject(dir.path());
    TNSISCreator creator;
    // Held by reference on purpose: should Generate hand out the writer's own list, the
    // SetTemplate call below would change what this name refers to, and only a copy inside the
    // runner would survive that.
    const QStringList &script = creator.Generate(project);
    // The callbacks capture these three by reference, so they have to live until the runner has
    // finished.
    QString output;
    int completions = 0;
    bool succeeded = false;
    // A QPointer turns null when its object is deleted, which lets the last check see that the
    // runner is gone.
    QPointer<TNSISExecuter> runner = creator.Build(
        script, [&](const QString &text) { output = text; },
        [&](TNSISExecuter *done) {
            // The result is stored before the counter rises, so once the wait sees a completion,
            // succeeded is already set.
            succeeded = done->Succeeded();
            ++completions;
        });
    // The runner works on its own copy: changing the writer's script now changes nothing.
    creator.SetTemplate({"garbage"});
    // The macro keeps the event loop running while it waits, for up to two minutes. Counting the
    // completions, rather than setting a flag, lets a double call show up.
    QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 120000);
    QVERIFY2(succeeded, qPrintable(output));
    QVERIFY(QFileInfo(dir.filePath("out/Installation.exe")).size() > 0);
    // The deletion may come only in a later pass of the event loop, hence another wait instead of
    // a plain check.
    QTRY_VERIFY(runner.isNull());
}

// True in the second column means that all four checks must refuse the value. False does not
// promise that every field takes it, only that some check may: hostileValues asks each check and
// puts a harmless text where the value is refused.
void TestRoundTrip::hostileValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refusedEverywhere");

    QTest::newRow("apostrophe") << "Tom's Tool" << false;
    QTest::newRow("ampersand") << "AT&T" << false;
    QTest::newRow("double quotes") << R"(say "hi" now)" << false;
    QTest::newRow("quote at the end") << R"(x")" << false;
    QTest::newRow("back quote") << "a`b" << false;
    // In an NSIS string "$$" stands for one dollar sign, so both signs need escaping to come back
    // as two.
    QTest::newRow("dollar sign") << "$$5" << false;
    QTest::newRow("variable") << "$INSTDIR" << false;
    QTest::newRow("definition") << "${GEN_SOFTWARE} 2" << false;
    QTest::newRow("comment signs") << ";# x" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("non-ASCII") << "Größe 漢字 😀" << false;
    // Together with the last row this tests both sides of the limit: MaxLength characters pass,
    // one more is refused.
    QTest::newRow("longest") << QString(ValueCheck::MaxLength, 'L') << false;
    QTest::newRow("lone dollar") << "5$" << false;
    QTest::newRow("unknown variable") << "$Nope" << false;
    QTest::newRow("dollar backslash inside") << R"(a$\b)" << false;
    // A line break inside a value would split its script line in two.
    QTest::newRow("line feed") << "a\nb" << true;
    QTest::newRow("carriage return") << "a\rb" << true;
    QTest::newRow("marker") << ";keldo:section:main:files:end" << true;
    // At the end of a quoted NSIS string, the dollar sign and backslash would join the closing
    // quote to form an escaped quote, leaving the string open. The row with the same pair in
    // mid-text is therefore not refused.
    QTest::newRow("dollar backslash at the end") << R"(a$\)" << true;
    QTest::newRow("too long") << QString(ValueCheck::MaxLength + 1, 'L') << true;
}

// Each value goes into every field whose step accepts it; what is accepted compiles with the
// real makensis, warnings counted as errors, and reads back unchanged.
void TestRoundTrip::hostileValues()
{
    QFETCH(QString, value);
    QFETCH(bool, refusedEverywhere);
    using namespace ValueCheck;
    // The checks return a description of the problem, so an empty string means that the value is
    // accepted.
    const bool line = LineValueProblem(value).isEmpty();
    const bool name = FileNameProblem(value).isEmpty();
    const bool software = SoftwareNameProblem(value).isEmpty();
    const QString folder = "$INSTDIR\\" + value;
    const bool folderOk = TargetFolderProblem(folder).isEmpty();
    // Such a value can go into no field, so the test ends before any project is built.
    if (refusedEverywhere) {
        QVERIFY(!line && !name && !software && !folderOk);
        return;
    }

    QTemporaryDir dir;
    TNameValueList values(QStringList{"GEN_SOFTWARE=" + (software ? value : "Tool"),
                                      "GEN_ENABLE_ADDITIONAL_INFO=YES", "REG_CREATE_DEFAULT=YES",
                                      "OPT_USER_INPUT=YES"});
    if (line) {
        for (const QString &key : {Key::GEN_COMPANY, Key::GEN_VERSION, Key::GEN_URL})
            values.Append(key + '=' + value);
    }
    TProject project;
    project.Definitions = DefinitionList(values);
    project.Definitions.Append(Key::KELDO_OUTFILE + "=" + dir.filePath("out.exe"));

    // A source file named after the value, where the author's file system allows it; makensis
    // reads a backslash as a separator and "${" as a definition, so no file is named so.
    const bool sourceOk = SourcePathProblem(value).isEmpty() && value.size() < 200 &&
                          value != "." && value != ".." && !value.contains('/') &&
                          !value.contains('\\') && !value.contains("${");
    // If the value cannot name a file, plain.txt takes its place, and the other fields are still
    // tested with the value.
    const QString source = TestSupport::MakeFile(
        dir.filePath("src/" + (sourceOk ? value + ".txt" : QString("plain.txt"))), "data");
    // The folder is normalised before it goes into the project, which is why the install folder
    // can be compared directly after reading, without ExpectedFolder.
    project.Files.Add(std::make_shared<TInstallFile>(
        TInstallFile{source, folderOk ? NormalisedTargetFolder(folder) : "$INSTDIR"}));
    const QString target = InstalledPath(*project.Files.Items(0));
    // The setup options that take free text or an install file.
    values.Append(Key::SETUP_RUN_PROGRAM + '=' + target);
    // Association number 1 is the one in StepKeys, so DefinitionList keeps it and the key loop
    // below compares it.
    values.Append(
        SetupOption::AssociationKey(1) + '=' +
        SetupOption::AssociationValue({".tool", target, "", true, line ? value : "Tool"}));
    // Built again because values has gained two keys. The assignment replaces the whole list, so
    // the output path has to be appended again too.
    project.Definitions = DefinitionList(values);
    project.Definitions.Append(Key::KELDO_OUTFILE + "=" + dir.filePath("out.exe"));
    project.EditListData(StepId::SHORTCUTS) << Entry(
        {"FILE=" + target, "PATH=" + (folderOk ? "$SMPROGRAMS\\" + value : QString("$DESKTOP")),
         "NAME=" + (name ? value : "Tool"), "PARAMETERS=" + (line ? value : ""),
         "COMMENT=" + (line ? value : "")});
    const QString text = line ? value : "v";
    // The type is added to the name to keep the two entries apart under their common key. Both
    // types come back as they were written, so their lines are compared without
    // ExpectedRegistryEntry.
    for (const QString &type : {DataType::String, DataType::ExpandableString})
        project.EditListData(StepId::REGISTRY)
            << Entry({"ROOT=HKEY_CURRENT_USER", "KEY=Software\\" + text, "NAME=" + text + type,
                      "DATATYPE=" + type, "VALUE=" + text, "NEW=NO"});

    TNSISCreator creator;
    const QString file = dir.filePath("project.nsi");
    WriteScriptFile(file, creator.Generate(project), creator.WritesByteOrderMark());
    const TestSupport::TCompileResult result = TestSupport::Compile(file, dir.path());
    // Only the last 2000 characters are shown, as makensis stops at an error and reports it near
    // the end.
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output.right(2000)));

    TNSISInterpreter reader;
    reader.LoadScript(file);
    QVERIFY(reader.IsProperlyAnnotated());
    const TNameValueList variables = reader.ReadVariables();
    for (const QString &key : StepKeys())
        QCOMPARE(variables.Value(key), project.Definitions.Value(key));
    const TInstallFiles files = reader.ReadInstallFiles();
    QCOMPARE(files.Count(), 1);
    QCOMPARE(files.Items(0)->SourceFile, source);
    QCOMPARE(files.Items(0)->InstallDir, project.Files.Items(0)->InstallDir);
    const TStepInstallData shortcuts = reader.ReadShortcuts();
    QCOMPARE(shortcuts.ListData.size(), 1);
    QCOMPARE(shortcuts.ListData[0]->Lines(), project.ListData(StepId::SHORTCUTS)[0]->Lines());
    const TStepInstallData registry = reader.ReadRegistryEntries();
    QCOMPARE(registry.ListData.size(), project.ListData(StepId::REGISTRY).size());
    for (qsizetype i = 0; i < registry.ListData.size(); ++i)
        QCOMPARE(registry.ListData[i]->Lines(), project.ListData(StepId::REGISTRY)[i]->Lines());
}

void TestRoundTrip::longHandWrittenLinesComeBack()
{
    // Far longer than any step accepts, as a hand edit may make them: the reader still takes
    // them whole instead of dropping the line.
    const QString long1 = QString(60000, 'a') + " \"q\" " + QString(60000, 'b');
    // The text is 120005 characters long and goes into every kind of entry. The lines pass
    // straight from writer to reader, with no file and no compiler involved.
    TProject project;
    project.Definitions = DefinitionList(TNameValueList(QStringList{"GEN_COMPANY=" + long1}));
    project.Files.Add(std::make_shared<TInstallFile>(TInstallFile{"/src/" + long1, "$INSTDIR"}));
    project.EditListData(StepId::SHORTCUTS) << Entry(
        {"FILE=$INSTDIR\\x", "PATH=$DESKTOP", "NAME=n", "PARAMETERS=" + long1, "COMMENT=" + long1});
    // The root is given in its short form here and must come back in that form, not as the long
    // name.
    project.EditListData(StepId::REGISTRY)
        << Entry({"ROOT=HKLM", "KEY=" + long1, "NAME=" + long1, "DATATYPE=String", "VALUE=" + long1,
                  "NEW=NO"});
    TNSISCreator creator;
    TNSISInterpreter reader;
    reader.SetScript(creator.Generate(project));
    QCOMPARE(reader.ReadVariables().Value(Key::GEN_COMPANY), long1);
    QCOMPARE(reader.ReadInstallFiles().Items(0)->SourceFile, "/src/" + long1);
    QCOMPARE(reader.ReadShortcuts().ListData[0]->Lines(),
             project.ListData(StepId::SHORTCUTS)[0]->Lines());
    QCOMPARE(reader.ReadRegistryEntries().ListData[0]->Lines(),
             project.ListData(StepId::REGISTRY)[0]->Lines());
}

void TestRoundTrip::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("annotated");

    // Encoded without a byte order mark, since some rows put other bytes in front or join two
    // copies, which would leave a mark in the middle of the file.
    const QByteArray base = EncodeScript(TNSISCreator().Template(), false);
    // The array starts uninitialised and the loop fills all 65536 bytes. The fixed seed gives the
    // same bytes on each run.
    QByteArray random(1 << 16, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : random)
        c = char(generator.bounded(256));

    QTest::newRow("plain NSIS script")
        << QByteArray("Name \"Example\"\r\nOutFile \"x.exe\"\r\nSection\r\n  File "
                      "\"/oname=$INSTDIR\\a\" \"a\"\r\nSectionEnd\r\n")
        << true << false;
    QTest::newRow("empty file") << QByteArray() << true << false;
    QTest::newRow("binary data") << random << false << false;
    // The byte E9 opens a three-byte UTF-8 sequence, but a carriage return follows it. This one
    // bad byte must get the whole file refused, although the rest is a proper template.
    QTest::newRow("invalid UTF-8") << QByteArray("; caf\xE9\r\n") + base << false << false;
    // Twice the byte count is the right length only while the template is plain ASCII, where each
    // byte becomes one UTF-16 unit.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE", 2) +
                                   QByteArray(reinterpret_cast<const char *>(
                                                  QString::fromUtf8(base).utf16()),
                                              base.size() * 2)
                            << false << false;
    QTest::newRow("markers twice") << base + base << true << true;
    // The markers are swapped by way of a placeholder. Turning start into end directly would leave
    // two end markers, and the next replacement would change both.
    QByteArray reversed = base;
    reversed.replace("main:files:start", "main:files:XXXXX")
        .replace("main:files:end", "main:files:start")
        .replace("main:files:XXXXX", "main:files:end");
    QTest::newRow("markers reversed") << reversed << true << false;

    // Long lines that almost fit the patterns, and a large script.
    QByteArray large = base;
    // The long runs of quotes and blanks are hard on a pattern that backtracks, as each quote
    // might be the closing one and each attempt would scan the rest again.
    const QByteArray nearMiss =
        "File \"/oname=" + QByteArray(200000, '"') + " " + QByteArray(200000, 'a') + "\r\n" +
        "WriteRegStr " + QByteArray(100000, ' ') + "\"a\" " + QByteArray(100000, '"') + "\r\n";
    large.replace(";keldo:section:main:files:end",
                  QByteArray(nearMiss + ";keldo:section:main:files:end"));
    large.replace(";keldo:section:main:registry:custom:end",
                  QByteArray(nearMiss + ";keldo:section:main:registry:custom:end"));
    QByteArray lines;
    for (int i = 0; i < 200000; ++i)
        lines += "File \"/oname=$INSTDIR\\f" + QByteArray::number(i) + "\" \"/s/f" +
                 QByteArray::number(i) + "\"\r\n";
    // Inserted directly before the end marker, so the good lines follow the near misses in the
    // same section. The reader must neither count the near misses nor lose what comes after them.
    large.replace(";keldo:section:main:files:end",
                  QByteArray(lines + ";keldo:section:main:files:end"));
    QTest::newRow("large, with near misses") << large << true << true;
}

void TestRoundTrip::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(bool, annotated);

    QTemporaryDir dir;
    const QString file = TestSupport::MakeFile(dir.filePath("input.nsi"), bytes);
    TNSISInterpreter reader;
    // Only EFileError counts as a refusal; an exception of another type is not caught here and
    // fails the test.
    bool read = true;
    try {
        reader.LoadScript(file);
    } catch (const EFileError &error) {
        read = false;
        QVERIFY(error.Message().contains(file));
    }
    QCOMPARE(read, readable);
    // Asked after a refused load as well: the reader must remain usable then, without lines and
    // not annotated.
    QCOMPARE(reader.IsProperlyAnnotated(), annotated);
    if (!read)
        QVERIFY(reader.Lines().isEmpty());
    // Every read returns normally, whatever the file held.
    const qsizetype files = reader.ReadInstallFiles().Count();
    // The results are dropped on purpose, as it matters only that the calls return.
    reader.ReadShortcuts();
    reader.ReadRegistryEntries();
    reader.ReadVariables();
    // Tied to the row by its name: if the row is renamed without changing this text, the count is
    // no longer checked.
    if (QTest::currentDataTag() == QLatin1String("large, with near misses"))
        QCOMPARE(files, 200000);
}

// Gives the tests an application object and event loop without a GUI; the wait in
// buildThroughRunner relies on that loop.
QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
