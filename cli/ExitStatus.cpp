/*
 * Turns how a search or a configuration exchange ended into the exit status a script reads;
 * neither function keeps state.
 */
#include "cli/ExitStatus.h"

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
    // Only a value outside the enumeration gets here; it counts as no response.
    return EXIT_NO_RESPONSE;
}

}  // namespace fernwick
