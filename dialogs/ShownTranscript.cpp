#include "dialogs/ShownTranscript.h"

namespace fernwick {

std::optional<std::string_view> ShownTranscript::Change(std::string_view transcript) {
    const bool splitsLineEnd = m_bytes.ends_with('\r') && transcript.size() > m_bytes.size() &&
                               transcript[m_bytes.size()] == '\n';
    const bool appends = m_holds && transcript.starts_with(m_bytes) && !splitsLineEnd;
    m_holds = true;
    if (!appends) {
        m_bytes.assign(transcript);
        return std::nullopt;
    }
    const std::string_view added = transcript.substr(m_bytes.size());
    m_bytes.append(added);
    return added;
}

void ShownTranscript::Forget() {
    m_holds = false;
}

}  // namespace fernwick
