/*
 * Finds what is new by comparing prefixes; m_printed leaves out a CR held back, so the next Show
 * finds it again as fresh text.
 */
#include "cli/commands/ConsoleTranscript.h"

#include "cli/console/TerminalText.h"

namespace fernwick {

void ConsoleTranscript::Show(std::string_view transcript) {
    std::string_view fresh = transcript;
    if (transcript.starts_with(m_printed)) {
        fresh.remove_prefix(m_printed.size());
    } else {
        m_printed.clear();
    }
    if (fresh.ends_with('\r')) {
        fresh.remove_suffix(1);
    }
    m_out << TerminalText(fresh) << std::flush;
    m_printed += fresh;
}

}  // namespace fernwick
