// The application's stored preferences: string keys to 32-bit integers or strings, in one
// SQLite file in the persistent data folder. Owns the database connection and an in-memory
// copy; writes stay in memory until Flush commits them all in one transaction. A damaged
// file is moved aside and the store starts empty. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Preferences {
 public:
  using Value = std::variant<int32_t, std::string>;

  // Opens (or creates) the store in the file; never fails: without a usable file the store
  // works in memory and Flush reports false.
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // A key holding the other kind of value reads as absent, as it would on the phone.
  std::optional<int32_t> GetInt(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  std::size_t Count() const { return values_.size(); }

  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last flush in one transaction; all or nothing. False
  // (changes kept for the next try) when the disk refused them.
  bool Flush();
  bool HasUnflushedChanges() const { return clearAll_ || !pending_.empty(); }
  // True when the file was usable; false means changes live only as long as the process.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

  // Fault injection for tests: called inside a flush after each row is written, with the
  // count of rows written so far.
  void SetRowWrittenObserver(std::function<void(std::size_t)> observer) {
    rowWritten_ = std::move(observer);
  }

 private:
  bool OpenDatabase();
  bool TryOpen(bool& damaged, std::string& reason);
  bool LoadAll(bool& damaged, std::string& reason);
  void ReadRow(sqlite3_stmt* row);
  void Close();
  void MoveAsideDamaged(const std::string& reason);
  bool WritePending();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::map<std::string, std::optional<Value>> pending_;  // nullopt: delete the key
  bool clearAll_ = false;
  std::function<void(std::size_t)> rowWritten_;
};

}  // namespace Engine
