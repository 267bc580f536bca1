#include "ui/setup_options.h"
#include "ui/association_editor.h"
#include "ui/list_editor.h"
#include "ui/problem_label.h"

#include "model/ProjectChecks.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QCollator>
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
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>

using SetupOption::TFileAssociation;

// The translation context of this unit's texts.
class setup_options
{
    Q_DECLARE_TR_FUNCTIONS(setup_options)
};

namespace {

// A Modern UI language as the window names it; SetupOption::ModernUiLanguages() marks every
// name for the catalogue.
QString LanguageName(const QString &language)
{
    return setup_options::tr(language.toUtf8().constData());
}

} // namespace

TfrmSetupOptions::TfrmSetupOptions(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner, installFiles)
{
    setObjectName(QStringLiteral("frmSetupOptions"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::SETUP_OPTIONS));
    SetStepIdentifier(StepId::SETUP_OPTIONS);
    CreateControls();
    LayOut();
    Connect();
    FillFinishChoice(cbRunProgramFile, {});
    FillFinishChoice(cbShowReadmeFile, {});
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
    const auto problem = [this](QLabel *&label, const char *name, QWidget *field) {
        label = CreateProblemLabel(QLatin1String(name), this, field);
    };

    make(edInstallerIcon, "edInstallerIcon");
    make(btnSelectInstallerIcon, "btnSelectInstallerIcon");
    caption(lblInstallerIcon, "lblInstallerIcon", setup_options::tr("In&staller icon:"),
            edInstallerIcon);
    problem(lbInstallerIconProblem, "lbInstallerIconProblem", edInstallerIcon);
    make(edUninstallerIcon, "edUninstallerIcon");
    make(btnSelectUninstallerIcon, "btnSelectUninstallerIcon");
    caption(lblUninstallerIcon, "lblUninstallerIcon", setup_options::tr("&Uninstaller icon:"),
            edUninstallerIcon);
    problem(lbUninstallerIconProblem, "lbUninstallerIconProblem", edUninstallerIcon);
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
    problem(lbLanguagesProblem, "lbLanguagesProblem", lbLanguages);
    // Each language shows in the window's language, in that language's order; the item keeps
    // the Modern UI's name, which is what the project stores.
    QList<std::pair<QString, QString>> languages;
    for (const QString &language : SetupOption::ModernUiLanguages())
        languages.append({LanguageName(language), language});
    QCollator order;
    std::stable_sort(languages.begin(), languages.end(), [&order](const auto &a, const auto &b) {
        return order.compare(a.first, b.first) < 0;
    });
    for (const auto &[shown, language] : std::as_const(languages)) {
        auto *item = new QListWidgetItem(shown, lbLanguages);
        item->setData(Qt::UserRole, language);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(language == SetupOption::DefaultLanguage ? Qt::Checked : Qt::Unchecked);
    }
    LetListShrink(lbLanguages, 0);

    make(cbRunProgram, "cbRunProgram");
    cbRunProgram->setText(setup_options::tr("Offer to &run a program:"));
    make(cbRunProgramFile, "cbRunProgramFile");
    problem(lbRunProgramProblem, "lbRunProgramProblem", cbRunProgramFile);
    make(cbShowReadme, "cbShowReadme");
    cbShowReadme->setText(setup_options::tr("Offer to show a read&me:"));
    make(cbShowReadmeFile, "cbShowReadmeFile");
    problem(lbShowReadmeProblem, "lbShowReadmeProblem", cbShowReadmeFile);

    // A reason that comes as the user picks or ticks keeps its line while hidden, so that the
    // rows below it do not move under the mouse. The language list's reason needs none: it takes
    // its room from the list, and the rows below the list stay where they are.
    for (QLabel *reason : {lbInstallerIconProblem, lbUninstallerIconProblem, lbRunProgramProblem,
                           lbShowReadmeProblem})
        ReserveProblemLine(reason);
    for (QComboBox *choice : {cbRunProgramFile, cbShowReadmeFile}) {
        LetChoiceShrink(choice);
        choice->setPlaceholderText(setup_options::tr("(choose an install file)"));
    }
    make(lblNoInstallFiles, "lblNoInstallFiles");
    lblNoInstallFiles->setText(
        setup_options::tr("To offer a program or a readme, add the install files on the Files "
                          "page first."));
    lblNoInstallFiles->setWordWrap(true);
    lblNoInstallFiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblNoInstallFiles->setPalette(grey);
    lblNoInstallFiles->hide();

    TAssociationEditor::TPage page;
    page.KnownInstallFiles = [this] {
        return KnownInstallFiles();
    };
    page.NamesWith = [this](const QString &line) {
        TNameValueList definitions = ProjectDefinitions();
        definitions.Append(line);
        return CheckContext(definitions).Names;
    };
    page.FillChoice = [this](QComboBox *choice, const QString &keep, bool withProgramIcon) {
        FillFileChoices(choice, keep, withProgramIcon);
    };
    m_associations = new TAssociationEditor(this, page);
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
    options->addWidget(lblNoInstallFiles, row++, 0, 1, 3);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    // The options' captions take room of their own; the list's columns can share less.
    columns->addLayout(options, 4);
    // The file associations on the right.
    columns->addLayout(m_associations->Column(), 3);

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

    connect(m_associations, &TAssociationEditor::AddRequested, this,
            &TfrmSetupOptions::btnAddAssociationClick);
    connect(m_associations, &TAssociationEditor::Changed, this,
            &TfrmSetupOptions::RecheckShownProblems);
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
    return ProjectCheck::IconProblem(field->text(),
                                     [this](const QString &path) { return ProjectPath(path); });
}

