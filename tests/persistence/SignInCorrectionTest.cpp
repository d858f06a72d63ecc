// The sign-in correction, played out with two profiles sharing one cloud directory.
#include <gtest/gtest.h>

#include "persistence/CloudSaveInitializer.h"
#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveDriver.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "support/TempDir.h"

namespace marevo {
namespace {

using test::TempDir;

class SignInCorrection : public ::testing::Test {
 protected:
  // Device B puts a copy of the player's progress in the cloud.
  void cloudCopy(std::int64_t coins, int xp) {
    CloudSaveService b;
    CloudVariables::registerAll(b);
    b.openLocal(dir / "B");
    b.setCloudDirectory(dir / "cloud");
    b.setCurrency("Coins", coins);
    b.setInt("XP", xp);
    b.initialize(true, false, false);
    b.signIn("player1");
    b.save();
    b.flush();
  }
  void openDeviceA(std::int64_t coins, int xp) {
    a = std::make_unique<CloudSaveService>();
    CloudVariables::registerAll(*a);
    a->openLocal(dir / "A");
    a->setCloudDirectory(dir / "cloud");
    CloudVariables::Coins.set(coins);
    CloudVariables::XP.set(xp);
    GameObject& g = engine.createObject("CloudSave");
    g.addComponent<CloudSaveDriver>();
    g.addComponent<CloudSaveInitializer>();
    engine.frame(1.0 / 60);
  }
  void signIn() {
    a->signIn("player1");
    engine.frame(1.0 / 60);
  }
  void signOut() {
    a->signOut();
    engine.frame(1.0 / 60);
  }
  TempDir dir;
  std::unique_ptr<CloudSaveService> a;
  Engine engine;
};

TEST_F(SignInCorrection, DeviceBehindInXpDropsTheCurrencyItHeldAtSignIn) {
  cloudCopy(500, 1000);
  openDeviceA(40, 300);
  signIn();
  EXPECT_EQ(CloudVariables::XP.get(), 1000);
  EXPECT_EQ(CloudVariables::Coins.get(), 500);
}

TEST_F(SignInCorrection, NothingIsSubtractedAtZeroXp) {
  cloudCopy(500, 1000);
  openDeviceA(40, 0);
  signIn();
  EXPECT_EQ(CloudVariables::XP.get(), 1000);
  EXPECT_EQ(CloudVariables::Coins.get(), 540);
}

TEST_F(SignInCorrection, SigningOutAndInAgainNeverDropsWhatThisRecordHolds) {
  cloudCopy(500, 1000);
  openDeviceA(40, 300);
  signIn();
  EXPECT_EQ(CloudVariables::Coins.get(), 500) << "the first sign-in drops what the device held";
  signOut();
  signIn();
  EXPECT_EQ(CloudVariables::Coins.get(), 500) << "same XP: no second correction";

  // The other device plays on: more XP and coins reach the cloud.
  {
    CloudSaveService b;
    CloudVariables::registerAll(b);
    b.openLocal(dir / "B");
    b.setCloudDirectory(dir / "cloud");
    b.initialize(true, false, true);
    b.signIn("player1");
    b.pump();
    b.setInt("XP", 1500);
    b.setCurrency("Coins", b.getCurrency("Coins") + 100);
    b.save();
    b.flush();
  }
  signOut();
  signIn();
  EXPECT_EQ(CloudVariables::XP.get(), 1500);
  EXPECT_EQ(CloudVariables::Coins.get(), 600) << "this record merged the player's copy before: nothing is dropped";
}

TEST_F(SignInCorrection, FocusLossSaves) {
  openDeviceA(25, 10);
  a->flush();
  engine.applicationFocus(false);
  EXPECT_TRUE(a->savePending());
  engine.frame(1.0 / 60);
  EXPECT_FALSE(a->savePending()) << "committed at the end of the frame";
}

// One start of the game on a profile, as the executable makes it: the record opened, the
// remembered player signed in at start and the cloud copy merged; the record committed at exit.
class Session {
 public:
  Session(const std::filesystem::path& profile, const std::filesystem::path& cloud) {
    service_ = std::make_unique<CloudSaveService>();
    CloudVariables::registerAll(*service_);
    service_->openLocal(profile);
    service_->setCloudDirectory(cloud);
    service_->rememberPlayer("player1");
    engine_ = std::make_unique<Engine>();
    GameObject& g = engine_->createObject("CloudSave");
    g.addComponent<CloudSaveDriver>();
    g.addComponent<CloudSaveInitializer>();
    frame();
    frame();
  }
  ~Session() {
    engine_->applicationFocus(false);
    engine_.reset();
    service_.reset();
  }
  void frame() { engine_->frame(1.0 / 60); }
  // A run: its coins and its XP, saved as the end of a run saves.
  void run(std::int64_t coins, int xp) {
    CloudVariables::Coins.add(coins);
    CloudVariables::XP.set(CloudVariables::XP.get() + xp);
    CloudVariables::Save();
    frame();
  }
  bool buy(std::int64_t price) {
    if (CloudVariables::Coins.get() < price) return false;
    CloudVariables::Coins.add(-price);
    CloudVariables::Save();
    frame();
    return true;
  }
  void signOutAndIn() {
    service_->signOut();
    frame();
    service_->signIn("player1");
    frame();
  }
  std::int64_t coins() const { return CloudVariables::Coins.get(); }
  int xp() const { return CloudVariables::XP.get(); }

