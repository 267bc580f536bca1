// The runner against the real makensis; a fake compiler script only where the real one cannot
// show the case (never reads its input, cannot be started).

#include "TestSupport.h"
#include "nsis/NSISExecuter.h"
#include "nsis/ScriptLines.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace {

// Runs TNSISExecuter through builds and checks what its creator gets to see: the growing output,
// the completion call, the deletion of the runner and the setup file on disk. Except in the
// CompileNow test, a script goes to Run, which starts a runner, pumps the event loop until the
// runner has gone and returns what the callbacks recorded as a TRun. CheckShape, used by nearly
// every such test, holds the common rules, and the test then looks at its own case. PATH decides
// which compiler is found, so tests with a fake or absent compiler keep a path override alive
// around Run.
struct TRun
{
    // Each entry is the whole output up to that moment, not just the new part; CheckShape compares
    // neighbours to prove it.
    QStringList HandOvers;
    int Completions = 0;
    bool Succeeded = false;
    // Starts true and is only ever and-ed, so a single callback on a wrong thread leaves it false
    // for good. HandOverAfterCompletion works the other way round, with or.
    bool CallbacksOnCreatorThread = true;
    bool HandOverAfterCompletion = false;
    bool Deleted = false;

    // Needs at least one hand-over, because last() of an empty list has nothing to refer to.
    const QString &Output() const { return HandOvers.last(); }
};

// Adds the outer quotes and escapes nothing, so the text must not contain quotes itself.
QString Quoted(const QString &text)
{
    return '"' + text + '"';
}

#ifdef Q_OS_LINUX
// Children of this process whose program name is makensis (zombies included).
int CompilerChildren()
{
    int count = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    // A process may end between the listing and the open, so an entry whose stat file cannot be
    // opened is passed over rather than treated as an error.
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(stat.readAll());
        // The program name stands in parentheses and may itself hold blanks or parentheses, so the
        // fields are counted from the last one. With "4711 (makensis) Z 4200 ...", skipping two
        // characters leaves "Z 4200 ...": field 0 is the state, field 1 the parent's process id.
        const qsizetype close = text.lastIndexOf(')');
        const QStringList fields = text.mid(close + 2).split(' ');
        if (text.contains("(makensis)") && fields.size() > 1 && fields.at(1) == self)
            ++count;
    }
    return count;
}
#endif

} // namespace

class TestNSISExecuter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goodScriptBuildsSetup();
    void scriptErrorReportsFailure();
    void missingCompilerIsReported();
    void compilerThatCannotStart();
    void largeOutputArrivesWholeInPieces();
    void compilerThatNeverReadsItsInput_data();
    void compilerThatNeverReadsItsInput();
    void stopEndsLongBuild();
    void unfinishedSetupIsRemoved_data();
    void unfinishedSetupIsRemoved();
    void compileNowBuildsAnotherTarget();

private:
    // onHandOver, when given, sees the runner and the output at every hand-over. With an
    // output file, the runner watches that file from its state just before the start.
    TRun Run(const QStringList &script,
             const std::function<void(TNSISExecuter *, const QString &)> &onHandOver = {},
             const QString &outputFile = {});
    void CheckShape(const TRun &run, const QString &compiler);

    QString m_makensis;
    // Shared by several tests and removed with the test object, so each test needs file names of
    // its own here.
    QTemporaryDir m_dir;
};

void TestNSISExecuter::initTestCase()
{
    // QtTest runs this first, before any test overrides PATH, and skips the tests if it fails. The
    // path kept here is also what CheckShape expects in the log.
    m_makensis = QStandardPaths::findExecutable("makensis");
    QVERIFY2(!m_makensis.isEmpty(), "makensis is not on PATH (install the nsis package)");
    QVERIFY(m_dir.isValid());
}

