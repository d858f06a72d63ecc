// The options of the marevo executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marevo {

struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // run this many frames, then exit 0
  std::optional<std::uint64_t> seed;
  std::string profileDir;  // resolved: --profile, else $XDG_DATA_HOME/marevo
  std::string cloudDir;    // resolved: --cloud, else $XDG_DATA_HOME/marevo/cloud
  bool developer = false;
  bool trailer = false;  // with developer: the trailer starts once the menu is up
  std::string signIn;  // sign this profile in as that local player at start
  bool dumpRecord = false;
  bool dumpPrefs = false;
  bool deliverNotifications = false;  // deliver the notifications that are due, then exit
  bool bot = false;  // the autopilot plays
  int runs = 1;      // how many runs the autopilot plays before the game quits
  std::string mode = "endless";  // the autopilot's mode: endless, campaign or event
  int map = 0;  // --map N: the campaign (1..60) or event (1..6) map it plays; 0 the next one to play
  std::optional<bool> event;  // --event on|off: the seasonal event whatever the date
  bool doubleAds = false;  // --double ads: the autopilot doubles its rewards by the advertisement
  std::string screenshot;  // windowed: write the last frame here as a PNG at exit
  std::vector<std::string> presses;  // "PATH@FRAME": press that element on that frame
  std::string revive = "never";      // the autopilot at the revive panel: never, gems or ads
  std::string ads = "fill";          // the local advertisement network: fill, nofill or fail
  std::string quitWhen;              // "PATH[@FRAMES]": quit that many frames after PATH is shown
  int windowWidth = 540, windowHeight = 960;  // --window WxH
  bool stats = false;  // windowed: print frame times, start-up time and peak memory at exit
  std::string record;  // write the session's seed, play options and input here at exit
  std::string replay;  // play a recording back instead of reading the player's input
  bool fullscreen = false;     // --fullscreen
  bool windowGiven = false;    // --window was on the command line (else the remembered size)
  // --lane X,Y: the autopilot holds the fish at this point across the tube (x right, y up; the
  // tube wall keeps it within 3.4 of the axis) instead of choosing its way.
  std::optional<std::pair<float, float>> lane;
};

struct ParseResult {
  std::optional<AppOptions> options;  // empty: exit with exitCode
  int exitCode = 0;
};

// Parses argv; --help and --version print and ask for exit 0, bad input prints a message and
// asks for exit 2.
ParseResult parseCommandLine(int argc, const char* const* argv);

// Decimal digits only, at most `max`; nothing for a sign, a prefix, an empty text or more.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text, std::uint64_t max);
// A billion frames is over half a year of play at 60 a second.
inline constexpr std::uint64_t kMaxFrames = 1'000'000'000;

// "1280x720" -> 1280, 720; false for anything else or a side outside 200..8192.
bool parseWindowSize(const std::string& text, int& width, int& height);

// $XDG_DATA_HOME/marevo, or ~/.local/share/marevo.
std::string defaultProfileDirectory();

}  // namespace marevo
