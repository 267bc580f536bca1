// The program itself, started as a user would.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The first two tests start the program as a child process; the third only reads the manifest
// file, so it runs on other systems than Windows too. The window test inherits its platform from
// the environment, which must offer one that can paint.
class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void missingTemplateIsReported();
    void quitsAfterFirstPaintWhenAsked();
    void windowsManifest();
};

void TestStart::missingTemplateIsReported()
{
    // A copy of the program without its nsislib folder beside it.
    QTemporaryDir dir;
    const QString program = dir.filePath("keldocreator");
    // QFile::copy takes the permissions along, so the copy can be run.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/keldocreator", program));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {});
    QVERIFY(process.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    QCOMPARE(process.exitCode(), 1);
    // The path must be the one beside the copy, which shows that the program looks for its
    // template by its own location and not by the working directory.
    QVERIFY2(output.contains(dir.filePath("nsislib/kdobase.nsi")), qPrintable(output));
    QVERIFY2(output.contains("No such file"), qPrintable(output));
}

void TestStart::quitsAfterFirstPaintWhenAsked()
{
    // Start-up timing waits for the program to end by itself once its window is up.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELDO_EXIT_AFTER_FIRST_PAINT", "1");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/keldocreator", {});
    // If the program ignored the variable, its window would stay open and this would fail after 30
    // seconds.
    QVERIFY(process.waitForFinished(30000));
    // An exit code means nothing after a crash, so the exit status is checked first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TestStart::windowsManifest()
{
    // Windows builds embed this manifest; it must be well-formed and say what Windows reads.
    QFile file(KELDO_MANIFEST);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList supported;
    QString level, uiAccess, dpiAware, commonControls;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A missing attribute gives an empty string, which then fails the comparisons below.
        const auto attribute = [&](const char *name) {
            return xml.attributes().value(QLatin1String(name)).toString();
        };
        // name() leaves out the namespace prefix, so elements match however the manifest writes
        // them. An assemblyIdentity can also describe the program itself, so only the one named
        // Common-Controls supplies the version.
        if (xml.name() == u"supportedOS")
            supported << attribute("Id");
        else if (xml.name() == u"requestedExecutionLevel") {
            level = attribute("level");
            uiAccess = attribute("uiAccess");
        } else if (xml.name() == u"dpiAware")
            dpiAware = xml.readElementText();
        else if (xml.name() == u"assemblyIdentity" &&
                 attribute("name") == "Microsoft.Windows.Common-Controls")
            commonControls = attribute("version");
    }
    // Malformed XML also ends the loop, so the error is checked before the values, which may be
    // incomplete by then.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The program runs with the rights of whoever starts it, without a prompt for higher ones.
    QCOMPARE(level, "asInvoker");
    QCOMPARE(uiAccess, "false");
    // This value asks for scaling per monitor where Windows supports it and for system-wide
    // scaling elsewhere.
    QCOMPARE(dpiAware, "True/PM");
    QCOMPARE(commonControls, "6.0.0.0");
    // The lists are compared as a whole, so an added, missing or reordered entry fails.
    QCOMPARE(supported, (QStringList{"{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                                     "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                                     "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                                     "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                                     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}));
}

QTEST_GUILESS_MAIN(TestStart)
#include "tst_start.moc"
