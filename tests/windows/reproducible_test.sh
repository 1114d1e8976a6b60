#!/bin/sh
# reproducible_test.sh TOOLCHAIN-FILE: Vantry.dll built twice from these
# sources, each time in a fresh folder of its own (so at different paths)
# with the same SOURCE_DATE_EPOCH, gives the same bytes, and so does its
# Vantry.dll.debug. The shipped DLL is stripped and names the .debug file,
# which holds the symbols (the exports; __stack_chk_fail, which every
# function with a stack guard calls), and neither holds a path of the
# machine that built them.
set -eu
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="$1"
triple="$(sed -n 's/^set(VANTRY_MINGW_TRIPLE \(.*\))$/\1/p' "$toolchain")"
first="$(mktemp -d)"
second="$(mktemp -d)"
trap 'rm -rf "$first" "$second"' EXIT
export SOURCE_DATE_EPOCH=1700000000

for dir in "$first" "$second"; do
  cmake -S "$source_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTRY_WERROR=ON >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target Vantry -j"$("$source_dir/scripts/jobs")" >>"$dir.log" 2>&1 ||
    { cat "$dir.log" >&2; rm -f "$dir.log"; exit 1; }
  rm -f "$dir.log"
done

status=0
for file in Vantry.dll Vantry.dll.debug; do
  if ! cmp "$first/bin/$file" "$second/bin/$file"; then
    echo "FAILED: two builds give different $file" >&2
    status=1
  fi
  if grep -q -a -F "$first" "$first/bin/$file" || grep -q -a -F "$source_dir" "$first/bin/$file"; then
    echo "FAILED: $file holds a path of this machine" >&2
    status=1
  fi
done
symbols="$("$triple-nm" "$first/bin/Vantry.dll.debug")"
for symbol in DllGetClassObject DllInstall __stack_chk_fail; do
  # i686 names carry a leading underscore, stdcall ones their argument bytes.
  if ! printf '%s\n' "$symbols" | grep -q -E " _?$symbol(@[0-9]+)?\$"; then
    echo "FAILED: Vantry.dll.debug has no symbol $symbol" >&2
    status=1
  fi
done
if [ -n "$("$triple-nm" "$first/bin/Vantry.dll" 2>/dev/null)" ]; then
  echo "FAILED: the shipped Vantry.dll is not stripped" >&2
  status=1
fi
if ! "$triple-objdump" -s -j .gnu_debuglink "$first/bin/Vantry.dll" | grep -q "Vantry.dll.debug"; then
  echo "FAILED: Vantry.dll names no Vantry.dll.debug" >&2
  status=1
fi
exit $status
