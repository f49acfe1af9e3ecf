#!/usr/bin/env bash
# Presents a second of the desktop game in a real window under Xvfb, with the simulated child
# playing for SECONDS, and the CPU time it took (a benchmark, not a test).
#   tools/window-rate.sh [BUILD_DIR] [SECONDS] [-- lawnpatch arguments]   (default: build 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
secs=${2:-30}
shift $(( $# > 2 ? 2 : $# )) || true
[ "${1:-}" = "--" ] && shift
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"' EXIT
sleep 1
DISPLAY=$display LP_FRAME_STATS=1 /usr/bin/time -f "cpu: %U s user, %S s system in %e s" \
  timeout -s INT "$secs" "$build/apps/lawnpatch/lawnpatch" --autoplay --mute "$@" 2>&1 | grep -E "presents|cpu:"
