// The folder scan on the real file system: the order a file manager shows, the installation
// folders that keep the tree, and a stop asked for through the progress.

#include "model/FolderScan.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Each found file as "source below the root|installation folder".
QStringList Listed(const TInstallFiles &found, const QString &root)
{
    const QString prefix = QDir::toNativeSeparators(root + u'/');
    QStringList lines;
    for (const TInstallFileRef &file : found)
        lines << file->SourceFile.mid(prefix.size()).replace(u'\\', u'/') + u'|' + file->InstallDir;
    return lines;
}

// The names as the collator of the locale orders them, in numeric mode and blind to case,
// names it finds equal by their code units.
QStringList CollatorOrder(QStringList names, const QLocale &locale)
{
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        const int compared = collator.compare(a, b);
        return compared != 0 ? compared < 0 : a < b;
    });
    return names;
}

// Names of characters that collators set apart in odd ways: every case, digits, punctuation,
// letters that some languages join into one or move elsewhere.
QStringList GeneratedNames()
{
    const QString alphabet = QStringLiteral("aAbBcChHiIjsSzZyYvw0179 -._~$'(");
    QStringList names;
    quint32 seed = 12345;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int i = 0; i < 600; ++i) {
        QString name;
        for (quint32 length = 1 + next(7); length > 0; --length)
            name += alphabet[next(quint32(alphabet.size()))];
        names << name;
    }
    names.removeDuplicates();
    return names;
}

} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT

private slots:
    void treeInFileManagerOrder();
    void progressCountsAndStops_data();
    void progressCountsAndStops();
    void singleFilesGoToTheInstallationFolder();
    void namesInTheCollatorsOrder_data();
    void namesInTheCollatorsOrder();
    void oddEntriesOnDisk();
};

void TestFolderScan::treeInFileManagerOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath("tree");
    for (const char *path : {"file10.txt", "file2.txt", "Data/b.txt", "Data/c.txt", "apps/x/y.dll",
                             "apps/a.exe", "README", "Empty/"}) {
        if (QString(path).endsWith('/'))
            QDir().mkpath(root + '/' + path);
        else
            Touch(root + '/' + path);
    }

    TFolderScan scan;
    // A trailing separator names the same folder.
    QVERIFY(scan.AddFolder(root + '/'));
    QVERIFY(!scan.Stopped());
    // A folder's files before its sub-folders, names in numeric and letter-case-blind order,
    // sub-folders installed below $INSTDIR with backslashes.
    QCOMPARE(Listed(scan.Found(), root),
             (QStringList{"file2.txt|$INSTDIR", "file10.txt|$INSTDIR", "README|$INSTDIR",
                          "apps/a.exe|$INSTDIR\\apps", "apps/x/y.dll|$INSTDIR\\apps\\x",
                          "Data/b.txt|$INSTDIR\\Data", "Data/c.txt|$INSTDIR\\Data"}));
    // The records of one folder share its installation folder text.
    QVERIFY(scan.Found().Items(5)->InstallDir.isSharedWith(scan.Found().Items(6)->InstallDir));
}

void TestFolderScan::progressCountsAndStops_data()
{
    QTest::addColumn<int>("stopAt");              // the call that answers false; 0: none does
    QTest::addColumn<int>("calls");               // how often the progress is asked
    QTest::addColumn<int>("found");               // files found when the scan ends
    QTest::addColumn<QList<qsizetype>>("counts"); // what each call was told

    // Folders in scan order: root (1 file), a (2 files), a/deep (1 file), b (1 file).
    QTest::newRow("to the end") << 0 << 4 << 5 << QList<qsizetype>{0, 1, 3, 4};
    QTest::newRow("stopped at once") << 1 << 1 << 0 << QList<qsizetype>{0};
    QTest::newRow("stopped in a sub-folder") << 3 << 3 << 3 << QList<qsizetype>{0, 1, 3};
}

void TestFolderScan::progressCountsAndStops()
{
    QFETCH(int, stopAt);
    QFETCH(int, calls);
    QFETCH(int, found);
    QFETCH(QList<qsizetype>, counts);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *path : {"top.txt", "a/1.txt", "a/2.txt", "a/deep/3.txt", "b/4.txt"})
        Touch(dir.filePath(path));

    QList<qsizetype> told;
    TFolderScan scan([&](qsizetype count) {
        told << count;
        return told.size() != stopAt;
    });
    QCOMPARE(scan.AddFolder(dir.path()), stopAt == 0);
    QCOMPARE(scan.Stopped(), stopAt != 0);
    QCOMPARE(told.size(), calls);
    QCOMPARE(told, counts);
    QCOMPARE(scan.Found().Count(), qsizetype(found));
    // A stopped scan takes no further folder.
    if (stopAt != 0) {
        QVERIFY(!scan.AddFolder(dir.filePath("b")));
        QCOMPARE(told.size(), calls);
    }
}

