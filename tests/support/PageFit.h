#pragma once

// Helpers for the tests that look at a step inside the real window: showing its page, finding
// what the user cannot see, and the access keys of a window.

#include "GermanCatalogue.h"
#include "ui/mainForm.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <optional>

namespace PageFit {

// Makes the window show the page that holds the step, and lets the layouts settle.
inline void ShowStep(QWidget *step)
{
    for (QWidget *widget = step; widget->parentWidget(); widget = widget->parentWidget()) {
        if (auto *pages = qobject_cast<QStackedWidget *>(widget->parentWidget())) {
            pages->setCurrentWidget(widget);
            break;
        }
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Why the user cannot see the whole widget; empty when it is shown whole, inside its window
// and inside the visible part of every scroll area around it.
inline QString OutOfSight(const QWidget *widget)
{
    const QString name = widget->objectName();
    if (!widget->isVisible())
        return name + QStringLiteral(" is hidden");
    if (widget->width() <= 0 || widget->height() <= 0)
        return name + QStringLiteral(" has no room");
    for (const QWidget *outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(outer->parentWidget());
        const bool viewport = area && area->viewport() == outer;
        if (!viewport && !outer->isWindow())
            continue;
        const QRect place(widget->mapTo(outer, QPoint(0, 0)), widget->size());
        if (!outer->rect().contains(place))
            return QStringLiteral("%1 at %2,%3 %4x%5 is outside %6 (%7x%8)")
                .arg(name)
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(viewport ? QStringLiteral("the visible part of ") + area->objectName()
                              : QStringLiteral("the window"))
                .arg(outer->width())
                .arg(outer->height());
    }
    return {};
}

// The access keys that more than one visible label or button of the window uses, each with
// the texts that share it.
inline QStringList ClashingAccessKeys(const QWidget *window)
{
    QHash<QKeySequence, QStringList> users;
    const auto note = [&users](const QWidget *widget, const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (widget->isVisible() && !key.isEmpty())
            users[key] << text;
    };
    for (const QLabel *label : window->findChildren<QLabel *>())
        note(label, label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        note(button, button->text());
    // A group switched on and off by its title is a box to tick.
    for (const QGroupBox *group : window->findChildren<QGroupBox *>())
        if (group->isCheckable())
            note(group, group->title());
    QStringList clashes;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << it.key().toString() + QStringLiteral(": ") +
                           it.value().join(QStringLiteral(", "));
    }
    return clashes;
}

// The visible buttons of the page without an access key, and its visible labels that name a
// field (ending in a colon) without an access key or without the field to go to.
inline QStringList WithoutAccessKey(const QWidget *page)
{
    QStringList missing;
    for (const QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && QKeySequence::mnemonic(button->text()).isEmpty())
            missing << button->text();
    }
    for (const QGroupBox *group : page->findChildren<QGroupBox *>()) {
        if (group->isVisible() && group->isCheckable() &&
            QKeySequence::mnemonic(group->title()).isEmpty())
            missing << group->title();
    }
    for (const QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().endsWith(u':') &&
            (QKeySequence::mnemonic(label->text()).isEmpty() || !label->buddy()))
            missing << label->text();
    }
    return missing;
}

// What of the named widgets of the page the user cannot see whole, one reason each.
inline QStringList OutOfSight(const QWidget *page, const QStringList &names)
{
    QStringList hidden;
    for (const QString &name : names) {
        const QString problem = OutOfSight(page->findChild<QWidget *>(name));
        if (!problem.isEmpty())
            hidden << problem;
    }
    return hidden;
}

// Saves a picture of the window, named after the page and the test row, in the temporary
// folder, to be looked at; false when it cannot be written.
inline bool SaveShot(QWidget &window, const QString &page)
{
    const QString shot = QStringLiteral("keldo_%1_small_%2_%3x.png")
                             .arg(page)
                             .arg(QString(QTest::currentDataTag()).remove(',').replace(' ', '_'))
                             .arg(window.devicePixelRatio());
    return window.grab().save(QDir::temp().filePath(shot));
}

// The rows of a fit test: each language, each with and without refused values on the page.
inline void AddLanguageRows()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("refused");
    for (const bool german : {false, true}) {
        const char *language = german ? "German" : "English";
        QTest::addRow("%s", language) << german << false;
        QTest::addRow("%s, refused", language) << german << true;
    }
}

// The program's window at the smallest size it opens at, in German when asked, shown.
class TSmallWindow
{
public:
    explicit TSmallWindow(bool german)
    {
        // The catalogue goes in before the window, whose texts are translated as it is made.
        if (german)
            m_language.emplace();
        m_window.emplace();
        m_window->resize(800, 500);
        m_window->show();
    }
    // False when the German catalogue is missing or the window never appeared.
    bool Ready()
    {
        return (!m_language || m_language->Loaded()) && QTest::qWaitForWindowExposed(&*m_window);
    }
    TfrmMain &Window() { return *m_window; }

private:
    std::optional<TGerman> m_language;
    std::optional<TfrmMain> m_window;
};

} // namespace PageFit
