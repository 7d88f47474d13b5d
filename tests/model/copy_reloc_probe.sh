#!/bin/sh
# copy_reloc_probe.sh CXX LIBRARY SOURCE_DIR: the copy-relocation check reads
# a program's relocations only when the program exports an object that the
# engine library defines.  A program built as the test programs were before
# they took -fPIC (position-dependent, naming telvo::LetterTable) must still
# be caught, with the symbol named.
set -e
cxx=$1
lib=$2
src=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'namespace telvo { extern char LetterTable[]; }\nint main() { return telvo::LetterTable[3]; }\n' >"$tmp/probe.cpp"
"$cxx" -fno-pic -no-pie "$tmp/probe.cpp" -o "$tmp/probe" "$lib" 2>"$tmp/link.log" || { cat "$tmp/link.log"; exit 1; }
if sh "$src/tools/check-copy-relocs" "$lib" "$tmp/probe" >"$tmp/out" 2>&1; then
  echo "the check passed a program that holds a copy of telvo::LetterTable:"
  cat "$tmp/out"
  exit 1
fi
if ! grep -q "/probe: copy relocation of the engine's telvo::LetterTable$" "$tmp/out"; then
  echo "the check failed without naming the copy:"
  cat "$tmp/out"
  exit 1
fi
echo "caught: $(cat "$tmp/out")"
