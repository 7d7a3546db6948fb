/*
 * Serves preferences from memory and saves changes to an SQLite table in batches. Construction
 * opens and checks the file, then loads its rows into values_, the only place the getters look.
 * Setters and deletes update values_ at once and note the change in pending_ or clearAll_, which
 * Flush writes in a single transaction. A damaged file is moved aside and a new one is tried. If
 * no database can be opened, everything but saving still works.
 */
#include "Preferences.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "Log.h"

namespace Engine {

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound, and
// ReadRow can tell them apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// One prepared statement, finalized with its scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ready() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int Code() const { return rc_; }
  sqlite3_stmt* Get() const { return stmt_; }
  void BindText(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int Step() { return rc_ = sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (OpenDatabase()) return;
  Log::Error("Preferences: " + file_.string() + " is not usable; preferences last only until quit");
}

// Close does not flush, so changes made since the last successful Flush are lost here.
Preferences::~Preferences() { Close(); }

std::optional<int32_t> Preferences::GetInt(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // A key that holds the other type reads as absent, though HasKey still reports it.
  if (const auto* value = std::get_if<int32_t>(&found->second)) return *value;
  return std::nullopt;
}

std::optional<std::string> Preferences::GetString(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (const auto* value = std::get_if<std::string>(&found->second)) return *value;
  return std::nullopt;
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  // There is one entry per key, so several sets between flushes write only the last value.
  pending_[key] = Value(value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (clearAll_) {
    pending_.erase(key);  // the clear already removes it from the disk
  } else {
    // An empty optional stands for a row to delete.
    pending_[key] = std::nullopt;
  }
}

void Preferences::DeleteAll() {
  values_.clear();
  // Earlier changes are pointless once the table is emptied; those made afterwards collect in
  // pending_ and are written after the clear.
  pending_.clear();
  clearAll_ = true;
}

bool Preferences::Flush() {
  if (!HasUnflushedChanges()) return true;
  if (!db_) return false;
  if (!WritePending()) {
    // The message is copied before the rollback, because the next call on the connection replaces
    // it.
    const std::string reason = sqlite3_errmsg(db_);
    Exec(db_, "ROLLBACK");
    Log::Error("Preferences: flush failed, changes kept in memory: " + reason);
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

bool Preferences::WritePending() {
  // IMMEDIATE takes the write lock at the start, so a competing writer is met here and not halfway
  // through the batch. A false return from a later step leaves the transaction open for Flush to
  // roll back.
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  std::size_t written = 0;
  // The clear has to precede the pending rows, or it would delete values set after DeleteAll.
  if (clearAll_) {
    if (!Exec(db_, "DELETE FROM preferences")) return false;
  }
  for (const auto& [key, change] : pending_) {
    const char* sql = change ? "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"
                             : "DELETE FROM preferences WHERE key = ?1";
    Statement statement(db_, sql);
    if (!statement.Ready()) return false;
    statement.BindText(1, key);
    if (change) {
      if (const auto* number = std::get_if<int32_t>(&*change)) {
        sqlite3_bind_int(statement.Get(), 2, *number);
      } else {
        statement.BindText(2, std::get<std::string>(*change));
      }
    }
    if (statement.Step() != SQLITE_DONE) return false;
    // The callback runs inside the open transaction, so the rows it counts are not committed yet.
    if (rowWritten_) rowWritten_(++written);
  }
  return Exec(db_, "COMMIT");
}

bool Preferences::OpenDatabase() {
  // The second attempt happens only after a damaged file was moved aside; other failures end at
  // once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool damaged = false;
    std::string reason;
    if (TryOpen(damaged, reason)) return true;
    Close();
    // Loading may have failed partway, and rows already read must not survive.
    values_.clear();
    if (!damaged) {
      Log::Error("Preferences: cannot open " + file_.string() + ": " + reason);
      return false;
    }
    MoveAsideDamaged(reason);
  }
  return false;
}

bool Preferences::TryOpen(bool& damaged, std::string& reason) {
  std::error_code error;
  const bool fresh =
      !std::filesystem::exists(file_, error) || std::filesystem::is_empty(file_, error);
  // SQLite usually supplies a connection even when opening fails, which is why OpenDatabase calls
  // Close after a failure.
  const int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 2000);
    // A new file holds nothing to lose: its table is made without waiting for the disk
    // (three syncs, tens of milliseconds of a first start). Every write after it waits.
    if (Exec(db_, fresh ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL") &&
        Exec(db_, kSchema) && Exec(db_, "PRAGMA synchronous = FULL") && LoadAll(damaged, reason))
      return true;
  }
  // LoadAll sets a reason only for a failed integrity check; otherwise SQLite's own error decides
  // whether the file is damaged.
  if (reason.empty()) {
    damaged = IsDamage(db_ ? sqlite3_extended_errcode(db_) : rc);
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  }
  return false;
}

bool Preferences::LoadAll(bool& damaged, std::string& reason) {
  {
    // The inner scope finalizes the check before the rows are read.
    Statement check(db_, "PRAGMA quick_check");
    if (!check.Ready() || check.Step() != SQLITE_ROW) return false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
      damaged = true;
      reason = std::string("integrity check: ") + (verdict ? verdict : "no answer");
      return false;
    }
  }
  Statement rows(db_, "SELECT key, value FROM preferences");
  if (!rows.Ready()) return false;
  while (rows.Step() == SQLITE_ROW) ReadRow(rows.Get());
  // The loop also ends on an error, so only SQLITE_DONE proves that every row was read.
  return rows.Code() == SQLITE_DONE;
}

void Preferences::ReadRow(sqlite3_stmt* row) {
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  // The type is read before the value, since a conversion could change what SQLite reports.
  const int type = sqlite3_column_type(row, 1);
  const sqlite3_int64 number = sqlite3_column_int64(row, 1);
  // An integer such as 3000000000 does not fit and is skipped with a warning; its row stays in the
  // table.
  if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
    values_[key] = static_cast<int32_t>(number);
  } else if (type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    values_[key] =
        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
  } else {
    Log::Warn("Preferences: skipping the value of " + key + ", neither a 32-bit integer nor text");
  }
}

void Preferences::MoveAsideDamaged(const std::string& reason) {
  Close();
  std::filesystem::path aside = file_;
  aside += ".damaged-" + Stamp();
  std::error_code error;
  // Stamps are only as fine as a second, so a name already taken gets -1, then -2, and so on.
  for (int n = 1; std::filesystem::exists(aside, error); ++n) {
    aside = file_;
    aside += ".damaged-" + Stamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, error);
  // Companion files move too, because SQLite could apply a leftover journal or log to the new
  // database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::error_code ignored;
    if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, sideAside, ignored);
  }
  Log::Warn("Preferences: " + file_.string() + " is damaged (" + reason + "); moved to " +
            aside.string() + (error ? " failed: " + error.message() : "") +
            "; starting with empty preferences");
}

void Preferences::Close() {
  if (db_) sqlite3_close_v2(db_);
  // Clearing the pointer makes repeated calls harmless and tells Flush that there is no database.
  db_ = nullptr;
}

}  // namespace Engine
