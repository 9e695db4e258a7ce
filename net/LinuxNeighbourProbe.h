#pragma once

#include <span>
#include <vector>

#include "net/LinkProbing.h"

namespace fernwick {

// Asks without privileges: an empty datagram to each address's discard port
// makes the kernel resolve the address by ARP, and its neighbour table,
// watched over netlink, tells who answered. The kernel asks once a second
// (retrans_time), so within ANSWER_WAIT each address is asked once; one
// still unanswered then counts as free.
void AskByNeighbourTable(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers);

}  // namespace fernwick
