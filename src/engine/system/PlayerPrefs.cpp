#include "engine/system/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/system/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The numbers are stored in the kind column; alternative i of Value is kind i + 1.
enum class Kind : int { INT = 1, FLOAT = 2, STRING = 3 };
using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, float_value REAL, text_value BLOB)";
constexpr std::array<std::string_view, 5> kColumns{"key", "kind", "int_value", "float_value", "text_value"};
constexpr const char* kSelectSql = "SELECT key, kind, int_value, float_value, text_value FROM prefs";
// An update in place keeps the row and its key's index entry, so a save writes fewer pages than a replace (which
// deletes the row and inserts it again under a new row id).
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, int_value, float_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "float_value = excluded.float_value, text_value = excluded.text_value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";
// The write-ahead log is folded into the database once it holds this many pages (4 KiB each): about a hundred
// saves of a long-running player's records, so the log stays a few MiB.
constexpr int kCheckpointPages = 1000;
// SQLite side files that belong to a database file and must travel with it.
constexpr std::array<std::string_view, 3> kSideFiles{"-wal", "-shm", "-journal"};

struct DbCloser {
    // close_v2 so that a statement finalized after its connection cannot keep the connection alive or leak it.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return StmtPtr(stmt);
}

bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}

// Runs a statement to the end; firstValue receives the first column of the first row. Answers the final code.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    StmtPtr stmt = Prepare(db, sql);
    if (!stmt) return sqlite3_errcode(db);
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (first && firstValue) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            *firstValue = text ? text : "";
        }
        first = false;
    }
    return rc;
}

Value ReadValue(sqlite3_stmt* row, Kind kind) {
    switch (kind) {
        case Kind::INT: {
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            constexpr sqlite3_int64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            return int(v < lo ? lo : v > hi ? hi : v);
        }
        case Kind::FLOAT:
            // SQLite stores a bound NaN as NULL; a float row without a number can only have been NaN.
            if (sqlite3_column_type(row, 3) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            return float(sqlite3_column_double(row, 3));
        case Kind::STRING: {
            const void* bytes = sqlite3_column_blob(row, 4);
            int size = sqlite3_column_bytes(row, 4);
            return bytes ? std::string(static_cast<const char*>(bytes), size_t(size)) : std::string();
        }
    }
    return 0;
}

enum class OpenStatus { OPENED, CORRUPT, FAILED };

struct Attempt {
    OpenStatus status = OpenStatus::FAILED;
    std::string reason;
    DbPtr db;
    ValueMap values;
    std::unordered_set<std::string> unknownKinds;  // rows left in the file that this build cannot read
};

Attempt Rejected(int rc, std::string reason) {
    return {IsCorruption(rc) ? OpenStatus::CORRUPT : OpenStatus::FAILED, std::move(reason), nullptr, {}};
}

// Answers CORRUPT when a prefs table exists with other columns than ours; creates it when it is missing.
Attempt PrepareTable(sqlite3* db) {
    StmtPtr info = Prepare(db, "PRAGMA table_info(prefs)");
    if (!info) return Rejected(sqlite3_errcode(db), sqlite3_errmsg(db));
    size_t count = 0;
    bool shaped = true;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        bool isKey = sqlite3_column_int(info.get(), 5) != 0;
        shaped = shaped && count < kColumns.size() && name && kColumns[count] == name && isKey == (count == 0);
        ++count;
    }
    if (rc != SQLITE_DONE) return Rejected(rc, sqlite3_errmsg(db));
    if (count != 0 && (!shaped || count != kColumns.size()))
        return {OpenStatus::CORRUPT, "table prefs has the wrong shape", nullptr, {}};
    if (count == 0 && sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK &&
        (sqlite3_errcode(db) & 0xff) != SQLITE_READONLY)  // a read-only file simply holds nothing yet
        return Rejected(sqlite3_errcode(db), sqlite3_errmsg(db));
    return {OpenStatus::OPENED, "", nullptr, {}};
}