// The runner is created on the heap and never deleted here, as it has to delete itself after
// completion. Its callbacks write to the local run by reference, which is why Run waits for the
// end instead of returning after start().
TRun TestNSISExecuter::Run(const QStringList &script,
                           const std::function<void(TNSISExecuter *, const QString &)> &onHandOver,
                           const QString &outputFile)
{
    TRun run;
    auto *runner = new TNSISExecuter;
    // Becomes null when the runner is destroyed, so its deletion can be watched without touching a
    // pointer that may already dangle.
    QPointer<TNSISExecuter> alive(runner);
    runner->SetScript(script);
    // The state has to be taken before start(), since afterwards the compiler may already have
    // changed the file.
    if (!outputFile.isEmpty())
        runner->SetOutputFile(outputFile, TFileState::Of(outputFile));
    // The thread() called here is that of the test object, which also creates the runner, so
    // comparing it with the current thread shows where the callback arrives. The pointer runner is
    // captured by value, run and onHandOver by reference.
    runner->SetOutputCallback([&, runner](const QString &output) {
        run.CallbacksOnCreatorThread &= QThread::currentThread() == thread();
        run.HandOverAfterCompletion |= run.Completions > 0;
        run.HandOvers << output;
        if (onHandOver)
            onHandOver(runner, output);
    });
    runner->SetCompletionCallback([&](TNSISExecuter *finished) {
        run.CallbacksOnCreatorThread &= QThread::currentThread() == thread();
        // The result is asked for inside the callback, while the runner still exists; once the
        // callback has returned it may be deleted at any time.
        run.Succeeded = finished->Succeeded();
        ++run.Completions;
    });
    runner->start();
    // On failure the QTRY macros execute a plain return, which would not compile in a function
    // that returns a TRun, hence the void lambda. While waiting they process events, so callbacks
    // and deletions queued for this thread can arrive. The limit of 300000 ms gives a slow build
    // five minutes.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(run.Completions > 0, 300000);
    }();
    // Deletion may follow completion by some turns of the event loop, so it gets a wait of its
    // own, with the default limit.
    [&] {
        QTRY_VERIFY(alive.isNull());
    }();
    run.Deleted = alive.isNull();
    return run;
}

// What every run must look like to the window.
void TestNSISExecuter::CheckShape(const TRun &run, const QString &compiler)
{
    // A failed check returns from CheckShape only. The test is then marked as failed, but its own
    // checks after the call still run.
    QCOMPARE(run.Completions, 1);
    QVERIFY(run.Deleted);
    QVERIFY(run.CallbacksOnCreatorThread);
    QVERIFY(!run.HandOverAfterCompletion);
    QVERIFY(!run.HandOvers.isEmpty());
    // The log names the compiler by its real file name, and only once it was found.
    const QString found = compiler.isEmpty() ? QString()
                                             : "Found \"" + QFileInfo(compiler).fileName() +
                                                   "\" at: " + compiler + "\r";
    // For /usr/bin/makensis the first hand-over must be the start line followed by: Found
    // "makensis" at: /usr/bin/makensis. Lines added by the runner end in a carriage return, while
    // the compiler's own keep their line feed. An empty compiler argument means that no such line
    // may appear.
    QCOMPARE(run.HandOvers.first(), "Starting creation with NSIS\r" + found);
#ifndef Q_OS_WIN
    QVERIFY(!run.HandOvers.first().contains("makensis.exe"));
#endif
    // Every hand-over must begin with the complete previous one: text may be appended, but never
    // changed or taken back.
    for (qsizetype i = 1; i < run.HandOvers.size(); ++i)
        QVERIFY2(run.HandOvers[i].startsWith(run.HandOvers[i - 1]), qPrintable(QString::number(i)));
}

void TestNSISExecuter::goodScriptBuildsSetup()
{
    // The name has non-ASCII letters and a blank, so the path must survive both the encoding of
    // the script and its quoting.
    const QString setup = m_dir.filePath("Größe setup.exe");
    // The test program packs itself, a file that is sure to exist and needs no preparation.
    const TRun run = Run({"Unicode true", "OutFile " + Quoted(setup), "Section",
                          "File " + Quoted(QCoreApplication::applicationFilePath()),
                          "DetailPrint \"Größe\"", "SectionEnd"});
    CheckShape(run, m_makensis);
    QVERIFY2(run.Succeeded, qPrintable(run.Output()));
    QVERIFY(run.Output().endsWith("Done.\r"));
    // The compiler's own lines arrive unchanged, non-ASCII letters included.
    QVERIFY2(run.Output().contains("Output: " + Quoted(setup)), qPrintable(run.Output()));
    QVERIFY(QFileInfo(setup).size() > 0);
}

