<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SetupOptions</name>
    <message>
        <source>Enter the extension, such as &quot;.abc&quot;.</source>
        <translation>Geben Sie die Erweiterung ein, zum Beispiel &quot;.abc&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no file extension: a dot followed by up to 32 letters, digits, &quot;_&quot; or &quot;-&quot;, such as &quot;.abc&quot;.</source>
        <translation>&quot;%1&quot; ist keine Dateierweiterung: ein Punkt, gefolgt von bis zu 32 Buchstaben, Ziffern, &quot;_&quot; oder &quot;-&quot;, zum Beispiel &quot;.abc&quot;.</translation>
    </message>
    <message>
        <source>Windows itself opens &quot;%1&quot; files; choose another extension.</source>
        <translation>Windows öffnet &quot;%1&quot;-Dateien selbst; wählen Sie eine andere Erweiterung.</translation>
    </message>
    <message>
        <source>There is no file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an icon file (.ico).</source>
        <translation>&quot;%1&quot; ist keine Symboldatei (.ico).</translation>
    </message>
</context>
<context>
    <name>TNSISExecuter</name>
    <message>
        <source>Starting creation with NSIS</source>
        <translation>Erstellung mit NSIS wird gestartet</translation>
    </message>
    <message>
        <source>Found &quot;%1&quot; at: %2</source>
        <translation>&quot;%1&quot; gefunden unter: %2</translation>
    </message>
    <message>
        <source>The NSIS compiler makensis could not be found. Install NSIS (on Debian and Ubuntu the package &quot;nsis&quot;) and make sure makensis is on the PATH, then try again.</source>
        <translation>Der NSIS-Compiler makensis wurde nicht gefunden. Installieren Sie NSIS (unter Debian und Ubuntu das Paket &quot;nsis&quot;), sorgen Sie dafür, dass makensis im PATH liegt, und versuchen Sie es erneut.</translation>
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
        <source>The NSIS compiler &quot;%1&quot; could not be started: %2</source>
        <translation>Der NSIS-Compiler &quot;%1&quot; konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The NSIS compiler stopped unexpectedly.</source>
        <translation>Der NSIS-Compiler wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The NSIS compiler reported an error (exit status %1).</source>
        <translation>Der NSIS-Compiler hat einen Fehler gemeldet (Exit-Status %1).</translation>
    </message>
    <message>
        <source>The incomplete setup file &quot;%1&quot; was removed.</source>
        <translation>Die unvollständige Setup-Datei &quot;%1&quot; wurde entfernt.</translation>
    </message>
    <message>
        <source>The incomplete setup file &quot;%1&quot; could not be removed.</source>
        <translation>Die unvollständige Setup-Datei &quot;%1&quot; konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The NSIS compiler makensis.exe could not be found. Install NSIS from https://nsis.sourceforge.io (or put makensis.exe on the PATH), then try again.</source>
        <translation>Der NSIS-Compiler makensis.exe wurde nicht gefunden. Installieren Sie NSIS von https://nsis.sourceforge.io (oder legen Sie makensis.exe in den PATH) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The NSIS compiler makensis could not be found.</source>
        <translation>Der NSIS-Compiler makensis wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>buildoutput</name>
    <message>
        <source>Open &amp;folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Run setup</source>
        <translation>Setup &amp;ausführen</translation>
    </message>
    <message>
        <source>Setup program: %1</source>
        <translation>Setup-Programm: %1</translation>
    </message>
    <message>
        <source>The setup program &quot;%1&quot; could not be started.</source>
        <translation>Das Setup-Programm &quot;%1&quot; konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Run setup</source>
        <translation>Setup ausführen</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder &quot;%1&quot;. Open the folder yourself to find the setup program &quot;%2&quot; there.</source>
        <translation>Es konnte kein Dateimanager gestartet werden, um den Ordner &quot;%1&quot; zu zeigen. Öffnen Sie den Ordner selbst; dort finden Sie das Setup-Programm &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&amp;Test setup</source>
        <translation>Setup &amp;testen</translation>
    </message>
    <message>
        <source>Testing a setup is available on Linux, in a throwaway wine prefix. On Windows it would need Windows Sandbox, which KeldoCreator does not use yet.</source>
        <translation>Ein Setup lässt sich unter Linux in einem Wegwerf-Wine-Präfix testen. Unter Windows wäre dafür die Windows-Sandbox nötig, die KeldoCreator noch nicht verwendet.</translation>
    </message>
    <message>
        <source>Installs the setup silently in a throwaway wine prefix, cut off from your files, uninstalls it again and reports what both did.</source>
        <translation>Installiert das Setup unbeaufsichtigt in einem Wegwerf-Wine-Präfix, abgeschottet von Ihren Dateien, deinstalliert es wieder und berichtet, was beides bewirkt hat.</translation>
    </message>
    <message>
        <source>Preparing a throwaway wine prefix for the setup...</source>
        <translation>Ein Wegwerf-Wine-Präfix für das Setup wird vorbereitet...</translation>
    </message>
    <message>
        <source>The setup runs in a throwaway wine prefix, cut off from your files: %1. It stays until KeldoCreator closes.</source>
        <translation>Das Setup läuft in einem Wegwerf-Wine-Präfix, abgeschottet von Ihren Dateien: %1. Das Präfix bleibt bestehen, bis KeldoCreator geschlossen wird.</translation>
    </message>
    <message>
        <source>The setup program &quot;%1&quot; could not be started. %2</source>
        <translation>Das Setup-Programm &quot;%1&quot; konnte nicht gestartet werden. %2</translation>
    </message>
</context>
<context>
    <name>command_line</name>
    <message>
        <source>Builds the setup of the saved project without a window. The compiler&apos;s output goes to standard output, problems to standard error.</source>
        <translation>Erstellt das Setup des gespeicherten Projekts ohne Fenster. Die Ausgabe des Compilers geht auf die Standardausgabe, Probleme auf die Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>project.nsi</source>
        <translation>projekt.nsi</translation>
    </message>
    <message>
        <source>Checks the saved project as the wizard&apos;s pages do and lists every problem, without building.</source>
        <translation>Prüft das gespeicherte Projekt wie die Seiten des Assistenten und nennt jedes Problem, ohne zu erstellen.</translation>
    </message>
    <message>
        <source>With --build: the setup file to write. By default &quot;&lt;software name&gt;_setup.exe&quot; beside the project.</source>
        <translation>Mit --build: die zu schreibende Setup-Datei. Standardmäßig &quot;&lt;Softwarename&gt;_setup.exe&quot; neben dem Projekt.</translation>
    </message>
    <message>
        <source>setup.exe</source>
        <translation>setup.exe</translation>
    </message>
    <message>
        <source>The language of the program&apos;s texts, such as &quot;de&quot;; by default the one LANG names.</source>
        <translation>Die Sprache der Programmtexte, zum Beispiel &quot;de&quot;; standardmäßig die, die LANG nennt.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>sprache</translation>
    </message>
    <message>
        <source>--output is used with --build only.</source>
        <translation>--output gibt es nur zusammen mit --build.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Unerwartetes Argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>See keldocreator --help.</source>
        <translation>Siehe keldocreator --help.</translation>
    </message>
    <message>
        <source>--build and --check cannot be used together.</source>
        <translation>--build und --check können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; does not exist.</source>
        <translation>Das Projekt &quot;%1&quot; ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a project file.</source>
        <translation>&quot;%1&quot; ist ein Ordner, keine Projektdatei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a KeldoCreator project: the comment lines that mark its generated passages are missing or out of order.</source>
        <translation>&quot;%1&quot; ist kein KeldoCreator-Projekt: Die Kommentarzeilen, die seine erzeugten Abschnitte markieren, fehlen oder stehen in falscher Reihenfolge.</translation>
    </message>
    <message>
        <source>A value of the project holds the text &quot;%1&quot;, which marks the project&apos;s sections; remove it from that value.</source>
        <translation>Ein Wert des Projekts enthält den Text &quot;%1&quot;, der die Abschnitte des Projekts markiert; entfernen Sie ihn aus diesem Wert.</translation>
    </message>
    <message>
        <source>The wizard would refuse &quot;%1&quot; for the reasons above; mend them there. Nothing was built.</source>
        <translation>Der Assistent würde &quot;%1&quot; aus den oben genannten Gründen ablehnen; beheben Sie sie dort. Es wurde nichts erstellt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no problems; the project can be built.</source>
        <translation>&quot;%1&quot;: keine Probleme; das Projekt kann erstellt werden.</translation>
    </message>
    <message>
        <source>The NSIS compiler makensis was not found on the PATH. Install NSIS (on Debian and Ubuntu the package &quot;nsis&quot;), then try again.</source>
        <translation>Der NSIS-Compiler makensis wurde im PATH nicht gefunden. Installieren Sie NSIS (unter Debian und Ubuntu das Paket &quot;nsis&quot;) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The setup could not be built; the compiler&apos;s output above says why.</source>
        <translation>Das Setup konnte nicht erstellt werden; die Ausgabe des Compilers oben nennt den Grund.</translation>
    </message>
    <message>
        <source>Setup: %1, %2 bytes, SHA-256 %3</source>
        <translation>Setup: %1, %2 Bytes, SHA-256 %3</translation>
    </message>
    <message>
        <source>--sign-password-env needs a name.</source>
        <translation>--sign-password-env braucht einen Namen.</translation>
    </message>
    <message>
        <source>The project does not sign its setup, so it takes no password.</source>
        <translation>Das Projekt signiert sein Setup nicht und braucht daher kein Passwort.</translation>
    </message>
    <message>
        <source>The project&apos;s sign command takes no password from a variable.</source>
        <translation>Der Signierbefehl des Projekts nimmt kein Passwort aus einer Variablen.</translation>
    </message>
    <message>
        <source>With --build or --check: the environment variable that holds the signing password here, in place of the one the project names.</source>
        <translation>Mit --build oder --check: die Umgebungsvariable, die hier das Signierpasswort enthält, anstelle der im Projekt genannten.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>KeldoCreator describes a Windows setup in a wizard and builds it with NSIS.
Without options it opens the wizard. With --build or --check it works on a saved project without any window, as a build pipeline needs.

Exit codes: 0 built (or no problems, or tested clean), 1 wrong command line or unreadable file, 2 project refused, 3 makensis not found, 4 build failed, 5 the test found what the setup left behind or touched, 6 the setup could not be tested.</source>
        <translation>KeldoCreator beschreibt ein Windows-Setup in einem Assistenten und erstellt es mit NSIS.
Ohne Optionen öffnet es den Assistenten. Mit --build oder --check arbeitet es ohne Fenster an einem gespeicherten Projekt, wie es eine Build-Pipeline braucht.

