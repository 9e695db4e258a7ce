# The main window against a device that answers on time and one that answers
# after the search has ended; the checks are those of
# WindowFaults.ALateAnswerIsNotListedAndTheNextSearchDiscardsIt, the program
# given after fernwick and fernwick-devsim.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim_on "$FAULTS/devices/late.json"

setpriv --pdeathsig KILL -- "$3" --gtest_filter=WindowFaults.ALateAnswerIsNotListedAndTheNextSearchDiscardsIt
