#!/usr/bin/env bash
# The game under load, faults and bad input, with one table of figures at the end:
#
#   monkey      seeded random pointer input (lawnpatch-sim --monkey) over every scene, random frame
#               lengths, advert modes online and offline, under AddressSanitizer and
#               UndefinedBehaviorSanitizer, until 30 million pointer events have been given; every
#               advert mode meets every scene; then runs where the monkey plays the first seconds
#               of every scene and the simulated child the rest, reaching levels 5, 6 and final
#   matrix      the whole game played by the simulated child in every advert mode (fill, nofill,
#               error, throw) online and offline, adverts removed or not, under ASan and TSan
#   hostile     scene files that are no scenes (FIFO, 1 GiB, a folder, a NUL, missing) and a lost trace;
#               the desktop program drawing the largest lightning a scene may hold; an hour's log size
#   fuzzers     the scene loader's and the script reader's fuzzers on all cores, 100M executions each
#   soak        500 whole games one after another in one process (Release), resident memory
#               after the first and after the last
#   desktop     a whole desktop autoplay under Xvfb, AddressSanitizer with leak checking
#   hostile     the promotion tiles against a hostile server on this machine (bench/HostilePromo:
#               endless and dripping bodies, picture bombs, redirects elsewhere, links in
#               disguise), with the game's own limits: a table of its own, every case bounded in
#               CPU a request, resident set and frame gaps (100 ms at most), nothing opened that
#               should not be
#
# Every row must show 0 crashes, 0 sanitizer reports, 0 hangs and 0 faults of the game (by exit
# status and by error lines in the trace), and the
# soak less than 1 MB of growth; the exit status is 1 otherwise.
#
#   tools/reliability.sh           the full run (an hour or so on a 16-core machine)
#   tools/reliability.sh --short   what CI runs: a few thousand events, one matrix row per mode
#                                  (ASan), 20 games; CI runs every fuzzer for a minute itself
#                                  (tools/fuzz.sh), and there is no desktop run
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
short=0
[ "${1:-}" = "--short" ] && short=1
jobs=$(nproc)
out=${LP_RELIABILITY_DIR:-build-reliability}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
table=$out/table.txt
failed=0

if [ $short = 1 ]; then
  monkeyEvents=4000 monkeySeconds=60 perScene=1 games=20
else
  # Ten times the first round's figures: 30M monkey events, and at least 100M executions of each
  # fuzzer, its time worked out from what one core does (about 2,000 scene files and 15,000
  # scripts a second, measured) with a fifth more to spare.
  fuzzExecs=100000000
  monkeyEvents=30000000 monkeySeconds=600 perScene=$((jobs * 2)) fuzzWorkers=$jobs
  fuzzSeconds=$((fuzzExecs * 6 / 5 / (2000 * jobs))) scriptFuzzSeconds=$((fuzzExecs * 6 / 5 / (15000 * jobs)))
  games=500
fi

say() { echo "reliability: $*" >&2; }
# 1234567 -> 1,234,567
grouped() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
row() { printf '| %-44s | %8s | %-78s | %7s | %9s | %5s | %6s |\n' "$@" >>"$table"; }
# Crashes, sanitizer reports and hangs of one run, from its exit status and standard error.
#   classify STATUS STDERR -> "crash report hang fault" (each 0 or 1)
classify() {
  local status=$1 err=$2 crash=0 report=0 hang=0 fault=0
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$err" 2>/dev/null; then
    report=1
  elif [ "$status" = 124 ]; then
    hang=1
  elif [ "$status" -ge 128 ] || [ "$status" = 86 ]; then
    crash=1
  elif [ "$status" = 1 ]; then
    fault=1
  elif [ "$status" != 0 ]; then
    crash=1
  fi
  echo "$crash $report $hang $fault"
}
export -f classify
# Error lines of the game in a trace: the exit status says them too, but a row checks both. The
# simulated ad networks' failed loads are theirs, not the game's.
traceFaults() {  # TRACE -> 0 or 1
  if grep '"level":"error"' "$1" 2>/dev/null | grep -vq 'failed to load an ad with error'; then echo 1; else echo 0; fi
}
export -f traceFaults

