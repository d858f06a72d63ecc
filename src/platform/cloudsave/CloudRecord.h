// The typed variables of a save record and their merge rules. Currencies are kept as running
// totals per device (additions and subtractions apart), so amounts earned on two devices add up.
// Amounts are 64-bit whole numbers: a float total silently drops coins past 2^24.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marevo {

enum class CloudKind { Int, Bool, String, Currency };
enum class MergeRule {
  Latest,     // the copy written last wins; equal times take the incoming copy
  Highest,    // larger number / true / longer text wins; equal takes the incoming copy
  UnionList,  // comma lists of ids: the local order, then the incoming copy's extra ids
  PerDevice,  // currencies: per device, the larger additions and the larger subtractions
};

std::string_view toString(CloudKind k);
std::string_view toString(MergeRule r);
std::optional<CloudKind> cloudKindFrom(std::string_view s);
std::optional<MergeRule> mergeRuleFrom(std::string_view s);

struct CurrencyTotals {
  std::int64_t additions = 0;     // >= 0
  std::int64_t subtractions = 0;  // <= 0
  bool operator==(const CurrencyTotals&) const = default;
};

struct CloudValue {
  std::string key;
  CloudKind kind = CloudKind::Int;
  MergeRule rule = MergeRule::Latest;
  std::int64_t number = 0;  // int and bool (0/1)
  std::string text;
  std::int64_t writeTime = 0;  // milliseconds; 0 = never written
  std::int64_t currencyDefault = 0;
  std::map<std::string, CurrencyTotals> devices;

  // What a reader sees: the number, the flag, the text, or the currency total (may be < 0 here;
  // the service clamps and writes the clamp back).
  std::int64_t currencyTotal() const;
  bool sameValue(const CloudValue& o) const;
  bool operator==(const CloudValue&) const = default;
};

class CloudRecord {
 public:
  CloudValue& add(CloudValue v);
  CloudValue* find(std::string_view key);
  const CloudValue* find(std::string_view key) const;
  const std::vector<CloudValue>& values() const { return values_; }
  std::vector<CloudValue>& values() { return values_; }

  // Merges an incoming copy into this one; returns the keys whose value changed.
  std::vector<std::string> merge(const CloudRecord& incoming);

  bool operator==(const CloudRecord&) const = default;

 private:
  std::vector<CloudValue> values_;  // in creation order
};

// Parses a comma list of decimal ids ("0,12,4"); white space around elements is allowed.
std::optional<std::vector<int>> parseIdList(std::string_view text);
std::string joinIdList(const std::vector<int>& ids);

}  // namespace marevo
