; Shortcuts the person installing chooses. The project's page lines name each offered shortcut
; between KELDO_SHORTCUT_CHOICES_BEGIN and _END, numbered from 1 in the order of the shortcuts;
; its lines in the installer section stand between KELDO_SHORTCUT_IF and KELDO_SHORTCUT_END_IF.
; A project that offers none uses none of this and builds the same setup as before.
;
; A choice starts from the project's default, then what the installation in the same folder
; (or the version an upgrade removes) chose before, its record holding "C <number> 0|1", then
; the command line:
;   /SHORTCUT<number>=0 or =1   that offered shortcut off or on
;   /NODESKTOPSHORTCUT          every offered shortcut on the desktop off
;   /NOSTARTMENUSHORTCUT        every offered shortcut in the start menu off
; A numbered switch wins over the other two. The page shows the outcome for a last change.

!ifndef KELDO_SHORTCUT_CHOICES_INCLUDED
!define KELDO_SHORTCUT_CHOICES_INCLUDED

!macro KELDO_SHORTCUT_CHOICES_BEGIN
  !include "nsDialogs.nsh"
  !define KELDO_SHORTCUT_CHOICES
  !ifdef KELDO_SETUP_OPTIONS
    !define KELDO_TEXT_CHOICES_TITLE "$(KeldoShortcutsTitle)"
    !define KELDO_TEXT_CHOICES_SUBTITLE "$(KeldoShortcutsSubtitle)"
    !define KELDO_TEXT_CHOICES_TOP "$(KeldoShortcutsTop)"
    !define KELDO_TEXT_SHORTCUT_DESKTOP "$(KeldoShortcutDesktop)"
    !define KELDO_TEXT_SHORTCUT_STARTMENU "$(KeldoShortcutStartMenu)"
    !define KELDO_TEXT_SHORTCUT_SENDTO "$(KeldoShortcutSendTo)"
  !else
    !define KELDO_TEXT_CHOICES_TITLE "Shortcuts"
    !define KELDO_TEXT_CHOICES_SUBTITLE "Choose the shortcuts Setup creates."
    !define KELDO_TEXT_CHOICES_TOP "Setup creates the ticked shortcuts:"
    !define KELDO_TEXT_SHORTCUT_DESKTOP "Desktop"
    !define KELDO_TEXT_SHORTCUT_STARTMENU "Start menu"
    !define KELDO_TEXT_SHORTCUT_SENDTO "Send To menu"
  !endif
  Var /GLOBAL KeldoShortcutChoicesSettled
  Page custom KeldoShortcutChoicesShow KeldoShortcutChoicesLeave
  ; One function holds what every choice does, the deed in $R0: the choices live in variables
  ; of their own, which no loop could name at run time.
  Function KeldoShortcutChoicesDo
!macroend

; Each offered shortcut: its number, ON or OFF, DESKTOP, STARTMENU, SENDTO or OTHER, and its
; folder and name as the shortcut line writes them.
!macro KELDO_SHORTCUT_CHOICE NUMBER DEFAULT PLACE FOLDER NAME
    !insertmacro _KELDO_VAR KeldoShortcut${NUMBER}
    !insertmacro _KELDO_VAR KeldoShortcutBox${NUMBER}
    ${If} $R0 == "default"
      !if "${DEFAULT}" S== "OFF"
        StrCpy $KeldoShortcut${NUMBER} "0"
      !else
        StrCpy $KeldoShortcut${NUMBER} "1"
      !endif
    ${ElseIf} $R0 == "record"
      ${If} $R1 == "C ${NUMBER} 0"
        StrCpy $KeldoShortcut${NUMBER} "0"
      ${ElseIf} $R1 == "C ${NUMBER} 1"
        StrCpy $KeldoShortcut${NUMBER} "1"
      ${EndIf}
    ${ElseIf} $R0 == "switch"
      ClearErrors
      !if "${PLACE}" S== "DESKTOP"
        ${GetOptions} $R1 "/NODESKTOPSHORTCUT" $R3
        ${IfNot} ${Errors}
          StrCpy $KeldoShortcut${NUMBER} "0"
        ${EndIf}
      !else if "${PLACE}" S== "STARTMENU"
        ${GetOptions} $R1 "/NOSTARTMENUSHORTCUT" $R3
        ${IfNot} ${Errors}
          StrCpy $KeldoShortcut${NUMBER} "0"
        ${EndIf}
      !endif
      ClearErrors
      ${GetOptions} $R1 "/SHORTCUT${NUMBER}=" $R3
      ${IfNot} ${Errors}
        ${If} $R3 == "0"
          StrCpy $KeldoShortcut${NUMBER} "0"
        ${ElseIf} $R3 == "1"
          StrCpy $KeldoShortcut${NUMBER} "1"
        ${EndIf}
      ${EndIf}
    ${ElseIf} $R0 == "show"
      !if "${PLACE}" S== "DESKTOP"
        StrCpy $R3 "${KELDO_TEXT_SHORTCUT_DESKTOP}"
      !else if "${PLACE}" S== "STARTMENU"
        StrCpy $R3 "${KELDO_TEXT_SHORTCUT_STARTMENU}"
      !else if "${PLACE}" S== "SENDTO"
        StrCpy $R3 "${KELDO_TEXT_SHORTCUT_SENDTO}"
      !else
        StrCpy $R3 "${FOLDER}"
      !endif
      ${NSD_CreateCheckbox} 0 $R2 100% 12u "$R3: ${NAME}"
      Pop $KeldoShortcutBox${NUMBER}
      ${If} $KeldoShortcut${NUMBER} == "1"
        ${NSD_Check} $KeldoShortcutBox${NUMBER}
      ${EndIf}
      IntOp $R2 $R2 + 22
    ${ElseIf} $R0 == "leave"
      ${NSD_GetState} $KeldoShortcutBox${NUMBER} $R3
      ${If} $R3 == ${BST_CHECKED}
        StrCpy $KeldoShortcut${NUMBER} "1"
      ${Else}
        StrCpy $KeldoShortcut${NUMBER} "0"
      ${EndIf}
    ${EndIf}
