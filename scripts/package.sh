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
# Reproducible: the pages and the files carry the last commit's time
# (cmake/SourceDateEpoch.cmake), so a second package of the build is the same.
package=$(echo build/release/fernwick_*_"$(dpkg --print-architecture)".deb)
mv "$package" "$package.first"
(cd build/release && cpack -G DEB >/dev/null)
cmp "$package.first" "$package" || {
  echo "package.sh: two packages of the same build differ" >&2
  exit 1
}
rm "$package.first"
bash scripts/check-package.sh "$package"
