#include "model/KeldoCreatorUtils.h"

#include <QSet>

#include <stdexcept>
#include <string>

namespace {

// One pass from the end: Qt 6.4 searches for a single character backwards as for a substring.
qsizetype LastSeparator(QStringView path)
{
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && path[cut] != u'\\' && path[cut] != u'/' && path[cut] != u':')
        --cut;
    return cut;
}

} // namespace

QStringView FileNamePart(QStringView path)
{
    return path.sliced(LastSeparator(path) + 1);
}

QString DirectoryPart(QStringView path)
{
    return DirectoryPartView(path).toString();
}

QStringView DirectoryPartView(QStringView path)
{
    QStringView folder = path.first(LastSeparator(path) + 1);
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QStringView WithoutExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.first(dot) : name;
}

QString SharedFolder(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    QStringView shared = paths.first();
    for (const QString &path : paths) {
        qsizetype same = 0;
        const qsizetype limit = std::min(shared.size(), path.size());
        while (same < limit && shared[same] == path[same])
            ++same;
        shared = shared.first(same);
        if (shared.isEmpty())
            return {};
    }
    const qsizetype cut = std::max(shared.lastIndexOf(u'/'), shared.lastIndexOf(u'\\'));
    return shared.first(cut + 1).toString();
}

QString InstalledPath(const TInstallFile &file)
{
    QString path = file.InstallDir;
    if (path.contains(u'%'))
        path.replace(QStringLiteral("%selected%"), QStringLiteral("$InstDir"), Qt::CaseInsensitive);
    if (!path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += u'\\';

    // The name comes from the author's file system, where "$" is an ordinary character; in the
    // installer it would begin a variable, so it is written "$$". "${NAME}" stays: a definition
    // written into a source path by hand names the file through the compiler. A "${" that no
    // "}" closes is no definition, and makensis takes it as it stands in the source path.
    const QStringView name = FileNamePart(file.SourceFile);
    if (!name.contains(u'$'))
        return path + name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        path += name[i];
        const bool definition =
            i + 1 < name.size() && name[i + 1] == u'{' && name.indexOf(u'}', i + 2) >= 0;
        if (name[i] == u'$' && !definition)
            path += u'$';
    }
    return path;
}

void TInstallFiles::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= m_files.size())
        throw std::out_of_range("install file index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(m_files.size() - 1));
}

qsizetype TInstallFiles::Add(TInstallFileRef file)
{
    m_files.append(std::move(file));
    return m_files.size() - 1;
}

const TInstallFileRef &TInstallFiles::Items(qsizetype index) const
{
    CheckIndex(index);
    return m_files.at(index);
}

void TInstallFiles::Delete(qsizetype index)
{
    CheckIndex(index);
    m_files.removeAt(index);
}

TInstallFileRef TInstallFiles::FindByInstalledPath(const QString &path) const
{
    return FindByInstalledPaths({path}).value(path);
}

QHash<QString, TInstallFileRef> TInstallFiles::FindByInstalledPaths(const QStringList &paths) const
{
    QHash<QString, TInstallFileRef> found;
    if (paths.isEmpty())
        return found;
    const QSet<QString> wanted(paths.cbegin(), paths.cend());
    // The names as they end the wanted paths; a "$" of a source name is written "$$" there,
    // so names with one are always worked out in full.
    QSet<QStringView> names;
    for (const QString &path : wanted)
        names.insert(FileNamePart(path));
    for (const TInstallFileRef &file : m_files) {
        const QStringView name = FileNamePart(file->SourceFile);
        if (!name.contains(u'$') && !names.contains(name))
            continue;
        const QString installed = InstalledPath(*file);
        if (wanted.contains(installed) && !found.contains(installed))
            found.insert(installed, file);
    }
    return found;
}