!macroend

!macro KELDO_SHORTCUT_CHOICES_END
  FunctionEnd

  ; Works the choices out once: on the page, or when the page is not shown (a silent run) in a
  ; section of its own, before the install section: that one starts with an upgrade's removal
  ; of the installed version, record and all.
  Function KeldoShortcutChoicesSettle
    ${If} $KeldoShortcutChoicesSettled == ""
      StrCpy $KeldoShortcutChoicesSettled "1"
      Push $0
      Push $R0
      Push $R1
      Push $R2
      Push $R3
      StrCpy $R0 "default"
      Call KeldoShortcutChoicesDo
      ; The version an upgrade removes may be in another folder than the one chosen now.
      StrCpy $R2 "${_KELDO_RECORD_FILE}"
      !ifdef KELDO_UPGRADE
        ${If} $KeldoPreviousFolder != ""
          StrCpy $R2 "$KeldoPreviousFolder\${GEN_SOFTWARE}_uninstall.dat"
        ${EndIf}
      !endif
      StrCpy $R0 "record"
      !insertmacro _KELDO_READ_RECORD_BEGIN $0 "$R2" $R1
          Call KeldoShortcutChoicesDo
      !insertmacro _KELDO_READ_RECORD_END $0
      ${EndIf}
      StrCpy $R0 "switch"
      ${GetParameters} $R1
      Call KeldoShortcutChoicesDo
      Pop $R3
      Pop $R2
      Pop $R1
      Pop $R0
      Pop $0
    ${EndIf}
  FunctionEnd

  Function KeldoShortcutChoicesShow
    Call KeldoShortcutChoicesSettle
    !insertmacro MUI_HEADER_TEXT "${KELDO_TEXT_CHOICES_TITLE}" "${KELDO_TEXT_CHOICES_SUBTITLE}"
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
      Abort
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 12u "${KELDO_TEXT_CHOICES_TOP}"
    Pop $0
    ; Pixels from the top: one box below the other.
    StrCpy $R0 "show"
    StrCpy $R2 30
    Call KeldoShortcutChoicesDo
    nsDialogs::Show
  FunctionEnd

  Function KeldoShortcutChoicesLeave
    StrCpy $R0 "leave"
    Call KeldoShortcutChoicesDo
  FunctionEnd

  Section "-KeldoShortcutChoices"
    Call KeldoShortcutChoicesSettle
  SectionEnd
!macroend

; In the installer section: the lines up to KELDO_SHORTCUT_END_IF run when the offered shortcut
; is ticked. The choice goes on record either way, for the next installation to start from.
!macro KELDO_SHORTCUT_IF NUMBER DEFAULT
  Call KeldoShortcutChoicesSettle
  Push "C ${NUMBER} $KeldoShortcut${NUMBER}"
  ${CallArtificialFunction} _KELDO_RECORD
  ${If} $KeldoShortcut${NUMBER} == "1"
!macroend

!macro KELDO_SHORTCUT_END_IF
  ${EndIf}
!macroend

; The texts of the page in one language (with setup options, see KELDO_LANGUAGE_STRINGS).
!macro KELDO_SHORTCUT_CHOICE_STRINGS NAME
  !if "${NAME}" == "German"
    LangString KeldoShortcutsTitle 0 "Verknüpfungen"
    LangString KeldoShortcutsSubtitle 0 "Wählen Sie die Verknüpfungen, die Setup anlegt."
    LangString KeldoShortcutsTop 0 "Setup legt die angekreuzten Verknüpfungen an:"
    LangString KeldoShortcutDesktop 0 "Desktop"
    LangString KeldoShortcutStartMenu 0 "Startmenü"
    LangString KeldoShortcutSendTo 0 "Menü $\"Senden an$\""
  !else
    LangString KeldoShortcutsTitle 0 "Shortcuts"
    LangString KeldoShortcutsSubtitle 0 "Choose the shortcuts Setup creates."
    LangString KeldoShortcutsTop 0 "Setup creates the ticked shortcuts:"
    LangString KeldoShortcutDesktop 0 "Desktop"
    LangString KeldoShortcutStartMenu 0 "Start menu"
    LangString KeldoShortcutSendTo 0 "Send To menu"
  !endif
!macroend

!endif ; KELDO_SHORTCUT_CHOICES_INCLUDED
