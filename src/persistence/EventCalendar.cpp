// Strict reading of the event's dates.
#include "persistence/EventCalendar.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

namespace {

// Reads the event's yearly window from JSON and tests dates against it. load passes the file's
// text to parse, which checks the shape, refuses unknown fields and has readDay fill in each end;
// any failure throws, so no half-read calendar is returned. February has 29 days here because the
// window carries no year.
constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void readDay(const nlohmann::json& obj, const std::string& file, const char* key, int& month, int& day) {
  const std::string path = std::string("/halloween/") + key;
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) throw ContentError(file, path, "a day as \"MM-DD\"");
  const std::string s = it->get<std::string>();
  int m = 0, d = 0;
  char tail = 0;
  // The extra %c catches a leftover character: "10-3x" converts three items, not two. The month is
  // checked before it indexes kDaysIn.
  if (s.size() != 5 || s[2] != '-' || std::sscanf(s.c_str(), "%2d-%2d%c", &m, &d, &tail) != 2 || m < 1 || m > 12 ||
      d < 1 || d > kDaysIn[m - 1])
    throw ContentError(file, path, "a day as \"MM-DD\"");
  month = m;
  day = d;
}

}  // namespace

EventCalendar EventCalendar::parse(const std::string& text, const std::string& file) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object() || !doc.contains("halloween") || !doc["halloween"].is_object())
    throw ContentError(file, "/halloween", "an object with \"from\" and \"to\"");
  const auto& h = doc["halloween"];
  for (const auto& [key, value] : h.items()) {
    (void)value;
    // A misspelt key is reported by its own name.
    if (key != "from" && key != "to") throw ContentError(file, "/halloween/" + key, "no such field");
  }
  EventCalendar c;
  readDay(h, file, "from", c.fromMonth, c.fromDay);
  readDay(h, file, "to", c.toMonth, c.toDay);
  return c;
}

EventCalendar EventCalendar::load(const std::string& dataDir) {
  const std::string file = dataDir + "/event.json";
  return parse(readContentFile(file), file);
}

bool EventCalendar::contains(const DateTime& when) const {
  if (empty()) return false;
  // Month and day become one ordered number: 24 October is 1024. For a window from 1220 to 105,
  // 1231 and 103 are inside and 601 is outside.
  const int day = when.month() * 100 + when.day();
  const int from = fromMonth * 100 + fromDay;
  const int to = toMonth * 100 + toDay;
  return from <= to ? (day >= from && day <= to) : (day >= from || day <= to);
}

}  // namespace marevo
