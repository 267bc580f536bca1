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

!define KELDO_UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define KELDO_UNINSTALL_KEY "${KELDO_UNINSTALL_PARENT}\${GEN_SOFTWARE}"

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
; The oldest Windows the setup starts on, checked before anything else; any other word means
; no check.
!ifdef SETUP_MIN_WINDOWS
  !if "${SETUP_MIN_WINDOWS}" S== "7"
    !define KELDO_MIN_WINDOWS "7"
  !else if "${SETUP_MIN_WINDOWS}" S== "8.1"
    !define KELDO_MIN_WINDOWS "8.1"
  !else if "${SETUP_MIN_WINDOWS}" S== "10"
    !define KELDO_MIN_WINDOWS "10"
  !else if "${SETUP_MIN_WINDOWS}" S== "11"
    !define KELDO_MIN_WINDOWS "11"
  !endif
!endif
; The install log: only with /LOG=<file>, or always, beside the uninstaller as well.
!ifdef SETUP_INSTALL_LOG
  !if "${SETUP_INSTALL_LOG}" S== "SWITCH"
    !define KELDO_INSTALL_LOG
  !else if "${SETUP_INSTALL_LOG}" S== "ALWAYS"
    !define KELDO_INSTALL_LOG
    !define KELDO_INSTALL_LOG_ALWAYS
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
!ifdef SETUP_INSTALLER_ICON | SETUP_UNINSTALLER_ICON | SETUP_64BIT | SETUP_INSTALL_MODE | SETUP_LANGUAGES | SETUP_RUN_PROGRAM | SETUP_SHOW_README | SETUP_UPGRADE | SETUP_COMPRESSION | SETUP_MIN_WINDOWS | SETUP_PATH | SETUP_INSTALL_LOG | SETUP_USER_DATA
  !define KELDO_SETUP_OPTIONS
!endif
; Associations need not start at 1 in a script edited by hand.
!ifdef SETUP_ASSOCIATION_1 | SETUP_ASSOCIATION_2 | SETUP_ASSOCIATION_3 | SETUP_ASSOCIATION_4 | SETUP_ASSOCIATION_5 | SETUP_ASSOCIATION_6 | SETUP_ASSOCIATION_7 | SETUP_ASSOCIATION_8 | SETUP_ASSOCIATION_9 | SETUP_ASSOCIATION_10
  !define /ifndef KELDO_SETUP_OPTIONS
!endif
!ifdef SETUP_ASSOCIATION_11 | SETUP_ASSOCIATION_12 | SETUP_ASSOCIATION_13 | SETUP_ASSOCIATION_14 | SETUP_ASSOCIATION_15 | SETUP_ASSOCIATION_16 | SETUP_ASSOCIATION_17 | SETUP_ASSOCIATION_18 | SETUP_ASSOCIATION_19 | SETUP_ASSOCIATION_20
  !define /ifndef KELDO_SETUP_OPTIONS
!endif
; So may the links that open the program.
!ifdef SETUP_PROTOCOL_1 | SETUP_PROTOCOL_2 | SETUP_PROTOCOL_3 | SETUP_PROTOCOL_4 | SETUP_PROTOCOL_5 | SETUP_PROTOCOL_6 | SETUP_PROTOCOL_7 | SETUP_PROTOCOL_8 | SETUP_PROTOCOL_9 | SETUP_PROTOCOL_10
  !define /ifndef KELDO_SETUP_OPTIONS
!endif
!ifdef SETUP_PROTOCOL_11 | SETUP_PROTOCOL_12 | SETUP_PROTOCOL_13 | SETUP_PROTOCOL_14 | SETUP_PROTOCOL_15 | SETUP_PROTOCOL_16 | SETUP_PROTOCOL_17 | SETUP_PROTOCOL_18 | SETUP_PROTOCOL_19 | SETUP_PROTOCOL_20
  !define /ifndef KELDO_SETUP_OPTIONS
!endif
; So may prerequisites; their texts come with them.
!ifdef SETUP_PREREQUISITE_1 | SETUP_PREREQUISITE_2 | SETUP_PREREQUISITE_3 | SETUP_PREREQUISITE_4 | SETUP_PREREQUISITE_5 | SETUP_PREREQUISITE_6 | SETUP_PREREQUISITE_7 | SETUP_PREREQUISITE_8 | SETUP_PREREQUISITE_9 | SETUP_PREREQUISITE_10
  !define /ifndef KELDO_PREREQUISITES
!endif
!ifdef SETUP_PREREQUISITE_11 | SETUP_PREREQUISITE_12 | SETUP_PREREQUISITE_13 | SETUP_PREREQUISITE_14 | SETUP_PREREQUISITE_15 | SETUP_PREREQUISITE_16 | SETUP_PREREQUISITE_17 | SETUP_PREREQUISITE_18 | SETUP_PREREQUISITE_19 | SETUP_PREREQUISITE_20
  !define /ifndef KELDO_PREREQUISITES
