#!/usr/bin/env bash
# Signs Windows programs with Authenticode (SHA-256), in place, then checks
# that each signature verifies up to a trusted root. The certificate and its
# private key come in one PKCS#12 file (.pfx or .p12, as a CA hands out a code
# signing certificate, with its intermediates); its password is the first
# line of PASSWORD_FILE, never a word of the command line. The roots trusted
# are the system's (/etc/ssl/certs/ca-certificates.crt), those of --ca FILE
# (PEM, for a private CA) and the file's own certificates (a self-signed one).
# With --timestamp URL each signature also carries an RFC 3161 timestamp of
# that time stamping authority, so that it stays valid after the certificate
# expires; the timestamp must verify up to the same roots, or to those of
# --timestamp-ca FILE (PEM, the TSA's own CA).
#
#   sign-windows.sh --certificate FILE.pfx --password-file FILE [--ca FILE]
#                   [--timestamp URL [--timestamp-ca FILE]] PROGRAM.exe...
#
# A program that cannot be signed is left as it was, and the script fails.
set -euo pipefail

usage() {
  echo "usage: $0 --certificate FILE.pfx --password-file FILE [--ca FILE]" \
    "[--timestamp URL [--timestamp-ca FILE]] PROGRAM.exe..." >&2
  exit 2
}

certificate='' password_file='' ca='' timestamp='' timestamp_ca=''
while [ $# -gt 0 ]; do
  case "$1" in
    --certificate) [ $# -ge 2 ] || usage; certificate=$2; shift 2 ;;
    --password-file) [ $# -ge 2 ] || usage; password_file=$2; shift 2 ;;
    --ca) [ $# -ge 2 ] || usage; ca=$2; shift 2 ;;
    --timestamp) [ $# -ge 2 ] || usage; timestamp=$2; shift 2 ;;
    --timestamp-ca) [ $# -ge 2 ] || usage; timestamp_ca=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
if [ -z "$certificate" ] || [ -z "$password_file" ] || [ $# -eq 0 ]; then
  usage
fi
if [ -n "$timestamp_ca" ] && [ -z "$timestamp" ]; then
  echo "sign-windows: --timestamp-ca goes with --timestamp" >&2
  usage
fi
for file in "$certificate" "$password_file" ${ca:+"$ca"} ${timestamp_ca:+"$timestamp_ca"} "$@"; do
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

# The certificates of the file, without the key, and the roots above them:
# what the signatures are checked against. A CA's certificate comes with its
# intermediates, its root is in the system's store (or --ca's).
openssl pkcs12 -in "$certificate" -passin "file:$password_file" -nokeys -out "$work/chain.pem" 2>"$work/log" || {
  echo "sign-windows: cannot open $certificate with the password of $password_file:" >&2
  sed 's/^/  /' "$work/log" >&2
  exit 1
}
system_roots=/etc/ssl/certs/ca-certificates.crt
[ -r "$system_roots" ] || system_roots=''
for pem in "$work/chain.pem" ${ca:+"$ca"} ${system_roots:+"$system_roots"}; do
  cat "$pem"
  echo  # a file without a last line end would join its last line to the next
done >"$work/trusted.pem"

signing=(-pkcs12 "$certificate" -readpass "$password_file" -h sha256 -n "Fernwick Locator")
verifying=(-CAfile "$work/trusted.pem")
if [ -n "$timestamp" ]; then
  # The TSA's certificate need not come from the signer's CA: its roots are
  # the signature's and --timestamp-ca's, kept apart so that a TSA's root
  # never vouches for a code signing certificate.
  cat "$work/trusted.pem" ${timestamp_ca:+"$timestamp_ca"} >"$work/timestamp-trusted.pem"
  signing+=(-ts "$timestamp")
  verifying+=(-TSA-CAfile "$work/timestamp-trusted.pem")
fi

for program in "$@"; do
  signed="$work/$(basename "$program")"
  if ! osslsigncode sign "${signing[@]}" -in "$program" -out "$signed" >"$work/log" 2>&1; then
    echo "sign-windows: cannot sign $program${timestamp:+ with a timestamp of $timestamp}:" >&2
    sed 's/^/  /' "$work/log" >&2
    exit 1
  fi
  if ! osslsigncode verify "${verifying[@]}" -in "$signed" >"$work/log" 2>&1; then
    echo "sign-windows: the signature of $program does not verify:" >&2
    sed 's/^/  /' "$work/log" >&2
    exit 1
  fi
  # osslsigncode accepts a signature whose timestamp fails, checked at the
  # current time instead: a timestamp is only there if it says so.
  if [ -n "$timestamp" ] && ! grep -qx 'Timestamp Server Signature verification: ok' "$work/log"; then
    echo "sign-windows: the timestamp of $program does not verify:" >&2
    sed 's/^/  /' "$work/log" >&2
    exit 1
  fi
  cat "$signed" >"$program"  # in place: the file keeps its mode
  echo "sign-windows: signed $program"
done
