/*
 * Checks that TNSISInterpreter gets variables, files, shortcuts and registry entries back out of a
 * script's text. Most tests are table driven: Reader puts a row's lines into one section of the
 * creator's template and loads the result, a Read method parses it, and the entries are compared
 * as plain text with the expected ones. Many rows mix lines that must be skipped with lines that
 * must be kept, so a reader that swallows a neighbour fails. The last tests leave single lines
 * aside and look at section markers, line ends and a file that cannot be loaded.
 */
#include "TestSupport.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The base template with one section's content replaced by hand-written lines.
QStringList ScriptWith(const QString &section, const QStringList &lines)
{
    // The rest of the template stays, with all its section markers, so the reader sees a complete
    // script and not just the lines under test.
    return ReplaceSection(ScriptTextForm(TNSISCreator().Template()), section, lines);
}

TNSISInterpreter Reader(const QString &section, const QStringList &lines)
{
    TNSISInterpreter reader;
    reader.SetScript(ScriptWith(section, lines));
    return reader;
}

QList<QStringList> EntryLines(const AInstallData &entries)
{
    // Turns the entries into plain string lists, which QCOMPARE can compare by content; the order
    // of the entries counts as well.
    QList<QStringList> lines;
    for (const TNameValueListRef &entry : entries)
        lines << entry->Lines();
    return lines;
}

} // namespace

class TestNSISInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void variables_data();
    void variables();
    void installFiles_data();
    void installFiles();
    void shortcuts_data();
    void shortcuts();
    void registryEntries_data();
    void registryEntries();
    void annotation_data();
    void annotation();
    void lineEndsDoNotMatter();
    void unreadableFileLeavesNoScript();
};

void TestNSISInterpreter::variables_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("writer's shape")
        << QStringList{R"(!define GEN_SOFTWARE "My Tool")", R"(!define GEN_VERSION "1.0")"}
        << QStringList{"GEN_SOFTWARE=My Tool", "GEN_VERSION=1.0"};
    QTest::newRow("escaped quotes")
        << QStringList{R"(!define GEN_COMPANY "Say $\"hi$\" and $\$\"")"}
        << QStringList{R"(GEN_COMPANY=Say "hi" and $\")"};
    // The value ends at a quote followed by a blank or the line's end. In "x"y" the middle quote
    // is followed by y, so it belongs to the value.
    QTest::newRow("raw quote not followed by a blank stays")
        << QStringList{R"(!define A "x"y")"} << QStringList{R"(A=x"y)"};
    // The name keeps its case, and the equals sign and $INSTDIR inside the quotes are taken
    // literally. The note after the closing quote is dropped.
    QTest::newRow("lower-case name, indented, blanks around")
        << QStringList{"  !define   gen_software   \"a = b $INSTDIR\"  ; note"}
        << QStringList{"gen_software=a = b $INSTDIR"};
    // A pattern allowed to run across the line end could pair the first name with the second
    // line's value; the second definition must come out intact.
    QTest::newRow("unquoted value skipped, next line kept")
        << QStringList{"!define GEN_VERSION 1.0", R"(!define GEN_SOFTWARE "Tool")"}
        << QStringList{"GEN_SOFTWARE=Tool"};
    QTest::newRow("empty quoted value")
        << QStringList{R"(!define OPT_LICENSE "")", R"(!define B "b")"}
        << QStringList{"OPT_LICENSE=", "B=b"};
    // Both definitions are reported in script order; the reader does not merge them or let the
    // last one win.
    QTest::newRow("same name twice")
        << QStringList{R"(!define A "1")", R"(!define A "2")"} << QStringList{"A=1", "A=2"};
    QTest::newRow("commented out")
        << QStringList{R"(;!define A "1")", R"(# !define B "2")"} << QStringList{};
}

void TestNSISInterpreter::variables()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(Reader(Section::DefinitionsVariables, lines).ReadVariables().Lines(), expected);
}