!endif
!ifdef KELDO_PREREQUISITES
  !define /ifndef KELDO_SETUP_OPTIONS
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
    StrCpy $0 "${SETUP_RUN_PROGRAM}"
    Call KeldoOpenAsUser
    Pop $0
  FunctionEnd
!endif
!ifdef SETUP_SHOW_README
  !define MUI_FINISHPAGE_SHOWREADME ""
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION KeldoShowReadme
  Function KeldoShowReadme
    Push $0
    StrCpy $0 "${SETUP_SHOW_README}"
    Call KeldoOpenAsUser
    Pop $0
  FunctionEnd
!endif
!ifdef SETUP_RUN_PROGRAM | SETUP_SHOW_README
  ; Opens the file in $0 as the person who is logged in would. A setup for all users runs
  ; with administrator rights, and so would everything it starts; Explorer, asked to open a
  ; file, hands it to the running desktop, which starts it with that person's own rights.
  Function KeldoOpenAsUser
    Push $1
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 == "Admin"
    ${AndIf} ${FileExists} "$WINDIR\explorer.exe"
      Exec '"$WINDIR\explorer.exe" "$0"'
    ${Else}
      ExecShell "" "$0"
    ${EndIf}
    Pop $1
  FunctionEnd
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
  ; makensis reads a number with a leading zero as octal ("09" as 0, "010" as 8): each part
  ; loses its leading zeros first, and a part that was only zeros becomes "0" again.
  !define /redef _KELDO_VERSION_NUMBERS ".${_KELDO_VERSION_NUMBERS}."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".0" "."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".." ".0."
  !searchreplace _KELDO_VERSION_NUMBERS "${_KELDO_VERSION_NUMBERS}" ".." ".0."
  !searchparse /noerrors "${_KELDO_VERSION_NUMBERS}0.0.0.0." "." _KELDO_V1 "." _KELDO_V2 "." _KELDO_V3 "." _KELDO_V4 "."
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

; The English of the texts that every setup has, with or without setup options.
!define KELDO_ENGLISH_FILES_IN_USE "These files of the installation are in use:"
!define KELDO_ENGLISH_FILES_IN_USE_ACTION "Close the programs that use them, then click Retry. Cancel stops without changing anything."
!define KELDO_ENGLISH_FOLDER_NOT_MADE "The folder $\"$INSTDIR$\" cannot be created. Choose a shorter name or another folder where you may write."

; With setup options every text of these lines is a language string, so that a setup in
; several languages speaks the chosen one (see KELDO_LANGUAGE_STRINGS).
!ifdef KELDO_SETUP_OPTIONS
  !define KELDO_TEXT_USER_TITLE "$(KeldoUserTitle)"
  !define KELDO_TEXT_USER_SUBTITLE "$(KeldoUserSubtitle)"
  !define KELDO_TEXT_USER_NAME "$(KeldoUserName)"
  !define KELDO_TEXT_USER_ORGANISATION "$(KeldoUserOrganisation)"
  !define KELDO_TEXT_USER_NAME_MISSING "$(KeldoUserNameMissing)"
  !define KELDO_TEXT_INFORMATION_TITLE "$(KeldoInformationTitle)"
  !define KELDO_TEXT_INFORMATION_SUBTITLE "$(KeldoInformationSubtitle)"
  !define KELDO_TEXT_INFORMATION_TOP "$(KeldoInformationTop)"
  !define KELDO_TEXT_INFORMATION_BOTTOM "$(KeldoInformationBottom)"
  !define KELDO_TEXT_FILES_IN_USE "$(KeldoFilesInUse)"
  !define KELDO_TEXT_FILES_IN_USE_ACTION "$(KeldoFilesInUseAction)"
  !define KELDO_TEXT_FOLDER_NOT_MADE "$(KeldoFolderNotMade)"