# ---------------------------------------------------------------- builds
say "building (Release, ASan+UBSan$([ $short = 0 ] && echo ', TSan, fuzzers'))"
tools/build.sh build >"$out/build.log" 2>&1 || { say "the Release build failed"; exit 1; }
tools/build.sh build-asan -DLP_SANITIZE=ON -DLP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >"$out/build-asan.log" 2>&1 ||
  { say "the ASan build failed"; exit 1; }
if [ $short = 0 ]; then
  cmake -S . -B build-tsan -G Ninja -DLP_TSAN=ON -DLP_SDL=OFF -DLP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
    ninja -C build-tsan lawnpatch-sim >"$out/build-tsan.log" 2>&1 || { say "the TSan build failed"; exit 1; }
fi
if [ $short = 0 ]; then
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLP_FUZZ=ON -DLP_SDL=OFF -DLP_TESTS=OFF -DLP_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=address,fuzzer-no-link" >/dev/null &&
    ninja -C build-fuzz scene_fuzz script_fuzz >"$out/build-fuzz.log" 2>&1 || { say "the fuzzer build failed"; exit 1; }
fi

export ASAN_OPTIONS=detect_leaks=1:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:exitcode=86

printf '| %-44s | %8s | %-78s | %7s | %9s | %5s | %6s |\n' part runs figures crashes "san. rep." hangs faults >"$table"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..10})" \
  "$(printf -- '-%.0s' {1..80})" "$(printf -- '-%.0s' {1..9})" "$(printf -- '-%.0s' {1..11})" \
  "$(printf -- '-%.0s' {1..7})" "$(printf -- '-%.0s' {1..8})" >>"$table"

# ---------------------------------------------------------------- desktop (in the background)
desktop=""
if [ $short = 0 ] && command -v xvfb-run >/dev/null; then
  say "desktop autoplay under Xvfb with AddressSanitizer and leak checking, in the background"
  (
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tools/lsan.supp SDL_AUDIODRIVER=dummy \
      timeout 3600 xvfb-run -a -s "-screen 0 1280x720x24" build-asan/apps/lawnpatch/lawnpatch --autoplay --mute \
      >"$out/desktop.out" 2>"$out/desktop.err"
    echo $? >"$out/desktop.status"
  ) &
  desktop=$!
fi

# ---------------------------------------------------------------- monkey
say "monkey under ASan+UBSan until $monkeyEvents pointer events"
scenes=$(ls assets/scenes/*.json | xargs -n1 basename | sed 's/\.json$//')
modes=(fill nofill error throw)
monkeyRun() {  # seed scene mode offline -> "events crash report hang fault"
  local seed=$1 scene=$2 mode=$3 offline=$4 dir=$5
  local base=$dir/monkey-$scene-$seed
  local args=(--start "$scene" --monkey "$seed" --seed "$seed" --seconds "$MONKEY_SECONDS" --ads "$mode" --trace "$base.jsonl")
  [ "$offline" = 1 ] && args+=(--offline)
  timeout 600 build-asan/apps/lawnpatch-sim "${args[@]}" >/dev/null 2>"$base.err"
  local status=$?
  local events
  events=$(tail -n 1 "$base.jsonl" 2>/dev/null | sed -n 's/.*"monkeyEvents":\([0-9]*\).*/\1/p')
  local c r h f
  read -r c r h f < <(classify $status "$base.err")
  [ "$(traceFaults "$base.jsonl")" = 1 ] && f=1
  echo "${events:-0} $c $r $h $f $scene $seed $mode"
  # Keep only what says something went wrong.
  [ "$status" = 0 ] && [ "$f" = 0 ] && rm -f "$base.jsonl" "$base.err"
}
export -f monkeyRun
export MONKEY_SECONDS=$monkeySeconds
total=0 seed=1 runs=0 round=0
: >"$out/monkey.txt"
while [ "$total" -lt "$monkeyEvents" ]; do
  batch=$out/monkey-batch.txt
  : >"$batch.in"
  # The advert mode turns with the scene and the round, so that every mode meets every scene
  # (the seed alone would give each scene one mode when the scenes are a multiple of four).
  for i in $(seq 1 "$perScene"); do
    k=0
    for scene in $scenes; do
      echo "$seed $scene ${modes[$(((round + k) % 4))]} $(((round / 4) % 2)) $out" >>"$batch.in"
      seed=$((seed + 1)) k=$((k + 1))
    done
    round=$((round + 1))
  done
  xargs -P "$jobs" -L 1 bash -c 'monkeyRun "$@"' _ <"$batch.in" >"$batch"
  cat "$batch" >>"$out/monkey.txt"
  total=$(awk '{s += $1} END {print s + 0}' "$out/monkey.txt")
  runs=$(wc -l <"$out/monkey.txt")
  say "  $total events in $runs runs"
  [ $short = 1 ] && break
