/*
 * Checks when the association editor counts its content as unsaved work and what settling that
 * work does. Each row starts from a page with one stored association, opens that one or a new one,
 * types what the row names, and compares HasDraft before and after SettleDraft. Accepted work has
 * to reach both the page's associations and the list; refused work has to stay in the editor with
 * the reason shown.
 */
#include "TestSupport.h"
#include "model/SetupOptions.h"
#include "ui/setup_options.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using TestSupport::File;

namespace {

const QString Tool = "$INSTDIR\\tool.exe";
const QString Readme = "$INSTDIR\\docs\\read me.txt";

} // namespace

// Work in the file association editor of the Setup options page that is not applied.
class TestAssociationDrafts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drafts_data();
    void drafts();

private:
    // Ends the program when the name is missing, so callers use the result without a null check.
    template<typename T> T *Find(const char *name)
    {
        T *widget = m_page->findChild<T *>(name);
        if (!widget)
            qFatal("no %s on the page", name);
        return widget;
    }
    QTreeWidget *List() { return Find<QTreeWidget>("lbAssociations"); }

    // The page is given the address of this member, so it has to stay in place as long as the page
    // lives.
    TInstallFilesSlot m_slot;
    TfrmSetupOptions *m_page = nullptr;
};

void TestAssociationDrafts::init()
{
    m_slot = std::make_shared<TInstallFiles>();
    m_slot->Add(File("/src/bin/tool.exe", "$INSTDIR"));
    m_slot->Add(File("/src/docs/read me.txt", "$INSTDIR\\docs"));
    m_page = new TfrmSetupOptions(nullptr, &m_slot);
    m_page->resize(960, 620);
    // The choices offer the install files while the page is shown.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // The stored value reads .abc|$INSTDIR\tool.exe||NO|Abc data: the extension comes first and
    // the description last.
    m_page->LoadValues(TNameValueList(
        QStringList{SetupOption::AssociationKey(1) + "=.abc|" + Tool + "||NO|Abc data"}));
}

void TestAssociationDrafts::cleanup()
{
    // The page has no parent widget, so nothing else deletes it.
    delete m_page;
}

void TestAssociationDrafts::drafts_data()
{
    QTest::addColumn<bool>("add");          // a new association; else the stored one
    QTest::addColumn<QString>("extension"); // null: left as it is
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("draft");
    QTest::addColumn<QString>("refused");    // the reason SettleDraft shows
    QTest::addColumn<QStringList>("stored"); // the associations' descriptions afterwards

    // Null, unlike "", so the test leaves that field alone; "" is typed and clears it.
    const QString same;
    const QStringList one{"Abc data"};
    QTest::newRow("new, untouched") << true << same << same << same << false << "" << one;
    QTest::newRow("new, typed and taken back") << true << ""
                                               << "" << same << false << "" << one;
    QTest::newRow("new, filled") << true << ".xyz"
                                 << "Xyz data" << same << true << ""
                                 << QStringList{"Abc data", "Xyz data"};
    // Differs from the stored .abc in case alone and still has to count as taken.
    QTest::newRow("new, extension taken")
        << true << ".ABC"
        << "Xyz data" << same << true << "lbExtensionProblem" << one;
    // A changed program is enough to make a draft, yet without an extension it cannot be stored.
    QTest::newRow("new, other program only")
        << true << same << same << Readme << true << "lbExtensionProblem" << one;
    QTest::newRow("stored, unchanged") << false << same << same << same << false << "" << one;
    QTest::newRow("stored, described anew")
        << false << same << "Abc documents" << same << true << "" << QStringList{"Abc documents"};
    QTest::newRow("stored, extension refused")
        << false << "abc" << same << same << true << "lbExtensionProblem" << one;
}

void TestAssociationDrafts::drafts()
{
    QFETCH(bool, add);
    QFETCH(QString, extension);
    QFETCH(QString, description);
    QFETCH(QString, program);
    QFETCH(bool, draft);
    QFETCH(QString, refused);
    QFETCH(QStringList, stored);

    QVERIFY(!m_page->HasDraft()); // nothing open
    if (add)
        Find<QPushButton>("btnAddAssociation")->click();
    else
        List()->setCurrentItem(List()->topLevelItem(0));
    if (!extension.isNull())
        Find<QLineEdit>("edExtension")->setText(extension);
    if (!description.isNull())
        Find<QLineEdit>("edDescription")->setText(description);
    if (!program.isNull())
        Find<QComboBox>("cbProgram")->setCurrentText(program);

    QCOMPARE(m_page->HasDraft(), draft);
    // Settling also succeeds when there is no draft, and then adds nothing: the untouched new
    // association leaves one entry.
    QCOMPARE(m_page->SettleDraft(), refused.isEmpty());
    QStringList descriptions;
    for (const SetupOption::TFileAssociation &association : m_page->FileAssociations())
        descriptions << association.Description;
    QCOMPARE(descriptions, stored);
    QCOMPARE(List()->topLevelItemCount(), stored.size());
    QCOMPARE(Find<QLabel>("lbExtensionProblem")->isHidden(), refused.isEmpty());
    // Accepted work is no longer a draft; refused work still is.
    QCOMPARE(m_page->HasDraft(), !refused.isEmpty());
    if (!refused.isEmpty()) // the draft stays in the editor
        QCOMPARE(Find<QLineEdit>("edExtension")->text(), extension.isNull() ? "" : extension);
}

QTEST_MAIN(TestAssociationDrafts)
#include "tst_associationdrafts.moc"
