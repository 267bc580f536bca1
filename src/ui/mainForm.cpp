#include "ui/mainForm.h"

#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"
#include "ui/artwork.h"
#include "ui/build_output.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/step_table.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

// The translation context of this unit's texts.
class mainform
{
    Q_DECLARE_TR_FUNCTIONS(mainform)
};

namespace {

QString RsInstallationBeingCreated()
{
    return mainform::tr("The installation is being created...",
                        "mainform.rsinstallationbeingcreated");
}
QString RsInstallationCreationDone()
{
    return mainform::tr("The installation has been created!",
                        "mainform.rsinstallationcreationdone");
}
QString RsInstallationCreationFailed()
{
    return mainform::tr("The installation could not be created!",
                        "mainform.rsinstallationcreationfailed");
}
QString RsFinished()
{
    return mainform::tr("Finished.", "mainform.rsfinished");
}
QString RsLoading()
{
    return mainform::tr("Loading...", "mainform.rsloading");
}
QString RsWelcomeTextFirstParagraph()
{
    return mainform::tr(
        "This software helps you to create and manage software installations for Windows "
        "easily.",
        "mainform.rswelcometextfirstparagraph");
}
QString RsWelcomeTextSecondParagraph()
{
    return mainform::tr("It is generating slim and powerful installations based on NSIS.",
                        "mainform.rswelcometextsecondparagraph");
}
QString RsNsisNotValidError()
{
    return mainform::tr("The selected NSIS file is not properly annotated!",
                        "mainform.rsnsisnotvaliderror");
}

const QString ErrorCaption = QStringLiteral("Error");
const QString ProposedSetupName = QStringLiteral("Installation.exe");
const QString ProjectExtension = QStringLiteral("nsi");
const QString SetupExtension = QStringLiteral("exe");

// The file a save dialog's answer names: one typed without any extension gets the usual one,
// one with some extension of its own is taken as typed. The dialog only asked about replacing
// the name it returned, so replacing the completed name is asked here. Empty when the user
// cancels.
QString SaveName(QWidget *parent, const QString &chosen, const QString &extension)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QString file = chosen + (chosen.endsWith(u'.') ? extension : u'.' + extension);
    if (QFileInfo::exists(file) &&
        !TDialogs::Current().Confirm(parent, mainform::tr("Replace file?"),
                                     mainform::tr("\"%1\" already exists. Do you want to "
                                                  "replace it?")
                                         .arg(QDir::toNativeSeparators(file))))
        return {};
    return file;
}

const QString ProgramName = QStringLiteral("KeldoCreator");
const QSize DesignSize(964, 663);
const QSize SmallestSize(800, 500);

// Reaches QObject::receivers, which is protected, through a pointer to the inherited member.
struct TSignalPeek : QObject
{
    static int Receivers(const QObject *object, const char *signal)
    {
        return (object->*(&TSignalPeek::receivers))(signal);
    }
};

// Whether the control does something with Return itself, so that the key is not also taken
// as "Next": a multi-line editor, a field or a list whose Return is connected to an action.
bool TakesReturn(const QWidget *focus)
{
    if (qobject_cast<const QPlainTextEdit *>(focus) || qobject_cast<const QTextEdit *>(focus))
        return true;
    if (qobject_cast<const QLineEdit *>(focus))
        return TSignalPeek::Receivers(focus, SIGNAL(returnPressed())) > 0;
    if (qobject_cast<const QAbstractItemView *>(focus))
        return TSignalPeek::Receivers(focus, SIGNAL(activated(QModelIndex))) > 0;
    return false;
}

// Tabs that, short of room, shorten the long captions first: a short caption keeps its whole
// text, a long one keeps its first letters and an ellipsis (the tooltip has it all).
class TStepTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // Room for the caption in bold, as the selected tab draws it: otherwise selecting a tab
    // clips its last letters.
    QSize tabSizeHint(int index) const override
    {
        QSize hint = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const QString text = tabText(index);
        hint.rwidth() +=
            QFontMetrics(bold).horizontalAdvance(text) - fontMetrics().horizontalAdvance(text);
        return hint;
    }
    // Short of room, a caption keeps its first letters, the selected one all of them; so every
    // tab, the last one too, stays in sight at the window's opening size in any language.
    QSize minimumTabSizeHint(int index) const override
    {
        const QSize whole = tabSizeHint(index);
        if (index == currentIndex())
            return whole;
        const int kept = fontMetrics().horizontalAdvance(QStringLiteral("Ab"));
        return {std::min(whole.width(), QTabBar::minimumTabSizeHint(index).width() + kept),
                whole.height()};
    }
};

constexpr int BottomBarHeight = 45;
constexpr int BuildOverlayHeight = 330;
constexpr int LoadOverlayHeight = 82;
constexpr int OverlayDesignWidth = 643;

using Colour::DarkBlue;
using Colour::LightBlue;

// Colours go in by palette, and style sheets only where a rule needs one: a style sheet on the
// whole window would send every widget of every page through the style-sheet engine before
// the first paint, which more than doubled the time the window takes to appear.
void SetBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

const QString TabStyleSheet = QStringLiteral("QTabBar::tab { color: %1; padding: 4px 10px; }"
                                             "QTabBar::tab:selected { font-weight: bold; }")
                                  .arg(Colour::Css(DarkBlue));
