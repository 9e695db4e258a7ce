#!/usr/bin/env bash
# scripts/sign-windows.sh on copies of this build's two programs, with
# throwaway certificates made here and removed after: a self-signed one, and
# one of a CA as a CA hands it out (the file holds it and its intermediate,
# the root is given by --ca). Both signatures verify, a byte changed
# afterwards breaks one, and a signing that cannot be done (an untrusted
# root among them, a TSA down) leaves the program as it was. The timestamps
# come from a throwaway TSA on 127.0.0.1, in the namespace the test runs in.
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

# A root, an intermediate it signs, and a code signing certificate that the
# intermediate signs; the PKCS#12 file holds the last two.
ca_made=1
make_certificate() {  # NAME SUBJECT ISSUER EXTENSIONS
  openssl req -new -newkey rsa:2048 -nodes -subj "$2" -keyout "$work/$1-key.pem" \
    -out "$work/$1.csr" 2>/dev/null &&
    printf '%s\n' "$4" >"$work/$1.ext" &&
    openssl x509 -req -sha256 -days 1 -in "$work/$1.csr" -CA "$work/$3.pem" \
      -CAkey "$work/$3-key.pem" -set_serial "0x$(openssl rand -hex 8)" \
      -extfile "$work/$1.ext" -out "$work/$1.pem" 2>/dev/null
}
ca_extensions="basicConstraints=critical,CA:true
keyUsage=critical,keyCertSign,cRLSign"
openssl req -x509 -newkey rsa:2048 -sha256 -days 1 -nodes -subj "/CN=Fernwick test root" \
  -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$work/root-key.pem" -out "$work/root.pem" 2>/dev/null || ca_made=0
make_certificate intermediate "/CN=Fernwick test intermediate" root "$ca_extensions" || ca_made=0
make_certificate leaf "/CN=Fernwick test CA signer" intermediate "keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning" || ca_made=0
openssl pkcs12 -export -inkey "$work/leaf-key.pem" -in "$work/leaf.pem" \
  -certfile "$work/intermediate.pem" -passout "file:$work/password" -out "$work/ca-signer.p12" ||
  ca_made=0
if [ "$ca_made" = 0 ]; then
  echo "FAILED: openssl cannot make the throwaway CA's certificates"
  exit 1
fi

# Each signer on fresh copies: its PKCS#12 file, the --ca it needs, the root
# that a verifier trusts, and the subject the signature names.
signers=(
  "self-signed|signer.p12||certificate.pem|Fernwick test signer"
  "a CA's|ca-signer.p12|--ca $work/root.pem|root.pem|Fernwick test CA signer"
)
for signer in "${signers[@]}"; do
  IFS='|' read -r what file ca root subject <<<"$signer"
  copies="$work/copies-${file%.p12}"
  mkdir "$copies"
  programs=()
  for program in "$@"; do
    cp "$program" "$copies/"
    programs+=("$copies/$(basename "$program")")
  done
  # shellcheck disable=SC2086  # the words of --ca
  "$sign" --certificate "$work/$file" --password-file "$work/password" $ca "${programs[@]}" \
    >"$work/log" 2>&1 || fail "$what: sign-windows.sh failed: $(cat "$work/log")"
  for program in "${programs[@]}"; do
    name="$what $(basename "$program")"
    if ! osslsigncode verify -CAfile "$work/$root" -in "$program" >"$work/verified" 2>&1; then
      fail "$name: the signature does not verify: $(cat "$work/verified")"
    elif ! grep -q "Subject: /CN=$subject" "$work/verified"; then
      fail "$name is not signed by the throwaway certificate: $(cat "$work/verified")"
    fi
    grep -q "Message digest algorithm  : SHA256" "$work/verified" || fail "$name: not a SHA-256 signature"
    # A byte of the program's code changed after the signing.
    cp "$program" "$work/changed.exe"
    byte=$(od -An -tu1 -j 4096 -N 1 "$program")
    printf '%b' "\\x$(printf %02x $(((byte + 1) % 256)))" |
      dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
    cmp -s "$program" "$work/changed.exe" && fail "$name: the byte was not changed"
    osslsigncode verify -CAfile "$work/$root" -in "$work/changed.exe" >/dev/null 2>&1 &&
      fail "$name: a changed byte still verifies"
  done
done

# A throwaway time stamping authority on 127.0.0.1 (the test's own network
# namespace): openssl ts behind a tiny HTTP server that answers RFC 3161
# queries, and with a reply that is no timestamp at all on /wrong.
unset http_proxy HTTP_PROXY # the TSA is local, whatever the environment says
printf '01\n' >"$work/tsa-serial"
printf '%s\n' "[ tsa ]" "default_tsa = tsa_config" "[ tsa_config ]" "serial = $work/tsa-serial" \
  "signer_digest = sha256" "default_policy = 1.3.6.1.4.1.99999.1" "digests = sha256" \
  "ess_cert_id_alg = sha256" >"$work/tsa.cnf"
if ! openssl req -x509 -newkey rsa:2048 -sha256 -days 1 -nodes -subj "/CN=Fernwick test TSA" \
  -addext "extendedKeyUsage=critical,timeStamping" \
  -keyout "$work/tsa-key.pem" -out "$work/tsa.pem" 2>/dev/null; then
  echo "FAILED: openssl cannot make the throwaway TSA's certificate"
  exit 1
fi
cat >"$work/tsa.py" <<'PY'
import http.server, subprocess, sys

work = sys.argv[1]


class TimeStampAuthority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.headers.get("Content-Type") != "application/timestamp-query":
            self.send_error(415)
            return
        reply = b"no timestamp"
        if self.path != "/wrong":
            reply = subprocess.run(
                ["openssl", "ts", "-reply", "-config", f"{work}/tsa.cnf", "-queryfile", "/dev/stdin",
                 "-signer", f"{work}/tsa.pem", "-inkey", f"{work}/tsa-key.pem", "-out", "/dev/stdout"],
                input=query, capture_output=True, check=True).stdout
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStampAuthority)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
exec 3< <(exec python3 "$work/tsa.py" "$work")
tsa_pid=$!
trap 'kill "$tsa_pid" 2>/dev/null; rm -rf "$work"' EXIT
if ! read -r port <&3; then
  echo "FAILED: the throwaway TSA did not start"
  exit 1
fi
tsa="http://127.0.0.1:$port/"

# Both programs timestamped: the timestamp is the TSA's, and it verifies.
mkdir "$work/timestamped"
programs=()
for program in "$@"; do
  cp "$program" "$work/timestamped/"
  programs+=("$work/timestamped/$(basename "$program")")
done
"$sign" --certificate "$work/signer.p12" --password-file "$work/password" --timestamp "$tsa" \
  --timestamp-ca "$work/tsa.pem" "${programs[@]}" >"$work/log" 2>&1 ||
  fail "timestamped: sign-windows.sh failed: $(cat "$work/log")"
for program in "${programs[@]}"; do
  osslsigncode verify -CAfile "$work/certificate.pem" -TSA-CAfile "$work/tsa.pem" -in "$program" \
    >"$work/verified" 2>&1
  if ! grep -qx "Timestamp Server Signature verification: ok" "$work/verified" ||
    ! grep -Eq "Issuer ?: /CN=Fernwick test TSA" "$work/verified"; then  # 2.5 writes "Issuer :"
    fail "timestamped $(basename "$program"): no timestamp of the TSA: $(cat "$work/verified")"
  fi
done

# What cannot be signed: the program stays as it was, and the script says why.
unsigned="$work/unsigned-$(basename "$1")"
cp "$1" "$unsigned"
cases=(
  "wrong password|--certificate $work/signer.p12 --password-file $work/wrong-password|cannot open"
  "no password file|--certificate $work/signer.p12 --password-file $work/missing|cannot read"
  "no certificate|--password-file $work/password|usage:"
  "a root not trusted|--certificate $work/ca-signer.p12 --password-file $work/password|does not verify"
  "no --ca file|--certificate $work/ca-signer.p12 --password-file $work/password --ca $work/missing|cannot read"
  "the TSA down|--certificate $work/signer.p12 --password-file $work/password --timestamp http://127.0.0.1:1/ --timestamp-ca $work/tsa.pem|cannot sign .* with a timestamp of http://127.0.0.1:1/"
  "the TSA answers no timestamp|--certificate $work/signer.p12 --password-file $work/password --timestamp ${tsa}wrong --timestamp-ca $work/tsa.pem|cannot sign"
  "the TSA not trusted|--certificate $work/signer.p12 --password-file $work/password --timestamp $tsa|timestamp of .* does not verify"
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
echo "both programs signed and verified by each signer, and timestamped by the TSA; the refusals leave them unsigned"
