#!/bin/sh
# one_way_includes.sh ENGINE_DIR FOLDER [PAIR ...]: no two files of FOLDER
# (a routine family is its .h and its .cpp) include each other: each of
# them depends on the other one way only.  A PAIR ("runctl/a runctl/b", in
# either order) is passed over.  Prints each pair found.
dir=$1 folder=$2
shift 2
found=$(
  for f in "$dir/$folder"/*.cpp "$dir/$folder"/*.h; do
    [ -e "$f" ] || continue
    unit=$folder/$(basename "${f%.*}")
    sed -n "s|^#include \"\\([^\"]*\\)\\.h\".*|$unit \\1|p" "$f"
  done | awk -v passed="$*" '
    BEGIN { n = split(passed, p, " "); for (i = 1; i < n; i += 2) { skip[p[i] " " p[i + 1]] = 1; skip[p[i + 1] " " p[i]] = 1 } }
    $1 != $2 { edge[$1 " " $2] = 1; seen = 1 }
    END {
      if (!seen) { print "no includes found"; exit }
      for (e in edge) {
        split(e, ab, " ")
        if (ab[1] < ab[2] && ((ab[2] " " ab[1]) in edge) && !(e in skip)) print ab[1] " and " ab[2] " include each other"
      }
    }'
)
[ -z "$found" ] && exit 0
printf '%s\n' "$found"
exit 1
