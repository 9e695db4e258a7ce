#!/usr/bin/env bash
# fernwick's bash completion, called as bash calls it: each case is a command
# line typed so far and the words offered for its last word. Then every
# command and option of `fernwick --help` must be offered, so that an option
# added to the program and not to the completion is found here.
#
#   completion-test.sh COMPLETION FERNWICK
#
# Runs the program only for its --help, inside the network sandbox as every
# run of it.
set -uo pipefail
completion=$(realpath "$1") fernwick=$(realpath "$2")

library=/usr/share/bash-completion/bash_completion
if [ ! -f "$library" ]; then
  echo "FAILED: $library is missing: install the package bash-completion (scripts/install-deps.sh)"
  exit 1
fi
# shellcheck source=/dev/null
source "$library"
source "$(dirname "$0")/help-options.sh"
# shellcheck source=../../completions/fernwick.bash
source "$completion"

# The words offered for LINE with the cursor at its end, sorted, one line.
offered() {
  local line=$1
  COMP_LINE=$line COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _fernwick fernwick "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

failures=0
check() {  # LINE EXPECTED
  local got
  got=$(offered "$1")
  if [ "$got" != "$2" ]; then
    printf 'FAILED: "%s" offers [%s], expected [%s]\n' "$1" "$got" "$2"
    failures=$((failures + 1))
  fi
}

mac=00:1A:2B:3C:4D:5E
search_options="--all-interfaces --code-page --format --help --interface --json --quiet"
configure_options="--all-interfaces --code-page --dhcp --dns --domain-name --gateway --help
  --http-port --interface --ip --json --location --mask --modbus-port --netbios
  --netbios-name --password-file --password-stdin --quiet --user"
configure_options=$(echo $configure_options)
apply_options="--all-interfaces --check-wait --code-page --dry-run --format --help --interface
  --password-file --password-stdin --quiet --restore --user"
apply_options=$(echo $apply_options)
without() {  # LIST WORD...: LIST less the WORDs
  local list=" $1 " word
  shift
  for word in "$@"; do list=${list/ $word / }; done
  echo $list
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/secret" "$work/other"
cd "$work" || exit 1

check "fernwick " "apply configure search"
check "fernwick se" "search"
check "fernwick -" "--help --version"
check "fernwick search " "$search_options"
check "fernwick search --f" "--format"
check "fernwick search --format " "csv json table transcript"
check "fernwick search --format=t" "table transcript"
check "fernwick search --json " "$(without "$search_options" --json --format)"
check "fernwick search --format=table --" "$(without "$search_options" --json --format)"
check "fernwick search --quiet --interface lo --" "$(without "$search_options" --quiet --all-interfaces)"
check "fernwick configure $mac --all-interfaces --" "$(without "$configure_options" --all-interfaces --interface)"
check "fernwick configure " ""
check "fernwick apply plan.csv " "$apply_options"
check "fernwick apply plan.csv --format " "json table text"
check "fernwick apply s" "secret"
check "fernwick apply plan.csv --restore o" "other"
check "fernwick apply plan.csv --dry-run --" "$(without "$apply_options" --dry-run)"
check "fernwick configure $mac " "$configure_options"
check "fernwick configure $mac --dhcp " "off on"
check "fernwick search --code-page 125" "1250 1251 1252 1253 1254 1255 1256 1257 1258"
check "fernwick configure $mac --netbios o" "off on"
check "fernwick configure $mac --location " ""
check "fernwick configure $mac --location search --" "$(without "$configure_options" --location)"
check "fernwick configure $mac --user=admin --us" ""
check "fernwick configure $mac --password-stdin --pass" ""
check "fernwick configure $mac --password-file " "other secret"
check "fernwick configure $mac --password-file s" "secret"
case " $(offered "fernwick search --interface ") " in
  *" lo "*) ;;
  *) echo "FAILED: --interface does not offer lo"; failures=$((failures + 1)) ;;
esac

# Every option of the program's help, and its commands, are offered.
for command in search configure apply; do
  if ! help=$("$fernwick" "$command" --help); then
    echo "FAILED: fernwick $command --help failed"
    failures=$((failures + 1))
    continue
  fi
  line="fernwick $command "
  [ "$command" = configure ] && line+="$mac "
  [ "$command" = apply ] && line+="plan.csv "
  all=" $(offered "$line") "
  for option in $(help_options <<<"$help"); do
    [[ $all == *" $option "* ]] || {
      echo "FAILED: fernwick $command --help has $option, the completion does not offer it"
      failures=$((failures + 1))
    }
  done
done
top=$("$fernwick" --help)
for word in $(help_options <<<"$top") $(sed -n '/^Subcommands:/,$s/^  \([a-z]\+\) .*/\1/p' <<<"$top"); do
  [[ " $(offered "fernwick ") $(offered "fernwick -") " == *" $word "* ]] || {
    echo "FAILED: fernwick --help has $word, the completion does not offer it"
    failures=$((failures + 1))
  }
done

[ "$failures" = 0 ] || exit 1
echo "bash completion: every case offers what it should"
