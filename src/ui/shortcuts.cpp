#include "ui/shortcuts.h"
#include "ui/problem_label.h"

#include "model/ProjectChecks.h"
#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "ui/list_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The translation context of this unit's texts.
class shortcuts
{
    Q_DECLARE_TR_FUNCTIONS(shortcuts)
};

namespace {

// The list's columns, in order.
enum EColumn
{
    ShortcutColumn,
    StartsColumn
};

// What the user knows a folder of the choices by; empty for any other folder, which is shown
// as it is written.
QString KnownFolderName(const QString &folder)
{
    if (folder == EntryDefault::ShortcutPath)
        return shortcuts::tr("Start menu folder of the program");
    if (folder == EntryDefault::DesktopFolder)
        return shortcuts::tr("Desktop");
    if (folder == EntryDefault::SendToFolder)
        return shortcuts::tr("Send To menu");
    return {};
}

// How the user is shown a folder: by its name when it has one, else as written.
QString FolderText(const QString &folder)
{
    const QString name = KnownFolderName(folder);
    return name.isEmpty() ? folder : name;
}

} // namespace

QString ShortcutName(const QString &sourceFile)
{
    return WithoutExtension(FileNamePart(sourceFile)).toString();
}

TfrmShortcuts::TfrmShortcuts(QWidget *owner, const TInstallFilesSlot *installFiles)
    : TKeldoCreatorStep(owner, installFiles)
{
    setObjectName(QStringLiteral("frmShortcuts"));
    SetStepTitle(ProjectCheck::StepTitle(StepId::SHORTCUTS));
    SetStepIdentifier(StepId::SHORTCUTS);
    SetControlsMaker([this] { CreateControls(); });
}