// A style sheet replaces the style's own drawing of the button, its focus frame included, so
// the keyboard's place is drawn here: a dark blue frame instead of the grey one.
const QString LargeButtonStyleSheet =
    QStringLiteral("QPushButton { color: %1; font-size: 15pt; padding: 8px 20px;"
                   " text-align: left; border: 2px solid rgb(170, 180, 200); border-radius: 4px;"
                   " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white,"
                   " stop: 1 rgb(236, 240, 248)); }"
                   "QPushButton:hover { background: white; }"
                   "QPushButton:pressed { background: rgb(220, 228, 244); }"
                   "QPushButton:focus { border-color: %1; }")
        .arg(Colour::Css(DarkBlue));
// Lists and grids show no mark of their own while the keyboard is on them and no row is
// current; a frame in the dark blue shows it.
const QString ListFocusStyleSheet =
    QStringLiteral("QAbstractItemView:focus { border: 2px solid %1; }").arg(Colour::Css(DarkBlue));
const QString OverlayStyleSheet =
    QStringLiteral("#pnGenerating { background: %1; border: 2px solid %2; }")
        .arg(Colour::Css(LightBlue), Colour::Css(DarkBlue));

QPushButton *LargeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setStyleSheet(LargeButtonStyleSheet);
    button->setIcon(ButtonArrow(32));
    button->setIconSize(QSize(32, 32));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

// Asks the window to complete its pages, after its first frame.
QEvent::Type CompletePagesEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent, TOpening opening)
    : QWidget(parent)
{
    FormCreate(opening);
}

TfrmMain::~TfrmMain()
{
    // A runner still working would hand its output to a window that no longer exists.
    if (m_runner) {
        m_runner->SetOutputCallback({});
        m_runner->SetCompletionCallback({});
        StopBuild();
    }
    // The steps before the install-file list, which the Files, Shortcuts and Setup options steps
    // reach; none of them may ask after the others on the way.
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        step->SetDefinitionsLookup({});
    qDeleteAll(m_steps);
    m_steps.clear();
    m_installFiles.reset();
}

void TfrmMain::FormCreate(TOpening opening)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProgramName + QStringLiteral("[*]"));
    setWindowIcon(ApplicationIcon());
    m_installFiles = std::make_shared<TInstallFiles>();

    plMainView = new QStackedWidget(this);
    plMainView->setObjectName(QStringLiteral("plMainView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plMainView, 1);
    layout->addWidget(CreateBottomBar());
    // The window has its size before any page goes in: the stack shows its first page at once,
    // and the welcome page's wrapped texts would otherwise be laid out at a placeholder width
    // first, and again at their own.
    PlaceOnScreen();
    layout->activate();

    AddPage(CreateWelcomePage(), mainform::tr("Welcome"));
    std::optional<TKeldoCreatorStep::TControlsLater> controlsLater;
    if (opening == TOpening::FirstFrameFirst)
        controlsLater.emplace();
    for (const TStepFactory make : StepTable()) {
        // Each step is made where it stays, in its page's scroll area: a keyboard order that a
        // step sets up while it is made did not survive a later move into its page.
        auto *page = new QScrollArea(plMainView);
        TKeldoCreatorStep *step = make(page->viewport(), &m_installFiles);
        m_steps << step;
        // Each step's checks see the project as all steps hold it. The values as held, not
        // fresh from the controls: a step asks while another one fills its controls from a
        // loaded project, and taking that one's half-filled controls would change its values.
        step->SetDefinitionsLookup([this] { return HeldDefinitions(); });
        // The page scrolls to the control that has the keyboard; itself it takes none, as it
        // would show no mark of it.
        page->setFocusPolicy(Qt::NoFocus);
        page->setObjectName(QStringLiteral("pg") + step->objectName());
        page->setWidgetResizable(true);
        page->setFrameShape(QFrame::NoFrame);
        // The step goes into its scroll area when the page is first shown (SetUpPage): taking
        // it in lays the whole step out, and the window opens on the welcome page.
        m_stepPages << page;
        AddPage(page, step->StepTitle());
    }
    controlsLater.reset();
    pgFinish = new QWidget(this);
    pgFinish->setObjectName(QStringLiteral("pgFinish"));
    AddPage(pgFinish, mainform::tr("Finish"));
    NameTabs();

    connect(tbMain, &QTabBar::currentChanged, this, &TfrmMain::PageChanged);
    // PageChanged sets a step's page up before it is shown; a page brought up by other means is
    // set up as soon as it is current.
    connect(plMainView, &QStackedWidget::currentChanged, this,
            [this](int index) { SetUpPage(plMainView->widget(index)); });
    ShowPage(plMainView->indexOf(pgWelcome));
    // Two paragraphs; a label breaks lines at line feeds, not at carriage returns.
    lbWelcomeText->setText(RsWelcomeTextFirstParagraph() + QStringLiteral("\n\n") +
                           RsWelcomeTextSecondParagraph());

    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TfrmMain::btnExportNSISClick);
    auto *saveAs = new QShortcut(QKeySequence::SaveAs, this);
    connect(saveAs, &QShortcut::activated, this, &TfrmMain::btnSaveAsClick);

    if (opening == TOpening::Whole)
        CompletePages();
}

