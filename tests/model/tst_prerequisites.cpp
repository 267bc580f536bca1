// Prerequisites as the project holds them: the value form, read back whatever a hand may have
// written, and the checks of one prerequisite and of a list.

#include "model/Prerequisites.h"

#include <QtTest>

using SetupOption::TPrerequisite;
namespace PrerequisiteCheck = SetupOption::PrerequisiteCheck;

namespace {

const QString Runtime = "$INSTDIR\\redist\\vc_redist.x64.exe";
const QString Package = "$INSTDIR\\redist\\dotnet.msi";
// Uses the two paths above, which works because globals of one source file are initialized in the
// order they are written. The readme is there as a file that is installed but cannot be run.
const QSet<QString> Installed{Runtime, Package, "$INSTDIR\\readme.txt"};

// The braces fill the record in its own order: program, arguments, kind of check, path, value, the
// flag written as YES or NO, and name. Most neighbours are strings, so a swap would compile and
// fail only in the comparisons.
TPrerequisite Registry(const QString &path, const QString &value = "Installed")
{
    return {Runtime, "/install /quiet", PrerequisiteCheck::REGISTRY, path, value, false, "Runtime"};
}

// Sets the flag to true and leaves the value empty, since a file check has a path but no registry
// value to look for.
TPrerequisite FileCheck(const QString &path)
{
    return {Runtime, "", PrerequisiteCheck::FILE, path, "", true, "Runtime"};
}

} // namespace

class TestPrerequisites : public QObject
{
    Q_OBJECT

private slots:
    void valueForm_data();
    void valueForm();
    void onePrerequisite_data();
    void onePrerequisite();
    void listNamesEachRefusal();
};

void TestPrerequisites::valueForm_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<TPrerequisite>("prerequisite");
    QTest::addColumn<QString>("written"); // empty: the value as it is

    // Shows the whole form: seven fields with six bars between them, the name last.
    QTest::newRow("whole") << Runtime + "|/install /quiet|REGISTRY|HKLM\\SOFTWARE\\V|Installed|NO|"
                                        "Runtime"
                           << Registry("HKLM\\SOFTWARE\\V") << "";
    // Only the first six bars separate fields. The empty fifth field gives "||" before YES, and
    // all that follows the sixth bar is the name, so "A | "B" || C|" comes back with its own bars.
    // This works because the name stands last.
    QTest::newRow("bar and quotes in the name")
        << Package + "|/qn \"A=1\"|FILE|$SYSDIR\\x.dll||YES|A | \"B\" || C|"
        << TPrerequisite{Package, "/qn \"A=1\"", PrerequisiteCheck::FILE, "$SYSDIR\\x.dll",
                         "",      true,          "A | \"B\" || C|"}
        << "";
    // A hand-written value may stop early; what is missing is empty, and yes is exact.
    QTest::newRow("short") << Runtime << TPrerequisite{Runtime, "", "", "", "", false, ""}
                           << Runtime + "|||||NO|";
    // Lower-case "yes" reads as false and is written back as NO, so a round trip changes the text
    // of such a value.
    QTest::newRow("yes is exact") << Runtime + "|||||yes|n"
                                  << TPrerequisite{Runtime, "", "", "", "", false, "n"}
                                  << Runtime + "|||||NO|n";
}

void TestPrerequisites::valueForm()
{
    QFETCH(QString, value);
    QFETCH(TPrerequisite, prerequisite);
    QFETCH(QString, written);
    QCOMPARE(SetupOption::Prerequisite(value), prerequisite);
    // Writing must give back the same text, except for the rows where a hand-written value is
    // brought into the full form.
    QCOMPARE(SetupOption::PrerequisiteValue(prerequisite), written.isEmpty() ? value : written);
    // Numbered from anywhere, read in number order.
    const TNameValueList definitions(QStringList{
        "SETUP_PREREQUISITE_10=" + Package + "|||||NO|b", "SETUP_PREREQUISITE_2=" + value,
        "SETUP_PREREQUISITE_02=x", "SETUP_PREREQUISITE_3="});
    // Of four definitions two remain. Number 2 comes before 10 although it is listed later, and
    // text order would put 10 first. "02" is not taken as a number and the empty number 3 is
    // dropped.
    const QList<TPrerequisite> read = SetupOption::Prerequisites(definitions);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.first(), prerequisite);
    QCOMPARE(read.last().Name, "b");
}

