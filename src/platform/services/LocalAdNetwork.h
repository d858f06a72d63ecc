// The advertisement network of the desktop game: a full-screen stand-in advertisement drawn in
// the game's own interface, with a countdown and a close control. Closing it before the countdown
// ends reports "skipped", after it "finished"; a show that cannot play reports "failed". Every
// placement is ready `loadSeconds` of real time after start-up and again after each showing.
// The "no fill" setting keeps every placement unready; "fail" makes every showing fail.
// Lives on a kept object; the game builds the stand-in's view and hands it over with attachView.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/services/AdNetwork.h"

namespace marevo {

class Button;
class Text;

enum class AdFill { Fill, NoFill, Fail };

class LocalAdNetwork : public Behaviour<LocalAdNetwork>, public AdNetwork {
 public:
  AdFill fill = AdFill::Fill;
  float adSeconds = 5;    // length of one advertisement, real time
  float loadSeconds = 1;  // until a placement is ready again
  // Placements announced to the listeners when they become ready.
  std::vector<std::string> placements;
  // Texts of the view (seconds left; the close control's caption before and after the end).
  std::function<std::string(int secondsLeft)> countdownText;  // 0 once the advertisement is over
  std::function<std::string(bool finished)> closeText;

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The stand-in's panel (hidden until an advertisement shows), its countdown label, its close
  // control and that control's caption (may be null). The close control is bound here.
  void attachView(GameObject& standIn, Text& countdown, Button& close, Text* closeCaption);

  // ---- AdNetwork ----
  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  bool isReady(std::string_view placementId) const override;
  void show(std::string_view placementId) override;
  bool isShowing() const override { return !showing_.empty(); }
  bool bannerLoaded() const override;
  void hideBanner() override { bannerHidden_ = true; }

  // The close control: ends the advertisement on show.
  void close();
  // Seconds of the advertisement on show still to run (0 when none shows or it has run out).
  float remaining() const { return showing_.empty() ? 0 : remaining_; }
  const std::string& showingPlacement() const { return showing_; }
  bool bannerHidden() const { return bannerHidden_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 private:
  static std::string resolve(std::string_view placementId);
  double readyAt(const std::string& placement) const;
  void refreshView();
  double now() const;

  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  double initializedAt_ = 0;
  std::map<std::string, double> readyAt_;  // real time; absent: ready loadSeconds after start-up
  std::map<std::string, bool> announced_;
  std::string showing_;
  float remaining_ = 0;
  bool bannerHidden_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  Handle<GameObject> standIn_;
  Handle<Text> countdown_;
  Handle<Button> close_;
  Handle<Text> closeCaption_;
};

}  // namespace marevo