done
read -r mc mr mh mf < <(awk '{c += $2; r += $3; h += $4; f += $5} END {print c + 0, r + 0, h + 0, f + 0}' "$out/monkey.txt")
row "monkey, ASan+UBSan, $(echo $scenes | wc -w) scenes" "$runs" "$(grouped "$total") pointer events and back keys" "$mc" "$mr" "$mh" "$mf"
[ $((mc + mr + mh + mf)) = 0 ] && [ "$total" -ge "$monkeyEvents" ] || failed=1

# ---------------------------------------------------------------- monkey in play
# The monkey alone seldom gets past level 4, so levels 5, 6 and final would meet it only as start
# scenes: here it plays the first seconds of every scene and the simulated child the rest, so the
# run goes through the whole game and the monkey meets each later scene in play.
monkeyInPlayRun() {  # seed mode dir -> "crash report hang fault level5 level6 final"
  local seed=$1 mode=$2 dir=$3 base=$3/turns-$1
  timeout 1200 build-asan/apps/lawnpatch-sim --autoplay --monkey "$seed" --monkey-turn 20 --seed "$seed" \
    --seconds 1500 --ads "$mode" --trace "$base.jsonl" >/dev/null 2>"$base.err"
  local status=$? c r h f
  read -r c r h f < <(classify $status "$base.err")
  [ "$(traceFaults "$base.jsonl")" = 1 ] && f=1
  local reached=""
  for scene in level5 level6 final; do
    grep -q "\"ev\":\"scene\",\"index\":[0-9]*,\"name\":\"$scene\"" "$base.jsonl" && reached+=" 1" || reached+=" 0"
  done
  echo "$c $r $h $f$reached $seed $mode"
  [ "$status" = 0 ] && [ "$f" = 0 ] && rm -f "$base.jsonl" "$base.err"
}
export -f monkeyInPlayRun
monkeyInPlay() {
  local runs=$1 list=$out/turns.in i
  : >"$list"
  # From seed 1005: the short run's two both play through (1003 and 1004 find the quit prompt's
  # Yes on the menu in their first turn, and the run ends there).
  for i in $(seq 1 "$runs"); do echo "$((1004 + i)) ${modes[$((i % 4))]} $out" >>"$list"; done
  xargs -P "$jobs" -L 1 bash -c 'monkeyInPlayRun "$@"' _ <"$list" >"$out/turns.txt"
  local c r h f l5 l6 fin
  read -r c r h f l5 l6 fin < <(awk '{c += $1; r += $2; h += $3; f += $4; a += $5; b += $6; e += $7}
    END {print c + 0, r + 0, h + 0, f + 0, a + 0, b + 0, e + 0}' "$out/turns.txt")
  row "monkey in turns with the child, ASan+UBSan" "$runs" "reached in play: level5 in $l5, level6 in $l6, final in $fin" "$c" "$r" "$h" "$f"
  [ $((c + r + h + f)) = 0 ] && [ "$l5" -gt 0 ] && [ "$l6" -gt 0 ] && [ "$fin" -gt 0 ] || failed=1
}
say "monkey in turns with the simulated child"
monkeyInPlay $([ $short = 1 ] && echo 2 || echo $((jobs * 2)))

# ---------------------------------------------------------------- advert matrix
matrixRun() {  # sim mode offline removed tag -> "finished crash report hang fault"
  local sim=$1 mode=$2 offline=$3 removed=$4 dir=$5
  local base=$dir/matrix-$(basename "$(dirname "$(dirname "$sim")")")-$mode-$offline-$removed
  local args=(--autoplay --seconds 3000 --ads "$mode" --setting "lawnpatch.removeAds=$removed" --trace "$base.jsonl")
  [ "$offline" = 1 ] && args+=(--offline)
  timeout 1800 "$sim" "${args[@]}" >/dev/null 2>"$base.err"
  local status=$?
  local finished=0
  tail -n 1 "$base.jsonl" 2>/dev/null | grep -q '"autoplay":"finished"' && finished=1
  local c r h f
  read -r c r h f < <(classify $status "$base.err")
  [ "$(traceFaults "$base.jsonl")" = 1 ] && f=1
  # A removed row must really play without adverts: no advert is shown in it.
  [ "$removed" = 1 ] && grep -q '"ev":"ads"' "$base.jsonl" 2>/dev/null && f=1
  echo "$finished $c $r $h $f $mode offline=$offline removed=$removed"
  [ "$status" = 0 ] && [ $finished = 1 ] && [ "$f" = 0 ] && rm -f "$base.jsonl" "$base.err"
}
export -f matrixRun
matrix() {  # build label
  local sim=$1/apps/lawnpatch-sim label=$2 list=$out/matrix-$2.in
  : >"$list"
  for mode in "${modes[@]}"; do
    if [ $short = 1 ]; then
      echo "$sim $mode 0 $((${#mode} % 2)) $out" >>"$list"  # fill and nofill kept, error and throw removed
    else
      for offline in 0 1; do for removed in 0 1; do echo "$sim $mode $offline $removed $out" >>"$list"; done; done
    fi
  done
  xargs -P "$jobs" -L 1 bash -c 'matrixRun "$@"' _ <"$list" >"$out/matrix-$label.txt"
  local n done c r h f
  n=$(wc -l <"$out/matrix-$label.txt")
  read -r done c r h f < <(awk '{d += $1; c += $2; r += $3; h += $4; f += $5} END {print d + 0, c + 0, r + 0, h + 0, f + 0}' "$out/matrix-$label.txt")
  row "advert matrix, $label" "$n" "$n rows (modes x online/offline x removed), $done played to the end" "$c" "$r" "$h" "$f"
  [ $((c + r + h + f)) = 0 ] && [ "$done" = "$n" ] || failed=1
}
say "advert matrix"
matrix build-asan "ASan+UBSan"
[ $short = 0 ] && matrix build-tsan "TSan"

# ---------------------------------------------------------------- hostile files
# A scene file that is no scene: each must be refused at once (exit 1 with one error line), never
# freeze or fill the memory. Each variant is level2 in a private copy of the assets.
hostileFiles() {
  local dir=$out/hostile-files n=0 bad=0 hangs=0 variant
  for variant in fifo huge directory nul missing; do
    rm -rf "$dir" && mkdir -p "$dir" && cp -r assets "$dir/assets"
    local scene=$dir/assets/scenes/level2.json
    rm -f "$scene"
    case $variant in
      fifo) mkfifo "$scene" ;;
      huge) truncate -s 1G "$scene" ;;
      directory) mkdir "$scene" ;;
      nul) printf '{"objects": []}\0{}' >"$scene" ;;
      missing) ;;
    esac
    local start=level2
    [ $variant = missing ] && start=boot
    timeout 20 build/apps/lawnpatch-sim --assets "$dir/assets" --start $start --seconds 2 \
      --trace "$out/hostile-$variant.jsonl" >/dev/null 2>"$out/hostile-$variant.err"
    local status=$? errors
    errors=$(grep '"level":"error"' "$out/hostile-$variant.jsonl" | grep -vc 'failed to load an ad with error')
    n=$((n + 1))
    [ $status = 124 ] && hangs=$((hangs + 1))
    { [ $status != 1 ] || [ "$errors" != 1 ]; } && [ $status != 124 ] && bad=$((bad + 1)) && say "  hostile $variant: exit $status, $errors error lines"
  done
  # The trace itself on a full disk: exit 1 and a line.
  build/apps/lawnpatch-sim --seconds 2 --trace /dev/full >/dev/null 2>"$out/hostile-trace.err"
  local status=$?
  n=$((n + 1))
  { [ $status != 1 ] || ! grep -q 'could not be written' "$out/hostile-trace.err"; } && bad=$((bad + 1)) && say "  lost trace: exit $status"
  rm -rf "$dir"
  row "hostile scene files, a lost trace" "$n" "FIFO, 1 GiB, folder, NUL, missing, /dev/full: each exit 1 at once, one line" 0 0 "$hangs" "$bad"
  [ $((bad + hangs)) = 0 ] || failed=1
}
say "hostile files"
hostileFiles

