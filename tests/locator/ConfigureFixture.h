#pragma once

#include <optional>
#include <string>

#include "LocatorFixture.h"

namespace fernwick::test {

// What a user does in the configuration dialog.
inline std::optional<DeviceEntry> EditAsUser(const DeviceEntry& entry) {
    DeviceEntry edited = entry;
    edited.m_record.set_location("Hall B");
    edited.m_record.set_user_name("admin");
    edited.m_strPassword = "secret";
    return edited;
}

// Configuration exchanges, the dialog answered as a user does (EditAsUser).
class ConfigureTest : public LocatorTest {
  protected:
    void SetUp() override { window.edit = EditAsUser; }

    DeviceRecord LastSent() const {
        return DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE>(
            socket.Sent().back().bytes.data(), RECORD_SIZE));
    }

    // The device's echo of the record last sent.
    DeviceRecord Echo() const {
        DeviceRecord echo = LastSent();
        echo.set_tag(DEVICE_TAG);
        StampChecksum(echo);
        return echo;
    }

    std::string ConfigureBlock(const std::string& address,
                               const std::string& location = "Hall B") const {
        return address + " ---> Fernwick 198 gateway\r\n    Location: " + location +
               "\r\n    MAC: 00:1A:2B:00:00:01\r\n";
    }
};

}  // namespace fernwick::test
