#include "KeldoCreatorUtils.h"

#include <stdexcept>
#include <string>

QString InstalledPath(const TInstallFile &file)
{
    QString path = file.InstallDir;
    path.replace(QStringLiteral("%selected%"), QStringLiteral("$InstDir"), Qt::CaseInsensitive);
    if (!path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += u'\\';

    // The file name part ends the source path after its last separator; a colon counts too,
    // so that "C:tool.exe" gives "tool.exe" on any host.
    const QString &source = file.SourceFile;
    qsizetype cut = -1;
    for (const QChar separator : {u'\\', u'/', u':'})
        cut = std::max(cut, source.lastIndexOf(separator));
    return path + QStringView(source).mid(cut + 1);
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
    for (const TInstallFileRef &file : m_files) {
        if (InstalledPath(*file) == path)
            return file;
    }
    return nullptr;
}
