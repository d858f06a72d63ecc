// The save record on the device: DIR/save.sqlite (WAL, synchronous=NORMAL), one
// BEGIN IMMEDIATE ... COMMIT per save, checked when opened, with a backup generation.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/cloudsave/CloudRecord.h"
#include "platform/storage/SqliteDatabase.h"

namespace marevo {

class RecordStore {
 public:
  // Opens the record of a profile; a damaged one is kept aside and replaced by its backup or
  // by an empty record. nullptr only when the directory cannot hold a database at all.
  static std::unique_ptr<RecordStore> open(const std::filesystem::path& profileDir);

  // What the record knows about itself: the identity its currency totals are kept under, and
  // the players whose cloud copy it has merged. Both live and go with the record.
  struct Identity {
    std::string deviceId;
    std::set<std::string> mergedPlayers;
    bool operator==(const Identity&) const = default;
  };

  // The values stored; each passed the same checks as a cloud copy.
  CloudRecord load();
  Identity loadIdentity();
  // Writes the whole record in one transaction; true once it is committed. A record that cannot
  // be written says so once and keeps failing.
  bool save(const CloudRecord& record, const Identity& identity);
  // Refreshes the backup when the last one is older than the interval (or always when forced),
  // and only with a record this session has written: the backup never becomes anything worse.
  void backupIfDue(bool force);

  bool readOnly() const { return recovery_.readOnly; }
  const SqliteDatabase::Recovery& recovery() const { return recovery_; }
  static constexpr std::chrono::seconds backupInterval{60};

 private:
  RecordStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path backup, SqliteDatabase::Recovery r);
  std::unique_ptr<SqliteDatabase> db_;
  std::filesystem::path backup_;
  SqliteDatabase::Recovery recovery_;
  std::optional<std::chrono::steady_clock::time_point> lastBackup_;
  bool dirtySinceBackup_ = false;
  bool toldReadOnly_ = false;
};

}  // namespace marevo