 private:
  std::unique_ptr<CloudSaveService> service_;
  std::unique_ptr<Engine> engine_;
};

// Two profiles of one player sharing a cloud directory, started in turn with unequal XP: every
// start shows what both earned.
TEST(SignInCorrectionOverRestarts, TwoProfilesRestartedInTurnKeepWhatBothEarned) {
  TempDir dir;
  const auto A = dir / "A", B = dir / "B", cloud = dir / "cloud";
  { Session(A, cloud).run(52, 30); }
  { Session(B, cloud).run(204, 80); }
  struct Start {
    const std::filesystem::path* profile;
    std::int64_t earn;
    int xp;
  };
  std::int64_t total = 52 + 204;
  const Start starts[] = {{&A, 0, 0}, {&B, 0, 0}, {&A, 10, 5}, {&B, 0, 0},  {&B, 7, 200},
                          {&A, 0, 0}, {&A, 0, 0}, {&B, 3, 1},  {&A, 1, 400}, {&B, 0, 0}};
  int n = 0;
  for (const Start& s : starts) {
    Session session(*s.profile, cloud);
    EXPECT_EQ(session.coins(), total) << "start " << n << " of " << s.profile->filename();
    if (s.earn) session.run(s.earn, s.xp);
    total += s.earn;
    ++n;
  }
}

// Random histories of runs, purchases, restarts, syncs and sign-outs on two devices: every start
// shows exactly what both earned minus what both spent, and XP never goes down.
TEST(SignInCorrectionOverRestarts, RandomHistoriesNeverLoseCurrency) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    TempDir dir;
    const std::filesystem::path profiles[2] = {dir / "A", dir / "B"}, cloud = dir / "cloud";
    SeededRandom rng(seed);
    std::int64_t earned = 0, spent = 0;
    int xpSeen = 0;
    int live = 0;
    auto session = std::make_unique<Session>(profiles[0], cloud);
    auto start = [&](int device) {
      session.reset();
      session = std::make_unique<Session>(profiles[device], cloud);
      live = device;
      ASSERT_EQ(session->coins(), earned - spent) << "seed " << seed;
      ASSERT_GE(session->xp(), 0);
    };
    for (int step = 0; step < 30; ++step) {
      const int device = rng.next(2);
      if (device != live) start(device);
      switch (rng.next(5)) {
        case 0:
        case 1: {
          const int coins = rng.next(60), xp = rng.next(1, 150);
          session->run(coins, xp);
          earned += coins;
          break;
        }
        case 2: {
          const int price = rng.next(1, 100);
          if (session->buy(price)) spent += price;
          break;
        }
        case 3: start(live); break;
        case 4: session->signOutAndIn(); break;
      }
      ASSERT_EQ(session->coins(), earned - spent) << "seed " << seed << " step " << step;
      ASSERT_GE(session->xp(), xpSeen) << "seed " << seed << " step " << step;
      xpSeen = session->xp();
    }
    start(1 - live);
    start(1 - live);
  }
}

}  // namespace
}  // namespace marevo
