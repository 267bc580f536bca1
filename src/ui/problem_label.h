#pragma once

// The red, wrapped line under a field or list that says why a value is refused, so that the
// reason stands on the page and not only in a tooltip.

#include <QString>

class QLabel;
class QWidget;

// Hidden until there is something to say. A long reason wraps instead of widening the page.
QLabel *CreateProblemLabel(const QString &objectName, QWidget *parent);
// Shows the reason, or hides the label when the reason is empty.
void ShowProblem(QLabel *label, const QString &problem);
