; What the setup options do while the setup and its uninstaller run, and how the setup is
; built (signing, reproducible builds). kdodefaultstart.nsh includes this file at its end and
; has worked out the options there (KELDO_64BIT, KELDO_CURRENT_USER, KELDO_ASK_MODE,
; KELDO_UPGRADE, KELDO_SEVERAL_LANGUAGES and, when any option is set, KELDO_SETUP_OPTIONS).
; The project's generated lines insert the macros below only when it sets an option; without
; one this file adds nothing to the setup.
;
; Your own start code: a project with setup options gets the functions .onInit and un.onInit
; from here. Define the macro KELDO_ON_INIT (or KELDO_UN_ON_INIT) in your script before this
; file is included, and they insert it at their end.

!ifndef KELDO_SETUPOPTIONS_INCLUDED
!define KELDO_SETUPOPTIONS_INCLUDED

!ifdef KELDO_64BIT
  !include "x64.nsh"
!endif
!include "kdolog.nsh"
!include "kdoprerequisites.nsh"
!ifdef KELDO_MIN_WINDOWS
  !include "WinVer.nsh"
  ; ERROR_OLD_WIN_VERSION: what a silent run ends with on an older Windows.
  !define KELDO_OLD_WINDOWS_EXIT 1150
!endif

!include "kdouserdata.nsh"
!include "kdopath.nsh"

!ifdef KELDO_SETUP_OPTIONS
  ; The folder the setup chose by itself: only that one is replaced when the install mode
  ; changes, so a folder given with /D= stays.
  Var KeldoDefaultFolder
  ; The folder of an installed version, from its uninstall entry; empty when there is none.
  Var KeldoPreviousFolder
!endif
!ifdef KELDO_ASK_MODE
  ; "1" while the installation is for all users.
  Var KeldoAllUsers
  Var KeldoIsAdmin
  Var KeldoAllUsersButton
!endif
!ifdef KELDO_UPGRADE
  Var KeldoRemovePrevious
  ; A copy of the installed version's record, made before its uninstaller deletes it, and
  ; the lines of it that this installation's record takes over.
  Var KeldoPreviousRecord
  Var KeldoCarried
!endif

;--------------------------------------------------------------------------------------------
; How the setup is built. Signing and reproducible builds change the setup's bytes, not what it
; does on the machine, so neither makes a project one with setup options (KELDO_SETUP_OPTIONS):
; a project that is only signed builds the same program as before, signed.

; The sign command runs when makensis has written the setup (!finalize) and each time it has
; written the uninstaller that the setup carries (!uninstfinalize), so that the uninstaller the
; setup puts on the machine is signed as well. "%1" stands for the file; the command runs in a
; shell in makensis's working folder, and one that fails fails the build.
;
; The definition holds each double quote of the command as $\", which a definition keeps as it
; stands. makensis puts the definition into the line before it reads the line's fields, so the
; command goes in back quotes, which it never holds (the page refuses them), and reading the
; field turns each $\" back into a quote.
!ifdef SETUP_SIGN_COMMAND
  !if ${NSIS_PACKEDVERSION} < 0x03008000
    !error "Signing the uninstaller needs makensis 3.08 or later (!uninstfinalize)."
  !endif
  !finalize `${SETUP_SIGN_COMMAND}` = 0
  !uninstfinalize `${SETUP_SIGN_COMMAND}` = 0
!endif

; Without the files' times the setup holds nothing that changes from one build to the next:
; the same makensis and the same files give the same bytes. The installed files then get the
; time of their installation.
!ifdef SETUP_REPRODUCIBLE
  !if "${SETUP_REPRODUCIBLE}" S== "YES"
    SetDateSave off
  !endif
!endif

;--------------------------------------------------------------------------------------------
; Install mode and folder

!ifdef KELDO_SETUP_OPTIONS
  ; Sets the shell context for the mode, then the folder: that of an installed version for
  ; this mode, else the mode's default folder, unless the folder was not the setup's choice.
  Function KeldoApplyMode
    Push $0
    !ifdef KELDO_ASK_MODE
      ${If} $KeldoAllUsers == "1"
        SetShellVarContext all
        StrCpy $0 "${KELDO_MACHINE_FOLDER}"
      ${Else}
        SetShellVarContext current
        StrCpy $0 "${KELDO_USER_FOLDER}"
      ${EndIf}
    !else ifdef KELDO_CURRENT_USER
      SetShellVarContext current
      StrCpy $0 "${KELDO_USER_FOLDER}"
    !else
      SetShellVarContext all
      StrCpy $0 "${KELDO_MACHINE_FOLDER}"
    !endif
    ReadRegStr $KeldoPreviousFolder ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_KEY}" "InstallLocation"
    !ifdef KELDO_64BIT
      ; A version installed before the project became a 64-bit one is in the 32-bit view.
      ${If} $KeldoPreviousFolder == ""
        SetRegView 32
        ReadRegStr $KeldoPreviousFolder ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_KEY}" "InstallLocation"
        SetRegView 64
      ${EndIf}
    !endif
    ${If} $KeldoPreviousFolder != ""
      StrCpy $0 $KeldoPreviousFolder
    ${EndIf}
    ${If} $INSTDIR == $KeldoDefaultFolder
      StrCpy $INSTDIR $0
    ${EndIf}
    StrCpy $KeldoDefaultFolder $0
    Pop $0
  FunctionEnd
