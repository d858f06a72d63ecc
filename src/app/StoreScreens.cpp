// Layout and wiring of the skins store and the store front.
#include "app/StoreScreens.h"

#include <spdlog/spdlog.h>

#include <string>

#include "app/GameContent.h"
#include "frontend/GoBackAndroid.h"
#include "frontend/StringTable.h"
#include "frontend/UiBuild.h"
#include "frontend/UiTheme.h"
#include "persistence/CloudVariables.h"
#include "persistence/UtilsSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/event/HalloweenRequiredLocalization.h"
#include "services/AdsManager.h"
#include "services/RewardedAd.h"
#include "store/AreYouSurePurchase.h"
#include "store/ButtonSkinColorsChanger.h"
#include "store/CheckIfHasSkin.h"
#include "store/DisableBuyDependingOnState.h"
#include "store/FishButton.h"
#include "store/HalloweenSkins.h"
#include "store/PowerUpStock.h"
#include "store/RefreshSkins.h"
#include "store/RefreshValuesCoinsAndGems.h"
#include "store/RotatePlayerSkins.h"
#include "store/SetSkins.h"
#include "store/SetUpStoreTabs.h"
#include "store/StoreCanvas.h"
#include "world/art/MeshBuilder.h"
#include "world/art/PropMeshes.h"
#include "world/hazards/CheckTurtle.h"
#include "world/player/SwipeMechanic.h"
#include "world/spawner/ObstacleSpawner.h"