!else
  !define KELDO_TEXT_USER_TITLE "User Information"
  !define KELDO_TEXT_USER_SUBTITLE "Please enter your information."
  !define KELDO_TEXT_USER_NAME "&User name:"
  !define KELDO_TEXT_USER_ORGANISATION "&Organisation:"
  !define KELDO_TEXT_USER_NAME_MISSING "Please enter your name to continue."
  !define KELDO_TEXT_INFORMATION_TITLE "Information"
  !define KELDO_TEXT_INFORMATION_SUBTITLE "Please read the following important information before continuing."
  !define KELDO_TEXT_INFORMATION_TOP "Press Page Down to see the rest of the information."
  !define KELDO_TEXT_INFORMATION_BOTTOM "When you are ready to continue with Setup, click Next."
  !define KELDO_TEXT_FILES_IN_USE "${KELDO_ENGLISH_FILES_IN_USE}"
  !define KELDO_TEXT_FILES_IN_USE_ACTION "${KELDO_ENGLISH_FILES_IN_USE_ACTION}"
  !define KELDO_TEXT_FOLDER_NOT_MADE "${KELDO_ENGLISH_FOLDER_NOT_MADE}"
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
      !define MUI_PAGE_HEADER_TEXT "${KELDO_TEXT_INFORMATION_TITLE}"
      !define MUI_PAGE_HEADER_SUBTEXT "${KELDO_TEXT_INFORMATION_SUBTITLE}"
      !define MUI_LICENSEPAGE_TEXT_TOP "${KELDO_TEXT_INFORMATION_TOP}"
      !define MUI_LICENSEPAGE_TEXT_BOTTOM "${KELDO_TEXT_INFORMATION_BOTTOM}"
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
  ; The installed files are written; from here on a 32-bit setup sees the system folders as
  ; Windows shows them to 32-bit programs again.
  !ifdef KELDO_64BIT
    ${EnableX64FSRedirection}
  !endif
  !ifdef REG_CREATE_DEFAULT
    !if "${REG_CREATE_DEFAULT}" S== "YES"
      !define /redef _KELDO_ENTRY "${KELDO_UNINSTALL_KEY}"
      WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "InstallLocation" "$INSTDIR"
      ; The program's own icon where the project names a program, the uninstaller's otherwise.
      !ifdef KELDO_DISPLAY_ICON
        WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "DisplayIcon" "${KELDO_DISPLAY_ICON}"
      !else
        WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "DisplayIcon" "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"
      !endif
      WriteRegStr ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "QuietUninstallString" "$\"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe$\" /S"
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
      ; What this setup installs, as makensis counted it for its sections: the folder may
      ; hold files of the user's or of other software.
      Push $0
      Push $1
      Push $2
      Push $3
      StrCpy $0 0
      StrCpy $1 0
      ${Do}
        ClearErrors
        SectionGetFlags $1 $2
        ${If} ${Errors}
          ${ExitDo}
        ${EndIf}
        IntOp $2 $2 & 1 ; selected
        ${If} $2 <> 0
          SectionGetSize $1 $3
          IntOp $0 $0 + $3
        ${EndIf}
        IntOp $1 $1 + 1
      ${Loop}
      WriteRegDWORD ${KELDO_ENTRY_ROOT} "${_KELDO_ENTRY}" "EstimatedSize" "$0"
      Pop $3
      Pop $2
      Pop $1
      Pop $0
    !endif
  !endif
!macroend

;--------------------------------------------------------------------------------------------
; What the installer created, and only that, the uninstaller removes. A folder or registry key
; that existed before the installation may belong to the user or to other software even when
; it is empty ($SMPROGRAMS\StartUp, $WINDIR\Fonts, an empty install folder chosen by the user),
; and which ones are missing is known only on the target machine. So the installer appends
; one line for every folder and key it creates to a record file beside the uninstaller:
;   I <install folder>           (every installation writes it: the record is its proof)
;   F <absolute folder>
;   K <root key> <subkey>
; A second installation appends to the same record. The uninstaller reads it backwards, so
; that children go before their parents, and removes each folder with a plain RMDir and each
; key with DeleteRegKey /ifempty: whatever someone else put there meanwhile keeps them alive.
; The record is only a filter, never a list of orders: a folder is removed only when it is on
; the way to a folder the script installs into, and a key only when it is on the way to a key
; the script writes (KELDO_OWN_FOLDER, KELDO_OWN_KEY), so a line that someone added to the
; record removes nothing of anyone else's.
; The project's generated lines use these macros; the code behind them is placed once, at
; its first use, so a script that uses none of them gets none of it.

; Declares a variable at its first use: a script whose lines use none of these macros (one
; saved by an earlier version, say) gets none of them, and makensis no warning about them.
!macro _KELDO_VAR NAME
  !ifndef _KELDO_VAR_${NAME}
    !define _KELDO_VAR_${NAME}
    Var /GLOBAL ${NAME}
  !endif
!macroend

; The files of the installation that another program holds open, one a line, for the message
; that names them (KeldoInUse); and whether this uninstaller may touch what lies outside its
; folder (KeldoOwner), whether its record is there, and the places the script owns.
!macro _KELDO_UNINSTALL_VARS
  !insertmacro _KELDO_VAR KeldoOwner
  !insertmacro _KELDO_VAR KeldoHasRecord
  !insertmacro _KELDO_VAR KeldoOwnList
!macroend

; Beside the uninstaller, which removes it.
!define _KELDO_RECORD_FILE "$INSTDIR\${GEN_SOFTWARE}_uninstall.dat"
!define _KELDO_UNINSTALLER_FILE "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"

