// The preference store on SQLite: kinds, defaults, persistence and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

TEST(SqlitePreferenceStore, ValuesKindsAndDeletesPersist) {
  test::TempDir dir;
  const auto file = dir / "preferences.sqlite";
  {
    // The inner scope closes this store before the file is opened again, so the values checked
    // below have been read back from disk.
    auto p = SqlitePreferenceStore::open(file);
    ASSERT_TRUE(p);
    p->setInt("vibration", 1);
    p->setFloat("sensibility", 0.0042f);
    p->setString("playerQuests", "{\"a\":1}");
    p->setInt("gone", 5);
    // Overwrites the first value before the delete; a leftover of either write would show up in
    // the hasKey check.
    p->setInt("gone", 6);
    p->deleteKey("gone");
  }
  auto p = SqlitePreferenceStore::open(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getInt("vibration"), 1);
  EXPECT_FLOAT_EQ(p->getFloat("sensibility"), 0.0042f);
  EXPECT_EQ(p->getString("playerQuests"), "{\"a\":1}");
  EXPECT_FALSE(p->hasKey("gone"));
  EXPECT_EQ(p->getInt("gone", 9), 9);
  EXPECT_EQ(p->getFloat("vibration", 0.5f), 0.5f) << "another kind reads as the default";
  EXPECT_EQ(p->getString("missing", "x"), "x");
  p->deleteAll();
  // Opened while p is still open, so the delete must have reached the file without waiting for p
  // to close.
  EXPECT_TRUE(SqlitePreferenceStore::open(file)->entries().empty());
}

TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  test::TempDir dir;
  const auto file = dir / "preferences.sqlite";
  // A run of one repeated byte lacks the header that SQLite files begin with.
  test::writeFile(file, std::string(2048, '\x33'));
  auto p = SqlitePreferenceStore::open(file);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->entries().empty());
  p->setInt("vibration", 1);
  int kept = 0;
  // The names are matched by prefix because the ending is not fixed here. Exactly one copy may
  // exist, even after the new store has been written to.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("preferences.sqlite.corrupt-")) ++kept;
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace marevo
