// Values that once slipped through the pages and broke a setup. Each one goes into a project
// that the real window loads and saves: either the page that holds it refuses the save and says
// why, or the saved project compiles with the real makensis, warnings counted as errors, and
// reads back as it went in.

#include "ScriptedProjectDialogs.h"
#include "TestSupport.h"
#include "model/ProjectChecks.h"
#include "model/SetupOptions.h"
#include "model/WizardDefinitions.h"
#include "nsis/NSISCreator.h"
#include "nsis/NSISInterpreter.h"
#include "nsis/ScriptLines.h"
#include "ui/labeled_edit.h"
#include "ui/mainForm.h"
#include "ui/registry_entries.h"
#include "ui/setup_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::Entry;
using TestSupport::MakeFile;

namespace {

// A small project that builds as it is: one program, its shortcut and one registry value.
TProject BaseRecord(const QString &dir, const QStringList &extra)
{
    TProject record;
    // These four definitions are the least the rows start from. No GEN_URL is set here, which the
    // row "definition of an empty value" relies on when it refers to ${GEN_URL}.
    record.Definitions = TNameValueList(QStringList{"GEN_COMPANY=ACME", "GEN_SOFTWARE=Tool",
                                                    "GEN_VERSION=1.0", "REG_CREATE_DEFAULT=YES"});
    // Splits at the first "=" only, so a value may hold further equals signs. An extra that names
    // a definition from above takes the place of its value: "GEN_VERSION=${GEN_COMPANY}" replaces
    // 1.0, which closes the circle in the row about definitions in a circle.
    for (const QString &line : extra)
        record.Definitions.SetInPlace(line.section('=', 0, 0), line.section('=', 1));
    // The file has to exist on disk, because makensis packs it when a row is expected to build.
    record.Files.Add(TestSupport::File(MakeFile(dir + "/src/tool.exe", "MZ"), "$INSTDIR"));
    // FILE must name the program where the file entry above installs it. A row that moves the
    // program therefore has to change this field too, as the kind "folder" does.
    record.EditListData(StepId::SHORTCUTS)
        << Entry({"FILE=$INSTDIR\\tool.exe", "PATH=$SMPROGRAMS\\${GEN_SOFTWARE}", "NAME=Tool",
                  "PARAMETERS=", "COMMENT="});
    // The order of the fields matters here and in the shortcut: the read-back compares whole
    // entries line by line, not field by field.
    record.EditListData(StepId::REGISTRY)
        << Entry({"ROOT=HKEY_CURRENT_USER", "KEY=Software\\ACME", "NAME=Name", "DATATYPE=String",
                  "VALUE=v", "NEW=NO"});
    return record;
}

} // namespace

// Qt Test pairs refusedOrBuilt with refusedOrBuilt_data by name: the data function fills a table
// once, then the test runs once for each row. A new hostile value normally needs only a new row,
// and a new kind also needs a branch in refusedOrBuilt.
class TestHostileValues : public QObject
{
    Q_OBJECT

private slots:
    void refusedOrBuilt_data();
    void refusedOrBuilt();
    void associationProgramWithSeparator();
};

