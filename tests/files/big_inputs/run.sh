#!/bin/sh
# Inputs larger than the memory, as a user in a small container meets them:
# a sparse file of 3 GB in the place of `control`, `unstruc`, `koordina` or
# `timei` of the channel case, and the engine started under an address-space
# limit of about 2 GB set in its own shell.  Each is refused at once with
# exit 1, and the line it prints (the last line of `boogie`) names the file
# and its size; `unstruc` stays as it was.
#   sh run.sh ENGINE CASE_FOLDER
set -u
engine=$1
case=$2
failed=0
for file in control unstruc koordina timei; do
  dir=$(mktemp -d)
  cp "$case/control" "$case/unstruc" "$case/koordina" "$dir/"
  # `timei` is read when the flow starts: a transient run of one step.
  if [ "$file" = timei ]; then
    sed -i 's/^F 2 .*/F 2 UWM/' "$dir/control"
    printf 'F 33 10 1\nK 1 1 50000\n' >>"$dir/control"
  else
    printf 'K 1 1 50000\n' >>"$dir/control"
  fi
  truncate -s 3G "$dir/$file"
  out=$(cd "$dir" && sh -c 'ulimit -v 2000000 && exec "$0"' "$engine" 2>/dev/null)
  status=$?
  want="Error reading $file file: '$file' holds 3221225472 bytes, more than the "
  last=$(grep -v '^$' "$dir/boogie" | tail -n 1)
  case "$out" in
    "$want"*" bytes of memory left to read it") ;;
    *) echo "$file: printed '$out', expected '$want... bytes of memory left to read it'"; failed=1 ;;
  esac
  [ "$status" -eq 1 ] || { echo "$file: exit $status, expected 1"; failed=1; }
  [ "$last" = "$out" ] || { echo "$file: last line of boogie '$last'"; failed=1; }
  if [ "$file" != unstruc ] && ! cmp -s "$case/unstruc" "$dir/unstruc"; then
    echo "$file: unstruc changed"
    failed=1
  fi
  rm -rf "$dir"
done
exit $failed
