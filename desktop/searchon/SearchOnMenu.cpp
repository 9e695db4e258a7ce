#include "desktop/searchon/SearchOnMenu.h"

#include <algorithm>
#include <cstdio>

#include "desktop/templates/ProgramStrings.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

// Menus of both toolkits take '&' for the mark of a mnemonic.
std::string AsMenuText(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c;
        if (c == '&') {
            shown += '&';
        }
    }
    return shown;
}

std::string GoneText(const std::string& name) {
    const std::string escaped = AsMenuText(EscapeUtf8Controls(name));
    std::string text(escaped.size() + sizeof IDS_INTERFACE_GONE, '\0');
    text.resize(static_cast<std::size_t>(
        std::snprintf(text.data(), text.size(), IDS_INTERFACE_GONE, escaped.c_str())));
    return text;
}

bool Named(const InterfaceChoice& chosen, const std::string& name) {
    return std::find(chosen.names.begin(), chosen.names.end(), name) != chosen.names.end();
}

}  // namespace

std::vector<SearchOnItem> SearchOnItems(const InterfaceChoice& chosen,
                                        const std::vector<NetworkInterface>& host) {
    const auto searchable = SearchableInterfaces(host);
    std::vector<SearchOnItem> items = {
        {IDS_SEARCH_ROUTED, IDM_SEARCH_ROUTED, chosen.RoutingChooses(), true, {}},
        {IDS_SEARCH_ALL, IDM_SEARCH_ALL, chosen.all, true, {{}, true}},
    };
    unsigned command = IDM_SEARCH_INTERFACE;
    const auto add = [&](SearchOnItem item) {
        if (command < IDM_SEARCH_INTERFACE_END) {
            item.command = command;
            items.push_back(std::move(item));
            command += 0x10;
        }
    };
    for (const NetworkInterface& interface : searchable) {
        add({AsMenuText(NameInterfaces({interface})),
             0,
             !chosen.all && Named(chosen, interface.name),
             true,
             {{interface.name}, false}});
    }
    if (!chosen.all) {
        for (auto name = chosen.names.begin(); name != chosen.names.end(); ++name) {
            const bool there = std::any_of(
                searchable.begin(), searchable.end(),
                [&](const NetworkInterface& interface) { return interface.name == *name; });
            const bool named = std::find(chosen.names.begin(), name, *name) != name;
            if (!there && !named) {
                add({GoneText(*name), 0, true, false, {{*name}, false}});
            }
        }
    }
    return items;
}

}  // namespace fernwick
