#include "ScriptedDialogs.h"
#include "optional_steps.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestOptionalSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void pickingAFile();
    void untickedPageIsNotStored();
    void loadedValues();

private:
    template<typename T> T *Find(const char *name) { return m_page->findChild<T *>(name); }
    TfrmOptionalSteps *m_page = nullptr;
    std::unique_ptr<TScriptedDialogs> m_dialogs;
};

void TestOptionalSteps::init()
{
    m_dialogs = std::make_unique<TScriptedDialogs>();
    m_page = new TfrmOptionalSteps(nullptr);
}

void TestOptionalSteps::cleanup()
{
    delete m_page;
    m_dialogs.reset();
}

void TestOptionalSteps::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "Optional steps");
    QCOMPARE(m_page->StepIdentifier(), "OPTIONAL_STEPS");
    QVERIFY(!Find<QLineEdit>("edLicense")->isEnabled());
    QVERIFY(!Find<QPushButton>("btnSelectInformation")->isEnabled());
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"OPT_LICENSE=", "OPT_INFORMATION=", "OPT_USER_INPUT=NO"}));
    QCOMPARE(m_page->GetProblems(), QStringList{});
}

void TestOptionalSteps::pickingAFile()
{
    Find<QCheckBox>("cbLicense")->setChecked(true);
    QVERIFY(Find<QPushButton>("btnSelectLicense")->isEnabled());
    m_dialogs->OpenAnswer = "/docs/licence.txt";
    QTest::mouseClick(Find<QPushButton>("btnSelectLicense"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/docs/licence.txt");

    m_dialogs->OpenAnswer.clear(); // cancelled: the field stays as it was
    QTest::mouseClick(Find<QPushButton>("btnSelectLicense"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/docs/licence.txt");
    QCOMPARE(m_dialogs->Asked.last(),
             "open|Select existing file|Text files (*.txt)|/docs/licence.txt");
}

void TestOptionalSteps::untickedPageIsNotStored()
{
    Find<QCheckBox>("cbInformation")->setChecked(true);
    Find<QLineEdit>("edInformation")->setText(" /docs/info.txt ");
    Find<QCheckBox>("cbUserInformation")->setChecked(true);
    QCOMPARE(
        m_page->GetValues().Lines(),
        (QStringList{"OPT_LICENSE=", "OPT_INFORMATION= /docs/info.txt ", "OPT_USER_INPUT=YES"}));

    Find<QCheckBox>("cbInformation")->setChecked(false);
    QVERIFY(!Find<QLineEdit>("edInformation")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edInformation")->text(), " /docs/info.txt ");
    QCOMPARE(m_page->GetValues().Value(Key::OPT_INFORMATION), "");
    Find<QCheckBox>("cbInformation")->setChecked(true);
    QCOMPARE(m_page->GetValues().Value(Key::OPT_INFORMATION), " /docs/info.txt ");
}

void TestOptionalSteps::loadedValues()
{
    m_page->LoadValues(TNameValueList(
        QStringList{"OPT_LICENSE=/l.txt", "OPT_INFORMATION=", "opt_user_input=yes"}));
    QVERIFY(Find<QCheckBox>("cbLicense")->isChecked());
    QVERIFY(Find<QLineEdit>("edLicense")->isEnabled());
    QCOMPARE(Find<QLineEdit>("edLicense")->text(), "/l.txt");
    QVERIFY(!Find<QCheckBox>("cbInformation")->isChecked());
    QVERIFY(!Find<QCheckBox>("cbUserInformation")->isChecked());
    // Stored again unchanged, and "yes" in lower case is written back as NO.
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"OPT_LICENSE=/l.txt", "OPT_INFORMATION=", "OPT_USER_INPUT=NO"}));
}

QTEST_MAIN(TestOptionalSteps)
#include "tst_optionalsteps.moc"
