#pragma once

// How every figure is taken and shown: each operation runs once a round, the compared ones in an
// order that turns from round to round, and a figure is the median of its rounds with their
// range beside it.

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <functional>

template<typename Work> double Seconds(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Prints "name median unit [min–max]".
void PrintFigure(const char *name, const QList<double> &values, const char *unit);

// Runs each operation once a round, starting every round one operation further on (A B, B A, …),
// so that neither a warm cache nor a slow spell of the machine always favours the same one.
// Each operation returns its own measure; the results come back in the order the operations
// were given, one list per operation.
QList<QList<double>> RotatedRounds(int rounds, const QList<std::function<double()>> &operations);

// Round by round: numerators[i] / denominators[i]. Pairing the rounds keeps a slow spell,
// which hits both members of a round, out of the ratio.
QList<double> Ratios(const QList<double> &numerators, const QList<double> &denominators);
QList<double> Sums(const QList<double> &first, const QList<double> &second);

// Resident memory of this process once the allocator has handed its free pages back.
qint64 TrimmedResidentBytes();

// Runs this program again with the arguments, in a fresh process, and returns its standard
// output; the run must succeed.
QByteArray RunChild(const QStringList &arguments);
// The child's answer: numbers separated by blanks, as many as expected.
QList<double> ChildFigures(const QStringList &arguments, qsizetype count);
