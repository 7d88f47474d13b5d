#!/usr/bin/env python3
"""Every test of a GoogleTest program runs with the environment its build
gives it: OMP_WAIT_POLICY=passive and TELVO_TEST_TIMEOUT of its own TIMEOUT,
so that its bounds end before CTest kills it without a word.  A property
list handed on word by word once left each such test only its first entry.

test_environment.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys

ctest, build = sys.argv[1], sys.argv[2]
listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build],
                         check=True, capture_output=True, text=True).stdout
faults = []
gtests = 0
for test in json.loads(listing)["tests"]:
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    if not any(a.startswith("--gtest_filter=") for a in test.get("command", [])):
        continue
    gtests += 1
    env = props.get("ENVIRONMENT", [])
    timeout = props.get("TIMEOUT")
    want = ["OMP_WAIT_POLICY=passive"]
    if timeout is not None:
        want.append(f"TELVO_TEST_TIMEOUT={int(timeout)}")
    missing = [w for w in want if w not in env]
    if timeout is None or missing:
        faults.append(f"{test['name']}: TIMEOUT {timeout}, ENVIRONMENT {env}, lacking {missing}")
if gtests == 0:
    faults.append("no test of a GoogleTest program listed")
for line in faults[:20]:
    print(line)
print(f"{gtests} tests of GoogleTest programs, {len(faults)} without their environment")
sys.exit(1 if faults else 0)
