// The front end in the real game scene: the game starts on the loading screen, a first start
// shows only the terms panel, the menu leads to the options and back, and every text of every
// screen is in the string tables and fits its box in all seven languages.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/BuildInfo.h"
#include "app/GameContent.h"
#include "app/SceneAssembly.h"
#include "frontend/LocalizedDropdown.h"
#include "frontend/LocalizedText.h"
#include "frontend/SceneLoader.h"
#include "frontend/SoundManager.h"
#include "frontend/StringTable.h"
#include "persistence/CloudVariables.h"
#include "persistence/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloudsave/CloudSaveService.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/ui/FontCache.h"
#include "platform/sdl/ui/TextLayout.h"
#include "platform/services/Localization.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "run/event/HalloweenRequiredLocalization.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace marevo::test {
namespace {

// Drives the real front end through its loading and game scenes, one test at a time. The content
// is loaded once for the suite, while the cloud record, the string tables and the scenes are set
// up anew for each test. A test first writes any preferences it needs, then loads scene 0 and
// steps frames until the scene with build index 1 is active. From there it clicks paths or presses
// keys and reads back panels, preferences and labels.
class FrontEndTest : public EngineFixture {
 protected:
  // Shared by the whole suite. `Strings` is given a pointer into it, so it has to outlive each
  // test; `TearDown` clears that pointer before the suite's teardown frees the content.
  static inline std::unique_ptr<GameContent> content;
  CloudSaveService cloud;

  static void SetUpTestSuite() { content = GameContent::load(dataDirectory()); }
  static void TearDownTestSuite() { content.reset(); }

  void SetUp() override {
    CloudVariables::registerAll(cloud);
    Strings::use(&content->strings);
    SceneAssembly::registerScenes(engine, *content, false);
  }
  // The language and the string table are static state, so a test that changes them would
  // otherwise hand them on to the next one.
  void TearDown() override {
    Localization::setLanguageIndex(-1);
    Strings::use(nullptr);
  }

  // Returns void because the `ASSERT` macros need it. One frame is enough to make the loading
  // screen active; the switch to the game scene takes a varying number, so it is polled with a
  // limit.
  void startGame() {
    engine.scenes().loadScene(0);
    frames(1);
    ASSERT_EQ(engine.activeScene().name(), "Loading");
    ASSERT_TRUE(backend.runUntil([this] { return engine.activeScene().buildIndex() == 1; }, 300));
    frames(2);
  }
  // An object that is not found counts as hidden, just like one that is inactive itself or sits
  // under an inactive parent.
  bool shown(std::string_view path) {
    GameObject* g = engine.find(path);
    return g && g->activeInHierarchy();
  }

  // On every screen of the game scene and of the kept objects (advertisements, say).
  template <class T>
  std::vector<T*> everyOnScreens() {
    // Hidden screens have to be included: on a first start only the terms panel is up, yet the
    // text test expects more than 40 labels from here.
    std::vector<T*> all;
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()})
      for (const auto& root : scene->roots())
        for (T* t : root->getComponentsInChildren<T>(true)) all.push_back(t);
    return all;
  }
};

TEST_F(FrontEndTest, AFirstStartShowsOnlyTheTermsPanelUntilAccepted) {
  startGame();
  EXPECT_TRUE(shown("TermsCanvas"));
  for (const char* other :
       {"MenuCanvas", "GameCanvas", "OptionsCanvas", "PauseCanvas", "QuitCanvas", "BasicTutorialCanvas"})
    EXPECT_FALSE(shown(other)) << other;
  // Looks at each panel's own flag, so a panel left switched on is caught even if the canvas above
  // it is inactive.
  for (const auto& panel : engine.find("TutorialCanvas")->children())
    EXPECT_FALSE(panel->activeSelf()) << panel->name();
  EXPECT_TRUE(PrefKeys::graphicsQuality.exists());
  // The fallback of -1 differs from both expected values, so a preference that was never written
  // cannot pass for a stored 0 or 1.
  EXPECT_EQ(PrefKeys::vibration.get(-1), 0);
  EXPECT_EQ(PrefKeys::notifications.get(-1), 1);
  EXPECT_FALSE(PrefKeys::termsNConditions2.exists());

  // Accepting takes both agreements.
  UiSystem& ui = engine.ui();
  // A refused click returns false, which is how the test sees that Accept is closed while an
  // agreement is missing.
  EXPECT_FALSE(ui.clickPath("TermsCanvas/Card/Accept"));
  ASSERT_TRUE(ui.clickPath("TermsCanvas/Card/TermsOfService/Toggle"));
  EXPECT_FALSE(ui.clickPath("TermsCanvas/Card/Accept"));
  ASSERT_TRUE(ui.clickPath("TermsCanvas/Card/Privacy/Toggle"));
  ASSERT_TRUE(ui.clickPath("TermsCanvas/Card/TermsOfService/Toggle"));  // changed their mind
  EXPECT_FALSE(ui.clickPath("TermsCanvas/Card/Accept"));
  // The refused clicks must leave no trace: the key appears only after the Accept that went
  // through.
  EXPECT_FALSE(PrefKeys::termsNConditions2.exists());
  ASSERT_TRUE(ui.clickPath("TermsCanvas/Card/TermsOfService/Toggle"));
  ASSERT_TRUE(ui.clickPath("TermsCanvas/Card/Accept"));
  frames(1);
  EXPECT_FALSE(shown("TermsCanvas"));
  EXPECT_TRUE(shown("MenuCanvas"));
  EXPECT_TRUE(PrefKeys::termsNConditions2.exists());
}

