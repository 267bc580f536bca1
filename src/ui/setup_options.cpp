#include "setup_options.h"
#include "problem_label.h"
#include "return_applies.h"

#include "ValueChecks.h"
#include "dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

using SetupOption::TFileAssociation;

// The translation context of this unit's texts.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace {

// The association list's columns, in order.
enum EColumn
{
    ExtensionColumn,
    DescriptionColumn,
    ProgramColumn
};

// A list that gives up its height first when the page is short, down to a few rows. Its wish
// for height is ignored, as a page with wrapped text is laid out at the height its parts wish
// for and would otherwise scroll.
void LetListShrink(QAbstractItemView *list, int headerHeight)
{
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    list->setMinimumHeight(headerHeight + 3 * list->fontMetrics().height() +
                           2 * list->frameWidth() + 6);
}

// A choice box that can be narrower than its longest entry: installed paths may be long.
void LetChoiceShrink(QComboBox *choice)
{
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(12);
}

} // namespace

TfrmSetupOptions::TfrmSetupOptions(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner, installFiles)
{
    setObjectName(QStringLiteral("frmSetupOptions"));
    SetStepTitle(setup_options::tr("Setup options", "setup_options.rstitle"));
    SetStepIdentifier(StepId::SETUP_OPTIONS);
    CreateControls();
    LayOut();
    Connect();
    FillFileChoices(cbRunProgramFile, {});
    FillFileChoices(cbShowReadmeFile, {});
    EnableEditor(false);
    btnDeleteAssociation->setEnabled(false);
}

