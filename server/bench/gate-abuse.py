# Figures of the connection gate and the contact action under abuse, against a running
# server on 127.0.0.1:PORT. Every run is bounded in time and closes what it opened.
#   gate-abuse.py blank PORT N          N connections sending only CRLF CRLF, then probes
#   gate-abuse.py pipeline PORT N       N pipelined GETs sent at once on one connection
#   gate-abuse.py stream PORT SECONDS   one connection pipelining without pause, probes meanwhile
#   gate-abuse.py connect-flood PORT SECONDS PROCS   connect floods, probes, the server's RSS
#   gate-abuse.py contacts PORT SECONDS DBFILE       5,000-character contact messages
import os, socket, sys, threading, time, urllib.request, multiprocessing

ACTION = "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction="
CATALOGUE = ACTION + "cursos&username=&password=&tipoVersao=2"


def probe(port, timeout=3.0, source="127.0.0.2"):
    """One catalogue request from another loopback address: its status (0: none) and ms."""
    t = time.time()
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=timeout, source_address=(source, 0))
        s.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % CATALOGUE).encode())
        data = b""
        while True:
            d = s.recv(65536)
            if not d:
                break
            data += d
        s.close()
        status = int(data.split(b" ", 2)[1]) if data.startswith(b"HTTP/1.1 ") else 0
    except Exception:
        status = 0
    return status, (time.time() - t) * 1000


def probes(port, n, pause=0.2, timeout=3.0):
    ok = 0
    worst = 0.0
    for _ in range(n):
        status, ms = probe(port, timeout)
        ok += status == 200
        worst = max(worst, ms)
        time.sleep(pause)
    return "%d of %d probes answered 200 (slowest %.0f ms)" % (ok, n, worst)


def blank(port, n):
    socks = []
    for i in range(n):
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=2,
                                         source_address=("127.0.%d.%d" % (1 + i // 200, 10 + i % 200), 0))
            s.sendall(b"\r\n\r\n")
            socks.append(s)
        except Exception:
            pass
    print("  %d connections sent only CRLF CRLF" % len(socks))
    time.sleep(1)  # the server has taken them all
    print("  a second later:", probes(port, 10))
    time.sleep(16)
    print("  16 s later (past the header deadline and the idle time-out):", probes(port, 10))
    for s in socks:
        s.close()


def pipeline(port, n):
    req = b"GET /nada HTTP/1.1\r\nHost: x\r\n\r\n"
    s = socket.create_connection(("127.0.0.1", port))
    t = time.time()
    threading.Thread(target=lambda: s.sendall(req * n), daemon=True).start()
    s.settimeout(300)
    count = 0
    tail = b""
    try:
        while count < n:
            d = s.recv(1 << 20)
            if not d:
                break
            data = tail + d
            count += data.count(b"HTTP/1.1 404")
            tail = data[-16:]
            count -= tail.count(b"HTTP/1.1 404")
    except socket.timeout:
        pass
    count += tail.count(b"HTTP/1.1 404")
    print("  %d pipelined requests at once: %d answered in %.1f s" % (n, count, time.time() - t))
    s.close()


def stream(port, seconds):
    req = b"GET /nada HTTP/1.1\r\nHost: x\r\n\r\n" * 512
    stop = time.time() + seconds
    sent = [0]

    def attacker():
        s = socket.create_connection(("127.0.0.1", port), source_address=("127.0.0.3", 0))
        s.setblocking(False)
        rest = req
        while time.time() < stop:
            try:
                n = s.send(rest)
                sent[0] += n
                rest = rest[n:] or req
            except BlockingIOError:
                time.sleep(0.001)
            try:
                while s.recv(1 << 20):
                    pass
            except (BlockingIOError, ConnectionError):
                pass
        s.close()

    th = threading.Thread(target=attacker, daemon=True)
    th.start()
    time.sleep(0.5)
    result = probes(port, int((seconds - 1) / 0.45), pause=0.2, timeout=2.0)
    th.join()
    print("  one connection pipelining for %d s (%.0f KiB/s sent): %s" %
          (seconds, sent[0] / 1024 / seconds, result))
    status, ms = probe(port, 10)
    print("  right after it left: probe %s in %.0f ms" % (status, ms))


def flooder(port, seconds):
    stop = time.time() + seconds
    socks = []
    while time.time() < stop:
        try:
            socks.append(socket.create_connection(("127.0.0.1", port), timeout=1))
        except Exception:
            pass
        if len(socks) > 3000:
            for s in socks[:1000]:
                s.close()
            del socks[:1000]
    for s in socks:
        s.close()


def rss(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) // 1024
    return -1


def connect_flood(port, seconds, procs, pid):
    before = rss(pid)
    ps = [multiprocessing.Process(target=flooder, args=(port, seconds)) for _ in range(procs)]
    for p in ps:
        p.start()
    time.sleep(1)
    during = probes(port, int(seconds - 2), pause=0.5, timeout=3.0)
    peak = rss(pid)
    for p in ps:
        p.join()
    time.sleep(20)
    print("  %d connect-flood processes for %d s: %s; RSS %d MB before, %d MB during, %d MB 20 s after"
          % (procs, seconds, during, before, peak, rss(pid)))


def contacts(port, seconds, dbfile):
    login = urllib.request.urlopen("http://127.0.0.1:%d%suserLogin&userName=ana.souza&password=academia2026"
                                   % (port, ACTION)).read().decode()
    token = login.split("<pwdHash><valor>")[1].split("<")[0]
    size = lambda: sum(os.path.getsize(f) for f in (dbfile, dbfile + "-wal") if os.path.exists(f))
    before = size()
    url = ("http://127.0.0.1:%d%senviarContato&txtassunto=Assunto&txtconteudo=%s&username=ana.souza&password=%s"
           % (port, ACTION, "x" * 5000, token))
    stop = time.time() + seconds
    stored = [0]
    refused = [0]

    def sender():
        while time.time() < stop:
            body = urllib.request.urlopen(url).read()
            if b"<success><valor>1" in body:
                stored[0] += 1
            else:
                refused[0] += 1

    ths = [threading.Thread(target=sender) for _ in range(8)]
    for t in ths:
        t.start()
    for t in ths:
        t.join()
    print("  %d s of 5,000-character contact messages: %d stored, %d refused; database %.1f MB -> %.1f MB"
          % (seconds, stored[0], refused[0], before / 1e6, size() / 1e6))


if __name__ == "__main__":
    cmd, port = sys.argv[1], int(sys.argv[2])
    if cmd == "blank":
        blank(port, int(sys.argv[3]))
    elif cmd == "pipeline":
        pipeline(port, int(sys.argv[3]))
    elif cmd == "stream":
        stream(port, int(sys.argv[3]))
    elif cmd == "connect-flood":
        connect_flood(port, int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    elif cmd == "contacts":
        contacts(port, int(sys.argv[3]), sys.argv[4])
