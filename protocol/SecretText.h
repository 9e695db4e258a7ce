#pragma once

#include <string>

namespace fernwick {

// Overwrites every byte that the text's buffer holds, also those behind its
// end that an earlier, longer value or a move may have left there, then
// empties it. The writes cannot be left out by the optimizer as dead stores,
// so a password so wiped leaves no copy in that buffer, whether it is freed
// afterwards or not.
void WipeText(std::string& secret);

}  // namespace fernwick
