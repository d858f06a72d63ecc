// The text form of a save record, as kept in the cloud directory. Everything read back is
// untrusted: a document that is not one is refused whole, a bad variable is refused alone; both
// are logged and change nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/cloudsave/CloudRecord.h"

namespace marevo {

struct CloudLimits {
  static constexpr size_t maxDocumentBytes = 4 * 1024 * 1024;
  static constexpr size_t maxValues = 256;
  static constexpr size_t maxKeyLength = 64;
  static constexpr size_t maxTextBytes = 64 * 1024;
  // Devices one currency of a cloud document may name. Every reinstall is a new device, so an
  // honest record collects many over the years; a document past this is refused whole. A record
  // is never refused for its own count.
  static constexpr size_t maxDevices = 4096;
  static constexpr std::int64_t maxAmount = 1'000'000'000'000LL;  // no honest total comes near
  // Write times (ms since 1970) are clamped into 0..maxTime when read, never refused.
  static constexpr std::int64_t maxTime = 100'000'000'000'000LL;
  // Nesting of a document's JSON; ours is 4 deep.
  static constexpr int maxDepth = 16;
};

// Keys and device ids: letters, digits, '_' and '-', 1 to 64 characters.
bool isSafeIdentifier(std::string_view s);
// A value that is consistent with its kind and within the limits.
bool isValidValue(const CloudValue& v, std::string* why);
// The deepest nesting of arrays and objects in a JSON text, stopping once past `limit`.
int jsonDepth(std::string_view text, int limit);
// The largest number of devices any currency of the record names.
size_t mostDevices(const CloudRecord& record);

std::string encodeCloudDocument(const CloudRecord& record, std::string_view playerId);
std::optional<CloudRecord> decodeCloudDocument(std::string_view text, std::string_view source);

}  // namespace marevo
