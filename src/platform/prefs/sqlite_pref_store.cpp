#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/log/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stamped into the database header so that another program's SQLite file is
// recognised as foreign rather than adopted. "dpkp".
constexpr int kApplicationId = 0x64706b70;
// ClassifySchema accepts this number alone. Changing it makes existing stores count as foreign, so
// they would be set aside rather than read.
constexpr int kSchemaVersion = 1;

// Row type codes; part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Suffixes SQLite adds to the database name for its log, shared memory and rollback journal. They
// belong to one database file and have to travel with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Finalizes on every exit path, including early returns. Finalizing a null statement does nothing.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The v2 close tolerates statements that are still alive: the connection then goes away when the
// last of them is finalized.
struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

enum class Problem {
    None,
    Damaged,      // set aside and start afresh (rebuilt from what can be read when `salvage`)
    Unavailable,  // cannot be used; fall back to memory
    ReadOnly,     // sound and read, but cannot be written: its values in memory, nothing saved
};

struct Failure {
    Problem problem = Problem::None;
    std::string reason;
    // Our own store with damage inside: its readable rows are worth keeping.
    bool salvage = false;
};

// A row that cannot be read as a value; kept out of the store, not lost.
struct UnreadableRow {
    std::string key;
    std::string reason;
};

// Extended result codes keep the primary code in their low byte, so the mask is needed once they
// are switched on. For example, SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, which is
// SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Damage reasons follow the path in the log line ("<path> is damaged (...)");
// other reasons go in brackets after "cannot use <path>".
Failure FromCode(sqlite3* db, int rc, std::string_view doing) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsDamage(rc)) return {Problem::Damaged, fmt::format("is damaged ({}: {})", doing, message), true};
    return {Problem::Unavailable, fmt::format("{}: {}", doing, message)};
}

// On failure raw stays null and the returned Statement is empty, so callers must look at rc before
// stepping.
Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Runs SQL that returns no rows of interest.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The single integer a pragma such as application_id returns.
std::optional<long long> PragmaInt(sqlite3* db, const char* sql, int& rc) {
    // Success needs a row. On failure rc keeps the SQLite code for the caller's message; a row is
    // turned back into SQLITE_OK so that callers have one value to compare with.
    Statement s = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return sqlite3_column_int64(s.get(), 0);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its length because the fetch may convert the value, and the byte
    // count refers to the converted form. Using the count keeps embedded NULs; an SQL NULL becomes
    // an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// A file that exists but does not begin with SQLite's magic header cannot be a
// database; this is decided before SQLite ever touches it. A file that cannot
// be read at all (no permission) is not damaged: it is left alone.
Failure CheckHeader(const fs::path& path) {
    static constexpr char kMagic[16] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return {Problem::Unavailable, fmt::format("cannot be read: {}", std::error_code(errno, std::generic_category()).message())};
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    if (in.bad()) return {Problem::Unavailable, "cannot be read"};
    if (in.gcount() == 16 && std::equal(head.begin(), head.end(), kMagic)) return {};
    return {Problem::Damaged, "is not a SQLite database"};
}

// The full check: unlike quick_check it also compares every key with its
// index and the order of the keys, so a flipped byte in a key is caught
// before an upsert can add a second row for it.
Failure CheckIntegrity(sqlite3* db) {
    int rc = SQLITE_OK;
    Statement s = Prepare(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc, "integrity check");
    std::vector<std::string> findings;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) findings.push_back(ColumnText(s.get(), 0));
    if (rc != SQLITE_DONE) return FromCode(db, rc, "integrity check");
    if (findings.size() == 1 && findings[0] == "ok") return {};
    return {Problem::Damaged,
            fmt::format("fails the integrity check ({})", findings.empty() ? std::string("no result") : findings[0]),
            true};
}

// Ours, empty (a new file), or someone else's.
enum class Schema { Ours, Empty, Foreign };

