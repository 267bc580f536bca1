<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TNSISExecuter</name>
    <message>
        <source>Starting creation with NSIS</source>
        <translation>Erstellung mit NSIS wird gestartet</translation>
    </message>
    <message>
        <source>Found "makensis.exe" at: %1</source>
        <translation>"makensis.exe" gefunden unter: %1</translation>
    </message>
    <message>
        <source>The NSIS compiler makensis could not be found. Install NSIS (on Debian and Ubuntu the package "nsis") and make sure makensis is on the PATH, then try again.</source>
        <translation>Der NSIS-Compiler makensis wurde nicht gefunden. Installieren Sie NSIS (unter Debian und Ubuntu das Paket "nsis"), sorgen Sie dafür, dass makensis im PATH liegt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>The creation was cancelled.</source>
        <translation>Die Erstellung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The NSIS compiler "%1" could not be started: %2</source>
        <translation>Der NSIS-Compiler "%1" konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The NSIS compiler stopped unexpectedly.</source>
        <translation>Der NSIS-Compiler wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The NSIS compiler reported an error (exit status %1).</source>
        <translation>Der NSIS-Compiler hat einen Fehler gemeldet (Exit-Status %1).</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>Files</source>
        <comment>files.rstitle</comment>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>The path chosen by the user during installation.</source>
        <comment>files.rspvinstdir</comment>
        <translation>Der vom Benutzer während der Installation gewählte Pfad.</translation>
    </message>
    <message>
        <source>The Windows directory.</source>
        <comment>files.rspvwindir</comment>
        <translation>Das Windows-Verzeichnis.</translation>
    </message>
    <message>
        <source>The program folder in Start menu.</source>
        <comment>files.rspvsmprograms</comment>
        <translation>Der Programmordner im Startmenü.</translation>
    </message>
    <message>
        <source>The current user's desktop folder.</source>
        <comment>files.rspvdesktop</comment>
        <translation>Der Desktop-Ordner des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The curent user's profile folder.</source>
        <comment>files.rspvprofile</comment>
        <translation>Der Profilordner des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>"Send to" in Explorer context menu.</source>
        <comment>files.rspvsendto</comment>
        <translation>"Senden an" im Kontextmenü des Explorers.</translation>
    </message>
    <message>
        <source>The current user's recently used files.</source>
        <comment>files.rspvrecent</comment>
        <translation>Die zuletzt verwendeten Dateien des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The program files dir.</source>
        <comment>files.rspvprogramfiles</comment>
        <translation>Das Programme-Verzeichnis.</translation>
    </message>
    <message>
        <source>"Application Data" folder.</source>
        <comment>files.rspvappdata</comment>
        <translation>Der Ordner "Anwendungsdaten".</translation>
    </message>
    <message>
        <source>The current user's favorites.</source>
        <comment>files.rspvfavorites</comment>
        <translation>Die Favoriten des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user's "Music" folder.</source>
        <comment>files.rspvmusic</comment>
        <translation>Der Ordner "Musik" des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user's "Pictures" folder.</source>
        <comment>files.rspvpictures</comment>
        <translation>Der Ordner "Bilder" des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user's "Videos" folder.</source>
        <comment>files.rspvvideos</comment>
        <translation>Der Ordner "Videos" des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The startup directory in Start menu.</source>
        <comment>files.rspvsmstartup</comment>
        <translation>Der Autostart-Ordner im Startmenü.</translation>
    </message>
    <message>
        <source>Please select which files to install and where. You can import individual files or a whole folder. In case of selecting a folder, all files in sub-directories will be imported as well and their directory structure will be kept for the installation.</source>
        <translation>Bitte wählen Sie aus, welche Dateien wohin installiert werden sollen. Sie können einzelne Dateien oder einen ganzen Ordner importieren. Bei einem Ordner werden auch alle Dateien in Unterordnern importiert, und ihre Ordnerstruktur bleibt bei der Installation erhalten.</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add folder structure...</source>
        <translation>Ordnerstruktur hinzufügen...</translation>
    </message>
    <message>
        <source>Shorten paths in list</source>
        <translation>Pfade in der Liste kürzen</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Looking for files...</source>
        <translation>Dateien werden gesucht...</translation>
    </message>
    <message>
        <source>Selected files will be installed to:</source>
        <translation>Ausgewählte Dateien werden installiert nach:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Select existing file</source>
        <translation>Vorhandene Datei auswählen</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message numerus="yes">
        <source>Looking for files... (%n found)</source>
        <translation>
            <numerusform>Dateien werden gesucht... (%n gefunden)</numerusform><numerusform>Dateien werden gesucht... (%n gefunden)</numerusform></translation>
    </message>
    <message>
        <source>Source file</source>
        <comment>files.rsifsourcefile</comment>
        <translation>Quelldatei</translation>
    </message>
    <message>
        <source>Installation directory</source>
        <comment>files.rsifinstalldir</comment>
        <translation>Installationsverzeichnis</translation>
    </message>
