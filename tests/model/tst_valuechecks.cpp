/*
 * Tries accepted and refused input on the checks for what goes into a setup script: lines of text,
 * paths, names, folders and registry keys. A check returns an empty text for a good value and
 * otherwise the reason for refusing it, so the tests compare emptiness first and, where it
 * matters, look for a telling part of the reason. Most cases sit in tables that Qt Test feeds row
 * by row to the test of the same name. The file checks work on real files in a temporary folder
 * made anew for each row. One test reads the NSIS include files themselves, to keep the names
 * listed in the program in step with them.
 */
#include "model/SetupOptions.h"
#include "model/ValueChecks.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Root reads and writes whatever the permissions say.
bool RunsAsRoot()
{
#ifdef Q_OS_UNIX
    // The effective user is asked for, as file permissions are checked against that one.
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// Makes the files that the tests need. A failure stops the whole program, since the results after
// it would say nothing about the checks. The file is closed, and its content written out, when the
// function returns.
void Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// textFile() and outputFile() touch the disk and namesOfTheIncludeFiles() reads the include files;
// the other tests work on text alone.
class TestValueChecks : public QObject
{
    Q_OBJECT

private slots:
    void lineValue_data();
    void lineValue();
    void projectNames_data();
    void projectNames();
    void namesOfTheIncludeFiles();
    void plainText();
    void sourcePath();
    void localFile_data();
    void localFile();
    void textFile_data();
    void textFile();
    void outputFile_data();
    void outputFile();
    void fileName_data();
    void fileName();
    void targetFolder_data();
    void targetFolder();
    void registryKey_data();
    void registryKey();
    void normalisedTargetFolder_data();
    void normalisedTargetFolder();
};

// These values are checked without a project at hand, so any name that some script of the program
// may have is accepted. projectNames_data() has the stricter cases.
void TestValueChecks::lineValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Tom's Tool & Co. 1.0" << true;
    QTest::newRow("variables") << R"($INSTDIR\${GEN_SOFTWARE}\a.exe)" << true;
    // A quote is typed as it is. The escaped form two rows below is refused.
    QTest::newRow("inner quote") << R"(say "hi")" << true;
    QTest::newRow("unknown escape") << R"(a$\b)" << false;
    QTest::newRow("escaped quote typed") << R"(a$\"b)" << false;
    // Together with the row "too long" this pins the limit from both sides: MaxLength itself still
    // fits.
    QTest::newRow("longest") << QString(ValueCheck::MaxLength, u'x') << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
    // The text "keldo:section:" is refused anywhere in a value, not just at its start.
    QTest::newRow("marker") << "x ;keldo:section:main:files:end" << false;
    QTest::newRow("dollar backslash at end") << R"(C:\x$\)" << false;
    // Refused although "$$" is an escaped dollar sign: the value still ends in the two characters
    // "$\".
    QTest::newRow("doubled dollar backslash at end") << R"(C:\x$$\)" << false;
    QTest::newRow("dollar before quote") << R"(a$"b)" << false;
    // A dollar sign needs something valid behind it; one meant as text is doubled.
    QTest::newRow("dollar at end") << "5$" << false;
    QTest::newRow("dollar before blank") << "5$ off" << false;
    QTest::newRow("dollar sign escaped") << "5$$ off $$" << true;
    // Registers such as $0 and $R1 are fine in a line of text. targetFolder_data() refuses $0 as
    // the start of a folder.
    QTest::newRow("escapes and language string") << R"($\r$\n $(^Name) $0 $R1)" << true;
    QTest::newRow("known variable, any case") << R"($InstDir\a $programfiles64)" << true;
    QTest::newRow("unknown variable") << R"($Xyz\a)" << false;
    QTest::newRow("too long") << QString(ValueCheck::MaxLength + 1, u'x') << false;
    // Definitions and language strings that no script of the program has.
    QTest::newRow("undefined definition") << "${UNDEFINED}" << false;
    // The case of a definition's name does not matter.
    QTest::newRow("definition of the program, any case")
        << "${gen_company} ${KELDO_OUTFILE}" << true;
    QTest::newRow("empty definition") << "${}" << false;
    QTest::newRow("unclosed definition") << "${GEN_SOFTWARE" << false;
    // The text is read from the left: "$$" is used up as a dollar sign, and "{UNDEFINED}" behind
    // it is plain text. A bare search for "${" would wrongly refuse this.
    QTest::newRow("definition written as text") << "$${UNDEFINED}" << true;
    QTest::newRow("built-in language strings") << "$(^Name) $(^NameDA) $(^ClickNext)" << true;
    QTest::newRow("unknown built-in language string") << "$(^Nonsense)" << false;
    // Accepted because no project is given; with one, it depends on the project's options.
    QTest::newRow("include file's language string") << "$(KeldoModeTitle)" << true;
    QTest::newRow("unknown language string") << "$(Nothing)" << false;
    QTest::newRow("empty language string") << "$()" << false;
    QTest::newRow("language string written as text") << "$$(Nothing)" << true;
    QTest::newRow("user information variable") << "$KeldoUserName $KeldoOrganisation" << true;
}

