#!/usr/bin/env bash
# Builds the Debian package fernwick_<version>_amd64.deb from the release
# build (no sanitizers, stripped programs), then inspects it with
# scripts/check-package.sh. Installs nothing.
#
#   scripts/package.sh        then: sudo apt install ./build/release/fernwick_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release -j "$(nproc)"
rm -f build/release/fernwick_*.deb
(cd build/release && cpack -G DEB)
bash scripts/check-package.sh build/release/fernwick_*_"$(dpkg --print-architecture)".deb
