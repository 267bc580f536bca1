#include "files.h"

#include "colours.h"
#include "problem_label.h"
#include "return_applies.h"

#include "TargetPaths.h"
#include "ValueChecks.h"
#include "dialogs.h"
#include "install_files_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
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

#include <functional>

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

// A value as a message can quote it: one line, and not so long that it pushes the page wider.
QString Quotable(const QString &value)
{
    constexpr qsizetype Half = 30;
    QString text =
        value.size() > 2 * Half + 1 ? value.first(Half) + QChar(0x2026) + value.last(Half) : value;
    for (QChar &c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

// The first entry of the list that cannot be built, why, and how many such entries there are.
struct TFilesProblem
{
    qsizetype Row = -1;
    QString Text;
    qsizetype Count = 0;
};

// Why the installation cannot go into the folder: one the installer cannot create or the
// uninstaller cannot name, or one a setup for the current user only may not write to.
QString FolderProblem(const QString &folder, const ValueCheck::TContext &context)
{
    QString problem = ValueCheck::TargetFolderProblem(folder, context.Names);
    if (problem.isEmpty() && TargetPath::CurrentUserOnly(context.Definitions))
        problem = TargetPath::CurrentUserFolderProblem(folder);
    return problem;
}

// What the check of a list needs again and again: each folder is judged and expanded once,
// as thousands of files share a handful of folders.
class TFolderChecks
{
public:
    struct TFolder
    {
        QString Problem;
        qsizetype Length = -1; // of the longest expansion, once worked out
    };

    explicit TFolderChecks(const ValueCheck::TContext &context)
        : m_context(context)
    {}

    TFolder &Folder(const QString &folder)
    {
        auto found = m_folders.find(folder);
        if (found == m_folders.end())
            found = m_folders.insert(folder, {FolderProblem(folder, m_context)});
        return *found;
    }

    // Why the file's installed path would be too long for Windows; empty when it fits. The name
    // is the one it is installed under, when known.
    QString LengthProblem(const TInstallFile &file, TFolder &folder, QStringView name = {})
    {
        if (name.isEmpty())
            name = FileNamePart(file.SourceFile);
        // A definition in the name makes it another length; such names are rare.
        if (!name.contains(u'{')) {
            if (folder.Length < 0)
                folder.Length =
                    TargetPath::Expanded(file.InstallDir, m_context.Definitions).value(0).size();
            if (folder.Length + 1 + name.size() <= TargetPath::MaxLength)
                return {};
        }
        return TargetPath::LengthProblem(InstalledPath(file), m_context.Definitions,
                                         TargetPath::EPathKind::InstalledFile);
    }

private:
    const ValueCheck::TContext &m_context;
    QHash<QString, TFolder> m_folders;
};

// Why a source file cannot be packed under its own name and installed under it: makensis
// reads definitions, environment variables and backslashes in the path itself (a file whose
// real name holds them is not found), and the installed file keeps the name, which Windows must
// be able to hold. A hand-written path may refer to definitions the project has, and on other
// systems than Windows may be written with backslashes, which makensis reads as separators.
// Without a problem, installedName is set to the name the file is installed under.
QString SourceNameProblem(const QString &source,
                          const std::function<QString(const QString &)> &fullPath,
                          const ValueCheck::TScriptNames &names, QStringView &installedName)
{
    // The name as the author's system has it: a backslash separates folders only on Windows.
#ifdef Q_OS_WIN
    QStringView name = FileNamePart(source);
    const bool read = source.contains(u'$');
#else
    QStringView name = QStringView(source).sliced(source.lastIndexOf(u'/') + 1);
    const bool read = source.contains(u'$') || source.contains(u'\\');
#endif
    // Only the few paths that makensis reads itself are looked up on the disk.
    const bool asWritten = read && QFileInfo::exists(fullPath(source));
    if (asWritten) {
        if (const QString problem = ValueCheck::LocalFileProblem(source); !problem.isEmpty())
            return files::tr("the source file \"%1\" cannot be used. %2")
                .arg(Quotable(source), problem);
    } else if (read) {
        if (const QStringList unknown = ValueCheck::UnknownDefinitions(source, names);
            !unknown.isEmpty())
            return files::tr("the source file \"%1\" refers to \"${%2}\", which this project "
                             "does not define.")
                .arg(Quotable(source), Quotable(unknown.first()));
        name = name.sliced(name.lastIndexOf(u'\\') + 1);
    }
    if (const QString problem = ValueCheck::WindowsNameProblem(name); !problem.isEmpty())
        return files::tr("the file name \"%1\" cannot be installed on Windows. %2")
            .arg(Quotable(name.toString()), problem);
    // Holding no separator, it is what the installed path ends in.
    installedName = name;
    return {};
}

TFilesProblem FindFilesProblem(const TInstallFiles &files, const ValueCheck::TContext &context,
                               const std::function<QString(const QString &)> &fullPath)
{
    TFolderChecks folders(context);
    TFilesProblem found;
    for (qsizetype i = 0; i < files.Count(); ++i) {
        const TInstallFile &file = *files.Items(i);
        QString text;
        QStringView name;
        TFolderChecks::TFolder &folder = folders.Folder(file.InstallDir);
        if (!folder.Problem.isEmpty()) {
            text = files::tr("Row %1, %2: the installation directory \"%3\" cannot be used. %4")
                       .arg(i + 1)
                       .arg(Quotable(FileNamePart(file.SourceFile).toString()),
                            Quotable(file.InstallDir), folder.Problem);
        } else if (const QString source = ValueCheck::SourcePathProblem(file.SourceFile);
                   !source.isEmpty()) {
            text = files::tr("Row %1: the source file \"%2\" cannot be used. %3")
                       .arg(i + 1)
                       .arg(Quotable(file.SourceFile), source);
        } else if (const QString problem =
                       SourceNameProblem(file.SourceFile, fullPath, context.Names, name);
                   !problem.isEmpty()) {
            text = files::tr("Row %1: %2").arg(i + 1).arg(problem);
        } else if (const QString length = folders.LengthProblem(file, folder, name);
                   !length.isEmpty()) {
            text = files::tr("Row %1: %2").arg(i + 1).arg(length);
        }
        if (text.isEmpty())
            continue;
        if (found.Row < 0) {
            found.Row = i;
            found.Text = text;
        }
        ++found.Count;
    }
    return found;
}

} // namespace

// A file or folder met in a folder import. Only its path is kept: a QFileInfo for each of
// 100,000 files would cost a third of the import's time.
struct TFolderEntry
{
    QString Path;
    qsizetype NameStart = 0;

    QStringView Name() const { return QStringView(Path).sliced(NameStart); }
    static TFolderEntry Of(const QFileInfo &info)
    {
        const QString path = info.filePath();
        return {path, path.lastIndexOf(u'/') + 1};
    }
};

// Names as a file manager lists them: "file2" before "file10", "apps" before "Data".
class TNameOrder
{
public:
    TNameOrder()
        : m_collator(CollatorLocale())
    {
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Sorts the entries of one folder by their names.
    void Sort(QList<TFolderEntry> &entries)
    {
        if (entries.size() < 2)
            return;
        QList<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            keys.emplaceBack(Key(entries[i].Name()), i);
        std::sort(keys.begin(), keys.end(), [&entries](const auto &a, const auto &b) {
            const int compared = a.first.compare(b.first);
            // Names that differ only in case keep one order from run to run.
            return compared != 0 ? compared < 0
                                 : entries[a.second].Name() < entries[b.second].Name();
        });
        QList<TFolderEntry> sorted;
        sorted.reserve(entries.size());
        for (const auto &key : std::as_const(keys))
            sorted << entries[key.second];
        entries.swap(sorted);
    }

private:
    static QLocale CollatorLocale()
    {
        // The C locale compares code points and ignores the numeric mode.
        const QLocale locale;
        return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
    }

    QCollatorSortKey Key(QStringView name)
    {
        // Looked up without a copy of the name; only a new name is copied, to be kept.
        const QString lookup = QString::fromRawData(name.data(), name.size());
        auto found = m_keys.constFind(lookup);
        if (found == m_keys.cend()) {
            const QString kept = name.toString();
            found = m_keys.emplace(kept, m_collator.sortKey(kept));
        }
        return *found;
    }

    QCollator m_collator;
    // A key per name, made once per import and compared in every comparison: collating the
    // names themselves each time takes several times longer, and the same names recur in
    // folder after folder (index.html, icon.png, one messages.po per language).
    QHash<QString, QCollatorSortKey> m_keys;
};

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
    , m_model(new TInstallFilesModel(installFiles, this))
    , cbShortenPaths(new QCheckBox(this))
    , sgInstallFiles(new TInstallFilesGrid(this))
    , pmInstallFilesOptions(new QMenu(this))
    , pnPathTool(new QWidget(this))
    , lbInstalledToDescription(new QLabel(pnPathTool))
    , cbPathVariable(new QComboBox(pnPathTool))
    , lbBackslash(new QLabel(QStringLiteral("\\"), pnPathTool))
    , edPath(new QLineEdit(pnPathTool))
    , btnSaveInstallDir(new QPushButton(pnPathTool))
    , lbPathVariableDescription(new QLabel(pnPathTool))
    , lbInstallDirProblem(CreateProblemLabel(QStringLiteral("lbInstallDirProblem"), pnPathTool))
    , lbFilesProblem(CreateProblemLabel(QStringLiteral("lbFilesProblem"), this))
    , pnStatusOverlay(new QFrame(this))
    , lbStatus(new QLabel(pnStatusOverlay))
    , btnCancelImport(new QPushButton(pnStatusOverlay))
    , btnSelectFiles(new QPushButton(this))
    , btnSelectFolder(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmFiles"));
    SetStepTitle(files::tr("Files", "files.rstitle"));
    SetStepIdentifier(StepId::FILES);

    const std::pair<const char *, QString> variables[] = {
        {"$INSTDIR",
         files::tr("The path chosen by the user during installation.", "files.rspvinstdir")},
        {"$WINDIR", files::tr("The Windows directory.", "files.rspvwindir")},
        {"$SMPROGRAMS", files::tr("The program folder in Start menu.", "files.rspvsmprograms")},
        {"$DESKTOP", files::tr("The current user's desktop folder.", "files.rspvdesktop")},
        {"$PROFILE", files::tr("The curent user's profile folder.", "files.rspvprofile")},
        {"$SENDTO", files::tr("\"Send to\" in Explorer context menu.", "files.rspvsendto")},
        {"$RECENT", files::tr("The current user's recently used files.", "files.rspvrecent")},
        {"$PROGRAMFILES", files::tr("The program files dir.", "files.rspvprogramfiles")},
        {"$APPDATA", files::tr("\"Application Data\" folder.", "files.rspvappdata")},
        {"$FAVORITES", files::tr("The current user's favorites.", "files.rspvfavorites")},
        {"$MUSIC", files::tr("The current user's \"Music\" folder.", "files.rspvmusic")},
        {"$PICTURES", files::tr("The current user's \"Pictures\" folder.", "files.rspvpictures")},
        {"$VIDEOS", files::tr("The current user's \"Videos\" folder.", "files.rspvvideos")},
        {"$SMSTARTUP", files::tr("The startup directory in Start menu.", "files.rspvsmstartup")},
        // A setup is a 32-bit program: without these, a 64-bit program's shared files would
        // land in the 32-bit places.
        {"$PROGRAMFILES64", files::tr("The 64-bit program files folder, for a 64-bit program.",
                                      "files.rspvprogramfiles64")},
        {"$COMMONFILES",
         files::tr("The common files folder of 32-bit programs.", "files.rspvcommonfiles")},
        {"$COMMONFILES64",
         files::tr("The common files folder of 64-bit programs.", "files.rspvcommonfiles64")}};
    for (const auto &[name, description] : variables)
        m_pathVariables.Append(QString::fromLatin1(name) + u'=' + description);
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        m_pathVariables.Append(QChar(drive) + QStringLiteral(":="));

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

    setTabOrder(btnSelectFiles, btnSelectFolder);
    setTabOrder(btnSelectFolder, cbShortenPaths);
    setTabOrder(cbShortenPaths, sgInstallFiles);
    setTabOrder(sgInstallFiles, cbPathVariable);
    setTabOrder(cbPathVariable, edPath);
    setTabOrder(edPath, btnSaveInstallDir);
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
    const TFilesProblem problem = FindFilesProblem(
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
    for (const QString &path : paths)
        InstallFiles().Add(std::make_shared<TInstallFile>(
            TInstallFile{QDir::toNativeSeparators(path), EntryDefault::InstallDir}));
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

    TNameOrder order;
    // Moved, not copied, as it grows: no reference count is touched per file.
    std::vector<TInstallFileRef> found;
    for (const QString &path : paths) {
        if (m_importCancelled)
            break;
        if (QFileInfo(path).isDir())
            ScanFolder(QDir::cleanPath(path), QString(), order, found);
        else
            found.push_back(std::make_shared<TInstallFile>(
                TInstallFile{QDir::toNativeSeparators(path), EntryDefault::InstallDir}));
    }

    pnStatusOverlay->hide();
    for (const QPointer<QWidget> &widget : disabled) {
        if (widget)
            widget->setEnabled(true);
    }
    if (focus)
        focus->setFocus();
    // A cancelled import adds nothing, so that the list is what it was before.
    if (m_importCancelled)
        found.clear();
    const qsizetype before = InstallFiles().Count();
    for (const TInstallFileRef &file : std::as_const(found))
        InstallFiles().Add(file);
    RefreshGrid();
    SelectAddedRows(before);
    return qsizetype(found.size());
}

void TfrmFiles::ScanFolder(const QString &folder, const QString &relative, TNameOrder &order,
                           std::vector<TInstallFileRef> &found)
{
    if (QCoreApplication::closingDown() || m_importCancelled)
        return;
    emit FolderScanned(qsizetype(found.size()));
    ShowImportProgress(qsizetype(found.size()), false);
    if (m_importCancelled)
        return;
    QList<TFolderEntry> files, folders;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo &info = entries.nextFileInfo();
        if (!info.isDir())
            files << TFolderEntry::Of(info);
        else if (!info.isSymLink()) // a link to a folder could lead back up the tree
            folders << TFolderEntry::Of(info);
    }
    // Each folder's files in name order, then its sub-folders in name order: the list reads
    // like the tree in a file manager, whatever order the file system keeps.
    order.Sort(files);
    order.Sort(folders);
    // One directory text for all files of a folder: the records share it.
    const QString installDir =
        relative.isEmpty() ? EntryDefault::InstallDir : EntryDefault::InstallDir + u'\\' + relative;
    for (const TFolderEntry &file : std::as_const(files))
        found.push_back(std::make_shared<TInstallFile>(
            TInstallFile{QDir::toNativeSeparators(file.Path), installDir}));
    for (const TFolderEntry &sub : std::as_const(folders))
        ScanFolder(sub.Path,
                   relative.isEmpty() ? sub.Name().toString() : relative + u'\\' + sub.Name(),
                   order, found);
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
        ShowInstallDirProblem(FolderProblem(EnteredInstallDir(), CheckContext()));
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
    TFolderChecks folders(context);
    TFolderChecks::TFolder &folder = folders.Folder(directory);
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