void TestValueChecks::lineValue()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QCOMPARE(ValueCheck::LineValueProblem(value).isEmpty(), accepted);
}

// The same kind of value can be good in one project and bad in another, so each row brings its own
// definitions.
void TestValueChecks::projectNames_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");

    // GEN_URL is there on purpose without a value, for the row on empty definitions.
    const QStringList tool{"GEN_SOFTWARE=Tool", "GEN_URL="};
    QTest::newRow("own definition") << tool << "${GEN_SOFTWARE}" << true;
    // An empty value is not written to the script.
    QTest::newRow("empty definition") << tool << "${GEN_URL}" << false;
    QTest::newRow("definition the project lacks") << tool << "${GEN_COMPANY}" << false;
    // These names come from the include file and the program's window, so they count without a
    // line in the project.
    QTest::newRow("include file's and window's definitions")
        << tool << "${KELDO_UNINSTALL_KEY} ${KELDO_CREATORDIR} ${KELDO_OUTFILE}" << true;
    QTest::newRow("numbered definition")
        << tool + QStringList{"SETUP_ASSOCIATION_1=.abc|$INSTDIR\\a.exe||NO|A"}
        << "${SETUP_ASSOCIATION_1}" << true;
    // A definition counts only if the ones its value refers to count as well. GEN_SOFTWARE is
    // there, so GEN_COMPANY is accepted; in the next row NOPE is missing and it is refused.
    QTest::newRow("definition referring to another")
        << tool + QStringList{"GEN_COMPANY=${GEN_SOFTWARE} Ltd"} << "${GEN_COMPANY}" << true;
    QTest::newRow("definition referring to a missing one")
        << tool + QStringList{"GEN_COMPANY=${NOPE}"} << "${GEN_COMPANY}" << false;
    QTest::newRow("definition referring to itself")
        << tool + QStringList{"GEN_COMPANY=a ${GEN_COMPANY}"} << "${GEN_COMPANY}" << false;
    // GEN_VERSION leads to GEN_COMPANY and back again. The search has to notice that and end with
    // a refusal instead of running on.
    QTest::newRow("definitions in a circle")
        << tool + QStringList{"GEN_COMPANY=${GEN_VERSION}", "GEN_VERSION=${GEN_COMPANY}"}
        << "${GEN_VERSION}" << false;
    // The value "1" refers to nothing and is accepted. Were the second line taken, the missing
    // NOPE would make it fail.
    QTest::newRow("first of two lines counts")
        << tool + QStringList{"GEN_VERSION=1", "GEN_VERSION=${NOPE}"} << "${GEN_VERSION}" << true;
    QTest::newRow("include file's language string without setup options")
        << tool << "$(KeldoModeTitle)" << false;
    // A single setup option is enough to make the include file's language strings available.
    QTest::newRow("include file's language string with setup options")
        << tool + QStringList{"SETUP_COMPRESSION=zlib"} << "$(KeldoModeTitle)" << true;
    QTest::newRow("built-in language string") << tool << "$(^NameDA)" << true;
    QTest::newRow("user name without the page") << tool << "$KeldoUserName" << false;
    // The page that asks for the user's name brings the variable with it. As with other variables,
    // the case does not matter.
    QTest::newRow("user name with the page")
        << tool + QStringList{"OPT_USER_INPUT=YES"} << "$keldousername" << true;
}