;--------------------------------------------------------------------------------------------
; Files in use. Before a setup replaces or an uninstaller removes anything, it tries every
; installed file that exists for writing: a program that runs or holds a file open denies it.
; Then it names those files and offers Retry and Cancel; a silent run stops with a non-zero
; exit code, having changed nothing. A file that still cannot be written stops the setup
; (AllowSkipFiles off below), and one that still cannot be removed goes at the next restart.

AllowSkipFiles off

!macro KELDO_CHECK_IN_USE_BEGIN
  !insertmacro _KELDO_VAR KeldoInUse
  ; The places the checked paths point to depend on the shell context of the install mode.
  !ifmacrodef _KELDO_MODE_CONTEXT
    !insertmacro _KELDO_MODE_CONTEXT
  !endif
  ${Do}
    StrCpy $KeldoInUse ""
!macroend

!macro KELDO_CHECK_IN_USE FILE
    Push "${FILE}"
    ${CallArtificialFunction} _KELDO_CHECK_IN_USE
!macroend

!macro KELDO_CHECK_IN_USE_END
    ${If} $KeldoInUse == ""
      ${ExitDo}
    ${EndIf}
    DetailPrint "${KELDO_TEXT_FILES_IN_USE}"
    DetailPrint "$KeldoInUse"
    !insertmacro KELDO_LOG "Files in use: $KeldoInUse"
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${KELDO_TEXT_FILES_IN_USE}$\r$\n$KeldoInUse$\r$\n${KELDO_TEXT_FILES_IN_USE_ACTION}" /SD IDCANCEL IDRETRY`
      !ifdef __UNINSTALL__
        ; A script saved by an earlier version deletes the uninstaller before this check; it
        ; must stay, or nothing could remove this installation later.
        ${CallArtificialFunction} _KELDO_KEEP_UNINSTALLER
      !endif
      Abort
    ${EndIf}
  ${Loop}
!macroend

!macro _KELDO_KEEP_UNINSTALLER
  Push $0
  StrCpy $0 "${_KELDO_UNINSTALLER_FILE}"
  ${IfNot} ${FileExists} "$0"
    CopyFiles /SILENT "$EXEPATH" "$0"
  ${EndIf}
  Pop $0
!macroend

; Adds the path on the stack to $KeldoInUse when it is a file that cannot be opened for
; writing. A read-only file is no sign of use: File and Delete clear that attribute.
!macro _KELDO_IN_USE_TEST
  Exch $0
  Push $1
  ${If} ${FileExists} "$0"
  ${AndIfNot} ${FileExists} "$0\*.*"
    ${GetFileAttributes} "$0" "READONLY" $1
    ${If} $1 != "1"
      ClearErrors
      FileOpen $1 "$0" a
      ${If} ${Errors}
        ; Enough names for a message box; the rest are counted in.
        StrLen $1 $KeldoInUse
        ${If} $1 < 600
          StrCpy $KeldoInUse "$KeldoInUse$0$\r$\n"
        ${Else}
          StrCpy $1 $KeldoInUse 4 -4
          ${If} $1 != "...$\n"
            StrCpy $KeldoInUse "$KeldoInUse...$\n"
          ${EndIf}
        ${EndIf}
      ${Else}
        FileClose $1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
!macroend

!macro _KELDO_CHECK_IN_USE
  Exch $0
  Push $1
  Push $2
  Push $0
  ${CallArtificialFunction} _KELDO_IN_USE_TEST
  ; An upgrade removes the installed version from its own folder first: its files count too.
  !ifndef __UNINSTALL__
  !ifdef KELDO_UPGRADE
    ${If} $KeldoPreviousFolder != ""
    ${AndIf} $KeldoPreviousFolder != $INSTDIR
      StrLen $1 "$INSTDIR\"
      StrCpy $2 $0 $1
      ${If} $2 == "$INSTDIR\"
        StrCpy $2 $0 "" $1
        Push "$KeldoPreviousFolder\$2"
        ${CallArtificialFunction} _KELDO_IN_USE_TEST
      ${EndIf}
    ${EndIf}
  !endif
  !endif
  Pop $2
  Pop $1
  Pop $0
!macroend

;--------------------------------------------------------------------------------------------
; What the uninstaller may touch. Its own folder always; what lies outside it (the uninstall
; entry, shortcuts, files elsewhere, registry values, file associations) only while it is the
; installation that owns them: its record is there, and the uninstall entry, when the project
; writes one, names its folder. After a first uninstallation, or beside a newer installation
; in another folder, it therefore leaves everything outside its folder alone.

!macro KELDO_UNINSTALL_OWNER
  !insertmacro _KELDO_UNINSTALL_VARS
  ${CallArtificialFunction} _KELDO_UNINSTALL_OWNER
!macroend

