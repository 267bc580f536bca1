; Installer script made with KeldoCreator.
;
; This is an ordinary NSIS script: compile it with makensis. KeldoCreator rewrites only the
; passages between a "keldo:section:...:start" and a "keldo:section:...:end" comment line that
; it generates; everything else is yours to edit and survives every save. Keep the marker lines
; themselves, or the project can no longer be loaded into KeldoCreator.
;
; Compiling by hand or in a build pipeline: the setup file name comes from KELDO_OUTFILE, which
; KeldoCreator defines only when it builds. Give it on the command line, for example
;   makensis -DKELDO_OUTFILE=dist\setup.exe project.nsi
; or leave it out to get "<software name>_setup.exe" in the current folder.

Unicode true

;keldo:section:definitions:variables:start
!define GEN_COMPANY "Example Company"
!define GEN_SOFTWARE "Hello KeldoCreator"
!define GEN_VERSION "1.0"
!define GEN_ENABLE_ADDITIONAL_INFO "YES"
!define GEN_URL "https://example.org/hello"
!define OPT_LICENSE "licence.txt"
!define OPT_INFORMATION "info.txt"
!define OPT_USER_INPUT "NO"
!define REG_CREATE_DEFAULT "YES"
!ifndef KELDO_CREATORDIR
!define KELDO_CREATORDIR "C:\Program Files\KeldoCreator"
!endif
;keldo:section:definitions:variables:end

!ifndef GEN_SOFTWARE
  !error "GEN_SOFTWARE is not defined: the software needs a name."
!endif
!ifndef KELDO_OUTFILE
  !define KELDO_OUTFILE "${GEN_SOFTWARE}_setup.exe"
!endif

;keldo:section:definitions:ux:start
!addincludedir "${KELDO_CREATORDIR}\nsislib"
!include "MUI2.nsh"
OutFile "${KELDO_OUTFILE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${KELDO_CREATORDIR}\banner_left.bmp"
!include "kdodefaultstart.nsh"
;keldo:section:definitions:ux:end

;--------------------------------------------------------------------------------------------
; Pages

;keldo:section:dialogues:start
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${OPT_LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_WELCOME
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
;keldo:section:dialogues:end

;keldo:section:languages:start
!insertmacro MUI_LANGUAGE "English"
;keldo:section:languages:end

;--------------------------------------------------------------------------------------------
; Installation

Section "-Install"

;keldo:section:main:preamble:start
  ; Shortcuts and the uninstall entry are made for all users of the machine.
  SetShellVarContext all
;keldo:section:main:preamble:end

;keldo:section:main:files:start
CreateDirectory "$INSTDIR\docs"
SetOutPath $INSTDIR
File "/oname=$INSTDIR\Hello.txt" "files/Hello.txt"
File "/oname=$INSTDIR\docs\Guide.txt" "files/docs/Guide.txt"
;keldo:section:main:files:end

;keldo:section:main:shortcuts:start
CreateDirectory "$SMPROGRAMS\${GEN_SOFTWARE}"
CreateShortcut "$SMPROGRAMS\${GEN_SOFTWARE}\Hello.lnk" "$INSTDIR\Hello.txt" "" "$INSTDIR\Hello.txt" 0 "" "" "Says hello"
CreateShortcut "$SMPROGRAMS\${GEN_SOFTWARE}\Guide.lnk" "$INSTDIR\docs\Guide.txt" "" "$INSTDIR\docs\Guide.txt" 0 "" "" ""
;keldo:section:main:shortcuts:end

;keldo:section:main:registry:default:start
WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "DisplayName" "${GEN_SOFTWARE}"
WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "UninstallString" '"$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"'
WriteRegDWORD HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "NoModify" 1
WriteRegDWORD HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}" "NoRepair" 1
;keldo:section:main:registry:default:end

;keldo:section:main:registry:custom:start
WriteRegStr HKEY_CURRENT_USER "Software\Hello KeldoCreator" "Greeting" "Hello, world"
;keldo:section:main:registry:custom:end

;keldo:section:main:uninstaller:start
  WriteUninstaller "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"
  !insertmacro KELDO_UNINSTALL_ENTRY_DETAILS
;keldo:section:main:uninstaller:end

;keldo:section:main:epilogue:start
;keldo:section:main:epilogue:end
SectionEnd

;--------------------------------------------------------------------------------------------
; Uninstallation

Section "Uninstall"
;keldo:section:uninstall:preamble:start
  SetShellVarContext all
  Delete "$INSTDIR\${GEN_SOFTWARE}_uninstall.exe"
;keldo:section:uninstall:preamble:end

;keldo:section:uninstall:files:start
Delete "$INSTDIR\docs\Guide.txt"
Delete "$INSTDIR\Hello.txt"

Delete "$SMPROGRAMS\${GEN_SOFTWARE}\Guide.lnk"
Delete "$SMPROGRAMS\${GEN_SOFTWARE}\Hello.lnk"

RMDir "$SMPROGRAMS\${GEN_SOFTWARE}"
RMDir "$INSTDIR\docs"
RMDir "$INSTDIR"

;keldo:section:uninstall:files:end

;keldo:section:uninstall:registry:start
DeleteRegValue HKEY_CURRENT_USER "Software\Hello KeldoCreator" "Greeting"

DeleteRegKey /ifempty HKEY_CURRENT_USER "Software\Hello KeldoCreator"

DeleteRegKey HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${GEN_SOFTWARE}"
;keldo:section:uninstall:registry:end

;keldo:section:uninstall:epilogue:start
;keldo:section:uninstall:epilogue:end
SectionEnd
