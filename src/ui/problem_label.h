#pragma once

// The red, wrapped line under a field or list that says why a value is refused, so that the
// reason stands on the page and not only in a tooltip. It knows the field it speaks of, so that
// a refused save can bring the keyboard there.

#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

class TProblemLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The field whose value the reason is about.
    QWidget *Field() const { return m_field; }
    // For a reason whose field changes with the value's kind.
    void SetField(QWidget *field) { m_field = field; }

private:
    QPointer<QWidget> m_field;
};

// Hidden until there is something to say. A long reason wraps instead of widening the page.
TProblemLabel *CreateProblemLabel(const QString &objectName, QWidget *parent, QWidget *field);
// Keeps one line's room for the label while it is hidden: a reason that appears as the user
// types or picks then takes no new room, and the form below does not move away under the
// mouse. A reason longer than a line still takes what more it needs.
void ReserveProblemLine(QLabel *label);
// Shows the reason, or hides the label when the reason is empty.
void ShowProblem(QLabel *label, const QString &problem);