QString TfrmSetupOptions::LanguagesProblem() const
{
    return ProjectCheck::LanguagesProblem(TickedLanguages());
}

QSet<QString> TfrmSetupOptions::KnownInstallFiles() const
{
    QStringList referred;
    for (const auto &[box, choice] :
         {std::pair{cbRunProgram, cbRunProgramFile}, {cbShowReadme, cbShowReadmeFile}}) {
        if (box->isChecked())
            referred << choice->currentText();
    }
    for (const TFileAssociation &association : m_associations->Associations())
        referred << association.Program << association.Icon;
    if (m_associations->Open()) {
        const TFileAssociation edited = m_associations->Edited();
        referred << edited.Program << edited.Icon;
    }
    return ProjectCheck::KnownInstallFiles(referred, InstallFiles());
}

QString TfrmSetupOptions::FinishChoiceProblem(const QCheckBox *box, const QComboBox *choice,
                                              const QSet<QString> &known) const
{
    if (!box->isChecked())
        return {};
    return ProjectCheck::FinishChoiceProblem(choice->currentText(), known);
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
        {lbShowReadmeProblem, [&] {
             return FinishChoiceProblem(cbShowReadme, cbShowReadmeFile, known);
         }}};
    for (const auto &[label, problem] : checks) {
        if (!label->isHidden())
            ShowProblem(label, problem());
    }
    m_associations->RecheckList(known, CheckContext().Names);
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

    MutableProblems() << m_associations->Check(known, CheckContext().Names);
}

void TfrmSetupOptions::ShowLanguages(const QStringList &names)
{
    const QStringList &known = SetupOption::ModernUiLanguages();
    const QSignalBlocker blocker(lbLanguages);
    while (lbLanguages->count() > known.size())
        delete lbLanguages->takeItem(lbLanguages->count() - 1);
    for (int i = 0; i < known.size(); ++i) {
        QListWidgetItem *item = lbLanguages->item(i);
        item->setCheckState(names.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    // A name the Modern UI does not know stays, ticked, so that it is saved as it was loaded;
    // the check says what is wrong with it.
    QStringList unknown;
    for (const QString &name : names) {
        if (!known.contains(name) && !unknown.contains(name))
            unknown << name;
    }
    for (const QString &name : std::as_const(unknown)) {
        auto *item = new QListWidgetItem(name, lbLanguages);
        item->setData(Qt::UserRole, name);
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
            ticked << lbLanguages->item(i)->data(Qt::UserRole).toString();
    }
    // Whatever order the window's language shows them in.
    return SetupOption::OrderedLanguages(ticked);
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
        FillFinishChoice(choice, keep ? current : QString());
    }
    lblNoInstallFiles->setVisible(shown && InstallFiles().Count() == 0);
    m_associations->RefillChoices();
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

void TfrmSetupOptions::FillFinishChoice(QComboBox *choice, const QString &keep)
{
    FillFileChoices(choice, keep);
    // Showing the first file would look like a choice that Save then refuses as none.
    if (keep.isEmpty()) {
        const QSignalBlocker blocker(choice);
        choice->setCurrentIndex(-1);
    }
}

void TfrmSetupOptions::ShowFinishChoice(QCheckBox *box, QComboBox *choice, const QString &value)
{
    box->setChecked(!value.isEmpty());
    FillFinishChoice(choice, value);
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

    m_associations->SetAssociations(SetupOption::Associations(Values()));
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
    const QList<TFileAssociation> &associations = m_associations->Associations();
    for (qsizetype i = 0; i < associations.size(); ++i)
        values.Append(SetupOption::AssociationKey(i + 1) + u'=' +
                      SetupOption::AssociationValue(associations[i]));
}

const QList<TFileAssociation> &TfrmSetupOptions::FileAssociations() const
{
    return m_associations->Associations();
}

void TfrmSetupOptions::btnAddAssociationClick()
{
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
    m_associations->Add(program);
}

void TfrmSetupOptions::miDeleteAssociationClick()
{
    m_associations->DeleteSelected();
}
