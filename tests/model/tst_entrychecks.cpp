// The checks of shortcut and registry entries, field by field, without a page.

#include "model/EntryChecks.h"
#include "model/ProjectVocabulary.h"

#include <QtTest>

namespace {

// Context for the rows with currentUser set. Its install mode is what turns machine-wide folders
// and registry roots into refusals; the other rows use an empty context.
const TNameValueList CurrentUser(QStringList{"GEN_SOFTWARE=Tool",
                                             "SETUP_INSTALL_MODE=CURRENT_USER"});

// The fields with a reason, by name.
QStringList Refused(std::initializer_list<std::pair<const char *, QString>> fields)
{
    // Names are added in the order the caller lists the fields, so an expected list with several
    // names would have to follow that order.
    QStringList refused;
    for (const auto &[field, problem] : fields) {
        if (!problem.isEmpty())
            refused << field;
    }
    return refused;
}

// Turns the result into field names, so that a failed comparison prints which fields were refused
// rather than only that something was.
QStringList Refused(const TShortcutProblems &problems)
{
    return Refused({{"path", problems.Path},
                    {"name", problems.Name},
                    {"parameters", problems.Parameters},
                    {"comment", problems.Comment}});
}

QStringList Refused(const TRegistryEntryProblems &problems)
{
    return Refused({{"root", problems.Root},
                    {"key", problems.Key},
                    {"name", problems.Name},
                    {"value", problems.Value}});
}

} // namespace

// Qt Test runs each slot once per row of the table filled by the slot of the same name with _data
// added. The values streamed into a row must follow the order and types of the addColumn calls.
class TestEntryChecks : public QObject
{
    Q_OBJECT

private slots:
    void shortcuts_data();
    void shortcuts();
    void shortcutNamesWithoutCase_data();
    void shortcutNamesWithoutCase();
    void registryEntries_data();
    void registryEntries();
    void dwords_data();
    void dwords();
};

void TestEntryChecks::shortcuts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("currentUser");
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("start menu") << "$SMPROGRAMS\\${GEN_SOFTWARE}"
                                << "Tool"
                                << "-v" << false << QStringList{};
    // Lower case and a trailing slash still name the desktop folder, so nothing is refused.
    QTest::newRow("folder in another form") << "$desktop/"
                                            << "Tool"
                                            << "" << false << QStringList{};
    QTest::newRow("folder without a variable") << "Tools"
                                               << "Tool"
                                               << "" << false << QStringList{"path"};
    // The program folder belongs to the machine, so an installation for the current user may not
    // put a shortcut there. The next row shows that the desktop stays allowed in the same mode.
    QTest::newRow("machine folder, current user") << "$PROGRAMFILES\\Tool"
                                                  << "Tool"
                                                  << "" << true << QStringList{"path"};
    QTest::newRow("own folder, current user") << "$DESKTOP"
                                              << "Tool"
                                              << "" << true << QStringList{};
    QTest::newRow("name with a colon") << "$DESKTOP"
                                       << "a:b"
                                       << "" << false << QStringList{"name"};
    // The length that counts is that of folder and name together, yet the refusal is reported on
    // the name field.
    QTest::newRow("shortcut path too long")
        << "$DESKTOP" << QString(250, u'n') << "" << false << QStringList{"name"};
    QTest::newRow("parameters over two lines") << "$DESKTOP"
                                               << "Tool"
                                               << "-a\n-b" << false << QStringList{"parameters"};
}

void TestEntryChecks::shortcuts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, parameters);
    QFETCH(bool, currentUser);
    QFETCH(QStringList, refused);

    const ValueCheck::TContext context =
        currentUser ? ValueCheck::ContextOf(CurrentUser) : ValueCheck::TContext{};
    const TShortcutProblems problems =
        ShortcutProblems(path, name, parameters, "A comment", context);
    QCOMPARE(Refused(problems), refused);
    // IsEmpty() must agree with the separate fields in each row, as a caller may ask only that.
    QCOMPARE(problems.IsEmpty(), refused.isEmpty());
}

void TestEntryChecks::shortcutNamesWithoutCase_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clashesWith"); // the other's name; empty: no clash

    QTest::newRow("same name") << "$DESKTOP"
                               << "Tool"
                               << "Tool";
    QTest::newRow("other case") << "$DESKTOP"
                                << "tOOL"
                                << "Tool";
    // Folder and name both differ in spelling from the existing entry, so the two have to be
    // normalised before they are compared.
    QTest::newRow("folder in other letters and form") << "$desktop/"
                                                      << "TOOL"
                                                      << "Tool";
    QTest::newRow("sub folder in other letters") << "$DESKTOP\\Sub"
                                                 << "Readme"
                                                 << "README";
    // Tool exists in two of the other folders, but a name clashes only within its own folder.
    QTest::newRow("other folder") << EntryDefault::ShortcutPath << "Tool"
                                  << "";
    // Names are compared whole: Tool 2 merely starts with the existing Tool.
    QTest::newRow("longer name") << "$DESKTOP"
                                 << "Tool 2"
                                 << "";
    QTest::newRow("other sub folder") << "$DESKTOP\\Other"
                                      << "Readme"
                                      << "";
}