void TestNSISInterpreter::installFiles_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // SourceFile|InstallDir

    // The install directory comes from the /oname target without its last part: $INSTDIR\Data\b
    // c.txt gives $INSTDIR\Data. The CreateDirectory and SetOutPath lines neither make entries nor
    // affect the result.
    QTest::newRow("writer's shape")
        << QStringList{"CreateDirectory \"$INSTDIR\\Data\"", "SetOutPath $INSTDIR",
                       R"(File "/oname=$INSTDIR\a.exe" "/src/a.exe")",
                       R"(File "/oname=$INSTDIR\Data\b c.txt" "C:\src\b c.txt")"}
        << QStringList{"/src/a.exe|$INSTDIR", "C:\\src\\b c.txt|$INSTDIR\\Data"};
    // The placeholder comes back in the spelling found in the script, not normalised to $INSTDIR.
    QTest::newRow("placeholder already replaced")
        << QStringList{R"(File "/oname=$InstDir\x.dll" "/s/x.dll")"}
        << QStringList{"/s/x.dll|$InstDir"};
    // A target without a backslash is cut after the drive's colon, so C:x.txt gives "C:". With
    // neither of the two, as in x.txt, the directory is empty.
    QTest::newRow("drive keeps its colon")
        << QStringList{R"(File "/oname=C:x.txt" "/s/x.txt")", R"(File "/oname=x.txt" "/s/x.txt")"}
        << QStringList{"/s/x.txt|C:", "/s/x.txt|"};
    // The source is unescaped, from a$\"b to a"b. The target's escaped quote must not end the
    // quoted text early, though its file name is not reported.
    QTest::newRow("escaped quotes") << QStringList{R"(File "/oname=$INSTDIR\a$\"b" "/s/a$\"b")"}
                                    << QStringList{"/s/a\"b|$INSTDIR"};
    // Dollar signs and ${SRC} in the source come back untouched: the reader removes quote escapes
    // but expands nothing.
    QTest::newRow("definition in the source, dollar in the name")
        << QStringList{R"(File "/oname=$INSTDIR\a$$b.txt" "${SRC}\a$b.txt")"}
        << QStringList{"${SRC}\\a$b.txt|$INSTDIR"};
    // The path of 100000 characters must come back whole, not shortened and not dropped.
    QTest::newRow("longer than a pattern can take")
        << QStringList{R"(File "/oname=$INSTDIR\x" ")" + QString(100000, 'p') + '"'}
        << QStringList{QString(100000, 'p') + "|$INSTDIR"};
    // A File line without /oname gives no target to take the directory from, so such lines yield
    // no entry. The usable line after them is still read.
    QTest::newRow("other File forms skipped")
        << QStringList{"File /r \"/src/*.*\"", R"(File "/src/plain.txt")",
                       R"(File "/oname=$INSTDIR\k.txt" "/s/k.txt")"}
        << QStringList{"/s/k.txt|$INSTDIR"};
}

void TestNSISInterpreter::installFiles()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    const TInstallFiles files = Reader(Section::MainFiles, lines).ReadInstallFiles();
    QStringList actual;
    for (const TInstallFileRef &file : files)
        actual << file->SourceFile + '|' + file->InstallDir;
    QCOMPARE(actual, expected);
}

