// The whole test of a setup under the real wine and makensis: the example project, a setup with
// a careless uninstaller, one that never ends and a 32-bit one. Skips where wine cannot run a
// 64-bit program.
//
// The template prefix is kept in <temp>/keldo-sandbox-test-cache from one run of this test to
// the next, so that only the first run waits the minute or so wine takes to make one; delete
// that folder to start afresh. Everything else, the default cache folder included, lives in a
// temporary folder of the test.

#include "sandbox/SetupTest.h"
#include "sandbox/WinePrefix.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps the order of the report, for looking up exact names and for showing the whole list when a
// check fails.
QStringList Whats(const QList<TReportItem> &items)
{
    QStringList whats;
    for (const TReportItem &item : items)
        whats << item.What;
    return whats;
}

// Compares whole names without regard to case, as Windows treats paths and registry keys. Gives
// back a copy of the first match, or nothing, so callers check the result before they read its
// fields.
std::optional<TReportItem> Find(const QList<TReportItem> &items, const QString &what)
{
    for (const TReportItem &item : items) {
        if (item.What.compare(what, Qt::CaseInsensitive) == 0)
            return item;
    }
    return std::nullopt;
}

} // namespace

class TestSetupTest : public QObject
{
    Q_OBJECT

private slots:
    // A skip in here skips all the tests below.
    void initTestCase();
    void helloExampleThroughTheWindowsWay();
    void carelessUninstallerIsCaught();
    void hangingSetupIsEnded();
    void questionInASilentRunIsNoted();
    void stopEndsTheTest();
    void thirtyTwoBitSetup();
    void trialWithItsWindow();

private:
    // Builds the script with the real makensis, for amd64 unless told otherwise, into the
    // test's folder; returns the setup's path.
    QString Build(const QString &script, const QString &name, bool sixtyFourBit = true);
    TSetupTestOptions Options(const QString &setup) const;

    QTemporaryDir m_work;
    // Lies outside m_work, so it is not deleted with the test object.
    QString m_cache;
    // Filled once at the start; thirtyTwoBitSetup() asks it whether wine runs 32-bit programs.
    TSetupTestAvailability m_availability;
};

// Looks for the programs first, which is quick, and asks wine to run something only when both are
// there.
void TestSetupTest::initTestCase()
{
    const TWineTools tools = LocateWine();
    if (!tools.Problem.isEmpty())
        QSKIP(qPrintable(tools.Problem));
    if (QStandardPaths::findExecutable("makensis").isEmpty())
        QSKIP("makensis is not on PATH (install the nsis package)");
    QVERIFY(m_work.isValid());
    // Has to be set before wine is probed, so that the default cache folder is already the
    // temporary one.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_work.filePath("cache")));
    m_cache = QDir::tempPath() + "/keldo-sandbox-test-cache";
    m_availability = ProbeSetupTestAvailability(m_cache);
    // Being installed is not enough: wine must have run a 64-bit program here, as all but one of
    // the tests build such setups.
    if (!m_availability.Runs64Bit)
        QSKIP(qPrintable("wine cannot run a 64-bit setup here: " + m_availability.Reason));
    QVERIFY(m_availability.Probed);
}

// Runs makensis and waits up to two minutes for it. If that fails, its messages are printed and
// the path is returned all the same, so a later failure of the test may start here.
QString TestSetupTest::Build(const QString &script, const QString &name, bool sixtyFourBit)
{
    const QString out = m_work.filePath(name);
    QStringList arguments{"-V1", "-DKELDO_CREATORDIR=" + QCoreApplication::applicationDirPath(),
                          "-DKELDO_OUTFILE=" + out};
    // One argument in spite of the space, since QProcess hands each entry of the list over as it
    // is. It stands before the script because makensis works through its arguments in order.
    if (sixtyFourBit)
        arguments.prepend("-XTarget amd64-unicode");
    QProcess makensis;
    makensis.setProcessChannelMode(QProcess::MergedChannels);
    // The script can then name the files beside it by relative paths.
    makensis.setWorkingDirectory(QFileInfo(script).path());
    makensis.start("makensis", arguments << script);
    if (!makensis.waitForFinished(120000) || makensis.exitCode() != 0)
        qWarning("%s", makensis.readAll().constData());
    return out;
}

