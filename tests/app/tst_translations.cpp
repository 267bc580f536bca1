/*
 * Tests how the interface language is chosen and whether the German catalogue is complete. Data
 * rows fix what the command line and LANG yield together, and an XML pass over the .ts source
 * collects untranslated messages. The remaining tests install catalogues on the application object
 * and read texts back through translate() or the tabs of a TfrmMain. Installed translators are
 * shared by the whole process, so a test that installs one takes it off again at its end;
 * otherwise a later test expecting English would see its texts.
 */
#include "app/translations.h"
#include "ui/mainForm.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void requestedLanguage_data();
    void requestedLanguage();
    void germanCatalogueIsComplete();
    void germanWindow();
    void unknownLanguageKeepsEnglish();
    void catalogueInLocaleFolder();

private:
    void RemoveTranslators();
};

void TestTranslations::requestedLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected");

    // LANG is French in both option rows, so a German result shows that the option wins over the
    // environment.
    QTest::newRow("--lang X") << QStringList{"k", "--lang", "de"} << "fr_FR.UTF-8"
                              << "de";
    QTest::newRow("--lang=X") << QStringList{"k", "--lang=de_DE"} << "fr_FR.UTF-8"
                              << "de_DE";
    QTest::newRow("LANG") << QStringList{"k", "project.nsi"} << "de_AT.UTF-8"
                          << "de_AT.UTF-8";
    QTest::newRow("nothing") << QStringList{"k"} << ""
                             << "";
    // An option with nothing after it falls back to LANG, here fr.
    QTest::newRow("--lang without value") << QStringList{"k", "--lang"} << "fr"
                                          << "fr";
}

void TestTranslations::requestedLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, lang);
    QFETCH(QString, expected);
    const QByteArray old = qgetenv("LANG");
    qputenv("LANG", lang.toUtf8());
    QCOMPARE(RequestedLanguage(arguments), expected);
    qputenv("LANG", old);
}

void TestTranslations::germanCatalogueIsComplete()
{
    QFile file(KELDO_TS_FILE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int messages = 0;
    QStringList unfinished;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
            ++messages;
        } else if (xml.name() == u"translation") {
            // A finished entry holding only white space counts as open too. IncludeChildElements
            // gathers text from nested elements, which the default mode would report as an error.
            const bool open = xml.attributes().value("type") == u"unfinished";
            if (open ||
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty())
                unfinished << source;
        }
    }
    QVERIFY(!xml.hasError());
    // A file without messages would leave the unfinished list empty and pass, hence a floor on the
    // count.
    QVERIFY(messages > 40);
    QVERIFY2(unfinished.isEmpty(), qPrintable(unfinished.join('\n')));
}

void TestTranslations::RemoveTranslators()
{
    // findChildren returns a list of its own, so deleting children inside the loop does not
    // disturb the iteration.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestTranslations::germanWindow()
{
    QVERIFY(InstallTranslations(*qApp, "de_DE.UTF-8"));
    QCOMPARE(QCoreApplication::translate("mainform", "Loading...", "mainform.rsloading"),
             "Wird geladen...");
    TfrmMain window;
    auto *tabs = window.findChild<QTabBar *>("tbMain");
    QCOMPARE(tabs->tabText(0), "Willkommen");
    QCOMPARE(tabs->tabText(1), "Allgemein");
    QCOMPARE(tabs->tabText(tabs->count() - 1), "Abschluss");
    window.show();
    QVERIFY(window.grab().save(QDir::temp().filePath("keldo_german.png")));
    RemoveTranslators();
}

void TestTranslations::unknownLanguageKeepsEnglish()
{
    QVERIFY(!InstallTranslations(*qApp, "xx_YY"));
    QVERIFY(!InstallTranslations(*qApp, ""));
    TfrmMain window;
    QCOMPARE(window.findChild<QTabBar *>("tbMain")->tabText(0), "Welcome");
}

void TestTranslations::catalogueInLocaleFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/locale";
    const QString copy = folder + "/keldocreator_nl.qm";
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(copy);
    // German content under the Dutch name: German text after asking for nl shows that this copy
    // was loaded.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/languages/keldocreator_de.qm",
                        copy));
    // The result is kept and checked only after the clean-up, because a failing QVERIFY leaves the
    // function at once.
    const bool found = InstallTranslations(*qApp, "nl");
    QFile::remove(copy);
    QDir().rmdir(folder);
    QVERIFY(found);
    QCOMPARE(QCoreApplication::translate("mainform", "Finish"), "Abschluss");
    RemoveTranslators();
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
