; Prerequisites: programs the setup runs before it installs anything, such as the installer of a
; runtime the program needs. The project's generated lines name each one with KELDO_PREREQUISITE,
; then the checks that find it installed already, then KELDO_PREREQUISITE_RUN; a program that is
; not kept goes again after the install files with KELDO_DROP_PREREQUISITE. kdosetupoptions.nsh
; includes this file.

!ifndef KELDO_PREREQUISITES_INCLUDED
!define KELDO_PREREQUISITES_INCLUDED

; Declares the variables where the first prerequisite needs them: a variable that no line uses
; would cost every other setup a warning.
!macro _KELDO_PREREQUISITE_VARS
  !ifndef _KELDO_PREREQUISITE_VARS
    !define _KELDO_PREREQUISITE_VARS
    ; Its name, for the messages, and its exit code.
    Var /GLOBAL KeldoPrerequisite
    Var /GLOBAL KeldoPrerequisiteCode
    ; "1" until a check finds it installed.
    Var /GLOBAL KeldoPrerequisiteNeeded
  !endif
!macroend

!macro KELDO_PREREQUISITE NAME
  !insertmacro _KELDO_PREREQUISITE_VARS
  StrCpy $KeldoPrerequisite "${NAME}"
  StrCpy $KeldoPrerequisiteNeeded "1"
!macroend

; Installed when the registry value is there, whatever its type; an empty name stands for the
; key's default value. The root must stay a literal word for NSIS.
!macro KELDO_PREREQUISITE_UNLESS_VALUE ROOT KEY VALUE
  Push $0
  Push $1
  Push $2
  StrCpy $2 "${VALUE}"
  ${If} $2 == ""
    ClearErrors
    ReadRegStr $0 ${ROOT} "${KEY}" ""
    ${IfNot} ${Errors}
      StrCpy $KeldoPrerequisiteNeeded ""
    ${EndIf}
  ${Else}
    ; The value's names one by one: reading it would tell only strings and numbers.
    StrCpy $1 0
    ${Do}
      ClearErrors
      EnumRegValue $0 ${ROOT} "${KEY}" $1
      ${If} ${Errors}
      ${OrIf} $0 == ""
        ${ExitDo}
      ${EndIf}
      ${If} $0 == $2
        StrCpy $KeldoPrerequisiteNeeded ""
        ${ExitDo}
      ${EndIf}
      IntOp $1 $1 + 1
    ${Loop}
  ${EndIf}
  ${If} $KeldoPrerequisiteNeeded == ""
    DetailPrint "$(KeldoPrerequisiteThere)"
    !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: installed already, skipped"
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
!macroend

; Installed when the file or folder is there.
!macro KELDO_PREREQUISITE_UNLESS_FILE PATH
  Push $0
  ; Through a register: LogicLib would take a back quote in the path for its own quote.
  StrCpy $0 "${PATH}"
  !ifdef KELDO_64BIT
    ; A 32-bit setup would look in SysWOW64 for $SYSDIR and $WINDIR\System32 alike.
    ${DisableX64FSRedirection}
  !endif
  ${If} ${FileExists} "$0"
    StrCpy $KeldoPrerequisiteNeeded ""
    DetailPrint "$(KeldoPrerequisiteThere)"
    !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: installed already, skipped"
  ${EndIf}
  !ifdef KELDO_64BIT
    ${EnableX64FSRedirection}
  !endif
  Pop $0
!macroend

