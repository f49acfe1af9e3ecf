#!/usr/bin/env bash
# Runs the simulator built for node by tools/build-web.sh, with the same arguments as the native
# lawnpatch-sim. LP_WEB_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${LP_WEB_BUILD:-$root/build-web}/apps/lawnpatch-sim.js
if [ ! -f "$sim" ]; then
  echo "node-sim: $sim is missing (tools/build-web.sh builds it)" >&2
  exit 2
fi
# Node 20 has a fetch of its own, which emscripten's loader then prefers to reading the .wasm file
# from disk, and which cannot read a plain path.
exec node --no-experimental-fetch "$sim" "$@"
