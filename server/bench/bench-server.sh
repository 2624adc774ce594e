#!/usr/bin/env bash
# academy-server throughput on its hottest action: "cursos" with 30 courses
# over keep-alive loopback connections (wrk), against nginx serving the very
# same answer bytes as a static file in the same run; then the time to answer
# "cursos" with 10,000 courses. Everything listens on 127.0.0.1 only, every
# load run is bounded in time, and all processes started here are stopped.
#
# nginx runs one worker: the academy server answers on one event thread, so
# both sides get one core's worth of serving.
#
#   server/bench/bench-server.sh BUILD_DIR
#   BENCH_SECONDS (default 5, at most 60), BENCH_CONNECTIONS (default 16, at most 256)
set -euo pipefail
BUILD=${1:?usage: bench-server.sh BUILD_DIR}
SERVER=$BUILD/server/academy-server
SECONDS_PER_RUN=${BENCH_SECONDS:-5}
CONNECTIONS=${BENCH_CONNECTIONS:-16}
(( SECONDS_PER_RUN >= 1 && SECONDS_PER_RUN <= 60 )) || { echo "BENCH_SECONDS must be 1..60" >&2; exit 2; }
(( CONNECTIONS >= 1 && CONNECTIONS <= 256 )) || { echo "BENCH_CONNECTIONS must be 1..256" >&2; exit 2; }
[ -x "$SERVER" ] || { echo "bench-server: $SERVER is not built" >&2; exit 2; }
for tool in wrk nginx curl python3; do
    command -v "$tool" >/dev/null || { echo "bench-server: $tool is missing (./dev bench installs it)" >&2; exit 2; }
done
NGINX=$(command -v nginx)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

PREFIX="index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=cursos&username=&password=&tipoVersao=2"

# Starts academy-server with N courses; sets BASE to the address it prints.
start_server() {
    local courses=$1 out=$work/server-$1.out
    "$SERVER" --port 0 --db :memory: --demo-courses "$courses" >"$out" 2>"$work/server-$1.log" &
    pids+=($!)
    for _ in $(seq 1 300); do
        BASE=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$out")
        [ -n "$BASE" ] && return 0
        sleep 0.1
    done
    echo "bench-server: academy-server did not start" >&2
    cat "$out" >&2
    exit 1
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# Requests per second that wrk reports for URL.
rate() {
    local report
    report=$(wrk -t2 -c"$CONNECTIONS" -d"${SECONDS_PER_RUN}s" --timeout 10s "$1")
    if grep -q "Non-2xx" <<<"$report"; then
        echo "bench-server: error answers from $1" >&2
        echo "$report" >&2
        exit 1
    fi
    awk '/^Requests\/sec:/ {print $2}' <<<"$report"
}

# -- 30 courses: academy-server against nginx --------------------------------
start_server 30
mkdir -p "$work/www" "$work/nginx"
curl -sf "$BASE$PREFIX" -o "$work/www/cursos.xml"
# Started as root, nginx's worker runs as an unprivileged user that must read the file.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/cursos.xml"
grep -q '<success><valor>1</valor></success>' "$work/www/cursos.xml"

NGINX_PORT=$(free_port)
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 1000000;
    types { text/xml xml; }
    server {
        listen 127.0.0.1:$NGINX_PORT;
        root $work/www;
    }
}
CONF
"$NGINX" -e "$work/nginx/error.log" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
for _ in $(seq 1 100); do
    curl -sf "http://127.0.0.1:$NGINX_PORT/cursos.xml" -o "$work/static.xml" && break
    sleep 0.1
done
cmp -s "$work/www/cursos.xml" "$work/static.xml" || { echo "bench-server: nginx did not serve the answer" >&2; cat "$work/nginx/error.log" >&2; exit 1; }

bytes=$(stat -c %s "$work/www/cursos.xml")
server_rate=$(rate "$BASE$PREFIX")
nginx_rate=$(rate "http://127.0.0.1:$NGINX_PORT/cursos.xml")
ratio=$(awk -v s="$server_rate" -v n="$nginx_rate" 'BEGIN { printf "%.2f", (n > 0 ? s / n : 0) }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 0.25 ? "meets the aim of 0.25" : "BELOW the aim of 0.25") }')
echo "cursos, 30 courses ($bytes bytes), $CONNECTIONS keep-alive connections, ${SECONDS_PER_RUN}s each:"
echo "  academy-server  $server_rate req/s"
echo "  nginx (static)  $nginx_rate req/s"
echo "  ratio           $ratio ($verdict)"

# -- 10,000 courses: time to answer --------------------------------------------
start_server 10000
first=$(curl -sf -o "$work/big.xml" -w '%{time_total}' "$BASE$PREFIX")
big=$(stat -c %s "$work/big.xml")
count=$(grep -o '<curso>' "$work/big.xml" | wc -l)
best=""
for _ in 1 2 3 4 5; do
    t=$(curl -sf -o /dev/null -w '%{time_total}' "$BASE$PREFIX")
    best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
echo "cursos, 10,000 courses ($count records, $big bytes):"
awk -v f="$first" -v b="$best" 'BEGIN { printf "  first answer    %.1f ms\n  repeated (best of 5) %.1f ms\n", f * 1000, b * 1000 }'
