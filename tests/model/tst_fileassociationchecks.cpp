// The checks of file associations: one on its own, and a list in which later ones may clash
// with earlier ones.

#include "model/FileAssociationChecks.h"

#include <QtTest>

using SetupOption::TFileAssociation;

namespace {

const QString Program = "$INSTDIR\\app.exe";
const QString Icon = "$INSTDIR\\doc.ico";
// Stands for the files the installer puts on disk. A program or icon outside this set is refused,
// which is why the rows use gone.exe and x.ico.
const QSet<QString> Installed{Program, Icon};

// The defaults make a valid association, so each row spells out only what it wants to break. The
// values in braces follow the member order of TFileAssociation.
TFileAssociation Doc(const QString &extension, const QString &program = Program,
                     const QString &icon = {}, const QString &description = "Document")
{
    return {extension, program, icon, false, description};
}

} // namespace

class TestFileAssociationChecks : public QObject
{
    Q_OBJECT

private slots:
    void oneAssociation_data();
    void oneAssociation();
    void listNamesEachRefusal();
};

void TestFileAssociationChecks::oneAssociation_data()
{
    QTest::addColumn<TFileAssociation>("association");
    QTest::addColumn<QString>("field"); // the one refused field; empty: taken
    QTest::addColumn<QString>("reason");

    QTest::newRow("taken") << Doc(".abc", Program, Icon) << ""
                           << "";
    // With an empty reason the row asks only that the field has some problem, since every text
    // contains the empty string.
    QTest::newRow("no extension") << Doc("") << "extension"
                                  << "";
    // The clash is with the .docx association handed in by oneAssociation(); the reason must show
    // that one's spelling.
    QTest::newRow("taken by another, other case") << Doc(".DOCX") << "extension"
                                                  << ".docx";
    QTest::newRow("no description") << Doc(".abc", Program, {}, "") << "description"
                                    << "description";
    QTest::newRow("description over two lines") << Doc(".abc", Program, {}, "a\nb") << "description"
                                                << "";
    QTest::newRow("no program") << Doc(".abc", "") << "program"
                                << "install files";
    QTest::newRow("program not installed") << Doc(".abc", "$INSTDIR\\gone.exe") << "program"
                                           << "is not one of the install files";
    // This program is not in the installed set either, but the reason has to name the separator
    // character, so that check must not be hidden by the other.
    QTest::newRow("program with separator") << Doc(".abc", "$INSTDIR\\a|b.exe") << "program"
                                            << "\"|\"";
    QTest::newRow("icon not installed") << Doc(".abc", Program, "$INSTDIR\\x.ico") << "icon"
                                        << "is not one of the install files";
}

void TestFileAssociationChecks::oneAssociation()
{
    QFETCH(TFileAssociation, association);
    QFETCH(QString, field);
    QFETCH(QString, reason);

    const TAssociationProblems problems =
        AssociationProblems(association, Installed, {Doc(".docx")});
    // Runs parallel to the names in fields below: both arrays must keep the same order, or a
    // problem is checked under the wrong name.
    const QString shown[] = {problems.Extension, problems.Description, problems.Program,
                             problems.Icon};
    const char *fields[] = {"extension", "description", "program", "icon"};
    for (int i = 0; i < 4; ++i) {
        // The fields not named by the row must stay empty, so a row also fails when a mistake in
        // one field spills over to another.
        if (field == fields[i])
            QVERIFY2(!shown[i].isEmpty() && shown[i].contains(reason), qPrintable(shown[i]));
        else
            QVERIFY2(shown[i].isEmpty(), qPrintable(shown[i]));
    }
}

void TestFileAssociationChecks::listNamesEachRefusal()
{
    // The first entry is valid. The second lacks an installed program, the third repeats .abc in
    // capitals, and the last has neither extension nor description and so gives two lines: four
    // lines from three refused entries.
    const QList<TFileAssociation> list{Doc(".abc"), Doc(".txt", "$INSTDIR\\gone.exe"), Doc(".ABC"),
                                       Doc("", Program, {}, "")};
    const ValueCheck::TScriptNames &names = ValueCheck::ProgramNames();
    const QStringList lines = SetupOption::AssociationListProblems(list, Installed, names);
    // The later of two associations of one extension is the one refused.
    QCOMPARE(lines.size(), 4);
    // The texts count associations from 1 and leave out the brackets when there is no extension to
    // show.
    QVERIFY2(lines[0].startsWith("File association 2 (.txt), program: "), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("File association 3 (.ABC), extension: "), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith("File association 4, extension: "), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith("File association 4, description: "), qPrintable(lines[3]));
    // The index counts from 0, so 1 is the .txt entry that the texts call 2. A list with nothing
    // refused gives -1.
    QCOMPARE(SetupOption::FirstRefusedAssociation(list, Installed, names), 1);
    QCOMPARE(SetupOption::FirstRefusedAssociation(list.mid(0, 1), Installed, names), -1);
    QVERIFY(SetupOption::AssociationListProblems({}, Installed, names).isEmpty());
}

QTEST_GUILESS_MAIN(TestFileAssociationChecks)
#include "tst_fileassociationchecks.moc"
