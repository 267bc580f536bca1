// The whole test of a setup in a throwaway wine prefix beside the least any such test does:
// running the setup and its uninstaller in a prefix that is ready. The setup is examples/hello
// built for amd64. The template prefix is the one the wine-gated test keeps in
// <temp>/keldo-sandbox-test-cache; the first run makes it, which takes wine a minute or so.

#include "BenchSections.h"
#include "BenchSupport.h"

#include "sandbox/SetupTest.h"
#include "sandbox/WinePrefix.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString BuildHello(const QString &folder)
{
    QDirIterator it(KELDO_EXAMPLE_DIR, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + from.mid(QString(KELDO_EXAMPLE_DIR).size());
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
    const QString setup = folder + "/hello-setup.exe";
    QProcess makensis;
    makensis.setWorkingDirectory(folder);
    makensis.start("makensis", {"-V1", "-XTarget amd64-unicode",
                                "-DKELDO_CREATORDIR=" + QCoreApplication::applicationDirPath(),
                                "-DKELDO_OUTFILE=" + setup, folder + "/hello.nsi"});
    if (!makensis.waitForFinished(120000) || makensis.exitCode() != 0)
        qFatal("makensis could not build examples/hello");
    return setup;
}

// `wine program arguments...` in the prefix, waited for.
void RunWine(const TWinePrefix &prefix, const QStringList &arguments)
{
    QProcess wine;
    wine.setProcessEnvironment(prefix.Environment(false));
    wine.setStandardOutputFile(QProcess::nullDevice());
    wine.setStandardErrorFile(QProcess::nullDevice());
    wine.start(prefix.Tools().Wine, arguments);
    if (!wine.waitForFinished(120000) || wine.exitCode() != 0)
        qFatal("wine %s failed", qPrintable(arguments.join(' ')));
}

} // namespace

void BenchSandbox()
{
    const QString cache = QDir::tempPath() + "/keldo-sandbox-test-cache";
    const TSetupTestAvailability availability = ProbeSetupTestAvailability(cache);
    if (!availability.Runs64Bit) {
        std::printf("sandbox_test_ratio skipped: %s\n", qPrintable(availability.Reason));
        return;
    }
    QTemporaryDir work;
    const QString setup = BuildHello(work.filePath("hello"));
    TSetupTestOptions options;
    options.SetupFile = setup;
    options.CacheFolder = cache;
    const TWineTools tools = LocateWine();
    const std::optional<TWineTemplate> model = CachedTemplate(cache, tools);
    if (!model)
        qFatal("no template in %s", qPrintable(cache));

    const auto fullTest = [&] {
        TSetupTestReport report;
        const double seconds = Seconds([&] { report = RunSetupTest(options); });
        if (!report.Clean)
            qFatal("the test of examples/hello is not clean:\n%s", qPrintable(report.Text()));
        return seconds;
    };
    const auto bareRuns = [&] {
        QTemporaryDir run(cache + "/bench-XXXXXX");
        QDir().mkpath(run.filePath("home"));
        const TWinePrefix prefix(tools, run.filePath("prefix"), run.filePath("home"));
        QString error;
        if (!CopyTemplate(*model, prefix.Folder(), true, &error))
            qFatal("%s", qPrintable(error));
        QDir().mkpath(prefix.HostPath("C:\\keldo-test"));
        QFile::copy(setup, prefix.HostPath("C:\\keldo-test\\setup.exe"));
        const double seconds = Seconds([&] {
            RunWine(prefix, {"C:\\keldo-test\\setup.exe", "/S"});
            RunWine(prefix,
                    {"C:\\Program Files\\Hello KeldoCreator\\Hello KeldoCreator_uninstall.exe",
                     "/S", "_?=C:\\Program", "Files\\Hello", "KeldoCreator"});
        });
        prefix.EndAll();
        return seconds;
    };
    fullTest(); // the first one after the template was made pays for cold caches
    const QList<QList<double>> rounds = RotatedRounds(5, {fullTest, bareRuns});
    PrintFigure("sandbox_test", rounds[0], "s");
    PrintFigure("sandbox_bare", rounds[1], "s");
    PrintFigure("sandbox_test_ratio", Ratios(rounds[0], rounds[1]), "x");
}
