// The scenery and pickups: tunnel wall sections, rocks, corals, seaweed, coins, gems, chests,
// bubbles, traps and markers, each as geometry ready to be turned into a mesh.
#pragma once

#include "platform/engine/Math.h"
#include "world/art/MeshBuilder.h"

namespace marevo {

class PropMeshes {
 public:
  // No vertex of the rock comes nearer the axis than this, so its flat faces (16 around) stay
  // outside the fish's reach (3.4 from the axis, plus its half-width): a fish at the wall is never
  // covered by the wall. The rock bulges outwards from it by up to kTunnelBulge.
  static constexpr float kTunnelInnerRadius = 3.72f;
  static constexpr float kTunnelBulge = 0.56f;
  static constexpr float kTunnelLength = 12.0f;
  static constexpr int kTunnelRings = 9;
  static constexpr int kTunnelSegments = 16;

  // A rocky tube around the z axis from z = 0 to kTunnelLength, facing inwards. Its end rings are
  // the same for every seed, so sections of any seeds follow each other without a seam.
  static MeshBuilder tunnel(int seed);
  static MeshBuilder rock(int seed, float size, bool boulder = false);
  static MeshBuilder pillar(int seed, float height);
  static MeshBuilder arch(int seed, float radius);
  static MeshBuilder coral(int seed, float size, const Color* tint);
  static MeshBuilder seaweed(int seed, float height, int blades, const Color* tint);
  static MeshBuilder coin(float radius);
  static MeshBuilder gem(float size, const Color& c);
  // A wrapped sweet: a round body with a twist of wrapper on either side.
  static MeshBuilder candy(float size, const Color& c);
  // A ribbed pumpkin with a stem, for the event's walls.
  static MeshBuilder pumpkin(float size, const Color& c);
  // The event's wall decorations, each standing on +y: a pumpkin with a glowing face cut towards
  // -z (where the fish and the camera come from), a stub of a candle with its flame, a cobweb
  // spun flat in the x-z plane.
  static MeshBuilder carvedPumpkin(float size, const Color& c);
  static MeshBuilder candle(float size);
  static MeshBuilder cobweb(float size);
  static MeshBuilder chestBase();
  // Hinged at its origin (the back top edge of the base); it opens by turning about x.
  static MeshBuilder chestLid();
  static MeshBuilder bubble(float radius);
  static MeshBuilder bubbleCluster(int seed, int count);
  static MeshBuilder net(float size);
  static MeshBuilder mine(float radius);
  static MeshBuilder urchin(int seed, float radius);
  // A glowing ring around the run axis where the best score was reached.
  static MeshBuilder marker(float radius);
  static MeshBuilder ring(float radius, float thickness, int segments, int sides, const Color& c);
  static MeshBuilder shell(float size, const Color& c);
  static MeshBuilder starfish(float size, const Color& c);
  static MeshBuilder anchor(float size);
  static MeshBuilder wreck(int seed, float size);
  static MeshBuilder current(float length);
};

}  // namespace marevo
