; The install log: what the setup did, line by line, for the person installing to keep or send.
; It exists only where the project asks for it (KELDO_INSTALL_LOG, from SETUP_INSTALL_LOG):
; /LOG=<file> on the command line writes it there, and with "ALWAYS" a copy goes beside the
; uninstaller as well, which removes it again. Lines are collected in a file of the setup's
; temporary folder while it runs, so that a setup that stops before it has a folder still has
; them, and copied to their places when it ends, whichever way it ends. kdosetupoptions.nsh
; includes this file.

!ifndef KELDO_LOG_INCLUDED
!define KELDO_LOG_INCLUDED

!define _KELDO_LOG_COPY "$INSTDIR\${GEN_SOFTWARE}_install.log"

; Appends a line; a setup without the log gets nothing from it.
!macro KELDO_LOG TEXT
  !ifdef KELDO_INSTALL_LOG
    !ifndef __UNINSTALL__
      Push "${TEXT}"
      Call KeldoLog
    !endif
  !endif
!macroend

; After a command the generated lines wrote: says what it wrote, or that it failed.
!macro KELDO_LOG_WRITTEN TEXT
  !ifdef KELDO_INSTALL_LOG
    ${If} ${Errors}
      !insertmacro KELDO_LOG "FAILED: ${TEXT}"
    ${Else}
      !insertmacro KELDO_LOG "${TEXT}"
    ${EndIf}
  !endif
!macroend

!ifdef KELDO_INSTALL_LOG
  Var KeldoLog
  ; Where /LOG= asked for the log; empty without it.
  Var KeldoLogTarget

  Function KeldoLog
    Exch $0
    Push $1
    ${If} $KeldoLog != ""
      ClearErrors
      FileOpen $1 "$KeldoLog" a
      ${IfNot} ${Errors}
        FileSeek $1 0 END
        FileWriteUTF16LE $1 "$0$\r$\n"
        FileClose $1
      ${EndIf}
    ${EndIf}
    Pop $1
    Pop $0
    ; The caller's commands may look at the error flag; the log leaves it clear.
    ClearErrors
  FunctionEnd

  ; The first thing .onInit does: the log's file, its heading and /LOG=.
  Function KeldoLogBegin
    Push $0
    Push $1
    Push $2
    Push $3
    InitPluginsDir
    StrCpy $KeldoLog "$PLUGINSDIR\install.log"
    FileOpen $0 "$KeldoLog" w
    ; Unicode text that any editor opens.
    FileWriteWord $0 0xFEFF
    FileClose $0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/LOG=" $KeldoLogTarget
    ${If} ${Errors}
      StrCpy $KeldoLogTarget ""
    ${EndIf}
    ; A relative name counts from the setup's own folder.
    StrCpy $1 $KeldoLogTarget 1 1
    StrCpy $2 $KeldoLogTarget 2
    ${If} $KeldoLogTarget != ""
    ${AndIf} $1 != ":"
    ${AndIf} $2 != "\\"
      StrCpy $KeldoLogTarget "$EXEDIR\$KeldoLogTarget"
    ${EndIf}
    Push $4
    Push $5
    Push $6
    Push $7
    ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
    !insertmacro KELDO_LOG "$(^Name) setup log, $3-$2-$1 $5:$6:$7"
    !insertmacro KELDO_LOG "Setup: $EXEPATH"
    !insertmacro KELDO_LOG "Command line: $0"
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd

  ; The last thing the setup does, also when it stops: the exit status, then the copies.
  Function KeldoLogEnd
    Exch $0
    !insertmacro KELDO_LOG "$0"
    ${If} $KeldoLogTarget != ""
      ClearErrors
      CopyFiles /SILENT "$KeldoLog" "$KeldoLogTarget"
      ${If} ${Errors}
        DetailPrint "The install log could not be written to $KeldoLogTarget."
      ${EndIf}
    ${EndIf}
    !ifdef KELDO_INSTALL_LOG_ALWAYS
      ${If} ${FileExists} "$INSTDIR\*.*"
        CopyFiles /SILENT "$KeldoLog" "${_KELDO_LOG_COPY}"
      ${EndIf}
    !endif
    Pop $0
  FunctionEnd
!endif

; Stops the log with the exit status, where the setup ends.
!macro KELDO_LOG_END TEXT
  !ifdef KELDO_INSTALL_LOG
    Push "${TEXT}"
    Call KeldoLogEnd
  !endif
!macroend

; The uninstaller takes the copy beside it along with the other files.
!macro KELDO_REMOVE_LOG
  !ifdef KELDO_INSTALL_LOG_ALWAYS
    Delete "${_KELDO_LOG_COPY}"
  !endif
!macroend

!endif ; KELDO_LOG_INCLUDED
