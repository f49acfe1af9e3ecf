#!/usr/bin/env bash
# Writes the README's gallery, docs/screenshots/NAME.png, from the game played from the start by the
# simulated child with its adverts on (`lawnpatch --start boot --autoplay --at T --screenshot`:
# simulated time, SDL's offscreen driver, no display needed, the same pixels every run). Each
# moment is given as a scene, which of its visits, and the seconds into that visit; the script finds
# when each visit begins from one simulator run of the whole game, so a change in the game's timing
# needs no new numbers here. The developers' scenes (sandbox, decorations) go to
# docs/dev-screenshots/, started directly. A few moments are also shown on a 4:3 tablet and a
# 19.5:9 phone, where more of the backdrop shows around the same view.
#   tools/make-screenshots.sh [BUILD_DIR]      (default: build; lawnpatch and lawnpatch-sim must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/apps/lawnpatch/lawnpatch"
sim="$build/apps/lawnpatch-sim"
for p in "$game" "$sim"; do
  [ -x "$p" ] || { echo "make-screenshots: no $p (build it first: tools/build.sh $build)" >&2; exit 1; }
done
out=docs/screenshots
dev="$(dirname "$out")/dev-screenshots"
mkdir -p "$out" "$dev"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sim" --autoplay --seconds 1500 --trace "$work/game.jsonl" >/dev/null 2>&1 || true
# When the Nth visit of a scene begins, on the clock that --at counts: the frame's number at the
# simulator's 1/60 s (game time stands still under a full-screen advert; the clock does not).
visit() {
  grep '"ev":"scene"' "$work/game.jsonl" | grep "\"name\":\"$1\"" | sed -n "${2}p" |
    sed 's/^.*"frame":\([0-9]*\),.*/\1/' | awk '{ printf "%.4f", $1 / 60 }'
}
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a + b }'; }

# name: scene, visit, seconds into it. The first menu is spent at the grown-ups' gate (the child
# presses Rate first), so the menu is shown when the child is home again after the final level.
# The interstitial comes up halfway through the third loading screen.
moments=(
  "boot boot 1 1.5"
  "loading_first loading 1 2"
  "gate menu 1 0.3"
  "loading loading 2 2"
  "interstitial loading 3 2.5"
  "level1 level1 1 1.95"
  "level1_end level1 1 7.6"
  "level2 level2 1 6"
  "level3 level3 1 8"
  "level3_next level3 1 36.2"
  "level3_end level3 1 47.7"
  "level4 level4 1 6.1"
  "level4_planting level4 1 33.2"
  "level5 level5 1 17.7"
  "level5_seeding level5 1 69.75"
  "level5_watering level5 1 107.8"
  "level6 level6 1 3.3"
  "level6_picking level6 1 17.3"
  "final_basket final 1 8.22"
  "final final 1 17"
  "menu menu 2 1.3"
)

shoot() {  # file, then the lawnpatch arguments
  local file=$1; shift
  if "$game" "$@" --screenshot "$file" 2>"$work/log"; then
    echo "make-screenshots: $file ($*)"
  else
    echo "make-screenshots: $file failed:" >&2
    cat "$work/log" >&2
  fi
}

for m in "${moments[@]}"; do
  read -r name scene n into <<<"$m"
  from=$(visit "$scene" "$n")
  if [ -z "$from" ]; then
    echo "make-screenshots: $name: the game has no visit $n of $scene" >&2
    continue
  fi
  shoot "$out/$name.png" --start boot --autoplay --at "$(plus "$from" "$into")"
done

# The parents' corner: a grown-up's taps on the first menu (tools/screenshots/parents.jsonl, its
# times counted from the menu's start), typing the answer to the first question of seed 1.
menu=$(visit menu 1)
awk -v d="$menu" '{ if (match($0, /"t":[0-9.]+/)) { t = substr($0, RSTART + 4, RLENGTH - 4) + d;
  $0 = substr($0, 1, RSTART - 1) "\"t\":" sprintf("%.4f", t) substr($0, RSTART + RLENGTH) } print }' \
  tools/screenshots/parents.jsonl >"$work/parents.jsonl"
shoot "$out/parents.png" --start boot --script "$work/parents.jsonl" --at "$(plus "$menu" 2.6)"

# name: scene, visit, seconds into it, then the output's size.
shapes=(
  "level1_tablet level1 1 1.95 1024 768"
  "level1_phone level1 1 1.95 2340 1080"
  "level3_phone level3 1 8 2340 1080"
  "level4_tablet level4 1 6.1 1024 768"
  "loading_tablet loading 2 2 1024 768"
)
for m in "${shapes[@]}"; do
  read -r name scene n into width height <<<"$m"
  from=$(visit "$scene" "$n")
  [ -n "$from" ] || continue
  shoot "$out/$name.png" --start boot --autoplay --at "$(plus "$from" "$into")" --width "$width" --height "$height"
done

shoot "$dev/sandbox.png" --start sandbox --at 1.3
shoot "$dev/decorations.png" --start decorations --autoplay --at 1.9
