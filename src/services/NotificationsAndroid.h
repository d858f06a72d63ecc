// The game's local notifications: when the player leaves, reminders for new quests and wheel
// spins (each twice), an unused free spin and unclaimed quest rewards are scheduled, each kind
// replacing its earlier ones, their ids kept in the preference store. Honours "notifications".
// Kept across scene loads; while the game runs it also hands due notifications to the desktop.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace marevo {

class CooldownTimer;

class NotificationsAndroid : public Behaviour<NotificationsAndroid> {
 public:
  enum class Text { Quests, Spins, FreeSpin, Unclaimed };
  static inline Handle<NotificationsAndroid> instance;

  std::string channelDescription = "Generic notifications";
  int notificationId = 0, notificationId2 = 0, notificationId3 = 0, notificationIdQuestUnclaimed = 0;
  int notificationIdWheel = 0, notificationId2Wheel = 0, notificationId3Wheel = 0, notificationIdWheelNotSpinned = 0;
  int lastLoc = 0;
  // The timers the reminders follow (the scene's quest and wheel timers when left empty).
  Handle<CooldownTimer> questTimer, wheelTimer;
  float deliveryInterval = 5;  // real seconds between hand-overs of due notifications

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;

  // What leaving the game schedules.
  void ScheduleDeparture();
  // Delays in minutes from now.
  void SendQuestNotification(double remainingMinutes);
  void SendWheelNotification(double remainingMinutes);
  void SendWheelNotSpinnedNotification();
  void SendUnclaimedQuestNotification();
  void deleteQuestNotifications();
  void deleteWheelNotifications();
  void deleteWheelNotSpinnedNotifications();
  void deleteQuestUnclaimedNotifications();
  void DeleteAllNotifications();

  // The text of a kind in a language (index 6 German, any other outside 0-5 English).
  static const std::string& text(Text kind, int language);

 private:
  int send(Text kind, double minutes);
  CooldownTimer* timer(const Handle<CooldownTimer>& chosen, bool quests) const;
  float sinceDelivery_ = 0;
};

}  // namespace marevo
