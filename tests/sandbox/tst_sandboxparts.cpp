// The parts of a setup test that need no wine: shortcut targets, the kind of a program, cutting
// a prefix off from this machine, copying the template, and what the test says where wine is
// missing or the file is no setup it can run. A stand-in "wine" on PATH shows the checks made
// before any prefix is.

#include "SandboxFixtures.h"
#include "TestSupport.h"
#include "sandbox/PrefixSnapshot.h"
#include "sandbox/SetupTest.h"
#include "sandbox/ShortcutFile.h"
#include "sandbox/WinePrefix.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace SandboxFixtures;
using TestSupport::ReadAll;

namespace {

// Builds the smallest file that passes for a Windows program: a 64-byte DOS header, the PE
// signature, the machine number and 64 zero bytes, 134 bytes in all. The rows of
// executableKinds_data() damage its result in different ways, so they depend on this layout.
QByteArray Program(quint16 machine)
{
    // The zeros also fill the upper three bytes of the four-byte offset at 0x3c, so setting its
    // lowest byte is enough.
    QByteArray bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The offset of the PE header: 0x40, right behind the DOS header.
    bytes[0x3c] = 0x40;
    // The length is given because the text holds zero bytes. Without it the array would end after
    // "PE" and the machine number would land two bytes too early.
    bytes += QByteArray("PE\0\0", 4);
    // Low byte first, as PE files store numbers: 0x8664 becomes 0x64, 0x86.
    bytes += char(machine & 0xff);
    bytes += char(machine >> 8);
    return bytes + QByteArray(64, '\0');
}

// Sets an environment variable for the lifetime of the object.
class TVariable
{
public:
    // Reads the old state before changing anything. m_had tells a variable that was not set from
    // one that was set to nothing, which m_old alone does not show reliably.
    TVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        // A null array removes the variable, while an empty one that is not null sets it to an
        // empty text.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back the value or the absence found at the start, also when a failed check leaves the
    // test function early.
    ~TVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name must outlive the object. A string literal does.
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

// Lets the enum travel in a QVariant, which the column of executableKinds_data() and its QFETCH
// need.
Q_DECLARE_METATYPE(TExecutableKind)

class TestSandboxParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortcutTargets_data();
    void shortcutTargets();
    void executableKinds_data();
    void executableKinds();
    void windowsWithoutDisplay_data();
    void windowsWithoutDisplay();
    void isolationCutsLinksOut();
    void copyOfTheTemplate_data();
    void copyOfTheTemplate();
    void withoutWine();
    void refusedBeforeAnyPrefix_data();
    void refusedBeforeAnyPrefix();
    void trialNeedsADisplay();

private:
    // A folder with stand-ins for wine and its server that only answer --version.
    QString FakeWine();

    // Shared by all the test functions and deleted with the test object, so each function and row
    // needs file names of its own.
    QTemporaryDir m_dir;
};

// Runs before the other slots and makes the setup files that they name later. If a check fails
// here, Qt Test runs none of them.
void TestSandboxParts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Nothing here may reach the cache folder of this machine's user.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath("cache")));
    Write(m_dir.filePath("setup-amd64.exe"), Program(0x8664));
    Write(m_dir.filePath("setup-arm64.exe"), Program(0xaa64));
    Write(m_dir.filePath("setup.txt"), "not a program");
}