void TestNSISExecuter::scriptErrorReportsFailure()
{
    const TRun run = Run({"Unicode true", "OutFile " + Quoted(m_dir.filePath("bad.exe")), "Section",
                          "NoSuchCommand 1", "SectionEnd"});
    CheckShape(run, m_makensis);
    QVERIFY(!run.Succeeded);
    // makensis writes its error to standard error; it must still reach the window.
    QVERIFY2(run.Output().contains("Invalid command: \"NoSuchCommand\""), qPrintable(run.Output()));
    QVERIFY(run.Output().contains("Error in script"));
    QVERIFY(run.Output().contains("exit status 1"));
    QVERIFY(!QFile::exists(m_dir.filePath("bad.exe")));
}

void TestNSISExecuter::missingCompilerIsReported()
{
    // With PATH pointing to an empty directory the search finds nothing. The run must still hand
    // over its start line and complete once, so CheckShape applies here too, with an empty
    // compiler path.
    QTemporaryDir empty;
    const TestSupport::TPathOverride path(empty.path());
    const TRun run = Run({"Section", "SectionEnd"});
    CheckShape(run, "");
    QVERIFY(!run.Succeeded);
    QVERIFY2(run.Output().contains("could not be found"), qPrintable(run.Output()));
}

void TestNSISExecuter::compilerThatCannotStart()
{
    // The literal below is split after \x7f because a hex escape takes in all hex digits that
    // follow it, and the E of ELF is one.
    QTemporaryDir dir;
    // Executable, but no program the system can run.
    const QString fake = TestSupport::MakeFakeCompiler(dir.path(), "\x7f"
                                                                   "ELF garbage");
    const TestSupport::TPathOverride path(dir.path());
    const TRun run = Run({"Section", "SectionEnd"});
    // The file is found although it cannot run, so the log must still name it before the start
    // fails.
    CheckShape(run, fake);
    QVERIFY(!run.Succeeded);
    QVERIFY2(run.Output().contains("could not be started"), qPrintable(run.Output()));
}

void TestNSISExecuter::largeOutputArrivesWholeInPieces()
{
    // !warning prints while compiling: far more than one piece, and some lines with two-byte
    // letters so that pieces end inside a character.
    QStringList script{"Unicode true", "OutFile " + Quoted(m_dir.filePath("echo.exe"))};
    for (int i = 0; i < 3000; ++i)
        script << QStringLiteral("!warning \"line %1 %2\"").arg(i).arg(i % 3 ? "äöü" : "plain");
    script << "Section"
           << "SectionEnd";

    const TRun run = Run(script);
    CheckShape(run, m_makensis);
    QVERIFY(run.Succeeded);
    // Shows that the text really came bit by bit and was not held back until the end.
    QVERIFY(run.HandOvers.size() > 30);
    // A decoder that treated each piece on its own would put replacement characters where a letter
    // was cut.
    QVERIFY(!run.Output().contains(QChar::ReplacementCharacter));
    qsizetype at = 0;
    for (int i = 0; i < 3000; ++i) {
        at = run.Output().indexOf(QStringLiteral("line %1 %2").arg(i).arg(i % 3 ? "äöü" : "plain"),
                                  at);
        QVERIFY2(at >= 0, qPrintable(QString::number(i)));
    }
    for (qsizetype i = 1; i < run.HandOvers.size(); ++i) {
        // Measures only what this hand-over added, in UTF-8 bytes. A UTF-8 character has at most
        // four bytes, so up to three can be left over from the piece before: if the first byte of
        // "ä" ended that piece, this one may come to PieceSize + 1.
        const qsizetype piece =
            QStringView(run.HandOvers[i]).sliced(run.HandOvers[i - 1].size()).toUtf8().size();
        // A character cut at a piece's end is completed by the next piece.
        QVERIFY2(piece <= TNSISExecuter::PieceSize + 3, qPrintable(QString::number(piece)));
    }
}

