// Text encodings of the list-valued record fields: owned skins and trails (comma list),
// collected campaign chests (each map number followed by ';') and the event progress
// (Base64 of compact JSON).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marevo {

struct Encodings {
  // "0,12,4": the ids in order; empty when an element is not a whole number.
  static std::optional<std::vector<int>> readIdList(std::string_view text);
  // Appends id when absent; returns the list text (unchanged when already owned).
  static std::string addToIdList(std::string_view text, int id);

  // Campaign chests: "3;7;".
  static std::string addChest(std::string_view text, int mapNumber);
  // "" gives {0}; otherwise trailing ';' removed, split on ';'. Empty when an element is not a number.
  static std::optional<std::vector<int>> ReturnArrayFromString(std::string_view text);

  static constexpr int kEventMaps = 6;
  static constexpr int kCandiesPerMap = 9;
  using EventProgress = std::array<std::array<bool, kCandiesPerMap>, kEventMaps>;
  static std::string encodeEventProgress(const EventProgress& maps);
  static std::optional<EventProgress> decodeEventProgress(std::string_view text);

  static std::string base64Encode(std::string_view bytes);
  static std::optional<std::string> base64Decode(std::string_view text);
};

}  // namespace marevo
