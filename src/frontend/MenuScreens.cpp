// Terms gate, main menu, HUD, pause menu and the steering panel.
#include "frontend/MenuScreens.h"

#include "frontend/CheckToggleValues.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/SetPauseSliders.h"
#include "frontend/ToggleSwapBackground.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/UtilsSingleton.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "run/GameManager.h"
#include "run/PlayTextAnimation.h"
#include "run/event/CheckIfEvent.h"
#include "run/Score.h"
#include "world/player/PlayerController.h"

namespace marevo {

namespace {

using T = UiTheme;
// Builds the canvases for the terms, menu, quit pop-up, HUD, pause menu and steering panel, and
// links their labels, bars and buttons to the objects that drive them. The main menu is the one
// canvas left active; the others start hidden and wait for a callback or the game manager. Button
// callbacks keep plain pointers to the manager and to canvases, so these must live as long as the
// buttons can be pressed. The HUD has to be built before the pause menu, which puts its pause
// button on it.
constexpr auto kCenter = TextAlignment::MiddleCenter;

// Builds the terms gate hidden and leaves its canvas with gm for showing. Accepting hides the gate
// first and then reports the consent to gm.
void buildTerms(Scene& s, GameManager& gm) {
  GameManager* g = &gm;
  GameObject& terms = UiBuild::canvas(s.createObject("TermsCanvas"), 70);
  UiBuild::fill(terms, "Shade", T::deep);
  UiBuild::text(terms, "Brand", {{0.5f, 1}, {0, -260}, {1000, 180}}, "menu.title", 150, T::accent);
  GameObject& card = UiBuild::panel(terms, "Card", {{0.5f, 0.5f}, {0, -80}, {940, 1040}}, T::card, "card");
  UiBuild::text(card, "Title", {{0.5f, 1}, {0, -120}, {860, 170}}, "menu.termsTitle", 60);
  UiBuild::text(card, "Body", {{0.5f, 1}, {0, -330}, {820, 230}}, "menu.termsBody", 44, T::soft);
  // Captured by value, since the callback runs long after this function has returned; the canvas
  // must still exist then.
  GameObject* termsPtr = &terms;
  Button& accept =
      UiBuild::textButton(card, "Accept", {{0.5f, 0}, {0, 140}, {620, 160}}, "menu.termsAccept", T::go, [g, termsPtr] {
        termsPtr->setActive(false);
        g->SetTermsOfServicePrivacy();
      });
  // Both agreements first: the accept button works only while both switches are on.
  accept.setInteractable(false);
  // Makes one agreement row and returns its switch. The row hangs from the card's top centre, so a
  // more negative y is lower: rows 140 high at -560 and -710 leave 10 units between them.
  auto agreement = [&card](const char* name, float y, const char* key) -> Toggle& {
    GameObject& row = card.createChild(name);
    RectTransform& rt = RectTransform::ensure(row);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setSize({840, 140});
    rt.setAnchoredPosition({0, y});
    Toggle& t = UiBuild::toggle(row, "Toggle", {{0, 0.5f}, {80, 0}, {140, 84}});
    // Consent has to come from the player, so the switch starts off.
    t.setIsOnWithoutNotify(false);
    UiBuild::localize(
        UiBuild::label(row, "Label", {{0, 0.5f}, {490, 0}, {640, 140}}, "", 40, T::text, TextAlignment::MiddleLeft),
        key);
    return t;
  };
  Toggle& service = agreement("TermsOfService", -560, "menu.termsAgree");
  Toggle& privacy = agreement("Privacy", -710, "menu.privacyAgree");
  Handle<Button> acceptHandle(accept);
  // Wires the pair both ways: each switch gets a gate holding itself as toggle and the other as
  // otherToggle, so a flip of either one updates the accept button, whichever is ticked first.
  for (auto [own, other] : {std::pair{&service, &privacy}, std::pair{&privacy, &service}}) {
    ToggleSwapBackground& gate = own->gameObject().addComponent<ToggleSwapBackground>();
    gate.toggle = *own;
    gate.otherToggle = *other;
    Handle<ToggleSwapBackground> gateHandle(gate);
    own->onValueChanged().addListener([gateHandle, acceptHandle](bool) {
      // Both are handles and tested here, because a change event may come after the gate or the
      // button is gone.
      if (gateHandle && acceptHandle) gateHandle->changeIacceptButton(*acceptHandle);
    });
  }
  terms.setActive(false);
  gm.privacyPolicyTermsOfService = terms;
}

// Makes a pill with an icon and a number. The number's label comes back through value, for the
// caller to link to whatever updates it; the box is returned so that the whole pill can be hidden,
// as the HUD does with its gems.
GameObject& counter(GameObject& parent, const char* name, const UiPlace& place, const char* sprite, Text*& value) {
  GameObject& box = UiBuild::panel(parent, name, place, T::ink, "pill");
  UiBuild::icon(box, "Icon", {{0, 0.5f}, {55, 0}, {76, 76}}, sprite);
  // The width and the shift of 35 keep the number clear of the icon at any pill width: the icon
  // ends 93 units from the left edge, the label starts at 100 and stops 30 short of the right
  // edge. In a 350 pill the label is 220 wide.
  value = &UiBuild::label(box, "Value", {{0.5f, 0.5f}, {35, 0}, {place.size.x - 130, place.size.y}}, "0", 54, T::text,
                          kCenter);
  return box;
}

// Builds the main menu and, on a higher canvas of its own, the quit pop-up. The counters and the
// best score are only created here with a 0; their labels are handed to UtilsSingleton.
void buildMenu(Scene& s, GameManager& gm) {
  GameManager* g = &gm;
  GameObject& menu = UiBuild::canvas(s.createObject("MenuCanvas"), 10);
  Text* coinsValue = nullptr;
  Text* gemsValue = nullptr;
  counter(menu, "Coins", {{0, 1}, {215, -95}, {350, 110}}, "coin", coinsValue);
  counter(menu, "Gems", {{1, 1}, {-215, -95}, {350, 110}}, "gem", gemsValue);
  UiBuild::text(menu, "Title", {{0.5f, 1}, {0, -370}, {1040, 210}}, "menu.title", 170, T::text);
  GameObject& tagline = UiBuild::panel(menu, "Tagline", {{0.5f, 1}, {0, -525}, {900, 80}}, T::ink, "pill");
  UiBuild::text(tagline, "Text", {{0.5f, 0.5f}, {0, 0}, {860, 80}}, "menu.tagline", T::small, T::text);

  GameObject& best = UiBuild::panel(menu, "Best", {{0.5f, 1}, {0, -680}, {520, 190}}, T::ink, "card");
  UiBuild::text(best, "BestScoreLabel", {{0.5f, 1}, {0, -45}, {520, 60}}, "common.bestScore", 40, T::soft);
  Text& bestScore = UiBuild::label(best, "BestScore", {{0.5f, 0}, {0, 60}, {520, 100}}, "0", 88, T::accent, kCenter);
  // The singleton may not exist yet; the menu is then still built, but its labels are not
  // registered here.
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) {
    utils->coinsText = *coinsValue;
    utils->gemsText = *gemsValue;
    utils->menuBestScore = bestScore;
  }
  Button& play = UiBuild::textButton(menu, "Play", {{0.5f, 0}, {0, 500}, {640, 210}}, "common.play", T::accent,
                                     [g] { g->loadGame(); });
  if (Text* c = UiBuild::caption(play)) c->setFontSize(96);

