/*
 * Builds an installer script by copying the template text and replacing what stands in each
 * generated section. The install files are first joined into one text of installed paths, with a
 * record of offsets for each, and the in-use checks, file lines, deletions and uninstall folders
 * are written from these records. Lines that need sorting pass through a small collector that
 * orders them and drops repeats. A table ties each section to the function that fills it; the
 * sections are then located, put in text order and filled one after the other into the output
 * buffer. Input outside the supported kind ends the process.
 */
#include "LeastWorkScript.h"

#include "nsis/AnnotatedScript.h"
#include "nsis/ProtocolLines.h"
#include "nsis/ScriptLines.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

using namespace ScriptLines;

// qFatal ends the process, so a caller needs no error path and the code after a failed check can
// rely on what was checked.
[[noreturn]] void NotMadeFor(const char *what)
{
    qFatal("the least-work script is not made for %s", what);
}

// ASCII, so that folding is lower case, and nothing that a quoted field would escape.
void RequirePlain(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u'"' || u == u'\r' || u == u'\n')
            NotMadeFor("values that are not plain ASCII");
    }
}

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// Tests the ASCII ranges itself because QChar's own letter test would also accept letters of other
// scripts.
bool IsWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// A drive or a variable other than a register, then a separator and a name.
bool Rooted(QStringView path)
{
    // "at" ends up on the character after the drive or variable. For "C:\App" it is 2, for
    // "$INSTDIR\bin" it is 8; the first letter of a variable must not be a digit, which rules out
    // "$0\x".
    qsizetype at = 0;
    if (path.size() >= 2 && path[1] == u':' && IsWordChar(path[0]) && !path[0].isDigit() &&
        path[0] != u'_') {
        at = 2;
    } else if (path.startsWith(u'$') && path.size() > 1 && IsWordChar(path[1]) &&
               !path[1].isDigit()) {
        at = 2;
        while (at < path.size() && IsWordChar(path[at]))
            ++at;
        // "$R0" to "$R9" are registers too: the name ends at 3 and is an R with a digit. A longer
        // name such as "$R0X" goes on as a variable.
        if (at == 3 && path[1] == u'R' && path[2].isDigit())
            return false;
    } else {
        return false;
    }
    // The length is tested first, so both index reads stay within the path. "C:\" and a bare
    // "$INSTDIR" fail here because no name follows.
    return at + 1 < path.size() && IsSeparator(path[at]) && !IsSeparator(path[at + 1]);
}

// Lines kept in one text, sorted by keys folded once into a byte text of the same layout.
class TLeastSortedLines
{
public:
    void Add(std::initializer_list<QStringView> pieces)
    {
        // A line is remembered by offset and length, not by a view, because the text may move in
        // memory as it grows.
        const qsizetype start = m_text.size();
        for (const QStringView piece : pieces)
            m_text += piece;
        m_spans.push_back({start, m_text.size() - start});
    }

    // Ascending without regard to case, of equal keys the first added; each line followed by a
    // line break.
    void Put(QString &out, bool descending = false) const
    {
        // ASCII only, so the folded keys are bytes and compare as such.
        QByteArray keys(m_text.size(), Qt::Uninitialized);
        char *folded = keys.data();
        for (const QChar c : m_text) {
            const char16_t u = c.unicode();
            *folded++ = char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        }
        // Each character became exactly one byte, so a line's offset and length in the text also
        // find its key. The key covers the whole line, with the command in front of the path, so
        // lines group by command first.
        const auto key = [&](qsizetype i) {
            return std::string_view(keys.constData() + m_spans[i].first, m_spans[i].second);
        };
        std::vector<qsizetype> order(m_spans.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        // Comparing the positions of equal keys makes the order definite, which std::sort alone
        // doesn't promise. The dropping of repeats below relies on it to keep the line added
        // first.
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const int c = key(a).compare(key(b));
            return c < 0 || (c == 0 && a < b);
        });
        std::vector<qsizetype> kept;
        kept.reserve(order.size());
        // Equal keys are neighbours after the sort, so comparing with the one before is enough. Of
        // lines for "$INSTDIR\Bin" and "$INSTDIR\bin", the spelling added first stays.
        for (size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || key(order[i]) != key(order[i - 1]))
                kept.push_back(order[i]);
        }
        // Reversed only after the repeats are gone; sorting downwards instead would have to treat
        // equal keys separately to keep the first spelling.
        if (descending)
            std::reverse(kept.begin(), kept.end());
        for (const qsizetype i : kept) {
            out += QStringView(m_text).sliced(m_spans[i].first, m_spans[i].second);
            out += u"\r\n";
        }
    }

