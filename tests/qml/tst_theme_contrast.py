#!/usr/bin/env python3
"""The contrast of the colour pairs the app chose itself (WCAG 2.1 AA): 4.5:1 for text,
3:1 for large text, icons and the focus frame, computed from the theme's table
(src/utils/ThemeTable.inc). A translucent colour is first laid over what lies under it.
The palette the academy's design gives stays as given and is not judged here.

    tst_theme_contrast.py SOURCE_DIR
"""

import os
import re
import sys

TEXT, LARGE, GRAPHIC = 4.5, 3.0, 3.0

# (what, foreground, background, layers under the background (bottom first), minimum).
# A name stands for the theme's colour; a layer list composes translucent colours.
PAIRS = [
    ("prompt of an input on a dark page", "colorInputTextPlaceholder",
     ["colorPageLoginBackground", ("colorInputTextBackground", 0.8)], TEXT),
    ("prompt of an input on a light page", "colorInputTextPlaceholder",
     ["colorPageDefaultBackground", ("colorInputTextBackground", 0.8)], TEXT),
    ("empty list on the messages", "colorFontUserMessages", ["colorMyMessagensBackground"], TEXT),
    ("empty list on the catalogue", "colorFontUserMessages",
     ["colorListCatalogCoursesBackground"], TEXT),
    ("empty list on the tracks and my courses", "colorFontUserMessages",
     ["colorListTracksBackground"], TEXT),
    ("course description", "colorFontCourseDescription", ["colorPageDefaultBackground"], TEXT),
    ("course row description", "colorFontCourseRowDescription",
     ["colorListCatalogCoursesWhiteBackground"], TEXT),
    ("login subtitle", "colorFontLoginSubtitle", ["colorPageLoginBackground"], TEXT),
    ("alert button label", "colorAlertButtonFont", ["colorAlertBackground"], TEXT),
    ("alert close mark", "colorAlertCloseMark", ["colorAlertBackground"], GRAPHIC),
    ("track status chip", "colorFontUserMessages", ["colorTrackStatusBackground"], TEXT),
    ("focus frame on a light page", "colorFocusFrame", ["colorPageDefaultBackground"], GRAPHIC),
    ("focus frame on a white card", "colorFocusFrame", ["colorLaunchCardBackground"], GRAPHIC),
    ("focus halo on a dark page", "colorFocusFrameHalo", ["colorPageLoginBackground"], GRAPHIC),
    ("focus frame on the action bar", "colorFocusFrame", ["colorActionBarDefault"], GRAPHIC),
    ("offline band", "colorOfflineBandFont", ["colorOfflineBandBackground"], TEXT),
]


def theme(source):
    colours = {}
    path = os.path.join(source, "src", "utils", "ThemeTable.inc")
    with open(path, encoding="utf-8") as table:
        for kind, name, value in re.findall(r"VORLANO_(COLOR|TINT)\((\w+), 0x([0-9A-Fa-f]+)\)",
                                            table.read()):
            v = int(value, 16)
            alpha = ((v >> 24) & 255) / 255 if kind == "TINT" else 1.0
            colours[name] = ((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha)
    return colours


def over(top, bottom, alpha):
    return tuple(alpha * t + (1 - alpha) * b for t, b in zip(top, bottom))


def compose(colours, layers):
    rgb = None
    for layer in layers:
        name, alpha = layer if isinstance(layer, tuple) else (layer, None)
        r, g, b, a = colours[name]
        a = a if alpha is None else alpha
        rgb = (r, g, b) if rgb is None else over((r, g, b), rgb, a)
    return rgb


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    colours = theme(sys.argv[1])
    passed = failed = 0
    for what, fg, layers, minimum in PAIRS:
        background = compose(colours, layers)
        r, g, b, a = colours[fg]
        foreground = over((r, g, b), background, a)
        value = ratio(foreground, background)
        ok = value >= minimum
        print(f"{'ok  ' if ok else 'FAIL'} {value:5.2f}:1 (needs {minimum}) {what}: {fg}")
        passed, failed = passed + ok, failed + (not ok)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
