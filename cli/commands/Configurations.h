#pragma once

#include <span>
#include <vector>

#include "cli/commands/Exchange.h"
#include "cli/console/SecretText.h"
#include "commission/Outcome.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceEntry.h"

namespace fernwick {

// One device to configure: as the search found it, and the record the
// configuration dialog made of the plan, without the password.
struct ConfigurationRequest {
    const DeviceEntry* found;
    const DeviceEntry* configured;
};

// The configuration exchange of `configure` for each request, its
// negotiation included, as many at once as there are `endpoints`: each
// exchange runs in a Locator of its own on an endpoint of its own, which the
// device answers (it answers the port its request came from), so no exchange
// sees another's answers. All of them tick on `pace`; a free endpoint takes
// the next request at once. The password is copied into each request as it
// starts and wiped with it. The answers, in the order of `requests`.
std::vector<ConfigurationAnswer> RunConfigurations(std::span<const ConfigurationRequest> requests,
                                                   const SecretText& password,
                                                   std::span<DatagramEndpoint* const> endpoints,
                                                   const TickPace& pace);

}  // namespace fernwick
