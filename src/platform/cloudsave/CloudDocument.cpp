// JSON form of the save record with the checks every untrusted copy goes through.
#include "platform/cloudsave/CloudDocument.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace marevo {

using nlohmann::ordered_json;

// Compares against ASCII ranges by hand, so the answer does not depend on the locale and a byte of
// a multi-byte character is refused.
bool isSafeIdentifier(std::string_view s) {
  if (s.empty() || s.size() > CloudLimits::maxKeyLength) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Stops at the first broken rule and writes its reason to why, which may be null; on success why
// is left untouched. Besides ranges it ties rules to kinds: UnionList passes only for a string and
// PerDevice only for a currency, so the merge code can read the matching fields without checking
// again.
bool isValidValue(const CloudValue& v, std::string* why) {
  auto fail = [why](std::string w) {
    if (why) *why = std::move(w);
    return false;
  };
  if (!isSafeIdentifier(v.key)) return fail("unsafe key");
  switch (v.kind) {
    case CloudKind::Int:
      // The field is 64 bits wide, so a number such as 3000000000 fits it and has to be refused
      // here.
      if (v.number < INT32_MIN || v.number > INT32_MAX) return fail("int out of range");
      if (v.rule != MergeRule::Latest && v.rule != MergeRule::Highest) return fail("rule does not fit an int");
      break;
    case CloudKind::Bool:
      if (v.number != 0 && v.number != 1) return fail("bool is neither true nor false");
      if (v.rule != MergeRule::Latest && v.rule != MergeRule::Highest) return fail("rule does not fit a bool");
      break;
    case CloudKind::String:
      if (v.text.size() > CloudLimits::maxTextBytes) return fail("text too long");
      if (v.rule == MergeRule::PerDevice) return fail("rule does not fit a string");
      break;
    case CloudKind::Currency:
      if (v.rule != MergeRule::PerDevice) return fail("a currency merges per device");
      if (v.currencyDefault < 0 || v.currencyDefault > CloudLimits::maxAmount) return fail("default out of range");
      for (const auto& [device, t] : v.devices) {
        if (!isSafeIdentifier(device)) return fail("unsafe device id");
        if (t.additions < 0 || t.additions > CloudLimits::maxAmount) return fail("additions out of range");
        // Subtractions are stored as zero or less, so a positive one is refused. With each amount
        // within 10^12, even 4096 devices sum to about 4.1 x 10^15, far from overflowing the
        // 64-bit total.
        if (t.subtractions > 0 || t.subtractions < -CloudLimits::maxAmount) return fail("subtractions out of range");
      }
      break;
  }
  return true;
}

// Counts brackets in one pass without building anything. Brackets inside a string are text and do
// not count: {"a":"[["} is 1 deep. It returns at limit + 1, so a result above the limit says too
// deep, not how deep.
int jsonDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

size_t mostDevices(const CloudRecord& record) {
  size_t most = 0;
  for (const CloudValue& v : record.values()) most = std::max(most, v.devices.size());
  return most;
}

// ordered_json keeps insertion order, so fields and values come out in a fixed order and equal
// records give equal text for one player.
std::string encodeCloudDocument(const CloudRecord& record, std::string_view playerId) {
  ordered_json doc;
  doc["format"] = 1;
  doc["player"] = std::string(playerId);
  ordered_json values = ordered_json::array();
  for (const CloudValue& v : record.values()) {
    ordered_json e;
    e["key"] = v.key;
    e["kind"] = std::string(toString(v.kind));
    e["rule"] = std::string(toString(v.rule));
    switch (v.kind) {
      case CloudKind::Int: e["value"] = v.number; break;
      case CloudKind::Bool: e["value"] = v.number != 0; break;
      case CloudKind::String: e["value"] = v.text; break;
      case CloudKind::Currency: {
        e["default"] = v.currencyDefault;
        ordered_json devices = ordered_json::object();
        for (const auto& [device, t] : v.devices) devices[device] = {{"add", t.additions}, {"sub", t.subtractions}};
        e["devices"] = std::move(devices);
        break;
      }
    }
    // A currency carries no time because its per-device merge does not look at one; decodeValue
    // demands a time for the other kinds.
    if (v.kind != CloudKind::Currency) e["time"] = v.writeTime;
    values.push_back(std::move(e));
  }
  doc["values"] = std::move(values);
  return doc.dump();
}

namespace {

// Checks the JSON type of a field before calling get, which would throw on a mismatch, then leaves
// ranges and rules to isValidValue. why must not be null here, since fail writes through it
// unconditionally.
std::optional<CloudValue> decodeValue(const ordered_json& e, std::string* why) {
  auto fail = [why](const char* w) -> std::optional<CloudValue> {
    *why = w;
    return std::nullopt;
  };
  if (!e.is_object()) return fail("not an object");
  const auto key = e.find("key");
  const auto kind = e.find("kind");
  const auto rule = e.find("rule");
  if (key == e.end() || !key->is_string() || kind == e.end() || !kind->is_string() || rule == e.end() ||
      !rule->is_string())
    return fail("key, kind or rule missing");
  CloudValue v;
  v.key = key->get<std::string>();
  const auto k = cloudKindFrom(kind->get<std::string>());
  const auto r = mergeRuleFrom(rule->get<std::string>());
  if (!k || !r) return fail("unknown kind or rule");
  v.kind = *k;
  v.rule = *r;
  if (v.kind == CloudKind::Currency) {
    const auto def = e.find("default");
    const auto devices = e.find("devices");
    if (def == e.end() || !def->is_number_integer() || devices == e.end() || !devices->is_object())
      return fail("currency without default or devices");
    v.currencyDefault = def->get<std::int64_t>();
    for (const auto& [device, t] : devices->items()) {
      if (!t.is_object()) return fail("device totals are not an object");
      const auto add = t.find("add");
      const auto sub = t.find("sub");
      if (add == t.end() || !add->is_number_integer() || sub == t.end() || !sub->is_number_integer())
        return fail("device totals missing");
      v.devices[device] = {add->get<std::int64_t>(), sub->get<std::int64_t>()};
    }
  } else {
    const auto value = e.find("value");
    const auto time = e.find("time");
    if (value == e.end() || time == e.end() || !time->is_number_integer()) return fail("value or time missing");
    v.writeTime = time->get<std::int64_t>();
    if (v.kind == CloudKind::String) {
      if (!value->is_string()) return fail("value is not text");
      v.text = value->get<std::string>();
    } else if (v.kind == CloudKind::Bool) {
      if (!value->is_boolean()) return fail("value is not a flag");
      v.number = value->get<bool>() ? 1 : 0;
    } else {
      if (!value->is_number_integer()) return fail("value is not a whole number");
      v.number = value->get<std::int64_t>();
    }
  }
  if (!isValidValue(v, why)) return std::nullopt;
  return v;
}

}  // namespace

// Tests size and nesting before the parser sees the text, then the outer shape, then each value. A
// bad value is logged and left out, so three entries with a broken second one yield a record of
// two.
std::optional<CloudRecord> decodeCloudDocument(std::string_view text, std::string_view source) {
  if (text.size() > CloudLimits::maxDocumentBytes) {
    spdlog::error("[cloudsave] {} refused: {} bytes is more than a save can be", source, text.size());
    return std::nullopt;
  }
  // The parser and the tree it builds recurse; a deep enough text would overflow the stack.
  if (const int depth = jsonDepth(text, CloudLimits::maxDepth); depth > CloudLimits::maxDepth) {
    spdlog::error("[cloudsave] {} refused: nested more than {} deep", source, CloudLimits::maxDepth);
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value instead of being
  // thrown.
  ordered_json doc = ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    spdlog::error("[cloudsave] {} refused: not a save document", source);
    return std::nullopt;
  }
  const auto format = doc.find("format");
  const auto values = doc.find("values");
  // The end tests come before the dereferences. A format of another type, such as the text "1",
  // compares unequal and is refused.
  if (format == doc.end() || *format != 1 || values == doc.end() || !values->is_array()) {
    spdlog::error("[cloudsave] {} refused: unknown format or no values", source);
    return std::nullopt;
  }
  if (values->size() > CloudLimits::maxValues) {
    spdlog::error("[cloudsave] {} refused: {} values is more than a save holds", source, values->size());
    return std::nullopt;
  }
  CloudRecord record;
  for (size_t i = 0; i < values->size(); ++i) {
    std::string why;
    auto v = decodeValue((*values)[i], &why);
    if (!v) {
      spdlog::error("[cloudsave] {}: value {} refused: {}", source, i, why);
      continue;
    }
    // This has to come before add, which overwrites a value with the same key; the first one would
    // otherwise be lost.
    if (record.find(v->key)) {
      spdlog::error("[cloudsave] {}: value '{}' appears twice; the second is refused", source, v->key);
      continue;
    }
    record.add(std::move(*v));
  }
  // Counted on the finished record, so refused values do not weigh in. isValidValue sets no limit
  // on the number of devices, which leaves the check to this place.
  if (const size_t devices = mostDevices(record); devices > CloudLimits::maxDevices) {
    spdlog::error("[cloudsave] {} refused: a currency names {} devices, more than {}", source, devices,
                  CloudLimits::maxDevices);
    return std::nullopt;
  }
  return record;
}

}  // namespace marevo
