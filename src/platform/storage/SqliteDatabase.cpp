// SQLite plumbing and the move-aside recovery of a damaged database file.
#include "platform/storage/SqliteDatabase.h"

#include "platform/storage/SafeFile.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace marevo {

namespace fs = std::filesystem;

// Wraps SQLite connections and statements in owning objects, and opens databases with checks and
// recovery. A statement finalizes its handle on destruction and collects bind and step failures in
// ok_, so binds can be chained and judged once at the end. openChecked ties the rest together: it
// opens the file, applies the schema and runs the checks, and on failure sets the file aside,
// tries the backup and otherwise starts anew. backupTo fills a temporary file and renames it, so
// its target is replaced whole.
SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept
    : db_(o.db_), stmt_(std::exchange(o.stmt_, nullptr)), ok_(o.ok_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
  if (this != &o) {
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = std::exchange(o.stmt_, nullptr);
    ok_ = o.ok_;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t v) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, v) != SQLITE_OK) ok_ = false;
  return *this;
}
SqliteStatement& SqliteStatement::bind(int index, double v) {
  if (stmt_ && sqlite3_bind_double(stmt_, index, v) != SQLITE_OK) ok_ = false;
  return *this;
}
SqliteStatement& SqliteStatement::bind(int index, std::string_view v) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive this call. A
  // view with a null data pointer binds NULL, not an empty text.
  if (stmt_ && sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    ok_ = false;
  return *this;
}
SqliteStatement& SqliteStatement::bindNull(int index) {
  if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) ok_ = false;
  return *this;
}

// True means a row is ready to read. False means either finished or failed, and ok_ separates the
// two. Binds on a statement that was never prepared do nothing, so its failure is first recorded
// here.
bool SqliteStatement::step() {
  if (!stmt_) {
    ok_ = false;
    return false;
  }
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    ok_ = false;
    spdlog::error("[storage] statement failed: {}", sqlite3_errmsg(db_));
  }
  return false;
}

// sqlite3_reset alone would keep the old values. They are cleared too, so a parameter not bound
// again is NULL in the next run.
void SqliteStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  ok_ = true;
}

std::int64_t SqliteStatement::columnInt64(int i) const { return stmt_ ? sqlite3_column_int64(stmt_, i) : 0; }
double SqliteStatement::columnDouble(int i) const { return stmt_ ? sqlite3_column_double(stmt_, i) : 0.0; }
std::string SqliteStatement::columnText(int i) const {
  if (!stmt_) return {};
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  // The length is asked for after the text, because fetching the text may convert the value and
  // change its size. NULL and empty text both give an empty string; columnIsNull tells them apart.
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
}
bool SqliteStatement::columnIsNull(int i) const { return !stmt_ || sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

SqliteDatabase::~SqliteDatabase() {
  // close_v2 puts off the real close until the last statement is finalized, so a statement
  // destroyed after its database is still released properly.
  if (db_) sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const fs::path& file, std::string* error) {
  SafeFile::makePrivateFile(file);  // the journal files SQLite makes take the same rights
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open normally still yields a handle that carries the message, and it must be closed
    // as well. It is null only when memory for it could not be had.
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db, file, false));
  // Waits up to two seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(db, 2000);
  // journal_mode answers with a row; a file that is not a database fails here.
  auto mode = out->prepare("PRAGMA journal_mode=WAL");
  if (!mode.valid() || !mode.step() || mode.columnText(0) != "wal") {
    if (error) *error = "cannot switch to WAL: " + out->lastError();
    return nullptr;
  }
  mode = SqliteStatement();
  if (!out->exec("PRAGMA synchronous=NORMAL")) {
    if (error) *error = out->lastError();
    return nullptr;
  }
  return out;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openReadOnly(const fs::path& file, std::string* error,
                                                             bool unchanging) {
  // A WAL file in a folder that cannot be written has no shared-memory file to make; a file
  // nobody else writes can then be read as it stands.
  for (const bool immutable : {false, true}) {
    // With unchanging set, the ordinary attempt is skipped and only the immutable one is made.
    if (unchanging && !immutable) continue;
    sqlite3* db = nullptr;
    // immutable=1 promises that the file will not change, so SQLite uses no locks and needs no
    // shared-memory file. The option is only understood in a URI name, hence the extra flag below.
    const std::string name = immutable ? "file:" + file.string() + "?immutable=1" : file.string();
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db, file, true));
      sqlite3_busy_timeout(db, 2000);
      // Opening alone does not prove that the contents can be read, so a small query forces SQLite
      // to read the schema. When it fails, out closes the handle before the next attempt.
      rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return out;
      if (error) *error = sqlite3_errmsg(db);
      continue;
    }
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close_v2(db);
  }
  return nullptr;
}

