#pragma once

#include <functional>
#include <vector>

#include "desktop/searchon/SearchOnMenu.h"
#include "net/InterfaceChoice.h"
#include "net/NetworkInterfaces.h"

namespace fernwick {

// A window's choice of the interfaces to search on, and its "Search on"
// submenu as last shown: what the window started with (a choice for the run,
// or the one kept for the user), then each entry chosen, which is kept.
class SearchOnChoice {
  public:
    using Keep = std::function<void(const InterfaceChoice& choice)>;

    // `keep` stores a choice made in the submenu for the next run.
    explicit SearchOnChoice(Keep keep) : m_keep(std::move(keep)) {}

    const InterfaceChoice& Chosen() const { return m_chosen; }
    // At opening: neither shown nor kept.
    void Start(const InterfaceChoice& chosen) { m_chosen = chosen; }

    // The submenu's entries for the host's interfaces `host`, as it shows
    // them when it opens.
    const std::vector<SearchOnItem>& Open(const std::vector<NetworkInterface>& host);
    // The entry with `command` of those last opened, when it is one and
    // enabled: chosen and kept. Whether it was.
    bool Choose(unsigned command);

  private:
    Keep m_keep;
    InterfaceChoice m_chosen;
    std::vector<SearchOnItem> m_shown;
};

}  // namespace fernwick
