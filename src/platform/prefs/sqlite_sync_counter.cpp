/*
 * Wraps SQLite's default file layer in one that counts syncs and forwards each file call. Install
 * copies the default layer, replaces its open call and registers the copy as the new default. From
 * then on Open gives SQLite a file whose method table is gMethods, and each function there finds
 * the inner file with Base and calls the same method on it. The layers and the counter are shared
 * by the whole process.
 */
#include "platform/prefs/sqlite_sync_counter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {

// Atomic because connections on different threads may sync at the same time.
std::atomic<uint64_t> gSyncs{0};
// Doubles as the installed flag: null until Install has a layer to wrap, and null again if
// registration fails.
sqlite3_vfs* gBase = nullptr;
// Static, like gMethods, because SQLite keeps pointers to both after Install returns.
sqlite3_vfs gCounting;
sqlite3_io_methods gMethods;

// The counting file: our header, then the file of the layer underneath.
struct File {
    // Must stay the first member: SQLite passes a pointer to this header, and Base casts it back
    // to File.
    sqlite3_file header;
    sqlite3_file* base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Base(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->base();
}

int Close(sqlite3_file* f) {
    return Base(f)->pMethods->xClose(Base(f));
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return Base(f)->pMethods->xRead(Base(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    return Base(f)->pMethods->xWrite(Base(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Base(f)->pMethods->xTruncate(Base(f), size);
}
// Counts before forwarding, so a sync that then fails is counted too.
int Sync(sqlite3_file* f, int flags) {
    ++gSyncs;
    return Base(f)->pMethods->xSync(Base(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Base(f)->pMethods->xFileSize(Base(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Base(f)->pMethods->xLock(Base(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Base(f)->pMethods->xUnlock(Base(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Base(f)->pMethods->xCheckReservedLock(Base(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Base(f)->pMethods->xFileControl(Base(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Base(f)->pMethods->xSectorSize(Base(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Base(f)->pMethods->xDeviceCharacteristics(Base(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Base(f)->pMethods->xShmMap(Base(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Base(f)->pMethods->xShmLock(Base(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Base(f)->pMethods->xShmBarrier(Base(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Base(f)->pMethods->xShmUnmap(Base(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Base(f)->pMethods->xFetch(Base(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Base(f)->pMethods->xUnfetch(Base(f), at, p);
}

// Passes gBase on instead of the layer it was called with, so the inner open sees its own layer
// object.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* base = Base(f);
    const int rc = gBase->xOpen(gBase, name, base, flags, outFlags);
    // A file the layer underneath did not open has no methods: SQLite then calls nothing on it.
    f->pMethods = base->pMethods ? &gMethods : nullptr;
    return rc;
}

}  // namespace

bool SqliteSyncCounter::Install() {
    if (gBase) return true;
    sqlite3_initialize();
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (!base) return false;
    gCounting = *base;
    gCounting.zName = "duopack-sync-counter";
    // SQLite allocates this many bytes per file, so both parts fit in one block: with an 8-byte
    // File and an inner size of 120, it is 128 and the inner file starts at byte 8.
    gCounting.szOsFile = int(sizeof(File)) + base->szOsFile;
    // Files are opened by the layer underneath (with itself as the layer);
    // its other calls (paths, access, time) use nothing of the layer but its
    // sizes, which are copied.
    gCounting.xOpen = &Open;
    // The copy carried over the inner layer's link in SQLite's list; registration sets a new one.
    gCounting.pNext = nullptr;
    std::memset(&gMethods, 0, sizeof gMethods);
    // Version 3 tells SQLite that the shared-memory methods (since 2) and Fetch and Unfetch (since
    // 3) are present.
    gMethods.iVersion = 3;
    gMethods.xClose = &Close;
    gMethods.xRead = &Read;
    gMethods.xWrite = &Write;
    gMethods.xTruncate = &Truncate;
    gMethods.xSync = &Sync;
    gMethods.xFileSize = &FileSize;
    gMethods.xLock = &Lock;
    gMethods.xUnlock = &Unlock;
    gMethods.xCheckReservedLock = &CheckReservedLock;
    gMethods.xFileControl = &FileControl;
    gMethods.xSectorSize = &SectorSize;
    gMethods.xDeviceCharacteristics = &DeviceCharacteristics;
    gMethods.xShmMap = &ShmMap;
    gMethods.xShmLock = &ShmLock;
    gMethods.xShmBarrier = &ShmBarrier;
    gMethods.xShmUnmap = &ShmUnmap;
    gMethods.xFetch = &Fetch;
    gMethods.xUnfetch = &Unfetch;
    // Set before registering, since from that moment an open may reach Open, which calls through
    // gBase.
    gBase = base;
    if (sqlite3_vfs_register(&gCounting, 1) != SQLITE_OK) {
        // Lets a later Install try again instead of reporting success.
        gBase = nullptr;
        return false;
    }
    return true;
}

// Nothing resets the total, so measure a stretch of work by difference: 5 before and 7 after means
// 2 syncs.
uint64_t SqliteSyncCounter::syncs() {
    return gSyncs.load();
}

}  // namespace engine
