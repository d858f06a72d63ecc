// Application start-up, the run loop and an orderly exit.
#include "app/GameApp.h"

#include "persistence/TimeManager.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <fmt/format.h>
#include <random>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/Autopilot.h"
#include "app/FramingMonitor.h"
#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/ReplayPlayer.h"
#include "app/RunReporter.h"
#include "app/SessionRecorder.h"
#include "app/SceneAssembly.h"
#include "app/QuitWhenShown.h"
#include "app/ScriptedPresses.h"
#include "app/TrailerStarter.h"
#include "frontend/StringTable.h"
#include "platform/services/LocalAdNetwork.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/Screen.h"
#include "platform/engine/DeveloperMode.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputState.h"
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
std::string windowStatsJson(std::vector<double> frames, double firstFrameMs, const nlohmann::ordered_json& memory) {
  // Takes frames by value because it sorts them. The durations come in seconds, the JSON gives
  // milliseconds.
  nlohmann::ordered_json j;
  j["frames"] = frames.size();
  std::sort(frames.begin(), frames.end());
  // Picks the sample nearest to the quantile, without interpolating. With 100 frames the median is
  // index 0.5 * 99 + 0.5 = 50 and the 99th percentile is index 98 (98.51 cut off). A frame of
  // 0.016667 s becomes 1667 / 100 = 16.67 ms. No frames at all give 0.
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
  // Linux reports ru_maxrss in kibibytes, so one division gives mebibytes; the factor 10 keeps one
  // decimal.
  j["peak_rss_mb"] = std::round(static_cast<double>(usage.ru_maxrss) / 1024.0 * 10) / 10;
  j["memory_mb"] = memory;
  return j.dump();
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // The scenes go before the services and the content they use.
  recorder_.reset();
  // The recorder was built on the engine, so it goes first. The clock overrides set by
  // pinSession() hold a bare pointer to the engine and are cleared right after it.
  engine_.reset();
  DeviceClock::clearOverrides();
  GamesService::use(nullptr);
  NotificationService::install(nullptr);
  Analytics::install(nullptr);
  ShareSheet::install(nullptr);
  ScreenCapture::install(nullptr);
  // games_ asks cloud_ for the player's id through a bare pointer, so it must be gone before
  // cloud_ is.
  games_.reset();
  // openServices() leaves a browser that was already installed in place, so only our own is taken
  // out here.
  if (SystemBrowser::current() == browser_.get()) SystemBrowser::install(nullptr);
  browser_.reset();
  // Strings points into content_, so it lets go before the content is freed.
  Strings::use(nullptr);
  cloud_.reset();
  content_.reset();
  // Set by a replay and by a recording alike. It comes after cloud_ is gone, because the cloud
  // folder lies inside it. A failed removal is ignored: there is nobody left to act on it.
  if (!scratchDir_.empty()) {
    std::error_code ec;
    fs::remove_all(scratchDir_, ec);
  }
}

