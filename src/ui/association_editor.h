#pragma once

// The file associations of the Setup options page: their list, the editor of one of them and
// the reason under the list for every association that cannot be registered.

#include "model/FileAssociationChecks.h"

#include <QObject>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class TListEditor;

// A choice box that can be narrower than its longest entry: installed paths may be long.
void LetChoiceShrink(QComboBox *choice);

class TAssociationEditor : public QObject
{
    Q_OBJECT

public:
    // What the page knows for the editor.
    struct TPage
    {
        // Which of the installed paths the page refers to are those of install files, the
        // editor's own included.
        std::function<QSet<QString>()> KnownInstallFiles;
        // The names the project's script has once it holds this association line too.
        std::function<ValueCheck::TScriptNames(const QString &line)> NamesWith;
        // Offers the installed paths in the choice, keeping the path given; the first entry
        // stands for the program's own icon where asked for.
        std::function<void(QComboBox *choice, const QString &keep, bool withProgramIcon)>
            FillChoice;
    };

    // Makes the widgets on the page, in the order the keyboard reaches them.
    TAssociationEditor(QWidget *page, TPage hooks);

    // The list, its reason and the editor, one above the other, for the page to place.
    QVBoxLayout *Column() const { return m_column; }

    const QList<SetupOption::TFileAssociation> &Associations() const { return m_associations; }
    // Shows these associations, the editor closed.
    void SetAssociations(const QList<SetupOption::TFileAssociation> &associations);
    // Whether the editor shows an association: a selected one or a new one.
    bool Open() const;
    SetupOption::TFileAssociation Edited() const;

    // Opens the editor for a new association opened by this program.
    void Add(const QString &program);
    void DeleteSelected();
    // Offers the installed paths anew in the editor's choices, keeping what they show.
    void RefillChoices();

    // Shows the reasons of every refused association under the list and the first of them in
    // the editor, unless a new one is being written there; answers the reasons, one a line.
    QStringList Check(const QSet<QString> &known, const ValueCheck::TScriptNames &names);
    // Once the list's reason is shown, it follows the changes.
    void RecheckList(const QSet<QString> &known, const ValueCheck::TScriptNames &names);

signals:
    // An association was applied or deleted.
    void Changed();
    // Add was pressed; the page answers with Add and the program it proposes.
    void AddRequested();

private:
    static void ShowRow(QTreeWidgetItem *row, const SetupOption::TFileAssociation &association);
    void Show(const SetupOption::TFileAssociation &association);
    void Clear();
    // The associations the edited one must not clash with: all but the one being changed.
    QList<SetupOption::TFileAssociation> Others() const;
    TAssociationProblems EditorProblems() const;
    void ShowEditorProblems(const TAssociationProblems &problems);
    bool Store(int index);

    TPage m_page;
    QList<SetupOption::TFileAssociation> m_associations;
    // A new association as the editor offered it, before the user changed anything.
    SetupOption::TFileAssociation m_fresh;
    TListEditor *m_editor = nullptr;
    QVBoxLayout *m_column = nullptr;

    QLabel *lblAssociations;
    QPushButton *btnAddAssociation;
    QPushButton *btnDeleteAssociation;
    QAction *miDeleteAssociation;
    QTreeWidget *lbAssociations;
    QLabel *lbAssociationsProblem;
    QLabel *lblExtension;
    QLineEdit *edExtension;
    QLabel *lbExtensionProblem;
    QLabel *lblDescription;
    QLineEdit *edDescription;
    QLabel *lbDescriptionProblem;
    QLabel *lblProgram;
    QComboBox *cbProgram;
    QLabel *lbProgramProblem;
    QLabel *lblIcon;
    QComboBox *cbIcon;
    QLabel *lbIconProblem;
    QCheckBox *cbTakeOver;
    QPushButton *btnApplyAssociation;
};
