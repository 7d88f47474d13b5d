#!/usr/bin/env python3
"""Checks the links between the pages of the manual: every relative link of
README.md and docs/*.md names a file that exists and, after a #, a heading of
that page (the anchor a Markdown viewer makes of it: lower case, punctuation
dropped, blanks made hyphens).  Several engineers add sections to the pages,
and a renamed heading would otherwise leave links that lead nowhere.

  doc_links.py SOURCE_DIR
"""
import glob
import os
import re
import sys

HEADING = re.compile(r"^#+ (.*)$", re.M)
LINK = re.compile(r"\]\(([^)\s]+)\)")
FENCED = re.compile(r"^```.*?^```", re.M | re.S)


def anchor(heading):
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def main():
    root = sys.argv[1]
    pages = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    text = {}
    for page in pages:
        with open(page, encoding="utf-8") as f:
            text[os.path.normpath(page)] = FENCED.sub("", f.read())
    anchors = {page: {anchor(h) for h in HEADING.findall(body)} for page, body in text.items()}
    bad = []
    for page, body in text.items():
        for link in LINK.findall(body):
            if re.match(r"[a-z]+:", link):
                continue
            path, _, name = link.partition("#")
            target = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            where = "%s: %s" % (os.path.relpath(page, root), link)
            if not os.path.exists(target):
                bad.append(where + " (no such file)")
            elif name and target in anchors and name not in anchors[target]:
                bad.append(where + " (no such heading)")
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