Exit-Codes: 0 erstellt (oder keine Probleme, oder ohne Befund getestet), 1 falsche Befehlszeile oder unlesbare Datei, 2 Projekt abgelehnt, 3 makensis nicht gefunden, 4 Erstellung fehlgeschlagen, 5 der Test hat gefunden, was das Setup zurückgelassen oder angetastet hat, 6 das Setup konnte nicht getestet werden.</translation>
    </message>
    <message>
        <source>Tests a setup in a throwaway wine prefix: installs it silently, uninstalls it and reports what both did. Give the setup file, or use it with --build to test the setup just built.</source>
        <translation>Testet ein Setup in einem Wegwerf-Wine-Präfix: installiert es unbeaufsichtigt, deinstalliert es und berichtet, was beides bewirkt hat. Geben Sie die Setup-Datei an, oder verwenden Sie die Option mit --build, um das gerade erstellte Setup zu testen.</translation>
    </message>
    <message>
        <source>--test takes a setup file, or --build.</source>
        <translation>--test braucht eine Setup-Datei oder --build.</translation>
    </message>
    <message>
        <source>--test takes one setup file.</source>
        <translation>--test nimmt genau eine Setup-Datei.</translation>
    </message>
    <message>
        <source>The setup &quot;%1&quot; does not exist.</source>
        <translation>Das Setup &quot;%1&quot; ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Test step %1 of %2: %3</source>
        <translation>Testschritt %1 von %2: %3</translation>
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
        <source>The current user&apos;s desktop folder.</source>
        <comment>files.rspvdesktop</comment>
        <translation>Der Desktop-Ordner des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The curent user&apos;s profile folder.</source>
        <comment>files.rspvprofile</comment>
        <translation>Der Profilordner des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>&quot;Send to&quot; in Explorer context menu.</source>
        <comment>files.rspvsendto</comment>
        <translation>&quot;Senden an&quot; im Kontextmenü des Explorers.</translation>
    </message>
    <message>
        <source>The current user&apos;s recently used files.</source>
        <comment>files.rspvrecent</comment>
        <translation>Die zuletzt verwendeten Dateien des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The program files dir.</source>
        <comment>files.rspvprogramfiles</comment>
        <translation>Das Programme-Verzeichnis.</translation>
    </message>
    <message>
        <source>&quot;Application Data&quot; folder.</source>
        <comment>files.rspvappdata</comment>
        <translation>Der Ordner &quot;Anwendungsdaten&quot;.</translation>
    </message>
    <message>
        <source>The current user&apos;s favorites.</source>
        <comment>files.rspvfavorites</comment>
        <translation>Die Favoriten des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user&apos;s &quot;Music&quot; folder.</source>
        <comment>files.rspvmusic</comment>
        <translation>Der Ordner &quot;Musik&quot; des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user&apos;s &quot;Pictures&quot; folder.</source>
        <comment>files.rspvpictures</comment>
        <translation>Der Ordner &quot;Bilder&quot; des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The current user&apos;s &quot;Videos&quot; folder.</source>
        <comment>files.rspvvideos</comment>
        <translation>Der Ordner &quot;Videos&quot; des aktuellen Benutzers.</translation>
    </message>
    <message>
        <source>The startup directory in Start menu.</source>
        <comment>files.rspvsmstartup</comment>
        <translation>Der Autostart-Ordner im Startmenü.</translation>
    </message>
    <message>
        <source>The 64-bit program files folder, for a 64-bit program.</source>
        <comment>files.rspvprogramfiles64</comment>
        <translation>Der 64-Bit-Programme-Ordner, für ein 64-Bit-Programm.</translation>
    </message>
    <message>
        <source>The common files folder of 32-bit programs.</source>
        <comment>files.rspvcommonfiles</comment>
        <translation>Der Ordner für gemeinsame Dateien von 32-Bit-Programmen.</translation>
    </message>
    <message>
        <source>The common files folder of 64-bit programs.</source>
        <comment>files.rspvcommonfiles64</comment>
        <translation>Der Ordner für gemeinsame Dateien von 64-Bit-Programmen.</translation>
    </message>
    <message>
        <source>Please select which files to install and where. You can import individual files or a whole folder. In case of selecting a folder, all files in sub-directories will be imported as well and their directory structure will be kept for the installation.</source>
        <translation>Bitte wählen Sie aus, welche Dateien wohin installiert werden sollen. Sie können einzelne Dateien oder einen ganzen Ordner importieren. Bei einem Ordner werden auch alle Dateien in Unterordnern importiert, und ihre Ordnerstruktur bleibt bei der Installation erhalten.</translation>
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
            <numerusform>Dateien werden gesucht... (%n gefunden)</numerusform>
            <numerusform>Dateien werden gesucht... (%n gefunden)</numerusform>
        </translation>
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
    <message>
        <source>Row %1, %2: the installation directory &quot;%3&quot; cannot be used. %4</source>
        <translation>Zeile %1, %2: Das Installationsverzeichnis &quot;%3&quot; kann nicht verwendet werden. %4</translation>
    </message>
    <message>
        <source>Row %1: the source file &quot;%2&quot; cannot be used. %3</source>
        <translation>Zeile %1: Die Quelldatei &quot;%2&quot; kann nicht verwendet werden. %3</translation>
    </message>
    <message numerus="yes">
        <source>%n rows in all need a change before the setup can be built.</source>
        <translation>
            <numerusform>Insgesamt muss %n Zeile geändert werden, bevor das Setup erstellt werden kann.</numerusform>
            <numerusform>Insgesamt müssen %n Zeilen geändert werden, bevor das Setup erstellt werden kann.</numerusform>
        </translation>
    </message>
    <message>
        <source>Add &amp;files...</source>
        <translation>&amp;Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add f&amp;older structure...</source>
        <translation>&amp;Ordnerstruktur hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Shorten paths in list</source>
        <translation>&amp;Pfade in der Liste kürzen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Selected files will be &amp;installed to:</source>
        <translation>Ausgewählte Dateien werden &amp;installiert nach:</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>the source file &quot;%1&quot; cannot be used. %2</source>
        <translation>Die Quelldatei &quot;%1&quot; kann nicht verwendet werden. %2</translation>
    </message>
    <message>
        <source>the source file &quot;%1&quot; refers to &quot;${%2}&quot;, which this project does not define.</source>
        <translation>Die Quelldatei &quot;%1&quot; verweist auf &quot;${%2}&quot;, das dieses Projekt nicht definiert.</translation>
    </message>
    <message>
        <source>the file name &quot;%1&quot; cannot be installed on Windows. %2</source>
        <translation>Der Dateiname &quot;%1&quot; kann unter Windows nicht installiert werden. %2</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Zeile %1: %2</translation>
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
        <source>Required. Used as folder, file and registry key name, so it must not be &quot;.&quot; or &quot;..&quot; nor contain any of \ / : * ? &quot; &lt; &gt; | $</source>
        <translation>Pflichtfeld. Wird als Ordner-, Datei- und Registrierungsschlüsselname verwendet und darf daher weder &quot;.&quot; noch &quot;..&quot; sein noch eines der Zeichen \ / : * ? &quot; &lt; &gt; | $ enthalten</translation>
    </message>
    <message>
        <source>&amp;Company name:</source>
        <translation>&amp;Firmenname:</translation>
    </message>
    <message>
        <source>&amp;Software name:</source>
        <translation>&amp;Softwarename:</translation>
    </message>
    <message>
        <source>&amp;Version:</source>
        <translation>&amp;Version:</translation>
    </message>
    <message>
        <source>&amp;Include additional information</source>
        <translation>Zusätzliche &amp;Informationen aufnehmen</translation>
    </message>
    <message>
        <source>Internet &amp;address:</source>
        <translation>Internet&amp;adresse:</translation>
    </message>
    <message>
        <source>S&amp;upport URL:</source>
        <translation>S&amp;upport-URL:</translation>
    </message>
    <message>
        <source>Up&amp;date URL:</source>
        <translation>Up&amp;date-URL:</translation>
    </message>
    <message>
        <source>The address is saved with the project while &quot;Include additional information&quot; is off; tick it to mend the address.</source>
        <translation>Die Adresse wird mit dem Projekt gespeichert, auch wenn &quot;Zusätzliche Informationen aufnehmen&quot; ausgeschaltet ist; schalten Sie es ein, um die Adresse zu korrigieren.</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Software name</source>
        <translation>Softwarename</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Internet address</source>
        <translation>Internetadresse</translation>
    </message>
    <message>
        <source>Support URL</source>
        <translation>Support-URL</translation>
    </message>
    <message>
        <source>Update URL</source>
        <translation>Update-URL</translation>
    </message>
</context>
<context>
    <name>install_log_option</name>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>When asked for with /LOG=file</source>
        <translation>Auf Wunsch mit /LOG=Datei</translation>
    </message>
    <message>
        <source>Always, beside the uninstaller as well</source>
        <translation>Immer, auch neben dem Deinstallationsprogramm</translation>
    </message>
    <message>
        <source>The log lists each file, folder, shortcut and registry value the setup wrote, each check with its result, and how the setup ended.</source>
        <translation>Das Protokoll nennt jede Datei, jeden Ordner, jede Verknüpfung und jeden Registrierungswert, die das Setup geschrieben hat, jede Prüfung mit ihrem Ergebnis und wie das Setup endete.</translation>
    </message>
    <message>
        <source>Install &amp;log:</source>
        <translation>Installations&amp;protokoll:</translation>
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
        <source>You can now generate the installation with the given information. It is recommended to also save the project as an annotated NSIS script that can be re-used and edited in KeldoCreator later.</source>
        <translation>Sie können die Installation jetzt mit den angegebenen Informationen erzeugen. Es wird empfohlen, das Projekt auch als annotiertes NSIS-Skript zu speichern, das später in KeldoCreator wiederverwendet und bearbeitet werden kann.</translation>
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
    <message>
        <source>Replace file?</source>
        <translation>Datei ersetzen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>&quot;%1&quot; ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>A value of the project holds the text &quot;%1&quot;, which marks the project&apos;s sections. Remove it from that value; nothing was written.</source>
        <translation>Ein Wert des Projekts enthält den Text &quot;%1&quot;, der die Abschnitte des Projekts markiert. Entfernen Sie ihn aus diesem Wert; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>&amp;Load project...</source>
        <translation>Projekt &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;Generate Setup</source>
        <translation>Setup &amp;erzeugen</translation>
    </message>
    <message>
        <source>&amp;Save project</source>
        <translation>Projekt &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Save project &amp;as...</source>
        <translation>Projekt speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Loaded &quot;%1&quot;. Install files: %2, shortcuts: %3, registry entries: %4.</source>
        <translation>&quot;%1&quot; geladen. Installationsdateien: %2, Verknüpfungen: %3, Registrierungseinträge: %4.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>The creation was stopped.</source>
        <translation>Die Erstellung wurde angehalten.</translation>
    </message>
    <message>
        <source>The project</source>
        <translation>Das Projekt</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. Save them before closing?</source>
        <translation>%1 enthält Änderungen, die nicht gespeichert sind. Sollen sie vor dem Schließen gespeichert werden?</translation>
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
        <source>Select existing file</source>
        <translation>Vorhandene Datei auswählen</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Choose the text file for this page, or untick it.</source>
        <translation>Wählen Sie die Textdatei für diese Seite aus oder entfernen Sie das Häkchen.</translation>
    </message>
    <message>
        <source>&amp;License agreement</source>
        <translation>&amp;Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>&amp;Information text</source>
        <translation>&amp;Informationstext</translation>
    </message>
    <message>
        <source>&amp;Ask for user information</source>
        <translation>&amp;Benutzerinformationen abfragen</translation>
    </message>
    <message>
        <source>License agreement</source>
        <translation>Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Information text</source>
        <translation>Informationstext</translation>
    </message>