bool SqliteDatabase::exec(std::string_view sql) {
  char* msg = nullptr;
  // sqlite3_exec needs text that ends in a zero byte, which a string_view does not promise.
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    spdlog::error("[storage] {}: '{}' failed: {}", file_.filename().string(), text, msg ? msg : "?");
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// Only the first statement in the text is compiled, as the position of the rest is not asked for;
// several statements at once belong in exec. A failure is logged and gives an empty statement, on
// which step returns false.
SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    spdlog::error("[storage] {}: cannot prepare '{}': {}", file_.filename().string(), sql, sqlite3_errmsg(db_));
    return {};
  }
  return {db_, s};
}

bool SqliteDatabase::quickCheck() {
  auto s = prepare("PRAGMA quick_check");
  if (!s.valid()) return false;
  bool good = false;
  // A sound database answers with the single row "ok". Any further row reports damage, and a step
  // that fails midway is caught by ok().
  if (s.step()) good = s.columnText(0) == "ok";
  while (s.step()) good = false;
  return good && s.ok();
}

std::string SqliteDatabase::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

bool SqliteDatabase::backupTo(const fs::path& target) {
  fs::path temp;
  // Created here first so that the copy has mode 0600 from the start; SQLite then opens the empty
  // file by name and fills it.
  const int fd = SafeFile::createTemporary(target, temp);
  if (fd < 0) return false;
  ::close(fd);
  auto discard = [&temp] {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp.string() + suffix, ec);
  };
  sqlite3* dst = nullptr;
  if (sqlite3_open_v2(temp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    spdlog::error("[storage] cannot create backup {}: {}", temp.string(), dst ? sqlite3_errmsg(dst) : "?");
    if (dst) sqlite3_close_v2(dst);
    discard();
    return false;
  }
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", db_, "main");
  bool good = false;
  if (b) {
    // -1 copies all the pages in one step, so any result but SQLITE_DONE, a busy source included,
    // means the backup is not complete.
    good = sqlite3_backup_step(b, -1) == SQLITE_DONE;
    sqlite3_backup_finish(b);
  }
  // Backup errors are also recorded on the destination connection, which can still be asked after
  // the backup object is gone.
  good = good && sqlite3_errcode(dst) == SQLITE_OK;
  sqlite3_close_v2(dst);
  if (!good) {
    spdlog::error("[storage] backup of {} failed", file_.filename().string());
    discard();
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    // Saved first, because removing the temporary files may change errno.
    const int why = errno;
    discard();
    spdlog::error("[storage] cannot move the backup {} into place: {}", target.string(), std::strerror(why));
    return false;
  }
  return true;
}

namespace {

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

void removeWithSidecars(const fs::path& file) {
  std::error_code ec;
  // The sidecars go with the main file, so that leftovers of an old database are not found beside
  // a new one of the same name.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
}

// Moves a database and its WAL sidecars aside under one timestamped name; never overwrites.
fs::path moveAside(const fs::path& file) {
  std::error_code ec;
  fs::path kept = file.string() + ".corrupt-" + timestamp();
  for (int n = 1; fs::exists(kept, ec); ++n) kept = file.string() + ".corrupt-" + timestamp() + "-" + std::to_string(n);
  // The WAL can hold committed changes that the main file lacks, and SQLite finds it by name. All
  // three therefore take the same new base name, which keeps the set usable.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    if (fs::exists(from, ec)) fs::rename(from, kept.string() + suffix, ec);
  }
  return kept;
}

