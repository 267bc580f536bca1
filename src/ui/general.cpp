/*
 * Builds the page for the product data and carries its texts between the input fields and the
 * project's stored values. Two checks put the same question to ValueProblem: RecheckFields judges
 * what the fields hold at the moment, and CheckValues judges what has been stored and records the
 * failing keys. Edits therefore count in CheckValues only after ControlsToValues has stored them.
 * Fields() pairs keys with widgets for both checks and for the change signals, while loading and
 * storing name each field themselves. Apart from the constructor, the methods rely on
 * CreateControls having run, because the widget pointers are null until then.
 */
#include "ui/general.h"

#include "ui/labeled_edit.h"

#include "model/ProjectChecks.h"
#include "model/ValueChecks.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class general
{
    Q_DECLARE_TR_FUNCTIONS(general)
};

namespace {

// Serves both to set the mark and to recognise it, so MarkSoftwareNameMissing and
// SoftwareNameMarkedMissing must use the same colour.
const QColor MissingColour(255, 0, 0);

} // namespace

TfrmGeneral::TfrmGeneral(QWidget *owner)
    : TKeldoCreatorStep(owner)
{
    setObjectName(QStringLiteral("frmGeneral"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::GENERAL));
    SetStepIdentifier(StepId::GENERAL);
    // Only registers the maker; the constructor itself leaves the controls null.
    SetControlsMaker([this] { CreateControls(); });
}

void TfrmGeneral::CreateControls()
{
    // Qt's default Tab order follows the order of creation, so the widgets are made in the order
    // in which the layout shows them.
    leCompanyName = new TLabeledEdit(QStringLiteral("leCompanyName"), this);
    leSoftwareName = new TLabeledEdit(QStringLiteral("leSoftwareName"), this);
    leVersion = new TLabeledEdit(QStringLiteral("leVersion"), this);
    cbAdditionalInfo = new QCheckBox(this);
    leInternetAddress = new TLabeledEdit(QStringLiteral("leInternetAddress"), this);
    leSupportUrl = new TLabeledEdit(QStringLiteral("leSupportUrl"), this);
    leUpdateUrl = new TLabeledEdit(QStringLiteral("leUpdateUrl"), this);

    m_heading = CreateHeading(
        general::tr("Please enter some general information about your Setup. Those will be "
                    "shown during the installation and also in the Software management "
                    "dialogues of the OS."));
    const QFont bold = BoldFont();

    // The mnemonic letters C, S, V, I, A, U and D, including the check box's, are all different; a
    // new caption needs a letter that is still free.
    leCompanyName->Label()->setText(general::tr("&Company name:"));
    leSoftwareName->Label()->setText(general::tr("&Software name:"));
    leSoftwareName->Label()->setFont(bold);
    leSoftwareName->Edit()->setToolTip(general::tr(
        "Required. Used as folder, file and registry key name, so it must not be \".\" or "
        "\"..\" nor contain any of \\ / : * ? \" < > | $"));
    leVersion->Label()->setText(general::tr("&Version:"));
    leVersion->SetText(QStringLiteral("1.0"));
    cbAdditionalInfo->setObjectName(QStringLiteral("cbAdditionalInfo"));
    cbAdditionalInfo->setText(general::tr("&Include additional information"));
    leInternetAddress->Label()->setText(general::tr("Internet &address:"));
    leSupportUrl->Label()->setText(general::tr("S&upport URL:"));
    leUpdateUrl->Label()->setText(general::tr("Up&date URL:"));

    const QList<TLabeledEdit *> fields{leCompanyName,     leSoftwareName, leVersion,
                                       leInternetAddress, leSupportUrl,   leUpdateUrl};
    // All labels get the width of the widest one, so the edits line up: hints of 80, 110 and 60
    // would give 110 for each. The bold font is set earlier because it changes the width measured
    // here.
    int labelWidth = 0;
    for (TLabeledEdit *field : fields)
        labelWidth = std::max(labelWidth, field->Label()->sizeHint().width());
    for (TLabeledEdit *field : fields)
        field->SetLabelWidth(labelWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(m_heading);
    layout->addSpacing(10);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             leCompanyName, leSoftwareName, leVersion, cbAdditionalInfo, leInternetAddress,
             leSupportUrl, leUpdateUrl})
        layout->addWidget(widget);
    layout->addStretch(1);

    // Connected only now, so that setting the initial version text above does not start a recheck
    // of a half-built page.
    for (const auto &[key, field] : Fields())
        connect(field->Edit(), &QLineEdit::textChanged, this, &TfrmGeneral::RecheckFields);
    connect(cbAdditionalInfo, &QCheckBox::toggled, this, &TfrmGeneral::cbAdditionalInfoClick);
    // The box starts unchecked and has emitted no signal, so this call brings the address fields
    // into the matching disabled state and runs the first check.
    cbAdditionalInfoClick();
}

QList<std::pair<QString, TLabeledEdit *>> TfrmGeneral::Fields() const
{
    return {{Key::GEN_COMPANY, leCompanyName},    {Key::GEN_SOFTWARE, leSoftwareName},
            {Key::GEN_VERSION, leVersion},        {Key::GEN_URL, leInternetAddress},
            {Key::GEN_SUPPORT_URL, leSupportUrl}, {Key::GEN_UPDATE_URL, leUpdateUrl}};
}

