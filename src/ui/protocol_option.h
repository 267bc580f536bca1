#pragma once

#include "ui/option_group.h"

#include "model/UrlProtocols.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The links that open the installed program (URL protocols such as myapp://): a short list,
// and the fields of the selected one, which change it as they are edited.
class TProtocolOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TProtocolOption(QWidget *parent);

    QStringList ValueKeys() const override { return {}; }
    bool OwnsFurtherKey(QStringView name) const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &context) override;
    void RecheckShownProblems(const TOptionContext &context) override;
    void InstallFilesChanged(const TOptionContext &context) override;
    QStringList ReferredInstallFiles() const override;
    QString OwnTab() const override;

    const QList<SetupOption::TUrlProtocol> &Protocols() const { return m_protocols; }
    // Appends a protocol opened by the first program of the install files, and selects it.
    void AddProtocol();
    void RemoveSelected();

private:
    int SelectedIndex() const;
    void ShowSelected();
    // Takes what the fields hold into the selected protocol and its row.
    void FieldsToSelected();
    void ShowRow(int index);
    void FillPrograms(const QString &keep);
    // The reasons of the list under it, and those of the selected protocol under its fields.
    void ShowReasons(const TOptionContext &context);

    QList<SetupOption::TUrlProtocol> m_protocols;
    // The installed paths the program choice offers.
    QStringList m_installedPaths;
    // While the fields are filled from a protocol, their changes are no edits.
    bool m_showing = false;

    QGroupBox *gbProtocols;
    QTreeWidget *lbProtocols;
    QLabel *lbProtocolsProblem;
    QPushButton *btnAddProtocol;
    QPushButton *btnRemoveProtocol;
    QLabel *lblScheme;
    QLineEdit *edScheme;
    QLabel *lbSchemeProblem;
    QLabel *lblProtocolProgram;
    QComboBox *cbProtocolProgram;
    QLabel *lbProtocolProgramProblem;
    QLabel *lblProtocolDescription;
    QLineEdit *edProtocolDescription;
    QLabel *lbProtocolDescriptionProblem;
    QCheckBox *cbProtocolTakeOver;
};
