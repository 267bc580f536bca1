#include "labeled_edit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TLabeledEdit::TLabeledEdit(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
{
    setObjectName(objectName);
    m_edit->setObjectName(objectName + QStringLiteral("Edit"));
    m_label->setBuddy(m_edit);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_label);
    layout->addWidget(m_edit, 1);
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
}

void TLabeledEdit::changeEvent(QEvent *event)
{
    // A disabled field greys its label too, so that the page shows at a glance what is in use.
    if (event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}
