#pragma once

#include <cstddef>

namespace fernwick {

// Overwrites `count` bytes at `bytes` with zeros, for memory that held a
// password and is about to be given up. An ordinary store that nothing reads
// afterwards may be left out by the optimiser; these are made through a
// volatile pointer, which it must carry out.
void WipeSecret(void* bytes, std::size_t count);

}  // namespace fernwick
