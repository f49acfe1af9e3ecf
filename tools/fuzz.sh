#!/usr/bin/env bash
# Builds the scene loader's fuzzer with clang (AddressSanitizer, libFuzzer) and runs it for $1
# seconds (default 60), starting from the game's own scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLP_FUZZ=ON -DLP_SDL=OFF -DLP_TESTS=OFF -DLP_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=address,fuzzer-no-link" >/dev/null
ninja -C build-fuzz scene_fuzz
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp assets/scenes/*.json "$corpus"/
build-fuzz/tests/fuzz/scene_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
