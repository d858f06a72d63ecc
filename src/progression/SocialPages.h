// The maker's web pages the menu opens (data/social.json): one per social network followed for
// a reward, and the game's own site. Each must be an address the system browser accepts;
// a bad file stops start-up with one message naming the file, the JSON path and what was expected.
#pragma once

#include <string>

namespace marevo {

struct SocialPages {
  std::string facebook, twitter, instagram, website;

  static SocialPages load(const std::string& dataDir);
  static SocialPages parse(const std::string& text, const std::string& file);
};

}  // namespace marevo
