#!/bin/sh
# own_display.sh COMMAND [ARGUMENT ...]: runs COMMAND on an X server of its
# own (Xvfb, a 1280x1024 screen of 24 bits), with DISPLAY and XAUTHORITY set
# for it, and ends the server after it; exits with COMMAND's status.
#
# The server chooses its display itself (-displayfd) and says which once it
# takes connections, so two of these started at the same moment, or beside
# another X server, never share one: `xvfb-run -a` chooses by looking for a
# free lock file before the server starts, and two runs can choose the same.
# A server that cannot start ends, which ends the wait for its display.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/telvo2-display-XXXXXX") || exit 125
server=
# The server is not this shell's child (it was started in the command
# substitution below): its end is watched for, a minute at most.
end() {
  if [ -n "$server" ] && kill "$server" 2>/dev/null; then
    tries=0
    while kill -0 "$server" 2>/dev/null && [ "$tries" -lt 600 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    kill -9 "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap 'end; exit 129' HUP
trap 'end; exit 130' INT
trap 'end; exit 143' TERM

# Only this user's clients: the server takes every cookie of its file.
cookie=$(mcookie) && xauth -q -f "$dir/auth" add :0 . "$cookie" 2>/dev/null || {
  echo "own_display.sh: no cookie for the server (mcookie, xauth)" >&2
  end
  exit 125
}
started=$(Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -screen 0 1280x1024x24 3>&1 >/dev/null 2>"$dir/log" &
  echo "$!")
server=$(echo "$started" | sed -n 1p)
display=$(echo "$started" | sed -n 2p)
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
