// Where a project's paths end up on a typical Windows machine: their expansions, the lengths
// Windows allows, and what a setup for the current user only may write to.

#include "model/TargetPaths.h"
#include "model/ValueChecks.h"

#include <QtTest>

namespace {

// Comes to 29 characters, since everyFolderVariableExpands() holds the name to 20. The expected
// lengths of paths below the user's folder, such as 265 and 53, are counted from it.
const QString User = "C:\\Users\\" + TargetPath::TypicalUserName;

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named like another plus
// _data fills the table for it, and the test then runs once per row, fetching the columns by name
// with QFETCH. A column renamed in one place must be renamed in the other.
class TestTargetPaths : public QObject
{
    Q_OBJECT

private slots:
    void everyFolderVariableExpands();
    void expanded_data();
    void expanded();
    void lengthProblem_data();
    void lengthProblem();
    void uninstallerLength_data();
    void uninstallerLength();
    void currentUserFolders_data();
    void currentUserFolders();
    void currentUserRoots_data();
    void currentUserRoots();
};

// Compares two lists that have to be kept in step: the variables that TargetPath can expand and
// the ones that ValueCheck accepts at the start of a folder. A variable added to just one of them
// fails here.
void TestTargetPaths::everyFolderVariableExpands()
{
    // Another length would shift the limits worked out by hand in the tables below, so it is
    // pinned before anything else.
    QCOMPARE(TargetPath::TypicalUserName.size(), 20);
    QStringList expanded;
    for (const TargetPath::TExpansion &expansion : TargetPath::Expansions()) {
        expanded << expansion.Variable;
        // A folder must not end in a backslash because the rest of a path brings its own:
        // "$APPDATA\x" becomes "C:\ProgramData" followed by "\x".
        for (const QString &folder : {expansion.AllUsers, expansion.CurrentUser})
            QVERIFY2(folder.startsWith("C:\\") && !folder.endsWith('\\'), qPrintable(folder));
    }
    QStringList variables = ValueCheck::FolderVariables();
    variables.removeAll("$INSTDIR"); // the installation folder follows the project
    // Lists are compared, not sets, so the order and any duplicate count as well.
    QCOMPARE(expanded, variables);
}

// Each row gives the project's definitions, a path as it is typed and all expansions it can have.
// A project that lets its users choose has one for each context, hence a list.
void TestTargetPaths::expanded_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected"); // the longest first

