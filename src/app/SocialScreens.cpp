// Layout and wiring of the follow rewards.
#include "app/SocialScreens.h"

#include <string>

#include "app/GameContent.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/FreeRewardsSocial.h"
#include "progression/LaunchURL.h"
#include "progression/ThankYouPopup.h"
#include "run/GameManager.h"

namespace marevo {

namespace {

using T = UiTheme;

// The label starts with empty text because its words are named by key and left to localize().
Text& localLabel(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, int size,
                 const Color& color) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, TextAlignment::MiddleCenter), key);
}

struct NetworkLook {
  const char* name;
  const char* mark;  // the letter on the button
  Color color;
};

}  // namespace

// Without a menu canvas this returns before creating anything, so neither the popup nor the column
// exists then.
void SocialScreens::build(Scene& s, GameManager& gm, const GameContent& content) {
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;

  // The thank-you popup.
  GameObject& thanks = UiBuild::canvas(s.createObject("ThankYouCanvas"), 46);
  UiBuild::fill(thanks, "Shade", T::shade);
  GameObject& card = UiBuild::panel(thanks, "Card", {{0.5f, 0.5f}, {0, 0}, {820, 640}}, T::card, "card");
  localLabel(card, "Title", {{0.5f, 1}, {0, -110}, {740, 110}}, "social.thankYou", 70, T::text);
  UiBuild::icon(card, "Icon", {{0.5f, 0.5f}, {-90, 20}, {130, 130}}, "gem");
  // The popup and the three badges below build their text from the same constant, so the amounts
  // shown cannot drift apart.
  Text& gems = UiBuild::label(card, "Gems", {{0.5f, 0.5f}, {70, 20}, {200, 130}},
                              "+" + std::to_string(FreeRewardsSocial::kFollowGems), 84, T::text,
                              TextAlignment::MiddleCenter);
  thanks.addComponent<ThankYouPopup>().gems = gems;
  // The click closure keeps this raw pointer. The button sits inside the canvas it hides, so the
  // pointer is used only from within that object's own tree.
  GameObject* thanksPtr = &thanks;
  Button& ok = UiBuild::button(card, "Ok", {{0.5f, 0}, {0, 110}, {420, 130}}, " ", T::go,
                               [thanksPtr] { thanksPtr->setActive(false); });
  if (Text* c = UiBuild::caption(ok)) UiBuild::localize(*c, "common.ok");
  thanks.addComponent<GoBackAndroid>().backMenuButton = ok;
  // Built hidden. FreeRewardsSocial gets it below as thankYouPopup, and nothing in this function
  // shows it.
  thanks.setActive(false);

  // The column of networks on the menu's left edge.
  GameObject& column = UiBuild::panel(*menu, "Social", {{0, 0.5f}, {100, -10}, {170, 620}}, T::ink, "card");
  FreeRewardsSocial& social = column.addComponent<FreeRewardsSocial>();
  localLabel(column, "Caption", {{0.5f, 1}, {0, -40}, {160, 50}}, "social.follow", 28, T::soft);
  const NetworkLook looks[] = {{"Facebook", "f", {0.23f, 0.35f, 0.60f, 1}},
                               {"Twitter", "t", {0.11f, 0.63f, 0.95f, 1}},
                               {"Instagram", "i", {0.80f, 0.22f, 0.52f, 1}}};
  // Both pointer arrays run parallel to looks: index k picks the name, letter and colour there and
  // the handles to fill here. Reordering one array alone would store, say, the Twitter button in
  // the Facebook handle.
  Handle<Button>* buttons[] = {&social.facebook, &social.twitter, &social.instagram};
  Handle<GameObject>* badges[] = {&social.facebookFollowGems, &social.twitterFollowGems, &social.instagramFollowGems};
  for (int k = 0; k < 3; ++k) {
    // The buttons stand 150 apart, at -150, -300 and -450 from the top of the 620 high column,
    // which leaves the bottom for the site link. They get no click handler here; the component
    // receives their handles instead.
    Button& b = UiBuild::button(column, looks[k].name, {{0.5f, 1}, {0, -150.0f - 150.0f * k}, {130, 130}},
                                looks[k].mark, looks[k].color, nullptr);
    if (Text* c = UiBuild::caption(b)) c->setFontSize(72);
    // Anchored to the button's upper right corner and parented to it, so the badge moves and hides
    // with its button.
    GameObject& badge = UiBuild::panel(b.gameObject(), "FollowGems", {{1, 1}, {-8, -8}, {96, 46}}, T::go, "pill");
    UiBuild::label(badge, "Text", {{0.5f, 0.5f}, {-14, 0}, {60, 44}}, "+" + std::to_string(FreeRewardsSocial::kFollowGems),
                   30, T::text, TextAlignment::MiddleCenter);
    UiBuild::icon(badge, "Icon", {{1, 0.5f}, {-22, 0}, {34, 34}}, "gem");
    *buttons[k] = b;
    *badges[k] = badge;
  }
  social.facebookURL = content.social.facebook;
  social.twitterURL = content.social.twitter;
  social.instagramURL = content.social.instagram;
  social.thankYouPopup = thanks;
  // Called last, when the buttons, badges, addresses and popup are all in place for it to work on.
  social.CheckSocialGemsRewards();

  // The game's site, a plain link.
  Button& site = UiBuild::button(column, "Website", {{0.5f, 0}, {0, 40}, {150, 56}}, " ", T::calm, nullptr);
  if (Text* c = UiBuild::caption(site)) {
    UiBuild::localize(*c, "social.website");
    c->setFontSize(26);
  }
  LaunchURL& link = site.gameObject().addComponent<LaunchURL>();
  link.URL = content.social.website;
  // The listener keeps a handle and tests it on each click, so a click after the component is gone
  // does nothing.
  Handle<LaunchURL> linkHandle(link);
  site.onClick().addListener([linkHandle] {
    if (LaunchURL* l = linkHandle.get()) l->urlLinkOrWeb();
  });
}

}  // namespace marevo
