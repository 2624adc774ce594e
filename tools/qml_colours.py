#!/usr/bin/env python3
"""Fails on a colour written into the QML of src/: colours come from the theme (LayoutUtils).

A hex literal ("#RRGGBB", "#AARRGGBB", "#RGB"), a colour made from literal numbers
(Qt.rgba(0.1, ...)) or a colour name ("white") is raw; "transparent" and colours
derived from the theme's (Qt.darker(LayoutUtils.x, 1.1)) are not.
  tools/qml_colours.py [SRC]
"""
import os
import re
import sys

RAW = [
    (re.compile(r'"#[0-9a-fA-F]{3,8}"|\'#[0-9a-fA-F]{3,8}\''), "hex colour"),
    (re.compile(r'\bQt\.(rgba|rgb|hsla|hsl|hsva|hsv)\(\s*[-+.0-9]'), "colour from numbers"),
    (re.compile(r'\b\w*[cC]olou?r\w*\s*:\s*["\'](?!transparent["\'])[a-zA-Z]+["\']'), "colour name"),
]


def main():
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), "..", "src"))
    found = 0
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".qml", ".js", ".mjs")):
                continue
            path = os.path.join(root, f)
            with open(path, encoding="utf-8") as fh:
                for n, line in enumerate(fh, 1):
                    code = line.split("//", 1)[0]
                    for pattern, what in RAW:
                        if pattern.search(code):
                            print(f"{os.path.relpath(path, src)}:{n}: {what}: {line.strip()}",
                                  file=sys.stderr)
                            found += 1
    if found:
        print("colours in QML come from the theme (LayoutUtils, utils/ThemeTable.inc)",
              file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