void TfrmShortcuts::CreateControls()
{
    btnAddShortcut = new QPushButton(this);
    cbShortenPaths = new QCheckBox(this);
    lbShortcuts = new QTreeWidget(this);
    pmShortcutsOptions = new QMenu(this);
    lbShortcutFileName = new QLabel(this);
    pnPathTool = new QWidget(this);
    cbPath = new QComboBox(pnPathTool);
    lbBackslash = new QLabel(QStringLiteral("\\"), pnPathTool);
    edName = new QLineEdit(pnPathTool);
    lbEnding = new QLabel(QStringLiteral(" .lnk"), pnPathTool);
    leParameters = new TLabeledEdit(QStringLiteral("leParameters"), this);
    leComment = new TLabeledEdit(QStringLiteral("leComment"), this);
    lbChoice = new QLabel(this);
    cbChoice = new QComboBox(this);
    btnApplyShortcutSettings = new QPushButton(this);
    btnCancelShortcutSettings = new QPushButton(this);
    lbPathProblem = CreateProblemLabel(QStringLiteral("lbPathProblem"), this, cbPath);
    lbNameProblem = CreateProblemLabel(QStringLiteral("lbNameProblem"), this, edName);
    lbParametersProblem =
        CreateProblemLabel(QStringLiteral("lbParametersProblem"), this, leParameters->Edit());
    lbCommentProblem =
        CreateProblemLabel(QStringLiteral("lbCommentProblem"), this, leComment->Edit());

    auto *heading = CreateHeading(
        shortcuts::tr("Define, which shortcuts should be created in Windows. For each of the "
                      "files available in your installation, you can choose to create one. You "
                      "can select the folder where to create it as well as the name and some "
                      "other options."));
    const QFont bold = BoldFont();

    btnAddShortcut->setObjectName(QStringLiteral("btnAddShortcut"));
    btnAddShortcut->setText(shortcuts::tr("&Add files..."));
    cbShortenPaths->setObjectName(QStringLiteral("cbShortenPaths"));
    cbShortenPaths->setText(shortcuts::tr("Shorten paths in &list"));
    lbShortcuts->setObjectName(QStringLiteral("lbShortcuts"));
    lbShortcuts->setSelectionMode(QAbstractItemView::SingleSelection);
    lbShortcuts->setUniformRowHeights(true);
    lbShortcuts->setRootIsDecorated(false);
    lbShortcuts->setAllColumnsShowFocus(true);
    // Two shortcuts to one file differ in their folder or name, so both are shown.
    lbShortcuts->setHeaderLabels({shortcuts::tr("Shortcut"), shortcuts::tr("Starts")});
    lbShortcuts->header()->setStretchLastSection(true);
    pmShortcutsOptions->setObjectName(QStringLiteral("pmShortcutsOptions"));
    miDelete = new QAction(shortcuts::tr("&Delete"), this);
    miDelete->setObjectName(QStringLiteral("miDelete"));

    lbShortcutFileName->setObjectName(QStringLiteral("lbShortcutFileName"));
    lbShortcutFileName->setText(shortcuts::tr("Shortcut &file name:"));
    lbShortcutFileName->setBuddy(cbPath);
    lbShortcutFileName->setFont(bold);
    pnPathTool->setObjectName(QStringLiteral("pnPathTool"));
    cbPath->setObjectName(QStringLiteral("cbPath"));
    cbPath->setEditable(true);
    cbPath->setInsertPolicy(QComboBox::NoInsert);
    // The folders by name; what the script writes is each one's value and tooltip.
    for (const QString &folder : EntryDefault::ShortcutPathChoices) {
        cbPath->addItem(KnownFolderName(folder), folder);
        cbPath->setItemData(cbPath->count() - 1, folder, Qt::ToolTipRole);
    }
    connect(cbPath, &QComboBox::editTextChanged, this,
            [this] { cbPath->setToolTip(EditorPath()); });
    cbPath->setMinimumContentsLength(30);
    lbBackslash->setObjectName(QStringLiteral("lbBackslash"));
    lbBackslash->setFont(bold);
    lbBackslash->setEnabled(false);
    edName->setObjectName(QStringLiteral("edName"));
    lbEnding->setObjectName(QStringLiteral("lbEnding"));
    leParameters->Label()->setText(shortcuts::tr("Pa&rameters:"));
    leComment->Label()->setText(shortcuts::tr("Co&mment:"));
    const int labelWidth =
        std::max(leParameters->Label()->sizeHint().width(), leComment->Label()->sizeHint().width());
    leParameters->SetLabelWidth(labelWidth);
    leComment->SetLabelWidth(labelWidth);
    lbChoice->setObjectName(QStringLiteral("lbChoice"));
    lbChoice->setText(shortcuts::tr("C&hoice:"));
    lbChoice->setBuddy(cbChoice);
    cbChoice->setObjectName(QStringLiteral("cbChoice"));
    // Each item's value is the shortcut's CHOICE; always made is what every earlier shortcut
    // means.
    cbChoice->addItem(shortcuts::tr("Always make it"), QString());
    cbChoice->addItem(shortcuts::tr("Offer it, ticked"), ShortcutChoice::Ticked);
    cbChoice->addItem(shortcuts::tr("Offer it, unticked"), ShortcutChoice::Unticked);
    btnApplyShortcutSettings->setObjectName(QStringLiteral("btnApplyShortcutSettings"));
    btnApplyShortcutSettings->setText(shortcuts::tr("Appl&y"));
    btnCancelShortcutSettings->setObjectName(QStringLiteral("btnCancelShortcutSettings"));
    btnCancelShortcutSettings->setText(shortcuts::tr("&Cancel"));

    auto *path = new QHBoxLayout(pnPathTool);
    path->setContentsMargins(0, 0, 0, 0);
    path->addWidget(cbPath, 3);
    path->addWidget(lbBackslash);
    path->addWidget(edName, 2);
    path->addWidget(lbEnding);

    auto *top = new QHBoxLayout;
    top->addWidget(btnAddShortcut);
    top->addStretch(1);
    top->addWidget(cbShortenPaths);
    // The choice shares the buttons' row: the page has no height to spare in a small window.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lbChoice);
    buttons->addWidget(cbChoice);
    buttons->addStretch(1);
    buttons->addWidget(btnApplyShortcutSettings);
    buttons->addWidget(btnCancelShortcutSettings);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(lbShortcuts, 1);
    layout->addWidget(lbShortcutFileName);
    layout->addWidget(pnPathTool);
    layout->addWidget(lbPathProblem);
    layout->addWidget(lbNameProblem);
    layout->addWidget(leParameters);
    layout->addWidget(lbParametersProblem);
    layout->addWidget(leComment);
    layout->addWidget(lbCommentProblem);
    layout->addLayout(buttons);
    // The reasons for parameters and comment stand under their fields, not their labels.
    for (QLabel *label : {lbParametersProblem, lbCommentProblem})
        label->setContentsMargins(labelWidth + 10, 0, 0, 0);

    TListEditor::TEntries entries;
    entries.Show = [this](int index) {
        ShowEditor(*ListData().at(index));
    };
    entries.ShowReasons = [this] {
        ShowProblems(EditorProblems());
    };
    entries.Store = [this](int index) {
        return StoreEditor(index);
    };
    entries.ShowRow = [this](QTreeWidgetItem *row, int index) {
        ShowShortcut(row, *ListData().at(index));
    };
    entries.Remove = [this](int index) {
        MutableListData().removeAt(index);
        m_shortcutFiles.removeAt(index);
        // The shared folder of the files shown may have changed.
        ShowLines();
    };
    entries.Closed = [this] {
        // A deleted shortcut is no longer shown once the editor closes.
        cbPath->setEditText(QString());
        edName->clear();
        leParameters->SetText(QString());
        leComment->SetText(QString());
        cbChoice->setCurrentIndex(0);
    };
    entries.Differs = [this](int index) {
        // Shortcuts join the list from the file picker, never as a new entry in the editor.
        return index < ListData().size() && EditorDiffers(*ListData().at(index));
    };
    m_editor = new TListEditor(
        lbShortcuts,
        {lbShortcutFileName, pnPathTool, leParameters, leComment, lbChoice, cbChoice,
         btnApplyShortcutSettings, btnCancelShortcutSettings},
        {lbPathProblem, lbNameProblem, lbParametersProblem, lbCommentProblem}, entries, this);
    m_editor->SetButtons(
        btnApplyShortcutSettings, btnCancelShortcutSettings,
        {cbPath, cbPath->lineEdit(), edName, leParameters->Edit(), leComment->Edit(), cbChoice});
    m_editor->SetDelete(miDelete, pmShortcutsOptions);
    m_editor->RecheckOn(cbPath, &QComboBox::editTextChanged);
    for (QLineEdit *edit : {edName, leParameters->Edit(), leComment->Edit()})
        m_editor->RecheckOn(edit, &QLineEdit::textChanged);
    m_editor->Close();

    connect(btnAddShortcut, &QPushButton::clicked, this, &TfrmShortcuts::btnAddShortcutClick);
    connect(cbShortenPaths, &QCheckBox::toggled, this, &TfrmShortcuts::ShowLines);
}