void TestNSISExecuter::compilerThatNeverReadsItsInput_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("expected");

    // The exit status alone must decide: the script was never taken in, yet status 0 counts as
    // success.
    QTest::newRow("prints and exits at once")
        << QByteArray("#!/bin/sh\necho compiled\nexit 0\n") << true << "compiled\nDone.\r";
    // The last line goes to standard error and is expected straight after the last one from
    // standard output, so both streams have to arrive merged in the order of writing.
    QTest::newRow("prints a lot, then fails")
        << QByteArray("#!/bin/sh\ni=0\nwhile [ $i -lt 20000 ]; do echo \"out $i\"; i=$((i+1)); "
                      "done\necho last line >&2\nexit 3\n")
        << false << "out 19999\nlast line\n";
}

void TestNSISExecuter::compilerThatNeverReadsItsInput()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, succeeded);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString fake = TestSupport::MakeFakeCompiler(dir.path(), body);
    // The script has 200000 lines of 39 characters, about 7.8 million bytes, while a Linux pipe
    // takes 65536 by default. A runner that first wrote all its input and only then read output or
    // noticed the exit would hang or fail here.
    const TestSupport::TPathOverride path(dir.path());
    // Far more script than a pipe holds.
    const TRun run = Run(QStringList(200000, "; a comment line that nobody ever reads"));
    CheckShape(run, fake);
    QCOMPARE(run.Succeeded, succeeded);
    QVERIFY2(run.Output().contains(expected), qPrintable(run.Output().right(200)));
    if (!succeeded)
        QVERIFY(run.Output().contains("exit status 3"));
}

void TestNSISExecuter::stopEndsLongBuild()
{
    // Incompressible data keeps makensis busy compressing for a long while.
    const QString data = m_dir.filePath("random.bin");
    {
        // The extra block closes the file, and so flushes it, before the compiler reads it.
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < 96; ++i) {
            // fillRange counts 32-bit numbers, not bytes: the block of 1048576 bytes takes 262144
            // of them. 96 blocks make 96 MiB.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()),
                                                  block.size() / 4);
            QCOMPARE(file.write(block), block.size());
        }
    }
    const QString setup = m_dir.filePath("long.exe");
    // The first hand-over already asks for the stop and later ones ask again, so RequestStop has
    // to cope with repeated calls.
    const TRun run = Run({"Unicode true", "SetCompressor /SOLID lzma", "OutFile " + Quoted(setup),
                          "Section", "File " + Quoted(data), "SectionEnd"},
                         [](TNSISExecuter *runner, const QString &) { runner->RequestStop(); });
    CheckShape(run, m_makensis);
    QVERIFY(!run.Succeeded);
    QVERIFY2(run.Output().contains("cancelled"), qPrintable(run.Output()));
    QVERIFY(!QFile::exists(setup));
#ifdef Q_OS_LINUX
    // Run returns only after waiting for the runner's deletion. By then the compiler must be ended
    // and also waited for, as a zombie would still be counted.
    QCOMPARE(CompilerChildren(), 0);
#endif
}

void TestNSISExecuter::unfinishedSetupIsRemoved_data()
{
    QTest::addColumn<QByteArray>("older");    // the setup file before the build; empty: none
    QTest::addColumn<QByteArray>("compiler"); // a fake compiler's body; empty: the real one
    QTest::addColumn<bool>("stop");           // stop the run once the compiler says "ready"
    QTest::addColumn<QByteArray>("expected"); // the setup file afterwards; empty: none

    // The fakes get the setup file's path as $SETUP.
    const QByteArray writes = "printf 'cut off' > \"$SETUP\"\n";
    // Printed after the write in the rows that have one, so the stop is requested only when the
    // file has already changed.
    const QByteArray ready = "echo ready\n";
    // exec puts sleep in the place of the shell, so ending the compiler process ends the sleep too
    // and no child keeps the output pipe open. The full path is needed because PATH holds only the
    // test's directory.
    const QByteArray sleeps = "exec /bin/sleep 60\n";

    QTest::newRow("stopped while writing")
        << QByteArray() << "#!/bin/sh\n" + writes + ready + sleeps << true << QByteArray();
    // The older setup is already overwritten at the stop and cannot come back, so the damaged file
    // has to go.
    QTest::newRow("stopped while overwriting an older setup")
        << QByteArray("older setup") << "#!/bin/sh\n" + writes + ready + sleeps << true
        << QByteArray();
    // The counterpart: a stopped build that has not touched the file must leave the older setup in
    // place. Failure alone is no reason to remove it.
    QTest::newRow("stopped before writing")
        << QByteArray("older setup") << "#!/bin/sh\n" + ready + sleeps << true
        << QByteArray("older setup");
    QTest::newRow("failed after writing")
        << QByteArray("older setup") << "#!/bin/sh\n" + writes + "exit 3\n"
        << false << QByteArray();
    QTest::newRow("script error, real compiler")
        << QByteArray("older setup") << QByteArray() << false << QByteArray("older setup");
    QTest::newRow("succeeded") << QByteArray("older setup")
                               << QByteArray("#!/bin/sh\nprintf complete > \"$SETUP\"\nexit 0\n")
                               << false << QByteArray("complete");
}

