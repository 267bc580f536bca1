#include "model/InstallFileChecks.h"

#include "model/TargetPaths.h"

#include <QCoreApplication>
#include <QFileInfo>

// The translation context of these texts: the Files page, which shows them.
class files
{
    Q_DECLARE_TR_FUNCTIONS(files)
};

namespace {

// A value as a message can quote it: one line, and not so long that it pushes the page wider.
QString Quotable(const QString &value)
{
    constexpr qsizetype Half = 30;
    QString text =
        value.size() > 2 * Half + 1 ? value.first(Half) + QChar(0x2026) + value.last(Half) : value;
    for (QChar &c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

namespace InstallFileCheck {

QString FolderProblem(const QString &folder, const ValueCheck::TContext &context)
{
    QString problem = ValueCheck::TargetFolderProblem(folder, context.Names);
    if (problem.isEmpty() && TargetPath::CurrentUserOnly(context.Definitions))
        problem = TargetPath::CurrentUserFolderProblem(folder);
    return problem;
}

TFolderChecks::TFolder &TFolderChecks::Folder(const QString &folder)
{
    auto found = m_folders.find(folder);
    if (found == m_folders.end())
        found = m_folders.insert(folder, {FolderProblem(folder, m_context)});
    return *found;
}

QString TFolderChecks::LengthProblem(const TInstallFile &file, TFolder &folder, QStringView name)
{
    if (name.isEmpty())
        name = FileNamePart(file.SourceFile);
    // A definition in the name makes it another length; such names are rare.
    if (!name.contains(u'{')) {
        if (folder.Length < 0)
            folder.Length =
                TargetPath::Expanded(file.InstallDir, m_context.Definitions).value(0).size();
        if (folder.Length + 1 + name.size() <= TargetPath::MaxLength)
            return {};
    }
    return TargetPath::LengthProblem(InstalledPath(file), m_context.Definitions,
                                     TargetPath::EPathKind::InstalledFile);
}

QString SourceNameProblem(const QString &source, const TFullPath &fullPath,
                          const ValueCheck::TScriptNames &names, QStringView &installedName)
{
    // The name as the author's system has it: a backslash separates folders only on Windows.
#ifdef Q_OS_WIN
    QStringView name = FileNamePart(source);
    const bool read = source.contains(u'$');
#else
    QStringView name = QStringView(source).sliced(source.lastIndexOf(u'/') + 1);
    const bool read = source.contains(u'$') || source.contains(u'\\');
#endif
    // Only the few paths that makensis reads itself are looked up on the disk.
    const bool asWritten = read && QFileInfo::exists(fullPath(source));
    if (asWritten) {
        if (const QString problem = ValueCheck::LocalFileProblem(source); !problem.isEmpty())
            return files::tr("the source file \"%1\" cannot be used. %2")
                .arg(Quotable(source), problem);
    } else if (read) {
        if (const QStringList unknown = ValueCheck::UnknownDefinitions(source, names);
            !unknown.isEmpty())
            return files::tr("the source file \"%1\" refers to \"${%2}\", which this project "
                             "does not define.")
                .arg(Quotable(source), Quotable(unknown.first()));
        name = name.sliced(name.lastIndexOf(u'\\') + 1);
    }
    if (const QString problem = ValueCheck::WindowsNameProblem(name); !problem.isEmpty())
        return files::tr("the file name \"%1\" cannot be installed on Windows. %2")
            .arg(Quotable(name.toString()), problem);
    // Holding no separator, it is what the installed path ends in.
    installedName = name;
    return {};
}

void ForEachFilesProblem(const TInstallFiles &files, const ValueCheck::TContext &context,
                         const TFullPath &fullPath,
                         const std::function<void(qsizetype, const QString &)> &found)
{
    TFolderChecks folders(context);
    // Rows follow each other by folder: the folder of the row before is taken without a
    // look-up. Only a look-up adds to the table, and the next one follows a change of folder.
    QString previousDir;
    TFolderChecks::TFolder *previous = nullptr;
    for (qsizetype i = 0; i < files.Count(); ++i) {
        const TInstallFile &file = *files.Items(i);
        QString text;
        QStringView name;
        if (!previous || file.InstallDir != previousDir) {
            previousDir = file.InstallDir;
            previous = &folders.Folder(previousDir);
        }
        TFolderChecks::TFolder &folder = *previous;
        if (!folder.Problem.isEmpty()) {
            text = files::tr("Row %1, %2: the installation directory \"%3\" cannot be used. %4")
                       .arg(i + 1)
                       .arg(Quotable(FileNamePart(file.SourceFile).toString()),
                            Quotable(file.InstallDir), folder.Problem);
        } else if (const QString source = ValueCheck::SourcePathProblem(file.SourceFile);
                   !source.isEmpty()) {
            text = files::tr("Row %1: the source file \"%2\" cannot be used. %3")
                       .arg(i + 1)
                       .arg(Quotable(file.SourceFile), source);
        } else if (const QString problem =
                       SourceNameProblem(file.SourceFile, fullPath, context.Names, name);
                   !problem.isEmpty()) {
            text = files::tr("Row %1: %2").arg(i + 1).arg(problem);
        } else if (const QString length = folders.LengthProblem(file, folder, name);
                   !length.isEmpty()) {
            text = files::tr("Row %1: %2").arg(i + 1).arg(length);
        }
        if (!text.isEmpty())
            found(i, text);
    }
}

TFilesProblem FindFilesProblem(const TInstallFiles &files, const ValueCheck::TContext &context,
                               const TFullPath &fullPath)
{
    TFilesProblem first;
    ForEachFilesProblem(files, context, fullPath, [&first](qsizetype row, const QString &text) {
        if (first.Row < 0) {
            first.Row = row;
            first.Text = text;
        }
        ++first.Count;
    });
    return first;
}

} // namespace InstallFileCheck
