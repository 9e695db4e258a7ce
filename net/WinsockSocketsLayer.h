#pragma once

#include "net/SocketsStartup.h"

namespace fernwick {

// Windows Sockets: WSAStartup asking for the version, WSACleanup to give it
// back. The granted version is the one WSAStartup reports in wVersion, which
// may differ from the one asked for.
class WinsockSocketsLayer final : public SocketsLayer {
  public:
    std::optional<SocketsVersion> Start(SocketsVersion requested) override;
    void Release() override;
};

}  // namespace fernwick