// Checks inside the render callback, so a menu shown for a single frame counts too. `startGame`
// would not do here, as it looks only after its frames have passed.
TEST_F(FrontEndTest, NoFrameOfTheMenuIsDrawnBeforeTheTermsAreAccepted) {
  // What each drawn picture of the game scene holds.
  int drawn = 0, withMenu = 0;
  engine.setRenderCallback([&] {
    if (engine.activeScene().buildIndex() != 1) return;
    ++drawn;
    if (shown("MenuCanvas")) ++withMenu;
  });
  engine.scenes().loadScene(0);
  // Waiting for five drawn pictures keeps the zero below from passing merely because nothing was
  // drawn.
  ASSERT_TRUE(backend.runUntil([&] { return drawn >= 5; }, 300));
  EXPECT_EQ(withMenu, 0);
  EXPECT_TRUE(shown("TermsCanvas"));
}

TEST_F(FrontEndTest, TheLoadingBarMovesWhileTheGameSceneIsBuilt) {
  engine.scenes().loadScene(0);
  frames(1);
  SceneLoader* loader = engine.activeScene().findObjectOfType<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  std::set<int> percents;
  ASSERT_TRUE(backend.runUntil(
      [&] {
        // This check has to come before the read: `loader` belongs to the loading scene and must
        // not be touched once the game scene has replaced it.
        if (engine.activeScene().buildIndex() == 1) return true;
        percents.insert(loader->textProgress);
        return false;
      },
      300));
  std::set<int> between;
  // Only steps strictly between 0 and 90 count. Readings of 0, 20, 45, 70 and 95 leave three and
  // pass; 0, 0 and 95 leave none.
  for (int p : percents)
    if (p > 0 && p < 90) between.insert(p);
  EXPECT_GE(between.size(), 3u) << "the bar stands still, then jumps";
}

TEST_F(FrontEndTest, TheOptionsOpenFromTheMenuAndTheBackKeyReturns) {
  // Set before the start, so that the game opens on the menu instead of the terms panel.
  PrefKeys::termsNConditions2.set(1);
  pastTheOnboarding();
  startGame();
  ASSERT_TRUE(shown("MenuCanvas"));
  ASSERT_TRUE(engine.ui().clickPath("MenuCanvas/OptionsButton"));
  ASSERT_TRUE(SoundManager::soundManager);
  // Buttons and switches share one audio source, so its current clip tells which sound was asked
  // for last; the vibration switch below changes it to the toggle sound.
  EXPECT_EQ(SoundManager::soundManager->audioSource->clip(), SoundManager::soundManager->buttonClick);
  frames(1);
  EXPECT_TRUE(shown("OptionsCanvas"));
  EXPECT_FALSE(shown("MenuCanvas"));
  EXPECT_TRUE(
      engine.ui().resolvePath("OptionsCanvas/Card/NotificationsRow/Notifications")->getComponent<Toggle>()->isOn());
  EXPECT_FALSE(engine.ui().resolvePath("OptionsCanvas/Card/VibrationRow/Vibration")->getComponent<Toggle>()->isOn());
  ASSERT_TRUE(engine.ui().clickPath("OptionsCanvas/Card/VibrationRow/Vibration"));
  EXPECT_EQ(PrefKeys::vibration.get(), 1);
  EXPECT_EQ(SoundManager::soundManager->audioSource->clip(), SoundManager::soundManager->toggle);

  // The language choice relabels the screen at once.
  Text* title = engine.find("OptionsCanvas/Title")->getComponent<Text>();
  ASSERT_TRUE(engine.ui().clickPath("OptionsCanvas/Card/LanguageRow/Language"));
  // Items count from 0, so "Item 1" is language index 1, whose title for this screen is "Opções".
  ASSERT_TRUE(engine.ui().clickPath("OptionsCanvas/Card/LanguageRow/Language/List/Item 1"));
  frames(1);
  EXPECT_EQ(Localization::currentLanguageIndex(), 1);
  EXPECT_EQ(title->text(), "Opções");

  // The same key gives three results, depending on the screen in front: options to menu, menu to
  // the quit question, and the question closed again.
  backend.pressKey(KeyCode::Escape);
  EXPECT_FALSE(shown("OptionsCanvas"));
  EXPECT_TRUE(shown("MenuCanvas"));
  backend.pressKey(KeyCode::Escape);
  EXPECT_TRUE(shown("QuitCanvas")) << "the back key on the menu asks before leaving";
  backend.pressKey(KeyCode::Escape);
  EXPECT_FALSE(shown("QuitCanvas"));
}

