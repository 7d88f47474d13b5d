#!/bin/sh
# own_display.sh COMMAND [ARGUMENT ...]: runs COMMAND on an X server of its
# own (Xvfb, a 1280x1024 screen of 24 bits), with DISPLAY and XAUTHORITY set
# for it and no session bus, and ends the server after it; exits with
# COMMAND's status.
#
# The server chooses its display itself (-displayfd) and says which once it
# takes connections, so two of these started at the same moment, or beside
# another X server, never share one: `xvfb-run -a` chooses by looking for a
# free lock file before the server starts, and two runs can choose the same.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/telvo2-display-XXXXXX") || exit 125
server=
# The server ends on SIGTERM; one that does not is killed after a minute.
# The watchdog holds none of the caller's output and ends with its sleep
# once the server has ended: no process outlives the script, and whoever
# reads its output sees the end at once.  Its trap is set before the sleep
# starts, and $! is the server's until then: a TERM at any moment ends the
# sleep it started, or nothing but the server, which ends anyway.
end() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    (
      trap 'kill "$!" 2>/dev/null; wait "$!"; exit 0' TERM
      sleep 60 &
      wait "$!" && kill -9 "$server"
    ) </dev/null >/dev/null 2>&1 &
    watchdog=$!
    wait "$server" 2>/dev/null
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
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
# No session bus: on an X display a D-Bus client without one forks to start
# one (Qt asks for it when it makes a menu bar), and a child forked from a
# process of several threads under the sanitizers can wait for ever for a
# lock of their allocator that another thread held.  A bus of the user's
# own would make the pictures depend on the desktop the tests run beside.
DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" DISPLAY=":$display" XAUTHORITY="$dir/auth" "$@"
status=$?
end
exit $status
