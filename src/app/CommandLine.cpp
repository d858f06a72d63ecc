// Command-line parsing with CLI11; every refusal names the option and what it expects.
#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>

#include "app/QuitWhenShown.h"
#include "app/ScriptedPresses.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/BuildInfo.h"
#include "run/event/HalloweenManager.h"
#include "platform/cloudsave/CloudSaveService.h"

namespace marevo {

// Takes the first usable place of three: XDG_DATA_HOME, HOME, then the working directory. It only
// composes a path and creates nothing on disk.
std::string defaultProfileDirectory() {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset, and a relative XDG_DATA_HOME is ignored, as
  // the XDG rules ask: "/data" gives /data/marevo, while "data" falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "marevo").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/marevo").string();
  return (fs::current_path() / "marevo-data").string();
}

// The limit of 20 characters is the length of the largest 64-bit number. It counts leading zeros
// too, so 21 zeros are refused although their value is small.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t max) {
  // Decimal digits only: no sign, no base prefix, no white space, nothing past `max`.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Each test catches a different input: "12a" stops before the end of the text,
  // 18446744073709551616 has 20 digits but overflows and sets ec, and a number that fits 64 bits
  // can still be above max.
  if (ec != std::errc() || end != text.data() + text.size() || text.front() < '0' || text.front() > '9' || v > max)
    return std::nullopt;
  return v;
}

