// A small wrapper over one SQLite database file: WAL journal, prepared statements, the
// integrity check, the backup API, and the recovery of a file that fails its check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace marevo {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, sqlite3_stmt* s) : db_(db), stmt_(s) {}
  SqliteStatement(SqliteStatement&& o) noexcept;
  SqliteStatement& operator=(SqliteStatement&& o) noexcept;
  ~SqliteStatement();

  bool valid() const { return stmt_ != nullptr; }
  SqliteStatement& bind(int index, std::int64_t v);
  SqliteStatement& bind(int index, double v);
  SqliteStatement& bind(int index, std::string_view v);
  SqliteStatement& bindNull(int index);
  // true while a row is available; false at the end or on error (see ok()).
  bool step();
  bool ok() const { return ok_; }
  void reset();
  std::int64_t columnInt64(int i) const;
  double columnDouble(int i) const;
  std::string columnText(int i) const;
  bool columnIsNull(int i) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = true;
};

class SqliteDatabase {
 public:
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens (creating when absent, private to the user) with WAL and synchronous=NORMAL; nullptr
  // and a message on failure.
  static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& file, std::string* error);
  // Opens an existing file without ever writing to it (nor to its folder). `unchanging`: no one
  // else writes the file while it is open, so no journal files are needed.
  static std::unique_ptr<SqliteDatabase> openReadOnly(const std::filesystem::path& file, std::string* error,
                                                      bool unchanging = false);

  // Opens a file that must pass quick_check and `validate` (which only reads); `schema` is run
  // first on a file that can be written. An empty or failing file is moved aside as
  // FILE.corrupt-YYYYmmdd-HHMMSS, then the backup takes its place when it passes the same checks,
  // otherwise an empty database is made; a missing file next to a backup is restored from it.
  // A file or folder that cannot be written is opened
  // read-only when it checks out, never moved. Never returns a database that failed its check.
  struct Recovery {
    bool movedAside = false;
    bool restoredFromBackup = false;
    bool readOnly = false;
    std::filesystem::path keptAs;
  };
  using Validator = bool (*)(SqliteDatabase&);
  static std::unique_ptr<SqliteDatabase> openChecked(const std::filesystem::path& file,
                                                     const std::filesystem::path& backup, const char* schema,
                                                     Validator validate, Recovery* recovery, std::string* error);

  bool exec(std::string_view sql);
  SqliteStatement prepare(std::string_view sql);
  bool quickCheck();
  // Copies the whole database into `target` through a temporary file and a rename.
  bool backupTo(const std::filesystem::path& target);
  bool readOnly() const { return readOnly_; }
  std::string lastError() const;
  const std::filesystem::path& file() const { return file_; }
  sqlite3* raw() const { return db_; }

 private:
  SqliteDatabase(sqlite3* db, std::filesystem::path file, bool readOnly)
      : db_(db), file_(std::move(file)), readOnly_(readOnly) {}
  sqlite3* db_;
  std::filesystem::path file_;
  bool readOnly_ = false;
};

}  // namespace marevo
