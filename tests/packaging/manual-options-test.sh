#!/usr/bin/env bash
# Each manual page names every option its program's --help lists, so that an
# option added to a program and not to its page is found here.
#
#   manual-options-test.sh PAGE PROGRAM [COMMAND...]
#
# With COMMANDs, the help of each (`fernwick search --help`) counts too.
# Runs the program only for its --help, inside the network sandbox as every
# run of it.
set -uo pipefail
source "$(dirname "$0")/help-options.sh"
page=$1 program=$2
shift 2

text=$(MANWIDTH=1000 man --local-file "$page" | col -bx) || {
  echo "FAILED: man cannot render $page"
  exit 1
}
missing=0
for command in "" "$@"; do
  # shellcheck disable=SC2086  # no command: the program's own help
  help=$("$program" $command --help) || {
    echo "FAILED: $(basename "$program") $command --help failed"
    exit 1
  }
  for option in $(help_options <<<"$help"); do
    grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" <<<"$text" || {
      echo "FAILED: $(basename "$page") does not name $option of $(basename "$program") $command"
      missing=$((missing + 1))
    }
  done
done
[ "$missing" = 0 ] || exit 1
echo "$(basename "$page") names every option of the program's help"
