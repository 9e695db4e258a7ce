# A plant whose devices hold their texts in code page 1251 (Cyrillic):
# `--code-page 1251` chooses it, or, with FERNWICK_CYRILLIC_LOCALE set (for
# fernwick.exe), a Russian locale whose ANSI code page it is. The texts shown
# are the devices' letters; a location and a password go out as 1251 bytes,
# the digest over them; a character 1251 lacks is refused. Without either the
# same bytes read as Windows-1252.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
DEVICE_FILE=$E2E/devices-cyrillic.json
start_devsim --code-page 1251 --state-file "$WORK/state.json" --capture "$WORK/capture.hex"

if [ -n "${FERNWICK_CYRILLIC_LOCALE:-}" ]; then
  # Wine takes its ANSI code page from the locale, which must exist: made
  # here, for this run only.
  mkdir "$WORK/locales"
  localedef -i ru_RU -f UTF-8 "$WORK/locales/$FERNWICK_CYRILLIC_LOCALE" 2>/dev/null ||
    fail "cannot make the locale $FERNWICK_CYRILLIC_LOCALE"
  cyrillic() { LOCPATH=$WORK/locales LANG=$FERNWICK_CYRILLIC_LOCALE run "$@"; }
  western() { LANG=C.UTF-8 run "$@"; }
else
  cyrillic() {
    local name=$1
    shift
    run "$name" "$@" --code-page 1251
  }
  western() { run "$@"; }
fi

cyrillic search search </dev/null
expect_status search 0
grep -qxF "10.77.1.1 ---> Шлюз Fernwick 198" "$WORK/search.out" || fail "search: the description is not shown in its letters"
grep -qxF "    Location: Цех 1" "$WORK/search.out" || fail "search: the location is not shown in its letters"

# The same bytes on a Western system: D6 E5 F5 read as Windows-1252.
western western search </dev/null
expect_status western 0
grep -qxF "    Location: Öåõ 1" "$WORK/western.out" || fail "western: the location is not read as Windows-1252"

# The location and the password are typed in Cyrillic; the NetBios name is
# upper-cased by 1251's own pairs. The device checks the digest over its
# password's 1251 bytes, so its acceptance proves the digest was over them.
printf 'пароль-цех\n' >"$WORK/password"
cyrillic configure configure 00:1a:2b:00:02:01 --location "Цех 2, участок 3" \
  --netbios-name "шлюз-2" --user наладчик --password-file "$WORK/password" </dev/null
expect_status configure 0
grep -qF "<< OK: Device succesfully configured>>" "$WORK/configure.out" ||
  fail "configure: the device did not accept"
grep -qF '"location": "Цех 2, участок 3"' "$WORK/state.json" || fail "the device did not get the location"
grep -qF '"netbios_name": "ШЛЮЗ-2"' "$WORK/state.json" || fail "the NetBios name was not upper-cased in 1251"
# The configure request on the wire (opcode 02): the location's 1251 bytes and
# a NUL at byte 74, the user name's at byte 114.
request=$(grep '^02' "$WORK/capture.hex" | head -n 1)
[ "${request:148:34}" = "d6e5f520322c20f3f7e0f1f2eeea203300" ] ||
  fail "the location did not go out in 1251: ${request:148:34}"
[ "${request:228:18}" = "ede0ebe0e4f7e8ea00" ] || fail "the user name did not go out in 1251: ${request:228:18}"

# A character 1251 lacks is refused, and nothing is sent.
sent_before=$(grep -c '^02' "$WORK/capture.hex")
cyrillic umlaut configure 00:1a:2b:00:02:01 --location "Цех ü" --user наладчик \
  --password-file "$WORK/password" </dev/null
expect_status umlaut 2
expect_error umlaut "--location: Please enter only characters of the Windows-1251 code page."

# Without the code page, the Cyrillic password has no Windows-1252 bytes.
western latin configure 00:1a:2b:00:02:01 --user admin --password-file "$WORK/password" </dev/null
expect_status latin 2
expect_error latin "--password-file: Please enter only characters of the Windows-1252 code page."
[ "$(grep -c '^02' "$WORK/capture.hex")" = "$sent_before" ] || fail "a refused configuration was sent"