!endif

!ifdef KELDO_ASK_MODE
  ; Chooses the mode before any page: an installed version's mode, else all users for an
  ; administrator and the current user for anyone else. /AllUsers and /CurrentUser on the
  ; command line choose as well, for a silent installation above all.
  Function KeldoInitInstallMode
    Push $0
    Push $1
    StrCpy $KeldoIsAdmin ""
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      StrCpy $KeldoIsAdmin "1"
    ${EndIf}
    StrCpy $KeldoAllUsers $KeldoIsAdmin
    ReadRegStr $0 HKLM "${KELDO_UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $KeldoIsAdmin == "1"
      StrCpy $KeldoAllUsers "1"
    ${EndIf}
    ; A version installed just for this user preselects that choice, but not for an
    ; administrator: the setup then runs elevated, and must not take the word of a value that
    ; any program of the user could have written (see KeldoOfferUpgrade).
    ReadRegStr $0 HKCU "${KELDO_UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $KeldoIsAdmin != "1"
      StrCpy $KeldoAllUsers ""
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
      StrCpy $KeldoAllUsers ""
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
      ${If} $KeldoIsAdmin != "1"
        MessageBox MB_ICONSTOP|MB_OK "$(KeldoNeedsAdministrator)" /SD IDOK
        Abort
      ${EndIf}
      StrCpy $KeldoAllUsers "1"
    ${EndIf}
    Pop $1
    Pop $0
  FunctionEnd

  Function KeldoInstallModeShow
    Push $0
    Push $1
    !insertmacro MUI_HEADER_TEXT "$(KeldoModeTitle)" "$(KeldoModeSubtitle)"
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
      Abort
    ${EndIf}
    ${NSD_CreateRadioButton} 0 0 100% 12u "$(KeldoModeAllUsers)"
    Pop $KeldoAllUsersButton
    ${NSD_CreateRadioButton} 0 18u 100% 12u "$(KeldoModeCurrentUser)"
    Pop $1
    ${If} $KeldoIsAdmin != "1"
      EnableWindow $KeldoAllUsersButton 0
      ${NSD_CreateLabel} 0 40u 100% 24u "$(KeldoModeNoAdministrator)"
      Pop $0
    ${EndIf}
    ${If} $KeldoAllUsers == "1"
      ${NSD_Check} $KeldoAllUsersButton
      ${NSD_SetFocus} $KeldoAllUsersButton
    ${Else}
      ${NSD_Check} $1
      ${NSD_SetFocus} $1
    ${EndIf}
    nsDialogs::Show
    Pop $1
    Pop $0
  FunctionEnd

  Function KeldoInstallModeLeave
    Push $0
    Push $1
    StrCpy $1 $KeldoPreviousFolder
    ${NSD_GetState} $KeldoAllUsersButton $0
    ${If} $0 == ${BST_CHECKED}
      StrCpy $KeldoAllUsers "1"
    ${Else}
      StrCpy $KeldoAllUsers ""
    ${EndIf}
    Call KeldoApplyMode
    !ifdef KELDO_UPGRADE
      ; The other mode may have its own installed version; the answer was about the first.
      ${If} $KeldoPreviousFolder != $1
        Call KeldoOfferUpgrade
      ${EndIf}
    !endif
    Pop $1
    Pop $0
  FunctionEnd
!endif

; At the start of the installation and of the uninstallation, after the script's own
; SetShellVarContext all: the shell context of the mode, which decides where $SMPROGRAMS,
; $DESKTOP and SHCTX point.
!macro _KELDO_MODE_CONTEXT
  !ifdef KELDO_ASK_MODE
    ${If} $KeldoAllUsers == "1"
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  !else ifdef KELDO_CURRENT_USER
    SetShellVarContext current
  !endif
!macroend

