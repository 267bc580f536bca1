#include "registry_entries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void newEntryApplied();
    void newEntryCancelled();
    void storedEntryEdited();
    void deleteEntries();
    void defaultEntriesOnlyForYes_data();
    void defaultEntriesOnlyForYes();
    void handWrittenValuesKept();
    void lookAtIt();

private:
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    QListWidget *List() { return Find<QListWidget>("lbRegistryEntries"); }
    void Click(const char *name) { Find<QPushButton>(name)->click(); }
    void LoadTwo();

    TfrmRegistry *m_page = nullptr;
};

void TestRegistry::init()
{
    m_page = new TfrmRegistry(nullptr);
    m_page->resize(900, 560);
}

void TestRegistry::cleanup()
{
    delete m_page;
}

void TestRegistry::LoadTwo()
{
    m_page->SetInstallData({StepId::REGISTRY,
                            {std::make_shared<TNameValueList>(
                                 QStringList{"ROOT=HKEY_CURRENT_USER", "KEY=Software\\A",
                                             "NAME=one", "DATATYPE=DWORD", "VALUE=1", "NEW=NO"}),
                             std::make_shared<TNameValueList>(QStringList{
                                 "ROOT=HKEY_LOCAL_MACHINE", "KEY=Software\\B", "NAME=two",
                                 "DATATYPE=String", "VALUE=x", "NEW=NO"})}});
}

void TestRegistry::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Registry entries");
    QVERIFY(Find<QCheckBox>("cbGenerateDefaultEntries")->isChecked());
    QVERIFY(!Find<QComboBox>("cbRoot")->isEnabled());
    QVERIFY(Find<QLineEdit>("edValue")->isEnabled());
    QCOMPARE(Find<QComboBox>("cbRoot")->count(), 8);
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "String");
    QCOMPARE(m_page->GetValues().Lines(), QStringList{"REG_CREATE_DEFAULT=YES"});
}

void TestRegistry::newEntryApplied()
{
    Click("btnNewEntry");
    QVERIFY(Find<QComboBox>("cbRoot")->isEnabled());
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), "HKEY_LOCAL_MACHINE");
    QCOMPARE(List()->count(), 0);
    Click("btnApply");
    QCOMPARE(List()->count(), 1);
    QCOMPARE(List()->item(0)->text(), "HKEY_LOCAL_MACHINE\\\\");
    QCOMPARE(List()->currentRow(), 0);
    QVERIFY(List()->item(0)->isSelected());
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ListData()[0]->Lines(),
             (QStringList{"ROOT=HKEY_LOCAL_MACHINE", "KEY=", "NAME=", "DATATYPE=String",
                          "VALUE=", "NEW=NO"}));
    // A further Apply updates the same, now stored, entry.
    Find<QLineEdit>("leName")->setText("Version");
    Find<QComboBox>("cbDataType")->setCurrentText("Float");
    Click("btnApply");
    QCOMPARE(m_page->ListData().size(), 1);
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), "Float");
    QCOMPARE(List()->item(0)->text(), "HKEY_LOCAL_MACHINE\\\\Version");
}

void TestRegistry::newEntryCancelled()
{
    LoadTwo();
    Click("btnNewEntry");
    Find<QLineEdit>("leKey")->setText("typed");
    Click("btnCancel");
    QCOMPARE(List()->count(), 2);
    QCOMPARE(m_page->ListData().size(), 2);
    QVERIFY(!m_page->CurrentEntry());
    QVERIFY(!Find<QLineEdit>("leKey")->isEnabled());
    QVERIFY(!Find<QLineEdit>("edValue")->isEnabled());
}

void TestRegistry::storedEntryEdited()
{
    LoadTwo();
    List()->setCurrentRow(1);
    QCOMPARE(Find<QLineEdit>("leKey")->text(), "Software\\B");
    Find<QLineEdit>("leKey")->setText("Changed");
    Click("btnCancel");
    QCOMPARE(Find<QLineEdit>("leKey")->text(), "Software\\B");

    const TNameValueListRef stored = m_page->ListData()[1];
    Find<QLineEdit>("leName")->setText("renamed");
    Click("btnApply");
    QCOMPARE(List()->count(), 2);
    QCOMPARE(List()->item(1)->text(), "HKEY_LOCAL_MACHINE\\Software\\B\\renamed");
    QCOMPARE(m_page->ListData()[1], stored); // changed in place
    QCOMPARE(stored->Value(Key::NAME), "renamed");
}

void TestRegistry::deleteEntries()
{
    LoadTwo();
    m_page->miDeleteEntryClick(); // nothing selected
    QCOMPARE(List()->count(), 2);
    List()->setCurrentRow(0);
    m_page->miDeleteEntryClick();
    QCOMPARE(List()->count(), 1);
    QCOMPARE(m_page->ListData()[0]->Value(Key::NAME), "two");
    List()->setCurrentRow(0);
    m_page->miDeleteEntryClick();
    QCOMPARE(List()->count(), 0);
    QVERIFY(m_page->ListData().isEmpty());
    QVERIFY(!Find<QPushButton>("btnApply")->isEnabled());
}

void TestRegistry::defaultEntriesOnlyForYes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("NO") << "NO" << false;
}

void TestRegistry::defaultEntriesOnlyForYes()
{
    QFETCH(QString, value);
    QFETCH(bool, ticked);
    LoadTwo();
    List()->setCurrentRow(0);
    m_page->LoadValues(TNameValueList(QStringList{"REG_CREATE_DEFAULT=" + value}));
    QCOMPARE(Find<QCheckBox>("cbGenerateDefaultEntries")->isChecked(), ticked);
    QCOMPARE(m_page->GetValues().Value(Key::REG_CREATE_DEFAULT), ticked ? "YES" : "NO");
    QCOMPARE(List()->count(), 2);    // the list is shown again
    QVERIFY(m_page->CurrentEntry()); // the editor is left as it was
}

void TestRegistry::handWrittenValuesKept()
{
    m_page->SetInstallData(
        {StepId::REGISTRY,
         {std::make_shared<TNameValueList>(QStringList{"ROOT=HKLM", "KEY=Software\\C", "NAME=bin",
                                                       "DATATYPE=Bin", "VALUE=0102", "NEW=NO"})}});
    List()->setCurrentRow(0);
    QCOMPARE(Find<QComboBox>("cbRoot")->currentText(), "HKLM");
    QCOMPARE(Find<QComboBox>("cbDataType")->currentText(), "Bin");
    Click("btnApply");
    QCOMPARE(m_page->ListData()[0]->Value(Key::ROOT), "HKLM");
    QCOMPARE(m_page->ListData()[0]->Value(Key::DATATYPE), "Bin");
    // A standard entry afterwards offers the standard items only.
    Click("btnNewEntry");
    QCOMPARE(Find<QComboBox>("cbRoot")->count(), 8);
    QCOMPARE(Find<QComboBox>("cbDataType")->count(), 6);
}

void TestRegistry::lookAtIt()
{
    LoadTwo();
    List()->setCurrentRow(0);
    m_page->show();
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_registry.png")));
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
