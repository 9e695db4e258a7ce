# No network at all (only lo): the search before the configuration finds
# nothing, so the device is not found and nothing is configured; why the
# search found nothing follows, as after a search.
source "$(dirname "$0")/lib.sh"
require_sandbox no-route

run configure configure 00:1A:2B:00:01:01 --location "Hall Z" --password-stdin <<<"hall-a"
expect_status configure 2
expect_output configure "$E2E/expected/search-no-device.txt"
{
  echo "No device with the MAC 00:1A:2B:00:01:01 answered the search."
  cat "$E2E/expected/search-no-route.err"
} >"$WORK/configure.expected-err"
expect_stderr configure "$WORK/configure.expected-err"
