// The program itself, started as a user would.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void missingTemplateIsReported();
};

void TestStart::missingTemplateIsReported()
{
    // A copy of the program without its nsislib folder beside it.
    QTemporaryDir dir;
    const QString program = dir.filePath("keldocreator");
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/keldocreator", program));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {});
    QVERIFY(process.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(output.contains(dir.filePath("nsislib/kdobase.nsi")), qPrintable(output));
    QVERIFY2(output.contains("No such file"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestStart)
#include "tst_start.moc"
