#!/bin/sh
# tests_without_engine.sh PROGRAM:FILTER ...: the tests a filter names, run
# directly with the engine replaced by /bin/false, each fail and the program
# runs to its end.  An engine that does nothing leaves no `boogie` and no
# output; a test that then read past the end of what it looked for ended
# the whole program by a signal, and the tests after it never ran.
status=0
for run; do
  program=${run%%:*}
  filter=${run#*:}
  out=$(TELVO2_TEST_ENGINE=/bin/false "$program" --gtest_filter="$filter" 2>&1)
  code=$?
  ran=$(printf '%s\n' "$out" | grep -c '^\[ RUN')
  failed=$(printf '%s\n' "$out" | grep -c '^\[  FAILED  \] .* ([0-9]* ms)$')
  if [ "$code" -ne 1 ] || [ "$ran" -eq 0 ] || [ "$failed" -ne "$ran" ] ||
    ! printf '%s\n' "$out" | grep -q '^\[==========\] .* ran\.'; then
    printf '%s\n' "$out" | tail -n 20
    echo "$filter: exit $code, $ran run, $failed failed: expected each to fail and the program to end"
    status=1
  fi
done
exit $status
