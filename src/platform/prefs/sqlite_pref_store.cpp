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
constexpr int kSchemaVersion = 1;

// Row type codes; part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

enum class Problem {
    None,
    Damaged,      // set aside and start afresh
    Unavailable,  // cannot be used; fall back to memory
};

struct Failure {
    Problem problem = Problem::None;
    std::string reason;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Damage reasons follow the path in the log line ("<path> is damaged (...)");
// other reasons go in brackets after "cannot use <path>".
Failure FromCode(sqlite3* db, int rc, std::string_view doing) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsDamage(rc)) return {Problem::Damaged, fmt::format("is damaged ({}: {})", doing, message)};
    return {Problem::Unavailable, fmt::format("{}: {}", doing, message)};
}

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
    Statement s = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return sqlite3_column_int64(s.get(), 0);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// A file that exists but does not begin with SQLite's magic header cannot be a
// database; this is decided before SQLite ever touches it.
bool HasSqliteHeader(const fs::path& path) {
    static constexpr char kMagic[16] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    return in.gcount() == 16 && std::equal(head.begin(), head.end(), kMagic);
}

Failure CheckIntegrity(sqlite3* db) {
    int rc = SQLITE_OK;
    Statement s = Prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc, "integrity check");
    std::vector<std::string> findings;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) findings.push_back(ColumnText(s.get(), 0));
    if (rc != SQLITE_DONE) return FromCode(db, rc, "integrity check");
    if (findings.size() == 1 && findings[0] == "ok") return {};
    return {Problem::Damaged, fmt::format("fails the integrity check ({})",
                                          findings.empty() ? std::string("no result") : findings[0])};
}

// Ours, empty (a new file), or someone else's.
enum class Schema { Ours, Empty, Foreign };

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
    if (rc != SQLITE_DONE) {
        failure = FromCode(db, rc, "reading the schema");
        return Schema::Foreign;
    }
    if (*appId == 0 && *version == 0 && objects.empty()) return Schema::Empty;

    std::string columns;
    if (objects == std::vector<std::string>{"table kv"}) {
        Statement c = Prepare(db, "SELECT group_concat(name, ',') FROM pragma_table_info('kv')", rc);
        if (rc == SQLITE_OK && sqlite3_step(c.get()) == SQLITE_ROW) columns = ColumnText(c.get(), 0);
    }
    if (*appId == kApplicationId && *version == kSchemaVersion && columns == "k,type,v") return Schema::Ours;

    std::string tables;
    for (const auto& o : objects) tables += (tables.empty() ? "" : ", ") + o;
    failure = {Problem::Damaged,
               fmt::format("is a SQLite database of another program (application id {:#x}, version {}, {})",
                           *appId, *version, tables.empty() ? std::string("no tables") : tables)};
    return Schema::Foreign;
}

Failure CreateSchema(sqlite3* db) {
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, v) WITHOUT ROWID;"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    const int rc = Exec(db, sql.c_str());
    if (rc != SQLITE_OK) {
        Failure f = FromCode(db, rc, "creating the store");
        Exec(db, "ROLLBACK");
        return f;
    }
    return {};
}

Failure LoadRows(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& values) {
    int rc = SQLITE_OK;
    Statement s = Prepare(db, "SELECT k, type, v FROM kv", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc, "reading values");
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = s.get();
        const int keyType = sqlite3_column_type(row, 0);
        const long long type = sqlite3_column_int64(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        std::string key = ColumnText(row, 0);
        std::optional<PrefValue> value;
        if (keyType == SQLITE_TEXT && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
            if (type == kTypeInt && storage == SQLITE_INTEGER) {
                const long long v = sqlite3_column_int64(row, 2);
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    value = static_cast<std::int32_t>(v);
            } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                value = static_cast<float>(sqlite3_column_double(row, 2));
            } else if (type == kTypeFloat && storage == SQLITE_NULL) {
                value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
            } else if (type == kTypeString && storage == SQLITE_TEXT) {
                value = ColumnText(row, 2);
            }
        }
        if (!value) return {Problem::Damaged, fmt::format("holds an unreadable row (key \"{}\")", key)};
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return FromCode(db, rc, "reading values");
    return {};
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Moves the file and its companions to the first "<path>.damaged-<n>" whose
// names are all free. Never overwrites; returns the new path or nothing.
std::optional<fs::path> SetAside(const fs::path& path, std::string& error) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = WithSuffix(path, fmt::format(".damaged-{}", n));
        bool free = !fs::exists(target, ec);
        for (const char* c : kCompanions) free = free && !fs::exists(WithSuffix(target, c), ec);
        if (!free) continue;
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

}  // namespace

struct SqlitePrefStore::Db {
    Connection connection;  // declared first so that it closes after the statements
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    // Opens, checks and prepares the store at `path`, filling `values` with
    // what it holds. Null with a failure if it cannot be used as it is.
    static std::unique_ptr<Db> Open(const fs::path& path,
                                    std::map<std::string, PrefValue, std::less<>>& values, Failure& failure) {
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
        if (exists && fs::file_size(path, ec) > 0 && !HasSqliteHeader(path)) {
            failure = {Problem::Damaged, "is not a SQLite database"};
            return nullptr;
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

        int rc = SQLITE_OK;
        {
            Statement mode = Prepare(c, "PRAGMA journal_mode = WAL", rc);
            if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
            if (rc != SQLITE_ROW || ColumnText(mode.get(), 0) != "wal") {
                failure = rc == SQLITE_ROW ? Failure{Problem::Unavailable, "cannot use WAL journal mode"}
                                           : FromCode(c, rc, "setting the journal mode");
                return nullptr;
            }
        }
        rc = Exec(c, "PRAGMA synchronous = FULL");
        if (rc != SQLITE_OK) {
            failure = FromCode(c, rc, "setting synchronous mode");
            return nullptr;
        }
        if (schema == Schema::Empty) {
            failure = CreateSchema(c);
            if (failure.problem != Problem::None) return nullptr;
        }
        failure = LoadRows(c, values);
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
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::map<std::string, PrefValue, std::less<>> values;
        Failure failure;
        auto db = Db::Open(path_, values, failure);
        if (db) {
            db_ = std::move(db);
            Preload(std::move(values));
            return;
        }
        if (failure.problem == Problem::Damaged && attempt == 0) {
            std::string error;
            if (const auto target = SetAside(path_, error)) {
                log_->Errorf("preference store: {} {}; moved it to {} and started a fresh store",
                             path_.string(), failure.reason, target->string());
                continue;
            }
            failure.reason += fmt::format(", and it cannot be moved aside ({})", error);
        }
        log_->Errorf(
            "preference store: cannot use {} ({}); preferences are kept in memory for this run and will not "
            "be saved",
            path_.string(), failure.reason);
        return;
    }
}

void SqlitePrefStore::ReportWriteError(std::string_view what) {
    log_->Errorf("preference store: could not {} in {}: {}", what, path_.string(),
                 sqlite3_errmsg(db_->connection.get()));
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