namespace marevo {

namespace {

using T = UiTheme;
// These aliases name the theme colours by their use here. Changing one reaches all its uses:
// kGreen, for instance, colours the Buy, Yes and OK buttons alike.
const Color kInk = T::ink;
const Color kDeep{0.03f, 0.13f, 0.24f, 1.0f};  // the store page's water, opaque so the page can scroll under the header
const Color kCard = T::card;
const Color kAccent = T::accent;
const Color kGreen = T::go;
const Color kBlue = T::calm;
const Color kWhite = T::text;
const Color kSoft = T::soft;

// Rarity tab colours, common to event.
const Color kRarityColors[] = {{0.55f, 0.62f, 0.68f}, {0.22f, 0.70f, 0.36f}, {0.18f, 0.50f, 0.92f},
                               {0.62f, 0.30f, 0.86f}, {0.95f, 0.66f, 0.12f}, {0.90f, 0.40f, 0.10f}};
// Indexed together with kRarityColors and with the ops, names and slots arrays in
// buildSkinsScreen(). All five must keep the same order and hold six entries, as the loop there
// runs over six.
const char* const kRarityKeys[] = {"skins.common", "skins.uncommon",  "skins.rare",
                                   "skins.epic",   "skins.legendary", "skins.eventSkin"};

void hide(GameObject& g) { g.setActive(false); }

Text& localLabel(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key, int size,
                 const Color& color, TextAlignment align = TextAlignment::MiddleCenter) {
  return UiBuild::localize(UiBuild::label(parent, name, place, "", size, color, align), key);
}

// A one-space caption is passed because the Text is then fetched back through caption() and
// localized. Buttons in this file that add a label of their own pass an empty string instead.
Button& localButton(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& key,
                    const Color& color, std::function<void()> onClick) {
  Button& b = UiBuild::button(parent, name, place, " ", color, std::move(onClick));
  if (Text* t = UiBuild::caption(b)) UiBuild::localize(*t, key);
  return b;
}

// A currency box: icon and value label.
Text& counter(GameObject& parent, const std::string& name, const UiPlace& place, const std::string& icon) {
  // The value label is 90 narrower than the box and shifted 26 to the right to leave room for the
  // icon: a 300 wide box gets a 210 wide label. Only the label is returned, and build() reaches
  // the box as its parent, so the label must stay a direct child.
  GameObject& box = UiBuild::panel(parent, name, place, kInk, "pill");
  UiBuild::icon(box, "Icon", {{0, 0.5f}, {46, 0}, {62, 62}}, icon);
  return UiBuild::label(box, "Value", {{0.5f, 0.5f}, {26, 0}, {place.size.x - 90, place.size.y}}, "0", 46, kWhite,
                        TextAlignment::MiddleCenter);
}

// A popup on its own canvas: shade, card, title, body text and an OK button that closes it. The
// coins and gems popups also offer an advertisement for some of what was missing, with the
// day's allowance under it.
struct Offer {
  const char* bodyKey;
  // True offers coins and false offers gems. It selects both the reward flag on the advertisement
  // and the allowance that is shown.
  bool coins;
};
// With no offer the card is 720 high with the body text near its middle. With one it grows to
// 1040, and the texts hang from the top edge to make room for the advertisement button and the
// allowance. The popup is returned hidden, for the caller to pass on.
GameObject& notEnoughPopup(Scene& s, const std::string& name, const std::string& titleKey, const std::string& icon,
                           const Offer* offer = nullptr) {
  GameObject& root = UiBuild::canvas(s.createObject(name), 45);
  UiBuild::fill(root, "Shade", Color(0.01f, 0.04f, 0.09f, 0.78f));
  const float height = offer ? 1040 : 720;
  GameObject& card = UiBuild::panel(root, "Card", {{0.5f, 0.5f}, {0, 0}, {860, height}}, kCard, "card");
  UiBuild::icon(card, "Icon", {{0.5f, 1}, {0, -130}, {150, 150}}, icon);
  localLabel(card, "Title", {{0.5f, 1}, {0, -280}, {780, 100}}, titleKey, 64, kWhite);
  if (offer) {
    localLabel(card, "Body", {{0.5f, 1}, {0, -410}, {740, 130}}, "skins.notEnoughBody", 40, kSoft);
    localLabel(card, "Offer", {{0.5f, 1}, {0, -545}, {740, 110}}, offer->bodyKey, 42, kWhite);
    Button& watch = localButton(card, "WatchAd", {{0.5f, 0}, {0, 350}, {600, 140}}, "revive.watch", T::advert, nullptr);
    UiBuild::icon(watch.gameObject(), "AdIcon", {{1, 0.5f}, {-56, 0}, {60, 60}}, "play");
    // Both offers use the same placement id and differ only in the flag. The conditional below
    // selects the member itself, so the assignment sets addCoins or addGems and leaves the other
    // as it was constructed.
    RewardedAd& ad = watch.gameObject().addComponent<RewardedAd>();
    ad.myPlacementId = std::string(AdPlacements::gemsOrCoinsRewards);
    (offer->coins ? ad.addCoins : ad.addGems) = true;
    AdsManager& ads = AdsManager::Instance();
    const AdAllowance which = offer->coins ? AdAllowance::Coins : AdAllowance::Gems;
    // The label has to be in slot 0 before writeAllowanceLabels() runs, so that the call can find
    // it. The "5/5" is just the text it is created with.
    ads.allowanceLabels(which)[0] = UiBuild::label(card, "AdsLeft", {{0.5f, 0}, {0, 230}, {600, 60}}, "5/5", 38, kSoft,
                                                   TextAlignment::MiddleCenter);
    ads.writeAllowanceLabels(which);
  } else {
    localLabel(card, "Body", {{0.5f, 0.5f}, {0, -50}, {740, 160}}, "skins.notEnoughBody", 40, kSoft);
  }
  GameObject* rootPtr = &root;
  Button& ok = localButton(card, "Ok", {{0.5f, 0}, {0, 110}, {460, 130}}, "common.ok", kGreen,
                           [rootPtr] { rootPtr->setActive(false); });
  root.addComponent<GoBackAndroid>().backMenuButton = ok;
  hide(root);
  return root;
}

// ---------------------------------------------------------------- the skins stage

struct Stage {
  // Plain pointers to objects that the scene created. The store gets handles to the same two
  // objects, so a caller may drop this struct.
  GameObject* root = nullptr;
  GameObject* row = nullptr;
};

Stage buildStage(Scene& s, SetSkins& store, const GameContent& content) {
  Engine& engine = Engine::current();
  const ArtLibrary& art = content.art;
  Stage st;
  st.root = &s.createObject("SkinsStage");
  // The root is switched off before it has children, so the stage is assembled under an inactive
  // parent and stays hidden until other code activates it.
  st.root->setActive(false);
  // The stage faces back down the tunnel, where no section stands behind the fish.
  st.root->transform().setEulerAngles({0, 180, 0});
  // A low plinth under the fish in front, with a ring of light around it.
  MeshBuilder plinth;
  // The two tiers meet at y = -0.42 and the upper one ends at -0.36, the height the halo is placed
  // at. The ring's 0.66 also lies between the tiers' 0.62 and 0.72. Change one of these figures
  // and the others must follow.
  plinth.cone({0, -0.42f, 0}, {0, -0.36f, 0}, 0.62f, 28, MeshBuilder::rgb(0x1d4f73), true);
  plinth.cone({0, -0.52f, 0}, {0, -0.42f, 0}, 0.72f, 28, MeshBuilder::rgb(0x12344f), true);
  GameObject& base = s.createObject("Plinth", st.root);
  MeshRenderer& baseRenderer = base.addComponent<MeshRenderer>();
  baseRenderer.setMesh(plinth.build("skinsPlinth"));
  baseRenderer.setSharedMaterial(art.material("World"));
  GameObject& halo = s.createObject("Halo", st.root);
  halo.transform().setLocalPosition({0, -0.36f, 0});
  halo.transform().setLocalEulerAngles({90, 0, 0});
  MeshRenderer& haloRenderer = halo.addComponent<MeshRenderer>();
  haloRenderer.setMesh(PropMeshes::ring(0.66f, 0.025f, 40, 6, MeshBuilder::rgb(0x7fe8ff)).build("skinsHalo"));
  haloRenderer.setSharedMaterial(art.material("Glow"));

  st.row = &s.createObject("FishParent", st.root);
  // One ghost material is made before the loop and assigned to every entry, rather than one per
  // fish.
  auto ghost = Material::create("Transparent", "FishGhost");
  ghost->setColor(Color(0.62f, 0.84f, 1.0f, 0.5f));
  const auto& skins = content.catalogue.skins;
  // The loop stops at the shorter of the two lists: 30 models and 28 catalogue entries give fish 0
  // to 27. A missing template is skipped, so a position in store.fishes need not equal n. If fish
  // 2 has no template, the model named "3" is third in the list, at position 2. The object's name
  // keeps the catalogue index.
  for (int n = 0; n < art.fishCount() && n < static_cast<int>(skins.size()); ++n) {
    const GameObject* tpl = art.fish(n);
    if (!tpl) continue;
    const SkinEntry& skin = skins[static_cast<size_t>(n)];
    GameObject& model = engine.instantiateInto(*tpl, s);
    model.setName(std::to_string(n));
    model.setParent(st.row, false);
    FishButton& entry = model.addComponent<FishButton>();
    entry.takeEntry(skin);
    // The handle type needs a non-const object, hence the cast. The template belongs to the art
    // library and is the source of the clones, so it must not be altered through this handle.
    entry.fishTemplate = Handle<GameObject>(const_cast<GameObject*>(tpl));
    // A model without an animated renderer leaves skinnedMesh unset, so code that uses the handle
    // has to test it.
    if (Renderer* r = model.getComponentInChildren<AnimatedMeshRenderer>(true)) entry.skinnedMesh = *r;
    entry.normalShader = art.material("Fish");
    entry.transparentShader = ghost;
    model.addComponent<RotatePlayerSkins>();
    model.addComponent<CheckIfHasSkin>().fish = entry;
    store.fishes.emplace_back(model);
  }
  // The row, the stage and the list of fishes are all handed over before layOutRow(), which needs
  // them to place the models.
  store.fishParent = *st.row;
  store.stage = *st.root;
  store.layOutRow(0);
  return st;
}

// ---------------------------------------------------------------- the skins screen

void buildSkinsScreen(Scene& s, GameManager& gm, SetSkins& store, RefreshValuesCoinsAndGems& values) {
  // The click closures below keep these raw pointers as long as the canvas exists, so the manager
  // and the store must outlive the screen.
  GameManager* g = &gm;
  SetSkins* st = &store;
  GameObject& root = UiBuild::canvas(s.createObject("SkinsCanvas"), 30);
  root.addComponent<RefreshSkins>();
  SwipeMechanic& swipe = root.addComponent<SwipeMechanic>();
  // Swipes and the arrow buttons further down call the same two store methods, so both ways of
  // stepping through the fish behave alike. A change of stepping belongs in SetSkins, not here.
  swipe.rightSwipeClick = [st] { st->RightSwipeClick(); };
  swipe.leftSwipeClick = [st] { st->LeftSwipeClick(); };
  gm.SkinsUICanvas = root;

  // Header: back, title, the three counters.
  GameObject& header = UiBuild::panel(root, "Header", {{0.5f, 1}, {0, -150}, {1080, 300}}, kInk, "plain");
  // Leaving calls SetPlayerSkinReadyToPlay() before the canvases are swapped. Each canvas is
  // tested because its handle can be empty.
  Button& back = UiBuild::button(header, "Back", {{0, 1}, {110, -90}, {150, 120}}, "", kBlue, [g] {
    g->SetPlayerSkinReadyToPlay();
    if (g->SkinsUICanvas) g->SkinsUICanvas->setActive(false);
    if (g->menuUICanvas) g->menuUICanvas->setActive(true);
  });
  UiBuild::localize(UiBuild::label(back.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {150, 120}}, "", 34, kWhite,
                                   TextAlignment::MiddleCenter),
                    "common.back");
  root.addComponent<GoBackAndroid>().backMenuButton = back;
  localLabel(header, "Title", {{0.5f, 1}, {0, -90}, {600, 120}}, "skins.title", 80, kWhite);
  values.skinsCoins = counter(header, "Coins", {{0.5f, 0}, {-330, 70}, {300, 90}}, "coin");
  values.skinsGems = counter(header, "Gems", {{0.5f, 0}, {0, 70}, {300, 90}}, "gem");
  values.skinsCandies = counter(header, "Candies", {{0.5f, 0}, {330, 70}, {300, 90}}, "candy");