// An empty path together with empty arguments is the expected answer for bytes that cannot be read
// as a shortcut.
void TestSandboxParts::shortcutTargets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("arguments");

    const QString tool = "C:\\Program Files\\Tool\\tool.exe";
    QTest::newRow("local path") << ShortcutBytes(tool) << tool << "";
    QTest::newRow("with arguments")
        << ShortcutBytes(tool, "--open \"a b\"") << tool << "--open \"a b\"";
    QTest::newRow("UTF-16 path beside the ANSI one")
        << ShortcutBytes("C:\\Tools\\中文.exe", {}, true) << "C:\\Tools\\中文.exe"
        << "";
    // With no local path, the target is put together from the working folder and the relative
    // path, and the leading ".\" is dropped: "C:\Tool" and ".\tool.exe" give "C:\Tool\tool.exe".
    QTest::newRow("relative path in a working folder")
        << ShortcutBytes({}, {}, false, ".\\tool.exe", "C:\\Tool") << "C:\\Tool\\tool.exe"
        << "";
    // The arguments must come through even where there is no path to go with them.
    QTest::newRow("no path at all") << ShortcutBytes({}, "--x") << ""
                                    << "--x";
    QTest::newRow("not a shortcut") << QByteArray("hello, world") << ""
                                    << "";
    // The header of a shortcut takes 0x4c bytes, so a cut at 0x58 leaves 12 bytes behind it. The
    // reader must give nothing back rather than a part of the path.
    QTest::newRow("cut off in the link info") << ShortcutBytes(tool).left(0x58) << ""
                                              << "";
}

void TestSandboxParts::shortcutTargets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, arguments);
    const TShortcutTarget target = ReadShortcutTarget(bytes);
    QCOMPARE(target.Path, path);
    QCOMPARE(target.Arguments, arguments);
}

void TestSandboxParts::executableKinds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TExecutableKind>("kind");

    QTest::newRow("x86") << Program(0x014c) << TExecutableKind::X86;
    QTest::newRow("amd64") << Program(0x8664) << TExecutableKind::Amd64;
    QTest::newRow("arm64") << Program(0xaa64) << TExecutableKind::Other;
    QTest::newRow("text") << QByteArray("#!/bin/sh\necho hi\n") << TExecutableKind::NotWindows;
    // The DOS header and its offset stay valid and just the signature is wrong, so a check of "MZ"
    // alone would not pass this row.
    QTest::newRow("DOS program without PE header")
        << Program(0x014c).replace("PE", "NE") << TExecutableKind::NotWindows;
    // Keeps the DOS header alone and lets its offset point to 0x7f, or 127, in a file of 64 bytes.
    // The reader must check the offset against the end of the file.
    QTest::newRow("PE header beyond the end")
        << Program(0x8664).left(0x40).replace(0x3c, 1, "\x7f") << TExecutableKind::NotWindows;
}

// ExecutableKind() takes a path, so the bytes go into a file named after the row.
void TestSandboxParts::executableKinds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TExecutableKind, kind);
    const QString file = m_dir.filePath(QString("kind-%1.exe").arg(QTest::currentDataTag()));
    Write(file, bytes);
    QCOMPARE(ExecutableKind(file), kind);
}

// Both window messages start with the same sentence, so the second line has to decide whose window
// it was.
void TestSandboxParts::windowsWithoutDisplay_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("tried");

    const QString explorer =
        "00cc:err:winediag:nodrv_CreateWindow Application tried to create a window, but no "
        "driver could be loaded.\n00cc:err:winediag:nodrv_CreateWindow L\"The explorer process "
        "failed to start.\"\n";
    const QString setup =
        "0024:err:winediag:nodrv_CreateWindow Application tried to create a window, but no "
        "driver could be loaded.\n0024:err:winediag:nodrv_CreateWindow L\"Make sure that your X "
        "server is running and that $DISPLAY is set correctly.\"\n";
    QTest::newRow("nothing said") << "" << false;
    QTest::newRow("wine's desktop alone") << explorer << false;
    QTest::newRow("a setup's window") << setup << true;
    // Wine's own message comes first here and must not hide the one of the setup behind it.
    QTest::newRow("both") << explorer + setup << true;
    // The same winediag channel, but not about a window, so the channel name is not enough to go
    // by.
    QTest::newRow("other messages") << "0024:err:winediag:load_gnutls failed\n" << false;
}

void TestSandboxParts::windowsWithoutDisplay()
{
    QFETCH(QString, output);
    QFETCH(bool, tried);
    QCOMPARE(TriedToShowWindow(output), tried);
}