void TfrmMain::CompletePages()
{
    if (m_pagesComplete)
        return;
    m_pagesComplete = true;
    for (TKeldoCreatorStep *step : std::as_const(m_steps)) {
        step->MakeControls();
        WatchForChanges(step);
    }
    FillFinishPage();
    // Hidden until a build or a load, and the commands that show it complete the pages first.
    CreateOverlay();
    ProjectSaved(); // a fresh project has nothing to lose
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The pages are completed once the window's first frame is painted: the paint follows the
    // window's first exposure, and a posted event of low priority comes after the paint's own.
    if (!m_pagesComplete && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(CompletePagesEvent()), Qt::LowEventPriority);
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmMain::event(QEvent *event)
{
    if (event->type() == CompletePagesEvent()) {
        CompletePages();
        return true;
    }
    return QWidget::event(event);
}

void TfrmMain::WatchForChanges(QWidget *page)
{
    // A change shows in the title a moment after it is made; comparing the whole project at
    // every key would cost a large one too much.
    if (!m_changeCheck) {
        m_changeCheck = new QTimer(this);
        m_changeCheck->setSingleShot(true);
        m_changeCheck->setInterval(150);
        connect(m_changeCheck, &QTimer::timeout, this, [this] {
            if (!Busy())
                RefreshModified();
        });
    }
    const auto changed = [this] {
        m_changeCheck->start();
    };
    for (QLineEdit *field : page->findChildren<QLineEdit *>())
        connect(field, &QLineEdit::textChanged, this, changed);
    for (QPlainTextEdit *field : page->findChildren<QPlainTextEdit *>())
        connect(field, &QPlainTextEdit::textChanged, this, changed);
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        connect(button, &QAbstractButton::clicked, this, changed);
        connect(button, &QAbstractButton::toggled, this, changed);
    }
    for (QComboBox *choice : page->findChildren<QComboBox *>())
        connect(choice, &QComboBox::currentIndexChanged, this, changed);
    for (QTreeWidget *list : page->findChildren<QTreeWidget *>())
        connect(list, &QTreeWidget::itemChanged, this, changed);
}

void TfrmMain::PlaceOnScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window system's frame is not known before the window is shown; a title bar's
    // height and thin borders are kept free for it.
    const int titleBar =
        std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), fontMetrics().height() * 2);
    const QMargins frame(4, titleBar, 4, 4);
    const QSize room = area.size().shrunkBy(frame);
    setMinimumSize(SmallestSize.boundedTo(room));
    resize(DesignSize.boundedTo(room).expandedTo(minimumSize()));
    const QSize framed = size().grownBy(frame);
    move(area.x() + std::max(0, (area.width() - framed.width()) / 2),
         area.y() + std::max(0, (area.height() - framed.height()) / 2));
}

void TfrmMain::AddPage(QWidget *page, const QString &caption)
{
    page->resize(plMainView->contentsRect().size());
    const int index = plMainView->addWidget(page);
    // The caption comes in NameTabs, once every tab is there: a tab bar lays every tab out again
    // at each insertion, and measuring all the captions each time cost the start more than
    // laying out the welcome page. The tooltip holds the whole caption meanwhile.
    tbMain->addTab(QString());
    tbMain->setTabToolTip(index, caption);
    tbMain->setTabData(index, QVariant::fromValue(page));
}

void TfrmMain::NameTabs()
{
    // A hidden tab bar only notes that its layout is out of date when a caption changes. The
    // style sheet comes last too: each insertion laid the tabs out through it.
    for (int index = 0; index < tbMain->count(); ++index)
        tbMain->setTabText(index, tbMain->tabToolTip(index));
    tbMain->setStyleSheet(TabStyleSheet);
}

QWidget *TfrmMain::CreateWelcomePage()
{
    pgWelcome = new QWidget(this);
    pgWelcome->setObjectName(QStringLiteral("pgWelcome"));
    SetBackground(pgWelcome, LightBlue);

    auto *image1 = new QLabel(pgWelcome);
    image1->setObjectName(QStringLiteral("Image1"));
    // The banner is the installer's BMP. Told so, the reader takes its own BMP support at once,
    // rather than loading every image plugin first to ask whether it knows the file.
    QImageReader banner(QCoreApplication::applicationDirPath() + QStringLiteral("/banner_left.bmp"),
                        "bmp");
    banner.setAutoDetectImageFormat(false);
    image1->setPixmap(QPixmap::fromImage(banner.read()));
    auto *image2 = new QLabel(pgWelcome);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(ParcelPicture(96));

    auto *label1 = new QLabel(mainform::tr("Welcome to KeldoCreator!"), pgWelcome);
    label1->setObjectName(QStringLiteral("Label1"));
    SetTextColour(label1, DarkBlue);
    QFont large = label1->font();
    large.setPointSizeF(large.pointSizeF() * 2.2);
    large.setBold(true);
    label1->setFont(large);
    // A narrow window breaks the heading instead of cutting off its end.
    label1->setWordWrap(true);

    lbWelcomeText = new QLabel(pgWelcome);
    lbWelcomeText->setObjectName(QStringLiteral("lbWelcomeText"));
    SetTextColour(lbWelcomeText, DarkBlue);
    lbWelcomeText->setWordWrap(true);
    QFont text = lbWelcomeText->font();
    text.setPointSizeF(text.pointSizeF() * 1.25);
    lbWelcomeText->setFont(text);

    btnLoadProject =
        LargeButton(QStringLiteral("btnLoadProject"), mainform::tr("&Load project..."), pgWelcome);
    connect(btnLoadProject, &QPushButton::clicked, this, &TfrmMain::btnLoadProjectClick);

    auto *heading = new QHBoxLayout;
    heading->addWidget(image2);
    heading->addSpacing(16);
    heading->addWidget(label1, 1);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(18);
    column->addLayout(heading);
    column->addWidget(lbWelcomeText);
    column->addStretch(1);
    column->addWidget(btnLoadProject);
    // Which project the window holds now, once one is loaded.
    lbLoadedProject = new QLabel(pgWelcome);
    lbLoadedProject->setObjectName(QStringLiteral("lbLoadedProject"));
    lbLoadedProject->setWordWrap(true);
    SetTextColour(lbLoadedProject, DarkBlue);
    lbLoadedProject->hide();
    column->addWidget(lbLoadedProject);
    column->addStretch(2);

    // The banner's strip runs on below the picture in the colour the picture ends with.
    auto *strip = new QWidget(pgWelcome);
    strip->setObjectName(QStringLiteral("pnBannerStrip"));
    SetBackground(strip, QColor(21, 44, 92));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(image1, 0, Qt::AlignTop);
    stripLayout->addStretch(1);

    auto *row = new QHBoxLayout(pgWelcome);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(strip);
    row->addLayout(column, 1);
    return pgWelcome;
}

