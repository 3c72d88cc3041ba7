#!/usr/bin/env bash
# Installs the Debian package built by tools/package as a user would (apt-get), runs the program
# from PATH, opens its manual page, then purges the package and checks that nothing of it is left.
# It needs root; it leaves alone a machine on which orvanto is installed already.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing a package needs root"
  exit 0
fi
if dpkg-query -W -f='${Status}' orvanto 2>/dev/null | grep -q 'ok installed'; then
  echo "SKIPPED: orvanto is installed on this machine already and the test would remove it"
  exit 0
fi
debs=(build-package/orvanto_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAILED: expected one package in build-package/ (run tools/package): ${debs[*]}" >&2
  exit 1
fi
deb="$PWD/${debs[0]}"
version=$(dpkg-deb --field "$deb" Version)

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

work=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then apt-get purge -y -qq orvanto >/dev/null 2>&1; fi
  rm -rf "$work"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
install_package() {
  apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }
}
check "apt-get installs $deb" install_package && installed=true
$installed || { echo "install: $passed passed, $failed failed"; exit 1; }

dpkg -L orvanto >"$work/paths"
check "the program is found on PATH as /usr/bin/orvanto" test "$(command -v orvanto)" = /usr/bin/orvanto
check "the installed files match the package's md5sums" test -z "$(dpkg --verify orvanto)"

installed_size_covers_files() {
  local kib=0 size
  while read -r path; do
    [ -f "$path" ] || continue
    size=$(stat -c %s "$path")
    kib=$((kib + (size + 1023) / 1024))
  done <"$work/paths"
  local declared
  declared=$(dpkg-query -W -f='${Installed-Size}' orvanto)
  [ "$declared" -ge "$kib" ] || { echo "Installed-Size $declared KiB < $kib KiB of files"; return 1; }
}
check "Installed-Size covers the installed files" installed_size_covers_files

# --version answers without a terminal.
version_answer() {
  local out status
  out=$(orvanto --version </dev/null 2>&1)
  status=$?
  if [ $status -eq 0 ] && [ "$out" = "orvanto $version" ]; then return 0; fi
  echo "orvanto --version: status $status, output: $out"
  return 1
}
check "orvanto --version from PATH names version $version" version_answer

man_without_warnings() {   # man_without_warnings PAGE: man shows the page, nothing on stderr
  man --warnings -l "$1" >"$work/man.out" 2>"$work/man.err" || { cat "$work/man.err"; return 1; }
  [ -s "$work/man.out" ] || { echo "man: no page"; return 1; }
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; return 1; }
}
check "man --warnings -l opens the installed page without warnings" \
  man_without_warnings /usr/share/man/man1/orvanto.1.gz
check "man orvanto finds the installed page" test "$(man -w orvanto)" = /usr/share/man/man1/orvanto.1.gz

purge_package() {
  apt-get purge -y -q orvanto >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }
}
check "apt-get purges the package" purge_package && installed=false

package_forgotten() {
  local status
  status=$(dpkg-query -W -f='${Status}' orvanto 2>/dev/null)
  [ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || { echo "dpkg: $status"; return 1; }
}
check "dpkg no longer knows the package" package_forgotten

# A path may stay only as a folder that another installed package owns too (/usr/bin, ...).
nothing_left() {
  local left=0
  while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    echo "left behind: $path"
    left=1
  done <"$work/paths"
  return $left
}
check "nothing of the package is left" nothing_left
hash -r
check "orvanto is no longer on PATH" test -z "$(command -v orvanto)"

echo "install: $passed passed, $failed failed"
[ $failed -eq 0 ]