void TestPrerequisites::onePrerequisite_data()
{
    QTest::addColumn<TPrerequisite>("prerequisite");
    // A row names at most one field, and onePrerequisite demands that all the others are free of
    // problems. An input must therefore be wrong in a single respect.
    QTest::addColumn<QString>("field"); // the one refused field; empty: taken
    QTest::addColumn<QString>("reason");

    QTest::newRow("registry") << Registry("HKLM\\SOFTWARE\\Microsoft\\VC\\x64") << ""
                              << "";
    // An empty value stands for the default value of the registry key, so it is accepted, unlike
    // an empty path in a file check.
    QTest::newRow("64-bit view, default value") << Registry("HKLM64\\SOFTWARE\\V", "") << ""
                                                << "";
    QTest::newRow("file") << FileCheck("$SYSDIR\\vcruntime140.dll") << ""
                          << "";
    // With no kind of check there is nothing to look for, and the empty path and value are no
    // mistake.
    QTest::newRow("always runs") << TPrerequisite{Package, "/qn", "", "", "", false, "Net"} << ""
                                 << "";
    QTest::newRow("no root") << Registry("SOFTWARE\\V") << "check"
                             << "root first";
    QTest::newRow("unknown root") << Registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\V") << "check"
                                  << "root first";
    // A root needs a key below it. "HKLM" alone gets the same reason as a path with no root at
    // all.
    QTest::newRow("root alone") << Registry("HKLM") << "check"
                                << "root first";
    // The path holds two backslashes in a row, which leaves a level without a name. The empty
    // reason pins the refusal but not its wording.
    QTest::newRow("empty level") << Registry("HKLM\\SOFTWARE\\\\V") << "check"
                                 << "";
    // A bar in the value would shift the fields when read back: "a|b" would give the value "a",
    // and "b" would land in the place of YES or NO.
    QTest::newRow("separator in the value") << Registry("HKLM\\S", "a|b") << "check"
                                            << "\"|\"";
    QTest::newRow("relative file") << FileCheck("bin\\x.dll") << "check"
                                   << "";
    QTest::newRow("no file") << FileCheck("") << "check"
                             << "Enter the file";
    QTest::newRow("unknown kind") << TPrerequisite{Runtime, "", "SERVICE", "x", "", false, "R"}
                                  << "check"
                                  << "SERVICE";
    QTest::newRow("no name") << TPrerequisite{Runtime, "", "", "", "", false, ""} << "name"
                             << "Enter the name";
    QTest::newRow("name over two lines")
        << TPrerequisite{Runtime, "", "", "", "", false, "a\nb"} << "name"
        << "";
    // "$nowhere" is not among the names passed in as known to the script, so the dollar cannot be
    // taken for a variable.
    QTest::newRow("dollar in the arguments")
        << TPrerequisite{Runtime, "/log $nowhere", "", "", "", false, "R"} << "arguments"
        << "";
    QTest::newRow("separator in the arguments")
        << TPrerequisite{Runtime, "a|b", "", "", "", false, "R"} << "arguments"
        << "\"|\"";
    QTest::newRow("no program") << TPrerequisite{"", "", "", "", "", false, "R"} << "program"
                                << "install files";
    QTest::newRow("not installed")
        << TPrerequisite{"$INSTDIR\\gone.exe", "", "", "", "", false, "R"} << "program"
        << "is not one of the install files";
    // The file is in the installed set, so it passes the test that refuses the row before. What it
    // fails on is its type.
    QTest::newRow("no program to run")
        << TPrerequisite{"$INSTDIR\\readme.txt", "", "", "", "", false, "R"} << "program"
        << ".msi";
}

void TestPrerequisites::onePrerequisite()
{
    QFETCH(TPrerequisite, prerequisite);
    QFETCH(QString, field);
    QFETCH(QString, reason);
    const SetupOption::TPrerequisiteProblems problems =
        SetupOption::PrerequisiteProblems(prerequisite, Installed, {}, ValueCheck::ProgramNames());
    // Pairs each text with the word the table uses for it, so that the loop can find the field by
    // name.
    const QList<std::pair<QString, QString>> fields{{"name", problems.Name},
                                                    {"program", problems.Program},
                                                    {"arguments", problems.Arguments},
                                                    {"check", problems.Check}};
    for (const auto &[name, problem] : fields) {
        // When the row names no field, no pair matches and all four texts must be empty. That is
        // how an accepted row is checked.
        if (name == field) {
            QVERIFY2(!problem.isEmpty(), qPrintable(name));
            QVERIFY2(problem.contains(reason), qPrintable(problem));
        } else {
            QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
        }
    }
}

void TestPrerequisites::listNamesEachRefusal()
{
    // The later of two prerequisites of one program is refused, in any letter case.
    TPrerequisite again = Registry("HKLM\\S");
    // Only the letter case differs from the first program. The set of installed files compares
    // exactly, so this spelling is added to it below. Otherwise the path could be refused as not
    // installed, and not as a duplicate.
    again.Program = Runtime.toUpper();
    const QList<TPrerequisite> list{Registry("HKLM\\S"), again,
                                    TPrerequisite{Package, "a|b", "", "", "", false, ""}};
    const QStringList lines = SetupOption::PrerequisiteListProblems(
        list, Installed | QSet<QString>{again.Program}, ValueCheck::ProgramNames());
    // The first entry passes, the second gives one line and the third gives two, name before
    // arguments. The label shows the name in brackets when there is one, so the third has none.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith("Prerequisite 2 (Runtime), program: Another prerequisite runs"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("Prerequisite 3, name: "), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith("Prerequisite 3, arguments: "), qPrintable(lines[2]));
    // Returns the index counted from 0: 1 is the entry that the text above calls "Prerequisite 2".
    QCOMPARE(SetupOption::FirstRefusedPrerequisite(list, Installed | QSet<QString>{again.Program},
                                                   ValueCheck::ProgramNames()),
             1);
}

QTEST_GUILESS_MAIN(TestPrerequisites)
#include "tst_prerequisites.moc"