# ---------------------------------------------------------------- hostile drawing
# Scene variants that load, at the loader's bounds, drawn by the desktop program (--screenshot,
# Release): a lightning emitter of the largest size and rate under the largest scale, and one under
# a chain of such scales. Each must draw in bounded memory; the address space is capped so that a
# regression fails the row instead of taking the machine.
hostileDrawing() {
  local dir=$out/hostile-drawing n=0 bad=0 worst=0 variant at
  [ -x build/apps/lawnpatch/lawnpatch ] || return 0
  for variant in scaled chain; do
    rm -rf "$dir" && mkdir -p "$dir" && cp -r assets "$dir/assets"
    python3 - "$dir/assets/scenes/level4.json" "$variant" <<'PY'
import json, sys
path, variant = sys.argv[1], sys.argv[2]
scene = json.load(open(path))
for o in scene["objects"]:
    p = o.get("particles")
    if p and p.get("effect") == "lightning":
        p.update(size=100, rate=10000, lifetime=60)
        o["scale"] = [1000, 1000, 1]
        if variant == "chain":
            o["parent"] = "holder2"
            scene["objects"] += [{"name": "holder1", "scale": [1000, 1000, 1]},
                                 {"name": "holder2", "parent": "holder1", "scale": [1000, 1000, 1]}]
        break
json.dump(scene, open(path, "w"))
PY
    for at in 1 3 6; do
      n=$((n + 1))
      (ulimit -v 4000000; /usr/bin/time -f '%M' -o "$out/draw-$variant-$at.rss" timeout 120 build/apps/lawnpatch/lawnpatch \
        --assets "$dir/assets" --start level4 --screenshot "$out/draw-$variant-$at.png" --at $at \
        >/dev/null 2>"$out/draw-$variant-$at.err")
      local status=$? kb
      kb=$(tail -n 1 "$out/draw-$variant-$at.rss" 2>/dev/null | grep -E '^[0-9]+$')
      [ "${kb:-0}" -gt "$worst" ] && worst=$kb
      { [ $status != 0 ] || [ "${kb:-999999999}" -gt 1048576 ]; } && bad=$((bad + 1)) && say "  drawing $variant at $at s: exit $status, ${kb:-?} KB"
    done
  done
  rm -rf "$dir"
  row "hostile drawing, desktop screenshots" "$n" "lightning 100 x scale 1000 (and x 1e6 more by parents); max RSS $((worst / 1024)) MB" 0 0 0 "$bad"
  [ $bad = 0 ] || failed=1
}
say "hostile drawing"
hostileDrawing

# ---------------------------------------------------------------- desktop files and signals
# A screenshot whose write fails halfway (a file size limit, as a full disk would) leaves the old
# file whole and no temporary one; --screenshot stops on SIGTERM and SIGINT like any run, and a
# fault the game logs makes its exit status 1.
desktopFiles() {
  local dir=$out/desktop-files n=0 bad=0 sig
  [ -x build/apps/lawnpatch/lawnpatch ] || return 0
  rm -rf "$dir" && mkdir -p "$dir"
  echo "the good old picture" >"$dir/shot.png"
  (ulimit -f 20; trap '' XFSZ; build/apps/lawnpatch/lawnpatch --screenshot "$dir/shot.png" --at 1 >/dev/null 2>"$dir/write.err")
  local status=$?
  n=$((n + 1))
  { [ $status != 2 ] || [ "$(cat "$dir/shot.png")" != "the good old picture" ] || [ "$(ls "$dir" | wc -l)" != 2 ]; } &&
    bad=$((bad + 1)) && say "  failed screenshot write: exit $status, $(ls "$dir" | tr '\n' ' ')"
  for sig in TERM INT; do
    # A job in the background starts with SIGINT ignored; the game gets it as a terminal would give it.
    python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
      build/apps/lawnpatch/lawnpatch --screenshot "$dir/$sig.png" --at 1000000000 >/dev/null 2>"$dir/$sig.err" &
    local pid=$!
    sleep 1
    kill -$sig $pid
    local waited=0
    while kill -0 $pid 2>/dev/null && [ $waited -lt 20 ]; do sleep 0.5; waited=$((waited + 1)); done
    kill -0 $pid 2>/dev/null && { kill -KILL $pid; bad=$((bad + 1)); say "  --screenshot ran on after SIG$sig"; }
    wait $pid
    status=$?
    n=$((n + 1))
    { [ $status != 1 ] || ! grep -q 'no screenshot written' "$dir/$sig.err" || [ -e "$dir/$sig.png" ]; } &&
      bad=$((bad + 1)) && say "  --screenshot on SIG$sig: exit $status"
  done
  # A fault the game logs on the way to the moment (a level whose tray has lost its parent) is
  # exit 1 with its line, and the picture is written all the same.
  cp -r assets "$dir/assets"
  python3 - "$dir/assets/scenes/level1.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    if o.get("name") == "tray_back":
        o.pop("parent", None)
json.dump(scene, open(sys.argv[1], "w"))
PY
  SDL_AUDIODRIVER=dummy timeout 120 build/apps/lawnpatch/lawnpatch --assets "$dir/assets" --start level1 \
    --screenshot "$dir/fault.png" --at 3 >/dev/null 2>"$dir/fault.err"
  status=$?
  n=$((n + 1))
  { [ $status != 1 ] || ! grep -q 'error: Scene1' "$dir/fault.err" || [ ! -s "$dir/fault.png" ]; } &&
    bad=$((bad + 1)) && say "  --screenshot past a logged fault: exit $status"
  rm -rf "$dir"
  row "desktop files and signals" "$n" "a failed screenshot write keeps the old file; SIGTERM, SIGINT stop; a fault is exit 1" 0 0 0 "$bad"
  [ $bad = 0 ] || failed=1
}
say "desktop files and signals"
desktopFiles

