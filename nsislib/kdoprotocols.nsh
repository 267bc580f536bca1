; Links that open the installed program (URL protocols such as myapp://). kdosetupoptions.nsh
; includes this file; the project's generated lines insert KELDO_PROTOCOL in the installation
; and KELDO_REMOVE_PROTOCOL, where the uninstaller owns the shared places, for each protocol.
;
; The scheme's key goes below Software\Classes of the install mode's root (SHCTX). A scheme
; that another program opens (HKCR, so from either root) is left alone unless the project takes
; it over. The first of our programs to write the scheme below this root keeps aside the values
; it is about to replace, each with its type (KeldoKept...), and marks the key (KeldoKept) so
; that a later one keeps nothing more: the values go back exactly as they were when the program
; that still owns the scheme is removed. Only this root's values are kept: an owner of the
; other root (a machine-wide one, for an installation for the current user) shows again by
; itself once our values are gone. Every key made here is recorded for the uninstaller.

!ifndef KELDO_PROTOCOLS_INCLUDED
!define KELDO_PROTOCOLS_INCLUDED

; Replaces the key and name on the stack by "E" when that value of SHCTX is an expandable
; string, by "S" otherwise: ReadRegStr reads both kinds alike and says not which it was.
!macro _KELDO_STRING_TYPE
  Exch $1 ; the value's name
  Exch
  Exch $0 ; the key
  Push $2
  Push $3
  Push $4
  ; The handle SHCTX stands for in this install mode (HKEY_LOCAL_MACHINE or
  ; HKEY_CURRENT_USER, sign-extended as Windows defines them), in the setup's registry view.
  !ifdef KELDO_ASK_MODE
    ${If} $KeldoAllUsers == "1"
      StrCpy $2 -2147483646
    ${Else}
      StrCpy $2 -2147483647
    ${EndIf}
  !else ifdef KELDO_CURRENT_USER
    StrCpy $2 -2147483647
  !else
    StrCpy $2 -2147483646
  !endif
  ; KEY_READ, and KEY_WOW64_64KEY for SetRegView 64.
  !ifdef KELDO_64BIT
    StrCpy $4 0x20119
  !else
    StrCpy $4 0x20019
  !endif
  System::Call "advapi32::RegOpenKeyExW(p r2, w r0, i 0, i r4, *p .r3) i .r4"
  StrCpy $0 "S"
  ${If} $4 = 0
    System::Call "advapi32::RegQueryValueExW(p r3, w r1, p 0, *i .r4, p 0, p 0) i .r2"
    ; REG_EXPAND_SZ
    ${If} $2 = 0
    ${AndIf} $4 = 2
      StrCpy $0 "E"
    ${EndIf}
    System::Call "advapi32::RegCloseKey(p r3)"
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
!macroend

; Keeps the value NAME of the scheme's subkey SUB aside in the scheme's value KEPT, its type
; first, when it is there. Uses $2 and $3.
!macro _KELDO_KEEP_VALUE SCHEME SUB NAME KEPT
  ClearErrors
  ReadRegStr $2 SHCTX "Software\Classes\${SCHEME}${SUB}" "${NAME}"
  ${IfNot} ${Errors}
    Push "Software\Classes\${SCHEME}${SUB}"
    Push "${NAME}"
    ${CallArtificialFunction} _KELDO_STRING_TYPE
    Pop $3
    WriteRegStr SHCTX "Software\Classes\${SCHEME}" "${KEPT}" "$3$2"
  ${EndIf}
!macroend

; Puts the value kept aside in KEPT back, with its type, or removes ours when nothing was
; there. Uses $0 and $2.
!macro _KELDO_GIVE_BACK SCHEME SUB NAME KEPT
  ClearErrors
  ReadRegStr $2 SHCTX "Software\Classes\${SCHEME}" "${KEPT}"
  ${If} ${Errors}
    DeleteRegValue SHCTX "Software\Classes\${SCHEME}${SUB}" "${NAME}"
  ${Else}
    StrCpy $0 $2 1
    StrCpy $2 $2 "" 1
    ${If} $0 == "E"
      WriteRegExpandStr SHCTX "Software\Classes\${SCHEME}${SUB}" "${NAME}" "$2"
    ${Else}
      WriteRegStr SHCTX "Software\Classes\${SCHEME}${SUB}" "${NAME}" "$2"
    ${EndIf}
    DeleteRegValue SHCTX "Software\Classes\${SCHEME}" "${KEPT}"
  ${EndIf}
!macroend

!macro KELDO_PROTOCOL SCHEME DESCRIPTION PROGRAM TAKE_OVER
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 "$\"${PROGRAM}$\" $\"%1$\""
  ; Whoever opens the scheme now, from either root.
  ReadRegStr $0 HKCR "${SCHEME}\shell\open\command" ""
  ${If} $0 == ""
  ${OrIf} $0 == $1
  ${OrIf} "${TAKE_OVER}" == "YES"
    ; Windows always has Software\Classes itself; a fresh wine profile, say, has not.
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${SCHEME}"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${SCHEME}\DefaultIcon"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${SCHEME}\shell"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${SCHEME}\shell\open"
    !insertmacro KELDO_REGISTRY_KEY SHCTX "Software\Classes\${SCHEME}\shell\open\command"
    ClearErrors
    ReadRegStr $2 SHCTX "Software\Classes\${SCHEME}" "KeldoKept"
    ${If} ${Errors}
      !insertmacro _KELDO_KEEP_VALUE "${SCHEME}" "" "" KeldoKeptDescription
      !insertmacro _KELDO_KEEP_VALUE "${SCHEME}" "" "URL Protocol" KeldoKeptUrlProtocol
      !insertmacro _KELDO_KEEP_VALUE "${SCHEME}" "\DefaultIcon" "" KeldoKeptIcon
      !insertmacro _KELDO_KEEP_VALUE "${SCHEME}" "\shell\open\command" "" KeldoKeptCommand
      WriteRegStr SHCTX "Software\Classes\${SCHEME}" "KeldoKept" "1"
    ${EndIf}
    WriteRegStr SHCTX "Software\Classes\${SCHEME}" "" "URL:${DESCRIPTION}"
    WriteRegStr SHCTX "Software\Classes\${SCHEME}" "URL Protocol" ""
    WriteRegStr SHCTX "Software\Classes\${SCHEME}\DefaultIcon" "" "${PROGRAM},0"
    WriteRegStr SHCTX "Software\Classes\${SCHEME}\shell\open\command" "" "$1"
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

; Gives the scheme back while it still starts our program; one that another program has taken
; since stays as that program left it.
!macro KELDO_REMOVE_PROTOCOL SCHEME PROGRAM
  Push $0
  Push $1
  Push $2
  StrCpy $1 "$\"${PROGRAM}$\" $\"%1$\""
  ReadRegStr $0 SHCTX "Software\Classes\${SCHEME}\shell\open\command" ""
  ${If} $0 == $1
    !insertmacro _KELDO_GIVE_BACK "${SCHEME}" "" "" KeldoKeptDescription
    !insertmacro _KELDO_GIVE_BACK "${SCHEME}" "" "URL Protocol" KeldoKeptUrlProtocol
    !insertmacro _KELDO_GIVE_BACK "${SCHEME}" "\DefaultIcon" "" KeldoKeptIcon
    !insertmacro _KELDO_GIVE_BACK "${SCHEME}" "\shell\open\command" "" KeldoKeptCommand
    DeleteRegValue SHCTX "Software\Classes\${SCHEME}" "KeldoKept"
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
  ; The keys the installation may have made for it, for the removal of recorded keys.
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${SCHEME}"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${SCHEME}\DefaultIcon"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${SCHEME}\shell"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${SCHEME}\shell\open"
  !insertmacro KELDO_OWN_KEY SHCTX "Software\Classes\${SCHEME}\shell\open\command"
!macroend

!endif ; KELDO_PROTOCOLS_INCLUDED