// Taking the mark away restores the page's own text colour, not a remembered one. The label's
// palette is the only place where the mark is kept.
void TfrmGeneral::MarkSoftwareNameMissing(bool missing)
{
    QPalette palette = leSoftwareName->Label()->palette();
    palette.setColor(QPalette::WindowText,
                     missing ? MissingColour : this->palette().color(QPalette::WindowText));
    leSoftwareName->Label()->setPalette(palette);
}

bool TfrmGeneral::SoftwareNameMarkedMissing() const
{
    return leSoftwareName->Label()->palette().color(QPalette::WindowText) == MissingColour;
}

// The check box is read live, even when the value comes from the project, so its state must match
// the stored flag when CheckValues runs.
QString TfrmGeneral::ValueProblem(const QString &key, const QString &value,
                                  const ValueCheck::TContext &context) const
{
    return ProjectCheck::GeneralValueProblem(key, value, context, cbAdditionalInfo->isChecked());
}

// Works in two passes: all fields are first laid over a local list of definitions, then each is
// judged against the finished list. With a single pass, a field could be judged against the old
// value of one further down. An emptied field removes its key, so its former value no longer
// counts. Neither the stored values nor the recorded problems change here.
void TfrmGeneral::RecheckFields()
{
    // What the fields hold now, which the values take only at the next check.
    TNameValueList definitions = ProjectDefinitions();
    for (const auto &[key, field] : Fields()) {
        const QString value = ProjectCheck::TrimmedValue(field->Text());
        if (!value.isEmpty())
            definitions.ReplaceAndAppend(key, value);
        else if (const qsizetype index = definitions.IndexOfName(key); index >= 0)
            definitions.Delete(index);
    }
    const ValueCheck::TContext context = CheckContext(definitions);
    for (const auto &[key, field] : Fields()) {
        const QString value = ProjectCheck::TrimmedValue(field->Text());
        if (key != Key::GEN_SOFTWARE) {
            field->SetProblem(ValueProblem(key, value, context));
            continue;
        }
        // Tests the untrimmed text: an untouched field stays quiet, whereas a single space is
        // trimmed to an empty value and judged as such.
        const QString problem =
            field->Text().isEmpty() ? QString() : ValueProblem(key, value, context);
        MarkSoftwareNameMissing(!problem.isEmpty());
        field->SetProblem(problem);
    }
}

// Disabling a field keeps its text. The recheck is needed because the box's state is an input to
// ValueProblem.
void TfrmGeneral::cbAdditionalInfoClick()
{
    const bool on = cbAdditionalInfo->isChecked();
    for (TLabeledEdit *field : {leInternetAddress, leSupportUrl, leUpdateUrl})
        field->setEnabled(on);
    RecheckFields();
}

void TfrmGeneral::ValuesToControls()
{
    leCompanyName->SetText(GetValue(Key::GEN_COMPANY));
    leSoftwareName->SetText(GetValue(Key::GEN_SOFTWARE));
    leVersion->SetText(GetValue(Key::GEN_VERSION));
    // The addresses are shown switched off as well: they are the project's, and saved with it.
    leInternetAddress->SetText(GetValue(Key::GEN_URL));
    leSupportUrl->SetText(GetValue(Key::GEN_SUPPORT_URL));
    leUpdateUrl->SetText(GetValue(Key::GEN_UPDATE_URL));
    cbAdditionalInfo->setChecked(Flag::IsYes(GetValue(Key::GEN_ENABLE_ADDITIONAL_INFO)));
    // Signals during loading may have judged a partly filled page, and unchanged texts emit none,
    // so the complete page is judged once more.
    RecheckFields();
}

// Stores trimmed texts but leaves the fields as typed.
void TfrmGeneral::ControlsToValues()
{
    SetValue(Key::GEN_COMPANY, ProjectCheck::TrimmedValue(leCompanyName->Text()));
    SetValue(Key::GEN_SOFTWARE, ProjectCheck::TrimmedValue(leSoftwareName->Text()));
    SetValue(Key::GEN_VERSION, ProjectCheck::TrimmedValue(leVersion->Text()));
    SetValue(Key::GEN_ENABLE_ADDITIONAL_INFO, Flag::FromBool(cbAdditionalInfo->isChecked()));
    // Switched off, the addresses stay in their fields and in the project, so that nothing
    // typed is lost; the uninstall entry shows them only while switched on.
    SetValue(Key::GEN_URL, ProjectCheck::TrimmedValue(leInternetAddress->Text()));
    SetValue(Key::GEN_SUPPORT_URL, ProjectCheck::TrimmedValue(leSupportUrl->Text()));
    SetValue(Key::GEN_UPDATE_URL, ProjectCheck::TrimmedValue(leUpdateUrl->Text()));
}

// Clearing first keeps a repeated check from listing a key twice. Unlike RecheckFields, this also
// judges a software name that is still empty.
void TfrmGeneral::CheckValues()
{
    MutableProblems().clear();
    const ValueCheck::TContext context = CheckContext();
    // The addresses are checked while switched off too: they are saved with the project.
    for (const auto &[key, field] : Fields()) {
        const QString problem = ValueProblem(key, GetValue(key), context);
        field->SetProblem(problem);
        if (!problem.isEmpty())
            MutableProblems() << key;
    }
    MarkSoftwareNameMissing(MutableProblems().contains(Key::GEN_SOFTWARE));
}
