// Strict building of template trees from content JSON.
#include "world/content/TemplateLoader.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "world/content/ComponentRegistry.h"
#include "world/content/ContentError.h"
#include "world/content/ProceduralMesh.h"

namespace marevo {

using nlohmann::json;

namespace {

// Component settings put aside until the whole tree stands. Both pointers are borrowed: the object
// belongs to the tree under construction and the list to the parsed document, which has to outlive
// the build.
struct PendingComponents {
  GameObject* target;
  const json* list;
  std::string path;
};

// Builds one template in two passes: object() and fill() make the objects with their transforms,
// colliders, bodies and meshes, then components() runs the factories. Settings name objects by
// path, so the factories wait until the tree is complete. pending_ is not emptied afterwards, so
// each tree takes a Builder of its own.
class Builder {
 public:
  explicit Builder(const std::string& file) : file_(file) {}

  std::unique_ptr<GameObject> tree(const json& node, const std::string& path) {
    // For a root with children A and B, where A holds A1 and each has components, the queue is
    // root, A, A1, B and the factories run for B, A1, A, root.
    auto root = object(node, path, 0);
    // Children first: pending was filled in pre-order, so walk it backwards.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) components(*it);
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& expected) const {
    throw ContentError(file_, path, expected);
  }

  // Refuses the first unknown key and names the accepted ones, so a typing error is reported
  // instead of ignored. Needs an object, which callers check beforehand.
  void onlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> known) const {
    for (const auto& [key, v] : obj.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (found) continue;
      std::string names;
      for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
      fail(path + "/" + key, "one of the keys " + names);
    }
  }

  float number(const json& v, const std::string& path, float lo, float hi) const {
    // The type test guards get<double>(), and the range is tested in double before the value is
    // narrowed to float.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      fail(path, "a number from " + fmt::format("{:g}", lo) + " to " + fmt::format("{:g}", hi));
    return v.get<float>();
  }

  Vec3 vec3(const json& v, const std::string& path, float lo = -1e5f, float hi = 1e5f) const {
    if (!v.is_array() || v.size() != 3) fail(path, "three numbers [x, y, z]");
    Vec3 out;
    // The index goes into the path, so a bad y in a position is reported at "/position/1".
    for (int i = 0; i < 3; ++i) out[i] = number(v[static_cast<size_t>(i)], path + "/" + std::to_string(i), lo, hi);
    return out;
  }

  bool flag(const json& v, const std::string& path) const {
    if (!v.is_boolean()) fail(path, "true or false");
    return v.get<bool>();
  }

  std::string text(const json& v, const std::string& path) const {
    if (!v.is_string() || v.get<std::string>().empty()) fail(path, "a non-empty text");
    return v.get<std::string>();
  }

  // Takes six or eight hex digits after '#'; the last pair of eight sets the alpha, which is
  // otherwise 1.
  Color colour(const json& v, const std::string& path) const {
    auto digit = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    const std::string hex = v.is_string() ? v.get<std::string>() : "";
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') fail(path, "a colour \"#rrggbb\"");
    float c[4] = {1, 1, 1, 1};
    // i stands at 1, 3, 5 and, with alpha, 7, and i / 2 gives channel 0 to 3. "#ff8000" becomes 1,
    // 0.502 and 0: its middle pair is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    for (size_t i = 1; i + 1 < hex.size(); i += 2) {
      const int a = digit(hex[i]), b = digit(hex[i + 1]);
      if (a < 0 || b < 0) fail(path, "a colour \"#rrggbb\"");
      c[i / 2] = static_cast<float>(a * 16 + b) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }

  // The name of an object node, checked before the object is made.
  std::string nameOf(const json& node, const std::string& path) const {
    if (!node.is_object()) fail(path, "an object");
    if (!node.contains("name")) fail(path + "/name", "a name (missing)");
    const std::string name = text(node["name"], path + "/name");
    // A slash would make the paths by which settings name objects ambiguous.
    if (name.find('/') != std::string::npos) fail(path + "/name", "a name without '/'");
    return name;
  }

  std::unique_ptr<GameObject> object(const json& node, const std::string& path, int depth) {
    auto g = std::make_unique<GameObject>(nameOf(node, path));
    fill(*g, node, path, depth);
    return g;
  }

