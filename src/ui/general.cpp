#include "general.h"

#include "labeled_edit.h"

#include "ValueChecks.h"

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

const QColor MissingColour(255, 0, 0);

} // namespace

QString TrimmedValue(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

TfrmGeneral::TfrmGeneral(QWidget *owner)
    : TKeldoCreatorStep(owner)
    , leCompanyName(new TLabeledEdit(QStringLiteral("leCompanyName"), this))
    , leSoftwareName(new TLabeledEdit(QStringLiteral("leSoftwareName"), this))
    , leVersion(new TLabeledEdit(QStringLiteral("leVersion"), this))
    , cbAdditionalInfo(new QCheckBox(this))
    , leInternetAddress(new TLabeledEdit(QStringLiteral("leInternetAddress"), this))
    , leSupportUrl(new TLabeledEdit(QStringLiteral("leSupportUrl"), this))
    , leUpdateUrl(new TLabeledEdit(QStringLiteral("leUpdateUrl"), this))
{
    setObjectName(QStringLiteral("frmGeneral"));
    SetStepTitle(general::tr("General", "general.rstitle"));
    SetStepIdentifier(StepId::GENERAL);

    m_heading = CreateHeading(
        general::tr("Please enter some general information about your Setup. Those will be "
                    "shown during the installation and also in the Software management "
                    "dialogues of the OS."));
    const QFont bold = BoldFont();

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

    connect(leSoftwareName->Edit(), &QLineEdit::textChanged, this,
            &TfrmGeneral::leSoftwareNameChange);
    // The other fields say what is wrong while it is typed; the name waits for a first
    // character, so that a fresh page does not open with a complaint.
    for (TLabeledEdit *field :
         {leCompanyName, leVersion, leInternetAddress, leSupportUrl, leUpdateUrl})
        connect(field->Edit(), &QLineEdit::textChanged, this,
                [field] { field->SetProblem(FieldProblem(field)); });
    connect(cbAdditionalInfo, &QCheckBox::toggled, this, &TfrmGeneral::cbAdditionalInfoClick);
    cbAdditionalInfoClick();
}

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

QString TfrmGeneral::FieldProblem(const TLabeledEdit *field)
{
    return ValueCheck::LineValueProblem(TrimmedValue(field->Text()));
}

void TfrmGeneral::leSoftwareNameChange()
{
    const QString problem =
        leSoftwareName->Text().isEmpty()
            ? QString()
            : ValueCheck::SoftwareNameProblem(TrimmedValue(leSoftwareName->Text()));
    MarkSoftwareNameMissing(!problem.isEmpty());
    leSoftwareName->SetProblem(problem);
}

void TfrmGeneral::cbAdditionalInfoClick()
{
    const bool on = cbAdditionalInfo->isChecked();
    for (TLabeledEdit *field : {leInternetAddress, leSupportUrl, leUpdateUrl})
        field->setEnabled(on);
}

void TfrmGeneral::ValuesToControls()
{
    leCompanyName->SetText(GetValue(Key::GEN_COMPANY));
    leSoftwareName->SetText(GetValue(Key::GEN_SOFTWARE));
    leVersion->SetText(GetValue(Key::GEN_VERSION));
    if (Flag::IsYes(GetValue(Key::GEN_ENABLE_ADDITIONAL_INFO))) {
        cbAdditionalInfo->setChecked(true);
        leInternetAddress->SetText(GetValue(Key::GEN_URL));
        leSupportUrl->SetText(GetValue(Key::GEN_SUPPORT_URL));
        leUpdateUrl->SetText(GetValue(Key::GEN_UPDATE_URL));
    } else {
        cbAdditionalInfo->setChecked(false);
    }
}

void TfrmGeneral::ControlsToValues()
{
    SetValue(Key::GEN_COMPANY, TrimmedValue(leCompanyName->Text()));
    SetValue(Key::GEN_SOFTWARE, TrimmedValue(leSoftwareName->Text()));
    SetValue(Key::GEN_VERSION, TrimmedValue(leVersion->Text()));
    if (cbAdditionalInfo->isChecked()) {
        SetValue(Key::GEN_ENABLE_ADDITIONAL_INFO, Flag::YES);
        SetValue(Key::GEN_URL, TrimmedValue(leInternetAddress->Text()));
        SetValue(Key::GEN_SUPPORT_URL, TrimmedValue(leSupportUrl->Text()));
        SetValue(Key::GEN_UPDATE_URL, TrimmedValue(leUpdateUrl->Text()));
    } else {
        SetValue(Key::GEN_ENABLE_ADDITIONAL_INFO, Flag::NO);
    }
}

void TfrmGeneral::CheckValues()
{
    MutableProblems().clear();
    const std::pair<QString, TLabeledEdit *> fields[] = {
        {Key::GEN_COMPANY, leCompanyName},    {Key::GEN_SOFTWARE, leSoftwareName},
        {Key::GEN_VERSION, leVersion},        {Key::GEN_URL, leInternetAddress},
        {Key::GEN_SUPPORT_URL, leSupportUrl}, {Key::GEN_UPDATE_URL, leUpdateUrl}};
    for (const auto &[key, field] : fields) {
        // Addresses are kept while switched off, but only written while switched on.
        if (!field->isEnabled())
            continue;
        const QString value = GetValue(key);
        const QString problem = key == Key::GEN_SOFTWARE ? ValueCheck::SoftwareNameProblem(value)
                                                         : ValueCheck::LineValueProblem(value);
        field->SetProblem(problem);
        if (!problem.isEmpty())
            MutableProblems() << key;
    }
    MarkSoftwareNameMissing(MutableProblems().contains(Key::GEN_SOFTWARE));
}
