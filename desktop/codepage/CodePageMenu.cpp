/*
 * Builds the code page submenu and resolves a choice to the page to use. An empty choice means the
 * host's page throughout: it checks the first entry, and CodePageOf replaces it with
 * HostCodePage().
 */
#include "desktop/codepage/CodePageMenu.h"

#include <cstdio>
#include <string>

#include "desktop/templates/ProgramStrings.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

std::string SystemText() {
    const std::string name = HostCodePage().Name();
    // sizeof counts the format's terminator, which leaves room for the NUL snprintf writes; the
    // resize then cuts the text to the printed length.
    std::string text(name.size() + sizeof IDS_CODE_PAGE_SYSTEM, '\0');
    text.resize(static_cast<std::size_t>(
        std::snprintf(text.data(), text.size(), IDS_CODE_PAGE_SYSTEM, name.c_str())));
    return text;
}

}  // namespace

std::vector<CodePageItem> CodePageItems(const std::optional<CodePage>& chosen) {
    std::vector<CodePageItem> items = {
        {SystemText(), IDM_CODE_PAGE_SYSTEM, !chosen, true, std::nullopt}};
    unsigned command = IDM_CODE_PAGE_FIRST;
    for (const CodePageScript& script : CODE_PAGE_SCRIPTS) {
        const std::optional<CodePage> page = CodePage::Find(script.number);
        // `page` must hold a value, so each number in CODE_PAGE_SCRIPTS has to be one
        // CodePage::Find knows. An empty `chosen` then equals none of these entries.
        items.push_back(
            {page->Name() + " (" + script.script + ")", command, chosen == page, true, page});
        command += 0x10;
    }
    return items;
}

CodePage CodePageOf(const std::optional<CodePage>& chosen) {
    return chosen.value_or(HostCodePage());
}

}  // namespace fernwick
