#pragma once

#include "ui/keldo_creator_step.h"

#include <QStringList>

class QWidget;

// Every modal dialog the wizard shows goes through here, so that tests can answer in the
// user's place. The default answers with the toolkit's own dialogs.
class TDialogs
{
public:
    virtual ~TDialogs() = default;

    // Full path of the chosen file, or empty when the user cancels. filter is in the
    // toolkit's form, such as "Text files (*.txt)".
    virtual QString OpenFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &preset) = 0;
    // Several files at once; empty when the user cancels.
    virtual QStringList OpenFiles(QWidget *parent, const QString &title) = 0;
    // A folder; empty when the user cancels.
    virtual QString SelectFolder(QWidget *parent, const QString &title) = 0;
    virtual QString SaveFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &preset) = 0;
    virtual void Error(QWidget *parent, const QString &caption, const QString &text) = 0;
    // True when the user answers yes.
    virtual bool Confirm(QWidget *parent, const QString &caption, const QString &text) = 0;

    enum class SaveAnswer
    {
        Save,
        Discard,
        Cancel
    };
    // Whether to save changes before they would be lost. The toolkit's message box unless
    // replaced.
    virtual SaveAnswer AskToSave(QWidget *parent, const QString &caption, const QString &text);

    // Lets the user pick files of the install-file list; false when cancelled.
    virtual bool PickInstallFiles(QWidget *parent, const TInstallFilesSlot *files,
                                  TInstallFiles &picked) = 0;

    // Where a file dialog starts: a preset with a folder of its own as it is; a bare name, or
    // nothing, in the folder used last in this run.
    static QString StartPath(const QString &preset);
    // Notes the folder of a chosen file, or the chosen folder itself, for the next dialog.
    static void RememberFolder(const QString &chosen, bool isFolder);
    static const QString &LastFolder();

    static TDialogs &Current();
    // Installs a replacement (not owned) until another one, or nullptr for the default.
    static void Install(TDialogs *dialogs);
};

// What the wizard hands to the desktop around it: a folder to open in the file manager and a
// program to start on its own. Tests install a replacement that notes the requests instead.
class TDesktop
{
public:
    virtual ~TDesktop() = default;

    // Opens the folder in the user's file manager; false when that failed.
    virtual bool OpenFolder(const QString &folder) = 0;
    // Starts the program without waiting for it, in the working folder; false when it could
    // not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments,
                              const QString &workingFolder) = 0;

    static TDesktop &Current();
    // Installs a replacement (not owned) until another one, or nullptr for the default.
    static void Install(TDesktop *desktop);
};