QString TfrmShortcuts::EditorPath() const
{
    const QString text = cbPath->currentText();
    for (int i = 0; i < cbPath->count(); ++i) {
        if (cbPath->itemText(i) == text)
            return cbPath->itemData(i).toString();
    }
    return text;
}

void TfrmShortcuts::ShowPath(const QString &path)
{
    const int index = cbPath->findData(path);
    if (index >= 0)
        cbPath->setCurrentIndex(index);
    // The index may be the one chosen already, its text since typed over.
    cbPath->setEditText(FolderText(path));
}

TShortcutProblems TfrmShortcuts::EditorProblems() const
{
    // Only a stored shortcut is edited; it may not take the file of any other.
    return ShortcutProblems(EditorPath(), edName->text(), leParameters->Text(), leComment->Text(),
                            CheckContext(), OtherShortcutFiles(m_editor->SelectedIndex()));
}

QList<TShortcutFile> TfrmShortcuts::OtherShortcutFiles(int except) const
{
    QList<TShortcutFile> files;
    for (qsizetype i = 0; i < ListData().size(); ++i) {
        if (i != except)
            files << TShortcutFile{ListData().at(i)->Value(Key::PATH),
                                   ListData().at(i)->Value(Key::NAME)};
    }
    return files;
}

void TfrmShortcuts::ShowProblems(const TShortcutProblems &problems)
{
    ShowProblem(lbPathProblem, problems.Path.isEmpty()
                                   ? QString()
                                   : shortcuts::tr("Folder: %1").arg(problems.Path));
    ShowProblem(lbNameProblem,
                problems.Name.isEmpty() ? QString() : shortcuts::tr("Name: %1").arg(problems.Name));
    ShowProblem(lbParametersProblem, problems.Parameters);
    ShowProblem(lbCommentProblem, problems.Comment);
}