!macro _KELDO_UNINSTALL_OWNER
  Push $0
  Push $1
  StrCpy $KeldoHasRecord "0"
  StrCpy $KeldoOwner ""
  InitPluginsDir
  StrCpy $KeldoOwnList "$PLUGINSDIR\keldo-own.ini"
  StrCpy $0 "${_KELDO_RECORD_FILE}"
  ${If} ${FileExists} "$0"
    StrCpy $KeldoHasRecord "1"
    StrCpy $KeldoOwner "1"
    !ifdef REG_CREATE_DEFAULT
      !if "${REG_CREATE_DEFAULT}" S== "YES"
        ReadRegStr $0 ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_KEY}" "InstallLocation"
        ReadRegStr $1 ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_KEY}" "UninstallString"
        ${If} $0 != ""
          ${If} $0 != $INSTDIR
            StrCpy $KeldoOwner ""
          ${EndIf}
        ${ElseIf} $1 != ""
          ; Through a register: a back quote in the name would end LogicLib's arguments.
          StrCpy $0 "$\"${_KELDO_UNINSTALLER_FILE}$\""
          ${If} $1 != $0
            StrCpy $KeldoOwner ""
          ${EndIf}
        ${EndIf}
      !endif
    !endif
  ${EndIf}
  ${If} $KeldoOwner != "1"
    DetailPrint "Another installation owns the uninstall entry, or this one is no longer recorded: only $INSTDIR is cleaned up."
  ${EndIf}
  !ifdef KELDO_64BIT
    ${DisableX64FSRedirection}
  !endif
  Pop $1
  Pop $0
!macroend

!macro KELDO_IF_OWNER
  !insertmacro _KELDO_UNINSTALL_VARS
  ${If} $KeldoOwner == "1"
!macroend

!macro KELDO_END_IF_OWNER
  ${EndIf}
!macroend

; A file outside the installation folder: another installation of the same software may use
; the very same file.
!macro KELDO_DELETE_SHARED FILE
  !insertmacro _KELDO_UNINSTALL_VARS
  ${If} $KeldoOwner == "1"
    Delete /REBOOTOK "${FILE}"
  ${EndIf}
!macroend

; A shortcut goes when it starts the file this installation put there; one that another
; installation has made since points elsewhere and stays. A link whose target cannot be read
; is this installation's only while it owns the shared places.
!macro KELDO_DELETE_LINK LINK TARGET
  !insertmacro _KELDO_UNINSTALL_VARS
  Push "${TARGET}"
  Push "${LINK}"
  ${CallArtificialFunction} _KELDO_DELETE_LINK
!macroend

!macro _KELDO_DELETE_LINK
  Exch $0
  Exch
  Exch $1
  Push $2
  Push $3
  Push $4
  Push $5
  ${If} ${FileExists} "$0"
    StrCpy $2 ""
    System::Call "ole32::CoInitialize(p 0)"
    System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, g '{000214F9-0000-0000-C000-000000000046}', *p .r3) i .r4"
    ${If} $4 = 0
      System::Call "$3->0(g '{0000010B-0000-0000-C000-000000000046}', *p .r5) i .r4"
      ${If} $4 = 0
        System::Call "$5->5(w r0, i 0) i .r4"
        ${If} $4 = 0
          System::Call "$3->3(w .r2, i ${NSIS_MAX_STRLEN}, p 0, i 0) i .r4"
          ${If} $4 <> 0
            StrCpy $2 ""
          ${EndIf}
        ${EndIf}
        System::Call "$5->2()"
      ${EndIf}
      System::Call "$3->2()"
    ${EndIf}
    ${If} $2 == ""
      ${If} $KeldoOwner == "1"
        Delete /REBOOTOK "$0"
      ${EndIf}
    ${ElseIf} $2 == $1
      StrLen $3 "$INSTDIR\"
      StrCpy $4 $1 $3
      ${If} $4 == "$INSTDIR\"
      ${OrIf} $KeldoOwner == "1"
        Delete /REBOOTOK "$0"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

; The folders the script installs into and the keys it writes, each level on the way to them:
; only these may go when the record says this installation made them. Without a record, the
; folders inside the installation folder go when they are empty, children first (the lines
; come in that order), and nothing else.
!macro KELDO_OWN_FOLDER FOLDER
  !insertmacro _KELDO_UNINSTALL_VARS
  Push "F ${FOLDER}"
  ${CallArtificialFunction} _KELDO_OWN
!macroend

!macro KELDO_OWN_KEY ROOT KEY
  !insertmacro _KELDO_UNINSTALL_VARS
  Push "K ${ROOT} ${KEY}"
  ${CallArtificialFunction} _KELDO_OWN
!macroend

; Turns the record line in $0 into an INI key: "=" would end it early.
!macro _KELDO_INI_KEY
  Push $1
  Push $2
  Push $3
  StrCpy $1 0
  StrCpy $3 ""
  ${Do}
    StrCpy $2 $0 1 $1
    ${If} $2 == ""
      ${ExitDo}
    ${ElseIf} $2 == "="
      StrCpy $2 "*"
    ${EndIf}
    StrCpy $3 "$3$2"
    IntOp $1 $1 + 1
  ${Loop}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
