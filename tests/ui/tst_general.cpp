#include "general.h"
#include "labeled_edit.h"

#include "ValueChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void softwareNameCheck_data();
    void softwareNameCheck();
    void otherFieldsCheck_data();
    void otherFieldsCheck();
    void addressesKeptWhileSwitchedOff();
    void loadedValues_data();
    void loadedValues();
    void lookAtIt();

private:
    QLineEdit *Edit(const char *name) { return m_page->findChild<TLabeledEdit *>(name)->Edit(); }
    QCheckBox *Box() { return m_page->findChild<QCheckBox *>("cbAdditionalInfo"); }
    TfrmGeneral *m_page = nullptr;
};

void TestGeneral::init()
{
    m_page = new TfrmGeneral(nullptr);
    m_page->resize(760, 560);
}

void TestGeneral::cleanup()
{
    delete m_page;
}

void TestGeneral::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "General");
    QCOMPARE(m_page->StepIdentifier(), "GENERAL");
    QCOMPARE(Edit("leVersion")->text(), "1.0");
    QVERIFY(!Edit("leInternetAddress")->isEnabled());
    QVERIFY(!m_page->SoftwareNameMarkedMissing());
    QCOMPARE(m_page->Values().Count(), 0);
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"GEN_COMPANY=", "GEN_SOFTWARE=", "GEN_VERSION=1.0",
                          "GEN_ENABLE_ADDITIONAL_INFO=NO"}));
}

void TestGeneral::softwareNameCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("missing");

    QTest::newRow("name") << "  My Tool \t"
                          << "My Tool" << false;
    QTest::newRow("blanks only") << "   "
                                 << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    QTest::newRow("forbidden character") << "Tool: Pro"
                                         << "Tool: Pro" << true;
    QTest::newRow("quote") << "Say \"hi\""
                           << "Say \"hi\"" << true;
    QTest::newRow("non-ASCII is fine") << "Größe 漢字"
                                       << "Größe 漢字" << false;
    QTest::newRow("apostrophe and ampersand") << "Tom's Tool & Co"
                                              << "Tom's Tool & Co" << false;
    QTest::newRow("dot") << "."
                         << "." << true;
    QTest::newRow("dot dot") << " .. "
                             << ".." << true;
    QTest::newRow("trailing dot") << "Tool."
                                  << "Tool." << true;
    QTest::newRow("dollar") << "$INSTDIR"
                            << "$INSTDIR" << true;
    QTest::newRow("dollar sign") << "Cash$$"
                                 << "Cash$$" << true;
    QTest::newRow("pasted line break") << "My\nTool"
                                       << "My\nTool" << true;
    QTest::newRow("marker") << "keldo:section:main:files:end"
                            << "keldo:section:main:files:end" << true;
}

void TestGeneral::softwareNameCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, missing);

    Edit("leSoftwareName")->setText(typed);
    // The label follows while typing (an untouched empty field only turns red at the check).
    QCOMPARE(m_page->SoftwareNameMarkedMissing(), missing && !typed.isEmpty());
    QCOMPARE(m_page->GetProblems(), missing ? QStringList{"GEN_SOFTWARE"} : QStringList{});
    QCOMPARE(m_page->SoftwareNameMarkedMissing(), missing);
    // The reason stands on the page, under the field.
    const auto *field = m_page->findChild<TLabeledEdit *>("leSoftwareName");
    QCOMPARE(field->Problem().isEmpty(), !missing);
    QCOMPARE(field->ProblemLabel()->isVisibleTo(m_page), missing);
    QCOMPARE(m_page->GetValue(Key::GEN_SOFTWARE), stored);
    QCOMPARE(Edit("leSoftwareName")->text(), typed); // the field keeps what was typed
}

