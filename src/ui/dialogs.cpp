#include "dialogs.h"

#include "select_install_files.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {

class TToolkitDialogs : public TDialogs
{
public:
    QString OpenFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        return QFileDialog::getOpenFileName(parent, title, preset, filter);
    }
    QStringList OpenFiles(QWidget *parent, const QString &title) override
    {
        return QFileDialog::getOpenFileNames(parent, title);
    }
    QString SelectFolder(QWidget *parent, const QString &title) override
    {
        return QFileDialog::getExistingDirectory(parent, title);
    }
    QString SaveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &preset) override
    {
        return QFileDialog::getSaveFileName(parent, title, preset, filter);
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
        picked = picker.SelectedFiles();
        return true;
    }
    bool Confirm(QWidget *parent, const QString &caption, const QString &text) override
    {
        return QMessageBox::question(parent, caption, text) == QMessageBox::Yes;
    }
};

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

TDialogs &TDialogs::Current()
{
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
