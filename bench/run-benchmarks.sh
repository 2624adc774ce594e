#!/usr/bin/env bash
# Runs every benchmark of the build; each prints its own ratio against a floor
# measured in the same run. Called by ./dev bench.
set -uo pipefail
BUILD=${1:?usage: run-benchmarks.sh BUILD_DIR}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
status=0
run() {
    echo "== $1"
    shift
    "$@" || { echo "   (failed: $*)"; status=1; }
}
run "start-up" "$BUILD/bench/bench_startup"
# The stored session's hash is in the keychain: a private D-Bus session with an unlocked keyring.
[ -x "$BUILD/bench/bench_returning" ] &&
    run "returning learner" env -u DBUS_SESSION_BUS_ADDRESS "$ROOT/tests/support/with-keyring.sh" \
        "$BUILD/bench/bench_returning"
run "answer parsing" "$BUILD/bench/bench_parse"
[ -x "$BUILD/bench/bench_catalogue" ] && run "catalogue" "$BUILD/bench/bench_catalogue"
[ -x "$BUILD/bench/bench_scroll" ] && run "scrolling" "$BUILD/bench/bench_scroll"
[ -x "$BUILD/bench/bench_network" ] && run "phone link" "$BUILD/bench/bench_network"
[ -x "$ROOT/server/bench/bench-server.sh" ] && run "academy server" "$ROOT/server/bench/bench-server.sh" "$BUILD"
exit $status