void TfrmSetupOptions::CreateControls()
{
    const auto make = [this]<typename T>(T *&widget, const char *name) {
        widget = new T(this);
        widget->setObjectName(QLatin1String(name));
    };
    const auto caption = [this](QLabel *&label, const char *name, const QString &text,
                                QWidget *buddy) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(buddy);
    };
    const auto problem = [this](QLabel *&label, const char *name) {
        label = CreateProblemLabel(QLatin1String(name), this);
    };

    make(edInstallerIcon, "edInstallerIcon");
    make(btnSelectInstallerIcon, "btnSelectInstallerIcon");
    caption(lblInstallerIcon, "lblInstallerIcon", setup_options::tr("In&staller icon:"),
            edInstallerIcon);
    problem(lbInstallerIconProblem, "lbInstallerIconProblem");
    make(edUninstallerIcon, "edUninstallerIcon");
    make(btnSelectUninstallerIcon, "btnSelectUninstallerIcon");
    caption(lblUninstallerIcon, "lblUninstallerIcon", setup_options::tr("&Uninstaller icon:"),
            edUninstallerIcon);
    problem(lbUninstallerIconProblem, "lbUninstallerIconProblem");
    for (QPushButton *button : {btnSelectInstallerIcon, btnSelectUninstallerIcon}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(setup_options::tr("Select an icon file"));
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    }

    make(cbInstallMode, "cbInstallMode");
    caption(lblInstallMode, "lblInstallMode", setup_options::tr("Install &for:"), cbInstallMode);
    cbInstallMode->addItem(setup_options::tr("All users (administrator rights)"), QString());
    cbInstallMode->addItem(setup_options::tr("Current user only (no administrator rights)"),
                           InstallMode::CURRENT_USER);
    cbInstallMode->addItem(setup_options::tr("Let the person installing choose"), InstallMode::ASK);
    make(cbCompression, "cbCompression");
    caption(lblCompression, "lblCompression", setup_options::tr("&Compression:"), cbCompression);
    cbCompression->addItem(setup_options::tr("LZMA, solid (smallest)"), QString());
    cbCompression->addItem(setup_options::tr("LZMA"), Compression::LZMA);
    cbCompression->addItem(setup_options::tr("bzip2"), Compression::BZIP2);
    cbCompression->addItem(setup_options::tr("zlib (fastest)"), Compression::ZLIB);
    for (QComboBox *choice : {cbInstallMode, cbCompression})
        LetChoiceShrink(choice);

    make(cb64Bit, "cb64Bit");
    cb64Bit->setText(setup_options::tr("&64-bit program"));
    make(lbl64BitHint, "lbl64BitHint");
    lbl64BitHint->setText(setup_options::tr("Installs into the 64-bit Program Files and "
                                            "registry; the setup refuses 32-bit Windows."));
    lbl64BitHint->setWordWrap(true);
    lbl64BitHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette grey = lbl64BitHint->palette();
    grey.setColor(QPalette::WindowText, QColor(110, 110, 110));
    lbl64BitHint->setPalette(grey);
    make(cbUpgrade, "cbUpgrade");
    cbUpgrade->setText(
        setup_options::tr("If a version is already installed, offer to remo&ve it first"));

    make(lbLanguages, "lbLanguages");
    caption(lblLanguages, "lblLanguages", setup_options::tr("Installer &languages:"), lbLanguages);
    problem(lbLanguagesProblem, "lbLanguagesProblem");
    for (const QString &language : SetupOption::ModernUiLanguages()) {
        auto *item = new QListWidgetItem(language, lbLanguages);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(language == SetupOption::DefaultLanguage ? Qt::Checked : Qt::Unchecked);
    }
    LetListShrink(lbLanguages, 0);

    make(cbRunProgram, "cbRunProgram");
    cbRunProgram->setText(setup_options::tr("Offer to &run a program:"));
    make(cbRunProgramFile, "cbRunProgramFile");
    problem(lbRunProgramProblem, "lbRunProgramProblem");
    make(cbShowReadme, "cbShowReadme");
    cbShowReadme->setText(setup_options::tr("Offer to show a read&me:"));
    make(cbShowReadmeFile, "cbShowReadmeFile");
    problem(lbShowReadmeProblem, "lbShowReadmeProblem");

    make(lbAssociations, "lbAssociations");
    caption(lblAssociations, "lblAssociations", setup_options::tr("File ass&ociations:"),
            lbAssociations);
    lblAssociations->setFont(BoldFont());
    make(btnAddAssociation, "btnAddAssociation");
    btnAddAssociation->setText(setup_options::tr("&Add"));
    make(btnDeleteAssociation, "btnDeleteAssociation");
    btnDeleteAssociation->setText(setup_options::tr("&Delete"));
    lbAssociations->setSelectionMode(QAbstractItemView::SingleSelection);
    lbAssociations->setUniformRowHeights(true);
    lbAssociations->setRootIsDecorated(false);
    lbAssociations->setAllColumnsShowFocus(true);
    lbAssociations->setHeaderLabels({setup_options::tr("Extension"),
                                     setup_options::tr("Description"),
                                     setup_options::tr("Program")});
    LetListShrink(lbAssociations, lbAssociations->header()->sizeHint().height());
    miDeleteAssociation = new QAction(setup_options::tr("&Delete"), this);
    miDeleteAssociation->setObjectName(QStringLiteral("miDeleteAssociation"));
    miDeleteAssociation->setShortcut(QKeySequence::Delete);
    miDeleteAssociation->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    lbAssociations->addAction(miDeleteAssociation);
    problem(lbAssociationsProblem, "lbAssociationsProblem");

    make(edExtension, "edExtension");
    edExtension->setPlaceholderText(QStringLiteral(".abc"));
    caption(lblExtension, "lblExtension", setup_options::tr("E&xtension:"), edExtension);
    problem(lbExtensionProblem, "lbExtensionProblem");
    make(edDescription, "edDescription");
    caption(lblDescription, "lblDescription", setup_options::tr("Descrip&tion:"), edDescription);
    problem(lbDescriptionProblem, "lbDescriptionProblem");
    make(cbProgram, "cbProgram");
    caption(lblProgram, "lblProgram", setup_options::tr("Pro&gram:"), cbProgram);
    problem(lbProgramProblem, "lbProgramProblem");
    make(cbIcon, "cbIcon");
    caption(lblIcon, "lblIcon", setup_options::tr("&Icon:"), cbIcon);
    problem(lbIconProblem, "lbIconProblem");
    make(cbTakeOver, "cbTakeOver");
    cbTakeOver->setText(setup_options::tr("Ta&ke over the extension if another program owns it"));
    make(btnApplyAssociation, "btnApplyAssociation");
    btnApplyAssociation->setText(setup_options::tr("Appl&y"));
    for (QComboBox *choice : {cbRunProgramFile, cbShowReadmeFile, cbProgram, cbIcon})
        LetChoiceShrink(choice);
}

