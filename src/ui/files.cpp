#include "ui/files.h"

#include "ui/colours.h"
#include "ui/problem_label.h"
#include "ui/return_applies.h"

#include "model/FolderScan.h"
#include "model/InstallFileChecks.h"
#include "model/PathVariables.h"
#include "model/ProjectChecks.h"
#include "ui/dialogs.h"
#include "ui/install_files_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class files
{
    Q_DECLARE_TR_FUNCTIONS(files)
};

namespace {

QStringList LocalPaths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            paths << QDir::toNativeSeparators(url.toLocalFile());
    }
    return paths;
}

// How often, at most, a folder import lets the window repaint and update its count.
constexpr qint64 ProgressMilliseconds = 50;

// Keys that move the focus within the grid.
bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Disables everything in the window but `keep` and what holds it; answers what it disabled.
QList<QPointer<QWidget>> DisableAllBut(QWidget *keep)
{
    QList<QPointer<QWidget>> disabled;
    for (QWidget *held = keep; held && !held->isWindow(); held = held->parentWidget()) {
        const auto siblings =
            held->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *sibling : siblings) {
            if (sibling == held || sibling->isWindow() || sibling->testAttribute(Qt::WA_Disabled))
                continue;
            sibling->setEnabled(false);
            disabled << sibling;
        }
    }
    return disabled;
}

} // namespace

QItemSelectionModel::SelectionFlags TInstallFilesGrid::selectionCommand(const QModelIndex &index,
                                                                        const QEvent *event) const
{
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if (event && event->type() == QEvent::KeyPress) {
        // Qt moves only the focus on Ctrl with a move key; the selection would stay behind, out
        // of view, and Apply and Delete would act on rows the user no longer sees.
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && IsMoveKey(key->key()))
            command =
                ((key->modifiers() & Qt::ShiftModifier) ? QItemSelectionModel::SelectCurrent
                                                        : QItemSelectionModel::ClearAndSelect) |
                QItemSelectionModel::Rows;
    }
    // Apply and Delete act on the selection, so it never becomes empty while there are rows:
    // neither by taking away its last row with Ctrl nor by a click below the rows.
    if ((command & QItemSelectionModel::Clear) && !index.isValid() && model() &&
        model()->rowCount() > 0)
        return QItemSelectionModel::NoUpdate;
    if ((command & QItemSelectionModel::Toggle) && index.isValid()) {
        const QItemSelection selection = selectionModel()->selection();
        const bool onlyThisRow =
            !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(),
                                                [&](const QItemSelectionRange &range) {
                                                    return range.top() == index.row() &&
                                                           range.bottom() == index.row();
                                                });
        if (onlyThisRow)
            return QItemSelectionModel::NoUpdate;
    }
    return command;
}

void TInstallFilesGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (!LocalPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TInstallFilesGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (!LocalPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TInstallFilesGrid::dropEvent(QDropEvent *event)
{
    const QStringList paths = LocalPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit PathsDropped(paths);
}

TfrmFiles::TfrmFiles(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner, installFiles)
    , m_pathVariables(PathVariable::Offered())
    , m_model(new TInstallFilesModel(installFiles, this))
    , btnSelectFiles(new QPushButton(this))
    , btnSelectFolder(new QPushButton(this))
    , cbShortenPaths(new QCheckBox(this))
    , sgInstallFiles(new TInstallFilesGrid(this))
    , pnPathTool(new QWidget(this))
    , lbInstalledToDescription(new QLabel(pnPathTool))
    , cbPathVariable(new QComboBox(pnPathTool))
    , lbBackslash(new QLabel(QStringLiteral("\\"), pnPathTool))
    , edPath(new QLineEdit(pnPathTool))
    , btnSaveInstallDir(new QPushButton(pnPathTool))
    , lbPathVariableDescription(new QLabel(pnPathTool))
    , lbInstallDirProblem(
          CreateProblemLabel(QStringLiteral("lbInstallDirProblem"), pnPathTool, cbPathVariable))
    , lbFilesProblem(CreateProblemLabel(QStringLiteral("lbFilesProblem"), this, sgInstallFiles))
    , pnStatusOverlay(new QFrame(this))
    , lbStatus(new QLabel(pnStatusOverlay))
    , btnCancelImport(new QPushButton(pnStatusOverlay))
{
    pmInstallFilesOptions = new QMenu(this);
    setObjectName(QStringLiteral("frmFiles"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::FILES));
    SetStepIdentifier(StepId::FILES);

    auto *heading = CreateHeading(
        files::tr("Please select which files to install and where. You can import individual "
                  "files or a whole folder. In case of selecting a folder, all files in "
                  "sub-directories will be imported as well and their directory structure will "
                  "be kept for the installation."));
    const QFont bold = BoldFont();

    btnSelectFiles->setObjectName(QStringLiteral("btnSelectFiles"));
    btnSelectFiles->setText(files::tr("Add &files..."));
    btnSelectFolder->setObjectName(QStringLiteral("btnSelectFolder"));
    btnSelectFolder->setText(files::tr("Add f&older structure..."));
    cbShortenPaths->setObjectName(QStringLiteral("cbShortenPaths"));
    cbShortenPaths->setText(files::tr("&Shorten paths in list"));

    sgInstallFiles->setObjectName(QStringLiteral("sgInstallFiles"));
    sgInstallFiles->setModel(m_model);
    sgInstallFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgInstallFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgInstallFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgInstallFiles->setTextElideMode(Qt::ElideMiddle);
    sgInstallFiles->setWordWrap(false);
    sgInstallFiles->setAlternatingRowColors(true);
    // Tab moves on to the path tool; walking thousands of cells would trap the keyboard user.
    sgInstallFiles->setTabKeyNavigation(false);
    sgInstallFiles->setAcceptDrops(true);
    sgInstallFiles->setDropIndicatorShown(false);
    // Rows of one height: the view then never measures 100,000 rows to lay them out.
    sgInstallFiles->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgInstallFiles->verticalHeader()->setDefaultSectionSize(sgInstallFiles->fontMetrics().height() +
                                                            8);
    sgInstallFiles->verticalHeader()->hide();
    sgInstallFiles->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgInstallFiles->horizontalHeader()->setStretchLastSection(true);
    sgInstallFiles->horizontalHeader()->setDefaultSectionSize(420);
    sgInstallFiles->setContextMenuPolicy(Qt::CustomContextMenu);

    miMarkAll = new QAction(files::tr("Select &all"), this);
    miMarkAll->setObjectName(QStringLiteral("miMarkAll"));
    miMarkAll->setShortcut(QKeySequence::SelectAll);
    miDelete = new QAction(files::tr("&Delete"), this);
    miDelete->setObjectName(QStringLiteral("miDelete"));
    miDelete->setShortcut(QKeySequence::Delete);
    for (QAction *action : {miMarkAll, miDelete}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        sgInstallFiles->addAction(action);
        pmInstallFilesOptions->addAction(action);
    }
    pmInstallFilesOptions->setObjectName(QStringLiteral("pmInstallFilesOptions"));

    // The overlay belongs to the page, not to the grid: the grid is disabled during an import,
    // and the overlay's Cancel button must not be.
    pnStatusOverlay->setObjectName(QStringLiteral("pnStatusOverlay"));
    pnStatusOverlay->setStyleSheet(
        QStringLiteral("#pnStatusOverlay { background: %1; border: 1px solid %2; }"
                       "#lbStatus { color: %2; }")
            .arg(Colour::Css(Colour::LightBlue), Colour::Css(Colour::DarkBlue)));
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setText(files::tr("Looking for files..."));
    lbStatus->setAlignment(Qt::AlignCenter);
    lbStatus->setFont(bold);
    btnCancelImport->setObjectName(QStringLiteral("btnCancelImport"));
    btnCancelImport->setText(files::tr("&Cancel"));
    // Return on the focused button cancels, as Space does, instead of reaching the window.
    btnCancelImport->setAutoDefault(true);
    auto *overlay = new QVBoxLayout(pnStatusOverlay);
    overlay->setContentsMargins(24, 12, 24, 12);
    overlay->addWidget(lbStatus);
    overlay->addWidget(btnCancelImport, 0, Qt::AlignHCenter);
    auto *escape = new QShortcut(QKeySequence::Cancel, pnStatusOverlay);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TfrmFiles::CancelImport);
    connect(btnCancelImport, &QPushButton::clicked, this, &TfrmFiles::CancelImport);
    pnStatusOverlay->hide();

    pnPathTool->setObjectName(QStringLiteral("pnPathTool"));
    lbInstalledToDescription->setObjectName(QStringLiteral("lbInstalledToDescription"));
    lbInstalledToDescription->setText(files::tr("Selected files will be &installed to:"));
    lbInstalledToDescription->setBuddy(cbPathVariable);
    cbPathVariable->setObjectName(QStringLiteral("cbPathVariable"));
    cbPathVariable->setEditable(true);
    cbPathVariable->setInsertPolicy(QComboBox::NoInsert);
    for (qsizetype i = 0; i < m_pathVariables.Count(); ++i)
        cbPathVariable->addItem(m_pathVariables.Name(i));
    cbPathVariable->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbPathVariable->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cbPathVariable->setCurrentText(QStringLiteral("$INSTDIR"));
    cbPathVariable->setMinimumContentsLength(14);
    lbBackslash->setObjectName(QStringLiteral("lbBackslash"));
    lbBackslash->setFont(bold);
    edPath->setObjectName(QStringLiteral("edPath"));
    btnSaveInstallDir->setObjectName(QStringLiteral("btnSaveInstallDir"));
    btnSaveInstallDir->setText(files::tr("&Apply"));
    lbPathVariableDescription->setObjectName(QStringLiteral("lbPathVariableDescription"));
    for (QWidget *widget : std::initializer_list<QWidget *>{
             lbInstalledToDescription, cbPathVariable, lbBackslash, edPath, btnSaveInstallDir})
        widget->setEnabled(false);
    auto *tool = new QGridLayout(pnPathTool);
    tool->setContentsMargins(0, 0, 0, 0);
    tool->addWidget(lbInstalledToDescription, 0, 0);
    tool->addWidget(cbPathVariable, 0, 1);
    tool->addWidget(lbBackslash, 0, 2);
    tool->addWidget(edPath, 0, 3);
    tool->addWidget(btnSaveInstallDir, 0, 4);
    tool->addWidget(lbPathVariableDescription, 1, 1, 1, 4);
    tool->addWidget(lbInstallDirProblem, 2, 1, 1, 4);
    tool->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectFiles);
    buttons->addWidget(btnSelectFolder);
    buttons->addStretch(1);
    buttons->addWidget(cbShortenPaths);

    // The controls are made in their keyboard order (files.h), so Tab walks them as shown.
    // Return in the path tool applies it; the key must not go on to the window, where it
    // would move to the next page.
    pnPathTool->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addWidget(lbFilesProblem);
    layout->addWidget(sgInstallFiles, 1);
    layout->addWidget(pnPathTool);

    connect(btnSelectFiles, &QPushButton::clicked, this, &TfrmFiles::btnSelectFilesClick);
    connect(btnSelectFolder, &QPushButton::clicked, this, &TfrmFiles::btnSelectFolderClick);
    connect(cbShortenPaths, &QCheckBox::toggled, m_model, &TInstallFilesModel::SetShortenPaths);
    connect(sgInstallFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmFiles::sgInstallFilesAfterSelection);
    connect(sgInstallFiles, &TInstallFilesGrid::PathsDropped, this,
            [this](const QStringList &paths) { Import(paths); });
    connect(sgInstallFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        pmInstallFilesOptions->popup(sgInstallFiles->viewport()->mapToGlobal(at));
    });
    connect(pmInstallFilesOptions, &QMenu::aboutToShow, this,
            &TfrmFiles::pmInstallFilesOptionsPopup);
    // The menu's items are also the grid's shortcuts: a disabled item would keep its key from
    // working after the menu has closed.
    connect(pmInstallFilesOptions, &QMenu::aboutToHide, this, [this] {
        miMarkAll->setEnabled(true);
        miDelete->setEnabled(true);
    });
    connect(cbPathVariable, &QComboBox::currentTextChanged, this, &TfrmFiles::cbPathVariableChange);
    connect(cbPathVariable, &QComboBox::currentTextChanged, this, &TfrmFiles::PathToolEdited);
    connect(edPath, &QLineEdit::textChanged, this, &TfrmFiles::PathToolEdited);
    connect(edPath, &QLineEdit::returnPressed, this, &TfrmFiles::btnSaveInstallDirClick);
    connect(cbPathVariable->lineEdit(), &QLineEdit::returnPressed, this,
            &TfrmFiles::btnSaveInstallDirClick);
    connect(btnSaveInstallDir, &QPushButton::clicked, this, &TfrmFiles::btnSaveInstallDirClick);
    connect(miMarkAll, &QAction::triggered, this, &TfrmFiles::miMarkAllClick);
    connect(miDelete, &QAction::triggered, this, &TfrmFiles::miDeleteClick);
}