!macro KELDO_BEGIN_INSTALL
  !insertmacro _KELDO_MODE_CONTEXT
  !ifdef KELDO_INSTALL_LOG
    !ifdef KELDO_ASK_MODE
      ${If} $KeldoAllUsers == "1"
        !insertmacro KELDO_LOG "Installing for all users into $INSTDIR"
      ${Else}
        !insertmacro KELDO_LOG "Installing for the current user into $INSTDIR"
      ${EndIf}
    !else ifdef KELDO_CURRENT_USER
      !insertmacro KELDO_LOG "Installing for the current user into $INSTDIR"
    !else
      !insertmacro KELDO_LOG "Installing for all users into $INSTDIR"
    !endif
  !endif
  !ifdef KELDO_UPGRADE
    ${If} $KeldoRemovePrevious == "1"
      Call KeldoRemovePrevious
    ${EndIf}
  !endif
!macroend

!macro KELDO_BEGIN_UNINSTALL
  !insertmacro _KELDO_MODE_CONTEXT
  !insertmacro KELDO_REMOVE_LOG
!macroend

;--------------------------------------------------------------------------------------------
; Upgrades: an installed version is removed by its own uninstaller, silently, before the files
; of this one go to its folder.

!ifdef KELDO_UPGRADE
  !macro _KELDO_UNDO_PREVIOUS_RECORD
    !insertmacro _KELDO_UNDO_RECORD "$KeldoPreviousRecord"
  !macroend

  Function KeldoOfferUpgrade
    Push $0
    StrCpy $KeldoRemovePrevious ""
    ; Through a register: a back quote in the name would end LogicLib's arguments.
    StrCpy $0 "$KeldoPreviousFolder\${GEN_SOFTWARE}_uninstall.exe"
    ${If} $KeldoPreviousFolder != ""
    ${AndIf} ${FileExists} "$0"
      !ifdef KELDO_ASK_MODE
        ; An installation for the current user was found below HKCU, which every program of
        ; the user may write. Where the person may choose, the setup asks for the highest
        ; rights, which an administrator always gets: it would run whatever that value points
        ; to elevated, so it leaves such a version alone and says why. A setup for the current
        ; user only asks for no rights.
        ${If} $KeldoAllUsers != "1"
        ${AndIf} $KeldoIsAdmin == "1"
          MessageBox MB_OK|MB_ICONSTOP "$(KeldoUpgradeUserVersion)" /SD IDOK
          Pop $0
          Abort
        ${EndIf}
      !endif
      MessageBox MB_YESNO|MB_ICONQUESTION "$(KeldoUpgradeQuestion)" /SD IDYES IDNO keldo_keep
      StrCpy $KeldoRemovePrevious "1"
      keldo_keep:
    ${EndIf}
    Pop $0
  FunctionEnd

  Function KeldoRemovePrevious
    Push $0
    ; Run from its folder, the old uninstaller can neither delete itself nor that folder and
    ; the empty folders above it; its record says which of them its installation made, so a
    ; copy of the record finishes its work once it has ended.
    GetTempFileName $KeldoPreviousRecord
    CopyFiles /SILENT "$KeldoPreviousFolder\${GEN_SOFTWARE}_uninstall.dat" "$KeldoPreviousRecord"
    DetailPrint "$(KeldoRemovingPrevious)"
    ClearErrors
    ExecWait "$\"$KeldoPreviousFolder\${GEN_SOFTWARE}_uninstall.exe$\" /S _?=$KeldoPreviousFolder" $0
    !insertmacro KELDO_LOG "Removed the installed version in $KeldoPreviousFolder: exit code $0"
    ; Installing over a version that is half gone would leave a mixed installation, and
    ; files that its uninstaller left to the next restart would then take the new ones with
    ; them: the setup stops instead, also when silent.
    ${If} ${Errors}
    ${OrIf} $0 != 0
      Delete "$KeldoPreviousRecord"
      ${If} $0 = 3010
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(KeldoUpgradeNeedsRestart)" /SD IDOK
      ${Else}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(KeldoUpgradeFailed)" /SD IDOK
      ${EndIf}
      Abort
    ${Else}
      Delete "$KeldoPreviousFolder\${GEN_SOFTWARE}_uninstall.exe"
      ${CallArtificialFunction} _KELDO_UNDO_PREVIOUS_RECORD
    ${EndIf}
    Pop $0
  FunctionEnd
!endif

;--------------------------------------------------------------------------------------------
; File associations. The extension's key and the program's class go below Software\Classes of
; the install mode's root (SHCTX). An extension that another program owns is left alone unless
; the project takes it over; then the owner's class is kept in ours, and given back when this
; software is removed while the extension still points to it. Only the class that this root
; named is kept: Windows shows an owner of the other root (a machine-wide one, for an
; installation for the current user) again by itself once our value is gone. Every key made
; here is recorded for the uninstaller like the other keys.

