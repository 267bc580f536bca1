#pragma once

// A script is held as a list of lines. On disk it is UTF-8 with CR LF after every line; a
// byte-order mark is skipped on reading and written only when the caller asks for it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A file could not be read or written. The message names the file and the system's reason and
// is meant to be shown to the user as it stands.
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

// Splits text into lines at CR LF, lone LF or lone CR. A line end at the very end of the text
// does not start a further, empty line. isTextForm, when given, tells whether the text already
// is the text form of those lines (CR LF after every line).
QStringList SplitScriptLines(QStringView text, bool *isTextForm = nullptr);

// Every line followed by CR LF, the last one included.
QString ScriptTextForm(const QStringList &lines);

struct TScriptFile
{
    QStringList Lines;
    QString Text; // the text form of Lines
    bool HasByteOrderMark = false;
};

// Reads a script or template. Throws EFileError when the file cannot be read or is not UTF-8
// text (writing back text decoded with substitutions would corrupt the user's file).
TScriptFile ReadScriptFile(const QString &fileName);
// The same without the lines, for a reader that takes what it needs from the text: a large
// script's lines are hundreds of thousands of strings.
struct TScriptText
{
    QString Text; // the text form
    bool HasByteOrderMark = false;
};
TScriptText ReadScriptText(const QString &fileName);

QByteArray EncodeScript(const QStringList &lines, bool withByteOrderMark);

// Replaces the file only once the whole text is written, so a failure leaves the old file
// intact. Throws EFileError with the reason.
void WriteScriptFile(const QString &fileName, const QStringList &lines, bool withByteOrderMark);
// The same for a script already in its text form.
void WriteScriptText(const QString &fileName, const QString &text, bool withByteOrderMark);
