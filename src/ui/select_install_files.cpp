#include "select_install_files.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class select_install_files
{
    Q_DECLARE_TR_FUNCTIONS(select_install_files)
};

TfrmSelectInstallFiles::TfrmSelectInstallFiles(QWidget *owner,
                                               const TInstallFilesSlot *installFiles)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_installFiles(installFiles)
    , lbFiles(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmSelectInstallFiles"));
    setWindowTitle(select_install_files::tr("Select installation files..."));
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbFiles->setUniformItemSizes(true);
    if (m_installFiles && *m_installFiles) {
        QStringList rows;
        rows.reserve((*m_installFiles)->Count());
        for (const TInstallFileRef &file : **m_installFiles)
            rows << file->SourceFile;
        lbFiles->addItems(rows);
    }

    auto *pnButtons = new QWidget(this);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    pnButtons->setFixedHeight(50);
    auto *btnOk = new QPushButton(select_install_files::tr("OK"), pnButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *btnCancel = new QPushButton(select_install_files::tr("Cancel"), pnButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout(pnButtons);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(lbFiles, 1);
    layout->addWidget(pnButtons);
    resize(731, 438);
}

TInstallFiles TfrmSelectInstallFiles::SelectedFiles() const
{
    TInstallFiles selected;
    if (!m_installFiles || !*m_installFiles)
        return selected;
    const TInstallFiles &files = **m_installFiles;
    for (int row = 0; row < lbFiles->count() && row < files.Count(); ++row) {
        if (lbFiles->item(row)->isSelected())
            selected.Add(files.Items(row));
    }
    return selected;
}