void TestHostileValues::refusedOrBuilt_data()
{
    // Each row streams its five values in the order of these columns, and refusedOrBuilt fetches
    // them by exactly these names and types. A row with an empty page must leave the reason empty
    // as well.
    QTest::addColumn<QString>("kind"); // where the value goes
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("extra"); // further definitions of the project
    QTest::addColumn<QString>("page");      // the step that refuses it; empty: it builds
    QTest::addColumn<QString>("reason");    // what its reason must name

    const QStringList none;
    const QStringList currentUser{"SETUP_INSTALL_MODE=CURRENT_USER"};

    // Source file names that Linux holds and Windows does not; the installed file keeps the name.
    QTest::newRow("source name with a backslash")
        << "source"
        << "a\\b.txt" << none << StepId::FILES << "backslash";
    QTest::newRow("source name with $\\") << "source"
                                          << "a$\\r.txt" << none << StepId::FILES << "backslash";
    // One row for each character, so that a failure names the one that slipped through. The reason
    // must quote the whole file name, for example a?b.txt, so that the user can find it among many
    // files.
    for (const char *c : {"?", "*", "|", "<", ">", ":"})
        QTest::addRow("source name with %s", c) << "source" << QString("a%1b.txt").arg(c) << none
                                                << StepId::FILES << QString("a%1b.txt").arg(c);
    QTest::newRow("source name with a double quote")
        << "source"
        << "a\"b.txt" << none << StepId::FILES << "double quote";
    // Windows drops a dot at the end of a file name, so "a.txt." and "a.txt" are two files on
    // Linux but would be installed over each other. The kind "source twin" creates both.
    QTest::newRow("source name ending in a dot, beside its twin")
        << "source twin"
        << "a.txt." << none << StepId::FILES << "a.txt.";
    QTest::newRow("source name ending in a blank") << "source"
                                                   << "a.txt " << none << StepId::FILES << "blank";
    // Windows reserves device names such as CON whatever extension follows, so con.txt cannot be
    // created as an ordinary file there.
    QTest::newRow("source name of a device") << "source"
                                             << "con.txt" << none << StepId::FILES << "device";
    // Every character here is legal on Windows, so the name has to survive the script's quoting
    // unchanged. The two dollar signs of $$c must come back as two, although $$ in a script string
    // stands for one.
    QTest::newRow("source name with $ and brackets, taken as it stands")
        << "source"
        << "a$b $$c $(d) [e] 'f' `g`.txt" << none << ""
        << "";

    // Files that makensis reads while it builds, under names it would read otherwise.
    QTest::newRow("licence named after a definition")
        << "licence"
        << "${GEN_SOFTWARE}.txt" << none << StepId::OPTIONAL_STEPS << "${GEN_SOFTWARE}";
    // makensis replaces $%NAME% with an environment variable while it compiles, so the file it
    // looked for would depend on the machine that builds.
    QTest::newRow("information named after an environment variable")
        << "information"
        << "$%HOME%.txt" << none << StepId::OPTIONAL_STEPS << "$%HOME%";
    QTest::newRow("licence with a backslash")
        << "licence"
        << "a\\b.txt" << none << StepId::OPTIONAL_STEPS << "backslash";
    // The icon is checked on another page than the licence, so the same kind of name is tried
    // there too.
    QTest::newRow("installer icon named after a definition")
        << "icon"
        << "${GEN_SOFTWARE}.ico" << none << StepId::SETUP_OPTIONS << "${GEN_SOFTWARE}";
    // The counterpart of the refused names: only ${NAME} and $%NAME% are replaced in the path of a
    // file read while building. $INSTDIR and $(d) are plain characters there and must lead to the
    // file that really has this name.
    QTest::newRow("licence with dollar signs, taken as they stand")
        << "licence"
        << "a$b $$c $INSTDIR $(d).txt" << none << ""
        << "";
    QTest::newRow("icon with dollar signs, taken as they stand") << "icon"
                                                                 << "a$b $$c.ico" << none << ""
                                                                 << "";

    // An address typed while the additional information was on, then switched off: it is
    // saved all the same.
    QTest::newRow("address ending in $\\, switched off")
        << "address switched off"
        << "https://x$\\" << none << StepId::GENERAL << "$\\";
    QTest::newRow("address with an unknown definition, switched off")
        << "address switched off"
        << "https://${HOST}/" << none << StepId::GENERAL << "${HOST}";
    // Shows that switching the information off does not drop the address: the text is expected in
    // the saved project exactly as typed, with both dollar signs.
    QTest::newRow("address switched off") << "address switched off"
                                          << "https://example.com/$$5" << none << ""
                                          << "";

    // References to definitions and language strings that the script does not have.
    QTest::newRow("undefined definition")
        << "GEN_COMPANY"
        << "${UNDEFINED}" << none << StepId::GENERAL << "${UNDEFINED}";
    QTest::newRow("definition of an empty value")
        << "GEN_COMPANY"
        << "${GEN_URL}" << none << StepId::GENERAL << "${GEN_URL}";
    // The company refers to the version and the version back to the company, so neither ever comes
    // to a plain text. The extra definition supplies the second half of the circle.
    QTest::newRow("definitions in a circle")
        << "GEN_COMPANY"
        << "${GEN_VERSION}" << QStringList{"GEN_VERSION=${GEN_COMPANY}"} << StepId::GENERAL
        << "${GEN_VERSION}";
    QTest::newRow("unknown language string")
        << "GEN_COMPANY"
        << "$(NoSuch)" << none << StepId::GENERAL << "$(NoSuch)";
    QTest::newRow("unknown built-in language string")
        << "GEN_COMPANY"
        << "$(^Nonsense)" << none << StepId::GENERAL << "$(^Nonsense)";
    // Belongs to the later row "include file's language string with setup options": the same
    // reference is refused here and builds there, where SETUP_64BIT=YES is the only difference in
    // the project's definitions.
    QTest::newRow("include file's language string without setup options")
        << "registry value"
        << "$(KeldoModeTitle)" << none << StepId::REGISTRY << "$(KeldoModeTitle)";
    // The same variable builds in a later row that sets OPT_USER_INPUT=YES. The check therefore
    // has to look at the project's other settings and not just at a fixed list of variables.
    QTest::newRow("user information variable without its page")
        << "registry value"
        << "$KeldoUserName" << none << StepId::REGISTRY << "$";
    QTest::newRow("undefined definition in a shortcut folder")
        << "shortcut folder"
        << "$SMPROGRAMS\\${NOPE}" << none << StepId::SHORTCUTS << "${NOPE}";
    // No file is created for this row: the text goes into the project as a path that cannot be
    // resolved, and the reference is what the reason must name.
    QTest::newRow("undefined definition in a source path")
        << "source path"
        << "${NOPE}/tool.exe" << none << StepId::FILES << "${NOPE}";
    // ${gen_software} is in lower case on purpose: it has to be accepted as GEN_SOFTWARE. The
    // KELDO_ names are no definitions of the base project, yet the check must know that the script
    // has them.
    QTest::newRow("definitions the script has")
        << "GEN_COMPANY"
        << "$(^NameDA) ${GEN_VERSION} ${gen_software} ${KELDO_UNINSTALL_KEY} "
           "${KELDO_CREATORDIR} ${KELDO_OUTFILE}"
        << none << ""
        << "";
    QTest::newRow("include file's language string with setup options")
        << "registry value"
        << "$(KeldoModeTitle) $(^Name)" << QStringList{"SETUP_64BIT=YES"} << ""
        << "";
    QTest::newRow("user information variable with its page")
        << "registry value"
        << "$KeldoUserName, $KeldoOrganisation" << QStringList{"OPT_USER_INPUT=YES"} << ""
        << "";

    // Registry keys with a level without a name, or with a line break in a name.
    for (const char *key : {"\\", "Software\\\\ACME", "\\Software\\ACME", "Software\\ACME\\"})
        QTest::addRow("key \"%s\"", key) << "key" << key << none << StepId::REGISTRY << "backslash";
    for (const char *key : {"Software\\A$\\nB", "Software\\A$\\rB", "Software\\A$\\tB"})
        QTest::addRow("key \"%s\"", key) << "key" << key << none << StepId::REGISTRY << "$\\";
    QTest::newRow("key with a dollar sign and a definition")
        << "key"
        << "Software\\$$5\\${GEN_SOFTWARE}" << none << ""
        << "";

    // Multi-string values are stored as typed.
    QTest::newRow("multi-string with variables and dollar signs")
        << "multi string"
        << "$INSTDIR\\bin\n5$$\n${GEN_SOFTWARE} $(^Name)\nends in $\\" << none << ""
        << "";
    // U+FEFF and U+FFFE look like byte-order marks at the start of the data.
    QTest::newRow("multi-string opening with U+FEFF")
        << "multi string" << QString(QChar(0xFEFF)) + "a\nb" << none << ""
        << "";
    // U+FFFE is U+FEFF with its two bytes swapped, so in little-endian UTF-16 it has the bytes of
    // a big-endian mark. Both characters must be stored as data and read back.
    QTest::newRow("multi-string opening with U+FFFE")
        << "multi string" << QString(QChar(0xFFFE)) + "a" << none << ""
        << "";

    // A setup for the current user only cannot write to the machine's folders and keys.
    for (const char *folder :
         {"$PROGRAMFILES\\Tool", "$PROGRAMFILES64", "$COMMONFILES\\ACME", "$WINDIR", "$SYSDIR",
          "$FONTS", "$RESOURCES", "C:\\Program Files\\x"})
        QTest::addRow("current user, folder %s", folder)
            << "folder" << folder << currentUser << StepId::FILES << "current user";
    // The root serves as the expected reason as well, so the message must name the very root that
    // was chosen.
    for (const char *root :
         {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS", "HKEY_CURRENT_CONFIG", "HKLM64"})
        QTest::addRow("current user, root %s", root)
            << "root" << root << currentUser << StepId::REGISTRY << root;
    QTest::newRow("current user, shortcut in the Windows folder")
        << "shortcut folder"
        << "$WINDIR\\Tool" << currentUser << StepId::SHORTCUTS << "current user";
    // The shell context follows the installation mode, so in a setup for the current user it leads
    // to that user's keys and is accepted, unlike the fixed roots above.
    QTest::newRow("current user, root of the shell context") << "root"
                                                             << "SHELL_CONTEXT" << currentUser << ""
                                                             << "";
    QTest::newRow("current user, user's folder") << "folder"
                                                 << "$LOCALAPPDATA\\ACME" << currentUser << ""
                                                 << "";
    QTest::newRow("current user, new entry") << "new entry"
                                             << "Software\\ACME\\New" << currentUser << ""
                                             << "";

    // Paths longer than Windows allows, counted for the default installation folder.
    QTest::newRow("software name of 300 characters")
        << "GEN_SOFTWARE" << QString(300, 'B') << none << StepId::GENERAL << "259";
    // The limits fit a path that holds the name twice. With "C:\Program Files (x86)\" 111
    // characters reach 260, as 2 x 111 + 38, and 110 give 258. Because the name counts double, no
    // length gives exactly 259.
    QTest::newRow("software name of 111 characters")
        << "GEN_SOFTWARE" << QString(111, 'B') << none << StepId::GENERAL << "260";
    QTest::newRow("software name of 110 characters")
        << "GEN_SOFTWARE" << QString(110, 'B') << none << ""
        << "";
    // "C:\Program Files\" is 6 characters shorter than the folder for 32-bit programs, and the
    // name counts twice, so the limit moves by 3 characters: 113 pass and 114 reach 260, as 2 x
    // 114 + 32.
    QTest::newRow("software name of 114 characters, 64-bit")
        << "GEN_SOFTWARE" << QString(114, 'B') << QStringList{"SETUP_64BIT=YES"} << StepId::GENERAL
        << "260";
    QTest::newRow("software name of 113 characters, 64-bit")
        << "GEN_SOFTWARE" << QString(113, 'B') << QStringList{"SETUP_64BIT=YES"} << ""
        << "";
    QTest::newRow("software name of 96 characters, current user")
        << "GEN_SOFTWARE" << QString(96, 'B') << currentUser << StepId::GENERAL << "260";
    // Refused at 96 characters like the setup for the current user, although a setup for the whole
    // machine takes 110. When users choose, the longer of the possible folders decides.
    QTest::newRow("software name of 96 characters, users choose")
        << "GEN_SOFTWARE" << QString(96, 'B') << QStringList{"SETUP_INSTALL_MODE=ASK"}
        << StepId::GENERAL << "260";
    QTest::newRow("software name of 95 characters, current user")
        << "GEN_SOFTWARE" << QString(95, 'B') << currentUser << ""
        << "";
    // C:\Program Files (x86)\Tool\ is 28 characters, tool.exe 8 more.
    QTest::newRow("installed path of 260 characters")
        << "folder"
        << "$INSTDIR\\" + QString(223, 'd') << none << StepId::FILES << "260";
    // 28 characters for the installation folder, 222 for the sub-folder, 1 for its backslash and 8
    // for tool.exe make 259, the greatest length that passes. The row above has one more.
    QTest::newRow("installed path of 259 characters")
        << "folder"
        << "$INSTDIR\\" + QString(222, 'd') << none << ""
        << "";
    // C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tool\ is 58 characters.
    QTest::newRow("shortcut of 260 characters")
        << "shortcut name" << QString(198, 'n') << none << StepId::SHORTCUTS << "260";
    // A sign command runs in a shell when makensis has written the setup and the uninstaller:
    // whatever the page accepts reaches the shell as it was typed, or the page says why not.
    QTest::newRow("sign command with makensis's environment")
        << "sign command"
        << "true \"%1\" $%HOME%" << none << StepId::SETUP_OPTIONS << "$%";
    // The back quote is refused even though a shell would accept it, so the command never has to
    // be written into the script with one inside.
    QTest::newRow("sign command with a back quote")
        << "sign command"
        << "true \"%1\" `date`" << none << StepId::SETUP_OPTIONS << "back quote";
    QTest::newRow("sign command with an escape of makensis")
        << "sign command"
        << "echo '$\\n' \"%1\"" << none << StepId::SETUP_OPTIONS << "$\\n";
    QTest::newRow("sign command ending in $\\")
        << "sign command"
        << "true \"%1\" $\\" << none << StepId::SETUP_OPTIONS << "$\\";
    // GEN_SOFTWARE exists in the project, and still the reference is refused: the command must
    // reach the shell as typed, and makensis would put the value in its place.
    QTest::newRow("sign command with a definition")
        << "sign command"
        << "true \"%1\" ${GEN_SOFTWARE}" << none << StepId::SETUP_OPTIONS << "${";
    // Mixes both kinds of quotes with $$, each of which means something to the shell and to
    // makensis. makensis puts the path of the written file in place of %1, and test -f fails the
    // build if that path does not arrive whole.
    QTest::newRow("sign command with quotes")
        << "sign command"
        << "test -f \"%1\" && echo 'it\"s' \"a'b\" \"$$\" > /dev/null" << none << ""
        << "";
    QTest::newRow("sign command with an escaped quote")
        << "sign command"
        << "test -f \"%1\" && echo '$\\\"' > /dev/null" << none << ""
        << "";
    // A link that opens the program: the window and the windowless check refuse the same
    // schemes, programs and descriptions for the same reasons; whatever they take builds.
    const QString app = "|$INSTDIR\\tool.exe|NO|";
    QTest::newRow("protocol scheme with a blank")
        << "protocol"
        << "my app" + app + "x" << none << StepId::SETUP_OPTIONS << "\"my app\" is no URL scheme";
    QTest::newRow("protocol scheme with its slashes")
        << "protocol"
        << "myapp://" + app + "x" << none << StepId::SETUP_OPTIONS << "is no URL scheme";
    // The scheme is compared without regard to case, while the reason repeats it as the user wrote
    // it.
    QTest::newRow("protocol scheme Windows owns")
        << "protocol"
        << "Mailto" + app + "x" << none << StepId::SETUP_OPTIONS
        << "Windows itself opens \"Mailto:\" links";
    // The kind sets SETUP_PROTOCOL_1 and the extra definition SETUP_PROTOCOL_2. They differ only
    // in case, and Windows would keep them under one registry key.
    QTest::newRow("protocol scheme twice")
        << "protocol"
        << "myapp" + app + "x" << QStringList{"SETUP_PROTOCOL_2=MyApp" + app + "y"}
        << StepId::SETUP_OPTIONS << "Another link type takes \"myapp\" already.";
    // BaseRecord installs only tool.exe, so a link to other.exe would open a program that the
    // setup never puts there.
    QTest::newRow("protocol program not installed")
        << "protocol"
        << "myapp|$INSTDIR\\other.exe|YES|x" << none << StepId::SETUP_OPTIONS
        << "\"$INSTDIR\\other.exe\" is not one of the install files.";
    QTest::newRow("protocol description with an undefined definition")
        << "protocol"
        << "myapp" + app + "${NOPE}" << none << StepId::SETUP_OPTIONS << "${NOPE}";
    QTest::newRow("protocol description too long for its key")
        << "protocol"
        << "myapp" + app + QString(1020, 'd') << none << StepId::SETUP_OPTIONS
        << "after the \"URL:\"";
    // The script writes "URL:" before the description: 1019 + 4 make 1023 characters, the most
    // that pass. The row above reaches 1024.
    QTest::newRow("protocol description of the greatest length")
        << "protocol"
        << "myapp" + app + QString(1019, 'd') << none << ""
        << "";
    // The description is the last field and holds a "|" of its own, so whoever splits the
    // definition must stop after the third separator. The scheme uses the signs a URL scheme may
    // hold besides letters: minus, plus, dot and digits.
    QTest::newRow("protocol description with quotes, signs and references")
        << "protocol"
        << "my-app+1.x|$INSTDIR\\tool.exe|YES|Tom's \"best\" & | $$5 `x` $(^Name) ${GEN_VERSION}"
        << none << ""
        << "";
    // The uninstaller removes the user's data folders with all they hold: only a folder of the
    // program's own below one of the user's folders passes, in the window as without it.
    QTest::newRow("user data, the whole roaming folder")
        << "user data"
        << "$APPDATA" << none << StepId::SETUP_OPTIONS << "$APPDATA itself";
    // "|" separates the folders. The first is acceptable, so the reason has to count to the second
    // and name it.
    QTest::newRow("user data in the installation folder")
        << "user data"
        << "$APPDATA\\Tool|$INSTDIR\\data" << none << StepId::SETUP_OPTIONS
        << "Folder 2, \"$INSTDIR\\data\": $INSTDIR holds the installation";
    // The folder is no variable's own folder but the parent of the application data folders.
    // Removing it would take the data of every program of that user along.
    QTest::newRow("user data above the roaming folder")
        << "user data"
        << "$PROFILE\\AppData" << none << StepId::SETUP_OPTIONS << "holds $LOCALAPPDATA";
    QTest::newRow("user data on a drive")
        << "user data"
        << "C:\\Users\\Tool" << none << StepId::SETUP_OPTIONS << "must begin with one of";
    QTest::newRow("user data going up")
        << "user data"
        << "$APPDATA\\Tool\\..\\.." << none << StepId::SETUP_OPTIONS << "Sub-folder \"..\"";
    // Variable and folder differ from the first only in case, which Windows ignores, so both
    // entries mean one folder.
    QTest::newRow("user data named twice")
        << "user data"
        << "$APPDATA\\Tool|$appdata\\TOOL" << none << StepId::SETUP_OPTIONS
        << "the same folder as folder 1";
    QTest::newRow("user data with another definition")
        << "user data"
        << "$APPDATA\\${GEN_COMPANY}" << none << StepId::SETUP_OPTIONS
        << "may refer only to ${GEN_SOFTWARE}";
    QTest::newRow("user data with an escape")
        << "user data"
        << "$APPDATA\\a$\\nb" << none << StepId::SETUP_OPTIONS << "may refer only to";
    // The separator at the end opens a second folder that has no text. It must be reported and not
    // dropped silently.
    QTest::newRow("user data with an empty piece")
        << "user data"
        << "$APPDATA\\Tool|" << none << StepId::SETUP_OPTIONS << "Enter a folder";
    // Three folders that pass, with characters that could end a string, start a comment or
    // separate commands. The software name brings an ampersand and quotes of its own, so the text
    // is also tried after the reference is replaced.
    QTest::newRow("user data with quotes, & and the software name")
        << "user data"
        << "$APPDATA\\${GEN_SOFTWARE}|$PROFILE\\.tool's `data` & more;#x|$TEMP\\{x} (1) 100%"
        << QStringList{"GEN_SOFTWARE=Tool & 'Co'"} << ""
        << "";
    // The folder the setup adds to PATH: refused for the same reason with or without the window,
    // or built and read back as it went in.
    const auto pathRow = [&](const char *name, const QString &folder, const QString &reason) {
        // An empty reason means that the folder passes, so the page is left empty too and
        // refusedOrBuilt expects a build. Every other row is refused on the same page.
        QTest::newRow(name) << "path folder" << folder << none
                            << (reason.isEmpty() ? QString() : StepId::SETUP_OPTIONS) << reason;
    };
    // Windows separates the folders in PATH with ";", so this single value would add C:\Windows as
    // a second folder.
    pathRow("PATH folder with its separator", "$INSTDIR\\bin;C:\\Windows", "\";\"");
    pathRow("PATH folder outside the installation", "$WINDIR", "$INSTDIR or a folder below");
    pathRow("PATH folder going up", "$INSTDIR\\..\\..", "\"..\"");
    pathRow("PATH folder with a wildcard", "$INSTDIR\\*", "* ?");
    pathRow("PATH folder with an environment variable", "$INSTDIR\\%PATH%", "\"%\"");
    // Refused although GEN_SOFTWARE is defined: unlike the user data folders, the PATH folder
    // takes no definition at all.
    pathRow("PATH folder with a definition", "$INSTDIR\\${GEN_SOFTWARE}", "${NAME}");
    pathRow("PATH folder with a quote", "$INSTDIR\\a\"b", "\"");
    pathRow("PATH folder ending in $\\", "$INSTDIR\\bin$\\", "$\\");
    pathRow("PATH folder with a line break escape", "$INSTDIR\\a$\\nb", "${NAME}");
    // Means the same folder as $INSTDIR without the backslash. The reason has to quote the form
    // without it, so that the user sees what to enter.
    pathRow("PATH folder with a trailing backslash", "$INSTDIR\\", "\"$INSTDIR\"");
    pathRow("PATH folder, quotes, ampersands and back quotes taken as they stand",
            "$INSTDIR\\Tom & Jerry's `bin` (x) [1] {2} #!", "");
    // 58 characters for the folder, 197 for the name and 4 for ".lnk" make 259. With 198, as in
    // the refused row further up, it is 260.
    QTest::newRow("shortcut of 259 characters")
        << "shortcut name" << QString(197, 'n') << none << ""
        << "";
    // An offered shortcut's name is written once more, for its check box on the setup's page.
    QTest::newRow("offered shortcut of 259 characters")
        << "offered shortcut name" << QString(197, 'n') << none << ""
        << "";
    QTest::newRow("offered shortcut with signs and references")
        << "offered shortcut name"
        << "Tom's & $$5 `x` ;#{} ${GEN_VERSION} $(^Name)" << none << ""
        << "";
}

void TestHostileValues::refusedOrBuilt()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QStringList, extra);
    QFETCH(QString, page);
    QFETCH(QString, reason);

    // Each row works in a folder of its own that is removed when the row ends, so no script or
    // source file from one row can reach another.
    QTemporaryDir dir;
    TProject record = BaseRecord(dir.path(), extra);
    // Covers both a definition that BaseRecord already holds, such as GEN_COMPANY, and one the
    // base project lacks, such as GEN_URL. The record is also what the saved project is compared
    // with at the end, so every value must be entered here as well.
    const auto setDefinition = [&](const QString &key, const QString &text) {
        if (record.Definitions.IndexOfName(key) >= 0)
            record.Definitions.SetInPlace(key, text);
        else
            record.Definitions.Append(key + '=' + text);
    };
    // For these rows the kind is itself the name of the definition to set.
    if (kind.startsWith("GEN_")) {
        setDefinition(kind, value);
    } else if (kind == "licence" || kind == "information") {
        setDefinition(kind == "licence" ? Key::OPT_LICENSE : Key::OPT_INFORMATION,
                      MakeFile(dir.filePath("docs/" + value), "Terms\r\n"));
    } else if (kind == "icon") {
        setDefinition(Key::SETUP_INSTALLER_ICON,
                      MakeFile(dir.filePath("art/" + value), TestSupport::IconFileBytes()));
    } else if (kind == "source" || kind == "source twin") {
        // The twin gets the name without its last character, so "a.txt." comes with "a.txt". Both
        // are installed into $INSTDIR, which is what makes them collide on Windows.
        if (kind == "source twin")
            record.Files.Add(TestSupport::File(
                MakeFile(dir.filePath("src/" + value.chopped(1)), "twin"), "$INSTDIR"));
        record.Files.Add(
            TestSupport::File(MakeFile(dir.filePath("src/" + value), "data"), "$INSTDIR"));
    } else if (kind == "source path") {
        record.Files.Add(TestSupport::File(value, "$INSTDIR\\more"));
    } else if (kind == "folder") {
        // The shortcut has to follow the program to its new folder. Otherwise it would point to a
        // path where nothing is installed, and the row would test that instead of the folder.
        record.Files.Items(0)->InstallDir = value;
        record.EditListData(StepId::SHORTCUTS)[0]->SetInPlace(
            Key::FILE, InstalledPath(*record.Files.Items(0)));
    } else if (kind == "shortcut name" || kind == "shortcut folder") {
        record.EditListData(StepId::SHORTCUTS)[0]->SetInPlace(
            kind == "shortcut name" ? Key::NAME : Key::PATH, value);
    } else if (kind == "offered shortcut name") {
        record.EditListData(StepId::SHORTCUTS)[0]->SetInPlace(Key::NAME, value);
        // The choice is what makes the shortcut an offered one. Without it this kind would test
        // the same as "shortcut name".
        record.EditListData(StepId::SHORTCUTS)[0]->SetInPlace(Key::CHOICE,
                                                              ShortcutChoice::Unticked);
    } else if (kind == "key" || kind == "root" || kind == "registry value") {
        record.EditListData(StepId::REGISTRY)[0]->SetInPlace(kind == "key"    ? Key::KEY
                                                             : kind == "root" ? Key::ROOT
                                                                              : Key::VALUE,
                                                             value);
    } else if (kind == "protocol") {
        setDefinition("SETUP_PROTOCOL_1", value);
    } else if (kind == "path folder") {
        setDefinition(Key::SETUP_PATH, value);
    } else if (kind == "sign command") {
        setDefinition(Key::SETUP_SIGN_COMMAND, value);
    } else if (kind == "user data") {
        setDefinition(Key::SETUP_USER_DATA, value);
    } else if (kind == "multi string") {
        // The type has to change together with the value, because the base entry is a plain string
        // and could not hold several lines.
        record.EditListData(StepId::REGISTRY)[0]->SetInPlace(Key::DATATYPE, DataType::MultiString);
        record.EditListData(StepId::REGISTRY)[0]->SetInPlace(Key::VALUE, value);
    }
    record.Definitions.Append(Key::KELDO_CREATORDIR + '=' + ScriptLines::ProgramFolder());

    // The project as an earlier save or a hand edit left it.
    TNSISCreator creator;
    const QString project = dir.filePath("project.nsi");
    // The script is written directly from the record, past the pages and their checks, so that
    // even a value the window would refuse to save gets into a project file.
    WriteScriptFile(project, creator.Generate(record), creator.WritesByteOrderMark());
    TScriptedProjectDialogs dialogs;
    TfrmMain window;
    window.show();
    dialogs.OpenAnswer = project;
    window.btnLoadProjectClick();
    // Loading has to accept even a hostile value without an error message. The refusal belongs to
    // the save, when the user can see and correct the value on its page.
    QVERIFY2(dialogs.Errors.isEmpty(), qPrintable(dialogs.Errors.join('\n')));

    // A build without the window refuses the same file for the same reason, and only then.
    if (kind != "address switched off" && kind != "new entry") {
        // The two kinds left out are typed into the window only after loading. The file does not
        // hold their value yet, so a check of the file would say nothing about them.
        TNSISInterpreter file;
        file.LoadScript(project);
        const QList<ProjectCheck::TProblem> problems = ProjectCheck::ProjectProblems(
            WizardProject(file.ReadProject(), ScriptLines::ProgramFolder()), dir.path());
        QStringList texts;
        for (const ProjectCheck::TProblem &problem : problems)
            texts << problem.StepId + ": " + problem.Text;
        // Compares both ways: a row that builds must have no problem at all, and a refused row
        // must have at least one.
        QVERIFY2(page.isEmpty() == problems.isEmpty(), qPrintable(texts.join('\n')));
        // One problem must match in both step and reason. Others may stand beside it, since one
        // bad value can upset several pages. On failure the whole list is printed.
        QVERIFY2(page.isEmpty() || std::any_of(problems.cbegin(), problems.cend(),
                                               [&](const ProjectCheck::TProblem &problem) {
                                                   return problem.StepId == page &&
                                                          problem.Text.contains(reason);
                                               }),
                 qPrintable(texts.join('\n')));
    }

    // What the user types on the pages after loading.
    if (kind == "address switched off") {
        // The box is ticked before typing and cleared afterwards, as a user would do it. The typed
        // address stays in the project, so the record receives it too for the comparison.
        auto *box = window.findChild<QCheckBox *>("cbAdditionalInfo");
        box->setChecked(true);
        window.findChild<TLabeledEdit *>("leInternetAddress")->Edit()->setText(value);
        box->setChecked(false);
        setDefinition(Key::GEN_URL, value);
    } else if (kind == "new entry") {
        auto *registry = window.findChild<TfrmRegistry *>();
        // The test enters neither a root nor a type. The entry added to the record below therefore
        // also asserts that the page itself offers HKEY_CURRENT_USER and String for a new entry.
        registry->btnNewEntryClick();
        registry->findChild<QLineEdit *>("leKey")->setText(value);
        registry->findChild<QLineEdit *>("leName")->setText("Added");
        registry->findChild<QLineEdit *>("edValue")->setText("x");
        registry->btnApplyClick();
        // If the page did not take the entry, stop here, before a failed save hides the cause.
        QVERIFY(registry->Problems().isEmpty());
        record.EditListData(StepId::REGISTRY)
            << Entry({"ROOT=HKEY_CURRENT_USER", "KEY=" + value, "NAME=Added", "DATATYPE=String",
                      "VALUE=x", "NEW=NO"});
    }

    const QString saved = dir.filePath("saved.nsi");
    dialogs.SaveAnswer = saved;
    window.btnSaveAsClick();
    if (!page.isEmpty()) {
        // A refusal must leave no file behind, not even an incomplete one, so this comes before
        // the look at the message.
        QVERIFY2(!QFile::exists(saved), "the save was not refused");
        TKeldoCreatorStep *step = nullptr;
        for (TKeldoCreatorStep *each : window.Steps()) {
            if (each->StepIdentifier() == page)
                step = each;
        }
        // Fails when the row names a step that the window does not have; without it the next line
        // would use a null pointer.
        QVERIFY(step);
        // It is not enough that the step knows its problem: the window must have switched to that
        // page and show the reason there. The text must contain the same reason that the check
        // without the window gave.
        QVERIFY2(step->isVisible(), "the refusing page is not shown");
        const QLabel *shown = step->ShownProblemReason();
        QVERIFY2(shown, qPrintable(step->Problems().join('\n')));
        QVERIFY(!shown->text().isEmpty());
        QVERIFY2(shown->text().contains(reason), qPrintable(shown->text()));
        // A refused row ends here, because there is no saved script to compile or read.
        return;
    }
    QVERIFY2(QFile::exists(saved), qPrintable(window.Steps().first()->Problems().join('\n')));

    const TestSupport::TCompileResult result = TestSupport::Compile(saved, dir.path());
    // Only the last 3000 characters of the output are printed, since makensis reports the error
    // that stopped it at the end.
    QVERIFY2(result.ExitCode == 0, qPrintable(result.Output.right(3000)));
    TNSISInterpreter reader;
    reader.LoadScript(saved);
    const TNameValueList definitions = reader.ReadVariables();
    // Goes through the expected definitions only, so the window may add others when saving.
    // KELDO_CREATORDIR is passed over because it tells where the program lies and is no value a
    // row puts in.
    for (qsizetype i = 0; i < record.Definitions.Count(); ++i) {
        const QString name = record.Definitions.Name(i);
        if (name != Key::KELDO_CREATORDIR)
            QCOMPARE(definitions.Value(name), record.Definitions.ValueAt(i));
    }
    const TInstallFiles files = reader.ReadInstallFiles();
    // The counts are compared first, so the loop below cannot reach beyond the end of the expected
    // list.
    QCOMPARE(files.Count(), record.Files.Count());
    for (qsizetype i = 0; i < files.Count(); ++i) {
        QCOMPARE(files.Items(i)->SourceFile, record.Files.Items(i)->SourceFile);
        QCOMPARE(files.Items(i)->InstallDir, record.Files.Items(i)->InstallDir);
    }
    // Compares complete entries, so a field that is lost, added or moved fails the row just like a
    // changed value. The order of the entries counts as well.
    for (const auto &[read, written] :
         {std::pair{reader.ReadShortcuts().ListData, record.ListData(StepId::SHORTCUTS)},
          {reader.ReadRegistryEntries().ListData, record.ListData(StepId::REGISTRY)}}) {
        QCOMPARE(read.size(), written.size());
        for (qsizetype i = 0; i < read.size(); ++i)
            QCOMPARE(read[i]->Lines(), written[i]->Lines());
    }
}

