/*
 * Opens the folder itself and takes an exclusive flock on that descriptor, which the returned
 * object keeps open for as long as the lock should last.
 */
#include "platform/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error, std::string& warning) {
    // Close-on-exec matters because a child program inheriting the descriptor would share the lock
    // and could keep it held after this process ends.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot open the data folder '" + folder.string() + "': " + std::strerror(errno) +
                "; pass --data-dir DIR to use another folder";
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // copy to exit.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close and the string building below may change errno.
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            close(descriptor);
            error = "the data folder '" + folder.string() +
                    "' is in use by another copy of the game; close that one first, or give "
                    "this one a folder of its own with --data-dir DIR";
            return nullptr;
        }
        warning = "data folder: '" + folder.string() + "' cannot be locked (" +
                  std::strerror(cause) +
                  "); do not start a second copy of the game on it while this one runs";
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    close(descriptor_);  // releases the lock
}

}  // namespace platform