// The validator runs only on a file that passed the integrity check; without one, that check alone
// decides.
bool checks(SqliteDatabase& db, SqliteDatabase::Validator validate) { return db.quickCheck() && (!validate || validate(db)); }

}  // namespace

// First settles whether the file can be written; if not, a sound one is opened read-only and
// nothing is changed. A file with contents is opened and checked, and nothing to open with no
// backup means a new database. What remains, a rejected file or an absent or empty one with a
// backup, goes on to the recovery steps at the end. Null is returned only when none of these gives
// a usable database, with the reason in error when it is given.
std::unique_ptr<SqliteDatabase> SqliteDatabase::openChecked(const fs::path& file, const fs::path& backup,
                                                            const char* schema, Validator validate,
                                                            Recovery* recovery, std::string* error) {
  Recovery local;
  Recovery& r = recovery ? *recovery : local;
  std::error_code ec;
  const bool present = fs::exists(fs::symlink_status(file, ec));
  // makePrivateFile creates a file of zero bytes before SQLite writes to it, so a first start cut
  // short can leave one behind. It holds no record and is not opened as if it did.
  const bool empty = present && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string why;

  if (!SafeFile::writable(dir, file)) {
    // Nothing here may be moved or written: read what checks out, refuse the rest.
    if (present && !empty) {
      if (auto db = openReadOnly(file, &why); db && checks(*db, validate)) {
        r.readOnly = true;
        return db;
      }
      if (why.empty()) why = "failed its check";
    } else {
      why = present ? "it is empty" : "no file can be made there";
    }
    if (error) *error = "cannot be written and " + why;
    return nullptr;
  }

  if (present && !empty) {
    // db lives only inside this branch, so a rejected database is closed before moveAside renames
    // its files.
    if (auto db = open(file, &why)) {
      // New tables are added before the check, so an older record is not taken as a bad one.
      if (db->quickCheck() && (!schema || db->exec(schema)) && checks(*db, validate)) return db;
      why = "failed its check";
    }
  } else if (backup.empty() || !fs::exists(backup, ec)) {
    removeWithSidecars(file);  // nothing at all, or an empty file with nothing to restore: a new record
    auto fresh = open(file, &why);
    if (fresh && (!schema || fresh->exec(schema)) && checks(*fresh, validate)) return fresh;
    if (error) *error = why.empty() ? "a new database cannot be made" : why;
    return nullptr;
  } else {
    why = present ? "it is empty" : "it is missing";
  }
  if (present) {
    spdlog::error("[storage] {} is unreadable ({}); keeping it aside", file.string(), why);
    r.movedAside = true;
    r.keptAs = moveAside(file);
  } else {
    spdlog::error("[storage] {} is missing; its backup is tried", file.string());
  }

  if (!backup.empty() && fs::exists(backup, ec)) {
    std::string backupWhy;
    // Only ever replaced whole by a rename: read as it stands, leaving no journal files by it.
    if (auto b = openReadOnly(backup, &backupWhy, true)) {
      // The backup is copied, not renamed, so it is still there if another recovery is needed.
      if (checks(*b, validate) && b->backupTo(file)) {
        b.reset();
        if (auto restored = open(file, &backupWhy);
            restored && (!schema || restored->exec(schema)) && checks(*restored, validate)) {
          spdlog::warn("[storage] {} restored from its backup", file.filename().string());
          r.restoredFromBackup = true;
          return restored;
        }
      }
    }
    spdlog::error("[storage] the backup {} is unusable too; starting from defaults", backup.string());
    // A partly restored file must not be mistaken for the new database that is made next under the
    // same name.
    removeWithSidecars(file);
  }
  // The last resort carries the schema but no restored rows, and it is returned without running
  // the validator. movedAside tells the caller when a file was set aside on the way here.
  auto fresh = open(file, &why);
  if (fresh && schema && !fresh->exec(schema)) fresh.reset();
  if (!fresh && error) *error = why;
  return fresh;
}

}  // namespace marevo