  // Back key on the menu: the quit pop-up.
  GameObject& quit = UiBuild::canvas(s.createObject("QuitCanvas"), 45);
  UiBuild::fill(quit, "Shade", T::shade);
  GameObject& card = UiBuild::panel(quit, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 520}}, T::card, "card");
  UiBuild::text(card, "Title", {{0.5f, 1}, {0, -120}, {780, 140}}, "menu.quitTitle", T::heading);
  GameObject* quitPtr = &quit;
  UiBuild::textButton(card, "Leave", {{0.5f, 0}, {-200, 130}, {340, 140}}, "menu.quitYes", T::danger,
                      [g] { g->QuitGame(); });
  // Staying just hides the pop-up, so the menu beneath is left as it was.
  UiBuild::textButton(card, "Stay", {{0.5f, 0}, {200, 130}, {340, 140}}, "menu.quitNo", T::go,
                      [quitPtr] { quitPtr->setActive(false); });
  quit.setActive(false);
  // The pop-up gets no back-key listener of its own, so the menu's listener stays in charge and a
  // second press closes what the first one opened.
  menu.addComponent<GoBackAndroid>().quitPopup = quit;

  // Both fields refer to the same canvas, so switching either one off hides the whole menu.
  gm.menuUICanvas = menu;
  gm.parentCanvas = menu;
}

