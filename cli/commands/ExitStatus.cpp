/*
 * Turns the outcome of a search or a configuration into the program's exit status, then lets the
 * state of the output stream have the last word.
 */
#include "cli/commands/ExitStatus.h"

namespace fernwick {

ExitStatus SearchExitStatus(const Locator& locator) {
    return locator.Found() != 0 ? EXIT_OK : EXIT_NONE_ANSWERED;
}

ExitStatus ConfigureExitStatus(ConfigureAnswer lastAnswer) {
    switch (lastAnswer) {
        case ConfigureAnswer::Configured:
            return EXIT_OK;
        case ConfigureAnswer::WrongPassword:
            return EXIT_WRONG_PASSWORD;
        case ConfigureAnswer::NegotiationIncomplete:
            return EXIT_NEGOTIATION_INCOMPLETE;
        case ConfigureAnswer::None:
        case ConfigureAnswer::Negotiating:
            return EXIT_NO_RESPONSE;
    }
    return EXIT_NO_RESPONSE;
}

ExitStatus AfterOutput(ExitStatus status, std::ostream& out, bool outClosed, std::ostream& err) {
    // Buffered text may fail only when it is written out, so the flush comes before the stream's
    // state is tested.
    out.flush();
    if (outClosed) {
        err << "stdout is closed: the output is lost.\n";
    } else if (!out) {
        err << "Writing to stdout failed: the output is incomplete.\n";
    } else {
        return status;
    }
    // A refused password stays 3 even with its output lost; only 0 becomes 6.
    return status == EXIT_OK ? EXIT_OUTPUT_LOST : status;
}

}  // namespace fernwick
