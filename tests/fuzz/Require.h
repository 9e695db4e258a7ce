#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property ends the run at once, so that the fuzzer keeps the input
// that broke it; the message says which property it was.
namespace fernwick::fuzz {

inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace fernwick::fuzz