// Builds a prefix by hand with links that lead out of it and links that stay inside, isolates it,
// and checks that the first kind is gone, the second is kept and the files behind the links are
// untouched.
void TestSandboxParts::isolationCutsLinksOut()
{
    const QString home = m_dir.filePath("home");
    Write(home + "/private.txt", "mine");
    const QString prefix = m_dir.filePath("isolated");
    QDir().mkpath(prefix + "/dosdevices");
    QDir().mkpath(prefix + "/drive_c/users/tester/AppData/Roaming/Microsoft/Windows");
    // Relative and inside the prefix: this is the one drive that must survive.
    QVERIFY(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    QVERIFY(QFile::link("/", prefix + "/dosdevices/z:"));
    QVERIFY(QFile::link(home, prefix + "/dosdevices/d:"));
    QVERIFY(QFile::link("/dev/ttyS0", prefix + "/dosdevices/com1"));
    for (const char *folder : {"Desktop", "Documents", "Downloads"})
        QVERIFY(QFile::link(home, prefix + "/drive_c/users/tester/" + QString(folder)));
    QVERIFY(QFile::link(home, prefix + "/drive_c/users/tester/AppData/Roaming/Microsoft/Windows/"
                                       "Templates"));
    // An absolute link, but its target lies inside the prefix. It must stay, so where a link leads
    // counts and not how it is written.
    QVERIFY(QFile::link(prefix + "/drive_c/users/tester", prefix + "/drive_c/inner"));
    Write(prefix + "/system.reg", RegistryText({}));
    Write(prefix + "/user.reg", RegistryText({}));

    IsolatePrefix(prefix);

    // QDir::System is needed to see com1 if it is still there: a link to a device or to nothing is
    // left out of the list otherwise.
    QCOMPARE(QDir(prefix + "/dosdevices")
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"c:"});
    for (const char *folder :
         {"Desktop", "Documents", "Downloads", "AppData/Roaming/Microsoft/Windows/Templates"}) {
        const QFileInfo info(prefix + "/drive_c/users/tester/" + folder);
        // isDir() follows links and would accept the old link to the home folder, so isSymLink()
        // has to be asked as well.
        QVERIFY2(info.isDir() && !info.isSymLink(), folder);
        // Empty, so the files of the home folder were not copied in place of the link.
        QVERIFY(QDir(info.filePath()).isEmpty());
    }
    QVERIFY(QFileInfo(prefix + "/drive_c/inner").isSymLink());
    // Cutting a link must remove the link and not what lies behind it.
    QCOMPARE(ReadAll(home + "/private.txt"), "mine");

    TSnapshotSummary summary;
    QString error;
    // The detour through ".." names the same folder in other words. The link "inner" holds the
    // plain path, so comparing the two as text would report it as a way out.
    QVERIFY(TakeSnapshot(prefix + "/../isolated", m_dir.filePath("isolated.snapshot"), &summary,
                         &error));
    QCOMPARE(summary.WaysOut, QStringList());
}

void TestSandboxParts::copyOfTheTemplate_data()
{
    QTest::addColumn<bool>("share");
    QTest::newRow("wine's files linked") << true;
    QTest::newRow("everything copied") << false;
}

