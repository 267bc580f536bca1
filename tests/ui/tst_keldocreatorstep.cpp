/*
 * Checks what the base class of the wizard's steps promises to the steps derived from it. Two
 * small steps stand in for real pages: their controls are plain members, and counters record how
 * often the base class calls them. Values go from controls to the stored list through
 * ControlsToValues() and back through ValuesToControls(), while list entries and install files are
 * shared by pointer. The last test takes the real registry page to check which reason, and which
 * field, a refused entry leads to.
 */
#include "ui/keldo_creator_step.h"
#include "ui/registry_entries.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A step with two keys, whose controls are plain members, counting the contract calls.
class TTestStep : public TKeldoCreatorStep
{
public:
    using TKeldoCreatorStep::TKeldoCreatorStep;
    TTestStep(QWidget *owner, const TInstallFilesSlot *slot)
        : TKeldoCreatorStep(owner, slot)
    {
        // SetInstallData() compares this name with the one in the data, so the tests below must
        // address the step by it.
        SetStepIdentifier(StepId::SHORTCUTS);
    }

    // B is written before A on purpose: the list after GetValues() then has another order than
    // ValueKeys(), and the tests can tell the two apart.
    void ControlsToValues() override
    {
        SetValue("B_KEY", b);
        SetValue("A_KEY", a);
    }
    void ValuesToControls() override
    {
        a = GetValue("A_KEY");
        b = GetValue("B_KEY");
        // Counts how often the controls were refreshed; loading and install data are both checked
        // against it.
        ++shown;
    }
    void CheckValues() override
    {
        // Cleared first, since the list belongs to the base class and outlives the call. Otherwise
        // the problem of an earlier check would still be there after A_KEY is set.
        MutableProblems().clear();
        if (a.isEmpty())
            MutableProblems() << "A_KEY";
    }
    void PrepareListData() override { ++prepared; }
    // LoadValues() takes over just these keys from its source, in this order.
    QStringList ValueKeys() const override { return {"A_KEY", "B_KEY"}; }
    qsizetype FileCount() const { return InstallFiles().Count(); }
    void AddFile() { InstallFiles().Add(std::make_shared<TInstallFile>()); }

    QString a, b;
    int shown = 0, prepared = 0;
};

// A step that makes its controls through the base class: they set A_KEY's control.
class TLaterStep : public TTestStep
{
public:
    // SetControlsMaker() calls the lambda at once, unless a TControlsLater object is alive; then
    // the step waits until its controls are needed. The lambda changes members of this object,
    // which are set up before the constructor's body runs.
    TLaterStep()
        : TTestStep(nullptr, nullptr)
    {
        SetControlsMaker([this] {
            ++made;
            a = "made";
        });
    }

    int made = 0;
};

} // namespace

class TestKeldoCreatorStep : public QObject
{
    Q_OBJECT

private slots:
    void controlsMadeWhenFirstNeeded();
    void loadValuesKeepsOwnKeysInOrder();
    void problemsFollowControls();
    void installDataGoesToItsStepOnly();
    void seesNewInstallFileList();
    void keepsFilesWithoutWindowList();
    void reasonNamesItsField_data();
    void reasonNamesItsField();
};