void TestFolderScan::singleFilesGoToTheInstallationFolder()
{
    TFolderScan scan;
    scan.AddFile("/data/app/tool.exe");
    scan.AddFile("relative/readme.txt");
    QCOMPARE(scan.Found().Count(), 2);
    QCOMPARE(scan.Found().Items(0)->SourceFile, QDir::toNativeSeparators("/data/app/tool.exe"));
    QCOMPARE(scan.Found().Items(1)->SourceFile, QDir::toNativeSeparators("relative/readme.txt"));
    QCOMPARE(scan.Found().Items(1)->InstallDir, "$INSTDIR");
}

void TestFolderScan::namesInTheCollatorsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("ownKeys"); // whether ASCII names are ordered without the collator;
                                      // -1: either

    // English stands in for the C locale.
    QTest::newRow("C") << "C" << 1;
    QTest::newRow("English") << "en_US" << 1;
    QTest::newRow("German") << "de_DE" << 1;
    QTest::newRow("French") << "fr_FR" << 1;
    // Dotless and dotted i are letters of their own.
    QTest::newRow("Turkish") << "tr_TR" << -1;
    // Z comes before T.
    QTest::newRow("Estonian") << "et_EE" << -1;
    QTest::newRow("Swedish") << "sv_SE" << -1;
    QTest::newRow("Japanese") << "ja_JP" << -1;
    // Letters joined into one: "aa" after z, "ch" after h, "cs" after c.
    QTest::newRow("Danish") << "da_DK" << 0;
    QTest::newRow("Czech") << "cs_CZ" << 0;
    QTest::newRow("Hungarian") << "hu_HU" << 0;
}

// Names of plain ASCII characters are ordered by keys of their own where those give the
// collator's order; whichever way, the order must be the collator's.
void TestFolderScan::namesInTheCollatorsOrder()
{
    QFETCH(QString, locale);
    QFETCH(int, ownKeys);

    TNameOrder order{QLocale(locale)};
    if (ownKeys >= 0)
        QCOMPARE(order.OrdersPlainNames(), ownKeys == 1);

    const QStringList table{"file10.txt",
                            "file2.txt",
                            "File2.txt",
                            "file02.txt",
                            "file002.txt",
                            "FILE2.TXT",
                            "a b",
                            "a-b",
                            "a_b",
                            "a.b",
                            "a~b",
                            "ab",
                            "AB",
                            "Ab",
                            "aB",
                            "read me",
                            "readme",
                            "README.md",
                            "Readme.txt",
                            "~tmp",
                            "#1",
                            "$x",
                            "%a",
                            "&b",
                            "'q",
                            "(1)",
                            "[1]",
                            "{1}",
                            "@at",
                            "^c",
                            "`g",
                            "+p",
                            "=e",
                            "<l",
                            ">g",
                            "|p",
                            "!e",
                            "\"q",
                            ";s",
                            ",c",
                            "back\\slash",
                            "aa",
                            "Aa",
                            "ch",
                            "ci",
                            "cs",
                            "ct",
                            "dz",
                            "ly",
                            "ny",
                            "sz",
                            "ll",
                            "lm",
                            "Ia",
                            "ib",
                            "ia",
                            "Ib",
                            "y",
                            "i",
                            "j",
                            "v",
                            "w",
                            "z",
                            "t",
                            "v1.10.0",
                            "v1.9.12",
                            "0",
                            "00",
                            "000001",
                            "1",
                            "a7",
                            "a007",
                            "A07",
                            "item1-2.dat",
                            "item1-10.dat",
                            "73",
                            "74",
                            "10233",
                            "10234",
                            "1042489",
                            "1042490",
                            "10000000",
                            "10000001",
                            "10000010",
                            "99999999999",
                            "x" + QString(254, u'9'),
                            "x" + QString(255, u'9'),
                            "x1" + QString(254, u'0'),
                            "y" + QString(253, u'0') + "1",
                            "y" + QString(300, u'0') + "2",
                            ".hidden",
                            ".Hidden",
                            "..dots",
                            "trailing.",
                            " leading"};
    for (const QStringList &names : {table, GeneratedNames()}) {
        const QList<QStringView> views(names.cbegin(), names.cend());
        QStringList ordered;
        for (const qsizetype at : order.Order(views))
            ordered << names[at];
        QCOMPARE(ordered, CollatorOrder(names, QLocale(locale)));
    }

    // A name of other characters leaves the whole list to the collator.
    const QStringList mixed{"cafe10", "Café", "cafe2", "caff", "CAFE", "Ärger", "zebra", "Arg"};
    const QList<QStringView> views(mixed.cbegin(), mixed.cend());
    QStringList ordered;
    for (const qsizetype at : order.Order(views))
        ordered << mixed[at];
    QCOMPARE(ordered, CollatorOrder(mixed, QLocale(locale)));
}

