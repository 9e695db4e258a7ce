#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer with
# warnings as errors, runs every test, then runs each fuzz target for a bounded
# time (FUZZ_SECONDS each, default 60; 0 skips fuzzing). Socket tests run in
# private network namespaces and need root; without it they are reported as
# skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev

if [ "${FUZZ_SECONDS:-60}" != 0 ]; then
  FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
fi