// With the project's definitions known, only what its script has counts.
void TestValueChecks::projectNames()
{
    QFETCH(QStringList, definitions);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    const QString problem =
        ValueCheck::LineValueProblem(value, ValueCheck::ProjectNames(TNameValueList(definitions)));
    // Passes the reason on, so that a failing row shows why a value was refused.
    QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
}

// The names taken as the include files' are the ones they have.
void TestValueChecks::namesOfTheIncludeFiles()
{
    // Every include file, the shared ones first: an option's file of its own counts as well.
    QStringList files{"kdodefaultstart.nsh", "kdosetupoptions.nsh"};
    // The two shared files are in the list already and are skipped here. The order matters because
    // the files are joined to one text, in which positions are compared at the end.
    for (const QString &file : QDir(KELDO_NSISLIB).entryList({"*.nsh"}, QDir::Files, QDir::Name))
        if (!files.contains(file))
            files << file;
    QString text;
    for (const QString &file : std::as_const(files)) {
        QFile include(QStringLiteral(KELDO_NSISLIB) + '/' + file);
        QVERIFY(include.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(include.readAll());
    }
    QSet<QString> strings;
    // Takes the first word behind LangString at the start of a line, blanks aside. MultilineOption
    // lets "^" match at each line and not just at the start of the text; a line that begins with a
    // comment sign is not matched.
    static const QRegularExpression langString("^\\s*LangString\\s+(\\S+)",
                                               QRegularExpression::MultilineOption);
    for (auto it = langString.globalMatch(text); it.hasNext();)
        strings.insert(it.next().captured(1));
    const QStringList listed = ScriptNames::IncludeLanguageStrings();
    // Sets are compared, because a string may be defined several times, once per language. A name
    // missing from either side fails the test.
    QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()), strings);
    for (const QString &name : ScriptNames::UserInformationVariables())
        QVERIFY2(text.contains(QRegularExpression("\\bVar\\s+" + name + "\\b")), qPrintable(name));
    // Defined before the project's general values are first used.
    const qsizetype firstUse = text.indexOf("${GEN_COMPANY}");
    // Guards the comparison below: indexOf() gives -1 for a text it does not find.
    QVERIFY(firstUse > 0);
    // The blank at the end keeps a longer name with the same beginning from matching.
    const qsizetype definition = text.indexOf("!define KELDO_UNINSTALL_KEY ");
    // The first half is needed, as a missing definition would give -1 and so seem to come before
    // the first use.
    QVERIFY(definition >= 0 && definition < firstUse);
}

void TestValueChecks::plainText()
{
    // "$" has no rule here; the rest of a line's rules hold.
    QVERIFY(ValueCheck::PlainTextProblem("5$ ${NOPE} $(x) ends in $\\").isEmpty());
    // Tabs, section markers and excessive length are refused as in lineValue().
    QVERIFY(!ValueCheck::PlainTextProblem("a\tb").isEmpty());
    QVERIFY(!ValueCheck::PlainTextProblem("keldo:section:x").isEmpty());
    QVERIFY(!ValueCheck::PlainTextProblem(QString(ValueCheck::MaxLength + 1, u'x')).isEmpty());
}

// A source path may hold a definition or a stray dollar sign, neither of which is looked up:
// ${SRC} passes although nothing defines it. Line breaks, double quotes and the section marker are
// refused.
void TestValueChecks::sourcePath()
{
    QVERIFY(ValueCheck::SourcePathProblem(R"(/home/me/a$b $.txt)").isEmpty());
    QVERIFY(ValueCheck::SourcePathProblem(R"(${SRC}\a.txt)").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem("/a\nb").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem("/a\"b").isEmpty());
    QVERIFY(!ValueCheck::SourcePathProblem("/keldo:section:x").isEmpty());
}

// Stricter than sourcePath(): the path has to name one existing place, so whatever makensis would
// replace in it is refused, whether it is defined or not.
void TestValueChecks::localFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusedFor"); // what the reason must say; empty: accepted

    // makensis takes these as they stand, as a build shows.
    QTest::newRow("dollar signs") << "/home/me/a$b $$c $INSTDIR $(x) $0 5$.txt"
                                  << "";
    // Without the closing brace there is nothing to replace, so the characters are part of the
    // name. The same holds for the lone percent sign in the next row.
    QTest::newRow("unclosed definition") << "/home/me/a${b.txt"
                                         << "";
    QTest::newRow("lone percent") << "/home/me/a$%b.txt"
                                  << "";
    QTest::newRow("definition") << "/home/me/${GEN_SOFTWARE}.txt"
                                << "${GEN_SOFTWARE}";
    QTest::newRow("undefined definition") << "/home/${NOPE}/a.txt"
                                          << "${NOPE}";
    QTest::newRow("environment variable") << "/home/me/$%HOME%.txt"
                                          << "$%HOME%";
#ifdef Q_OS_WIN
    // Here the backslash is a separator, but behind a folder name ending in "$" it forms an escape
    // with the dollar sign.
    QTest::newRow("escape") << "C:\\docs$\\r.txt"
                            << "$\\";
#else
    QTest::newRow("backslash") << "/home/me/a\\b.txt"
                               << "backslash";
    // The backslash alone is reason enough on this platform, so the reason names it and not the
    // escape.
    QTest::newRow("escape") << "/home/me/a$\\r.txt"
                            << "backslash";
#endif
    QTest::newRow("double quote") << "/home/me/a\"b.txt"
                                  << "double quote";
    QTest::newRow("line break") << "/home/me/a\nb.txt"
                                << "control characters";
    QTest::newRow("marker") << "/home/keldo:section:x.txt"
                            << "keldo:section:";
}

void TestValueChecks::localFile()
{
    QFETCH(QString, path);
    QFETCH(QString, refusedFor);
    const QString problem = ValueCheck::LocalFileProblem(path);
    QCOMPARE(problem.isEmpty(), refusedFor.isEmpty());
    // Holds for accepted rows too, since an empty text is contained in any other; for those the
    // line before is the real check.
    QVERIFY2(problem.contains(refusedFor), qPrintable(problem));
}

// The kind says what is put at the path before the check, the content what is written to a file
// there.
void TestValueChecks::textFile_data()
{
    QTest::addColumn<QString>("kind"); // "file", "folder", "missing" or "unreadable"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusedFor"); // "@" stands for the file; empty: accepted

    const QByteArray none;
    QTest::newRow("plain text") << "file" << QByteArray("Terms\r\nand conditions\r\n") << "";
    QTest::newRow("empty") << "file" << none << "";
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape "\x9F". The row with the BOM is split before "c" for the same reason.
    QTest::newRow("UTF-8") << "file"
                           << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                         "e")
                           << "";
    QTest::newRow("UTF-8 with BOM") << "file"
                                    << QByteArray("\xEF\xBB\xBF"
                                                  "caf\xC3\xA9")
                                    << "";
    // The size is given because the text contains zero bytes; without it the array would end at
    // the first one.
    QTest::newRow("UTF-16 LE with BOM") << "file" << QByteArray("\xFF\xFEH\0i\0", 6) << "";
    QTest::newRow("UTF-16 BE with BOM") << "file" << QByteArray("\xFE\xFF\0H\0i", 6) << "";
    QTest::newRow("RTF") << "file" << QByteArray("{\\rtf1\\ansi Terms}") << "";
    // The check reads the first MiB; a character cut there is no fault of the file.
    QTest::newRow("long, a character cut by the check")
        << "file" << QByteArray(1024 * 1024 - 1, 'a') + "\xC3\xA9"
        << "";
    QTest::newRow("a folder") << "folder" << none << "\"@\" is a folder, not a file.";
    QTest::newRow("missing") << "missing" << none << "There is no file \"@\".";
    // Zero bytes give away a file that is not text.
    QTest::newRow("binary") << "file" << QByteArray("MZ\x90\0\x03\0\0\0\x04\0", 10)
                            << "\"@\" is not a text file.";
    // Half of these bytes are zero, and without a byte order mark nothing tells them from binary
    // data.
    QTest::newRow("UTF-16 without BOM")
        << "file" << QByteArray("H\0i\0", 4) << "is not a text file";
    QTest::newRow("unreadable") << "unreadable" << QByteArray("Terms") << "cannot be read";
#ifndef Q_OS_WIN
    // makensis here fails on it with "wchar_t conversion failed".
    QTest::newRow("Latin-1") << "file"
                             << QByteArray("Gr\xFC\xDF"
                                           "e\r\n")
                             << "not UTF-8 text";
#endif
}

void TestValueChecks::textFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusedFor);
    // Skipped rather than passed: for root the file would be readable and the row would fail.
    if (kind == "unreadable" && RunsAsRoot())
        QSKIP("root reads a file without read permission");

    QTemporaryDir dir;
    const QString path = dir.filePath("licence.txt");
    // Each kind leaves something different at the path; for "missing" nothing is made at all.
    if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind != "missing")
        Write(path, content);
    // Comes after writing, since permissions can only be set on a file that exists.
    if (kind == "unreadable")
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    const QString problem = ValueCheck::TextFileProblem(path);
    QCOMPARE(problem.isEmpty(), refusedFor.isEmpty());
    // The copy is needed because replace() changes the text it is called on. The path is put in
    // with the platform's separators, as the reason shows it.
    QVERIFY2(problem.contains(QString(refusedFor).replace('@', QDir::toNativeSeparators(path))),
             qPrintable(problem));
}

// The folders "out" and "locked" and the file "out/old.exe" are made by outputFile(). A row can
// name other places only to have them missing.
void TestValueChecks::outputFile_data()
{
    QTest::addColumn<QString>("file"); // "@" stands for a fresh folder
    QTest::addColumn<QString>("refusedFor");

    QTest::newRow("writable folder") << "@/out/setup.exe"
                                     << "";
    // An existing setup may be replaced, so its presence is no reason to refuse. The check itself
    // must leave it in place.
    QTest::newRow("setup there already") << "@/out/old.exe"
                                         << "";
    QTest::newRow("no file name") << ""
                                  << "Choose the file";
    QTest::newRow("missing folder") << "@/gone/setup.exe"
                                    << "There is no folder \"@/gone\" to write the setup to.";
    // The parent of the chosen file exists but is itself a file, which calls for another reason
    // than a missing folder.
    QTest::newRow("a file where the folder should be")
        << "@/out/old.exe/setup.exe"
        << "\"@/out/old.exe\" is a file, not a folder";
    QTest::newRow("a folder as the file") << "@/out"
                                          << "\"@/out\" is a folder";
    QTest::newRow("read-only folder") << "@/locked/setup.exe"
                                      << "The setup cannot be written to the folder \"@/locked\"";
}

void TestValueChecks::outputFile()
{
    QFETCH(QString, file);
    QFETCH(QString, refusedFor);
    // The row is recognised by its folder's name, so that name must stay the same in the table and
    // here.
    if (file.contains("locked") && RunsAsRoot())
        QSKIP("root writes into a folder without write permission");

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("out"));
    QVERIFY(QDir(dir.path()).mkpath("locked"));
    Write(dir.filePath("out/old.exe"), "MZ");
    // The folder can be entered and listed, but no file can be created in it.
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    // Turns the "@" of an expected reason into the real folder. The text is taken by value, so the
    // fetched column stays unchanged.
    const auto place = [&](QString text) {
        return QDir::toNativeSeparators(text.replace('@', dir.path()));
    };

    const QString problem = ValueCheck::OutputFileProblem(file.replace('@', dir.path()));
    // Has to come before the comparisons: a failing QCOMPARE leaves the function at once and would
    // skip it.
    QFile::setPermissions(dir.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); // to be removed
    QCOMPARE(problem.isEmpty(), refusedFor.isEmpty());
    QVERIFY2(problem.contains(place(refusedFor)), qPrintable(problem));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList{"old.exe"});
}

// Covers the rules for a single Windows name and those for "$" in a script. fileName() tells the
// two apart.
void TestValueChecks::fileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "My App" << true;
    QTest::newRow("apostrophe and ampersand") << "Tom's & Jerry's" << true;
    QTest::newRow("leading dot") << ".config" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    // Windows drops dots and blanks at the end of a name, so the file would be called something
    // else. A dot at the start is fine.
    QTest::newRow("trailing dot") << "name." << false;
    QTest::newRow("trailing blank") << "name " << false;
    for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::addRow("forbidden %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
    QTest::newRow("line break") << "a\nb" << false;
    // A device name is reserved in any case and with any extension: of "Aux.tar.gz" only the part
    // before the first dot counts.
    for (const char *device : {"CON", "prn.txt", "Aux.tar.gz", "NUL", "COM1", "lpt9.log"})
        QTest::addRow("device %s", device) << device << false;
    // Near misses: only the numbers 1 to 9 make a device, the whole part before the dot has to
    // match, and an extension such as "con" means nothing.
    for (const char *name : {"CONSOLE", "COM0", "LPT10", "nul-file", "x.con"})
        QTest::addRow("not a device: %s", name) << name << true;
    QTest::newRow("undefined definition") << "${NOPE}" << false;
    QTest::newRow("definition") << "${GEN_SOFTWARE} Tools" << true;
}

void TestValueChecks::fileName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // The full check, which also looks up definitions: "${NOPE}" is refused for being undefined.
    QCOMPARE(ValueCheck::FileNameProblem(name).isEmpty(), accepted);
    // A Windows name whatever the script makes of "$".
    if (!name.contains(u'$'))
        QCOMPARE(ValueCheck::WindowsNameProblem(name).isEmpty(), accepted);
}

// A folder has to begin with a known folder variable, the placeholder %selected% or a drive; what
// follows are plain levels, in which definitions may stand.
void TestValueChecks::targetFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("instdir") << "$INSTDIR" << true;
    QTest::newRow("any case") << R"($InstDir\data)" << true;
    QTest::newRow("placeholder") << R"(%selected%\img)" << true;
    QTest::newRow("drive") << R"(C:\Tools\x)" << true;
    QTest::newRow("definition") << R"($SMPROGRAMS\${GEN_SOFTWARE})" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("empty variable") << R"($\data)" << false;
    QTest::newRow("unknown variable") << R"($NOSUCHDIR\data)" << false;
    // A valid variable in a line of text, but not one that names a folder.
    QTest::newRow("user variable") << R"($0\data)" << false;
    QTest::newRow("relative") << R"(data\img)" << false;
    QTest::newRow("root relative") << R"(\data)" << false;
    // Levels of one or two dots are refused, as the path would then not lead where it seems to.
    QTest::newRow("dot dot") << R"($INSTDIR\..)" << false;
    QTest::newRow("dot") << R"($INSTDIR\.\x)" << false;
    // A folder variable expands to a full path, so it makes sense only at the beginning.
    QTest::newRow("variable inside") << R"($INSTDIR\$WINDIR)" << false;
    // The colon is allowed in a drive only, not in a later level. Slash and backslash are absent
    // here because they separate levels.
    for (const char *c : {"*", "?", "<", ">", "|", "\"", ":"})
        QTest::addRow("forbidden %s", c)
            << QStringLiteral("$INSTDIR\\a%1").arg(QLatin1String(c)) << false;
    QTest::newRow("line break") << "$INSTDIR\\a\nb" << false;
    QTest::newRow("undefined definition") << R"($SMPROGRAMS\${NOPE})" << false;
}

