#pragma once

#include "dialogs.h"

#include <QStringList>

// Answers the wizard's dialogs in the user's place and records what each one was asked.
class TScriptedDialogs : public TDialogs
{
public:
    TScriptedDialogs() { TDialogs::Install(this); }
    ~TScriptedDialogs() override { TDialogs::Install(nullptr); }

    QString OpenFile(QWidget *, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        Asked << QStringLiteral("open|") + title + u'|' + filter + u'|' + preset;
        return OpenAnswer;
    }
    QString SaveFile(QWidget *, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        Asked << QStringLiteral("save|") + title + u'|' + filter + u'|' + preset;
        return SaveAnswer;
    }
    void Error(QWidget *, const QString &caption, const QString &text) override
    {
        Errors << caption + u'|' + text;
    }
    bool Confirm(QWidget *, const QString &caption, const QString &) override
    {
        Asked << QStringLiteral("confirm|") + caption;
        return ConfirmAnswer;
    }

    QString OpenAnswer, SaveAnswer;
    bool ConfirmAnswer = false;
    QStringList Asked, Errors;
};