void TfrmMain::FillFinishPage()
{
    auto *label4 =
        new QLabel(mainform::tr("You can now generate the installation with the given "
                                "information. It is recommended to also save the project as an "
                                "annotated NSIS script that can be re-used and edited in "
                                "KeldoCreator later."),
                   pgFinish);
    label4->setObjectName(QStringLiteral("Label4"));
    SetTextColour(label4, DarkBlue);
    label4->setWordWrap(true);
    QFont bold = label4->font();
    bold.setBold(true);
    label4->setFont(bold);

    btnGenerateSetup =
        LargeButton(QStringLiteral("btnGenerateSetup"), mainform::tr("&Generate Setup"), pgFinish);
    btnExportNSIS =
        LargeButton(QStringLiteral("btnExportNSIS"), mainform::tr("&Save project"), pgFinish);
    connect(btnGenerateSetup, &QPushButton::clicked, this, &TfrmMain::btnGenerateSetupClick);
    connect(btnExportNSIS, &QPushButton::clicked, this, &TfrmMain::btnExportNSISClick);
    btnSaveAs = new QPushButton(mainform::tr("Save project &as..."), pgFinish);
    btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    btnSaveAs->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(btnSaveAs, &QPushButton::clicked, this, &TfrmMain::btnSaveAsClick);

    auto *column = new QVBoxLayout(pgFinish);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(18);
    column->addWidget(label4);
    column->addSpacing(24);
    column->addWidget(btnGenerateSetup);
    column->addWidget(btnExportNSIS);
    column->addWidget(btnSaveAs);
    column->addStretch(1);
}

QWidget *TfrmMain::CreateBottomBar()
{
    pnBottomNavigation = new QWidget(this);
    pnBottomNavigation->setObjectName(QStringLiteral("pnBottomNavigation"));
    SetBackground(pnBottomNavigation, LightBlue);
    pnBottomNavigation->setFixedHeight(BottomBarHeight);

    auto *pnLine = new QFrame(pnBottomNavigation);
    pnLine->setObjectName(QStringLiteral("pnLine"));
    pnLine->setFixedHeight(2);
    SetBackground(pnLine, DarkBlue);

    tbMain = new TStepTabBar(pnBottomNavigation);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setShape(QTabBar::RoundedSouth);
    tbMain->setTabsClosable(false);
    tbMain->setExpanding(false);
    tbMain->setDrawBase(false);
    // Long captions (German ones, say) and a narrow window: the tabs shorten their captions
    // first, and scroll buttons keep every tab reachable when even that is not enough.
    tbMain->setUsesScrollButtons(true);
    tbMain->setElideMode(Qt::ElideRight);

    auto *pnButtons = new QWidget(pnBottomNavigation);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    btnPrevious = new QPushButton(mainform::tr("&Previous"), pnButtons);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext = new QPushButton(mainform::tr("&Next"), pnButtons);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmMain::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmMain::btnNextClick);
    auto *buttons = new QHBoxLayout(pnButtons);
    buttons->setContentsMargins(0, 0, 8, 0);
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 0, 0);
    // The tab bar gets the room up to the buttons: a selected tab is drawn in bold and so
    // grows, which must not push the last tab out of sight.
    row->addWidget(tbMain, 1, Qt::AlignTop);
    row->addWidget(pnButtons);
    auto *column = new QVBoxLayout(pnBottomNavigation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnLine);
    column->addLayout(row, 1);
    return pnBottomNavigation;
}

