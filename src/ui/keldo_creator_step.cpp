/*
 * Carries the state and the fixed sequences that the wizard's steps share, while each derived step
 * supplies the copying between its controls and the data. Reading goes from the controls into the
 * value list and then to the checks; loading goes from a source list into the value list and then
 * to the controls. Functions that call the derived step's overrides first run MakeControls, since
 * the controls may have been put off. The last functions find the problem shown on the page and
 * settle the drafts of its list editors.
 */
#include "ui/keldo_creator_step.h"

#include "ui/colours.h"
#include "ui/list_editor.h"

#include <QDir>

#include <utility>

TKeldoCreatorStep::TKeldoCreatorStep(QWidget *owner)
    : QFrame(owner)
{
    move(0, 0);
}

// Only the pointer to the slot is kept, so the slot must outlive the step.
TKeldoCreatorStep::TKeldoCreatorStep(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner)
{
    m_installFiles = installFiles;
}

// The counter is looked at only here: a maker stored while a TControlsLater lives stays stored
// after that object is gone, until MakeControls runs it.
void TKeldoCreatorStep::SetControlsMaker(std::function<void()> make)
{
    if (s_controlsLater > 0)
        m_makeControls = std::move(make);
    else
        make();
}

void TKeldoCreatorStep::MakeControls()
{
    // Taken out before it runs: what makes the controls may call on functions that make them.
    if (const std::function<void()> make = std::exchange(m_makeControls, {}))
        make();
}

// Both the slot pointer and the list in the slot may be null, and either leads to the step's own
// list. The slot is read at each call, so do not keep the reference across a project load, which
// can replace the list.
const TInstallFiles &TKeldoCreatorStep::InstallFiles() const
{
    return m_installFiles && *m_installFiles ? **m_installFiles : m_ownInstallFiles;
}

TInstallFiles &TKeldoCreatorStep::InstallFiles()
{
    return m_installFiles && *m_installFiles ? **m_installFiles : m_ownInstallFiles;
}

QString TKeldoCreatorStep::ProjectPath(const QString &path) const
{
    const QDir folder = m_projectFolder.isEmpty() ? QDir::current() : QDir(m_projectFolder);
    // An absolute path ignores the folder. With the folder /p, "a/../b.txt" becomes /p/b.txt.
    return QDir::cleanPath(folder.absoluteFilePath(path));
}

TNameValueList &TKeldoCreatorStep::GetValues()
{
    MakeControls();
    ControlsToValues();
    return m_values;
}

const QStringList &TKeldoCreatorStep::GetProblems()
{
    MakeControls();
    ControlsToValues();
    CheckValues();
    return m_problems;
}

TStepInstallData TKeldoCreatorStep::GetInstallData()
{
    MakeControls();
    PrepareListData();
    return {m_stepIdentifier, m_listData};
}

void TKeldoCreatorStep::SetInstallData(const TStepInstallData &data)
{
    MakeControls();
    if (data.StepName != m_stepIdentifier)
        return;
    m_listData = data.ListData;
    ValuesToControls();
}

TNameValueList TKeldoCreatorStep::ProjectDefinitions() const
{
    return m_definitionsLookup ? m_definitionsLookup() : m_values;
}

ValueCheck::TContext TKeldoCreatorStep::CheckContext(const TNameValueList &definitions) const
{
    if (!m_definitionsLookup)
        return {ValueCheck::ProgramNames(), definitions};
    return ValueCheck::ContextOf(definitions);
}

void TKeldoCreatorStep::LoadValues(const TNameValueList &source)
{
    MakeControls();
    TakeValues(source);
    ValuesToControls();
}

// Rebuilds the value list from nothing, so a key missing from the source loses its old value. With
// ValueKeys A, B and an owned further key X1, the source B=2, X1=x, A=1 gives A=1, B=2, X1=x.
// OwnsFurtherKey must not accept a name from ValueKeys, or its line is appended twice. The source
// must not be this step's own list, which is emptied before the source is read.
void TKeldoCreatorStep::TakeValues(const TNameValueList &source)
{
    MakeControls();
    m_values = TNameValueList();
    for (const QString &key : ValueKeys()) {
        const qsizetype index = source.IndexOfName(key);
        if (index >= 0)
            m_values.Append(key + u'=' + source.ValueAt(index));
    }
    for (qsizetype i = 0; i < source.Count(); ++i) {
        if (OwnsFurtherKey(source.Name(i)))
            m_values.Append(source.Line(i));
    }
}

// Changes the value list alone. Until ValuesToControls has run, a call of GetValues or GetProblems
// can overwrite the value from the controls.
void TKeldoCreatorStep::SetValue(const QString &name, const QString &value)
{
    m_values.ReplaceAndAppend(name, value);
}

QFont TKeldoCreatorStep::BoldFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QLabel *TKeldoCreatorStep::CreateHeading(const QString &text)
{
    auto *heading = new QLabel(text, this);
    heading->setObjectName(QStringLiteral("lbHeading"));
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, Colour::DarkBlue);
    heading->setPalette(palette);
    heading->setWordWrap(true);
    heading->setFont(BoldFont());
    return heading;
}

TProblemLabel *TKeldoCreatorStep::ShownProblemReason() const
{
    TProblemLabel *topmost = nullptr;
    int top = 0;
    for (TProblemLabel *label : findChildren<TProblemLabel *>()) {
        // Visibility is asked relative to the step, so a reason counts even while the step itself
        // is not on screen.
        if (!label->isVisibleTo(this) || label->text().isEmpty())
            continue;
        // Labels may sit in different parents, so their positions are compared in the step's own
        // coordinates.
        const int y = label->mapTo(this, QPoint(0, 0)).y();
        if (!topmost || y < top) {
            topmost = label;
            top = y;
        }
    }
    return topmost;
}

// The answer is also null when the reason names no field, or when neither that field nor a control
// before it can take the keyboard.
QWidget *TKeldoCreatorStep::ProblemField() const
{
    const TProblemLabel *reason = ShownProblemReason();
    if (!reason)
        return nullptr;
    const auto takesKeyboard = [this](const QWidget *widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
               widget->isVisibleTo(this);
    };
    if (QWidget *field = reason->Field()) {
        if (takesKeyboard(field))
            return field;
        // A field switched off is reached through the control before it that switches it on.
        for (QWidget *before = field->previousInFocusChain(); before && before != field;
             before = before->previousInFocusChain()) {
            if (isAncestorOf(before) && takesKeyboard(before))
                return before;
        }
    }
    return nullptr;
}

bool TKeldoCreatorStep::HasDraft() const
{
    const QList<TListEditor *> editors = findChildren<TListEditor *>();
    return std::any_of(editors.begin(), editors.end(),
                       [](const TListEditor *editor) { return editor->HasDraft(); });
}

// Stops at the first editor that refuses; drafts of the editors before it are stored by then and
// stay so.
bool TKeldoCreatorStep::SettleDraft()
{
    for (TListEditor *editor : findChildren<TListEditor *>()) {
        if (!editor->SettleDraft())
            return false;
    }
    return true;
}