    // No install mode is given here, which means a setup for all users; the other lists change
    // just the option under test.
    const QStringList tool{"GEN_SOFTWARE=Tool"};
    const QStringList user{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=CURRENT_USER"};
    const QStringList ask{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=ASK"};
    const QStringList bits64{"GEN_SOFTWARE=Tool", "SETUP_64BIT=YES"};
    QTest::newRow("installation folder, all users")
        << tool << "$INSTDIR\\bin\\a.exe"
        << QStringList{"C:\\Program Files (x86)\\Tool\\bin\\a.exe"};
    QTest::newRow("installation folder, 64-bit")
        << bits64 << "$INSTDIR\\a.exe" << QStringList{"C:\\Program Files\\Tool\\a.exe"};
    QTest::newRow("installation folder, current user")
        << user << "$InstDir\\a.exe"
        << QStringList{User + "\\AppData\\Local\\Programs\\Tool\\a.exe"};
    // The placeholder %selected% stands for the installation folder like $INSTDIR. The user's path
    // has 63 characters and the one for all users 33, so the user's comes first.
    QTest::newRow("installation folder, users choose")
        << ask << "%selected%\\a.exe"
        << QStringList{User + "\\AppData\\Local\\Programs\\Tool\\a.exe",
                       "C:\\Program Files (x86)\\Tool\\a.exe"};
    QTest::newRow("start menu folder, all users")
        << tool << "$SMPROGRAMS\\${GEN_SOFTWARE}\\Tool.lnk"
        << QStringList{"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tool\\Tool.lnk"};
    QTest::newRow("start menu folder, current user")
        << user << "$SMPROGRAMS\\${GEN_SOFTWARE}\\Tool.lnk"
        << QStringList{User + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Tool\\"
                              "Tool.lnk"};
    // Both contexts lead to the same path, which must be listed once and not twice.
    QTest::newRow("same folder for both")
        << ask << "$SYSDIR\\x.dll" << QStringList{"C:\\Windows\\System32\\x.dll"};
    // $PROGRAMFILES is the beginning of this name. If the shorter variable were matched first,
    // "64" would be left over as text behind its folder.
    QTest::newRow("longest variable name")
        << tool << "$PROGRAMFILES64\\x" << QStringList{"C:\\Program Files\\x"};
    // The value of a definition is expanded in turn: GEN_COMPANY gives "${GEN_SOFTWARE} Ltd", and
    // that gives "Tool Ltd".
    QTest::newRow("definition referring to another")
        << QStringList{"GEN_SOFTWARE=Tool", "GEN_COMPANY=${GEN_SOFTWARE} Ltd"}
        << "$APPDATA\\${GEN_COMPANY}" << QStringList{"C:\\ProgramData\\Tool Ltd"};
    QTest::newRow("dollar signs") << tool << "$INSTDIR\\a$$b.txt"
                                  << QStringList{"C:\\Program Files (x86)\\Tool\\a$b.txt"};
    // A definition that the project lacks stays as typed instead of vanishing, which would shorten
    // the path. Slashes become backslashes in a path without any variable, too.
    QTest::newRow("unknown definition, drive, slashes")
        << tool << "D:/x/${NOPE}" << QStringList{"D:\\x\\${NOPE}"};
    // The counterpart of the longest name: $WINDIR is found at the start of this word, but letters
    // follow, so nothing is expanded.
    QTest::newRow("variable name within a longer word")
        << tool << "$WINDIRECTORY\\x" << QStringList{"$WINDIRECTORY\\x"};
}

void TestTargetPaths::expanded()
{
    QFETCH(QStringList, definitions);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    QCOMPARE(TargetPath::Expanded(path, TNameValueList(definitions)), expected);
}

// The expected text is the whole message. It shows a shortened path: the known folder or drive in
// full, an ellipsis for the folders in between, and the last 40 characters of a longer file name.
// The length it states is that of the full path.
void TestTargetPaths::lengthProblem_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected"); // empty: fits

    using TargetPath::EPathKind;
    const QStringList tool{"GEN_SOFTWARE=Tool"};
    const QStringList ask{"GEN_SOFTWARE=Tool", "SETUP_INSTALL_MODE=ASK"};
    // C:\Program Files (x86)\Tool\ has 28 characters.
    QTest::newRow("installed path of 259 characters")
        << tool << "$INSTDIR\\" + QString(231, 'f') << int(EPathKind::InstalledFile) << "";
    // 28 + 232 = 260, one more than allowed. One ellipsis replaces the folder "Tool", the other
    // the beginning of the file name.
    QTest::newRow("installed path of 260 characters")
        << tool << "$INSTDIR\\" + QString(232, 'f') << int(EPathKind::InstalledFile)
        << "The installed path C:\\Program Files (x86)\\\u2026\\\u2026" + QString(40, 'f') +
               " would be 260 characters long; Windows allows 259.";
    // The user's desktop lies deeper than the public one.
    QTest::newRow("shortcut, the longer context counts")
        << ask << "$DESKTOP\\" + QString(223, 'n') + ".lnk" << int(EPathKind::Shortcut)
        << "The shortcut " + User + "\\Desktop\\\u2026" + QString(36, 'n') +
               ".lnk would be 265 characters long; Windows allows 259.";
    // The same path as in the row before, but without the user's context. The name takes 227
    // characters, which leaves 32 for the desktop folder with its backslash.
    QTest::newRow("shortcut below the public desktop")
        << tool << "$DESKTOP\\" + QString(223, 'n') + ".lnk" << int(EPathKind::Shortcut) << "";
    // The path as typed is short; the software name inside $INSTDIR makes it long: 23 + 250 + 6 =
    // 279.
    QTest::newRow("long software name")
        << QStringList{"GEN_SOFTWARE=" + QString(250, 'B')} << "$INSTDIR\\a.exe"
        << int(EPathKind::InstalledFile)
        << "The installed path C:\\Program Files (x86)\\\u2026\\a.exe would be 279 characters "
           "long; Windows allows 259.";
    // 15 + 250 = 265. With no folder to leave out there is a single ellipsis, the one for the cut
    // name.
    QTest::newRow("nothing between the folder and the name")
        << QStringList{"GEN_SOFTWARE=Tool"} << "$APPDATA\\" + QString(250, 'a')
        << int(EPathKind::InstalledFile)
        << "The installed path C:\\ProgramData\\\u2026" + QString(40, 'a') +
               " would be 265 characters long; Windows allows 259.";
    // 3 + 300 + 6 = 309. The short file name is shown whole.
    QTest::newRow("drive path") << tool << "D:\\" + QString(300, 'x') + "\\a.txt"
                                << int(EPathKind::InstalledFile)
                                << "The installed path D:\\\u2026\\a.txt would be 309 characters "
                                   "long; Windows allows 259.";
}

void TestTargetPaths::lengthProblem()
{
    QFETCH(QStringList, definitions);
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The kind decides how the message calls the path, "installed path" or "shortcut"; it travels
    // through the table as an int and is cast back here.
    QCOMPARE(
        TargetPath::LengthProblem(path, TNameValueList(definitions), TargetPath::EPathKind(kind)),
        expected);
}

// With a folder of f characters and a name of n, the path takes f + 2n + 15: the name twice, a
// backslash and the 14 characters of "_uninstall.exe". For all users 23 + 220 + 15 = 258 fits,
// while a name of 111 gives 260.
void TestTargetPaths::uninstallerLength_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("longest"); // the longest software name that fits

