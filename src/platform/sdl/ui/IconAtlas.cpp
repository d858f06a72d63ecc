// Icon shapes as signed distance fields (unit square [-1,1]^2, y up), layered and antialiased by
// the distance itself, so every icon is crisp at its cell size.
#include "platform/sdl/ui/IconAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace marevo {

namespace {

using Sdf = std::function<float(Vec2)>;

// One flat-coloured part of an icon. The shape gives a distance that is negative inside and
// positive outside. The colour is not premultiplied: paint() multiplies it by coverage and alpha.
// In a list of layers, later ones cover earlier ones.
struct Layer {
  Sdf shape;
  Color color;
};

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float ring(Vec2 p, Vec2 c, float r, float halfThickness) { return std::abs(glm::length(p - c) - r) - halfThickness; }

// The half extents already include the rounding, so r bends the corners without growing the box,
// as long as r is no larger than the smaller half extent. With half {0.15, 0.62} and r 0.08, a
// point 0.15 to the right of the centre has q.x = 0.08, and 0.08 - 0.08 = 0 puts it exactly on the
// edge.
float box(Vec2 p, Vec2 c, Vec2 half, float r) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// h is the position of the nearest point along the segment, clamped so that the ends become round
// caps reaching r beyond a and b. The two points must differ, because their squared distance is
// the divisor.
float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Exact distance to a closed polygon, negative inside (even-odd).
float polygon(Vec2 p, const Vec2* v, size_t n) {
  // Distances stay squared during the loop, so a single square root at the end is enough.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  // j trails i and starts at the last vertex, which closes the outline without repeating the first
  // point.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge counts as crossed when one end is at or below the point's height and the other above
    // it. The half-open test counts a vertex shared by two edges once, and either winding works;
    // the icons below use both.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float polygon(Vec2 p, std::initializer_list<Vec2> list) { return polygon(p, list.begin(), list.size()); }

// Ten corners 36 degrees apart, alternating between the outer and inner radius. The first is at 90
// degrees, so a tip points straight up.
float star(Vec2 p, float outer, float inner) {
  std::array<Vec2, 10> v;
  for (size_t i = 0; i < v.size(); ++i) {
    const float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
    v[i] = Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner);
  }
  return polygon(p, v.data(), v.size());
}

// An upward arrowhead whose centre line runs from y - 0.3 at the arms to y + 0.3 at the tip; the
// strokes add 0.14 around it.
float chevron(Vec2 p, float y) {
  return std::min(capsule(p, {-0.6f, y - 0.3f}, {0, y + 0.3f}, 0.14f),
                  capsule(p, {0, y + 0.3f}, {0.6f, y - 0.3f}, 0.14f));
}

// Layers are listed from bottom to top. A name without a branch here gives an empty list, which
// paint() turns into a fully transparent cell, so a new entry in names() needs its shape here too.
std::vector<Layer> layersOf(std::string_view name) {
  const Color white{1, 1, 1, 1};
  if (name == "coin")
    return {{[](Vec2 p) {
               return circle(p, {0, 0}, 0.92f);
             },
             {0.78f, 0.52f, 0.05f, 1}},
            {[](Vec2 p) {
               // The smaller disc leaves 0.14 of the darker one visible as a rim.
               return circle(p, {0, 0}, 0.78f);
             },
             {1.0f, 0.80f, 0.16f, 1}},
            {[](Vec2 p) {
               return ring(p, {0, 0}, 0.6f, 0.045f);
             },
             {0.86f, 0.60f, 0.08f, 1}},
            {[](Vec2 p) {
               return capsule(p, {0, -0.3f}, {0, 0.3f}, 0.1f);
             },
             {0.86f, 0.60f, 0.08f, 1}},
            {[](Vec2 p) {
               return circle(p, {-0.38f, 0.4f}, 0.1f);
             },
             {1, 1, 1, 0.7f}}};
  if (name == "gem")
    return {{[](Vec2 p) {
               return polygon(p, {{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.92f, 0.15f}, {0, -0.9f}, {-0.92f, 0.15f}});
             },
             {0.15f, 0.62f, 0.98f, 1}},
            {[](Vec2 p) {
               return polygon(p, {{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.92f, 0.15f}, {-0.92f, 0.15f}});
             },
             {0.55f, 0.88f, 1.0f, 1}},
            {[](Vec2 p) {
               return polygon(p, {{-0.32f, 0.15f}, {0.32f, 0.15f}, {0, -0.9f}});
             },
             {0.08f, 0.45f, 0.9f, 1}}};
  if (name == "candy")
    return {{[](Vec2 p) {
               return polygon(p, {{-0.4f, 0}, {-0.95f, 0.42f}, {-0.95f, -0.42f}});
             },
             {1.0f, 0.6f, 0.8f, 1}},
            {[](Vec2 p) {
               return polygon(p, {{0.4f, 0}, {0.95f, -0.42f}, {0.95f, 0.42f}});
             },
             {1.0f, 0.6f, 0.8f, 1}},
            {[](Vec2 p) {
               return circle(p, {0, 0}, 0.52f);
             },
             {0.95f, 0.25f, 0.55f, 1}},
            {[](Vec2 p) {
               // Diagonal stripes that repeat every 0.5 of x + y. Adding 2 keeps the fmod argument
               // from going negative inside the cell, where x + y reaches down to almost -2.
               // Remainders from 0.18 to 0.32 lie inside a stripe.
               const float band = std::abs(std::fmod(p.x + p.y + 2.0f, 0.5f) - 0.25f) - 0.07f;
               // The maximum of two distances is their intersection, so the stripes end at the
               // edge of the sweet.
               return std::max(circle(p, {0, 0}, 0.52f), band);
             },
             {1, 1, 1, 0.9f}}};
  if (name == "magnet")
    return {
        {[](Vec2 p) {
           // Cutting the ring at y = 0.05 keeps its lower half. The legs start at that same height
           // and have the ring's thickness, so the two join without a step.
           const float arc = std::max(ring(p, {0, 0.05f}, 0.5f, 0.17f), p.y - 0.05f);
           const float legs =
               std::min(box(p, {-0.5f, 0.35f}, {0.17f, 0.3f}, 0), box(p, {0.5f, 0.35f}, {0.17f, 0.3f}, 0));
           return std::min(arc, legs);
         },
         {0.9f, 0.14f, 0.14f, 1}},
        {[](Vec2 p) {
           return std::min(box(p, {-0.5f, 0.72f}, {0.17f, 0.14f}, 0.03f), box(p, {0.5f, 0.72f}, {0.17f, 0.14f}, 0.03f));
         },
         {0.88f, 0.9f, 0.94f, 1}}};
  if (name == "shield")
    return {
        {[](Vec2 p) {
           return polygon(p, {{-0.75f, 0.78f}, {0.75f, 0.78f}, {0.75f, 0.05f}, {0, -0.92f}, {-0.75f, 0.05f}});
         },
         {0.2f, 0.45f, 0.9f, 1}},
        {[](Vec2 p) {
           // Adding to a distance shrinks the shape: this is the same outline moved 0.16 inwards,
           // leaving the darker layer as a border.
           return polygon(p, {{-0.75f, 0.78f}, {0.75f, 0.78f}, {0.75f, 0.05f}, {0, -0.92f}, {-0.75f, 0.05f}}) + 0.16f;
         },
         {0.45f, 0.75f, 1.0f, 1}},
        {[](Vec2 p) {
           // p.x is negative on the left, so the maximum keeps the left half of the inner shield
           // and shades it.
           return std::max(
               polygon(p, {{-0.75f, 0.78f}, {0.75f, 0.78f}, {0.75f, 0.05f}, {0, -0.92f}, {-0.75f, 0.05f}}) + 0.16f,
               p.x);
         },
         {0.32f, 0.62f, 1.0f, 1}}};
  if (name == "headstart")
    return {{[](Vec2 p) { return chevron(p, -0.3f); }, {1.0f, 0.42f, 0.05f, 1}},
            {[](Vec2 p) { return chevron(p, 0.3f); }, {1.0f, 0.7f, 0.12f, 1}}};
  if (name == "pause")
    return {{[](Vec2 p) {
               return std::min(box(p, {-0.3f, 0}, {0.15f, 0.62f}, 0.08f), box(p, {0.3f, 0}, {0.15f, 0.62f}, 0.08f));
             },
             white}};
  // Subtracting 0.06 grows the triangle by that much and rounds its corners.
  if (name == "play")
    return {{[](Vec2 p) { return polygon(p, {{-0.42f, 0.62f}, {-0.42f, -0.62f}, {0.66f, 0}}) - 0.06f; }, white}};
  if (name == "gear")
    return {{[](Vec2 p) {
               // Eight teeth on a wheel, with a hole in the middle.
               const float a = std::atan2(p.y, p.x);
               // The cosine has eight periods around the circle. Scaling by 3 before clamping
               // flattens the tops and gaps and steepens the flanks; the result runs from 0 in a
               // gap to 1 on a tooth, for an outer radius between 0.62 and 0.82.
               const float tooth = std::clamp(std::cos(8 * a) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
               const float outer = glm::length(p) - (0.62f + 0.2f * tooth);
               return std::max(outer, 0.26f - glm::length(p));
             },
             {0.78f, 0.86f, 0.95f, 1}}};
  if (name == "fish")
    return {{[](Vec2 p) {
               // Dividing by the half axes turns the ellipse into a unit circle. Multiplying by
               // 0.4 afterwards restores the scale for the short axis; towards the nose the value
               // is smaller than the true distance, so the edge there is a little softer.
               const Vec2 q{(p.x + 0.12f) / 0.62f, p.y / 0.4f};
               const float body = (glm::length(q) - 1.0f) * 0.4f;
               const float tail = polygon(p, {{0.42f, 0}, {0.92f, 0.42f}, {0.92f, -0.42f}});
               return std::min(body, tail);
             },
             {1.0f, 0.55f, 0.18f, 1}},
            {[](Vec2 p) { return circle(p, {-0.42f, 0.08f}, 0.08f); }, {0.05f, 0.08f, 0.14f, 1}}};
  if (name == "star")
    return {{[](Vec2 p) { return star(p, 0.95f, 0.42f); }, {0.92f, 0.58f, 0.02f, 1}},
            {[](Vec2 p) { return star(p, 0.95f, 0.42f) + 0.08f; }, {1.0f, 0.86f, 0.12f, 1}}};
  if (name == "lock")
    return {{[](Vec2 p) {
               // The upper half of the ring. The legs reach 0.01 above the cut to overlap it, and
               // their lower ends disappear under the body, whose top is at y = 0.1.
               const float arc = std::max(ring(p, {0, 0.3f}, 0.36f, 0.1f), 0.3f - p.y);
               const float legs =
                   std::min(box(p, {-0.36f, 0.15f}, {0.1f, 0.16f}, 0), box(p, {0.36f, 0.15f}, {0.1f, 0.16f}, 0));
               return std::min(arc, legs);
             },
             {0.72f, 0.75f, 0.8f, 1}},
            {[](Vec2 p) {
               return box(p, {0, -0.38f}, {0.62f, 0.48f}, 0.12f);
             },
             {0.98f, 0.74f, 0.18f, 1}},
            {[](Vec2 p) {
               return std::min(circle(p, {0, -0.28f}, 0.13f), box(p, {0, -0.5f}, {0.05f, 0.16f}, 0.03f));
             },
             {0.35f, 0.22f, 0.05f, 1}}};
  if (name == "trophy")
    return {{[](Vec2 p) {
               const float cup = polygon(p, {{-0.58f, 0.72f}, {0.58f, 0.72f}, {0.3f, -0.02f}, {-0.3f, -0.02f}}) - 0.06f;
               const float handles = std::min(ring(p, {-0.56f, 0.38f}, 0.2f, 0.07f), ring(p, {0.56f, 0.38f}, 0.2f, 0.07f));
               const float stem = box(p, {0, -0.28f}, {0.09f, 0.26f}, 0);
               const float base = box(p, {0, -0.66f}, {0.42f, 0.12f}, 0.05f);
               return std::min(std::min(cup, handles), std::min(stem, base));
             },
             {1.0f, 0.78f, 0.16f, 1}}};
  if (name == "podium")
    return {{[](Vec2 p) {
               // The three steps have different centres and heights but share a bottom at y =
               // -0.77, for example -0.15 - 0.62 and -0.5 - 0.27. Their tops are at 0.47, 0.03 and
               // -0.23.
               return std::min(box(p, {0, -0.15f}, {0.26f, 0.62f}, 0.04f),
                               std::min(box(p, {-0.56f, -0.37f}, {0.26f, 0.4f}, 0.04f),
                                        box(p, {0.56f, -0.5f}, {0.26f, 0.27f}, 0.04f)));
             },
             {0.55f, 0.8f, 1.0f, 1}},
            {[](Vec2 p) { return star(p - Vec2{0, 0.72f}, 0.26f, 0.12f); }, {1.0f, 0.86f, 0.12f, 1}}};
  if (name == "share")
    return {{[](Vec2 p) {
               const float links = std::min(capsule(p, {-0.45f, 0}, {0.45f, 0.5f}, 0.07f),
                                            capsule(p, {-0.45f, 0}, {0.45f, -0.5f}, 0.07f));
               const float dots = std::min(circle(p, {-0.45f, 0}, 0.22f),
                                           std::min(circle(p, {0.45f, 0.5f}, 0.22f), circle(p, {0.45f, -0.5f}, 0.22f)));
               return std::min(links, dots);
             },
             white}};
  if (name == "wheel")
    return {{[](Vec2 p) { return glm::length(p) - 0.86f; }, {0.95f, 0.95f, 0.98f, 1}},
            {[](Vec2 p) { return glm::length(p) - 0.74f; }, {0.16f, 0.46f, 0.72f, 1}},
            {[](Vec2 p) {
               // Four of the eight segments in the second colour.
               const float a = std::atan2(p.y, p.x);
               // sin(4a) is positive in four sectors of 45 degrees, starting at the positive x
               // axis. Multiplying by the radius makes the value grow like a real distance, so the
               // straight borders keep an even antialiased width from hub to rim.
               return std::max(glm::length(p) - 0.74f, -std::sin(4 * a) * glm::length(p) * 0.5f);
             },
             {1.0f, 0.62f, 0.16f, 1}},
            {[](Vec2 p) { return circle(p, {0, 0}, 0.16f); }, {0.95f, 0.95f, 0.98f, 1}},
            {[](Vec2 p) { return polygon(p, {{-0.16f, 0.98f}, {0.16f, 0.98f}, {0, 0.66f}}); }, {0.9f, 0.2f, 0.2f, 1}}};
  if (name == "flag")
    return {{[](Vec2 p) { return capsule(p, {-0.5f, -0.82f}, {-0.5f, 0.8f}, 0.08f); }, {0.82f, 0.86f, 0.92f, 1}},
            {[](Vec2 p) {
               // A pennant waving off the pole.
               const float wave = 0.08f * std::sin((p.x + 0.5f) * 5.0f);
               // Moving the sample point by the wave bends the whole pennant. The wave is zero at
               // x = -0.5, so the cloth stays attached to the pole.
               return polygon(p - Vec2(0, wave), {{-0.44f, 0.78f}, {0.72f, 0.5f}, {-0.44f, 0.06f}}) - 0.03f;
             },
             {0.15f, 0.85f, 0.62f, 1}}};
  if (name == "check")
    return {{[](Vec2 p) {
               // Both strokes end at the same point, and their round caps form the joint.
               return std::min(capsule(p, {-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.15f),
                               capsule(p, {-0.2f, -0.42f}, {0.66f, 0.56f}, 0.15f));
             },
             {0.2f, 0.78f, 0.3f, 1}}};
  return {};
}

}  // namespace

// The position in this list is the icon's cell number, filled row by row. paint(), cell() and
// sample() all depend on it, so reordering moves the icons in the picture.
const std::vector<std::string_view>& IconAtlas::names() {
  static const std::vector<std::string_view> kNames{"coin", "gem",  "candy", "magnet", "shield", "headstart", "pause",
                                                    "play", "star", "lock",  "check",  "gear",   "fish",
                                                    "wheel", "flag", "trophy", "podium", "share"};
  return kNames;
}

bool IconAtlas::isIcon(std::string_view name) {
  const auto& n = names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

int IconAtlas::indexOf(std::string_view name) const {
  const auto& n = names();
  const auto it = std::find(n.begin(), n.end(), name);
  return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

int IconAtlas::cellFor(float canvasScale) {
  // Steps of 16 keep a window being dragged from repainting at every size.
  const float texels = static_cast<float>(kCell) * std::max(canvasScale, 0.0f);
  // Rounds up to the next multiple of 16. A scale of 0.5 gives 96 texels and stays at 96, while
  // 0.51 gives 97.92 and becomes 112. The small subtraction stops float noise just above a
  // multiple from adding a whole step.
  const int wanted = static_cast<int>(std::ceil(texels / 16.0f - 1e-3f)) * 16;
  return std::clamp(wanted, kMinCell, kCell);
}

void IconAtlas::build(int side) {
  side = std::clamp(side, kMinCell, kCell);
  // built() looks at the width, not the pixels, so asking for the same size after releasePixels()
  // does not paint again.
  if (built() && side == cell_) return;
  // Atlases alive at once share one painting per cell size; once every holder has let its pixels
  // go (the picture lives on the GPU), the next atlas paints again.
  struct Painted {
    int cell = 0;
    std::weak_ptr<const std::vector<std::uint8_t>> pixels;
  };
  // Remembers the latest painting without owning it: the weak pointer lets the memory go with the
  // last atlas that holds it.
  static Painted shared;
  cell_ = side;
  // Rounds up so that a partly filled last row gets its space: 18 icons in 4 columns need 5 rows.
  const int rows = (static_cast<int>(names().size()) + kColumns - 1) / kColumns;
  width_ = kColumns * cell_;
  height_ = rows * cell_;
  if (auto pixels = shared.pixels.lock(); pixels && shared.cell == cell_) {
    pixels_ = std::move(pixels);
    return;
  }
  // paint() reads the cell size, width and height, so they must be set before this call.
  paint();
  shared = {cell_, pixels_};
}

// Drops this atlas's share alone; another atlas holding the same painting keeps it. The sizes
// stay, which is all cell() needs.
void IconAtlas::releasePixels() { pixels_.reset(); }

void IconAtlas::paint() {
  const int count = static_cast<int>(names().size());
  const int side = cell_;
  // Starts fully transparent, so areas outside every shape need no writing of their own.
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<size_t>(width_) * height_ * 4, 0);
  // A cell spans two units, from -1 to 1, so one unit is half its side: 96 pixels in a cell of
  // 192.
  const float pixelsPerUnit = static_cast<float>(side) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const std::vector<Layer> layers = layersOf(names()[static_cast<size_t>(i)]);
    const int cx = (i % kColumns) * side, cy = (i / kColumns) * side;
    for (int y = 0; y < side; ++y) {
      // Samples are taken at pixel centres, hence the added half. The first column of a 192 cell
      // is at 0.5 / 96 - 1, about -0.995.
      for (int x = 0; x < side; ++x) {
        // Rows go down the image; the icon's y goes up.
        const Vec2 p{(static_cast<float>(x) + 0.5f) / pixelsPerUnit - 1,
                     1 - (static_cast<float>(y) + 0.5f) / pixelsPerUnit};
        float r = 0, g = 0, b = 0, a = 0;
        for (const Layer& layer : layers) {
          // Turns distance into coverage over one pixel: 0.5 on the edge, 1 from half a pixel
          // inside, 0 from half a pixel outside. A quarter pixel inside gives 0.75, then scaled by
          // the layer's alpha.
          const float coverage = std::clamp(0.5f - layer.shape(p) * pixelsPerUnit, 0.0f, 1.0f) * layer.color.a;
          // Source-over blending with premultiplied values: the new layer adds its share and dims
          // what lies below. The results stay within 0 to 1, so the conversion to bytes cannot
          // overflow.
          r = layer.color.r * coverage + r * (1 - coverage);
          g = layer.color.g * coverage + g * (1 - coverage);
          b = layer.color.b * coverage + b * (1 - coverage);
          a = coverage + a * (1 - coverage);
        }
        std::uint8_t* out = &(*pixels)[(static_cast<size_t>(cy + y) * width_ + cx + x) * 4];
        out[0] = static_cast<std::uint8_t>(std::lround(r * 255));
        out[1] = static_cast<std::uint8_t>(std::lround(g * 255));
        out[2] = static_cast<std::uint8_t>(std::lround(b * 255));
        out[3] = static_cast<std::uint8_t>(std::lround(a * 255));
      }
    }
  }
  pixels_ = std::move(pixels);
}

// On false both outputs are left untouched. "headstart" has index 5, so column 1 and row 1 of the
// 4 by 5 grid: u runs from 0.25 to 0.5 and v from 0.2 to 0.4.
bool IconAtlas::cell(std::string_view name, Vec2& uvMin, Vec2& uvMax) const {
  const int i = indexOf(name);
  if (i < 0 || !built()) return false;
  const float cx = static_cast<float>((i % kColumns) * cell_), cy = static_cast<float>((i / kColumns) * cell_);
  uvMin = {cx / static_cast<float>(width_), cy / static_cast<float>(height_)};
  uvMax = {(cx + static_cast<float>(cell_)) / static_cast<float>(width_), (cy + static_cast<float>(cell_)) / static_cast<float>(height_)};
  return true;
}

std::array<std::uint8_t, 4> IconAtlas::sample(std::string_view name, Vec2 at) const {
  const int i = indexOf(name);
  if (i < 0 || !pixels_) return {0, 0, 0, 0};
  // The clamp keeps a coordinate of exactly 1 on the last pixel instead of reading the
  // neighbouring icon.
  const int x = std::clamp(static_cast<int>(at.x * static_cast<float>(cell_)), 0, cell_ - 1);
  const int y = std::clamp(static_cast<int>((1 - at.y) * static_cast<float>(cell_)), 0, cell_ - 1);
  const int cx = (i % kColumns) * cell_, cy = (i / kColumns) * cell_;
  const std::uint8_t* p = &(*pixels_)[(static_cast<size_t>(cy + y) * width_ + cx + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace marevo