// Checks the whole header before anything is created on disk, then redirects the profile and cloud
// folders, and only at the end hands the recording to replay_. It has to run before the random
// seed is used and the profile is opened, since it replaces the options for both.
bool GameApp::loadReplay() {
  std::string error;
  std::optional<InputRecording> r = InputRecording::load(options_.replay, error);
  if (!r) {
    std::cerr << "marevo: --replay: " << error << "\n";
    return false;
  }
  const nlohmann::ordered_json& h = r->header;
  const std::string version = h.value("version", std::string("?"));
  if (version != versionString()) {
    std::cerr << "marevo: --replay: '" << options_.replay << "' was recorded by marevo " << version
              << "; this is marevo " << versionString() << ", which cannot replay it exactly\n";
    return false;
  }
  try {
    // at() throws on a missing key and get() on a wrong type, and the catch below turns both into
    // the "damaged" message. Only "event" may be absent; then the option stays as it was.
    options_.seed = h.at("seed").get<std::uint64_t>();
    options_.developer = h.at("developer").get<bool>();
    options_.ads = h.at("ads").get<std::string>();
    options_.signIn = h.at("signIn").get<std::string>();
    if (const auto e = h.find("event"); e != h.end()) options_.event = e->get<bool>();
    // A size given on the command line wins over the recorded one.
    if (!options_.windowGiven) {
      options_.windowWidth = h.at("window").at(0).get<int>();
      options_.windowHeight = h.at("window").at(1).get<int>();
    }
    // These four results are dropped on purpose: reading them here proves that they exist and have
    // the right type, because pinSession() reads them again with no try block around it.
    h.at("clock").get<std::int64_t>();
    h.at("offset").get<int>();
    h.at("prefs").get<std::string>();
    h.at("record").get<std::string>();
  } catch (const std::exception& e) {
    std::cerr << "marevo: --replay: '" << options_.replay << "' is damaged: its header " << e.what() << "\n";
    return false;
  }
  // A replay never touches the player's own progress: it plays in a profile of its own.
  std::error_code ec;
  const fs::path scratch = fs::temp_directory_path(ec) / fmt::format("marevo-replay-{}", ::getpid());
  // The process id keeps two replays running at once apart; a folder left by an earlier process
  // with the same id is emptied first. Each call overwrites ec, so the check below judges the
  // outcome of create_directories.
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch / "cloud", ec);
  if (ec) {
    std::cerr << "marevo: --replay: cannot make a scratch profile in " << scratch << ": " << ec.message() << "\n";
    return false;
  }
  scratchDir_ = scratch.string();
  // Only the cloud folder exists by now; the profile folder is left to openProfile().
  options_.profileDir = (scratch / "profile").string();
  options_.cloudDir = (scratch / "cloud").string();
  // h refers into the recording that is moved away here, so nothing may read h after this line.
  replay_ = std::make_unique<InputRecording>(std::move(*r));
  return true;
}

// Runs once the profile is open and before the scenes are registered, so that the game's
// components start from the pinned clock, preferences and save record. A replay takes these from
// its header; a recording takes them from the machine and writes them to its own header.
void GameApp::pinSession() {
  std::int64_t clock = DeviceClock::unixMicros();
  int offset = DeviceClock::localOffsetSeconds(clock / 1'000'000);
  if (replay_) {
    clock = replay_->header.at("clock").get<std::int64_t>();
    offset = replay_->header.at("offset").get<int>();
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object;
    // the store then simply stays empty.
    const nlohmann::json prefs = nlohmann::json::parse(replay_->header.at("prefs").get<std::string>(), nullptr, false);
    PreferenceStore& store = engine_->preferences();
    // Keys the recording does not have must not linger from this session, so the store is emptied
    // before it is filled.
    store.deleteAll();
    if (prefs.is_object())
      for (const auto& [key, v] : prefs.items()) {
        // JSON keeps integers and floats apart, which restores each key with its own type. Values
        // of other kinds, such as booleans, are passed over.
        if (v.is_number_integer()) store.setInt(key, v.get<int>());
        else if (v.is_number_float()) store.setFloat(key, v.get<float>());
        else if (v.is_string()) store.setString(key, v.get<std::string>());
      }
    store.save();
    cloud_->restoreJson(replay_->header.at("record").get<std::string>());
  }
  // The wall clock runs with the game's own real time, so the timers see the same moments.
  Engine* engine = engine_.get();
  // Microseconds here, milliseconds for the cloud below. With a start of 5,000,000 µs and 2.5 s of
  // engine time, this gives 7,500,000 µs and the cloud clock 7,500 ms, the same moment in both.
  DeviceClock::setNowOverride(
      [clock, engine] { return clock + static_cast<std::int64_t>(engine->realTimeExact() * 1e6); });
  // The offset stays fixed for the whole session, whatever moment is asked about, so a
  // daylight-saving change cannot shift it.
  DeviceClock::setOffsetOverride([offset](std::int64_t) { return offset; });
  cloud_->setClock([clock, engine] { return clock / 1000 + static_cast<std::int64_t>(engine->realTimeExact() * 1e3); });
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<SessionRecorder>(*engine_);
    nlohmann::ordered_json& h = recorder_->recording().header;
    h["version"] = versionString();
    // run() draws a seed for a recording that was given none, so there is one to read here.
    h["seed"] = *options_.seed;
    h["developer"] = options_.developer;
    h["ads"] = options_.ads;
    h["signIn"] = options_.signIn;
    if (options_.event) h["event"] = *options_.event;
    h["window"] = {options_.windowWidth, options_.windowHeight};
    h["headless"] = options_.headless;
    h["clock"] = clock;
    h["offset"] = offset;
    // Both dumps are taken before the first frame and stored as text inside the header;
    // loadReplay() expects strings for them. A key added or renamed here has to be changed there
    // as well.
    h["prefs"] = PrefKeys::dumpJson(engine_->preferences());
    h["record"] = cloud_->dumpJson();
  }
}

