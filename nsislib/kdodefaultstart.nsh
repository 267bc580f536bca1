; Defaults shared by every KeldoCreator project. The project script includes this file after
; its definitions and the Modern UI header and before its page lines, so everything here may use
; the project's definitions (GEN_..., OPT_..., REG_CREATE_DEFAULT) and still change the pages.
; Definitions with an empty value are not written to the script, so each one is tested with
; !ifdef before it is used; yes/no values count as yes only when they are exactly "YES".

!ifndef KELDO_DEFAULTSTART_INCLUDED
!define KELDO_DEFAULTSTART_INCLUDED

!include "FileFunc.nsh"
!include "LogicLib.nsh"

;--------------------------------------------------------------------------------------------
; Setup options. Each is a definition of the project whose empty value, its default, is never
; written, so a project that uses none of them gets none of what follows them and builds the
; same setup as before they existed.

!define KELDO_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}"

!ifdef SETUP_64BIT
  !if "${SETUP_64BIT}" S== "YES"
    !define KELDO_64BIT
  !endif
!endif
!ifdef SETUP_UPGRADE
  !if "${SETUP_UPGRADE}" S== "YES"
    !define KELDO_UPGRADE
  !endif
!endif
; All users is the default; any other word means it as well.
!ifdef SETUP_INSTALL_MODE
  !if "${SETUP_INSTALL_MODE}" S== "CURRENT_USER"
    !define KELDO_CURRENT_USER
  !else if "${SETUP_INSTALL_MODE}" S== "ASK"
    !define KELDO_ASK_MODE
  !endif
!endif
!ifdef SETUP_LANGUAGES
  !searchparse /noerrors "${SETUP_LANGUAGES}" "" _KELDO_LANGUAGE_1 " " _KELDO_LANGUAGE_2
  !ifdef _KELDO_LANGUAGE_2
    !define KELDO_SEVERAL_LANGUAGES
  !endif
!endif
; The project's language section then holds the texts of these lines in every language and,
; after the languages, the functions that run first (KELDO_SETUP_FUNCTIONS).
!ifdef SETUP_INSTALLER_ICON | SETUP_UNINSTALLER_ICON | SETUP_64BIT | SETUP_INSTALL_MODE | SETUP_LANGUAGES | SETUP_RUN_PROGRAM | SETUP_SHOW_README | SETUP_UPGRADE | SETUP_COMPRESSION | SETUP_ASSOCIATION_1
  !define KELDO_SETUP_OPTIONS
!endif

;--------------------------------------------------------------------------------------------
; General attributes

!ifdef GEN_VERSION
  Name "${GEN_SOFTWARE} ${GEN_VERSION}"
!else
  Name "${GEN_SOFTWARE}"
!endif
!ifdef GEN_COMPANY
  ; "&" marks a keyboard shortcut in a Windows label; "&&" shows the character itself. The
  ; search hands back a double quote unescaped, which no later line could take, so a name
  ; with a double quote is shown as it is.
  !searchparse /noerrors "${GEN_COMPANY}" "" _KELDO_COMPANY_HEAD '"' _KELDO_COMPANY_QUOTE
  !ifdef _KELDO_COMPANY_QUOTE
    BrandingText "${GEN_COMPANY}"
  !else
    !searchreplace _KELDO_BRANDING "${GEN_COMPANY}" "&" "&&"
    BrandingText "${_KELDO_BRANDING}"
  !endif
!endif

; The folders an installation for all users and one for the current user go to by default.
!ifdef KELDO_64BIT
  !define KELDO_MACHINE_FOLDER "$PROGRAMFILES64\${GEN_SOFTWARE}"
!else
  !define KELDO_MACHINE_FOLDER "$PROGRAMFILES\${GEN_SOFTWARE}"
!endif
!define KELDO_USER_FOLDER "$LOCALAPPDATA\Programs\${GEN_SOFTWARE}"

!ifdef KELDO_CURRENT_USER
  ; Everything goes below the user's own folders and HKCU: no administrator rights needed.
  RequestExecutionLevel user
  !define KELDO_DEFAULT_FOLDER "${KELDO_USER_FOLDER}"
  !define KELDO_ENTRY_ROOT SHCTX
!else ifdef KELDO_ASK_MODE
  ; Administrators may choose either; other users install for themselves.
  RequestExecutionLevel highest
  !define KELDO_DEFAULT_FOLDER "${KELDO_MACHINE_FOLDER}"
  !define KELDO_ENTRY_ROOT SHCTX
!else
  ; The uninstall entry is written below HKLM, so the installer needs administrator rights.
  RequestExecutionLevel admin
  !define KELDO_DEFAULT_FOLDER "${KELDO_MACHINE_FOLDER}"
  !define KELDO_ENTRY_ROOT HKLM
!endif

!ifdef SETUP_COMPRESSION
  !if "${SETUP_COMPRESSION}" == "lzma"
    SetCompressor lzma
  !else if "${SETUP_COMPRESSION}" == "bzip2"
    SetCompressor bzip2
  !else if "${SETUP_COMPRESSION}" == "zlib"
    SetCompressor zlib
  !else
    SetCompressor /SOLID lzma
  !endif
!else
  SetCompressor /SOLID lzma
!endif

InstallDir "${KELDO_DEFAULT_FOLDER}"
!ifndef KELDO_SETUP_OPTIONS
  ; A second installation offers the folder of the first one.
  InstallDirRegKey HKLM "${KELDO_UNINSTALL_KEY}" "InstallLocation"
!endif
; With setup options the start function looks for the first installation itself, in the
; registry view and below the root that the install mode uses.
ShowInstDetails show
ShowUninstDetails show

!ifdef SETUP_INSTALLER_ICON
  !define /redef MUI_ICON "${SETUP_INSTALLER_ICON}"
!endif
!ifdef SETUP_UNINSTALLER_ICON
  !define /redef MUI_UNICON "${SETUP_UNINSTALLER_ICON}"
!endif

!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

; The finish page's boxes. The program is opened as Explorer would open it, from its own
; folder, so that it may be any kind of file the installation holds.
!ifdef SETUP_RUN_PROGRAM
  !define MUI_FINISHPAGE_RUN
  !define MUI_FINISHPAGE_RUN_FUNCTION KeldoRunProgram
  Function KeldoRunProgram
    Push $0
    ; Through a register: the macro would take a back quote in the path for its own quote.
    StrCpy $0 "${SETUP_RUN_PROGRAM}"
    ${GetParent} $0 $0
    SetOutPath $0
    ExecShell "" "${SETUP_RUN_PROGRAM}"
    Pop $0
  FunctionEnd
!endif
!ifdef SETUP_SHOW_README
  !define MUI_FINISHPAGE_SHOWREADME "${SETUP_SHOW_README}"
!endif

;--------------------------------------------------------------------------------------------
; Version information of the setup program. Windows wants four numbers for it; the version
; text is cut at its dots, each part read as a number (letters after a number are ignored)
; and missing parts count as 0, so "2.1 beta" becomes 2.1.0.0. The text itself is shown as is.

!macro _KELDO_VERSION_PART NAME TEXT
  !define /math ${NAME} "${TEXT}" + 0
  !if ${${NAME}} < 0
    !define /redef ${NAME} 0
  !else if ${${NAME}} > 65535
    !define /redef ${NAME} 65535
  !endif
!macroend

