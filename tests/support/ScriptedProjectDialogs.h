#pragma once

#include "ScriptedDialogs.h"

// The scripted dialogs, also answering whether to save changes before they would be lost.
class TScriptedProjectDialogs : public TScriptedDialogs
{
public:
    TDialogs::SaveAnswer AskToSave(QWidget *, const QString &caption, const QString &) override
    {
        Asked << QStringLiteral("asksave|") + caption;
        return SaveChangesAnswer;
    }

    TDialogs::SaveAnswer SaveChangesAnswer = TDialogs::SaveAnswer::Discard;
};
