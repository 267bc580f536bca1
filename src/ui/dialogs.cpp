#include "dialogs.h"

#include "select_install_files.h"

#include <QFileDialog>
#include <QMessageBox>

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