void TfrmSetupOptions::LayOut()
{
    auto *heading = CreateHeading(setup_options::tr(
        "Choose how the installer looks and behaves, and which file types the installed "
        "program opens."));

    // The installer's own options on the left.
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(6);
    options->setVerticalSpacing(5);
    options->setColumnStretch(1, 1);
    int row = 0;
    const auto fileRow = [&](QLabel *label, QLineEdit *field, QPushButton *button, QLabel *reason) {
        options->addWidget(label, row, 0);
        options->addWidget(field, row, 1);
        options->addWidget(button, row++, 2);
        options->addWidget(reason, row++, 1, 1, 2);
    };
    const auto choiceRow = [&](QWidget *label, QWidget *field, QLabel *reason = nullptr) {
        options->addWidget(label, row, 0);
        options->addWidget(field, row++, 1, 1, 2);
        if (reason)
            options->addWidget(reason, row++, 1, 1, 2);
    };
    fileRow(lblInstallerIcon, edInstallerIcon, btnSelectInstallerIcon, lbInstallerIconProblem);
    fileRow(lblUninstallerIcon, edUninstallerIcon, btnSelectUninstallerIcon,
            lbUninstallerIconProblem);
    choiceRow(lblInstallMode, cbInstallMode);
    choiceRow(lblCompression, cbCompression);
    options->addWidget(cb64Bit, row, 0, Qt::AlignTop);
    options->addWidget(lbl64BitHint, row++, 1, 1, 2);
    options->addWidget(cbUpgrade, row++, 0, 1, 3);
    options->addWidget(lblLanguages, row, 0, Qt::AlignTop);
    options->addWidget(lbLanguages, row, 1, 1, 2);
    options->setRowStretch(row++, 1);
    options->addWidget(lbLanguagesProblem, row++, 1, 1, 2);
    choiceRow(cbRunProgram, cbRunProgramFile, lbRunProgramProblem);
    choiceRow(cbShowReadme, cbShowReadmeFile, lbShowReadmeProblem);

    // The file associations on the right: the list, then the editor of one of them.
    auto *top = new QHBoxLayout;
    top->addWidget(lblAssociations, 1);
    top->addWidget(btnAddAssociation);
    top->addWidget(btnDeleteAssociation);
    auto *editor = new QGridLayout;
    editor->setHorizontalSpacing(6);
    editor->setVerticalSpacing(5);
    editor->setColumnStretch(1, 1);
    row = 0;
    for (const auto &[label, field, reason] :
         {std::tuple<QLabel *, QWidget *, QLabel *>{lblExtension, edExtension, lbExtensionProblem},
          {lblDescription, edDescription, lbDescriptionProblem},
          {lblProgram, cbProgram, lbProgramProblem},
          {lblIcon, cbIcon, lbIconProblem}}) {
        editor->addWidget(label, row, 0);
        editor->addWidget(field, row++, 1);
        editor->addWidget(reason, row++, 1);
    }
    editor->addWidget(cbTakeOver, row++, 0, 1, 2);
    auto *apply = new QHBoxLayout;
    apply->addStretch(1);
    apply->addWidget(btnApplyAssociation);
    auto *associations = new QVBoxLayout;
    associations->setSpacing(5);
    associations->addLayout(top);
    associations->addWidget(lbAssociations, 1);
    associations->addWidget(lbAssociationsProblem);
    associations->addLayout(editor);
    associations->addLayout(apply);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    // The options' captions take room of their own; the list's columns can share less.
    columns->addLayout(options, 4);
    columns->addLayout(associations, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 10);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
}