    // <folder>\<name>\<name>_uninstall.exe, and the record beside it, of at most 259 characters:
    // the folder of all users is 23 characters long with its backslash, the 64-bit one 17, the
    // user's 53.
    QTest::newRow("all users") << QStringList{} << 110;
    QTest::newRow("all users by name") << QStringList{"SETUP_INSTALL_MODE=ALL_USERS"} << 110;
    QTest::newRow("64-bit") << QStringList{"SETUP_64BIT=YES"} << 113;
    QTest::newRow("current user") << QStringList{"SETUP_INSTALL_MODE=CURRENT_USER"} << 95;
    // The longer of the two possible folders decides, so the limit is the one for the current
    // user.
    QTest::newRow("users choose") << QStringList{"SETUP_INSTALL_MODE=ASK"} << 95;
    // The 64-bit folder is shorter still, so the user's folder decides here as well.
    QTest::newRow("users choose, 64-bit")
        << QStringList{"SETUP_INSTALL_MODE=ASK", "SETUP_64BIT=YES"} << 95;
}

void TestTargetPaths::uninstallerLength()
{
    QFETCH(QStringList, options);
    QFETCH(int, longest);
    // Tries both sides of the limit. One more letter adds two characters to the path, so the first
    // name refused gives exactly 260 in each row and never 259.
    for (const int length : {longest, longest + 1}) {
        TNameValueList definitions(options);
        // The list is built anew in each round, so that it holds one software name and not two.
        definitions.Append("GEN_SOFTWARE=" + QString(length, 'B'));
        const QString problem = TargetPath::UninstallerLengthProblem(definitions);
        QCOMPARE(problem.isEmpty(), length == longest);
        if (!problem.isEmpty())
            QVERIFY2(problem.startsWith("The uninstaller ") &&
                         problem.endsWith("_uninstall.exe would be 260 characters long; Windows "
                                          "allows 259."),
                     qPrintable(problem));
    }
}

