#pragma once

#include <span>
#include <vector>

#include "net/LinkProbing.h"

namespace fernwick {

// Asks by ARP probes (RFC 5227) on a packet socket, which takes CAP_NET_RAW:
// three probes for each address, a third of ANSWER_WAIT apart, and any claim
// of the address heard on its interface within ANSWER_WAIT holds it.
class LinuxArpProbe {
  public:
    LinuxArpProbe();  // opens the socket; IsOpen() says whether it may
    ~LinuxArpProbe();
    LinuxArpProbe(const LinuxArpProbe&) = delete;
    LinuxArpProbe& operator=(const LinuxArpProbe&) = delete;

    bool IsOpen() const { return m_socket >= 0; }
    void Ask(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers);

  private:
    void Send(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers,
              std::vector<int>& sendErrors);
    void Receive(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers);

    int m_socket = -1;
};

}  // namespace fernwick