</context>
<context>
    <name>general</name>
    <message>
        <source>General</source>
        <comment>general.rstitle</comment>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Please enter some general information about your Setup. Those will be shown during the installation and also in the Software management dialogues of the OS.</source>
        <translation>Bitte geben Sie einige allgemeine Informationen zu Ihrem Setup ein. Diese werden während der Installation und in der Softwareverwaltung des Betriebssystems angezeigt.</translation>
    </message>
    <message>
        <source>Company name:</source>
        <translation>Firmenname:</translation>
    </message>
    <message>
        <source>Software name:</source>
        <translation>Softwarename:</translation>
    </message>
    <message>
        <source>Required. Used as folder, file and registry key name, so it must not contain any of \ / : * ? " &lt; &gt; |</source>
        <translation>Pflichtfeld. Wird als Ordner-, Datei- und Registrierungsschlüsselname verwendet und darf daher keines der Zeichen \ / : * ? " &lt; &gt; | enthalten</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Include additional information</source>
        <translation>Zusätzliche Informationen aufnehmen</translation>
    </message>
    <message>
        <source>Internet address:</source>
        <translation>Internetadresse:</translation>
    </message>
    <message>
        <source>Support URL:</source>
        <translation>Support-URL:</translation>
    </message>
    <message>
        <source>Update URL:</source>
        <translation>Update-URL:</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>KeldoCreator cannot start without its base template.</source>
        <translation>KeldoCreator kann ohne seine Basisvorlage nicht starten.</translation>
    </message>
</context>
<context>
    <name>mainform</name>
    <message>
        <source>The installation is being created...</source>
        <comment>mainform.rsinstallationbeingcreated</comment>
        <translation>Die Installation wird erstellt...</translation>
    </message>
    <message>
        <source>The installation has been created!</source>
        <comment>mainform.rsinstallationcreationdone</comment>
        <translation>Die Installation wurde erstellt!</translation>
    </message>
    <message>
        <source>The installation could not be created!</source>
        <comment>mainform.rsinstallationcreationfailed</comment>
        <translation>Die Installation konnte nicht erstellt werden!</translation>
    </message>
    <message>
        <source>Finished.</source>
        <comment>mainform.rsfinished</comment>
        <translation>Abgeschlossen.</translation>
    </message>
    <message>
        <source>Loading...</source>
        <comment>mainform.rsloading</comment>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>This software helps you to create and manage software installations for Windows easily.</source>
        <comment>mainform.rswelcometextfirstparagraph</comment>
        <translation>Diese Software hilft Ihnen, Softwareinstallationen für Windows einfach zu erstellen und zu verwalten.</translation>
    </message>
    <message>
        <source>It is generating slim and powerful installations based on NSIS.</source>
        <comment>mainform.rswelcometextsecondparagraph</comment>
        <translation>Sie erzeugt schlanke und leistungsfähige Installationen auf Basis von NSIS.</translation>
    </message>
    <message>
        <source>The selected NSIS file is not properly annotated!</source>
        <comment>mainform.rsnsisnotvaliderror</comment>
        <translation>Die ausgewählte NSIS-Datei ist nicht korrekt annotiert!</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschluss</translation>
    </message>
    <message>
        <source>Welcome to KeldoCreator!</source>
        <translation>Willkommen bei KeldoCreator!</translation>
    </message>
    <message>
        <source>Load project...</source>
        <translation>Projekt laden...</translation>
    </message>
    <message>
        <source>You can now generate the installation with the given information. It is recommended to also save the project as an annotated NSIS script that can be re-used and edited in KeldoCreator later.</source>
        <translation>Sie können die Installation jetzt mit den angegebenen Informationen erzeugen. Es wird empfohlen, das Projekt auch als annotiertes NSIS-Skript zu speichern, das später in KeldoCreator wiederverwendet und bearbeitet werden kann.</translation>
    </message>
    <message>
        <source>Generate Setup</source>
        <translation>Setup erzeugen</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>NSIS Scripts (*.nsi);;All files (*)</source>
        <translation>NSIS-Skripte (*.nsi);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Create Setup</source>
        <translation>Setup erstellen</translation>
    </message>
    <message>
        <source>Applications (*.exe)</source>
        <translation>Anwendungen (*.exe)</translation>
    </message>
    <message>
        <source>Load project</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Stop the build?</source>
        <translation>Erstellung abbrechen?</translation>
    </message>
    <message>
        <source>The installation is still being created. Stop the NSIS compiler and close KeldoCreator?</source>
        <translation>Die Installation wird noch erstellt. NSIS-Compiler anhalten und KeldoCreator schließen?</translation>
    </message>
