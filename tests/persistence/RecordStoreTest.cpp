// The record on the device: damaged files, the backup, and saves killed at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/cloudsave/RecordStore.h"
#include "platform/engine/Random.h"
#include "platform/storage/SqliteDatabase.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace marevo {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Puts the save record through damage, lost write access, a locked database and sudden death of
// the process, and checks what a fresh start then reads. The tests share one pattern: open a
// profile, set values, commit them, disturb the files on disk, then open the profile again and
// compare. Setting a value does not commit it: save() asks for a commit, and flush() or shutdown()
// carries it out. Variables are registered before the local record is opened, and the tests keep
// that order through this helper.
std::unique_ptr<CloudSaveService> openProfile(const fs::path& dir) {
  auto s = std::make_unique<CloudSaveService>();
  CloudVariables::registerAll(*s);
  s->openLocal(dir);
  return s;
}

// Counts the damaged records that were set aside. The -wal and -shm companions of such a copy are
// skipped, so one damaged record counts as one.
int corruptCopies(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("save.sqlite.corrupt-") &&
        e.path().extension() != ".sqlite-wal" && e.path().string().find("-wal") == std::string::npos &&
        e.path().string().find("-shm") == std::string::npos)
      ++n;
  return n;
}

TEST(RecordStore, DamagedFilesAreKeptAsideAndTheGameStartsFromDefaults) {
  const std::vector<std::pair<const char*, std::string>> damage = {
      {"garbage", std::string(4096, '\x5a')},
      {"truncated header", "SQLite format 3\0\x10\x00"},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : damage) {
    TempDir dir;
    {
      auto s = openProfile(dir.path());
      s->setCurrency("Coins", 77);
      s->save();
      s->flush();
    }
    // With the backup left in place the 77 coins would be restored, and a leftover write-ahead log
    // belongs to the old database. Removing all three leaves the damaged bytes as the sole source.
    for (const char* side : {"save.sqlite-wal", "save.sqlite-shm", "save.sqlite.bak"}) fs::remove(dir / side);
    test::writeFile(dir / "save.sqlite", bytes);
    auto s = openProfile(dir.path());
    const bool empty = bytes.empty();
    EXPECT_EQ(s->getCurrency("Coins"), 0) << name;
    // An empty file holds nothing worth keeping, so without a backup it is treated as a new record
    // and no copy is set aside.
    EXPECT_EQ(corruptCopies(dir.path()), empty ? 0 : 1) << name << ": the bad file is kept, not overwritten";
    s->setCurrency("Coins", 5);
    s->save();
    s->flush();
    EXPECT_EQ(openProfile(dir.path())->getCurrency("Coins"), 5) << name << ": the new record works";
  }
}

TEST(RecordStore, BackupRestoresTheLastGoodRecord) {
  TempDir dir;
  {
    auto s = openProfile(dir.path());
    s->setCurrency("Gems", 42);
    s->setInt("HighScore", 310);
    s->save();
    s->shutdown();  // exit refreshes the backup
  }
  ASSERT_TRUE(fs::exists(dir / "save.sqlite.bak"));
  // The old log must not sit beside the overwritten file, or its pages could take part in the
  // recovery that is meant to come from the backup.
  fs::remove(dir / "save.sqlite-wal");
  test::writeFile(dir / "save.sqlite", std::string(8192, '\x7f'));
  auto s = openProfile(dir.path());
  EXPECT_EQ(s->getCurrency("Gems"), 42);
  EXPECT_EQ(s->getInt("HighScore"), 310);
  EXPECT_EQ(corruptCopies(dir.path()), 1);
}