Attempt LoadValues(sqlite3* db, const std::string& path) {
    Attempt loaded{OpenStatus::OPENED, "", nullptr, {}};
    StmtPtr select = Prepare(db, kSelectSql);
    if (!select) {
        // Only a read-only file that never had the table gets here; it holds nothing.
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_ERROR && sqlite3_db_readonly(db, "main") == 1) return loaded;
        return Rejected(sqlite3_errcode(db), sqlite3_errmsg(db));
    }
    int rc, skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        int kind = sqlite3_column_int(select.get(), 1);
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
        std::string name(key ? key : "", size_t(sqlite3_column_bytes(select.get(), 0)));
        if (kind < int(Kind::INT) || kind > int(Kind::STRING)) {
            ++skipped;  // left in the file untouched: a newer build may know it
            loaded.unknownKinds.insert(std::move(name));
            continue;
        }
        loaded.values.insert_or_assign(std::move(name), ReadValue(select.get(), Kind(kind)));
    }
    if (rc != SQLITE_DONE) return Rejected(rc, sqlite3_errmsg(db));
    if (skipped)
        Log::Warning("PlayerPrefs: " + path + ": skipped " + std::to_string(skipped) + " entries of an unknown kind");
    return loaded;
}

Attempt TryOpen(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        std::error_code ec;
        bool existing = fs::is_regular_file(path, ec);
        return {existing ? OpenStatus::CORRUPT : OpenStatus::FAILED,
                raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc),
                nullptr,
                {}};
    }
    sqlite3_busy_timeout(raw, 2000);
    // A file we turn away must be left as we found it: no checkpoint into it, no removal of its WAL on close.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checked before anything is written, so a damaged file is not changed by us.
    std::string check;
    if (rc = Run(raw, "PRAGMA quick_check", &check); rc != SQLITE_DONE) return Rejected(rc, sqlite3_errmsg(raw));
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');  // the report spans lines; the log takes one
        return {OpenStatus::CORRUPT, "quick_check: " + check, nullptr, {}};
    }
    if (Attempt table = PrepareTable(raw); table.status != OpenStatus::OPENED) return table;

    std::string mode;
    Run(raw, "PRAGMA journal_mode=WAL", &mode);
    if (mode != "wal")
        Log::Warning("PlayerPrefs: " + path + " runs without a write-ahead log (" +
                     (mode.empty() ? sqlite3_errmsg(raw) : mode) + ")");
    Run(raw, "PRAGMA synchronous=FULL");
    Run(raw, ("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages)).c_str());

    Attempt loaded = LoadValues(raw, path);
    if (loaded.status != OpenStatus::OPENED) return loaded;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    loaded.db = std::move(db);
    return loaded;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves a rejected database and its side files to the first free "<path>.corrupt[.N]". Answers the new name.
std::optional<std::string> SetAside(const std::string& path) {
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (auto side : kSideFiles)
            if (Exists(name + std::string(side))) return true;
        return false;
    };
    std::string target = path + ".corrupt";
    for (int n = 1; taken(target); ++n) target = path + ".corrupt." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    // A WAL left at the old name would be replayed into the fresh database.
    for (auto side : kSideFiles) {
        std::string from = path + std::string(side);
        if (Exists(from)) fs::rename(from, target + std::string(side), ec);
        if (ec) return std::nullopt;
    }
    return target;
}

struct Store {
    std::string path;
    ValueMap values;
    DbPtr db;  // declared before the statements, so they are finalized first
    StmtPtr upsert, remove, clear;
    std::unordered_set<std::string> unknownKinds;
    std::unordered_set<std::string> unsaved;  // keys whose row may differ from the cache after a failed write
    bool clearUnsaved = false;                // a DeleteAll that has not reached the file
    // Keys changed inside the open batch: waiting for its end, not failed.
    std::unordered_set<std::string> batched;
    bool failing = false;  // log a failing disk once, not once per write
    std::string lastError;
};

Store& State() {
    static Store store;
    return store;
}

bool Pending(const Store& s) {
    return s.clearUnsaved || !s.unsaved.empty();
}

sqlite3_stmt* Prepared(Store& s, StmtPtr& slot, const char* sql) {
    if (!slot) slot = Prepare(s.db.get(), sql);
    if (!slot) s.lastError = sqlite3_errmsg(s.db.get());
    return slot.get();
}

bool Step(Store& s, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) s.lastError = sqlite3_errmsg(s.db.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Makes the file hold what the cache holds for key: its row, or no row once the key is gone.
bool WriteKey(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    sqlite3_stmt* stmt = it == s.values.end() ? Prepared(s, s.remove, kDeleteSql) : Prepared(s, s.upsert, kUpsertSql);
    if (!stmt) return false;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != s.values.end()) {
        const Value& value = it->second;
        sqlite3_bind_int(stmt, 2, int(value.index()) + 1);
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 3, *i);
        if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 4, *f);
        // data() of an empty string is not null, so it binds an empty blob rather than NULL.
        if (auto* t = std::get_if<std::string>(&value))
            sqlite3_bind_blob64(stmt, 5, t->data(), t->size(), SQLITE_STATIC);
    }
    return Step(s, stmt);
}

