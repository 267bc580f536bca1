#pragma once

// The project model: the data every step hands over and the list of files to install.

#include "model/NameValueList.h"
#include "model/ProjectVocabulary.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The lists of list data are shared: a step, a record in transit and an entry editor may all
// hold the same list, and it lives as long as one of them does.
using TNameValueListRef = std::shared_ptr<TNameValueList>;
using AInstallData = QList<TNameValueListRef>;

// One step's hand-over of its entries.
struct TStepInstallData
{
    QString StepName;
    AInstallData ListData;
};
using AStepInstallData = QList<TStepInstallData>;

// A file to take into the installer and the directory on the target machine it goes to.
struct TInstallFile
{
    QString SourceFile; // native path on the author's machine
    QString InstallDir; // NSIS path text, such as $INSTDIR\Data
};
using TInstallFileRef = std::shared_ptr<TInstallFile>;

// Path parts as the script format understands them: a backslash, a slash and a colon all end
// a folder, on every host. The file name part is the text after the last of them.
QStringView FileNamePart(QStringView path);
// The text up to and including the last separator, less one trailing backslash or slash; a
// drive such as C: keeps its colon.
QString DirectoryPart(QStringView path);
// The same as a view into the path.
QStringView DirectoryPartView(QStringView path);
// A name without its extension, the text from its last dot on; a leading dot starts none.
QStringView WithoutExtension(QStringView name);

// The longest leading folder, ending at a slash or backslash, that every path starts with;
// empty when they share none.
QString SharedFolder(const QStringList &paths);

// The path the file gets on the target machine, in NSIS terms: a "$" of the file's name is
// written "$$". It is the link between a file and the shortcuts that start it.
QString InstalledPath(const TInstallFile &file);

// An ordered list of shared install-file records. Several lists may refer to one record, and a
// change through one is seen through all.
class TInstallFiles
{
public:
    qsizetype Add(TInstallFileRef file);
    const TInstallFileRef &Items(qsizetype index) const;
    qsizetype Count() const { return m_files.size(); }
    void Delete(qsizetype index);
    void Assign(const TInstallFiles &other) { m_files = other.m_files; }
    // The first record whose installed path equals the path exactly, with regard to case.
    TInstallFileRef FindByInstalledPath(const QString &path) const;
    // The same for many paths at once: each path that a record has, with its first record.
    // Only records whose file name ends one of the paths have their installed path worked
    // out, so a few paths over a large list cost little more than a pass over the names.
    QHash<QString, TInstallFileRef> FindByInstalledPaths(const QStringList &paths) const;

    auto begin() const { return m_files.cbegin(); }
    auto end() const { return m_files.cend(); }

private:
    void CheckIndex(qsizetype index) const;

    QList<TInstallFileRef> m_files;
};
