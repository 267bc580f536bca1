/*
 * Answers the wizard's requests for dialogs and desktop actions with Qt's own, unless a
 * replacement is installed. Callers go through Current(), which looks for the replacement on each
 * call. The file and folder dialogs share one remembered folder: StartPath reads it before a
 * dialog opens, and RememberFolder updates it from what was chosen. It lives in memory only, so
 * each run begins without one.
 */
#include "ui/dialogs.h"

#include "ui/select_install_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {

QString lastFolder;

// The chosen file's folder becomes the start of the next dialog; a cancelled one changes
// nothing.
QString Remembered(const QString &chosen)
{
    TDialogs::RememberFolder(chosen, false);
    return chosen;
}

class TToolkitDialogs : public TDialogs
{
public:
    QString OpenFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        return Remembered(QFileDialog::getOpenFileName(parent, title, StartPath(preset), filter));
    }
    QStringList OpenFiles(QWidget *parent, const QString &title) override
    {
        const QStringList chosen = QFileDialog::getOpenFileNames(parent, title, StartPath({}));
        // first() must not be called on an empty list, which is what a cancelled dialog gives.
        if (!chosen.isEmpty())
            RememberFolder(chosen.first(), false);
        return chosen;
    }
    QString SelectFolder(QWidget *parent, const QString &title) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(parent, title, StartPath({}));
        // A cancelled dialog gives an empty path, which RememberFolder ignores.
        RememberFolder(chosen, true);
        return chosen;
    }
    QString SaveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        return Remembered(QFileDialog::getSaveFileName(parent, title, StartPath(preset), filter));
    }
    void Error(QWidget *parent, const QString &caption, const QString &text) override
    {
        QMessageBox::critical(parent, caption, text);
    }
    bool PickInstallFiles(QWidget *parent, const TInstallFilesSlot *files,
                          TInstallFiles &picked) override
    {
        TfrmSelectInstallFiles picker(parent, files);
        if (picker.exec() != QDialog::Accepted)
            return false;
        // Reached only after the picker was accepted, so a cancelled one leaves the caller's list
        // as it was.
        picked = picker.SelectedFiles();
        return true;
    }
    bool Confirm(QWidget *parent, const QString &caption, const QString &text) override
    {
        return QMessageBox::question(parent, caption, text) == QMessageBox::Yes;
    }
};

// Null stands for the toolkit's dialogs. Not owned: a replacement must be uninstalled before it is
// destroyed.
TDialogs *installed = nullptr;

class TToolkitDesktop : public TDesktop
{
public:
    bool OpenFolder(const QString &folder) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
    bool StartProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder) override
    {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
};

TDesktop *installedDesktop = nullptr;

} // namespace

TDialogs::SaveAnswer TDialogs::AskToSave(QWidget *parent, const QString &caption,
                                         const QString &text)
{
    switch (QMessageBox::question(parent, caption, text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Escape or closing the box lands here too, so neither counts as consent to discard changes.
    default:
        return SaveAnswer::Cancel;
    }
}

QString TDialogs::StartPath(const QString &preset)
{
    // With /home/a remembered, the preset setup.exe starts at /home/a/setup.exe, while
    // /tmp/setup.exe stays as it is. Before anything is remembered, the preset goes through
    // unchanged, even when empty.
    if (lastFolder.isEmpty() || QFileInfo(preset).isAbsolute())
        return preset;
    return preset.isEmpty() ? lastFolder : QDir(lastFolder).filePath(preset);
}

void TDialogs::RememberFolder(const QString &chosen, bool isFolder)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // For /data/in.txt a chosen file leaves /data, whereas a chosen folder is kept whole. Both are
    // made absolute, so a later change of the working directory does not move them.
    lastFolder = isFolder ? info.absoluteFilePath() : info.absolutePath();
}

const QString &TDialogs::LastFolder()
{
    return lastFolder;
}

TDialogs &TDialogs::Current()
{
    // Made on the first call and kept until the program ends, so references to it stay valid when
    // a replacement comes or goes.
    static TToolkitDialogs toolkit;
    return installed ? *installed : toolkit;
}

void TDialogs::Install(TDialogs *dialogs)
{
    installed = dialogs;
}

TDesktop &TDesktop::Current()
{
    static TToolkitDesktop toolkit;
    return installedDesktop ? *installedDesktop : toolkit;
}

void TDesktop::Install(TDesktop *desktop)
{
    installedDesktop = desktop;
}
