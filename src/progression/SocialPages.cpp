// Strict reading of the page addresses.
#include "progression/SocialPages.h"

#include <nlohmann/json.hpp>

#include "platform/services/SystemBrowser.h"
#include "world/content/ContentError.h"
#include "world/content/ContentFile.h"

namespace marevo {

// Unknown keys are rejected before the required ones are looked up, so a misspelt "facebok" is
// reported at "/facebok" rather than as a missing "facebook".
SocialPages SocialPages::parse(const std::string& text, const std::string& file) {
  // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
  // turns into an error that names the file.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  if (!doc.is_object()) throw ContentError(file, "", "an object of web addresses");
  static constexpr const char* kKeys[] = {"facebook", "twitter", "instagram", "website"};
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      throw ContentError(file, "/" + key, "only facebook, twitter, instagram and website");
  }
  // The type is tested first because reading a non-string as a string would throw the JSON
  // library's own exception instead of a ContentError.
  auto address = [&](const char* key) {
    const std::string path = std::string("/") + key;
    if (!doc.contains(key)) throw ContentError(file, path, "a web address (missing)");
    const nlohmann::json& v = doc[key];
    if (!v.is_string() || !SystemBrowser::acceptableUrl(v.get<std::string>()))
      throw ContentError(file, path, "an http or https address without spaces");
    return v.get<std::string>();
  };
  // The first bad address in this order is the one reported.
  SocialPages p;
  p.facebook = address("facebook");
  p.twitter = address("twitter");
  p.instagram = address("instagram");
  p.website = address("website");
  return p;
}

SocialPages SocialPages::load(const std::string& dataDir) {
  const std::string file = dataDir + "/social.json";
  return parse(readContentFile(file), file);
}

}  // namespace marevo
