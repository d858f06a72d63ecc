// Layout of the games screens, the review request and the share control; the services' wiring.
#include "app/ServicesScreens.h"

#include <string>

#include "frontend/GoBackAndroid.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "services/AchievementReports.h"
#include "services/AchievementsScreen.h"
#include "services/GooglePlayManager.h"
#include "services/LeaderboardScreen.h"
#include "services/LoginLogout.h"
#include "services/NotificationsAndroid.h"
#include "services/ReviewsManager.h"
#include "services/ShareButton.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

using T = UiTheme;
constexpr auto kCenter = TextAlignment::MiddleCenter;
constexpr auto kLeft = TextAlignment::MiddleLeft;
constexpr auto kRight = TextAlignment::MiddleRight;

// The label is made with empty text because localize supplies the wording from the key.
Text& localized(GameObject& parent, const char* name, const UiPlace& place, const char* key, int size,
                const Color& color = T::text) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, kCenter), key);
}

// A full-screen page with a title and a back control that returns to the menu.
GameObject& page(Scene& s, GameManager& gm, const char* name, const char* titleKey, int order) {
  // Returns the page still active, with only its frame in place: the caller adds its own content
  // and then hides it until it is opened. The menu entries hide the menu when they open a page,
  // which is why Back shows it again.
  GameObject& screen = UiBuild::canvas(s.createObject(name), order);
  UiBuild::fill(screen, "Shade", T::deep);
  localized(screen, "Title", {{0.5f, 1}, {0, -140}, {1000, 150}}, titleKey, T::title);
  GameObject* screenPtr = &screen;
  GameManager* g = &gm;
  // The single space is a placeholder caption, given its real text by localize below. The action
  // captures pointers by value because it runs long after this function's parameters are gone.
  Button& back = UiBuild::button(screen, "Back", {{0.5f, 0}, {0, 130}, {560, 150}}, " ", T::go, [g, screenPtr] {
    screenPtr->setActive(false);
    if (GameObject* menu = g->menuUICanvas.get()) menu->setActive(true);
  });
  if (Text* c = UiBuild::caption(back)) UiBuild::localize(*c, "common.back");
  screen.addComponent<GoBackAndroid>().backMenuButton = back;
  return screen;
}

// Like the menu's other entries: an icon over its name.
void menuEntry(GameManager& gm, const char* name, Vec2 anchor, Vec2 position, const char* icon, const char* key,
               std::function<void()> open) {
  // The entry is a child of the menu canvas, so that canvas must be built and set on the manager
  // first; without it no entry is made.
  GameObject* menu = gm.menuUICanvas.get();
  if (!menu) return;
  Button& entry = UiBuild::button(*menu, name, {anchor, position, {170, 170}}, " ", T::ink, std::move(open));
  UiBuild::icon(entry.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 20}, {88, 88}}, icon);
  if (Text* c = UiBuild::caption(entry)) {
    c->setFontSize(28);
    // Moves the caption from the button's middle to a strip along its bottom edge, centred 28
    // units up, which leaves the space above it to the icon.
    RectTransform& rt = RectTransform::ensure(c->gameObject());
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    rt.setSize({162, 46});
    rt.setAnchoredPosition({0, 28});
    UiBuild::localize(*c, key);
  }
}

// Makes one tile for each id that AchievementReports lists and hands the parts to the screen
// component. Titles and the summary are left blank here and the percentages start at "0%".
AchievementsScreen& buildAchievements(Scene& s, GameManager& gm) {
  GameObject& screen = page(s, gm, "AchievementsCanvas", "games.achievements", 34);
  AchievementsScreen& view = screen.addComponent<AchievementsScreen>();
  view.summary = UiBuild::label(screen, "Summary", {{0.5f, 1}, {0, -235}, {900, 60}}, "", T::small, T::soft, kCenter);
  // Three tiles a row, nine rows.
  constexpr float kW = 320, kH = 136, kGap = 12;
  const auto& ids = AchievementReports::all();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Column and row come from the index. Tile 4 is column 1, row 1, so it sits at x = 0 and y =
    // -340 - 148 = -488; tile 0 is at x = -332. Tiles beyond the 27th would carry on downwards
    // into a tenth row.
    const float col = static_cast<float>(i % 3), line = static_cast<float>(i / 3);
    GameObject& tile = UiBuild::panel(screen, "Tile " + ids[i],
                                      {{0.5f, 1}, {(col - 1) * (kW + kGap), -340 - line * (kH + kGap)}, {kW, kH}},
                                      T::ink, "card");
    AchievementsScreen::Tile t;
    t.id = ids[i];
    t.medal = UiBuild::icon(tile, "Medal", {{0, 1}, {42, -42}, {56, 56}}, "trophy");
    t.title = UiBuild::label(tile, "Title", {{0.5f, 1}, {30, -42}, {230, 64}}, "", 28, T::text, kLeft);
    t.bar = UiBuild::bar(tile, "Bar", {{0.5f, 0}, {-30, 36}, {220, 18}}, T::track, T::accent);
    t.percent = UiBuild::label(tile, "Percent", {{1, 0}, {-40, 36}, {80, 40}}, "0%", 28, T::soft, kRight);
    // The tile is copied into the list, so all its fields have to be filled in before this point.
    view.tiles.push_back(t);
  }
  screen.setActive(false);
  return view;
}

