// The advertisement network as the game sees it: start-up with a game id, readiness and showing
// by placement, the banner, and listeners told about every advertisement. A real network plugs in
// behind this; LocalAdNetwork is the one the desktop game uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marevo {

enum class ShowResult { Failed, Skipped, Finished };

enum class BannerPosition { BottomCenter, TopCenter };

// Receives the notifications of every advertisement of the game (main thread only).
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdReady(const std::string& placementId) = 0;
  virtual void onAdStarted(const std::string& placementId) = 0;
  virtual void onAdFinished(const std::string& placementId, ShowResult result) = 0;
  virtual void onAdError(const std::string& message) = 0;
};

class AdNetwork {
 public:
  // The placement the network falls back to (interstitials use it).
  static constexpr std::string_view kDefaultPlacement = "video";

  virtual ~AdNetwork() = default;

  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual void setBannerPosition(BannerPosition position) = 0;
  // An empty placement id means the default placement.
  virtual bool isReady(std::string_view placementId) const = 0;
  virtual void show(std::string_view placementId) = 0;
  virtual bool isShowing() const = 0;
  virtual bool bannerLoaded() const = 0;
  virtual void hideBanner() = 0;

  // Listeners stay registered until removed; a listener removes itself before it goes away.
  void addListener(AdListener* listener);
  void removeListener(AdListener* listener);
  const std::vector<AdListener*>& listeners() const { return listeners_; }

  // The network the game talks to (none until one is installed).
  static AdNetwork* current();
  static void install(AdNetwork* network);
  // Uninstalls only when `network` is the installed one.
  static void uninstall(AdNetwork* network);

 protected:
  // Tells every listener registered now; one removed on the way is skipped.
  template <class Fn>
  void notify(Fn&& fn) {
    const std::vector<AdListener*> snapshot = listeners_;
    for (AdListener* l : snapshot) {
      bool still = false;
      for (AdListener* r : listeners_) still = still || r == l;
      if (still) fn(*l);
    }
  }

 private:
  std::vector<AdListener*> listeners_;
};

}  // namespace marevo
