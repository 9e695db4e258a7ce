# Usage and input errors exit with 2 before anything is sent, the search
# included; each names what was wrong and points to the help. A password on
# the command line shows nowhere. A last, valid search shows what the
# simulator heard: its own request alone.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --capture "$WORK/capture"

MAC=00:1A:2B:00:01:01

run location configure $MAC --location "$(printf 'x%.0s' {1..40})" --password-stdin </dev/null
expect_status location 2
expect_error location "--location: Please enter no more than 39 characters."

run port configure $MAC --http-port 000000000000000000000000000000080 --password-stdin <<<"hall-a"
expect_status port 2
expect_error port "--http-port: Please enter no more than 31 characters."

run command serach </dev/null
expect_status command 2
expect_error command 'Unknown command "serach": the commands are search, configure and apply. See fernwick --help.'

run option search --timeout 2 </dev/null
expect_status option 2
expect_error option "Unknown option --timeout for search, which takes --help, --format, --json, --interface, --all-interfaces, --quiet, --code-page. See fernwick search --help."

run format search --format xml </dev/null
expect_status format 2
expect_error format "--format takes transcript, table, json or csv. See fernwick search --help."

run flag-value search --json=VALUE </dev/null
expect_status flag-value 2
expect_error flag-value "--json takes no value. See fernwick search --help."

run interface configure $MAC --interface --password-stdin </dev/null
expect_status interface 2
expect_error interface "--interface needs a value: NAME. See fernwick configure --help."

run mac configure 00:1A:2B:00:01 --password-stdin </dev/null
expect_status mac 2
expect_error mac "The MAC given is no MAC, which is six two-digit hexadecimal numbers joined by ':' or '-', such as 00:1A:2B:3C:4D:5E. See fernwick configure --help."

# A password given on the command line, in any form, is refused without a
# trace of it.
SECRET=Quince-Marmalade-57
REFUSED="A password is never taken from the command line, where other users and logs can see it: give it with --password-stdin, with --password-file FILE, or at the prompt. See fernwick configure --help."
i=0
for words in "--password $SECRET" "--password=$SECRET" "-p $SECRET" "-p$SECRET" "--pass $SECRET" \
  "--secret=$SECRET" "--password-stdin=$SECRET" "$SECRET --pw"; do
  i=$((i + 1))
  # shellcheck disable=SC2086 # the words are meant to split
  run secret$i configure $MAC --user admin $words </dev/null
  expect_status secret$i 2
  expect_error secret$i "$REFUSED"
  if grep -qF "$SECRET" "$WORK/secret$i.out" "$WORK/secret$i.err"; then
    fail "secret$i ($words): the password was echoed"
  fi
done
# Nor when it is typed where the file's name goes.
run secret-file configure $MAC --user admin --password-file "$SECRET" </dev/null
expect_status secret-file 2
expect_error secret-file "--password-file: cannot read the file: No such file or directory"

# No password to read: each says why, none sends an empty one.
END="ended before a line was read; an empty password is given as an empty line."
: >"$WORK/empty"
printf 'hall\0a\n' >"$WORK/nul"
run no-terminal configure $MAC </dev/null
expect_status no-terminal 2
expect_error no-terminal "No password given, and no terminal to ask for it on: use --password-stdin or --password-file."
run no-file configure $MAC --password-file "$WORK/missing" </dev/null
expect_status no-file 2
expect_error no-file "--password-file: cannot read the file: No such file or directory"
run directory configure $MAC --password-file "$WORK" </dev/null
expect_status directory 2
expect_error directory "--password-file: cannot read the file: Is a directory"
run empty-file configure $MAC --password-file "$WORK/empty" </dev/null
expect_status empty-file 2
expect_error empty-file "--password-file: the file $END"
run dev-null configure $MAC --password-stdin </dev/null
expect_status dev-null 2
expect_error dev-null "--password-stdin: stdin $END"
# Wine hands a program started with a closed descriptor a standard handle
# that fails every read, not none: a closed stdin is seen on Linux alone.
if [ -z "$FERNWICK_RAW" ]; then
  run closed configure $MAC --password-stdin <&-
  expect_status closed 2
  expect_error closed "--password-stdin: cannot read stdin: it is closed"
fi
run nul configure $MAC --password-stdin <"$WORK/nul"
expect_status nul 2
expect_error nul "--password-stdin: the password holds a NUL byte, which cannot be typed into its field."
run too-long configure $MAC --password-stdin <<<"$(printf 'p%.0s' {1..33})"
expect_status too-long 2
expect_error too-long "--password-stdin: Please enter no more than 32 characters."

run sync search </dev/null
expect_status sync 0
[ "$(wc -l <"$WORK/capture")" = 1 ] || fail "expected the one search request, captured $(wc -l <"$WORK/capture")"
