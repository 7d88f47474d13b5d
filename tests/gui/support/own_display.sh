#!/bin/sh
# own_display.sh COMMAND [ARGUMENT ...]: runs COMMAND on an X server of its
# own (Xvfb, a 1280x1024 screen of 24 bits), with DISPLAY and XAUTHORITY set
# for it, and ends the server after it; exits with COMMAND's status.
#
# The server chooses its display itself (-displayfd) and says which once it
# takes connections, so two of these started at the same moment, or beside
# another X server, never share one: `xvfb-run -a` chooses by looking for a
# free lock file before the server starts, and two runs can choose the same.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/telvo2-display-XXXXXX") || exit 125
server=
# The server ends on SIGTERM; one that does not is killed after a minute.
end() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    (sleep 60 && kill -9 "$server" 2>/dev/null) &
    watchdog=$!
    wait "$server" 2>/dev/null
    kill "$watchdog" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap 'end; exit 129' HUP
trap 'end; exit 130' INT
trap 'end; exit 143' TERM

# Only this user's clients: the server takes every cookie of its file.
if ! cookie=$(mcookie) || ! xauth -q -f "$dir/auth" add :0 . "$cookie" 2>/dev/null || ! mkfifo "$dir/display"; then
  echo "own_display.sh: no cookie for the server (mcookie, xauth)" >&2
  end
  exit 125
fi
Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" >/dev/null 2>"$dir/log" &
server=$!
# The server writes its display and closes the pipe when it is ready; one
# that cannot start ends, which closes it too.
display=
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  end
  exit 125
fi
xauth -q -f "$dir/auth" add ":$display" . "$cookie"
DISPLAY=":$display" XAUTHORITY="$dir/auth" "$@"
status=$?
end
exit $status