; Runs the prerequisite when no check found it: a program (KIND EXE) with its arguments, or a
; Windows Installer package (KIND MSI) through msiexec. SOURCE is the install file on the
; author's machine, FILE its name; it runs from a folder of its own in the setup's temporary
; folder, which goes when the setup ends. 3010 and 1641 mean that Windows must restart to finish:
; the setup goes on and, run silently, ends with 3010 as installers do. Any other failure stops
; the setup before it has changed anything of its own, with the program's exit code.
!macro KELDO_PREREQUISITE_RUN NUMBER KIND SOURCE FILE ARGUMENTS
  ${If} $KeldoPrerequisiteNeeded == "1"
    InitPluginsDir
    SetOutPath "$PLUGINSDIR\prerequisite${NUMBER}"
    File "/oname=$PLUGINSDIR\prerequisite${NUMBER}\${FILE}" "${SOURCE}"
    DetailPrint "$(KeldoPrerequisiteRunning)"
    !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: running ${FILE} ${ARGUMENTS}"
    ClearErrors
    !if "${KIND}" == "MSI"
      ExecWait "$\"$SYSDIR\msiexec.exe$\" /i $\"$PLUGINSDIR\prerequisite${NUMBER}\${FILE}$\" ${ARGUMENTS}" $KeldoPrerequisiteCode
    !else
      ExecWait "$\"$PLUGINSDIR\prerequisite${NUMBER}\${FILE}$\" ${ARGUMENTS}" $KeldoPrerequisiteCode
    !endif
    ${If} ${Errors}
      DetailPrint "$(KeldoPrerequisiteNotStarted)"
      !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: could not be started"
      MessageBox MB_OK|MB_ICONSTOP "$(KeldoPrerequisiteNotStarted)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${ElseIf} $KeldoPrerequisiteCode = 3010
    ${OrIf} $KeldoPrerequisiteCode = 1641
      DetailPrint "$(KeldoPrerequisiteRestart)"
      !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: exit code $KeldoPrerequisiteCode, restart needed"
      SetRebootFlag true
      SetErrorLevel 3010
    ${ElseIf} $KeldoPrerequisiteCode = 0
      !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: installed"
    ${Else}
      DetailPrint "$(KeldoPrerequisiteFailed)"
      !insertmacro KELDO_LOG "Prerequisite $KeldoPrerequisite: failed, exit code $KeldoPrerequisiteCode"
      MessageBox MB_OK|MB_ICONSTOP "$(KeldoPrerequisiteFailed)" /SD IDOK
      SetErrorLevel $KeldoPrerequisiteCode
      Abort
    ${EndIf}
    ; The folder goes with the setup's temporary folder; nothing may work in it meanwhile.
    SetOutPath $TEMP
  ${EndIf}
!macroend

; After the install files: a prerequisite that is not kept leaves no copy in the installation.
!macro KELDO_DROP_PREREQUISITE FILE
  Delete "${FILE}"
!macroend

; The texts, in the language the project's language section describes. They name the
; variables, which must be there before them.
!macro KELDO_PREREQUISITE_STRINGS NAME
  !insertmacro _KELDO_PREREQUISITE_VARS
  !if "${NAME}" == "German"
    LangString KeldoPrerequisiteRunning 0 "$KeldoPrerequisite wird installiert ..."
    LangString KeldoPrerequisiteThere 0 "$KeldoPrerequisite ist bereits installiert."
    LangString KeldoPrerequisiteRestart 0 "$KeldoPrerequisite ist installiert; Windows muss neu gestartet werden, um die Installation abzuschließen."
    LangString KeldoPrerequisiteFailed 0 "$KeldoPrerequisite konnte nicht installiert werden (Exitcode $KeldoPrerequisiteCode). $(^Name) wurde nicht installiert."
    LangString KeldoPrerequisiteNotStarted 0 "$KeldoPrerequisite konnte nicht gestartet werden. $(^Name) wurde nicht installiert."
  !else
    LangString KeldoPrerequisiteRunning 0 "Installing $KeldoPrerequisite..."
    LangString KeldoPrerequisiteThere 0 "$KeldoPrerequisite is installed already."
    LangString KeldoPrerequisiteRestart 0 "$KeldoPrerequisite is installed; Windows must restart to finish its installation."
    LangString KeldoPrerequisiteFailed 0 "$KeldoPrerequisite could not be installed (exit code $KeldoPrerequisiteCode). $(^Name) was not installed."
    LangString KeldoPrerequisiteNotStarted 0 "$KeldoPrerequisite could not be started. $(^Name) was not installed."
  !endif
!macroend

!endif ; KELDO_PREREQUISITES_INCLUDED
