/*
 * Settles the device id at construction, from the id file or freshly made, and answers
 * reachability from the system's list of network interfaces. No host is contacted, so "reachable"
 * means an active interface with an IP address, not a working connection.
 */
#include "platform/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/device/DeviceIdentifier.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Yields an empty string when the file cannot be opened or is blank, which the caller's format
// check then rejects.
std::string ReadIdentifier(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    in >> text;  // skips the trailing line break of a hand-edited file
    return text;
}

// Writes beside the target and renames, so a crash never leaves half an identifier behind.
bool WriteIdentifier(const std::filesystem::path& file, const std::string& id, std::string& why) {
    std::filesystem::path temporary = file;
    // Appends to the file name, giving "device-id.new" in the same folder, so the rename stays
    // within one file system.
    temporary += ".new";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        // Pushes buffered text out now, so that a failed write shows in the stream state tested
        // next.
        out.flush();
        if (!out) {
            why = std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The reason is copied first because the removal below reuses ec.
        why = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

DesktopDevice::DesktopDevice(const std::filesystem::path& dataFolder, Log& log) {
    const std::filesystem::path file = dataFolder / kIdFileName;
    std::error_code ec;
    // If the check itself fails, it reports false and the file is treated as absent.
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        id_ = ReadIdentifier(file);
        if (IsDeviceIdentifier(id_)) {
            return;
        }
        log.Write("device: '" + file.string() +
                  "' does not hold a device id; a new one replaces it");
    }
    id_ = NewDeviceIdentifier();
    std::string why;
    if (!WriteIdentifier(file, id_, why)) {
        log.Write("device: cannot keep the device id in '" + file.string() + "' (" + why +
                  "); it holds for this run only");
    }
}

NetworkReachability DesktopDevice::reachability() const {
    if (override_) {
        return *override_ ? NetworkReachability::ViaLocalAreaNetwork
                          : NetworkReachability::NotReachable;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    // Stops at the first match. A loopback entry fails even when up and running; an Ethernet entry
    // with an IPv4 address that is up and running passes. Entries may carry no address at all,
    // hence the null test before reading the family.
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool hasAddress =
            entry->ifa_addr != nullptr &&
            (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        reachable = hasAddress && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                    (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace platform