// Builds a fixed set of kRows empty rows for the component to fill. Also returns the sign-in
// control through status, because build() has to pass it on to the games service manager.
LeaderboardScreen& buildLeaderboard(Scene& s, GameManager& gm, LoginLogout*& status) {
  GameObject& screen = page(s, gm, "LeaderboardCanvas", "games.leaderboard", 34);
  LeaderboardScreen& view = screen.addComponent<LeaderboardScreen>();
  GameObject& card = UiBuild::panel(screen, "Card", {{0.5f, 0.5f}, {0, 20}, {960, 1300}}, T::card, "card");
  for (std::size_t i = 0; i < LeaderboardScreen::kRows; ++i) {
    // Rows are 100 high and 112 apart, which leaves 12 between them: the first is at -90, the
    // second at -202.
    GameObject& row = UiBuild::panel(card, "Row " + std::to_string(i + 1),
                                     {{0.5f, 1}, {0, -90 - static_cast<float>(i) * 112}, {880, 100}},
                                     Color(1, 1, 1, 0.08f));
    LeaderboardScreen::Row r;
    r.root = row;
    r.back = row.getComponent<Image>();
    r.rank = UiBuild::label(row, "Rank", {{0, 0.5f}, {60, 0}, {90, 90}}, "", T::body, T::accent, kCenter);
    r.player = UiBuild::label(row, "Player", {{0, 0.5f}, {380, 0}, {520, 90}}, "", 40, T::text, kLeft);
    r.score = UiBuild::label(row, "Score", {{1, 0.5f}, {-130, 0}, {220, 90}}, "", T::body, T::text, kRight);
    view.rows.push_back(r);
  }
  view.empty = UiBuild::label(card, "Empty", {{0.5f, 0.5f}, {0, 0}, {820, 200}}, "", T::body, T::soft, kCenter);
  // The sign-in state, as the games service sees it.
  Button& state = UiBuild::button(card, "LoginLogout", {{0.5f, 0}, {0, 80}, {260, 90}}, "Login", T::calm, nullptr);
  // The button was made without an action of its own; LoginLogout is given the button and its
  // caption to work with.
  LoginLogout& l = state.gameObject().addComponent<LoginLogout>();
  l.button = state;
  if (Text* c = UiBuild::caption(state)) {
    c->setFontSize(34);
    l.text = *c;
  }
  status = &l;
  screen.setActive(false);
  return view;
}

// The review request: the game's own stand-in for a platform review dialog.
GameObject& buildReviewRequest(Scene& s, GameManager& gm) {
  // Order 46 puts the request above the pages at 34 and below the merge notice at 47.
  GameObject& panel = UiBuild::canvas(s.createObject("ReviewCanvas"), 46);
  UiBuild::fill(panel, "Shade", T::shade);
  GameObject& card = UiBuild::panel(panel, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 1000}}, T::card, "card");
  UiBuild::icon(card, "Stars", {{0.5f, 1}, {0, -150}, {160, 160}}, "star");
  localized(card, "Title", {{0.5f, 1}, {0, -300}, {820, 120}}, "review.title", T::heading);
  localized(card, "Body", {{0.5f, 1}, {0, -450}, {800, 180}}, "review.body", T::body, T::soft);
  GameManager* g = &gm;
  GameObject* panelPtr = &panel;
  // Captures the card by reference, which is fine only because the helper is used during this
  // call; the actions passed to it outlive the call and so hold pointers by value. Buttons are 130
  // high and placed 150 apart, at 390, 240 and 90 from the card's bottom.
  auto answer = [&card](const char* name, float y, const char* key, const Color& color, std::function<void()> act) {
    Button& b = UiBuild::button(card, name, {{0.5f, 0}, {0, y}, {620, 130}}, " ", color, std::move(act));
    if (Text* c = UiBuild::caption(b)) UiBuild::localize(*c, key);
  };
  answer("RateNow", 390, "review.rate", T::accent, [g, panelPtr] {
    // Each of the three answers tells the manager first and then closes the panel, so the request
    // goes away whichever is chosen.
    g->RateUs();
    panelPtr->setActive(false);
  });
  answer("Later", 240, "review.later", T::calm, [g, panelPtr] {
    g->RateUsLaterClick();
    panelPtr->setActive(false);
  });
  answer("Never", 90, "review.never", T::ink, [g, panelPtr] {
    g->NeverRate();
    panelPtr->setActive(false);
  });
  panel.setActive(false);
  return panel;
}