  // Expects a node that nameOf() has already accepted, so it is known to be an object with a name.
  // Recurses through the children, while components are merely queued.
  void fill(GameObject& g, const json& node, const std::string& path, int depth) {
    // The root counts as 0, so depth 32 passes and 33 stops the recursion.
    if (depth > 32) fail(path, "objects nested at most 32 deep");
    onlyKeys(node, path,
             {"name", "tag", "layer", "active", "position", "rotation", "scale", "collider", "body", "mesh",
              "components", "children"});
    if (node.contains("tag")) g.setTag(text(node["tag"], path + "/tag"));
    if (node.contains("layer")) {
      const json& l = node["layer"];
      if (!l.is_number_integer() || l.get<long long>() < 0 || l.get<long long>() > 31)
        fail(path + "/layer", "a whole number from 0 to 31");
      g.setLayer(l.get<int>());
    }
    if (node.contains("active")) g.setActive(flag(node["active"], path + "/active"));
    Transform& t = g.transform();
    if (node.contains("position")) t.setLocalPosition(vec3(node["position"], path + "/position"));
    if (node.contains("rotation")) t.setLocalEulerAngles(vec3(node["rotation"], path + "/rotation", -720, 720));
    if (node.contains("scale")) {
      const json& s = node["scale"];
      // One number scales the three axes alike: 2 gives {2, 2, 2}. The lower limit just above zero
      // keeps out flat and mirrored objects.
      if (s.is_number()) {
        const float k = number(s, path + "/scale", 0.001f, 1000);
        t.setLocalScale({k, k, k});
      } else {
        t.setLocalScale(vec3(s, path + "/scale", 0.001f, 1000));
      }
    }
    if (node.contains("collider")) collider(g, node["collider"], path + "/collider");
    if (node.contains("body")) body(g, node["body"], path + "/body");
    if (node.contains("mesh")) mesh(g, node["mesh"], path + "/mesh");
    if (node.contains("components")) {
      if (!node["components"].is_array()) fail(path + "/components", "a list of components");
      // Queued before the children are visited, which gives the parent-first order that tree()
      // reverses.
      pending_.push_back({&g, &node["components"], path + "/components"});
    }
    if (node.contains("children")) {
      const json& kids = node["children"];
      if (!kids.is_array()) fail(path + "/children", "a list of objects");
      std::set<std::string> names;
      for (size_t i = 0; i < kids.size(); ++i) {
        const std::string kidPath = path + "/children/" + std::to_string(i);
        const std::string kidName = nameOf(kids[i], kidPath);
        // Settings name objects by path, so siblings must be told apart.
        if (!names.insert(kidName).second) fail(kidPath + "/name", "a name no sibling has ('" + kidName + "' twice)");
        fill(g.createChild(kidName), kids[i], kidPath, depth + 1);
      }
    }
  }

  // onlyKeys() accepts the keys of the three shapes together; needs() and refuse() then hold the
  // chosen shape to its own. Sizes are read before addComponent(), so a bad one stops the build
  // before the collider exists.
  void collider(GameObject& g, const json& c, const std::string& path) const {
    if (!c.is_object()) fail(path, "an object describing a collider");
    onlyKeys(c, path, {"shape", "trigger", "center", "radius", "size", "height", "axis"});
    if (!c.contains("shape")) fail(path + "/shape", "\"sphere\", \"box\" or \"capsule\" (missing)");
    const std::string shape = c["shape"].is_string() ? c["shape"].get<std::string>() : "";
    const bool trigger = c.contains("trigger") && flag(c["trigger"], path + "/trigger");
    const Vec3 center = c.contains("center") ? vec3(c["center"], path + "/center") : Vec3(0);
    auto needs = [&](const char* key) -> const json& {
      if (!c.contains(key)) fail(path + "/" + key, std::string("a ") + key + " for a " + shape + " (missing)");
      return c[key];
    };
    // A radius on a box, for instance, is an error rather than a value without effect.
    auto refuse = [&](std::initializer_list<const char*> keys) {
      for (const char* k : keys)
        if (c.contains(k)) fail(path + "/" + k, "no " + std::string(k) + " for a " + shape);
    };
    Collider* made = nullptr;
    if (shape == "sphere") {
      refuse({"size", "height", "axis"});
      const float r = number(needs("radius"), path + "/radius", 0.001f, 1000);
      auto& s = g.addComponent<SphereCollider>();
      s.setRadius(r);
      made = &s;
    } else if (shape == "box") {
      refuse({"radius", "height", "axis"});
      const Vec3 size = vec3(needs("size"), path + "/size", 0.001f, 1000);
      auto& b = g.addComponent<BoxCollider>();
      b.setSize(size);
      made = &b;
    } else if (shape == "capsule") {
      refuse({"size"});
      const float r = number(needs("radius"), path + "/radius", 0.001f, 1000);
      const float h = number(needs("height"), path + "/height", 0.001f, 1000);
      // The height includes both round ends: a radius of 0.5 needs at least 1, where the capsule
      // is a sphere.
      if (h < 2 * r) fail(path + "/height", "a height of at least twice the radius");
      CapsuleCollider::Axis axis = CapsuleCollider::Axis::Y;
      if (c.contains("axis")) {
        const std::string a = c["axis"].is_string() ? c["axis"].get<std::string>() : "";
        if (a == "x")
          axis = CapsuleCollider::Axis::X;
        else if (a == "z")
          axis = CapsuleCollider::Axis::Z;
        else if (a != "y")
          fail(path + "/axis", "\"x\", \"y\" or \"z\"");
      }
      auto& k = g.addComponent<CapsuleCollider>();
      k.setRadius(r);
      k.setHeight(h);
      k.setAxis(axis);
      made = &k;
    } else {
      fail(path + "/shape", "\"sphere\", \"box\" or \"capsule\"");
    }
    // made is set by now, since the last branch ends in fail(), which does not return.
    made->setIsTrigger(trigger);
    made->setCenter(center);
  }

