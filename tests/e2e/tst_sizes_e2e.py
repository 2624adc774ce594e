#!/usr/bin/env python3
"""The main screens at every phone and tablet size, upright and turned, against the
reference academy server: no two controls drawn over each other, no text drawn over a
control, nothing outside the window's width, every control's touch area a finger's size.
Runs under Xvfb:

    xvfb-run -a python3 tst_sizes_e2e.py SOURCE_DIR BUILD_DIR
"""

import os
import re
import socket
import subprocess
import sys
import tempfile
import time

SOURCE, BUILD = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from inspector import Inspector  # noqa: E402
from reader_checks import MIN_TOUCH, SLACK, announced, box, contains, on_screen  # noqa: E402

SIZES = [(320, 568), (360, 640), (412, 915), (768, 1024)]
SIZES += [(h, w) for w, h in SIZES] + [(720, 400)]
# SIZES="WxH,..." walks only those (the tour's small matrix of shots); SIZES_SHOTS=DIR saves
# a shot of each screen there as WxH-Screen.png, SIZES_SCREENS="A,B" only of those.
if os.environ.get("SIZES"):
    SIZES = [tuple(int(n) for n in size.split("x")) for size in os.environ["SIZES"].split(",")]
SHOT_SCREENS = set(filter(None, os.environ.get("SIZES_SCREENS", "").split(",")))
# What must be in sight when a screen opens, before any scrolling: a picture or a banner on
# top must leave it room.
IN_SIGHT = {"ViewCurso": "tituloCurso", "ViewHomeUser": "cursoBuscar"}

failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print(f"FAIL {what}", flush=True)


def seen(c):
    """The part drawn: its bounds cut by the window and the lists that clip it."""
    a, b = box(c), box(c, "touchRect")
    return max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])


def overlap(a, b):
    return (min(a[2], b[2]) - max(a[0], b[0]) > 1 and min(a[3], b[3]) - max(a[1], b[1]) > 1)


def label(c):
    return f"{c.get('name') or c.get('role')} \"{announced(c)[:40]}\""