// The second column is what the reason has to quote: for a variable its name alone, without the
// folders below it, and for a drive path the whole path as typed.
void TestTargetPaths::currentUserFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("named"); // the folder the reason names; empty: the user's

    for (const char *variable :
         {"$PROGRAMFILES", "$PROGRAMFILES32", "$PROGRAMFILES64", "$COMMONFILES", "$COMMONFILES32",
          "$COMMONFILES64", "$WINDIR", "$SYSDIR", "$FONTS", "$RESOURCES", "$RESOURCES_LOCALIZED"})
        QTest::addRow("%s", variable) << QString(variable) + "\\ACME" << variable;
    // The reason repeats the user's spelling, not the one in the list of variables.
    QTest::newRow("any case") << "$ProgramFiles64"
                              << "$ProgramFiles64";
    QTest::newRow("program files by drive") << "C:\\Program Files\\ACME"
                                            << "C:\\Program Files\\ACME";
    QTest::newRow("x86 program files by drive") << "d:\\program files (x86)"
                                                << "d:\\program files (x86)";
    QTest::newRow("Windows by drive") << "C:\\WINDOWS\\Temp"
                                      << "C:\\WINDOWS\\Temp";
    // The last two only begin like a protected folder. A comparison that did not stop at a
    // backslash or at the end of the text would refuse them.
    for (const char *folder :
         {"$INSTDIR\\bin", "%selected%", "$LOCALAPPDATA\\ACME", "$APPDATA", "$DESKTOP",
          "$SMPROGRAMS\\${GEN_SOFTWARE}", "C:\\Tools", "C:\\Program Filesx", "C:\\WindowsApps"})
        QTest::addRow("user's: %s", folder) << folder << "";
}

void TestTargetPaths::currentUserFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, named);
    const QString problem = TargetPath::CurrentUserFolderProblem(folder);
    QCOMPARE(problem.isEmpty(), named.isEmpty());
    // The semicolon marks the end of the name. Without it, a reason naming $PROGRAMFILES64 would
    // pass for $PROGRAMFILES.
    if (!named.isEmpty())
        QVERIFY2(problem.contains("cannot write to " + named + ';'), qPrintable(problem));
}

void TestTargetPaths::currentUserRoots_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("machine");
    // Long names, short names and the forms with 32 or 64 appended must all be recognised; a form
    // left out would be taken for the user's.
    for (const char *root : {"HKEY_LOCAL_MACHINE", "HKLM", "HKLM32", "HKLM64", "HKEY_CLASSES_ROOT",
                             "HKCR", "HKCR32", "HKCR64", "HKEY_USERS", "HKU", "HKEY_CURRENT_CONFIG",
                             "HKCC", "HKEY_DYN_DATA", "HKEY_PERFORMANCE_DATA"})
        QTest::addRow("%s", root) << root << true;
    // SHCTX and SHELL_CONTEXT follow the context of the setup, which is the user's own here.
    for (const char *root : {"HKEY_CURRENT_USER", "HKCU", "HKCU64", "SHELL_CONTEXT", "SHCTX"})
        QTest::addRow("%s", root) << root << false;
}

void TestTargetPaths::currentUserRoots()
{
    QFETCH(QString, root);
    QFETCH(bool, machine);
    const QString problem = TargetPath::CurrentUserRootProblem(root);
    QCOMPARE(problem.isEmpty(), !machine);
    // As with the folders, the semicolon keeps HKLM32 from passing for HKLM.
    if (machine)
        QVERIFY2(problem.contains("below " + root + ';'), qPrintable(problem));
    // Only a project for the current user only is held to it.
    QVERIFY(TargetPath::CurrentUserOnly(
        TNameValueList(QStringList{"SETUP_INSTALL_MODE=CURRENT_USER"})));
    // The mode has to match exactly: an empty value, the choice left to the users and lower-case
    // letters do not count.
    for (const char *mode : {"", "ALL_USERS", "ASK", "current_user"})
        QVERIFY(!TargetPath::CurrentUserOnly(
            TNameValueList(QStringList{QString("SETUP_INSTALL_MODE=") + mode})));
}

// Runs the tests without a GUI application. The .moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTargetPaths)
#include "tst_targetpaths.moc"
