#pragma once

#include <functional>

namespace testing_support {

// A stand-in for the file system under SQLite, for tests of what the game does when writes
// fail or the program dies half-way through one. It passes everything to the real file system
// and counts every write of a database or journal file; once armed it makes writes fail as a
// full disk does, or calls a hook just before a given write (a child process kills itself there).
// Counts, failures and hooks are the calling thread's: they see the writes that thread makes.
class FailingVfs {
  public:
    // Makes it the default for every store opened from now on (once per process).
    static void Install();
    // Writes numbered from `first` on (counting from the next one, 1-based) fail; 0: none fail.
    static void FailWritesFrom(int first);
    // Calls `hook` with the number of each write before it is made; empty: no hook.
    static void BeforeWrite(std::function<void(int)> hook);
    // Writes seen since the last Reset (including failed ones).
    static int writes();
    static void Reset();
};

// Fails every write while it lives, as a full disk would.
class DiskFull {
  public:
    DiskFull() { FailingVfs::FailWritesFrom(1); }
    ~DiskFull() { FailingVfs::FailWritesFrom(0); }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
};

}  // namespace testing_support