void TfrmFiles::RefreshGrid()
{
    m_model->Refresh();
    if (m_model->rowCount() > 0)
        sgInstallFiles->setCurrentIndex(m_model->index(0, 1));
    cbPathVariableChange();
    ShowFilesProblem();
}

void TfrmFiles::SelectRows(int first, int last)
{
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, first, count - 1);
    QItemSelectionModel *selection = sgInstallFiles->selectionModel();
    selection->setCurrentIndex(m_model->index(first, 1), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(m_model->index(first, 0), m_model->index(last, 1)),
                      QItemSelectionModel::ClearAndSelect);
    sgInstallFiles->scrollTo(m_model->index(last, 1));
    sgInstallFiles->scrollTo(m_model->index(first, 1));
}

void TfrmFiles::SelectAddedRows(qsizetype before)
{
    if (InstallFiles().Count() > before)
        SelectRows(int(before), int(InstallFiles().Count() - 1));
}

int TfrmFiles::ShowFilesProblem()
{
    const InstallFileCheck::TFilesProblem problem = InstallFileCheck::FindFilesProblem(
        InstallFiles(), CheckContext(), [this](const QString &path) { return ProjectPath(path); });
    QString text = problem.Text;
    if (problem.Count > 1)
        text += u'\n' + files::tr("%n rows in all need a change before the setup can be built.",
                                  nullptr, int(problem.Count));
    ShowProblem(lbFilesProblem, text);
    return int(problem.Row);
}

