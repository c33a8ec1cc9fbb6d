#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Keeps a second copy of the game away from a data folder while this one runs: both would load
// the same balance and each would overwrite what the other won. The lock is the system's own
// (flock on the folder), so it goes away with the process however that ends, and needs no file
// that a crash could leave behind.
class DataFolderLock {
  public:
    // nullptr, with `error` naming the folder, when another copy holds it. Where the file system
    // has no locks at all the game runs unlocked, and `warning` says so for the log.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string& error, std::string& warning);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace platform
