#pragma once

#include "model/Project.h"
#include "nsis/AnnotatedScript.h"

#include <QStringList>

#include <optional>

// Takes the wizard's data back out of an annotated script: the definitions, the install files,
// the shortcuts and the registry entries. It does not interpret NSIS; it recognises, line by
// line, the lines the writer produces in four sections and skips every other line.
class TNSISInterpreter
{
public:
    TNSISInterpreter();

    // Replaces the held script by the file's lines. Throws EFileError, naming the file and the
    // reason, when it cannot be read; the reader then holds no script.
    void LoadScript(const QString &fileName);
    // Replaces the held script by these lines, as if read from a file.
    void SetScript(const QStringList &lines);
    // The lines are split from the text when they are asked for: reading the records needs
    // only the text.
    const QStringList &Lines() const;
    // Hands over the script's text form and holds no script any more: a loaded project's
    // script is kept once, by whoever takes it.
    QString TakeText();

    bool IsProperlyAnnotated() const;
    TInstallFiles ReadInstallFiles() const;
    TStepInstallData ReadShortcuts() const;
    TStepInstallData ReadRegistryEntries() const;
    TNameValueList ReadVariables() const;
    // All of the above as one project record.
    TProject ReadProject() const;
    // The languages the language section's MUI_LANGUAGE lines name, in their order.
    QStringList ReadLanguageLines() const;

    std::optional<TSectionSpan> FindSection(const QString &section) const;

private:
    // Calls lineFunction for every line of the section's text; nothing for a missing section.
    template<typename Function>
    void ForEachLine(const QString &section, Function lineFunction) const;

    mutable QStringList m_lines;
    mutable bool m_linesStale = false;
    TAnnotatedText m_text;
};
