#pragma once

// The program's own texts that every front end shows alike.
namespace fernwick {

// Shown when the sockets layer cannot be started; the program then ends.
inline constexpr char IDP_SOCKETS_INIT_FAILED[] = "Windows sockets initialization failed.";

}  // namespace fernwick
