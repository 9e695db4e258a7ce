#!/usr/bin/env bash
# The first example of fernwick-devsim(1), as a reader copies it from the
# rendered page: it makes a network namespace of its own, runs three
# simulated devices there, and finds and configures one with fernwick. Run
# inside the sandbox like every end-to-end scenario, so that even a wrong
# example stays off the host's network.
#
#   netns-sandbox.sh -- bash devsim-example-test.sh FERNWICK DEVSIM PAGE
source "$(dirname "$0")/../e2e/lib.sh"
PAGE=$3
require_sandbox routed

# The lines of the literal block that starts with the command, unindented;
# sudo is not needed here, as the sandbox runs as root.
MANWIDTH=80 man --local-file "$PAGE" | col -bx |
  sed -n "/^ *sudo unshare /,/^ *'\$/p" | sed 's/^           //; s/^sudo //' >"$WORK/example.sh"
[ -s "$WORK/example.sh" ] || fail "no example that starts with sudo unshare in $PAGE"

mkdir "$WORK/bin"
ln -s "$FERNWICK" "$WORK/bin/fernwick"
ln -s "$DEVSIM" "$WORK/bin/fernwick-devsim"
PATH="$WORK/bin:$PATH" timeout 60 bash "$WORK/example.sh" >"$WORK/out" 2>&1 ||
  fail "the example failed: $(cat "$WORK/out")"
for line in "Search completed, 3 devices found." "    << OK: Device succesfully configured>>"; do
  grep -qxF "$line" <(tr -d '\r' <"$WORK/out") || fail "the example did not print \"$line\": $(cat "$WORK/out")"
done
echo "the example of fernwick-devsim(1) finds and configures its devices"
