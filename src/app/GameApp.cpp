// Application start-up, the run loop and an orderly exit.
#include "app/GameApp.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/Autopilot.h"
#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/SceneAssembly.h"
#include "app/QuitWhenShown.h"
#include "app/ScriptedPresses.h"
#include "app/TrailerStarter.h"
#include "frontend/StringTable.h"
#include "platform/services/LocalAdNetwork.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/DeveloperMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/DbusNotifier.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalNotificationQueue.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SystemBrowser.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/storage/SafeFile.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRumble.h"
#include "platform/services/Vibration.h"
#include "platform/sdl/audio/OpenAlBackend.h"
#include "platform/sdl/gl/GlRenderer.h"
#include "platform/sdl/ui/UiRenderer.h"
#include "world/content/ContentError.h"

namespace marevo {

namespace fs = std::filesystem;

namespace {

// Frame-time median and 99th percentile, start-up time to the first drawn frame, peak memory.
std::string windowStatsJson(std::vector<double> frames, double firstFrameMs) {
  nlohmann::ordered_json j;
  j["frames"] = frames.size();
  std::sort(frames.begin(), frames.end());
  auto at = [&frames](double q) {
    if (frames.empty()) return 0.0;
    const auto i = static_cast<size_t>(q * static_cast<double>(frames.size() - 1) + 0.5);
    return std::round(frames[i] * 1e5) / 100.0;
  };
  j["frame_ms_median"] = at(0.5);
  j["frame_ms_p99"] = at(0.99);
  j["startup_ms"] = std::round(firstFrameMs);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  j["peak_rss_mb"] = std::round(static_cast<double>(usage.ru_maxrss) / 1024.0 * 10) / 10;
  return j.dump();
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // The scenes go before the services and the content they use.
  engine_.reset();
  GamesService::use(nullptr);
  NotificationService::install(nullptr);
  Analytics::install(nullptr);
  ShareSheet::install(nullptr);
  ScreenCapture::install(nullptr);
  games_.reset();
  if (SystemBrowser::current() == browser_.get()) SystemBrowser::install(nullptr);
  browser_.reset();
  Strings::use(nullptr);
  cloud_.reset();
  content_.reset();
}

bool GameApp::openProfile() {
  std::string why;
  if (!SafeFile::makePrivateDirectory(options_.profileDir, &why)) {
    std::cerr << "marevo: the profile '" << options_.profileDir << "' cannot be used: " << why << "\n";
    return false;
  }
  cloud_ = std::make_unique<CloudSaveService>();
  CloudVariables::registerAll(*cloud_);
  if (!cloud_->openLocal(options_.profileDir)) {
    // Playing on defaults here would look like lost progress and keep nothing.
    std::cerr << "marevo: the profile '" << options_.profileDir << "' cannot be used: " << cloud_->localError()
              << "\n";
    return false;
  }
  if (cloud_->readOnly())
    std::cerr << "marevo: the save record in '" << options_.profileDir
              << "' cannot be written; the game plays on, but progress made now is not kept\n";
  if (auto prefs = SqlitePreferenceStore::open(fs::path(options_.profileDir) / "preferences.sqlite")) {
    engine_->setPreferences(std::move(prefs));
  } else {
    spdlog::error("[app] preferences stay in memory for this session");
  }
  cloud_->setCloudDirectory(options_.cloudDir);
  if (!options_.signIn.empty()) cloud_->rememberPlayer(options_.signIn);
  openServices();
  return true;
}

void GameApp::openServices() {
  const fs::path profile(options_.profileDir);
  CloudSaveService* cloud = cloud_.get();
  games_ = std::make_unique<LocalGamesService>((profile / "achievements.json").string(), options_.cloudDir, [cloud] {
    return cloud && cloud->isSignedIn() ? cloud->playerId() : std::string();
  });
  GamesService::use(games_.get());
  notifier_ = std::make_unique<DbusNotifier>();
  notifications_ = std::make_unique<LocalNotificationQueue>(profile / "notifications.sqlite", notifier_.get());
  NotificationService::install(notifications_.get());
  analytics_ = std::make_unique<JsonLinesAnalytics>((profile / "analytics.jsonl").string());
  Analytics::install(analytics_.get());
  if (!SystemBrowser::current()) {
    browser_ = std::make_unique<DesktopBrowser>();
    SystemBrowser::install(browser_.get());
  }
  shareSheet_ = std::make_unique<DesktopShareSheet>();
  ShareSheet::install(shareSheet_.get());
}

int GameApp::run() {
  if (options_.seed) Random::initState(*options_.seed);
  DeveloperMode::set(options_.developer);
  engine_ = std::make_unique<Engine>();
  if (!openProfile()) return 1;
  if (options_.dumpRecord) {
    std::cout << cloud_->dumpJson() << "\n";
    return 0;
  }
  if (options_.deliverNotifications) {
    const int shown = notifications_->deliverDue();
    std::cout << shown << " notification(s) delivered\n";
    return 0;
  }
  if (options_.dumpPrefs) {
    std::cout << PrefKeys::dumpJson(engine_->preferences()) << "\n";
    return 0;
  }
  try {
    content_ = GameContent::load(dataDirectory());
    Strings::use(&content_->strings);
  } catch (const ContentError& e) {
    std::cerr << "marevo: bad game data: " << e.what() << "\n";
    return 1;
  }
  SceneAssembly::registerScenes(*engine_, *content_, options_.developer,
                                options_.ads == "nofill" ? AdFill::NoFill
                                : options_.ads == "fail" ? AdFill::Fail
                                                         : AdFill::Fill);
  if (options_.bot) {
    GameObject& bot = engine_->createObject("Autopilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.runs = options_.runs;
    pilot.revive = options_.revive;
    pilot.mode = options_.mode;
    pilot.map = options_.map;
    pilot.watchAds = options_.doubleAds;
    pilot.emit = [](const std::string& line) { std::cout << line << std::endl; };
    engine_->dontDestroyOnLoad(bot);
  }
  if (!options_.presses.empty()) {
    GameObject& script = engine_->createObject("ScriptedPresses");
    ScriptedPresses& presses = script.addComponent<ScriptedPresses>();
    for (const std::string& text : options_.presses) {
      ScriptedPress p;
      if (parseScriptedPress(text, p)) presses.presses.push_back(p);
    }
    engine_->dontDestroyOnLoad(script);
  }
  if (!options_.quitWhen.empty()) {
    GameObject& watch = engine_->createObject("QuitWhenShown");
    QuitWhenShown& q = watch.addComponent<QuitWhenShown>();
    QuitWhenShown::parse(options_.quitWhen, q.path, q.afterFrames);
    engine_->dontDestroyOnLoad(watch);
  }
  if (options_.trailer) {
    GameObject& starter = engine_->createObject("TrailerStarter");
    starter.addComponent<TrailerStarter>();
    engine_->dontDestroyOnLoad(starter);
  }
  // The game starts on the loading screen, which brings the game scene in.
  engine_->scenes().loadScene(kLoadingScene);
  if (options_.headless) return runHeadless();
  return runWindowed();
}

int GameApp::runWindowed() {
  SdlBackend backend(*engine_);
  WindowSettings window;
  window.width = options_.windowWidth;
  window.height = options_.windowHeight;
  if (!backend.open(window)) {
    std::cerr << "marevo: no window could be opened (is a display available?); try --headless\n";
    quit();
    return 1;
  }
  OpenAlBackend::install();
  ScreenCapture::install(&backend);
  // A game controller's rumble stands in for a phone's vibration.
  SdlRumble rumble;
  Vibration::use(&rumble);
  // Declared after the backend, so they go before its GL context does.
  GlRenderer world(*engine_);
  UiRenderer interface;
  const bool drawWorld = world.init();
  Engine* engine = engine_.get();
  double firstFrameMs = -1;
  const auto startedAt = startedAt_;
  backend.setDraw([&world, &interface, drawWorld, engine, &firstFrameMs, startedAt](int w, int h) {
    if (drawWorld) world.draw(w, h);
    interface.draw(engine->ui(), w, h);
    if (firstFrameMs < 0)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
  });
  // A counted run advances the game by 1/60 s a frame, so its pictures do not depend on the machine.
  if (options_.frames) backend.setFixedFrameLength(1.0 / 60.0);
  if (!options_.screenshot.empty()) backend.captureLastFrameTo(options_.screenshot);
  backend.run(options_.frames ? *options_.frames : -1);
  if (options_.stats) std::cout << windowStatsJson(backend.frameDurations(), firstFrameMs) << std::endl;
  if (!options_.screenshot.empty() && !backend.screenshotWritten())
    std::cerr << "marevo: could not write the screenshot " << options_.screenshot << "\n";
  Vibration::use(nullptr);
  quit();
  ScreenCapture::install(nullptr);
  return 0;
}

int GameApp::runHeadless() {
  HeadlessBackend backend(*engine_);
  if (options_.frames) {
    for (std::int64_t i = 0; i < *options_.frames && !engine_->quitRequested(); ++i) backend.step();
  } else {
    while (!engine_->quitRequested()) backend.step();
  }
  spdlog::debug("[app] headless run ended after {} frames", backend.framesRun());
  quit();
  return 0;
}

void GameApp::quit() {
  // Components see the focus loss first, as on any trip to the background, then the record is
  // committed and its backup refreshed.
  engine_->applicationFocus(false);
  if (cloud_) cloud_->shutdown();
}

}  // namespace marevo