void TfrmFiles::CheckValues()
{
    MutableProblems().clear();
    const int row = ShowFilesProblem();
    if (row < 0)
        return;
    MutableProblems() << lbFilesProblem->text();
    SelectRows(row, row);
}

void TfrmFiles::AddFiles(const QStringList &paths)
{
    TFolderScan added;
    for (const QString &path : paths)
        added.AddFile(path);
    for (const TInstallFileRef &file : added.Found())
        InstallFiles().Add(file);
}

void TfrmFiles::btnSelectFilesClick()
{
    const qsizetype before = InstallFiles().Count();
    AddFiles(TDialogs::Current().OpenFiles(this, files::tr("Select existing file")));
    RefreshGrid();
    SelectAddedRows(before);
}

void TfrmFiles::btnSelectFolderClick()
{
    const QString folder = TDialogs::Current().SelectFolder(this, files::tr("Select Folder"));
    if (!folder.isEmpty())
        ImportFolder(folder);
}

bool TfrmFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnPathTool && IsReturnKey(event)) {
        // The fields have applied the folder already (returnPressed); here the key stops.
        event->accept();
        return true;
    }
    return TKeldoCreatorStep::eventFilter(watched, event);
}

void TfrmFiles::ShowImportProgress(qsizetype found, bool force)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!force && now - m_lastProgress < ProgressMilliseconds)
        return;
    m_lastProgress = now;
    lbStatus->setText(files::tr("Looking for files... (%n found)", nullptr, int(found)));
    pnStatusOverlay->adjustSize();
    const QRect grid = sgInstallFiles->geometry();
    pnStatusOverlay->move(grid.center() - pnStatusOverlay->rect().center());
    QCoreApplication::processEvents();
}