# ---------------------------------------------------------------- one-hour session
# How much a long session writes: an hour of the monkey (in turns with the child, and alone)
# gives its trace size and log lines; the log must stay far below a megabyte a minute.
hourLog() {
  local seed n=0 bytes=0 lines=0 bad=0
  for seed in 2 1005; do
    local args=(--monkey $seed --seed $seed --seconds 3600 --trace "$out/hour-$seed.jsonl")
    [ $seed = 1005 ] && args+=(--autoplay --monkey-turn 20)
    timeout 1200 build/apps/lawnpatch-sim "${args[@]}" >/dev/null 2>"$out/hour-$seed.err"
    local status=$? b l
    b=$(stat -c %s "$out/hour-$seed.jsonl") l=$(grep -c '"ev":"log"' "$out/hour-$seed.jsonl")
    [ "$b" -gt "$bytes" ] && bytes=$b
    [ "$l" -gt "$lines" ] && lines=$l
    { [ $status -gt 1 ] || [ "$b" -gt $((60 << 20)) ]; } && bad=$((bad + 1))
    n=$((n + 1))
    rm -f "$out/hour-$seed.jsonl"
  done
  row "one-hour session, trace and log" "$n" "at most $(grouped "$bytes") bytes of trace, $lines log lines" 0 0 0 "$bad"
  [ $bad = 0 ] || failed=1
}
say "one-hour session"
hourLog

# ---------------------------------------------------------------- fuzzers
fuzz() {  # target corpus-source seconds label
  local target=$1 source=$2 seconds=$3 label=$4 corpus=$out/corpus-$1
  mkdir -p "$corpus"
  cp $source "$corpus"/
  local flags=(-max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=30 -print_final_stats=1
               -artifact_prefix="$out/$target-")
  [ "$fuzzWorkers" -gt 1 ] && flags+=(-fork="$fuzzWorkers")
  (cd "$out" && "$root/build-fuzz/tests/fuzz/$target" "${flags[@]}" "$corpus" >"$target.log" 2>&1)
  local status=$?
  local execs crashes=0 hangs=0 reports=0
  if [ "$fuzzWorkers" -gt 1 ]; then
    execs=$(grep -oE '^#[0-9]+:' "$out/$target.log" | tail -n 1 | tr -d '#:')
  else
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log")
  fi
  ls "$out/$target-"crash-* >/dev/null 2>&1 && crashes=$(ls "$out/$target-"crash-* | wc -l)
  ls "$out/$target-"timeout-* >/dev/null 2>&1 && hangs=$(ls "$out/$target-"timeout-* | wc -l)
  grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out/$target.log" && reports=1
  [ "$status" != 0 ] && [ "$crashes" = 0 ] && [ "$hangs" = 0 ] && [ "$reports" = 0 ] && crashes=1
  row "$label, $fuzzWorkers cores, $seconds s" 1 "$(grouped "${execs:-0}") executions" "$crashes" "$reports" "$hangs" 0
  [ $((crashes + hangs + reports)) = 0 ] && [ "${execs:-0}" -ge "$fuzzExecs" ] || failed=1
}
if [ $short = 0 ]; then
  say "scene loader fuzzer, $fuzzSeconds s on $fuzzWorkers cores"
  fuzz scene_fuzz "assets/scenes/*.json" "$fuzzSeconds" "scene loader fuzzer"
  say "script reader fuzzer, $scriptFuzzSeconds s on $fuzzWorkers cores"
  fuzz script_fuzz "tests/fuzz/scripts/*" "$scriptFuzzSeconds" "script reader fuzzer"
fi

# ---------------------------------------------------------------- soak
say "soak: $games whole games in one process"
timeout 7200 build/apps/lawnpatch-sim --autoplay --seconds 3000 --repeat "$games" --trace "$out/soak.jsonl" \
  >/dev/null 2>"$out/soak.err"
