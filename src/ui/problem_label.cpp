/*
 * Creates the labels that give the reason for a refusal, and sets text and visibility together so
 * that an empty reason takes its label off the page.
 */
#include "ui/problem_label.h"

TProblemLabel *CreateProblemLabel(const QString &objectName, QWidget *parent, QWidget *field)
{
    auto *label = new TProblemLabel(parent);
    label->SetField(field);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The ignored width keeps the text's length from counting in the layout.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
    label->setPalette(palette);
    label->hide();
    return label;
}

void ReserveProblemLine(QLabel *label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    // The room kept is that of the label's size, so a minimum of one text line holds even while
    // the text is empty.
    label->setMinimumHeight(label->fontMetrics().lineSpacing());
}

void ShowProblem(QLabel *label, const QString &problem)
{
    label->setText(problem);
    label->setVisible(!problem.isEmpty());
}