; Sets VAR to "1" when the class's value NAME says so already, or when KEY is missing and this
; installation is about to make it; to "0" otherwise. Uses $0.
!macro _KELDO_MAKES_KEY VAR CLASS NAME KEY
  ReadRegStr ${VAR} SHCTX "Software\Classes\${CLASS}" "${NAME}"
  ${If} ${VAR} != "1"
    StrCpy ${VAR} "0"
    ClearErrors
    EnumRegKey $0 SHCTX "${KEY}" 0
    ${If} ${Errors}
      StrCpy ${VAR} "1"
    ${EndIf}
  ${EndIf}
!macroend

!macro KELDO_ASSOCIATION EXTENSION CLASS DESCRIPTION PROGRAM ICON TAKE_OVER
  Push $0
  Push $1
  Push $2
  ; Whoever opens the extension now, from either root.
  ReadRegStr $0 HKCR "${EXTENSION}" ""
  ${If} $0 == ""
  ${OrIf} $0 == "${CLASS}"
  ${OrIf} "${TAKE_OVER}" == "YES"
    ; Which of the extension's keys this installation makes ("1" in $1 and $2). Another
    ; program of ours may take the extension over later and stay longer: then the last of them
    ; to go removes these keys (see _KELDO_REMOVE_ASSOCIATION). An installation over an
    ; earlier one keeps what that one made.
    !insertmacro _KELDO_MAKES_KEY $1 "${CLASS}" KeldoMadeExtension "Software\Classes\${EXTENSION}"
    !insertmacro _KELDO_MAKES_KEY $2 "${CLASS}" KeldoMadeProgids "Software\Classes\${EXTENSION}\OpenWithProgids"
    ; Windows always has Software\Classes itself; a fresh wine profile, say, has not.
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${EXTENSION}"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${CLASS}"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${CLASS}\DefaultIcon"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${CLASS}\shell"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${CLASS}\shell\open"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${CLASS}\shell\open\command"
    ReadRegStr $0 SHCTX "Software\Classes\${EXTENSION}" ""
    ${If} $0 != ""
    ${AndIf} $0 != "${CLASS}"
      WriteRegStr SHCTX "Software\Classes\${CLASS}" "KeldoPreviousClass" "$0"
    ${EndIf}
    WriteRegStr SHCTX "Software\Classes\${EXTENSION}" "" "${CLASS}"
    WriteRegStr SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids" "${CLASS}" ""
    WriteRegStr SHCTX "Software\Classes\${CLASS}" "" "${DESCRIPTION}"
    WriteRegStr SHCTX "Software\Classes\${CLASS}" "KeldoMadeExtension" "$1"
    WriteRegStr SHCTX "Software\Classes\${CLASS}" "KeldoMadeProgids" "$2"
    WriteRegStr SHCTX "Software\Classes\${CLASS}\DefaultIcon" "" "${ICON}"
    WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open\command" "" "$\"${PROGRAM}$\" $\"%1$\""
    !insertmacro KELDO_LOG "Registered file association ${EXTENSION} (${CLASS})"
  ${Else}
    !insertmacro KELDO_LOG "File association ${EXTENSION}: left to its owner, $0"
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
!macroend

; Several programs may take an extension over one after the other, and be removed in any
; order. Each remembers the owner before it (KeldoPreviousClass) and lists itself among the
; extension's OpenWithProgids, so the chain of owners stays whole: the owner that goes gives
; the extension back to the one before it, or, when that one is gone too, to another program
; that can still open it; and a program that goes while a later one owns the extension passes
; its own previous owner on to whoever remembered it.
!macro KELDO_REMOVE_ASSOCIATION EXTENSION CLASS
  Push "${CLASS}"
  Push "${EXTENSION}"
  ${CallArtificialFunction} _KELDO_REMOVE_ASSOCIATION
  ; The keys the installation may have made for it, for the removal of recorded keys.
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${EXTENSION}"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${CLASS}"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${CLASS}\DefaultIcon"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${CLASS}\shell"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${CLASS}\shell\open"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${CLASS}\shell\open\command"
!macroend

; Leaves "1" on the stack when the class on the stack can still open files: it has a verb.
!macro _KELDO_CLASS_ALIVE
  Exch $0
  Push $1
  StrCpy $1 ""
  ${If} $0 != ""
    ClearErrors
    EnumRegKey $1 HKCR "$0\shell" 0
    ${If} ${Errors}
      StrCpy $1 ""
    ${EndIf}
  ${EndIf}
  ${If} $1 != ""
    StrCpy $0 "1"
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  Pop $1
  Exch $0
!macroend

