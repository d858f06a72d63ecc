// Local notifications: what leaving the game schedules, replacing each kind, the switch in the
// settings, the stored ids and the texts.
#include <gtest/gtest.h>

#include <map>

#include "frontend/Options.h"
#include "persistence/CloudVariables.h"
#include "persistence/DateTime.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardQuest.h"
#include "services/NotificationsAndroid.h"
#include "services/ServicesScene.h"

namespace marevo::test {
namespace {

// Drives the running game scene through losing and regaining focus and reads back which reminders
// wait in the notification queue, as hours from the fixture's clock. Most scene tests start signed
// in, set the remaining times or the free-spin flag, and then report lost focus, the moment at
// which reminders are queued. The state therefore has to be set before that call, and the queue,
// stored ids and desktop recorder are read after it. The last test needs no scene and checks texts
// by language index.
constexpr std::int64_t kHour = 3600;
// The daily timers count in DateTime ticks, while the test clock and the fire times count in
// seconds.
constexpr std::int64_t kTicksPerHour = kHour * DateTime::TicksPerSecond;

struct Notifications : ServicesScene {
  // Hours from now of every queued notification, by text.
  std::multimap<std::string, double> queued() {
    // One text can be queued twice, such as quests at 2 and 72 hours. Equal keys keep their
    // insertion order, so the hours come out in the order of pending().
    std::multimap<std::string, double> out;
    for (const auto& p : notifications.pending())
      out.emplace(p.notification.text, static_cast<double>(p.notification.fireTime - clockNow) / kHour);
    return out;
  }
  // Writes through the two singletons, so the scene must be started first.
  void timersLeft(std::int64_t questHours, std::int64_t wheelHours) {
    DailyRewardQuest::dailyRewardQuest->_remainingTime = questHours * kTicksPerHour;
    DailyReward::dailyReward->_remainingTime = wheelHours * kTicksPerHour;
  }
};

TEST_F(Notifications, LeavingWithTwoHoursLeftSchedulesAtTwoAndSeventyTwoHours) {
  startSignedIn();
  timersLeft(2, 5);
  CloudVariables::canSpin.set(1);
  engine.applicationFocus(false);
  const auto q = queued();
  const auto quests = q.equal_range("You have quests available!");
  std::vector<double> questHours;
  for (auto it = quests.first; it != quests.second; ++it) questHours.push_back(it->second);
  EXPECT_EQ(questHours, (std::vector<double>{2, 72}));
  const auto spins = q.equal_range("You have spins available!");
  std::vector<double> spinHours;
  for (auto it = spins.first; it != spins.second; ++it) spinHours.push_back(it->second);
  // The first wheel reminder follows the 5 hours left; the second stands at 48 hours, not at the
  // quests' 72.
  EXPECT_EQ(spinHours, (std::vector<double>{5, 48}));
  ASSERT_EQ(q.count("You still have a free spin available!"), 1u);
  EXPECT_EQ(q.find("You still have a free spin available!")->second, 6);
  for (const auto& p : notifications.pending()) {
    EXPECT_EQ(p.notification.title, "Marevo");
    EXPECT_EQ(p.notification.channel, "0");
    EXPECT_EQ(p.notification.smallIcon, "icon_0");
    EXPECT_EQ(p.notification.largeIcon, "icon_1");
  }
  // Holds only while the first quest reminder is also the first entry of pending().
  EXPECT_EQ(PrefKeys::notificationId.get(), notifications.pending().front().id) << "the first quest reminder's id";
}

TEST_F(Notifications, ATimerThatHasRunOutRemindsAfterItsWholeCooldown) {
  startSignedIn();
  timersLeft(0, 0);
  engine.applicationFocus(false);
  const auto q = queued();
  EXPECT_EQ(q.find("You have quests available!")->second, 24);
  EXPECT_EQ(q.find("You have spins available!")->second, 24);
}

TEST_F(Notifications, LeavingTwiceLeavesOneOfEachKind) {
  startSignedIn();
  CloudVariables::canSpin.set(1);
  timersLeft(2, 3);
  engine.applicationFocus(false);
  engine.applicationFocus(true);
  // Shorter times than before, so that a reminder kept from the first departure would show up as 2
  // or 3 hours instead of 1.
  timersLeft(1, 1);
  engine.applicationFocus(false);
  const auto q = queued();
  // Two departures without replacement would leave ten entries.
  EXPECT_EQ(q.size(), 5u) << "two quest, two wheel and one free-spin reminder";
  EXPECT_EQ(q.count("You have quests available!"), 2u);
  EXPECT_EQ(q.count("You have spins available!"), 2u);
  EXPECT_EQ(q.count("You still have a free spin available!"), 1u);
  EXPECT_EQ(q.find("You have quests available!")->second, 1) << "the newer departure's times";
  // Once the free spin is used, the next departure takes its reminder back.
  CloudVariables::canSpin.set(0);
  engine.applicationFocus(false);
  EXPECT_EQ(queued().count("You still have a free spin available!"), 0u);
  // The stored id has to go together with the reminder, or it would name one that is no longer
  // queued.
  EXPECT_FALSE(PrefKeys::notificationIdWheelNotSpinned.exists());
}

TEST_F(Notifications, SwitchedOffNothingIsScheduledAndEverythingIsCancelled) {
  startSignedIn();
  CloudVariables::canSpin.set(1);
  engine.applicationFocus(false);
  // Without something queued first, the empty queue after the switch would prove nothing.
  ASSERT_FALSE(notifications.pending().empty());
  press("MenuCanvas/OptionsButton");
  press("OptionsCanvas/Card/NotificationsRow/Notifications");
  EXPECT_EQ(PrefKeys::notifications.get(), 0);
  EXPECT_TRUE(notifications.pending().empty()) << "switching off cancels every reminder";
  for (const IntPref* key : {&PrefKeys::notificationId, &PrefKeys::notificationId2, &PrefKeys::notificationIdWheel,
                             &PrefKeys::notificationId2Wheel, &PrefKeys::notificationIdWheelNotSpinned})
    EXPECT_FALSE(key->exists()) << key->name;
  engine.applicationFocus(false);
  EXPECT_TRUE(notifications.pending().empty()) << "and leaving schedules nothing";
}

TEST_F(Notifications, ThePauseMenuHasTheSecondSwitch) {
  startSignedIn();
  ASSERT_TRUE(Options::options);
  Toggle* t = Options::options->notificationGr.get();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->gameObject().parent()->name(), "NotificationsRow");
  EXPECT_TRUE(t->isOn());
  // Changes the toggle directly, without a press; the preference must follow the toggle's own
  // change.
  t->setIsOn(false);
  EXPECT_EQ(PrefKeys::notifications.get(), 0);
}

TEST_F(Notifications, DueNotificationsReachTheDesktopWhileTheGameRuns) {
  startSignedIn();
  timersLeft(2, 30);
  engine.applicationFocus(false);
  engine.applicationFocus(true);
  // Only the 2-hour quest reminder falls due; the wheel's first one stands at 30 hours.
  clockNow += 2 * kHour;
  backend.runFor(6);  // the running game hands due notifications over every few seconds
  EXPECT_EQ(desktop.shown, std::vector<std::string>{"Marevo: You have quests available!"});
  EXPECT_EQ(queued().count("You have quests available!"), 1u) << "the 72-hour reminder still waits";
}

TEST(NotificationTexts, RussianRepeatsTheSpinsTextGermanAndEnglishOtherwise) {
  using K = NotificationsAndroid::Text;
  EXPECT_EQ(NotificationsAndroid::text(K::FreeSpin, 5), NotificationsAndroid::text(K::Spins, 5));
  EXPECT_EQ(NotificationsAndroid::text(K::Unclaimed, 6), "Sie haben Aufgaben Belohnungen, die nicht gesammelt werden!");
  // Index 7 lies past the languages used here and falls back to English.
  EXPECT_EQ(NotificationsAndroid::text(K::Quests, 7), "You have quests available!");
  EXPECT_EQ(NotificationsAndroid::text(K::FreeSpin, 3), "Hai ancora un giro gratis disponibili!");
}

}  // namespace
}  // namespace marevo::test
