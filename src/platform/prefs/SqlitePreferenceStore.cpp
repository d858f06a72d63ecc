// Preference rows: key, kind (0 int, 1 float, 2 text) and the value in the matching column.
#include "platform/prefs/SqlitePreferenceStore.h"

#include <spdlog/spdlog.h>

namespace marevo {

namespace {
// Answers preference reads from an in-memory map and mirrors changes into the prefs table. open()
// checks the database and passes it to the constructor, which prepares two reused statements and
// loads the stored rows into values_. From then on the setters go through write(), which updates
// the map first and the row second, so a read sees the new value even if the row could not be
// stored.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, tvalue TEXT)";

// SQLite refuses to compile a statement that names a missing table or column, so preparing this
// one tests the layout without reading a row. An empty table passes.
bool validSchema(SqliteDatabase& db) {
  auto s = db.prepare("SELECT key, kind, ivalue, fvalue, tvalue FROM prefs LIMIT 1");
  return s.valid();
}
}  // namespace

// Returns nullptr after logging when the database cannot be opened, so the caller must check the
// result.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file) {
  std::string error;
  auto db = SqliteDatabase::openChecked(file, {}, kSchema, &validSchema, nullptr, &error);
  if (!db) {
    spdlog::error("[prefs] cannot open {}: {}", file.string(), error);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(db)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> db) : db_(std::move(db)) {
  // The numbered parameters serve both the insert and the update, so each is bound once. All three
  // value columns are rewritten, so a key that goes from int 5 to text "a" ends with kind 2, a
  // null ivalue and "a" in tvalue.
  upsert_ = db_->prepare(
      "INSERT INTO prefs (key, kind, ivalue, fvalue, tvalue) VALUES (?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT(key) DO UPDATE SET kind = ?2, ivalue = ?3, fvalue = ?4, tvalue = ?5");
  erase_ = db_->prepare("DELETE FROM prefs WHERE key = ?1");
  auto all = db_->prepare("SELECT key, kind, ivalue, fvalue, tvalue FROM prefs");
  while (all.step()) {
    const std::string key = all.columnText(0);
    switch (all.columnInt64(1)) {
      case 0:
        values_[key] = static_cast<int>(all.columnInt64(2));
        break;
      case 1:
        values_[key] = static_cast<float>(all.columnDouble(3));
        break;
      case 2:
        values_[key] = all.columnText(4);
        break;
      // The row stays in the table but not in the map, so hasKey() says false and deleteKey()
      // returns early for it.
      default:
        spdlog::warn("[prefs] key '{}' has an unknown kind; ignored", key);
    }
  }
}

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  // get_if gives null for another type, so a key stored as float yields the default here, not a
  // converted number.
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void SqlitePreferenceStore::write(std::string_view key, const Value& v) {
  values_[std::string(key)] = v;
  // The map has already changed, so the value holds until the store closes. The error is logged
  // once, not on each write.
  if (db_->readOnly()) {
    if (!toldReadOnly_) spdlog::error("[prefs] {} cannot be written: settings changed now are not kept", db_->file().string());
    toldReadOnly_ = true;
    return;
  }
  upsert_.reset();
  // The variant index is stored as the kind, so Value must keep the order int, float, text that
  // the constructor's switch reads back.
  upsert_.bind(1, key).bind(2, static_cast<std::int64_t>(v.index()));
  // Resetting a SQLite statement keeps its bindings, so the columns are cleared before the one in
  // use is bound.
  upsert_.bindNull(3).bindNull(4).bindNull(5);
  if (const int* i = std::get_if<int>(&v)) upsert_.bind(3, static_cast<std::int64_t>(*i));
  if (const float* f = std::get_if<float>(&v)) upsert_.bind(4, static_cast<double>(*f));
  if (const std::string* s = std::get_if<std::string>(&v)) upsert_.bind(5, std::string_view(*s));
  upsert_.step();
  if (!upsert_.ok()) spdlog::error("[prefs] could not store '{}': {}", key, db_->lastError());
  upsert_.reset();
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) { write(key, value); }
void SqlitePreferenceStore::setFloat(std::string_view key, float value) { write(key, value); }
void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  // A string_view does not turn into a std::string implicitly, so the copy is spelled out.
  write(key, std::string(value));
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (db_->readOnly()) return;
  erase_.reset();
  erase_.bind(1, key);
  erase_.step();
  erase_.reset();
}

void SqlitePreferenceStore::deleteAll() {
  values_.clear();
  // On a read-only database only the map is emptied; the rows are loaded again at the next open.
  if (!db_->readOnly()) db_->exec("DELETE FROM prefs");
}

}  // namespace marevo