void TestKeldoCreatorStep::controlsMadeWhenFirstNeeded()
{
    {
        // No TControlsLater is alive here, so the controls were made inside the constructor.
        const TLaterStep step;
        QVERIFY(step.HasControls());
        QCOMPARE(step.made, 1);
    }
    // While controls are put off, each value-list function makes them first, and only once.
    const std::pair<const char *, std::function<void(TKeldoCreatorStep &)>> uses[] = {
        {"GetValues",
         [](TKeldoCreatorStep &step) {
             step.GetValues();
         }},
        {"GetProblems",
         [](TKeldoCreatorStep &step) {
             step.GetProblems();
         }},
        {"GetInstallData",
         [](TKeldoCreatorStep &step) {
             step.GetInstallData();
         }},
        {"SetInstallData",
         [](TKeldoCreatorStep &step) {
             // Addressed to this very step, because data for another step is ignored.
             step.SetInstallData({StepId::SHORTCUTS, {}});
         }},
        {"LoadValues",
         [](TKeldoCreatorStep &step) {
             step.LoadValues({});
         }},
        {"TakeValues",
         [](TKeldoCreatorStep &step) {
             step.TakeValues({});
         }},
    };
    for (const auto &[name, use] : uses) {
        std::unique_ptr<TLaterStep> step;
        {
            // Puts off the controls of steps constructed while it lives. It ends with this block,
            // yet the next check shows that its end does not make them.
            const TKeldoCreatorStep::TControlsLater later;
            step = std::make_unique<TLaterStep>();
        }
        QVERIFY2(!step->HasControls() && step->made == 0, name);
        use(*step);
        QVERIFY2(step->HasControls() && step->made == 1, name);
        // A second use and an explicit MakeControls() must both find the controls made and leave
        // the counter at 1.
        use(*step);
        step->MakeControls();
        QVERIFY2(step->made == 1, name);
    }
    // The values come from the controls made, not from none.
    std::unique_ptr<TLaterStep> step;
    {
        const TKeldoCreatorStep::TControlsLater later;
        step = std::make_unique<TLaterStep>();
    }
    // "made" is what the maker put into the control. It can arrive in the list only if the maker
    // ran before the controls were copied.
    QCOMPARE(step->GetValues().Value(QStringLiteral("A_KEY")), "made");
}

void TestKeldoCreatorStep::loadValuesKeepsOwnKeysInOrder()
{
    TTestStep step(nullptr, nullptr);
    step.b = "old";
    step.GetValues();
    // The order is that of the SetValue() calls, B before A.
    QCOMPARE(step.Values().Lines(), (QStringList{"B_KEY=old", "A_KEY="}));

    // Three rules in one source: a key that is not the step's is dropped, key names match in any
    // case, and a value begins after the first equals sign, so "b_key=two=2" gives B_KEY the value
    // "two=2".
    step.LoadValues(TNameValueList(QStringList{"OTHER=x", "b_key=two=2", "a_key=one"}));
    QCOMPARE(step.Values().Lines(), (QStringList{"A_KEY=one", "B_KEY=two=2"}));
    QCOMPARE(step.a, "one");

    // A key missing from the source is gone, not kept from before.
    step.LoadValues(TNameValueList(QStringList{"A_KEY=only"}));
    QCOMPARE(step.Values().Lines(), QStringList{"A_KEY=only"});
    QCOMPARE(step.b, "");

    // An empty source must empty the list and still refresh the controls, once, or they would go
    // on showing the old project.
    const int shown = step.shown;
    step.LoadValues(TNameValueList());
    QCOMPARE(step.Values().Count(), 0);
    QCOMPARE(step.shown, shown + 1);
}

void TestKeldoCreatorStep::problemsFollowControls()
{
    TTestStep step(nullptr, nullptr);
    QCOMPARE(step.GetProblems(), QStringList{"A_KEY"});
    step.a = "set";
    QCOMPARE(step.GetProblems(), QStringList{});
    // Copying the controls twice gives the same list as once.
    step.GetValues();
    // SetValue() replaces the value of a key that is there already, so repeated copying adds no
    // lines.
    QCOMPARE(step.GetValues().Lines(), (QStringList{"B_KEY=", "A_KEY=set"}));
}

void TestKeldoCreatorStep::installDataGoesToItsStepOnly()
{
    TTestStep step(nullptr, nullptr);
    const auto entry = std::make_shared<TNameValueList>(QStringList{"NAME=x"});
    // The name is compared with its case. "shortcuts" is not this step's name, so neither the list
    // nor the controls change.
    step.SetInstallData({"shortcuts", {entry}});
    QCOMPARE(step.ListData().size(), 0);
    QCOMPARE(step.shown, 0);

    step.SetInstallData({StepId::SHORTCUTS, {entry}});
    QCOMPARE(step.ListData().size(), 1);
    QCOMPARE(step.shown, 1);

    // PrepareListData() is called once before the data is handed out, so a step can bring its
    // entries up to date there.
    const TStepInstallData data = step.GetInstallData();
    QCOMPARE(step.prepared, 1);
    QCOMPARE(data.StepName, StepId::SHORTCUTS);
    // Compares the pointers: a change to the entry is seen by both sides.
    QCOMPARE(data.ListData.first(), entry); // shared, not copied
    step.AddListEntry(std::make_shared<TNameValueList>());
    QCOMPARE(step.ListData().size(), 2);
}

