#pragma once

#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "ui/build_output.h"
#include "ui/keldo_creator_step.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTimer;
class TBuildOutputView;
class TBuildResult;
class TElidedLabel;

// The program's window and the wizard's controller: a welcome page, the step pages and a
// finish page, the commands Save project, Load project and Generate Setup, and the overlay that
// shows a build's or a load's progress.
class TfrmMain : public QWidget
{
    Q_OBJECT

public:
    // How the window opens: whole, or with its first page painted before the steps' controls,
    // the finish page's and the overlay are made, as the program opens it, so that the window
    // is on the screen sooner. They are made right after the first frame, or when a command or
    // another page needs them first.
    enum class TOpening
    {
        Whole,
        FirstFrameFirst
    };

    // Reads the base template; throws EFileError when it cannot be read.
    explicit TfrmMain(QWidget *parent = nullptr, TOpening opening = TOpening::Whole);
    ~TfrmMain() override;

    enum TProgressMode
    {
        BuildMode = 1,
        LoadMode = 2
    };

    const QList<TKeldoCreatorStep *> &Steps() const { return m_steps; }
    const TInstallFilesSlot &InstallFiles() const { return m_installFiles; }
    bool IsBuilding() const { return !m_runner.isNull(); }
    // The runner of the build in progress; null when none runs.
    const TNSISExecuter *Runner() const { return m_runner; }
    // The project file last saved or loaded; empty for a project never saved.
    const QString &ProjectFile() const { return m_projectFile; }
    // Compares the project as it would be saved with the one last saved or loaded, and shows
    // the answer in the title bar.
    bool RefreshModified();

    void btnNextClick();
    void btnPreviousClick();
    void btnLoadProjectClick();
    void btnGenerateSetupClick();
    // Saves to the project's file; a project never saved asks for a name.
    void btnExportNSISClick();
    void btnSaveAsClick();
    void btnCancelCloseClick();
    // Ends the build under way.
    void btnStopBuildClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(TOpening opening);
    // Has every step make the controls it put off, watches them for changes, fills the finish
    // page, makes the overlay and takes the fresh project's fingerprint; once.
    void CompletePages();
    QWidget *CreateWelcomePage();
    // The finish page's text and commands; the page itself is made with the others.
    void FillFinishPage();
    QWidget *CreateBottomBar();
    void CreateOverlay();
    void AddPage(QWidget *page, const QString &caption);
    // Gives every tab its caption, which AddPage left in the tooltip.
    void NameTabs();
    // Shows the page; the keyboard goes to its first field unless it is on the tab bar.
    void ShowPage(int index);
    void PageChanged(int index);
    void FocusFirstField(QWidget *page);
    // Lists and grids of the page draw a frame while they have the keyboard.
    void MarkListFocus(QWidget *page);
    QScrollArea *PageOfStep(TKeldoCreatorStep *step) const;
    // The step a page shows; null for the welcome and finish pages.
    TKeldoCreatorStep *StepOfPage(const QWidget *page) const;
    // Puts a page together before it is first shown: completes the pages for any but the
    // welcome page, and has a step's page take its step in.
    void SetUpPage(QWidget *page);
    // Whether any step holds work in an editor that is not applied yet.
    bool HasDraft() const;
    // Watches every control of the steps, so that the title marks a change as it is typed.
    void WatchForChanges(QWidget *page);
    // Brings the step's page up with its first reason in view and its field focused.
    void ShowStepProblem(TKeldoCreatorStep *step);
    void PlaceOverlay();
    // Fits the designed size into the screen's free area and centres the window there.
    void PlaceOnScreen();
    // Saves to the project's file, or through the save dialog when asked or when the project
    // has none yet; false when nothing was written.
    bool SaveProject(bool askForName);
    // The software name with the suffix, as a file name to propose; empty without a usable
    // software name.
    QString ProposedName(const QString &suffix) const;
    QString ProposedSetupFile() const;
    void SetProjectFile(const QString &file);
    void ProjectSaved();

    // Every step's controls taken into its values first, then the values as held.
    TNameValueList CollectDefinitions();
    // The definitions as the steps hold them, with the program's folder.
    TNameValueList HeldDefinitions() const;
    void DistributeDefinitions(const TNameValueList &definitions);
    // The project as a save writes it: every step's list data brought up to date, then its
    // controls taken into its values.
    TProject CollectProject();
    // The project as the user has it on screen, for the change check: the controls taken into
    // the values, the list data as held (what bringing it up to date would change follows from
    // the install files, which count as well). Cheap enough for every page change.
    TProject EditedProject();
    void DistributeStepData(const TStepInstallData &data);
    bool ValidateSteps();
    bool RefuseMarkerText(const TProject &project);
    void DisableNavigation();
    void EnableNavigation();
    void ShowProgress(const QString &text, TProgressMode mode);
    void FinishProgress(const QString &text);
    void ShowBuildOutput(const QString &output);
    void BuildCompleted(TNSISExecuter *runner);
    void StopBuild();
    // True while the overlay is up or a build runs: no command may start then.
    bool Busy() const;
    void SetProjectFolder(const QString &folder);

    TInstallFilesSlot m_installFiles;
    QList<TKeldoCreatorStep *> m_steps;
    // The scroll area of each step, in the order of m_steps.
    QList<QScrollArea *> m_stepPages;
    // Builds the last build's script for 64-bit wine, for a test of its setup.
    TBuild64Bit m_build64Bit;
    TNSISCreator m_creator;
    TNSISInterpreter m_reader;
    TProgressMode m_progressMode = LoadMode;
    QPointer<TNSISExecuter> m_runner;
    // Folder of the project file last saved or loaded: relative paths of a project, such as a
    // hand-edited one, are taken from there when it is built.
    QString m_projectFolder;
    QString m_projectFile;
    QByteArray m_savedFingerprint;
    // Where the keyboard was before the overlay took it, to give it back afterwards.
    QPointer<QWidget> m_focusBeforeOverlay;
    qsizetype m_shownOutput = 0;
    QTimer *m_changeCheck = nullptr;
    bool m_pagesComplete = false;
    bool m_outputEndsInCarriageReturn = false;

    QStackedWidget *plMainView = nullptr;
    QWidget *pgWelcome = nullptr;
    QWidget *pgFinish = nullptr;
    QLabel *lbWelcomeText = nullptr;
    QPushButton *btnLoadProject = nullptr;
    QLabel *lbLoadedProject = nullptr;
    QPushButton *btnGenerateSetup = nullptr;
    QPushButton *btnExportNSIS = nullptr;
    QPushButton *btnSaveAs = nullptr;
    QWidget *pnBottomNavigation = nullptr;
    QTabBar *tbMain = nullptr;
    QPushButton *btnPrevious = nullptr;
    QPushButton *btnNext = nullptr;
    QWidget *pnShield = nullptr;
    QFrame *pnGenerating = nullptr;
    QLabel *lbGeneratingStatus = nullptr;
    QProgressBar *pbCreationProgress = nullptr;
    // What the compiler is at, beside the marquee.
    TElidedLabel *lbBuildActivity = nullptr;
    // The setup a successful build made, with its actions.
    TBuildResult *pnBuildResult = nullptr;
    TBuildOutputView *memOutput = nullptr;
    QPushButton *btnStopBuild = nullptr;
    QPushButton *btnCancelClose = nullptr;
};
