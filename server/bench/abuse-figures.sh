#!/usr/bin/env bash
# Figures of the server under abuse, each against a fresh server on 127.0.0.1:
#  1. a GET with 200,000 parameters: status and time;
#  2. an idle flood of half-sent connections: whether requests are still answered;
#  3. the catalogue's p95 with and without 10 registrations a second;
#  4. the WAL size after a burst of course page views carrying user/passw;
#  5. 1,000 connections that send only a blank head: whether others are answered;
#  6. pipelined requests: 5,000 and 10,000 at once, and probes while one connection pipelines;
#  7. wrk at, just above and at twice the connection cap; connect floods: probes and RSS;
#  11. contact messages of 5,000 characters for 10 s: how many are stored, the database size.
#   server/bench/abuse-figures.sh BUILD_DIR [FLOOD_CONNECTIONS (default 5000)]
#   SECTIONS="1-4 5 6 7 11" (the default) picks which run.
set -euo pipefail
BUILD=${1:?usage: abuse-figures.sh BUILD_DIR [FLOOD_CONNECTIONS]}
FLOOD=${2:-5000}
SECTIONS=" ${SECTIONS:-1-4 5 6 7 11} "
HERE=$(cd "$(dirname "$0")" && pwd)
# wrk at twice the cap needs the descriptors.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
SERVER=$BUILD/server/academy-server
work=$(mktemp -d)
pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; pid=; }
trap 'stop; rm -rf "$work"' EXIT

start() { # PORT EXTRA-ARGS...
    local port=$1; shift
    "$SERVER" --port "$port" --db "$work/db-$port.sqlite" --quiet "$@" >"$work/out" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do grep -q listening "$work/out" && return 0; sleep 0.1; done
    echo "server did not start" >&2; exit 1
}
ACTION="index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction"
CATALOGUE="$ACTION=cursos&username=&password=&tipoVersao=2"

section() { [[ "$SECTIONS" == *" $1 "* ]]; }

if section 1-4; then
start 18801
python3 - <<PY
import time, urllib.request, urllib.error
q = "&".join("p%d=%d" % (i, i) for i in range(200000))
t = time.time()
try:
    status = urllib.request.urlopen("http://127.0.0.1:18801/$ACTION=cursos&" + q, timeout=120).status
except urllib.error.HTTPError as e:
    status = e.code
print("200,000 parameters (%d bytes): status %s in %.1f ms" % (len(q), status, (time.time() - t) * 1000))
PY
echo "idle flood of $FLOOD half-sent connections:"
python3 "$HERE/idle-flood.py" "$FLOOD" 18801
stop

start 18802 --registrations-per-hour 1000000
echo -n "catalogue alone: "; wrk -t2 -c8 -d8s -s "$HERE/p95.lua" "http://127.0.0.1:18802/$CATALOGUE" | grep p95
python3 "$HERE/registration-flood.py" 18802 10 10 >"$work/reg" &
reg=$!
sleep 1
echo -n "catalogue with 10 registrations/s: "; wrk -t2 -c8 -d8s -s "$HERE/p95.lua" "http://127.0.0.1:18802/$CATALOGUE" | grep p95
wait "$reg" || true; cat "$work/reg"
stop

start 18803
token=$(curl -s "http://127.0.0.1:18803/$ACTION=userLogin&userName=ana.souza&password=academia2026" |
    sed -n 's/.*<pwdHash><valor>\([0-9a-f]*\)<.*/\1/p')
page="http://127.0.0.1:18803/index.php?option=com_academia&view=conteudo&id=16&user=ana.souza&passw=$token"
echo -n "course page views with user/passw, no cookie: "; wrk -t2 -c20 -d16s -s "$HERE/p95.lua" "$page" | grep p95
echo "WAL: $(stat -c %s "$work/db-18803.sqlite-wal") bytes"
stop
fi

if section 5; then
    echo "5. blank heads:"
    start 18804
    python3 "$HERE/gate-abuse.py" blank 18804 1000
    stop
fi

if section 6; then
    echo "6. pipelined requests:"
    start 18805
    python3 "$HERE/gate-abuse.py" pipeline 18805 5000
    python3 "$HERE/gate-abuse.py" pipeline 18805 10000
    python3 "$HERE/gate-abuse.py" stream 18805 10
    stop
fi

if section 7; then
    echo "7. capacity around the cap (--max-connections 1000):"
    start 18806 --max-connections 1000
    for c in 1000 1100 2000; do
        echo "  wrk -c $c, catalogue: $(wrk -t4 -c"$c" -d8s --timeout 2s "http://127.0.0.1:18806/$CATALOGUE" |
            grep -E 'Requests/sec|Socket errors|Non-2xx' | tr -s ' ' | paste -sd';')"
    done
    stop
    start 18807 --max-connections 1000
    python3 "$HERE/gate-abuse.py" connect-flood 18807 10 2 "$pid"
    stop
fi

if section 11; then
    echo "11. contact messages:"
    start 18808
    python3 "$HERE/gate-abuse.py" contacts 18808 10 "$work/db-18808.sqlite"
    stop
fi
