# One search under valgrind's memcheck, against the end-to-end scenarios'
# devices: no memory error and no leak. Not a ctest test: valgrind cannot run
# the sanitized builds that ctest runs; scripts/valgrind-search.sh builds a
# plain one and runs this inside the sandbox.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
require_tool valgrind valgrind
start_devsim

# Its errors exit with 99, apart from the statuses of fernwick itself.
run_under search valgrind --quiet --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect,possible --log-file="$WORK/valgrind.log" -- \
  search </dev/null
if [ "$STATUS" = 99 ]; then
  cat "$WORK/valgrind.log" >&2
  fail "valgrind found errors in the search"
fi
expect_status search 0
expect_output search "$E2E/expected/search.txt"