!macroend

!macro _KELDO_OWN
  Exch $0
  Push $1
  ${If} $KeldoHasRecord != "1"
    StrCpy $1 $0 2
    ${If} $1 == "F "
      StrCpy $0 $0 "" 2
      StrLen $1 "$INSTDIR\"
      StrCpy $1 $0 $1
      ${If} $1 == "$INSTDIR\"
        RMDir "$0"
      ${EndIf}
    ${EndIf}
  ${Else}
    !insertmacro _KELDO_INI_KEY
    WriteINIStr "$KeldoOwnList" "own" "$0" "1"
  ${EndIf}
  Pop $1
  Pop $0
!macroend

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
  !insertmacro _KELDO_UNINSTALL_VARS
  ${CallArtificialFunction} _KELDO_REMOVE_CREATED
!macroend

; In the uninstaller, last: a file that could not be removed goes at the next restart, and a
; silent run says so by its exit code (ERROR_SUCCESS_REBOOT_REQUIRED), as installers do.
!macro KELDO_END_UNINSTALL
  !ifdef SETUP_USER_DATA
    !insertmacro KELDO_REMOVE_USER_DATA
  !endif
  ${If} ${RebootFlag}
    SetErrorLevel 3010
  ${EndIf}
!macroend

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

; Leaves "1" on the stack when the first path on the stack is the second one or one of its
; parents, "" otherwise.
!macro _KELDO_IS_ON_THE_WAY
  Exch $0 ; the folder
  Exch
  Exch $1 ; the path
  Push $2
  StrLen $2 $1
  ${If} $2 = 0
    StrCpy $0 ""
  ${Else}
    StrCpy $2 $0 $2
    ${If} $2 == $1
      StrLen $2 $1
      StrCpy $2 $0 1 $2
      ${If} $2 == ""
      ${OrIf} $2 == "\"
        StrCpy $0 "1"
      ${Else}
        StrCpy $0 ""
      ${EndIf}
    ${Else}
      StrCpy $0 ""
    ${EndIf}
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
!macroend

; Appends "<kind> <text>" from the stack to the record, opened and closed per line so that
; an installation that stops half-way still leaves everything it made on record.
!macro _KELDO_RECORD
  Exch $0
  Push $1
  !ifdef KELDO_INSTALL_LOG
    StrCpy $1 $0 2
    ${If} $1 == "F "
      StrCpy $1 $0 "" 2
      !insertmacro KELDO_LOG "Created folder $1"
    ${ElseIf} $1 == "K "
      StrCpy $1 $0 "" 2
      !insertmacro KELDO_LOG "Created registry key $1"
    ${EndIf}
  !endif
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
  Push $3
  !ifdef KELDO_64BIT
    ; A 32-bit setup would otherwise send $SYSDIR to SysWOW64 and $WINDIR\System32 alike.
    ${DisableX64FSRedirection}
  !endif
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
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ; Without its folder no file could be written: the setup must not go on as if it had.
    MessageBox MB_OK|MB_ICONSTOP "${KELDO_TEXT_FOLDER_NOT_MADE}" /SD IDOK
    Abort
  ${EndIf}
  Push "I $INSTDIR"
  ${CallArtificialFunction} _KELDO_RECORD
  ; What the installed version left behind comes first, being older than what follows. The
  ; removal went through its record backwards, so the carried lines come back reversed once
  ; more through the stack, parents before children again.
  !ifdef KELDO_UPGRADE
    ${If} $KeldoCarried != ""
      StrCpy $3 0
      !insertmacro _KELDO_READ_RECORD_BEGIN $2 "$KeldoCarried" $0
          ${If} $0 != ""
            Push $0
            IntOp $3 $3 + 1
          ${EndIf}
      !insertmacro _KELDO_READ_RECORD_END $2
      ${EndIf}
      ${DoWhile} $3 > 0
        IntOp $3 $3 - 1
        ${CallArtificialFunction} _KELDO_RECORD
      ${Loop}
      Delete "$KeldoCarried"
      StrCpy $KeldoCarried ""
    ${EndIf}
  !endif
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
      !insertmacro KELDO_REGISTRY_KEY ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_PARENT}"
    !endif
  !endif
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

; Cuts the line ends off a line read from a record.
!macro _KELDO_TRIM_LINE VAR
  Push $R9
  ${Do}
    StrCpy $R9 ${VAR} 1 -1
    ${If} $R9 == "$\r"
    ${OrIf} $R9 == "$\n"
      StrCpy ${VAR} ${VAR} -1
    ${Else}
      ${ExitDo}
    ${EndIf}
  ${Loop}
  Pop $R9
!macroend