void TestNSISExecuter::unfinishedSetupIsRemoved()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, compiler);
    QFETCH(bool, stop);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString setup = dir.filePath("Setup.exe");
    if (!older.isEmpty())
        TestSupport::MakeFile(setup, older);
    // Declared outside the if so that the override lasts until after Run; rows with the real
    // compiler leave it empty and PATH as it was.
    std::optional<TestSupport::TPathOverride> path;
    if (!compiler.isEmpty()) {
        // Replaces the placeholder in the fetched copy before the file is written, so the fake
        // contains the finished path and needs no environment variable.
        TestSupport::MakeFakeCompiler(dir.path(), compiler.replace("$SETUP", setup.toUtf8()));
        path.emplace(dir.path());
    }
    // The unknown command makes the real compiler fail before it writes a setup. The fakes never
    // read the script, so one script serves all rows.
    const TRun run = Run(
        {"Unicode true", "OutFile " + Quoted(setup), "Section", "NoSuchCommand 1", "SectionEnd"},
        [stop](TNSISExecuter *runner, const QString &output) {
            if (stop && output.contains("ready"))
                runner->RequestStop();
        },
        setup);
    QCOMPARE(run.Completions, 1);
    QVERIFY(!run.HandOverAfterCompletion);
    QCOMPARE(run.Succeeded, expected == "complete");

    QFile file(setup);
    // The message must be the very last output, which puts the removal after the compiler's end
    // and before completion.
    if (expected.isEmpty()) {
        QVERIFY(!file.exists());
        QVERIFY2(
            run.Output().endsWith("The incomplete setup file \"" + setup + "\" was removed.\r"),
            qPrintable(run.Output()));
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        QVERIFY(!run.Output().contains("removed"));
    }
}

QTEST_GUILESS_MAIN(TestNSISExecuter)
// Options after the script override what it sets: the same script gives a 64-bit setup in
// another file, and a failing script says why.
void TestNSISExecuter::compileNowBuildsAnotherTarget()
{
    const QString scripted = m_dir.filePath("scripted.exe");
    const QString other = m_dir.filePath("other folder/Größe 64.exe");
    // The folder is made beforehand, so the test does not rely on CompileNow or makensis to create
    // it.
    QDir().mkpath(QFileInfo(other).path());
    using ScriptLines::Quoted;
    // The using declaration above hides this file's own Quoted within the function, so the
    // ScriptLines one is called here and below.
    const QStringList script{"OutFile " + Quoted(scripted), "Section", "SectionEnd"};
    QString output;
    QVERIFY2(TNSISExecuter::CompileNow(script, {"-XTarget amd64-unicode"},
                                       {"-XOutFile " + Quoted(other)}, m_dir.path(), &output),
             qPrintable(output));
    QVERIFY(!QFile::exists(scripted));
    QFile setup(other);
    QVERIFY2(setup.open(QIODevice::ReadOnly), qPrintable(output));
    const QByteArray bytes = setup.readAll();
    // The PE header's machine field: AMD64.
    const quint32 header = qFromLittleEndian<quint32>(bytes.constData() + 0x3C);
    // In a PE file the four bytes at 0x3C give the offset of the header, which opens with a
    // four-byte signature; the machine field follows. With a header at 0xD8 it is read at 0xDC.
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + header + 4), quint16(0x8664));

    QVERIFY(
        !TNSISExecuter::CompileNow({"!error \"stopped by hand\""}, {}, {}, m_dir.path(), &output));
    QVERIFY2(output.contains("stopped by hand"), qPrintable(output));
}

#include "tst_nsisexecuter.moc"
