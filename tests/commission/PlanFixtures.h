#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commission/DevicePlan.h"
#include "commission/ReadPlan.h"
#include "protocol/Ipv4Text.h"
#include "support/RecordBuilders.h"

// Devices as a search finds them, and plans as a user writes them.
namespace fernwick::test {

// A device with a static address in 10.0.0.0/24, answering from it.
inline DeviceEntry Found(std::uint8_t macLast, std::string_view address = "10.0.0.9") {
    DeviceRecord record = Device(macLast);
    record.set_ip_address(ParseIpv4(address).value());
    record.set_subnet_mask(0xFFFFFF00);
    record.set_gateway(0x0A000001);  // 10.0.0.1
    record.set_dns(0x0A000001);
    record.set_flags(0x0004);  // DHCP off, NetBios off, a bit the tool never edits
    record.set_netbios_name("GW-" + std::to_string(macLast));
    record.set_domain_name("PLANT");
    return {std::string(address), "", record};
}

// The plan of `csv` on the segment of `found`, every device of it found and
// every cell passed.
inline std::vector<DevicePlan> PlanOf(const std::string& csv, const DeviceList& found,
                                      std::string_view userName = "") {
    const PlanCheck check = CheckPlan(ReadPlan(csv));
    for (const PlanProblem& problem : check.problems) {
        ADD_FAILURE() << ProblemText(problem);
    }
    PlanOnSegment matched = MatchPlan(check.devices, found, {}, userName);
    for (const PlanProblem& problem : matched.problems) {
        ADD_FAILURE() << ProblemText(problem);
    }
    return std::move(matched.devices);
}

inline std::vector<std::string> Texts(const std::vector<PlanProblem>& problems) {
    std::vector<std::string> texts;
    for (const PlanProblem& problem : problems) {
        texts.push_back(ProblemText(problem));
    }
    return texts;
}

}  // namespace fernwick::test
