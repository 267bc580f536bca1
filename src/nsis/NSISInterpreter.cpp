#include "nsis/NSISInterpreter.h"

#include "model/SetupOptions.h"
#include "nsis/ScriptLines.h"
#include "nsis/ScriptText.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Patterns are written with two shorthands: {Q} is one character of text in double quotes as
// the writer writes it (any character but a double quote, NSIS's escaped quote $\", or a
// double quote that a hand-edited line left inside a field, one not followed by whitespace and
// so unable to close it); {E} is the end of a line's last field (whitespace or the line's end).
QRegularExpression Pattern(const char *pattern)
{
    QString text = QString::fromLatin1(pattern);
    text.replace(QStringLiteral("{Q}"), QStringLiteral(R"re((?:\$\\"|"(?=\S)|[^"]))re"));
    text.replace(QStringLiteral("{E}"), QStringLiteral(R"re((?=\s|$))re"));
    QRegularExpression expression(text);
    expression.optimize();
    return expression;
}

const QRegularExpression &DefinePattern()
{
    static const QRegularExpression pattern = Pattern(R"re(^\s*!define\s+(.+?)\s+"({Q}*?)"{E})re");
    return pattern;
}

const QRegularExpression &FilePattern()
{
    static const QRegularExpression pattern =
        Pattern(R"re(^\s*File\s+"/oname=({Q}+?)"\s+"({Q}+?)"{E})re");
    return pattern;
}

const QRegularExpression &ShortcutPattern()
{
    static const QRegularExpression pattern =
        Pattern(R"re(^\s*CreateShortcut\s+"({Q}+?)"\s+"({Q}*?)"\s+"({Q}*?)"\s+"{Q}*?"\s+\d+)re"
                R"re(\s+"[^"]?"\s+"[^"]?"\s+"({Q}*?)"{E})re");
    return pattern;
}

const QRegularExpression &RegistryPattern()
{
    // The flag group is greedy, so that after /REGEDIT5 the root is the next word; a value in
    // double quotes is taken whole, blanks included; a bare value ends at the first blank.
    static const QRegularExpression pattern =
        Pattern(R"re(^\s*WriteReg(\S+?)\s+(/REGEDIT5\s+)?(.+?)\s+"({Q}*?)"\s+"({Q}*?)")re"
                R"re(\s+(?:"({Q}*?)"|(\S+)){E})re");
    return pattern;
}

// One field of a script line: a word, or the text between double quotes.
struct TField
{
    QStringView Text;
    bool Quoted = false;
    // Whether the quoted text holds NSIS's escaped quote $\", which Unquoted turns back.
    bool Escaped = false;
};

using TFields = QVarLengthArray<TField, 12>;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Splits a line of the writer's own form into its fields, as makensis does: fields are
// separated by blanks; a quoted field ends at the first double quote that is not part of the
// escape $\" and must be followed by a blank or the line's end; an unquoted ';' or '#' field
// begins a comment. A scan, not a pattern, so that lines of any length are read; a line in any
// other form (a quote that a hand edit left inside a field, say) gives false, and the caller
// tries the general pattern.
bool SplitFields(QStringView line, TFields &fields)
{
    fields.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i == n)
            return true;
        if (line[i] == u'"') {
            const qsizetype begin = ++i;
            bool escaped = false;
            // The closing quote is searched for, many characters at a time; a quote that ends
            // the escape $\" does not close the field.
            i = line.indexOf(u'"', begin);
            while (i >= begin + 2 && line[i - 1] == u'\\' && line[i - 2] == u'$') {
                escaped = true;
                i = line.indexOf(u'"', i + 1);
            }
            if (i < 0)
                return false;
            if (i + 1 < n && !IsBlank(line[i + 1]))
                return false;
            fields.append({line.sliced(begin, i - begin), true, escaped});
            ++i;
        } else {
            if (line[i] == u';' || line[i] == u'#')
                return true;
            const qsizetype begin = i;
            while (i < n && !IsBlank(line[i]))
                ++i;
            fields.append({line.sliced(begin, i - begin), false});
        }
    }
}