  // The fish page; the trails page stands beside it on the same screen.
  GameObject& page = root.createChild("SkinsPage");
  RectTransform::ensure(page).stretch();
  // The store is given the page, not the whole canvas. The header and the page tab are children of
  // the canvas, so they stay visible when the page is switched off.
  store.skinsScreen = page;
  GameObject* pagePtr = &page;

  // Page tab: the fish list.
  Button& fishTab =
      UiBuild::button(root, "SkinsButton", {{0.5f, 1}, {-165, -360}, {300, 96}}, "", kAccent, [st, pagePtr] {
        // The page and the row of fish are made active first, so that SkinsMenu() works on objects
        // that are already showing. The counters are refreshed last.
        pagePtr->setActive(true);
        if (GameObject* row = st->fishParent.get()) row->setActive(true);
        st->SkinsMenu();
        st->SetNormalSwitchButton();
        RefreshValuesCoinsAndGems::refresh();
      });
  Image& fishIcon = UiBuild::icon(fishTab.gameObject(), "Icon", {{0, 0.5f}, {60, 0}, {60, 60}}, "star");
  localLabel(fishTab.gameObject(), "Text", {{0.5f, 0.5f}, {30, 0}, {200, 90}}, "skins.fishTab", 42, kWhite);
  // The lookup result is dereferenced without a test, so this relies on UiBuild::button() putting
  // an Image on the object it returns. The rarity tabs below rely on the same.
  store.switchFishButton = *fishTab.gameObject().getComponent<Image>();
  store.iconOfFishButton = fishIcon;
  gm.skinsButton = fishTab;

  // Rarity tabs.
  GameObject& tabs = page.createChild("RarityTabs");
  RectTransform& tabsRect = RectTransform::ensure(tabs);
  tabsRect.setAnchors({0.5f, 1}, {0.5f, 1});
  tabsRect.setSize({1080, 110});
  tabsRect.setAnchoredPosition({0, -480});
  using Op = void (*)(SetSkins&);
  // Lambdas that capture nothing convert to plain function pointers, which lets one loop wire six
  // different methods. Inside them s is the store and hides the Scene parameter of the same name.
  const Op ops[] = {[](SetSkins& s) { s.CommonSkins(); },    [](SetSkins& s) { s.UncommonSkins(); },
                    [](SetSkins& s) { s.RareSkins(); },      [](SetSkins& s) { s.EpicSkins(); },
                    [](SetSkins& s) { s.LegendarySkins(); }, [](SetSkins& s) { s.EventSkins(); }};
  const char* names[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Event"};
  Handle<ButtonSkinColorsChanger>* slots[] = {&store.commonButton, &store.uncommonButton,  &store.rareButton,
                                              &store.epicButton,   &store.legendaryButton, &store.eventButton};
  // Tab centres run from -450 to 450 in steps of 180. At 170 wide they leave gaps of 10, and the
  // outer edges at 535 either side just fit the 1080 wide row, so a seventh tab would need new
  // figures.
  for (int k = 0; k < 6; ++k) {
    const Op op = ops[k];
    Button& tab = UiBuild::button(tabs, names[k], {{0.5f, 0.5f}, {-450.0f + 180.0f * k, 0}, {170, 96}}, "",
                                  kRarityColors[k], [st, op] {
                                    // The rarity is chosen first, so CheckButtonsRarity() sees the
                                    // new choice when it updates the tabs. The pointer op is
                                    // captured by value because it lives only for one turn of the
                                    // loop.
                                    op(*st);
                                    st->CheckButtonsRarity();
                                  });
    Text& caption = localLabel(tab.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {166, 90}}, kRarityKeys[k], 27, kWhite);
    ButtonSkinColorsChanger& changer = tab.gameObject().addComponent<ButtonSkinColorsChanger>();
    changer.image = *tab.gameObject().getComponent<Image>();
    changer.textArr.emplace_back(caption);
    *slots[k] = changer;
    // Index 4 is the legendary entry in all the parallel arrays, so this number has to move with
    // it if the order changes. The store and CheckTurtle are both given the same badge object.
    if (k == 4) {
      // The featured legendary fish's badge, until the player has looked at it.
      Image& badge =
          UiBuild::icon(tab.gameObject(), "NewBadge", {{1, 1}, {-14, -12}, {46, 46}}, "star", Color(1.0f, 0.92f, 0.3f));
      store.legendaryButtonEffect = badge.gameObject();
      tab.gameObject().addComponent<CheckTurtle>().effect = badge.gameObject();
    }
  }

