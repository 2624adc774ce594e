# Opens N half-sent connections, then times 50 catalogue requests while they stay open.
import socket, time, sys, urllib.request, statistics
N=int(sys.argv[1]); port=int(sys.argv[2])
socks=[]; t=time.time(); refused=0
for i in range(N):
    s=socket.socket(); s.setblocking(True)
    try:
        s.connect(("127.0.0.1",port)); s.send(b"GET / HTTP/1.1\r\nHost: x\r\n"); socks.append(s)
    except Exception as e: refused+=1
print("opened", len(socks), "failed", refused, "in", round(time.time()-t,2),"s")
url="http://127.0.0.1:%d/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=cursos&username=&password=&tipoVersao=2"%port
lat=[]; fails=0
for i in range(50):
    t=time.time()
    try:
        urllib.request.urlopen(url, timeout=10).read(); lat.append((time.time()-t)*1000)
    except Exception as e: fails+=1
print("during flood: answered", len(lat), "failed", fails, "median ms", round(statistics.median(lat),2) if lat else None, "max ms", round(max(lat),2) if lat else None)
# how many flood connections are still open after 12 s (header deadline 10 s)
time.sleep(12)
alive=0
for s in socks:
    s.setblocking(False)
    try:
        d=s.recv(1)
        if d==b'': pass
        else: alive+=1
    except BlockingIOError: alive+=1
    except Exception: pass
print("flood connections still open after 12 s:", alive)
