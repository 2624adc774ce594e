#!/usr/bin/env python3
"""Navigation soak: a seeded random walk over what a learner can do, against the reference
server, checking after every step that the app is alive, quiet and idle.

    python3 tools/soak.py BUILD_DIR [STEPS] [SEED]

BUILD_DIR holds vorlano_tarvel and server/academy-server (the sanitizer build in CI). A
failure prints the seed and the last 30 steps; the same seed replays the same walk.
Every 500 steps the app's resident memory is printed.
"""

import collections
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from inspector import Inspector, InspectorError  # noqa: E402

DEMO_USER, DEMO_PASSWORD = "ana.souza", "academia2026"
EXIT_QUESTION = "deseja sair da aplicação?"
HOSTILE_TEXTS = [
    "a" * 10000,
    "😀🎓👩🏽‍🏫 curso",
    "'; DROP TABLE usuarios; --",
    "%00",
    "abc\u202edcba\u202c",
    "<b>x</b><img src=\"file:///etc/passwd\">",
    "ação, coração e pão",
    "",
    "  espaços  ",
    DEMO_USER,
    "ana.souza@vorlano.com.br",
]
# What the QR code screen's scanner is handed (the inspector stands in for the camera): pages
# of the site ("{base}" is its address) and codes that are no page to open.
SCAN_TEXTS = [
    "{base}index.php",
    "{base}",
    "javascript:alert(1)",
    "file:///etc/passwd",
    "data:text/html,<b>x</b>",
    "http://ana:segredo@127.0.0.1:9/",
    "texto sem endereço",
    "",
]
SANITIZER_REPORT = re.compile(
    r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")
# LeakSanitizer's own tracer can crash while it stops the threads for the exit check (a known
# fault of the runtime with many threads); then no leak verdict exists and the walk is redone.
LEAK_CHECK_CRASH = re.compile(r"Tracer caught signal \d+.*\n.*LeakSanitizer has encountered a fatal error")
IDLE_MS = 40000  # above the app's 30 s request deadline
MEMORY_EVERY = 500


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SoakFailure(Exception):
    pass


class LeakCheckCrashed(SoakFailure):
    pass


class Soak:
    def __init__(self, build, steps, seed):
        self.build = os.path.abspath(build)
        self.steps = steps
        self.seed = seed
        self.rng = random.Random(seed)
        self.history = collections.deque(maxlen=30)
        self.memory = []
        self.kinds = collections.Counter()  # steps taken of each kind
        self.scratch = tempfile.mkdtemp(prefix="vorlano-soak-")
        self.server = self.app = None

    # --- processes -------------------------------------------------------------------------

    def start(self):
        port = free_port()
        server_log = open(os.path.join(self.scratch, "server.log"), "w")
        self.server = subprocess.Popen(
            [os.path.join(self.build, "server", "academy-server"), "--port", str(port),
             "--db", ":memory:"], stdout=server_log, stderr=subprocess.STDOUT,
            start_new_session=True)
        deadline = time.monotonic() + 30
        while "listening on" not in open(server_log.name).read():
            if self.server.poll() is not None or time.monotonic() > deadline:
                raise SoakFailure("the academy server did not start:\n" + open(server_log.name).read())
            time.sleep(0.05)

        self.inspector_port = free_port()
        home = os.path.join(self.scratch, "home")
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   # No keyring: the hash lives for the run only, which the walk never leaves.
                   DBUS_SESSION_BUS_ADDRESS="disabled:",
                   QT_QUICK_BACKEND="software")
        self.base_url = f"http://127.0.0.1:{port}/"
        cmd = [os.path.join(self.build, "vorlano_tarvel"), "--base-url", self.base_url,
               "--inspector", str(self.inspector_port)]
        if shutil.which("xvfb-run"):
            # No GL integration: Mesa's driver leaks a buffer and is unloaded before the leak
            # check, where no suppression can name it; the software renderer needs no GL.
            env.update(QT_QPA_PLATFORM="xcb", QT_XCB_GL_INTEGRATION="none",
                       QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
            if os.geteuid() == 0:
                env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # WebEngine refuses root otherwise
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + cmd
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        self.app_log_path = os.path.join(self.scratch, "app.log")
        self.app_log = open(self.app_log_path, "w")
        self.app = subprocess.Popen(cmd, env=env, stdout=self.app_log, stderr=subprocess.STDOUT,
                                    start_new_session=True)
        self.client = Inspector(self.inspector_port, connect_timeout=60,
                                reply_timeout=IDLE_MS / 1000 + 20, log=self.app_log_path)
        self.client.call("waitIdle", timeoutMs=IDLE_MS)

    def app_pid(self):
        """The app itself (xvfb-run starts it as a grandchild)."""
        marker = f"--inspector\0{self.inspector_port}".encode()
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmdline = f.read()
            except OSError:
                continue
            if b"vorlano_tarvel" in cmdline.split(b"\0")[0] and marker in cmdline:
                return int(pid)
        return None

    def rss_mb(self):
        pid = self.app_pid()
        if pid is None:
            return None
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return None

    def stop(self):
        exit_code = None
        if self.app and self.app.poll() is None:
            try:
                self.client.call("quit")
                exit_code = self.app.wait(timeout=60)
            except Exception:
                pass
        for process in (self.app, self.server):
            if process and process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        return exit_code

    def log_text(self):
        self.app_log.flush()
        with open(self.app_log_path, errors="replace") as f:
            return f.read()

    # --- what a learner can do -------------------------------------------------------------

    def call(self, cmd, **fields):
        return self.client.call(cmd, **fields)

    def try_call(self, cmd, **fields):
        try:
            return self.client.call(cmd, **fields)
        except InspectorError as error:
            return error.reply

    def controls(self):
        return [c for c in self.call("a11y")["controls"] if c.get("name")]

    def choose_action(self, state):
        alerts = state["alerts"]
        stack = self.call("stack")
        active = stack.get("active", "")
        actions = []
        if alerts:
            actions += [("closeAlert", 6)]
        else:
            controls = self.controls()
            taps = [c for c in controls if c["interactive"] and c["enabled"]
                    and c["role"] != "EditableText"]
            inputs = [c for c in controls if c["role"] == "EditableText" and c["enabled"]]
            lists = [c for c in controls if c["role"] == "List"]
            if taps:
                actions.append((("tap", taps), 8))
            if inputs:
                actions.append((("type", inputs), 4))
            if lists:
                actions.append((("row", lists), 5))
            actions += [("menu", 2), ("swipe", 1), ("back", 2)]
            if active == "viewQrCode":
                actions += [("scan", 8), ("scanCancel", 1)]
            if active == "ViewLogin":
                actions.append(("signIn", 3))
            elif stack.get("stack") and stack["stack"][0] == "ViewLogin" and len(stack["stack"]) > 1:
                actions += [("signOut", 1), ("openQr", 1)]
        total = sum(weight for _, weight in actions)
        pick = self.rng.uniform(0, total)
        for action, weight in actions:
            pick -= weight
            if pick <= 0:
                return action
        return actions[-1][0]

    def run_action(self, action, state):
        kind = action if isinstance(action, str) else action[0]
        if kind == "closeAlert":
            index = self.rng.randrange(len(state["alerts"]))
            commit = self.rng.random() < 0.5 and state["alerts"][index]["text"] != EXIT_QUESTION
            self.try_call("closeAlert", index=index, commit=commit)
            return f"closeAlert {index} commit={commit}"
        if kind == "tap":
            control = self.rng.choice(action[1])
            self.try_call("click", name=control["name"])
            return f"tap {control['name']}"
        if kind == "type":
            control = self.rng.choice(action[1])
            text = self.rng.choice(HOSTILE_TEXTS)
            self.try_call("setText", name=control["name"], text=text)
            return f"type {control['name']} {text[:24]!r}{'...' if len(text) > 24 else ''}"
        if kind == "row":
            control = self.rng.choice(action[1])
            rows = self.try_call("list", name=control["name"])
            count = rows.get("count", 0) if rows.get("ok") else 0
            if count <= 0:
                return f"row {control['name']}: empty"
            index = self.rng.randrange(min(count, 50))
            self.try_call("clickItem", name=control["name"], index=index)
            return f"row {control['name']}[{index}]"
        if kind == "menu":
            name = "btnMenuLateral" if self.call("state")["menuOpen"] else self.rng.choice(
                ["btnMenu", "btnAbrirMenu"])
            self.try_call("click", name=name)
            return f"menu {name}"
        if kind == "swipe":
            direction = self.rng.choice(["left", "right"])
            self.try_call("swipe", name="stackView", direction=direction)
            return f"swipe {direction}"
        if kind == "back":
            self.call("back")
            return "back"
        if kind == "openQr":
            if not self.call("state")["menuOpen"]:
                self.try_call("click", name="btnMenu")
                self.call("waitIdle", timeoutMs=IDLE_MS)
            reply = self.try_call("click", name="menuItem_QR")
            return f"openQr{'' if reply.get('ok') else ' (no QR CODE entry)'}"
        if kind == "scan":
            text = self.rng.choice(SCAN_TEXTS).format(base=self.base_url)
            reply = self.try_call("scan", text=text)
            return f"scan {text[:40]!r}{'' if reply.get('ok') else ' (no scanner open)'}"
        if kind == "scanCancel":
            reply = self.try_call("scanCancel")
            return f"scanCancel{'' if reply.get('ok') else ' (no scanner open)'}"
        if kind == "signIn":
            self.try_call("setText", name="userName", text=DEMO_USER)
            self.try_call("setText", name="password", text=DEMO_PASSWORD)
            self.try_call("click", name="btnEntrar")
            return "signIn"
        if kind == "signOut":
            if not self.call("state")["menuOpen"]:
                self.try_call("click", name="btnMenu")
                self.call("waitIdle", timeoutMs=IDLE_MS)
            self.try_call("click", name="menuItem_logout")
            return "signOut"
        raise AssertionError(kind)

    # --- the walk --------------------------------------------------------------------------

    def check(self, before_alerts):
        if self.app.poll() is not None:
            raise SoakFailure(f"the app ended (exit {self.app.returncode})")
        log = self.log_text()
        if SANITIZER_REPORT.search(log):
            raise SoakFailure("sanitizer report:\n" + log[-6000:])
        reply = self.try_call("waitIdle", timeoutMs=IDLE_MS)
        if not reply.get("ok"):
            raise SoakFailure(f"not idle: {reply}")
        state = self.call("state")
        if state["busy"]:
            raise SoakFailure("idle with the busy overlay on")
        # A step raises at most a couple of alerts (an answer's text, a chained request's).
        if len(state["alerts"]) > before_alerts + 2:
            raise SoakFailure(f"{len(state['alerts']) - before_alerts} alerts raised by one step: "
                              f"{state['alerts']}")
        return state

    def walk(self):
        state = self.call("state")
        for step in range(1, self.steps + 1):
            action = self.choose_action(state)
            before = len(state["alerts"])
            try:
                description = self.run_action(action, state)
            except (ConnectionError, OSError) as error:
                raise SoakFailure(f"inspector connection lost: {error}")
            self.history.append(f"{step:6d} {description}")
            self.kinds[description.split(" ", 1)[0]] += 1
            state = self.check(before)
            if step % MEMORY_EVERY == 0 or step == self.steps:
                rss = self.rss_mb()
                self.memory.append((step, rss))
                print(f"soak: step {step}: resident memory {rss:.1f} MB", flush=True)

    def report_failure(self, error):
        print(f"soak: FAILED with seed {self.seed}: {error}", file=sys.stderr)
        print(f"soak: replay with: ./dev soak {self.steps} {self.seed}", file=sys.stderr)
        print("soak: last steps:", file=sys.stderr)
        for line in self.history:
            print("  " + line, file=sys.stderr)
        print("soak: last lines of the app log:", file=sys.stderr)
        print("\n".join(self.log_text().splitlines()[-30:]), file=sys.stderr)


def soak_once(build, steps, seed):
    soak = Soak(build, steps, seed)
    try:
        soak.start()
        soak.walk()
        exit_code = soak.stop()
        log = soak.log_text()
        if SANITIZER_REPORT.search(log):
            raise SoakFailure("sanitizer report at exit:\n" + log[-6000:])
        if exit_code not in (0, None) and LEAK_CHECK_CRASH.search(log):
            raise LeakCheckCrashed("the leak check's tracer crashed at exit")
        if exit_code not in (0, None):
            raise SoakFailure(f"the app exited with {exit_code}")
        if len(soak.memory) >= 2:
            later = [m for s, m in soak.memory if s >= 2000 and m]
            if len(later) >= 2:
                growth = (later[-1] - later[0]) / later[0] * 100
                print(f"soak: memory from step 2,000 to {soak.memory[-1][0]}: "
                      f"{later[0]:.1f} -> {later[-1]:.1f} MB ({growth:+.1f}%)")
        print("soak: steps taken: " + ", ".join(f"{kind} {count}"
                                                for kind, count in sorted(soak.kinds.items())))
        print(f"soak: {steps} steps passed (seed {seed})")
    except LeakCheckCrashed:
        soak.stop()
        print("soak: last lines of the app log:\n" + "\n".join(soak.log_text().splitlines()[-5:]),
              file=sys.stderr)
        raise
    except SoakFailure as error:
        soak.report_failure(error)
        soak.stop()
        raise
    finally:
        shutil.rmtree(soak.scratch, ignore_errors=True)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    steps = int(argv[2]) if len(argv) > 2 else 300
    seed = int(argv[3]) if len(argv) > 3 else random.SystemRandom().randrange(1 << 31)
    print(f"soak: {steps} steps, seed {seed}", flush=True)
    # With the web engine's threads in the app the tracer crashes often enough that two
    # crashes in a row happen; a leak report or any other fault still fails at once.
    walks = 3
    for walk in range(1, walks + 1):
        try:
            soak_once(argv[1], steps, seed)
            return 0
        except LeakCheckCrashed:
            if walk < walks:
                print("soak: no leak verdict (the sanitizer's tracer crashed); the same walk "
                      "once more", flush=True)
        except SoakFailure:
            return 1
    print(f"soak: FAILED with seed {seed}: the leak check's tracer crashed {walks} times",
          file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
