#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A single-line text field with its label to the left, 10 pixels apart.
class TLabeledEdit : public QWidget
{
    Q_OBJECT

public:
    TLabeledEdit(const QString &objectName, QWidget *parent);

    QLabel *Label() const { return m_label; }
    QLineEdit *Edit() const { return m_edit; }
    QString Text() const;
    void SetText(const QString &text);
    // Lines up the fields of a page: every label gets the same width.
    void SetLabelWidth(int width);
    // Shows why the field's text is refused, in red under the field; an empty text hides it.
    void SetProblem(const QString &reason);
    QString Problem() const;
    QLabel *ProblemLabel() const { return m_problem; }

private:
    QLabel *m_label;
    QLineEdit *m_edit;
    QLabel *m_problem;
};