void TfrmSetupOptions::Connect()
{
    connect(btnSelectInstallerIcon, &QPushButton::clicked, this,
            [this] { edInstallerIcon->setText(PickIcon(edInstallerIcon->text())); });
    connect(btnSelectUninstallerIcon, &QPushButton::clicked, this,
            [this] { edUninstallerIcon->setText(PickIcon(edUninstallerIcon->text())); });
    for (QLineEdit *field : {edInstallerIcon, edUninstallerIcon})
        connect(field, &QLineEdit::textChanged, this, &TfrmSetupOptions::RecheckShownProblems);
    connect(lbLanguages, &QListWidget::itemChanged, this, &TfrmSetupOptions::RecheckShownProblems);
    for (const auto &[box, choice] :
         {std::pair{cbRunProgram, cbRunProgramFile}, {cbShowReadme, cbShowReadmeFile}}) {
        connect(box, &QCheckBox::toggled, choice, &QWidget::setEnabled);
        choice->setEnabled(false);
        connect(box, &QCheckBox::toggled, this, &TfrmSetupOptions::RecheckShownProblems);
        connect(choice, &QComboBox::currentIndexChanged, this,
                &TfrmSetupOptions::RecheckShownProblems);
    }

    connect(btnAddAssociation, &QPushButton::clicked, this,
            &TfrmSetupOptions::btnAddAssociationClick);
    connect(btnDeleteAssociation, &QPushButton::clicked, this,
            &TfrmSetupOptions::miDeleteAssociationClick);
    connect(miDeleteAssociation, &QAction::triggered, this,
            &TfrmSetupOptions::miDeleteAssociationClick);
    connect(lbAssociations, &QTreeWidget::itemSelectionChanged, this,
            &TfrmSetupOptions::lbAssociationsSelectionChange);
    connect(btnApplyAssociation, &QPushButton::clicked, this,
            &TfrmSetupOptions::btnApplyAssociationClick);
    for (QLineEdit *field : {edExtension, edDescription})
        connect(field, &QLineEdit::textChanged, this, &TfrmSetupOptions::EditorChanged);
    for (QComboBox *choice : {cbProgram, cbIcon})
        connect(choice, &QComboBox::currentIndexChanged, this, &TfrmSetupOptions::EditorChanged);
    new TReturnApplies(this, {edExtension, edDescription, cbProgram, cbIcon, cbTakeOver},
                       [this] { btnApplyAssociationClick(); });
}

bool TfrmSetupOptions::OwnsFurtherKey(QStringView name) const
{
    return SetupOption::AssociationNumber(name).has_value();
}

void TfrmSetupOptions::showEvent(QShowEvent *event)
{
    // The install files may have changed on the Files page since this page was last shown.
    RefreshFileChoices();
    TKeldoCreatorStep::showEvent(event);
    if (m_scrollToTicked)
        ScrollToTickedLanguage();
}

QString TfrmSetupOptions::PickIcon(const QString &current)
{
    const QString chosen =
        TDialogs::Current().OpenFile(this, setup_options::tr("Select an icon file"),
                                     setup_options::tr("Icons (*.ico)"), current);
    return chosen.isEmpty() ? current : chosen;
}

QString TfrmSetupOptions::IconProblem(const QLineEdit *field) const
{
    const QString path = field->text();
    if (path.isEmpty())
        return {};
    const QString problem = ValueCheck::LocalFileProblem(path);
    if (!problem.isEmpty())
        return problem;
    // makensis reads the icon while it builds, and refuses a file that is not one.
    return SetupOption::IconFileProblem(ProjectPath(path));
}

QString TfrmSetupOptions::LanguagesProblem() const
{
    const QStringList ticked = TickedLanguages();
    if (ticked.isEmpty())
        return setup_options::tr("Tick at least one language for the installer.");
    QStringList problems;
    for (const QString &language : ticked) {
        if (!SetupOption::ModernUiLanguages().contains(language))
            problems
                << setup_options::tr("\"%1\" is not a language of the Modern UI.").arg(language);
    }
    return problems.join(u'\n');
}

QSet<QString> TfrmSetupOptions::KnownInstallFiles() const
{
    QStringList referred;
    for (const auto &[box, choice] :
         {std::pair{cbRunProgram, cbRunProgramFile}, {cbShowReadme, cbShowReadmeFile}}) {
        if (box->isChecked())
            referred << choice->currentText();
    }
    for (const TFileAssociation &association : m_associations)
        referred << association.Program << association.Icon;
    if (EditorOpen()) {
        const TFileAssociation edited = EditorAssociation();
        referred << edited.Program << edited.Icon;
    }
    referred.removeAll(QString());
    const QHash<QString, TInstallFileRef> found = InstallFiles().FindByInstalledPaths(referred);
    return QSet<QString>(found.keyBegin(), found.keyEnd());
}