!ifdef GEN_VERSION
  ; Only the numbers matter here; a double quote in the text would end the macro's arguments.
  !searchreplace _KELDO_VERSION_NUMBERS "${GEN_VERSION}" '"' ""
  !searchparse /noerrors "${_KELDO_VERSION_NUMBERS}.0.0.0.0" "" _KELDO_V1 "." _KELDO_V2 "." _KELDO_V3 "." _KELDO_V4 "."
  !insertmacro _KELDO_VERSION_PART KELDO_VERSION_1 "${_KELDO_V1}"
  !insertmacro _KELDO_VERSION_PART KELDO_VERSION_2 "${_KELDO_V2}"
  !insertmacro _KELDO_VERSION_PART KELDO_VERSION_3 "${_KELDO_V3}"
  !insertmacro _KELDO_VERSION_PART KELDO_VERSION_4 "${_KELDO_V4}"
  VIProductVersion "${KELDO_VERSION_1}.${KELDO_VERSION_2}.${KELDO_VERSION_3}.${KELDO_VERSION_4}"
  VIAddVersionKey /LANG=0 "ProductName" "${GEN_SOFTWARE}"
  VIAddVersionKey /LANG=0 "ProductVersion" "${GEN_VERSION}"
  VIAddVersionKey /LANG=0 "FileVersion" "${GEN_VERSION}"
  VIAddVersionKey /LANG=0 "FileDescription" "${GEN_SOFTWARE} Setup"
  !ifdef GEN_COMPANY
    VIAddVersionKey /LANG=0 "CompanyName" "${GEN_COMPANY}"
    VIAddVersionKey /LANG=0 "LegalCopyright" "${GEN_COMPANY}"
  !else
    VIAddVersionKey /LANG=0 "LegalCopyright" "${GEN_SOFTWARE}"
  !endif
!endif

;--------------------------------------------------------------------------------------------
; Optional pages. The project's page lines are generated, so the information page and the user
; information page are placed by extending the directory page: both come right before it, that
; is after the welcome and licence pages, as users know them from other setup programs.
; Page settings (MUI_PAGE_HEADER_TEXT and the like) that you define right before the directory
; page line in a project with one of these pages apply to the first added page instead.

!ifdef OPT_USER_INPUT
  !if "${OPT_USER_INPUT}" S== "YES"
    !define KELDO_USER_INFORMATION
  !endif
!endif

!ifdef OPT_INFORMATION | KELDO_USER_INFORMATION | KELDO_ASK_MODE
  !define KELDO_EXTRA_PAGES
!endif

!ifdef KELDO_USER_INFORMATION | KELDO_ASK_MODE
  !include "nsDialogs.nsh"
!endif

; With setup options every text of these lines is a language string, so that a setup in
; several languages speaks the chosen one (see KELDO_LANGUAGE_STRINGS).
!ifdef KELDO_SETUP_OPTIONS
  !define KELDO_TEXT_USER_TITLE "$(KeldoUserTitle)"
  !define KELDO_TEXT_USER_SUBTITLE "$(KeldoUserSubtitle)"
  !define KELDO_TEXT_USER_NAME "$(KeldoUserName)"
  !define KELDO_TEXT_USER_ORGANISATION "$(KeldoUserOrganisation)"
  !define KELDO_TEXT_USER_NAME_MISSING "$(KeldoUserNameMissing)"
!else
  !define KELDO_TEXT_USER_TITLE "User Information"
  !define KELDO_TEXT_USER_SUBTITLE "Please enter your information."
  !define KELDO_TEXT_USER_NAME "&User name:"
  !define KELDO_TEXT_USER_ORGANISATION "&Organisation:"
  !define KELDO_TEXT_USER_NAME_MISSING "Please enter your name to continue."
!endif

