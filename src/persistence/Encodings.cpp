// The list encodings; readers are strict and refuse what writers never produce.
#include "persistence/Encodings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "platform/cloudsave/CloudRecord.h"

namespace marevo {

// Turns the record's list texts into values and back. The readers return nullopt instead of a
// partial result, so one malformed element refuses the whole text. The adders parse the text only
// to look for a duplicate, then hand back a string for the caller to store. Event progress goes
// through JSON and then Base64 on the way out, and through the same two steps reversed on the way
// in.
std::optional<std::vector<int>> Encodings::readIdList(std::string_view text) { return parseIdList(text); }

std::string Encodings::addToIdList(std::string_view text, int id) {
  auto ids = parseIdList(text);
  // An unreadable list goes back untouched, so the ids in it are not replaced by a list holding
  // just the new one.
  if (!ids) return std::string(text);
  if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
  return joinIdList(*ids);
}

std::optional<std::vector<int>> Encodings::ReturnArrayFromString(std::string_view text) {
  if (text.empty()) return std::vector<int>{0};
  while (!text.empty() && text.back() == ';') text.remove_suffix(1);
  std::vector<int> out;
  size_t start = 0;
  // "3;7;" is "3;7" by now: start goes 0, 2, 4 and the loop ends past size 3. The <= lets a text
  // of separators alone reach the empty-element check below.
  while (start <= text.size()) {
    size_t semi = text.find(';', start);
    if (semi == std::string_view::npos) semi = text.size();
    const std::string_view part = text.substr(start, semi - start);
    int v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "7x" is
    // refused, as are "3;;7" and a number too large for int.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    out.push_back(v);
    start = semi + 1;
  }
  return out;
}

std::string Encodings::addChest(std::string_view text, int mapNumber) {
  // An empty text reads as {0}, which would make map 0 look collected already, so the duplicate
  // check is skipped for it.
  if (!text.empty()) {
    if (auto present = ReturnArrayFromString(text);
        present && std::find(present->begin(), present->end(), mapNumber) != present->end())
      return std::string(text);
  }
  return std::string(text) + std::to_string(mapNumber) + ";";
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Encodings::base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // Bytes missing from the last group count as zero bits, and '=' marks their places: "M" (77)
    // gives indices 19 and 16, hence "TQ==".
    const auto b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    const auto b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out += i + 1 < bytes.size() ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[b2 & 63] : '=';
  }
  return out;
}

std::optional<std::string> Encodings::base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      // Padding is accepted only in the last two places of the last group; once one '=' is seen,
      // any other character after it is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else if (pad > 0 || (v[k] = value(c)) < 0) {
        return std::nullopt;
      }
    }
    const int n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += static_cast<char>((n >> 16) & 0xFF);
    // Each '=' drops one byte: "TQ==" has pad 2 and yields only "M".
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

std::string Encodings::encodeEventProgress(const EventProgress& maps) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& map : maps) {
    nlohmann::ordered_json m = nlohmann::ordered_json::object();
    // Names count from 1 while the array counts from 0, so "pos1" is index 0; decodeEventProgress
    // applies the same shift.
    for (int p = 0; p < kCandiesPerMap; ++p) m["pos" + std::to_string(p + 1)] = map[static_cast<size_t>(p)];
    list.push_back(std::move(m));
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["halloweenMaps"] = std::move(list);
  return base64Encode(doc.dump());
}

std::optional<Encodings::EventProgress> Encodings::decodeEventProgress(std::string_view text) {
  const auto json = base64Decode(text);
  if (!json) return std::nullopt;
  // The false argument makes bad JSON come back as a discarded value instead of an exception.
  const auto doc = nlohmann::json::parse(*json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto maps = doc.find("halloweenMaps");
  if (maps == doc.end() || !maps->is_array() || maps->size() != kEventMaps) return std::nullopt;
  EventProgress out{};
  for (size_t m = 0; m < kEventMaps; ++m) {
    const auto& map = (*maps)[m];
    if (!map.is_object()) return std::nullopt;
    for (int p = 0; p < kCandiesPerMap; ++p) {
      const auto flag = map.find("pos" + std::to_string(p + 1));
      // Flags must be true or false; a missing one or a number such as 1 refuses the whole
      // progress.
      if (flag == map.end() || !flag->is_boolean()) return std::nullopt;
      out[m][static_cast<size_t>(p)] = flag->get<bool>();
    }
  }
  return out;
}

}  // namespace marevo
