#!/usr/bin/env bash
# Runs one search of `fernwick` against `fernwick-devsim` under valgrind's
# memcheck (--leak-check=full), inside a private network namespace: it fails
# on any memory error or leak. Valgrind cannot run sanitized programs, so this
# builds its own plain Release build with debug information in build/valgrind
# (no Qt, no tests). About 10 s after the build; needs root for the namespace
# and exits 77 without it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g -DNDEBUG" \
    -DFERNWICK_SANITIZE=OFF -DFERNWICK_BUILD_QT=OFF -DFERNWICK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fernwick fernwick-devsim

FERNWICK_EXPECT_SANDBOX=1 tests/support/netns-sandbox.sh --devices 4 -- \
    bash tests/faults/search-under-valgrind.sh "$PWD/$build/cli/fernwick" "$PWD/$build/sim/fernwick-devsim"
echo "valgrind-search: one search under memcheck, no errors"
