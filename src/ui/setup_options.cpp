/*
 * Runs the page that edits the installer's own options, the file associations, the machine options
 * and signing, and carries them between the project's values and the controls. ValuesToControls
 * loads, ControlsToValues writes back, CheckValues collects every problem, and
 * RecheckShownProblems only refreshes reasons already on screen. Associations and option groups
 * are widgets of their own, served through callbacks and a context that the page builds. The file
 * choices draw on m_installedPaths and m_installedPathSet, which RefreshFileChoices renews and
 * which must be up to date before a choice is filled.
 */
#include "ui/setup_options.h"
#include "ui/association_editor.h"
#include "ui/install_log_option.h"
#include "ui/list_editor.h"
#include "ui/named_widgets.h"
#include "ui/path_option.h"
#include "ui/prerequisites_option.h"
#include "ui/problem_label.h"
#include "ui/protocol_option.h"
#include "ui/user_data_option.h"
#include "ui/windows_version_option.h"

#include "model/ProjectChecks.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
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
    // The name is looked up at run time as UTF-8, the form tr() takes for its source text; a name
    // without a translation comes back unchanged.
    return setup_options::tr(language.toUtf8().constData());
}

} // namespace

TfrmSetupOptions::TfrmSetupOptions(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner, installFiles)
{
    setObjectName(QStringLiteral("frmSetupOptions"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::SETUP_OPTIONS));
    SetStepIdentifier(StepId::SETUP_OPTIONS);
    // Hundreds of widgets, the most of any page: the window may have them made after its first
    // frame.
    SetControlsMaker([this] {
        // The order is fixed: LayOut places the widgets CreateControls made, and Connect also
        // needs the tab bar and the stack, which LayOut makes.
        CreateControls();
        LayOut();
        Connect();
        // Both choices start with no file chosen, so that their placeholder shows instead of an
        // item.
        FillFinishChoice(cbRunProgramFile, {});
        FillFinishChoice(cbShowReadmeFile, {});
    });
}

