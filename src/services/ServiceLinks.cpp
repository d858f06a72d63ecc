// Strict reading of the links table.
#include "services/ServiceLinks.h"

#include <nlohmann/json.hpp>

#include "platform/services/SystemBrowser.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

// Reads links.json into one struct: parse, refuse unknown keys, then check the address. The caller
// gets a complete table or a ContentError.
ServiceLinks ServiceLinks::load(const std::string& dataDir) {
  const std::string file = dataDir + "/links.json";
  // With false as the last argument malformed text gives a discarded value instead of an
  // exception, so it fails the object test just as a top-level list does.
  const nlohmann::json doc = nlohmann::json::parse(readContentFile(file), nullptr, false);
  if (!doc.is_object()) throw ContentError(file, "", "an object of web addresses");
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "storeListing") throw ContentError(file, "/" + key, "no such field");
  }
  // contains comes first, since [] on a constant object needs the key to be present.
  if (!doc.contains("storeListing") || !doc["storeListing"].is_string() ||
      !SystemBrowser::acceptableUrl(doc["storeListing"].get<std::string>()))
    throw ContentError(file, "/storeListing", "a plain http or https address");
  ServiceLinks links;
  links.storeListing = doc["storeListing"].get<std::string>();
  return links;
}

}  // namespace marevo
