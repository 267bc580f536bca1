/*
 * Puts a label and a line edit in one row with a problem label beneath, and passes text and
 * reasons on to them.
 */
#include "ui/labeled_edit.h"

#include "ui/problem_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The problem label is created from m_edit, so m_edit must stay declared before m_problem in the
// class.
TLabeledEdit::TLabeledEdit(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_problem(CreateProblemLabel(objectName + QStringLiteral("Problem"), this, m_edit))
{
    setObjectName(objectName);
    m_edit->setObjectName(objectName + QStringLiteral("Edit"));
    m_label->setBuddy(m_edit);
    // A reason that appears must not push the fields below it away under the mouse.
    ReserveProblemLine(m_problem);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_label);
    row->addWidget(m_edit, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(row);
    layout->addWidget(m_problem);
}

void TLabeledEdit::SetProblem(const QString &reason)
{
    ShowProblem(m_problem, reason);
}

QString TLabeledEdit::Problem() const
{
    return m_problem->text();
}

QString TLabeledEdit::Text() const
{
    return m_edit->text();
}

void TLabeledEdit::SetText(const QString &text)
{
    m_edit->setText(text);
}

void TLabeledEdit::SetLabelWidth(int width)
{
    m_label->setFixedWidth(width);
    // The 10 repeats the row's spacing set in the constructor, so that the reason starts under the
    // field: a width of 120 gives an indent of 130. Change both together.
    m_problem->setIndent(width + 10);
}
