; Holds a file open the way a running program holds its own files, so that a setup or an
; uninstaller under test meets a file in use. Built by the wine checks:
;   makensis -XTarget\ amd64-unicode -XOutFile\ holder.exe holder.nsi
;   holder.exe <file>          opens it as FileOpen does, sharing only reads: nobody else may
;                              write, replace or delete it
;   holder.exe /share <file>   opens it for reading only, sharing reads and writes but not
;                              deletion: opening it for writing works, deleting it still fails
; C:\keldo\holding appears once the file is open (C:\keldo\unheld when it cannot be opened,
; and the exit code is 1); the file is closed when C:\keldo\release appears, or after three
; minutes, so that a check that dies half-way leaves no process behind for long.

Unicode true
SilentInstall silent
RequestExecutionLevel user
Name "Holder"

!include "FileFunc.nsh"
!include "LogicLib.nsh"

Section
  ${GetParameters} $0
  StrCpy $3 ""
  StrCpy $1 $0 7
  ${If} $1 == "/share "
    StrCpy $3 "1"
    StrCpy $0 $0 "" 7
  ${EndIf}
  ; wine quotes a path with blanks.
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 -1 1
  ${EndIf}
  CreateDirectory "C:\keldo"
  ; Only an existing file: FileOpen would create a missing one and hold that instead.
  ${IfNot} ${FileExists} "$0"
    StrCpy $2 -1
  ${ElseIf} $3 == "1"
    ; GENERIC_READ, FILE_SHARE_READ|FILE_SHARE_WRITE, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w r0, i 0x80000000, i 3, p 0, i 3, i 0x80, p 0) p .r2'
  ${Else}
    ClearErrors
    FileOpen $2 "$0" a
    ${If} ${Errors}
      StrCpy $2 -1
    ${EndIf}
  ${EndIf}
  ${If} $2 == -1
    FileOpen $1 "C:\keldo\unheld" w
    FileWrite $1 "$0"
    FileClose $1
    SetErrorLevel 1
    Return
  ${EndIf}
  FileOpen $1 "C:\keldo\holding" w
  FileWrite $1 "$0"
  FileClose $1
  StrCpy $1 0
  ${Do}
    ${If} ${FileExists} "C:\keldo\release"
    ${OrIf} $1 >= 1800
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${Loop}
  ${If} $3 == "1"
    System::Call 'kernel32::CloseHandle(p r2)'
  ${Else}
    FileClose $2
  ${EndIf}
SectionEnd