// Makes the controls and gives them their starting values. The page's own signal handlers are
// attached later, in Connect, so nothing set here starts a recheck while some of the widgets are
// still missing.
void TfrmSetupOptions::CreateControls()
{
    const TNamedWidgets named(this);

    named.Make(edInstallerIcon, "edInstallerIcon");
    named.Make(btnSelectInstallerIcon, "btnSelectInstallerIcon");
    named.Caption(lblInstallerIcon, "lblInstallerIcon", setup_options::tr("In&staller icon:"),
                  edInstallerIcon);
    named.Problem(lbInstallerIconProblem, "lbInstallerIconProblem", edInstallerIcon);
    named.Make(edUninstallerIcon, "edUninstallerIcon");
    named.Make(btnSelectUninstallerIcon, "btnSelectUninstallerIcon");
    named.Caption(lblUninstallerIcon, "lblUninstallerIcon", setup_options::tr("&Uninstaller icon:"),
                  edUninstallerIcon);
    named.Problem(lbUninstallerIconProblem, "lbUninstallerIconProblem", edUninstallerIcon);
    for (QPushButton *button : {btnSelectInstallerIcon, btnSelectUninstallerIcon}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(setup_options::tr("Select an icon file"));
        // The width is that of four dots in the button's own font plus 16 pixels, so it grows with
        // the font and the three dots always fit.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    }

    named.Make(cbInstallMode, "cbInstallMode");
    named.Caption(lblInstallMode, "lblInstallMode", setup_options::tr("Install &for:"),
                  cbInstallMode);
    // Each item's data is the word the project stores, and ValuesToControls finds the item by it.
    // The default carries an empty string, so choosing it writes an empty value.
    cbInstallMode->addItem(setup_options::tr("All users (administrator rights)"), QString());
    cbInstallMode->addItem(setup_options::tr("Current user only (no administrator rights)"),
                           InstallMode::CURRENT_USER);
    cbInstallMode->addItem(setup_options::tr("Let the person installing choose"), InstallMode::ASK);
    named.Make(cbCompression, "cbCompression");
    named.Caption(lblCompression, "lblCompression", setup_options::tr("&Compression:"),
                  cbCompression);
    // As with the install mode, the first item is the default and has empty data; ValuesToControls
    // relies on the default standing at index 0.
    cbCompression->addItem(setup_options::tr("LZMA, solid (smallest)"), QString());
    cbCompression->addItem(setup_options::tr("LZMA"), Compression::LZMA);
    cbCompression->addItem(setup_options::tr("bzip2"), Compression::BZIP2);
    cbCompression->addItem(setup_options::tr("zlib (fastest)"), Compression::ZLIB);
    for (QComboBox *choice : {cbInstallMode, cbCompression})
        LetChoiceShrink(choice);

    named.Make(cb64Bit, "cb64Bit");
    cb64Bit->setText(setup_options::tr("&64-bit program"));
    named.Make(lbl64BitHint, "lbl64BitHint");
    lbl64BitHint->setText(setup_options::tr("Installs into the 64-bit Program Files and "
                                            "registry; the setup refuses 32-bit Windows."));
    lbl64BitHint->setWordWrap(true);
    // Its lines for the width it gets, no more and no fewer: a narrow page must not cut it.
    QSizePolicy wrapped(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Ignoring the width hint keeps a long sentence from widening the page, and the height then
    // has to follow the width. The other hints below share this policy.
    wrapped.setHeightForWidth(true);
    lbl64BitHint->setSizePolicy(wrapped);
    QPalette grey = lbl64BitHint->palette();
    grey.setColor(QPalette::WindowText, QColor(110, 110, 110));
    lbl64BitHint->setPalette(grey);
    named.Make(cbUpgrade, "cbUpgrade");
    cbUpgrade->setText(
        setup_options::tr("If a version is already installed, offer to remo&ve it first"));

    named.Make(lbLanguages, "lbLanguages");
    named.Caption(lblLanguages, "lblLanguages", setup_options::tr("Installer &languages:"),
                  lbLanguages);
    named.Problem(lbLanguagesProblem, "lbLanguagesProblem", lbLanguages);
    // Each language shows in the window's language, in that language's order; the item keeps
    // the Modern UI's name, which is what the project stores.
    QList<std::pair<QString, QString>> languages;
    for (const QString &language : SetupOption::ModernUiLanguages())
        languages.append({LanguageName(language), language});
    // The collator compares by the rules of the locale; comparing character codes would put names
    // with an accented first letter after z.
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

    named.Make(cbRunProgram, "cbRunProgram");
    cbRunProgram->setText(setup_options::tr("Offer to &run a program:"));
    named.Make(cbRunProgramFile, "cbRunProgramFile");
    named.Problem(lbRunProgramProblem, "lbRunProgramProblem", cbRunProgramFile);
    named.Make(cbShowReadme, "cbShowReadme");
    cbShowReadme->setText(setup_options::tr("Offer to show a read&me:"));
    named.Make(cbShowReadmeFile, "cbShowReadmeFile");
    named.Problem(lbShowReadmeProblem, "lbShowReadmeProblem", cbShowReadmeFile);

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
    named.Make(lblNoInstallFiles, "lblNoInstallFiles");
    lblNoInstallFiles->setText(
        setup_options::tr("To offer a program or a readme, add the install files on the Files "
                          "page first."));
    lblNoInstallFiles->setWordWrap(true);
    lblNoInstallFiles->setSizePolicy(wrapped);
    lblNoInstallFiles->setPalette(grey);
    // It stays hidden until RefreshFileChoices finds the page visible and the install-file list
    // empty.
    lblNoInstallFiles->hide();

    // The association editor reaches the project through these functions only. Each works out its
    // answer when called, so it reflects the files and definitions of that moment and not those at
    // the time the editor was made.
    TAssociationEditor::TPage page;
    page.KnownInstallFiles = [this] {
        return KnownInstallFiles();
    };
    page.NamesWith = [this](const QString &line) {
        // The names are worked out as if the given line were one more of the project's
        // definitions.
        TNameValueList definitions = ProjectDefinitions();
        definitions.Append(line);
        return CheckContext(definitions).Names;
    };
    page.FillChoice = [this](QComboBox *choice, const QString &keep, bool withProgramIcon) {
        FillFileChoices(choice, keep, withProgramIcon);
    };
    m_associations = new TAssociationEditor(this, page);

    // What the setup checks and changes on the machine, beyond the installer's own options:
    // one line per group.
    m_optionGroups = {CreateWindowsVersionOption(this), new TPathOption(this),
                      CreateInstallLogOption(this),     new TUserDataOption(this),
                      new TProtocolOption(this),        new TPrerequisitesOption(this)};
    // The order of m_optionGroups counts: LayOut places the groups in it, CheckValues reports in
    // it and ControlsToValues writes their keys in it. The groups get a function rather than a
    // context, since a stored one would go stale with the next edit.
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        group->SetContextLookup([this] { return OptionContext(); });

    // Signing: the group's own box switches it on and off, and everything in it with it.
    gbSigning = new QGroupBox(setup_options::tr("&Sign the setup and its uninstaller"), this);
    gbSigning->setObjectName(QStringLiteral("gbSigning"));
    gbSigning->setCheckable(true);
    gbSigning->setChecked(false);
    named.Make(edSignCommand, "edSignCommand");
    named.Caption(lblSignCommand, "lblSignCommand", setup_options::tr("Sign co&mmand:"),
                  edSignCommand);
    // The %1 in the translated text is the marker for arg(), which puts the sign command's own
    // file placeholder in its place.
    edSignCommand->setPlaceholderText(
        setup_options::tr("Fill it in from a preset below, or write your own with \"%1\" for "
                          "the file")
            .arg(Signing::FilePlaceholder));
    named.Problem(lbSignCommandProblem, "lbSignCommandProblem", edSignCommand);
    named.Make(edSignPasswordEnv, "edSignPasswordEnv");
    edSignPasswordEnv->setText(Signing::DefaultPasswordVariable);
    named.Caption(lblSignPasswordEnv, "lblSignPasswordEnv",
                  setup_options::tr("Password &variable:"), edSignPasswordEnv);
    named.Problem(lbSignPasswordEnvProblem, "lbSignPasswordEnvProblem", edSignPasswordEnv);
    named.Make(lblSignPasswordHint, "lblSignPasswordHint");
    lblSignPasswordHint->setText(
        setup_options::tr("Holds the password while the setup is built; only its name is "
                          "saved. Empty for a key without password."));
    named.Make(cbSignPreset, "cbSignPreset");
    named.Caption(lblSignPreset, "lblSignPreset", setup_options::tr("Prese&t:"), cbSignPreset);
    // The data is the enum value as a number, which ChosenPreset casts back; the items can be put
    // in another order without changing what they mean.
    cbSignPreset->addItem(setup_options::tr("osslsigncode, PKCS#12 file"),
                          int(Signing::EPreset::OsslsigncodePkcs12));
    cbSignPreset->addItem(setup_options::tr("osslsigncode, certificate and key"),
                          int(Signing::EPreset::OsslsigncodeCertificateAndKey));
    cbSignPreset->addItem(setup_options::tr("signtool (Windows), PFX file"),
                          int(Signing::EPreset::Signtool));
#ifdef Q_OS_WIN
    // On Windows the page starts with the signtool preset, found by its data and not by its
    // position.
    cbSignPreset->setCurrentIndex(cbSignPreset->findData(int(Signing::EPreset::Signtool)));
#endif
    LetChoiceShrink(cbSignPreset);
    named.Make(btnFillSignCommand, "btnFillSignCommand");
    btnFillSignCommand->setText(setup_options::tr("&Fill in"));
    btnFillSignCommand->setToolTip(
        setup_options::tr("Writes the preset's command into the sign command"));
    named.Make(edSignTimestamp, "edSignTimestamp");
    named.Caption(lblSignTimestamp, "lblSignTimestamp", setup_options::tr("T&ime-stamp server:"),
                  edSignTimestamp);
    edSignTimestamp->setText(Signing::DefaultTimestampServer);
    named.Make(edSignCertificate, "edSignCertificate");
    named.Make(btnSelectSignCertificate, "btnSelectSignCertificate");
    named.Caption(lblSignCertificate, "lblSignCertificate", setup_options::tr("&Certificate:"),
                  edSignCertificate);
    named.Make(edSignKey, "edSignKey");
    named.Make(btnSelectSignKey, "btnSelectSignKey");
    named.Caption(lblSignKey, "lblSignKey", setup_options::tr("Private &key:"), edSignKey);
    edSignKey->setPlaceholderText(setup_options::tr("(.pem, .key)"));
    for (QPushButton *button : {btnSelectSignCertificate, btnSelectSignKey}) {
        button->setText(QStringLiteral("..."));
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    }
    btnSelectSignCertificate->setToolTip(setup_options::tr("Select the certificate file"));
    btnSelectSignKey->setToolTip(setup_options::tr("Select the private key file"));
    // One line for whatever keeps the preset from being filled in; it names the field first
    // refused, and goes as soon as a field of the preset changes.
    lbSignPresetProblem =
        CreateProblemLabel(QStringLiteral("lbSignPresetProblem"), this, edSignCertificate);
    named.Make(lblSignHint, "lblSignHint");
    lblSignHint->setText(
        setup_options::tr("The command runs in the project's folder each time the setup or its "
                          "uninstaller has been written, with the file's path for %1; when it "
                          "fails, so does the build.")
            .arg(Signing::FilePlaceholder));
    named.Make(cbReproducible, "cbReproducible");
    cbReproducible->setText(
        setup_options::tr("Build the same setup, byte for byte, f&rom the same files"));
    named.Make(lblReproducibleHint, "lblReproducibleHint");
    lblReproducibleHint->setText(
        setup_options::tr("The setup then leaves out the files' times: installed files get the "
                          "time of their installation."));
    for (QLabel *hint : {lblSignPasswordHint, lblSignHint, lblReproducibleHint}) {
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        hint->setSizePolicy(wrapped);
        hint->setPalette(grey);
    }
    // The command and the variable are checked as they are typed; their reasons keep a line.
    for (QLabel *reason : {lbSignCommandProblem, lbSignPasswordEnvProblem})
        ReserveProblemLine(reason);
    // No signal has announced the starting preset, so its placeholder and the state of the key
    // fields are set by hand. The call clears lbSignPresetProblem too, and therefore has to come
    // after that label is made.
    ShowPresetFields();
}

// Arranges the controls on the tabs. Bar and stack are linked by index alone, so a tab and its
// page must be added at the same place in both: first pgInstaller, then pgMachine, then the groups
// with a tab of their own, and pgBuild last.
void TfrmSetupOptions::LayOut()
{
    auto *heading = CreateHeading(setup_options::tr(
        "Choose how the installer looks and behaves, and which file types the installed "
        "program opens."));

    // A tab bar over a stack, rather than a tab widget: a stack lays its pages out while the
    // step is hidden, as the step's other fields are. Neither page asks the other's height of
    // the window: each fits the smallest window on its own. The stack shows the first page as
    // it comes, which lays out a page that has its layout already: the pages get theirs after.
    tbSetupOptions = new QTabBar(this);
    tbSetupOptions->setObjectName(QStringLiteral("tbSetupOptions"));
    tbSetupOptions->setDocumentMode(true);
    tbSetupOptions->setDrawBase(true);
    tbSetupOptions->setExpanding(false);
    tbSetupOptions->addTab(setup_options::tr("Install&er"));
    tbSetupOptions->addTab(setup_options::tr("Mac&hine"));
    plSetupOptions = new QStackedWidget(this);
    plSetupOptions->setObjectName(QStringLiteral("plSetupOptions"));
    pgInstaller = new QWidget(this);
    pgInstaller->setObjectName(QStringLiteral("pgInstaller"));
    pgMachine = new QWidget(this);
    pgMachine->setObjectName(QStringLiteral("pgMachine"));
    pgBuild = new QWidget(this);
    pgBuild->setObjectName(QStringLiteral("pgBuild"));
    // A stack asks for the room of its largest page. Pages whose height is ignored ask for none,
    // which leaves pgInstaller to decide the height.
    for (QWidget *tab : {pgMachine, pgBuild})
        tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    plSetupOptions->addWidget(pgInstaller);
    plSetupOptions->addWidget(pgMachine);
    // Groups that need the room have tabs of their own; how the setup is built comes last.
    for (TOptionGroup *group : std::as_const(m_optionGroups)) {
        // A group without a tab of its own goes onto pgMachine further down.
        if (group->OwnTab().isEmpty())
            continue;
        tbSetupOptions->addTab(group->OwnTab());
        auto *tab = new QWidget(this);
        // Replaces the first two characters of the group's object name with pg, so that gbSample,
        // for instance, would give pgSample.
        tab->setObjectName(QStringLiteral("pg") + group->objectName().mid(2));
        tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 4, 0, 0);
        layout->addWidget(group);
        plSetupOptions->addWidget(tab);
    }
    tbSetupOptions->addTab(setup_options::tr("Signing and &build"));
    plSetupOptions->addWidget(pgBuild);

    // The installer's own options on the left.
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(6);
    options->setVerticalSpacing(3);
    options->setColumnStretch(1, 1);
    int row = 0;
    // Takes two grid rows, one for label, field and button and one for the reason under the field,
    // and moves the shared counter past them. The calls therefore have to stand in top-down order.
    // The two icon rows take 0 to 3, install mode 4, compression 5, the 64-bit box 6, the upgrade
    // box 7 and the languages 8.
    const auto fileRow = [&](QLabel *label, QLineEdit *field, QPushButton *button, QLabel *reason) {
        options->addWidget(label, row, 0);
        options->addWidget(field, row, 1);
        options->addWidget(button, row++, 2);
        options->addWidget(reason, row++, 1, 1, 2);
    };
    // Uses one row, or two when there is a reason. The field spans the button's column as well, so
    // that its right edge lines up with the file rows.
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
    // The box and its hint share a row, so only the second call advances the counter.
    options->addWidget(cb64Bit, row, 0, Qt::AlignTop);
    options->addWidget(lbl64BitHint, row++, 1, 1, 2);
    options->addWidget(cbUpgrade, row++, 0, 1, 3);
    options->addWidget(lblLanguages, row, 0, Qt::AlignTop);
    options->addWidget(lbLanguages, row, 1, 1, 2);
    // Of the rows in this grid only this one stretches, so all spare height goes to the language
    // list.
    options->setRowStretch(row++, 1);
    options->addWidget(lbLanguagesProblem, row++, 1, 1, 2);
    choiceRow(cbRunProgram, cbRunProgramFile, lbRunProgramProblem);
    choiceRow(cbShowReadme, cbShowReadmeFile, lbShowReadmeProblem);
    options->addWidget(lblNoInstallFiles, row++, 0, 1, 3);

    auto *columns = new QHBoxLayout(pgInstaller);
    // The tab bar's line stands right above the fields: the smallest window needs every row.
    columns->setContentsMargins(0, 2, 0, 0);
    columns->setSpacing(20);
    // The options' captions take room of their own; the list's columns can share less.
    columns->addLayout(options, 4);
    // The file associations on the right.
    columns->addLayout(m_associations->Column(), 3);

    auto *machine = new QVBoxLayout(pgMachine);
    machine->setContentsMargins(0, 4, 0, 0);
    machine->setSpacing(8);
    for (TOptionGroup *group : std::as_const(m_optionGroups)) {
        if (group->OwnTab().isEmpty())
            machine->addWidget(group);
    }
    machine->addStretch(1);

    // How the setup is built, on a page of its own: the installer's options fill theirs.
    auto *grid = new QGridLayout(gbSigning);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Columns 1 and 4 hold the certificate and key paths and share the spare width evenly;
    // captions and buttons keep their own size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // The counter starts again for this grid. Where several widgets share a row, the last one
    // added moves it on.
    row = 0;
    grid->addWidget(lblSignCommand, row, 0);
    grid->addWidget(edSignCommand, row++, 1, 1, 5);
    grid->addWidget(lbSignCommandProblem, row++, 1, 1, 5);
    grid->addWidget(lblSignPasswordEnv, row, 0);
    grid->addWidget(edSignPasswordEnv, row, 1, 1, 2);
    grid->addWidget(lblSignPasswordHint, row++, 3, 1, 3);
    grid->addWidget(lbSignPasswordEnvProblem, row++, 1, 1, 5);
    // The button that fills the command in stands above the preset's reason, so that the
    // reason coming moves nothing under the mouse.
    grid->addWidget(lblSignPreset, row, 0);
    grid->addWidget(cbSignPreset, row, 1);
    grid->addWidget(btnFillSignCommand, row, 2);
    grid->addWidget(lblSignTimestamp, row, 3);
    grid->addWidget(edSignTimestamp, row++, 4, 1, 2);
    grid->addWidget(lblSignCertificate, row, 0);
    grid->addWidget(edSignCertificate, row, 1);
    grid->addWidget(btnSelectSignCertificate, row, 2);
    grid->addWidget(lblSignKey, row, 3);
    grid->addWidget(edSignKey, row, 4);
    grid->addWidget(btnSelectSignKey, row++, 5);
    grid->addWidget(lbSignPresetProblem, row++, 1, 1, 5);
    grid->addWidget(lblSignHint, row++, 0, 1, 6);

    auto *build = new QVBoxLayout(pgBuild);
    build->setContentsMargins(0, 4, 0, 0);
    build->setSpacing(4);
    build->addWidget(gbSigning);
    build->addSpacing(8);
    build->addWidget(cbReproducible);
    build->addWidget(lblReproducibleHint);
    build->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 10);
    layout->setSpacing(4);
    layout->addWidget(heading);
    layout->addWidget(tbSetupOptions);
    layout->addWidget(plSetupOptions, 1);

    // The preset's fields before the button that fills the command in from them.
    const QList<QWidget *> presetOrder{
        cbSignPreset,     edSignCertificate, btnSelectSignCertificate, edSignKey,
        btnSelectSignKey, edSignTimestamp,   btnFillSignCommand,       cbReproducible};
    // Each call puts the second widget right after the first, so the pairs form one chain of
    // eight. Without it Tab would follow the order of creation, in which the fill button and the
    // time-stamp server come before the certificate.
    for (qsizetype i = 1; i < presetOrder.size(); ++i)
        setTabOrder(presetOrder[i - 1], presetOrder[i]);
}

// Ties the controls together and sends edits to RecheckShownProblems. Of the page's own reasons
// that refreshes only those already showing, so typing in a field that had no complaint does not
// bring one up; that is left to CheckValues.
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
        // The toggled signal comes only on a change, and the box starts unticked, so the matching
        // state has to be set once by hand.
        choice->setEnabled(false);
        connect(box, &QCheckBox::toggled, this, &TfrmSetupOptions::RecheckShownProblems);
        connect(choice, &QComboBox::currentIndexChanged, this,
                &TfrmSetupOptions::RecheckShownProblems);
    }

    connect(m_associations, &TAssociationEditor::AddRequested, this,
            &TfrmSetupOptions::btnAddAssociationClick);
    connect(m_associations, &TAssociationEditor::Changed, this,
            &TfrmSetupOptions::RecheckShownProblems);
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        connect(group, &TOptionGroup::FieldChanged, this, &TfrmSetupOptions::RecheckShownProblems);

    // The link goes one way, from the bar to the stack. Code that changes the page must set the
    // bar's index, or the two would come apart.
    connect(tbSetupOptions, &QTabBar::currentChanged, plSetupOptions,
            &QStackedWidget::setCurrentIndex);
    connect(gbSigning, &QGroupBox::toggled, this, &TfrmSetupOptions::ShowPresetFields);
    connect(gbSigning, &QGroupBox::toggled, this, &TfrmSetupOptions::RecheckShownProblems);
    for (QLineEdit *field : {edSignCommand, edSignPasswordEnv})
        connect(field, &QLineEdit::textChanged, this, &TfrmSetupOptions::RecheckShownProblems);
    // A command is longer than its field: the whole of it is in the tooltip.
    connect(edSignCommand, &QLineEdit::textChanged, edSignCommand, &QWidget::setToolTip);
    connect(cbSignPreset, &QComboBox::currentIndexChanged, this,
            &TfrmSetupOptions::ShowPresetFields);
    // The preset's reason speaks of what was filled in; a change of its fields takes it away.
    for (QLineEdit *field : {edSignTimestamp, edSignCertificate, edSignKey})
        connect(field, &QLineEdit::textChanged, lbSignPresetProblem,
                [this] { ShowProblem(lbSignPresetProblem, {}); });
    connect(btnFillSignCommand, &QPushButton::clicked, this,
            &TfrmSetupOptions::btnFillSignCommandClick);
    connect(btnSelectSignCertificate, &QPushButton::clicked, this, [this] {
        // Only the preset with a separate key wants a bare certificate; the other two take
        // certificate and key from one file. The preset is read at the click, so the file filter
        // fits the present choice.
        const bool pkcs12 = ChosenPreset() != Signing::EPreset::OsslsigncodeCertificateAndKey;
        edSignCertificate->setText(PickSigningFile(
            setup_options::tr("Select the certificate file"),
            pkcs12 ? setup_options::tr("Certificate and key (*.p12 *.pfx);;All files (*)")
                   : setup_options::tr("Certificates (*.pem *.crt *.cer *.spc);;All files (*)"),
            edSignCertificate->text()));
    });
    connect(btnSelectSignKey, &QPushButton::clicked, this, [this] {
        edSignKey->setText(PickSigningFile(setup_options::tr("Select the private key file"),
                                           setup_options::tr("Private keys (*.pem *.key);;All "
                                                             "files (*)"),
                                           edSignKey->text()));
    });
}