bool IsQuoted(const TFields &fields, qsizetype index)
{
    return index < fields.size() && fields[index].Quoted;
}

bool IsWord(const TFields &fields, qsizetype index, QStringView word)
{
    return index < fields.size() && !fields[index].Quoted && fields[index].Text == word;
}

bool IsNumber(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A bare value loses one double quote at either end, as a quoted one does.
QString BareValue(QString value)
{
    if (value.startsWith(u'"'))
        value.remove(0, 1);
    if (value.endsWith(u'"'))
        value.chop(1);
    return value;
}

} // namespace

TNSISInterpreter::TNSISInterpreter()
    : m_text(QString())
{}

void TNSISInterpreter::LoadScript(const QString &fileName)
{
    SetScript({});
    m_text = TAnnotatedText(ReadScriptText(fileName).Text);
    m_linesStale = true;
}

void TNSISInterpreter::SetScript(const QStringList &lines)
{
    m_lines = lines;
    m_linesStale = false;
    m_text = TAnnotatedText(ScriptTextForm(m_lines));
}

const QStringList &TNSISInterpreter::Lines() const
{
    if (m_linesStale) {
        m_lines = SplitScriptLines(m_text.Text());
        m_linesStale = false;
    }
    return m_lines;
}

QString TNSISInterpreter::TakeText()
{
    m_lines = QStringList();
    m_linesStale = false;
    QString text = m_text.TakeText();
    m_text = TAnnotatedText(QString());
    return text;
}

std::optional<TSectionSpan> TNSISInterpreter::FindSection(const QString &section) const
{
    return m_text.Locate(section);
}

bool TNSISInterpreter::IsProperlyAnnotated() const
{
    return m_text.IsAnnotated();
}

