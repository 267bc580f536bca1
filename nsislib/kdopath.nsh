; The program's folder on PATH (SETUP_PATH): the installer adds the folder to the Path value of
; the install mode (the machine's for all users, the user's own otherwise) and records that it
; did; the uninstaller takes out exactly that entry again, and only when the record says this
; installation added it. A folder that was on PATH before stays there.
;
; NSIS holds strings of NSIS_MAX_STRLEN characters only, and ReadRegStr hands back an empty
; string for a longer value: written back, that would wipe PATH. So the value's size is asked
; for first, and a value that does not fit whole, with the folder added, is left as it is; the
; person is told which folder to add or remove by hand.
;
; The record line: "P <HKLM or HKCU> <1 when the value was made, 0 otherwise> <folder>".

!ifndef KELDO_PATH_INCLUDED
!define KELDO_PATH_INCLUDED

!ifdef SETUP_PATH

!include "WinMessages.nsh"

; The values the install mode may change: only their code goes into the setup.
!ifdef KELDO_ASK_MODE
  !define KELDO_PATH_MACHINE
  !define KELDO_PATH_USER
!else ifdef KELDO_CURRENT_USER
  !define KELDO_PATH_USER
!else
  !define KELDO_PATH_MACHINE
!endif
!ifdef KELDO_PATH_MACHINE
  !define KELDO_PATH_MACHINE_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!endif
!ifdef KELDO_PATH_USER
  !define KELDO_PATH_USER_KEY "Environment"
!endif

; The folder as the entry holds it, for the messages and the record.
Var /GLOBAL KeldoPathFolder

; $R0: HKLM for an installation for all users, HKCU otherwise; at uninstallation the mode comes
; from the record, as everywhere else.
!macro _KELDO_PATH_ROOT
  !ifdef KELDO_ASK_MODE
    ${If} $KeldoAllUsers == "1"
      StrCpy $R0 "HKLM"
    ${Else}
      StrCpy $R0 "HKCU"
    ${EndIf}
  !else ifdef KELDO_CURRENT_USER
    StrCpy $R0 "HKCU"
  !else
    StrCpy $R0 "HKLM"
  !endif
!macroend

; $KeldoPathFolder: the folder without a trailing backslash.
!macro _KELDO_PATH_FOLDER
  StrCpy $KeldoPathFolder "${SETUP_PATH}"
  ${Do}
    StrCpy $R9 $KeldoPathFolder 1 -1
    ${If} $R9 != "\"
      ${ExitDo}
    ${EndIf}
    StrCpy $KeldoPathFolder $KeldoPathFolder -1
  ${Loop}
!macroend

; Reads the Path value of root $R0 whole. $R5 holds the characters that must fit besides it.
; Leaves $R1 the value, $R2 its type (1 REG_SZ, 2 REG_EXPAND_SZ, empty when it is missing) and
; $R3 empty when all is well, "1" when the value cannot be read whole or does not leave room.
!macro _KELDO_PATH_READ
  Push $R4
  Push $R6
  Push $R7
  StrCpy $R1 ""
  StrCpy $R2 ""
  StrCpy $R3 ""
  ; The predefined keys as Windows passes them: sign-extended on 64-bit Windows.
  !ifdef KELDO_PATH_MACHINE
    ${If} $R0 == "HKLM"
      StrCpy $R4 -2147483646
      StrCpy $R7 "${KELDO_PATH_MACHINE_KEY}"
    ${EndIf}
  !endif
  !ifdef KELDO_PATH_USER
    ${If} $R0 == "HKCU"
      StrCpy $R4 -2147483647
      StrCpy $R7 "${KELDO_PATH_USER_KEY}"
    ${EndIf}
  !endif
  ; RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND: the size and type, with no buffer.
  StrCpy $R6 ""
  System::Call "advapi32::RegGetValueW(p R4, w R7, w 'Path', i 0x10000006, *i .R2, p 0, *i .R6) i .R4"
  ${If} $R4 == "2" ; ERROR_FILE_NOT_FOUND: no value (or no key) yet
    StrCpy $R2 ""
  ${ElseIf} $R4 != "0"
    ; Another type, or no answer at all ("error" when the call failed): nothing here may be
    ; touched.
    StrCpy $R3 "1"
  ${Else}
    ; The size in bytes, terminating zero included.
    IntOp $R6 $R6 / 2
    IntOp $R4 $R6 + $R5
    ${If} $R4 >= ${NSIS_MAX_STRLEN}
      StrCpy $R3 "1"
    ${Else}
      ClearErrors
      !ifdef KELDO_PATH_MACHINE
        ${If} $R0 == "HKLM"
          ReadRegStr $R1 HKLM "${KELDO_PATH_MACHINE_KEY}" "Path"
        ${EndIf}
      !endif
      !ifdef KELDO_PATH_USER
        ${If} $R0 == "HKCU"
          ReadRegStr $R1 HKCU "${KELDO_PATH_USER_KEY}" "Path"
        ${EndIf}
      !endif
      ; The whole value came: no error, and no zero character cut it short.
      StrLen $R4 $R1
      IntOp $R4 $R4 + 2
      ${If} ${Errors}
      ${OrIf} $R4 < $R6
        StrCpy $R3 "1"
        StrCpy $R1 ""
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $R7
  Pop $R6
  Pop $R4