// Claims the numbered association keys and whatever a group claims for itself. ControlsToValues
// deletes every line accepted here before it writes new ones, so a key that is claimed must also
// be written back there or it is lost on saving.
bool TfrmSetupOptions::OwnsFurtherKey(QStringView name) const
{
    return SetupOption::AssociationNumber(name).has_value() ||
           std::any_of(m_optionGroups.cbegin(), m_optionGroups.cend(),
                       [name](const TOptionGroup *group) { return group->OwnsFurtherKey(name); });
}

TOptionContext TfrmSetupOptions::OptionContext() const
{
    return OptionContext(KnownInstallFiles());
}

// Takes the known files from the caller, so that one round of checks works them out once and uses
// the same set throughout. m_installedPaths cannot stand in for that set, as it is empty while the
// page is not visible.
TOptionContext TfrmSetupOptions::OptionContext(const QSet<QString> &known) const
{
    return {m_installedPaths, known, CheckContext()};
}

// Qt marks a widget visible before it sends this event, so RefreshFileChoices finds isVisible()
// true and offers the full list of files.
void TfrmSetupOptions::showEvent(QShowEvent *event)
{
    // The install files may have changed on the Files page since this page was last shown.
    RefreshFileChoices();
    TKeldoCreatorStep::showEvent(event);
    // A scroll asked for while the page was hidden is caught up on now.
    if (m_scrollToTicked)
        ScrollToTickedLanguage();
}

