; Stands in for a runtime's installer that a setup runs as its prerequisite. Built by the wine
; checks:
;   makensis -XTarget\ amd64-unicode -XOutFile\ prerequisite.exe prerequisite.nsi
; It appends its command line's arguments to C:\keldo\prerequisite-ran.txt, one line per run,
; and ends with the exit code given as /EXIT=<code> (0 without it).

Unicode true
SilentInstall silent
RequestExecutionLevel user
Name "Prerequisite"

!include "FileFunc.nsh"
!include "LogicLib.nsh"

Section
  ${GetParameters} $0
  CreateDirectory "C:\keldo"
  FileOpen $1 "C:\keldo\prerequisite-ran.txt" a
  FileSeek $1 0 END
  FileWrite $1 "$0$\r$\n"
  FileClose $1
  ClearErrors
  ${GetOptions} $0 "/EXIT=" $2
  ${If} ${Errors}
    StrCpy $2 0
  ${EndIf}
  SetErrorLevel $2
SectionEnd