QString TfrmSetupOptions::FinishChoiceProblem(const QCheckBox *box, const QComboBox *choice,
                                              const QSet<QString> &known) const
{
    if (!box->isChecked())
        return {};
    const QString path = choice->currentText();
    if (path.isEmpty())
        return setup_options::tr("Choose one of the install files, or untick the box.");
    if (!known.contains(path))
        return SetupOption::NotAnInstallFile(path);
    return {};
}

void TfrmSetupOptions::RecheckShownProblems()
{
    const QSet<QString> known = KnownInstallFiles();
    const std::initializer_list<std::pair<QLabel *, std::function<QString()>>> checks{
        {lbInstallerIconProblem,
         [this] {
             return IconProblem(edInstallerIcon);
         }},
        {lbUninstallerIconProblem,
         [this] {
             return IconProblem(edUninstallerIcon);
         }},
        {lbLanguagesProblem,
         [this] {
             return LanguagesProblem();
         }},
        {lbRunProgramProblem,
         [&] {
             return FinishChoiceProblem(cbRunProgram, cbRunProgramFile, known);
         }},
        {lbShowReadmeProblem,
         [&] {
             return FinishChoiceProblem(cbShowReadme, cbShowReadmeFile, known);
         }},
        {lbAssociationsProblem, [&] {
             return SetupOption::AssociationListProblems(m_associations, known,
                                                         CheckContext().Names)
                 .join(u'\n');
         }}};
    for (const auto &[label, problem] : checks) {
        if (!label->isHidden())
            ShowProblem(label, problem());
    }
}

void TfrmSetupOptions::CheckValues()
{
    MutableProblems().clear();
    const QSet<QString> known = KnownInstallFiles();
    const std::initializer_list<std::tuple<QLabel *, QString, QString>> checks{
        {lbInstallerIconProblem, Key::SETUP_INSTALLER_ICON, IconProblem(edInstallerIcon)},
        {lbUninstallerIconProblem, Key::SETUP_UNINSTALLER_ICON, IconProblem(edUninstallerIcon)},
        {lbLanguagesProblem, Key::SETUP_LANGUAGES, LanguagesProblem()},
        {lbRunProgramProblem, Key::SETUP_RUN_PROGRAM,
         FinishChoiceProblem(cbRunProgram, cbRunProgramFile, known)},
        {lbShowReadmeProblem, Key::SETUP_SHOW_README,
         FinishChoiceProblem(cbShowReadme, cbShowReadmeFile, known)}};
    for (const auto &[label, key, problem] : checks) {
        ShowProblem(label, problem);
        for (const QString &line : problem.split(u'\n', Qt::SkipEmptyParts))
            MutableProblems() << key + QStringLiteral(": ") + line;
    }

    const ValueCheck::TScriptNames names = CheckContext().Names;
    const QStringList associations =
        SetupOption::AssociationListProblems(m_associations, known, names);
    ShowProblem(lbAssociationsProblem, associations.join(u'\n'));
    MutableProblems() << associations;
    // The first refused association is shown in the editor, its reasons under its fields,
    // unless a new one is being written there.
    if (associations.isEmpty() || m_adding)
        return;
    const qsizetype first = SetupOption::FirstRefusedAssociation(m_associations, known, names);
    if (SelectedIndex() == first)
        lbAssociationsSelectionChange();
    else
        lbAssociations->setCurrentItem(lbAssociations->topLevelItem(int(first)));
}

