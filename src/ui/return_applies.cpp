/*
 * Turns a plain Return or keypad Enter in the watched fields into one call of the stored function.
 * The filter accepts and swallows both events such a key brings, the shortcut query and the press,
 * and leaves the rest to QObject.
 */
#include "ui/return_applies.h"

#include <QKeyEvent>
#include <QWidget>

bool IsReturnKey(const QEvent *event)
{
    // The window's shortcut asks first (ShortcutOverride); accepting that keeps it away.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Keypad Enter carries KeypadModifier, so that flag is masked out; Shift or Ctrl with Return
    // still does not match.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

TReturnApplies::TReturnApplies(QObject *owner, std::initializer_list<QWidget *> fields,
                               std::function<void()> apply)
    : QObject(owner)
    , m_apply(std::move(apply))
{
    for (QWidget *field : fields)
        field->installEventFilter(this);
}

bool TReturnApplies::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsReturnKey(event))
        return QObject::eventFilter(watched, event);
    event->accept();
    // ShortcutOverride comes before the KeyPress of the same key; applying on both would run it
    // twice.
    if (event->type() == QEvent::KeyPress)
        m_apply();
    return true;
}
