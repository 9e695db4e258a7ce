#include "desktop/searchon/SearchOnMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// Why the chosen interface `name` has no entry of its own on `host`.
const char* UnfitFormat(const std::string& name, const std::vector<NetworkInterface>& host) {
    const auto found = std::find_if(host.begin(), host.end(),
                                    [&](const NetworkInterface& i) { return i.name == name; });
    if (found == host.end() || found->loopback) {
        return IDS_INTERFACE_GONE;
    }
    return found->up ? IDS_INTERFACE_NO_ADDRESS : IDS_INTERFACE_DOWN;
}

std::string UnfitText(const std::string& name, const std::vector<NetworkInterface>& host) {
    const char* format = UnfitFormat(name, host);
    const std::string escaped = AsMenuText(EscapeUtf8Controls(name));
    std::string text(escaped.size() + std::strlen(format) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(std::snprintf(text.data(), text.size(), format, escaped.c_str())));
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
                add({UnfitText(*name, host), 0, true, false, {{*name}, false}});
            }
        }
    }
    return items;
}

}  // namespace fernwick
