#pragma once

// Turns the snapshots of a test into a report: the comparison of the machine before and after
// the installation names what the setup made and where its uninstaller is; the comparison of
// the machine before the installation and after the uninstallation names what stayed.

#include "sandbox/PrefixSnapshot.h"
#include "sandbox/SetupTestReport.h"

#include <QSet>

#include <optional>

// The uninstaller an installation registered, and the folder to hand it with _?=.
struct TUninstallCommand
{
    QString EntryKey;      // the uninstall entry's key
    QString Program;       // Windows path of the uninstaller
    QString InstallFolder; // Windows path
};

class TReportBuilder
{
public:
    explicit TReportBuilder(TSetupTestReport &report)
        : m_report(report)
    {}

    // The changes of the installation. The prefix is where the shortcuts are read from, so
    // this runs before the uninstaller.
    bool AddInstallation(const QString &beforeFile, const QString &afterFile, const QString &prefix,
                         QString *error);
    // The uninstall entry the installation made; none when it made none or no uninstaller
    // can be told from it.
    const std::optional<TUninstallCommand> &Uninstaller() const { return m_uninstaller; }
    // What the state after the uninstallation still has of the installation, and what it
    // lacks of the state before.
    bool AddUninstallation(const QString &beforeFile, const QString &endFile, QString *error);
    // Sets the verdict and whether the test was clean, from the sections and the steps.
    void Conclude();

    // Whether wine changes the entry by itself, so that no setup is to be blamed for it: the
    // hardware keys wine refreshes at every start, an NSIS uninstaller's copy of itself in the
    // temporary folder (and its pending removal), the test's own folder.
    static bool IsWineChurn(const TPrefixEntry &entry);
    // The folder the test copies setups to inside the prefix.
    static QString TestFolder() { return QStringLiteral("C:\\keldo-test"); }

private:
    void AddInstalled(const TPrefixEntry &entry, const QString &prefix);
    void AddAssociations();
    void FindUninstaller();

    TSetupTestReport &m_report;
    std::optional<TUninstallCommand> m_uninstaller;
    // Compact keys of what the installation made, to tell its leftovers from the
    // uninstaller's own.
    QSet<size_t> m_installed;
    // The uninstall entries' values (key -> name -> data).
    QHash<QString, QHash<QString, QString>> m_entries;
    // ".ext" -> ProgID and ProgID -> open command, as the installation set them.
    QList<std::pair<TPrefixEntry, TPrefixEntry>> m_extensions; // before (maybe empty), after
    QHash<QString, QString> m_commands;
    qsizetype m_files = 0;
    qsizetype m_values = 0;
};