  // Arrows either side of the stage, and the hint.
  UiBuild::button(page, "Left", {{0, 0.5f}, {90, 120}, {130, 170}}, "<", kInk, [st] { st->LeftSwipeClick(); });
  UiBuild::button(page, "Right", {{1, 0.5f}, {-90, 120}, {130, 170}}, ">", kInk, [st] { st->RightSwipeClick(); });
  localLabel(page, "SwipeHint", {{0.5f, 0}, {0, 650}, {900, 60}}, "skins.swipeHint", 34, kSoft);

  // The panel of the fish in front.
  GameObject& panel = UiBuild::panel(page, "Panel", {{0.5f, 0}, {0, 330}, {1000, 560}}, kInk, "card");
  store.skinName =
      UiBuild::label(panel, "Name", {{0.5f, 1}, {0, -70}, {900, 100}}, "", 70, kWhite, TextAlignment::MiddleCenter);
  store.skinRarity =
      UiBuild::label(panel, "Rarity", {{0.5f, 1}, {0, -150}, {900, 60}}, "", 40, kAccent, TextAlignment::MiddleCenter);
  // Buy and Select share one place and size, and the requirements text and event note lie over the
  // same area. The three price labels inside Buy overlap in the same way. Code that switches the
  // panel's state must therefore leave one of each group showing.
  Button& buy = UiBuild::button(panel, "Buy", {{0.5f, 0}, {0, 150}, {560, 170}}, "", kGreen, nullptr);
  store.buyCoins = UiBuild::label(buy.gameObject(), "Coins", {{0.5f, 0.5f}, {40, 0}, {300, 120}}, "0", 64, kWhite,
                                  TextAlignment::MiddleCenter);
  // The icon is a child of the price label, not of the button, so hiding a price hides its
  // currency icon too. The gems and candies labels are built the same way.
  UiBuild::icon(store.buyCoins->gameObject(), "Icon", {{0, 0.5f}, {-40, 0}, {80, 80}}, "coin");
  store.buyGems = UiBuild::label(buy.gameObject(), "Gems", {{0.5f, 0.5f}, {40, 0}, {300, 120}}, "0", 64, kWhite,
                                 TextAlignment::MiddleCenter);
  UiBuild::icon(store.buyGems->gameObject(), "Icon", {{0, 0.5f}, {-40, 0}, {80, 80}}, "gem");
  store.buyCandy = UiBuild::label(buy.gameObject(), "Candies", {{0.5f, 0.5f}, {40, 0}, {300, 120}}, "0", 64, kWhite,
                                  TextAlignment::MiddleCenter);
  UiBuild::icon(store.buyCandy->gameObject(), "Icon", {{0, 0.5f}, {-40, 0}, {80, 80}}, "candy");
  store.buy = buy;
  // Like Buy, this has no click handler at this point; the store gets the handle.
  Button& select = localButton(panel, "Select", {{0.5f, 0}, {0, 150}, {560, 170}}, "skins.select", kBlue, nullptr);
  store.select = select;
  store.requirements = UiBuild::label(panel, "Requirements", {{0.5f, 0}, {0, 160}, {900, 170}}, "", 50, kSoft,
                                      TextAlignment::MiddleCenter);
  // The event note carries its own seven texts (the table's row), picked by language when shown.
  Text& note = UiBuild::label(panel, "HalloweenRequired", {{0.5f, 0}, {0, 160}, {900, 170}}, "", 44,
                              Color(1.0f, 0.62f, 0.25f), TextAlignment::MiddleCenter);
  note.gameObject().addComponent<HalloweenRequiredLocalization>().useStrings("skins.halloweenRequired");
  store.halloweenRequired = note.gameObject();
  // Sets the starting state: of the overlapping controls only Select stays active. The coins label
  // is left on inside the hidden Buy button, so it is the price that appears if Buy alone is
  // activated.
  store.buyCandy->gameObject().setActive(false);
  store.buyGems->gameObject().setActive(false);
  buy.gameObject().setActive(false);
  store.requirements->gameObject().setActive(false);
  note.gameObject().setActive(false);

