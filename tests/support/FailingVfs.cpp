/*
 * Puts a layer between SQLite and the platform's default file system, so that a test can count,
 * hook or fail writes. Install registers the layer as the default; from then on ShimOpen pairs
 * each file SQLite opens with a real one, and the wrapped methods unpack that real file before
 * they pass a call on. ShimWrite alone asks CountWrite, which works on the calling thread's
 * counter, limit and hook. The registered vfs and the method table are shared by all threads, so
 * each is filled once under call_once.
 */
#include "support/FailingVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace testing_support {
namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};
std::once_flag installed;
// Counted and armed per thread: a store is written by the thread that plays its run, and two
// runs on two threads must not fail or count each other's writes.
thread_local int writesSeen = 0;
thread_local int failFrom = 0;  // counted in writesSeen; 0 = never
thread_local std::function<void(int)> beforeWrite;

// The real file's methods, with write and truncate wrapped.
struct ShimFile {
    // Must stay the first member: SQLite holds only a sqlite3_file*, and Real() casts that pointer
    // back to the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_io_methods methods{};
const sqlite3_io_methods* realMethods = nullptr;
std::once_flag methodsCopied;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

// true when this write must fail.
bool CountWrite() {
    ++writesSeen;
    // The hook runs before the write is passed on, so a process killed at number 3 leaves the
    // third write unmade.
    if (beforeWrite) {
        beforeWrite(writesSeen);
    }
    return failFrom > 0 && writesSeen >= failFrom;
}

int ShimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (CountWrite()) {
        return SQLITE_FULL;
    }
    return realMethods->xWrite(Real(file), data, amount, offset);
}

int ShimClose(sqlite3_file* file) {
    sqlite3_file* inner = Real(file);
    // The inner file was allocated by ShimOpen and is freed here whatever its own close returns;
    // SQLite frees only the wrapper.
    const int rc = inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}

// Each wrapper swaps the ShimFile for the real file. A pointer merely copied into the table would
// receive the wrapper and read it as the real file system's own structure.
#define FORWARD(name, signature, call)    \
    int Shim##name signature {            \
        return realMethods->x##name call; \
    }
FORWARD(Read, (sqlite3_file * f, void* d, int n, sqlite3_int64 o), (Real(f), d, n, o))
FORWARD(Truncate, (sqlite3_file * f, sqlite3_int64 size), (Real(f), size))
FORWARD(Sync, (sqlite3_file * f, int flags), (Real(f), flags))
FORWARD(FileSize, (sqlite3_file * f, sqlite3_int64* size), (Real(f), size))
FORWARD(Lock, (sqlite3_file * f, int level), (Real(f), level))
FORWARD(Unlock, (sqlite3_file * f, int level), (Real(f), level))
FORWARD(CheckReservedLock, (sqlite3_file * f, int* out), (Real(f), out))
FORWARD(FileControl, (sqlite3_file * f, int op, void* arg), (Real(f), op, arg))
FORWARD(SectorSize, (sqlite3_file * f), (Real(f)))
FORWARD(DeviceCharacteristics, (sqlite3_file * f), (Real(f)))
FORWARD(ShmMap, (sqlite3_file * f, int page, int size, int extend, void volatile** out),
        (Real(f), page, size, extend, out))
FORWARD(ShmLock, (sqlite3_file * f, int offset, int n, int flags), (Real(f), offset, n, flags))
FORWARD(ShmUnmap, (sqlite3_file * f, int remove), (Real(f), remove))
FORWARD(Fetch, (sqlite3_file * f, sqlite3_int64 o, int n, void** out), (Real(f), o, n, out))
FORWARD(Unfetch, (sqlite3_file * f, sqlite3_int64 o, void* p), (Real(f), o, p))
#undef FORWARD

void ShimShmBarrier(sqlite3_file* f) {
    realMethods->xShmBarrier(Real(f));
}

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose only when pMethods is set, so it stays null until the open has
    // succeeded, and a failed open frees the inner file itself.
    wrapper->base.pMethods = nullptr;
    wrapper->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (wrapper->real == nullptr) {
        return SQLITE_NOMEM;
    }
    std::memset(wrapper->real, 0, static_cast<std::size_t>(real->szOsFile));
    const int rc = real->xOpen(real, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(wrapper->real);
        wrapper->real = nullptr;
        return rc;
    }
    // The real method table is known only once a file is open. The first successful open copies
    // it, and later opens on any thread reuse the copy.
    std::call_once(methodsCopied, [wrapper] {
        realMethods = wrapper->real->pMethods;
        methods = *realMethods;
        methods.xClose = ShimClose;
        methods.xRead = ShimRead;
        methods.xWrite = ShimWrite;
        methods.xTruncate = ShimTruncate;
        methods.xSync = ShimSync;
        methods.xFileSize = ShimFileSize;
        methods.xLock = ShimLock;
        methods.xUnlock = ShimUnlock;
        methods.xCheckReservedLock = ShimCheckReservedLock;
        methods.xFileControl = ShimFileControl;
        methods.xSectorSize = ShimSectorSize;
        methods.xDeviceCharacteristics = ShimDeviceCharacteristics;
        methods.xShmMap = ShimShmMap;
        methods.xShmLock = ShimShmLock;
        methods.xShmBarrier = ShimShmBarrier;
        methods.xShmUnmap = ShimShmUnmap;
        methods.xFetch = ShimFetch;
        methods.xUnfetch = ShimUnfetch;
    });
    wrapper->base.pMethods = &methods;
    return SQLITE_OK;
}

}  // namespace

void FailingVfs::Install() {
    std::call_once(installed, [] {
        // Looked up before the shim is registered: afterwards a null name would find the shim
        // itself, and ShimOpen would call itself without end.
        real = sqlite3_vfs_find(nullptr);
        shim = *real;
        shim.zName = "failing-vfs";
        // SQLite allocates this many bytes per file, so it must be the wrapper's size; ShimOpen
        // allocates the real size apart.
        shim.szOsFile = static_cast<int>(sizeof(ShimFile));
        shim.xOpen = ShimOpen;
        shim.pAppData = nullptr;
        sqlite3_vfs_register(&shim, 1);
    });
}

void FailingVfs::FailWritesFrom(int first) {
    // The limit is relative to the writes already seen: after 5 writes, first = 1 sets it to 6,
    // and the next write raises the count to 6 and fails.
    failFrom = first > 0 ? writesSeen + first : 0;
}

void FailingVfs::BeforeWrite(std::function<void(int)> hook) {
    beforeWrite = std::move(hook);
}

int FailingVfs::writes() {
    return writesSeen;
}

void FailingVfs::Reset() {
    writesSeen = 0;
    failFrom = 0;
    beforeWrite = nullptr;
}

}  // namespace testing_support
