#pragma once

#include "model/NameValueList.h"
#include "model/ValueChecks.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

// What a group of setup options may know of the rest of the project while it shows, checks and
// offers values.
struct TOptionContext
{
    // The installed paths of the install files, in list order, for the group's choices; only
    // while the step is shown.
    QStringList InstalledPaths;
    // Which of the installed paths the step's values refer to are those of install files.
    QSet<QString> KnownInstallFiles;
    ValueCheck::TContext Check;
};

// A group of setup options with controls of its own, on a tab of the Setup options step. The
// step hands it the project's values, takes its keys back and gathers its reasons; the group
// shows those reasons beside its own fields. A new option thus costs the step one line.
class TOptionGroup : public QWidget
{
    Q_OBJECT

public:
    using TValues = QList<std::pair<QString, QString>>;

    using QWidget::QWidget;

    // The keys it owns, in the order it writes them; numbered keys of a list it keeps follow
    // them and are told by OwnsFurtherKey.
    virtual QStringList ValueKeys() const = 0;
    virtual bool OwnsFurtherKey(QStringView name) const
    {
        Q_UNUSED(name);
        return false;
    }
    virtual void ValuesToControls(const TNameValueList &values, const TOptionContext &context) = 0;
    // Every key it owns with the value its controls hold, in order: the step replaces its
    // numbered keys with the ones given here.
    virtual TValues ControlsToValues() const = 0;
    // Shows the reason beside each refused field and answers them as "KEY: reason" lines.
    virtual QStringList CheckValues(const TOptionContext &context) = 0;
    // Brings the reasons already shown up to date with the fields.
    virtual void RecheckShownProblems(const TOptionContext &context) = 0;
    // The install-file list changed: choices of installed paths follow it.
    virtual void InstallFilesChanged(const TOptionContext &context) { Q_UNUSED(context); }
    // The title of a tab of its own, for a group that needs the room; empty for the Machine tab.
    virtual QString OwnTab() const { return {}; }
    // The installed paths its values and its open editor refer to: the step finds out which of
    // them are install files, rather than every install file of a large project.
    virtual QStringList ReferredInstallFiles() const { return {}; }

    // The step's lookup of what it knows now, for a group whose own editor checks between the
    // step's calls.
    void SetContextLookup(std::function<TOptionContext()> lookup)
    {
        m_contextLookup = std::move(lookup);
    }

signals:
    // A field changed: the step brings the reasons it shows up to date.
    void FieldChanged();

protected:
    TOptionContext Context() const
    {
        return m_contextLookup ? m_contextLookup() : TOptionContext{};
    }

private:
    std::function<TOptionContext()> m_contextLookup;
};
