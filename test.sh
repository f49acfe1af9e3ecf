#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
# The web build first: the native tests then also run its node simulator against the native one
# and, with Chromium, play the page in a browser. LP_NO_WEB=1 leaves it out.
web=()
if command -v emcmake >/dev/null && [ "${LP_NO_WEB:-0}" != 1 ]; then
  tools/build-web.sh build-web
  web=(-DLP_WEB_BUILD="$PWD/build-web")
else
  echo "test: no web build and no browser test (emscripten is missing or LP_NO_WEB=1)"
  web=(-DLP_WEB_BUILD=)
fi
# The tests and benchmarks on, in case ./play.sh made this folder first (it leaves them out).
tools/build.sh build -DLP_TESTS=ON -DLP_BENCH=ON "${web[@]}"
ctest --test-dir build --output-on-failure -j "$(nproc)"
