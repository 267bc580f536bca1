#pragma once

#include "ui/keldo_creator_step.h"
#include "ui/option_group.h"

#include "model/FileAssociationChecks.h"
#include "model/SetupOptions.h"
#include "model/Signing.h"

#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;
class QStackedWidget;
class QTabBar;
class TAssociationEditor;

// The Setup options step: how the installer itself looks and behaves: its icons, the target
// platform, for whom it installs, its languages, the finish page, upgrades, compression and the
// file types the installed program opens; on a second tab, how the setup is built: signed, and
// the same bytes from the same files.
class TfrmSetupOptions : public TKeldoCreatorStep
{
    Q_OBJECT

public:
    TfrmSetupOptions(QWidget *owner, const TInstallFilesSlot *installFiles);

    void ControlsToValues() override;
    void ValuesToControls() override;
    void CheckValues() override;
    void PrepareListData() override {}
    QStringList ValueKeys() const override { return Key::SetupOptionsKeys; }
    bool OwnsFurtherKey(QStringView name) const override;

    const QList<SetupOption::TFileAssociation> &FileAssociations() const;

    void btnAddAssociationClick();
    void miDeleteAssociationClick();
    // Writes the chosen preset's sign command from the fields beside it, or shows why it
    // cannot.
    void btnFillSignCommandClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void LayOut();
    void Connect();

    QString PickIcon(const QString &current);
    // Why the icon in the field cannot be used; empty when it can or when the field is empty.
    QString IconProblem(const QLineEdit *field) const;
    QString LanguagesProblem() const;
    // Why the ticked box's choice is not a file the installer puts on the machine.
    QString FinishChoiceProblem(const QCheckBox *box, const QComboBox *choice,
                                const QSet<QString> &known) const;
    // Once a reason is shown, it follows the user's changes, and goes when the problem does.
    void RecheckShownProblems();
    // The reasons of the signing fields as the project's check gives them; an empty command
    // while signing is ticked is the page's own.
    QString SignCommandProblem() const;
    QString SignPasswordProblem() const;
    // A reason on the tab not shown would stay unseen: the tab that has one comes to the front.
    void ShowTabWithReason();

    Signing::EPreset ChosenPreset() const;
    Signing::TPresetInput PresetInput() const;
    void ShowPresetFields();
    QString PickSigningFile(const QString &title, const QString &filter, const QString &current);

    void ShowLanguages(const QStringList &names);
    QStringList TickedLanguages() const;
    // Brings the first ticked language into sight, once the list is shown.
    void ScrollToTickedLanguage();

    // Brings the choices of installed paths up to date with the install-file list, keeping
    // what each box shows.
    void RefreshFileChoices();
    void FillFileChoices(QComboBox *choice, const QString &keep, bool withProgramIcon = false);
    // A finish-page choice shows a file only once one is chosen: the placeholder otherwise.
    void FillFinishChoice(QComboBox *choice, const QString &keep);
    void ShowFinishChoice(QCheckBox *box, QComboBox *choice, const QString &value);

    // Which of the installed paths the page refers to are those of install files: the finish
    // page's choices, the associations' and the association editor's programs and icons.
    QSet<QString> KnownInstallFiles() const;

    // What the option groups know of the project now.
    TOptionContext OptionContext() const;
    // The same with the install files known already, which costs a look through every one.
    TOptionContext OptionContext(const QSet<QString> &known) const;

    TAssociationEditor *m_associations = nullptr;
    // The options on the machine tab, each a group of its own, top to bottom.
    QList<TOptionGroup *> m_optionGroups;
    // The language list has been filled anew and not yet scrolled to its first ticked entry.
    bool m_scrollToTicked = true;
    // The installed paths of the install-file list as last shown in the choices.
    QStringList m_installedPaths;
    QSet<QString> m_installedPathSet;

    QLabel *lblInstallerIcon = nullptr;
    QLineEdit *edInstallerIcon = nullptr;
    QPushButton *btnSelectInstallerIcon = nullptr;
    QLabel *lbInstallerIconProblem = nullptr;
    QLabel *lblUninstallerIcon = nullptr;
    QLineEdit *edUninstallerIcon = nullptr;
    QPushButton *btnSelectUninstallerIcon = nullptr;
    QLabel *lbUninstallerIconProblem = nullptr;
    QLabel *lblInstallMode = nullptr;
    QComboBox *cbInstallMode = nullptr;
    QLabel *lblCompression = nullptr;
    QComboBox *cbCompression = nullptr;
    QCheckBox *cb64Bit = nullptr;
    QLabel *lbl64BitHint = nullptr;
    QCheckBox *cbUpgrade = nullptr;
    QLabel *lblLanguages = nullptr;
    QListWidget *lbLanguages = nullptr;
    QLabel *lbLanguagesProblem = nullptr;
    QCheckBox *cbRunProgram = nullptr;
    QComboBox *cbRunProgramFile = nullptr;
    QLabel *lbRunProgramProblem = nullptr;
    QCheckBox *cbShowReadme = nullptr;
    QComboBox *cbShowReadmeFile = nullptr;
    QLabel *lbShowReadmeProblem = nullptr;
    // Says where the finish page's choices come from while there are no install files.
    QLabel *lblNoInstallFiles = nullptr;

    QTabBar *tbSetupOptions = nullptr;
    QStackedWidget *plSetupOptions = nullptr;
    QWidget *pgInstaller = nullptr;
    QWidget *pgMachine = nullptr;
    QWidget *pgBuild = nullptr;
    QGroupBox *gbSigning = nullptr;
    QLabel *lblSignCommand = nullptr;
    QLineEdit *edSignCommand = nullptr;
    QLabel *lbSignCommandProblem = nullptr;
    QLabel *lblSignPasswordEnv = nullptr;
    QLineEdit *edSignPasswordEnv = nullptr;
    QLabel *lblSignPasswordHint = nullptr;
    QLabel *lbSignPasswordEnvProblem = nullptr;
    QLabel *lblSignPreset = nullptr;
    QComboBox *cbSignPreset = nullptr;
    QPushButton *btnFillSignCommand = nullptr;
    QLabel *lblSignTimestamp = nullptr;
    QLineEdit *edSignTimestamp = nullptr;
    QLabel *lblSignCertificate = nullptr;
    QLineEdit *edSignCertificate = nullptr;
    QPushButton *btnSelectSignCertificate = nullptr;
    QLabel *lblSignKey = nullptr;
    QLineEdit *edSignKey = nullptr;
    QPushButton *btnSelectSignKey = nullptr;
    // Why the preset cannot be filled in: one reason, for the first field refused.
    TProblemLabel *lbSignPresetProblem = nullptr;
    QLabel *lblSignHint = nullptr;
    QCheckBox *cbReproducible = nullptr;
    QLabel *lblReproducibleHint = nullptr;
};
