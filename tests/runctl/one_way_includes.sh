#!/bin/sh
# one_way_includes.sh ENGINE_DIR FOLDER [PAIR ...]: no two files of FOLDER
# (a routine family is its .h and its .cpp) include each other: each of
# them depends on the other one way only.  A PAIR ("runctl/a runctl/b", in
# either order) is passed over.  Prints each pair found.
dir=$1 folder=$2
shift 2
edges=$(
  for f in "$dir/$folder"/*.cpp "$dir/$folder"/*.h; do
    [ -e "$f" ] || continue
    unit=$folder/$(basename "${f%.*}")
    sed -n 's/^#include "\([^"]*\)\.h".*/\1/p' "$f" | while read -r to; do
      [ "$to" != "$unit" ] && echo "$unit $to"
    done
  done | sort -u
)
[ -n "$edges" ] || { echo "no includes found in $dir/$folder"; exit 1; }
found=$(printf '%s\n' "$edges" | while read -r a b; do
  [ "$a" \< "$b" ] || continue
  printf '%s\n' "$edges" | grep -qx "$b $a" || continue
  for pair; do
    if [ "$pair" = "$a $b" ] || [ "$pair" = "$b $a" ]; then continue 2; fi
  done
  echo "$a and $b include each other"
done)
[ -z "$found" ] && exit 0
printf '%s\n' "$found"
exit 1