// Splits at the first 'x' and writes width and height only once both sides have passed, so a
// refused text leaves the caller's values as they were.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // std::stoi throws when a side has no number or does not fit an int; "x720" and
  // "99999999999x720" both end in the catch block.
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    // The number must reach right up to the 'x': in "12a0x720" stoi stops after 2 characters while
    // the 'x' is at 4. The same test on the rest refuses "1280x720x2", where 3 of 5 characters are
    // used.
    if (used != x) return false;
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size()) return false;
    if (w < 200 || h < 200 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Works in three stages: CLI11 checks each option by itself, then the options are checked against
// each other, then texts are turned into values and directories resolved. Options are returned
// only when all stages pass; an early return carries just the exit code.
ParseResult parseCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Marevo: steer a fish through an endless underwater tunnel.", "marevo"};
  AppOptions o;
  // These options are received as text, so that the validators below can apply parseWholeNumber's
  // strict rules; the values are parsed again after the command line is accepted.
  std::string frames, seed;
  std::string profile, cloud;
  app.add_flag("--headless", o.headless, "Run without a window or audio device (fixed 1/60 s frames)");
  auto* framesOpt = app.add_option("--frames", frames, "Run N frames, then exit with status 0")
                        ->check(CLI::Validator(
                            [](const std::string& v) {
                              // For CLI11 an empty string from a validator means the value is
                              // accepted, and any other string is the error text shown to the
                              // user.
                              return parseWholeNumber(v, kMaxFrames) ? std::string()
                                                                     : "must be a whole number of frames, 0 to " +
                                                                           std::to_string(kMaxFrames);
                            },
                            "N"));
  auto* seedOpt = app.add_option("--seed", seed, "Seed every random generator (reproducible runs)")
                      ->check(CLI::Validator(
                          [](const std::string& v) {
                            return parseWholeNumber(v, UINT64_MAX) ? std::string()
                                                                   : "must be a whole number, 0 to 18446744073709551615";
                          },
                          "SEED"));
  app.add_option("--profile", profile, "Profile directory holding preferences and the save record");
  app.add_option("--cloud", cloud, "Cloud directory shared by the profiles of one player");
  auto* devFlag = app.add_flag("--dev", o.developer, "Developer mode: enables the developer keys");
  app.add_flag("--trailer", o.trailer, "With --dev: play the trailer sequence once the menu is up")->needs(devFlag);
  app.add_option("--sign-in", o.signIn, "Sign this profile in as local player PLAYER at start")
      ->check(CLI::Validator(
          [](const std::string& v) {
            return CloudSaveService::isValidPlayerId(v) ? std::string()
                                                        : "a player id is 1-64 letters, digits, '_' or '-'";
          },
          "PLAYER"));
  app.add_option("--screenshot", o.screenshot, "Windowed: write the last frame to FILE (PNG) at exit");
  app.add_option("--press", o.presses, "Press the interface element at PATH on frame FRAME (repeatable)")
      ->check(CLI::Validator(
          [](const std::string& v) {
            // The parsed press is thrown away here: this only tests the form, and o.presses keeps
            // the original texts.
            ScriptedPress p;
            return parseScriptedPress(v, p) ? std::string() : "expected PATH@FRAME, FRAME a whole number >= 0";
          },
          "PATH@FRAME"));
  std::string window;
  app.add_option("--window", window, "Windowed: the window's size in pixels (default 540x960)")
      ->check(CLI::Validator(
          [](const std::string& v) {
            int w = 0, h = 0;
            return parseWindowSize(v, w, h) ? std::string() : "expected WIDTHxHEIGHT, each 200 to 8192";
          },
          "WxH"));
  app.add_flag("--fullscreen", o.fullscreen, "Windowed: start full screen (F11 switches)");
  app.add_flag("--stats", o.stats, "Windowed: print frame times, start-up time and peak memory as JSON at exit");
  app.add_flag("--bot", o.bot, "The autopilot plays: one JSON line per run on standard output");
  app.add_option("--runs", o.runs, "Runs the autopilot plays before the game quits (default 1)")
      ->check(CLI::Range(1, 100000));
  app.add_option("--mode", o.mode,
                 "With --bot: the mode the autopilot plays, endless (default), campaign or event (the seasonal event)")
      ->check(CLI::IsMember({"endless", "campaign", "event"}));
  // The range is the wider one of the two modes. The event's smaller limit is checked after
  // parsing, because --mode may stand after --map on the command line.
  app.add_option("--map", o.map, "With --bot --mode campaign or event: the map it plays (1 to 60, or 1 to 6)")
      ->check(CLI::Range(1, 60));
  std::string event;
  app.add_option("--event", event, "The seasonal event on or off whatever the date (default: by data/event.json)")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--revive", o.revive, "At the revive panel the autopilot declines, pays gems or watches the ad")
      ->check(CLI::IsMember({"never", "gems", "ads"}));
  app.add_option("--ads", o.ads, "Advertisements: fill (ready), nofill (none ready) or fail (every showing fails)")
      ->check(CLI::IsMember({"fill", "nofill", "fail"}));
  app.add_option("--quit-when", o.quitWhen, "Quit FRAMES frames (default 0) after the element at PATH is shown")
      ->check(CLI::Validator(
          [](const std::string& v) {
            std::string path;
            std::int64_t frames = 0;
            return QuitWhenShown::parse(v, path, frames) ? std::string() : "expected PATH or PATH@FRAMES, FRAMES >= 0";
          },
          "PATH[@FRAMES]"));
  std::string lane;
  app.add_option("--lane", lane, "With --bot: hold the fish at X,Y across the tube instead of dodging")
      ->check(CLI::Validator(
          [](const std::string& v) {
            float x = 0, y = 0;
            char extra = 0;
            // The %c finds trailing text: "1,2" fills two fields and passes, "1,2z" fills three
            // and "1," only one. A "nan" is refused as well, since its comparison with 10 is
            // false.
            return std::sscanf(v.c_str(), "%f,%f%c", &x, &y, &extra) == 2 && std::abs(x) <= 10 && std::abs(y) <= 10
                       ? std::string()
                       : "expected X,Y, each between -10 and 10";
          },
          "X,Y"));
  std::string doubleWay;
  app.add_option("--double", doubleWay, "With --bot: 'ads' doubles each run's rewards by the advertisement")
      ->check(CLI::IsMember({"ads"}));
  app.add_option("--record", o.record, "Write what it takes to replay this session exactly to FILE at exit");
  // The excluded options are looked up by name, so --record, --bot and --press must be added
  // before this one.
  app.add_option("--replay", o.replay, "Play the recording FILE back (in the window, or with --headless)")
      ->check(CLI::ExistingFile)
      ->excludes("--record")
      ->excludes("--bot")
      ->excludes("--press");
  app.add_flag("--dump-record", o.dumpRecord, "Print the save record as one JSON object, then exit");
  app.add_flag("--dump-prefs", o.dumpPrefs, "Print the preference store as one JSON object, then exit");
  app.add_flag("--deliver-notifications", o.deliverNotifications,
               "Show the notifications that are due on the desktop, then exit (for a user timer)");
  app.set_version_flag("--version", "marevo " + versionString());

  // Help and version requests are subclasses of ParseError in CLI11, so they must be caught first;
  // otherwise --help would end as an error with exit code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "marevo: " << e.what() << "\n"
              << "Run 'marevo --help' for the options.\n";
    return {std::nullopt, 2};
  }
  if (!lane.empty()) {
    float x = 0, y = 0;
    std::sscanf(lane.c_str(), "%f,%f", &x, &y);
    o.lane = std::pair{x, y};
  }
  if (doubleWay == "ads") {
    if (!o.bot) {
      std::cerr << "marevo: --double ads: only the autopilot (--bot) takes it\n";
      return {std::nullopt, 2};
    }
    o.doubleAds = true;
  }
  // A map of 0 means that --map was not given, as the range check starts at 1.
  if (o.map != 0 && o.mode != "campaign" && o.mode != "event") {
    std::cerr << "marevo: --map: only the campaign and the event (--mode campaign or event) have maps\n";
    return {std::nullopt, 2};
  }
  if (o.mode == "event" && o.map > HalloweenManager::kMaps) {
    std::cerr << "marevo: --map: the event has " << HalloweenManager::kMaps << " maps\n";
    return {std::nullopt, 2};
  }
  // An absent --event leaves the optional empty, which differs from "off". This must run before
  // the default for event mode is filled in, so that an explicit "off" survives to be refused
  // below.
  if (!event.empty()) o.event = event == "on";
  // The autopilot's event runs are played whatever the date, unless told otherwise.
  if (o.mode == "event" && !o.event) o.event = true;
  if (o.mode == "event" && !*o.event) {
    std::cerr << "marevo: --mode event: the event is off (--event off)\n";
    return {std::nullopt, 2};
  }
  if (o.mode != "endless" && !o.bot) {
    std::cerr << "marevo: --mode: only the autopilot (--bot) takes it\n";
    return {std::nullopt, 2};
  }
  // The validator has already accepted this text with the same limit, so the result holds a value,
  // and a billion fits the signed type. "--frames 0" gives 0, not an empty optional.
  if (*framesOpt) o.frames = static_cast<std::int64_t>(*parseWholeNumber(frames, kMaxFrames));
  // Without --window the sizes keep their defaults of 540 by 960 and windowGiven stays false.
  if (!window.empty()) o.windowGiven = parseWindowSize(window, o.windowWidth, o.windowHeight);
  if (*seedOpt) o.seed = *parseWholeNumber(seed, UINT64_MAX);

  namespace fs = std::filesystem;
  o.profileDir = profile.empty() ? defaultProfileDirectory() : profile;
  // The default cloud directory hangs on the default profile directory, not on --profile, so two
  // profiles started with different --profile values share one cloud unless --cloud is given.
  o.cloudDir = cloud.empty() ? (fs::path(defaultProfileDirectory()) / "cloud").string() : cloud;
  for (const auto& [flag, dir] : {std::pair{"--profile", o.profileDir}, std::pair{"--cloud", o.cloudDir}}) {
    std::error_code ec;
    // A path that does not exist yet passes; only an existing file or other non-directory is
    // refused. The error_code forms return false instead of throwing, so a path that cannot be
    // examined passes too.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
      std::cerr << "marevo: " << flag << ": '" << dir << "' exists and is not a directory\n";
      return {std::nullopt, 2};
    }
  }
  return {o, 0};
}

}  // namespace marevo
