#pragma once

#include "ui/problem_label.h"

#include <QLabel>
#include <QLatin1String>

// Makes the widgets of one parent under the object names by which the page's tests and lookups
// find them: a caption becomes the buddy of its field, a reason the label of a refused field.
class TNamedWidgets
{
public:
    explicit TNamedWidgets(QWidget *parent)
        : m_parent(parent)
    {}

    template<typename T> void Make(T *&widget, const char *name) const
    {
        widget = new T(m_parent);
        widget->setObjectName(QLatin1String(name));
    }
    void Caption(QLabel *&label, const char *name, const QString &text, QWidget *buddy) const
    {
        label = new QLabel(text, m_parent);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(buddy);
    }
    template<typename T> void Problem(T *&label, const char *name, QWidget *field) const
    {
        label = CreateProblemLabel(QLatin1String(name), m_parent, field);
    }

private:
    QWidget *m_parent;
};
