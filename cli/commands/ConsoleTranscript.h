#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace fernwick {

// The transcript on a console, which cannot take back what it printed. The
// exchanges replace the transcript when they start and append to it after:
// each Show prints only what the transcript gained since the last, or the
// whole of it when it no longer begins with what was printed (a new
// exchange). Printed as TerminalText, and flushed, so that a pipe sees every
// reply as it comes.
class ConsoleTranscript {
  public:
    explicit ConsoleTranscript(std::ostream& out) : m_out(out) {}

    void Show(std::string_view transcript);

  private:
    std::ostream& m_out;
    // The transcript's bytes printed so far. A CR at the end is kept back
    // until the next byte tells whether it begins a line end.
    std::string m_printed;
};

}  // namespace fernwick
