#pragma once

#include "model/KeldoCreatorUtils.h"
#include "model/ValueChecks.h"

#include "ui/problem_label.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>

// The main window's slot for the install-file list. Loading a project puts a new list into it;
// steps hold the slot, not the list, so they always see the list of the moment.
using TInstallFilesSlot = std::shared_ptr<TInstallFiles>;

// Answers the project's definitions as the steps hold them, all steps together.
using TDefinitionsLookup = std::function<TNameValueList()>;

// The base of the wizard's steps: a page of controls that the main window drives only through
// this contract.
class TKeldoCreatorStep : public QFrame
{
    Q_OBJECT

public:
    // While one lives, a step that can make its controls later puts them off until they are
    // first needed (MakeControls): the main window paints its first page before it makes the
    // other pages' controls. A step made without one has its controls when it is made.
    class TControlsLater
    {
    public:
        TControlsLater() { ++s_controlsLater; }
        ~TControlsLater() { --s_controlsLater; }
        TControlsLater(const TControlsLater &) = delete;
        TControlsLater &operator=(const TControlsLater &) = delete;
    };

    explicit TKeldoCreatorStep(QWidget *owner);
    // For the steps that work on the install-file list. C++ runs no overridden code from a
    // base constructor, so each such step's own constructor passes the slot on to this one.
    TKeldoCreatorStep(QWidget *owner, const TInstallFilesSlot *installFiles);

    // Makes the controls the step put off; nothing when it has them.
    void MakeControls();
    bool HasControls() const { return !m_makeControls; }

    const QString &StepTitle() const { return m_stepTitle; }
    const QString &StepIdentifier() const { return m_stepIdentifier; }

    // Copy the controls into the value list.
    virtual void ControlsToValues() = 0;
    // Show the value list and the list data in the controls.
    virtual void ValuesToControls() = 0;
    // Clear the problem list, then add one entry per problem found in the value list.
    virtual void CheckValues() = 0;
    // Bring the list data up to date before it is handed over.
    virtual void PrepareListData() = 0;
    // The keys of the value list that this step owns, in order.
    virtual QStringList ValueKeys() const = 0;
    // Whether the step also owns this key beyond ValueKeys, as it does numbered keys of a
    // list it keeps in its values; such lines are loaded in the order they stand.
    virtual bool OwnsFurtherKey(QStringView name) const
    {
        Q_UNUSED(name);
        return false;
    }

    TNameValueList &GetValues();
    const QStringList &GetProblems();
    TStepInstallData GetInstallData();
    void SetInstallData(const TStepInstallData &data);
    void LoadValues(const TNameValueList &source);
    // The first half of LoadValues: takes this step's keys into the value list and leaves the
    // controls alone, so that a project's values can reach every step before any shows them.
    void TakeValues(const TNameValueList &source);
    QString GetValue(const QString &name) const { return m_values.Value(name); }
    void SetValue(const QString &name, const QString &value);
    void AddListEntry(TNameValueListRef entry) { m_listData.append(std::move(entry)); }

    // The folder of the project file last saved or loaded, which relative paths of the
    // project count from; empty while there is none (the working folder then).
    void SetProjectFolder(const QString &folder) { m_projectFolder = folder; }
    const QString &ProjectFolder() const { return m_projectFolder; }
    // The full path of a path of the project, relative ones taken from the project folder.
    QString ProjectPath(const QString &path) const;

    // A value may depend on what other steps hold: the definitions it refers to, the install
    // mode, the software name. The window gives every step a lookup of the whole project; a
    // step without one knows only its own values.
    void SetDefinitionsLookup(TDefinitionsLookup lookup)
    {
        m_definitionsLookup = std::move(lookup);
    }
    TNameValueList ProjectDefinitions() const;
    // What the value checks know of the project: its names and definitions with a lookup, and
    // every name the program's scripts may have and this step's values without one.
    ValueCheck::TContext CheckContext() const { return CheckContext(ProjectDefinitions()); }
    // The same for definitions that differ from the project's, such as ones with what a step's
    // fields hold before it takes them into its values.
    ValueCheck::TContext CheckContext(const TNameValueList &definitions) const;

    // Whether an editor of the page holds work not yet applied (a draft), which counts as an
    // unsaved change. By default, the drafts of the page's list editors.
    virtual bool HasDraft() const;
    // Before the page is left, the project saved or built, or the window closed: applies every
    // draft that can be stored; when one cannot, its reasons are shown and the answer is false,
    // and the caller does not go on.
    virtual bool SettleDraft();

    // The topmost reason shown on the page for a refused value; null when none is shown. A
    // reason is a problem label (CreateProblemLabel).
    TProblemLabel *ShownProblemReason() const;
    // The field the topmost reason speaks of, as the reason knows it; when that field is
    // switched off, the control before it in the keyboard order that takes the keyboard (the
    // box that switches it on). Null when no reason is shown.
    QWidget *ProblemField() const;

    const TNameValueList &Values() const { return m_values; }
    const AInstallData &ListData() const { return m_listData; }
    const QStringList &Problems() const { return m_problems; }

protected:
    // A step that can make its controls later hands over what makes them, as the last thing
    // its constructor does: it runs at once, or at MakeControls while controls are put off.
    // The step's value-list functions of this class make the controls first.
    void SetControlsMaker(std::function<void()> make);
    // The bold, wrapped, dark blue text that opens every step page.
    QLabel *CreateHeading(const QString &text);
    QFont BoldFont() const;
    void SetStepTitle(const QString &title) { m_stepTitle = title; }
    void SetStepIdentifier(const QString &identifier) { m_stepIdentifier = identifier; }
    // The install-file list the main window holds now. A step without the slot, or whose slot
    // holds no list, keeps a list of its own, so that what it adds is never lost.
    const TInstallFiles &InstallFiles() const;
    TInstallFiles &InstallFiles();
    const TInstallFilesSlot *InstallFilesSlot() const { return m_installFiles; }
    AInstallData &MutableListData() { return m_listData; }
    // For steps that keep numbered keys, which come and go with their list.
    TNameValueList &MutableValues() { return m_values; }
    QStringList &MutableProblems() { return m_problems; }

private:
    static inline int s_controlsLater = 0;
    // What makes the controls while they are put off; empty once they are made.
    std::function<void()> m_makeControls;
    TNameValueList m_values;
    const TInstallFilesSlot *m_installFiles = nullptr;
    TInstallFiles m_ownInstallFiles;
    AInstallData m_listData;
    QString m_stepTitle;
    QString m_stepIdentifier;
    QStringList m_problems;
    QString m_projectFolder;
    TDefinitionsLookup m_definitionsLookup;
};