// Builds the display seen during a run and shares it out: the score, coin and gem labels go to pc,
// the stage progress to a Score component, and the canvas, banner and swim label to gm.
void buildHud(Scene& s, GameManager& gm, PlayerController& pc) {
  GameObject& hud = UiBuild::canvas(s.createObject("GameCanvas"), 20);
  Text& score = UiBuild::label(hud, "Score", {{0.5f, 1}, {0, -150}, {430, 160}}, "0", 120, T::text, kCenter);
  pc.ScoreText = score;
  Text* coins = nullptr;
  Text* gems = nullptr;
  counter(hud, "Coins", {{0, 1}, {190, -90}, {300, 96}}, "coin", coins);
  pc.CoinText = *coins;
  // Two fields of the controller share one label, so text written through either appears in the
  // same pill and replaces the other's.
  pc.coinsGatheredText = pc.CoinText;
  GameObject& gemBox = counter(hud, "Gems", {{0, 1}, {190, -200}, {300, 96}}, "gem", gems);
  pc.GemText = *gems;
  // Hides the pill as a whole; pc.GemText still refers to the label inside it.
  gemBox.setActive(false);

  GameObject& scoreObject = hud.createChild("ScoreIndicators");
  // Stretched over the HUD so that its children's anchors still mean the HUD's edges: {0.5f, 1}
  // stays the top centre.
  RectTransform::ensure(scoreObject).stretch();
  Score& sc = scoreObject.addComponent<Score>();
  sc.gM = gm;
  sc.ScoreText = score;
  sc.slider = UiBuild::bar(scoreObject, "StageBar", {{0.5f, 1}, {0, -270}, {640, 26}}, T::ink, T::accent);
  // The bar is full at 100, so progress has to be given on that scale and not as a fraction.
  sc.slider->setMaxValue(100);
  // The stage numbers flank the bar: it reaches 320 units either side of the centre, and a 90-wide
  // label at 375 begins at 330, leaving a gap of 10.
  sc.leftStage =
      UiBuild::label(scoreObject, "LeftStage", {{0.5f, 1}, {-375, -270}, {90, 70}}, "1", 40, T::text, kCenter);
  sc.rightStage =
      UiBuild::label(scoreObject, "RightStage", {{0.5f, 1}, {375, -270}, {90, 70}}, "2", 40, T::text, kCenter);
  // Has the stage bar's width and, below, its top value of 100, so the best score and the current
  // progress can be compared by eye. The clear track leaves just the pale fill visible.
  Slider& best =
      UiBuild::bar(scoreObject, "BestMarker", {{0.5f, 1}, {0, -305}, {640, 10}}, Color::clear(), Color(1, 1, 1, 0.35f));
  best.setMaxValue(100);
  sc.highScoreSlider = best;
  sc.highScore = UiBuild::label(scoreObject, "BestLabel", {{0.5f, 1}, {0, -340}, {300, 50}}, "", 34, T::text, kCenter);
  Text& newBest =
      UiBuild::text(scoreObject, "NewBest", {{0.5f, 1}, {0, -420}, {900, 90}}, "hud.newBest", 64, T::accent);
  // Hides the label's object, not just its text; Score gets the label to announce a new best.
  newBest.gameObject().setActive(false);
  sc.newHighScore = newBest;
  sc.stage5Loop = scoreObject.createChild("Stage5Loop");
  // Both fields name the same object, so deactivating either takes the bars, stage numbers and
  // best-score labels away together.
  gm.score = scoreObject;
  gm.scoreIndicators = scoreObject;

  // The banner's text names the run's stage; it is read back, so it keeps the game's own wording.
  Text& banner = UiBuild::label(hud, "Stages", {{0.5f, 0.5f}, {0, 300}, {900, 150}}, "Stage 1", 96, T::text, kCenter);
  banner.gameObject().addComponent<PlayTextAnimation>();
  gm.stages = banner;
  Text& swim = UiBuild::text(hud, "PlayLabel", {{0.5f, 0.5f}, {0, 120}, {900, 120}}, "hud.swim", 90);
  swim.gameObject().addComponent<PlayTextAnimation>();
  gm.Play = swim;

  hud.setActive(false);
  gm.gameUICanvas = hud;
}