TEST_F(FrontEndTest, EveryTextIsInTheTablesAndFitsItsBoxInEveryLanguage) {
  startGame();
  FontCache fonts;
  // Fitting is measured with real glyphs, so without the font there is nothing to measure and the
  // test is skipped.
  if (!fonts.atlas(40, FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Collected once, before the language loop: the same label objects are relabelled for each
  // language.
  const auto labels = everyOnScreens<LocalizedText>();
  ASSERT_GT(labels.size(), 40u);
  const auto dropdowns = everyOnScreens<Dropdown>();
  ASSERT_EQ(dropdowns.size(), 2u);
  auto fits = [&fonts](const std::string& text, const Text& label, Vec2 box) -> ::testing::AssertionResult {
    // The face the interface draws it in (bold from 64 pixels), shrunk as the renderer shrinks it.
    const FontStyle style = label.fontSize() >= 64 ? FontStyle::Bold : FontStyle::Regular;
    // Picks the size first and then tests it, so a long translation may shrink; it fails only if
    // it still overflows at the size chosen.
    const int size = TextLayout::fittingSize([&fonts, style](int px) { return fonts.atlas(px, style); }, text, box,
                                             label.fontSize());
    GlyphAtlas* atlas = fonts.atlas(size, style);
    if (!TextLayout::fits(*atlas, text, box))
      return ::testing::AssertionFailure() << "\"" << text << "\" does not fit " << box.x << " x " << box.y
                                           << " even at " << size << " of " << label.fontSize() << " pixels";
    return ::testing::AssertionSuccess();
  };
  for (int language = 0; language < Localization::kLanguages; ++language) {
    Localization::setLanguageIndex(language);
    frames(1);
    for (LocalizedText* l : labels) {
      SCOPED_TRACE(l->gameObject().path() + " in language " + std::to_string(language));
      EXPECT_TRUE(content->strings.contains(l->key)) << l->key;
      // Refreshed by hand so that the check does not depend on a label of a hidden screen having
      // followed the language change.
      l->refresh();
      const Text* label = l->gameObject().getComponent<Text>();
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->text().empty());
      EXPECT_TRUE(fits(label->text(), *label, l->gameObject().getComponent<RectTransform>()->canvasRect().size));
    }
    // The event notes carry their own row of the table.
    for (auto* note : everyOnScreens<HalloweenRequiredLocalization>()) {
      SCOPED_TRACE(note->gameObject().path() + " in language " + std::to_string(language));
      const std::string& text = HalloweenRequiredLocalization::pick(note->strings, language);
      // One entry per language, so that `pick` has a text for each index of the loop.
      EXPECT_EQ(note->strings.size(), static_cast<size_t>(Localization::kLanguages));
      EXPECT_FALSE(text.empty());
      // A space is the sign of a real sentence, so each translation of a note needs at least two
      // words with a space between them.
      EXPECT_NE(text.find(' '), std::string::npos) << "a key, not a text: " << text;
      const Text* label = note->gameObject().getComponent<Text>();
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(fits(text, *label, note->gameObject().getComponent<RectTransform>()->canvasRect().size));
    }
    for (Dropdown* d : dropdowns) {
      // Only a drop-down with this component has options to translate; the other keeps the same
      // ones in each language.
      if (auto* localized = d->gameObject().getComponent<LocalizedDropdown>()) localized->refresh();
      const Text* caption = d->captionText();
      ASSERT_NE(caption, nullptr);
      // Each option is measured in the caption's box, since the caption shows whichever one is
      // chosen.
      for (const std::string& option : d->options()) {
        SCOPED_TRACE(d->gameObject().path() + ": " + option);
        EXPECT_TRUE(fits(option, *caption, caption->gameObject().getComponent<RectTransform>()->canvasRect().size));
      }
    }
  }
}

}  // namespace
}  // namespace marevo::test
