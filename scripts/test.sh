#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (FUZZ_SECONDS each, default 60; 0
# skips fuzzing) and one search under valgrind, then builds everything under
# AddressSanitizer and UndefinedBehaviorSanitizer with warnings as errors and
# runs every test. Before that it builds the Debian package and inspects it.
# Socket tests run in private network namespaces and need root; without it
# they are reported as skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${FUZZ_SECONDS:-60}" != 0 ]; then
  FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
fi

# One search under valgrind's memcheck, in a plain build of its own (77: no
# namespace could be made, a skip like that of the other socket tests).
bash scripts/valgrind-search.sh || [ $? = 77 ]

# The Debian package, from the release build: its files, its dependencies,
# its manual pages rendered (scripts/check-package.sh).
bash scripts/package.sh

cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev
