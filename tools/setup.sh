#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "play" (./play.sh), only what building and
# playing the game needs; without it (./test.sh), also what the tests, the benchmarks, the fuzzers
# (clang) and the web build need: Debian's emscripten and Chromium (the browser test) with Node.js,
# qrencode (the QR code of tools/serve-web.sh --lan), brotli (the web build's compressed copies of
# its larger files), and playwright-core from npm (it drives
# Chromium and downloads no browser). LP_NO_WEB=1 leaves the web build's out. What apt-get says is
# shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
packages=(
  build-essential cmake ninja-build pkg-config nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev librsvg2-dev libcairo2-dev libpng-dev
  libjpeg62-turbo-dev zlib1g-dev libcurl4-openssl-dev fonts-dejavu-core xdg-utils
)
if [ "$what" != play ]; then
  packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcpp-httplib-dev
    sox libsox-fmt-base xvfb python3)
fi
if [ "$what" != play ] && [ "${LP_NO_WEB:-0}" != 1 ]; then
  packages+=(emscripten chromium qrencode brotli)
  # A Node.js from elsewhere brings its own npm: Debian's would fight it.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log=$(mktemp)
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
      --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "setup: apt-get could not install them (what it said is above)" >&2
    exit 1
  fi
  rm -f "$log"
fi
if [ "$what" != play ] && [ "${LP_NO_WEB:-0}" != 1 ] && [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "setup: installing playwright-core (npm, no browser download)"
  # Without the npm registry (an offline machine) everything else still builds and runs; the
  # browser test is then left out, and the build says so.
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
    echo "setup: playwright-core could not be installed from npm: the browser test is left out" >&2
fi