// Ours and Empty leave failure untouched. Foreign comes with failure filled in, either from a read
// error or because the contents do not match, so the caller need only test failure.
Schema ClassifySchema(sqlite3* db, Failure& failure) {
    int rc = SQLITE_OK;
    const auto appId = PragmaInt(db, "PRAGMA application_id", rc);
    const auto version = rc == SQLITE_OK ? PragmaInt(db, "PRAGMA user_version", rc) : std::nullopt;
    if (!appId || !version) {
        failure = FromCode(db, rc, "reading the header");
        return Schema::Foreign;
    }
    std::vector<std::string> objects;
    Statement s = Prepare(db, "SELECT type || ' ' || name FROM sqlite_master ORDER BY name", rc);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) objects.push_back(ColumnText(s.get(), 0));
    // Only SQLITE_DONE proves the list is complete. A failed prepare and a failed step both end up
    // here with their own code.
    if (rc != SQLITE_DONE) {
        failure = FromCode(db, rc, "reading the schema");
        return Schema::Foreign;
    }
    // A new file has 0 in both header fields and no objects. A single table, or either number
    // being set, already rules this out.
    if (*appId == 0 && *version == 0 && objects.empty()) return Schema::Empty;

    std::string columns;
    // The whole object list must equal this one entry, so an extra table, index, view or trigger
    // makes the file foreign. Column names are compared in table order, which is why the expected
    // text is exactly "k,type,v".
    if (objects == std::vector<std::string>{"table kv"}) {
        Statement c = Prepare(db, "SELECT group_concat(name, ',') FROM pragma_table_info('kv')", rc);
        if (rc == SQLITE_OK && sqlite3_step(c.get()) == SQLITE_ROW) columns = ColumnText(c.get(), 0);
    }
    if (*appId == kApplicationId && *version == kSchemaVersion && columns == "k,type,v") return Schema::Ours;

    std::string tables;
    for (const auto& o : objects) tables += (tables.empty() ? "" : ", ") + o;
    // Classed as Damaged although the file may be sound, because that is what gets it moved away
    // intact instead of being written to.
    failure = {Problem::Damaged,
               fmt::format("is a SQLite database of another program (application id {:#x}, version {}, {})",
                           *appId, *version, tables.empty() ? std::string("no tables") : tables)};
    return Schema::Foreign;
}

Failure CreateSchema(sqlite3* db) {
    // One transaction covers both header numbers and the table, so an interrupted creation leaves
    // the file still Empty, not half made. Column v has no declared type, so SQLite keeps each
    // value in the storage class it was bound with, which LoadRows checks.
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, v) WITHOUT ROWID;"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    const int rc = Exec(db, sql.c_str());
    if (rc != SQLITE_OK) {
        // The message is taken before ROLLBACK, which would replace the connection's last error.
        Failure f = FromCode(db, rc, "creating the store");
        Exec(db, "ROLLBACK");
        return f;
    }
    return {};
}

// Reads one row; nothing (with the reason) when it is not a value this store
// writes.
std::optional<PrefValue> ReadRow(sqlite3_stmt* row, std::string& reason) {
    const int keyType = sqlite3_column_type(row, 0);
    const int typeType = sqlite3_column_type(row, 1);
    const long long type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (keyType != SQLITE_TEXT) return reason = "the key is not text", std::nullopt;
    if (typeType != SQLITE_INTEGER) return reason = "no type code", std::nullopt;
    if (type == kTypeInt) {
        if (storage != SQLITE_INTEGER) return reason = "an int key holding something else", std::nullopt;
        const long long v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return reason = fmt::format("an int key holding {}, beyond 32 bits", v), std::nullopt;
        return PrefValue(static_cast<std::int32_t>(v));
    }
    if (type == kTypeFloat) {
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            const double d = sqlite3_column_double(row, 2);
            // Beyond the float range the conversion would be undefined.
            if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
                return reason = "a float key holding a value beyond the float range", std::nullopt;
            return PrefValue(static_cast<float>(d));
        }
        if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());  // NaN is kept as NULL
        return reason = "a float key holding something else", std::nullopt;
    }
    if (type == kTypeString) {
        if (storage != SQLITE_TEXT) return reason = "a string key holding something else", std::nullopt;
        return PrefValue(ColumnText(row, 2));
    }
    return reason = fmt::format("unknown type code {}", type), std::nullopt;
}

// Every readable row into `values`; the others into `unreadable`. A read that
// stops on damage keeps what came before it and reports the damage.
Failure LoadRows(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& values,
                 std::vector<UnreadableRow>* unreadable) {
    int rc = SQLITE_OK;
    Statement s = Prepare(db, "SELECT k, type, v FROM kv", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc, "reading values");
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string reason;
        std::optional<PrefValue> value = ReadRow(s.get(), reason);
        std::string key = ColumnText(s.get(), 0);
        if (value)
            values.insert_or_assign(std::move(key), std::move(*value));
        else if (unreadable)
            unreadable->push_back({std::move(key), std::move(reason)});
    }
    if (rc != SQLITE_DONE) return FromCode(db, rc, "reading values");
    return {};
}

