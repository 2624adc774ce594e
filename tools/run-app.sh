#!/usr/bin/env bash
# ./dev run: the app against the reference academy server on its demo data.
#   run-app.sh BUILD_DIR [--tour] [--screens DIR] [--gallery DIR] [--strict] [app arguments...]
# With a display it opens the app window; the server stops when the app ends.
# Without one it runs the app under Xvfb with the inspector against a server on fresh
# demo data, tours every screen with tools/demo-flow.py and saves a screenshot of each
# under BUILD_DIR/screens/ (or --screens DIR), web pages and a QR code's page included
# (the QR code screen reads a picture made with qrencode, and then one of a page that fails).
# The tour ends by stopping the server, so its last screen shows what the app kept from
# before under the offline band.
#   --tour      also save the tour's shots as docs/screens/<Screen>.png (the README's gallery),
#               and a small matrix of screens at other sizes as docs/screens/sizes/WxH-<Screen>.png
#   --gallery   the same into another folder
#   --strict    fail when a screen of the tour is not reached or an unexpected alert shows
# These options take the tour under Xvfb even where a display is.
# ACADEMY_PORT overrides the server's port (8642; 0 picks a free one); RUN_APP_DISPLAY is
# where the search for a free Xvfb display starts (tests running side by side).
set -euo pipefail

BUILD=$(readlink -f "${1:?usage: run-app.sh BUILD_DIR [--tour] [--screens DIR] [--gallery DIR] [--strict] [app arguments...]}")
shift
ROOT=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
APP=$BUILD/vorlano_tarvel
SERVER=$BUILD/server/academy-server
PORT=${ACADEMY_PORT:-8642}
SCREENS=$BUILD/screens
LOGS=$BUILD
flow_args=()
tour=
strict=
matrix=
while [ $# -gt 0 ]; do
    case "$1" in
    --tour) flow_args+=(--gallery "$ROOT/docs/screens"); tour=1; matrix=1 ;;
    --gallery) flow_args+=(--gallery "$(readlink -m "${2:?--gallery DIR}")"); tour=1; shift ;;
    --screens) SCREENS=$(readlink -m "${2:?--screens DIR}"); LOGS=$SCREENS; tour=1; shift ;;
    --strict) flow_args+=(--strict); tour=1; strict=1 ;;
    *) break ;;
    esac
    shift
done
headless=1
[ -z "$tour" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && headless=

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

# The reference server on its default data file (the user's data folder, demo data on first
# run); the tour on a fresh copy of the demo data, so it looks the same every time.
mkdir -p "$LOGS"
BASE_URL=http://127.0.0.1:$PORT/
if [ -x "$SERVER" ]; then
    log=$LOGS/academy-server.log
    server_args=(--port "$PORT")
    [ -n "$headless" ] && server_args+=(--db "$scratch/academia.sqlite")
    setsid "$SERVER" "${server_args[@]}" >"$log" 2>&1 &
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
    BASE_URL=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$log" | head -n 1)
    echo "run-app: academy server at $BASE_URL (log: $log; demo learner ana.souza)"
else
    echo "run-app: academy-server is not built ($SERVER); the app runs without a server" >&2
fi

if [ -z "$headless" ]; then
    "$APP" --base-url "$BASE_URL" "$@"
    exit $?
fi

# No display: Xvfb, the inspector, the tour.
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
    # And one of a page the site does not have: the tour shows what a failed page says.
    qrencode -s 6 -o "$scratch/qrcode-falha.png" "${BASE_URL}index.php/pagina-inexistente"
    flow_args+=(--qr-picture "$scratch/qrcode.png" --failing-qr "$scratch/qrcode-falha.png")
else
    echo "run-app: qrencode is not installed; the QR code screen finds no camera" >&2
fi
if command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
    # A private session bus with an unlocked keyring: the real protected storage.
    app_cmd=(dbus-run-session -- bash -c \
        'eval "$(echo -n x | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
         export GNOME_KEYRING_CONTROL; exec "$@"' keyring "${app_cmd[@]}")
fi
app_log=$LOGS/app.log
setsid "${app_env[@]}" xvfb-run -a ${RUN_APP_DISPLAY:+-n "$RUN_APP_DISPLAY"} -s "-screen 0 1280x1024x24" "${app_cmd[@]}" >"$app_log" 2>&1 &
app_pid=$!
echo "run-app: app under Xvfb, inspector on 127.0.0.1:$inspector_port (log: $app_log)"

# The tour ends by stopping the server, to show a screen without a connection.
[ -n "$server_pid" ] && flow_args+=(--server-pid "$server_pid" --server-url "$BASE_URL")
status=0
timeout 300 python3 "$ROOT/tools/demo-flow.py" ${flow_args[@]+"${flow_args[@]}"} \
    --app-log "$app_log" "$inspector_port" "$SCREENS" || status=$?

# The tour ends with "quit": give the app a moment to close by itself.
for i in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -n "$strict" ] && [ "$status" = 0 ]; then
    # A strict tour also wants the app to end cleanly (a sanitizer's report makes it fail).
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "run-app: the app did not end after the tour" >&2
        status=1
    else
        app_status=0
        wait "$app_pid" || app_status=$?
        app_pid=
        [ "$app_status" = 0 ] || { echo "run-app: the app ended with $app_status" >&2; status=1; }
    fi
fi
if [ "$status" = 0 ] && [ -n "$matrix" ]; then
    # A few screens at a small phone's, a turned phone's and a tablet's size, through the
    # size walk (which starts its own server and app under Xvfb).
    mkdir -p "$ROOT/docs/screens/sizes"
    rm -f "$ROOT/docs/screens/sizes/"*.png
    SIZES=320x568,720x400,768x1024 SIZES_SCREENS=ViewLogin,ViewHomeUser,ViewCurso \
        SIZES_SHOTS="$ROOT/docs/screens/sizes" QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
        xvfb-run -a -s "-screen 0 1280x1280x24" python3 "$ROOT/tests/e2e/tst_sizes_e2e.py" \
        "$ROOT" "$BUILD" >"$LOGS/sizes.log" 2>&1 || { echo "run-app: the size walk failed (log: $LOGS/sizes.log)" >&2; status=1; }
    echo "run-app: screens at other sizes in docs/screens/sizes/"
fi
if [ "$status" != 0 ]; then
    echo "run-app: the tour failed ($status); last lines of the app log:" >&2
    tail -n 30 "$app_log" >&2
fi
exit "$status"