// A "|" in an installed path split the association's definition when the project was loaded;
// the Files page refuses such names, and the association's own check refuses them as well.
void TestHostileValues::associationProgramWithSeparator()
{
    const QString program = "$INSTDIR\\a|b.exe";
    // The separator is tried once as the program and once as the icon, while the other field stays
    // acceptable, so each check has to find it alone.
    for (const auto &[association, field] :
         {std::pair{SetupOption::TFileAssociation{".abc", program, "", false, "Doc"}, "program"},
          std::pair{SetupOption::TFileAssociation{".abc", "$INSTDIR\\a.exe", program, false, "Doc"},
                    "icon"}}) {
        // Both paths are passed as installed files. The bad one thus cannot be refused for not
        // being installed, and the "|" is left as the reason.
        const TAssociationProblems problems =
            AssociationProblems(association, {program, "$INSTDIR\\a.exe"}, {});
        const QString reason = QString(field) == "program" ? problems.Program : problems.Icon;
        QVERIFY2(reason.contains("\"|\"") && reason.contains(program), qPrintable(reason));
        // The message must stay with the field that caused it; extension and description are valid
        // in both cases.
        QVERIFY(problems.Extension.isEmpty() && problems.Description.isEmpty());
    }
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestHostileValues)
#include "tst_hostilevalues.moc"