void TfrmSetupOptions::ShowLanguages(const QStringList &names)
{
    const QStringList &known = SetupOption::ModernUiLanguages();
    const QSignalBlocker blocker(lbLanguages);
    while (lbLanguages->count() > known.size())
        delete lbLanguages->takeItem(lbLanguages->count() - 1);
    for (int i = 0; i < known.size(); ++i)
        lbLanguages->item(i)->setCheckState(names.contains(known[i]) ? Qt::Checked : Qt::Unchecked);
    // A name the Modern UI does not know stays, ticked, so that it is saved as it was loaded;
    // the check says what is wrong with it.
    QStringList unknown;
    for (const QString &name : names) {
        if (!known.contains(name) && !unknown.contains(name))
            unknown << name;
    }
    for (const QString &name : std::as_const(unknown)) {
        auto *item = new QListWidgetItem(name, lbLanguages);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_scrollToTicked = true;
    if (isVisible())
        ScrollToTickedLanguage();
}

void TfrmSetupOptions::ScrollToTickedLanguage()
{
    // The list scrolls only once it has its size.
    QTimer::singleShot(0, this, [this] {
        if (!m_scrollToTicked || !lbLanguages->isVisible())
            return;
        m_scrollToTicked = false;
        for (int i = 0; i < lbLanguages->count(); ++i) {
            if (lbLanguages->item(i)->checkState() == Qt::Checked) {
                lbLanguages->scrollToItem(lbLanguages->item(i), QAbstractItemView::PositionAtTop);
                return;
            }
        }
    });
}

QStringList TfrmSetupOptions::TickedLanguages() const
{
    QStringList ticked;
    for (int i = 0; i < lbLanguages->count(); ++i) {
        if (lbLanguages->item(i)->checkState() == Qt::Checked)
            ticked << lbLanguages->item(i)->text();
    }
    return ticked;
}

void TfrmSetupOptions::RefreshFileChoices()
{
    // Each choice holds only what it shows until the page is: offering every install file of a
    // large project would cost time and memory at every load.
    const bool shown = isVisible();
    QStringList paths;
    if (shown) {
        paths.reserve(InstallFiles().Count());
        for (const TInstallFileRef &file : InstallFiles())
            paths << InstalledPath(*file);
        paths.removeDuplicates();
        if (!paths.isEmpty() && paths == m_installedPaths)
            return;
    }
    m_installedPaths = std::move(paths);
    m_installedPathSet = QSet<QString>(m_installedPaths.cbegin(), m_installedPaths.cend());
    // A ticked box keeps its file even when it left the list, so that the check can say so.
    for (const auto &[box, choice] :
         {std::pair{cbRunProgram, cbRunProgramFile}, {cbShowReadme, cbShowReadmeFile}}) {
        const QString current = choice->currentText();
        const bool keep = !shown || box->isChecked() || m_installedPathSet.contains(current);
        FillFileChoices(choice, keep ? current : QString());
    }
    if (EditorOpen()) {
        const TFileAssociation edited = EditorAssociation();
        FillFileChoices(cbProgram, edited.Program);
        FillFileChoices(cbIcon, edited.Icon, true);
    }
}

void TfrmSetupOptions::FillFileChoices(QComboBox *choice, const QString &keep, bool withProgramIcon)
{
    const QSignalBlocker blocker(choice);
    choice->clear();
    if (withProgramIcon)
        choice->addItem(setup_options::tr("(program's icon)"));
    choice->insertItems(choice->count(), m_installedPaths);
    // A path that is no install file (any more) is shown as it is, and refused by the check.
    if (!keep.isEmpty() && !m_installedPathSet.contains(keep))
        choice->addItem(keep);
    const int offset = withProgramIcon ? 1 : 0;
    int index = keep.isEmpty() ? -1 : int(m_installedPaths.indexOf(keep));
    if (index >= 0)
        index += offset;
    else if (!keep.isEmpty())
        index = choice->count() - 1;
    else
        index = 0;
    choice->setCurrentIndex(index);
}

void TfrmSetupOptions::ShowFinishChoice(QCheckBox *box, QComboBox *choice, const QString &value)
{
    box->setChecked(!value.isEmpty());
    FillFileChoices(choice, value);
}

void TfrmSetupOptions::ValuesToControls()
{
    edInstallerIcon->setText(GetValue(Key::SETUP_INSTALLER_ICON));
    edUninstallerIcon->setText(GetValue(Key::SETUP_UNINSTALLER_ICON));
    cb64Bit->setChecked(Flag::IsYes(GetValue(Key::SETUP_64BIT)));
    // All users, the default, stands first: the word itself and any unknown one show as it.
    cbInstallMode->setCurrentIndex(
        std::max(0, cbInstallMode->findData(GetValue(Key::SETUP_INSTALL_MODE))));
    cbCompression->setCurrentIndex(
        std::max(0, cbCompression->findData(GetValue(Key::SETUP_COMPRESSION))));
    cbUpgrade->setChecked(Flag::IsYes(GetValue(Key::SETUP_UPGRADE)));
    ShowLanguages(SetupOption::Languages(GetValue(Key::SETUP_LANGUAGES)));
    RefreshFileChoices();
    ShowFinishChoice(cbRunProgram, cbRunProgramFile, GetValue(Key::SETUP_RUN_PROGRAM));
    ShowFinishChoice(cbShowReadme, cbShowReadmeFile, GetValue(Key::SETUP_SHOW_README));

    m_associations = SetupOption::Associations(Values());
    m_adding = false;
    ShowAssociations();
    RecheckShownProblems();
}

void TfrmSetupOptions::ControlsToValues()
{
    const auto flag = [](const QCheckBox *box) {
        return box->isChecked() ? Flag::YES : QString();
    };
    const auto finishChoice = [](const QCheckBox *box, const QComboBox *choice) {
        return box->isChecked() ? choice->currentText() : QString();
    };
    SetValue(Key::SETUP_INSTALLER_ICON, edInstallerIcon->text());
    SetValue(Key::SETUP_UNINSTALLER_ICON, edUninstallerIcon->text());
    SetValue(Key::SETUP_64BIT, flag(cb64Bit));
    SetValue(Key::SETUP_INSTALL_MODE, cbInstallMode->currentData().toString());
    SetValue(Key::SETUP_LANGUAGES, SetupOption::LanguagesValue(TickedLanguages()));
    SetValue(Key::SETUP_RUN_PROGRAM, finishChoice(cbRunProgram, cbRunProgramFile));
    SetValue(Key::SETUP_SHOW_README, finishChoice(cbShowReadme, cbShowReadmeFile));
    SetValue(Key::SETUP_UPGRADE, flag(cbUpgrade));
    SetValue(Key::SETUP_COMPRESSION, cbCompression->currentData().toString());

    // The associations are numbered anew in list order, so that a deleted one leaves no gap
    // and no line behind.
    TNameValueList &values = MutableValues();
    for (qsizetype i = values.Count() - 1; i >= 0; --i) {
        if (OwnsFurtherKey(values.Name(i)))
            values.Delete(i);
    }
    for (qsizetype i = 0; i < m_associations.size(); ++i)
        values.Append(SetupOption::AssociationKey(i + 1) + u'=' +
                      SetupOption::AssociationValue(m_associations[i]));
}

void TfrmSetupOptions::ShowAssociations()
{
    const QSignalBlocker blocker(lbAssociations);
    lbAssociations->clear();
    for (const TFileAssociation &association : std::as_const(m_associations))
        ShowAssociation(new QTreeWidgetItem(lbAssociations), association);
    EnableEditor(false);
    btnDeleteAssociation->setEnabled(false);
    ShowProblem(lbAssociationsProblem, {});
}

void TfrmSetupOptions::ShowAssociation(QTreeWidgetItem *row, const TFileAssociation &association)
{
    row->setText(ExtensionColumn, association.Extension);
    row->setText(DescriptionColumn, association.Description);
    row->setText(ProgramColumn, association.Program);
    for (const int column : {ExtensionColumn, DescriptionColumn, ProgramColumn})
        row->setToolTip(column, row->text(column));
}

bool TfrmSetupOptions::EditorOpen() const
{
    return m_adding || SelectedIndex() >= 0;
}

int TfrmSetupOptions::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = lbAssociations->selectedItems();
    return selected.isEmpty() ? -1 : lbAssociations->indexOfTopLevelItem(selected.first());
}