void ReportWrite(Store& s, bool ok) {
    if (ok && s.failing) Log::Info("PlayerPrefs: writing " + s.path + " works again");
    if (!ok && !s.failing)
        Log::Error("PlayerPrefs: cannot write " + s.path + " (" + s.lastError + "); values are kept in memory");
    s.failing = !ok;
}

// Writes every pending change in one transaction, so a crash leaves either the old or the new state.
bool FlushUnsaved(Store& s) {
    sqlite3* db = s.db.get();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && s.clearUnsaved) {
        sqlite3_stmt* clear = Prepared(s, s.clear, kClearSql);
        ok = clear && Step(s, clear);
        for (auto it = s.values.begin(); ok && it != s.values.end(); ++it) ok = WriteKey(s, it->first);
    } else {
        for (auto it = s.unsaved.begin(); ok && it != s.unsaved.end(); ++it) ok = WriteKey(s, *it);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        if (s.lastError.empty()) s.lastError = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        s.unsaved.clear();
        s.clearUnsaved = false;
    }
    ReportWrite(s, ok);
    return ok;
}

int& BatchDepth() {
    static int depth = 0;
    return depth;
}

void WriteThrough(Store& s, const std::string& key) {
    if (!s.db) return;
    if (BatchDepth() > 0) {
        if (!s.unsaved.contains(key)) s.batched.insert(key);
        s.unsaved.insert(key);
        return;
    }
    s.lastError.clear();
    if (!Pending(s)) {
        bool ok = WriteKey(s, key);
        if (!ok) s.unsaved.insert(key);
        ReportWrite(s, ok);
        return;
    }
    s.unsaved.insert(key);
    FlushUnsaved(s);
}

bool SameValue(const Value& a, const Value& b) {
    auto* fa = std::get_if<float>(&a);
    auto* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}

void Put(const std::string& key, Value value) {
    Store& s = State();
    s.unknownKinds.erase(key);                                          // the row is replaced
    auto [it, inserted] = s.values.try_emplace(key, std::move(value));  // moves only when inserting
    if (!inserted) {
        // Game code sets the same values over and over; an unchanged value needs no disk write.
        if (SameValue(it->second, value) && !s.clearUnsaved && !s.unsaved.contains(key)) return;
        it->second = std::move(value);
    }
    WriteThrough(s, key);
}

template <class T>
const T* Find(const std::string& key) {
    const ValueMap& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    std::error_code ec;
    if (fs::path dir = fs::path(path).parent_path(); !dir.empty()) fs::create_directories(dir, ec);

    Attempt attempt = TryOpen(path);
    if (attempt.status == OpenStatus::CORRUPT) {
        attempt.db.reset();
        std::optional<std::string> kept = SetAside(path);
        if (!kept) {
            Log::Error("PlayerPrefs: " + path + " is unusable (" + attempt.reason +
                       ") and cannot be moved aside; preferences stay in memory");
            return false;
        }
        Log::Warning("PlayerPrefs: " + path + " is unusable (" + attempt.reason + "); kept as " + *kept +
                     ", starting empty");
        attempt = TryOpen(path);
    }
    if (attempt.status != OpenStatus::OPENED) {
        Log::Error("PlayerPrefs: cannot open " + path + " (" + attempt.reason + "); preferences stay in memory");
        return false;
    }
    Store& s = State();
    s.path = path;
    s.values = std::move(attempt.values);
    s.unknownKinds = std::move(attempt.unknownKinds);
    s.db = std::move(attempt.db);
    return true;
}

