#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS (default 60). Fails on any
# crash, sanitizer report, leak, or input slower than 1 second: usage fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
harnesses=(fuzz_reader fuzz_frame fuzz_fit)

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASEVIEW_FUZZ=ON >/dev/null
cmake --build "$build" --target "${harnesses[@]}"

# Inputs that once crashed or hung are replayed as seeds too (and by the render tests).
seeds=(fuzz/seeds tests/render/regressions)
for harness in "${harnesses[@]}"; do
  corpus=fuzz/corpus-work/$harness
  artifacts=$build/fuzz/artifacts/$harness
  mkdir -p "$corpus" "$artifacts"
  echo "== $harness for ${seconds}s"
  ASEVIEW_HEADLESS=1 "$build/fuzz/$harness" -max_total_time="$seconds" -timeout=1 \
    -rss_limit_mb=2048 -dict=fuzz/ase.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" "${seeds[@]}"
done
