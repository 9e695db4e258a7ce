#!/usr/bin/env bash
# Installs what building and testing Fernwick Locator needs on Debian 12.
# Packages already present are skipped; runs as root (or through sudo).
#
#   install-deps.sh [--windows]
#
# --windows adds the Windows build: the MinGW-w64 cross compiler (its -posix
# threads variant), Wine and its fonts to run its tests, about 230 MB to download, and
# osslsigncode and openssl to sign the programs (and make the test's
# throwaway certificate).
set -euo pipefail

windows=0
case "${1:-}" in
  --windows) windows=1 ;;
  "") ;;
  *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev
  libcli11-dev nlohmann-json3-dev
  iproute2 util-linux
  clang libclang-rt-14-dev
  libssl-dev valgrind python3
  time strace jq
  xvfb xauth
  scdoc dpkg-dev file lintian man-db groff-base bash-completion
  dbus at-spi2-core python3-pyatspi
)
if [ "$windows" = 1 ]; then
  # locales: the source of the Russian locale that a Windows test makes for
  # Wine, which takes its ANSI code page from it. fonts-wine: "MS Sans Serif"
  # and Tahoma, so that Wine lays out the dialogs in Windows' base units.
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest osslsigncode openssl locales)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
