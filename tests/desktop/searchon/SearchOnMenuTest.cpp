/*
 * Checks how a list of network interfaces and the current choice become the entries of a menu, and
 * how a command picked there becomes a choice again. SearchOnItems builds the entries with their
 * command numbers, ChoiceOfCommand looks a command up among them, and SearchOnChoice joins the
 * two: it holds the choice, lists the entries on Open and takes a command on Choose. The hosts are
 * made up, so the results do not depend on the machine's own interfaces.
 */
#include "desktop/searchon/SearchOnMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/templates/ProgramStrings.h"

namespace fernwick {
namespace {

// A laptop: Wi-Fi with the default route, a cable to the devices, loopback,
// and a card that is down.
const std::vector<NetworkInterface> HOST = {
    {"lo", {0x7F000001}, true, true},
    {"wlan0", {0xC0A8B20A}, true, false},  // 192.168.178.10
    {"lan0", {0x0A4E0001}, true, false},   // 10.78.0.1
    {"eth9", {0x0A500001}, false, false},  // down
    {"usb1", {}, true, false},             // up, without an address yet
};

struct Shown {
    std::string text;
    unsigned command;
    bool checked;
    bool enabled;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << '{' << shown.text << ", " << shown.command << ", " << shown.checked << ", "
                   << shown.enabled << '}';
    }
};

std::vector<Shown> Show(const InterfaceChoice& chosen, const std::vector<NetworkInterface>& host) {
    std::vector<Shown> shown;
    for (const SearchOnItem& item : SearchOnItems(chosen, host)) {
        shown.push_back({item.text, item.command, item.checked, item.enabled});
    }
    return shown;
}

// Commands are numbered by place among the interface entries, 0x10 apart, not by place in the
// host's list: lan0 stands third in HOST but gets SECOND, because lo before it is not listed.
constexpr unsigned FIRST = IDM_SEARCH_INTERFACE;
constexpr unsigned SECOND = IDM_SEARCH_INTERFACE + 0x10;
constexpr unsigned THIRD = IDM_SEARCH_INTERFACE + 0x20;

struct MenuCase {
    const char* name;
    InterfaceChoice chosen;
    std::vector<NetworkInterface> host;
    std::vector<Shown> shown;
};

class SearchOnMenuTest : public testing::TestWithParam<MenuCase> {};

TEST_P(SearchOnMenuTest, ListsTheFixedEntriesAndEachSearchableInterfaceWithTheChoiceChecked) {
    EXPECT_EQ(Show(GetParam().chosen, GetParam().host), GetParam().shown);
}

// In HOST, only wlan0 and lan0 are up, have an address and are not loopback, so only they are
// offered. Entries follow the host's order, not the choice's: {lan0, wlan0} still shows wlan0
// first. A chosen interface that cannot be used comes last with the next free command, and eth9
// chosen twice gives one entry. An ampersand is doubled because a menu takes a single one as a
// mnemonic mark, and the tab comes out as the four characters \x09.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchOnMenuTest,
    testing::Values(MenuCase{"Routing",
                             {},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, true, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, false, true}}},
                    MenuCase{"All",
                             {{}, true},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, true, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, false, true}}},
                    MenuCase{"OneInterface",
                             {{"lan0"}, false},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, true, true}}},
                    // As --interface given twice chooses them.
                    MenuCase{"TwoInterfaces",
                             {{"lan0", "wlan0"}, false},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, true, true},
                              {"lan0 (10.78.0.1)", SECOND, true, true}}},
                    // Gone, down or without an address: the choice stays in sight, saying
                    // why, not to be chosen again.
                    MenuCase{"GoneInterface",
                             {{"usb0"}, false},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, false, true},
                              {"usb0 (gone)", THIRD, true, false}}},
                    MenuCase{"DownInterface",
                             {{"eth9", "eth9"}, false},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, false, true},
                              {"eth9 (down)", THIRD, true, false}}},
                    MenuCase{"InterfaceWithoutAnAddress",
                             {{"usb1"}, false},
                             HOST,
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"wlan0 (192.168.178.10)", FIRST, false, true},
                              {"lan0 (10.78.0.1)", SECOND, false, true},
                              {"usb1 (no IPv4 address)", THIRD, true, false}}},
                    // Names are shown as they are, never as mnemonics or control codes.
                    MenuCase{"NamesAsTheyAre",
                             {{"R&D\tnet"}, false},
                             {{"R&D", {0x0A4E0001}, true, false}},
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, false, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true},
                              {"R&&D (10.78.0.1)", FIRST, false, true},
                              {"R&&D\\x09net (gone)", SECOND, true, false}}},
                    MenuCase{"NoNetwork",
                             {},
                             {{"lo", {0x7F000001}, true, true}},
                             {{"Where the routing sends it", IDM_SEARCH_ROUTED, true, true},
                              {"All interfaces", IDM_SEARCH_ALL, false, true}}}),
    [](const testing::TestParamInfo<MenuCase>& shown) { return std::string(shown.param.name); });