void TfrmMain::CreateOverlay()
{
    // Tints the pages while the overlay is up; the pages themselves are disabled meanwhile.
    pnShield = new QWidget(this);
    pnShield->setObjectName(QStringLiteral("pnShield"));
    QColor tint = DarkBlue;
    tint.setAlpha(40);
    SetBackground(pnShield, tint);
    pnShield->hide();

    pnGenerating = new QFrame(this);
    pnGenerating->setObjectName(QStringLiteral("pnGenerating"));
    pnGenerating->setStyleSheet(OverlayStyleSheet);
    pnGenerating->hide();

    lbGeneratingStatus = new QLabel(RsInstallationBeingCreated(), pnGenerating);
    lbGeneratingStatus->setObjectName(QStringLiteral("lbGeneratingStatus"));
    SetTextColour(lbGeneratingStatus, DarkBlue);
    QFont bold = lbGeneratingStatus->font();
    bold.setBold(true);
    lbGeneratingStatus->setFont(bold);

    pbCreationProgress = new QProgressBar(pnGenerating);
    pbCreationProgress->setObjectName(QStringLiteral("pbCreationProgress"));
    pbCreationProgress->setRange(0, 0);
    pbCreationProgress->setTextVisible(false);
    pbCreationProgress->hide();

    // The middle of a long line goes first: a file's name is at the end of its line.
    lbBuildActivity = new TElidedLabel(Qt::ElideMiddle, pnGenerating);
    lbBuildActivity->setObjectName(QStringLiteral("lbBuildActivity"));
    lbBuildActivity->hide();

    pnBuildResult = new TBuildResult(pnGenerating);

    memOutput = new TBuildOutputView(pnGenerating);
    memOutput->setObjectName(QStringLiteral("memOutput"));
    QPalette output = memOutput->palette();
    output.setColor(QPalette::Base, LightBlue);
    memOutput->setPalette(output);
    connect(memOutput, &TBuildOutputView::ActivityChanged, lbBuildActivity,
            &TElidedLabel::SetFullText);
    connect(memOutput, &TBuildOutputView::LogDropped, pnBuildResult, &TBuildResult::Clear);

    // Ends a build under way; Esc does the same.
    btnStopBuild = new QPushButton(mainform::tr("S&top"), pnGenerating);
    btnStopBuild->setObjectName(QStringLiteral("btnStopBuild"));
    btnStopBuild->hide();
    connect(btnStopBuild, &QPushButton::clicked, this, &TfrmMain::btnStopBuildClick);

    btnCancelClose = new QPushButton(mainform::tr("&Close"), pnGenerating);
    btnCancelClose->setObjectName(QStringLiteral("btnCancelClose"));
    // Return presses it once it has the keyboard at the end of a build.
    btnCancelClose->setAutoDefault(true);
    connect(btnCancelClose, &QPushButton::clicked, this, &TfrmMain::btnCancelCloseClick);

    auto *progress = new QHBoxLayout;
    progress->addWidget(pbCreationProgress, 1);
    progress->addWidget(lbBuildActivity, 2);
    auto *layout = new QVBoxLayout(pnGenerating);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(lbGeneratingStatus);
    layout->addLayout(progress);
    layout->addWidget(pnBuildResult);
    layout->addWidget(memOutput, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStopBuild);
    buttons->addWidget(btnCancelClose);
    layout->addLayout(buttons);
}

void TfrmMain::PlaceOverlay()
{
    if (!pnGenerating)
        return;
    // Centred over the page area, keeping the designed margins while they fit.
    const QRect area = plMainView->geometry();
    pnShield->setGeometry(area);
    pnShield->raise();
    const int height = m_progressMode == BuildMode ? BuildOverlayHeight : LoadOverlayHeight;
    const int width =
        std::min(area.width() - 32, std::max(OverlayDesignWidth, area.width() - 2 * 160));
    pnGenerating->setGeometry(area.x() + (area.width() - width) / 2,
                              area.y() + std::max(0, (area.height() - height) / 2), width,
                              std::min(height, area.height()));
    pnGenerating->raise();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceOverlay();
}

void TfrmMain::ShowPage(int index)
{
    if (tbMain->currentIndex() == index)
        PageChanged(index);
    else
        tbMain->setCurrentIndex(index);
}

void TfrmMain::MarkListFocus(QWidget *page)
{
    // When a page is first shown, not at start: a style sheet costs each widget it reaches
    // time before its first paint, and the window opens on the welcome page.
    for (QAbstractItemView *list : page->findChildren<QAbstractItemView *>()) {
        if (!list->styleSheet().contains(ListFocusStyleSheet))
            list->setStyleSheet(list->styleSheet() + ListFocusStyleSheet);
    }
}

// A step's page is the scroll area made for it, whether it has taken the step in yet or not.
QScrollArea *TfrmMain::PageOfStep(TKeldoCreatorStep *step) const
{
    const qsizetype index = m_steps.indexOf(step);
    return index < 0 ? nullptr : m_stepPages.at(index);
}

TKeldoCreatorStep *TfrmMain::StepOfPage(const QWidget *page) const
{
    for (qsizetype i = 0; i < m_stepPages.size(); ++i) {
        if (m_stepPages.at(i) == page)
            return m_steps.at(i);
    }
    return nullptr;
}

void TfrmMain::SetUpPage(QWidget *page)
{
    // Every page but the welcome page shows what the window may have put off.
    if (page != pgWelcome)
        CompletePages();
    TKeldoCreatorStep *step = StepOfPage(page);
    auto *area = qobject_cast<QScrollArea *>(page);
    if (step && area->widget() != step)
        area->setWidget(step);
}

void TfrmMain::PageChanged(int index)
{
    // Work left in an editor goes with the page: applied when it can be stored, otherwise the
    // page stays with its reasons.
    QWidget *leaving = plMainView->currentWidget();
    if (TKeldoCreatorStep *step = StepOfPage(leaving);
        step && plMainView->indexOf(leaving) != index && !step->SettleDraft()) {
        const QSignalBlocker blocker(tbMain);
        tbMain->setCurrentIndex(plMainView->indexOf(leaving));
        ShowStepProblem(step);
        RefreshModified();
        return;
    }
    SetUpPage(plMainView->widget(index));
    plMainView->setCurrentIndex(index);
    MarkListFocus(plMainView->currentWidget());
    // The ends do not wrap round: Previous has nowhere to go on the first page, Next on the last.
    btnPrevious->setEnabled(index > 0);
    btnNext->setEnabled(index + 1 < plMainView->count());
    // Arrow keys walk the tabs while the tab bar has the keyboard; taking it away would end that.
    // On the welcome page the keyboard waits on Next, so that Return goes on rather than
    // loading a project.
    if (!tbMain->hasFocus()) {
        if (plMainView->currentWidget() == pgWelcome)
            btnNext->setFocus(Qt::OtherFocusReason);
        else
            FocusFirstField(plMainView->currentWidget());
    }
    RefreshModified();
}

