// The checks of the install-file list: folders, source names and installed path lengths, and
// the folders the Files page offers.

#include "model/InstallFileChecks.h"
#include "model/PathVariables.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Source comes first in the record and folder second. Both are strings, so swapping them would
// still compile. The default folder is one the checks accept, so a caller that leaves it out is
// testing the source.
TInstallFileRef File(const QString &source, const QString &folder = "$INSTDIR")
{
    return std::make_shared<TInstallFile>(TInstallFile{source, folder});
}

// Passed to the checks as the function that completes a source path. It hands the text back
// unchanged, so what is judged is exactly what the row spells.
QString Full(const QString &path)
{
    return path;
}

} // namespace

class TestInstallFileChecks : public QObject
{
    Q_OBJECT

private slots:
    void firstRefusedRow_data();
    void firstRefusedRow();
    void countsEveryRefusedRow();
    void currentUserFolders();
    void sourceNameReadByMakensis();
    void offeredFolders();
};

void TestInstallFileChecks::firstRefusedRow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason"); // words the text holds; empty: the list is taken

    QTest::newRow("plain") << "/data/app.exe"
                           << "$INSTDIR\\bin"
                           << "";
    QTest::newRow("folder without a variable") << "/data/app.exe"
                                               << "bin"
                                               << "Row 1, app.exe: the installation directory";
    QTest::newRow("source with a quote") << "/data/a\"b.exe"
                                         << "$INSTDIR"
                                         << "Row 1: the source file";
    QTest::newRow("name Windows refuses") << "/data/CON"
                                          << "$INSTDIR"
                                          << "the file name \"CON\" cannot be installed";
    QTest::newRow("unknown definition") << "${NOWHERE}/app.exe"
                                        << "$INSTDIR"
                                        << "which this project does not define";
    // The name has 250 characters, which Windows would take by itself, but with "$INSTDIR\" in
    // front the path has 9 + 250 = 259 before the variable grows into a real folder.
    QTest::newRow("installed path too long") << "/data/" + QString(250, u'n') << "$INSTDIR"
                                             << "Row 1: ";
}

void TestInstallFileChecks::firstRefusedRow()
{
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    TInstallFiles files;
    files.Add(File(source, folder));
    const InstallFileCheck::TFilesProblem problem =
        InstallFileCheck::FindFilesProblem(files, {}, Full);
    // Row counts from 0 and is -1 when nothing is refused, while the text counts from 1: the
    // single file is row 0 here and "Row 1" in the message. For an accepted row the text check
    // below proves nothing, because every string contains the empty one.
    QCOMPARE(problem.Row, reason.isEmpty() ? -1 : 0);
    QCOMPARE(problem.Count, reason.isEmpty() ? 0 : 1);
    QVERIFY2(problem.Text.contains(reason), qPrintable(problem.Text));
}

void TestInstallFileChecks::countsEveryRefusedRow()
{
    TInstallFiles files;
    files.Add(File("/data/ok.txt"));
    files.Add(File("/data/a.txt", "nowhere"));
    files.Add(File("/data/b.txt", "nowhere"));
    // Windows reserves AUX as a device name even with an extension, so this row fails on its name,
    // while the two before it fail on their folder.
    files.Add(File("/data/AUX.txt"));
    const InstallFileCheck::TFilesProblem problem =
        InstallFileCheck::FindFilesProblem(files, {}, Full);
    // Rows 1, 2 and 3 are refused. Row and Text describe the first of them, and Count goes on to
    // the end of the list.
    QCOMPARE(problem.Row, 1);
    QCOMPARE(problem.Count, 3);
    QVERIFY2(problem.Text.startsWith("Row 2, a.txt: "), qPrintable(problem.Text));
}

void TestInstallFileChecks::currentUserFolders()
{
    const ValueCheck::TContext user = ValueCheck::ContextOf(
        TNameValueList(QStringList{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=CURRENT_USER"}));
    QVERIFY(InstallFileCheck::FolderProblem("$INSTDIR\\bin", user).isEmpty());
    QVERIFY(!InstallFileCheck::FolderProblem("$WINDIR\\Tool", user).isEmpty());
    // The same folder passes once the context no longer says CURRENT_USER, so the refusal above
    // comes from the install mode. "Tool" is refused even with an empty context.
    QVERIFY(InstallFileCheck::FolderProblem("$WINDIR\\Tool", {}).isEmpty());
    QVERIFY(!InstallFileCheck::FolderProblem("Tool", {}).isEmpty());

    // The length is worked out once per folder and still judged per file.
    InstallFileCheck::TFolderChecks checks(user);
    // Held by reference, so both length checks work on one entry: Length is filled by the time the
    // second file is judged.
    InstallFileCheck::TFolderChecks::TFolder &folder = checks.Folder("$INSTDIR");
    QVERIFY(checks.LengthProblem(*File("/a/short.txt"), folder).isEmpty());
    QVERIFY(folder.Length > 0);
    QVERIFY(!checks.LengthProblem(*File("/a/" + QString(250, u'x')), folder).isEmpty());
}

void TestInstallFileChecks::sourceNameReadByMakensis()
{
    // A path that makensis reads for "$" and is found as written must not hold what makensis
    // would read as something else; one not found may name the project's definitions.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString written = dir.filePath("a$%TEMP%b.txt");
    QFile file(written);
    // Opening for writing creates the file, which must be on disk for the path to count as found.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A view owns no characters. It may point into the path that was passed in, so that path is a
    // named variable that lives until the comparison.
    QStringView name;
    const ValueCheck::TScriptNames &names = ValueCheck::ProgramNames();
    QVERIFY(!InstallFileCheck::SourceNameProblem(written, Full, names, name).isEmpty());
    QVERIFY(name.isEmpty());

    const QString defined = "${KELDO_CREATORDIR}/tool.exe";
    QVERIFY(InstallFileCheck::SourceNameProblem(defined, Full, names, name).isEmpty());
    QCOMPARE(name.toString(), "tool.exe");
}

void TestInstallFileChecks::offeredFolders()
{
    const TNameValueList offered = PathVariable::Offered();
    // The 17 folder variables take indexes 0 to 16 and the 26 drive letters follow, so index 17 is
    // "A:", with an empty value. Offering one more variable moves both numbers.
    QCOMPARE(offered.Count(), 17 + 26);
    QCOMPARE(offered.Name(0), "$INSTDIR");
    QVERIFY(!offered.ValueAt(0).isEmpty());
    QCOMPARE(offered.Line(17), "A:=");
    // Every variable offered names a folder the checks take.
    for (qsizetype i = 0; i < offered.Count(); ++i)
        QVERIFY2(ValueCheck::TargetFolderProblem(offered.Name(i)).isEmpty(),
                 qPrintable(offered.Name(i)));
}

QTEST_GUILESS_MAIN(TestInstallFileChecks)
#include "tst_installfilechecks.moc"
