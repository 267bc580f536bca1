#include "NSISInterpreter.h"

#include "ScriptLines.h"
#include "ScriptText.h"

#include <QRegularExpression>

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
    TScriptFile script = ReadScriptFile(fileName);
    m_lines = std::move(script.Lines);
    m_text = TAnnotatedText(std::move(script.Text));
}

void TNSISInterpreter::SetScript(const QStringList &lines)
{
    m_lines = lines;
    m_text = TAnnotatedText(ScriptTextForm(m_lines));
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
    ForEachLine(Section::DefinitionsVariables, [&](QStringView line) {
        const QRegularExpressionMatch match = DefinePattern().match(line);
        if (match.hasMatch())
            variables.Append(match.captured(1) + u'=' +
                             ScriptLines::Unquoted(match.capturedView(2)));
    });
    return variables;
}

TInstallFiles TNSISInterpreter::ReadInstallFiles() const
{
    TInstallFiles files;
    ForEachLine(Section::MainFiles, [&](QStringView line) {
        const QRegularExpressionMatch match = FilePattern().match(line);
        if (!match.hasMatch())
            return;
        auto file = std::make_shared<TInstallFile>();
        file->SourceFile = ScriptLines::Unquoted(match.capturedView(2));
        file->InstallDir = DirectoryPart(ScriptLines::Unquoted(match.capturedView(1)));
        files.Add(std::move(file));
    });
    return files;
}

TStepInstallData TNSISInterpreter::ReadShortcuts() const
{
    TStepInstallData record{StepId::SHORTCUTS, {}};
    ForEachLine(Section::MainShortcuts, [&](QStringView line) {
        const QRegularExpressionMatch match = ShortcutPattern().match(line);
        if (!match.hasMatch())
            return;
        const QString link = ScriptLines::Unquoted(match.capturedView(1));
        auto shortcut = std::make_shared<TNameValueList>();
        shortcut->Append(Key::FILE + u'=' + ScriptLines::Unquoted(match.capturedView(2)));
        shortcut->Append(Key::PATH + u'=' + DirectoryPart(link));
        shortcut->Append(Key::NAME + u'=' + WithoutExtension(FileNamePart(link)));
        shortcut->Append(Key::PARAMETERS + u'=' + ScriptLines::Unquoted(match.capturedView(3)));
        shortcut->Append(Key::COMMENT + u'=' + ScriptLines::Unquoted(match.capturedView(4)));
        record.ListData << std::move(shortcut);
    });
    return record;
}

TStepInstallData TNSISInterpreter::ReadRegistryEntries() const
{
    TStepInstallData record{StepId::REGISTRY, {}};
    ForEachLine(Section::MainRegistryCustom, [&](QStringView line) {
        const QRegularExpressionMatch match = RegistryPattern().match(line);
        if (!match.hasMatch())
            return;
        const QString type = match.captured(1);
        const QString value = match.capturedStart(6) >= 0
                                  ? ScriptLines::Unquoted(match.capturedView(6))
                                  : BareValue(match.captured(7));
        auto entry = std::make_shared<TNameValueList>();
        entry->Append(Key::ROOT + u'=' + match.captured(3));
        entry->Append(Key::KEY + u'=' + ScriptLines::Unquoted(match.capturedView(4)));
        entry->Append(Key::NAME + u'=' + ScriptLines::Unquoted(match.capturedView(5)));

        QString dataType = type, data = value;
        if (type == u"Str") {
            dataType = DataType::String;
        } else if (type == u"ExpandStr") {
            dataType = DataType::ExpandableString;
        } else if (type == u"MultiStr") {
            dataType = DataType::MultiString;
            data = ScriptLines::MultiStringLines(value).join(u'\n');
        } else if (type == u"DWORD") {
            const bool on = value == u"0x00000001", off = value == u"0x00000000";
            dataType = on || off ? DataType::Boolean : DataType::DWORD;
            if (on || off)
                data = on ? DataType::True : DataType::False;
        }
        // Any other type word (WriteRegBin, say) is kept as it stands, so that a hand-written
        // line survives the next save instead of vanishing from the script.
        entry->Append(Key::DATATYPE + u'=' + dataType);
        entry->Append(Key::VALUE + u'=' + data);
        entry->Append(Key::NEW + u'=' + Flag::NO);
        record.ListData << std::move(entry);
    });
    return record;
}