void TfrmSetupOptions::EnableEditor(bool on)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             lblExtension, edExtension, lblDescription, edDescription, lblProgram, cbProgram,
             lblIcon, cbIcon, cbTakeOver, btnApplyAssociation})
        widget->setEnabled(on);
    if (on)
        return;
    ShowEditorProblems({});
    edExtension->clear();
    edDescription->clear();
    cbTakeOver->setChecked(false);
    cbProgram->clear();
    FillFileChoices(cbIcon, {}, true);
}

TFileAssociation TfrmSetupOptions::EditorAssociation() const
{
    TFileAssociation association;
    association.Extension = edExtension->text();
    association.Description = edDescription->text();
    association.Program = cbProgram->currentText();
    // The first entry stands for the program's own icon.
    association.Icon = cbIcon->currentIndex() > 0 ? cbIcon->currentText() : QString();
    association.TakeOver = cbTakeOver->isChecked();
    return association;
}

QList<TFileAssociation> TfrmSetupOptions::OtherAssociations() const
{
    QList<TFileAssociation> others = m_associations;
    const int index = SelectedIndex();
    if (!m_adding && index >= 0)
        others.removeAt(index);
    return others;
}

TAssociationProblems TfrmSetupOptions::EditorProblems() const
{
    // Once applied, the association is a setup option of the project, and with one the
    // include file's language strings are there: the description may use them.
    const TFileAssociation edited = EditorAssociation();
    TNameValueList definitions = ProjectDefinitions();
    definitions.Append(SetupOption::AssociationKey(m_associations.size() + 1) + u'=' +
                       SetupOption::AssociationValue(edited));
    return AssociationProblems(edited, KnownInstallFiles(), OtherAssociations(),
                               CheckContext(definitions).Names);
}