// The value returned is the length the backend is to use for the frame; with neither recorder nor
// replay it passes through unchanged.
double GameApp::beforeFrame(double length) {
  if (recorder_) return recorder_->beforeFrame(length);
  if (replay_) return ReplayPlayer::beforeFrame(*engine_, *replay_);
  return length;
}

// With no recorder there is nothing to write, which counts as success. Both run loops call this
// after quit(), and a failure turns the exit status into 1.
bool GameApp::finishRecording() {
  if (!recorder_) return true;
  std::string error;
  if (recorder_->finish(options_.record, error)) return true;
  std::cerr << "marevo: --record: " << error << "\n";
  return false;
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
  // A record that can be read but not written is only worth a warning, unlike one that cannot be
  // opened, which ends the start-up above.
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
  // Comes last because the games service reads the signed-in player from cloud_.
  openServices();
  return true;
}

void GameApp::openServices() {
  const fs::path profile(options_.profileDir);
  CloudSaveService* cloud = cloud_.get();
  // The id is looked up when the service asks, not fixed now, so a later sign-in or sign-out is
  // seen. Signed out, it is an empty string.
  games_ = std::make_unique<LocalGamesService>((profile / "achievements.json").string(), options_.cloudDir, [cloud] {
    return cloud && cloud->isSignedIn() ? cloud->playerId() : std::string();
  });
  GamesService::use(games_.get());
  notifier_ = std::make_unique<DbusNotifier>();
  // The queue keeps working through the notifier it is given here, so the notifier is made first.
  // The member order in the class also frees the queue before the notifier.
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

// Exit status: 2 for a replay that cannot be loaded; 1 for a bad profile, bad game data, no window
// or a recording that could not be written; 0 otherwise. The order of the steps matters: options
// from a replay, then seed, engine, profile, content, pinned session, scenes, helper objects and
// finally the frames.
int GameApp::run() {
  if (!options_.replay.empty() && !loadReplay()) return 2;
  if (!options_.record.empty()) {
    // A recording is only as repeatable as its seed, so it always has one; and it leaves the
    // cloud folder alone, so that what it did depends on nothing the file does not hold.
    if (!options_.seed) options_.seed = std::random_device{}();
    std::error_code ec;
    const fs::path scratch = fs::temp_directory_path(ec) / fmt::format("marevo-record-{}", ::getpid());
    fs::create_directories(scratch, ec);
    // Remembered so that the destructor removes the folder.
    scratchDir_ = scratch.string();
    options_.cloudDir = scratch.string();
  }
  // Seeded before the engine and the content are made, so that random numbers drawn while they are
  // built repeat too.
  if (options_.seed) Random::initState(*options_.seed);
  DeveloperMode::set(options_.developer);
  engine_ = std::make_unique<Engine>();
  if (!openProfile()) return 1;
  // This and the next two modes need only the open profile. They return before the content is
  // loaded, so they work without game data, and they do not go through quit().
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
  // The recorder must exist and the replayed state be in place before the first scene is loaded.
  if (!options_.record.empty() || replay_) pinSession();
  TimeManager::halloweenOverride = options_.event;
  SceneAssembly::registerScenes(*engine_, *content_, options_.developer,
                                options_.ads == "nofill" ? AdFill::NoFill
                                : options_.ads == "fail" ? AdFill::Fail
                                                         : AdFill::Fill);
  // The replay takes the autopilot's place in the update order, so what it injects during a
  // frame goes in exactly where the autopilot's did.
  if (replay_) {
    GameObject& player = engine_->createObject("ReplayPlayer");
    player.addComponent<ReplayPlayer>().recording = replay_.get();
    // Like the other helper objects below, it is made before the loading screen and has to outlive
    // each change of scene.
    engine_->dontDestroyOnLoad(player);
  } else if (options_.bot) {
    GameObject& bot = engine_->createObject("Autopilot");
    Autopilot& pilot = bot.addComponent<Autopilot>();
    pilot.runs = options_.runs;
    pilot.revive = options_.revive;
    pilot.mode = options_.mode;
    pilot.map = options_.map;
    pilot.watchAds = options_.doubleAds;
    if (options_.lane) pilot.heldLane = Vec2(options_.lane->first, options_.lane->second);
    engine_->dontDestroyOnLoad(bot);
  }
  if (options_.bot || replay_ || !options_.record.empty()) {
    GameObject& lines = engine_->createObject("RunReporter");
    // The reporter's lines include the framing figures, so the monitor sits beside it on one
    // object.
    lines.addComponent<FramingMonitor>();
    // std::endl flushes after each line, so a program reading the output through a pipe sees it at
    // once.
    lines.addComponent<RunReporter>().emit = [](const std::string& line) { std::cout << line << std::endl; };
    engine_->dontDestroyOnLoad(lines);
  }
  // A replay gets its input from the recording, so scripted presses are left out.
  if (!options_.presses.empty() && !replay_) {
    GameObject& script = engine_->createObject("ScriptedPresses");
    ScriptedPresses& presses = script.addComponent<ScriptedPresses>();
    for (const std::string& text : options_.presses) {
      ScriptedPress p;
      // A text that does not parse is skipped without a message.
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
  window.fullscreen = options_.fullscreen;
  // Without --window the window comes back as the player left it (a replay keeps its own size).
  if (!options_.windowGiven && !replay_) {
    int w = 0, h = 0;
    // The remembered size goes through the same parser as one typed on the command line, so the
    // same limits apply. Nothing stored, or a size the parser refuses, leaves the default from the
    // options.
    const int rw = PrefKeys::windowWidth.get(), rh = PrefKeys::windowHeight.get();
    if (rw > 0 && rh > 0 && parseWindowSize(fmt::format("{}x{}", rw, rh), w, h)) {
      window.width = w;
      window.height = h;
    }
    window.fullscreen = window.fullscreen || PrefKeys::fullScreen.get() == 1;
  }
  if (replay_) backend.setLiveInput(false);
  if (!backend.open(window)) {
    std::cerr << "marevo: no window could be opened (is a display available?); try --headless\n";
    // The profile is already open, so it is closed in the orderly way even though no frame ran.
    quit();
    return 1;
  }
  OpenAlBackend::install();
  ScreenCapture::install(&backend);
  // A game controller's rumble stands in for a phone's vibration.
  SdlRumble rumble;
  Vibration::use(&rumble);
  Screen::install([&backend](bool on) { backend.setFullscreen(on); }, backend.fullscreen());
  backend.setWindowChanged([](int w, int h, bool fullscreen) {
    Screen::changed(fullscreen);
    // The windowed size is what comes back; a full-screen size is the desktop's.
    if (!fullscreen) {
      PrefKeys::windowWidth.set(w);
      PrefKeys::windowHeight.set(h);
    }
    PrefKeys::fullScreen.set(fullscreen ? 1 : 0);
  });
  if (recorder_ || replay_) backend.setFrameHook([this](double length) { return beforeFrame(length); });
  // Declared after the backend, so they go before its GL context does.
  GlRenderer world(*engine_);
  UiRenderer interface;
  // If the world renderer cannot start, the interface is still drawn, without the world behind it.
  const bool drawWorld = world.init();
  // A picture asked for on the command line must not depend on how fast this machine is.
  world.setAdaptiveScale(options_.screenshot.empty());
  // Frame times are fed back only when the renderer may change its scale, so not for a screenshot.
  if (drawWorld && options_.screenshot.empty())
    backend.setFrameWorked([&world](double seconds) { world.frameWorked(seconds); });
  Engine* engine = engine_.get();
  double firstFrameMs = -1;
  const auto startedAt = startedAt_;
  // The callback holds references to locals of this method, so it may only be called while
  // backend.run() below is at work. firstFrameMs starts at -1 as a mark for "not measured yet" and
  // is set once, counted from the construction of the GameApp.
  backend.setDraw([&world, &interface, drawWorld, engine, &firstFrameMs, startedAt](int w, int h) {
    if (drawWorld) world.draw(w, h);
    interface.draw(engine->ui(), w, h);
    if (firstFrameMs < 0)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
  });
  // A counted run advances the game by 1/60 s a frame, so its pictures do not depend on the machine.
  if (options_.frames) backend.setFixedFrameLength(1.0 / 60.0);
  if (!options_.screenshot.empty()) backend.captureLastFrameTo(options_.screenshot);
  // Without a frame budget, -1 lets it run until the game quits.
  backend.run(options_.frames ? *options_.frames : -1);
  // Has to happen while the world renderer is alive, since its sizes are read here. mb() gives
  // mebibytes to one decimal: 1,572,864 bytes become 1.5.
  if (options_.stats) {
    const auto mb = [](std::size_t bytes) { return std::round(static_cast<double>(bytes) / 1048576.0 * 10) / 10; };
    const std::size_t artBytes = content_->art.bytes();
    nlohmann::ordered_json memory;
    memory["audio"] = mb(content_->sound.bytes());
    memory["art_meshes"] = mb(artBytes);
    memory["gpu_meshes"] = mb(world.meshBytes());
    memory["textures"] = mb(world.textureBytes());
    memory["render_targets"] = mb(world.targetBytes());
    memory["render_scale"] = std::round(world.stats().renderScale * 100) / 100;
    std::cout << windowStatsJson(backend.frameDurations(), firstFrameMs, memory) << std::endl;
  }
  if (!options_.screenshot.empty() && !backend.screenshotWritten())
    std::cerr << "marevo: could not write the screenshot " << options_.screenshot << "\n";
  // rumble and backend are locals, so the global hooks that reach them are taken out before this
  // method returns.
  Vibration::use(nullptr);
  Screen::install(nullptr, false);
  quit();
  ScreenCapture::install(nullptr);
  return finishRecording() ? 0 : 1;
}

int GameApp::runHeadless() {
  HeadlessBackend backend(*engine_);
  if (recorder_ || replay_) backend.setFrameHook([this](double length) { return beforeFrame(length); });
  if (options_.frames) {
    // The budget is an upper limit: a quit request ends the run sooner, and a budget of 0 runs no
    // frame.
    for (std::int64_t i = 0; i < *options_.frames && !engine_->quitRequested(); ++i) backend.step();
  } else {
    while (!engine_->quitRequested()) backend.step();
  }
  spdlog::debug("[app] headless run ended after {} frames", backend.framesRun());
  quit();
  return finishRecording() ? 0 : 1;
}

void GameApp::quit() {
  // Components see the focus loss first, as on any trip to the background, then the record is
  // committed and its backup refreshed.
  engine_->applicationFocus(false);
  // Comes after the focus loss, so that what components save in response to it is still part of
  // the record.
  if (cloud_) cloud_->shutdown();
}

}  // namespace marevo
