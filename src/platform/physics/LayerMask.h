// Layer masks for physics queries, and whether a query sees trigger colliders.
#pragma once

#include <cstdint>

namespace marevo {

// Bit n set: layer n takes part.
using LayerMask = std::uint32_t;

namespace layers {
inline constexpr LayerMask all = 0xFFFFFFFFu;
// Objects on this layer are never hit by rays or line tests, whatever the mask says.
inline constexpr int ignoreRaycast = 2;
inline constexpr int count = 32;
constexpr LayerMask bit(int layer) { return layer >= 0 && layer < count ? (LayerMask{1} << layer) : 0u; }
}  // namespace layers

enum class QueryTriggers : std::uint8_t { Ignore, Collide };

}  // namespace marevo
