#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game in a window (or, with no display, lets the
# simulated child play it unseen and writes lawnpatch-contact-sheet.png, a picture of every scene).
# Arguments go to the game, e.g. ./play.sh --mute
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh build
if [ -x build/apps/lawnpatch/lawnpatch ]; then
  exec build/apps/lawnpatch/lawnpatch "$@"
fi
exec build/apps/lawnpatch-sim --autoplay --trace /dev/null "$@"
