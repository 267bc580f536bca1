; Stands for a program that someone without administrator rights put where a setup might run
; it: started, it only leaves C:\planted-ran.txt with its command line, so a check sees whether
; a setup ran it. Built by the wine checks:
;   makensis -XTarget\ amd64-unicode -XOutFile\ Tool_uninstall.exe planted.nsi

Unicode true
SilentInstall silent
RequestExecutionLevel user
Name "Planted"

Section
  FileOpen $0 "C:\planted-ran.txt" w
  FileWrite $0 "$CMDLINE"
  FileClose $0
SectionEnd