; Reads a record file a line at a time: the lines between _KELDO_READ_RECORD_BEGIN and
; _KELDO_READ_RECORD_END run once for each line, which is in VAR with its line ends cut off.
; The file is open in HANDLE meanwhile. Both stand inside an ${If} that the caller closes
; with ${EndIf} after _END, so that it can still act on a file it has read, and only then; a
; file that cannot be opened is not read at all.
!macro _KELDO_READ_RECORD_BEGIN HANDLE FILE VAR
  ClearErrors
  FileOpen ${HANDLE} "${FILE}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileReadUTF16LE ${HANDLE} ${VAR}
      ${If} ${Errors}
        ${ExitDo}
      ${EndIf}
      !insertmacro _KELDO_TRIM_LINE ${VAR}
!macroend

!macro _KELDO_READ_RECORD_END HANDLE
    ${Loop}
    FileClose ${HANDLE}
!macroend

; Runs WHAT with the root and subkey of "<root> <subkey>" in VAR. NSIS takes a root only as a
; literal word, hence one line per root; a root not listed here, an empty subkey or one that
; begins with a backslash (which would name the root itself) runs nothing.
!macro _KELDO_ON_KEY VAR WHAT
  Push $R8
  Push $R9
  StrCpy $R9 0
  ${Do}
    StrCpy $R8 ${VAR} 1 $R9
    ${If} $R8 == " "
    ${OrIf} $R8 == ""
      ${ExitDo}
    ${EndIf}
    IntOp $R9 $R9 + 1
  ${Loop}
  StrCpy $R8 ${VAR} $R9
  IntOp $R9 $R9 + 1
  StrCpy $R9 ${VAR} "" $R9
  Push $R7
  StrCpy $R7 $R9 1
  ${If} $R9 != ""
  ${AndIf} $R7 != "\"
    ${If} $R8 == "HKLM"
    ${OrIf} $R8 == "HKEY_LOCAL_MACHINE"
      !insertmacro ${WHAT} HKLM $R9
    ${ElseIf} $R8 == "HKCU"
    ${OrIf} $R8 == "HKEY_CURRENT_USER"
      !insertmacro ${WHAT} HKCU $R9
    ${ElseIf} $R8 == "HKCR"
    ${OrIf} $R8 == "HKEY_CLASSES_ROOT"
      !insertmacro ${WHAT} HKCR $R9
    ${ElseIf} $R8 == "HKU"
    ${OrIf} $R8 == "HKEY_USERS"
      !insertmacro ${WHAT} HKU $R9
    ${ElseIf} $R8 == "HKCC"
    ${OrIf} $R8 == "HKEY_CURRENT_CONFIG"
      !insertmacro ${WHAT} HKCC $R9
    ${ElseIf} $R8 == "SHCTX"
    ${OrIf} $R8 == "SHELL_CONTEXT"
      !insertmacro ${WHAT} SHCTX $R9
    ${ElseIf} $R8 == "HKDD"
    ${OrIf} $R8 == "HKEY_DYN_DATA"
      !insertmacro ${WHAT} HKDD $R9
    ${ElseIf} $R8 == "HKPD"
    ${OrIf} $R8 == "HKEY_PERFORMANCE_DATA"
      !insertmacro ${WHAT} HKPD $R9
    ${ElseIf} $R8 == "HKLM32"
      !insertmacro ${WHAT} HKLM32 $R9
    ${ElseIf} $R8 == "HKLM64"
      !insertmacro ${WHAT} HKLM64 $R9
    ${ElseIf} $R8 == "HKCU32"
      !insertmacro ${WHAT} HKCU32 $R9
    ${ElseIf} $R8 == "HKCU64"
      !insertmacro ${WHAT} HKCU64 $R9
    ${ElseIf} $R8 == "HKCR32"
      !insertmacro ${WHAT} HKCR32 $R9
    ${ElseIf} $R8 == "HKCR64"
      !insertmacro ${WHAT} HKCR64 $R9
    ${EndIf}
  ${EndIf}
  Pop $R7
  Pop $R9
  Pop $R8
!macroend

!macro _KELDO_DELETE_EMPTY_KEY ROOT KEY
  DeleteRegKey /ifempty ${ROOT} "${KEY}"
!macroend

; Leaves $R6 "1" when the key exists.
!macro _KELDO_KEY_EXISTS ROOT KEY
  ClearErrors
  EnumRegKey $R6 ${ROOT} "${KEY}" 0
  ${If} ${Errors}
    StrCpy $R6 ""
  ${Else}
    StrCpy $R6 "1"
  ${EndIf}
!macroend

; Sets $3 to "1" when the script owns the place that the record line TEXT names. A script
; saved by an earlier version names no places of its own: its record counts as it stands.
!macro _KELDO_OWNED TEXT
  ${If} $KeldoOwnList == ""
    StrCpy $3 "1"
  ${Else}
    Push $0
    StrCpy $0 "${TEXT}"
    !insertmacro _KELDO_INI_KEY
    ReadINIStr $3 "$KeldoOwnList" "own" "$0"
    Pop $0
  ${EndIf}