// An empty record is damaged like any other: the backup's progress comes back, and stays in
// the backup.
TEST(RecordStore, AnEmptyRecordNextToAGoodBackupIsRestored) {
  for (const bool withWal : {false, true}) {
    TempDir dir;
    {
      auto s = openProfile(dir.path());
      s->setInt("XP", 411);
      s->setCurrency("Coins", 9);
      s->save();
      s->shutdown();
    }
    fs::remove(dir / "save.sqlite-wal");
    fs::remove(dir / "save.sqlite-shm");
    test::writeFile(dir / "save.sqlite", "");
    // The second pass adds an empty log, which must not make the empty record look like a valid
    // one.
    if (withWal) test::writeFile(dir / "save.sqlite-wal", "");
    {
      auto s = openProfile(dir.path());
      EXPECT_EQ(s->getInt("XP"), 411) << "wal " << withWal;
      EXPECT_EQ(s->getCurrency("Coins"), 9) << "wal " << withWal;
      // This shutdown refreshes the backup from the restored record, so a restore that lost the
      // progress would now overwrite the good copy too.
      s->shutdown();
    }
    // With the record and its companions gone, the backup is the one place the next open can get
    // the XP from.
    fs::remove(dir / "save.sqlite");
    fs::remove(dir / "save.sqlite-wal");
    fs::remove(dir / "save.sqlite-shm");
    EXPECT_EQ(openProfile(dir.path())->getInt("XP"), 411) << "wal " << withWal << ": the backup still holds it";
  }
}

// Save files that cannot be written are read as they are: nothing is moved aside, the backup
// is never replaced, and the game plays on with what the record holds.
TEST(RecordStore, ReadOnlyButIntactFilesAreReadNeverMovedAside) {
  struct Case {
    const char* name;
    fs::perms file, folder;
  };
  using P = fs::perms;
  // A read-only folder matters even when its files are writable, because SQLite creates its
  // journal files there and a rename needs write access to the folder.
  const Case cases[] = {
      {"read-only files", P::owner_read, P::owner_all},
      {"read-only folder", P::owner_read | P::owner_write, P::owner_read | P::owner_exec},
      {"both", P::owner_read, P::owner_read | P::owner_exec},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path profile = dir / "P";
    {
      auto s = openProfile(profile);
      s->setCurrency("Coins", 77);
      s->setInt("XP", 121);
      s->save();
      s->shutdown();
    }
    // The bytes are kept rather than the values, so even a rewrite of the backup with equal
    // content would show if it changed the file.
    const std::string backup = test::readFile(profile / "save.sqlite.bak");
    for (const auto& e : fs::directory_iterator(profile)) fs::permissions(e.path(), c.file);
    fs::permissions(profile, c.folder);
    // The superuser is not held back by permission bits, so the profile is handed over and opened
    // through the Unprivileged helper.
    test::Unprivileged::hand(profile);
    // The body reports through its return value: 1 means the stored values were not read, 2 that
    // the service did not notice it is read-only, 0 that all went well.
    const int result = test::Unprivileged::run([&profile] {
      auto s = openProfile(profile);
      if (s->getCurrency("Coins") != 77 || s->getInt("XP") != 121) return 1;
      if (!s->readOnly()) return 2;
      // An attempted change that must not reach the disk: the last open below still expects 121.
      s->setInt("XP", 0);
      s->save();
      s->shutdown();
      return 0;
    });
    // Write access comes back before the checks, so that the profile can be opened normally and
    // the temporary directory can be removed.
    fs::permissions(profile, P::owner_all);
    for (const auto& e : fs::directory_iterator(profile)) fs::permissions(e.path(), P::owner_read | P::owner_write);
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(corruptCopies(profile), 0) << c.name;
    EXPECT_EQ(test::readFile(profile / "save.sqlite.bak"), backup) << c.name << ": the backup is untouched";
    EXPECT_EQ(openProfile(profile)->getInt("XP"), 121) << c.name;
  }
}

TEST(RecordStore, ABackupThatCannotBeMovedIntoPlaceLeavesNothingBehind) {
  TempDir dir;
  // A directory that is not empty stands under the backup's name, so a finished backup file cannot
  // be renamed over it.
  fs::create_directories(dir / "save.sqlite.bak" / "in-the-way");
  testing::LogCapture log;
  {
    auto s = openProfile(dir.path());
    s->setCurrency("Coins", 3);
    s->save();
    s->shutdown();
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("tmp"), std::string::npos) << e.path();
  EXPECT_TRUE(log.any("cannot move the backup")) << "the failure is reported";
  // "Success" is the system's text for error number 0, so finding it would mean that the error was
  // read too late or overwritten.
  EXPECT_FALSE(log.any("Success")) << "with the reason it failed";
  EXPECT_EQ(openProfile(dir.path())->getCurrency("Coins"), 3);
}