void TfrmFiles::CancelImport()
{
    if (pnStatusOverlay->isVisible())
        m_importCancelled = true;
}

qsizetype TfrmFiles::ImportFolder(const QString &folder)
{
    return Import({folder});
}

qsizetype TfrmFiles::Import(const QStringList &paths)
{
    // Nothing else may change the project while the import runs; the window still repaints,
    // shows the count and takes Cancel.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    pnStatusOverlay->show();
    pnStatusOverlay->raise();
    const QList<QPointer<QWidget>> disabled = DisableAllBut(pnStatusOverlay);
    btnCancelImport->setFocus();
    m_importCancelled = false;
    m_lastProgress = 0;
    ShowImportProgress(0, true);

    // Each folder looked through lets the window repaint, count and take Cancel.
    TFolderScan scan([this](qsizetype found) {
        if (QCoreApplication::closingDown() || m_importCancelled)
            return false;
        emit FolderScanned(found);
        ShowImportProgress(found, false);
        return !m_importCancelled;
    });
    for (const QString &path : paths) {
        if (m_importCancelled)
            break;
        if (QFileInfo(path).isDir())
            scan.AddFolder(path);
        else
            scan.AddFile(path);
    }
    TInstallFiles &found = scan.Found();

    pnStatusOverlay->hide();
    for (const QPointer<QWidget> &widget : disabled) {
        if (widget)
            widget->setEnabled(true);
    }
    if (focus)
        focus->setFocus();
    // A cancelled import adds nothing, so that the list is what it was before.
    if (m_importCancelled)
        found.Assign(TInstallFiles());
    const qsizetype before = InstallFiles().Count();
    // An empty list takes the scan's whole: shared, where adding 300,000 records one by one
    // would grow a list as large again, a step at a time.
    if (before == 0) {
        InstallFiles().Assign(found);
    } else {
        for (const TInstallFileRef &file : found)
            InstallFiles().Add(file);
    }
    RefreshGrid();
    SelectAddedRows(before);
    return found.Count();
}

QList<std::pair<int, int>> TfrmFiles::SelectedRanges() const
{
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange &range : sgInstallFiles->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    return ranges;
}

void TfrmFiles::sgInstallFilesAfterSelection()
{
    const QList<std::pair<int, int>> ranges = SelectedRanges();
    if (ranges.isEmpty() || InstallFiles().Count() == 0)
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             lbInstalledToDescription, cbPathVariable, lbBackslash, edPath, btnSaveInstallDir})
        widget->setEnabled(true);
    const int row = ranges.first().first;
    if (row < InstallFiles().Count())
        ShowInstallDir(InstallFiles().Items(row)->InstallDir);
}

void TfrmFiles::ShowInstallDir(const QString &directory)
{
    static const QRegularExpression split(QStringLiteral("^([^\\\\]+)\\\\?(.+)?$"));
    const QRegularExpressionMatch match = split.match(directory);
    if (!match.hasMatch())
        return;
    cbPathVariable->setCurrentText(match.captured(1));
    edPath->setText(match.captured(2));
    cbPathVariableChange();
}