  void body(GameObject& g, const json& b, const std::string& path) const {
    if (!b.is_object()) fail(path, "an object describing a body");
    onlyKeys(b, path, {"kinematic", "gravity"});
    // The two defaults differ: an absent "kinematic" means true and an absent "gravity" false, so
    // an empty object gives a kinematic body without gravity.
    const bool kinematic = !b.contains("kinematic") || flag(b["kinematic"], path + "/kinematic");
    const bool gravity = b.contains("gravity") && flag(b["gravity"], path + "/gravity");
    auto& body = g.addComponent<Body>();
    body.setKinematic(kinematic);
    body.setUseGravity(gravity);
  }

  void mesh(GameObject& g, const json& m, const std::string& path) const {
    if (!m.is_object()) fail(path, "an object describing a mesh");
    if (!m.contains("kind")) fail(path + "/kind", "a mesh kind (missing)");
    const std::string kind = m["kind"].is_string() ? m["kind"].get<std::string>() : "";
    if (!ProceduralMesh::kinds().contains(kind)) {
      std::string names;
      for (const auto& k : ProceduralMesh::kinds()) names += (names.empty() ? "" : ", ") + k;
      fail(path + "/kind", "a mesh kind: one of " + names);
    }
    ProceduralMesh pm;
    pm.kind = kind;
    // Keys other than kind and color become numeric parameters with unchecked names: {"kind":
    // "rock", "size": 1.2} leaves params with size = 1.2.
    for (const auto& [key, v] : m.items()) {
      if (key == "kind") continue;
      if (key == "color") {
        pm.color = colour(v, path + "/color");
        // Tells a white that content asked for from the default white.
        pm.hasColor = true;
        continue;
      }
      pm.params[key] = number(v, path + "/" + key, -1e5f, 1e5f);
    }
    g.addComponent<ProceduralMesh>(pm);
  }

  void components(const PendingComponents& p) const {
    const json& list = *p.list;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = p.path + "/" + std::to_string(i);
      const json& entry = list[i];
      if (!entry.is_object()) fail(path, "an object {\"type\": ..., \"settings\": {...}}");
      onlyKeys(entry, path, {"type", "settings"});
      if (!entry.contains("type")) fail(path + "/type", "a component type (missing)");
      const std::string type = entry["type"].is_string() ? entry["type"].get<std::string>() : "";
      ComponentFactory factory = ComponentRegistry::find(type);
      if (!factory) fail(path + "/type", "a registered component type ('" + type + "' is not one)");
      // Static, so the reference below stays valid, and an entry without settings reaches its
      // factory as an empty object.
      static const json none = json::object();
      const json& settings = entry.contains("settings") ? entry["settings"] : none;
      if (!settings.is_object()) fail(path + "/settings", "an object of settings");
      // The factory adds its own subpath, so a bad duration in the first component is reported at
      // ".../components/0/settings/duration".
      const ContentSite site{file_, path + "/settings"};
      try {
        factory(*p.target, settings, site);
      } catch (const ContentError&) {
        // ContentError is a std::exception too, so this handler has to stand first; the next one
        // would wrap it and lose its exact path.
        throw;
      } catch (const std::exception& e) {
        fail(path + "/settings", std::string("settings a ") + type + " accepts (" + e.what() + ")");
      }
    }
  }

  // A reference: the caller's string has to outlive the Builder.
  const std::string& file_;
  std::vector<PendingComponents> pending_;
};

}  // namespace

std::unique_ptr<GameObject> TemplateLoader::build(const json& node, const std::string& file,
                                                  const std::string& jsonPath) {
  return Builder(file).tree(node, jsonPath);
}

// Builds the templates one by one and hands them over in file order. A single bad template fails
// the whole call, and those already built are freed.
std::vector<std::unique_ptr<GameObject>> TemplateLoader::parse(const std::string& text, const std::string& file,
                                                               const std::string& listKey) {
  // With false as the third argument a syntax error gives a discarded value instead of a parse
  // exception.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file, "", "valid JSON");
  const std::string listPath = "/" + listKey;
  // contains() stands before the lookup because a const json has no entry to return for a missing
  // key. An empty list is refused too.
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array() || doc[listKey].empty())
    throw ContentError(file, listPath, "a list of templates");
  std::vector<std::unique_ptr<GameObject>> out;
  std::set<std::string> names;
  const json& list = doc[listKey];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string path = listPath + "/" + std::to_string(i);
    auto t = build(list[i], file, path);
    // Pools match copies to templates by name.
    if (!names.insert(t->name()).second) throw ContentError(file, path + "/name", "a name no other template has");
    out.push_back(std::move(t));
  }
  return out;
}

// The path also serves as the file name in the errors that parse() raises.
std::vector<std::unique_ptr<GameObject>> TemplateLoader::loadFile(const std::string& path, const std::string& listKey) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "a readable file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path, listKey);
}

}  // namespace marevo
