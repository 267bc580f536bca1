// The folder scan on the real file system: the order a file manager shows, the installation
// folders that keep the tree, and a stop asked for through the progress.

#include "model/FolderScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Each found file as "source below the root|installation folder".
QStringList Listed(const std::vector<TInstallFileRef> &found, const QString &root)
{
    const QString prefix = QDir::toNativeSeparators(root + u'/');
    QStringList lines;
    for (const TInstallFileRef &file : found)
        lines << file->SourceFile.mid(prefix.size()).replace(u'\\', u'/') + u'|' + file->InstallDir;
    return lines;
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
    QVERIFY(scan.Found()[5]->InstallDir.isSharedWith(scan.Found()[6]->InstallDir));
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
    QCOMPARE(qsizetype(scan.Found().size()), qsizetype(found));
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
    QCOMPARE(scan.Found().size(), size_t(2));
    QCOMPARE(scan.Found()[0]->SourceFile, QDir::toNativeSeparators("/data/app/tool.exe"));
    QCOMPARE(scan.Found()[1]->SourceFile, QDir::toNativeSeparators("relative/readme.txt"));
    QCOMPARE(scan.Found()[1]->InstallDir, "$INSTDIR");
}

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folderscan.moc"
