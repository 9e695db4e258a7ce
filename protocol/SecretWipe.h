#pragma once

#include <cstddef>
#include <string>

namespace fernwick {

// Overwrites `count` bytes at `bytes` with zeros, for memory that held a
// password and is about to be given up. An ordinary store that nothing reads
// afterwards may be left out by the optimiser; these are made through a
// volatile pointer, which it must carry out.
void WipeSecret(void* bytes, std::size_t count);

// The same for a text: every byte its buffer holds, also those behind its end
// that an earlier, longer value or a move may have left there; then it is
// empty. A password so wiped leaves no copy in that buffer, whether it is
// freed afterwards or not.
void WipeText(std::string& secret);

}  // namespace fernwick
