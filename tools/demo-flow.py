#!/usr/bin/env python3
"""Walks the app's main flow through its inspector and screenshots each screen.

    demo-flow.py INSPECTOR_PORT SCREENS_DIR

Sign in with the demo learner, the first screen after sign-in, the side menu and
each screen it opens. A step whose controls do not exist (yet) is skipped with a
note. Prints the path of every screenshot, quits the app, exits 0 when the app
answered throughout.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from inspector import Inspector, InspectorError  # noqa: E402

DEMO_USER = "ana.souza"
DEMO_PASSWORD = "academia2026"
# Menu entries that end the session or leave the app are not visited.
SKIPPED_ENTRIES = {"logout", "sair", "entrar"}
# Screens that show a page of the site; shot once the page is on the window.
WEB_SCREENS = {"ViewCursoConteudo", "ViewConteudoTrilhaVideo", "viewQrCode"}
# The demo learner's course opened through its full address (the preparatory page first).
FULL_ADDRESS_COURSE = "59"


class Flow:
    def __init__(self, app, screens):
        self.app = app
        self.screens = screens
        self.shots = []

    def note(self, text):
        print(f"demo-flow: {text}", flush=True)

    def idle(self, timeout_ms=20000):
        reply = self.app.send({"cmd": "waitIdle", "timeoutMs": timeout_ms}, timeout_ms / 1000 + 10)
        if not reply.get("ok"):
            self.note(f"still busy: {reply.get('error')}")

    def visible(self, name):
        reply = self.app.call("find", name=name)
        return reply["exists"] and reply["visible"]

    def active(self):
        return self.app.call("stack")["active"]

    def state(self):
        return self.app.call("state")

    def shot(self, name):
        self.idle()
        path = os.path.join(self.screens, f"{len(self.shots) + 1:02d}-{name}.png")
        self.app.call("screenshot", path=path)
        self.shots.append(path)
        print(path, flush=True)

    def close_alerts(self, label):
        """Screenshots and dismisses whatever alerts are open; returns their texts."""
        texts = [a["text"] for a in self.state()["alerts"]]
        if texts:
            self.note(f"{label}: alert {texts!r}")
            self.shot(f"{label}-alert")
            for _ in texts:
                self.app.call("closeAlert", index=0, commit=False)
            self.idle()
        return texts

    def wait_for(self, check, timeout=10.0):
        """Polls a condition that no idle signal covers (a menu settling), bounded."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if check():
                return True
            self.idle(2000)
        return check()

    def sign_in(self):
        self.idle(30000)
        first = self.active()
        self.shot(first)
        if first != "ViewLogin":
            self.note(f"started on {first}, not the login screen")
            return first != ""
        if not all(self.visible(n) for n in ("userName", "password", "btnEntrar")):
            self.note("login form not shown: sign-in skipped")
            return False
        menu_before = self.menu_labels()
        self.app.call("setText", name="userName", text=DEMO_USER)
        self.app.call("setText", name="password", text=DEMO_PASSWORD)
        self.shot("ViewLogin-filled")
        self.app.call("click", name="btnEntrar")
        self.idle(30000)
        if self.close_alerts("sign-in"):
            self.note("sign-in refused")
            return False
        if self.active() == "ViewLogin":
            # The menu is rebuilt for a signed-in learner even when no screen follows yet.
            if self.menu_labels() != menu_before:
                self.note("signed in, but the screen after sign-in does not exist yet")
            else:
                self.note("sign-in did not leave the login screen")
            return False
        self.shot(self.active())
        return True

    def menu_labels(self):
        reply = self.app.try_call("list", name="appMainMenu")
        return [e.get("label") for e in reply["items"]] if reply else None

    def open_menu(self):
        if self.state()["menuOpen"]:
            return True
        if not self.visible("btnMenu"):
            self.note(f"no menu button on {self.active()}")
            return False
        self.app.call("click", name="btnMenu")
        return self.wait_for(lambda: self.state()["menuOpen"])

    def close_menu_by_swipe(self):
        self.app.call("swipe", name="grpMenu", direction="left")
        if not self.wait_for(lambda: not self.state()["menuOpen"], 5.0):
            self.note("a left swipe did not close the menu; using its button")
            self.app.call("click", name="btnMenuLateral")
            self.wait_for(lambda: not self.state()["menuOpen"], 5.0)

    def back_to(self, kind):
        for _ in range(5):
            if self.active() == kind:
                return True
            self.app.call("back")
            self.idle()
            if self.close_alerts("back"):
                break
        return self.active() == kind

    def visit(self, label, action):
        """Runs a step that should open another screen; screenshots it, then goes back."""
        origin = self.active()
        if action() is None:
            self.note(f"{label}: skipped (its controls are not there)")
            return
        self.idle()
        self.close_alerts(label)
        reached = self.active()
        if reached == origin:
            self.note(f"{label}: stayed on {origin}")
            return
        self.web_pages(reached)
        self.shot(reached)
        self.screen_steps(reached)
        if not self.back_to(origin):
            self.note(f"could not get back to {origin} from {reached}")

    def search(self, text):
        if not self.visible("cursoBuscar"):
            return None
        self.app.call("setText", name="cursoBuscar", text=text)
        return self.app.try_call("click", name="btnBuscar")

    def screen_steps(self, kind):
        """What to look at inside a screen, by kind; kinds not listed have none."""
        if kind == "ViewHomeUser":
            self.visit("search from home", lambda: self.search("dados"))
        elif kind == "ViewCursos":
            self.visit("first course",
                       lambda: self.app.try_call("clickItem", name="listaCursos", index=0))
        elif kind == "ViewMeusCursos":
            self.visit("enrolled course", self.open_enrolled_course)
        elif kind == "ViewCurso":
            self.visit("course content", lambda: self.tap_if_visible("btnAcessarCurso"))
            self.visit("course assessment", lambda: self.tap_if_visible("btnAcessarAvaliação"))

    def tap_if_visible(self, name):
        """Taps a control the learner can use now; None when it is hidden or disabled."""
        reply = self.app.call("find", name=name)
        if not (reply["exists"] and reply["visible"] and reply["enabled"]):
            return None
        return self.app.try_call("click", name=name)

    def open_enrolled_course(self):
        """The learner's course whose content opens through its full site address."""
        reply = self.app.try_call("list", name="listaMeusCursos")
        if not reply or not reply["items"]:
            return None
        ids = [row.get("id") for row in reply["items"]]
        index = ids.index(FULL_ADDRESS_COURSE) if FULL_ADDRESS_COURSE in ids else 0
        return self.app.try_call("clickItem", name="listaMeusCursos", index=index)

    def page_shown(self):
        """The attached web page has loaded and has its place on the window."""
        reply = self.app.try_call("web")
        pages = [s for s in (reply or {}).get("surfaces", []) if s.get("attached")]
        return any(not p["loading"] and p["viewport"] for p in pages)

    def web_pages(self, kind):
        """A screen that shows a web page is screenshot once the page is on the window."""
        if kind not in WEB_SCREENS:
            return
        if not self.wait_for(self.page_shown, 60.0):
            self.note(f"{kind}: the page did not show")
            return
        for page in self.app.call("web")["surfaces"]:
            if page.get("attached"):
                self.note(f"{kind}: {page.get('title')!r} at {page.get('viewport')}")

    def menu_screens(self):
        home = self.active()
        if not self.open_menu():
            return
        self.shot("menu")
        entries = self.app.call("list", name="appMainMenu")["items"]
        self.note("menu: " + ", ".join(e.get("label", "?") for e in entries))
        self.close_menu_by_swipe()

        for index, entry in enumerate(entries):
            key = entry.get("viewKey", "")
            if key.lower() in SKIPPED_ENTRIES:
                continue
            if not self.open_menu():
                return
            tapped = self.app.try_call("clickItem", name="appMainMenu", index=index)
            self.idle()
            if tapped is None:
                self.note(f"menu entry {entry.get('label')} could not be tapped")
                continue
            if self.state()["menuOpen"]:
                self.close_menu_by_swipe()
            self.close_alerts(key or f"entry{index}")
            reached = self.active()
            if reached == home:
                self.note(f"{entry.get('label')}: stays on {home} (its own screen or none yet)")
                continue
            self.web_pages(reached)
            self.shot(reached)
            self.screen_steps(reached)
            if not self.back_to(home):
                self.note(f"could not get back to {home} from {reached}")
                return

    def run(self):
        if self.sign_in():
            self.screen_steps(self.active())
            self.menu_screens()
        else:
            self.note("no signed-in screens reached")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    port, screens = int(argv[1]), argv[2]
    os.makedirs(screens, exist_ok=True)
    try:
        app = Inspector(port, connect_timeout=60.0)
    except OSError as error:
        print(f"demo-flow: the app's inspector did not answer: {error}", file=sys.stderr)
        return 1
    with app:
        flow = Flow(app, screens)
        try:
            flow.run()
        except InspectorError as error:
            flow.note(f"stopped: {error}")
            try:
                flow.shot("stopped")
            except (InspectorError, OSError):
                pass
        except OSError as error:
            print(f"demo-flow: lost the app: {error}", file=sys.stderr)
            return 1
        finally:
            try:
                app.call("quit")
            except (InspectorError, OSError):
                pass
    print(f"demo-flow: {len(flow.shots)} screenshots in {screens}")
    return 0 if flow.shots else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
