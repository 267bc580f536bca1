/*
 * Runs the wizard step that chooses which extra pages the installer shows: a license text, an
 * information text and a request for user information. The first two pair a tick box with a file
 * path, and the stored value is the path alone, so the box's state is derived from whether that
 * path is empty. ValuesToControls fills the widgets from the step's values and ControlsToValues
 * writes them back. FileProblem judges one box and path pair for CheckValues, which gathers the
 * reasons, and for the handlers that update the labels while the user edits. The widgets come from
 * CreateControls, which has to run before any of these.
 */
#include "ui/optional_steps.h"
#include "ui/problem_label.h"

#include "model/ProjectChecks.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class optional_steps
{
    Q_DECLARE_TR_FUNCTIONS(optional_steps)
};

TfrmOptionalSteps::TfrmOptionalSteps(QWidget *owner)
    : TKeldoCreatorStep(owner)
{
    setObjectName(QStringLiteral("frmOptionalSteps"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::OPTIONAL_STEPS));
    SetStepIdentifier(StepId::OPTIONAL_STEPS);
    // The constructor creates no widget itself, it only hands over the maker, so nothing here may
    // touch a control.
    SetControlsMaker([this] { CreateControls(); });
}

// Meant to run once, as a widget takes a single layout. The other methods use the widgets made
// here without testing for null.
void TfrmOptionalSteps::CreateControls()
{
    // Qt's default tab order follows the order of creation, so box, field and button are made in
    // the order the keyboard should visit them. Each reason label comes after its field because it
    // is given that field.
    cbLicense = new QCheckBox(this);
    edLicense = new QLineEdit(this);
    btnSelectLicense = new QPushButton(this);
    lbLicenseProblem = CreateProblemLabel(QStringLiteral("lbLicenseProblem"), this, edLicense);
    cbInformation = new QCheckBox(this);
    edInformation = new QLineEdit(this);
    btnSelectInformation = new QPushButton(this);
    lbInformationProblem =
        CreateProblemLabel(QStringLiteral("lbInformationProblem"), this, edInformation);
    cbUserInformation = new QCheckBox(this);

    auto *heading = CreateHeading(optional_steps::tr(
        "Please define which additional steps should be shown during the installation."));

    cbLicense->setObjectName(QStringLiteral("cbLicense"));
    cbLicense->setText(optional_steps::tr("&License agreement"));
    edLicense->setObjectName(QStringLiteral("edLicense"));
    btnSelectLicense->setObjectName(QStringLiteral("btnSelectLicense"));
    cbInformation->setObjectName(QStringLiteral("cbInformation"));
    cbInformation->setText(optional_steps::tr("&Information text"));
    edInformation->setObjectName(QStringLiteral("edInformation"));
    btnSelectInformation->setObjectName(QStringLiteral("btnSelectInformation"));
    cbUserInformation->setObjectName(QStringLiteral("cbUserInformation"));
    cbUserInformation->setText(optional_steps::tr("&Ask for user information"));
    for (QPushButton *button : {btnSelectLicense, btnSelectInformation}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(optional_steps::tr("Select existing file"));
        // Leaves room for one dot more than the caption plus 16 pixels, measured in the button's
        // own font.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Column 0 is the 20 pixel indent of the path fields below their boxes. The boxes span all
    // three columns, so their captions do not widen it.
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(cbLicense, 0, 0, 1, 3);
    grid->addWidget(edLicense, 1, 1);
    grid->addWidget(btnSelectLicense, 1, 2);
    grid->addWidget(lbLicenseProblem, 2, 1, 1, 2);
    grid->addItem(new QSpacerItem(0, 12), 3, 0);
    grid->addWidget(cbInformation, 4, 0, 1, 3);
    grid->addWidget(edInformation, 5, 1);
    grid->addWidget(btnSelectInformation, 5, 2);
    grid->addWidget(lbInformationProblem, 6, 1, 1, 2);
    grid->addItem(new QSpacerItem(0, 12), 7, 0);
    grid->addWidget(cbUserInformation, 8, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(cbLicense, &QCheckBox::toggled, this, &TfrmOptionalSteps::cbLicenseChange);
    connect(cbInformation, &QCheckBox::toggled, this, &TfrmOptionalSteps::cbInformationChange);
    connect(btnSelectLicense, &QPushButton::clicked, this,
            &TfrmOptionalSteps::btnSelectLicenseClick);
    connect(btnSelectInformation, &QPushButton::clicked, this,
            &TfrmOptionalSteps::btnSelectInformationClick);
    // Unticking a box makes FileProblem answer empty, so a reason on show has to be judged again
    // here as well as on typing.
    for (QCheckBox *box : {cbLicense, cbInformation})
        connect(box, &QCheckBox::toggled, this, &TfrmOptionalSteps::RecheckShownProblems);
    for (QLineEdit *field : {edLicense, edInformation}) {
        // This signal also fires when setText changes the text, so a path that is loaded or picked
        // refreshes a shown reason too.
        connect(field, &QLineEdit::textChanged, this, &TfrmOptionalSteps::RecheckShownProblems);
        // A path typed in full is judged at once; half typed, it would be refused at every key.
        connect(field, &QLineEdit::editingFinished, this,
                [this, field] { ShowFileProblem(field); });
    }
    // A new box starts unticked and has sent no toggled signal yet, so the fields and buttons are
    // disabled by direct calls.
    cbLicenseChange();
    cbInformationChange();
    for (QLabel *reason : {lbLicenseProblem, lbInformationProblem})
        ReserveProblemLine(reason);
}

QString TfrmOptionalSteps::FileProblem(const QCheckBox *box, const QLineEdit *field) const
{
    // Only a ticked box puts its page into the installer.
    if (!box->isChecked())
        return {};
    // The field's text goes in as typed, along with the step's ProjectPath for the check to
    // resolve it by.
    return ProjectCheck::PageFileProblem(field->text(),
                                         [this](const QString &path) { return ProjectPath(path); });
}

void TfrmOptionalSteps::RecheckShownProblems()
{
    // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
    // while the whole page is off screen. A label still hidden is left alone, so typing raises no
    // new reason.
    if (!lbLicenseProblem->isHidden())
        ShowProblem(lbLicenseProblem, FileProblem(cbLicense, edLicense));
    if (!lbInformationProblem->isHidden())
        ShowProblem(lbInformationProblem, FileProblem(cbInformation, edInformation));
}

// Unlike RecheckShownProblems, this can bring up a reason that was not on show. Any field other
// than edLicense is taken as the information field.
void TfrmOptionalSteps::ShowFileProblem(const QLineEdit *field)
{
    if (field == edLicense)
        ShowProblem(lbLicenseProblem, FileProblem(cbLicense, edLicense));
    else
        ShowProblem(lbInformationProblem, FileProblem(cbInformation, edInformation));
}

// Judges the controls, not the stored values, and rebuilds the list from nothing, so repeated
// calls do not pile up reasons. With a refused license path and the information box unticked, the
// list ends up with one line, the license key followed by its reason.
void TfrmOptionalSteps::CheckValues()
{
    MutableProblems().clear();
    const QString license = FileProblem(cbLicense, edLicense);
    const QString information = FileProblem(cbInformation, edInformation);
    ShowProblem(lbLicenseProblem, license);
    ShowProblem(lbInformationProblem, information);
    if (!license.isEmpty())
        MutableProblems() << Key::OPT_LICENSE + QStringLiteral(": ") + license;
    if (!information.isEmpty())
        MutableProblems() << Key::OPT_INFORMATION + QStringLiteral(": ") + information;
}

void TfrmOptionalSteps::cbLicenseChange()
{
    edLicense->setEnabled(cbLicense->isChecked());
    btnSelectLicense->setEnabled(cbLicense->isChecked());
}

void TfrmOptionalSteps::cbInformationChange()
{
    edInformation->setEnabled(cbInformation->isChecked());
    btnSelectInformation->setEnabled(cbInformation->isChecked());
}

QString TfrmOptionalSteps::PickTextFile(const QString &current)
{
    const QString chosen =
        TDialogs::Current().OpenFile(this, optional_steps::tr("Select existing file"),
                                     optional_steps::tr("Text files (*.txt)"), current);
    // An empty answer means nothing was chosen, and the path already in the field is kept.
    return chosen.isEmpty() ? current : chosen;
}

void TfrmOptionalSteps::btnSelectLicenseClick()
{
    edLicense->setText(PickTextFile(edLicense->text()));
    // setText does not send editingFinished, so the picked path is judged explicitly.
    ShowFileProblem(edLicense);
}

void TfrmOptionalSteps::btnSelectInformationClick()
{
    edInformation->setText(PickTextFile(edInformation->text()));
    ShowFileProblem(edInformation);
}

void TfrmOptionalSteps::ValuesToControls()
{
    const QString license = GetValue(Key::OPT_LICENSE);
    const QString information = GetValue(Key::OPT_INFORMATION);
    edLicense->setText(license);
    edInformation->setText(information);
    // A loaded page is shown as switched on: an unticked box means the page is not wanted.
    cbLicense->setChecked(!license.isEmpty());
    // Setting the box sends toggled when its state changes, which also enables or disables the
    // field and button to match the loaded value.
    cbInformation->setChecked(!information.isEmpty());
    cbUserInformation->setChecked(Flag::IsYes(GetValue(Key::OPT_USER_INPUT)));
}

// A ticked box with an empty field writes the same empty value as an unticked one, so
// ValuesToControls would bring it back unticked.
void TfrmOptionalSteps::ControlsToValues()
{
    // An unticked box removes its page from the installer; the path stays in the field, so
    // ticking the box again brings it back.
    SetValue(Key::OPT_LICENSE, cbLicense->isChecked() ? edLicense->text() : QString());
    SetValue(Key::OPT_INFORMATION, cbInformation->isChecked() ? edInformation->text() : QString());
    SetValue(Key::OPT_USER_INPUT, Flag::FromBool(cbUserInformation->isChecked()));
}
