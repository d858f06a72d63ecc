// Recording files: "marevo-recording 1", a header line, one line per event or odd frame length,
// the last frame, and a checksum (64-bit FNV-1a) of every byte before it.
#include "platform/input/InputRecording.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace marevo {

namespace {

// Turns a recorded session into checksummed text lines and back. Each line is a letter, a space
// and a payload: saving walks the frames in order and hashes the text built so far, then loading
// checks the prefix, format and hash before it parses a single event. Both directions share this
// hash and the event layout below, so a change to either makes files already saved unreadable.
// Parse errors travel as exceptions up to load(), which reports them with the line number.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  // Read as unsigned, so bytes of 0x80 and above are not sign-extended before the xor.
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

nlohmann::json eventJson(std::uint64_t frame, const InputEvent& e) {
  // The kind is stored as its number, so the order of the enum is part of the file format. A press
  // of button 0 at (100, 200) in frame 12 becomes [12,3,0,100.0,200.0].
  nlohmann::json j = nlohmann::json::array({frame, static_cast<int>(e.kind), e.code, e.at.x, e.at.y});
  if (e.kind == InputEvent::Kind::Click) j.push_back(e.path);
  return j;
}

// Throws nlohmann's errors on anything malformed; the caller turns them into one refusal.
std::pair<std::uint64_t, InputEvent> parseEvent(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_array() || j.size() < 5) throw std::runtime_error("an event is [frame, kind, code, x, y]");
  InputEvent e;
  const int kind = j.at(1).get<int>();
  // Checked while still an int: the enum is one byte wide, so a cast of 256 would wrap to
  // KeyPress.
  if (kind < 0 || kind >= static_cast<int>(InputEvent::Kind::Count)) throw std::runtime_error("unknown event kind");
  e.kind = static_cast<InputEvent::Kind>(kind);
  e.code = j.at(2).get<int>();
  e.at = {j.at(3).get<float>(), j.at(4).get<float>()};
  // at() throws when a Click has no sixth element, which refuses the file.
  if (e.kind == InputEvent::Kind::Click) e.path = j.at(5).get<std::string>();
  return {j.at(0).get<std::uint64_t>(), e};
}

}  // namespace

void InputRecording::setLength(std::uint64_t frame, double seconds) {
  // A usual length needs no entry of its own, but it must still overwrite an odd length in a frame
  // that already has one. The comparison is exact.
  if (seconds == kUsualFrameLength && !frames_.count(frame)) return;
  frames_[frame].length = seconds;
}

const InputRecording::Frame& InputRecording::frame(std::uint64_t frame) const {
  static const Frame empty;
  // find() instead of operator[], so asking about a quiet frame adds nothing to the map.
  const auto it = frames_.find(frame);
  return it == frames_.end() ? empty : it->second;
}

std::size_t InputRecording::eventCount() const {
  std::size_t n = 0;
  for (const auto& [_, f] : frames_) n += f.before.size() + f.during.size();
  return n;
}

bool InputRecording::save(const std::string& path, std::string& error) const {
  // dump() without indent escapes line breaks inside strings, which keeps the header on the one
  // line load() expects.
  std::string body = fmt::format("{} {}\nH {}\n", kMagic, kFormat, header.dump());
  for (const auto& [n, f] : frames_) {
    if (f.length != kUsualFrameLength) body += fmt::format("L {}\n", nlohmann::json::array({n, f.length}).dump());
    for (const InputEvent& e : f.before) body += fmt::format("B {}\n", eventJson(n, e).dump());
    for (const InputEvent& e : f.during) body += fmt::format("D {}\n", eventJson(n, e).dump());
  }
  body += fmt::format("E {}\n", lastFrame);
  // The hash is taken before this line is appended, so it covers everything up to and including
  // the line break after E.
  body += fmt::format("C {:016x}\n", fnv1a(body));
  // Written beside and renamed over, so a crash never leaves half a recording under the name.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << body;
    // Closed before the test because buffered bytes may fail to reach the disk only at the flush.
    out.close();
    if (!out) {
      error = fmt::format("cannot write '{}'", temporary);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = fmt::format("cannot move the recording to '{}': {}", path, ec.message());
    return false;
  }
  return true;
}

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read '{}'", path);
    return std::nullopt;
  }
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const std::string magic = fmt::format("{} ", kMagic);
  if (text.rfind(magic, 0) != 0) {
    error = fmt::format("'{}' is not a marevo recording", path);
    return std::nullopt;
  }
  const std::size_t firstEnd = text.find('\n');
  const std::string format = text.substr(magic.size(), firstEnd == std::string::npos ? 0 : firstEnd - magic.size());
  // Compared before the checksum, so a file of another format is reported as such and not as
  // damaged.
  if (format != std::to_string(kFormat)) {
    error = fmt::format("'{}' is a recording of format {}; this game reads format {}", path, format, kFormat);
    return std::nullopt;
  }
  // The checksum line is the last one; everything before it must hash to it.
  const std::size_t check = text.rfind("\nC ");
  if (check == std::string::npos || text.back() != '\n') {
    error = fmt::format("'{}' is damaged: it has no checksum at its end (cut short?)", path);
    return std::nullopt;
  }
  const std::string body = text.substr(0, check + 1);
  // Skips the line break, C and space, and drops the final line break: with 16 digits the text is
  // check + 20 long, which leaves 16.
  const std::string written = text.substr(check + 3, text.size() - check - 4);
  if (written != fmt::format("{:016x}", fnv1a(body))) {
    error = fmt::format("'{}' is damaged: its checksum does not match its contents", path);
    return std::nullopt;
  }
  InputRecording r;
  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);  // magic
  // A lastFrame of 0 can be a real value, so a separate flag tells whether an E line was read.
  bool ended = false;
  int number = 1;
  try {
    while (std::getline(lines, line)) {
      ++number;
      if (line.size() < 2 || line[1] != ' ') throw std::runtime_error("not a recording line");
      const std::string rest = line.substr(2);
      switch (line[0]) {
        case 'H':
          r.header = nlohmann::ordered_json::parse(rest);
          break;
        case 'L': {
          const nlohmann::json j = nlohmann::json::parse(rest);
          // operator[] creates the frame on first mention, so its L, B and D lines need no fixed
          // order among themselves.
          r.frames_[j.at(0).get<std::uint64_t>()].length = j.at(1).get<double>();
          break;
        }
        case 'B': {
          auto [n, e] = parseEvent(rest);
          r.frames_[n].before.push_back(std::move(e));
          break;
        }
        case 'D': {
          auto [n, e] = parseEvent(rest);
          r.frames_[n].during.push_back(std::move(e));
          break;
        }
        case 'E':
          r.lastFrame = std::stoull(rest);
          ended = true;
          break;
        default:
          throw std::runtime_error("not a recording line");
      }
    }
  } catch (const std::exception& e) {
    error = fmt::format("'{}' is damaged at line {}: {}", path, number, e.what());
    return std::nullopt;
  }
  if (!ended || !r.header.is_object()) {
    error = fmt::format("'{}' is damaged: it has no header or no end", path);
    return std::nullopt;
  }
  return r;
}

}  // namespace marevo
