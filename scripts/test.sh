#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer with
# warnings as errors, and runs every test. Socket tests run in private network
# namespaces and need root; without it they are reported as skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev
