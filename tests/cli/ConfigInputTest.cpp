/*
 * Checks how command-line options become a device's edited record, or the message that refuses
 * them. Arguments pass through the real command-line parser into field inputs, and ConfirmDialog
 * applies these to a found device and returns either the new entry or a message. CheckInputs gives
 * its verdict on the inputs alone, without a device, and has to agree with ConfirmDialog about
 * them. The tests share one constant found device and copy it wherever they need another starting
 * state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ScriptedDevices.h"
#include "cli/options/CommandLine.h"
#include "cli/options/ConfigInput.h"

namespace fernwick::test {
namespace {

// The field inputs that `fernwick configure MAC args...` gives.
std::vector<FieldInput> Inputs(std::vector<std::string> args) {
    // The program name, the command and a MAC come first, as in a real argument list, so that the
    // tests can write just the options.
    args.insert(args.begin(), {"fernwick", "configure", "00:1A:2B:00:01:01"});
    // The pointers lead into the strings of args, so they may be collected only after the
    // insertion above, which moves the strings, and args must not change until parsing is done.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const CommandLine command =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    const auto* configure = std::get_if<ConfigureCommand>(&command);
    // An EXPECT, since a fatal assertion cannot be used in a function that returns a value. The
    // test is marked as failed, and the empty list below merely lets it go on without following a
    // null pointer.
    EXPECT_NE(configure, nullptr) << err.str();
    return configure != nullptr ? configure->inputs : std::vector<FieldInput>{};
}

// A compatible device with an empty password. It is constant because several tests read it; those
// that need a changed record work on a copy.
const DeviceEntry FOUND{"10.77.1.1", "", FoundRecord(1)};

TEST(ConfigInput, EachOptionChangesItsOwnFieldAndNothingElse) {
    // The flag rows show that DHCP and NetBios occupy the two lowest bits: both off gives 0x8004
    // and both on gives 0x8007, so the remaining bits have to survive a change. The device starts
    // with DHCP on, which is why that row changes nothing.
    const struct {
        // In the NetBios name row the last three characters stay as they are, having no capital in
        // Windows-1252. For the division sign, 0xF7, simply subtracting 0x20 as for most accented
        // letters would give 0xD7, the multiplication sign. The port row with a plus sign and
        // spaces shows that both are accepted around a number.
        std::vector<std::string> args;
        std::function<void(DeviceRecord&)> change;
    } cases[] = {
        {{}, [](DeviceRecord&) {}},
        {{"--location", "Hall C"}, [](DeviceRecord& r) { r.set_location("Hall C"); }},
        {{"--location", "Halle B, S\u00FCd \u20AC"},
         [](DeviceRecord& r) {
             // The literal is split after the escape because a hex escape takes in every hex digit
             // that follows, and the "d" would become part of it. The euro sign is 0x80 in
             // Windows-1252.
             r.set_location(
                 "Halle B, S\xFC"
                 "d \x80");
         }},
        {{"--location", std::string(39, 'x')},
         [](DeviceRecord& r) { r.set_location(std::string(39, 'x')); }},
        {{"--location", ""}, [](DeviceRecord& r) { r.set_location(""); }},
        {{"--dhcp", "off"}, [](DeviceRecord& r) { r.set_flags(0x8004); }},
        {{"--dhcp", "on"}, [](DeviceRecord&) {}},
        {{"--netbios", "on"}, [](DeviceRecord& r) { r.set_flags(0x8007); }},
        {{"--ip", "192.168.1.10"}, [](DeviceRecord& r) { r.set_ip_address(0xC0A8010A); }},
        {{"--mask", "255.255.255.0"}, [](DeviceRecord& r) { r.set_subnet_mask(0xFFFFFF00); }},
        {{"--gateway", "10.77.0.254"}, [](DeviceRecord& r) { r.set_gateway(0x0A4D00FE); }},
        {{"--dns", "0.0.0.0"}, [](DeviceRecord& r) { r.set_dns(0); }},
        {{"--http-port", "8080"}, [](DeviceRecord& r) { r.set_http_port(8080); }},
        {{"--http-port", "65535"}, [](DeviceRecord& r) { r.set_http_port(0xFFFF); }},
        {{"--modbus-port", "0"}, [](DeviceRecord& r) { r.set_modbus_port(0); }},
        {{"--modbus-port", " +1502 "}, [](DeviceRecord& r) { r.set_modbus_port(1502); }},
        // The upper-case fields take capitals where Windows-1252 has them.
        {{"--netbios-name", "gw-\u00E4\u0161\u0153\u017E\u00FF\u00DF\u00B5\u00F7"},
         [](DeviceRecord& r) { r.set_netbios_name("GW-\xC4\x8A\x8C\x8E\x9F\xDF\xB5\xF7"); }},
        {{"--domain-name", "plant.lan"}, [](DeviceRecord& r) { r.set_domain_name("PLANT.LAN"); }},
        {{"--user", "service"}, [](DeviceRecord& r) { r.set_user_name("service"); }},
        {{"--user", "Service"}, [](DeviceRecord& r) { r.set_user_name("Service"); }},
        {{"--location", "Hall C", "--ip", "10.0.0.1"},
         [](DeviceRecord& r) {
             r.set_location("Hall C");
             r.set_ip_address(0x0A000001);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        DeviceRecord expected = FOUND.m_record;
        expected.set_user_name("");             // the user name field opens empty
        expected.set_domain_name("PLANT.LAN");  // and the upper-case one shows "plant.lan" so
        // Comes after the two lines above, which set what the dialog does without any option; in
        // the other order they would wipe out the rows that change the user name or the domain
        // name.
        c.change(expected);
        const auto result = ConfirmDialog(FOUND, Inputs(c.args));
        // The message on the right is evaluated only when the assertion fails, that is, when the
        // result does hold a string; otherwise std::get would throw.
        ASSERT_TRUE(std::holds_alternative<DeviceEntry>(result)) << std::get<std::string>(result);
        // Compares the whole record, so a change that spills into a neighbouring field fails as
        // well.
        EXPECT_EQ(std::get<DeviceEntry>(result).m_record, expected);
        EXPECT_EQ(std::get<DeviceEntry>(result).m_strAddress, "10.77.1.1");
    }
}

TEST(ConfigInput, ARefusalNamesTheOptionWithTheDialogsMessage) {
    const std::string TOO_LONG_39 = "Please enter no more than 39 characters.";
    const std::string NOT_A_NUMBER = "Please enter a positive integer.";
    const std::string OUT_OF_RANGE = "Please enter an integer between 0 and 65535.";
    const std::string NOT_1252 = "Please enter only characters of the Windows-1252 code page.";
    const std::string NOT_AN_ADDRESS =
        "Please enter an address of four numbers from 0 to 255 joined by dots.";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--location", std::string(40, 'x')}, "--location: " + TOO_LONG_39},
        {{"--location", std::string(39, 'x') + "\u00FC"}, "--location: " + TOO_LONG_39},
        {{"--netbios-name", std::string(16, 'N')},
         "--netbios-name: Please enter no more than 15 characters."},
        {{"--domain-name", std::string(16, 'd')},
         "--domain-name: Please enter no more than 15 characters."},
        {{"--user", std::string(33, 'u')}, "--user: Please enter no more than 32 characters."},
        {{"--http-port", ""}, "--http-port: " + NOT_A_NUMBER},
        {{"--http-port", "+0"}, "--http-port: " + NOT_A_NUMBER},
        {{"--http-port", "80x"}, "--http-port: " + NOT_A_NUMBER},
        {{"--modbus-port=-1"}, "--modbus-port: " + NOT_A_NUMBER},
        {{"--http-port", "65536"}, "--http-port: " + OUT_OF_RANGE},
        {{"--http-port", "123456789012"}, "--http-port: " + OUT_OF_RANGE},
        {{"--location", "\u03A9"}, "--location: " + NOT_1252},
        {{"--user", "\xFF"}, "--user: " + NOT_1252},  // no UTF-8 at all
        {{"--ip", "10.77.1"}, "--ip: " + NOT_AN_ADDRESS},
        {{"--mask", "255.255.255.256"}, "--mask: " + NOT_AN_ADDRESS},
        {{"--gateway", "10.77.0.01"}, "--gateway: " + NOT_AN_ADDRESS},
        {{"--dns", ""}, "--dns: " + NOT_AN_ADDRESS},
        {{"--dhcp", "yes"}, "--dhcp: Please enter on or off."},
        {{"--netbios", "ON"}, "--netbios: Please enter on or off."},
        // The first refusal in the dialog's order: Modbus/TCP before HTTP,
        // the NetBios name before the location.
        {{"--http-port", "x", "--modbus-port", "y"}, "--modbus-port: " + NOT_A_NUMBER},
        {{"--location", std::string(40, 'x'), "--netbios-name", std::string(16, 'N')},
         "--netbios-name: Please enter no more than 15 characters."},
        // What cannot be typed at all comes before the dialog's checks.
        {{"--location", std::string(40, 'x'), "--dns", "1.2.3"}, "--dns: " + NOT_AN_ADDRESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const std::vector<FieldInput> inputs = Inputs(c.args);
        const auto result = ConfirmDialog(FOUND, inputs);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(std::get<std::string>(result), c.message);
        // The same text must come out without a device, since configure relies on this check to
        // refuse an option before it searches.
        EXPECT_EQ(CheckInputs(inputs), c.message);  // refused whatever the device
    }
}

TEST(ConfigInput, ADevicesOwnTextThatOkRefusesIsSaidToBeTheDevicesAndNamesTheOption) {
    const struct {
        Field recordField;
        std::string message;
        // An option that replaces the text in question, with which the same device can be
        // configured.
        std::vector<std::string> mend;
    } cases[] = {
        {rec::location,
         "The device's current location name is too long: its field takes no more than 39 "
         "characters. Give --location to replace it.",
         {"--location", "Hall A"}},
        {rec::netbios_name,
         "The device's current NetBios name is too long: its field takes no more than 15 "
         "characters. Give --netbios-name to replace it.",
         {"--netbios-name", "GW"}},
        {rec::domain_name,
         "The device's current domain name is too long: its field takes no more than 15 "
         "characters. Give --domain-name to replace it.",
         {"--domain-name", "LAN"}},
    };
    // With no inputs there is nothing to refuse: a text that the device itself holds is judged by
    // ConfirmDialog alone.
    EXPECT_EQ(CheckInputs({}), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DeviceEntry full = FOUND;
        // Filling the field to its full width leaves no terminating zero, so the text is one that
        // the dialog's field cannot hold.
        std::memset(full.m_record.bytes().data() + c.recordField.offset, 'W', c.recordField.width);
        const auto refused = ConfirmDialog(full, {});
        ASSERT_TRUE(std::holds_alternative<std::string>(refused));
        EXPECT_EQ(std::get<std::string>(refused), c.message);
        // Once the option replaces the text, the device's own one no longer counts, so the advice
        // in the message really helps.
        EXPECT_TRUE(std::holds_alternative<DeviceEntry>(ConfirmDialog(full, Inputs(c.mend))));
    }
}

TEST(ConfigInput, TheDevicesOwnNamesEnterTheirFieldsUpperCasedAsTheOptionsDo) {
    DeviceEntry lower = FOUND;
    lower.m_record.set_netbios_name("gw-\xE4\x9A\xDF");  // ä, š, ß
    lower.m_record.set_domain_name("plant.lan");
    const auto opened = ConfirmDialog(lower, {});
    ASSERT_TRUE(std::holds_alternative<DeviceEntry>(opened));
    // The sharp s, 0xDF, has no capital in Windows-1252 and stays, while 0xE4 and 0x9A become 0xC4
    // and 0x8A.
    EXPECT_EQ(std::get<DeviceEntry>(opened).m_record.netbios_name(), "GW-\xC4\x8A\xDF");
    EXPECT_EQ(std::get<DeviceEntry>(opened).m_record.domain_name(), "PLANT.LAN");
}

TEST(ConfigInput, APortTextLongerThanItsFieldHoldsIsRefused) {
    const std::string at = std::string(29, '0') + "80";  // 31 characters: what the field holds
    const auto taken = ConfirmDialog(FOUND, Inputs({"--http-port", at}));
    ASSERT_TRUE(std::holds_alternative<DeviceEntry>(taken));
    EXPECT_EQ(std::get<DeviceEntry>(taken).m_record.http_port(), 80);
    // The texts have 32, 35 and 32 characters. Cut off at 31, the second would be "80" and 29
    // spaces, a valid port with the junk gone unnoticed, so a text that is too long has to be
    // refused and not shortened.
    for (const std::string& text :
         {"0" + at, "80" + std::string(29, ' ') + "junk", "80" + std::string(30, ' ')}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CheckInputs(Inputs({"--modbus-port", text})),
                  "--modbus-port: Please enter no more than 31 characters.");
    }
}

}  // namespace
}  // namespace fernwick::test