void TestValueChecks::targetFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, accepted);
    const QString problem = ValueCheck::TargetFolderProblem(folder);
    QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
}

// Keys are given without their root. They must have no empty level and no escape that turns into a
// control character.
void TestValueChecks::registryKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("refusedFor"); // what the reason must say; empty: accepted

    QTest::newRow("plain") << R"(Software\ACME\Tool)"
                           << "";
    QTest::newRow("one level") << "Software"
                               << "";
    // "$$5" is the text "$5" and no register.
    QTest::newRow("definition and dollar sign") << R"(Software\${GEN_SOFTWARE}\$$5)"
                                                << "";
    // Read from the left, this is an escaped dollar sign, a separator and a level "nb". The
    // characters "$\n" do occur in it, so a plain search for them would refuse a good key.
    QTest::newRow("escaped dollar before n") << R"(Software\a$$\nb)"
                                             << "";
    // The backslash belongs to the escape here and separates nothing; the results are ordinary
    // characters.
    QTest::newRow("quote and apostrophe escapes") << R"(Software\a$\'b$\`c)"
                                                  << "";
    // The limit holds for each level and not for the key, which has 9 + 255 = 264 characters here.
    QTest::newRow("level of 255 characters") << "Software\\" + QString(255, u'k') << "";
    // makensis warns of "\" alone (7999) and writes below the root key itself.
    QTest::newRow("backslash alone") << "\\"
                                     << "backslash";
    QTest::newRow("leading backslash") << R"(\Software\ACME)"
                                       << "backslash";
    QTest::newRow("trailing backslash") << R"(Software\ACME\)"
                                        << "backslash";
    // The raw string really contains two backslashes, with an empty level between them.
    QTest::newRow("doubled backslash") << R"(Software\\ACME)"
                                       << "backslash";
    QTest::newRow("line feed escape") << R"(Software\a$\nb)"
                                      << R"($\n)";
    QTest::newRow("carriage return escape") << R"(Software\a$\rb)"
                                            << R"($\r)";
    QTest::newRow("tab escape") << R"(Software\a$\tb)"
                                << R"($\t)";
    // One character above the limit; the reason has to state the 255 that are allowed.
    QTest::newRow("level of 256 characters") << "Software\\" + QString(256, u'k') << "255";
    QTest::newRow("undefined definition") << R"(Software\${NOPE})"
                                          << "${NOPE}";
    QTest::newRow("line break") << "Software\nACME"
                                << "control characters";
}

void TestValueChecks::registryKey()
{
    QFETCH(QString, key);
    QFETCH(QString, refusedFor);
    const QString problem = ValueCheck::RegistryKeyProblem(key);
    QCOMPARE(problem.isEmpty(), refusedFor.isEmpty());
    QVERIFY2(problem.contains(refusedFor), qPrintable(problem));
}

// Normalising only tidies the separators. It does not judge the folder, which is left to
// TargetFolderProblem().
void TestValueChecks::normalisedTargetFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as is") << R"($INSTDIR\data)"
                           << R"($INSTDIR\data)";
    QTest::newRow("trailing") << R"($INSTDIR\data\)"
                              << R"($INSTDIR\data)";
    // Runs of two and of three backslashes shrink to one.
    QTest::newRow("doubled") << R"($INSTDIR\\data\\\img)"
                             << R"($INSTDIR\data\img)";
    // Slashes are turned into backslashes as well, and doubled or trailing ones are removed like
    // those.
    QTest::newRow("slashes") << "$INSTDIR/data//img/"
                             << R"($INSTDIR\data\img)";
}

void TestValueChecks::normalisedTargetFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(ValueCheck::NormalisedTargetFolder(folder), expected);
    // Normalising a result again must change nothing, so that a stored folder stays the same
    // however often it passes through.
    QCOMPARE(ValueCheck::NormalisedTargetFolder(expected), expected);
}

// No window is needed, as the checks return their reasons as text.
QTEST_GUILESS_MAIN(TestValueChecks)
#include "tst_valuechecks.moc"