// Windows compares file names without regard to case, so a second shortcut of one name in one
// folder would replace the first.
void TestEntryChecks::shortcutNamesWithoutCase()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, clashesWith);

    // Tool stands in $SENDTO first and in $DESKTOP second, so the search must go on past an entry
    // that shares the name but not the folder.
    const QList<TShortcutFile> others{
        {"$SENDTO", "Tool"}, {"$DESKTOP", "Tool"}, {"$DESKTOP\\sub\\", "README"}};
    const TShortcutProblems problems = ShortcutProblems(path, name, "", "", {}, others);
    // The full check has to pass on the clash reason unchanged as the problem of the name. Without
    // a clash both texts are empty.
    QCOMPARE(ShortcutClashProblem(path, name, others), problems.Name);
    if (clashesWith.isEmpty()) {
        QCOMPARE(Refused(problems), QStringList{});
        return;
    }
    QCOMPARE(Refused(problems), QStringList{"name"});
    // The reason must quote the existing shortcut in its own spelling: for the row with tOOL it
    // has to contain "Tool" in quotes, not what was typed.
    QVERIFY2(problems.Name.contains('"' + clashesWith + '"') && problems.Name.contains("letters"),
             qPrintable(problems.Name));
    // Alone, the same shortcut is fine.
    QCOMPARE(Refused(ShortcutProblems(path, name, "", "")), QStringList{});
}

void TestEntryChecks::registryEntries_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("currentUser");
    QTest::addColumn<QStringList>("refused");

    const QString key = "Software\\ACME";
    QTest::newRow("string") << "HKLM" << key << DataType::String << "$INSTDIR" << false
                            << QStringList{};
    QTest::newRow("no key") << "HKLM"
                            << "" << DataType::String << "x" << false << QStringList{"key"};
    // The literal holds two backslashes in a row once C++ has read it, which leaves an empty level
    // between Software and ACME.
    QTest::newRow("empty key level")
        << "HKLM"
        << "Software\\\\ACME" << DataType::String << "x" << false << QStringList{"key"};
    // The same key and value pass under HKLM without the current user context, so the refusal here
    // comes from the install mode alone.
    QTest::newRow("machine root, current user")
        << RegistryRoot::HKEY_LOCAL_MACHINE << key << DataType::String << "x" << true
        << QStringList{"root"};
    QTest::newRow("user root, current user") << RegistryRoot::HKEY_CURRENT_USER << key
                                             << DataType::String << "x" << true << QStringList{};
    QTest::newRow("Boolean") << "HKLM" << key << DataType::Boolean << DataType::True << false
                             << QStringList{};
    // A Boolean takes the fixed words of DataType, such as DataType::True, and not free text like
    // yes.
    QTest::newRow("Boolean typed")
        << "HKLM" << key << DataType::Boolean << "yes" << false << QStringList{"value"};
    QTest::newRow("multi-string with $")
        << "HKLM" << key << DataType::MultiString << "a\n$b" << false << QStringList{};
    // The empty line is the only thing wrong here: the row above has two filled lines and is
    // taken.
    QTest::newRow("multi-string with an empty line")
        << "HKLM" << key << DataType::MultiString << "a\n\nb" << false << QStringList{"value"};
    // Four lines of 800 characters and three line breaks make 3203 characters. No line is empty,
    // so the size is what gets the value refused.
    QTest::newRow("multi-string too large")
        << "HKLM" << key << DataType::MultiString << QStringList(4, QString(800, u'm')).join(u'\n')
        << false << QStringList{"value"};
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
    QTest::newRow("DWORD out of range")
        << "HKLM" << key << DataType::DWORD << "4294967296" << false << QStringList{"value"};
}

void TestEntryChecks::registryEntries()
{
    QFETCH(QString, root);
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(bool, currentUser);
    QFETCH(QStringList, refused);

    const ValueCheck::TContext context =
        currentUser ? ValueCheck::ContextOf(CurrentUser) : ValueCheck::TContext{};
    // The value name is fixed and valid, so a row that reports "name" would point to a fault in
    // the check itself.
    const TRegistryEntryProblems problems =
        RegistryEntryProblems(root, key, "Name", type, value, context);
    QCOMPARE(Refused(problems), refused);
    QCOMPARE(problems.IsEmpty(), refused.isEmpty());
}

void TestEntryChecks::dwords_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // words the reason holds; empty: taken

    QTest::newRow("zero") << "0"
                          << "";
    // 4294967295 is 2 to the power of 32 minus 1, the same number as 0xFFFFFFFF in the next row.
    // Both notations must reach the same upper limit.
    QTest::newRow("largest") << "4294967295"
                             << "";
    QTest::newRow("largest in hexadecimal") << "0xFFFFFFFF"
                                            << "";
    QTest::newRow("one too large") << "4294967296"
                                   << "larger than";
    QTest::newRow("hexadecimal too large") << "0x100000000"
                                           << "larger than";
    // Read as octal, 010 would be 8 instead of 10, so the value is refused with that reason rather
    // than taken either way.
    QTest::newRow("leading zero") << "010"
                                  << "octal";
    QTest::newRow("negative") << "-1"
                              << "whole number";
    QTest::newRow("empty") << ""
                           << "whole number";
    // A prefix without digits is no number at all and gets the same reason as an empty value.
    QTest::newRow("bare 0x") << "0x"
                             << "whole number";
}

void TestEntryChecks::dwords()
{
    QFETCH(QString, value);
    QFETCH(QString, reason);
    const QString problem = DwordProblem(value);
    // Only a few words of the reason are compared, so its wording may change around them. An empty
    // expectation means the value must be taken without a problem.
    if (reason.isEmpty())
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    else
        QVERIFY2(problem.contains(reason), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestEntryChecks)
#include "tst_entrychecks.moc"