void TestKeldoCreatorStep::seesNewInstallFileList()
{
    TInstallFilesSlot slot = std::make_shared<TInstallFiles>();
    // The step is given the address of the slot, not the list in it. When a loaded project puts
    // another list into the slot, the step sees that one, so the slot must outlive the step.
    TTestStep step(nullptr, &slot);
    QCOMPARE(step.FileCount(), 0);
    auto loaded = std::make_shared<TInstallFiles>();
    loaded->Add(std::make_shared<TInstallFile>());
    loaded->Add(std::make_shared<TInstallFile>());
    slot = loaded;
    QCOMPARE(step.FileCount(), 2);
}

void TestKeldoCreatorStep::keepsFilesWithoutWindowList()
{
    // Without a list from the window a step keeps its own: what it adds stays, and another
    // step does not see it.
    TTestStep first(nullptr, nullptr), second(nullptr, nullptr);
    // A slot that holds no list is treated like no slot at all: the step falls back on a list of
    // its own.
    TInstallFilesSlot empty;
    TTestStep third(nullptr, &empty);
    first.AddFile();
    first.AddFile();
    third.AddFile();
    QCOMPARE(first.FileCount(), 2);
    QCOMPARE(second.FileCount(), 0);
    QCOMPARE(third.FileCount(), 1);
}

void TestKeldoCreatorStep::reasonNamesItsField_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // the topmost reason shown; empty: none
    QTest::addColumn<QString>("field");

    // An accepted entry has no reason and no field; the test turns the empty names into null
    // pointers for the comparison.
    QTest::newRow("accepted") << DataType::String << "Software"
                              << "x"
                              << ""
                              << "";
    QTest::newRow("key") << DataType::String << ""
                         << "x"
                         << "lbKeyProblem"
                         << "leKey";
    QTest::newRow("string value") << DataType::String << "Software"
                                  << "a\nb"
                                  << "lbValueProblem"
                                  << "edValue";
    // The value's reason speaks of the field that holds the value of its type.
    QTest::newRow("multi-string value") << DataType::MultiString << "Software"
                                        << "a\n\nb"
                                        << "lbValueProblem"
                                        << "memValue";
    QTest::newRow("DWORD value") << DataType::DWORD << "Software"
                                 << "010"
                                 << "lbValueProblem"
                                 << "edValue";
    // Of two reasons, the topmost counts.
    QTest::newRow("key and value") << DataType::DWORD << ""
                                   << "x"
                                   << "lbKeyProblem"
                                   << "leKey";
}

void TestKeldoCreatorStep::reasonNamesItsField()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QFETCH(QString, field);

    TfrmRegistry page(nullptr);
    page.resize(900, 560);
    page.show();
    // Which reason is shown depends on visible labels, so the page must be on the screen before
    // they are looked at.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.btnNewEntryClick();
    // The type is chosen before the value, because it decides which control holds the value.
    page.findChild<QComboBox *>("cbDataType")->setCurrentText(type);
    page.findChild<QLineEdit *>("leKey")->setText(key);
    if (type == DataType::MultiString)
        page.findChild<QPlainTextEdit *>("memValue")->setPlainText(value);
    else
        page.findChild<QLineEdit *>("edValue")->setText(value);
    // Applying judges the entry. A refused one stays in the fields with its reasons beside them.
    page.btnApplyClick();
    // Places the labels that have just appeared; the topmost reason is found by position.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Null when no reason is shown, which the comparison turns into an empty name.
    const QLabel *shown = page.ShownProblemReason();
    QCOMPARE(shown ? shown->objectName() : QString(), reason);
    QWidget *expected = field.isEmpty() ? nullptr : page.findChild<QWidget *>(field);
    QCOMPARE(page.ProblemField(), expected);
}

QTEST_MAIN(TestKeldoCreatorStep)
#include "tst_keldocreatorstep.moc"
