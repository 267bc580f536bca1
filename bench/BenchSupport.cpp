/*
 * Runs measured operations in rounds, pairs their results and prints medians. RotatedRounds keeps
 * one list per operation with entry i from round i, and Ratios and Sums rely on that pairing, so
 * the lists must stay in round order. ChildFigures parses what RunChild brings back from a second
 * run of this same program. A failed child or a figure without rounds ends the process through
 * qFatal.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Sorts a copy, since the caller's list must keep its round order. The list must not be empty; an
// even count averages the middle two, so 1, 2, 3, 4 gives 2.5.
double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

void PrintFigure(const char *name, const QList<double> &values, const char *unit)
{
    if (values.isEmpty())
        qFatal("no rounds for %s", name);
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    std::printf("%s %.4g %s [%.4g–%.4g]\n", name, Median(values), unit, *min, *max);
    // qFatal aborts, which can lose buffered output, so a finished figure is flushed at once.
    std::fflush(stdout);
}

QList<QList<double>> RotatedRounds(int rounds, const QList<std::function<double()>> &operations)
{
    const qsizetype count = operations.size();
    QList<QList<double>> results(count);
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype step = 0; step < count; ++step) {
            // With two operations, round 0 runs 0, 1 and round 1 runs 1, 0.
            const qsizetype index = (round + step) % count;
            results[index] << operations[index]();
        }
    }
    return results;
}

QList<double> Ratios(const QList<double> &numerators, const QList<double> &denominators)
{
    // Needs a denominator for each numerator. 2, 6, 4 over 1, 3, 4 gives 2, 2, 1 with median 2,
    // while the medians' own ratio would be 4 / 3.
    QList<double> ratios;
    for (qsizetype i = 0; i < numerators.size(); ++i)
        ratios << numerators[i] / denominators[i];
    return ratios;
}

QList<double> Sums(const QList<double> &first, const QList<double> &second)
{
    QList<double> sums;
    for (qsizetype i = 0; i < first.size(); ++i)
        sums << first[i] + second[i];
    return sums;
}

qint64 TrimmedResidentBytes()
{
    // Freed memory that the allocator still holds would otherwise count as resident.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    // "size resident shared …", in pages.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    bool ok = fields.size() > 1;
    const qint64 pages = ok ? fields[1].toLongLong(&ok) : 0;
    if (!ok)
        qFatal("unexpected /proc/self/statm");
    return pages * sysconf(_SC_PAGESIZE);
}

QByteArray RunChild(const QStringList &arguments)
{
    QProcess child;
    // The child's error messages pass straight through and stay out of the answer on standard
    // output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("the child run %s failed", qPrintable(arguments.join(u' ')));
    return child.readAllStandardOutput();
}

QList<double> ChildFigures(const QStringList &arguments, qsizetype count)
{
    // Drops the closing line feed. An empty answer still gives one empty word, which then fails as
    // a number.
    const QList<QByteArray> words = RunChild(arguments).simplified().split(' ');
    QList<double> figures;
    for (const QByteArray &word : words) {
        bool ok = false;
        figures << word.toDouble(&ok);
        if (!ok)
            qFatal("the child run %s answered %s", qPrintable(arguments.join(u' ')),
                   word.constData());
    }
    if (figures.size() != count)
        qFatal("the child run %s gave %lld figures", qPrintable(arguments.join(u' ')),
               qlonglong(figures.size()));
    return figures;
}
