#!/usr/bin/env bash
# The tour that `./dev run` takes without a display, as a test: every screen of the
# tour reached with its screen kind and shot, no alert open that the walk did not ask
# for. The shots go to a throwaway folder (kept on failure), never to docs/.
#   tst_tour.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=${1:?usage: tst_tour.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: tst_tour.sh SOURCE_DIR BUILD_DIR}
out=$(mktemp -d)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY ACADEMY_PORT=0 \
    "$src/tools/run-app.sh" "$build" --screens "$out" --gallery "$out/gallery" --strict || status=$?
if [ "$status" = 0 ]; then
    echo "tst_tour: $(ls "$out/gallery" | wc -l) screens shot"
    rm -rf "$out"
else
    echo "tst_tour: failed ($status); shots and logs kept in $out" >&2
fi
exit "$status"
