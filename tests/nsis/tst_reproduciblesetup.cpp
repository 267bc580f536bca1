// Two builds of the same project from the same source bytes give the same setup, byte for
// byte, with the reproducible option, whatever the source files' times; without it they do
// not, since the setup carries the times.

#include "TestSupport.h"
#include "nsis/NSISCreator.h"
#include "nsis/ScriptLines.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {

// Gives every file below the folder the same new modification time.
bool SetTimes(const QString &folder, const QDateTime &time)
{
    QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        QFile file(each.next());
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(time, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

} // namespace

class TestReproducibleSetup : public QObject
{
    Q_OBJECT

private slots:
    void sameFilesSameSetup_data();
    void sameFilesSameSetup();
};

void TestReproducibleSetup::sameFilesSameSetup_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("same");

    // Everything that goes into a setup besides the files: version information, icons, a
    // licence page, languages with the include file's code, an association, the uninstaller.
    const QStringList all{
        "SETUP_INSTALLER_ICON=art/setup.ico", "SETUP_LANGUAGES=English German", "SETUP_UPGRADE=YES",
        "SETUP_ASSOCIATION_1=.tool|$INSTDIR\\app.exe||NO|Tool document", "OPT_LICENSE=licence.txt"};
    QTest::newRow("reproducible") << QStringList{"SETUP_REPRODUCIBLE=YES"} + all << true;
    QTest::newRow("reproducible, nothing else") << QStringList{"SETUP_REPRODUCIBLE=YES"} << true;
    QTest::newRow("with the files' times") << all << false;
}

void TestReproducibleSetup::sameFilesSameSetup()
{
    QFETCH(QStringList, options);
    QFETCH(bool, same);

    QTemporaryDir dir;
    const QString project = dir.filePath("project");
    QByteArray program(200000, Qt::Uninitialized);
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32 *>(program.data()), program.size() / 4);
    MakeFile(project + "/files/app.exe", program);
    MakeFile(project + "/files/docs/readme.txt", "Read me.\r\n");
    MakeFile(project + "/art/setup.ico", IconFileBytes());
    MakeFile(project + "/licence.txt", "Terms.\r\n");

    TNameValueList definitions(QStringList{"GEN_COMPANY=ACME", "GEN_SOFTWARE=Tool",
                                           "GEN_VERSION=2.1", "REG_CREATE_DEFAULT=YES"});
    for (const QString &option : options)
        definitions.Append(option);
    definitions.Append(Key::KELDO_CREATORDIR + '=' + ScriptLines::ProgramFolder());
    TInstallFiles files;
    files.Add(File("files/app.exe", "$INSTDIR"));
    files.Add(File("files/docs/readme.txt", "$INSTDIR\\docs"));
    const AInstallData shortcuts{Entry({"FILE=$INSTDIR\\app.exe", "PATH=$SMPROGRAMS\\Tool",
                                        "NAME=Tool", "PARAMETERS=", "COMMENT="})};
    TNSISCreator creator;
    WriteScriptFile(project + "/project.nsi",
                    creator.Generate({definitions, {{StepId::SHORTCUTS, shortcuts}}, files}),
                    creator.WritesByteOrderMark());

    const auto build = [&](const QString &setup) {
        const TCompileResult result =
            Compile(project + "/project.nsi", project, false, {"-V2", "-DKELDO_OUTFILE=" + setup});
        if (result.ExitCode != 0)
            qWarning("%s", qPrintable(result.Output.right(3000)));
        return result.ExitCode == 0;
    };
    QVERIFY(SetTimes(project, QDateTime(QDate(2024, 3, 1), QTime(8, 0))));
    QVERIFY(build("first.exe"));
    // Another day and another second: the source files were checked out or copied anew.
    QVERIFY(SetTimes(project, QDateTime(QDate(2025, 11, 17), QTime(16, 42, 13))));
    QVERIFY(build("second.exe"));

    const QByteArray first = ReadAll(project + "/first.exe");
    QVERIFY(first.size() > program.size() / 2);
    QCOMPARE(first == ReadAll(project + "/second.exe"), same);
}

QTEST_GUILESS_MAIN(TestReproducibleSetup)
#include "tst_reproduciblesetup.moc"