// Makes a small template, copies it with or without sharing, then writes into the copy and looks
// at what reaches the template.
void TestSandboxParts::copyOfTheTemplate()
{
    QFETCH(bool, share);
    // The bool becomes 1 or 0 in the name, so the two rows use template-1 and template-0 and do
    // not meet.
    const QString root = m_dir.filePath(QString("template-%1").arg(share));
    const QString source = root + "/prefix";
    const QString dll = "drive_c/windows/system32/builtin.dll";
    Write(source + '/' + dll, "MZ wine's own");
    Write(source + "/drive_c/users/tester/notes.txt", "notes");
    Write(source + "/system.reg", "WINE REGISTRY Version 2\n");
    Write(source + "/wineserver", "wine-abcdef");
    QDir().mkpath(source + "/dosdevices");
    QVERIFY(QFile::link("../drive_c", source + "/dosdevices/c:"));
    const QDateTime old(QDate(2023, 5, 1), QTime(8, 0));
    // A time well in the past, so a copy that got the current time would be noticed below.
    Touch(source + "/drive_c/users/tester/notes.txt", old);
    const QFileInfo shared(source + '/' + dll);
    // One line for each shared file: size, time of change in milliseconds and path inside the
    // prefix, parted by tabs. Here it begins with 13, the length of "MZ wine's own".
    Write(root + "/shared.txt", QString("%1\t%2\t%3\n")
                                    .arg(shared.size())
                                    .arg(shared.lastModified().toMSecsSinceEpoch())
                                    .arg(dll)
                                    .toUtf8());
    TWineTemplate model;
    model.Folder = source;
    model.SharedListFile = root + "/shared.txt";

    const QString copy = m_dir.filePath(QString("copy-%1").arg(share));
    QString error;
    QVERIFY2(CopyTemplate(model, copy, share, &error), qPrintable(error));
    QCOMPARE(ReadAll(copy + '/' + dll), "MZ wine's own");
    QCOMPARE(ReadAll(copy + "/system.reg"), "WINE REGISTRY Version 2\n");
    QCOMPARE(QFileInfo(copy + "/drive_c/users/tester/notes.txt").lastModified(), old);
    // Debian's wine names its server's folder in this file; a copy must get a server of its own.
    QVERIFY(!QFileInfo::exists(copy + "/wineserver"));
    const QFileInfo drive(copy + "/dosdevices/c:");
    QVERIFY(drive.isSymLink());
    // The drive must lead to the drive_c of the copy. A link that still led to the template would
    // let a setup write there.
    QCOMPARE(drive.canonicalFilePath(), QFileInfo(copy + "/drive_c").canonicalFilePath());
    // Making the copy, by links or not, must leave the size and time of the template's files as
    // listed.
    QCOMPARE(DamagedSharedFiles(model), QStringList());

    // A program that writes into one of wine's files writes into the template's when shared.
    Write(copy + '/' + dll, "MZ replaced by a setup");
    // The new text has 22 bytes where the list says 13, so a shared file must be reported. With a
    // real copy the template is untouched and the list stays empty.
    QCOMPARE(DamagedSharedFiles(model), share ? QStringList{dll} : QStringList());
    // Compares two bools: the template must keep its text when copied and must have lost it when
    // shared, which proves that the file really was shared.
    QCOMPARE(ReadAll(source + '/' + dll) == "MZ wine's own", !share);
}

// Asks for a test in different ways with no wine to be found and expects the same reason from each
// of them.
void TestSandboxParts::withoutWine()
{
    // This folder is never made, so looking for programs there finds nothing.
    const TestSupport::TPathOverride path(m_dir.filePath("no-programs"));
    const QString cache = m_dir.filePath("no-wine-cache");

    const TSetupTestAvailability availability = SetupTestAvailability(cache);
    QVERIFY(!availability.Available);
    QVERIFY2(availability.Reason.contains("apt-get install wine64"),
             qPrintable(availability.Reason));
    QCOMPARE(ProbeSetupTestAvailability(cache).Reason, availability.Reason);

    TSetupTestOptions options;
    options.SetupFile = m_dir.filePath("setup-amd64.exe");
    options.CacheFolder = cache;
    const TSetupTestReport report = RunSetupTest(options);
    QVERIFY(!report.Completed);
    QVERIFY(!report.Clean);
    QCOMPARE(report.Verdict, "The setup could not be tested: " + availability.Reason);
    QCOMPARE(report.Text(), report.Verdict + '\n');

    TSetupTest test;
    QSignalSpy progress(&test, &TSetupTest::Progress);
    QSignalSpy finished(&test, &TSetupTest::Finished);
    // A second test started from the handler of the first one's end runs as well.
    connect(&test, &TSetupTest::Finished, &test, [&] {
        // The spy was connected before this handler, so it has already counted the signal: 1 after
        // the first run, which starts another, and 2 after the second, which ends the chain.
        if (finished.count() == 1)
            test.Start(options);
    });
    test.Start(options);
    QVERIFY(test.IsRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QVERIFY(!test.IsRunning());
    QCOMPARE(finished.last().first().value<TSetupTestReport>().Verdict, report.Verdict);
    // Two runs, two signals: neither gets beyond its first step.
    QCOMPARE(progress.count(), 2);

    TTrialPrefix trial;
    QSignalSpy failed(&trial, &TTrialPrefix::Failed);
    trial.Start(options);
    // wait() counts just the signals that arrive after it is called, so Failed has to come from
    // the event loop and not from within Start().
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toString(), availability.Reason);
    // None of the attempts above may leave a cache folder behind.
    QVERIFY(!QFileInfo::exists(cache));
}

