#include "desktop/startup/StartingChoices.h"

namespace fernwick {

StartingChoices ChoicesAtStart(const LocatorOptions& run, const StartingChoices& kept) {
    return {run.searchOn.value_or(kept.searchOn), run.codePage ? run.codePage : kept.codePage};
}

}  // namespace fernwick
