#pragma once

// Makes Return (and keypad Enter) in an editor's fields run its Apply, and keeps the key from
// reaching the window, which would otherwise move on to the next page.

#include <QObject>

#include <functional>
#include <initializer_list>

class QEvent;
class QWidget;

bool IsReturnKey(const QEvent *event);

class TReturnApplies : public QObject
{
public:
    // Watches the fields (and, for an editable combo box, give its line edit too); the filter
    // lives as long as `owner`.
    TReturnApplies(QObject *owner, std::initializer_list<QWidget *> fields,
                   std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_apply;
};
