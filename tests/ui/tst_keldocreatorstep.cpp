#include "keldo_creator_step.h"

#include <QTest>

namespace {

// A step with two keys, whose controls are plain members, counting the contract calls.
class TTestStep : public TKeldoCreatorStep
{
public:
    using TKeldoCreatorStep::TKeldoCreatorStep;
    TTestStep(QWidget *owner, const TInstallFilesSlot *slot)
        : TKeldoCreatorStep(owner, slot)
    {
        SetStepIdentifier(StepId::SHORTCUTS);
    }

    void ControlsToValues() override
    {
        SetValue("B_KEY", b);
        SetValue("A_KEY", a);
    }
    void ValuesToControls() override
    {
        a = GetValue("A_KEY");
        b = GetValue("B_KEY");
        ++shown;
    }
    void CheckValues() override
    {
        MutableProblems().clear();
        if (a.isEmpty())
            MutableProblems() << "A_KEY";
    }
    void PrepareListData() override { ++prepared; }
    QStringList ValueKeys() const override { return {"A_KEY", "B_KEY"}; }
    qsizetype FileCount() const { return InstallFiles().Count(); }

    QString a, b;
    int shown = 0, prepared = 0;
};

} // namespace

class TestKeldoCreatorStep : public QObject
{
    Q_OBJECT

private slots:
    void loadValuesKeepsOwnKeysInOrder();
    void problemsFollowControls();
    void installDataGoesToItsStepOnly();
    void seesNewInstallFileList();
};

void TestKeldoCreatorStep::loadValuesKeepsOwnKeysInOrder()
{
    TTestStep step(nullptr, nullptr);
    step.b = "old";
    step.GetValues();
    QCOMPARE(step.Values().Lines(), (QStringList{"B_KEY=old", "A_KEY="}));

    step.LoadValues(TNameValueList(QStringList{"OTHER=x", "b_key=two=2", "a_key=one"}));
    QCOMPARE(step.Values().Lines(), (QStringList{"A_KEY=one", "B_KEY=two=2"}));
    QCOMPARE(step.a, "one");

    // A key missing from the source is gone, not kept from before.
    step.LoadValues(TNameValueList(QStringList{"A_KEY=only"}));
    QCOMPARE(step.Values().Lines(), QStringList{"A_KEY=only"});
    QCOMPARE(step.b, "");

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
    QCOMPARE(step.GetValues().Lines(), (QStringList{"B_KEY=", "A_KEY=set"}));
}

void TestKeldoCreatorStep::installDataGoesToItsStepOnly()
{
    TTestStep step(nullptr, nullptr);
    const auto entry = std::make_shared<TNameValueList>(QStringList{"NAME=x"});
    step.SetInstallData({"shortcuts", {entry}});
    QCOMPARE(step.ListData().size(), 0);
    QCOMPARE(step.shown, 0);

    step.SetInstallData({StepId::SHORTCUTS, {entry}});
    QCOMPARE(step.ListData().size(), 1);
    QCOMPARE(step.shown, 1);

    const TStepInstallData data = step.GetInstallData();
    QCOMPARE(step.prepared, 1);
    QCOMPARE(data.StepName, StepId::SHORTCUTS);
    QCOMPARE(data.ListData.first(), entry); // shared, not copied
    step.AddListEntry(std::make_shared<TNameValueList>());
    QCOMPARE(step.ListData().size(), 2);
}

void TestKeldoCreatorStep::seesNewInstallFileList()
{
    TInstallFilesSlot slot = std::make_shared<TInstallFiles>();
    TTestStep step(nullptr, &slot);
    QCOMPARE(step.FileCount(), 0);
    auto loaded = std::make_shared<TInstallFiles>();
    loaded->Add(std::make_shared<TInstallFile>());
    loaded->Add(std::make_shared<TInstallFile>());
    slot = loaded;
    QCOMPARE(step.FileCount(), 2);
}

QTEST_MAIN(TestKeldoCreatorStep)
#include "tst_keldocreatorstep.moc"
