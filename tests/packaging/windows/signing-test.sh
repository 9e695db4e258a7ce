#!/usr/bin/env bash
# scripts/sign-windows.sh on copies of this build's two programs, with a
# throwaway self-signed certificate made here and removed after: both
# signatures verify against that certificate, a byte changed afterwards
# breaks one, and a signing that cannot be done leaves the program as it was.
# Runs no Windows program.
#
#   signing-test.sh SIGN_SCRIPT PROGRAM.exe...
set -uo pipefail
sign=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A password with a space, as the password file's first line.
printf 'throwaway pass\n' >"$work/password"
if ! openssl req -x509 -newkey rsa:2048 -sha256 -days 1 -nodes -subj "/CN=Fernwick test signer" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null ||
  ! openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
    -passout "file:$work/password" -out "$work/signer.p12"; then
  echo "FAILED: openssl cannot make the throwaway certificate"
  exit 1
fi
printf 'not the password\n' >"$work/wrong-password"

programs=()
for program in "$@"; do
  cp "$program" "$work/"
  programs+=("$work/$(basename "$program")")
done

"$sign" --certificate "$work/signer.p12" --password-file "$work/password" "${programs[@]}" \
  >"$work/log" 2>&1 || fail "sign-windows.sh failed: $(cat "$work/log")"
for program in "${programs[@]}"; do
  name=$(basename "$program")
  if ! osslsigncode verify -CAfile "$work/certificate.pem" -in "$program" >"$work/verified" 2>&1; then
    fail "$name: the signature does not verify: $(cat "$work/verified")"
  elif ! grep -q "Subject: /CN=Fernwick test signer" "$work/verified"; then
    fail "$name is not signed by the throwaway certificate: $(cat "$work/verified")"
  fi
  grep -q "Message digest algorithm  : SHA256" "$work/verified" || fail "$name: not a SHA-256 signature"
  # A byte of the program's code changed after the signing.
  cp "$program" "$work/changed.exe"
  byte=$(od -An -tu1 -j 4096 -N 1 "$program")
  printf '%b' "\\x$(printf %02x $(((byte + 1) % 256)))" |
    dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
  cmp -s "$program" "$work/changed.exe" && fail "$name: the byte was not changed"
  osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/changed.exe" >/dev/null 2>&1 &&
    fail "$name: a changed byte still verifies"
done

# What cannot be signed: the program stays as it was, and the script says why.
unsigned="$work/unsigned-$(basename "$1")"
cp "$1" "$unsigned"
cases=(
  "wrong password|--certificate $work/signer.p12 --password-file $work/wrong-password|cannot open"
  "no password file|--certificate $work/signer.p12 --password-file $work/missing|cannot read"
  "no certificate|--password-file $work/password|usage:"
)
for case in "${cases[@]}"; do
  IFS='|' read -r what args message <<<"$case"
  # shellcheck disable=SC2086  # the words of the case
  if "$sign" $args "$unsigned" >"$work/log" 2>&1; then
    fail "$what: signed all the same"
  elif ! grep -q -- "$message" "$work/log"; then
    fail "$what: does not say \"$message\": $(cat "$work/log")"
  fi
  cmp -s "$1" "$unsigned" || fail "$what: the program was changed"
done

[ "$failures" = 0 ] || exit 1
echo "both programs signed and verified; the refusals leave them unsigned"
