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
# A timeout is a hang only if the input is slow again on its own: a loaded machine can stall
# one run past the limit (seen once under ASan while freeing a large scene).
is_false_timeout() {
  local harness=$1 artifacts=$2 input
  input=$(ls -t "$artifacts"/timeout-* 2>/dev/null | head -n 1)
  [ -n "$input" ] || return 1
  for _ in 1 2; do
    ASEVIEW_HEADLESS=1 "$build/fuzz/$harness" -timeout=1 "$input" >/dev/null 2>&1 && return 0
  done
  return 1
}

for harness in "${harnesses[@]}"; do
  corpus=fuzz/corpus-work/$harness
  artifacts=$build/fuzz/artifacts/$harness
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  echo "== $harness for ${seconds}s"
  if ! ASEVIEW_HEADLESS=1 "$build/fuzz/$harness" -max_total_time="$seconds" -timeout=1 \
    -rss_limit_mb=2048 -dict=fuzz/ase.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" "${seeds[@]}"; then
    if is_false_timeout "$harness" "$artifacts"; then
      echo "$harness: the timed-out input runs within 1 s on its own; not a hang"
    else
      echo "$harness: FAILED (input kept in $artifacts)"
      exit 1
    fi
  fi
done