// Gives back the current path when the dialog is cancelled, so the callers can set the field from
// the result without a test.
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

// Collects each install path the page refers to and has them matched against the install files in
// one go. Callers ask once in a round of checks and pass the set on. An unticked finish choice is
// left out, as FinishChoiceProblem never looks at it.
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
    // What is being typed in the association editor may differ from the stored list, so its paths
    // are gathered as well.
    if (m_associations->Open()) {
        const TFileAssociation edited = m_associations->Edited();
        referred << edited.Program << edited.Icon;
    }
    for (const TOptionGroup *group : m_optionGroups)
        referred << group->ReferredInstallFiles();
    return ProjectCheck::KnownInstallFiles(referred, InstallFiles());
}

// An unticked box has no problem whatever file its choice still holds, because ControlsToValues
// saves nothing for it.
QString TfrmSetupOptions::FinishChoiceProblem(const QCheckBox *box, const QComboBox *choice,
                                              const QSet<QString> &known) const
{
    if (!box->isChecked())
        return {};
    return ProjectCheck::FinishChoiceProblem(choice->currentText(), known);
}

// Renews or clears the reasons the page is showing as the user mends the fields. A label that is
// hidden is left alone, so a fresh problem in another field waits for CheckValues.
void TfrmSetupOptions::RecheckShownProblems()
{
    const QSet<QString> known = KnownInstallFiles();
    // The checks are held as functions, so the one for a hidden label is not run at all.
    // CheckValues needs every text and works them all out at once.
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
        {lbSignCommandProblem,
         [this] {
             return SignCommandProblem();
         }},
        {lbSignPasswordEnvProblem, [this] {
             return SignPasswordProblem();
         }}};
    for (const auto &[label, problem] : checks) {
        // isHidden() asks whether the label itself was hidden. isVisible() would be false for
        // every label on a tab that is not in front, and those reasons would never be refreshed.
        if (!label->isHidden())
            ShowProblem(label, problem());
    }
    m_associations->RecheckList(known, CheckContext().Names);
    const TOptionContext context = OptionContext(known);
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        group->RecheckShownProblems(context);
}

// Builds the problem list from nothing: the page's own fields first, then the associations, then
// the option groups. Each reason goes both to its label and, with the key in front, to the list,
// so that the two always agree.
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
         FinishChoiceProblem(cbShowReadme, cbShowReadmeFile, known)},
        {lbSignCommandProblem, Key::SETUP_SIGN_COMMAND, SignCommandProblem()},
        {lbSignPasswordEnvProblem, Key::SETUP_SIGN_PASSWORD_ENV, SignPasswordProblem()}};
    for (const auto &[label, key, problem] : checks) {
        ShowProblem(label, problem);
        // A reason may have several lines, and each becomes an entry with the key before it: two
        // lines under key K give "K: first" and "K: second". An empty reason adds no entry.
        for (const QString &line : problem.split(u'\n', Qt::SkipEmptyParts))
            MutableProblems() << key + QStringLiteral(": ") + line;
    }
    // What a preset was filled in from is no value of the project.
    ShowProblem(lbSignPresetProblem, {});

    MutableProblems() << m_associations->Check(known, CheckContext().Names);
    const TOptionContext context = OptionContext(known);
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        MutableProblems() << group->CheckValues(context);
    // This comes last because it reads the labels that the steps above have filled.
    ShowTabWithReason();
}