QString TfrmFiles::EnteredInstallDir() const
{
    QString directory = cbPathVariable->currentText();
    if (!edPath->text().isEmpty())
        directory += u'\\' + edPath->text();
    return ValueCheck::NormalisedTargetFolder(directory);
}

void TfrmFiles::ShowInstallDirProblem(const QString &problem)
{
    ShowProblem(lbInstallDirProblem, problem);
    lbInstallDirProblem->setToolTip(problem);
}

void TfrmFiles::PathToolEdited()
{
    // A refused folder keeps its reason in view until the user has corrected it; a reason
    // that no longer holds must not stay.
    if (!lbInstallDirProblem->text().isEmpty())
        ShowInstallDirProblem(InstallFileCheck::FolderProblem(EnteredInstallDir(), CheckContext()));
}

void TfrmFiles::cbPathVariableChange()
{
    const qsizetype index = m_pathVariables.IndexOfName(cbPathVariable->currentText());
    if (index >= 0)
        lbPathVariableDescription->setText(m_pathVariables.ValueAt(index));
}

void TfrmFiles::btnSaveInstallDirClick()
{
    // The uninstaller removes folders by these names, so only a folder the target machine can
    // have, rooted in a path variable or a drive, is taken.
    const QString directory = EnteredInstallDir();
    const ValueCheck::TContext context = CheckContext();
    InstallFileCheck::TFolderChecks folders(context);
    InstallFileCheck::TFolderChecks::TFolder &folder = folders.Folder(directory);
    QString problem = folder.Problem;
    // Each selected file's path in the folder must fit too.
    const qsizetype count = InstallFiles().Count();
    for (const auto &[top, bottom] : SelectedRanges()) {
        for (int row = top; problem.isEmpty() && row <= bottom && row < count; ++row) {
            TInstallFile moved = *InstallFiles().Items(row);
            moved.InstallDir = directory;
            problem = folders.LengthProblem(moved, folder);
        }
    }
    ShowInstallDirProblem(problem);
    if (!problem.isEmpty())
        return;
    // The fields show the folder as it is stored, so that applying it again stores the same.
    ShowInstallDir(directory);
    for (const auto &[top, bottom] : SelectedRanges()) {
        const int last = int(std::min<qsizetype>(bottom, count - 1));
        for (int row = top; row <= last; ++row)
            InstallFiles().Items(row)->InstallDir = directory;
        if (top <= last)
            m_model->DirectoriesChanged(top, last);
    }
    ShowFilesProblem();
}

void TfrmFiles::miDeleteClick()
{
    if (InstallFiles().Count() == 0)
        return;
    QList<int> rows;
    for (const auto &[top, bottom] : SelectedRanges()) {
        for (int row = top; row <= bottom && row < InstallFiles().Count(); ++row)
            rows << row;
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // One pass over the list instead of one removal per row, which would take quadratic time
    // when thousands of rows are selected.
    TInstallFiles kept;
    qsizetype next = 0;
    for (qsizetype i = 0; i < InstallFiles().Count(); ++i) {
        if (next < rows.size() && rows[next] == i)
            ++next;
        else
            kept.Add(InstallFiles().Items(i));
    }
    InstallFiles().Assign(kept);
    RefreshGrid();
    // The row that took the first deleted row's place, so that Delete again removes the next
    // one and not the top of the list.
    SelectRows(rows.first(), rows.first());
}

void TfrmFiles::miMarkAllClick()
{
    const int count = int(InstallFiles().Count());
    if (count == 0)
        return;
    sgInstallFiles->selectionModel()->select(
        QItemSelection(m_model->index(0, 0), m_model->index(count - 1, 1)),
        QItemSelectionModel::ClearAndSelect);
}

void TfrmFiles::pmInstallFilesOptionsPopup()
{
    miMarkAll->setEnabled(InstallFiles().Count() > 0);
    miDelete->setEnabled(!SelectedRanges().isEmpty());
}