!macro _KELDO_REMOVE_ASSOCIATION
  Exch $0 ; the extension
  Exch
  Exch $1 ; our class
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  ReadRegStr $2 SHCTX "Software\Classes\$1" "KeldoPreviousClass"
  ReadRegStr $3 SHCTX "Software\Classes\$0" ""
  ${If} $3 == $1
    StrCpy $6 ""
    ${If} $2 != ""
      Push $2
      ${CallArtificialFunction} _KELDO_CLASS_ALIVE
      Pop $3
      ${If} $3 == "1"
        StrCpy $6 $2
      ${EndIf}
    ${EndIf}
    StrCpy $4 0
    ${DoWhile} $6 == ""
      ClearErrors
      EnumRegValue $5 SHCTX "Software\Classes\$0\OpenWithProgids" $4
      ${If} ${Errors}
      ${OrIf} $5 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $4 $4 + 1
      ${If} $5 != $1
        Push $5
        ${CallArtificialFunction} _KELDO_CLASS_ALIVE
        Pop $3
        ${If} $3 == "1"
          StrCpy $6 $5
        ${EndIf}
      ${EndIf}
    ${Loop}
    ${If} $6 != ""
      WriteRegStr SHCTX "Software\Classes\$0" "" "$6"
    ${Else}
      DeleteRegValue SHCTX "Software\Classes\$0" ""
    ${EndIf}
  ${Else}
    StrCpy $4 0
    ${Do}
      ClearErrors
      EnumRegValue $5 SHCTX "Software\Classes\$0\OpenWithProgids" $4
      ${If} ${Errors}
      ${OrIf} $5 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $4 $4 + 1
      ${If} $5 != $1
        ReadRegStr $3 SHCTX "Software\Classes\$5" "KeldoPreviousClass"
        ${If} $3 == $1
          ${If} $2 != ""
            WriteRegStr SHCTX "Software\Classes\$5" "KeldoPreviousClass" "$2"
          ${Else}
            DeleteRegValue SHCTX "Software\Classes\$5" "KeldoPreviousClass"
          ${EndIf}
        ${EndIf}
      ${EndIf}
    ${Loop}
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\$0\OpenWithProgids" "$1"
  ; The extension's keys this program made, or was handed: to the next program of ours that
  ; still opens the extension, or, when none is left, removed when empty.
  ReadRegStr $2 SHCTX "Software\Classes\$1" "KeldoMadeExtension"
  ReadRegStr $3 SHCTX "Software\Classes\$1" "KeldoMadeProgids"
  StrCpy $4 0
  StrCpy $6 ""
  ${Do}
    ClearErrors
    EnumRegValue $5 SHCTX "Software\Classes\$0\OpenWithProgids" $4
    ${If} ${Errors}
    ${OrIf} $5 == ""
      ${ExitDo}
    ${EndIf}
    IntOp $4 $4 + 1
    ClearErrors
    ReadRegStr $6 SHCTX "Software\Classes\$5" "KeldoMadeProgids"
    ${IfNot} ${Errors}
      StrCpy $6 $5
      ${ExitDo}
    ${EndIf}
    StrCpy $6 ""
  ${Loop}
  ${If} $6 != ""
    ${If} $2 == "1"
      WriteRegStr SHCTX "Software\Classes\$6" "KeldoMadeExtension" "1"
    ${EndIf}
    ${If} $3 == "1"
      WriteRegStr SHCTX "Software\Classes\$6" "KeldoMadeProgids" "1"
    ${EndIf}
  ${Else}
    ${If} $3 == "1"
      DeleteRegKey /ifempty SHCTX "Software\Classes\$0\OpenWithProgids"
    ${EndIf}
    ${If} $2 == "1"
      DeleteRegKey /ifempty SHCTX "Software\Classes\$0"
    ${EndIf}
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\$1" "KeldoMadeExtension"
  DeleteRegValue SHCTX "Software\Classes\$1" "KeldoMadeProgids"
  DeleteRegValue SHCTX "Software\Classes\$1\shell\open\command" ""
  DeleteRegValue SHCTX "Software\Classes\$1\DefaultIcon" ""
  DeleteRegValue SHCTX "Software\Classes\$1" "KeldoPreviousClass"
  DeleteRegValue SHCTX "Software\Classes\$1" ""
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

; Explorer shows the new icons and programs only when told.
!macro KELDO_ASSOCIATIONS_CHANGED
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"
!macroend

!include "kdoprotocols.nsh"

;--------------------------------------------------------------------------------------------
; The texts of these lines, in every language of the setup: the project's language section
; inserts this after each MUI_LANGUAGE line, whose language it then describes. Languages
; without their own texts here get the English ones. The product is named by the setup's own
; language strings, expanded at run time: a text holding the name itself could grow past
; NSIS's string length with a long name.