  hide(root);
}

// ---------------------------------------------------------------- the store front

struct StoreItem {
  const char* name;
  const char* icon;
  const char* titleKey;
  const char* infoKey;
  // The number passed to SetPurchase(). Power-ups use 0 to 2 and the coin packs further down 3 to
  // 5, so a new item must not reuse one of these.
  int item;
};

// The purchase popup must exist before this is called and outlive the screen, because every buy
// button keeps pointers to it and to its text. The page content is created before the header, so
// that the header comes later among the canvas's children and covers it.
GameObject& buildStoreScreen(Scene& s, GameManager& gm, const GameContent& content, RefreshValuesCoinsAndGems& values,
                             AreYouSurePurchase& confirm, Text& confirmText) {
  GameManager* g = &gm;
  GameObject& root = UiBuild::canvas(s.createObject("StoreCanvas"), 31);
  StoreCanvas& prices = root.addComponent<StoreCanvas>();
  // The price labels and the confirmation text are both made from these copies. They are read once
  // during the build, so a later change to the fields does not reach text that is already written
  // or captured.
  prices.magnetPrice = content.store.magnetPrice;
  prices.headStartPrice = content.store.headStartPrice;
  prices.shieldPrice = content.store.shieldPrice;
  SetUpStoreTabs& tabs = root.addComponent<SetUpStoreTabs>();
  UiBuild::fill(root, "Water", kDeep);

  // The page scrolls under the header: the content moves with the scroll bar, 1 is the top.
  constexpr float kTravel = 1600;  // content height beyond the view
  // The trailing underscore keeps this object apart from the content parameter, which holds the
  // game's data.
  GameObject& content_ = root.createChild("Content");
  RectTransform& contentRect = RectTransform::ensure(content_);
  contentRect.setAnchors({0.5f, 1}, {0.5f, 1});
  // With the pivot on the top edge, the anchored y is where the page begins. At -470 it starts 10
  // below the 460 high header. The scroll listener repeats this figure, so the two must change
  // together.
  contentRect.setPivot({0.5f, 1});
  contentRect.setSize({1080, 3000});
  contentRect.setAnchoredPosition({0, -470});

  // The buy listeners outlive this function, so they take these pointers by value. The section
  // helper below may capture by reference because it is only called before the function returns.
  AreYouSurePurchase* ask = &confirm;
  Text* askText = &confirmText;
  // The top argument is a distance down from the start of the content, and the title is placed 60
  // below it. The sections pass the same tops on to the positions of their cards.
  auto section = [&](const std::string& name, float top, const std::string& key) {
    localLabel(content_, name, {{0.5f, 1}, {0, -top - 60}, {960, 100}}, key, 62, kAccent, TextAlignment::MiddleLeft);
  };

  // Power-ups, from the top.
  section("PowerupsTitle", 0, "store.powerups");
  const StoreItem powerups[] = {{"Magnet", "magnet", "store.magnet", "store.magnetInfo", 0},
                                {"HeadStart", "headstart", "store.headStart", "store.headStartInfo", 1},
                                {"Shield", "shield", "store.shield", "store.shieldInfo", 2}};
  // This table, stocks, priceLabels and powerups share the index k, in the order magnet, head
  // start, shield. A mismatch would show one item's price or stock on another's card.
  const int powerPrices[] = {prices.magnetPrice, prices.headStartPrice, prices.shieldPrice};
  const CloudCurrency* stocks[] = {&CloudVariables::Magnets, &CloudVariables::Headstarts, &CloudVariables::Shields};
  Handle<Text>* priceLabels[] = {&prices.magnetPriceText, &prices.headstartPriceText, &prices.shieldPriceText};
  for (int k = 0; k < 3; ++k) {
    const StoreItem& it = powerups[k];
    // The tops come out at 130, 400 and 670. Each card is 240 high, which leaves gaps of 30 and
    // ends the last card at 910.
    const float top = 130 + 270.0f * k;
    GameObject& card = UiBuild::panel(content_, it.name, {{0.5f, 1}, {0, -top - 120}, {980, 240}}, kCard, "card");
    UiBuild::icon(card, "Icon", {{0, 0.5f}, {120, 0}, {150, 150}}, it.icon);
    localLabel(card, "Name", {{0, 1}, {460, -55}, {460, 80}}, it.titleKey, 52, kWhite, TextAlignment::MiddleLeft);
    localLabel(card, "Info", {{0, 1}, {460, -135}, {460, 76}}, it.infoKey, 32, kSoft, TextAlignment::MiddleLeft);
    PowerUpStock& owned = card.addComponent<PowerUpStock>();
    // A pointer to the shared stock variable, not a number copied now, so the label can follow
    // later changes in what the player owns.
    owned.stock = stocks[k];
    owned.label =
        UiBuild::label(card, "Owned", {{0, 0}, {460, 38}, {460, 50}}, "", 32, kAccent, TextAlignment::MiddleLeft);
    Button& b = UiBuild::button(card, "Buy", {{1, 0.5f}, {-150, 0}, {240, 130}}, "", kGreen, nullptr);
    *priceLabels[k] = UiBuild::label(b.gameObject(), "Price", {{0.5f, 0.5f}, {30, 0}, {160, 110}},
                                     std::to_string(powerPrices[k]), 50, kWhite, TextAlignment::MiddleCenter);
    UiBuild::icon(b.gameObject(), "Icon", {{0, 0.5f}, {42, 0}, {56, 56}}, "coin");
    b.gameObject().addComponent<DisableBuyDependingOnState>().buy = b;
    // Copied out of the tables because the listener runs long after powerups and powerPrices have
    // gone out of scope.
    const int item = it.item;
    const std::string titleKey = it.titleKey;
    const int price = powerPrices[k];
    b.onClick().addListener([ask, askText, item, titleKey, price] {
      // The question is put together on each click, so the item's name is looked up at that moment
      // and not when the screen is built. Only the item number goes to SetPurchase(); the price
      // here is just wording.
      askText->setText(Strings::format("store.confirmPowerup", {Strings::text(titleKey), std::to_string(price)}));
      ask->gameObject().setActive(true);
      ask->SetPurchase(item);
    });
  }

  // Coin packs, for gems.
  const float coinsTop = (1 - SetUpStoreTabs::kCoinsValue) * kTravel;
  // The section's place follows from the scroll value that should bring it to the top. If
  // kCoinsValue were 0.4, coinsTop would be 0.6 * 1600 = 960, and setting the bar to 0.4 moves the
  // page up by the same 960. The power-up cards end at 910, so the value must stay below about
  // 0.43 to keep clear of them.
  section("CoinsTitle", coinsTop, "store.coins");
  // Each pair is the coins received, then the gems paid.
  const int packs[][2] = {{100, 10}, {600, 50}, {1300, 100}};
  for (int k = 0; k < 3; ++k) {
    // The cards are centred at -330, 0 and 330 and are 310 wide, so they stand 20 apart. The coin
    // icon grows with the pack: 100, 120, then 140.
    GameObject& card = UiBuild::panel(content_, "Coins" + std::to_string(packs[k][0]),
                                      {{0.5f, 1}, {-330.0f + 330.0f * k, -coinsTop - 330}, {310, 400}}, kCard, "card");
    UiBuild::icon(card, "Icon", {{0.5f, 1}, {0, -85}, {100 + 20.0f * k, 100 + 20.0f * k}}, "coin");
    UiBuild::label(card, "Amount", {{0.5f, 0.5f}, {0, 12}, {300, 60}}, std::to_string(packs[k][0]), 54, kWhite,
                   TextAlignment::MiddleCenter);
    localLabel(card, "Unit", {{0.5f, 0.5f}, {0, -38}, {300, 44}}, "store.coins", 32, kSoft);
    Button& b = UiBuild::button(card, "Buy", {{0.5f, 0}, {0, 80}, {250, 110}}, "", kGreen, nullptr);
    UiBuild::label(b.gameObject(), "Price", {{0.5f, 0.5f}, {26, 0}, {150, 100}}, std::to_string(packs[k][1]), 48,
                   kWhite, TextAlignment::MiddleCenter);
    UiBuild::icon(b.gameObject(), "Icon", {{0, 0.5f}, {44, 0}, {54, 54}}, "gem");
    b.gameObject().addComponent<DisableBuyDependingOnState>().buy = b;
    // Continues the power-up numbering: the 100 coin pack is item 3, the 600 pack 4 and the 1300
    // pack 5. Inserting a pack shifts the numbers after it, and SetPurchase() has to agree.
    const int item = 3 + k;
    const int coins = packs[k][0], gems = packs[k][1];
    b.onClick().addListener([ask, askText, item, coins, gems] {
      askText->setText(Strings::format("store.confirmCoins", {std::to_string(coins), std::to_string(gems)}));
      ask->gameObject().setActive(true);
      ask->SetPurchase(item);
    });
  }

  // Gems: where they come from.
  const float gemsTop = (1 - SetUpStoreTabs::kGemsValue) * kTravel;
  // Placed by the same rule as the coins. A kGemsValue of 0 would give 1600, the furthest the page
  // can travel.
  section("GemsTitle", gemsTop, "store.gems");
  GameObject& free = UiBuild::panel(content_, "Free", {{0.5f, 1}, {0, -gemsTop - 330}, {980, 400}}, kCard, "card");
  UiBuild::icon(free, "Icon", {{0, 0.5f}, {140, 0}, {170, 170}}, "gem");
  localLabel(free, "Info", {{0.5f, 0.5f}, {110, -20}, {680, 280}}, "store.freeInfo", 40, kSoft,
             TextAlignment::MiddleLeft);

  // Header over the page: back, title, counters, tabs.
  GameObject& header = UiBuild::panel(root, "Header", {{0.5f, 1}, {0, -230}, {1080, 460}}, kDeep, "plain");
  // The panel beneath is opaque and hides the page scrolling under it; this one only tints it. It
  // spans the whole header, so it is taken out of raycasts and is no click target itself.
  UiBuild::panel(header, "Shade", {{0.5f, 0.5f}, {0, 0}, {1080, 460}}, kInk, "plain")
      .getComponent<Image>()
      ->setRaycastTarget(false);
  GameObject* rootPtr = &root;
  Button& back = UiBuild::button(header, "Back", {{0, 1}, {110, -90}, {150, 120}}, "", kBlue, [g, rootPtr] {
    rootPtr->setActive(false);
    if (g->menuUICanvas) g->menuUICanvas->setActive(true);
  });
  localLabel(back.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {150, 120}}, "common.back", 34, kWhite);
  root.addComponent<GoBackAndroid>().backMenuButton = back;
  localLabel(header, "Title", {{0.5f, 1}, {0, -90}, {600, 120}}, "store.title", 80, kWhite);
  values.shopCoins = counter(header, "Coins", {{0.5f, 1}, {-170, -220}, {300, 90}}, "coin");
  values.shopGems = counter(header, "Gems", {{0.5f, 1}, {170, -220}, {300, 90}}, "gem");
  SetUpStoreTabs* t = &tabs;
  // Made without a handler because the scroll bar it moves does not exist yet; its listener is
  // added near the end. The other two tabs go through SetUpStoreTabs, which is given the bar
  // before this function returns.
  Button& toPowerups =
      UiBuild::button(header, "PowerupsTab", {{0.5f, 0}, {-330, 70}, {310, 100}}, "", kAccent, nullptr);
  Button& toCoins =
      UiBuild::button(header, "CoinsTab", {{0.5f, 0}, {0, 70}, {310, 100}}, "", kAccent, [t] { t->SetCoins(); });
  Button& toGems =
      UiBuild::button(header, "GemsTab", {{0.5f, 0}, {330, 70}, {310, 100}}, "", kAccent, [t] { t->SetGems(); });
  tabs.powerupText =
      localLabel(toPowerups.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {300, 96}}, "store.powerups", 38, kWhite);
  tabs.coinsText =
      localLabel(toCoins.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {300, 96}}, "store.coins", 38, kWhite);
  tabs.gemsText = localLabel(toGems.gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {300, 96}}, "store.gems", 38, kWhite);
  // Parented to the gems card, so unlike the three tab captions it scrolls with the page.
  tabs.freeText = localLabel(free, "FreeTag", {{1, 1}, {-110, -50}, {180, 60}}, "store.free", 34, kGreen);

  // The scroll bar along the right edge.
  GameObject& track = UiBuild::panel(root, "ScrollBar", {{1, 0}, {-24, 725}, {22, 1400}}, Color(1, 1, 1, 0.12f), "bar");
  GameObject& handle = UiBuild::panel(track, "Handle", {{0.5f, 0.5f}, {0, 0}, {22, 300}}, Color(1, 1, 1, 0.55f), "bar");
  Scrollbar& bar = track.addComponent<Scrollbar>();
  bar.setDirection(SlideDirection::BottomToTop);
  bar.setSize(0.4f);
  bar.setHandleRect(&RectTransform::ensure(handle));
  RectTransform* contentPtr = &contentRect;
  // A value of 1 puts the page at -470, its starting place, 0.5 at 330 and 0 at 1130, so lower
  // values move the page up. kTravel needs no capture because it is a compile-time constant.
  bar.onValueChanged().addListener([contentPtr](float v) {
    contentPtr->setAnchoredPosition({0, -470 + (1 - v) * kTravel});
  });
  // The listener is already attached, but value 1 gives the position the page was built at, so the
  // page starts at its top whether or not this call notifies it.
  bar.setValue(1);
  Scrollbar* scroll = &bar;
  // Any tween still running on the bar is stopped first. Otherwise a second tap, or a tap during
  // another move, would leave two tweens writing different values to the same bar.
  toPowerups.onClick().addListener([scroll] {
    Tweens::kill(scroll);
    Tweens::to(
        *scroll, [scroll] { return scroll->value(); }, [scroll](float v) { scroll->setValue(v); }, 1.0f, 1.0f)
        .setEase(Ease::OutBounce);
  });
  // The tabs and the game manager both get the same bar, so either can scroll the page.
  tabs.scrollBar = bar;
  gm.scrollBarStore = bar;
  hide(root);
  return root;
}

}  // namespace

