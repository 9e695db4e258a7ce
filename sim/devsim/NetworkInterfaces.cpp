/*
 * Lists the interfaces in two passes: getifaddrs gives the names and loopback flags, then an
 * ethtool request per name gives the driver. A map between the passes merges repeated entries and
 * leaves the result sorted by name. Failing to list or to open the query socket throws, but a
 * driver that cannot be read only stays empty.
 */
#include "devsim/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace fernwick::sim {
namespace {

// Any socket serves for the ethtool question; this one is never bound.
class QuerySocket {
  public:
    QuerySocket() : m_fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~QuerySocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    QuerySocket(const QuerySocket&) = delete;
    QuerySocket& operator=(const QuerySocket&) = delete;

    int fd() const { return m_fd; }

  private:
    int m_fd;
};

// Empty when the interface answers no ethtool request.
std::string DriverOf(const QuerySocket& query, const std::string& name) {
    ethtool_drvinfo info{};
    info.cmd = ETHTOOL_GDRVINFO;
    ifreq request{};
    // The request is zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    name.copy(request.ifr_name, IFNAMSIZ - 1);
    request.ifr_data = reinterpret_cast<char*>(&info);
    if (ioctl(query.fd(), SIOCETHTOOL, &request) != 0) {
        return {};
    }
    // The length is bounded by the field, in case the driver's name fills it without a terminator.
    return {info.driver, strnlen(info.driver, sizeof info.driver)};
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        throw std::runtime_error(std::string("cannot list the network interfaces: ") +
                                 std::strerror(errno));
    }
    // An interface appears once per address family and address.
    std::map<std::string, bool> loopbackByName;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        loopbackByName[entry->ifa_name] = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    }
    // The map's keys are copies of the names, so the list can be freed before the drivers are
    // asked for.
    freeifaddrs(list);

    const QuerySocket query;
    if (query.fd() < 0) {
        throw std::runtime_error(std::string("cannot ask for the interfaces' drivers: ") +
                                 std::strerror(errno));
    }
    std::vector<NetworkInterface> interfaces;
    for (const auto& [name, isLoopback] : loopbackByName) {
        interfaces.push_back({name, isLoopback, DriverOf(query, name)});
    }
    return interfaces;
}

}  // namespace fernwick::sim