void TestGeneral::otherFieldsCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const std::pair<const char *, QString> fields[] = {{"leCompanyName", Key::GEN_COMPANY},
                                                       {"leVersion", Key::GEN_VERSION},
                                                       {"leUpdateUrl", Key::GEN_UPDATE_URL}};
    const std::pair<const char *, bool> values[] = {{"AT&T \"Q\" 'x' 1.0", true},
                                                    {"$$5 and $INSTDIR", true},
                                                    {"a\nb", false},
                                                    {"a\rb", false},
                                                    {"ends in $\\", false},
                                                    {"5$", false},
                                                    {"$Unknown", false},
                                                    {";keldo:section:dialogues:end", false}};
    for (const auto &[field, key] : fields) {
        for (const auto &[value, accepted] : values)
            QTest::addRow("%s %s", field, value) << field << key << value << accepted;
        QTest::addRow("%s too long", field)
            << field << key << QString(ValueCheck::MaxLength + 1, 'x') << false;
    }
}

void TestGeneral::otherFieldsCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    Box()->setChecked(true);
    Edit("leSoftwareName")->setText("Tool");
    auto *edit = m_page->findChild<TLabeledEdit *>(field);
    edit->Edit()->setText(typed);
    QCOMPARE(edit->ProblemLabel()->isVisibleTo(m_page), !accepted); // while typing
    QCOMPARE(m_page->GetProblems(), accepted ? QStringList{} : QStringList{key});
    QCOMPARE(edit->Problem().isEmpty(), accepted);
    QCOMPARE(m_page->GetValue(key), typed);
}

void TestGeneral::addressesKeptWhileSwitchedOff()
{
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(4, Box()->height() / 2));
    QVERIFY(Edit("leSupportUrl")->isEnabled());
    QTest::keyClicks(Edit("leInternetAddress"), " https://a ");
    Edit("leSupportUrl")->setText("https://b");
    m_page->GetValues();
    Box()->setChecked(false);
    Edit("leSupportUrl")->setText("ignored while off");
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"GEN_URL=https://a", "GEN_SUPPORT_URL=https://b",
                          "GEN_UPDATE_URL=", "GEN_COMPANY=", "GEN_SOFTWARE=", "GEN_VERSION=1.0",
                          "GEN_ENABLE_ADDITIONAL_INFO=NO"}));
    QVERIFY(!Edit("leSupportUrl")->isEnabled());
}

void TestGeneral::loadedValues_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("checked");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("absent") << "" << false;
}

void TestGeneral::loadedValues()
{
    QFETCH(QString, flag);
    QFETCH(bool, checked);

    QTest::keyClicks(Edit("leSoftwareName"), " ");
    QVERIFY(m_page->SoftwareNameMarkedMissing());
    TNameValueList source(QStringList{"gen_software=Loaded", "GEN_URL=https://x", "GEN_VERSION="});
    if (!flag.isEmpty())
        source.Append("GEN_ENABLE_ADDITIONAL_INFO=" + flag);
    m_page->LoadValues(source);

    QCOMPARE(Edit("leSoftwareName")->text(), "Loaded");
    QVERIFY(!m_page->SoftwareNameMarkedMissing()); // follows the loaded name
    QCOMPARE(Edit("leVersion")->text(), "");
    QCOMPARE(Box()->isChecked(), checked);
    QCOMPARE(Edit("leInternetAddress")->isEnabled(), checked);
    QCOMPARE(Edit("leInternetAddress")->text(), checked ? "https://x" : "");
}

void TestGeneral::lookAtIt()
{
    Box()->setChecked(true);
    Edit("leSoftwareName")->setText("Größe Tool");
    m_page->show();
    const QString file = QDir::temp().filePath("keldo_general.png");
    QVERIFY(m_page->grab().save(file));

    // Refused values say why under their fields, inside the page.
    Edit("leSoftwareName")->setText("Tool: Pro");
    Edit("leCompanyName")->setText("Cash 5$");
    QCOMPARE(m_page->GetProblems(), (QStringList{"GEN_COMPANY", "GEN_SOFTWARE"}));
    for (const char *name : {"leSoftwareName", "leCompanyName"}) {
        const QLabel *reason = m_page->findChild<TLabeledEdit *>(name)->ProblemLabel();
        QVERIFY(reason->isVisible());
        const QRect area(reason->mapTo(m_page, QPoint(0, 0)), reason->size());
        QVERIFY(m_page->rect().contains(area));
    }
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_general_refused.png")));
}

QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
