#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace platform {

// Keeps every other process off one store file, whatever name it is reached by. The data
// folder's lock cannot: a second copy of the game whose own folder holds a symbolic or hard link
// to this store passes it, and two copies writing one file make credits or break the file. The
// lock is the system's flock on the file, so it goes away with the process however that ends.
// Stores of one process on one file share its lock (tests open a store twice to look at it).
//
// SQLite's own locks are POSIX record locks, which flock does not touch; but closing any
// descriptor of a file drops every such lock the process holds on it, so a lock must be let go
// only after the last connection to its file is closed.
class StoreFileLock {
  public:
    struct Attempt {
        std::unique_ptr<StoreFileLock> lock;  // null when refused or the file cannot be opened
        std::string inUse;                    // why another process keeps it, when it does
        std::error_code openError;            // when the file could not be opened or made
        bool created = false;                 // the file was absent and was made (empty) here
        std::string warning;                  // the file system cannot lock: it runs unlocked
    };
    // Locks `file`, first making it (empty) when it is absent and `create` is set.
    static Attempt Acquire(const std::filesystem::path& file, bool create);
    ~StoreFileLock();
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;

  private:
    StoreFileLock(unsigned long long device, unsigned long long inode)
        : device_(device), inode_(inode) {}
    unsigned long long device_;
    unsigned long long inode_;
};

}  // namespace platform
