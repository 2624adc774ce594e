#!/usr/bin/env bash
# ./dev run: the app against the reference academy server on its demo data.
#   run-app.sh BUILD_DIR [app arguments...]
# With a display it opens the app window; the server stops when the app ends.
# Without one it runs the app under Xvfb with the inspector, walks the main flow
# with tools/demo-flow.py and saves a screenshot of each screen under BUILD_DIR/screens/,
# a course's content and a QR code's page included (the QR code screen reads a picture
# made with qrencode).
# ACADEMY_PORT overrides the server's port (8642).
set -euo pipefail

BUILD=$(readlink -f "${1:?usage: run-app.sh BUILD_DIR [app arguments...]}")
shift
ROOT=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
APP=$BUILD/vorlano_tarvel
SERVER=$BUILD/server/academy-server
PORT=${ACADEMY_PORT:-8642}
BASE_URL=http://127.0.0.1:$PORT/
SCREENS=$BUILD/screens

[ -x "$APP" ] || { echo "run-app: $APP is not built" >&2; exit 1; }

server_pid=
app_pid=
scratch=$(mktemp -d)

stop_group() { # the process group this script started, TERM then KILL
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

cleanup() {
    [ -n "$app_pid" ] && stop_group "$app_pid"
    [ -n "$server_pid" ] && stop_group "$server_pid"
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The reference server on its default data file (the user's data folder, demo data on first run).
if [ -x "$SERVER" ]; then
    log=$BUILD/academy-server.log
    setsid "$SERVER" --port "$PORT" >"$log" 2>&1 &
    server_pid=$!
    for i in $(seq 150); do
        grep -q "listening on" "$log" 2>/dev/null && break
        if ! kill -0 "$server_pid" 2>/dev/null; then
            echo "run-app: academy-server did not start (port $PORT busy? set ACADEMY_PORT):" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
    grep -q "listening on" "$log" || { echo "run-app: academy-server did not listen within 15 s" >&2; exit 1; }
    echo "run-app: academy server at $BASE_URL (log: $log; demo learner ana.souza)"
else
    echo "run-app: academy-server is not built ($SERVER); the app runs without a server" >&2
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$APP" --base-url "$BASE_URL" "$@"
    exit $?
fi

# No display: Xvfb, the inspector, the demo flow.
# WebEngine refuses to run as root with its sandbox on; this dev script only.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
inspector_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$SCREENS"
rm -f "$SCREENS"/[0-9][0-9]-*.png

# A throwaway home: the demo starts signed out every time and leaves the user's store alone.
app_env=(env HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
         XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run")
mkdir -p "$scratch/data" "$scratch/run" && chmod 700 "$scratch/run"
app_cmd=("$APP" --base-url "$BASE_URL" --inspector "$inspector_port" "$@")
# No camera here: the QR code screen reads a picture of a page of the site.
if command -v qrencode >/dev/null; then
    qrencode -s 6 -o "$scratch/qrcode.png" "${BASE_URL}index.php"
    app_cmd+=(--scan-image "$scratch/qrcode.png")
else
    echo "run-app: qrencode is not installed; the QR code screen finds no camera" >&2
fi
if command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
    # A private session bus with an unlocked keyring: the real protected storage.
    app_cmd=(dbus-run-session -- bash -c \
        'eval "$(echo -n x | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
         export GNOME_KEYRING_CONTROL; exec "$@"' keyring "${app_cmd[@]}")
fi
app_log=$BUILD/app.log
setsid "${app_env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" "${app_cmd[@]}" >"$app_log" 2>&1 &
app_pid=$!
echo "run-app: app under Xvfb, inspector on 127.0.0.1:$inspector_port (log: $app_log)"

status=0
timeout 300 python3 "$ROOT/tools/demo-flow.py" "$inspector_port" "$SCREENS" || status=$?

# The flow ends with "quit": give the app a moment to close by itself.
for i in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if [ "$status" != 0 ]; then
    echo "run-app: the demo flow failed ($status); last lines of the app log:" >&2
    tail -n 30 "$app_log" >&2
fi
exit "$status"
