#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fernwick::sim {

// A network interface of the namespace the simulator would answer in.
struct NetworkInterface {
    std::string name;
    bool isLoopback = false;
    std::string driver;  // as the kernel names it ("veth", "virtio_net"); empty when unknown
};

// The simulator answers with devices that do not exist, so it must never run
// where real locators can reach it. A private network namespace holds only
// loopback, veth pairs and bridges between them; anything else (a physical
// NIC, a virtual machine's NIC, a tun/tap, an ifb...) means the host's own
// network. No value when it may run, else the one line that says why not.
std::optional<std::string> RefusalToRun(const std::vector<NetworkInterface>& interfaces);

}  // namespace fernwick::sim
