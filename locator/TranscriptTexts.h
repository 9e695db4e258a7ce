#pragma once

// Every text the exchanges write into the transcript, byte for byte.
namespace fernwick::texts {

inline constexpr const char* SEARCH_CAPTION = "Search";
inline constexpr const char* STOP_CAPTION = "Stop";

inline constexpr const char* SEARCH_HEADING = "Searching for remote devices, please wait.\r\n\r\n";
inline constexpr const char* CONFIGURE_HEADING =
    "Sending new configuration to remote device, please wait.\r\n\r\n";

inline constexpr const char* REPLY_SEPARATOR = " ---> ";
inline constexpr const char* LINE_END = "\r\n";
inline constexpr const char* LOCATION_LABEL = "    Location: ";
inline constexpr const char* MAC_LABEL = "    MAC: ";

inline constexpr const char* INCOMPATIBLE = "    WARNING: Incompatible device!\r\n\r\n";
// "succesfully" is what the program has always written; users' scripts may match it.
inline constexpr const char* CONFIGURED = "    << OK: Device succesfully configured>>\r\n\r\n";
inline constexpr const char* NEGOTIATING = "    << OK: Negotiation in progress >>\r\n\r\n";
inline constexpr const char* WRONG_PASSWORD = "    << ERROR: Wrong password >>\r\n\r\n";
// The device asked for one negotiation step more than a configuration allows.
inline constexpr const char* NEGOTIATION_INCOMPLETE =
    "    << ERROR: Negotiation not completed >>\r\n\r\n";

inline constexpr const char* SEARCH_COMPLETED = "Search completed, %d device%s found.\r\n";
inline constexpr const char* DONE = "Done.\r\n";
inline constexpr const char* NO_RESPONSE = "No response.\r\n";

}  // namespace fernwick::texts
