#!/usr/bin/env bash
# The import tables of the Windows programs name only Windows' known DLLs (the KnownDLLs list
# of Windows 10 and 11), which Windows maps from its system folder whatever lies beside the
# program. Any other DLL there would be looked for in the program's folder first, while the
# table is resolved, before the program's first line could stop it: such DLLs are
# delay-loaded instead (cmake/windows/delay_imports.cmake).
# Usage: import_table_test.sh OBJDUMP PROGRAM...
set -uo pipefail
objdump=$1
shift
known=" advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32
        msctf msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32
        shlwapi user32 wldap32 ws2_32 "
failed=0
for program in "$@"; do
  table=$("$objdump" -p "$program") || { echo "FAIL: objdump can't read $program" >&2; exit 1; }
  dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$table" | tr '[:upper:]' '[:lower:]')
  # A program without a table here would pass for the wrong reason.
  [ -n "$dlls" ] || { echo "FAIL: no import table read from $program" >&2; exit 1; }
  for dll in $dlls; do
    if [[ $known != *[[:space:]]"${dll%.dll}"[[:space:]]* ]]; then
      echo "FAIL: $(basename "$program") imports $dll, which is not a known DLL" >&2
      failed=1
    fi
  done
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $failed
