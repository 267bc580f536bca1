#pragma once

#include "ui/option_group.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The folders of the user's settings and data that the uninstaller offers to remove: a short
// list, each row edited in the field below it.
class TUserDataOption : public TOptionGroup
{
    Q_OBJECT

public:
    explicit TUserDataOption(QWidget *parent);

    QStringList ValueKeys() const override;
    void ValuesToControls(const TNameValueList &values, const TOptionContext &context) override;
    TValues ControlsToValues() const override;
    QStringList CheckValues(const TOptionContext &context) override;
    void RecheckShownProblems(const TOptionContext &context) override;

private:
    QStringList Folders() const;
    void AddFolder();
    void RemoveFolder();
    void ShowCurrentFolder();
    void FolderEdited(const QString &text);
    void FolderFinished();

    QLabel *lblUserData;
    QListWidget *lbUserData;
    QPushButton *btnAddUserData;
    QPushButton *btnRemoveUserData;
    QLineEdit *edUserDataFolder;
    QLabel *lbUserDataProblem;
};