!macro KELDO_LANGUAGE_STRINGS NAME
  !if "${NAME}" == "German"
    LangString KeldoUserTitle 0 "Benutzerinformationen"
    LangString KeldoUserSubtitle 0 "Bitte geben Sie Ihre Daten ein."
    LangString KeldoUserName 0 "&Benutzername:"
    LangString KeldoUserOrganisation 0 "&Organisation:"
    LangString KeldoUserNameMissing 0 "Bitte geben Sie Ihren Namen ein, um fortzufahren."
    LangString KeldoNeeds64Bit 0 "$(^Name) ist ein 64-Bit-Programm und benötigt eine 64-Bit-Version von Windows."
    !ifdef KELDO_MIN_WINDOWS
      LangString KeldoNeedsWindows 0 "$(^Name) benötigt Windows ${KELDO_MIN_WINDOWS} oder neuer."
    !endif
    LangString KeldoNeedsAdministrator 0 "Die Installation für alle Benutzer erfordert Administratorrechte. Starten Sie das Setup als Administrator oder installieren Sie nur für sich."
    LangString KeldoUninstallNeedsAdministrator 0 "$(^Name) wurde für alle Benutzer installiert; zum Entfernen sind Administratorrechte nötig."
    LangString KeldoModeTitle 0 "Benutzer wählen"
    LangString KeldoModeSubtitle 0 "Wählen Sie, für wen $(^NameDA) installiert werden soll."
    LangString KeldoModeAllUsers 0 "Für &alle Benutzer dieses Computers installieren"
    LangString KeldoModeCurrentUser 0 "Nur für &mich installieren"
    LangString KeldoModeNoAdministrator 0 "Die Installation für alle Benutzer erfordert Administratorrechte."
    LangString KeldoUpgradeQuestion 0 "In $\"$KeldoPreviousFolder$\" ist bereits eine Version installiert. Soll sie vor der Installation von $(^Name) entfernt werden?"
    LangString KeldoRemovingPrevious 0 "Die installierte Version wird entfernt ..."
    LangString KeldoUpgradeFailed 0 "Die installierte Version in $\"$KeldoPreviousFolder$\" konnte nicht vollständig entfernt werden; es wurde nichts installiert. Schließen Sie die Programme, die sie verwenden, und starten Sie das Setup erneut."
    LangString KeldoUpgradeNeedsRestart 0 "Die installierte Version wird erst beim nächsten Neustart ganz entfernt; es wurde nichts installiert. Starten Sie Windows neu und dann dieses Setup erneut."
    LangString KeldoUpgradeUserVersion 0 "In $\"$KeldoPreviousFolder$\" ist eine Version nur für einen Benutzer installiert. Ein Setup mit Administratorrechten kann sie nicht sicher entfernen: Deinstallieren Sie sie zuerst ohne Administratorrechte, oder installieren Sie für alle Benutzer."
    LangString KeldoFilesInUse 0 "Diese Dateien der Installation werden gerade verwendet:"
    LangString KeldoFilesInUseAction 0 "Schließen Sie die Programme, die sie verwenden, und klicken Sie auf Wiederholen. Abbrechen beendet, ohne etwas zu ändern."
    LangString KeldoFolderNotMade 0 "Der Ordner $\"$INSTDIR$\" kann nicht angelegt werden. Wählen Sie einen kürzeren Namen oder einen Ordner, in den Sie schreiben dürfen."
    LangString KeldoInformationTitle 0 "Information"
    LangString KeldoInformationSubtitle 0 "Bitte lesen Sie die folgenden wichtigen Informationen, bevor Sie fortfahren."
    LangString KeldoInformationTop 0 "Drücken Sie die Bild-Ab-Taste, um den Rest der Informationen zu sehen."
    LangString KeldoInformationBottom 0 "Wenn Sie bereit sind, mit dem Setup fortzufahren, klicken Sie auf Weiter."
    !ifdef KELDO_PREREQUISITES
      !insertmacro KELDO_PREREQUISITE_STRINGS "${NAME}"
    !endif
    !insertmacro KELDO_USER_DATA_STRINGS German
    !insertmacro KELDO_PATH_LANGUAGE_STRINGS "${NAME}"
  !else
    LangString KeldoUserTitle 0 "User Information"
    LangString KeldoUserSubtitle 0 "Please enter your information."
    LangString KeldoUserName 0 "&User name:"
    LangString KeldoUserOrganisation 0 "&Organisation:"
    LangString KeldoUserNameMissing 0 "Please enter your name to continue."
    LangString KeldoNeeds64Bit 0 "$(^Name) is a 64-bit program and needs a 64-bit version of Windows."
    !ifdef KELDO_MIN_WINDOWS
      LangString KeldoNeedsWindows 0 "$(^Name) needs Windows ${KELDO_MIN_WINDOWS} or later."
    !endif
    LangString KeldoNeedsAdministrator 0 "Installing for all users needs administrator rights. Run the setup as an administrator, or install just for yourself."
    LangString KeldoUninstallNeedsAdministrator 0 "$(^Name) was installed for all users; removing it needs administrator rights."
    LangString KeldoModeTitle 0 "Choose Users"
    LangString KeldoModeSubtitle 0 "Choose for whom you want to install $(^NameDA)."
    LangString KeldoModeAllUsers 0 "Install for &anyone using this computer"
    LangString KeldoModeCurrentUser 0 "Install just for &me"
    LangString KeldoModeNoAdministrator 0 "Installing for all users needs administrator rights."
    LangString KeldoUpgradeQuestion 0 "A version is already installed in $\"$KeldoPreviousFolder$\". Remove it before installing $(^Name)?"
    LangString KeldoRemovingPrevious 0 "Removing the installed version..."
    LangString KeldoUpgradeFailed 0 "The installed version in $\"$KeldoPreviousFolder$\" could not be removed completely; nothing was installed. Close the programs that use it, then run this setup again."
    LangString KeldoUpgradeNeedsRestart 0 "The installed version is removed completely only at the next restart; nothing was installed. Restart Windows, then run this setup again."
    LangString KeldoUpgradeUserVersion 0 "A version installed for one user only is in $\"$KeldoPreviousFolder$\". A setup with administrator rights cannot remove it safely: uninstall it first without administrator rights, or install for all users."
    LangString KeldoFilesInUse 0 "${KELDO_ENGLISH_FILES_IN_USE}"
    LangString KeldoFilesInUseAction 0 "${KELDO_ENGLISH_FILES_IN_USE_ACTION}"
    LangString KeldoFolderNotMade 0 "${KELDO_ENGLISH_FOLDER_NOT_MADE}"
    LangString KeldoInformationTitle 0 "Information"
    LangString KeldoInformationSubtitle 0 "Please read the following important information before continuing."
    LangString KeldoInformationTop 0 "Press Page Down to see the rest of the information."
    LangString KeldoInformationBottom 0 "When you are ready to continue with Setup, click Next."
    !ifdef KELDO_PREREQUISITES
      !insertmacro KELDO_PREREQUISITE_STRINGS "${NAME}"
    !endif
    !insertmacro KELDO_USER_DATA_STRINGS "${NAME}"
    !insertmacro KELDO_PATH_LANGUAGE_STRINGS "${NAME}"
  !endif
  !ifdef KELDO_SHORTCUT_CHOICES
    !insertmacro KELDO_SHORTCUT_CHOICE_STRINGS "${NAME}"
  !endif
