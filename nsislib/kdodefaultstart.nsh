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

; The uninstall entry is written below HKLM, so the installer needs administrator rights.
RequestExecutionLevel admin
SetCompressor /SOLID lzma
InstallDir "$PROGRAMFILES\${GEN_SOFTWARE}"
; A second installation offers the folder of the first one.
InstallDirRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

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

!ifdef OPT_INFORMATION | KELDO_USER_INFORMATION
  !define KELDO_EXTRA_PAGES
!endif

!ifdef KELDO_USER_INFORMATION
  !include "nsDialogs.nsh"

  ; What the user entered; hand-written lines of the project may use both variables.
  Var KeldoUserName
  Var KeldoOrganisation
  Var KeldoUserNameField
  Var KeldoOrganisationField

  Function KeldoUserInformationShow
    !insertmacro MUI_HEADER_TEXT "User Information" "Please enter your information."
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
    ${NSD_CreateLabel} 0 0 100% 10u "&User name:"
    Pop $0
    ${NSD_CreateText} 0 11u 100% 12u "$KeldoUserName"
    Pop $KeldoUserNameField
    ${NSD_CreateLabel} 0 32u 100% 10u "&Organisation:"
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
      MessageBox MB_ICONEXCLAMATION|MB_OK "Please enter your name to continue."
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
      !define /redef _KELDO_ENTRY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}"
      WriteRegStr HKLM "${_KELDO_ENTRY}" "InstallLocation" "$INSTDIR"
      WriteRegStr HKLM "${_KELDO_ENTRY}" "DisplayIcon" "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"
      !ifdef GEN_VERSION
        WriteRegStr HKLM "${_KELDO_ENTRY}" "DisplayVersion" "${GEN_VERSION}"
      !endif
      !ifdef GEN_COMPANY
        WriteRegStr HKLM "${_KELDO_ENTRY}" "Publisher" "${GEN_COMPANY}"
      !endif
      !ifdef GEN_ENABLE_ADDITIONAL_INFO
        !if "${GEN_ENABLE_ADDITIONAL_INFO}" S== "YES"
          !ifdef GEN_URL
            WriteRegStr HKLM "${_KELDO_ENTRY}" "URLInfoAbout" "${GEN_URL}"
          !endif
          !ifdef GEN_SUPPORT_URL
            WriteRegStr HKLM "${_KELDO_ENTRY}" "HelpLink" "${GEN_SUPPORT_URL}"
          !endif
          !ifdef GEN_UPDATE_URL
            WriteRegStr HKLM "${_KELDO_ENTRY}" "URLUpdateInfo" "${GEN_UPDATE_URL}"
          !endif
        !endif
      !endif
      !ifdef KELDO_USER_INFORMATION
        WriteRegStr HKLM "${_KELDO_ENTRY}" "RegOwner" "$KeldoUserName"
        WriteRegStr HKLM "${_KELDO_ENTRY}" "RegCompany" "$KeldoOrganisation"
      !endif
      ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
      WriteRegDWORD HKLM "${_KELDO_ENTRY}" "EstimatedSize" "$0"
    !endif
  !endif
!macroend

!endif ; KELDO_DEFAULTSTART_INCLUDED
