; The user's own settings and data (SETUP_USER_DATA): folders separated by "|", such as
; "$APPDATA\Tool|$LOCALAPPDATA\Tool\Cache". The uninstaller shows a page before its confirm
; page with "Also remove my settings and data", unticked; only when it is ticked, or a silent
; uninstall was given /REMOVEUSERDATA, does it remove the folders, at its very end. An upgrade
; runs the old uninstaller silently without the switch, so the data stays.
;
; The data belongs to whoever runs the uninstaller: the folders are resolved in that user's
; shell context even for an installation for all users, which is restored afterwards.
; Removing them follows no junction or symbolic link out of the folder: a link is removed
; itself, never what it points to. kdosetupoptions.nsh includes this file.

!ifndef KELDO_USERDATA_INCLUDED
!define KELDO_USERDATA_INCLUDED

; The texts of the page, in every language of the setup (see KELDO_LANGUAGE_STRINGS). NAME is
; the language's name; languages without their own texts here get the English ones.
!macro KELDO_USER_DATA_STRINGS NAME
  !ifdef SETUP_USER_DATA
    !if "${NAME}" == "German"
      LangString KeldoUserDataTitle 0 "Einstellungen und Daten"
      LangString KeldoUserDataSubtitle 0 "Wählen Sie, ob auch Ihre eigenen Einstellungen und Daten von $(^NameDA) entfernt werden sollen."
      LangString KeldoUserDataRemove 0 "Auch meine &Einstellungen und Daten entfernen"
      LangString KeldoUserDataFolders 0 "Wenn angekreuzt, werden diese Ordner mit ihrem gesamten Inhalt endgültig entfernt:"
      LangString KeldoUserDataRemoving 0 "Ihre Einstellungen und Daten werden entfernt ..."
      LangString KeldoUserDataKept 0 "Eine andere Installation von $(^Name) verwendet Ihre Einstellungen und Daten; sie bleiben erhalten."
      LangString KeldoUserDataSkipped 0 "$\"$0$\" überschneidet sich mit dem Installationsordner und bleibt erhalten."
    !else
      LangString KeldoUserDataTitle 0 "Settings and Data"
      LangString KeldoUserDataSubtitle 0 "Choose whether your own settings and data of $(^NameDA) are removed as well."
      LangString KeldoUserDataRemove 0 "Also remove my &settings and data"
      LangString KeldoUserDataFolders 0 "When ticked, these folders and everything in them are removed for good:"
      LangString KeldoUserDataRemoving 0 "Removing your settings and data..."
      LangString KeldoUserDataKept 0 "Another installation of $(^Name) uses your settings and data; they are kept."
      LangString KeldoUserDataSkipped 0 "$\"$0$\" overlaps the installation folder and is kept."
    !endif
  !endif
!macroend

!ifdef SETUP_USER_DATA

!include "nsDialogs.nsh"

; "1" when the data goes: the box on the page, or the switch of a silent uninstall.
Var KeldoRemoveUserData
Var KeldoUserDataBox

; Inserts the macro once for each folder of the list, with the folder as its argument. The
; list is taken apart while makensis compiles, so that each folder is a string of its own: NSIS
; cuts a string at 1,024 characters, and a cut list could end in a parent folder. One macro
; level per folder; makensis nests at most 50.
!macro _KELDO_USER_DATA_EACH MACRO
  !insertmacro _KELDO_USER_DATA_NEXT ${MACRO} 1 "${SETUP_USER_DATA}"
!macroend

!macro _KELDO_USER_DATA_NEXT MACRO LEVEL LIST
  !if ${LEVEL} > 20
    !error "SETUP_USER_DATA names more than 20 folders."
  !endif
  !searchparse /noerrors "${LIST}" "" _KELDO_USER_DATA_FOLDER_${LEVEL} "|" _KELDO_USER_DATA_REST_${LEVEL}
  ; An empty piece names no folder.
  !ifdef _KELDO_USER_DATA_FOLDER_${LEVEL}
    !insertmacro ${MACRO} "${_KELDO_USER_DATA_FOLDER_${LEVEL}}"
    !undef _KELDO_USER_DATA_FOLDER_${LEVEL}
  !endif
  !ifdef _KELDO_USER_DATA_REST_${LEVEL}
    !define /math _KELDO_USER_DATA_LEVEL_${LEVEL} ${LEVEL} + 1
    !insertmacro _KELDO_USER_DATA_NEXT ${MACRO} ${_KELDO_USER_DATA_LEVEL_${LEVEL}} "${_KELDO_USER_DATA_REST_${LEVEL}}"
    !undef _KELDO_USER_DATA_LEVEL_${LEVEL}
    !undef _KELDO_USER_DATA_REST_${LEVEL}
  !endif
!macroend

; Runs the lines between in the current user's shell context and then returns to the one
; before, which the install mode chose. Uses $R9.
!macro _KELDO_USER_CONTEXT_BEGIN
  Push $R9
  StrCpy $R9 ""
  ${If} ${ShellVarContextAll}
    StrCpy $R9 "all"
  ${EndIf}
  SetShellVarContext current
!macroend

!macro _KELDO_USER_CONTEXT_END
  ${If} $R9 == "all"
    SetShellVarContext all
  ${EndIf}
  Pop $R9
!macroend

; /REMOVEUSERDATA on the command line ticks the box; a silent uninstall has nothing else.
Function un.KeldoUserDataSwitch
  Push $0
  Push $1
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEUSERDATA" $1
  ${IfNot} ${Errors}
    StrCpy $KeldoRemoveUserData "1"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; A line of the page's list; "&" would otherwise mark a key.