void TestNSISInterpreter::shortcuts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QStringList>>("expected");

    // The link path is split at its last backslash into PATH and NAME, and only the final .lnk is
    // removed: "My App.v2.lnk" becomes "My App.v2", its inner dot kept. FILE is the second
    // argument, PARAMETERS the third and COMMENT the last, unescaped.
    QTest::newRow("writer's shape")
        << QStringList{R"(CreateDirectory "$SMPROGRAMS\${GEN_SOFTWARE}")",
                       R"(CreateShortcut "$SMPROGRAMS\${GEN_SOFTWARE}\My App.v2.lnk" "$INSTDIR\app.exe" "/mode=quiet" "$INSTDIR\app.exe" 0 "" "" "Starts $\"it$\"")"}
        << QList<QStringList>{{"FILE=$INSTDIR\\app.exe", "PATH=$SMPROGRAMS\\${GEN_SOFTWARE}",
                               "NAME=My App.v2", "PARAMETERS=/mode=quiet",
                               R"(COMMENT=Starts "it")"}};
    // Without .lnk the name stays as it is; a leading dot does not start an extension to be cut
    // off. Empty arguments still give their lines, with nothing after the equals sign.
    QTest::newRow("no folder, leading dot, empty fields")
        << QStringList{R"(CreateShortcut ".profile" "t.exe" "" "t.exe" 0 "" "" "")"}
        << QList<QStringList>{{"FILE=t.exe", "PATH=", "NAME=.profile", "PARAMETERS=", "COMMENT="}};
    // The second line lacks the arguments after its target and gives no entry. In the third, the
    // icon number 1 and the texts "x" and "y" are accepted but appear nowhere in the record.
    QTest::newRow("empty icon is accepted, broken line skipped")
        << QStringList{R"(CreateShortcut "$DESKTOP\A.lnk" "a.exe" "" "" 0 "" "" "")",
                       R"(CreateShortcut "$DESKTOP\B.lnk" "b.exe")",
                       R"(CreateShortcut "$DESKTOP\C.lnk" "c.exe" "" "c.exe" 1 "x" "y" "")"}
        << QList<QStringList>{{"FILE=a.exe", "PATH=$DESKTOP", "NAME=A", "PARAMETERS=", "COMMENT="},
                              {"FILE=c.exe", "PATH=$DESKTOP", "NAME=C", "PARAMETERS=", "COMMENT="}};
}

void TestNSISInterpreter::shortcuts()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<QStringList>, expected);
    const TStepInstallData record = Reader(Section::MainShortcuts, lines).ReadShortcuts();
    QCOMPARE(record.StepName, StepId::SHORTCUTS);
    QCOMPARE(EntryLines(record.ListData), expected);
}

