#!/usr/bin/env bash
# usage: tests/layers/link_check_test.sh SOURCE-DIR C++-COMPILER
# The linker's hold on the layers (cmake/layers.cmake), on a small tree planted in a temporary
# folder: three layers and a host, built clean, then with a calculation that declares a host's
# function by hand and calls it. The clean tree must build; the planted one must fail to link,
# with the rule named.
set -euo pipefail
source_dir=$1
compiler=$2
tree=$(mktemp -d "${TMPDIR:-/tmp}/orvanto-link-check-XXXXXX")
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src/machine" "$tree/src/console" "$tree/src/calc" "$tree/src/host/terminal"
cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
include($source_dir/cmake/layers.cmake)
orvanto_library(orvanto_machine FOLDERS machine)
orvanto_library(orvanto_console FOLDERS console USES orvanto_machine)
orvanto_library(orvanto_calc FOLDERS calc USES orvanto_console)
orvanto_library(orvanto_terminal FOLDERS host/terminal USES orvanto_machine)
CMAKE
echo 'int machine_ticks() { return 1; }' >"$tree/src/machine/clock.cpp"
printf '%s\n' 'int machine_ticks();' 'int console_ticks() { return machine_ticks(); }' >"$tree/src/console/io.cpp"
printf '%s\n' 'int console_ticks();' 'int calc_opening() { return console_ticks(); }' >"$tree/src/calc/opening.cpp"
printf '%s\n' 'int machine_ticks();' 'int terminal_beep() { return machine_ticks(); }' >"$tree/src/host/terminal/beep.cpp"

build() {
  cmake -S "$tree" -B "$tree/build" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null &&
    cmake --build "$tree/build" 2>&1
}

if ! output=$(build); then
  echo "FAIL: the clean planted tree does not build:" >&2
  echo "$output" >&2
  exit 1
fi

# calc declares the host's function itself, so no include shows the call.
printf '%s\n' 'int terminal_beep();' 'int calc_beep() { return terminal_beep(); }' >"$tree/src/calc/beep.cpp"
if output=$(build); then
  echo "FAIL: a calculation that calls the host through its own declaration links" >&2
  exit 1
fi
expected="layers: orvanto_calc may use only orvanto_console"
if ! grep -qF "$expected" <<<"$output" || ! grep -qF "terminal_beep" <<<"$output"; then
  echo "FAIL: the failed link does not name the rule (\"$expected\") and the symbol:" >&2
  echo "$output" >&2
  exit 1
fi
echo "the planted call fails to link: $(grep -F "$expected" <<<"$output")"