// Gives the reason the sign command cannot be used, or nothing while signing is off. The empty
// command is dealt with here, where the text can name the ways out the page offers.
QString TfrmSetupOptions::SignCommandProblem() const
{
    if (!gbSigning->isChecked())
        return {};
    if (edSignCommand->text().isEmpty())
        return setup_options::tr("Enter the command that signs a file, or fill it in from a "
                                 "preset; or untick signing.");
    // The check takes name=value lines, so the field is put into a small list of its own; the
    // project's stored values are neither read nor changed. Of the answers only the one for this
    // key is used.
    TNameValueList signing;
    signing.Append(Key::SETUP_SIGN_COMMAND + u'=' + edSignCommand->text());
    for (const auto &[key, problem] : SigningProblems(signing)) {
        if (key == Key::SETUP_SIGN_COMMAND)
            return problem;
    }
    return {};
}

QString TfrmSetupOptions::SignPasswordProblem() const
{
    if (!gbSigning->isChecked())
        return {};
    TNameValueList signing;
    signing.Append(Key::SETUP_SIGN_PASSWORD_ENV + u'=' + edSignPasswordEnv->text());
    // Without a command there is nothing to set the variable against, so only its name is checked.
    // That the command is missing is for SignCommandProblem to say.
    if (edSignCommand->text().isEmpty())
        return Signing::VariableNameProblem(edSignPasswordEnv->text());
    signing.Append(Key::SETUP_SIGN_COMMAND + u'=' + edSignCommand->text());
    // Both lines are checked together, but only the variable's reason is taken; the command's
    // comes from SignCommandProblem and would otherwise show under both fields.
    for (const auto &[key, problem] : SigningProblems(signing)) {
        if (key == Key::SETUP_SIGN_PASSWORD_ENV)
            return problem;
    }
    return {};
}

// Brings a tab with a reason to the front, so that a refused value is not left out of sight. The
// present tab stays when it has a reason of its own; otherwise the first such tab from the left is
// chosen, and with no reason anywhere nothing moves.
void TfrmSetupOptions::ShowTabWithReason()
{
    const auto showsReason = [](const QWidget *tab) {
        const QList<TProblemLabel *> reasons = tab->findChildren<TProblemLabel *>();
        return std::any_of(reasons.begin(), reasons.end(), [tab](const TProblemLabel *reason) {
            // isVisibleTo(tab) tells whether the label would show if its tab were in front;
            // isVisible() would miss all the tabs behind. A label without text does not count.
            return !reason->text().isEmpty() && reason->isVisibleTo(tab);
        });
    };
    if (showsReason(plSetupOptions->currentWidget()))
        return;
    for (int i = 0; i < plSetupOptions->count(); ++i) {
        if (showsReason(plSetupOptions->widget(i))) {
            // The bar is set and not the stack, since the page follows the bar through the
            // connection made in Connect.
            tbSetupOptions->setCurrentIndex(i);
            return;
        }
    }
}

Signing::EPreset TfrmSetupOptions::ChosenPreset() const
{
    return Signing::EPreset(cbSignPreset->currentData().toInt());
}

// The key field keeps its text when a preset without a key is chosen, so a key from an earlier
// choice must be left out here.
Signing::TPresetInput TfrmSetupOptions::PresetInput() const
{
    return {edSignCertificate->text(),
            Signing::PresetTakesKey(ChosenPreset()) ? edSignKey->text() : QString(),
            edSignPasswordEnv->text(), edSignTimestamp->text()};
}

// Fits the certificate's placeholder and the key fields to the chosen preset. The texts typed so
// far stay, so switching back brings nothing to type again. A reason shown for the preset before
// no longer applies and is cleared.
void TfrmSetupOptions::ShowPresetFields()
{
    const Signing::EPreset preset = ChosenPreset();
    edSignCertificate->setPlaceholderText(preset == Signing::EPreset::OsslsigncodeCertificateAndKey
                                              ? setup_options::tr("(.pem, .crt, .spc)")
                                          : preset == Signing::EPreset::Signtool
                                              ? setup_options::tr("(.pfx)")
                                              : setup_options::tr("(.p12, .pfx)"));
    const bool key = Signing::PresetTakesKey(preset);
    for (QWidget *field : std::initializer_list<QWidget *>{lblSignKey, edSignKey, btnSelectSignKey})
        field->setEnabled(key);
    ShowProblem(lbSignPresetProblem, {});
}

// As with PickIcon, cancelling gives back the current path. The field's text is then the same,
// textChanged does not come, and a reason shown for the preset stays.
QString TfrmSetupOptions::PickSigningFile(const QString &title, const QString &filter,
                                          const QString &current)
{
    const QString chosen = TDialogs::Current().OpenFile(this, title, filter, current);
    return chosen.isEmpty() ? current : chosen;
}