void TfrmMain::FocusFirstField(QWidget *page)
{
    for (QWidget *widget = page->nextInFocusChain(); widget && widget != page;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && widget->isVisibleTo(page) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfrmMain::ShowStepProblem(TKeldoCreatorStep *step)
{
    QScrollArea *page = PageOfStep(step);
    ShowPage(plMainView->indexOf(page));
    // The reasons were just shown; their places are known once the layouts have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *field = step->ProblemField();
    if (page && field)
        page->ensureWidgetVisible(field);
    if (QLabel *reason = step->ShownProblemReason(); page && reason)
        page->ensureWidgetVisible(reason);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnNextClick()
{
    if (Busy() || plMainView->currentIndex() + 1 >= plMainView->count())
        return;
    ShowPage(plMainView->currentIndex() + 1);
}

void TfrmMain::btnPreviousClick()
{
    if (Busy() || plMainView->currentIndex() <= 0)
        return;
    ShowPage(plMainView->currentIndex() - 1);
}

TNameValueList TfrmMain::CollectDefinitions()
{
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        step->GetValues();
    return HeldDefinitions();
}

TNameValueList TfrmMain::HeldDefinitions() const
{
    TNameValueList definitions;
    for (const TKeldoCreatorStep *step : std::as_const(m_steps))
        definitions.AppendAll(step->Values());
    definitions.Append(Key::KELDO_CREATORDIR + u'=' + ScriptLines::ProgramFolder());
    return definitions;
}

void TfrmMain::DistributeDefinitions(const TNameValueList &definitions)
{
    // Every step holds the loaded values before any shows them, so that a step checking what
    // it shows sees the loaded project in the others, not the one before.
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        step->TakeValues(definitions);
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        step->ValuesToControls();
}

TProject TfrmMain::CollectProject()
{
    TProject project;
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        project.Steps << step->GetInstallData();
    project.Definitions = CollectDefinitions();
    project.Files = *m_installFiles;
    return project;
}

TProject TfrmMain::EditedProject()
{
    TProject project;
    project.Definitions = CollectDefinitions();
    for (const TKeldoCreatorStep *step : std::as_const(m_steps))
        project.Steps.append({step->StepIdentifier(), step->ListData()});
    project.Files = *m_installFiles;
    return project;
}

void TfrmMain::DistributeStepData(const TStepInstallData &data)
{
    for (TKeldoCreatorStep *step : std::as_const(m_steps)) {
        if (step->StepIdentifier() == data.StepName)
            step->SetInstallData(data);
    }
}

bool TfrmMain::ValidateSteps()
{
    // What waits in an editor is part of the project: applied first, or the page says why not.
    for (TKeldoCreatorStep *step : std::as_const(m_steps)) {
        if (!step->SettleDraft()) {
            ShowStepProblem(step);
            return false;
        }
    }
    // A step's check may depend on values of later steps: all are taken from the controls first.
    CollectDefinitions();
    for (TKeldoCreatorStep *step : std::as_const(m_steps)) {
        if (!step->GetProblems().isEmpty()) {
            ShowStepProblem(step);
            return false;
        }
    }
    return true;
}

void TfrmMain::DisableNavigation()
{
    // Covering the pages keeps the mouse off them, but not the keyboard: Tab and Space would
    // still reach "Generate Setup" below the overlay. Disabled, no control of a page or of
    // the bottom bar takes focus, keys, access keys, shortcuts or clicks.
    m_focusBeforeOverlay = QApplication::focusWidget();
    tbMain->setEnabled(false);
    pnBottomNavigation->setEnabled(false);
    plMainView->setEnabled(false);
    pnShield->show();
}

void TfrmMain::EnableNavigation()
{
    tbMain->setEnabled(true);
    pnBottomNavigation->setEnabled(true);
    plMainView->setEnabled(true);
    pnShield->hide();
    if (m_focusBeforeOverlay && m_focusBeforeOverlay->isVisible())
        m_focusBeforeOverlay->setFocus();
    m_focusBeforeOverlay.clear();
}

bool TfrmMain::Busy() const
{
    return m_runner || (pnGenerating && !pnGenerating->isHidden());
}

void TfrmMain::SetProjectFolder(const QString &folder)
{
    m_projectFolder = folder;
    for (TKeldoCreatorStep *step : std::as_const(m_steps))
        step->SetProjectFolder(folder);
}

void TfrmMain::ShowProgress(const QString &text, TProgressMode mode)
{
    const bool build = mode == BuildMode;
    memOutput->setVisible(build);
    btnCancelClose->setVisible(build);
    btnCancelClose->setEnabled(false);
    btnStopBuild->setVisible(build);
    btnStopBuild->setEnabled(build);
    pbCreationProgress->show();
    lbGeneratingStatus->setText(text);
    m_progressMode = mode;
    DisableNavigation();
    PlaceOverlay();
    pnGenerating->show();
    // The keyboard stays on the overlay: the output can be scrolled, nothing else reached.
    if (build)
        memOutput->setFocus();
}

void TfrmMain::FinishProgress(const QString &text)
{
    lbGeneratingStatus->setText(text.isEmpty() ? RsFinished() : text);
    pbCreationProgress->hide();
    lbBuildActivity->hide();
    if (m_progressMode == LoadMode) {
        pnGenerating->hide();
        EnableNavigation();
    } else {
        btnStopBuild->hide();
        btnCancelClose->setEnabled(true);
        btnCancelClose->setFocus();
    }
}

void TfrmMain::btnStopBuildClick()
{
    if (!m_runner || m_runner->StopRequested())
        return;
    // The runner ends the compiler, removes the setup it had begun and completes as usual.
    m_runner->RequestStop();
    btnStopBuild->setEnabled(false);
    lbGeneratingStatus->setText(mainform::tr("Stopping..."));
}

void TfrmMain::btnCancelCloseClick()
{
    if (m_runner || !pnGenerating)
        return;
    pnGenerating->hide();
    EnableNavigation();
}

void TfrmMain::btnExportNSISClick()
{
    CompletePages();
    if (Busy())
        return;
    SaveProject(false);
}

void TfrmMain::btnSaveAsClick()
{
    CompletePages();
    if (Busy())
        return;
    SaveProject(true);
}

QString TfrmMain::ProposedSetupFile() const
{
    // Beside the project, named after the software; the dialog's last folder otherwise.
    const QString name = ProposedName(QStringLiteral("_setup.exe"));
    const QString file = name.isEmpty() ? ProposedSetupName : name;
    return m_projectFolder.isEmpty()
               ? file
               : QDir::toNativeSeparators(QDir(m_projectFolder).filePath(file));
}

QString TfrmMain::ProposedName(const QString &suffix) const
{
    // The software name is a valid file name once the General page accepts it; a project
    // without one yet gets a plain proposal.
    QString name = HeldDefinitions().Value(Key::GEN_SOFTWARE).trimmed();
    if (!ValueCheck::SoftwareNameProblem(name).isEmpty())
        name.clear();
    return name.isEmpty() ? QString() : name + suffix;
}

bool TfrmMain::SaveProject(bool askForName)
{
    if (!ValidateSteps())
        return false;
    // A project with a file of its own is saved there, as other programs do; Save as, or a
    // project never saved, asks. The dialog offers the project's file, or for a new project
    // its software name.
    QString file = m_projectFile;
    if (askForName || file.isEmpty()) {
        const QString proposed =
            m_projectFile.isEmpty() ? ProposedName(u'.' + ProjectExtension) : m_projectFile;
        file = SaveName(
            this,
            TDialogs::Current().SaveFile(this, mainform::tr("Save file as"),
                                         mainform::tr("NSIS Scripts (*.nsi);;All files (*)"),
                                         QDir::toNativeSeparators(proposed)),
            ProjectExtension);
    }
    if (file.isEmpty())
        return false;
    const TProject project = CollectProject();
    if (RefuseMarkerText(project))
        return false;
    m_creator.GenerateText(project);
    try {
        WriteScriptText(file, m_creator.TemplateText(), m_creator.WritesByteOrderMark());
    } catch (const EFileError &error) {
        TDialogs::Current().Error(this, ErrorCaption, error.Message());
        return false;
    }
    SetProjectFile(file);
    ProjectSaved();
    return true;
}

void TfrmMain::SetProjectFile(const QString &file)
{
    m_projectFile = QFileInfo(file).absoluteFilePath();
    SetProjectFolder(QFileInfo(m_projectFile).absolutePath());
    setWindowFilePath(m_projectFile);
    // The platform may add the program's name; a title ending in it is left as it is.
    setWindowTitle(QFileInfo(m_projectFile).fileName() + QStringLiteral("[*] - ") + ProgramName);
}

void TfrmMain::ProjectSaved()
{
    m_savedFingerprint = ProjectFingerprint(EditedProject());
    setWindowModified(false);
}

bool TfrmMain::HasDraft() const
{
    return std::any_of(m_steps.cbegin(), m_steps.cend(),
                       [](const TKeldoCreatorStep *step) { return step->HasDraft(); });
}

bool TfrmMain::RefreshModified()
{
    // Nothing can have changed before the pages are complete, and the fresh project's
    // fingerprint is taken then.
    if (!m_pagesComplete)
        return false;
    // Work in an open editor counts too: it is lost unless applied.
    const bool modified = ProjectFingerprint(EditedProject()) != m_savedFingerprint || HasDraft();
    setWindowModified(modified);
    return modified;
}

bool TfrmMain::RefuseMarkerText(const TProject &project)
{
    if (!TNSISCreator::HoldsMarkerText(project))
        return false;
    TDialogs::Current().Error(
        this, ErrorCaption,
        mainform::tr("A value of the project holds the text \"%1\", which marks the project's "
                     "sections. Remove it from that value; nothing was written.")
            .arg(Marker::Prefix));
    return true;
}

void TfrmMain::btnGenerateSetupClick()
{
    CompletePages();
    if (Busy() || !ValidateSteps())
        return;
    const QString file = SaveName(this,
                                  TDialogs::Current().SaveFile(this, mainform::tr("Create Setup"),
                                                               mainform::tr("Applications (*.exe)"),
                                                               ProposedSetupFile()),
                                  SetupExtension);
    if (file.isEmpty())
        return;
    // A folder that is missing or cannot be written to is said in words now, not as the
    // compiler's "Can't open output file" at the end of a long build.
    if (const QString problem = ValueCheck::OutputFileProblem(file); !problem.isEmpty()) {
        TDialogs::Current().Error(this, mainform::tr("Create Setup"), problem);
        return;
    }
    TProject project = CollectProject();
    project.Definitions.Append(Key::KELDO_OUTFILE + u'=' + QDir::toNativeSeparators(file));
    if (RefuseMarkerText(project))
        return;
    ShowProgress(RsInstallationBeingCreated(), BuildMode);
    memOutput->clear();
    m_shownOutput = 0;
    m_outputEndsInCarriageReturn = false;
    const QStringList &script = m_creator.Generate(project);
    // Shares the script's lines: a copy is made only once the next build changes them.
    m_build64Bit = SixtyFourBitBuild(script, m_projectFolder);
    const TFileState setupBefore = TFileState::Of(file);
    m_runner = m_creator.Build(
        script, [this](const QString &output) { ShowBuildOutput(output); },
        [this](TNSISExecuter *runner) { BuildCompleted(runner); }, m_projectFolder);
    // The runner looks at the setup file when it completes, on this thread, so telling it now
    // is in time whatever the compiler has done meanwhile.
    m_runner->SetOutputFile(file, setupBefore);
    RefreshModified();
}

void TfrmMain::ShowBuildOutput(const QString &output)
{
    // Each hand-over repeats everything before it; only what is new is added, so a long log
    // costs no more than its length. The runner's own lines end with a lone CR.
    QString added = output.mid(m_shownOutput);
    m_shownOutput = output.size();
    if (m_outputEndsInCarriageReturn && added.startsWith(u'\n'))
        added.remove(0, 1);
    if (added.isEmpty())
        return;
    m_outputEndsInCarriageReturn = added.endsWith(u'\r');
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    memOutput->AppendLog(added);
    lbBuildActivity->setVisible(!pbCreationProgress->isHidden());
}

void TfrmMain::BuildCompleted(TNSISExecuter *runner)
{
    // The runner deletes itself next; the build is over now, not only once it is gone.
    m_runner.clear();
    const bool succeeded = runner->Succeeded();
    // The last pieces of the log may have come too soon after a repaint to be shown.
    memOutput->ShowNow();
    FinishProgress(succeeded                 ? RsInstallationCreationDone()
                   : runner->StopRequested() ? mainform::tr("The creation was stopped.")
                                             : RsInstallationCreationFailed());
    if (succeeded && !runner->OutputFile().isEmpty())
        pnBuildResult->ShowSetup(runner->OutputFile(), m_build64Bit);
    else if (!succeeded)
        memOutput->ShowFirstError();
}

void TfrmMain::btnLoadProjectClick()
{
    CompletePages();
    if (Busy())
        return;
    const QString file = TDialogs::Current().OpenFile(
        this, mainform::tr("Load project"), mainform::tr("NSIS Scripts (*.nsi);;All files (*)"),
        QString());
    if (file.isEmpty())
        return;
    ShowProgress(RsLoading(), LoadMode);
    // A large project takes a moment to read; the overlay says so before the work starts.
    repaint();
    try {
        m_reader.LoadScript(file);
        if (m_reader.IsProperlyAnnotated()) {
            SetProjectFile(file);
            TProject project = m_reader.ReadProject();
            lbLoadedProject->setText(
                mainform::tr("Loaded \"%1\". Install files: %2, shortcuts: %3, registry "
                             "entries: %4.")
                    .arg(QFileInfo(file).fileName())
                    .arg(project.Files.Count())
                    .arg(project.ListData(StepId::SHORTCUTS).size())
                    .arg(project.ListData(StepId::REGISTRY).size()));
            lbLoadedProject->show();
            m_installFiles = std::make_shared<TInstallFiles>(std::move(project.Files));
            for (const TStepInstallData &step : std::as_const(project.Steps))
                DistributeStepData(step);
            DistributeDefinitions(project.Definitions);
            // Only a project that is taken becomes the template: a rejected file must not
            // replace the project's script at the next save. The reader keeps no copy.
            m_creator.SetTemplateText(m_reader.TakeText());
            ProjectSaved();
        } else {
            TDialogs::Current().Error(this, ErrorCaption, RsNsisNotValidError());
        }
    } catch (const EFileError &error) {
        TDialogs::Current().Error(this, ErrorCaption, error.Message());
    }
    // Nor of a refused one.
    m_reader.TakeText();
    // A taken project has just been fingerprinted, a refused one changed nothing.
    FinishProgress(QString());
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (RefreshModified()) {
        const QString name = m_projectFile.isEmpty() ? mainform::tr("The project")
                                                     : QFileInfo(m_projectFile).fileName();
        switch (TDialogs::Current().AskToSave(
            this, mainform::tr("Save changes?"),
            mainform::tr("%1 has changes that are not saved. Save them before closing?")
                .arg(name))) {
        case TDialogs::SaveAnswer::Save:
            // Saving works while the overlay is up: the project cannot change meanwhile.
            if (!SaveProject(false)) {
                event->ignore();
                return;
            }
            break;
        case TDialogs::SaveAnswer::Discard:
            break;
        case TDialogs::SaveAnswer::Cancel:
            event->ignore();
            return;
        }
    }
    if (!m_runner) {
        event->accept();
        return;
    }
    if (!TDialogs::Current().Confirm(
            this, mainform::tr("Stop the build?"),
            mainform::tr(
                "The installation is still being created. Stop the NSIS compiler and close "
                "KeldoCreator?"))) {
        event->ignore();
        return;
    }
    StopBuild();
    event->accept();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_runner) {
        btnStopBuildClick();
        return;
    }
    // Only keys that no control of the window took come here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    // Return presses the button that has the keyboard, the overlay's Close button among them.
    if (auto *button = qobject_cast<QPushButton *>(focus); button && isAncestorOf(button)) {
        if (button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    if (!Busy() && !(focus && TakesReturn(focus)))
        btnNextClick();
}

void TfrmMain::StopBuild()
{
    // The runner hands its output and its completion over on this thread and waits for them,
    // so this thread keeps answering events until the runner is gone; blocking here instead
    // would leave both waiting for each other.
    QEventLoop waiting;
    connect(m_runner, &QObject::destroyed, &waiting, &QEventLoop::quit);
    m_runner->RequestStop();
    if (m_runner)
        waiting.exec();
}