!macroend

; Undoes a record file, and deletes it. In the uninstaller, a line counts only when it names
; a place this script owns (see KELDO_OWN_FOLDER) or the installation folder and its parents.
; In a setup that removes an installed version first, FILE is a copy of that version's record
; and $KeldoPreviousFolder its folder: its folders that are still needed after the removal,
; and its keys that still exist, are carried over into the record of this installation, so
; that one uninstallation later leaves nothing.
!macro _KELDO_UNDO_RECORD FILE
  Push $0
  Push $1
  Push $2
  Push $3
  Push $R6
  ; Every record line goes on the stack and comes back last first.
  StrCpy $1 0
  !insertmacro _KELDO_READ_RECORD_BEGIN $0 "${FILE}" $2
      Push $2
      IntOp $1 $1 + 1
  !insertmacro _KELDO_READ_RECORD_END $0
    ; Gone before the folders, or $INSTDIR could never be empty.
    Delete "${FILE}"
  ${EndIf}
  !ifndef __UNINSTALL__
    !ifdef KELDO_UPGRADE
      GetTempFileName $KeldoCarried
      FileOpen $0 "$KeldoCarried" w
    !endif
  !endif
  ${DoWhile} $1 > 0
    Pop $2
    IntOp $1 $1 - 1
    StrCpy $3 $2 2
    ${If} $3 == "F "
      StrCpy $2 $2 "" 2
      Push $2
      ${CallArtificialFunction} _KELDO_IS_ABSOLUTE
      Pop $3
      ${If} $3 == "1"
        !ifdef __UNINSTALL__
          Push $2
          Push $INSTDIR
          ${CallArtificialFunction} _KELDO_IS_ON_THE_WAY
          Pop $3
          ${If} $3 != "1"
            !insertmacro _KELDO_OWNED "F $2"
          ${EndIf}
          ${If} $3 == "1"
            RMDir "$2"
            ${If} ${FileExists} "$2\*.*"
            ${AndIf} ${RebootFlag}
              ; Files in it go at the restart; so may the folder, when it is empty then.
              RMDir /REBOOTOK "$2"
            ${EndIf}
          ${EndIf}
        !else
          Push $2
          Push $KeldoPreviousFolder
          ${CallArtificialFunction} _KELDO_IS_ON_THE_WAY
          Pop $3
          ${If} $3 == "1"
            RMDir "$2"
          ${EndIf}
          !ifdef KELDO_UPGRADE
            ${If} ${FileExists} "$2\*.*"
              FileWriteUTF16LE $0 "F $2$\r$\n"
            ${EndIf}
          !endif
        !endif
      ${EndIf}
    ${ElseIf} $3 == "K "
      StrCpy $2 $2 "" 2
      !ifdef __UNINSTALL__
        !insertmacro _KELDO_OWNED "K $2"
        ${If} $3 == "1"
          !insertmacro _KELDO_ON_KEY $2 _KELDO_DELETE_EMPTY_KEY
        ${EndIf}
      !else
        !ifdef KELDO_UPGRADE
          StrCpy $R6 ""
          !insertmacro _KELDO_ON_KEY $2 _KELDO_KEY_EXISTS
          ${If} $R6 == "1"
            FileWriteUTF16LE $0 "K $2$\r$\n"
          ${EndIf}
        !endif
      !endif
    ${EndIf}
  ${Loop}
  !ifndef __UNINSTALL__
    !ifdef KELDO_UPGRADE
      FileClose $0
    !endif
  !endif
  Pop $R6
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

!macro _KELDO_REMOVE_CREATED
  ${If} $KeldoHasRecord == ""
    ; The lines of a script saved by an earlier version name no places of their own and ask
    ; for no owner: its record counts as it did then.
    StrCpy $KeldoOwner "1"
    StrCpy $KeldoOwnList ""
    StrCpy $KeldoHasRecord "1"
  ${EndIf}
  ; The key of the uninstall entries below HKCU, which the installation may have made.
  !ifdef KELDO_SETUP_OPTIONS & REG_CREATE_DEFAULT
    !if "${REG_CREATE_DEFAULT}" S== "YES"
      ${If} $KeldoOwner == "1"
        !insertmacro KELDO_OWN_KEY ${KELDO_ENTRY_ROOT} "${KELDO_UNINSTALL_PARENT}"
      ${EndIf}
    !endif
  !endif
  !insertmacro _KELDO_UNDO_RECORD "${_KELDO_RECORD_FILE}"
  ${If} $KeldoHasRecord == "0"
    ; Without its record the installation folder goes when nothing is left in it.
    RMDir "$INSTDIR"
  ${EndIf}
!macroend

!include "kdoshortcutchoices.nsh"
!include "kdosetupoptions.nsh"

!endif ; KELDO_DEFAULTSTART_INCLUDED