!macroend

; Writes $R1 as the Path value of root $R0, of type $R2 (REG_EXPAND_SZ unless REG_SZ).
!macro _KELDO_PATH_WRITE
  !ifdef KELDO_PATH_MACHINE
    ${If} $R0 == "HKLM"
      ${If} $R2 == "1"
        WriteRegStr HKLM "${KELDO_PATH_MACHINE_KEY}" "Path" "$R1"
      ${Else}
        WriteRegExpandStr HKLM "${KELDO_PATH_MACHINE_KEY}" "Path" "$R1"
      ${EndIf}
    ${EndIf}
  !endif
  !ifdef KELDO_PATH_USER
    ${If} $R0 == "HKCU"
      ${If} $R2 == "1"
        WriteRegStr HKCU "${KELDO_PATH_USER_KEY}" "Path" "$R1"
      ${Else}
        WriteRegExpandStr HKCU "${KELDO_PATH_USER_KEY}" "Path" "$R1"
      ${EndIf}
    ${EndIf}
  !endif
!macroend

; Deletes the Path value of root $R0: the installation made it, and it is empty again.
!macro _KELDO_PATH_DELETE
  !ifdef KELDO_PATH_MACHINE
    ${If} $R0 == "HKLM"
      DeleteRegValue HKLM "${KELDO_PATH_MACHINE_KEY}" "Path"
    ${EndIf}
  !endif
  !ifdef KELDO_PATH_USER
    ${If} $R0 == "HKCU"
      DeleteRegValue HKCU "${KELDO_PATH_USER_KEY}" "Path"
    ${EndIf}
  !endif
!macroend

; Running programs, Explorer above all, read the environment anew when told.
!macro _KELDO_PATH_CHANGED
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
!macroend

; Leaves $R7 at the start of the last entry of $R1 that names $KeldoPathFolder (in any letter
; case, with or without trailing backslashes) and $R8 at its length; $R7 is -1 when there is
; none. Entries are what stands between semicolons; an empty one matches nothing.
!macro _KELDO_PATH_FIND
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $R7 -1
  StrCpy $R8 0
  StrCpy $0 0 ; where the entry begins
  StrCpy $1 0 ; the character looked at
  ${Do}
    StrCpy $2 $R1 1 $1
    ${If} $2 == ";"
    ${OrIf} $2 == ""
      IntOp $3 $1 - $0
      StrCpy $4 $R1 $3 $0
      ${Do}
        StrCpy $2 $4 1 -1
        ${If} $2 != "\"
          ${ExitDo}
        ${EndIf}
        StrCpy $4 $4 -1
      ${Loop}
      ${If} $4 != ""
      ${AndIf} $4 == $KeldoPathFolder
        StrCpy $R7 $0
        StrCpy $R8 $3
      ${EndIf}
      StrCpy $2 $R1 1 $1
      ${If} $2 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $0 $1 + 1
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

!macro _KELDO_ADD_PATH
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R5
  Push $R7
  Push $R8
  Push $R9
  !insertmacro _KELDO_PATH_FOLDER
  !insertmacro _KELDO_PATH_ROOT
  ; PATH would read a folder holding its separator as two.
  StrCpy $R7 0
  ${Do}
    StrCpy $R9 $KeldoPathFolder 1 $R7
    ${If} $R9 == ""
    ${OrIf} $R9 == ";"
      ${ExitDo}
    ${EndIf}
    IntOp $R7 $R7 + 1
  ${Loop}
  ${If} $R9 == ";"
    DetailPrint "$(KeldoPathSemicolon)"
    !insertmacro KELDO_LOG "PATH: not changed, the folder holds $\";$\": $KeldoPathFolder"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(KeldoPathSemicolon)" /SD IDOK
  ${Else}
    StrLen $R5 $KeldoPathFolder
    IntOp $R5 $R5 + 1
    !insertmacro _KELDO_PATH_READ
    ${If} $R3 == "1"
      DetailPrint "$(KeldoPathNotAdded)"
      !insertmacro KELDO_LOG "PATH: too long to change whole, left as it is; add $KeldoPathFolder yourself"
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(KeldoPathNotAdded)" /SD IDOK
    ${Else}
      !insertmacro _KELDO_PATH_FIND
      ; Already there, from before or from an earlier installation that recorded it: left as
      ; it is, so a reinstallation adds no second entry.
      ${If} $R7 >= 0
        !insertmacro KELDO_LOG "PATH: holds $KeldoPathFolder already"
      ${Else}
        ; A separator of its own even after a trailing one, so that taking the entry out with
        ; the separator before it gives back the value as it was.
        ${If} $R1 == ""
          StrCpy $R1 $KeldoPathFolder
        ${Else}
          StrCpy $R1 "$R1;$KeldoPathFolder"
        ${EndIf}
        ${If} $R2 == ""
          StrCpy $R3 "1"
        ${Else}
          StrCpy $R3 "0"
        ${EndIf}
        ClearErrors
        !insertmacro _KELDO_PATH_WRITE
        ${IfNot} ${Errors}
          Push "P $R0 $R3 $KeldoPathFolder"
          ${CallArtificialFunction} _KELDO_RECORD
          !insertmacro _KELDO_PATH_CHANGED
          !insertmacro KELDO_LOG "PATH: added $KeldoPathFolder ($R0)"
        ${Else}
          !insertmacro KELDO_LOG "FAILED: PATH: adding $KeldoPathFolder ($R0)"
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R5
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
!macroend

