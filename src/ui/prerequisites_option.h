#pragma once

#include "ui/option_group.h"

#include "model/Prerequisites.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TListEditor;

// The programs the setup runs before it installs, such as a runtime's installer: a list and an
// editor of one of them, on a tab of their own.
class TPrerequisitesOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TPrerequisitesOption(QWidget *parent);

    QStringList ValueKeys() const override { return {}; }
    bool OwnsFurtherKey(QStringView name) const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &context) override;
    void RecheckShownProblems(const TOptionContext &context) override;
    void InstallFilesChanged(const TOptionContext &context) override;
    QString OwnTab() const override;
    QStringList ReferredInstallFiles() const override;

    const QList<SetupOption::TPrerequisite> &Prerequisites() const { return m_prerequisites; }
    // Opens the editor for a new prerequisite, the first program of the install files
    // proposed.
    void Add();
    SetupOption::TPrerequisite Edited() const;

private:
    void ShowRow(QTreeWidgetItem *row, const SetupOption::TPrerequisite &prerequisite) const;
    void Show(const SetupOption::TPrerequisite &prerequisite);
    void Clear();
    // Offers the programs and packages among the install files, keeping the path given.
    void FillPrograms(const QString &keep);
    // The check's fields as its kind asks for them.
    void ShowCheckFields();
    QList<SetupOption::TPrerequisite> Others() const;
    SetupOption::TPrerequisiteProblems EditorProblems() const;
    void ShowEditorProblems(const SetupOption::TPrerequisiteProblems &problems);
    bool Store(int index);

    QList<SetupOption::TPrerequisite> m_prerequisites;
    // A new prerequisite as the editor offered it, before the user changed anything.
    SetupOption::TPrerequisite m_fresh;
    TListEditor *m_editor = nullptr;

    QLabel *lblPrerequisites;
    QPushButton *btnAddPrerequisite;
    QPushButton *btnDeletePrerequisite;
    QTreeWidget *lbPrerequisites;
    QLabel *lbPrerequisitesProblem;
    QLabel *lblPrerequisiteProgram;
    QComboBox *cbPrerequisiteProgram;
    QLabel *lbPrerequisiteProgramProblem;
    QLabel *lblPrerequisiteName;
    QLineEdit *edPrerequisiteName;
    QLabel *lbPrerequisiteNameProblem;
    QLabel *lblPrerequisiteArguments;
    QLineEdit *edPrerequisiteArguments;
    QLabel *lbPrerequisiteArgumentsProblem;
    QLabel *lblPrerequisiteCheck;
    QComboBox *cbPrerequisiteCheck;
    QLabel *lblPrerequisiteCheckPath;
    QLineEdit *edPrerequisiteCheckPath;
    QLabel *lblPrerequisiteCheckValue;
    QLineEdit *edPrerequisiteCheckValue;
    QLabel *lbPrerequisiteCheckProblem;
    QCheckBox *cbKeepPrerequisite;
    QPushButton *btnApplyPrerequisite;
    QLabel *lblPrerequisitesHint;
};