TEST(SearchOnMenu, EachEnabledEntryChoosesWhatItNames) {
    // With usb0 chosen but gone, the list holds wlan0 at FIRST, lan0 at SECOND and usb0 at THIRD,
    // so there is a disabled entry to try as well.
    const auto items = SearchOnItems({{"usb0"}, false}, HOST);
    EXPECT_EQ(ChoiceOfCommand(items, IDM_SEARCH_ROUTED), InterfaceChoice{});
    EXPECT_EQ(ChoiceOfCommand(items, IDM_SEARCH_ALL), (InterfaceChoice{{}, true}));
    EXPECT_EQ(ChoiceOfCommand(items, SECOND), (InterfaceChoice{{"lan0"}, false}));
    EXPECT_EQ(ChoiceOfCommand(items, THIRD), std::nullopt);  // usb0, gone
    // A command that is not in the list gives no choice at all, which differs from the routing, a
    // choice of its own.
    EXPECT_EQ(ChoiceOfCommand(items, IDM_ABOUTBOX), std::nullopt);
}

TEST(SearchOnMenu, TheCommandsStayBelowTheWindowSystemsOwn) {
    // 4000 interfaces, 0x10 apart, would take 64000 command numbers, so the list has to stop where
    // the range ends.
    std::vector<NetworkInterface> host;
    for (std::uint32_t i = 0; i < 4000; ++i) {
        host.push_back({"if" + std::to_string(i), {0x0A000000 + i}, true, false});
    }
    const auto items = SearchOnItems({}, host);
    // The two fixed entries come on top of as many interfaces as fit in the range, one for each
    // 0x10 numbers.
    EXPECT_EQ(items.size(), 2 + (IDM_SEARCH_INTERFACE_END - IDM_SEARCH_INTERFACE) / 0x10);
    for (const SearchOnItem& item : items) {
        // Windows uses the low four bits of a system menu command for itself, so they have to be
        // zero in each number given out.
        EXPECT_EQ(item.command & 0xFU, 0U) << item.text;
        EXPECT_LT(item.command, IDM_SEARCH_INTERFACE_END) << item.text;
    }
}

// The callback stands in for the saving of settings: it is to be called for an entry the user
// picks, not for the choice handed to Start.
TEST(SearchOnChoice, AnEntryChosenIsKeptAndWhatTheWindowStartedWithIsNot) {
    std::vector<InterfaceChoice> kept;
    SearchOnChoice searchOn(SearchOnItems,
                            [&](const InterfaceChoice& choice) { kept.push_back(choice); });
    searchOn.Start({{"usb0", "lan0"}, false});  // for the run
    EXPECT_EQ(searchOn.Chosen(), (InterfaceChoice{{"usb0", "lan0"}, false}));
    // Choose goes by the entries last opened, so before the first Open even a fixed entry is
    // refused.
    EXPECT_FALSE(searchOn.Choose(IDM_SEARCH_ALL));  // nothing shown yet

    const auto items = SearchOnItems({{"usb0", "lan0"}, false}, HOST);
    EXPECT_EQ(searchOn.Open(HOST), std::vector<MenuEntry>(items.begin(), items.end()));
    // A refused command returns false and keeps nothing, which the empty list below confirms.
    EXPECT_FALSE(searchOn.Choose(THIRD));  // usb0, gone
    EXPECT_FALSE(searchOn.Choose(IDM_ABOUTBOX));
    EXPECT_TRUE(kept.empty());

    // Picking an entry replaces the whole choice: usb0 and lan0 give way to wlan0 alone, which is
    // then kept once.
    EXPECT_TRUE(searchOn.Choose(FIRST));
    EXPECT_EQ(searchOn.Chosen(), (InterfaceChoice{{"wlan0"}, false}));
    EXPECT_EQ(kept, (std::vector<InterfaceChoice>{{{"wlan0"}, false}}));
    // Index 2 is wlan0, the first entry after the two fixed ones; opening again shows the new
    // choice checked.
    EXPECT_TRUE(searchOn.Open(HOST)[2].checked);
}

}  // namespace
}  // namespace fernwick
