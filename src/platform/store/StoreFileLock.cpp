/*
 * Locks store files with flock and counts their users in one process-wide table keyed by device
 * and inode. Acquire either joins an entry already in the table or opens the file, locks it and
 * adds an entry. Destroying a lock takes one user off, and the last one closes the descriptor. One
 * mutex covers both paths, so a count cannot change between its lookup and its update.
 */
#include "platform/store/StoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Held {
    int descriptor;
    int users;
};
using FileId = std::pair<unsigned long long, unsigned long long>;  // device, inode

std::mutex heldMutex;
std::map<FileId, Held>& HeldFiles() {
    static std::map<FileId, Held> held;
    return held;
}

constexpr mode_t kNewFileMode = 0644;  // as SQLite makes its files; the umask applies

}  // namespace

StoreFileLock::Attempt StoreFileLock::Acquire(const std::filesystem::path& file, bool create) {
    Attempt attempt;
    const std::lock_guard guard(heldMutex);
    auto& held = HeldFiles();
    int descriptor = -1;
    if (create) {
        descriptor = open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        attempt.created = descriptor >= 0;
    }
    // With `create` set, only EEXIST leads on to opening the existing file; another error, such as
    // a missing folder, keeps its errno for openError below.
    if (descriptor < 0 && (!create || errno == EEXIST)) {
        // A file this process holds already is shared without a second descriptor, whose close
        // would drop the locks of the connections open on it.
        struct stat facts {};
        if (stat(file.c_str(), &facts) == 0) {
            const FileId id{facts.st_dev, facts.st_ino};
            if (const auto found = held.find(id); found != held.end()) {
                ++found->second.users;
                attempt.lock.reset(new StoreFileLock(id.first, id.second));
                return attempt;
            }
        }
        descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    struct stat facts {};
    if (descriptor < 0 || fstat(descriptor, &facts) != 0) {
        // errno is saved before close, which may overwrite it.
        attempt.openError = std::error_code(errno, std::generic_category());
        if (descriptor >= 0) {
            close(descriptor);
        }
        return attempt;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            close(descriptor);
            attempt.inUse = "is in use by another copy of the game";
            return attempt;
        }
        attempt.warning = "prefs store: '" + file.string() + "' cannot be locked (" +
                          std::strerror(cause) +
                          "); do not start a second copy of the game on it while this one runs";
    }
    const FileId id{facts.st_dev, facts.st_ino};
    // A file that could not be locked is entered too, so a later Acquire in this process shares
    // this descriptor instead of opening a second one.
    held.emplace(id, Held{descriptor, 1});
    attempt.lock.reset(new StoreFileLock(id.first, id.second));
    return attempt;
}

StoreFileLock::~StoreFileLock() {
    const std::lock_guard guard(heldMutex);
    auto& held = HeldFiles();
    const auto found = held.find(FileId{device_, inode_});
    // With two stores on one file, the first to go takes the count from 2 to 1 and the lock stays.
    if (found != held.end() && --found->second.users == 0) {
        close(found->second.descriptor);  // releases the lock
        held.erase(found);
    }
}

}  // namespace platform