!ifdef KELDO_USER_INFORMATION

  ; What the user entered; hand-written lines of the project may use both variables.
  Var KeldoUserName
  Var KeldoOrganisation
  Var KeldoUserNameField
  Var KeldoOrganisationField

  Function KeldoUserInformationShow
    !insertmacro MUI_HEADER_TEXT "${KELDO_TEXT_USER_TITLE}" "${KELDO_TEXT_USER_SUBTITLE}"
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
      Abort
    ${EndIf}
    ; Windows knows the registered owner and organisation; offer them the first time.
    ${If} $KeldoUserName == ""
      ReadRegStr $KeldoUserName HKLM "Software\Microsoft\Windows NT\CurrentVersion" "RegisteredOwner"
      ReadRegStr $KeldoOrganisation HKLM "Software\Microsoft\Windows NT\CurrentVersion" "RegisteredOrganization"
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 10u "${KELDO_TEXT_USER_NAME}"
    Pop $0
    ${NSD_CreateText} 0 11u 100% 12u "$KeldoUserName"
    Pop $KeldoUserNameField
    ${NSD_CreateLabel} 0 32u 100% 10u "${KELDO_TEXT_USER_ORGANISATION}"
    Pop $0
    ${NSD_CreateText} 0 43u 100% 12u "$KeldoOrganisation"
    Pop $KeldoOrganisationField
    ${NSD_SetFocus} $KeldoUserNameField
    nsDialogs::Show
  FunctionEnd

  Function KeldoUserInformationLeave
    ${NSD_GetText} $KeldoUserNameField $KeldoUserName
    ${NSD_GetText} $KeldoOrganisationField $KeldoOrganisation
    ${If} $KeldoUserName == ""
      MessageBox MB_ICONEXCLAMATION|MB_OK "${KELDO_TEXT_USER_NAME_MISSING}"
      Abort
    ${EndIf}
  FunctionEnd
!endif

!ifdef KELDO_EXTRA_PAGES
  !macro KELDO_EXTRA_PAGES
    !ifdef OPT_INFORMATION
      !define MUI_PAGE_HEADER_TEXT "Information"
      !define MUI_PAGE_HEADER_SUBTEXT "Please read the following important information before continuing."
      !define MUI_LICENSEPAGE_TEXT_TOP "Press Page Down to see the rest of the information."
      !define MUI_LICENSEPAGE_TEXT_BOTTOM "When you are ready to continue with Setup, click Next."
      !define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
      !insertmacro MUI_PAGE_LICENSE "${OPT_INFORMATION}"
    !endif
    !ifdef KELDO_USER_INFORMATION
      Page custom KeldoUserInformationShow KeldoUserInformationLeave
    !endif
    !ifdef KELDO_ASK_MODE
      Page custom KeldoInstallModeShow KeldoInstallModeLeave
    !endif
  !macroend

  ; The same steps as Modern UI's own directory page, preceded by the added pages.
  !macroundef MUI_PAGE_DIRECTORY
  !macro MUI_PAGE_DIRECTORY
    !insertmacro KELDO_EXTRA_PAGES
    !verbose push
    !verbose ${MUI_VERBOSE}
    !insertmacro MUI_PAGE_INIT
    !insertmacro MUI_PAGEDECLARATION_DIRECTORY
    !verbose pop
  !macroend
!endif

;--------------------------------------------------------------------------------------------
; More about the product in Windows' list of installed programs, when the project writes the
; default uninstall entry. The project's installer section inserts this after writing the
; uninstaller; the uninstaller removes the whole entry.

!macro KELDO_UNINSTALL_ENTRY_DETAILS
  !ifdef REG_CREATE_DEFAULT
    !if "${REG_CREATE_DEFAULT}" S== "YES"
      !define /redef _KELDO_ENTRY "${KELDO_UNINSTALL_KEY}"
      WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "InstallLocation" "$INSTDIR"
      WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "DisplayIcon" "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"
      !ifdef GEN_VERSION
        WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "DisplayVersion" "${GEN_VERSION}"
      !endif
      !ifdef GEN_COMPANY
        WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "Publisher" "${GEN_COMPANY}"
      !endif
      !ifdef GEN_ENABLE_ADDITIONAL_INFO
        !if "${GEN_ENABLE_ADDITIONAL_INFO}" S== "YES"
          !ifdef GEN_URL
            WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "URLInfoAbout" "${GEN_URL}"
          !endif
          !ifdef GEN_SUPPORT_URL
            WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "HelpLink" "${GEN_SUPPORT_URL}"
          !endif
          !ifdef GEN_UPDATE_URL
            WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "URLUpdateInfo" "${GEN_UPDATE_URL}"
          !endif
        !endif
      !endif
      !ifdef KELDO_USER_INFORMATION
        ; A silent installation shows no page, so both may be empty: Windows shows an empty
        ; value as an owner without a name.
        ${If} $KeldoUserName != ""
          WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "RegOwner" "$KeldoUserName"
        ${EndIf}
        ${If} $KeldoOrganisation != ""
          WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "RegCompany" "$KeldoOrganisation"
        ${EndIf}
      !endif
      ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
      WriteRegDWORD ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "EstimatedSize" "$0"
    !endif
  !endif
