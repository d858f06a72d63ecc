// Authored animations from content settings.
#include "world/content/ContentFactories.h"

#include <fmt/format.h>

#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenAnimationKinds.h"
#include "world/content/ComponentRegistry.h"

namespace marevo {

namespace {

using nlohmann::json;

// Checks the keys first, then overwrites the defaults of a TweenAnimation one setting at a time,
// and adds it to the target last, so a refusal leaves no half-set animation behind.
void makeTweenAnimation(GameObject& target, const json& settings, const ContentSite& site) {
  static const char* known[] = {"kind",     "endFloat", "endVector", "duration", "delay",        "ease", "loops",
                                "loopType", "relative", "from",      "autoPlay", "unscaledTime", "id"};
  // A misspelt key such as "durration" would otherwise leave its default in force unnoticed. The
  // table and the text of the refusal list the same names and have to change together.
  for (const auto& [key, v] : settings.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok)
      site.fail("/" + key,
                "one of the TweenAnimation settings kind, endFloat, endVector, duration, delay, "
                "ease, loops, loopType, relative, from, autoPlay, unscaledTime, id");
  }
  // The contains() test comes before the lookup because operator[] on a const json must not be
  // given a missing key.
  auto num = [&](const char* key, float fallback, float lo) {
    if (!settings.contains(key)) return fallback;
    const json& v = settings[key];
    if (!v.is_number() || v.get<double>() < lo)
      site.fail(std::string("/") + key, fmt::format("a number of at least {:g}", lo));
    return v.get<float>();
  };
  auto flag = [&](const char* key, bool fallback) {
    if (!settings.contains(key)) return fallback;
    if (!settings[key].is_boolean()) site.fail(std::string("/") + key, "true or false");
    return settings[key].get<bool>();
  };
  TweenAnimation a;
  if (settings.contains("kind")) {
    const json& k = settings["kind"];
    // The type is tested first, as get<std::string>() throws on other types and the refusal would
    // then lose its own path and wording.
    if (!k.is_string() || !TweenAnimationKinds::find(k.get<std::string>()))
      site.fail("/kind", "an animation kind such as \"move\", \"localMove\", \"rotate\", \"localRotate\", \"scale\"");
    a.kind = k.get<std::string>();
  }
  // Unlike the two times below, this may be negative, down to -100000.
  a.endFloat = num("endFloat", a.endFloat, -1e5f);
  if (settings.contains("endVector")) {
    const json& v = settings["endVector"];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      site.fail("/endVector", "three numbers [x, y, z]");
    a.endVector = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  a.duration = num("duration", a.duration, 0);
  a.delay = num("delay", a.delay, 0);
  if (settings.contains("ease")) {
    const json& e = settings["ease"];
    // The result is an optional, so a value that is not text takes the same way out as an unknown
    // name.
    auto ease = e.is_string() ? Easing::fromName(e.get<std::string>()) : std::nullopt;
    if (!ease) site.fail("/ease", "an ease name such as \"OutQuad\"");
    a.ease = *ease;
  }
  if (settings.contains("loops")) {
    const json& l = settings["loops"];
    // -1, 1 and 10000 pass; 0, -2 and 10001 are refused. The value is compared as long long, so
    // 5000000000 is caught before it is narrowed to int.
    if (!l.is_number_integer() || l.get<long long>() < -1 || l.get<long long>() == 0 || l.get<long long>() > 10000)
      site.fail("/loops", "a whole number of loops (-1: endless)");
    a.loops = l.get<int>();
  }
  if (settings.contains("loopType")) {
    const json& t = settings["loopType"];
    const std::string s = t.is_string() ? t.get<std::string>() : "";
    if (s == "restart")
      a.loopType = LoopType::Restart;
    else if (s == "yoyo")
      a.loopType = LoopType::Yoyo;
    else if (s == "incremental")
      a.loopType = LoopType::Incremental;
    else
      site.fail("/loopType", "\"restart\", \"yoyo\" or \"incremental\"");
  }
  a.relative = flag("relative", a.relative);
  a.from = flag("from", a.from);
  a.autoPlay = flag("autoPlay", a.autoPlay);
  a.unscaledTime = flag("unscaledTime", a.unscaledTime);
  if (settings.contains("id")) {
    if (!settings["id"].is_string()) site.fail("/id", "a text");
    a.id = settings["id"].get<std::string>();
  }
  target.addComponent<TweenAnimation>(a);
}

}  // namespace

// The name is what a content entry writes as its "type".
void registerContentFactories() { ComponentRegistry::add("TweenAnimation", &makeTweenAnimation); }

}  // namespace marevo
