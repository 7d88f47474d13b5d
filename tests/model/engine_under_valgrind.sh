#!/bin/sh
# engine_under_valgrind.sh ENGINE SOURCE: the engine under valgrind with its
# default settings runs two iterations of the bundled channel on two threads
# as it does from the shell, with no error of memcheck.  (It had started
# itself again through /proc/self/exe, which under valgrind is valgrind's
# own tool: exit 1 at once, no `boogie`.)  Skipped where valgrind is not
# installed.
engine=$1
source=$2
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source/examples/channel/"* "$scratch/"
printf 'K 1 2 50000\nF 206 2\n' >> "$scratch/control"
cd "$scratch" || exit 1
env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT -u KMP_BLOCKTIME valgrind -q --error-exitcode=99 "$engine"
status=$?
[ "$status" -eq 0 ] || { echo "exit $status under valgrind"; tail -n 3 boogie 2>/dev/null; exit 1; }
grep -q '^Iter: 2,' boogie || { echo "no second iteration in boogie"; exit 1; }
[ -s result ] || { echo "no result file"; exit 1; }
echo "the channel ran under valgrind"