private:
    QString m_text;
    std::vector<std::pair<qsizetype, qsizetype>> m_spans;
};

// The levels of a plain folder, parents first, without a trailing separator; none for a folder
// that is not rooted, or that holds a wildcard, which is never recorded.
void ForEachLevel(QStringView folder, const std::function<void(QStringView)> &level)
{
    // Separators at the end are cut before the slash test, so a closing slash is accepted while
    // one inside the folder stops the run.
    while (!folder.isEmpty() && IsSeparator(folder.back()))
        folder.chop(1);
    if (folder.contains(u'/') || folder.contains(u'%'))
        NotMadeFor("folders with slashes or the path tool's placeholder");
    if (!Rooted(folder) || folder.contains(u'*') || folder.contains(u'?'))
        return;
    // Each step hands over the folder up to the next separator. "$INSTDIR\bin\x64" gives
    // "$INSTDIR\bin" and then the whole; the root "$INSTDIR" itself is not a level. The views
    // point into the caller's text, so a callback has to copy what it keeps.
    for (qsizetype at = folder.indexOf(u'\\'); at >= 0;) {
        const qsizetype next = folder.indexOf(u'\\', at + 1);
        const QStringView part = folder.sliced(at + 1, (next < 0 ? folder.size() : next) - at - 1);
        if (part.isEmpty() || part == u"." || part == u"..")
            NotMadeFor("folders with empty or dot levels");
        level(next < 0 ? folder : folder.first(next));
        at = next;
    }
}

void PutLines(QString &out, const QStringList &lines)
{
    for (const QString &line : lines) {
        out += line;
        out += u"\r\n";
    }
}

} // namespace