// Makes the two scripts on the first call and gives the same folder back afterwards.
QString TestSandboxParts::FakeWine()
{
    const QString folder = m_dir.filePath("fake-wine");
    if (!QFileInfo::exists(folder)) {
        for (const QString name : {"wine", "wineserver"}) {
            // The quotes keep the shell from reading the brackets as syntax. The script names
            // /bin/sh by its full path and echo is built into the shell, so it needs nothing else
            // from PATH.
            Write(folder + '/' + name, "#!/bin/sh\necho wine-0.0 \"(stand-in)\"\n");
            QFile::setPermissions(folder + '/' + name, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    return folder;
}

// The %1 in a reason is filled with the full path of the setup, written the way of the platform.
void TestSandboxParts::refusedBeforeAnyPrefix_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing.exe"
                             << "There is no setup file %1.";
    QTest::newRow("text") << "setup.txt"
                          << "%1 is not a Windows program.";
    QTest::newRow("arm64") << "setup-arm64.exe"
                           << "%1 is built for a processor wine here cannot run.";
}

void TestSandboxParts::refusedBeforeAnyPrefix()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const TestSupport::TPathOverride path(FakeWine());
    const QString cache = m_dir.filePath("stand-in-cache");
    TSetupTestOptions options;
    options.SetupFile = m_dir.filePath(file);
    options.CacheFolder = cache;

    const TSetupTestAvailability availability = SetupTestAvailability(cache);
    QVERIFY(availability.Available);
    // Wine was found and gave its version, but nothing has been run in a prefix yet, so Probed
    // must still be false.
    QVERIFY(!availability.Probed);
    QCOMPARE(availability.WineVersion, "wine-0.0 (stand-in)");

    const TSetupTestReport report = RunSetupTest(options);
    QCOMPARE(report.Verdict, "The setup could not be tested: " +
                                 reason.arg(QDir::toNativeSeparators(options.SetupFile)));
    // Refused before a template, which takes wine a minute, was made for nothing.
    QVERIFY(!QFileInfo::exists(cache));
}

// Starts a trial with a text file twice, without a display and with one. The different reasons
// show that the display is checked before the kind of the file.
void TestSandboxParts::trialNeedsADisplay()
{
    const TestSupport::TPathOverride path(FakeWine());
    TSetupTestOptions options;
    options.SetupFile = m_dir.filePath("setup.txt");
    options.CacheFolder = m_dir.filePath("trial-cache");
    {
        // The null array removes DISPLAY until the end of this block.
        const TVariable display("DISPLAY", QByteArray());
        TTrialPrefix trial;
        QSignalSpy failed(&trial, &TTrialPrefix::Failed);
        QSignalSpy started(&trial, &TTrialPrefix::Started);
        trial.Start(options);
        QVERIFY(failed.wait(10000));
        QVERIFY(started.isEmpty());
        QVERIFY2(failed.first().first().toString().contains("needs a display"),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(trial.PrefixFolder(), QString());
    }
    // No X server has to answer at :99. The variable just has to be set to get past the first
    // check, and the file is refused before a window is opened.
    const TVariable display("DISPLAY", ":99");
    TTrialPrefix trial;
    QSignalSpy failed(&trial, &TTrialPrefix::Failed);
    trial.Start(options);
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toString(),
             QDir::toNativeSeparators(options.SetupFile) + " is not a Windows program.");
}

// Runs with a QCoreApplication, which gives the waits above their event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestSandboxParts)
#include "tst_sandboxparts.moc"
