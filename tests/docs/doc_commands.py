#!/usr/bin/env python3
"""Runs the commands of a page of the manual, so that the manual cannot drift
from the programs.

The shell blocks of the page whose fence reads ```sh test are joined in
their order into one script, which `sh -e` runs in a fresh scratch folder
holding a copy of examples/, with the folder of this build's telvo2-engine
first on PATH.  A block may build on the blocks before it (the tutorial
does).  The test fails when a command fails, or when the page has no such
block (a marker lost in an edit would otherwise pass silently).

  doc_commands.py --bin BUILD_DIR --source SOURCE_DIR PAGE.md
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(.*)$")


def test_blocks(text):
    """The bodies of the fenced blocks whose info string is `sh test`."""
    blocks, body, info = [], None, None
    for line in text.splitlines():
        m = FENCE.match(line)
        if m and body is None:
            info, body = m.group(1).strip(), []
        elif m and body is not None:
            if info == "sh test":
                blocks.append("\n".join(body))
            body, info = None, None
        elif body is not None:
            body.append(line)
    if body is not None:
        sys.exit("unterminated code fence")
    return blocks


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin", required=True, help="folder of telvo2-engine")
    p.add_argument("--source", required=True, help="the repository folder")
    p.add_argument("page")
    a = p.parse_args()

    with open(a.page, encoding="utf-8") as f:
        blocks = test_blocks(f.read())
    if not blocks:
        sys.exit("%s has no ```sh test block" % a.page)
    script = "\n\n".join("# --- block %d\n%s" % (n + 1, b) for n, b in enumerate(blocks)) + "\n"

    scratch = tempfile.mkdtemp(prefix="telvo2-doc-")
    try:
        shutil.copytree(os.path.join(a.source, "examples"), os.path.join(scratch, "examples"))
        env = dict(os.environ)
        env["PATH"] = os.path.abspath(a.bin) + os.pathsep + env.get("PATH", "")
        run = subprocess.run(["sh", "-e", "-x", "-c", script], cwd=scratch, env=env)
        if run.returncode != 0:
            print("%s: the commands above failed (exit %d) in %s" % (a.page, run.returncode, scratch))
            return 1
    finally:
        if "run" in locals() and run.returncode == 0:
            shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
