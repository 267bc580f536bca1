// Speed and memory figures, one line each: "name median unit [min–max]", the median and range
// over rounds whose order turns. Ratios set the program's work beside the least any
// implementation must do on the same input. Run it from the build tree:
//   build/bin/keldo_bench [section-filter]

#include "BenchSections.h"
#include "BenchSupport.h"

#include <QApplication>

#include <sys/resource.h>

#include <functional>

int main(int argc, char **argv)
{
    // The windows are measured as real ones; no screen is needed for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--child")
        return RunChildPart(arguments.mid(2));
    const QString filter = arguments.value(1);

    const QList<std::pair<QString, std::function<void()>>> sections{
        {"build", BenchBuild},       {"large", BenchLarge},         {"scaling", BenchScaling},
        {"window", BenchWindowLoad}, {"memory", BenchWindowMemory}, {"output", BenchOutputView},
        {"startup", BenchStartup},   {"import", BenchImport},       {"sandbox", BenchSandbox}};
    for (const auto &[name, run] : sections) {
        if (filter.isEmpty() || name.contains(filter))
            run();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    PrintFigure("peak_memory", {usage.ru_maxrss / 1024.0}, "MiB");
    return 0;
}