TSetupTestOptions TestSetupTest::Options(const QString &setup) const
{
    TSetupTestOptions options;
    options.SetupFile = setup;
    options.CacheFolder = m_cache;
    return options;
}

// Follows a well-behaved setup from the build to the report, with TSetupTest and its signals, and
// checks the steps, the verdict and single entries of the lists.
void TestSetupTest::helloExampleThroughTheWindowsWay()
{
    // A copy of the example, as the build writes beside the script.
    const QString example = m_work.filePath("hello");
    QDirIterator it(KELDO_EXAMPLE_DIR, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // Keeps the part below the example folder: for a folder "/src/hello", the file
        // "/src/hello/files/Hello.txt" gives "/files/Hello.txt", which is put behind the new
        // folder.
        const QString to = example + from.mid(QString(KELDO_EXAMPLE_DIR).size());
        // QFile::copy() makes no folders, so the one for the file has to be there first.
        QDir().mkpath(QFileInfo(to).path());
        QVERIFY(QFile::copy(from, to));
    }
    const QString setup = Build(example + "/hello.nsi", "hello-setup.exe");
    // Makes sure that the target given to makensis took effect before the long run starts.
    QCOMPARE(ExecutableKind(setup), TExecutableKind::Amd64);

    TSetupTest test;
    QSignalSpy progress(&test, &TSetupTest::Progress);
    QSignalSpy finished(&test, &TSetupTest::Finished);
    test.Start(Options(setup));
    QVERIFY(test.IsRunning());
    // Up to five minutes. The signal has to arrive after Start() has returned, or the wait would
    // miss it.
    QVERIFY(finished.wait(300000));
    QCOMPARE(finished.count(), 1);
    const auto report = finished.first().first().value<TSetupTestReport>();
    qInfo().noquote() << "\n" << report.Text();

    QList<int> steps;
    for (const QList<QVariant> &signal : std::as_const(progress)) {
        const auto step = signal.first().value<TSetupTestProgress>();
        QCOMPARE(step.Count, 7);
        steps << step.Index;
    }
    // Seven steps, counted from 0, each reported once and in order.
    QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    QVERIFY(report.Completed);
    QVERIFY2(report.Clean, qPrintable(report.Text()));
    QCOMPARE(report.Verdict, "installed 3 files, 2 shortcuts, 12 registry values; the "
                             "uninstaller removed all of it; nothing that was there before was "
                             "touched");
    // Step 0 is the setup and step 1 the uninstaller.
    QCOMPARE(report.Steps.size(), 2);
    QCOMPARE(report.Steps.at(0).ExitCode, 0);
    // With _?= an NSIS uninstaller runs where it is instead of from a temporary copy, so the
    // process that was started is the one that does the work and can be waited for. It must come
    // last and without quotes, even though the folder has spaces.
    QCOMPARE(report.Steps.at(1).CommandLine,
             "\"C:\\Program Files\\Hello KeldoCreator\\Hello KeldoCreator_uninstall.exe\" /S "
             "_?=C:\\Program Files\\Hello KeldoCreator");

    const QString folder = "C:\\Program Files\\Hello KeldoCreator";
    const auto hello = Find(report.InstalledFiles, folder + "\\Hello.txt");
    QVERIFY(hello);
    // The size is read from the source file, so the example's text can change without breaking
    // this test.
    QCOMPARE(hello->Detail,
             QString("(%1 bytes)").arg(QFileInfo(example + "/files/Hello.txt").size()));
    const auto shortcut =
        Find(report.InstalledShortcuts, "C:\\ProgramData\\Microsoft\\Windows\\Start "
                                        "Menu\\Programs\\Hello KeldoCreator\\Hello.lnk");
    QVERIFY2(shortcut, qPrintable(Whats(report.InstalledShortcuts).join('\n')));
    QCOMPARE(shortcut->Detail, "→ " + folder + "\\Hello.txt");
    const auto greeting =
        Find(report.InstalledRegistry, "HKCU\\Software\\Hello KeldoCreator : \"Greeting\"");
    QVERIFY(greeting);
    QCOMPARE(greeting->Detail, "= \"Hello, world\"");
    QVERIFY(Find(report.UninstallEntry, "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                                        "Uninstall\\Hello KeldoCreator : \"UninstallString\""));
    QVERIFY(report.LeftBehind.isEmpty());
    QVERIFY(report.ChangedBySetup.isEmpty());
    QVERIFY(report.ChangedAtEnd.isEmpty());

    // The test's prefixes go with it; only the template stays in the cache folder.
    QCOMPARE(QDir(m_cache).entryList({"test-*"}, QDir::Dirs), QStringList());
}

