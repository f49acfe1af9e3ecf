#!/usr/bin/env bash
# Writes docs/screenshots/NAME.png for every scene in assets/scenes/ at a telling moment, with
# `lawnpatch --screenshot` (simulated time, SDL's offscreen driver: no display needed, the same
# pixels every run). Scenes without a moment of their own below are shown 3 seconds in, with the
# simulated child playing. Also a shot of an interstitial advert covering the game, level 4's
# planting after its storm, level 5's seeding and watering beside its digging, level 6's picking
# phase, the basket being loaded onto the truck in the final level, and the grown-ups' gate the
# simulated child meets when it presses Rate on the menu, and a few scenes on a 4:3 tablet and a
# 19.5:9 phone.
#   tools/make-screenshots.sh [BUILD_DIR]      (default: build; the lawnpatch program must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/apps/lawnpatch/lawnpatch"
[ -x "$game" ] || { echo "make-screenshots: no $game (build it first: tools/build.sh $build)" >&2; exit 1; }
out=docs/screenshots
mkdir -p "$out"

# name: the lawnpatch arguments that show it best. Level 1's end is played by a script
# (tools/screenshots/) that loads the trolley and then waits, so the trolley is seen gone; the
# simulated child would press Next while it is still driving off.
declare -A moment=(
  [sandbox]="--start sandbox --at 1.3"
  [decorations]="--start decorations --autoplay --at 1.9"
  [boot]="--start boot --at 1.5"
  [loading]="--start boot --autoplay --at 10"
  [loading_first]="--start boot --at 5"
  [menu]="--start boot --at 9.5"
  [level1]="--start level1 --autoplay --at 1.95"
  [level2]="--start level2 --autoplay --at 6"
  [level3]="--start level3 --autoplay --at 8"
  [level4]="--start level4 --autoplay --at 6.1"
  [level4_planting]="--start level4 --autoplay --at 33.2"
  [level1_end]="--start level1 --script tools/screenshots/level1_end.jsonl --at 9.5"
  [level3_next]="--start level3 --autoplay --at 36.2"
  [level3_end]="--start level3 --autoplay --at 47.7"
  [level5]="--start level5 --autoplay --at 17.7"
  [level5_seeding]="--start level5 --autoplay --at 69.75"
  [level5_watering]="--start level5 --autoplay --at 107.8"
  [level6]="--start level6 --autoplay --at 3.3"
  [level6_picking]="--start level6 --autoplay --at 17.3"
  [final]="--start final --autoplay --at 17"
  [final_basket]="--start final --autoplay --at 8.22"
  [interstitial]="--start boot --autoplay --at 22.3"
  [gate]="--start boot --autoplay --at 7.3"
  # Screens of other shapes: a 4:3 tablet and a 19.5:9 phone show more of the backdrop around the
  # same view, and the loading screen on the tablet puts its view above the medium rectangle.
  [level1_tablet]="--start level1 --autoplay --at 1.95 --width 1024 --height 768"
  [level1_phone]="--start level1 --autoplay --at 1.95 --width 2340 --height 1080"
  [level3_phone]="--start level3 --autoplay --at 8 --width 2340 --height 1080"
  [level4_tablet]="--start level4 --autoplay --at 6.1 --width 1024 --height 768"
  [loading_tablet]="--start boot --autoplay --at 10 --width 1024 --height 768"
)

shots=()
for f in assets/scenes/*.json; do shots+=("$(basename "$f" .json)"); done
shots+=(interstitial loading_first level1_end level3_next level3_end level4_planting level5_seeding level5_watering level6_picking final_basket gate
  level1_tablet level1_phone level3_phone level4_tablet loading_tablet)
for name in "${shots[@]}"; do
  args=${moment[$name]:-"--start $name --autoplay --at 3"}
  # shellcheck disable=SC2086
  if "$game" $args --screenshot "$out/$name.png" 2>"$out/.$name.log"; then
    echo "make-screenshots: $out/$name.png ($args)"
  else
    echo "make-screenshots: $name failed:" >&2
    cat "$out/.$name.log" >&2
  fi
  rm -f "$out/.$name.log"
done