!macroend

;--------------------------------------------------------------------------------------------
; What the installer created, and only that, the uninstaller removes. A folder or registry key
; that existed before the installation may belong to the user or to other software even when
; it is empty ($SMPROGRAMS\StartUp, $WINDIR\Fonts, an empty install folder chosen by the user),
; and which ones are missing is known only on the target machine. So the installer appends
; one line for every folder and key it creates to a record file beside the uninstaller:
;   F <absolute folder>
;   K <root key> <subkey>
; A second installation appends to the same record. The uninstaller reads it backwards, so
; that children go before their parents, and removes each folder with a plain RMDir and each
; key with DeleteRegKey /ifempty: whatever someone else put there meanwhile keeps them alive.
; The project's generated lines use these macros; the code behind them is placed once, at
; its first use, so a script that uses none of them gets none of it.

; Creates $INSTDIR with every missing parent folder and records those made now, parents first.
!macro KELDO_INSTALL_FOLDER
  ${CallArtificialFunction} _KELDO_INSTALL_FOLDER
!macroend

; Creates one folder below a path variable or a drive when it is missing and records it when
; it was made now. The lines before it have made its parent, or the parent is no folder of
; ours: a missing parent is created with it but not recorded.
!macro KELDO_FOLDER FOLDER
  Push "${FOLDER}"
  ${CallArtificialFunction} _KELDO_FOLDER
!macroend

; Records a registry key when it does not exist yet; the writes that follow create it. The
; root must stay a literal word for NSIS, so this check is written out where it is used.
!macro KELDO_REGISTRY_KEY ROOT KEY
  Push $0
  ClearErrors
  EnumRegKey $0 ${ROOT} "${KEY}" 0
  ${If} ${Errors}
    Push "K ${ROOT} ${KEY}"
    ${CallArtificialFunction} _KELDO_RECORD
  ${EndIf}
  Pop $0
!macroend

; In the uninstaller, after the installed files, links and registry values are gone: removes
; the recorded folders and keys in reverse order, each only when empty, and the record itself.
!macro KELDO_REMOVE_CREATED
  ${CallArtificialFunction} _KELDO_REMOVE_CREATED
!macroend

; Beside the uninstaller, which removes it.
!define _KELDO_RECORD_FILE "$INSTDIR\${GEN_SOFTWARE}_uninstall.dat"

; Leaves "1" on the stack when the path on the stack is absolute ("C:\..." or "\\server\..."),
; "" when it is not: a relative or root-relative path names a place nobody chose.
!macro _KELDO_IS_ABSOLUTE
  Exch $0
  Push $1
  StrCpy $1 $0 2 1
  ${If} $1 == ":\"
    StrCpy $1 $0 1 3
  ${Else}
    StrCpy $1 $0 2
    ${If} $1 == "\\"
      StrCpy $1 $0 1 2
    ${Else}
      StrCpy $1 ""
    ${EndIf}
  ${EndIf}
  ; Something must follow the root: a drive root or a bare "\\" is never ours.
  ${If} $1 == ""
  ${OrIf} $1 == "\"
    StrCpy $0 ""
  ${Else}
    StrCpy $0 "1"
  ${EndIf}
  Pop $1
  Exch $0