// The setup takes over a file type and its uninstaller both leaves things behind and removes
// things it did not bring. The report must keep these apart.
void TestSetupTest::carelessUninstallerIsCaught()
{
    const QString setup = Build(KELDO_SANDBOX_FIXTURES "/leaky.nsi", "leaky-setup.exe");
    const TSetupTestReport report = RunSetupTest(Options(setup));
    qInfo().noquote() << "\n" << report.Text();
    QVERIFY(report.Completed);
    QVERIFY(!report.Clean);
    // Start and end of the verdict are checked apart because the number of things left between
    // them is not fixed here.
    QVERIFY2(report.Verdict.startsWith("installed 3 files, 0 shortcuts, 5 registry values; the "
                                       "uninstaller left "),
             qPrintable(report.Verdict));
    QVERIFY2(report.Verdict.endsWith("things that were there before were changed or removed"),
             qPrintable(report.Verdict));

    const QString folder = "C:\\Program Files\\Leaky Tool";
    const QStringList left = Whats(report.LeftBehind);
    QVERIFY2(left.contains(folder + "\\settings.ini"), qPrintable(left.join('\n')));
    // The folder is still there because settings.ini is in it.
    QVERIFY(left.contains(folder));
    QVERIFY(left.contains("HKLM\\Software\\Classes\\LeakyTool.Text\\shell\\open\\command : "
                          "(default)"));
    // This file was removed, so the list must hold what is left and not all that was installed.
    QVERIFY(!left.contains(folder + "\\tool.txt"));

    const auto association = Find(report.ChangedBySetup, "HKLM\\Software\\Classes\\.txt : "
                                                         "(default)");
    QVERIFY(association);
    // Canary marks an entry that the test itself put into the prefix before the setup ran, so that
    // there is something to harm.
    QVERIFY(association->Canary);
    QCOMPARE(association->Detail, "changed from \"KeldoCanary.TextFile\" to \"LeakyTool.Text\"");
    QCOMPARE(report.FileAssociations.size(), 1);
    QCOMPARE(report.FileAssociations.first().What, ".txt");
    // Put together from the new type, the command that opens it and the type from before. The "%1"
    // is a part of that command and is not replaced.
    QCOMPARE(report.FileAssociations.first().Detail,
             "→ LeakyTool.Text, opened with \"" + folder +
                 "\\tool.exe\" \"%1\" (was KeldoCanary.TextFile)");

    // An old folder that went missing counts as damage as well, not just files and registry
    // values.
    const auto startUp = Find(report.ChangedAtEnd,
                              "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp");
    QVERIFY2(startUp, qPrintable(Whats(report.ChangedAtEnd).join('\n')));
    QVERIFY(startUp->Canary);
    QCOMPARE(startUp->Detail, "removed (folder)");
    const auto other = Find(report.ChangedAtEnd, "HKCU\\Software\\KeldoCanary : \"Canary\"");
    QVERIFY(other);
    QVERIFY(other->Canary);
    QCOMPARE(other->Detail, "removed (was \"keep me\")");
    // Also in this list, although the setup did it: the uninstaller did not give .txt back to its
    // former type.
    QVERIFY(Find(report.ChangedAtEnd, "HKLM\\Software\\Classes\\.txt : (default)"));
    // The setup changed none of these; the uninstaller did.
    QVERIFY(!Find(report.ChangedBySetup, "HKCU\\Software\\KeldoCanary : \"Canary\""));
}

