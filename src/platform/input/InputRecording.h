// A recorded session: a header the game fills (its version, seed, options, clock, profile), the
// length of every frame that was not the usual one, and every input event with its frame, told
// apart by whether the backend injected it before the frame or something injected it during the
// frame. Saved as lines of text with a checksum at the end, so a damaged file is refused whole.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace marevo {

class InputRecording {
 public:
  static constexpr const char* kMagic = "marevo-recording";
  static constexpr int kFormat = 1;
  static constexpr double kUsualFrameLength = 1.0 / 60.0;

  struct Frame {
    double length = kUsualFrameLength;
    std::vector<InputEvent> before;  // injected between the previous frame and this one
    std::vector<InputEvent> during;  // injected while this frame ran
  };

  nlohmann::ordered_json header = nlohmann::ordered_json::object();
  // The last frame the session ran; a replay stops after it.
  std::uint64_t lastFrame = 0;

  void addBefore(std::uint64_t frame, const InputEvent& e) { frames_[frame].before.push_back(e); }
  void addDuring(std::uint64_t frame, const InputEvent& e) { frames_[frame].during.push_back(e); }
  void setLength(std::uint64_t frame, double seconds);
  // The frame's record; an empty one of the usual length when nothing happened in it.
  const Frame& frame(std::uint64_t frame) const;
  std::size_t eventCount() const;

  // False with the reason in `error` when the file cannot be written.
  bool save(const std::string& path, std::string& error) const;
  // Empty with the reason in `error` when the file is missing, not a recording or damaged.
  static std::optional<InputRecording> load(const std::string& path, std::string& error);

 private:
  std::map<std::uint64_t, Frame> frames_;
};

}  // namespace marevo
