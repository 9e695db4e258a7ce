#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

// One entry of a submenu of the window's menu, as both toolkits show it: a
// radio entry with its command.
struct MenuEntry {
    std::string text;  // UTF-8, with '&' doubled where the toolkit would take it for a mnemonic
    unsigned command = 0;
    bool checked = false;
    bool enabled = true;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// An entry with what choosing it chooses.
template <typename Choice>
struct MenuItem : MenuEntry {
    Choice choice;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// The choice of the entry of `items` with `command`, when it is one of them
// and enabled.
template <typename Choice>
std::optional<Choice> ChoiceOfCommand(const std::vector<MenuItem<Choice>>& items,
                                      unsigned command) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const MenuEntry& item) {
        return item.command == command && item.enabled;
    });
    if (found == items.end()) {
        return std::nullopt;
    }
    return found->choice;
}

// A window's choice in one submenu of its menu, and the submenu as last
// shown: what the window started with (a choice for the run, or the one kept
// for the user), then each entry chosen, which is kept. The window follows
// Chosen() when an exchange starts, never while one runs. `Context` is what
// the entries are built from besides the choice (the host's interfaces).
template <typename Choice, typename... Context>
class MenuChoice {
  public:
    using Items = std::vector<MenuItem<Choice>>;
    using Build = Items (*)(const Choice& chosen, const Context&... context);
    using Keep = std::function<void(const Choice& choice)>;

    // `build` makes the entries as the submenu shows them when it opens;
    // `keep` stores a choice made there for the next run.
    MenuChoice(Build build, Keep keep) : m_build(build), m_keep(std::move(keep)) {}

    const Choice& Chosen() const { return m_chosen; }
    // At opening: neither shown nor kept.
    void Start(const Choice& chosen) { m_chosen = chosen; }

    // The entries, built anew as the submenu opens.
    std::vector<MenuEntry> Open(const Context&... context) {
        m_shown = m_build(m_chosen, context...);
        return {m_shown.begin(), m_shown.end()};
    }
    // The entry with `command` of those last opened, when it is one and
    // enabled: chosen and kept. Whether it was.
    bool Choose(unsigned command) {
        auto choice = ChoiceOfCommand(m_shown, command);
        if (!choice) {
            return false;
        }
        m_chosen = std::move(*choice);
        m_keep(m_chosen);
        return true;
    }

  private:
    Build m_build;
    Keep m_keep;
    Choice m_chosen{};
    Items m_shown;
};

}  // namespace fernwick
