  ; (check_path.sh) The installation's details so far, one a line, to C:\keldo-details.txt.
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 1016
  FileOpen $2 "C:\keldo-details.txt" w
  SendMessage $0 0x1004 0 0 $1 ; LVM_GETITEMCOUNT
  System::Call "*(&w${NSIS_MAX_STRLEN}) p .r3"
  ; LVITEMW: mask, iItem, iSubItem, state, stateMask, (padding), pszText, cchTextMax, ...
  System::Call "*(i 0, i 0, i 0, i 0, i 0, i 0, p r3, i ${NSIS_MAX_STRLEN}, i 0, i 0, p 0, i 0, i 0, i 0, i 0, p 0, p 0, i 0, i 0) p .r4"
  StrCpy $5 0
  ${DoWhile} $5 < $1
    System::Call "user32::SendMessageW(p r0, i 0x1073, p r5, p r4)" ; LVM_GETITEMTEXTW
    System::Call "*$3(&w${NSIS_MAX_STRLEN} .r6)"
    FileWriteUTF16LE $2 "$6$\r$\n"
    IntOp $5 $5 + 1
  ${Loop}
  FileClose $2
  System::Free $3
  System::Free $4
