"""Checks over the inspector's `a11y` reply that the tour and the size walk share.

Sizes are in dp: the app's logical pixels (its dpi fact is 160 per device pixel ratio, so one
logical pixel is one dp; a layout unit is 2/3 of one).
"""

# Material's and Apple's smallest touch target, in dp.
MIN_TOUCH = 48
# Rounding of item geometry to device pixels.
SLACK = 0.5


def box(control, key="rect"):
    # An inspector without hit areas reports the bounds only.
    x, y, w, h = control.get(key, control["rect"])
    return x, y, x + w, y + h


def contains(outer, inner):
    return (outer[0] <= inner[0] + SLACK and outer[1] <= inner[1] + SLACK
            and outer[2] >= inner[2] - SLACK and outer[3] >= inner[3] - SLACK)


def _overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return w > SLACK and h > SLACK


def announced(control):
    """What a reader says of it: a masked input's name is withheld, its description said."""
    key = "description" if control.get("passwordEdit") else "accessibleName"
    return (control.get(key) or "").strip()


def on_screen(control):
    """Wholly shown: not cut by the window or a scrolling list that clips it."""
    return contains(box(control, "touchRect"), box(control))


def describe(control):
    x, y, w, h = control.get("touchRect", control["rect"])
    return f"'{control.get('name')}' \"{announced(control)}\" touch {w:.0f}x{h:.0f} at {x:.0f},{y:.0f}"


def reader_problems(controls):
    """Controls smaller than a finger, announced alike, or whose touch areas overlap."""
    problems = []
    reachable = [c for c in controls if c.get("interactive")]
    shown = [c for c in reachable if on_screen(c)]
    for c in shown:
        _, _, w, h = c.get("touchRect", c["rect"])
        if w < MIN_TOUCH - SLACK or h < MIN_TOUCH - SLACK:
            problems.append(f"touch area under {MIN_TOUCH} dp: {describe(c)}")
    names = {}
    for c in reachable:
        names.setdefault(announced(c), []).append(c)
    for name, same in names.items():
        if name and len(same) > 1:
            problems.append(f"{len(same)} controls announced \"{name}\": "
                            + ", ".join(str(c.get('name')) for c in same))
    for i, a in enumerate(shown):
        for b in shown[i + 1:]:
            ra, rb = box(a, "touchRect"), box(b, "touchRect")
            if _overlap(ra, rb) and not contains(ra, rb) and not contains(rb, ra):
                problems.append(f"touch areas overlap: {describe(a)} and {describe(b)}")
    return problems


# The bar's title keeps this far, at most, from what stands left of it in the bar (or from
# the window's edge), in dp.
TITLE_GAP = 24


def bar_problems(controls):
    """The action bar's title starts right after what the page puts left of it: an empty
    navigation area leaves no room behind (its row once kept the last page's width)."""
    problems = []
    for title in (c for c in controls if c.get("name") == "tituloView"):
        left, top, _, bottom = box(title)
        before = [box(c)[2] for c in controls if c is not title
                  and box(c)[1] < bottom and box(c)[3] > top and box(c)[2] <= left + SLACK]
        gap = left - max(before, default=0)
        if gap > TITLE_GAP:
            problems.append(f"the bar's title \"{announced(title)}\" starts {gap:.0f} dp after "
                            "what stands left of it")
    return problems
