#include "desktop/searchon/SearchOnChoice.h"

namespace fernwick {

const std::vector<SearchOnItem>& SearchOnChoice::Open(const std::vector<NetworkInterface>& host) {
    m_shown = SearchOnItems(m_chosen, host);
    return m_shown;
}

bool SearchOnChoice::Choose(unsigned command) {
    const auto choice = ChoiceOfCommand(m_shown, command);
    if (!choice) {
        return false;
    }
    m_chosen = *choice;
    m_keep(m_chosen);
    return true;
}

}  // namespace fernwick
