; The installer for Windows players: it installs for the current user, without administrator
; rights, into the user's own programs folder, with the help site beside the program, a
; Start-menu entry and an uninstaller that "Apps" lists. /S installs and uninstalls silently.
; scripts/build-windows.sh makes it with makensis, defining:
;   VERSION    the program's version
;   STAGING    the folder holding what is installed (the program, its site, the licence)
;   FILES      an include file of the install's File lines (installed-files.nsh)
;   REMOVALS   an include file of the uninstaller's Delete and RMDir lines, for exactly those
;   ICON       the program's icon
;   OUTFILE    the installer to make
; A 64-bit installer for the 64-bit program (which also runs where Windows has no 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\queens-puzzle"
!define SHORTCUT "$SMPROGRAMS\queens puzzle.lnk"

Name "queens puzzle"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\queens-puzzle"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "queens puzzle"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "queens puzzle installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the program in its own folder, with its own icon.
  SetOutPath "$INSTDIR"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\queens-puzzle.exe" "" "$INSTDIR\queens-puzzle.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "queens puzzle"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\queens-puzzle.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the files the installer put there, by name, and its folders where they are empty then:
; whatever else the player keeps there stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The key of the user's uninstallers, where ours made it and it holds no other now.
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The user's programs folder, which the installer makes where no program of the user's is
  ; installed yet, and Windows makes again when one is.
  RMDir "$LOCALAPPDATA\Programs"
SectionEnd
