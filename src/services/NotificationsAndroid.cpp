// Scheduling, replacing and cancelling the game's local notifications.
#include "services/NotificationsAndroid.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>

#include "persistence/CloudVariables.h"
#include "persistence/DateTime.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/services/Localization.h"
#include "platform/services/NotificationService.h"
#include "progression/CooldownTimer.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardQuest.h"
#include "progression/QuestGiver.h"

namespace marevo {

namespace {

using Texts = std::array<std::string, 4>;  // quests, spins, free spin, unclaimed

// By language index: English, Portuguese, Spanish, Italian, French, Russian, German.
const std::array<Texts, 7> kTexts{{
    {"You have quests available!", "You have spins available!", "You still have a free spin available!",
     "You have unclaimed quest rewards!"},
    {"Você tem missões disponíveis!", "Você tem giros disponíveis!", "Você ainda tem um giro grátis disponível!",
     "Você tem recompensas de missão não coletadas!"},
    {"¡Tienes misiones disponibles!", "¡Tienes giros disponibles!", "¡Aún tienes un giro gratis disponible!",
     "¡Tienes recompensas de misión no recogidas!"},
    {"Hai missioni disponibili!", "Hai giri disponibili!", "Hai ancora un giro gratis disponibili!",
     "Avete ricompense di missione non raccolte!"},
    {"Vous avez des missions disponibles !", "Vous avez des spins disponibles !",
     "Vous avez encore un spin gratuit disponible !", "Vous avez des récompenses de mission non collectées !"},
    {"У вас есть доступные миссии!", "У вас есть доступные вращения!", "У вас есть доступные вращения!",
     "У вас все еще есть бесплатный вращение!"},
    {"Sie haben Aufgaben zur Verfügung!", "Sie haben Spins zur Verfügung!",
     "Sie haben noch einen frei verfügbaren Spin!", "Sie haben Aufgaben Belohnungen, die nicht gesammelt werden!"},
}};

// Fixed delays in minutes, six hours and one hour, for the two reminders that follow no timer.
constexpr double kFreeSpinMinutes = 360;
constexpr double kUnclaimedMinutes = 60;

// The cast comes first so that fractions of a minute survive: 90 seconds' worth of ticks gives
// 1.5.
double minutesOf(std::int64_t ticks) { return static_cast<double>(ticks) / DateTime::TicksPerSecond / 60.0; }

// Cancels the notification kept under the key, if any, and forgets it.
void cancelStored(const IntPref& key, int& field) {
  // The stored key decides, not the field: with no key nothing is cancelled and the field keeps
  // its value.
  if (!key.exists()) return;
  if (NotificationService* s = NotificationService::current()) s->cancel(key.get());
  // The key is erased even when no service is there to cancel with, so the id is forgotten in both
  // cases.
  key.erase();
  field = 0;
}

}  // namespace

// Returns a reference into the constant table, so nothing is copied. A language outside 0 to 6
// reads the English row, and the order of the Text enumerators must match the columns of kTexts.
const std::string& NotificationsAndroid::text(Text kind, int language) {
  const std::size_t row = language >= 0 && language <= 6 ? static_cast<std::size_t>(language) : 0;
  return kTexts[row][static_cast<std::size_t>(kind)];
}

void NotificationsAndroid::awake() {
  // An object that registerInstance turns down stops here and is not kept across scenes.
  if (!registerInstance(instance, *this)) return;
  Engine::current().dontDestroyOnLoad(gameObject());
}

void NotificationsAndroid::start() {
  if (NotificationService* s = NotificationService::current())
    s->registerChannel({"0", "Default Channel", channelDescription, 4});
  // A missing preference is written as 1, so reminders are on until something sets another value.
  if (!PrefKeys::notifications.exists()) PrefKeys::notifications.set(1);
  if (PrefKeys::notifications.get() != 1) return;
  // Brings back the ids of an earlier launch. The first key stands for its group, because sending
  // writes the first and second keys together. Cancelling reads the stored keys, so it does not
  // depend on these fields.
  if (PrefKeys::notificationId.exists()) {
    notificationId = PrefKeys::notificationId.get();
    notificationId2 = PrefKeys::notificationId2.get();
    notificationId3 = PrefKeys::notificationId3.get();
  }
  if (PrefKeys::notificationIdWheel.exists()) {
    notificationIdWheel = PrefKeys::notificationIdWheel.get();
    notificationId2Wheel = PrefKeys::notificationId2Wheel.get();
    notificationId3Wheel = PrefKeys::notificationId3Wheel.get();
  }
  if (PrefKeys::notificationIdWheelNotSpinned.exists())
    notificationIdWheelNotSpinned = PrefKeys::notificationIdWheelNotSpinned.get();
  if (PrefKeys::notificationIdQuestUnclaimed.exists())
    notificationIdQuestUnclaimed = PrefKeys::notificationIdQuestUnclaimed.get();
}

void NotificationsAndroid::update() {
  // Unscaled time keeps counting while the time scale is 0, so a paused game still hands over due
  // notifications.
  sinceDelivery_ += Time::unscaledDeltaTime();
  if (sinceDelivery_ < deliveryInterval) return;
  // Restarts from zero and drops the overshoot, so hand-overs are at least deliveryInterval apart
  // and may drift by a frame.
  sinceDelivery_ = 0;
  if (NotificationService* s = NotificationService::current()) s->deliverDue();
}

void NotificationsAndroid::onApplicationFocus(bool focused) {
  // Runs at each loss of focus; repeated losses do not stack reminders, because each send first
  // cancels the stored ones of its kind.
  if (!focused) ScheduleDeparture();
}

// A timer assigned to the component wins over the scene's own. The result is null when neither
// exists, so callers must check it.
CooldownTimer* NotificationsAndroid::timer(const Handle<CooldownTimer>& chosen, bool quests) const {
  if (CooldownTimer* t = chosen.get()) return t;
  if (quests) return DailyRewardQuest::dailyRewardQuest.get();
  return DailyReward::dailyReward.get();
}

void NotificationsAndroid::ScheduleDeparture() {
  // A timer's remaining time while it counts down; its whole cooldown once it has run out.
  auto firstDelay = [](CooldownTimer* t) { return t->_remainingTime > 0 ? minutesOf(t->_remainingTime) : minutesOf(t->cooldown); };
  // With 90 minutes left on the timer the first reminder comes after 90 minutes; with a run-out
  // timer and a 24-hour cooldown it comes after 1440. No timer means no new reminder of that kind.
  if (CooldownTimer* t = timer(questTimer, true)) SendQuestNotification(firstDelay(t));
  if (CooldownTimer* t = timer(wheelTimer, false)) SendWheelNotification(firstDelay(t));
  // When no spin is waiting, a reminder left from an earlier departure is cancelled, since it
  // would no longer be true.
  if (CloudVariables::canSpin.get() == 1) {
    SendWheelNotSpinnedNotification();
  } else {
    deleteWheelNotSpinnedNotifications();
  }
  // A scene without a quest giver is treated like one without unclaimed quests: the earlier
  // reminder is cancelled.
  QuestGiver* giver = QuestGiver::questGiver.get();
  if (giver && giver->HasUnclaimedQuests()) {
    SendUnclaimedQuestNotification();
  } else {
    deleteQuestUnclaimedNotifications();
  }
}

// Returns the id given by the service, or 0 when there is no service; callers store the result
// either way.
int NotificationsAndroid::send(Text kind, double minutes) {
  NotificationService* s = NotificationService::current();
  if (!s) {
    spdlog::info("[notifications] no notification service; nothing scheduled");
    return 0;
  }
  // The language is fixed when the reminder is scheduled; a later change of language does not
  // alter one already sent.
  lastLoc = Localization::currentLanguageIndex();
  // The due time is the service's clock plus the delay in whole seconds: 1.5 minutes becomes 90,
  // and fractions are rounded to the nearest second.
  const LocalNotification n{"Marevo", text(kind, lastLoc), "icon_0", "icon_1", "0",
                            s->now() + static_cast<std::int64_t>(std::llround(minutes * 60.0))};
  return s->send(n);
}

void NotificationsAndroid::SendQuestNotification(double remainingMinutes) {
  if (PrefKeys::notifications.get() != 1) return;
  // Must come before the sends: they overwrite the stored ids, and the earlier reminders could
  // then no longer be cancelled.
  deleteQuestNotifications();
  CooldownTimer* t = timer(questTimer, true);
  // Without a timer a cooldown of 24 hours, 1440 minutes, is assumed.
  const double cooldown = t ? minutesOf(t->cooldown) : 24 * 60;
  spdlog::debug("SendingQ {}", remainingMinutes);
  notificationId = send(Text::Quests, remainingMinutes);
  // The second delay is counted from now, not from the first reminder: with a 24-hour cooldown it
  // is 3 * 1440 = 4320 minutes, or 72 hours.
  notificationId2 = send(Text::Quests, 3 * cooldown);
  // Stored so that a later launch can still cancel these reminders.
  PrefKeys::notificationId.set(notificationId);
  PrefKeys::notificationId2.set(notificationId2);
}

// Works like SendQuestNotification with the wheel's own timer, ids and text; here the second
// reminder comes after two cooldowns, 48 hours for a 24-hour wheel.
void NotificationsAndroid::SendWheelNotification(double remainingMinutes) {
  if (PrefKeys::notifications.get() != 1) return;
  deleteWheelNotifications();
  CooldownTimer* t = timer(wheelTimer, false);
  const double cooldown = t ? minutesOf(t->cooldown) : 24 * 60;
  spdlog::debug("SendingW {}", remainingMinutes);
  notificationIdWheel = send(Text::Spins, remainingMinutes);
  notificationId2Wheel = send(Text::Spins, 2 * cooldown);
  PrefKeys::notificationIdWheel.set(notificationIdWheel);
  PrefKeys::notificationId2Wheel.set(notificationId2Wheel);
}

// The delay is fixed at six hours from the call. Whether a spin is really waiting is decided by
// ScheduleDeparture, not checked here.
void NotificationsAndroid::SendWheelNotSpinnedNotification() {
  if (PrefKeys::notifications.get() != 1) return;
  deleteWheelNotSpinnedNotifications();
  notificationIdWheelNotSpinned = send(Text::FreeSpin, kFreeSpinMinutes);
  PrefKeys::notificationIdWheelNotSpinned.set(notificationIdWheelNotSpinned);
}

// As above with a delay of one hour; the caller has already established that unclaimed quests
// exist.
void NotificationsAndroid::SendUnclaimedQuestNotification() {
  if (PrefKeys::notifications.get() != 1) return;
  deleteQuestUnclaimedNotifications();
  notificationIdQuestUnclaimed = send(Text::Unclaimed, kUnclaimedMinutes);
  PrefKeys::notificationIdQuestUnclaimed.set(notificationIdQuestUnclaimed);
}

void NotificationsAndroid::deleteQuestNotifications() {
  cancelStored(PrefKeys::notificationId, notificationId);
  cancelStored(PrefKeys::notificationId2, notificationId2);
  cancelStored(PrefKeys::notificationId3, notificationId3);
}

void NotificationsAndroid::deleteWheelNotifications() {
  cancelStored(PrefKeys::notificationIdWheel, notificationIdWheel);
  cancelStored(PrefKeys::notificationId2Wheel, notificationId2Wheel);
  cancelStored(PrefKeys::notificationId3Wheel, notificationId3Wheel);
}

void NotificationsAndroid::deleteWheelNotSpinnedNotifications() {
  cancelStored(PrefKeys::notificationIdWheelNotSpinned, notificationIdWheelNotSpinned);
}

void NotificationsAndroid::deleteQuestUnclaimedNotifications() {
  cancelStored(PrefKeys::notificationIdQuestUnclaimed, notificationIdQuestUnclaimed);
}

// Unlike the Send methods this does not look at the notifications preference, so it also clears
// reminders after that has been switched off.
void NotificationsAndroid::DeleteAllNotifications() {
  deleteQuestNotifications();
  deleteWheelNotifications();
  deleteWheelNotSpinnedNotifications();
  deleteQuestUnclaimedNotifications();
}

}  // namespace marevo