// A setup that runs out of time is a finding and not a broken test, so the report is complete but
// not clean.
void TestSetupTest::hangingSetupIsEnded()
{
    const QString setup = Build(KELDO_SANDBOX_FIXTURES "/hanging.nsi", "hanging-setup.exe");
    TSetupTestOptions options = Options(setup);
    // Three seconds for a setup that never ends. The 60 seconds checked below are for the whole
    // run, including the copying of the prefix and the snapshots.
    options.TimeLimitSeconds = 3;
    QElapsedTimer timer;
    timer.start();
    const TSetupTestReport report = RunSetupTest(options);
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(report.Completed);
    QVERIFY(!report.Clean);
    QCOMPARE(report.Steps.at(0).Result, TStepOutcome::TResult::TimedOut);
    // The uninstaller keeps its place in the list although it was never started. After a stop, as
    // in stopEndsTheTest(), the list ends with the setup.
    QCOMPARE(report.Steps.at(1).Result, TStepOutcome::TResult::NotRun);
    QVERIFY2(report.Verdict.startsWith("the setup failed: still running after 3 s and ended by "
                                       "the test"),
             qPrintable(report.Verdict));
    QVERIFY(report.Verdict.contains("no uninstaller was found"));
}

void TestSetupTest::questionInASilentRunIsNoted()
{
    const QString setup = Build(KELDO_SANDBOX_FIXTURES "/asking.nsi", "asking-setup.exe");
    const TSetupTestReport report = RunSetupTest(Options(setup));
    QVERIFY(report.Completed);
    // Notes is a list, so the whole sentence must match one entry and not just a part of it.
    QVERIFY2(report.Notes.contains("The setup tried to show a window during its silent run. "
                                   "There was no display, so nobody could answer it: a silent "
                                   "setup must not ask anything (give its message boxes an /SD "
                                   "answer)."),
             qPrintable(report.Text()));
    // A setup that asks nothing gets no such note, although wine's own desktop fails to open
    // its window at every start.
    const TSetupTestReport quiet =
        RunSetupTest(Options(Build(KELDO_SANDBOX_FIXTURES "/leaky.nsi", "quiet-setup.exe")));
    // Looks through the full text this time, so the words may not turn up in any part of the
    // report.
    QVERIFY(!quiet.Text().contains("tried to show a window"));
}

// Stops a test while its setup hangs, from within a handler of its own signal. No time limit is
// set here, so the early end has to come from the stop.
void TestSetupTest::stopEndsTheTest()
{
    const QString setup = Build(KELDO_SANDBOX_FIXTURES "/hanging.nsi", "stopped-setup.exe");
    TSetupTest test;
    QSignalSpy finished(&test, &TSetupTest::Finished);
    connect(&test, &TSetupTest::Progress, &test, [&](const TSetupTestProgress &progress) {
        // Index 2 is the third step. The single entry in Steps below, with the result Stopped,
        // shows that the setup was what got interrupted.
        if (progress.Index == 2)
            test.RequestStop();
    });
    QElapsedTimer timer;
    timer.start();
    test.Start(Options(setup));
    QVERIFY(finished.wait(120000));
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
    const auto report = finished.first().first().value<TSetupTestReport>();
    // Unlike a time-out, a stop leaves nothing to judge, so the report is not complete.
    QVERIFY(!report.Completed);
    QCOMPARE(report.Verdict, "The setup could not be tested: The test was stopped.");
    QCOMPARE(report.Steps.size(), 1);
    QCOMPARE(report.Steps.at(0).Result, TStepOutcome::TResult::Stopped);
}