status=$?
read -r sc sr sh sf < <(classify $status "$out/soak.err")
[ "$(traceFaults "$out/soak.jsonl")" = 1 ] && sf=1
finished=$(grep -c '"ev":"end".*"autoplay":"finished"' "$out/soak.jsonl")
line=$(grep 'runs in one process' "$out/soak.err")
after=$(echo "$line" | sed -n 's/.*, \([0-9.]*\) MB after it,.*/\1/p')
last=$(echo "$line" | sed -n 's/.*, \([0-9.]*\) MB after the last.*/\1/p')
growth=$(awk -v a="${after:-0}" -v b="${last:-0}" 'BEGIN {printf "%+.2f", b - a}')
row "soak, Release, one process" "$games" "$finished games to the end; RSS ${after:-?} MB after the first, ${last:-?} MB after the last ($growth MB)" "$sc" "$sr" "$sh" "$sf"
rm -f "$out/soak.jsonl"
awk -v g="$growth" 'BEGIN {exit !(g < 1)}' && [ "$finished" = "$games" ] && [ $((sc + sr + sh + sf)) = 0 ] || failed=1

# ---------------------------------------------------------------- hostile promotion server
# Its own table (hostile.txt), printed with the main one; one row of the main table sums it up.
hostileServer() {
  local program=build/bench/hostile-promo hostile=$out/hostile.txt
  if [ ! -x "$program" ]; then
    say "no $program (cpp-httplib or OpenSSL missing?): the hostile-server table is not made"
    row "hostile promotion server, Release" 0 "not built" 0 0 0 1
    failed=1
    return
  fi
  say "the promotion tiles against a hostile server"
  timeout 600 "$program" >"$hostile" 2>"$out/hostile.err"
  local status=$?
  read -r hc hr hh hf < <(classify $status "$out/hostile.err")
  # Columns: case | answer | CPU/req | RSS | peak | frame gap | opened | log line |
  local cases cpu peak gap unbounded
  cases=$(awk 'NR > 2 && /^\| /' "$hostile" | wc -l)
  cpu=$(awk -F'|' 'NR > 2 && $4 ~ /ms/ {v = $4 + 0; if (v > m) m = v} END {print m + 0}' "$hostile")
  peak=$(awk -F'|' 'NR > 2 && $6 ~ /MB/ {v = $6 + 0; if (v > m) m = v} END {print m + 0}' "$hostile")
  gap=$(awk -F'|' 'NR > 2 && $7 ~ /ms/ {v = $7 + 0; if (v > m) m = v} END {print m + 0}' "$hostile")
  unbounded=$(grep -c 'not bounded' "$hostile")
  row "hostile promotion server, Release" "$cases" \
    "$unbounded unbounded; CPU <= $cpu ms a request, peak RSS $peak MB, frame gap <= $gap ms" "$hc" "$hr" "$hh" "$hf"
  [ "$status" = 0 ] && [ "$unbounded" = 0 ] || failed=1
}
hostileServer

# ---------------------------------------------------------------- desktop
if [ -n "$desktop" ]; then
  say "waiting for the desktop run"
  wait "$desktop"
  status=$(cat "$out/desktop.status")
  read -r dc dr dh df < <(classify "$status" "$out/desktop.err")
  grep '^lawnpatch: error: ' "$out/desktop.err" | grep -vq 'failed to load an ad with error' && df=1
  end=$(grep -E 'the run ends here' "$out/desktop.err" | tail -n 1 | sed 's/^lawnpatch: //')
  row "desktop autoplay, Xvfb, ASan with leak checks" 1 "exit $status; ${end:-no closing line}" "$dc" "$dr" "$dh" "$df"
  [ "$status" = 0 ] || failed=1
fi

echo
cat "$table"
echo
[ -f "$out/hostile.txt" ] && { echo "hostile promotion server:"; cat "$out/hostile.txt"; echo; }
[ $failed = 0 ] && echo "reliability: all clear (details in $out/)" || echo "reliability: FAILED (details in $out/)"
exit $failed
