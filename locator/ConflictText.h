#pragma once

#include <string>

#include "locator/Locator.h"

// What the front ends say of a MAC heard in two different search answers,
// in one wording for all of them.
namespace fernwick {

// "Different answers came for the device 00:1A:2B:3C:4D:5E from 10.77.1.1
// and 10.77.1.2: another host may be answering in its name.", four
// addresses named at most, and how many more.
std::string ConflictText(const MacAddress& mac, const Conflict& conflict);

// Why Configure refuses such a device: ConflictText, then that nothing was
// sent and what to do.
std::string ConflictRefusal(const MacAddress& mac, const Conflict& conflict);

}  // namespace fernwick
