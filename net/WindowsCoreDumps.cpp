#include <windows.h>

#include "net/CoreDumps.h"

namespace fernwick {
namespace {

// A crash ends the process here, with the exception's code, before the
// system's own handling would hand its memory to Windows Error Reporting or
// a debugger registered to start on crashes.
LONG WINAPI EndWithoutReport(EXCEPTION_POINTERS* exception) {
    ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

// Windows writes no core file, but Windows Error Reporting may keep a dump of
// a crashed process's memory: the filter above ends the process first, and
// no error box waits with the process alive. Windows has no counterpart of
// the POSIX refusal to be read by the user's other processes that a program
// can set on itself.
void KeepSecretsOutOfCoreDumps() {
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(EndWithoutReport);
}

}  // namespace fernwick