</context>
<context>
    <name>path_option</name>
    <message>
        <source>Write the folder as &quot;%1&quot;: backslashes only, never two in a row and none at the end.</source>
        <translation>Schreiben Sie den Ordner als „%1“: nur umgekehrte Schrägstriche, nie zwei hintereinander und keiner am Ende.</translation>
    </message>
    <message>
        <source>The folder must be $INSTDIR or a folder below it, such as $INSTDIR\bin: the uninstaller removes only what the installation brought.</source>
        <translation>Der Ordner muss $INSTDIR oder ein Ordner darunter sein, etwa $INSTDIR\bin: Das Deinstallationsprogramm entfernt nur, was die Installation gebracht hat.</translation>
    </message>
    <message>
        <source>The folder must not hold &quot;;&quot;: PATH separates its folders with it.</source>
        <translation>Der Ordner darf kein „;“ enthalten: PATH trennt damit seine Ordner.</translation>
    </message>
    <message>
        <source>The folder must not hold &quot;%&quot;: Windows reads PATH&apos;s &quot;%NAME%&quot; as an environment variable.</source>
        <translation>Der Ordner darf kein „%“ enthalten: Windows liest „%NAME%“ in PATH als Umgebungsvariable.</translation>
    </message>
    <message>
        <source>Write the sub-folders out: a definition such as ${NAME} or a variable may not stand in the folder added to PATH.</source>
        <translation>Schreiben Sie die Unterordner aus: Eine Definition wie ${NAME} oder eine Variable darf im Ordner für PATH nicht stehen.</translation>
    </message>
    <message>
        <source>Add to PA&amp;TH:</source>
        <translation>Zu PA&amp;TH hinzufügen:</translation>
    </message>
    <message>
        <source>The setup adds the folder to PATH, for all users or for the user alone as it installs, so that its programs start by name from a command prompt; the uninstaller takes out exactly that entry again. A folder that is on PATH already stays as it is.</source>
        <translation>Das Setup fügt den Ordner zu PATH hinzu, für alle Benutzer oder nur für den Benutzer, je nachdem, wie es installiert, damit seine Programme in der Eingabeaufforderung mit ihrem Namen starten; das Deinstallationsprogramm entfernt genau diesen Eintrag wieder. Ein Ordner, der schon in PATH steht, bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>Folder to add to PATH</source>
        <translation>Ordner, der zu PATH hinzugefügt wird</translation>
    </message>
    <message>
        <source>Enter or choose the folder to add to PATH, such as $INSTDIR\bin; or untick the box.</source>
        <translation>Geben Sie den Ordner für PATH ein oder wählen Sie ihn, etwa $INSTDIR\bin; oder entfernen Sie das Häkchen.</translation>
    </message>
</context>
<context>
    <name>prerequisites_option</name>
    <message>
        <source>Programs to &amp;run before the installation:</source>
        <translation>&amp;Programme, die vor der Installation laufen:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Skipped when</source>
        <translation>Übersprungen, wenn</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Pro&amp;gram:</source>
        <translation>Pro&amp;gramm:</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>What the setup calls it, such as Visual C++ Runtime</source>
        <translation>Wie das Setup es nennt, etwa Visual C++ Runtime</translation>
    </message>
    <message>
        <source>Argumen&amp;ts:</source>
        <translation>&amp;Argumente:</translation>
    </message>
    <message>
        <source>What it needs to run silently, such as /install /quiet /norestart</source>
        <translation>Was es braucht, um still zu laufen, etwa /install /quiet /norestart</translation>
    </message>
    <message>
        <source>&amp;Skip it:</source>
        <translation>Übe&amp;rspringen:</translation>
    </message>
    <message>
        <source>Never: it always runs</source>
        <translation>Nie: es läuft immer</translation>
    </message>
    <message>
        <source>When a registry value exists</source>
        <translation>Wenn ein Registrierungswert existiert</translation>
    </message>
    <message>
        <source>When a file or folder exists</source>
        <translation>Wenn eine Datei oder ein Ordner existiert</translation>
    </message>
    <message>
        <source>&amp;Value name:</source>
        <translation>Wert&amp;name:</translation>
    </message>
    <message>
        <source>(empty: the key&apos;s default value)</source>
        <translation>(leer: der Standardwert des Schlüssels)</translation>
    </message>
    <message>
        <source>Keep the program &amp;installed with the other files</source>
        <translation>Programm mit den anderen Dateien installier&amp;t lassen</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Übernehm&amp;en</translation>
    </message>
    <message>
        <source>The setup runs each one that is missing before it changes anything, and waits for it. Exit codes 0, 3010 and 1641 count as success (the last two ask for a restart); any other stops the setup with the program&apos;s name and exit code.</source>
        <translation>Das Setup führt jedes fehlende aus, bevor es etwas ändert, und wartet darauf. Die Exitcodes 0, 3010 und 1641 gelten als Erfolg (die beiden letzten verlangen einen Neustart); jeder andere beendet das Setup mit dem Namen des Programms und seinem Exitcode.</translation>
    </message>
    <message>
        <source>Prere&amp;quisites</source>
        <translation>V&amp;oraussetzungen</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>(always runs)</source>
        <translation>(läuft immer)</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Schlüssel:</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
