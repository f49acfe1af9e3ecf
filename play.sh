#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game in a window (or, with no display, lets the
# simulated child play it unseen and writes lawnpatch-contact-sheet.png, a picture of every scene).
# A line a stage: the build's own output is shown only when it fails (it is kept in
# build/play-build.log). Arguments go to the game, e.g. ./play.sh --mute
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh play
mkdir -p build
log=build/play-build.log
failed() {
  cat "$log" >&2
  echo "play: the build failed; what it said is above (and in $log)" >&2
  exit 1
}
# A first build makes only the game: the tests and benchmarks need the packages that ./test.sh
# installs. A folder that ./test.sh has set up keeps them.
first=()
[ -f build/CMakeCache.txt ] || first=(-DLP_TESTS=OFF -DLP_BENCH=OFF)
cmake -S . -B build -G Ninja "${first[@]}" >"$log" 2>&1 || failed
# The count of steps done, on one line that a terminal redraws; elsewhere (a log) only the end.
shopt -s lastpipe
steps=""
progress() {
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      steps=${BASH_REMATCH[2]}
      [ -t 1 ] && printf '\rplay: building the game, step %s of %s' "${BASH_REMATCH[1]}" "$steps"
    fi
  done
  if [ -t 1 ] && [ -n "$steps" ]; then printf '\r\033[K'; fi
}
status=0
NINJA_STATUS='[%f/%t] ' ninja -C build -j "$(nproc)" lawnpatch lawnpatch-sim 2>&1 | progress || status=$?
[ "$status" = 0 ] || failed
if [ -n "$steps" ]; then echo "play: built the game ($steps steps)"; else echo "play: the game is built already"; fi
echo "play: starting the game"
if [ -x build/apps/lawnpatch/lawnpatch ]; then
  exec build/apps/lawnpatch/lawnpatch "$@"
fi
exec build/apps/lawnpatch-sim --autoplay --trace /dev/null "$@"