!macro _KELDO_REMOVE_PATH
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
  !insertmacro _KELDO_PATH_FOLDER
  !insertmacro _KELDO_PATH_ROOT
  ; The record says whether this installation added the entry, and whether it made the value.
  StrCpy $R6 ""
  !insertmacro _KELDO_READ_RECORD_BEGIN $R4 "${_KELDO_RECORD_FILE}" $R1
      StrCpy $R2 $R1 6
      StrCpy $R3 $R1 "" 9
      ${If} $R2 == "P $R0"
      ${AndIf} $R3 == $KeldoPathFolder
        StrCpy $R6 $R1 1 7
      ${EndIf}
  !insertmacro _KELDO_READ_RECORD_END $R4
  ${EndIf}
  ${If} $R6 != ""
    StrCpy $R5 0
    !insertmacro _KELDO_PATH_READ
    ${If} $R3 == "1"
      DetailPrint "$(KeldoPathNotRemoved)"
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(KeldoPathNotRemoved)" /SD IDOK
    ${ElseIf} $R2 != ""
      !insertmacro _KELDO_PATH_FIND
      ${If} $R7 >= 0
        ; The entry goes with the separator before it, or after it when it comes first.
        StrLen $R4 $R1
        ${If} $R7 = 0
          ${If} $R8 = $R4
            StrCpy $R1 ""
          ${Else}
            IntOp $R4 $R8 + 1
            StrCpy $R1 $R1 "" $R4
          ${EndIf}
        ${Else}
          IntOp $R4 $R7 - 1
          IntOp $R5 $R7 + $R8
          StrCpy $R9 $R1 "" $R5
          StrCpy $R1 $R1 $R4
          StrCpy $R1 "$R1$R9"
        ${EndIf}
        ${If} $R1 == ""
        ${AndIf} $R6 == "1"
          !insertmacro _KELDO_PATH_DELETE
        ${Else}
          !insertmacro _KELDO_PATH_WRITE
        ${EndIf}
        !insertmacro _KELDO_PATH_CHANGED
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
!macroend

; The project's lines: after the installed files, and in the uninstaller before the record goes.
!macro KELDO_ADD_PATH
  ${CallArtificialFunction} _KELDO_ADD_PATH
!macroend

!macro KELDO_REMOVE_PATH
  ${CallArtificialFunction} _KELDO_REMOVE_PATH
!macroend

!endif ; SETUP_PATH

; The texts, inserted from KELDO_LANGUAGE_STRINGS for each language.
!macro KELDO_PATH_LANGUAGE_STRINGS NAME
  !ifdef SETUP_PATH
    !if "${NAME}" == "German"
      LangString KeldoPathNotAdded 0 "PATH bleibt unverändert: Der Wert ist zu lang, um ihn sicher zu ändern. Um die Programme von $(^Name) in der Eingabeaufforderung mit ihrem Namen zu starten, fügen Sie diesen Ordner selbst zu PATH hinzu: $KeldoPathFolder"
      LangString KeldoPathSemicolon 0 "Der Ordner $\"$KeldoPathFolder$\" wurde nicht zu PATH hinzugefügt: Sein Name enthält ein $\";$\", das PATH als Trennzeichen liest."
      LangString KeldoPathNotRemoved 0 "PATH bleibt unverändert: Der Wert ist zu lang, um ihn sicher zu ändern. Entfernen Sie diesen Ordner selbst aus PATH: $KeldoPathFolder"
    !else
      LangString KeldoPathNotAdded 0 "PATH was left as it is: it is too long to change safely. To start the programs of $(^Name) by name from a command prompt, add this folder to PATH yourself: $KeldoPathFolder"
      LangString KeldoPathSemicolon 0 "The folder $\"$KeldoPathFolder$\" was not added to PATH: its name holds a $\";$\", which PATH reads as a separator."
      LangString KeldoPathNotRemoved 0 "PATH was left as it is: it is too long to change safely. Remove this folder from PATH yourself: $KeldoPathFolder"
    !endif
  !endif
!macroend

!endif ; KELDO_PATH_INCLUDED
