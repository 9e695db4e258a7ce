#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/ConfigFields.h"
#include "protocol/DeviceEntry.h"

// The configuration dialog without its toolkit: what it shows of a device's
// record, how it checks the user's input, and what it writes back. A front end
// runs it in four steps:
//
//   ConfigMembers members = MembersFromRecord(entry.m_record);     // opening
//   ConfigControls shown = ExchangeToControls(members);            // fill controls
//   ... the user edits; on OK, read the controls into `edited` ...
//   if (auto refused = ExchangeToMembers(edited, members)) {
//       // show refused->message, focus refused->field, stay open
//   } else {
//       WriteIntoEntry(members, entry);                             // close with OK
//   }
//
// Cancelling needs none of these: nothing is read, checked or written.
// All texts are bytes of the code page: a limit counts these bytes, which are what
// goes into the record.
namespace fernwick {

// The dialog's data members. The four addresses are the values the dialog
// sets on and reads from its address controls directly, as 32-bit numbers
// whose most significant byte is the leftmost of the four dotted numbers (the
// record's own encoding, passed through unchanged).
struct ConfigMembers {
    std::uint32_t m_ipSubnetMask = 0;
    std::uint32_t m_ipAddress = 0;
    std::uint32_t m_ipGateway = 0;
    std::uint32_t m_ipDns = 0;
    std::string m_strNetBiosName;
    bool m_bUseDhcp = false;
    bool m_bUseNetBios = false;
    std::string m_strUserName;
    std::string m_strLocation;
    std::string m_strDomainName;
    std::uint32_t m_nModbusPort = 0;
    std::uint32_t m_nHttpPort = 0;
    std::string m_strPassword;

    friend bool operator==(const ConfigMembers&, const ConfigMembers&) = default;
};

// What the dialog's controls hold: texts, check states, the port fields' texts
// and the address controls' values (an empty number of an address control
// counts as 0).
struct ConfigControls {
    std::uint32_t subnet_mask = 0;
    std::uint32_t ip_address = 0;
    std::uint32_t gateway = 0;
    std::uint32_t dns = 0;
    std::string netbios_name;
    bool use_dhcp = false;
    bool use_netbios = false;
    std::string user_name;
    std::string location;
    std::string domain_name;
    std::string modbus_port;
    std::string http_port;
    std::string password;

    friend bool operator==(const ConfigControls&, const ConfigControls&) = default;
};

// The first refused field and the message to show for it, exactly once, in
// the toolkit's message box; the front end then focuses that field, selects
// its whole text and keeps the dialog open.
struct ValidationFailure {
    ConfigField field;
    std::string message;

    friend bool operator==(const ValidationFailure&, const ValidationFailure&) = default;
};

// The members on opening, from the device's record: location, the DHCP and
// NetBios bits of `flags`, the four addresses, both ports, NetBios and domain
// name. User name and password stay empty, whatever the record's user_name
// holds. A text that fills its record field without a NUL is taken whole, so
// it may exceed its field's limit; OK refuses it until the user shortens it.
ConfigMembers MembersFromRecord(const DeviceRecord& record);

// What the controls show for `members`: the texts as they entered their
// fields (AsEntered: the NetBios and domain names upper-cased, a device's
// lower-case name included) but not cut to the typing limits of
// ConfigFields.h, which the front end sets on its limited fields; a box
// ticked for true; a port in decimal without leading zeros.
ConfigControls ExchangeToControls(const ConfigMembers& members);

// The message for a text longer than its field's typing limit, such as
// "Please enter no more than 15 characters."; nothing when it fits. One
// field's own rule, for a front end that checks a text before the dialog
// holds it (a password, which is kept out of every copy it can).
std::optional<std::string> RefusedLength(ConfigField field, std::string_view text);

// Reads the controls into `members`, field by field in ConfigField order, and
// stops at the first refused field:
//  - a text, port texts included, that RefusedLength refuses;
//  - a port text that ParseUnsignedText refuses: NOT_AN_UNSIGNED_NUMBER_MESSAGE;
//  - a port number above 65535: OutOfRangeMessage(0, 65535).
// The fields before the refused one are stored; a refused text or number is
// stored too when it could be read (too long, out of range), as the toolkit
// stores before it checks; the fields after it keep their values. Nothing when
// every field passed.
std::optional<ValidationFailure> ExchangeToMembers(const ConfigControls& controls,
                                                   ConfigMembers& members);

// Confirms checked members into `entry`: location; the DHCP bit; the four
// addresses; the Modbus/TCP port, then the HTTP port, as their low 16 bits;
// the NetBios bit (the other 14 bits of `flags` kept as the device sent them);
// NetBios name, domain name and user name; then the entry's password text.
// Texts are written with one NUL and leave the field's bytes behind it as
// they were. Every other byte of the record and the address text stay as
// they are. Call it only after ExchangeToMembers passed: the limits are what
// make every text fit its field.
void WriteIntoEntry(const ConfigMembers& members, DeviceEntry& entry);

}  // namespace fernwick