// Its one button only closes the notice. Unlike a page's Back it does not touch the menu, so
// whatever was open underneath stays as it was.
GameObject& buildMergeNotice(Scene& s) {
  GameObject& popup = UiBuild::canvas(s.createObject("MergeCanvas"), 47);
  UiBuild::fill(popup, "Shade", T::shade);
  GameObject& card = UiBuild::panel(popup, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 560}}, T::card, "card");
  localized(card, "Body", {{0.5f, 1}, {0, -190}, {760, 240}}, "games.synced", T::body);
  GameObject* popupPtr = &popup;
  Button& ok = UiBuild::button(card, "Ok", {{0.5f, 0}, {0, 110}, {440, 130}}, " ", T::go,
                               [popupPtr] { popupPtr->setActive(false); });
  if (Text* c = UiBuild::caption(ok)) UiBuild::localize(*c, "common.ok");
  popup.setActive(false);
  return popup;
}

// A share control and its notice on each endless results screen.
void buildShare(Scene& s, PlayerController& pc) {
  // Finds the screens by name among the scene's roots, so they must have been built before this
  // runs; a screen that is not there simply gets no share control. The campaign and event results
  // screens do not match and are passed over.
  for (const auto& root : s.roots()) {
    if (root->name() != "ResultsCanvas" && root->name() != "ResultsSkinCanvas") continue;
    Button& b = UiBuild::button(*root, "Share", {{1, 1}, {-110, -110}, {150, 150}}, "", T::calm, nullptr);
    UiBuild::icon(b.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {90, 90}}, "share");
    ShareButton& share = b.gameObject().addComponent<ShareButton>();
    // Both share controls take the same score label from the player controller, as it is set at
    // this moment; it has to be assigned before this build.
    share.scoreLabel = pc.ScoreText;
    Text& notice = UiBuild::label(*root, "ShareNotice", {{0.5f, 1}, {0, -250}, {1000, 120}}, "", T::small, T::text, kCenter);
    notice.gameObject().setActive(false);
    share.notice = notice;
  }
}

}  // namespace

// Runs after the menu canvas and the results screens exist, since it adds entries to the one and
// share controls to the others. The screens come first here because the managers created below are
// handed references to them.
void ServicesScreens::build(Scene& s, GameManager& gm, PlayerController& pc) {
  AchievementsScreen& achievements = buildAchievements(s, gm);
  LoginLogout* status = nullptr;
  LeaderboardScreen& leaderboard = buildLeaderboard(s, gm, status);
  GameObject& review = buildReviewRequest(s, gm);
  GameObject& merge = buildMergeNotice(s);
  buildShare(s, pc);

  GameObject& notifications = s.createObject("NotificationsAndroid");
  notifications.addComponent<NotificationsAndroid>();

  ReviewsManager& reviews = s.createObject("ReviewsManager").addComponent<ReviewsManager>();
  reviews.reviewPanel = review;

  // After the cloud save has signed in, so the first login finds its player.
  GooglePlayManager prototype;
  // The references are filled in on a plain object and passed to addComponent, so the component
  // starts with them instead of receiving them after it has been created.
  prototype.mergePopup = merge;
  if (status) prototype.loginLogout = *status;
  prototype.achievementsScreen = achievements;
  prototype.leaderboardScreen = leaderboard;
  s.createObject("GooglePlayManager").addComponent<GooglePlayManager>(prototype);

  GameManager* g = &gm;
  // Shared by both menu entries and copied into each action. It looks the canvas up at the time of
  // the press, so a menu that no longer exists is skipped.
  auto hideMenu = [g] {
    if (GameObject* menu = g->menuUICanvas.get()) menu->setActive(false);
  };
  // Down the right side with the wheel's entry, clear of the follow panel on the left: above and
  // below the wheel.
  menuEntry(gm, "AchievementsButton", {1, 1}, {-100, -658}, "trophy", "games.achievements", [hideMenu] {
    hideMenu();
    // The instance is read when the entry is pressed, not captured now, so the action uses
    // whichever manager is current then.
    if (GooglePlayManager* m = GooglePlayManager::Instance.get()) m->ShowAchievements();
  });
  menuEntry(gm, "LeaderboardButton", {1, 1}, {-100, -1100}, "podium", "games.leaderboard", [hideMenu] {
    hideMenu();
    if (GooglePlayManager* m = GooglePlayManager::Instance.get()) m->ShowLeaderboards();
  });
}

}  // namespace marevo
