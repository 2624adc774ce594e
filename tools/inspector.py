#!/usr/bin/env python3
"""Client of the app's inspector (one JSON object per line each way).

As a library:
    with Inspector(port) as app:
        app.call("click", name="btnEntrar")
As a command:
    python3 tools/inspector.py PORT '{"cmd":"stack"}' ['{"cmd":"state"}' ...]
"""

import json
import socket
import sys
import time


class InspectorError(RuntimeError):
    """A reply with "ok": false."""

    def __init__(self, request, reply):
        super().__init__(f"{request.get('cmd')}: {reply.get('error', 'failed')}")
        self.request = request
        self.reply = reply


class Inspector:
    def __init__(self, port, host="127.0.0.1", connect_timeout=20.0, reply_timeout=60.0,
                 log=None):
        """log: the file the app writes its output to. The connection then waits until the app
        says it listens on the port: before that, another process may hold the port."""
        self.reply_timeout = reply_timeout
        deadline = time.monotonic() + connect_timeout
        listening = f"listening on {host}:{port}\n"
        # The app opens its port shortly after it starts: retry until then.
        while True:
            try:
                if log is not None:
                    with open(log, errors="replace") as output:
                        if listening not in output.read():
                            raise OSError(f"the app has not said it listens on {port}")
                self.sock = socket.create_connection((host, port), timeout=2.0)
                break
            except OSError:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.1)
        self.buffer = b""

    def close(self):
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send(self, request, timeout=None):
        """Sends one request and returns its reply, whatever "ok" says."""
        return self.send_line(json.dumps(request, ensure_ascii=False), timeout)

    def send_line(self, text, timeout=None):
        """Sends one raw line (even one that is not JSON) and returns the reply."""
        self.sock.sendall(text.encode() + b"\n")
        self.sock.settimeout(timeout or self.reply_timeout)
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the app closed the inspector connection")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line)

    def call(self, cmd, **fields):
        """Sends a command; raises InspectorError when the reply is not ok."""
        request = dict(cmd=cmd, **fields)
        timeout = None
        if cmd == "waitIdle":
            timeout = fields.get("timeoutMs", 10000) / 1000 + 10
        reply = self.send(request, timeout)
        if not reply.get("ok"):
            raise InspectorError(request, reply)
        return reply

    def try_call(self, cmd, **fields):
        """Like call, but returns None instead of raising."""
        try:
            return self.call(cmd, **fields)
        except InspectorError:
            return None


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    with Inspector(int(argv[1])) as app:
        for text in argv[2:]:
            reply = app.send_line(text)
            print(json.dumps(reply, ensure_ascii=False))
            failed |= not reply.get("ok")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