// The readable values of a file set aside as damaged, read without changing
// it. Whatever cannot be read stays only in that file.
std::map<std::string, PrefValue, std::less<>> Salvage(const fs::path& path) {
    std::map<std::string, PrefValue, std::less<>> values;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK) LoadRows(db.get(), values, nullptr);
    return values;
}

// Appends to the full name without a separator or a change of extension: "prefs.db" with "-wal"
// gives "prefs.db-wal", the name SQLite itself uses.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// The first "<path><stem>-<n>" (n >= 1) that is free with all its companions.
std::optional<fs::path> FreeName(const fs::path& path, std::string_view stem) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = WithSuffix(path, fmt::format("{}-{}", stem, n));
        bool free = !fs::exists(target, ec);
        for (const char* c : kCompanions) free = free && !fs::exists(WithSuffix(target, c), ec);
        if (free) return target;
    }
    return std::nullopt;
}

// Moves the file and its companions to the first free "<path>.damaged-<n>".
// Never overwrites; returns the new path or nothing.
std::optional<fs::path> SetAside(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (const auto found = FreeName(path, ".damaged")) {
        const fs::path& target = *found;
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        for (const char* c : kCompanions) {
            const fs::path from = WithSuffix(path, c);
            if (fs::exists(from, ec)) fs::rename(from, WithSuffix(target, c), ec);
            if (ec) {
                error = fmt::format("moving {}: {}", from.string(), ec.message());
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name";
    return std::nullopt;
}

// Moves the unreadable rows out of the store into a new file
// "<path>.unreadable-<n>" (same table, the rows as they were), in one
// transaction: a row is either in the store or in that file. Returns the file.
std::optional<fs::path> MoveOutRows(sqlite3* db, const fs::path& path, const std::vector<UnreadableRow>& rows,
                                    std::string& error) {
    const auto target = FreeName(path, ".unreadable");
    if (!target) return error = "no free name", std::nullopt;
    int rc = SQLITE_OK;
    {
        Statement attach = Prepare(db, "ATTACH DATABASE ?1 AS aside", rc);
        if (rc == SQLITE_OK) {
            const std::string name = target->string();
            sqlite3_bind_text(attach.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(attach.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
    }
    if (rc != SQLITE_OK) return error = sqlite3_errmsg(db), std::nullopt;
    rc = Exec(db, "BEGIN IMMEDIATE; CREATE TABLE aside.kv(k, type, v);");
    Statement copy = Prepare(db, "INSERT INTO aside.kv SELECT k, type, v FROM main.kv WHERE CAST(k AS TEXT) = ?1", rc);
    Statement erase = rc == SQLITE_OK ? Prepare(db, "DELETE FROM main.kv WHERE CAST(k AS TEXT) = ?1", rc) : Statement();
    for (const UnreadableRow& row : rows) {
        for (sqlite3_stmt* st : {copy.get(), erase.get()}) {
            if (rc != SQLITE_OK) break;
            sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE) rc = sqlite3_errcode(db);
            sqlite3_reset(st);
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    copy.reset();
    erase.reset();
    if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
    Exec(db, "DETACH DATABASE aside");
    if (rc != SQLITE_OK) {
        std::error_code ec;
        fs::remove(*target, ec);
        return std::nullopt;
    }
    return target;
}

// Moves the unreadable rows out, with a warning naming each key.
void SetAsideRows(sqlite3* db, const fs::path& path, const std::vector<UnreadableRow>& rows, Log& log) {
    if (rows.empty()) return;
    std::string error;
    const auto target = MoveOutRows(db, path, rows, error);
    for (const UnreadableRow& row : rows) {
        if (target)
            log.Warningf(
                "preference store: key \"{}\" in {} cannot be read ({}); moved the row to {}; the key takes its "
                "default",
                row.key, path.string(), row.reason, target->string());
        else
            log.Warningf(
                "preference store: key \"{}\" in {} cannot be read ({}) and could not be moved out ({}); the key "
                "takes its default",
                row.key, path.string(), row.reason, error);
    }
}

}  // namespace

struct SqlitePrefStore::Db {
    Connection connection;  // declared first so that it closes after the statements
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    // Opens, checks and prepares the store at `path`, filling `values` with
    // what it holds and `unreadable` with the rows it cannot read. Null with a
    // failure if it cannot be used as it is (with `values` filled when it is
    // sound but cannot be written).
    static std::unique_ptr<Db> Open(const fs::path& path, std::map<std::string, PrefValue, std::less<>>& values,
                                    std::vector<UnreadableRow>& unreadable, Failure& failure) {
        std::error_code ec;
        const fs::path folder = path.parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            if (ec) {
                failure = {Problem::Unavailable,
                           fmt::format("cannot create folder {}: {}", folder.string(), ec.message())};
                return nullptr;
            }
        }
        const bool exists = fs::exists(path, ec);
        if (exists && !fs::is_regular_file(path, ec)) {
            failure = {Problem::Unavailable, "is not a regular file"};
            return nullptr;
        }
        if (exists && fs::file_size(path, ec) > 0) {
            failure = CheckHeader(path);
            if (failure.problem != Problem::None) return nullptr;
        }

        sqlite3* raw = nullptr;
        const int openRc =
            sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto db = std::make_unique<Db>();
        db->connection.reset(raw);
        sqlite3* c = raw;
        if (openRc != SQLITE_OK) {
            failure = FromCode(c, openRc, "opening");
            return nullptr;
        }
        sqlite3_extended_result_codes(c, 1);

        // Decide whether the file is ours before changing anything in it.
        failure = CheckIntegrity(c);
        if (failure.problem != Problem::None) return nullptr;
        const Schema schema = ClassifySchema(c, failure);
        if (failure.problem != Problem::None) return nullptr;

        // A sound store that cannot be written (a read-only file, another
        // program holding the write lock) is read, and said so at once,
        // rather than failing write after write unnoticed.
        int rc = SQLITE_OK;
        if (sqlite3_db_readonly(c, "main") == 1) {
            failure = {Problem::ReadOnly, "cannot be written (the file is read-only)"};
        } else if ((rc = Exec(c, "BEGIN IMMEDIATE")) != SQLITE_OK) {
            failure = {Problem::ReadOnly, fmt::format("cannot be written ({})", sqlite3_errmsg(c))};
        } else {
            Exec(c, "ROLLBACK");
        }
        if (failure.problem == Problem::ReadOnly) {
            if (schema == Schema::Ours) {
                const Failure read = LoadRows(c, values, &unreadable);
                if (read.problem != Problem::None) failure = read;
            }
            return nullptr;
        }

        {
            Statement mode = Prepare(c, "PRAGMA journal_mode = WAL", rc);
            if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
            if (rc != SQLITE_ROW || ColumnText(mode.get(), 0) != "wal") {
                failure = rc == SQLITE_ROW ? Failure{Problem::Unavailable, "cannot use WAL journal mode"}
                                           : FromCode(c, rc, "setting the journal mode");
                return nullptr;
            }
        }
        // Each save's commit is written to the log before Save returns, which a
        // killed process keeps; the log is synced when SQLite folds it into the
        // main file, not at every save (the shop saves a few hundred times a
        // game day).
        rc = Exec(c, "PRAGMA synchronous = NORMAL");
        if (rc != SQLITE_OK) {
            failure = FromCode(c, rc, "setting synchronous mode");
            return nullptr;
        }
        if (schema == Schema::Empty) {
            failure = CreateSchema(c);
            if (failure.problem != Problem::None) return nullptr;
        }
        failure = LoadRows(c, values, &unreadable);
        if (failure.problem != Problem::None) return nullptr;

        db->upsert = Prepare(c,
                             "INSERT INTO kv(k, type, v) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(k) DO UPDATE SET type = excluded.type, v = excluded.v",
                             rc);
        if (rc == SQLITE_OK) db->erase = Prepare(c, "DELETE FROM kv WHERE k = ?1", rc);
        if (rc == SQLITE_OK) db->eraseAll = Prepare(c, "DELETE FROM kv", rc);
        if (rc != SQLITE_OK) {
            failure = FromCode(c, rc, "preparing statements");
            return nullptr;
        }
        return db;
    }
};

SqlitePrefStore::SqlitePrefStore(fs::path path, Log& log) : path_(std::move(path)), log_(&log) {
    Open();
}

SqlitePrefStore::~SqlitePrefStore() {
    // Closing the store is the last save of the run.
    if (db_) Commit();
}

void SqlitePrefStore::Open() {
    std::map<std::string, PrefValue, std::less<>> salvaged;
    std::string setAside;  // the log line's account of a file moved aside
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::map<std::string, PrefValue, std::less<>> values;
        std::vector<UnreadableRow> unreadable;
        Failure failure;
        auto db = Db::Open(path_, values, unreadable, failure);
        if (db) {
            db_ = std::move(db);
            if (!setAside.empty()) {
                // A rebuilt store: what could be read of the damaged file.
                values = std::move(salvaged);
                log_->Errorf("preference store: {}; {}", setAside,
                             values.empty() ? std::string("started a fresh store")
                                            : fmt::format("rebuilt the store from the {} values that could be read",
                                                          values.size()));
            }
            const auto rebuilt = values;
            Preload(std::move(values));
            for (const auto& [key, value] : rebuilt) Persist(key, value);
            if (!rebuilt.empty()) PersistFlush();
            SetAsideRows(db_->connection.get(), path_, unreadable, *log_);
            return;
        }
        if (failure.problem == Problem::Damaged && attempt == 0) {
            std::string error;
            if (const auto target = SetAside(path_, error)) {
                setAside = fmt::format("{} {}; moved it to {}", path_.string(), failure.reason, target->string());
                if (failure.salvage) salvaged = Salvage(*target);
                continue;
            }
            failure.reason += fmt::format(", and it cannot be moved aside ({})", error);
        }
        if (failure.problem == Problem::ReadOnly) {
            // Sound but not writable: the run plays with what it holds.
            for (const UnreadableRow& row : unreadable)
                log_->Warningf("preference store: key \"{}\" in {} cannot be read ({}); the key takes its default",
                               row.key, path_.string(), row.reason);
            Preload(std::move(values));
            const std::string problem = fmt::format("{} {}", path_.string(), failure.reason);
            log_->Errorf("preference store: {}; its values are used for this run, but nothing will be saved",
                         problem);
            ReportNotSaving(problem);
            return;
        }
        const std::string problem = fmt::format("cannot use {} ({})", path_.string(), failure.reason);
        log_->Errorf("preference store: {}; preferences are kept in memory for this run and will not be saved",
                     problem);
        ReportNotSaving(problem);
        return;
    }
}

void SqlitePrefStore::ReportWriteError(std::string_view what) {
    log_->Errorf("preference store: could not {} in {}: {}", what, path_.string(),
                 sqlite3_errmsg(db_->connection.get()));
    ReportNotSaving(fmt::format("{} could not be written ({})", path_.string(), sqlite3_errmsg(db_->connection.get())));
}

void SqlitePrefStore::BeginWrites() {
    sqlite3* c = db_->connection.get();
    // Open already with the writes since the last Save, or opened now. Should
    // BEGIN fail, the write itself fails with its own report (or, at worst,
    // commits on its own).
    if (sqlite3_get_autocommit(c)) Exec(c, "BEGIN IMMEDIATE");
}

bool SqlitePrefStore::Commit() {
    sqlite3* c = db_->connection.get();
    if (sqlite3_get_autocommit(c)) return true;  // nothing written since the last Save
    if (Exec(c, "COMMIT") == SQLITE_OK) return true;
    // A commit that could not take place (the file locked) stays open and is
    // tried again by the next Save.
    ReportWriteError("save the values");
    return false;
}

void SqlitePrefStore::Persist(const std::string& key, const PrefValue& value) {
    if (!db_) return;
    BeginWrites();
    sqlite3_stmt* s = db_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, kTypeInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kTypeFloat);
        if (std::isnan(*f))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, static_cast<double>(*f));  // exact: every float is a double
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kTypeString);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(s) != SQLITE_DONE) ReportWriteError(fmt::format("write key \"{}\"", key));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void SqlitePrefStore::PersistDelete(const std::string& key) {
    if (!db_) return;
    BeginWrites();
    sqlite3_stmt* s = db_->erase.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_DONE) ReportWriteError(fmt::format("delete key \"{}\"", key));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void SqlitePrefStore::PersistDeleteAll() {
    if (!db_) return;
    BeginWrites();
    sqlite3_stmt* s = db_->eraseAll.get();
    if (sqlite3_step(s) != SQLITE_DONE) ReportWriteError("delete all keys");
    sqlite3_reset(s);
}

bool SqlitePrefStore::PersistFlush() {
    if (!db_) return false;  // nothing is being saved
    // One commit, one sync of the log: SQLite folds the log into the main file
    // by itself once it grows (and when the store closes).
    return Commit();
}

}  // namespace engine