// The order matters. The currency component comes first because both screens fill its handles, and
// the stage fills the store before the skins screen is built on it. The purchase popup precedes
// the store front, whose buttons need it. The menu entries come last, as they refer to objects
// from both screens. The manager's menu canvas and spawner have to be set beforehand, or the parts
// that depend on them are skipped.
void StoreScreens::build(Scene& s, GameManager& gm, const GameContent& content) {
  GameManager* g = &gm;

  // Currency labels everywhere, refreshed from one place.
  GameObject& front = s.createObject("StoreFront");
  RefreshValuesCoinsAndGems& values = front.addComponent<RefreshValuesCoinsAndGems>();
  if (GameObject* menu = gm.menuUICanvas.get()) {
    // The menu's labels are found by path, so renaming those objects leaves the handles empty
    // without any error.
    if (GameObject* c = menu->find("Coins/Value")) values.menuCoins = Handle<Text>(c->getComponent<Text>());
    if (GameObject* c = menu->find("Gems/Value")) values.menuGems = Handle<Text>(c->getComponent<Text>());
    // Under the coins while the event runs (the level sits between the coins and the gems); it
    // leads to the event's fish.
    Text& candies = counter(*menu, "Candies", {{0, 1}, {175, -208}, {270, 86}}, "candy");
    // The label's parent is the box made by counter(). Its icon, value and click target all hang
    // on it, so switching the box shows or hides the whole counter.
    GameObject& box = *candies.gameObject().parent();
    values.menuCandies = candies;
    values.menuCandiesBox = box;
    HalloweenSkins& shortcut = box.addComponent<HalloweenSkins>();
    // The listener holds a handle and tests it on the click, so it does nothing once the component
    // is gone.
    Handle<HalloweenSkins> way(shortcut);
    box.addComponent<Button>().onClick().addListener([way] {
      if (HalloweenSkins* w = way.get()) w->HalloweenSkinsClick();
    });
    box.setActive(false);
  }
  // The singleton gets its prices from the same content as the store front, which keeps the two in
  // agreement. If it does not exist yet, this is skipped and not tried again here.
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) {
    utils->magnetPrice = content.store.magnetPrice;
    utils->headstartPrice = content.store.headStartPrice;
    utils->shieldPrice = content.store.shieldPrice;
  }

  // The skins store and its stage.
  GameObject& storeObject = s.createObject("SkinsStore");
  SetSkins& store = storeObject.addComponent<SetSkins>();
  Stage stage = buildStage(s, store, content);
  (void)stage;
  if (ObstacleSpawner* spawner = gm.oS.get()) {
    store.commonEffect = spawner->commonEffect;
    store.uncommonEffect = spawner->uncommonEffect;
    store.rareEffect = spawner->rareEffect;
    store.epicEffect = spawner->epicEffect;
    store.legendaryEffect = spawner->legendaryEffect;
    // A fallback: the event fish borrow the epic effect unless the content provides an
    // "eventEffect" marker, which replaces it just below.
    store.eventEffect = spawner->epicEffect;
  }
  // The event's fish glow in its own orange.
  if (const GameObject* glow = content.sections.marker("eventEffect"))
    store.eventEffect = Handle<GameObject>(const_cast<GameObject*>(glow));
  store.effectScale = 0.5f;

  // The store's camera: in front of the plinth, a little above, looking at the fish.
  GameObject& look = s.createObject("SkinsCameraLookAt");
  look.transform().setPosition({0, -0.12f, -0.35f});
  GameObject& cam = s.createObject("SkinsCamera");
  // From z = 4.3 to the target at z = -0.35 the camera looks along negative z. This belongs with
  // the half turn given to the stage in buildStage(); turning one without the other would show the
  // fish from behind.
  cam.transform().setPosition({0, 0.6f, 4.3f});
  VirtualCamera& vc = cam.addComponent<VirtualCamera>();
  vc.setLookAt(&look);
  vc.setFieldOfView(50);
  vc.setPriority(30);
  // Left inactive, so it cannot take over the view until other code activates it through the
  // handle given to the manager.
  cam.setActive(false);
  gm.skinsCineCamera = vc;

  buildSkinsScreen(s, gm, store, values);

  // Confirmation and not-enough popups.
  GameObject& askRoot = UiBuild::canvas(s.createObject("AreYouSureCanvas"), 40);
  UiBuild::fill(askRoot, "Shade", Color(0.01f, 0.04f, 0.09f, 0.78f));
  GameObject& card = UiBuild::panel(askRoot, "Card", {{0.5f, 0.5f}, {0, 0}, {880, 680}}, kCard, "card");
  localLabel(card, "Title", {{0.5f, 1}, {0, -110}, {800, 110}}, "store.confirmTitle", 66, kWhite);
  Text& askText =
      UiBuild::label(card, "Body", {{0.5f, 0.5f}, {0, 30}, {780, 200}}, "", 48, kSoft, TextAlignment::MiddleCenter);
  AreYouSurePurchase& ask = askRoot.addComponent<AreYouSurePurchase>();
  // Yes has no handler here, as the purchase component is given the button. No, below, merely
  // hides the popup and tells the component nothing.
  ask.yes = localButton(card, "Yes", {{0.5f, 0}, {-200, 120}, {340, 140}}, "common.yes", kGreen, nullptr);
  GameObject* askPtr = &askRoot;
  localButton(card, "No", {{0.5f, 0}, {200, 120}, {340, 140}}, "common.no", kInk,
              [askPtr] { askPtr->setActive(false); });
  hide(askRoot);

  GameObject& storeRoot = buildStoreScreen(s, gm, content, values, ask, askText);
  GameObject* storePtr = &storeRoot;

  // These locals may be passed by pointer because notEnoughPopup() reads them only while it runs;
  // the closure it leaves behind keeps just the popup's root.
  const Offer coinsOffer{"revive.notEnoughCoinsBody", true}, gemsOffer{"revive.notEnoughGemsBody", false};
  GameObject& coinsPopup = notEnoughPopup(s, "NotEnoughCoinsCanvas", "skins.notEnoughCoins", "coin", &coinsOffer);
  GameObject& gemsPopup = notEnoughPopup(s, "NotEnoughGemsCanvas", "skins.notEnoughGems", "gem", &gemsOffer);
  GameObject& candiesPopup = notEnoughPopup(s, "NotEnoughCandiesCanvas", "skins.notEnoughCandies", "candy");
  if (UtilsSingleton* utils = UtilsSingleton::utils.get()) {
    // A popup that was assigned earlier is kept; the ones built here fill only empty handles.
    if (!utils->notEnoughCoinsPopup) utils->notEnoughCoinsPopup = coinsPopup;
    if (!utils->notEnoughGemsPopup) utils->notEnoughGemsPopup = gemsPopup;
    if (!utils->notEnoughCandiesPopup) utils->notEnoughCandiesPopup = candiesPopup;
  }

  // The two menu entries.
  if (GameObject* menu = gm.menuUICanvas.get()) {
    // This button hands over to the manager's skinsMenu(), whereas the store button below swaps
    // the canvases itself. A change in how screens open must be made in both places.
    Button& skins =
        UiBuild::button(*menu, "SkinsButton", {{0.5f, 0}, {-420, 200}, {190, 190}}, "", kInk, [g] { g->skinsMenu(); });
    UiBuild::icon(skins.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {96, 96}}, "fish");
    localLabel(skins.gameObject(), "Text", {{0.5f, 0}, {0, 32}, {186, 50}}, "skins.menuButton", 32, kWhite);
    Image& badge =
        UiBuild::icon(skins.gameObject(), "NewBadge", {{1, 1}, {-18, -18}, {44, 44}}, "star", Color(1.0f, 0.92f, 0.3f));
    skins.gameObject().addComponent<CheckTurtle>().effect = badge.gameObject();
    Button& shop = UiBuild::button(*menu, "StoreButton", {{0.5f, 0}, {-210, 200}, {190, 190}}, "", kInk, [g, storePtr] {
      // The menu is hidden before the store appears, and the store's back button reverses exactly
      // these two steps.
      if (g->menuUICanvas) g->menuUICanvas->setActive(false);
      storePtr->setActive(true);
      g->StoreAnalytics();
    });
    UiBuild::icon(shop.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 22}, {96, 96}}, "coin");
    localLabel(shop.gameObject(), "Text", {{0.5f, 0}, {0, 32}, {186, 50}}, "store.menuButton", 32, kWhite);
    // The candy shortcut was created before the buttons it leads through, so it is completed here.
    // It needs the menu entry, the fish page tab and the event rarity tab. The last is stored as
    // its colour changer, so the Button is looked up on the same object.
    if (GameObject* box = values.menuCandiesBox.get())
      if (HalloweenSkins* way = box->getComponent<HalloweenSkins>()) {
        way->skinsButton = skins;
        way->skinsButton2 = gm.skinsButton;
        if (ButtonSkinColorsChanger* tab = store.eventButton.get())
          way->skinsButtonHalloweenSpecific = Handle<Button>(tab->getComponent<Button>());
      }
  }
}

}  // namespace marevo
