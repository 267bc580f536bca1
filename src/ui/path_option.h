#pragma once

#include "ui/option_group.h"

class QCheckBox;
class QComboBox;
class TProblemLabel;

// The installed folder the setup adds to PATH, taken out again by the uninstaller.
class TPathOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TPathOption(QWidget *parent);

    QStringList ValueKeys() const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &context) override;
    void RecheckShownProblems(const TOptionContext &context) override;
    void InstallFilesChanged(const TOptionContext &context) override;

private:
    QString FolderProblem(const TOptionContext &context) const;
    // Offers $INSTDIR and the install files' folders, showing the folder given.
    void FillChoices(const TOptionContext &context, const QString &folder);

    QCheckBox *cbPath;
    QComboBox *cbPathFolder;
    TProblemLabel *lbPathFolderProblem;
};
