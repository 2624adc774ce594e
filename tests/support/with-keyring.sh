#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with a throwaway, unlocked
# gnome-keyring, so the platform keychain is real but touches nothing of the user.
set -euo pipefail
if [ -z "${VORLANO_KEYRING_SESSION:-}" ]; then
    # The home is set before the bus starts, so services it activates use it too.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    export VORLANO_KEYRING_SESSION="$scratch"
    export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run"
    mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-run-session -- "$0" "$@"
    exit $?
fi
eval "$(printf 'vorlano' | gnome-keyring-daemon --unlock --components=secrets)"
eval "$(gnome-keyring-daemon --start --components=secrets)"
export GNOME_KEYRING_CONTROL
trap 'kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true' EXIT
# Wait until the unlocked daemon owns the secrets name, or a locked one would be activated.
for _ in $(seq 50); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q 'boolean true'; then
        break
    fi
    sleep 0.1
done
"$@"
