#!/usr/bin/env bash
# Signs Windows programs with Authenticode (SHA-256), in place, then checks
# each signature against the certificate it was made with. The certificate
# and its private key come in one PKCS#12 file (.pfx or .p12, as a CA hands
# out a code signing certificate); its password is the first line of
# PASSWORD_FILE, never a word of the command line.
#
#   sign-windows.sh --certificate FILE.pfx --password-file FILE PROGRAM.exe...
#
# A program that cannot be signed is left as it was, and the script fails.
set -euo pipefail

usage() {
  echo "usage: $0 --certificate FILE.pfx --password-file FILE PROGRAM.exe..." >&2
  exit 2
}

certificate='' password_file=''
while [ $# -gt 0 ]; do
  case "$1" in
    --certificate) [ $# -ge 2 ] || usage; certificate=$2; shift 2 ;;
    --password-file) [ $# -ge 2 ] || usage; password_file=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
if [ -z "$certificate" ] || [ -z "$password_file" ] || [ $# -eq 0 ]; then
  usage
fi
for file in "$certificate" "$password_file" "$@"; do
  if [ ! -f "$file" ] || [ ! -r "$file" ]; then
    echo "sign-windows: cannot read $file" >&2
    exit 2
  fi
done
command -v osslsigncode >/dev/null || {
  echo "sign-windows: osslsigncode is missing (scripts/install-deps.sh --windows installs it)" >&2
  exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The certificates of the file, without the key: what the signatures are
# checked against.
openssl pkcs12 -in "$certificate" -passin "file:$password_file" -nokeys -out "$work/chain.pem" 2>"$work/log" || {
  echo "sign-windows: cannot open $certificate with the password of $password_file:" >&2
  sed 's/^/  /' "$work/log" >&2
  exit 1
}

for program in "$@"; do
  signed="$work/$(basename "$program")"
  if ! osslsigncode sign -pkcs12 "$certificate" -readpass "$password_file" -h sha256 \
      -n "Fernwick Locator" -in "$program" -out "$signed" >"$work/log" 2>&1; then
    echo "sign-windows: cannot sign $program:" >&2
    sed 's/^/  /' "$work/log" >&2
    exit 1
  fi
  if ! osslsigncode verify -CAfile "$work/chain.pem" -in "$signed" >"$work/log" 2>&1; then
    echo "sign-windows: the signature of $program does not verify:" >&2
    sed 's/^/  /' "$work/log" >&2
    exit 1
  fi
  cat "$signed" >"$program"  # in place: the file keeps its mode
  echo "sign-windows: signed $program"
done
