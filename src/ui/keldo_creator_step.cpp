#include "keldo_creator_step.h"

#include <QDir>

TKeldoCreatorStep::TKeldoCreatorStep(QWidget *owner)
    : QFrame(owner)
{
    move(0, 0);
}

TKeldoCreatorStep::TKeldoCreatorStep(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner)
{
    m_installFiles = installFiles;
}

TInstallFiles &TKeldoCreatorStep::InstallFiles() const
{
    static TInstallFiles none;
    if (!m_installFiles || !*m_installFiles) {
        none = TInstallFiles();
        return none;
    }
    return **m_installFiles;
}

QString TKeldoCreatorStep::ProjectPath(const QString &path) const
{
    const QDir folder = m_projectFolder.isEmpty() ? QDir::current() : QDir(m_projectFolder);
    return QDir::cleanPath(folder.absoluteFilePath(path));
}

TNameValueList &TKeldoCreatorStep::GetValues()
{
    ControlsToValues();
    return m_values;
}

const QStringList &TKeldoCreatorStep::GetProblems()
{
    ControlsToValues();
    CheckValues();
    return m_problems;
}

TStepInstallData TKeldoCreatorStep::GetInstallData()
{
    PrepareListData();
    return {m_stepIdentifier, m_listData};
}

void TKeldoCreatorStep::SetInstallData(const TStepInstallData &data)
{
    if (data.StepName != m_stepIdentifier)
        return;
    m_listData = data.ListData;
    ValuesToControls();
}

void TKeldoCreatorStep::LoadValues(const TNameValueList &source)
{
    m_values = TNameValueList();
    for (const QString &key : ValueKeys()) {
        const qsizetype index = source.IndexOfName(key);
        if (index >= 0)
            m_values.Append(key + u'=' + source.ValueAt(index));
    }
    ValuesToControls();
}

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
    heading->setWordWrap(true);
    heading->setFont(BoldFont());
    return heading;
}
