#pragma once

#include <optional>

namespace fernwick {

// A version of the sockets layer, as asked for and as granted.
struct SocketsVersion {
    int major = 0;
    int minor = 0;

    friend bool operator==(const SocketsVersion&, const SocketsVersion&) = default;
};

// The one version the program works with.
inline constexpr SocketsVersion SOCKETS_VERSION{1, 1};

// The start-up of a sockets layer, the seam through which a test stands in
// for the platform's.
class SocketsLayer {
  public:
    virtual ~SocketsLayer() = default;

    // Starts the layer asking for `requested`; the version granted, or nothing
    // when the layer cannot start.
    virtual std::optional<SocketsVersion> Start(SocketsVersion requested) = 0;
    // Gives back a layer that has started.
    virtual void Release() = 0;
};

// POSIX sockets need no start-up: the layer is always there and grants 1.1.
// (Windows has WinsockSocketsLayer in net/WinsockSocketsLayer.h.)
class PosixSocketsLayer final : public SocketsLayer {
  public:
    std::optional<SocketsVersion> Start(SocketsVersion requested) override;
    void Release() override;
};

// Starts `layer` asking for SOCKETS_VERSION. True only when the layer starts
// and grants exactly that version; a layer that grants another is released
// again. A started layer is never released by the program: it lasts until
// the process ends. The front end shows the failure message on false.
bool StartSockets(SocketsLayer& layer);
// The same on the platform's own layer.
bool StartSockets();

}  // namespace fernwick
