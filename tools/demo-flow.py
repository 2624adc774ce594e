#!/usr/bin/env python3
"""A tour of every screen of the app through its inspector, a screenshot of each.

    demo-flow.py [--gallery DIR] [--strict] [--qr-picture FILE --failing-qr FILE]
                 [--server-pid PID --server-url URL]
                 INSPECTOR_PORT SCREENS_DIR

As a visitor: the login screen, the visitor's menu, registration and password
recovery. Signed in as the demo learner: home, search, the menu and every screen it
opens (catalogue, course detail, profile, messages, my courses with a course's
content and its assessment, answered and sent in the page, tracks with a course, a video and an assessment of a track,
achievements, QR code, and the QR code of a page that fails, given a picture to put in
place of the one the app scans). Signed out, a new learner registers: the menu a registration
leaves and the support screen. Last, with the server's pid: the demo learner signs in
again and opens the tracks, the server stops, and the tracks opened again show what
was seen under the "Sem conexão" band. Every shot goes to SCREENS_DIR, numbered in walk
order; with --gallery, each screen of the tour is also saved there as <Screen>.png.
With --strict (the test), the walk fails when a screen of the tour was not reached or
an alert nobody asked for stayed open; otherwise it notes it and goes on. Quits the
app at the end.
"""

import argparse
import json
import os
import shutil
import signal
import socket
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from inspector import Inspector, InspectorError  # noqa: E402
from reader_checks import bar_problems, reader_problems  # noqa: E402

DEMO_USER = "ana.souza"
DEMO_PASSWORD = "academia2026"
# The learner who registers during the tour (the tour's server starts on fresh demo data).
NEW_USER = ("bia.lima", "bia.lima@exemplo.com.br", "segredo-bia-2026")
# Screens that show a page of the site; shot once the page is on the window.
WEB_SCREENS = {"ViewCursoConteudo", "ViewConteudoTrilhaVideo", "viewQrCode"}
# The demo learner's course opened through its full address (the preparatory page first).
FULL_ADDRESS_COURSE = "59"
# The alert of a lost connection.
CONNECTION_LOST = ("ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.")
# Kinds of a track's rows.
TRACK_COURSE, TRACK_VIDEO, TRACK_ASSESSMENT = 0, 1, 2
# Every shot of the tour: gallery name, the screen kind it shows.
TOUR = [
    ("ViewLogin", "ViewLogin"),
    ("Menu-visitante", "ViewLogin"),
    ("ViewCadastre", "ViewCadastre"),
    ("ViewForgottenPassword", "ViewForgottenPassword"),
    ("ViewHomeUser", "ViewHomeUser"),
    ("ViewBuscarCursos", "ViewBuscarCursos"),
    ("Menu", "ViewHomeUser"),
    ("ViewCursos", "ViewCursos"),
    ("ViewCurso", "ViewCurso"),
    ("ViewCadastre-perfil", "ViewCadastre"),
    ("ViewMensagens", "ViewMensagens"),
    ("ViewMeusCursos", "ViewMeusCursos"),
    ("ViewCursoConteudo", "ViewCursoConteudo"),
    ("ViewCursoConteudo-avaliacao", "ViewCursoConteudo"),
    ("ViewCursoConteudo-resultado", "ViewCursoConteudo"),
    ("ViewTrilhas", "ViewTrilhas"),
    ("ViewTrilha", "ViewTrilha"),
    ("ViewTrilha-curso", "ViewCurso"),
    ("ViewConteudoTrilhaVideo", "ViewConteudoTrilhaVideo"),
    ("ViewTrilha-avaliacao", "ViewCursoConteudo"),
    ("ViewConquistas", "ViewConquistas"),
    ("viewQrCode", "viewQrCode"),
    ("viewQrCode-falha", "viewQrCode"),
    ("Menu-cadastro", "ViewHomeUser"),
    ("ViewSuporte", "ViewSuporte"),
    ("ViewTrilhas-sem-conexao", "ViewTrilhas"),
]
TOUR_KIND = dict(TOUR)


class Stuck(RuntimeError):
    """The app did not settle within the time allowed."""


