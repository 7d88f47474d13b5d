#!/bin/sh
# pid_max_stand_in.sh PROGRAM:FILTER ...: tests of the sweep of a killed
# run's temporaries under the kernel.pid_max that systemd sets on 64-bit
# machines, 4194304, whatever this machine's is.  In a mount namespace of
# their own a file holding 4194304 is bound over /proc/sys/kernel/pid_max,
# and each test program runs the tests its filter names there (each must
# run one at least).  The tests name a process that cannot exist by
# pid_max: they took pid_max + 1, which is beyond the numbers the sweep
# takes for a process's where pid_max is 4194304, and failed there.
# Skipped (exit 77), with the reason, where no such namespace can be made:
# not root, no unshare, a container that refuses.
[ "$(id -u)" -eq 0 ] || { echo "skipped: a mount namespace needs root, and this runs as user $(id -u)"; exit 77; }
command -v unshare >/dev/null 2>&1 || { echo "skipped: no unshare here (util-linux)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo 4194304 >"$scratch/pid_max"
if ! seen=$(unshare -m --propagation private sh -c 'mount --bind "$1" /proc/sys/kernel/pid_max && cat /proc/sys/kernel/pid_max' \
  sh "$scratch/pid_max" 2>&1); then
  echo "skipped: no mount namespace with a pid_max of its own here: $seen"
  exit 77
fi
[ "$seen" = 4194304 ] || { echo "the stand-in does not hold: pid_max reads '$seen' under it"; exit 1; }
unshare -m --propagation private sh -c '
  scratch=$1
  shift
  mount --bind "$scratch/pid_max" /proc/sys/kernel/pid_max || exit 1
  status=0
  for run; do
    "${run%%:*}" --gtest_filter="${run#*:}" >"$scratch/out" 2>&1 || status=1
    cat "$scratch/out"
    grep -q "^\[  PASSED  \] [1-9]" "$scratch/out" || grep -q "^\[  FAILED  \] [1-9]" "$scratch/out" ||
      { echo "no test of ${run#*:} ran"; status=1; }
  done
  exit $status' sh "$scratch" "$@"