!macro _KELDO_USER_DATA_LINE FOLDER
  !searchreplace _KELDO_USER_DATA_SHOWN "${FOLDER}" "&" "&&"
  StrCpy $1 "$1$\r$\n${_KELDO_USER_DATA_SHOWN}"
  !undef _KELDO_USER_DATA_SHOWN
!macroend

Var KeldoUserDataPageSeen

Function un.KeldoUserDataShow
  Push $0
  Push $1
  ${If} $KeldoUserDataPageSeen != "1"
    StrCpy $KeldoUserDataPageSeen "1"
    Call un.KeldoUserDataSwitch
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(KeldoUserDataTitle)" "$(KeldoUserDataSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Pop $1
    Pop $0
    Abort
  ${EndIf}
  ${NSD_CreateCheckbox} 0 0 100% 12u "$(KeldoUserDataRemove)"
  Pop $KeldoUserDataBox
  ${If} $KeldoRemoveUserData == "1"
    ${NSD_Check} $KeldoUserDataBox
  ${EndIf}
  ; The folders as they are on this machine, for the user who runs the uninstaller.
  StrCpy $1 "$(KeldoUserDataFolders)"
  !insertmacro _KELDO_USER_CONTEXT_BEGIN
  !insertmacro _KELDO_USER_DATA_EACH _KELDO_USER_DATA_LINE
  !insertmacro _KELDO_USER_CONTEXT_END
  ${NSD_CreateLabel} 0 20u 100% -20u "$1"
  Pop $0
  ${NSD_SetFocus} $KeldoUserDataBox
  nsDialogs::Show
  Pop $1
  Pop $0
FunctionEnd

Function un.KeldoUserDataLeave
  Push $0
  ${NSD_GetState} $KeldoUserDataBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $KeldoRemoveUserData "1"
  ${Else}
    StrCpy $KeldoRemoveUserData ""
  ${EndIf}
  Pop $0
FunctionEnd

; Removes the folder on the stack with everything in it. A junction or symbolic link in it is
; removed itself, not followed: what it points to may be anything on the machine.
Function un.KeldoRemoveTree
  Exch $0
  Push $1
  Push $2
  Push $3
  ; FILE_ATTRIBUTE_REPARSE_POINT, or INVALID_FILE_ATTRIBUTES for a folder that is gone.
  System::Call "kernel32::GetFileAttributes(t r0) i .r3"
  IntOp $3 $3 & 0x400
  StrLen $2 $0
  ${If} $3 <> 0
    RMDir "$0"
  ${ElseIf} $2 < 900
    ; A longer path would be cut at NSIS's string length and name another file.
    FindFirst $1 $2 "$0\*"
    ${DoWhile} $2 != ""
      ${If} $2 != "."
      ${AndIf} $2 != ".."
        ; Through a register: the name may hold a quote that System would end the text at.
        StrCpy $3 "$0\$2"
        System::Call "kernel32::GetFileAttributes(t r3) i .r3"
        IntOp $3 $3 & 0x10
        ${If} $3 <> 0
          Push "$0\$2"
          Call un.KeldoRemoveTree
        ${Else}
          Delete "$0\$2"
        ${EndIf}
      ${EndIf}
      FindNext $1 $2
    ${Loop}
    ${If} $1 != ""
      FindClose $1
    ${EndIf}
    RMDir "$0"
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Removes one folder of the user's data from the stack: only a full path below a drive or a
; share, never the installation folder, one of its parents or a folder in it.
Function un.KeldoRemoveUserFolder
  Exch $0
  Push $1
  Push $0
  ${CallArtificialFunction} _KELDO_IS_ABSOLUTE
  Pop $1
  ${If} $1 == "1"
    Push $0
    Push $INSTDIR
    ${CallArtificialFunction} _KELDO_IS_ON_THE_WAY
    Pop $1
    ${If} $1 != "1"
      Push $INSTDIR
      Push $0
      ${CallArtificialFunction} _KELDO_IS_ON_THE_WAY
      Pop $1
    ${EndIf}
    ${If} $1 == "1"
      DetailPrint "$(KeldoUserDataSkipped)"
    ${ElseIf} ${FileExists} "$0\*.*"
      Push $0
      Call un.KeldoRemoveTree
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

!macro _KELDO_REMOVE_USER_FOLDER FOLDER
  Push "${FOLDER}"
  Call un.KeldoRemoveUserFolder
!macroend

; The page, before the uninstaller's confirm page.
!macro KELDO_UNPAGE_USER_DATA
  UninstPage custom un.KeldoUserDataShow un.KeldoUserDataLeave
!macroend

; At the end of the uninstallation, when everything of the installation is gone. Only the
; installation that owns what lies outside its folder removes the data: another installation
; of the same software in another folder still uses it.
!macro KELDO_REMOVE_USER_DATA
  !insertmacro _KELDO_UNINSTALL_VARS
  ${If} ${Silent}
    Call un.KeldoUserDataSwitch
  ${EndIf}
  ${If} $KeldoRemoveUserData == "1"
    ${If} $KeldoOwner == "1"
      DetailPrint "$(KeldoUserDataRemoving)"
      !insertmacro _KELDO_USER_CONTEXT_BEGIN
      !insertmacro _KELDO_USER_DATA_EACH _KELDO_REMOVE_USER_FOLDER
      !insertmacro _KELDO_USER_CONTEXT_END
    ${Else}
      DetailPrint "$(KeldoUserDataKept)"
    ${EndIf}
  ${EndIf}
!macroend

!endif ; SETUP_USER_DATA

!endif ; KELDO_USERDATA_INCLUDED