class Flow:
    def __init__(self, app, screens, gallery, strict=False, qr_picture=None, failing_qr=None,
                 server=None):
        self.app = app
        self.qr_picture = qr_picture
        self.failing_qr = failing_qr
        self.server = server  # (pid, base URL) of the reference server, or None
        self.strict = strict
        self.screens = screens
        self.gallery = gallery
        self.shots = []
        self.toured = {}  # gallery name -> path of its shot
        self.faults = []

    def note(self, text):
        print(f"demo-flow: {text}", flush=True)

    def fault(self, text):
        self.faults.append(text)
        self.note(text)

    def idle(self, timeout_ms=20000):
        reply = self.app.send({"cmd": "waitIdle", "timeoutMs": timeout_ms}, timeout_ms / 1000 + 10)
        if not reply.get("ok"):
            state = self.state()
            loading = [p.get("url") for p in (self.app.try_call("web") or {}).get("surfaces", [])
                       if p.get("loading")]
            text = (f"still busy on {self.active()}: {reply.get('error')}; overlay "
                    f"{state['busy']}, requests running {state['inFlight']}, pages loading "
                    f"{loading}; busy with: {reply.get('busyWith', '?')}")
            if self.strict:
                # Every later step would wait as long again: the walk ends here.
                raise Stuck(text)
            self.note(text)
            return False
        return True

    def visible(self, name):
        reply = self.app.call("find", name=name)
        return reply["exists"] and reply["visible"]

    def active(self):
        return self.app.call("stack")["active"]

    def state(self):
        return self.app.call("state")

    def shot(self, name):
        """Saves the window once idle; a name of the tour is checked against the active
        screen and also saved to the gallery."""
        self.idle()
        if name in TOUR_KIND:
            if name in self.toured:
                return
            active = self.active()
            if active != TOUR_KIND[name]:
                self.fault(f"{name}: expected {TOUR_KIND[name]}, the app shows {active}")
                return
            if self.state()["busy"]:
                self.fault(f"{name}: the busy overlay is still on")
        path = os.path.join(self.screens, f"{len(self.shots) + 1:02d}-{name}.png")
        self.app.call("screenshot", path=path)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            self.fault(f"{name}: no screenshot saved at {path}")
            return
        self.shots.append(path)
        print(path, flush=True)
        if name in TOUR_KIND:
            self.toured[name] = path
            self.reader_check(name)
            if self.gallery:
                shutil.copyfile(path, os.path.join(self.gallery, f"{name}.png"))

    def reader_check(self, name):
        """What a screen reader and a finger find on the screen: every control it can reach
        has a touch area of at least MIN_TOUCH dp each way, no two controls are announced
        alike, and no two touch areas overlap. The reader's view is saved beside the shot."""
        controls = self.app.call("a11y")["controls"]
        with open(os.path.join(self.screens, f"a11y-{name}.json"), "w", encoding="utf-8") as out:
            json.dump(controls, out, ensure_ascii=False, indent=1)
        for problem in reader_problems(controls) + bar_problems(controls):
            self.fault(f"{name}: {problem}")

    def close_alerts(self, label, expected=()):
        """Screenshots and dismisses whatever alerts are open; returns their texts.
        An alert whose text is not expected is a fault of the walk."""
        texts = [a["text"] for a in self.state()["alerts"]]
        if texts:
            unexpected = [t for t in texts if t not in expected]
            if unexpected:
                self.fault(f"{label}: alert {unexpected!r}")
                self.shot(f"{label}-alert")
            for _ in texts:
                self.app.call("closeAlert", index=0, commit=True)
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

    # The side menu.

    def menu_entries(self):
        reply = self.app.try_call("list", name="appMainMenu")
        return reply["items"] if reply else []

    def open_menu(self, button="btnMenu"):
        if self.state()["menuOpen"]:
            return True
        if not self.visible(button):
            self.note(f"no menu button {button} on {self.active()}")
            return False
        self.app.call("click", name=button)
        return self.wait_for(lambda: self.state()["menuOpen"])

    def close_menu(self):
        if not self.state()["menuOpen"]:
            return
        self.app.call("swipe", name="grpMenu", direction="left")
        if not self.wait_for(lambda: not self.state()["menuOpen"], 5.0):
            self.note("a left swipe did not close the menu; using its button")
            self.app.call("click", name="btnMenuLateral")
            self.wait_for(lambda: not self.state()["menuOpen"], 5.0)

    def menu_shot(self, name, button="btnMenu"):
        if not self.open_menu(button):
            return []
        self.shot(name)
        entries = self.menu_entries()
        self.note(f"{name}: " + ", ".join(e.get("label", "?") for e in entries))
        self.close_menu()
        return entries

    def tap_entry(self, key, button="btnMenu"):
        """Opens the menu and taps the entry of that key; None when there is none."""
        if not self.open_menu(button):
            return None
        keys = [e.get("viewKey") for e in self.menu_entries()]
        if key not in keys:
            self.note(f"no menu entry {key}")
            self.close_menu()
            return None
        reply = self.app.try_call("clickItem", name="appMainMenu", index=keys.index(key))
        self.idle()
        self.close_menu()
        return reply

    # Moving between screens.

    def back_to(self, kind):
        for _ in range(6):
            if self.active() == kind:
                return True
            self.app.call("back")
            self.idle()
            if self.close_alerts("back"):
                break
        return self.active() == kind

    def visit(self, name, action, steps=None):
        """Runs a step that opens another screen, shoots it as `name`, runs `steps`
        there, then goes back."""
        origin = self.active()
        if action() is None:
            self.note(f"{name}: skipped (its controls are not there)")
            return
        self.idle()
        self.close_alerts(name)
        reached = self.active()
        if reached == origin:
            self.note(f"{name}: stayed on {origin}")
            return
        self.web_pages(reached, name)
        self.shot(name)
        if steps:
            steps()
        if not self.back_to(origin):
            self.fault(f"could not get back to {origin} from {reached}")

    def tap_if_visible(self, name):
        """Taps a control the learner can use now; None when it is hidden or disabled."""
        reply = self.app.call("find", name=name)
        if not (reply["exists"] and reply["visible"] and reply["enabled"]):
            return None
        return self.app.try_call("click", name=name)

    def tap_row(self, listname, index):
        return self.app.try_call("clickItem", name=listname, index=index)

    def page_shown(self):
        """The attached web page has loaded and has its place on the window."""
        reply = self.app.try_call("web")
        pages = [s for s in (reply or {}).get("surfaces", []) if s.get("attached")]
        return any(not p["loading"] and p["viewport"] for p in pages)

    def failed_page_shown(self):
        """The failed-page message is up, with the site's reason when it gave one."""
        return self.visible("failedPageMessage") and self.visible("lblMotivoFalha")

    def failed_page(self):
        """The QR code of a page the site does not have: the message in the page's area."""
        if not self.wait_for(self.failed_page_shown, 60.0):
            self.fault("viewQrCode-falha: no failed-page message")
            return
        self.note(f"viewQrCode-falha: {self.app.call('find', name='lblMotivoFalha').get('text')!r}")

    def failing_qr_visit(self, action):
        """The same QR code screen, scanning the picture of a page that fails."""
        if not (self.qr_picture and self.failing_qr):
            self.note("viewQrCode-falha: skipped (no pictures to scan)")
            return
        kept = self.qr_picture + ".kept"
        shutil.copyfile(self.qr_picture, kept)
        shutil.copyfile(self.failing_qr, self.qr_picture)
        try:
            self.visit("viewQrCode-falha", action)
        finally:
            shutil.move(kept, self.qr_picture)

    def web_pages(self, kind, name=None):
        """A screen that shows a web page is shot once the page is on the window."""
        if kind not in WEB_SCREENS:
            return
        if name and name.endswith("-falha"):
            self.failed_page()
            return
        if not self.wait_for(self.page_shown, 60.0):
            self.fault(f"{kind}: the page did not show")
            return
        for page in self.app.call("web")["surfaces"]:
            if page.get("attached"):
                self.note(f"{kind}: {page.get('title')!r} at {page.get('viewport')}")

    # The tour.

    def visitor(self):
        self.idle(30000)
        self.shot("ViewLogin")
        self.menu_shot("Menu-visitante", "btnAbrirMenu")
        self.visit("ViewCadastre", lambda: self.tap_entry("cadastrese", "btnAbrirMenu"))
        self.visit("ViewForgottenPassword", lambda: self.tap_if_visible("forgottenPwd"))

    def sign_in(self):
        if self.active() != "ViewLogin":
            self.fault(f"on {self.active()}, not the login screen")
            return False
        self.app.call("setText", name="userName", text=DEMO_USER)
        self.app.call("setText", name="password", text=DEMO_PASSWORD)
        self.shot("ViewLogin-preenchido")
        self.app.call("click", name="btnEntrar")
        self.idle(30000)
        if self.close_alerts("sign-in") or self.active() == "ViewLogin":
            self.fault("sign-in did not leave the login screen")
            return False
        return True

    def search(self, text):
        if not self.visible("cursoBuscar"):
            return None
        self.app.call("setText", name="cursoBuscar", text=text)
        return self.app.try_call("click", name="btnBuscar")

    def open_enrolled_course(self):
        """The learner's course whose content opens through its full site address."""
        reply = self.app.try_call("list", name="listaMeusCursos")
        if not reply or not reply["items"]:
            return None
        ids = [row.get("id") for row in reply["items"]]
        index = ids.index(FULL_ADDRESS_COURSE) if FULL_ADDRESS_COURSE in ids else 0
        return self.tap_row("listaMeusCursos", index)

    def answer_assessment(self):
        """Picks the second option of every question inside the page, sends the form and
        shoots the result page."""
        picked = (self.app.try_call("webRun", script=(
            "(function () { const r = document.querySelectorAll('input[type=radio][value=\"1\"]');"
            " r.forEach(function (e) { e.click(); }); return r.length; })()")) or {}).get("result")
        sent = (self.app.try_call("webRun", script=(
            "(function () { const b = document.querySelector('button[type=submit]');"
            " if (!b) return false; b.click(); return true; })()")) or {}).get("result")
        if not picked or sent is not True:
            self.fault(f"the assessment could not be answered ({picked} answers, sent {sent})")
            return

        def result_shown():
            reply = self.app.try_call("webText") or {}
            return "Você acertou" in reply.get("text", "") and self.page_shown()
        if not self.wait_for(result_shown, 60.0):
            self.fault("the assessment's result page did not show")
            return
        self.shot("ViewCursoConteudo-resultado")

    def course_pages(self):
        self.visit("ViewCursoConteudo", lambda: self.tap_if_visible("btnAcessarCurso"))
        self.visit("ViewCursoConteudo-avaliacao",
                   lambda: self.tap_if_visible("btnAcessarAvaliação"), self.answer_assessment)

    def track_row(self, kind):
        reply = self.app.try_call("list", name="listaConteudosTrilha")
        rows = [r.get("kind") for r in (reply or {}).get("items", [])]
        return self.tap_row("listaConteudosTrilha", rows.index(kind)) if kind in rows else None

    def track(self):
        self.visit("ViewTrilha-curso", lambda: self.track_row(TRACK_COURSE))
        self.visit("ViewConteudoTrilhaVideo", lambda: self.track_row(TRACK_VIDEO))
        self.visit("ViewTrilha-avaliacao", lambda: self.track_row(TRACK_ASSESSMENT))

    def signed_in(self):
        self.shot("ViewHomeUser")
        self.visit("ViewBuscarCursos", lambda: self.search("dados"))
        self.menu_shot("Menu")
        entry = lambda key: (lambda: self.tap_entry(key))  # noqa: E731
        self.visit("ViewCursos", entry("cursos"),
                   lambda: self.visit("ViewCurso", lambda: self.tap_row("listaCursos", 0)))
        self.visit("ViewCadastre-perfil", entry("meuPerfil"))
        self.visit("ViewMensagens", entry("mensagens"))
        self.visit("ViewMeusCursos", entry("meusCursos"),
                   lambda: self.visit("ViewCurso-inscrito", self.open_enrolled_course,
                                      self.course_pages))
        self.visit("ViewTrilhas", entry("trilhas"),
                   lambda: self.visit("ViewTrilha", lambda: self.tap_row("listaTrilhas", 0),
                                      self.track))
        self.visit("ViewConquistas", entry("conquistas"))
        self.visit("viewQrCode", entry("QR"))
        self.failing_qr_visit(entry("QR"))

    def register(self):
        if self.tap_entry("logout") is None or self.active() != "ViewLogin":
            self.fault(f"sign-out left the app on {self.active()}")
            return
        self.close_alerts("sign-out")
        if self.tap_entry("cadastrese", "btnAbrirMenu") is None:
            return
        user, email, password = NEW_USER
        self.app.call("setText", name="userFullName", text=user)
        self.app.call("setText", name="userEmail", text=email)
        self.app.call("setText", name="userSenha", text=password)
        self.app.call("click", name="btnCadastrar")
        self.idle(30000)
        self.close_alerts("registration", expected=("cadastro realizado.",))
        if self.active() != "ViewHomeUser":
            self.fault(f"registration left the app on {self.active()}")
            return
        self.menu_shot("Menu-cadastro")
        self.visit("ViewSuporte", lambda: self.tap_entry("suporte"))

    def stop_server(self):
        """Ends the reference server and waits until its port refuses connections."""
        pid, url = self.server
        address = urllib.parse.urlsplit(url)
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 15.0
        while time.monotonic() < deadline:
            try:
                with socket.create_connection((address.hostname, address.port), timeout=1.0):
                    pass
            except OSError:
                return True
            time.sleep(0.1)
        self.fault("the reference server did not stop")
        return False

    def band_shown(self):
        reply = self.app.call("find", name="offlineBand")
        if not (reply["exists"] and reply["visible"]
                and reply.get("text", "").startswith("Sem conexão — dados de ")):
            self.fault(f"no offline band on {self.active()}: {reply}")

    def offline(self):
        """The tracks seen once, then seen again with the server gone."""
        if not self.server:
            self.note("no server pid given: the offline screen is left out")
            return
        if self.tap_entry("logout") is None or self.active() != "ViewLogin":
            self.fault(f"sign-out left the app on {self.active()}")
            return
        if not self.sign_in():
            return
        tracks = lambda: self.tap_entry("trilhas")  # noqa: E731
        self.visit("ViewTrilhas-visto", tracks)
        if not self.stop_server():
            return
        # Not left again: every screen opened from here on, the home too, has its alert.
        if tracks() is None:
            return
        self.idle()
        if not self.close_alerts("ViewTrilhas-sem-conexao", (CONNECTION_LOST,)):
            self.fault("no alert for the lost connection")
        self.shot("ViewTrilhas-sem-conexao")
        self.band_shown()

    def run(self):
        self.visitor()
        if self.sign_in():
            self.signed_in()
            self.register()
            self.offline()
        self.close_alerts("end")
        missing = [name for name, _ in TOUR if name not in self.toured]
        if missing:
            self.fault("not reached: " + ", ".join(missing))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--gallery", help="also save each screen of the tour as DIR/<Screen>.png")
    parser.add_argument("--strict", action="store_true",
                        help="fail on a screen not reached or an unexpected alert")
    parser.add_argument("--qr-picture", help="the picture the app scans (--scan-image)")
    parser.add_argument("--failing-qr", help="a picture of a page that fails, scanned once")
    parser.add_argument("--server-pid", type=int,
                        help="the reference server's pid: the tour ends by stopping it")
    parser.add_argument("--server-url", help="the reference server's base URL")
    parser.add_argument("--app-log", help="the app's output: its port is taken once it says so")
    parser.add_argument("port", type=int)
    parser.add_argument("screens")
    args = parser.parse_args(argv[1:])
    os.makedirs(args.screens, exist_ok=True)
    if args.gallery:
        os.makedirs(args.gallery, exist_ok=True)
    try:
        app = Inspector(args.port, connect_timeout=60.0, log=args.app_log)
    except OSError as error:
        print(f"demo-flow: the app's inspector did not answer: {error}", file=sys.stderr)
        return 1
    with app:
        server = (args.server_pid, args.server_url) if args.server_pid and args.server_url else None
        flow = Flow(app, args.screens, args.gallery, args.strict, args.qr_picture, args.failing_qr,
                    server)
        try:
            flow.run()
        except (InspectorError, Stuck) as error:
            flow.fault(f"stopped: {error}")
            try:  # what the window shows, busy or not
                flow.strict = False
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
    print(f"demo-flow: {len(flow.shots)} screenshots in {args.screens}, "
          f"{len(flow.toured)} of {len(TOUR)} screens of the tour")
    if not flow.shots or (args.strict and flow.faults):
        for fault in flow.faults:
            print(f"demo-flow: FAIL {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