void TestNSISInterpreter::registryEntries_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    // The three lines that most expected entries begin with. The prefix below is the matching
    // script text and ends in a blank, so a row only adds its value.
    const QStringList at{"ROOT=HKEY_LOCAL_MACHINE", "KEY=Software\\ACME", "NAME=Name"};
    const QString prefix = R"(HKEY_LOCAL_MACHINE "Software\ACME" "Name" )";
    QTest::newRow("string, blanks kept")
        << "WriteRegStr " + prefix + R"("a b $\"c$\"")"
        << at + QStringList{"DATATYPE=String", R"(VALUE=a b "c")", "NEW=NO"};
    QTest::newRow("expandable") << "WriteRegExpandStr " + prefix + R"("%TEMP%")"
                                << at + QStringList{"DATATYPE=Expandable string", "VALUE=%TEMP%",
                                                    "NEW=NO"};
    // The flag stands between the command and the root key; it must be skipped and not taken for
    // the root.
    QTest::newRow("multi with flag")
        << "WriteRegMultiStr /REGEDIT5 " + prefix + "61,00,00,00"
        << at + QStringList{"DATATYPE=Multi string", "VALUE=61,00,00,00", "NEW=NO"};
    // The spelling decides: the eight-digit forms 0x00000001 and 0x00000000 are read as Boolean,
    // while a plain 1 stays a DWORD, as two rows further on.
    QTest::newRow("dword one is boolean")
        << "WriteRegDWORD " + prefix + "0x00000001"
        << at + QStringList{"DATATYPE=Boolean", "VALUE=true", "NEW=NO"};
    QTest::newRow("dword zero is boolean")
        << "WriteRegDWORD " + prefix + "0x00000000"
        << at + QStringList{"DATATYPE=Boolean", "VALUE=false", "NEW=NO"};
    QTest::newRow("dword") << "WriteRegDWORD " + prefix + "1"
                           << at + QStringList{"DATATYPE=DWORD", "VALUE=1", "NEW=NO"};
    // An unquoted value ends at the first blank, so the comment behind it does not become part of
    // the data.
    QTest::newRow("bare value cut at blank")
        << "WriteRegDWORD " + prefix + "12 ; twelve"
        << at + QStringList{"DATATYPE=DWORD", "VALUE=12", "NEW=NO"};
    // Empty quotes are real values: the entry is kept with an empty name and value. The short root
    // HKCU is not expanded to its long form.
    QTest::newRow("empty quoted value and name")
        << R"(WriteRegStr HKCU "Software\ACME" "" "")"
        << QStringList{
               "ROOT=HKCU", "KEY=Software\\ACME", "NAME=", "DATATYPE=String", "VALUE=", "NEW=NO"};
    // Single quotes are not treated as delimiters here. They remain in the value along with the
    // double quotes inside them.
    QTest::newRow("single quotes kept")
        << R"(WriteRegStr HKLM "Software\X" "UninstallString" '"$INSTDIR\u.exe"')"
        << QStringList{"ROOT=HKLM",
                       "KEY=Software\\X",
                       "NAME=UninstallString",
                       "DATATYPE=String",
                       R"(VALUE='"$INSTDIR\u.exe"')",
                       "NEW=NO"};
    QTest::newRow("default entry line")
        << R"(WriteRegDWORD HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "NoModify" 1)"
        << QStringList{
               "ROOT=HKLM",
               "KEY=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${GEN_SOFTWARE}",
               "NAME=NoModify",
               "DATATYPE=DWORD",
               "VALUE=1",
               "NEW=NO"};
    // For a command without a type label of its own, the word after WriteReg is used, so
    // WriteRegBin gives "Bin".
    QTest::newRow("other type word kept")
        << "WriteRegBin " + prefix + "0102ff"
        << at + QStringList{"DATATYPE=Bin", "VALUE=0102ff", "NEW=NO"};
    // Root and key without a name are too little for an entry, so only the line that
    // registryEntries() adds may come out.
    QTest::newRow("malformed") << R"(WriteRegStr HKLM "Software\X")" << QStringList{};
    // An older or hand-edited line without its value keeps its entry.
    for (const char *end : {" ", ""})
        QTest::addRow("value missing%s", end)
            << QString(R"(WriteRegDWORD HKLM "k" "n")") + end
            << QStringList{"ROOT=HKLM", "KEY=k", "NAME=n", "DATATYPE=DWORD", "VALUE=", "NEW=NO"};
}

void TestNSISInterpreter::registryEntries()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // A well-formed line after the one under test must never be swallowed by it.
    const QString after = R"(WriteRegStr HKCU "After" "a" "1")";
    const TStepInstallData record =
        Reader(Section::MainRegistryCustom, {line, after}).ReadRegistryEntries();
    QCOMPARE(record.StepName, StepId::REGISTRY);
    QList<QStringList> expectedLines;
    // An empty expectation means no entry at all, which is not the same as an entry without lines.
    if (!expected.isEmpty())
        expectedLines << expected;
    expectedLines << QStringList{"ROOT=HKCU",       "KEY=After", "NAME=a",
                                 "DATATYPE=String", "VALUE=1",   "NEW=NO"};
    QCOMPARE(EntryLines(record.ListData), expectedLines);
}