// Writes the sign command from the preset's fields, but only when none of them is refused.
// Otherwise the command stays as it was, and the first refused field, in the order certificate,
// key, time-stamp server, password variable, gets the focus.
void TfrmSetupOptions::btnFillSignCommandClick()
{
    const Signing::EPreset preset = ChosenPreset();
    const Signing::TPresetInput input = PresetInput();
    const Signing::TPresetProblems problems =
        Signing::PresetProblems(preset, input, ProjectFolder());
    // The password variable has a label of its own, which is set or cleared whatever the other
    // fields say; the other three share lbSignPresetProblem.
    ShowProblem(lbSignPasswordEnvProblem, problems.PasswordVariable);
    // The first field refused, with its reason; the keyboard goes there.
    for (const auto &[field, reason] :
         {std::pair<QLineEdit *, QString>{edSignCertificate, problems.Certificate},
          {edSignKey, problems.Key},
          {edSignTimestamp, problems.TimestampServer},
          {edSignPasswordEnv, problems.PasswordVariable}}) {
        if (reason.isEmpty())
            continue;
        if (field != edSignPasswordEnv) {
            // The label serves three fields, so it is tied to the refused one before the text is
            // shown.
            lbSignPresetProblem->SetField(field);
            ShowProblem(lbSignPresetProblem, reason);
        }
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowProblem(lbSignPresetProblem, {});
    edSignCommand->setText(Signing::PresetCommand(preset, input));
    // Setting the text leaves the cursor at its end, which would scroll a long command to its
    // tail; position 0 shows the program's name.
    edSignCommand->setCursorPosition(0);
}

// Ticks exactly the given languages. The items from 0 to known.size() - 1 are the Modern UI's own,
// in the order CreateControls sorted them; unknown names are only ever added behind them, and the
// removal below depends on that.
void TfrmSetupOptions::ShowLanguages(const QStringList &names)
{
    const QStringList &known = SetupOption::ModernUiLanguages();
    // Each tick would otherwise send itemChanged and start a recheck; ValuesToControls does a
    // single one when all is loaded.
    const QSignalBlocker blocker(lbLanguages);
    // Takes away the unknown names of the load before. With 60 known languages and 62 items, items
    // 61 and 60 go. takeItem hands the item over to the caller, so it has to be deleted here.
    while (lbLanguages->count() > known.size())
        delete lbLanguages->takeItem(lbLanguages->count() - 1);
    for (int i = 0; i < known.size(); ++i) {
        QListWidgetItem *item = lbLanguages->item(i);
        // The comparison uses the stored name in UserRole, since the text shown is a translation.
        item->setCheckState(names.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    // A name the Modern UI does not know stays, ticked, so that it is saved as it was loaded;
    // the check says what is wrong with it.
    QStringList unknown;
    for (const QString &name : names) {
        // The second test keeps a name that is given twice from getting two items.
        if (!known.contains(name) && !unknown.contains(name))
            unknown << name;
    }
    for (const QString &name : std::as_const(unknown)) {
        auto *item = new QListWidgetItem(name, lbLanguages);
        item->setData(Qt::UserRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The wish is noted first, so that a page that is not visible yet scrolls in its showEvent.
    m_scrollToTicked = true;
    if (isVisible())
        ScrollToTickedLanguage();
}

void TfrmSetupOptions::ScrollToTickedLanguage()
{
    // The list scrolls only once it has its size.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, as the list may have been hidden in the meantime. The flag
        // then stays set and the next showEvent tries again. When several calls are waiting, the
        // first one that scrolls clears the flag and the rest do nothing.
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

// Collects the stored names of the ticked items, not the translated texts, and includes unknown
// names that ShowLanguages added.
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

// Brings every file choice on the page in line with the install files, keeping what is chosen
// where it can. It runs when the page is shown, when values are loaded and before an association
// is added. While the page is not visible the list of paths is left empty.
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
        // Two source files may be installed to the same path, which is then offered once.
        paths.removeDuplicates();
        // The same list as last time needs no refilling. An empty one is not skipped:
        // m_installedPaths is also empty after a run with the page hidden, so being equal would
        // not prove that the note about missing files is up to date.
        if (!paths.isEmpty() && paths == m_installedPaths)
            return;
    }
    // List and set hold the same paths, one for the order shown and one for quick lookups, and
    // must change together.
    m_installedPaths = std::move(paths);
    m_installedPathSet = QSet<QString>(m_installedPaths.cbegin(), m_installedPaths.cend());
    // A ticked box keeps its file even when it left the list, so that the check can say so.
    for (const auto &[box, choice] :
         {std::pair{cbRunProgram, cbRunProgramFile}, {cbShowReadme, cbShowReadmeFile}}) {
        const QString current = choice->currentText();
        // On a hidden page the list is empty and says nothing about the file, so the choice is
        // kept. On a visible one, an unticked choice loses a file that has left the list, while a
        // ticked one keeps it.
        const bool keep = !shown || box->isChecked() || m_installedPathSet.contains(current);
        FillFinishChoice(choice, keep ? current : QString());
    }
    lblNoInstallFiles->setVisible(shown && InstallFiles().Count() == 0);
    m_associations->RefillChoices();
    const TOptionContext context = OptionContext();
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        group->InstallFilesChanged(context);
}

// Refills a choice and selects the path to keep. With the paths a and b and the program's icon in
// front, keeping b selects 1 + 1 = 2; keeping an unlisted x appends it and selects 3; keeping
// nothing selects 0, the icon entry.
void TfrmSetupOptions::FillFileChoices(QComboBox *choice, const QString &keep, bool withProgramIcon)
{
    // Clearing and filling would send currentIndexChanged and set off a recheck of a half-filled
    // choice.
    const QSignalBlocker blocker(choice);
    choice->clear();
    if (withProgramIcon)
        choice->addItem(setup_options::tr("(program's icon)"));
    choice->insertItems(choice->count(), m_installedPaths);
    // A path that is no install file (any more) is shown as it is, and refused by the check.
    if (!keep.isEmpty() && !m_installedPathSet.contains(keep))
        choice->addItem(keep);
    const int offset = withProgramIcon ? 1 : 0;
    // An index of -1 here means either that there is nothing to keep or that the path was just
    // appended; the branches below tell the two apart. Only a listed path is moved on by the icon
    // entry.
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
        // The blocker inside FillFileChoices ended with that call, so this change of index needs
        // one of its own.
        const QSignalBlocker blocker(choice);
        choice->setCurrentIndex(-1);
    }
}

// An empty value stands for an unticked box. Setting the box can start a recheck while the choice
// still shows the earlier file; ValuesToControls checks again once everything is loaded.
void TfrmSetupOptions::ShowFinishChoice(QCheckBox *box, QComboBox *choice, const QString &value)
{
    box->setChecked(!value.isEmpty());
    FillFinishChoice(choice, value);
}

// Loads the project's values into the controls. Several setters below send signals and so recheck
// a half-loaded page, and the call at the end puts the reasons right.
void TfrmSetupOptions::ValuesToControls()
{
    edInstallerIcon->setText(GetValue(Key::SETUP_INSTALLER_ICON));
    edUninstallerIcon->setText(GetValue(Key::SETUP_UNINSTALLER_ICON));
    cb64Bit->setChecked(Flag::IsYes(GetValue(Key::SETUP_64BIT)));
    // All users, the default, stands first: the word itself and any unknown one show as it.
    cbInstallMode->setCurrentIndex(
        std::max(0, cbInstallMode->findData(GetValue(Key::SETUP_INSTALL_MODE))));
    // findData gives -1 for a word it does not know, and max turns that into 0, the default.
    cbCompression->setCurrentIndex(
        std::max(0, cbCompression->findData(GetValue(Key::SETUP_COMPRESSION))));
    cbUpgrade->setChecked(Flag::IsYes(GetValue(Key::SETUP_UPGRADE)));
    ShowLanguages(SetupOption::Languages(GetValue(Key::SETUP_LANGUAGES)));
    // The lists of paths must be renewed first, as the finish choices, the associations and the
    // groups are filled from them next.
    RefreshFileChoices();
    ShowFinishChoice(cbRunProgram, cbRunProgramFile, GetValue(Key::SETUP_RUN_PROGRAM));
    ShowFinishChoice(cbShowReadme, cbShowReadmeFile, GetValue(Key::SETUP_SHOW_README));

    m_associations->SetAssociations(SetupOption::Associations(Values()));
    // Built only now, because the context counts the files that the finish choices and
    // associations just loaded refer to.
    const TOptionContext context = OptionContext();
    for (TOptionGroup *group : std::as_const(m_optionGroups))
        group->ValuesToControls(Values(), context);

    const QString command = GetValue(Key::SETUP_SIGN_COMMAND);
    // A command with an empty variable means a key without a password and must be shown as empty.
    // The usual name is offered only when both are empty.
    const QString variable = GetValue(Key::SETUP_SIGN_PASSWORD_ENV);
    // Signing has no flag among the values; a stored command is what says that the project signs.
    gbSigning->setChecked(!command.isEmpty());
    edSignCommand->setText(command);
    edSignCommand->setCursorPosition(0);
    // A project that does not sign yet is offered the usual name.
    edSignPasswordEnv->setText(
        command.isEmpty() && variable.isEmpty() ? Signing::DefaultPasswordVariable : variable);
    cbReproducible->setChecked(Flag::IsYes(GetValue(Key::SETUP_REPRODUCIBLE)));
    // By now every control holds its loaded value, so the reasons shown belong to this project and
    // not to the one before.
    RecheckShownProblems();
}

// Writes the controls back into the project's values. The single-valued keys are set first; then
// all numbered lines, of associations and groups alike, are removed and written anew at the end.
void TfrmSetupOptions::ControlsToValues()
{
    // An unticked box is stored as an empty value, not as a word for no.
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
    // Nothing of signing is kept while it is off, as with the finish page's choices.
    const bool sign = gbSigning->isChecked();
    SetValue(Key::SETUP_SIGN_COMMAND, sign ? edSignCommand->text() : QString());
    SetValue(Key::SETUP_SIGN_PASSWORD_ENV, sign ? edSignPasswordEnv->text() : QString());
    SetValue(Key::SETUP_REPRODUCIBLE, flag(cbReproducible));
    // The groups' own keys in their order; their numbered ones after the associations.
    TOptionGroup::TValues numbered;
    for (const TOptionGroup *group : std::as_const(m_optionGroups)) {
        const QStringList keys = group->ValueKeys();
        for (const auto &[key, value] : group->ControlsToValues()) {
            // A key the group lists in ValueKeys has one value and can be set at once. Any other
            // is a numbered line and has to wait, or the loop below would delete it together with
            // the old ones.
            if (keys.contains(key))
                SetValue(key, value);
            else
                numbered.append({key, value});
        }
    }

    // The associations are numbered anew in list order, so that a deleted one leaves no gap
    // and no line behind.
    TNameValueList &values = MutableValues();
    for (qsizetype i = values.Count() - 1; i >= 0; --i) {
        if (OwnsFurtherKey(values.Name(i)))
            values.Delete(i);
    }
    const QList<TFileAssociation> &associations = m_associations->Associations();
    // Numbers start at 1, while the list counts from 0. When the second of three associations has
    // been deleted, the remaining two are written as 1 and 2.
    for (qsizetype i = 0; i < associations.size(); ++i)
        values.Append(SetupOption::AssociationKey(i + 1) + u'=' +
                      SetupOption::AssociationValue(associations[i]));
    for (const auto &[key, value] : std::as_const(numbered))
        values.Append(key + u'=' + value);
}

const QList<TFileAssociation> &TfrmSetupOptions::FileAssociations() const
{
    return m_associations->Associations();
}

// Starts a new association with a likely program already chosen. The choices are renewed first, so
// that this program can be found among the files they offer.
void TfrmSetupOptions::btnAddAssociationClick()
{
    RefreshFileChoices();
    // The program that opens a document is most likely the first program of the files, else
    // the first file.
    QString program;
    for (const TInstallFileRef &file : InstallFiles()) {
        // The ending is looked for in the source file's name, in either case, so Tool.EXE counts
        // too. What is kept is the installed path, since that is what the choices list.
        if (FileNamePart(file->SourceFile).endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
            program = InstalledPath(*file);
            break;
        }
    }
    // With no install files at all the program stays empty, and the count has to be tested before
    // item 0 is asked for.
    if (program.isEmpty() && InstallFiles().Count() > 0)
        program = InstalledPath(*InstallFiles().Items(0));
    m_associations->Add(program);
}

void TfrmSetupOptions::miDeleteAssociationClick()
{
    m_associations->DeleteSelected();
}