void TfrmSetupOptions::ShowEditorProblems(const TAssociationProblems &problems)
{
    ShowProblem(lbExtensionProblem, problems.Extension);
    ShowProblem(lbDescriptionProblem, problems.Description);
    ShowProblem(lbProgramProblem, problems.Program);
    ShowProblem(lbIconProblem, problems.Icon);
}

void TfrmSetupOptions::EditorChanged()
{
    for (QLabel *label :
         {lbExtensionProblem, lbDescriptionProblem, lbProgramProblem, lbIconProblem}) {
        if (!label->isHidden()) {
            ShowEditorProblems(EditorProblems());
            return;
        }
    }
}

void TfrmSetupOptions::btnAddAssociationClick()
{
    m_adding = false;
    lbAssociations->clearSelection();
    RefreshFileChoices();
    // The program that opens a document is most likely the first program of the files, else
    // the first file.
    QString program;
    for (const TInstallFileRef &file : InstallFiles()) {
        if (FileNamePart(file->SourceFile).endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
            program = InstalledPath(*file);
            break;
        }
    }
    if (program.isEmpty() && InstallFiles().Count() > 0)
        program = InstalledPath(*InstallFiles().Items(0));
    EnableEditor(false); // empties the fields
    EnableEditor(true);
    FillFileChoices(cbProgram, program);
    m_adding = true;
    edExtension->setFocus();
}

void TfrmSetupOptions::lbAssociationsSelectionChange()
{
    const int index = SelectedIndex();
    btnDeleteAssociation->setEnabled(index >= 0);
    if (index < 0) {
        if (!m_adding)
            EnableEditor(false);
        return;
    }
    m_adding = false;
    const TFileAssociation &association = m_associations.at(index);
    EnableEditor(true);
    edExtension->setText(association.Extension);
    edDescription->setText(association.Description);
    FillFileChoices(cbProgram, association.Program);
    FillFileChoices(cbIcon, association.Icon, true);
    cbTakeOver->setChecked(association.TakeOver);
    // A loaded association that cannot be registered says why at once.
    ShowEditorProblems(EditorProblems());
}

void TfrmSetupOptions::btnApplyAssociationClick()
{
    const int index = SelectedIndex();
    if (!m_adding && index < 0)
        return;
    const TAssociationProblems problems = EditorProblems();
    ShowEditorProblems(problems);
    if (!problems.IsEmpty())
        return;
    const TFileAssociation association = EditorAssociation();
    if (m_adding) {
        m_associations << association;
        auto *row = new QTreeWidgetItem(lbAssociations);
        ShowAssociation(row, association);
        lbAssociations->setCurrentItem(row);
        lbAssociations->scrollToItem(row);
    } else {
        m_associations[index] = association;
        ShowAssociation(lbAssociations->topLevelItem(index), association);
    }
    RecheckShownProblems();
}

void TfrmSetupOptions::miDeleteAssociationClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_associations.removeAt(index);
    {
        const QSignalBlocker blocker(lbAssociations);
        delete lbAssociations->takeTopLevelItem(index);
        lbAssociations->clearSelection();
    }
    m_adding = false;
    lbAssociationsSelectionChange();
    RecheckShownProblems();
}