void TestNSISInterpreter::annotation_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("annotated");
    QTest::addColumn<int>("files");

    // One File line in an otherwise complete template. The rows below alter copies of it, so a
    // changed count or flag comes from that one alteration.
    const QStringList base = ScriptWith(Section::MainFiles, {R"(File "/oname=$INSTDIR\a" "/a")"});
    QTest::newRow("template") << base << true << 1;

    // Markers are matched with their case, so the script no longer counts as annotated. The files
    // are still read, because their own section's markers are untouched.
    QStringList upper = base;
    upper.replaceInStrings(StartMarker(Section::Languages),
                           StartMarker(Section::Languages).toUpper());
    QTest::newRow("marker in other case") << upper << false << 1;

    QStringList doubled = base;
    // indexOf compares whole lines, so +1 is the place just after the end marker. Entry b thus
    // lies outside the section and c inside a second pair; only a is counted.
    doubled.insert(doubled.indexOf(';' + EndMarker(Section::MainFiles)) + 1,
                   R"(File "/oname=$INSTDIR\b" "/b")");
    doubled << ';' + StartMarker(Section::MainFiles) << R"(File "/oname=$INSTDIR\c" "/c")"
            << ';' + EndMarker(Section::MainFiles);
    QTest::newRow("second marker pair is ordinary text") << doubled << true << 1;

    QStringList reversed = base;
    // With the end marker ahead of the start there is no section to read: the File line between
    // them is not counted, and the script is not annotated.
    reversed.swapItemsAt(reversed.indexOf(';' + StartMarker(Section::MainFiles)),
                         reversed.indexOf(';' + EndMarker(Section::MainFiles)));
    QTest::newRow("reversed markers") << reversed << false << 0;

    // The File line would be valid in a section, but files are read only between markers, so none
    // is found.
    QTest::newRow("plain NSIS script")
        << QStringList{"Name \"Example\"", "OutFile \"example.exe\"", "Section",
                       R"(  File "/oname=$INSTDIR\a" "/a")", "SectionEnd"}
        << false << 0;
    QTest::newRow("empty") << QStringList{} << false << 0;
}

void TestNSISInterpreter::annotation()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, annotated);
    QFETCH(int, files);
    TNSISInterpreter reader;
    reader.SetScript(lines);
    QCOMPARE(reader.IsProperlyAnnotated(), annotated);
    QCOMPARE(reader.ReadInstallFiles().Count(), files);
}

void TestNSISInterpreter::lineEndsDoNotMatter()
{
    const QStringList script =
        ScriptWith(Section::DefinitionsVariables, {R"(!define GEN_SOFTWARE "Tool")"});
    QTemporaryDir dir;
    // All three styles must load as the same lines, with no empty line between \r and \n and no
    // stray \r at a line's end.
    for (const char *end : {"\r\n", "\n", "\r"}) {
        // The name joins the length of the line end and the code of its first character: 213 for
        // "\r\n", 110 for "\n" and 113 for "\r". The runs therefore never share a file.
        const QString file = TestSupport::MakeFile(
            dir.filePath(QString::number(qstrlen(end)) + QString::number(end[0])),
            script.join(end).toUtf8());
        TNSISInterpreter reader;
        reader.LoadScript(file);
        QVERIFY(reader.IsProperlyAnnotated());
        QCOMPARE(reader.ReadVariables().Lines(), QStringList{"GEN_SOFTWARE=Tool"});
        // Comparing all lines, not just the one variable, shows that nothing was added, lost or
        // split on the way through the file.
        QCOMPARE(reader.Lines(), script);
    }
}

void TestNSISInterpreter::unreadableFileLeavesNoScript()
{
    TNSISInterpreter reader;
    // A good script is loaded first, so the empty result at the end can only come from the failed
    // load.
    reader.SetScript(TNSISCreator().Template());
    QVERIFY(reader.IsProperlyAnnotated());
    QTemporaryDir dir;
    // The directory is new and empty, so the file cannot exist. The load has to throw and also
    // drop the earlier script, or a caller that catches the error would go on with old content.
    QVERIFY_THROWS_EXCEPTION(EFileError, reader.LoadScript(dir.filePath("missing.nsi")));
    QVERIFY(reader.Lines().isEmpty());
    QVERIFY(!reader.IsProperlyAnnotated());
}

// The guiless main provides a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNSISInterpreter)
#include "tst_nsisinterpreter.moc"