</context>
<context>
    <name>protocol_option</name>
    <message>
        <source>Enter the scheme, such as &quot;myapp&quot; for links like myapp://....</source>
        <translation>Geben Sie das Schema ein, etwa „myapp“ für Links wie myapp://....</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no URL scheme: a letter followed by up to 31 letters, digits, &quot;+&quot;, &quot;-&quot; or &quot;.&quot;, such as &quot;myapp&quot;, without &quot;://&quot;.</source>
        <translation>„%1“ ist kein URL-Schema: ein Buchstabe, gefolgt von bis zu 31 Buchstaben, Ziffern, „+“, „-“ oder „.“, etwa „myapp“, ohne „://“.</translation>
    </message>
    <message>
        <source>Windows itself opens &quot;%1:&quot; links; choose another scheme.</source>
        <translation>Windows öffnet „%1:“-Links selbst; wählen Sie ein anderes Schema.</translation>
    </message>
    <message>
        <source>Schemes beginning with &quot;ms-&quot; belong to Windows and Microsoft&apos;s programs; choose another scheme.</source>
        <translation>Schemata, die mit „ms-“ beginnen, gehören Windows und den Programmen von Microsoft; wählen Sie ein anderes Schema.</translation>
    </message>
    <message>
        <source>Another link type takes &quot;%1&quot; already.</source>
        <translation>Ein anderer Link-Typ verwendet „%1“ bereits.</translation>
    </message>
    <message>
        <source>Enter the description Windows shows for these links.</source>
        <translation>Geben Sie die Beschreibung ein, die Windows für diese Links anzeigt.</translation>
    </message>
    <message>
        <source>The description is %1 characters long; after the &quot;URL:&quot; that Windows puts before it, NSIS takes at most %2.</source>
        <translation>Die Beschreibung ist %1 Zeichen lang; nach dem „URL:“, das Windows davorsetzt, nimmt NSIS höchstens %2.</translation>
    </message>
    <message>
        <source>Choose the program that opens these links; it must be one of the install files.</source>
        <translation>Wählen Sie das Programm, das diese Links öffnet; es muss eine der Installationsdateien sein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds &quot;|&quot;, which separates the parts of a link type; rename the file.</source>
        <translation>„%1“ enthält „|“, das die Teile eines Link-Typs trennt; benennen Sie die Datei um.</translation>
    </message>
    <message>
        <source>Link type %1</source>
        <translation>Link-Typ %1</translation>
    </message>
    <message>
        <source>Link type %1 (%2)</source>
        <translation>Link-Typ %1 (%2)</translation>
    </message>
    <message>
        <source>scheme</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>Links that open the program (URL protocols such as myapp://)</source>
        <translation>Links, die das Programm öffnen (URL-Protokolle wie myapp://)</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>&amp;Scheme:</source>
        <translation>&amp;Schema:</translation>
    </message>
    <message>
        <source>Pro&amp;gram:</source>
        <translation>Pro&amp;gramm:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>Beschreib&amp;ung:</translation>
    </message>
    <message>
        <source>&amp;Take over the scheme if another program owns it</source>
        <translation>Schema über&amp;nehmen, wenn es einem anderen Programm gehört</translation>
    </message>
    <message>
        <source>The other program gets the scheme back when this one is removed.</source>
        <translation>Das andere Programm erhält das Schema zurück, wenn dieses entfernt wird.</translation>
    </message>
    <message>
        <source>&amp;Web links</source>
        <translation>We&amp;b-Links</translation>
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
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Line %1 is empty; a multi-string value cannot hold empty strings.</source>
        <translation>Zeile %1 ist leer; ein Wert vom Typ &quot;Multi string&quot; kann keine leeren Zeichenfolgen enthalten.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The strings take %1 bytes; an installer writes at most %2 bytes to one value.</source>
        <translation>Die Zeichenfolgen belegen %1 Bytes; ein Setup schreibt höchstens %2 Bytes in einen Wert.</translation>
    </message>
    <message>
        <source>Write %1 without leading zeros; NSIS would read it as an octal number.</source>
        <translation>Schreiben Sie %1 ohne führende Nullen; NSIS würde die Zahl sonst als Oktalzahl lesen.</translation>
    </message>
    <message>
        <source>A DWORD is a whole number from 0 to 4294967295, in decimal or in hexadecimal beginning with 0x.</source>
        <translation>Ein DWORD ist eine ganze Zahl von 0 bis 4294967295, dezimal oder hexadezimal mit vorangestelltem 0x.</translation>
    </message>
    <message>
        <source>%1 is larger than 4294967295 (0xFFFFFFFF), the largest DWORD.</source>
        <translation>%1 ist größer als 4294967295 (0xFFFFFFFF), der größte DWORD-Wert.</translation>
    </message>
    <message>
        <source>A key is required; Windows holds no values directly under a root key.</source>
        <translation>Ein Schlüssel ist erforderlich; Windows speichert keine Werte direkt unter einem Stammschlüssel.</translation>
    </message>
    <message>
        <source>Choose true or false.</source>
        <translation>Wählen Sie true oder false.</translation>
    </message>
    <message>
        <source>One string a line</source>
        <translation>Eine Zeichenfolge pro Zeile</translation>
    </message>
    <message>
        <source>key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>New &amp;entry</source>
        <translation>&amp;Neuer Eintrag</translation>
    </message>
    <message>
        <source>&amp;Generate default entries</source>
        <translation>&amp;Standardeinträge erzeugen</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Stammschlüssel</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>&amp;Root directory:</source>
        <translation>S&amp;tammschlüssel:</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>Sch&amp;lüssel:</translation>
    </message>
    <message>
        <source>&amp;Data type:</source>
        <translation>&amp;Datentyp:</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>W&amp;ert:</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>Stored exactly as typed: variables such as $INSTDIR are not replaced.</source>
        <translation>Wird genau so gespeichert, wie eingegeben: Variablen wie $INSTDIR werden nicht ersetzt.</translation>
    </message>
    <message>
        <source>root key</source>
        <translation>Stammschlüssel</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Zeichenfolge</translation>
    </message>
    <message>
        <source>Expandable string</source>
        <translation>Erweiterbare Zeichenfolge</translation>
    </message>
    <message>
        <source>Multi string</source>
        <translation>Mehrteilige Zeichenfolge</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Gleitkommazahl</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Wahrheitswert</translation>
    </message>
    <message>
        <source>DWORD</source>
        <translation>DWORD</translation>
    </message>
</context>
<context>
    <name>sandbox</name>
    <message>
        <source>(1 byte)</source>
        <translation>(1 Byte)</translation>
    </message>
    <message>
        <source>(%1 bytes)</source>
        <translation>(%1 Bytes)</translation>
    </message>
    <message>
        <source>(folder)</source>
        <translation>(Ordner)</translation>
    </message>
    <message>
        <source>(link to %1)</source>
        <translation>(Link auf %1)</translation>
    </message>
    <message>
        <source>(key)</source>
        <translation>(Schlüssel)</translation>
    </message>
    <message>
        <source>removed (was %1)</source>
        <translation>entfernt (war %1)</translation>
    </message>
    <message>
        <source>removed (folder)</source>
        <translation>entfernt (Ordner)</translation>
    </message>
    <message>
        <source>removed (key)</source>
        <translation>entfernt (Schlüssel)</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>replaced: %1</source>
        <translation>ersetzt: %1</translation>
    </message>
    <message>
        <source>changed from %1 to %2</source>
        <translation>geändert von %1 in %2</translation>
    </message>
    <message>
        <source>now links to %1 (was %2)</source>
        <translation>verweist jetzt auf %1 (war %2)</translation>
    </message>
    <message>
        <source>rewritten: %1 bytes, was %2</source>
        <translation>neu geschrieben: %1 Bytes, vorher %2</translation>
    </message>
    <message>
        <source>rewritten with the same size</source>
        <translation>mit gleicher Größe neu geschrieben</translation>
    </message>
    <message>
        <source>(empty key)</source>
        <translation>(leerer Schlüssel)</translation>
    </message>
    <message>
        <source>→ target unknown</source>
        <translation>→ Ziel unbekannt</translation>
    </message>
    <message>
        <source>, opened with %1</source>
        <translation>, geöffnet mit %1</translation>
    </message>
    <message>
        <source> (was %1)</source>
        <translation> (vorher %1)</translation>
    </message>
    <message>
        <source>The setup made more than one uninstall entry; only the uninstaller of %1 was run.</source>
        <translation>Das Setup hat mehr als einen Deinstallationseintrag angelegt; nur das Deinstallationsprogramm von %1 wurde ausgeführt.</translation>
    </message>
    <message>
        <source> — made by the uninstaller</source>
        <translation> — vom Deinstallationsprogramm angelegt</translation>
    </message>
    <message>
        <source>the setup failed: %1</source>
        <translation>Das Setup ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>installed %1, %2, %3</source>
        <translation>%1, %2, %3 installiert</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>1 shortcut</source>
        <translation>1 Verknüpfung</translation>
    </message>
    <message>
        <source>%1 shortcuts</source>
        <translation>%1 Verknüpfungen</translation>
    </message>
    <message>
        <source>1 registry value</source>
        <translation>1 Registrierungswert</translation>
    </message>
    <message>
        <source>%1 registry values</source>
        <translation>%1 Registrierungswerte</translation>
    </message>
    <message>
        <source>no uninstaller was found: the setup made no uninstall entry with an UninstallString</source>
        <translation>kein Deinstallationsprogramm gefunden, denn das Setup hat keinen Deinstallationseintrag mit einem UninstallString angelegt</translation>
    </message>
    <message>
        <source>the uninstaller failed: %1</source>
        <translation>das Deinstallationsprogramm ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the uninstaller removed all of it</source>
        <translation>das Deinstallationsprogramm hat alles wieder entfernt</translation>
    </message>
    <message>
        <source>the uninstaller left 1 thing behind</source>
        <translation>das Deinstallationsprogramm hat 1 Element zurückgelassen</translation>
    </message>
    <message>
        <source>the uninstaller left %1 things behind</source>
        <translation>das Deinstallationsprogramm hat %1 Elemente zurückgelassen</translation>
    </message>
    <message>
        <source>nothing that was there before was touched</source>
        <translation>nichts, was vorher da war, wurde angetastet</translation>
    </message>
    <message>
        <source>1 thing that was there before was changed or removed</source>
        <translation>1 Element, das vorher da war, wurde geändert oder entfernt</translation>
    </message>
    <message>
        <source>%1 things that were there before were changed or removed</source>
        <translation>%1 Elemente, die vorher da waren, wurden geändert oder entfernt</translation>
    </message>
    <message>
        <source>Wine here cannot run 32-bit programs (on Debian it needs the package wine32: &quot;sudo dpkg --add-architecture i386 &amp;&amp; sudo apt-get update &amp;&amp; sudo apt-get install wine32:i386&quot;)</source>
        <translation>Wine kann hier keine 32-Bit-Programme ausführen (unter Debian braucht es dafür das Paket wine32: &quot;sudo dpkg --add-architecture i386 &amp;&amp; sudo apt-get update &amp;&amp; sudo apt-get install wine32:i386&quot;)</translation>
    </message>
    <message>
        <source>Wine here (%1) cannot run 64-bit programs. Install 64-bit wine (on Debian and Ubuntu: &quot;sudo apt-get install wine64&quot;).</source>
        <translation>Wine (%1) kann hier keine 64-Bit-Programme ausführen. Installieren Sie 64-Bit-Wine (unter Debian und Ubuntu: &quot;sudo apt-get install wine64&quot;).</translation>
    </message>
    <message>
        <source>Wine here cannot run 32-bit programs, so a 64-bit build of the same script was tested. A 32-bit setup on 64-bit Windows differs from it in three places: what it writes below HKLM\Software lands in HKLM\Software\WOW6432Node, $PROGRAMFILES is C:\Program Files (x86) rather than C:\Program Files, and $SYSDIR is SysWOW64 rather than System32.</source>
        <translation>Wine kann hier keine 32-Bit-Programme ausführen, daher wurde ein 64-Bit-Build desselben Skripts getestet. Ein 32-Bit-Setup unter 64-Bit-Windows unterscheidet sich davon an drei Stellen: Was es unterhalb von HKLM\Software schreibt, landet in HKLM\Software\WOW6432Node, $PROGRAMFILES ist C:\Program Files (x86) statt C:\Program Files, und $SYSDIR ist SysWOW64 statt System32.</translation>
    </message>
    <message>
        <source>%1 is not a Windows program.</source>
        <translation>%1 ist kein Windows-Programm.</translation>
    </message>
    <message>
        <source>There is no setup file %1.</source>
        <translation>Es gibt keine Setup-Datei %1.</translation>
    </message>
    <message>
        <source>%1 is built for a processor wine here cannot run.</source>
        <translation>%1 ist für einen Prozessor erstellt, den Wine hier nicht ausführen kann.</translation>
    </message>
    <message>
        <source>, and no 64-bit build was offered.</source>
        <translation>, und es wurde kein 64-Bit-Build angeboten.</translation>
    </message>
    <message>
        <source>The 64-bit build of the script failed: %1</source>
        <translation>Der 64-Bit-Build des Skripts ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The 64-bit build %1 is no 64-bit program.</source>
        <translation>Der 64-Bit-Build %1 ist kein 64-Bit-Programm.</translation>
    </message>
    <message>
        <source>Cannot copy %1 into the test machine.</source>
        <translation>%1 kann nicht in die Testmaschine kopiert werden.</translation>
    </message>
    <message>
        <source>Preparing the test machine</source>
        <translation>Testmaschine wird vorbereitet</translation>
    </message>
    <message>
        <source>Copying the test machine and recording it</source>
        <translation>Testmaschine wird kopiert und erfasst</translation>
    </message>
    <message>
        <source>Running the setup</source>
        <translation>Setup wird ausgeführt</translation>
    </message>
    <message>
        <source>Recording the machine after the installation</source>
        <translation>Maschine wird nach der Installation erfasst</translation>
    </message>
    <message>
        <source>Running the uninstaller</source>
        <translation>Deinstallationsprogramm wird ausgeführt</translation>
    </message>
    <message>
        <source>Recording the machine after the uninstallation</source>
        <translation>Maschine wird nach der Deinstallation erfasst</translation>
    </message>
    <message>
        <source>Comparing and cleaning up</source>
        <translation>Wird verglichen und aufgeräumt</translation>
    </message>
    <message>
        <source>The setup could not be tested: %1</source>
        <translation>Das Setup konnte nicht getestet werden: %1</translation>
    </message>
    <message>
        <source>The test machine has a way out to this machine&apos;s files: %1</source>
        <translation>Die Testmaschine hat einen Zugang zu den Dateien dieses Rechners: %1</translation>
    </message>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallationsprogramm</translation>
    </message>
    <message>
        <source>The uninstall entry names %1, which is not there.</source>
        <translation>Der Deinstallationseintrag nennt %1, aber diese Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The uninstaller tried to show a window during its silent run. There was no display, so nobody could answer it: a silent uninstaller must not ask anything (give its message boxes an /SD answer).</source>
        <translation>Das Deinstallationsprogramm hat während seines unbeaufsichtigten Laufs versucht, ein Fenster anzuzeigen. Es gab keine Anzeige, also konnte niemand darauf antworten: Ein unbeaufsichtigtes Deinstallationsprogramm darf nichts fragen (geben Sie seinen Meldungsfenstern mit /SD eine Antwort vor).</translation>
    </message>
    <message>
        <source>The uninstaller ran in place (_?=), where it cannot delete itself; the test deleted %1 afterwards, and its folder if that was then empty.</source>
        <translation>Das Deinstallationsprogramm lief an Ort und Stelle (_?=), wo es sich nicht selbst löschen kann; der Test hat %1 danach gelöscht, und auch seinen Ordner, falls dieser dann leer war.</translation>
    </message>
    <message>
        <source>The test was stopped.</source>
        <translation>Der Test wurde angehalten.</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>The setup tried to show a window during its silent run. There was no display, so nobody could answer it: a silent setup must not ask anything (give its message boxes an /SD answer).</source>
        <translation>Das Setup hat während seines unbeaufsichtigten Laufs versucht, ein Fenster anzuzeigen. Es gab keine Anzeige, also konnte niemand darauf antworten: Ein unbeaufsichtigtes Setup darf nichts fragen (geben Sie seinen Meldungsfenstern mit /SD eine Antwort vor).</translation>
    </message>
    <message>
        <source>The setup wrote over wine&apos;s own files (%1); the test template shared them and was discarded, and the next test makes a new one.</source>
        <translation>Das Setup hat Dateien von Wine selbst überschrieben (%1); die Testvorlage nutzte sie mit und wurde verworfen, der nächste Test legt eine neue an.</translation>
    </message>
    <message>
        <source>The setup needs a display for its window, and there is none (DISPLAY is not set).</source>
        <translation>Das Setup braucht eine Anzeige für sein Fenster, und es gibt keine (DISPLAY ist nicht gesetzt).</translation>
    </message>
    <message>
        <source>The test machine could not be made.</source>
        <translation>Die Testmaschine konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Wine could not be started: %1</source>
        <translation>Wine konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>[placed there by the test]</source>
        <translation>[vom Test dort abgelegt]</translation>
    </message>
    <message>
        <source>not run</source>
        <translation>nicht ausgeführt</translation>
    </message>
    <message>
        <source>exit code %1 (%2)</source>
        <translation>Exit-Code %1 (%2)</translation>
    </message>
    <message>
        <source>still running after %1 s and ended by the test: it probably waited for input that a silent run cannot give</source>
        <translation>lief nach %1 s noch und wurde vom Test beendet: Es wartete wahrscheinlich auf eine Eingabe, die ein unbeaufsichtigter Lauf nicht geben kann</translation>
    </message>
    <message>
        <source>ended because the test was stopped</source>
        <translation>beendet, weil der Test angehalten wurde</translation>
    </message>
    <message>
        <source>crashed (%1)</source>
        <translation>abgestürzt (%1)</translation>
    </message>
    <message>
        <source>could not be started</source>
        <translation>konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Hinweise:</translation>
    </message>
    <message>
        <source>Steps:</source>
        <translation>Schritte:</translation>
    </message>
    <message>
        <source>Installed files and folders</source>
        <translation>Installierte Dateien und Ordner</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>Registry values</source>
        <translation>Registrierungswerte</translation>
    </message>
    <message>
        <source>Uninstall entry</source>
        <translation>Deinstallationseintrag</translation>
    </message>
    <message>
        <source>File associations</source>
        <translation>Dateizuordnungen</translation>
    </message>
    <message>
        <source>Left behind after uninstalling</source>
        <translation>Nach dem Deinstallieren zurückgeblieben</translation>
    </message>
    <message>
        <source>There before, changed or removed by the setup</source>
        <translation>Vorher vorhanden, vom Setup geändert oder entfernt</translation>
    </message>
    <message>
        <source>There before, still changed or missing after uninstalling</source>
        <translation>Vorher vorhanden, nach dem Deinstallieren noch geändert oder fehlend</translation>
    </message>
    <message>
        <source>makensis is needed to check what wine can run; install NSIS.</source>
        <translation>makensis wird gebraucht, um zu prüfen, was Wine ausführen kann; installieren Sie NSIS.</translation>
    </message>
    <message>
        <source>Cannot write to %1.</source>
        <translation>In %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>makensis could not build the probe program: %1</source>
        <translation>makensis konnte das Prüfprogramm nicht erstellen: %1</translation>
    </message>
    <message>
        <source>Cannot make a folder in %1: %2</source>
        <translation>In %1 kann kein Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>Wine could not make a new prefix: %1</source>
        <translation>Wine konnte kein neues Präfix anlegen: %1</translation>
    </message>
    <message>
        <source>Cannot move the new template to %1.</source>
        <translation>Die neue Vorlage kann nicht nach %1 verschoben werden.</translation>
    </message>
    <message>
        <source>Testing a setup in a throwaway machine is not available on Windows yet.</source>
        <translation>Das Testen eines Setups in einer Wegwerf-Maschine ist unter Windows noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Wine is not installed, and a setup is tested in a throwaway wine machine. On Debian and Ubuntu install it with &quot;sudo apt-get install wine64&quot; (or the package &quot;wine&quot;), then try again.</source>
        <translation>Wine ist nicht installiert, wird aber gebraucht, denn ein Setup wird in einer Wegwerf-Wine-Maschine getestet. Installieren Sie es unter Debian und Ubuntu mit &quot;sudo apt-get install wine64&quot; (oder dem Paket &quot;wine&quot;) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Wine (%1) does not start: %2</source>
        <translation>Wine (%1) startet nicht: %2</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot lock the folder %1.</source>
        <translation>Der Ordner %1 kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2.</source>
        <translation>%1 kann nicht nach %2 kopiert werden.</translation>
    </message>
</context>
<context>
    <name>scripttext</name>
    <message>
        <source>Unable to open file &quot;%1&quot;: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text (is it an ANSI or UTF-16 script? Save it as UTF-8 and try again)</source>
        <translation>die Datei ist kein UTF-8-Text (ist es ein ANSI- oder UTF-16-Skript? Speichern Sie sie als UTF-8 und versuchen Sie es erneut)</translation>
    </message>
    <message>
        <source>Unable to write file &quot;%1&quot;: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>select_install_files</name>
    <message>
        <source>Select installation files...</source>
        <translation>Installationsdateien auswählen...</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>Quelldatei</translation>
    </message>
    <message>
        <source>Installed as</source>
        <translation>Installiert als</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Part of the source or installed path, such as .png</source>
        <translation>Teil des Quell- oder Installationspfads, z. B. .png</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>setup_options</name>
    <message>
        <source>&quot;%1&quot; is not one of the install files.</source>
        <translation>&quot;%1&quot; ist keine der Installationsdateien.</translation>
    </message>
    <message>
        <source>Another file association takes &quot;%1&quot; already.</source>
        <translation>Eine andere Dateizuordnung verwendet &quot;%1&quot; bereits.</translation>
    </message>
    <message>
        <source>Enter the description Windows shows for these files.</source>
        <translation>Geben Sie die Beschreibung ein, die Windows für diese Dateien anzeigt.</translation>
    </message>
    <message>
        <source>Choose the program that opens these files; it must be one of the install files.</source>
        <translation>Wählen Sie das Programm, das diese Dateien öffnet; es muss eine der Installationsdateien sein.</translation>
    </message>
    <message>
        <source>Setup options</source>
        <comment>setup_options.rstitle</comment>
        <translation>Setup-Optionen</translation>
    </message>
    <message>
        <source>In&amp;staller icon:</source>
        <translation>&amp;Setup-Symbol:</translation>
    </message>
    <message>
        <source>&amp;Uninstaller icon:</source>
        <translation>&amp;Deinstallationssymbol:</translation>
    </message>
    <message>
        <source>Select an icon file</source>
        <translation>Symboldatei auswählen</translation>
    </message>
    <message>
        <source>Install &amp;for:</source>
        <translation>Installieren &amp;für:</translation>
    </message>
    <message>
        <source>All users (administrator rights)</source>
        <translation>Alle Benutzer (Administratorrechte)</translation>
    </message>
    <message>
        <source>Current user only (no administrator rights)</source>
        <translation>Nur aktueller Benutzer (ohne Administratorrechte)</translation>
    </message>
    <message>
        <source>Let the person installing choose</source>
        <translation>Die installierende Person wählen lassen</translation>
    </message>
    <message>
        <source>&amp;Compression:</source>
        <translation>&amp;Komprimierung:</translation>
    </message>
    <message>
        <source>LZMA, solid (smallest)</source>
        <translation>LZMA, solid (am kleinsten)</translation>
    </message>
    <message>
        <source>LZMA</source>
        <translation>LZMA</translation>
    </message>
    <message>
        <source>bzip2</source>
        <translation>bzip2</translation>
    </message>
    <message>
        <source>zlib (fastest)</source>
        <translation>zlib (am schnellsten)</translation>
    </message>
    <message>
        <source>&amp;64-bit program</source>
        <translation>&amp;64-Bit-Programm</translation>
    </message>
    <message>
        <source>Installs into the 64-bit Program Files and registry; the setup refuses 32-bit Windows.</source>
        <translation>Installiert in 64-Bit-Programme und -Registrierung; verweigert 32-Bit-Windows.</translation>
    </message>
    <message>
        <source>If a version is already installed, offer to remo&amp;ve it first</source>
        <translation>Vorhandene Version zuerst zum E&amp;ntfernen anbieten</translation>
    </message>
    <message>
        <source>Installer &amp;languages:</source>
        <translation>Setup-Sp&amp;rachen:</translation>
    </message>
    <message>
        <source>Offer to &amp;run a program:</source>
        <translation>Pro&amp;grammstart anbieten:</translation>
    </message>
    <message>
        <source>Offer to show a read&amp;me:</source>
        <translation>Liesmich-Anzeige anbie&amp;ten:</translation>
    </message>
    <message>
        <source>File ass&amp;ociations:</source>
        <translation>Dateizu&amp;ordnungen:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>E&amp;xtension:</source>
        <translation>&amp;Erweiterung:</translation>
    </message>
    <message>
        <source>Descrip&amp;tion:</source>
        <translation>Beschreib&amp;ung:</translation>
    </message>
    <message>
        <source>Pro&amp;gram:</source>
        <translation>&amp;Programm:</translation>
    </message>
    <message>
        <source>&amp;Icon:</source>
        <translation>Sy&amp;mbol:</translation>
    </message>
    <message>
        <source>Ta&amp;ke over the extension if another program owns it</source>
        <translation>Zuordnung eines &amp;anderen Programms ersetzen</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>Choose how the installer looks and behaves, and which file types the installed program opens.</source>
        <translation>Legen Sie fest, wie das Setup aussieht und sich verhält und welche Dateitypen das installierte Programm öffnet.</translation>
    </message>
    <message>
        <source>Icons (*.ico)</source>
        <translation>Symbole (*.ico)</translation>
    </message>
    <message>
        <source>Tick at least one language for the installer.</source>
        <translation>Setzen Sie das Häkchen bei mindestens einer Sprache des Setups.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language of the Modern UI.</source>
        <translation>&quot;%1&quot; ist keine Sprache der Modern UI.</translation>
    </message>
    <message>
        <source>Choose one of the install files, or untick the box.</source>
        <translation>Wählen Sie eine der Installationsdateien aus oder entfernen Sie das Häkchen.</translation>
    </message>
    <message>
        <source>File association %1</source>
        <translation>Dateizuordnung %1</translation>
    </message>
    <message>
        <source>File association %1 (%2)</source>
        <translation>Dateizuordnung %1 (%2)</translation>
    </message>
    <message>
        <source>extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>(program&apos;s icon)</source>
        <translation>(Symbol des Programms)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds &quot;|&quot;, which separates the parts of a file association; rename the file.</source>
        <translation>&quot;%1&quot; enthält &quot;|&quot;, das die Teile einer Dateizuordnung trennt; benennen Sie die Datei um.</translation>
    </message>
    <message>
        <source>(choose an install file)</source>
        <translation>(Installationsdatei wählen)</translation>
    </message>
    <message>
        <source>To offer a program or a readme, add the install files on the Files page first.</source>
        <translation>Um ein Programm oder eine Liesmich-Datei anzubieten, fügen Sie zuerst auf der Seite Dateien die Installationsdateien hinzu.</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Asturian</source>
        <translation>Asturisch</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Baskisch</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnisch</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Bretonisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Korsisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Farsi</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galicisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>Kurdisch</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxemburgisch</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malaiisch</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>NorwegianNynorsk</source>
        <translation>Norwegisch (Nynorsk)</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Paschtu</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>PortugueseBR</source>
        <translation>Portugiesisch (Brasilien)</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>ScotsGaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <source>SerbianLatin</source>
        <translation>Serbisch (lateinisch)</translation>
    </message>
    <message>
        <source>SimpChinese</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>SpanishInternational</source>
        <translation>Spanisch (international)</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>TradChinese</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Usbekisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <source>Installer icon</source>
        <translation>Setup-Symbol</translation>
    </message>
    <message>
        <source>Uninstaller icon</source>
        <translation>Deinstallationssymbol</translation>
    </message>
    <message>
        <source>Installer languages</source>
        <translation>Setup-Sprachen</translation>
    </message>
    <message>
        <source>Run a program</source>
        <translation>Programm ausführen</translation>
    </message>
    <message>
        <source>Show a readme</source>
        <translation>Liesmich anzeigen</translation>
    </message>
    <message>
        <source>The path holds &quot;%1&quot;, which the shell would read in the command; rename the file or its folder.</source>
        <translation>Der Pfad enthält &quot;%1&quot;, das die Shell im Befehl auswerten würde; benennen Sie die Datei oder ihren Ordner um.</translation>
    </message>
    <message>
        <source>There is no file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Choose the certificate file.</source>
        <translation>Wählen Sie die Zertifikatsdatei.</translation>
    </message>
    <message>
        <source>Choose the file that holds certificate and key (.p12, .pfx).</source>
        <translation>Wählen Sie die Datei mit Zertifikat und Schlüssel (.p12, .pfx).</translation>
    </message>
    <message>
        <source>Choose the private key file.</source>
        <translation>Wählen Sie die Datei mit dem privaten Schlüssel.</translation>
    </message>
    <message>
        <source>Enter the web address of a time-stamp server, such as %1, or leave the field empty to sign without a time stamp.</source>
        <translation>Geben Sie die Webadresse eines Zeitstempel-Servers ein, zum Beispiel %1, oder lassen Sie das Feld leer, um ohne Zeitstempel zu signieren.</translation>
    </message>
    <message>
        <source>Write %1 where the file to sign goes, in double quotes: &quot;%1&quot;.</source>
        <translation>Schreiben Sie %1 dorthin, wo die zu signierende Datei steht, in doppelten Anführungszeichen: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Put %1 in double quotes (&quot;%1&quot;): the path of the file may hold blanks.</source>
        <translation>Setzen Sie %1 in doppelte Anführungszeichen (&quot;%1&quot;): Der Pfad der Datei kann Leerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The command cannot hold a back quote (`); in /bin/sh write $(...) instead.</source>
        <translation>Der Befehl darf keinen Backquote (`) enthalten; schreiben Sie in /bin/sh stattdessen $(...).</translation>
    </message>
    <message>
        <source>makensis would put the value of an environment variable in place of &quot;$%&quot; while it builds, and could show it in the build output. Write &quot;$NAME&quot; (Linux) or %NAME% (Windows) for the shell to put it in.</source>
        <translation>makensis würde beim Erstellen an Stelle von &quot;$%&quot; den Wert einer Umgebungsvariablen einsetzen und könnte ihn in der Ausgabe zeigen. Schreiben Sie &quot;$NAME&quot; (Linux) oder %NAME% (Windows), damit die Shell ihn einsetzt.</translation>
    </message>
    <message>
        <source>makensis would put a definition of the script in place of &quot;${&quot;. Write &quot;$NAME&quot; for a variable of the shell.</source>
        <translation>makensis würde an Stelle von &quot;${&quot; eine Definition des Skripts einsetzen. Schreiben Sie &quot;$NAME&quot; für eine Variable der Shell.</translation>
    </message>
    <message>
        <source>The command must not end in &quot;$\&quot;.</source>
        <translation>Der Befehl darf nicht auf &quot;$\&quot; enden.</translation>
    </message>
    <message>
        <source>makensis would read &quot;%1&quot; in the command as an escape of its own and put another character there.</source>
        <translation>makensis würde &quot;%1&quot; im Befehl als eigene Escape-Sequenz lesen und dort ein anderes Zeichen einsetzen.</translation>
    </message>
    <message>
        <source>The command holds a password after &quot;%1&quot;, which would be saved with the project. Take it from the password variable instead.</source>
        <translation>Der Befehl enthält nach &quot;%1&quot; ein Passwort, das mit dem Projekt gespeichert würde. Nehmen Sie es stattdessen aus der Passwortvariablen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no name of an environment variable: letters, digits and &quot;_&quot;, not beginning with a digit.</source>
        <translation>&quot;%1&quot; ist kein Name einer Umgebungsvariablen: Buchstaben, Ziffern und &quot;_&quot;, nicht mit einer Ziffer am Anfang.</translation>
    </message>
    <message>
        <source>The sign command does not use the password variable: write %1 (Linux) or %2 (Windows) where the password goes.</source>
        <translation>Der Signierbefehl verwendet die Passwortvariable nicht: Schreiben Sie %1 (Linux) oder %2 (Windows) dorthin, wo das Passwort steht.</translation>
    </message>
    <message>
        <source>&amp;Sign the setup and its uninstaller</source>
        <translation>Setup und Deinstallationsprogramm &amp;signieren</translation>
    </message>
    <message>
        <source>Sign co&amp;mmand:</source>
        <translation>Signier&amp;befehl:</translation>
    </message>
    <message>
        <source>Fill it in from a preset below, or write your own with &quot;%1&quot; for the file</source>
        <translation>Aus einer Vorlage unten eintragen oder selbst schreiben, mit &quot;%1&quot; für die Datei</translation>
    </message>
    <message>
        <source>Password &amp;variable:</source>
        <translation>&amp;Passwortvariable:</translation>
    </message>
    <message>
        <source>Holds the password while the setup is built; only its name is saved. Empty for a key without password.</source>
        <translation>Enthält das Passwort, während das Setup erstellt wird; gespeichert wird nur ihr Name. Leer für einen Schlüssel ohne Passwort.</translation>
    </message>
    <message>
        <source>Prese&amp;t:</source>
        <translation>Vorl&amp;age:</translation>
    </message>
    <message>
        <source>osslsigncode, PKCS#12 file</source>
        <translation>osslsigncode, PKCS#12-Datei</translation>
    </message>
    <message>
        <source>osslsigncode, certificate and key</source>
        <translation>osslsigncode, Zertifikat und Schlüssel</translation>
    </message>
    <message>
        <source>signtool (Windows), PFX file</source>
        <translation>signtool (Windows), PFX-Datei</translation>
    </message>
    <message>
        <source>&amp;Fill in</source>
        <translation>&amp;Eintragen</translation>
    </message>
    <message>
        <source>Writes the preset&apos;s command into the sign command</source>
        <translation>Trägt den Befehl der Vorlage als Signierbefehl ein</translation>
    </message>
    <message>
        <source>T&amp;ime-stamp server:</source>
        <translation>Zeitstempel-Se&amp;rver:</translation>
    </message>
    <message>
        <source>&amp;Certificate:</source>
        <translation>Zertifi&amp;kat:</translation>
    </message>
    <message>
        <source>Private &amp;key:</source>
        <translation>Privater Sch&amp;lüssel:</translation>
    </message>
    <message>
        <source>(.pem, .key)</source>
        <translation>(.pem, .key)</translation>
    </message>
    <message>
        <source>Select the certificate file</source>
        <translation>Zertifikatsdatei auswählen</translation>
    </message>
    <message>
        <source>Select the private key file</source>
        <translation>Datei mit dem privaten Schlüssel auswählen</translation>
    </message>
    <message>
        <source>The command runs in the project&apos;s folder each time the setup or its uninstaller has been written, with the file&apos;s path for %1; when it fails, so does the build.</source>
        <translation>Der Befehl läuft im Ordner des Projekts, sobald das Setup oder sein Deinstallationsprogramm geschrieben ist, mit dem Pfad der Datei für %1; schlägt er fehl, schlägt auch die Erstellung fehl.</translation>
    </message>
    <message>
        <source>Build the same setup, byte for byte, f&amp;rom the same files</source>
        <translation>Aus denselben Dateien byte&amp;genau dasselbe Setup erstellen</translation>
    </message>
    <message>
        <source>The setup then leaves out the files&apos; times: installed files get the time of their installation.</source>
        <translation>Das Setup enthält dann die Zeitstempel der Dateien nicht: Installierte Dateien erhalten den Zeitpunkt ihrer Installation.</translation>
    </message>
    <message>
        <source>Install&amp;er</source>
        <translation>Setup-&amp;Verhalten</translation>
    </message>
    <message>
        <source>Signing and &amp;build</source>
        <translation>S&amp;ignieren und Erstellen</translation>
    </message>
    <message>
        <source>Certificate and key (*.p12 *.pfx);;All files (*)</source>
        <translation>Zertifikat und Schlüssel (*.p12 *.pfx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer *.spc);;All files (*)</source>
        <translation>Zertifikate (*.pem *.crt *.cer *.spc);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Private keys (*.pem *.key);;All files (*)</source>
        <translation>Private Schlüssel (*.pem *.key);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Enter the command that signs a file, or fill it in from a preset; or untick signing.</source>
        <translation>Geben Sie den Befehl ein, der eine Datei signiert, oder tragen Sie ihn aus einer Vorlage ein; oder entfernen Sie das Häkchen beim Signieren.</translation>
    </message>
    <message>
        <source>(.pem, .crt, .spc)</source>
        <translation>(.pem, .crt, .spc)</translation>
    </message>
    <message>
        <source>(.pfx)</source>
        <translation>(.pfx)</translation>
    </message>
    <message>
        <source>(.p12, .pfx)</source>
        <translation>(.p12, .pfx)</translation>
    </message>
    <message>
        <source>Sign command</source>
        <translation>Signierbefehl</translation>
    </message>
    <message>
        <source>Password variable</source>
        <translation>Passwortvariable</translation>
    </message>
    <message>
        <source>&quot;|&quot; separates the parts of a prerequisite and cannot stand here.</source>
        <translation>„|“ trennt die Teile einer Voraussetzung und kann hier nicht stehen.</translation>
    </message>
    <message>
        <source>Enter the key with its root first: HKLM, HKCU, HKCR or HKU, or one of them with 32 or 64 for that registry view.</source>
        <translation>Geben Sie den Schlüssel mit seinem Stamm zuerst ein: HKLM, HKCU, HKCR oder HKU, oder einen davon mit 32 oder 64 für diese Registrierungsansicht.</translation>
    </message>
    <message>
        <source>Enter the file or folder that is there once it is installed, such as $SYSDIR\vcruntime140.dll.</source>
        <translation>Geben Sie die Datei oder den Ordner ein, die nach der Installation vorhanden sind, etwa $SYSDIR\vcruntime140.dll.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no way to tell whether it is installed.</source>
        <translation>„%1“ ist keine Art festzustellen, ob es installiert ist.</translation>
    </message>
    <message>
        <source>Enter the name the setup shows while it runs it.</source>
        <translation>Geben Sie den Namen ein, den das Setup anzeigt, während es das Programm ausführt.</translation>
    </message>
    <message>
        <source>Choose the program to run; it must be one of the install files.</source>
        <translation>Wählen Sie das auszuführende Programm; es muss eine der Installationsdateien sein.</translation>
    </message>
    <message>
        <source>A prerequisite is a program (.exe) or a Windows Installer package (.msi).</source>
        <translation>Eine Voraussetzung ist ein Programm (.exe) oder ein Windows-Installer-Paket (.msi).</translation>
    </message>
    <message>
        <source>Another prerequisite runs &quot;%1&quot; already.</source>
        <translation>Eine andere Voraussetzung führt „%1“ bereits aus.</translation>
    </message>
    <message>
        <source>Prerequisite %1</source>
        <translation>Voraussetzung %1</translation>
    </message>
    <message>
        <source>Prerequisite %1 (%2)</source>
        <translation>Voraussetzung %1 (%2)</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>arguments</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>installed when</source>
        <translation>installiert, wenn</translation>
    </message>
    <message>
        <source>Mac&amp;hine</source>
        <translation>Re&amp;chner</translation>
    </message>
    <message>
        <source>Add to PATH</source>
        <translation>Zu PATH hinzufügen</translation>
    </message>
</context>
<context>
    <name>setup_test_view</name>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Test of %1</source>
        <translation>Test von %1</translation>
    </message>
    <message>
        <source>The setup is being tried in a throwaway wine prefix, cut off from your files: installed silently, then uninstalled, and the prefix looked at before, between and after.</source>
        <translation>Das Setup wird in einem Wegwerf-Wine-Präfix erprobt, abgeschottet von Ihren Dateien: unbeaufsichtigt installiert, dann deinstalliert, und das Präfix wird vorher, dazwischen und danach untersucht.</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Wird vorbereitet...</translation>
    </message>
    <message>
        <source>Step %1 of %2: %3</source>
        <translation>Schritt %1 von %2: %3</translation>
    </message>
    <message>
        <source>Stopping the test...</source>
        <translation>Der Test wird angehalten...</translation>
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
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>&amp;Add files...</source>
        <translation>&amp;Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Shorten paths in &amp;list</source>
        <translation>&amp;Pfade in der Liste kürzen</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Startet</translation>
    </message>
    <message>
        <source>Shortcut &amp;file name:</source>
        <translation>Datei&amp;name der Verknüpfung:</translation>
    </message>
    <message>
        <source>Pa&amp;rameters:</source>
        <translation>Pa&amp;rameter:</translation>
    </message>
    <message>
        <source>Co&amp;mment:</source>
        <translation>Ko&amp;mmentar:</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Start menu folder of the program</source>
        <translation>Startmenüordner des Programms</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Send To menu</source>
        <translation>Menü „Senden an“</translation>
    </message>
    <message>
        <source>Another shortcut in this folder is named &quot;%1&quot;; Windows does not tell capital from small letters in file names, so one would replace the other.</source>
        <translation>Eine andere Verknüpfung in diesem Ordner heißt „%1“; Windows unterscheidet in Dateinamen nicht zwischen Groß- und Kleinbuchstaben, daher würde die eine die andere ersetzen.</translation>
    </message>
    <message>
        <source>C&amp;hoice:</source>
        <translation>A&amp;uswahl:</translation>
    </message>
    <message>
        <source>Always make it</source>
        <translation>Immer anlegen</translation>
    </message>
    <message>
        <source>Offer it, ticked</source>
        <translation>Anbieten, angekreuzt</translation>
    </message>
    <message>
        <source>Offer it, unticked</source>
        <translation>Anbieten, nicht angekreuzt</translation>
    </message>
    <message>
        <source> (offered, ticked)</source>
        <translation> (angeboten, angekreuzt)</translation>
    </message>
    <message>
        <source> (offered, unticked)</source>
        <translation> (angeboten, nicht angekreuzt)</translation>
    </message>
</context>
<context>
    <name>targetpaths</name>
    <message>
        <source>The uninstaller %1 would be %2 characters long; Windows allows %3.</source>
        <translation>Das Deinstallationsprogramm %1 wäre %2 Zeichen lang; Windows erlaubt %3.</translation>
    </message>
    <message>
        <source>The shortcut %1 would be %2 characters long; Windows allows %3.</source>
        <translation>Die Verknüpfung %1 wäre %2 Zeichen lang; Windows erlaubt %3.</translation>
    </message>
    <message>
        <source>The installed path %1 would be %2 characters long; Windows allows %3.</source>
        <translation>Der installierte Pfad %1 wäre %2 Zeichen lang; Windows erlaubt %3.</translation>
    </message>
    <message>
        <source>A setup for the current user only runs without administrator rights and cannot write to %1; choose a folder of the user, such as $INSTDIR or $LOCALAPPDATA.</source>
        <translation>Ein Setup nur für den aktuellen Benutzer läuft ohne Administratorrechte und kann nicht nach %1 schreiben; wählen Sie einen Ordner des Benutzers, zum Beispiel $INSTDIR oder $LOCALAPPDATA.</translation>
    </message>
    <message>
        <source>A setup for the current user only runs without administrator rights and cannot write below %1; choose HKEY_CURRENT_USER or SHELL_CONTEXT.</source>
        <translation>Ein Setup nur für den aktuellen Benutzer läuft ohne Administratorrechte und kann nicht unter %1 schreiben; wählen Sie HKEY_CURRENT_USER oder SHELL_CONTEXT.</translation>
    </message>
</context>
<context>
    <name>user_data_option</name>
    <message>
        <source>&quot;%1&quot;: below the path variable a folder may refer only to %2, the software name; any other &quot;$&quot; is refused.</source>
        <translation>„%1“: unterhalb der Pfadvariable darf ein Ordner nur auf %2, den Softwarenamen, verweisen; jedes andere „$“ wird abgelehnt.</translation>
    </message>
    <message>
        <source>Sub-folder &quot;%1&quot;: %2</source>
        <translation>Unterordner „%1“: %2</translation>
    </message>
    <message>
        <source>Enter a folder, such as $APPDATA\%1, or remove the row.</source>
        <translation>Geben Sie einen Ordner ein, etwa $APPDATA\%1, oder entfernen Sie die Zeile.</translation>
    </message>
    <message>
        <source>A folder must not hold &quot;|&quot;: it separates the folders.</source>
        <translation>Ein Ordner darf kein „|“ enthalten: es trennt die Ordner.</translation>
    </message>
    <message>
        <source>%1 holds the installation or Windows itself, not the user&apos;s data; the uninstaller removes its own files anyway.</source>
        <translation>%1 enthält die Installation oder Windows selbst, nicht die Daten des Benutzers; seine eigenen Dateien entfernt das Deinstallationsprogramm ohnehin.</translation>
    </message>
    <message>
        <source>A folder of the user&apos;s data must begin with one of %1, not with &quot;%2&quot;.</source>
        <translation>Ein Ordner der Benutzerdaten muss mit einem von %1 beginnen, nicht mit „%2“.</translation>
    </message>
    <message>
        <source>%1 itself holds the data of other programs too; name a folder of your program&apos;s own below it, such as %1\%2.</source>
        <translation>%1 selbst enthält auch die Daten anderer Programme; nennen Sie einen eigenen Ordner Ihres Programms darunter, etwa %1\%2.</translation>
    </message>
    <message>
        <source>On a typical Windows this is %1, which is or holds %2 (%3): the uninstaller would remove that as well.</source>
        <translation>Auf einem typischen Windows ist das %1, das %2 (%3) ist oder enthält: das Deinstallationsprogramm würde auch das entfernen.</translation>
    </message>
    <message>
        <source>On a typical Windows this is %1, which lies in %2 (%3): that folder belongs to Windows or to other programs.</source>
        <translation>Auf einem typischen Windows ist das %1, das in %2 (%3) liegt: dieser Ordner gehört Windows oder anderen Programmen.</translation>
    </message>
    <message>
        <source>On a typical Windows this is %1 characters long; Windows allows %2.</source>
        <translation>Auf einem typischen Windows ist das %1 Zeichen lang; Windows erlaubt %2.</translation>
    </message>
    <message>
        <source>the same folder as folder %1.</source>
        <translation>derselbe Ordner wie Ordner %1.</translation>
    </message>
    <message>
        <source>Folder %1, &quot;%2&quot;: %3</source>
        <translation>Ordner %1, „%2“: %3</translation>
    </message>
    <message>
        <source>%1 folders are named; the uninstaller takes at most %2.</source>
        <translation>Es sind %1 Ordner genannt; das Deinstallationsprogramm nimmt höchstens %2.</translation>
    </message>
    <message>
        <source>The folders together are %1 characters long; at most %2 fit in the setup.</source>
        <translation>Die Ordner sind zusammen %1 Zeichen lang; höchstens %2 passen in das Setup.</translation>
    </message>
    <message>
        <source>The uninstaller offers &quot;Also remove my settings and data&quot;, unticked; when ticked it removes these folders of the user who runs it. A silent uninstall removes them only with /REMOVEUSERDATA, and an upgrade never does.</source>
        <translation>Das Deinstallationsprogramm bietet „Auch meine Einstellungen und Daten entfernen“ an, nicht angekreuzt; angekreuzt entfernt es diese Ordner des Benutzers, der es ausführt. Eine stille Deinstallation entfernt sie nur mit /REMOVEUSERDATA, ein Upgrade nie.</translation>
    </message>
    <message>
        <source>User &amp;data, removed on request:</source>
        <translation>Benutzer&amp;daten, auf Wunsch entfernt:</translation>
    </message>
    <message>
        <source>&amp;+</source>
        <translation>&amp;+</translation>
    </message>
    <message>
        <source>Add a folder</source>
        <translation>Einen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;-</source>
        <translation>&amp;-</translation>
    </message>
    <message>
        <source>Remove the selected folder</source>
        <translation>Den ausgewählten Ordner entfernen</translation>
    </message>
    <message>
        <source>A folder of your program&apos;s own below %1; it may name the software as ${GEN_SOFTWARE}.</source>
        <translation>Ein eigener Ordner Ihres Programms unterhalb von %1; die Software darf als ${GEN_SOFTWARE} genannt werden.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>valuechecks</name>
    <message>
        <source>Line breaks and other control characters are not allowed.</source>
        <translation>Zeilenumbrüche und andere Steuerzeichen sind nicht erlaubt.</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; is reserved for the project&apos;s section markers.</source>
        <translation>Der Text &quot;%1&quot; ist für die Abschnittsmarkierungen des Projekts reserviert.</translation>
    </message>
    <message>
        <source>The text is %1 characters long; NSIS takes at most %2.</source>
        <translation>Der Text ist %1 Zeichen lang; NSIS verarbeitet höchstens %2.</translation>
    </message>
    <message>
        <source>A text must not end in &quot;$\&quot;: NSIS would read the closing quote as part of the text.</source>
        <translation>Ein Text darf nicht auf &quot;$\&quot; enden: NSIS würde das schließende Anführungszeichen als Teil des Textes lesen.</translation>
    </message>
    <message>
        <source>A &quot;$&quot; must begin an NSIS variable that the installer knows, such as $INSTDIR, or a definition such as ${GEN_SOFTWARE}; write &quot;$$&quot; for a dollar sign.</source>
        <translation>Ein &quot;$&quot; muss eine dem Setup bekannte NSIS-Variable wie $INSTDIR oder eine Definition wie ${GEN_SOFTWARE} einleiten; schreiben Sie &quot;$$&quot; für ein Dollarzeichen.</translation>
    </message>
    <message>
        <source>makensis cannot read a file whose path holds a double quote.</source>
        <translation>makensis kann keine Datei lesen, deren Pfad ein doppeltes Anführungszeichen enthält.</translation>
    </message>
    <message>
        <source>A name is required.</source>
        <translation>Ein Name ist erforderlich.</translation>
    </message>
    <message>
        <source>&quot;.&quot; and &quot;..&quot; are not names of a file or folder.</source>
        <translation>&quot;.&quot; und &quot;..&quot; sind keine Datei- oder Ordnernamen.</translation>
    </message>
    <message>
        <source>A name must not contain any of \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ein Name darf keines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten.</translation>
    </message>
    <message>
        <source>Windows drops a dot or blank at the end of a name.</source>
        <translation>Windows entfernt einen Punkt oder ein Leerzeichen am Ende eines Namens.</translation>
    </message>
    <message>
        <source>The software name is required.</source>
        <translation>Der Softwarename ist erforderlich.</translation>
    </message>
    <message>
        <source>The name must not contain &quot;$&quot;: NSIS would read it as a variable in folder, file and registry names.</source>
        <translation>Der Name darf kein &quot;$&quot; enthalten: NSIS würde es in Ordner-, Datei- und Registrierungsnamen als Variable lesen.</translation>
    </message>
    <message>
        <source>A folder is required, such as $INSTDIR or $INSTDIR\data.</source>
        <translation>Ein Ordner ist erforderlich, zum Beispiel $INSTDIR oder $INSTDIR\data.</translation>
    </message>
    <message>
        <source>A folder must begin with a path variable such as $INSTDIR or $PROGRAMFILES, or with a drive such as C:, not with &quot;%1&quot;.</source>
        <translation>Ein Ordner muss mit einer Pfadvariablen wie $INSTDIR oder $PROGRAMFILES oder mit einem Laufwerk wie C: beginnen, nicht mit &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a variable may only stand at the beginning of the folder; sub-folders may refer to a definition as ${NAME}.</source>
        <translation>&quot;%1&quot;: Eine Variable darf nur am Anfang des Ordners stehen; Unterordner können eine Definition als ${NAME} verwenden.</translation>
    </message>
    <message>
        <source>Sub-folder &quot;%1&quot;: %2</source>
        <translation>Unterordner &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;${%1}&quot; is no definition of this project; makensis would leave it as it stands. Write &quot;$${&quot; for the characters themselves.</source>
        <translation>&quot;${%1}&quot; ist keine Definition dieses Projekts; makensis würde es unverändert stehen lassen. Schreiben Sie &quot;$${&quot; für die Zeichen selbst.</translation>
    </message>
    <message>
        <source>&quot;$(%1)&quot; is no language string of the installer; it would show nothing. Write &quot;$$(&quot; for the characters themselves.</source>
        <translation>&quot;$(%1)&quot; ist kein Sprachtext des Setups; es würde nichts anzeigen. Schreiben Sie &quot;$$(&quot; für die Zeichen selbst.</translation>
    </message>
    <message>
        <source>makensis reads &quot;%1&quot; in the file&apos;s path as a definition and would look for another file; rename the file or its folder.</source>
        <translation>makensis liest &quot;%1&quot; im Pfad der Datei als Definition und würde eine andere Datei suchen; benennen Sie die Datei oder ihren Ordner um.</translation>
    </message>
    <message>
        <source>makensis reads &quot;%1&quot; in the file&apos;s path as an environment variable and would look for another file; rename the file or its folder.</source>
        <translation>makensis liest &quot;%1&quot; im Pfad der Datei als Umgebungsvariable und würde eine andere Datei suchen; benennen Sie die Datei oder ihren Ordner um.</translation>
    </message>
    <message>
        <source>makensis reads a backslash in the file&apos;s path as a folder separator and would look for another file; rename the file or its folder.</source>
        <translation>makensis liest einen umgekehrten Schrägstrich im Pfad der Datei als Ordnertrenner und würde eine andere Datei suchen; benennen Sie die Datei oder ihren Ordner um.</translation>
    </message>
    <message>
        <source>makensis reads &quot;$\&quot; in the file&apos;s path as an escape and would look for another file; rename the file or its folder.</source>
        <translation>makensis liest &quot;$\&quot; im Pfad der Datei als Escape-Sequenz und würde eine andere Datei suchen; benennen Sie die Datei oder ihren Ordner um.</translation>
    </message>
    <message>
        <source>Windows keeps the name &quot;%1&quot; for a device.</source>
        <translation>Windows reserviert den Namen &quot;%1&quot; für ein Gerät.</translation>
    </message>
    <message>
        <source>A key must not hold &quot;$\r&quot;, &quot;$\n&quot; or &quot;$\t&quot;: Windows takes no line breaks or tabs in key names.</source>
        <translation>Ein Schlüssel darf weder &quot;$\r&quot; noch &quot;$\n&quot; oder &quot;$\t&quot; enthalten: Windows nimmt keine Zeilenumbrüche oder Tabulatoren in Schlüsselnamen.</translation>
    </message>
    <message>
        <source>A key must not begin or end with a backslash or hold two in a row: every level of it needs a name.</source>
        <translation>Ein Schlüssel darf nicht mit einem umgekehrten Schrägstrich beginnen oder enden und keine zwei hintereinander enthalten: Jede Ebene braucht einen Namen.</translation>
    </message>
    <message>
        <source>A level of the key is %1 characters long; Windows takes at most %2.</source>
        <translation>Eine Ebene des Schlüssels ist %1 Zeichen lang; Windows nimmt höchstens %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>&quot;%1&quot; ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>There is no file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file.</source>
        <translation>&quot;%1&quot; ist keine Textdatei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not UTF-8 text, which makensis needs here; save it as UTF-8 or as UTF-16 with a byte order mark.</source>
        <translation>&quot;%1&quot; ist kein UTF-8-Text, den makensis hier braucht; speichern Sie die Datei als UTF-8 oder als UTF-16 mit Byte-Order-Mark.</translation>
    </message>
    <message>
        <source>Choose the file to write the setup to.</source>
        <translation>Wählen Sie die Datei, in die das Setup geschrieben wird.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder; the setup needs a file name.</source>
        <translation>&quot;%1&quot; ist ein Ordner; das Setup braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>There is no folder &quot;%1&quot; to write the setup to.</source>
        <translation>Es gibt keinen Ordner &quot;%1&quot;, in den das Setup geschrieben werden kann.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder; the setup cannot be written there.</source>
        <translation>&quot;%1&quot; ist eine Datei, kein Ordner; das Setup kann dort nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The setup cannot be written to the folder &quot;%1&quot;: %2</source>
        <translation>Das Setup kann nicht in den Ordner &quot;%1&quot; geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>windows_version_option</name>
    <message>
        <source>Any (no check)</source>
        <translation>Jede (keine Prüfung)</translation>
    </message>
    <message>
        <source>Windows %1</source>
        <translation>Windows %1</translation>
    </message>
    <message>
        <source>On an older Windows the setup stops before anything else, with a message; a silent run ends with exit code 1150.</source>
        <translation>Auf einem älteren Windows hält das Setup vor allem anderen mit einer Meldung an; ein stiller Lauf endet mit dem Exitcode 1150.</translation>
    </message>
    <message>
        <source>&amp;Oldest Windows:</source>
        <translation>Ä&amp;lteste Windows-Version:</translation>
    </message>
</context>
</TS>
