/*
 * Stands in for the wizard's dialogs, so that a test runs without a user. Creating the object
 * makes it the TDialogs in use and destroying it leaves none in use, so it has to outlive the code
 * that asks. A test fills the answer fields first and reads the records afterwards, one string per
 * call with its parts joined by a bar.
 */
#pragma once

#include "ui/dialogs.h"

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
    QStringList OpenFiles(QWidget *, const QString &title) override
    {
        Asked << QStringLiteral("files|") + title;
        return FilesAnswer;
    }
    QString SelectFolder(QWidget *, const QString &title) override
    {
        Asked << QStringLiteral("folder|") + title;
        return FolderAnswer;
    }
    QString SaveFile(QWidget *, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        Asked << QStringLiteral("save|") + title + u'|' + filter + u'|' + preset;
        return SaveAnswer;
    }
    void Error(QWidget *, const QString &caption, const QString &text) override
    {
        // Errors have their own list, so a test that compares Asked need not reckon with them.
        Errors << caption + u'|' + text;
    }
    // Picks the rows listed in PickedRows, or cancels when PickCancels is set.
    bool PickInstallFiles(QWidget *, const TInstallFilesSlot *files, TInstallFiles &picked) override
    {
        // Noted before the answer, so a cancelled pick is recorded too, with picked left as it
        // came.
        Asked << QStringLiteral("pick");
        if (PickCancels)
            return false;
        for (const int row : PickedRows)
            picked.Add((*files)->Items(row));
        return true;
    }
    bool Confirm(QWidget *, const QString &caption, const QString &) override
    {
        // The question's text is not recorded, just its caption.
        Asked << QStringLiteral("confirm|") + caption;
        return ConfirmAnswer;
    }

    QString OpenAnswer, SaveAnswer, FolderAnswer;
    QStringList FilesAnswer;
    bool ConfirmAnswer = false;
    bool PickCancels = false;
    QList<int> PickedRows;
    QStringList Asked, Errors;
};