// Tests the same 32-bit setup twice: without a way to get a 64-bit build it is refused, and with
// one that build is tested instead.
void TestSetupTest::thirtyTwoBitSetup()
{
    if (m_availability.Runs32Bit)
        QSKIP("wine here runs 32-bit programs, so no 64-bit build stands in for one");
    const QString script = KELDO_SANDBOX_FIXTURES "/leaky.nsi";
    const QString setup = Build(script, "leaky-32.exe", false);
    // Without the target argument makensis builds for x86 here. The test would prove nothing with
    // a 64-bit file.
    QCOMPARE(ExecutableKind(setup), TExecutableKind::X86);

    const TSetupTestReport refused = RunSetupTest(Options(setup));
    QVERIFY(!refused.Completed);
    QVERIFY2(refused.Verdict.contains("cannot run 32-bit programs") &&
                 refused.Verdict.contains("no 64-bit build was offered"),
             qPrintable(refused.Verdict));

    TSetupTestOptions options = Options(setup);
    QString builtIn;
    // Called with the folder to build into, and returns the path of the new setup. The folder is
    // noted so that it can be checked after the run.
    options.Build64Bit = [&](const QString &folder, QString *) {
        builtIn = folder;
        QProcess makensis;
        makensis.setWorkingDirectory(QFileInfo(script).path());
        makensis.start("makensis", {"-V1", "-XTarget amd64-unicode",
                                    "-DKELDO_OUTFILE=" + folder + "/leaky-64.exe", script});
        makensis.waitForFinished(120000);
        return folder + "/leaky-64.exe";
    };
    const TSetupTestReport report = RunSetupTest(options);
    QVERIFY(report.Completed);
    QVERIFY(QFileInfo(builtIn).isAbsolute());
    // The folder was there for the build and must be gone once the test has ended.
    QVERIFY(!QFileInfo::exists(builtIn));
    QVERIFY2(report.Notes.first().startsWith("Wine here cannot run 32-bit programs, so a 64-bit "
                                             "build of the same script was tested."),
             qPrintable(report.Notes.join('\n')));
    // The note must also warn about the registry: 32-bit programs on 64-bit Windows see parts of
    // it under WOW6432Node, which a 64-bit build does not show.
    QVERIFY(report.Notes.first().contains("WOW6432Node"));
    // Fixes the layout of the text: the verdict, an empty line, then the notes as an indented
    // list.
    QVERIFY(report.Text().startsWith(report.Verdict + "\n\nNotes:\n  - Wine here cannot run"));
}

// Starts a setup with its pages showing, looks into its prefix while it waits, and then checks
// that destroying the object cleans up.
void TestSetupTest::trialWithItsWindow()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the trial shows the setup's window and needs a display (try xvfb-run)");
    const QString setup = Build(KELDO_SANDBOX_FIXTURES "/leaky.nsi", "trial-setup.exe");
    // Declared outside the block because the path is needed after the trial is gone.
    QString folder;
    {
        TTrialPrefix trial;
        QSignalSpy started(&trial, &TTrialPrefix::Started);
        QSignalSpy failed(&trial, &TTrialPrefix::Failed);
        QSignalSpy finished(&trial, &TTrialPrefix::SetupFinished);
        trial.Start(Options(setup));
        // If the trial fails, this wait runs out and the second half lets the test go on, so that
        // the next line can show the reason.
        QVERIFY(started.wait(120000) || !failed.isEmpty());
        // value() gives an empty result for an empty list, where first() would not be allowed, so
        // the message can be worked out when nothing failed.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        folder = trial.PrefixFolder();
        QVERIFY(QFileInfo::exists(folder + "/drive_c/keldo-test/trial-setup.exe"));
        // The same rule as for a prefix made by hand: after isolation, c: is the only drive or
        // port left.
        QCOMPARE(QDir(folder + "/dosdevices")
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"c:"});
        // The setup waits for a person to click through its pages.
        QVERIFY(!finished.wait(3000));
    }
    // Gone with the object, and with it every program that ran in it.
    QVERIFY(!QFileInfo::exists(folder));
#ifdef Q_OS_LINUX
    // The variables in environ end with a zero byte, which is turned into "/" below. For the
    // folder /tmp/a the mark "WINEPREFIX=/tmp/a/" then fits the value with or without a slash of
    // its own, but not /tmp/ab.
    const QByteArray mark = "WINEPREFIX=" + QFile::encodeName(folder + "/");
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environment("/proc/" + pid + "/environ");
        // The environment of another user's process cannot be opened, and a process may end in the
        // meantime. Both are passed over.
        if (environment.open(QIODevice::ReadOnly))
            QVERIFY2(!environment.readAll().replace('\0', '/').contains(mark), qPrintable(pid));
    }
#endif
}

// The windows belong to wine, so the test itself needs no display and can still run where DISPLAY
// is not set.
QTEST_GUILESS_MAIN(TestSetupTest)
#include "tst_setuptest.moc"