void TfrmShortcuts::CheckValues()
{
    const ProjectCheck::TListProblems problems =
        ProjectCheck::ShortcutListProblems(ListData(), CheckContext());
    MutableProblems() = problems.Lines;
    const qsizetype first = problems.First;
    // The first refused shortcut is shown in the editor, its reasons under its fields.
    if (first >= 0)
        m_editor->ShowEntry(first);
}

void TfrmShortcuts::ShowLines()
{
    // Where each shortcut's file is installed, as the author laid it out on the Files page; a
    // shortcut whose file is not in the list is shown by the installed path it targets.
    QStringList targets;
    for (qsizetype i = 0; i < m_shortcutFiles.size() && i < ListData().size(); ++i)
        targets << (m_shortcutFiles[i] ? InstalledPath(*m_shortcutFiles[i])
                                       : ListData().at(i)->Value(Key::FILE));
    const QString shared = cbShortenPaths->isChecked() ? SharedFolder(targets) : QString();
    const QSignalBlocker blocker(lbShortcuts);
    const int selected = m_editor->SelectedIndex();
    lbShortcuts->clear();
    for (qsizetype i = 0; i < targets.size(); ++i) {
        auto *row = new QTreeWidgetItem(lbShortcuts);
        ShowShortcut(row, *ListData().at(i));
        row->setText(StartsColumn, targets[i].mid(shared.size()));
        row->setToolTip(StartsColumn, targets[i]);
    }
    if (selected >= 0 && selected < lbShortcuts->topLevelItemCount())
        lbShortcuts->topLevelItem(selected)->setSelected(true);
    // The shortcut column as wide as its texts, leaving the files at least half the width.
    lbShortcuts->resizeColumnToContents(ShortcutColumn);
    QHeaderView *header = lbShortcuts->header();
    header->resizeSection(ShortcutColumn,
                          std::min(header->sectionSize(ShortcutColumn),
                                   std::max(lbShortcuts->viewport()->width() / 2, 240)));
}

void TfrmShortcuts::ShowShortcut(QTreeWidgetItem *row, const TNameValueList &shortcut)
{
    const QString file = u'\\' + shortcut.Value(Key::NAME) + QStringLiteral(".lnk");
    // An offered shortcut says so in the list: the author sees at a glance what the person
    // installing may leave out.
    const QString choice = shortcut.Value(Key::CHOICE);
    const QString offered = choice == ShortcutChoice::Ticked ? shortcuts::tr(" (offered, ticked)")
                            : choice == ShortcutChoice::Unticked
                                ? shortcuts::tr(" (offered, unticked)")
                                : QString();
    row->setText(ShortcutColumn, FolderText(shortcut.Value(Key::PATH)) + file + offered);
    row->setToolTip(ShortcutColumn, shortcut.Value(Key::PATH) + file);
}

void TfrmShortcuts::btnAddShortcutClick()
{
    // The new shortcut is selected, which would drop an edit of the one shown: it is applied
    // first, or stays with its reasons and nothing is added.
    if (!m_editor->SettleDraft())
        return;
    TInstallFiles picked;
    if (!TDialogs::Current().PickInstallFiles(this, InstallFilesSlot(), picked) ||
        picked.Count() == 0)
        return;
    const int first = int(ListData().size());
    for (const TInstallFileRef &file : picked) {
        auto shortcut = std::make_shared<TNameValueList>(QStringList{
            Key::FILE + u'=' + InstalledPath(*file), Key::PATH + u'=' + EntryDefault::ShortcutPath,
            Key::NAME + u'=' + ShortcutName(file->SourceFile), Key::PARAMETERS + u'=',
            Key::COMMENT + u'='});
        m_shortcutFiles << file;
        AddListEntry(shortcut);
    }
    ShowLines();
    // The first added shortcut is shown in the editor, to be named at once.
    lbShortcuts->setCurrentItem(lbShortcuts->topLevelItem(first));
    lbShortcuts->scrollToItem(lbShortcuts->currentItem());
}