!macroend

; Appends "<kind> <text>" from the stack to the record, opened and closed per line so that
; an installation that stops half-way still leaves everything it made on record.
!macro _KELDO_RECORD
  Exch $0
  Push $1
  ClearErrors
  FileOpen $1 "${_KELDO_RECORD_FILE}" a
  ${IfNot} ${Errors}
    FileSeek $1 0 END
    FileWriteUTF16LE $1 "$0$\r$\n"
    FileClose $1
  ${EndIf}
  Pop $1
  Pop $0
!macroend

!macro _KELDO_FOLDER
  Exch $0
  Push $1
  ${IfNot} ${FileExists} "$0\*.*"
    CreateDirectory "$0"
    Push $0
    ${CallArtificialFunction} _KELDO_IS_ABSOLUTE
    Pop $1
    ${If} $1 == "1"
    ${AndIf} ${FileExists} "$0\*.*"
      Push "F $0"
      ${CallArtificialFunction} _KELDO_RECORD
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
!macroend

!macro _KELDO_INSTALL_FOLDER
  Push $0
  Push $1
  Push $2
  ; The missing folders go on the stack deepest first and come back parents first; the record
  ; lives in $INSTDIR, so they are recorded once the whole chain exists.
  StrCpy $0 $INSTDIR
  StrCpy $1 0
  ${Do}
    ${If} $0 == ""
    ${OrIf} ${FileExists} "$0\*.*"
      ${ExitDo}
    ${EndIf}
    Push $0
    IntOp $1 $1 + 1
    ${GetParent} $0 $0
  ${Loop}
  CreateDirectory "$INSTDIR"
  ${DoWhile} $1 > 0
    Pop $0
    IntOp $1 $1 - 1
    Push $0
    ${CallArtificialFunction} _KELDO_IS_ABSOLUTE
    Pop $2
    ${If} $2 == "1"
    ${AndIf} ${FileExists} "$0\*.*"
      Push "F $0"
      ${CallArtificialFunction} _KELDO_RECORD
    ${EndIf}
  ${Loop}
  ; What the uninstaller must know before it starts: for whom this was installed and in which
  ; language. The last line of a kind counts.
  !ifdef KELDO_ASK_MODE
    ${If} $KeldoAllUsers == "1"
      Push "M 1"
    ${Else}
      Push "M 0"
    ${EndIf}
    ${CallArtificialFunction} _KELDO_RECORD
  !endif
  !ifdef KELDO_SEVERAL_LANGUAGES
    Push "L $LANGUAGE"
    ${CallArtificialFunction} _KELDO_RECORD
  !endif
  ; Below HKCU the key of the uninstall entries is missing until the first program is
  ; installed just for that user; the installation that made it takes it away again.
  !ifdef KELDO_SETUP_OPTIONS & REG_CREATE_DEFAULT
    !if "${REG_CREATE_DEFAULT}" S== "YES"
      !insertmacro KELDO_REGISTRY_KEY ${KELDO_ENTRY_ROOT} "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    !endif
  !endif
  Pop $2
  Pop $1
  Pop $0
!macroend

