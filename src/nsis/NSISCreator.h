#pragma once

#include "model/Project.h"
#include "nsis/NSISExecuter.h"

#include <QStringList>

// Turns the project into an annotated script and starts the compiler on it. It owns one script,
// its template: the base template at first, the loaded project's script after a load. Every
// generation rewrites the ten generated sections of that script and leaves the rest alone.
class TNSISCreator
{
public:
    // Reads the base template from the "nsislib" folder beside the executable. Throws
    // EFileError, naming the file and the reason, when it cannot be read.
    TNSISCreator();
    explicit TNSISCreator(const QString &baseTemplateFile);

    static QString BaseTemplateFile();

    void SetTemplate(const QStringList &lines);
    // The same from the template's text form, as a loaded script holds it. The generated
    // sections are emptied: the next generation fills them anew.
    void SetTemplateText(QString text);
    // The template's lines, split from its text when they are asked for: saving needs only
    // the text, and a large project's lines would double what the window keeps.
    const QStringList &Template() const;
    const QString &TemplateText() const { return m_text; }
    // Saved scripts begin with a byte-order mark exactly when the base template does.
    bool WritesByteOrderMark() const { return m_byteOrderMark; }

    // Rewrites the generated sections from the project and returns the script, which stays
    // owned by the writer and valid until the next Generate or SetTemplate. A step without a
    // record in the project counts as one without list data.
    const QStringList &Generate(const TProject &project);
    // The same, returning the script's text form: what a save writes.
    const QString &GenerateText(const TProject &project);

    // Whether any value of the project holds the marker text, which would end a section early at
    // the next generation and damage the script. The pages refuse such values; this is the
    // last guard before a script is written.
    static bool HoldsMarkerText(const TProject &project);

    // Starts a runner on a copy of the script as it is now and returns at once. The runner is
    // valid until its completion callback has run (for a stop request, say); it then deletes
    // itself.
    TNSISExecuter *Build(const QStringList &script, TNSISExecuter::TOutputCallback output,
                         TNSISExecuter::TCompletionCallback completion,
                         const QString &workingDirectory = {});

    static QStringList ReplaceSection(const QString &text, const QString &section,
                                      const QStringList &lines);

private:
    QString m_text;
    mutable QStringList m_template;
    mutable bool m_linesStale = false;
    bool m_byteOrderMark = false;
};