// Builds the pause card, hands its sliders and switches back through controls, and adds the pause
// button to the HUD. The pointers in controls are plain ones, usable only while this canvas
// exists.
void buildPause(Scene& s, GameManager& gm, PauseControls& controls) {
  GameManager* g = &gm;
  GameObject& pauseMenu = UiBuild::canvas(s.createObject("PauseCanvas"), 25);
  UiBuild::fill(pauseMenu, "Shade", T::shade);
  GameObject& card = UiBuild::panel(pauseMenu, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 1400}}, T::card, "card");
  UiBuild::text(card, "Title", {{0.5f, 1}, {0, -110}, {800, 140}}, "hud.paused", T::title);
  // Lays out a captioned row and returns it, so the caller can put a slider or switch at its right
  // end. Rows are 120 high and placed 130 apart, from -270 down to -660, which leaves 10 units
  // between them.
  auto row = [&card](const char* name, float y, const char* key) {
    GameObject& r = card.createChild(name);
    RectTransform& rt = RectTransform::ensure(r);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setSize({800, 120});
    rt.setAnchoredPosition({0, y});
    UiBuild::localize(
        UiBuild::label(r, "Label", {{0, 0.5f}, {190, 0}, {380, 120}}, "", 40, T::soft, TextAlignment::MiddleLeft), key);
    return &r;
  };
  GameObject* music = row("MusicRow", -270, "options.music");
  // Measured from the right edge, the slider covers 10 to 370 of the 800-wide row, so it starts
  // 430 from the left, clear of the caption that ends at 380.
  controls.music = &UiBuild::slider(*music, "MusicSlider", {{1, 0.5f}, {-190, 0}, {360, 30}}, T::accent);
  GameObject* sounds = row("SoundsRow", -400, "options.sounds");
  controls.sounds = &UiBuild::slider(*sounds, "SFXSlider", {{1, 0.5f}, {-190, 0}, {360, 30}}, T::accent);
  // Set silently, so that building the menu does not count as the player moving a slider.
  controls.music->setValueWithoutNotify(1);
  controls.sounds->setValueWithoutNotify(1);
  GameObject* vibration = row("VibrationRow", -530, "options.vibration");
  controls.vibration = &UiBuild::toggle(*vibration, "Vibration", {{1, 0.5f}, {-90, 0}, {160, 84}});
  // notification keeps its default of false here, which makes this switch show the stored
  // vibration value.
  controls.vibration->gameObject().addComponent<CheckToggleValues>().toggle = *controls.vibration;
  GameObject* notifications = row("NotificationsRow", -660, "options.notifications");
  controls.notifications = &UiBuild::toggle(*notifications, "Notifications", {{1, 0.5f}, {-90, 0}, {160, 84}});
  CheckToggleValues& notificationsShown = controls.notifications->gameObject().addComponent<CheckToggleValues>();
  notificationsShown.toggle = *controls.notifications;
  // Without this flag the switch would show the vibration setting instead.
  notificationsShown.notification = true;
  pauseMenu.addComponent<SetPauseSliders>();

  GameObject* pauseMenuPtr = &pauseMenu;
  Button& resume =
      UiBuild::textButton(card, "Resume", {{0.5f, 0}, {0, 330}, {620, 160}}, "hud.resume", T::go, [g, pauseMenuPtr] {
        pauseMenuPtr->setActive(false);
        g->continueTime();
      });
  UiBuild::textButton(card, "Menu", {{0.5f, 0}, {0, 140}, {620, 150}}, "hud.mainMenu", T::calm, [g, pauseMenuPtr] {
    pauseMenuPtr->setActive(false);
    g->mainMenu(false);
  });
  // Start the run again from its beginning: the same map in an event run, otherwise the same kind
  // of run (back to the menu state first, as the results' play-again does).
  Button& restart = UiBuild::textButton(card, "Restart", {{0.5f, 0}, {0, 520}, {620, 150}}, "hud.restart", T::calm,
                                        [g, pauseMenuPtr] {
                                          pauseMenuPtr->setActive(false);
                                          // Two methods whose names differ only in case, and their
                                          // order matters: the first goes back to the menu state,
                                          // the second starts the new run from there.
                                          g->restartGame();
                                          g->RestartGame();
                                        });
  // Placed exactly over the ordinary restart button, so the two must not be shown together.
  Button& restartMap = UiBuild::textButton(card, "RestartMap", {{0.5f, 0}, {0, 520}, {620, 150}}, "hud.restartMap",
                                           T::calm, [g, pauseMenuPtr] {
                                             pauseMenuPtr->setActive(false);
                                             g->restartGame();
                                             g->RestartGameHalloween();
                                           });
  // Gets both restart buttons, so that the one fitting the kind of run can be offered.
  CheckIfEvent& which = pauseMenu.addComponent<CheckIfEvent>();
  which.halloweenRestart = restartMap.gameObject();
  which.normalRestart = restart.gameObject();
  // The back key clicks resume, so closing the menu this way also sets time going again.
  pauseMenu.addComponent<GoBackAndroid>().backMenuButton = resume;
  pauseMenu.setActive(false);

  // Dereferenced without a check: gm.gameUICanvas must already hold the HUD.
  GameObject& hud = *gm.gameUICanvas;
  // Time stops before the menu appears; resuming goes the other way round, hiding the menu and
  // then continuing time.
  Button& pause = UiBuild::button(hud, "Pause", {{1, 1}, {-110, -100}, {130, 130}}, "", T::ink, [g, pauseMenuPtr] {
    g->pauseTime();
    pauseMenuPtr->setActive(true);
  });
  UiBuild::icon(pause.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, "pause");
  gm.pauseButton = pause;
  // In a run the back key pauses, as the button does (only while the button itself can be used).
  hud.addComponent<GoBackAndroid>().backMenuButton = pause;
}