template<typename Function>
void TNSISInterpreter::ForEachLine(const QString &section, Function lineFunction) const
{
    const std::optional<TSectionSpan> span = FindSection(section);
    if (!span)
        return;
    const QStringView text =
        QStringView(m_text.Text()).sliced(span->Start, span->End - span->Start);
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            if (i > begin)
                lineFunction(text.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
}

TNameValueList TNSISInterpreter::ReadVariables() const
{
    TNameValueList variables;
    TFields fields;
    ForEachLine(Section::DefinitionsVariables, [&](QStringView line) {
        if (SplitFields(line, fields) && IsWord(fields, 0, u"!define") && fields.size() >= 3 &&
            !fields[1].Quoted && IsQuoted(fields, 2)) {
            variables.Append(fields[1].Text + u'=' + ScriptLines::Unquoted(fields[2].Text));
            return;
        }
        const QRegularExpressionMatch match = DefinePattern().match(line);
        if (match.hasMatch())
            variables.Append(match.captured(1) + u'=' +
                             ScriptLines::Unquoted(match.capturedView(2)));
    });
    // Scripts from before the setup options name their languages only in the language
    // section, where an author may have added some by hand.
    if (variables.IndexOfName(Key::SETUP_LANGUAGES) < 0) {
        const QString languages = SetupOption::LanguagesValue(ReadLanguageLines());
        if (!languages.isEmpty())
            variables.Append(Key::SETUP_LANGUAGES + u'=' + languages);
    }
    return variables;
}

QStringList TNSISInterpreter::ReadLanguageLines() const
{
    QStringList languages;
    TFields fields;
    ForEachLine(Section::Languages, [&](QStringView line) {
        if (SplitFields(line, fields) && IsWord(fields, 0, u"!insertmacro") && fields.size() >= 3 &&
            IsWord(fields, 1, u"MUI_LANGUAGE"))
            languages << ScriptLines::Unquoted(fields[2].Text);
    });
    return languages;
}

TInstallFiles TNSISInterpreter::ReadInstallFiles() const
{
    TInstallFiles files;
    const QLatin1StringView option("/oname=");
    TFields fields;
    // Many files share a folder: they share its text as well, which a large project feels. A
    // folder is looked up by its text in the line, so that only a new one makes a string.
    QSet<QString> folders;
    ForEachLine(Section::MainFiles, [&](QStringView line) {
        QStringView installed, source;
        bool escaped = false, sourceEscaped = true;
        const bool split = SplitFields(line, fields);
        if (split && IsWord(fields, 0, u"File") && IsQuoted(fields, 1) && IsQuoted(fields, 2) &&
            fields[1].Text.startsWith(option) && fields[1].Text.size() > option.size() &&
            !fields[2].Text.isEmpty()) {
            installed = fields[1].Text.sliced(option.size());
            escaped = fields[1].Escaped;
            source = fields[2].Text;
            sourceEscaped = fields[2].Escaped;
        } else if (split && !IsWord(fields, 0, u"File")) {
            // The other lines of the section (the in-use checks, say): the pattern, made for
            // File lines that a hand edit left in another form, cannot match them.
            return;
        } else if (const QRegularExpressionMatch match = FilePattern().match(line);
                   match.hasMatch()) {
            installed = match.capturedView(1);
            escaped = installed.contains(u"$\\\"");
            source = match.capturedView(2);
        } else {
            return;
        }
        auto file = std::make_shared<TInstallFile>();
        file->SourceFile = sourceEscaped ? ScriptLines::Unquoted(source) : source.toString();
        const QString unquoted = escaped ? ScriptLines::Unquoted(installed) : QString();
        const QStringView folder = DirectoryPartView(escaped ? QStringView(unquoted) : installed);
        const QString lookup = QString::fromRawData(folder.data(), folder.size());
        auto known = folders.constFind(lookup);
        if (known == folders.cend())
            known = folders.insert(folder.toString());
        file->InstallDir = *known;
        files.Add(std::move(file));
    });
    return files;
}

TStepInstallData TNSISInterpreter::ReadShortcuts() const
{
    TStepInstallData record{StepId::SHORTCUTS, {}};
    TFields fields;
    // The choice of the block a shortcut stands in; a shortcut outside one is always made.
    QString choice;
    ForEachLine(Section::MainShortcuts, [&](QStringView line) {
        if (SplitFields(line, fields) && IsWord(fields, 0, u"!insertmacro")) {
            if (IsWord(fields, 1, u"KELDO_SHORTCUT_IF") && fields.size() == 4 &&
                !fields[2].Quoted && IsNumber(fields[2].Text) &&
                (IsWord(fields, 3, ShortcutChoice::Ticked) ||
                 IsWord(fields, 3, ShortcutChoice::Unticked)))
                choice = fields[3].Text.toString();
            else if (IsWord(fields, 1, u"KELDO_SHORTCUT_END_IF"))
                choice.clear();
            return;
        }
        QStringView link, target, parameters, comment;
        const auto oneCharacter = [&](qsizetype index) {
            return IsQuoted(fields, index) && fields[index].Text.size() <= 1;
        };
        if (SplitFields(line, fields) && IsWord(fields, 0, u"CreateShortcut") &&
            IsQuoted(fields, 1) && !fields[1].Text.isEmpty() && IsQuoted(fields, 2) &&
            IsQuoted(fields, 3) && IsQuoted(fields, 4) && fields.size() > 5 && !fields[5].Quoted &&
            IsNumber(fields[5].Text) && oneCharacter(6) && oneCharacter(7) && IsQuoted(fields, 8)) {
            link = fields[1].Text;
            target = fields[2].Text;
            parameters = fields[3].Text;
            comment = fields[8].Text;
        } else if (const QRegularExpressionMatch match = ShortcutPattern().match(line);
                   match.hasMatch()) {
            link = match.capturedView(1);
            target = match.capturedView(2);
            parameters = match.capturedView(3);
            comment = match.capturedView(4);
        } else {
            return;
        }
        const QString linkFile = ScriptLines::Unquoted(link);
        auto shortcut = std::make_shared<TNameValueList>();
        shortcut->Append(Key::FILE + u'=' + ScriptLines::Unquoted(target));
        shortcut->Append(Key::PATH + u'=' + DirectoryPart(linkFile));
        shortcut->Append(Key::NAME + u'=' + WithoutExtension(FileNamePart(linkFile)));
        shortcut->Append(Key::PARAMETERS + u'=' + ScriptLines::Unquoted(parameters));
        shortcut->Append(Key::COMMENT + u'=' + ScriptLines::Unquoted(comment));
        if (!choice.isEmpty())
            shortcut->Append(Key::CHOICE + u'=' + choice);
        record.ListData << std::move(shortcut);
    });
    return record;
}

TStepInstallData TNSISInterpreter::ReadRegistryEntries() const
{
    TStepInstallData record{StepId::REGISTRY, {}};
    TFields fields;
    const QLatin1StringView command = ScriptLines::RegistryCommand;
    ForEachLine(Section::MainRegistryCustom, [&](QStringView line) {
        QString type, root, key, name, value;
        const bool split = SplitFields(line, fields);
        const qsizetype at = IsWord(fields, 1, u"/REGEDIT5") ? 2 : 1;
        if (split && fields.size() > 0 && !fields[0].Quoted && fields[0].Text.startsWith(command) &&
            fields[0].Text.size() > command.size() && fields.size() > at + 2 &&
            !fields[at].Quoted && IsQuoted(fields, at + 1) && IsQuoted(fields, at + 2)) {
            type = fields[0].Text.sliced(command.size()).toString();
            root = fields[at].Text.toString();
            key = ScriptLines::Unquoted(fields[at + 1].Text);
            name = ScriptLines::Unquoted(fields[at + 2].Text);
            // An older or hand-edited line may end without its value; the entry is kept with
            // an empty one rather than lost at the next save.
            if (fields.size() > at + 3)
                value = fields[at + 3].Quoted ? ScriptLines::Unquoted(fields[at + 3].Text)
                                              : BareValue(fields[at + 3].Text.toString());
        } else if (const QRegularExpressionMatch match = RegistryPattern().match(line);
                   match.hasMatch()) {
            type = match.captured(1);
            root = match.captured(3);
            key = ScriptLines::Unquoted(match.capturedView(4));
            name = ScriptLines::Unquoted(match.capturedView(5));
            value = match.capturedStart(6) >= 0 ? ScriptLines::Unquoted(match.capturedView(6))
                                                : BareValue(match.captured(7));
        } else {
            return;
        }
        auto entry = std::make_shared<TNameValueList>();
        entry->Append(Key::ROOT + u'=' + root);
        entry->Append(Key::KEY + u'=' + key);
        entry->Append(Key::NAME + u'=' + name);

        // Any other type word (WriteRegBin, say) is kept as it stands, so that a hand-written
        // line survives the next save instead of vanishing from the script.
        QString dataType = ScriptLines::RegistryDataType(type), data = value;
        if (dataType == DataType::MultiString) {
            data = ScriptLines::MultiStringLines(value).join(u'\n');
        } else if (dataType == DataType::DWORD) {
            const bool on = value == u"0x00000001", off = value == u"0x00000000";
            if (on || off) {
                dataType = DataType::Boolean;
                data = on ? DataType::True : DataType::False;
            }
        }
        entry->Append(Key::DATATYPE + u'=' + dataType);
        entry->Append(Key::VALUE + u'=' + data);
        entry->Append(Key::NEW + u'=' + Flag::NO);
        record.ListData << std::move(entry);
    });
    return record;
}

TProject TNSISInterpreter::ReadProject() const
{
    return {ReadVariables(), {ReadShortcuts(), ReadRegistryEntries()}, ReadInstallFiles()};
}