QString LeastWorkScript(const QString &templateText, const TProject &project)
{
    const TNameValueList &definitions = project.Definitions;
    const AInstallData &shortcuts = project.ListData(StepId::SHORTCUTS);
    const AInstallData &registry = project.ListData(StepId::REGISTRY);
    const TInstallFiles &files = project.Files;
    const AFileAssociations associations = SetupOption::Associations(definitions);
    const bool setupOptions = SetupOption::UsesSetupOptions(definitions, associations);
    if (!SetupOption::Prerequisites(definitions).isEmpty() ||
        !definitions.Value(Key::SETUP_INSTALL_LOG).isEmpty())
        NotMadeFor("prerequisites or an install log");

    // The installed paths, one after the other in one text.
    struct TPath
    {
        // Start and Size mark the whole path in the joined text; FolderSize counts from the same
        // start and leaves out the separator before the name.
        qsizetype Start, Size, FolderSize;
        // Deletable means rooted and without wildcards, so that a delete line names exactly one
        // file. InInstallFolder decides which kind of delete line the path gets.
        bool Deletable, InInstallFolder;
    };
    std::vector<TPath> paths;
    paths.reserve(files.Count());
    QString pathText;
    qsizetype sourceSize = 0;
    for (const TInstallFileRef &file : files) {
        RequirePlain(file->InstallDir);
        RequirePlain(file->SourceFile);
        sourceSize += file->SourceFile.size();
        const qsizetype start = pathText.size();
        pathText += file->InstallDir;
        if (file->InstallDir.contains(u'%'))
            NotMadeFor("the path tool's placeholder");
        // A separator is added only where the folder has none. "$INSTDIR\bin" with the source
        // "/src/app.exe" becomes "$INSTDIR\bin\app.exe" and a FolderSize of 12. An empty folder
        // leaves a lone backslash in front, so its path is not rooted.
        if (pathText.size() == start || !IsSeparator(pathText.back()))
            pathText += u'\\';
        const qsizetype folderSize = pathText.size() - start - 1;
        qsizetype nameStart = file->SourceFile.size();
        // Walks back to the last separator of either kind; a source without one is a name as a
        // whole.
        while (nameStart > 0 && !IsSeparator(file->SourceFile[nameStart - 1]))
            --nameStart;
        const QStringView name = QStringView(file->SourceFile).sliced(nameStart);
        if (name.contains(u'$'))
            NotMadeFor("names with a dollar sign");
        pathText += name;
        const QStringView path = QStringView(pathText).sliced(start);
        paths.push_back({start, path.size(), folderSize,
                         Rooted(path) && !path.contains(u'*') && !path.contains(u'?'),
                         path.startsWith(u"$INSTDIR\\", Qt::CaseInsensitive)});
    }
    // These views hold only because the joined text no longer grows after the loop above.
    const auto pathAt = [&](const TPath &path) {
        return QStringView(pathText).sliced(path.Start, path.Size);
    };

    QString displayIcon;
    // The first deletable program under the install folder, in file order, gives the icon; without
    // one the text stays empty.
    for (const TPath &path : paths) {
        if (path.InInstallFolder && path.Deletable &&
            pathAt(path).endsWith(u".exe", Qt::CaseInsensitive)) {
            displayIcon = pathAt(path).toString();
            break;
        }
    }
    if (!definitions.Value(Key::SETUP_RUN_PROGRAM).isEmpty())
        NotMadeFor("a program the finish page runs");
    for (const TNameValueListRef &shortcut : shortcuts) {
        if (shortcut->Value(Key::FILE).endsWith(u".exe", Qt::CaseInsensitive))
            NotMadeFor("shortcuts to programs");
    }

    QString out;
    // Room for a deletable path's four uses: both lists of in-use checks, its file line and its
    // deletion. The source path is written once.
    out.reserve(templateText.size() + 4 * pathText.size() + sourceSize + files.Count() * 120);

    const auto putInUseChecks = [&] {
        out += u"!insertmacro KELDO_CHECK_IN_USE_BEGIN\r\n";
        for (const TPath &path : paths) {
            if (!path.Deletable)
                continue;
            out += u"!insertmacro KELDO_CHECK_IN_USE \"";
            out += pathAt(path);
            out += u"\"\r\n";
        }
        out += u"!insertmacro KELDO_CHECK_IN_USE_END\r\n";
    };

    const auto putMainFiles = [&] {
        putInUseChecks();
        PutLines(out, InstallStart(setupOptions));
        out += u"!insertmacro KELDO_INSTALL_FOLDER\r\n";
        TLeastSortedLines folders;
        QHash<QStringView, bool> seen;
        for (const TInstallFileRef &file : files) {
            // Looking up a missing key inserts false, so one lookup both tests and marks. Folders
            // are told apart by exact spelling here; those that differ only in case meet again in
            // the sorted lines, where the repeat is dropped.
            bool &met = seen[file->InstallDir];
            if (met)
                continue;
            met = true;
            bool recorded = false;
            ForEachLevel(file->InstallDir, [&](QStringView level) {
                folders.Add({u"!insertmacro KELDO_FOLDER \"", level, u"\""});
                recorded = true;
            });
            // Each distinct install folder has to yield at least one level, so a bare "$INSTDIR"
            // stops the run as well.
            if (!recorded)
                NotMadeFor("install folders that are not recorded");
        }
        folders.Put(out);
        out += u"SetOutPath $INSTDIR\r\n";
        for (size_t i = 0; i < paths.size(); ++i) {
            // One path was stored for each file, in file order, so the same index finds the path
            // and its source.
            out += u"File \"/oname=";
            out += pathAt(paths[i]);
            out += u"\" \"";
            out += files.Items(qsizetype(i))->SourceFile;
            out += u"\"\r\n";
        }
    };

    const auto putUninstallFiles = [&] {
        PutLines(out, UninstallStart(setupOptions));
        out += u"!insertmacro KELDO_UNINSTALL_OWNER\r\n";
        putInUseChecks();
        out += u"Delete \"$INSTDIR\\${GEN_SOFTWARE}_uninstall.exe\"\r\n";
        TLeastSortedLines deletes, ownFolders;
        QHash<QStringView, bool> seen;
        const auto addFolder = [&](QStringView folder) {
            bool &met = seen[folder];
            if (met)
                return;
            met = true;
            ForEachLevel(folder, [&](QStringView level) {
                ownFolders.Add({u"!insertmacro KELDO_OWN_FOLDER \"", level, u"\""});
            });
        };
        for (const TPath &path : paths) {
            if (!path.Deletable)
                continue;
            // Files outside the install folder go through the shared-file macro instead of a plain
            // deletion. As "!" sorts before "d", those lines come out ahead of the others.
            deletes.Add({path.InInstallFolder ? u"Delete /REBOOTOK \""
                                              : u"!insertmacro KELDO_DELETE_SHARED \"",
                         pathAt(path), u"\""});
        }
        // Goes over every path, also those skipped above: a file that gets no delete line can
        // still have a folder to remove.
        for (const TPath &path : paths)
            addFolder(QStringView(pathText).sliced(path.Start, path.FolderSize));
        deletes.Put(out);
        out += u"\r\n";
        TLeastSortedLines links;
        for (const TNameValueListRef &shortcut : shortcuts) {
            const QString folder = shortcut->Value(Key::PATH);
            RequirePlain(folder);
            RequirePlain(shortcut->Value(Key::NAME));
            RequirePlain(shortcut->Value(Key::FILE));
            links.Add({u"!insertmacro KELDO_DELETE_LINK \"", folder,
                       IsSeparator(folder.back()) ? u"" : u"\\", shortcut->Value(Key::NAME),
                       u".lnk\" \"", shortcut->Value(Key::FILE), u"\""});
            addFolder(folder);
        }
        links.Put(out);
        out += u"\r\n";
        // Descending order puts a folder after the ones inside it: the closing quote of the
        // parent's line sorts before the backslash of the child's, and the reversal turns this
        // round. A folder can thus be empty by the time its own line runs.
        ownFolders.Put(out, true);
    };

    // Each generated section's content, in the order of the template's text.
    const QList<std::pair<QString, std::function<void()>>> contents{
        {Section::DefinitionsVariables,
         [&] {
             PutLines(out, Definitions(definitions));
         }},
        {Section::DefinitionsUx,
         [&] {
             PutLines(out, UserExperience(displayIcon));
         }},
        {Section::MainFiles, putMainFiles},
        {Section::MainShortcuts,
         [&] {
             PutLines(out, Shortcuts(shortcuts));
         }},
        {Section::MainRegistryDefault,
         [&] {
             PutLines(out, DefaultUninstallEntry(definitions));
         }},
        {Section::MainRegistryCustom,
         [&] {
             PutLines(out,
                      RegistryWrites(registry) +
                          AssociationWrites(associations, definitions.Value(Key::GEN_SOFTWARE)) +
                          ProtocolWrites(SetupOption::Protocols(definitions)) +
                          PathWrites(definitions));
         }},
        {Section::Dialogues,
         [&] {
             PutLines(out, Pages(definitions, ShortcutChoicePage(shortcuts)));
         }},
        {Section::Languages,
         [&] {
             PutLines(out, Languages(definitions, setupOptions));
         }},
        {Section::UninstallFiles, putUninstallFiles},
        {Section::UninstallRegistry, [&] {
             PutLines(out, RegistryRemovals(registry, definitions, associations));
         }}};
    // The pointers lead into the list above, which is constant and outlives this vector, so no
    // function object is copied.
    std::vector<std::pair<TSectionSpan, const std::function<void()> *>> spans;
    for (const auto &[section, put] : contents) {
        const std::optional<TSectionSpan> span = LocateSection(templateText, section);
        if (!span)
            NotMadeFor("a template without every section");
        spans.push_back({*span, &put});
    }
    // The splice below moves forwards only, so the order has to come from the template and not
    // from the list.
    std::sort(spans.begin(), spans.end(),
              [](const auto &a, const auto &b) { return a.first.Start < b.first.Start; });
    // The first template position not yet dealt with. For a section from 100 to 160, the text up
    // to 100 is copied, a line break and the new lines follow, and copying resumes at 160; the old
    // content is skipped. Sections must not overlap, or the length to copy would be negative.
    qsizetype copied = 0;
    for (const auto &[span, put] : spans) {
        out += QStringView(templateText).sliced(copied, span.Start - copied);
        out += u"\r\n";
        (*put)();
        copied = span.End;
    }
    out += QStringView(templateText).sliced(copied);
    return out;
}