!macroend

;--------------------------------------------------------------------------------------------
; The oldest Windows the setup starts on. Windows 11 is Windows 10 from build 22000 on.

!macro KELDO_CHECK_WINDOWS_FUNCTION
  Function KeldoCheckWindows
    !if "${KELDO_MIN_WINDOWS}" == "11"
      ${If} ${AtLeastWin10}
      ${AndIf} ${AtLeastBuild} 22000
        Return
      ${EndIf}
    !else
      ${If} ${AtLeastWin${KELDO_MIN_WINDOWS}}
        Return
      ${EndIf}
    !endif
    !insertmacro KELDO_LOG "Windows check: this Windows is older than Windows ${KELDO_MIN_WINDOWS}"
    MessageBox MB_ICONSTOP|MB_OK "$(KeldoNeedsWindows)" /SD IDOK
    SetErrorLevel ${KELDO_OLD_WINDOWS_EXIT}
    !insertmacro KELDO_LOG_END "Stopped: exit code ${KELDO_OLD_WINDOWS_EXIT}"
    Quit
  FunctionEnd
!macroend

;--------------------------------------------------------------------------------------------
; The functions that run first. The language selection needs every language of the setup, so
; the project's language section inserts this after its MUI_LANGUAGE lines.

!macro KELDO_SETUP_FUNCTIONS
  !ifdef KELDO_MIN_WINDOWS
    !insertmacro KELDO_CHECK_WINDOWS_FUNCTION
  !endif
  Function .onInit
    !ifdef KELDO_INSTALL_LOG
      Call KeldoLogBegin
    !endif
    ; Before the language is asked for: nobody need choose one to hear that the setup cannot
    ; run. The message speaks the language that Windows shows then.
    !ifdef KELDO_MIN_WINDOWS
      Call KeldoCheckWindows
      !insertmacro KELDO_LOG "Windows check: Windows ${KELDO_MIN_WINDOWS} or later, passed"
    !endif
    !ifdef KELDO_SEVERAL_LANGUAGES
      !define /ifndef MUI_LANGDLL_ALLLANGUAGES
      !insertmacro MUI_LANGDLL_DISPLAY
    !endif
    !ifdef KELDO_64BIT
      ${IfNot} ${RunningX64}
        !insertmacro KELDO_LOG "Windows check: not a 64-bit Windows"
        MessageBox MB_ICONSTOP|MB_OK "$(KeldoNeeds64Bit)" /SD IDOK
        !insertmacro KELDO_LOG_END "Stopped"
        Abort
      ${EndIf}
      SetRegView 64
    !endif
    StrCpy $KeldoDefaultFolder "${KELDO_DEFAULT_FOLDER}"
    !ifdef KELDO_ASK_MODE
      Call KeldoInitInstallMode
    !endif
    Call KeldoApplyMode
    !ifdef KELDO_UPGRADE
      Call KeldoOfferUpgrade
    !endif
    !ifmacrodef KELDO_ON_INIT
      !insertmacro KELDO_ON_INIT
    !endif
  FunctionEnd

  !ifdef KELDO_INSTALL_LOG
    ; The exit status for the log. These functions are the include file's in a project with
    ; the log: define KELDO_ON_INST_SUCCESS or KELDO_ON_INST_FAILED for your own lines in them.
    Function .onInstSuccess
      Push $0
      GetErrorLevel $0
      ${If} $0 < 0
        StrCpy $0 0
      ${EndIf}
      !insertmacro KELDO_LOG_END "Finished: exit code $0"
      Pop $0
      !ifmacrodef KELDO_ON_INST_SUCCESS
        !insertmacro KELDO_ON_INST_SUCCESS
      !endif
    FunctionEnd

    Function .onInstFailed
      Push $0
      GetErrorLevel $0
      ${If} $0 <= 0
        StrCpy $0 2
      ${EndIf}
      !insertmacro KELDO_LOG_END "Failed: exit code $0"
      Pop $0
      !ifmacrodef KELDO_ON_INST_FAILED
        !insertmacro KELDO_ON_INST_FAILED
      !endif
    FunctionEnd
  !endif

  Function un.onInit
    !ifdef KELDO_64BIT
      SetRegView 64
    !endif
    !ifdef KELDO_ASK_MODE | KELDO_SEVERAL_LANGUAGES
      Call un.KeldoReadSettings
    !endif
    !ifdef KELDO_ASK_MODE
      ${If} $KeldoAllUsers == "1"
        Push $0
        UserInfo::GetAccountType
        Pop $0
        ${If} $0 != "Admin"
          MessageBox MB_ICONSTOP|MB_OK "$(KeldoUninstallNeedsAdministrator)" /SD IDOK
          Abort
        ${EndIf}
        Pop $0
      ${EndIf}
    !endif
    !ifmacrodef KELDO_UN_ON_INIT
      !insertmacro KELDO_UN_ON_INIT
    !endif
  FunctionEnd

  !ifdef KELDO_ASK_MODE | KELDO_SEVERAL_LANGUAGES
    ; The mode and the language of the installation, from the record beside the uninstaller.
    ; Without a mode line, an uninstall entry of the current user's decides.
    Function un.KeldoReadSettings
      Push $0
      Push $1
      Push $2
      !ifdef KELDO_ASK_MODE
        ; Without its record the uninstaller cannot tell for whom this was installed, and it
        ; touches nothing outside its folder then (KELDO_UNINSTALL_OWNER); it must not guess
        ; "all users" and ask for rights it does not need.
        StrCpy $KeldoAllUsers ""
        StrCpy $0 "${_KELDO_RECORD_FILE}"
        ${If} ${FileExists} "$0"
          StrCpy $KeldoAllUsers "1"
          ReadRegStr $0 HKCU "${KELDO_UNINSTALL_KEY}" "InstallLocation"
          ${If} $0 == $INSTDIR
            StrCpy $KeldoAllUsers ""
          ${EndIf}
        ${EndIf}
      !endif
      !insertmacro _KELDO_READ_RECORD_BEGIN $0 "${_KELDO_RECORD_FILE}" $1
          StrCpy $2 $1 2
          StrCpy $1 $1 "" 2
          !ifdef KELDO_ASK_MODE
            ${If} $2 == "M "
              ${If} $1 == "1"
                StrCpy $KeldoAllUsers "1"
              ${Else}
                StrCpy $KeldoAllUsers ""
              ${EndIf}
            ${EndIf}
          !endif
          !ifdef KELDO_SEVERAL_LANGUAGES
            ${If} $2 == "L "
            ${AndIf} $1 != ""
              StrCpy $LANGUAGE $1
            ${EndIf}
          !endif
      !insertmacro _KELDO_READ_RECORD_END $0
      ${EndIf}
      Pop $2
      Pop $1
      Pop $0
    FunctionEnd
  !endif
!macroend

!endif ; KELDO_SETUPOPTIONS_INCLUDED