def geometry(controls, width, height, where):
    shown = [c for c in controls if c["rect"][2] > 0 and c["rect"][3] > 0]
    for c in shown:
        if c.get("scrollsSideways"):
            continue
        r = box(c)
        check(r[0] >= -SLACK and r[2] <= width + SLACK,
              f"{where}: {label(c)} outside the window's width: {c['rect']}")
    active = [c for c in shown if c.get("interactive") and on_screen(c)]
    texts = [c for c in shown if c.get("role") == "StaticText"]
    for i, a in enumerate(active):
        _, y, w, h = a.get("touchRect", a["rect"])
        # Cut by the window's bottom on a page that scrolls it further up: a finger gets it.
        cut = a.get("scrollsDown") and y + h >= height - SLACK
        check(cut or w >= MIN_TOUCH - SLACK and h >= MIN_TOUCH - SLACK,
              f"{where}: {label(a)} touch area {w:.0f}x{h:.0f}")
        for b in active[i + 1:] + texts:
            ra, rb = seen(a), seen(b)
            if overlap(ra, rb) and not contains(box(a), box(b)) and not contains(box(b), box(a)):
                check(False, f"{where}: {label(a)} {a['rect']} and {label(b)} {b['rect']} overlap")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server(home):
    log = open(os.path.join(home, "server.log"), "w+")
    server = subprocess.Popen([os.path.join(BUILD, "server", "academy-server"), "--port", "0",
                               "--db", os.path.join(home, "academy.db"), "--quiet"],
                              stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        log.seek(0)
        match = re.search(r"listening on (\S+)", log.read())
        if match:
            return server, match.group(1)
        time.sleep(0.05)
    raise RuntimeError("the academy server did not start")


def walk(url, home, width, height):
    where = f"{width}x{height}"
    port = free_port()
    log = os.path.join(home, f"app-{where}.log")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), DBUS_SESSION_BUS_ADDRESS="disabled:")
    process = subprocess.Popen([os.path.join(BUILD, "vorlano_tarvel"), "-qwindowgeometry",
                                f"{width}x{height}+0+0", "--base-url", url,
                                "--inspector", str(port)], env=env, stdout=open(log, "w"),
                               stderr=subprocess.STDOUT)
    app = Inspector(port, connect_timeout=60, log=log)
    try:
        idle = lambda: app.call("waitIdle", timeoutMs=20000)  # noqa: E731
        idle()

        def look(screen):
            idle()
            if screen in IN_SIGHT:
                found = app.call("find", name=IN_SIGHT[screen])
                controls = [c for c in app.call("a11y")["controls"]
                            if c.get("name") == IN_SIGHT[screen]]
                check(found["visible"] and controls and box(controls[0])[3] <= height + SLACK,
                      f"{where} {screen}: {IN_SIGHT[screen]} not in sight: "
                      f"{controls[0]['rect'] if controls else None}")
            shot = os.environ.get("SIZES_SHOTS")
            if shot and (not SHOT_SCREENS or screen in SHOT_SCREENS):
                app.call("screenshot", path=os.path.join(shot, f"{where}-{screen}.png"))
            geometry(app.call("a11y")["controls"], width, height, f"{where} {screen}")

        def menu(key, button):
            app.call("click", name=button)
            deadline = time.monotonic() + 10
            while not app.call("state")["menuOpen"] and time.monotonic() < deadline:
                time.sleep(0.1)
            keys = [e["viewKey"] for e in app.call("list", name="appMainMenu")["items"]]
            app.call("clickItem", name="appMainMenu", index=keys.index(key))
            idle()
            while app.call("state")["menuOpen"] and time.monotonic() < deadline:
                time.sleep(0.1)

        def tap(name):
            """Taps a control, scrolling the page up to it first: each must be reachable."""
            for _ in range(8):
                reply = app.send({"cmd": "click", "name": name})
                if reply.get("ok"):
                    idle()
                    return True
                if "outside" not in reply.get("error", ""):
                    break
                app.send({"cmd": "swipe", "name": "scrllr", "direction": "up"})
                time.sleep(0.4)
            check(False, f"{where}: {name} not reachable by scrolling")
            return False

        def back_to(kind):
            for _ in range(6):
                if app.call("stack")["active"] == kind:
                    return
                app.call("back")
                idle()

        look("ViewLogin")
        # A refused sign-in's alert, over the login.
        app.call("setText", name="userName", text="ana.souza")
        app.call("setText", name="password", text="errada")
        if tap("btnEntrar"):
            look("alert")
            app.call("closeAlert", index=0, commit=False)
            idle()
        menu("cadastrese", "btnAbrirMenu")
        look("ViewCadastre")
        back_to("ViewLogin")
        tap("forgottenPwd")
        look("ViewForgottenPassword")
        back_to("ViewLogin")
        app.call("setText", name="userName", text="ana.souza")
        app.call("setText", name="password", text="academia2026")
        tap("btnEntrar")
        look("ViewHomeUser")
        menu("trilhas", "btnMenu")
        look("ViewTrilhas")
        app.call("clickItem", name="listaTrilhas", index=1)
        look("ViewTrilha")
        back_to("ViewTrilhas")
        back_to("ViewHomeUser")
        menu("conquistas", "btnMenu")
        look("ViewConquistas")
        back_to("ViewHomeUser")
        menu("cursos", "btnMenu")
        app.call("clickItem", name="listaCursos", index=0)
        look("ViewCurso")
    finally:
        try:
            app.call("quit")
        except Exception:  # noqa: BLE001
            process.kill()
        status = process.wait(timeout=60)
    check(status == 0, f"{where}: the app ended with {status}")


def main():
    home = tempfile.mkdtemp(prefix="tst_sizes_")
    server, url = start_server(home)
    try:
        for width, height in SIZES:
            walk(url, home, width, height)
    finally:
        server.terminate()
        server.wait(timeout=10)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