// A commit that fails (here another program holds the file) is not dropped: it stays asked for
// and goes through once it can.
TEST(RecordStore, ACommitThatFailsIsTriedAgain) {
  TempDir dir;
  auto s = openProfile(dir.path());
  s->setCurrency("Coins", 12);
  {
    std::string error;
    auto other = SqliteDatabase::open(dir / "save.sqlite", &error);
    ASSERT_TRUE(other) << error;
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the commit in the flush below cannot
    // get it.
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE"));
    s->save();
    s->flush();
    EXPECT_TRUE(s->savePending()) << "the failed commit is still to be made";
    other->exec("ROLLBACK");
  }
  // The lock is free again, and shutdown makes the commit that is still pending without another
  // save() call.
  s->shutdown();
  EXPECT_FALSE(s->savePending());
  EXPECT_EQ(openProfile(dir.path())->getCurrency("Coins"), 12);
}

// Each round forks a child that commits rising numbers and reports each one through a pipe after
// its commit. The parent kills it at some moment, reopens the record and compares it with the last
// number reported.
TEST(RecordStore, SavesKilledAtRandomMomentsNeverLoseAnAcknowledgedSave) {
  TempDir dir;
  SeededRandom rng(77);
  std::int64_t lastAcknowledged = -1;
  for (int round = 0; round < 25; ++round) {
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFd[0]);
      auto s = openProfile(dir.path());
      // Counting goes on from the stored value, so numbers keep rising over the rounds. The loop
      // has no exit of its own; the child ends by the kill or by a failed write.
      for (std::int64_t n = s->getCurrency("Coins") + 1;; ++n) {
        s->setCurrency("Coins", n);
        s->setInt("HighScore", static_cast<int>(n));
        s->save();
        s->flush();
        // Acknowledged only once the commit has returned.
        if (write(pipeFd[1], &n, sizeof n) != sizeof n) _exit(1);
      }
    }
    // While the parent holds a write end, the pipe never reports its end, and the loop that drains
    // it after the kill would block for good.
    close(pipeFd[1]);
    // Wait for the first acknowledged save of this round, then kill at a random moment.
    std::int64_t n = 0;
    if (read(pipeFd[0], &n, sizeof n) == sizeof n) lastAcknowledged = std::max(lastAcknowledged, n);
    std::this_thread::sleep_for(std::chrono::microseconds(rng.next(20000)));
    kill(child, SIGKILL);
    while (read(pipeFd[0], &n, sizeof n) == sizeof n) lastAcknowledged = std::max(lastAcknowledged, n);
    close(pipeFd[0]);
    int status = 0;
    // Waits until the child is really gone, so that its locks and file handles are released before
    // the record is opened here.
    waitpid(child, &status, 0);

    auto s = openProfile(dir.path());
    EXPECT_EQ(corruptCopies(dir.path()), 0) << "round " << round << ": the record always passes its check";
    const std::int64_t coins = s->getCurrency("Coins");
    EXPECT_GE(coins, lastAcknowledged) << "round " << round;
    // The kill can land after a commit but before its report. If 41 was the last number reported,
    // the record may hold 41 or 42, but not 43, since 42 would have been reported first.
    EXPECT_LE(coins, lastAcknowledged + 1) << "round " << round;
    EXPECT_EQ(s->getInt("HighScore"), static_cast<int>(coins)) << "one save is one transaction";
  }
  // The first round starts from 0 coins and reports at least 1, and each later round starts above
  // the last number reported, so 25 rounds reach at least 25.
  EXPECT_GE(lastAcknowledged, 25) << "every round acknowledged at least one save";
}

}  // namespace
}  // namespace marevo
