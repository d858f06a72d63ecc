// The save record on the device: DIR/save.sqlite (WAL, synchronous=NORMAL), one
// BEGIN IMMEDIATE ... COMMIT per save, checked when opened, with a backup generation.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/cloudsave/CloudRecord.h"
#include "platform/storage/SqliteDatabase.h"

namespace marevo {

class RecordStore {
 public:
  // Opens the record of a profile; a damaged one is kept aside and replaced by its backup or
  // by an empty record. nullptr only when the directory cannot hold a database at all.
  static std::unique_ptr<RecordStore> open(const std::filesystem::path& profileDir);

  // The values stored; each passed the same checks as a cloud copy.
  CloudRecord load();
  // Writes the whole record in one transaction; true once it is committed.
  bool save(const CloudRecord& record);
  // Refreshes the backup when the last one is older than the interval (or always when forced).
  void backupIfDue(bool force);

  const SqliteDatabase::Recovery& recovery() const { return recovery_; }
  static constexpr std::chrono::seconds backupInterval{60};

 private:
  RecordStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path backup, SqliteDatabase::Recovery r);
  std::unique_ptr<SqliteDatabase> db_;
  std::filesystem::path backup_;
  SqliteDatabase::Recovery recovery_;
  std::optional<std::chrono::steady_clock::time_point> lastBackup_;
  bool dirtySinceBackup_ = true;
};

}  // namespace marevo
