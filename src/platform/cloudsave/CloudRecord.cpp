// Merge rules of the save record.
#include "platform/cloudsave/CloudRecord.h"

#include <algorithm>
#include <charconv>

namespace marevo {

// encodeCloudDocument writes these names and cloudKindFrom reads them back, so after renaming one,
// documents with the old name lose their values of that kind.
std::string_view toString(CloudKind k) {
  switch (k) {
    case CloudKind::Int: return "int";
    case CloudKind::Bool: return "bool";
    case CloudKind::String: return "string";
    case CloudKind::Currency: return "currency";
  }
  return "int";
}

std::string_view toString(MergeRule r) {
  switch (r) {
    case MergeRule::Latest: return "latest";
    case MergeRule::Highest: return "highest";
    case MergeRule::UnionList: return "union";
    case MergeRule::PerDevice: return "device";
  }
  return "latest";
}

// Searches the names toString gives, so both directions agree. The match is exact, and a new kind
// must be added to this list as well.
std::optional<CloudKind> cloudKindFrom(std::string_view s) {
  for (CloudKind k : {CloudKind::Int, CloudKind::Bool, CloudKind::String, CloudKind::Currency})
    if (toString(k) == s) return k;
  return std::nullopt;
}

std::optional<MergeRule> mergeRuleFrom(std::string_view s) {
  for (MergeRule r : {MergeRule::Latest, MergeRule::Highest, MergeRule::UnionList, MergeRule::PerDevice})
    if (toString(r) == s) return r;
  return std::nullopt;
}

// Subtractions are negative, so both are added: a default of 100 with +50 and -30 from one device
// gives 120.
std::int64_t CloudValue::currencyTotal() const {
  std::int64_t total = currencyDefault;
  for (const auto& [device, t] : devices) total += t.additions + t.subtractions;
  return total;
}

// Compares what a reader sees, not writeTime or the rule; two currencies with different device
// totals but equal sums count as the same.
bool CloudValue::sameValue(const CloudValue& o) const {
  switch (kind) {
    case CloudKind::Int:
    case CloudKind::Bool: return number == o.number;
    case CloudKind::String: return text == o.text;
    case CloudKind::Currency: return currencyTotal() == o.currencyTotal();
  }
  return false;
}

// A value with a known key is replaced in its place, keeping the order. A new one can reallocate
// values_, so pointers and references from earlier find or add calls may dangle.
CloudValue& CloudRecord::add(CloudValue v) {
  if (CloudValue* existing = find(v.key)) {
    *existing = std::move(v);
    return *existing;
  }
  values_.push_back(std::move(v));
  return values_.back();
}

CloudValue* CloudRecord::find(std::string_view key) {
  for (auto& v : values_)
    if (v.key == key) return &v;
  return nullptr;
}

const CloudValue* CloudRecord::find(std::string_view key) const {
  for (const auto& v : values_)
    if (v.key == key) return &v;
  return nullptr;
}

std::optional<std::vector<int>> parseIdList(std::string_view text) {
  std::vector<int> ids;
  size_t start = 0;
  // The <= gives a trailing comma one more, empty element, so "1," fails, as does a text with
  // nothing in it. One bad element fails the whole list.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view part = text.substr(start, comma - start);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The pointer test refuses leftovers such as "12x", of which from_chars would accept the 12.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    ids.push_back(v);
    start = comma + 1;
  }
  return ids;
}

std::string joinIdList(const std::vector<int>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(ids[i]);
  }
  return out;
}

namespace {

size_t characterCount(std::string_view utf8) {
  // Leaves out UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts as one character.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void mergeInto(CloudValue& local, const CloudValue& in) {
  switch (local.rule) {
    case MergeRule::Latest:
      if (in.writeTime >= local.writeTime) {
        local.number = in.number;
        local.text = in.text;
        local.writeTime = in.writeTime;
      }
      break;
    case MergeRule::Highest:
      if (local.kind == CloudKind::String) {
        if (characterCount(in.text) >= characterCount(local.text)) local.text = in.text;
      } else if (local.kind == CloudKind::Bool) {
        if (in.number != 0) local.number = 1;
      } else if (in.number >= local.number) {
        local.number = in.number;
      }
      local.writeTime = std::max(local.writeTime, in.writeTime);
      break;
    case MergeRule::UnionList: {
      auto mine = parseIdList(local.text);
      auto theirs = parseIdList(in.text);
      // "1,2" with "2,3" gives "1,2,3". If the incoming list cannot be read, the local text stays
      // as it is.
      if (mine && theirs) {
        for (int id : *theirs)
          if (std::find(mine->begin(), mine->end(), id) == mine->end()) mine->push_back(id);
        local.text = joinIdList(*mine);
      } else if (!mine && theirs) {
        local.text = in.text;  // a damaged local list is replaced by a readable one
      }
      local.writeTime = std::max(local.writeTime, in.writeTime);
      break;
    }
    case MergeRule::PerDevice:
      for (const auto& [device, t] : in.devices) {
        // Taking extremes instead of sums makes a repeated merge harmless: local +10/-3 with
        // incoming +8/-5 gives +10/-5 however often it runs. A device new to the local copy is
        // taken over as it is.
        auto [it, inserted] = local.devices.try_emplace(device, t);
        if (!inserted) {
          it->second.additions = std::max(it->second.additions, t.additions);
          it->second.subtractions = std::min(it->second.subtractions, t.subtractions);
        }
      }
      break;
  }
}

}  // namespace

std::vector<std::string> CloudRecord::merge(const CloudRecord& incoming) {
  std::vector<std::string> changed;
  for (const CloudValue& in : incoming.values_) {
    CloudValue* local = find(in.key);
    if (!local) {
      add(in);
      changed.push_back(in.key);
      continue;
    }
    // mergeInto picks its case by the local rule alone, so both copies must agree on kind and rule
    // first.
    if (local->kind != in.kind || local->rule != in.rule) continue;  // keep the local value
    // Copied before the merge so that a key is reported only if its visible value changed; a newer
    // writeTime alone is not reported.
    const CloudValue before = *local;
    mergeInto(*local, in);
    if (!before.sameValue(*local)) changed.push_back(in.key);
  }
  return changed;
}

}  // namespace marevo