void TfrmShortcuts::ShowEditor(const TNameValueList &shortcut)
{
    ShowPath(shortcut.Value(Key::PATH));
    edName->setText(shortcut.Value(Key::NAME));
    leParameters->SetText(shortcut.Value(Key::PARAMETERS));
    leComment->SetText(shortcut.Value(Key::COMMENT));
    // A choice this version does not know, from a script edited by hand, shows as always made,
    // which is what the script's reader makes of it.
    cbChoice->setCurrentIndex(std::max(0, cbChoice->findData(shortcut.Value(Key::CHOICE))));
}

bool TfrmShortcuts::EditorDiffers(const TNameValueList &shortcut) const
{
    // A folder in another form is the same folder, and is written in its normal form anyway.
    return ValueCheck::NormalisedTargetFolder(EditorPath()) !=
               ValueCheck::NormalisedTargetFolder(shortcut.Value(Key::PATH)) ||
           edName->text() != shortcut.Value(Key::NAME) ||
           leParameters->Text() != shortcut.Value(Key::PARAMETERS) ||
           leComment->Text() != shortcut.Value(Key::COMMENT) ||
           cbChoice->currentData().toString() != shortcut.Value(Key::CHOICE);
}

bool TfrmShortcuts::StoreEditor(int index)
{
    const TShortcutProblems problems = EditorProblems();
    ShowProblems(problems);
    MutableProblems().clear();
    for (const QString &problem :
         {problems.Path, problems.Name, problems.Parameters, problems.Comment}) {
        if (!problem.isEmpty())
            MutableProblems() << problem;
    }
    if (!problems.IsEmpty())
        return false;
    // The folder is kept in its normal form, so that one folder is always written one way.
    const QString path = ValueCheck::NormalisedTargetFolder(EditorPath());
    ShowPath(path);
    TNameValueList &shortcut = *ListData().at(index);
    shortcut.SetInPlace(Key::PATH, path);
    shortcut.SetInPlace(Key::NAME, edName->text());
    shortcut.SetInPlace(Key::PARAMETERS, leParameters->Text());
    shortcut.SetInPlace(Key::COMMENT, leComment->Text());
    // A shortcut always made stays without the field, as one loaded from any script does.
    const QString choice = cbChoice->currentData().toString();
    if (!choice.isEmpty() || shortcut.IndexOfName(Key::CHOICE) >= 0)
        shortcut.SetInPlace(Key::CHOICE, choice);
    return true;
}

void TfrmShortcuts::btnApplyShortcutSettingsClick()
{
    m_editor->Apply();
}

void TfrmShortcuts::btnCancelShortcutSettingsClick()
{
    m_editor->Cancel();
}

void TfrmShortcuts::miDeleteClick()
{
    m_editor->DeleteSelected();
}

void TfrmShortcuts::ValuesToControls()
{
    m_shortcutFiles.clear();
    if (!ListData().isEmpty()) {
        // The first record for each target, as a search of the list would find it, gathered
        // in one pass: a thousand shortcuts over a hundred thousand files would otherwise
        // search the list a thousand times.
        QStringList targets;
        targets.reserve(ListData().size());
        for (const TNameValueListRef &shortcut : ListData())
            targets << shortcut->Value(Key::FILE);
        const QHash<QString, TInstallFileRef> byInstalledPath =
            InstallFiles().FindByInstalledPaths(targets);
        for (const QString &target : std::as_const(targets))
            m_shortcutFiles << byInstalledPath.value(target);
    }
    lbShortcuts->clearSelection();
    ShowLines();
}

void TfrmShortcuts::PrepareListData()
{
    for (qsizetype i = 0; i < ListData().size() && i < m_shortcutFiles.size(); ++i) {
        // A shortcut loaded without its file keeps the target it was saved with.
        if (m_shortcutFiles[i])
            ListData()[i]->SetInPlace(Key::FILE, InstalledPath(*m_shortcutFiles[i]));
    }
    for (const TNameValueListRef &shortcut : ListData()) {
        const QString path = shortcut->Value(Key::PATH);
        const QString normalised = ValueCheck::NormalisedTargetFolder(path);
        if (normalised != path)
            shortcut->SetInPlace(Key::PATH, normalised);
    }
}
