#!/usr/bin/env bash
# Builds the fuzzers with clang (AddressSanitizer, libFuzzer) and runs each for $1 seconds
# (default 60), side by side: the scene loader from the game's own scenes, the script reader from
# a few scripts, the picture decoder from a few small PNGs and JPEGs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLP_FUZZ=ON -DLP_SDL=OFF -DLP_TESTS=OFF -DLP_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=address,fuzzer-no-link" >/dev/null
ninja -C build-fuzz scene_fuzz script_fuzz picture_fuzz
mkdir -p build-fuzz/corpus build-fuzz/script-corpus build-fuzz/picture-corpus
cp assets/scenes/*.json build-fuzz/corpus/
cp tests/fuzz/scripts/* build-fuzz/script-corpus/
cp tests/fuzz/pictures/* build-fuzz/picture-corpus/
build-fuzz/tests/fuzz/scene_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -print_final_stats=1 build-fuzz/corpus >build-fuzz/scene_fuzz.log 2>&1 &
scene=$!
build-fuzz/tests/fuzz/script_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -print_final_stats=1 build-fuzz/script-corpus >build-fuzz/script_fuzz.log 2>&1 &
script=$!
# The decoders' libraries are not instrumented and keep their own arenas; millions of runs grow the
# process well past its live heap (24 MB live at 2.4 GB resident once), so this one gets more room
# and a smaller quarantine. A real leak still shows as live heap in the report.
ASAN_OPTIONS=quarantine_size_mb=32 build-fuzz/tests/fuzz/picture_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=6144 \
  -print_final_stats=1 build-fuzz/picture-corpus >build-fuzz/picture_fuzz.log 2>&1 &
picture=$!
status=0
wait $scene || status=1
wait $script || status=1
wait $picture || status=1
for f in scene_fuzz script_fuzz picture_fuzz; do
  echo "== $f"
  tail -n 12 build-fuzz/$f.log
done
exit $status