void PlayerPrefs::Close() {
    Store& s = State();
    if (s.db && Pending(s) && !FlushUnsaved(s))
        Log::Error("PlayerPrefs: closing " + s.path + " with changes that could not be written");
    s.upsert.reset();
    s.remove.reset();
    s.clear.reset();
    s.db.reset();  // the last connection checkpoints the WAL into the file
    s.values.clear();
    s.unknownKinds.clear();
    s.unsaved.clear();
    s.batched.clear();
    s.clearUnsaved = false;
    s.failing = false;
    s.path.clear();
}

bool PlayerPrefs::IsOpen() {
    return State().db != nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return State().values.contains(key);
}

bool PlayerPrefs::IsUnsaved(const std::string& key) {
    const Store& s = State();
    return s.db && ((s.clearUnsaved && BatchDepth() == 0) || (s.unsaved.contains(key) && !s.batched.contains(key)));
}

bool PlayerPrefs::HasUnknownKind(const std::string& key) {
    return State().unknownKinds.contains(key);
}

bool PlayerPrefs::MoveUnknownKind(const std::string& key, const std::string& newKey) {
    Store& s = State();
    if (!s.db || !s.unknownKinds.contains(key) || s.values.contains(newKey) || s.unknownKinds.contains(newKey) ||
        s.unsaved.contains(newKey))
        return false;
    StmtPtr rename = Prepare(s.db.get(), "UPDATE prefs SET key = ?2 WHERE key = ?1");
    if (!rename) return false;
    sqlite3_bind_text64(rename.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(rename.get(), 2, newKey.data(), newKey.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (sqlite3_step(rename.get()) != SQLITE_DONE || sqlite3_changes(s.db.get()) != 1) return false;
    s.unknownKinds.erase(key);
    s.unknownKinds.insert(newKey);
    return true;
}

bool PlayerPrefs::CopyKey(const std::string& key, const std::string& newKey) {
    const ValueMap& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) return false;
    Value copy = it->second;
    Put(newKey, std::move(copy));
    return true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = State();
    if (s.unknownKinds.erase(key)) s.unsaved.insert(key);  // its row goes with the next write
    if (s.values.erase(key) == 0 && !s.unsaved.contains(key)) return;
    WriteThrough(s, key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = State();
    s.values.clear();
    s.unknownKinds.clear();
    s.unsaved.clear();
    if (!s.db) return;
    s.clearUnsaved = true;
    if (BatchDepth() > 0) return;
    s.lastError.clear();
    FlushUnsaved(s);
}

PlayerPrefs::Batch::Batch() {
    ++BatchDepth();
}

PlayerPrefs::Batch::~Batch() {
    if (--BatchDepth() > 0) return;
    Store& s = State();
    s.batched.clear();
    if (!s.db || !Pending(s)) return;
    s.lastError.clear();
    FlushUnsaved(s);
}

bool PlayerPrefs::InBatch() {
    return BatchDepth() > 0;
}

void PlayerPrefs::Save() {
    Store& s = State();
    if (!s.db) return;
    // Inside a batch the batch's end commits: saving here would split what must land together.
    if (BatchDepth() > 0) return;
    s.lastError.clear();
    // No checkpoint here: a commit in the write-ahead log is already durable, and copying it into the database
    // at every save doubled the disk writes. SQLite checkpoints once the log passes kCheckpointPages, and the
    // last connection's close (Close, at quit) folds the rest in.
    if (Pending(s)) FlushUnsaved(s);
}

}  // namespace engine