// Builds the steering panel hidden and gives it to gm. Its button, unlike resume or accept, does
// not hide the canvas itself; it only calls BasicTutorialDone(), so closing the panel is left to
// the manager.
void buildSteeringPanel(Scene& s, GameManager& gm) {
  GameManager* g = &gm;
  // The first-run steering panel: the run waits until the player has seen it.
  GameObject& hint = UiBuild::canvas(s.createObject("BasicTutorialCanvas"), 50);
  UiBuild::fill(hint, "Shade", T::shade);
  GameObject& card = UiBuild::panel(hint, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 820}}, T::card, "card");
  UiBuild::text(card, "Hint", {{0.5f, 1}, {0, -190}, {800, 260}}, "tutorials.steer", 66);
  UiBuild::icon(card, "Hand", {{0.5f, 0.5f}, {0, -20}, {150, 150}}, "play");
  UiBuild::textButton(card, "GotIt", {{0.5f, 0}, {0, 130}, {560, 150}}, "tutorials.gotIt", T::go,
                      [g] { g->BasicTutorialDone(); });
  hint.setActive(false);
  gm.basicTutorial = hint;
}

}  // namespace

// buildPause fills in pause, so its two sliders and two switches can be used once this returns.
void MenuScreens::build(Scene& s, GameManager& gm, PlayerController& pc, PauseControls& pause) {
  buildTerms(s, gm);
  buildMenu(s, gm);
  buildHud(s, gm, pc);
  buildPause(s, gm, pause);
  buildSteeringPanel(s, gm);
}

}  // namespace marevo