// What the file system holds besides plain files and folders, and names that are not plain.
void TestFolderScan::oddEntriesOnDisk()
{
#ifndef Q_OS_LINUX
    QSKIP("pipes and names that are no valid UTF-8 are made the POSIX way");
#else
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath("tree");
    for (const char *path : {"plain/file10.txt",  "plain/file9.txt",
                             "plain/file009.txt", "plain/File9.txt",
                             "plain/.hidden",     "plain/a b.txt",
                             "plain/a.b.txt",     "plain/a_b.txt",
                             "plain/ab.txt",      "plain/AB.txt",
                             "unicode/café.txt",  "unicode/cafe.txt",
                             "unicode/Cafe2.txt", "unicode/cafe10.txt",
                             "unicode/Ärger.txt", "unicode/zebra.txt",
                             "unicode/日本.txt",  "unicode/\uFEFFmarked.txt",
                             ".hiddendir/x.txt",  "Sub10/s.txt",
                             "sub9/s.txt",        "top.txt"})
        Touch(root + '/' + QString::fromUtf8(path));
    const QByteArray native = QFile::encodeName(root);
    // QTemporaryDir does not see them either.
    const auto removeBad = qScopeGuard([&native] {
        unlink(QByteArray(native + "/unicode/bad\xff.txt").constData());
        unlink(QByteArray(native + "/bad\xff/inside.txt").constData());
        rmdir(QByteArray(native + "/bad\xff").constData());
    });
    const auto makeFile = [](const QByteArray &path) {
        const int file = open(path.constData(), O_CREAT | O_WRONLY, 0644);
        return file >= 0 && close(file) == 0;
    };
    QVERIFY(makeFile(native + QByteArray("/unicode/bad\xff.txt")));
    QVERIFY(mkdir(QByteArray(native + "/bad\xff").constData(), 0755) == 0);
    QVERIFY(makeFile(native + QByteArray("/bad\xff/inside.txt")));
    QVERIFY(mkfifo(QByteArray(native + "/pipe").constData(), 0644) == 0);
    QVERIFY(QFile::link("plain", root + "/to-folder"));
    QVERIFY(QFile::link("plain/ab.txt", root + "/to-file"));
    QVERIFY(QFile::link("nowhere", root + "/broken"));

    TFolderScan scan;
    QVERIFY(scan.AddFolder(root));
    // Links to files, broken links and pipes are files; a link to a folder is not followed;
    // hidden entries count; a name that is no UTF-8 is passed over, a folder of one with
    // everything in it. Names the collator finds equal follow their code units.
    QCOMPARE(Listed(scan.Found(), root), (QStringList{"broken|$INSTDIR",
                                                      "pipe|$INSTDIR",
                                                      "to-file|$INSTDIR",
                                                      "top.txt|$INSTDIR",
                                                      ".hiddendir/x.txt|$INSTDIR\\.hiddendir",
                                                      "plain/.hidden|$INSTDIR\\plain",
                                                      "plain/a b.txt|$INSTDIR\\plain",
                                                      "plain/a_b.txt|$INSTDIR\\plain",
                                                      "plain/a.b.txt|$INSTDIR\\plain",
                                                      "plain/AB.txt|$INSTDIR\\plain",
                                                      "plain/ab.txt|$INSTDIR\\plain",
                                                      "plain/File9.txt|$INSTDIR\\plain",
                                                      "plain/file009.txt|$INSTDIR\\plain",
                                                      "plain/file9.txt|$INSTDIR\\plain",
                                                      "plain/file10.txt|$INSTDIR\\plain",
                                                      "sub9/s.txt|$INSTDIR\\sub9",
                                                      "Sub10/s.txt|$INSTDIR\\Sub10",
                                                      "unicode/Ärger.txt|$INSTDIR\\unicode",
                                                      "unicode/cafe.txt|$INSTDIR\\unicode",
                                                      "unicode/café.txt|$INSTDIR\\unicode",
                                                      "unicode/Cafe2.txt|$INSTDIR\\unicode",
                                                      "unicode/cafe10.txt|$INSTDIR\\unicode",
                                                      "unicode/\uFEFFmarked.txt|$INSTDIR\\unicode",
                                                      "unicode/zebra.txt|$INSTDIR\\unicode",
                                                      "unicode/日本.txt|$INSTDIR\\unicode"}));
#endif
}

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folderscan.moc"