; Removes the key "<root> <subkey>" on the stack when it is empty. NSIS takes the root only as
; a literal word, hence one line per root; a root not listed here leaves its key alone.
!macro _KELDO_REMOVE_KEY
  Exch $0
  Push $1
  Push $2
  StrCpy $2 0
  ${Do}
    StrCpy $1 $0 1 $2
    ${If} $1 == " "
    ${OrIf} $1 == ""
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  StrCpy $1 $0 $2
  IntOp $2 $2 + 1
  StrCpy $0 $0 "" $2
  ; An empty subkey or one beginning with a backslash would name the root itself.
  StrCpy $2 $0 1
  ${If} $0 != ""
  ${AndIf} $2 != "\"
    ${If} $1 == "HKLM"
    ${OrIf} $1 == "HKEY_LOCAL_MACHINE"
      DeleteRegKey /ifempty HKLM "$0"
    ${ElseIf} $1 == "HKCU"
    ${OrIf} $1 == "HKEY_CURRENT_USER"
      DeleteRegKey /ifempty HKCU "$0"
    ${ElseIf} $1 == "HKCR"
    ${OrIf} $1 == "HKEY_CLASSES_ROOT"
      DeleteRegKey /ifempty HKCR "$0"
    ${ElseIf} $1 == "HKU"
    ${OrIf} $1 == "HKEY_USERS"
      DeleteRegKey /ifempty HKU "$0"
    ${ElseIf} $1 == "HKCC"
    ${OrIf} $1 == "HKEY_CURRENT_CONFIG"
      DeleteRegKey /ifempty HKCC "$0"
    ${ElseIf} $1 == "SHCTX"
    ${OrIf} $1 == "SHELL_CONTEXT"
      DeleteRegKey /ifempty SHCTX "$0"
    ${ElseIf} $1 == "HKDD"
    ${OrIf} $1 == "HKEY_DYN_DATA"
      DeleteRegKey /ifempty HKDD "$0"
    ${ElseIf} $1 == "HKPD"
    ${OrIf} $1 == "HKEY_PERFORMANCE_DATA"
      DeleteRegKey /ifempty HKPD "$0"
    ${ElseIf} $1 == "HKLM32"
      DeleteRegKey /ifempty HKLM32 "$0"
    ${ElseIf} $1 == "HKLM64"
      DeleteRegKey /ifempty HKLM64 "$0"
    ${ElseIf} $1 == "HKCU32"
      DeleteRegKey /ifempty HKCU32 "$0"
    ${ElseIf} $1 == "HKCU64"
      DeleteRegKey /ifempty HKCU64 "$0"
    ${ElseIf} $1 == "HKCR32"
      DeleteRegKey /ifempty HKCR32 "$0"
    ${ElseIf} $1 == "HKCR64"
      DeleteRegKey /ifempty HKCR64 "$0"
    ${EndIf}
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
!macroend

; Undoes a record file, and deletes it.
!macro _KELDO_UNDO_RECORD FILE
  Push $0
  Push $1
  Push $2
  Push $3
  ; Every record line goes on the stack and comes back last first.
  StrCpy $1 0
  ClearErrors
  FileOpen $0 "${FILE}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileReadUTF16LE $0 $2
      ${If} ${Errors}
        ${ExitDo}
      ${EndIf}
      ${Do}
        StrCpy $3 $2 1 -1
        ${If} $3 == "$\r"
        ${OrIf} $3 == "$\n"
          StrCpy $2 $2 -1
        ${Else}
          ${ExitDo}
        ${EndIf}
      ${Loop}
      Push $2
      IntOp $1 $1 + 1
    ${Loop}
    FileClose $0
    ; Gone before the folders, or $INSTDIR could never be empty.
    Delete "${FILE}"
  ${EndIf}
  ${DoWhile} $1 > 0
    Pop $2
    IntOp $1 $1 - 1
    StrCpy $3 $2 2
    StrCpy $2 $2 "" 2
    ${If} $3 == "F "
      Push $2
      ${CallArtificialFunction} _KELDO_IS_ABSOLUTE
      Pop $3
      ${If} $3 == "1"
        RMDir "$2"
      ${EndIf}
    ${ElseIf} $3 == "K "
      Push $2
      ${CallArtificialFunction} _KELDO_REMOVE_KEY
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

!macro _KELDO_REMOVE_CREATED
  !insertmacro _KELDO_UNDO_RECORD "${_KELDO_RECORD_FILE}"
!macroend

!include "kdosetupoptions.nsh"

!endif ; KELDO_DEFAULTSTART_INCLUDED
