#pragma once

// Helpers shared by the tests: fixture files on disk, the real makensis, section contents.

#include "model/KeldoCreatorUtils.h"
#include "nsis/AnnotatedScript.h"
#include "nsis/ScriptText.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace TestSupport {

// Points PATH at one folder for the lifetime of the object.
class TPathOverride
{
public:
    explicit TPathOverride(const QString &path)
        : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~TPathOverride() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

inline QString MakeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An executable "makensis" in the folder, with the given body (a shell script, say), for the
// runs the real compiler cannot show: one that is killed, hangs or cannot start. Returns its
// path; point PATH at the folder to have it found.
inline QString MakeFakeCompiler(const QString &folder, const QByteArray &body)
{
    const QString path = MakeFile(folder + QStringLiteral("/makensis"), body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A Windows icon file with one 16×16 image of the given colour, which makensis takes.
inline QByteArray IconFileBytes(quint32 colour = 0xFF2C559A)
{
    QByteArray image;
    QDataStream out(&image, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(16) << qint32(32) << quint16(1) << quint16(32) << quint32(0)
        << quint32(16 * 16 * 4 + 16 * 4) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int i = 0; i < 16 * 16; ++i)
        out << colour;
    for (int i = 0; i < 16 * 4; ++i)
        out << quint8(0);
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::LittleEndian);
    head << quint16(0) << quint16(1) << quint16(1) << quint8(16) << quint8(16) << quint8(0)
         << quint8(0) << quint16(1) << quint16(32) << quint32(image.size()) << quint32(22);
    return file + image;
}

struct TCompileResult
{
    int ExitCode = -1;
    QString Output;
};

// Compiles a script file with the real makensis, warnings counted as errors unless allowed.
// Options such as -V4 (which lists every command as makensis takes it) go before the script.
inline TCompileResult Compile(const QString &script, const QString &workDir,
                              bool allowWarnings = false, const QStringList &options = {})
{
    TCompileResult result;
    const QString makensis = QStandardPaths::findExecutable(QStringLiteral("makensis"));
    if (makensis.isEmpty()) {
        result.Output = QStringLiteral("makensis is not on PATH (install the nsis package)");
        return result;
    }
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = options.contains(QStringLiteral("-V4"))
                                ? options
                                : QStringList{QStringLiteral("-V3")} + options;
    arguments << script;
    if (!allowWarnings)
        arguments.prepend(QStringLiteral("-WX"));
    process.start(makensis, arguments);
    if (!process.waitForFinished(300000)) {
        result.Output = QStringLiteral("makensis did not finish: ") + process.errorString();
        return result;
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromUtf8(process.readAll());
    return result;
}

// The lines of a section as the writer wrote them; empty when the section is missing.
inline QStringList SectionLines(const QStringList &script, const QString &section)
{
    const QString text = ScriptTextForm(script);
    const std::optional<TSectionSpan> span = LocateSection(text, section);
    if (!span)
        return {};
    QStringList lines = SplitScriptLines(text.mid(span->Start, span->End - span->Start));
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst(); // the rest of the start-marker line
    return lines;
}

inline TNameValueListRef Entry(const QStringList &lines)
{
    return std::make_shared<TNameValueList>(lines);
}

inline TInstallFileRef File(const QString &source, const QString &installDir)
{
    return std::make_shared<TInstallFile>(TInstallFile{source, installDir});
}

} // namespace TestSupport
