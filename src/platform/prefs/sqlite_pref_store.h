#pragma once
// The preference store kept in an embedded SQLite database file, one table of
// typed key-value rows.
//
// Durability: the writes (set, delete, delete all) since the last Save() are
// one open transaction; Save() commits them together, so a save is on disk
// whole or not at all. The database runs in WAL journal mode with
// synchronous=NORMAL: a save's commit is in the log when Save returns, so a
// process that dies (crash, kill) keeps every save it completed and nothing of
// the writes after it. The disk is synced when SQLite folds the log into the
// main file (when the log grows past its checkpoint size, and when the store
// closes), not at every save: a power cut or system crash may undo the latest
// saves, whole, never half of one. Closing the store (the end of the run)
// saves what is still open, and a world that owns the store saves at the end
// of every frame in which something was written (PrefStore::SaveIfWritten). While the store is open the file has "-wal" and
// "-shm" companions next to it.
//
// Opening never destroys data, and keeps what it can:
//   - A row this store cannot read (an int key holding text, an int beyond 32
//     bits, an unknown type code) is moved out into "<path>.unreadable-<n>"
//     (the same table, the row as it was) with a warning naming the key; every
//     other row is kept and that key takes its default.
//   - A file that is not a SQLite database, or a SQLite database of another
//     program (other tables, another application id), is set aside: renamed
//     to "<path>.damaged-<n>" with the first unused n >= 1 (its "-wal"/"-shm"/
//     "-journal" companions move with it), an error line names both paths, and
//     a fresh store is created at the path.
//   - A store of ours that fails SQLite's full integrity_check (which, unlike
//     quick_check, also catches keys out of order, where an upsert would add a
//     second row) is set aside the same way, and the fresh store is rebuilt
//     from every row that can still be read from the set-aside file.
//
// If the file cannot be used at all (its folder cannot be created or written,
// the file cannot be read, or a damaged file cannot be moved), an error line
// says so and the store keeps its values in memory for the run: the game still
// runs, but nothing is saved. A sound file that can be read but not written (a
// read-only file, another program holding the write lock) is read, and said so
// at once: the run uses its values, and nothing is saved. Persistent() tells
// whether the store is saving, savingProblem() why not (also after a write
// that fails later, which is reported per write; the value stays readable for
// the rest of the run), and Save() returns false then.
//
// Keys and texts are bound as statement parameters, never spliced into SQL.

#include <filesystem>
#include <memory>

#include "platform/prefs/pref_store.h"

namespace engine {

class Log;

class SqlitePrefStore final : public PrefStore {
public:
    // `log` receives the error lines and must outlive the store.
    SqlitePrefStore(std::filesystem::path path, Log& log);
    ~SqlitePrefStore() override;

    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder that holds the file ("." for a bare file name).
    std::filesystem::path Folder() const {
        return path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    }
    // False when the store fell back to memory at open.
    bool Persistent() const { return db_ != nullptr; }

protected:
    void Persist(const std::string& key, const PrefValue& value) override;
    void PersistDelete(const std::string& key) override;
    void PersistDeleteAll() override;
    bool PersistFlush() override;

private:
    struct Db;

    void Open();
    void ReportWriteError(std::string_view what);
    // Opens the transaction of the writes until the next Save, if none is open.
    void BeginWrites();
    // Commits the open transaction, if any.
    bool Commit();

    std::filesystem::path path_;
    Log* log_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
