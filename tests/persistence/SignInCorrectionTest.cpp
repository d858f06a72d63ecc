// The sign-in correction, played out with two profiles sharing one cloud directory.
#include <gtest/gtest.h>

#include "persistence/CloudSaveInitializer.h"
#include "persistence/CloudVariables.h"
#include "platform/cloudsave/CloudSaveDriver.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Engine.h"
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

TEST_F(SignInCorrection, SigningInAgainRepeatsItOnlyWhenTheCloudIsAheadOfTheSnapshot) {
  cloudCopy(500, 1000);
  openDeviceA(40, 300);
  signIn();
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
  EXPECT_EQ(CloudVariables::Coins.get(), 100) << "the snapshot of 500 taken at this sign-in is dropped again";
}

TEST_F(SignInCorrection, FocusLossSaves) {
  openDeviceA(25, 10);
  a->flush();
  engine.applicationFocus(false);
  EXPECT_TRUE(a->savePending());
  engine.frame(1.0 / 60);
  EXPECT_FALSE(a->savePending()) << "committed at the end of the frame";
}

}  // namespace
}  // namespace marevo