</context>
<context>
    <name>optional_steps</name>
    <message>
        <source>Optional steps</source>
        <comment>optional_steps.rstitle</comment>
        <translation>Optionale Schritte</translation>
    </message>
    <message>
        <source>Please define which additional steps should be shown during the installation.</source>
        <translation>Bitte legen Sie fest, welche zusätzlichen Schritte während der Installation angezeigt werden sollen.</translation>
    </message>
    <message>
        <source>License agreement</source>
        <translation>Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Information text</source>
        <translation>Informationstext</translation>
    </message>
    <message>
        <source>Ask for user information</source>
        <translation>Benutzerinformationen abfragen</translation>
    </message>
    <message>
        <source>Select existing file</source>
        <translation>Vorhandene Datei auswählen</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
</context>
<context>
    <name>registry_entries</name>
    <message>
        <source>Registry entries</source>
        <comment>registry_entries.rstitle</comment>
        <translation>Registrierungseinträge</translation>
    </message>
    <message>
        <source>Define entries that should be added to the Windows Registry during installation. Default entries for generating uninstall entries in Windows based on your previous information can be enabled or disabled.</source>
        <translation>Legen Sie Einträge fest, die während der Installation in die Windows-Registrierung geschrieben werden. Standardeinträge, mit denen Windows die Software auf Grundlage Ihrer bisherigen Angaben deinstallieren kann, lassen sich ein- oder ausschalten.</translation>
    </message>
    <message>
        <source>New entry</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Generate default entries</source>
        <translation>Standardeinträge erzeugen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Root directory:</source>
        <translation>Stammschlüssel:</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Datentyp:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>scripttext</name>
    <message>
        <source>Unable to open file "%1": %2</source>
        <translation>Die Datei "%1" kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text (is it an ANSI or UTF-16 script? Save it as UTF-8 and try again)</source>
        <translation>die Datei ist kein UTF-8-Text (ist es ein ANSI- oder UTF-16-Skript? Speichern Sie sie als UTF-8 und versuchen Sie es erneut)</translation>
    </message>
    <message>
        <source>Unable to write file "%1": %2</source>
        <translation>Die Datei "%1" kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>select_install_files</name>
    <message>
        <source>Select installation files...</source>
        <translation>Installationsdateien auswählen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>shortcuts</name>
    <message>
        <source>Shortcuts</source>
        <comment>shortcuts.rstitle</comment>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>Define, which shortcuts should be created in Windows. For each of the files available in your installation, you can choose to create one. You can select the folder where to create it as well as the name and some other options.</source>
        <translation>Legen Sie fest, welche Verknüpfungen in Windows angelegt werden. Für jede Datei Ihrer Installation können Sie eine Verknüpfung anlegen und dabei den Ordner, den Namen und weitere Optionen wählen.</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Shorten paths in list</source>
        <translation>Pfade in der Liste kürzen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Shortcut file name:</source>
        <translation>Dateiname der Verknüpfung:</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>