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
;keldo:section:definitions:variables:end

!ifndef GEN_SOFTWARE
  !error "GEN_SOFTWARE is not defined: the software needs a name."
!endif
!ifndef KELDO_OUTFILE
  !define KELDO_OUTFILE "${GEN_SOFTWARE}_setup.exe"
!endif

;keldo:section:definitions:ux:start
;keldo:section:definitions:ux:end

;--------------------------------------------------------------------------------------------
; Pages

;keldo:section:dialogues:start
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
;keldo:section:main:files:end

;keldo:section:main:shortcuts:start
;keldo:section:main:shortcuts:end

;keldo:section:main:registry:default:start
;keldo:section:main:registry:default:end

;keldo:section:main:registry:custom:start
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
;keldo:section:uninstall:preamble:end

;keldo:section:uninstall:files:start
;keldo:section:uninstall:files:end

;keldo:section:uninstall:registry:start
;keldo:section:uninstall:registry:end

;keldo:section:uninstall:epilogue:start
;keldo:section:uninstall:epilogue:end
SectionEnd
