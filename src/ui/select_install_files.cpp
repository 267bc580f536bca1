/*
 * Shows the install files as a two-column table and hands back the records behind the rows the
 * user selects. The paths are copied into a model once, and a filter proxy stands between that
 * model and the view, so the view's indexes have to be mapped back before they mean anything in
 * the list. Row n of the source model is item n of the install-file list, which is what lets
 * SelectedFiles fetch records by the numbers SelectedRows gives. The texts are a snapshot while
 * the records are fetched when asked for, so the list must keep its order as long as the dialog is
 * open.
 */
#include "ui/select_install_files.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class select_install_files
{
    Q_DECLARE_TR_FUNCTIONS(select_install_files)
};

namespace {

// The install-file list as the picker shows it: each file's source and where it is installed.
class TPickRowsModel : public QAbstractTableModel
{
public:
    // Adds one row for each file in list order and skips none, since the row number serves as the
    // list index later. A null list leaves the model with no rows.
    TPickRowsModel(const TInstallFiles *files, QObject *parent)
        : QAbstractTableModel(parent)
    {
        if (!files)
            return;
        m_sources.reserve(files->Count());
        m_installed.reserve(files->Count());
        for (const TInstallFileRef &file : *files) {
            m_sources << file->SourceFile;
            m_installed << InstalledPath(*file);
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent is a row of the table, and rows have no children; without this the tree
        // view would find the whole table again under each row.
        return parent.isValid() ? 0 : int(m_sources.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The tooltip gives the same text as the cell, because the view cuts long paths in the
        // middle.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return index.column() == 0 ? m_sources.at(index.row()) : m_installed.at(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? select_install_files::tr("Source file")
                            : select_install_files::tr("Installed as");
    }

private:
    QStringList m_sources;
    QStringList m_installed;
};

} // namespace

// Keeps the pointer to the slot, not the list in it, so the slot must outlive the dialog. Both the
// pointer and the list it holds may be null; the table is then empty.
TfrmSelectInstallFiles::TfrmSelectInstallFiles(QWidget *owner,
                                               const TInstallFilesSlot *installFiles)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_installFiles(installFiles)
    , edFilter(new QLineEdit(this))
    , lbFiles(new QTreeView(this))
    , m_filter(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("frmSelectInstallFiles"));
    setWindowTitle(select_install_files::tr("Select installation files..."));

    auto *lbFilter = new QLabel(select_install_files::tr("&Filter:"), this);
    lbFilter->setObjectName(QStringLiteral("lbFilter"));
    lbFilter->setBuddy(edFilter);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    edFilter->setPlaceholderText(
        select_install_files::tr("Part of the source or installed path, such as .png"));
    edFilter->setClearButtonEnabled(true);
    edFilter->installEventFilter(this);

    // Every path of a large list begins alike, so finding a file by typing its first letters
    // in the list is of no use; the filter matches anywhere in either path.
    m_filter->setSourceModel(
        new TPickRowsModel(m_installFiles ? m_installFiles->get() : nullptr, m_filter));
    // Column -1 makes the proxy look in both columns, so a row stays when either path matches.
    m_filter->setFilterKeyColumn(-1);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The text is matched as a fixed string, so the dot in .png is a dot and not a pattern
    // character.
    connect(edFilter, &QLineEdit::textChanged, m_filter,
            &QSortFilterProxyModel::setFilterFixedString);

    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setModel(m_filter);
    lbFiles->setRootIsDecorated(false);
    lbFiles->setItemsExpandable(false);
    // With equal heights the view need not measure each row, which counts with a long list.
    lbFiles->setUniformRowHeights(true);
    lbFiles->setAllColumnsShowFocus(true);
    lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbFiles->setTextElideMode(Qt::ElideMiddle);
    lbFiles->header()->setDefaultSectionSize(360);
    lbFiles->header()->setStretchLastSection(true);

    auto *pnButtons = new QWidget(this);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    pnButtons->setFixedHeight(50);
    auto *btnOk = new QPushButton(select_install_files::tr("&OK"), pnButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *btnCancel = new QPushButton(select_install_files::tr("&Cancel"), pnButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // OK with nothing picked would add nothing and look as if it had failed. Filtering rows
    // away drops them from the selection as well.
    btnOk->setEnabled(false);
    // This has to follow setModel, which gives the view a new selection model; a connection to the
    // one before would stay silent.
    connect(lbFiles->selectionModel(), &QItemSelectionModel::selectionChanged, btnOk,
            [this, btnOk] { btnOk->setEnabled(lbFiles->selectionModel()->hasSelection()); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout(pnButtons);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *filter = new QHBoxLayout;
    filter->addWidget(lbFilter);
    filter->addWidget(edFilter, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(filter);
    layout->addWidget(lbFiles, 1);
    layout->addWidget(pnButtons);
    resize(731, 438);
}

bool TfrmSelectInstallFiles::eventFilter(QObject *watched, QEvent *event)
{
    // Down in the filter goes on to the rows it left, as in a search field.
    if (watched == edFilter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_filter->rowCount() > 0) {
        lbFiles->setFocus(Qt::TabFocusReason);
        // A row that is already current stays so; otherwise the keyboard starts at the first row
        // the filter left.
        if (!lbFiles->currentIndex().isValid())
            lbFiles->setCurrentIndex(m_filter->index(0, 0));
        // The key is used up here, so the line edit does not get it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Maps each selected row through the proxy to its list index. If the filter leaves list rows 2, 5
// and 9 and the user picks the last and then the first, the proxy rows 2 and 0 become 9 and 2,
// returned as 2, 9.
QList<qsizetype> TfrmSelectInstallFiles::SelectedRows() const
{
    QList<qsizetype> rows;
    for (const QModelIndex &index : lbFiles->selectionModel()->selectedRows())
        rows << m_filter->mapToSource(index).row();
    // The selection comes in no promised order. Sorting gives list order, and unique needs it, as
    // it drops only equal neighbours.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

TInstallFiles TfrmSelectInstallFiles::SelectedFiles() const
{
    TInstallFiles selected;
    if (!m_installFiles || !*m_installFiles)
        return selected;
    const TInstallFiles &files = **m_installFiles;
    for (const qsizetype row : SelectedRows()) {
        // The list is read now, not when the table was filled; an index beyond its present end is
        // left out.
        if (row < files.Count())
            selected.Add(files.Items(row));
    }
    return selected;
}
