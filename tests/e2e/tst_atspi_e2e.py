#!/usr/bin/env python3
"""What a screen reader reads of the real app, over the real accessibility bus (AT-SPI, as
Orca reads it), against the reference academy server: the main screens' names, roles and
reading order, distinct names for the controls of list rows, and nothing behind an open
alert or menu reachable. Runs under Xvfb inside a private D-Bus session:

    xvfb-run -a dbus-run-session -- python3 tst_atspi_e2e.py SOURCE_DIR BUILD_DIR
"""

import os
import re
import subprocess
import sys
import tempfile
import time

SOURCE, BUILD = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from inspector import Inspector  # noqa: E402

import pyatspi  # noqa: E402

failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print(f"FAIL {what}", flush=True)


class Reader:
    """The app's tree as a screen reader walks it: what is showing, depth first."""

    def __init__(self, pid):
        self.root = None
        deadline = time.monotonic() + 30
        while self.root is None and time.monotonic() < deadline:
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == pid:
                    self.root = app
            time.sleep(0.2)
        if self.root is None:
            raise RuntimeError("the app is not on the accessibility bus")

    def focused(self):
        """The (role, name, description) of the node with the keyboard focus, or None."""
        found = []

        def walk(node, depth):
            try:
                node.clear_cache()
            except AttributeError:
                pass
            state = node.getState()
            if depth > 60 or not state.contains(pyatspi.STATE_SHOWING):
                return
            if state.contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "layered pane":
                found.append((node.getRoleName(), node.name or "", node.description or ""))
            for child in node:
                if child is not None:
                    walk(child, depth + 1)

        walk(self.root, 0)
        return found[-1] if found else None

    def wait_focus(self, name, timeout=5.0):
        """Waits until the focused node is announced as `name`; returns what has the focus."""
        deadline = time.monotonic() + timeout
        while True:
            now = self.focused()
            if now and name in (now[1], now[2]) or time.monotonic() >= deadline:
                return now
            time.sleep(0.1)

    def read(self):
        """(role, name, description) of every showing node, in reading order."""
        nodes = []

        def walk(node, depth):
            try:
                node.clear_cache()
            except AttributeError:
                pass
            if depth > 60 or not node.getState().contains(pyatspi.STATE_SHOWING):
                return
            nodes.append((node.getRoleName(), node.name or "", node.description or ""))
            for child in node:
                if child is not None:
                    walk(child, depth + 1)

        walk(self.root, 0)
        return nodes


# X key symbols, typed through the bus's own keyboard (XTest), as a learner's keyboard.
TAB, SHIFT_TAB, RETURN, ESCAPE = 0xFF09, 0xFE20, 0xFF0D, 0xFF1B


def press(key):
    pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)


def names(nodes, role=None):
    return [n for r, n, _ in nodes if role is None or r == role]


def position(nodes, name):
    for i, (_, n, d) in enumerate(nodes):
        if n == name or (not n and d == name):
            return i
    return -1


def in_order(nodes, *texts):
    at = [position(nodes, t) for t in texts]
    return all(i >= 0 for i in at) and at == sorted(at)


def buttons_distinct(nodes, where):
    seen = {}
    for role, name, _ in nodes:
        if role in ("push button", "check box", "text", "password text", "list item"):
            seen[name] = seen.get(name, 0) + 1
    doubles = [n for n, count in seen.items() if count > 1 and n]
    check(not doubles, f"{where}: controls announced alike: {doubles}")


def start():
    home = tempfile.mkdtemp(prefix="tst_atspi_")
    server_log = open(os.path.join(home, "server.log"), "w+")
    server = subprocess.Popen([os.path.join(BUILD, "server", "academy-server"), "--port", "0",
                               "--db", os.path.join(home, "academy.db"), "--quiet"],
                              stdout=server_log, stderr=subprocess.STDOUT)
    url = None
    deadline = time.monotonic() + 15
    while url is None and time.monotonic() < deadline:
        server_log.seek(0)
        match = re.search(r"listening on (\S+)", server_log.read())
        url = match.group(1) if match else None
        time.sleep(0.05)
    if url is None:
        raise RuntimeError("the academy server did not start")
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QTWEBENGINE_DISABLE_SANDBOX="1")
    log = os.path.join(home, "app.log")
    app = subprocess.Popen([os.path.join(BUILD, "vorlano_tarvel"), "--base-url", url,
                            "--inspector", str(port)], env=env, stdout=open(log, "w"),
                           stderr=subprocess.STDOUT)
    return server, app, Inspector(port, connect_timeout=60, log=log)


def main():
    server, process, app = start()
    try:
        app.call("waitIdle", timeoutMs=30000)
        reader = Reader(process.pid)
        idle = lambda: app.call("waitIdle", timeoutMs=20000)  # noqa: E731

        # Login: the welcome, the fields by their prompts, the check box, the buttons.
        login = reader.read()
        check(in_order(login, "Bem-vindo(a)!", "Usuário", "Senha", "Lembrar meus dados",
                       "ENTRAR", "Esqueci minha senha"), f"login reading order: {login}")
        check(("text", "Usuário", "Usuário") in login or ("entry", "Usuário", "Usuário") in login,
              "login: the user field is an entry named Usuário")
        check(("check box", "Lembrar meus dados", "") in login, "login: the check box")

        # The keyboard: the pointer rests on the window (an X server without a window
        # manager gives the keys to the window under it); Tab goes down the form in the
        # order it is drawn, Shift+Tab back up.
        pyatspi.Registry.generateMouseEvent(200, 300, pyatspi.MOUSE_ABS)
        app.call("setText", name="userName", text="ana.souza")
        app.call("setText", name="password", text="errada")
        order = ["Usuário", "Senha", "Lembrar meus dados", "ENTRAR", "Esqueci minha senha"]
        reached = []
        for name in order:
            press(TAB)
            now = reader.wait_focus(name)
            reached.append(now and (now[1] or now[2]))
        check(reached == order, f"login: Tab order {reached}")
        press(SHIFT_TAB)
        now = reader.wait_focus("ENTRAR")
        check(now and now[1] == "ENTRAR", f"login: Shift+Tab back to ENTRAR, got {now}")
        for _ in range(2):
            press(SHIFT_TAB)
        now = reader.wait_focus("Senha")
        check(now and now[2] == "Senha", f"login: Shift+Tab up to the password, got {now}")

        # A refused sign-in sent with Enter from the password: the alert takes the focus on
        # its text; its text and button are read, nothing of the login behind it.
        press(RETURN)
        idle()
        deadline = time.monotonic() + 10
        while not app.call("state")["alerts"] and time.monotonic() < deadline:
            time.sleep(0.1)
        alert_text = app.call("state")["alerts"][0]["text"]
        alert = reader.read()
        check(position(alert, alert_text) >= 0, f"alert: its text {alert_text!r} in {alert}")
        check(in_order(alert, alert_text, "OK"), "alert: text before its button")
        for behind in ("ENTRAR", "Esqueci minha senha", "Usuário", "Abrir menu"):
            check(position(alert, behind) < 0, f"alert: {behind!r} behind it is reachable")
        now = reader.wait_focus(alert_text)
        check(now and now[1] == alert_text, f"alert: the focus is on its text, got {now}")
        press(ESCAPE)
        deadline = time.monotonic() + 10
        while app.call("state")["alerts"] and time.monotonic() < deadline:
            time.sleep(0.1)
        check(not app.call("state")["alerts"], "alert: Escape closes it")
        idle()
        check(position(reader.read(), "ENTRAR") >= 0, "after the alert the login is back")

        # The visitor's menu: its entries, not the login behind it.
        app.call("click", name="btnAbrirMenu")
        idle()
        deadline = time.monotonic() + 10
        while not app.call("state")["menuOpen"] and time.monotonic() < deadline:
            time.sleep(0.1)
        menu = reader.read()
        deadline = time.monotonic() + 5
        while position(menu, "CADASTRE-SE") < 0 and time.monotonic() < deadline:
            time.sleep(0.1)
            menu = reader.read()
        check(position(menu, "Fechar menu") >= 0 and position(menu, "CADASTRE-SE") >= 0,
              f"visitor menu: entries {names(menu)}")
        for behind in ("Esqueci minha senha", "Lembrar meus dados", "Bem-vindo(a)!"):
            check(position(menu, behind) < 0, f"menu: {behind!r} behind it is reachable")
        press(ESCAPE)
        deadline = time.monotonic() + 10
        while app.call("state")["menuOpen"] and time.monotonic() < deadline:
            time.sleep(0.1)
        check(not app.call("state")["menuOpen"], "menu: Escape closes it")
        idle()

        # Home: the summary's texts and figures, one enrol button per launch, each its own.
        app.call("setText", name="userName", text="ana.souza")
        app.call("setText", name="password", text="academia2026")
        app.call("click", name="btnEntrar")
        idle()
        now = reader.wait_focus("Início")
        check(now and now[1] == "Início", f"home: the focus starts on its title, got {now}")
        home = reader.read()
        print("home:", [n for n in names(home) if n], flush=True)
        launches = [r["titulo"] for r in app.call("list", name="listaLancamentos")["items"]]
        check(launches, "home: launches listed")
        # The list makes only the cards in sight: the first is.
        check(position(home, launches[0]) >= 0, f"home: launch {launches[0]!r} announced")
        enrol = [n for n in names(home, "push button") if n.startswith("inscrever-se em ")]
        check(len(enrol) == len(set(enrol)) and enrol, f"home: enrol buttons {enrol}")
        check(position(home, "Meu desempenho") >= 0, "home: the summary heading")
        buttons_distinct(home, "home")

        # Course detail: its title, then its description, then its actions.
        app.call("click", name="btnMenu")
        idle()
        deadline = time.monotonic() + 10
        while not app.call("state")["menuOpen"] and time.monotonic() < deadline:
            time.sleep(0.05)
        keys = [e["viewKey"] for e in app.call("list", name="appMainMenu")["items"]]
        app.call("clickItem", name="appMainMenu", index=keys.index("cursos"))
        idle()
        title = app.call("list", name="listaCursos")["items"][0]["titulo"]
        app.call("clickItem", name="listaCursos", index=0)
        idle()
        now = reader.wait_focus("Curso")
        check(now and now[1] == "Curso", f"course: the focus starts on its title, got {now}")
        course = reader.read()
        print("course:", [n for n in names(course) if n], flush=True)
        description = app.call("find", name="lblDescricao")["text"]
        check(in_order(course, title, description), f"course: title then description")
        buttons_distinct(course, "course")

        def open_entry(key):
            for _ in range(6):
                if app.call("stack")["active"] == "ViewHomeUser":
                    break
                app.call("back")
                idle()
            app.call("click", name="btnMenu")
            deadline = time.monotonic() + 10
            while not app.call("state")["menuOpen"] and time.monotonic() < deadline:
                time.sleep(0.1)
            # Read once the panel has slid in.
            menu = reader.read()
            deadline = time.monotonic() + 5
            # Under load the entries can reach the bus one at a time (SAIR has been read
            # alone): wait for the one the checks below look for as well.
            while ((position(menu, "CONQUISTAS") < 0 or position(menu, "SAIR") < 0)
                   and time.monotonic() < deadline):
                time.sleep(0.1)
                menu = reader.read()
            entries = [e["viewKey"] for e in app.call("list", name="appMainMenu")["items"]]
            app.call("clickItem", name="appMainMenu", index=entries.index(key))
            idle()
            deadline = time.monotonic() + 10
            while app.call("state")["menuOpen"] and time.monotonic() < deadline:
                time.sleep(0.1)
            return menu

        # The signed-in menu over home: entries only.
        menu = open_entry("conquistas")
        check(position(menu, "CONQUISTAS") >= 0, f"menu: entries {names(menu)}")
        for title in launches:
            check(position(menu, "inscrever-se em " + title) < 0,
                  f"menu: home's enrol button for {title!r} reachable behind it")

        # Achievements: each figure with its label, the headings, the back-to-top button.
        feats = reader.read()
        print("achievements:", [n for n in names(feats) if n], flush=True)
        for label, caption in (("lblNivel", "seu nível"), ("lblTarvelCoins", "moedas"),
                               ("lblQtdCertificados", "certificados")):
            figure = app.call("find", name=label)["text"]
            check(in_order(feats, figure, caption), f"achievements: {figure!r} then {caption!r}")
        check(position(feats, "Meu desempenho") >= 0, "achievements: the heading")
        check(position(feats, "voltar ao topo") >= 0, "achievements: back to top")

        # Messages: each row's buttons name their message.
        open_entry("mensagens")
        messages = reader.read()
        rows = [r["titulo"] for r in app.call("list", name="listaMensagens")["items"]]
        for title in rows[:3]:
            check(position(messages, "excluir mensagem " + title) >= 0,
                  f"messages: delete button of {title!r}")
        buttons_distinct(messages, "messages")
    finally:
        try:
            app.call("quit")
        except Exception:  # noqa: BLE001
            process.kill()
        status = process.wait(timeout=60)
        server.terminate()
        server.wait(timeout=10)
    check(status == 0, f"the app ended with {status}")
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
