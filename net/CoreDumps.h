#pragma once

// The one process-wide guard of the password, for every program that asks
// for it: called before the password can first be typed or read, and it
// holds for the rest of the run.
namespace fernwick {

// No core dump, and no other process of the user may read this one's memory
// (POSIX: RLIMIT_CORE 0, not dumpable). On Windows, which writes no core
// files, a crash ends the process before Windows Error Reporting or a
// registered debugger can take a dump of its memory (WindowsCoreDumps.cpp).
void KeepSecretsOutOfCoreDumps();

}  // namespace fernwick
