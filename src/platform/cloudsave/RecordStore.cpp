// Tables: vals (one row per variable, in creation order) and totals (per currency and device).
#include "platform/cloudsave/RecordStore.h"

#include <spdlog/spdlog.h>

#include "platform/cloudsave/CloudDocument.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

// Stores a whole CloudRecord in SQLite and rebuilds it. Opening checks the file with
// validRecord(), and load() then reads the values before the currency totals that attach to them.
// save() replaces the stored rows in one transaction, with the device id and merged players in
// meta, so values and identity change together or not at all. A commit marks the record as newer
// than its backup, which backupIfDue() uses to decide whether to copy it. The schema can run on an
// existing record without altering its rows.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS vals (key TEXT PRIMARY KEY NOT NULL, position INTEGER NOT NULL, kind TEXT NOT NULL,"
    " rule TEXT NOT NULL, number INTEGER NOT NULL, text TEXT NOT NULL, wtime INTEGER NOT NULL,"
    " cdefault INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS totals (key TEXT NOT NULL, device TEXT NOT NULL, additions INTEGER NOT NULL,"
    " subtractions INTEGER NOT NULL, PRIMARY KEY (key, device));"
    "INSERT OR IGNORE INTO meta (name, value) VALUES ('format', '1');";

// Only reads: a record that cannot be written is checked as it stands.
bool validRecord(SqliteDatabase& db) {
  // A missing table makes the statement invalid and a missing row makes step() false; both reject
  // the file, as does a format other than 1.
  auto f = db.prepare("SELECT value FROM meta WHERE name = 'format'");
  if (!f.valid() || !f.step() || f.columnText(0) != "1") return false;
  // Prepared but not stepped: preparing fails if a table or column is missing, which is all this
  // tests. The contents are checked in load().
  return db.prepare("SELECT key, position, kind, rule, number, text, wtime, cdefault FROM vals LIMIT 1").valid() &&
         db.prepare("SELECT key, device, additions, subtractions FROM totals LIMIT 1").valid();
}

}  // namespace

std::unique_ptr<RecordStore> RecordStore::open(const fs::path& profileDir) {
  const fs::path file = profileDir / "save.sqlite";
  const fs::path backup = profileDir / "save.sqlite.bak";
  SqliteDatabase::Recovery recovery;
  std::string error;
  auto db = SqliteDatabase::openChecked(file, backup, kSchema, &validRecord, &recovery, &error);
  if (!db) {
    spdlog::error("[persistence] cannot open the save record in {}: {}", profileDir.string(), error);
    return nullptr;
  }
  if (recovery.readOnly)
    spdlog::error("[persistence] the save record in {} cannot be written: it is read as it is, and progress "
                  "made now is not kept",
                  profileDir.string());
  // The constructor is private, so std::make_unique cannot reach it. A read-only store is returned
  // too: it can load, while save() refuses.
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(db), backup, recovery));
}

RecordStore::RecordStore(std::unique_ptr<SqliteDatabase> db, fs::path backup, SqliteDatabase::Recovery r)
    : db_(std::move(db)), backup_(std::move(backup)), recovery_(std::move(r)) {}

CloudRecord RecordStore::load() {
  CloudRecord record;
  auto rows = db_->prepare("SELECT key, kind, rule, number, text, wtime, cdefault FROM vals ORDER BY position");
  while (rows.step()) {
    CloudValue v;
    v.key = rows.columnText(0);
    const auto kind = cloudKindFrom(rows.columnText(1));
    const auto rule = mergeRuleFrom(rows.columnText(2));
    // A skipped value also loses its totals, because the second query finds no value to attach
    // them to.
    if (!kind || !rule) {
      spdlog::error("[persistence] stored value '{}' has an unknown kind or rule; ignored", v.key);
      continue;
    }
    v.kind = *kind;
    v.rule = *rule;
    v.number = rows.columnInt64(3);
    v.text = rows.columnText(4);
    v.writeTime = rows.columnInt64(5);
    v.currencyDefault = rows.columnInt64(6);
    record.add(std::move(v));
  }
  auto totals = db_->prepare("SELECT key, device, additions, subtractions FROM totals ORDER BY key, device");
  while (totals.step()) {
    if (CloudValue* v = record.find(totals.columnText(0)); v && v->kind == CloudKind::Currency)
      v->devices[totals.columnText(1)] = {totals.columnInt64(2), totals.columnInt64(3)};
  }
  // Validation waits for this second pass so that each currency is judged with its device totals
  // filled in.
  CloudRecord checked;
  for (CloudValue& v : record.values()) {
    std::string why;
    if (isValidValue(v, &why)) {
      checked.add(std::move(v));
    } else {
      spdlog::error("[persistence] stored value '{}' refused: {}", v.key, why);
    }
  }
  return checked;
}

