#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten into build-web/ (or the folder given as
# $1, with extra cmake arguments after it): the page in build-web/site/, and the simulator for node
# (build-web/apps/lawnpatch-sim.js, run it with tools/node-sim.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
shift || true
if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is missing (tools/setup.sh installs it)" >&2
  exit 2
fi
# Debian's emcc finds its JavaScript helpers (acorn and the like) through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# The header-only libraries from Debian, and nothing else of /usr/include: its C library is not
# emscripten's.
inc=$dir/include
mkdir -p "$inc"
for lib in nlohmann CLI; do
  if [ ! -d /usr/include/$lib ]; then
    echo "build-web: /usr/include/$lib is missing (tools/setup.sh installs it)" >&2
    exit 2
  fi
  ln -sfn /usr/include/$lib "$inc/$lib"
done
# emcmake echoes the command it runs, with the emulator flags emscripten adds for node on its own
# (--experimental-wasm-threads, though the game starts no thread): kept in a log, shown if it fails.
if ! emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLP_WEB_INCLUDE="$inc" \
  -DLP_SDL=OFF -DLP_TESTS=OFF -DLP_BENCH=OFF "$@" >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
ninja -C "$dir" -j "$(nproc)"
