#pragma once

// The annotated script: an NSIS script in which every generated passage stands between two
// comment lines that name it. The writer replaces such passages and the reader cuts them out,
// both by the one position rule below.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace Section {
inline const QString DefinitionsVariables = QStringLiteral("definitions:variables");
inline const QString DefinitionsUx = QStringLiteral("definitions:ux");
inline const QString MainPreamble = QStringLiteral("main:preamble");
inline const QString MainFiles = QStringLiteral("main:files");
inline const QString MainShortcuts = QStringLiteral("main:shortcuts");
inline const QString MainRegistryDefault = QStringLiteral("main:registry:default");
inline const QString MainRegistryCustom = QStringLiteral("main:registry:custom");
inline const QString MainUninstaller = QStringLiteral("main:uninstaller");
inline const QString MainEpilogue = QStringLiteral("main:epilogue");
inline const QString Dialogues = QStringLiteral("dialogues");
inline const QString Languages = QStringLiteral("languages");
inline const QString UninstallPreamble = QStringLiteral("uninstall:preamble");
inline const QString UninstallFiles = QStringLiteral("uninstall:files");
inline const QString UninstallRegistry = QStringLiteral("uninstall:registry");
inline const QString UninstallEpilogue = QStringLiteral("uninstall:epilogue");

// All fifteen, in the order the reader looks for them.
inline const QStringList All{
    DefinitionsVariables, DefinitionsUx,       MainPreamble,       MainFiles,
    MainShortcuts,        MainRegistryDefault, MainRegistryCustom, MainUninstaller,
    MainEpilogue,         Dialogues,           Languages,          UninstallPreamble,
    UninstallFiles,       UninstallRegistry,   UninstallEpilogue};

// The ten the writer fills; the other five hold the template's (or the user's) own text.
inline const QStringList Generated{
    DefinitionsVariables, DefinitionsUx, MainFiles, MainShortcuts,  MainRegistryDefault,
    MainRegistryCustom,   Dialogues,     Languages, UninstallFiles, UninstallRegistry};
} // namespace Section

QString StartMarker(const QString &section);
QString EndMarker(const QString &section);

// Where a section's content lies in a script's text form: from the first character after the
// start marker text up to, not including, the ';' that opens the end-marker line.
struct TSectionSpan
{
    qsizetype Start = 0;
    qsizetype End = 0;
};

// Only the first occurrence of each marker text counts. A section is missing when either
// marker is absent, when no ';' stands before the end marker or before the start marker, or
// when that ';' comes before the start marker's end (markers reversed or on one line): such a
// section can be neither read nor replaced without growing at every save.
std::optional<TSectionSpan> LocateSection(QStringView text, const QString &section);

// True when every one of the fifteen sections can be located and no section's content holds a
// marker text.
bool IsAnnotated(QStringView text);

// Replaces the content of a section by the given lines: the start-marker line then ends right
// after its marker text, the lines follow, and the end-marker line keeps its ';' and what
// stands between it and the marker text. A missing section leaves the text as it is. Returns
// the new script as lines.
QStringList ReplaceSection(const QString &text, const QString &section, const QStringList &lines);

// A script's text form with the positions of every marker occurrence, so that locating and
// replacing sections in a large script does not search the whole text again each time.
// Locating and replacing give exactly what the free functions above give.
class TAnnotatedText
{
public:
    explicit TAnnotatedText(QString text);

    const QString &Text() const { return m_text; }
    QString TakeText() { return std::exchange(m_text, QString()); }
    std::optional<TSectionSpan> Locate(const QString &section) const;
    bool IsAnnotated() const;
    // Returns false, changing nothing, when the section is missing.
    bool Replace(const QString &section, const QStringList &lines);

private:
    void IndexMarkers(qsizetype from, qsizetype to);

    QString m_text;
    // Ascending positions of every occurrence of each marker text: the start marker of the
    // section with index i in Section::All at 2 i, its end marker at 2 i + 1.
    std::array<QList<qsizetype>, 30> m_positions;
};