RecordStore::Identity RecordStore::loadIdentity() {
  Identity id;
  auto rows = db_->prepare("SELECT name, value FROM meta WHERE name = 'device' OR name LIKE 'merged:%'");
  while (rows.step()) {
    const std::string name = rows.columnText(0);
    const std::string value = rows.columnText(1);
    if (name == "device") {
      // An unacceptable id is left empty, which makes openLocal() look for the older id file or
      // make a new id.
      if (isSafeIdentifier(value)) id.deviceId = value;
    } else if (const std::string player = name.substr(7); isSafeIdentifier(player)) {
      id.mergedPlayers.insert(player);
    }
  }
  return id;
}

bool RecordStore::save(const CloudRecord& record, const Identity& identity) {
  if (db_->readOnly()) {
    if (!toldReadOnly_)
      spdlog::error("[persistence] {} cannot be written: progress made now is not kept", db_->file().string());
    toldReadOnly_ = true;
    return false;
  }
  // Takes the write lock at once, so a busy database fails here, before anything is deleted and
  // with nothing to roll back.
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  // The format row in meta is spared, because validRecord() would reject the file without it. From
  // here on good carries the first failure past the remaining steps to the rollback.
  bool good = db_->exec("DELETE FROM vals") && db_->exec("DELETE FROM totals") &&
              db_->exec("DELETE FROM meta WHERE name = 'device' OR name LIKE 'merged:%'");
  auto meta = db_->prepare("INSERT INTO meta (name, value) VALUES (?1, ?2)");
  if (good && !identity.deviceId.empty()) {
    meta.bind(1, std::string_view("device")).bind(2, std::string_view(identity.deviceId));
    meta.step();
    good = meta.ok();
  }
  for (const std::string& player : identity.mergedPlayers) {
    if (!good) break;
    // A prepared statement must be reset before it is bound and run again.
    meta.reset();
    meta.bind(1, "merged:" + player).bind(2, std::string_view("1"));
    meta.step();
    good = meta.ok();
  }
  auto val = db_->prepare(
      "INSERT INTO vals (key, position, kind, rule, number, text, wtime, cdefault) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)");
  auto tot = db_->prepare("INSERT INTO totals (key, device, additions, subtractions) VALUES (?1,?2,?3,?4)");
  std::int64_t position = 0;
  for (const CloudValue& v : record.values()) {
    if (!good) break;
    val.reset();
    // Numbered from 0 in record order, which load() sorts by to restore the creation order.
    val.bind(1, std::string_view(v.key)).bind(2, position++).bind(3, toString(v.kind)).bind(4, toString(v.rule));
    val.bind(5, v.number).bind(6, std::string_view(v.text)).bind(7, v.writeTime).bind(8, v.currencyDefault);
    val.step();
    good = val.ok();
    for (const auto& [device, t] : v.devices) {
      tot.reset();
      tot.bind(1, std::string_view(v.key)).bind(2, std::string_view(device)).bind(3, t.additions);
      tot.bind(4, t.subtractions);
      tot.step();
      good = good && tot.ok();
    }
  }
  // A failed COMMIT can leave the transaction open, so it is rolled back as well; otherwise the
  // next BEGIN would fail. The error is logged first because the rollback could replace it.
  if (!good || !db_->exec("COMMIT")) {
    spdlog::error("[persistence] save failed, rolled back: {}", db_->lastError());
    db_->exec("ROLLBACK");
    return false;
  }
  dirtySinceBackup_ = true;
  return true;
}

void RecordStore::backupIfDue(bool force) {
  const auto now = std::chrono::steady_clock::now();
  if (!dirtySinceBackup_ || db_->readOnly()) return;
  // With no backup made yet in this session, the first one is due at once. After one at 0 s, a
  // save at 30 s is skipped but stays marked, so a later save or the forced call at shutdown
  // includes it.
  if (!force && lastBackup_ && now - *lastBackup_ < backupInterval) return;
  // Checked before copying so that a damaged record does not replace a good backup.
  if (!db_->quickCheck()) {
    spdlog::error("[persistence] the record failed its check; the backup is left as it was");
    return;
  }
  // If copying fails, the mark and the time stay as they were and the next call tries again.
  if (db_->backupTo(backup_)) {
    lastBackup_ = now;
    dirtySinceBackup_ = false;
  }
}

}  // namespace marevo
