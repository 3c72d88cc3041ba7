#!/usr/bin/env bash
# Installs the Windows installer built by tools/package (orvanto-VERSION-x64.msi) under Wine, in the
# project's Wine prefix, as an administrator would (msiexec /i, quiet): the program and its text
# files in Program Files\orvanto, the Start-menu entry and the uninstall entry; runs the installed
# program; then removes it (msiexec /x) and checks that nothing of it is left.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1

msis=(build-package/orvanto-*-x64.msi)
if [ ${#msis[@]} -ne 1 ] || [ ! -f "${msis[0]}" ]; then
  echo "FAILED: expected one installer in build-package/ (run tools/package): ${msis[*]}" >&2
  exit 1
fi
msi=${msis[0]}
version=${msi#build-package/orvanto-}
version=${version%-x64.msi}
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/orvanto"
# The installer asks for the Start menu of all users (ALLUSERS=1); Wine 8 puts the entry in the
# installing user's.
entries=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/orvanto.lnk"
  "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/orvanto.lnk")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

passed=0
failed=0
check() {   # check DESCRIPTION COMMAND...: runs the command, counts and reports its outcome
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok - $description"
  else
    failed=$((failed + 1))
    echo "FAILED - $description"
  fi
}

if [ -e "$folder" ]; then
  echo "FAILED: $folder exists already; the test would remove it" >&2
  exit 1
fi
installed=false
cleanup() {
  if $installed; then tools/wine-run msiexec /x "$msi" /qn >/dev/null 2>&1; fi
}
trap cleanup EXIT

check "msiexec /i installs $msi" tools/wine-run msiexec /i "$msi" /qn && installed=true
$installed || { echo "windows install: $passed passed, $failed failed"; exit 1; }
for file in orvanto.exe LEGGIMI.txt LICENZA.txt; do
  check "Program Files\\orvanto holds $file" test -f "$folder/$file"
done
start_menu_entry() { test -f "${entries[0]}" || test -f "${entries[1]}"; }
check "the Start menu has the entry orvanto" start_menu_entry
entry_runs_the_program() {   # a console (cmd /k) in the user's documents that runs the program
  local entry=${entries[0]}
  [ -f "$entry" ] || entry=${entries[1]}
  local text
  text=$(strings -e l "$entry")
  if grep -q 'cmd\.exe$' <<<"$text" && grep -qF '/k "C:\Program Files\orvanto\orvanto.exe"' <<<"$text" &&
    grep -q 'Documents' <<<"$text"; then
    return 0
  fi
  echo "the entry holds: $text"
  return 1
}
check "the entry opens a console that runs the installed program" entry_runs_the_program
uninstall_entry() {   # uninstall_entry NAME=VALUE...: the uninstall key holds orvanto with these
  local listed
  listed=$(tools/wine-run reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r')
  grep -Eq 'DisplayName +REG_SZ +orvanto$' <<<"$listed" &&
    grep -Eq "DisplayVersion +REG_SZ +$version\$" <<<"$listed"
}
check "the uninstall entry names orvanto $version" uninstall_entry
version_answer() {
  local out
  out=$(tools/wine-run 'C:\Program Files\orvanto\orvanto.exe' --version </dev/null 2>&1 | tr -d '\r')
  [ "$out" = "orvanto $version" ] || { echo "orvanto.exe --version: $out"; return 1; }
}
check "the installed orvanto.exe --version names version $version" version_answer

check "msiexec /x removes it" tools/wine-run msiexec /x "$msi" /qn && installed=false
check "Program Files\\orvanto is gone" test ! -e "$folder"
check "the Start-menu entry is gone" test ! -e "${entries[0]}" -a ! -e "${entries[1]}"
check "the uninstall entry is gone" test "$(tools/wine-run reg query "$uninstall_key" /s 2>/dev/null | grep -c orvanto)" = 0
echo "windows install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
