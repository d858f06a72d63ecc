#!/usr/bin/env python3
"""Writes the obstacle-section library (stage1.json ... stage5.json, markers.json).

Run from anywhere: python3 data/sections/generate.py. The output is deterministic. Sections run
from local z = 0 to LENGTH along the tunnel (a circle of radius 3.4 about the axis); rows of
obstacles stand at fixed z with at least one opening each, coins and chests sit in openings or in
the free water between rows, and scenery hugs the wall on layer 10 so it never kills.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from worldgen import (ROCK_COLOURS, SCENERY_LAYER, SHARK_COLLIDER, SHARK_MESH, TIME_BODY, TUNNEL,  # noqa: E402
                      bubble_stream, box, coin, falling_stones, jelly, obj, octopus_activation, octopus_parts,
                      penguin, penguin_barrage, pufferfish, rock, shark_chase, sliding_rock, trap, urchin, whirlpool)

LENGTH = 30.0
SPINNER_LAYER = 12   # meets only the fish's bumper
# Sections per stage: each stage's stretch of the run needs about (stretch / LENGTH) + 1, the
# last stage is refilled from its used sections.
COUNTS = {1: 10, 2: 12, 3: 14, 4: 16, 5: 9}
ROWS = {1: 2, 2: 3, 3: 4, 4: 5, 5: 6}          # obstacle rows per section
OPENING = {1: 2.6, 2: 2.3, 3: 2.1, 4: 1.9, 5: 1.8}  # width of a gate's opening


class Section:
    def __init__(self, stage, index, rng):
        self.stage = stage
        self.index = index
        self.rng = rng
        self.name = "stage%d_%02d" % (stage, index + 1)
        self.children = []
        self.openings = []   # (x, y, z) points the path passes through
        self.free_z = []     # z values with open water between rows
        self.colour = ROCK_COLOURS[stage]
        self.seed = stage * 100 + index * 7

    def next_seed(self):
        self.seed += 1
        return self.seed

    # ---- obstacle rows ----
    def gate(self, z, label):
        w = OPENING[self.stage]
        reach = TUNNEL - w / 2 - 0.4
        a = self.rng.uniform(0, 2 * math.pi)
        d = self.rng.uniform(0, reach)
        gx, gy = d * math.cos(a), d * math.sin(a)
        gx, gy = max(-reach, min(reach, gx)), max(-reach, min(reach, gy))
        t = 0.8
        half = w / 2
        parts = []
        left = (-4.0, gx - half)
        right = (gx + half, 4.0)
        parts.append(box("Left", [(left[0] + left[1]) / 2, 0, 0], [left[1] - left[0], 8, t], self.colour))
        parts.append(box("Right", [(right[0] + right[1]) / 2, 0, 0], [right[1] - right[0], 8, t], self.colour))
        below = (-4.0, gy - half)
        above = (gy + half, 4.0)
        parts.append(box("Below", [gx, (below[0] + below[1]) / 2, 0], [w, below[1] - below[0], t], self.colour))
        parts.append(box("Above", [gx, (above[0] + above[1]) / 2, 0], [w, above[1] - above[0], t], self.colour))
        parts = [p for p in parts if min(p["collider"]["size"]) > 0.05]
        self.children.append(obj(label, [0, 0, z], children=parts))
        self.openings.append((gx, gy, z))

    def pillars(self, z, label):
        # Upright pillars across the tunnel with gaps wider than the fish.
        n = 2 if self.stage < 3 else 3
        gap = OPENING[self.stage] + 0.3
        radius = 0.45
        xs = []
        x = -TUNNEL + self.rng.uniform(0.2, 1.2)
        while len(xs) < n and x < TUNNEL - 0.6:
            xs.append(x)
            x += gap + 2 * radius + self.rng.uniform(0, 0.6)
        parts = [obj("Pillar%d" % i, [px, 0, 0], collider={"shape": "capsule", "radius": radius, "height": 8.0},
                     mesh={"kind": "pillar", "radius": radius, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour}) for i, px in enumerate(xs)]
        self.children.append(obj(label, [0, 0, z], children=parts))
        # The path goes through the widest gap.
        edges = [-TUNNEL] + [p for px in xs for p in (px - radius, px + radius)] + [TUNNEL]
        best = max(((edges[i + 1] - edges[i], (edges[i] + edges[i + 1]) / 2) for i in range(0, len(edges), 2)))
        self.openings.append((best[1], 0.0, z))

    def half_wall(self, z, label):
        side = self.rng.choice(["left", "right", "top", "bottom"])
        keep = OPENING[self.stage] * 0.6
        t = 1.0
        if side in ("left", "right"):
            sx = 1 if side == "right" else -1
            size = [4.0 - keep, 8, t]
            pos = [sx * (keep + (4.0 - keep) / 2), 0, 0]
            open_at = (-sx * 1.6, 0.0)
        else:
            sy = 1 if side == "top" else -1
            size = [8, 4.0 - keep, t]
            pos = [0, sy * (keep + (4.0 - keep) / 2), 0]
            open_at = (0.0, -sy * 1.6)
        self.children.append(obj(label, [0, 0, z], children=[box("Slab", pos, size, self.colour)]))
        self.openings.append((open_at[0], open_at[1], z))

    def ring(self, z, label):
        # Boulders round the wall with a clear middle and one big boulder off-centre.
        parts = []
        for i in range(8):
            a = i * math.pi / 4 + self.rng.uniform(-0.2, 0.2)
            parts.append(rock("Boulder%d" % i, [3.2 * math.cos(a), 3.2 * math.sin(a), 0], 1.0, self.colour,
                              self.next_seed()))
        a = self.rng.uniform(0, 2 * math.pi)
        parts.append(rock("Core", [1.2 * math.cos(a), 1.2 * math.sin(a), 0], 0.7 + 0.08 * self.stage, self.colour,
                          self.next_seed()))
        self.children.append(obj(label, [0, 0, z], children=parts))
        self.openings.append((-1.2 * math.cos(a), -1.2 * math.sin(a), z))

    def cross(self, z, label):
        parts = [obj("Bar", [0, 0, 0], rotation=[0, 0, 90], collider={"shape": "capsule", "radius": 0.4, "height": 8.0},
                     mesh={"kind": "pillar", "radius": 0.4, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour}),
                 obj("Post", [0, 0, 0], collider={"shape": "capsule", "radius": 0.4, "height": 8.0},
                     mesh={"kind": "pillar", "radius": 0.4, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour})]
        self.children.append(obj(label, [0, 0, z], rotation=[0, 0, self.rng.choice([0, 45])], children=parts))
        q = self.rng.choice([(1.5, 1.5), (-1.5, 1.5), (1.5, -1.5), (-1.5, -1.5)])
        if self.children[-1]["rotation"][2] == 45:
            q = (2.0 * (1 if q[0] > 0 else -1), 0.0) if self.rng.random() < 0.5 else (0.0, 2.0 * (1 if q[1] > 0 else -1))
        self.openings.append((q[0], q[1], z))

    def rows(self):
        n = ROWS[self.stage]
        kinds = [self.gate, self.pillars, self.half_wall, self.ring]
        if self.stage >= 2:
            kinds.append(self.cross)
        first, last = 5.0, LENGTH - 6.0
        step = (last - first) / max(1, n - 1) if n > 1 else 0
        zs = [first + i * step for i in range(n)] if n > 1 else [LENGTH / 2]
        for i, z in enumerate(zs):
            self.rng.choice(kinds)(z, "Row%d" % (i + 1))
        prev = 0.0
        for z in zs + [LENGTH]:
            if z - prev > 3.0:
                self.free_z.append((prev + z) / 2)
            prev = z

    # ---- pickups ----
    def coin(self, name, pos):
        return coin(name, pos)

    @staticmethod
    def teaching(coins):
        # The group's first coin opens the coins tutorial, so the tutorial camera looks at a coin.
        coins[0]["components"] = [{"type": "CheckIfCloseTutorial", "settings": {"coins": True}}]
        return coins

    def coin_groups(self):
        groups = []
        # Along the path: through every opening, with coins between them.
        pts = self.openings
        coins = []
        for i, (x, y, z) in enumerate(pts):
            coins.append(self.coin("Coin%d" % len(coins), [x, y, z]))
            if i + 1 < len(pts):
                nx, ny, nz = pts[i + 1]
                for k in (1, 2):
                    t = k / 3
                    coins.append(self.coin("Coin%d" % len(coins), [x + (nx - x) * t, y + (ny - y) * t, z + (nz - z) * t]))
        groups.append(obj("PathCoins", active=False, children=self.teaching(coins)))
        # A ring in the open water.
        z = self.free_z[0]
        ring = [self.coin("Coin%d" % i, [1.4 * math.cos(i * math.pi / 3), 1.4 * math.sin(i * math.pi / 3), z])
                for i in range(6)]
        groups.append(obj("RingCoins", active=False, children=self.teaching(ring)))
        # A line along the axis of the last open stretch, when there is room.
        if len(self.free_z) > 1:
            z = self.free_z[-1]
            line = [self.coin("Coin%d" % i, [0, -1.0, z - 1.0 + 0.5 * i]) for i in range(5)]
            groups.append(obj("LineCoins", active=False, children=self.teaching(line)))
        return groups

    def build(self):
        rng = self.rng
        self.rows()
        kids = [obj("Start", [0, 0, 0]), obj("End", [0, 0, LENGTH])]
        kids.append(obj("Ending", [0, 0, LENGTH - 1.5], tag="ending",
                        collider={"shape": "box", "size": [7, 7, 0.4], "trigger": True}))
        kids += self.children
        coins = obj("Coins", children=self.coin_groups())
        kids.append(coins)
        settings = {"coins": ["Coins/" + g["name"] for g in coins["children"]]}

        has_chest = (self.index % 3) != 2
        if has_chest:
            z = self.free_z[-1] if len(self.free_z) > 1 else self.free_z[0]
            gems = self.stage >= 3 and self.index % 2 == 0
            cname = "chestOfGems" if gems else "chestOfCoins"
            kids.append(obj("Chest", [0, 0, z], children=[
                obj(cname, [0.8, -2.2, 0], tag="coin", active=False,
                    components=[{"type": "CheckIfCloseTutorial", "settings": {"chest": True}}],
                    collider={"shape": "box", "size": [0.9, 0.7, 0.7], "trigger": True},
                    mesh={"kind": "chest", "size": 0.8, "color": "#5ad0ff" if gems else "#d9a441"})]))
            settings["chest"] = "Chest/" + cname

        if self.index % 4 == 1 or (self.stage >= 4 and self.index % 3 == 0):
            kids.append(self.shark())
            settings["shark"] = "Shark"
        if self.index % 4 == 3 or (self.stage >= 3 and self.index % 5 == 0):
            kids.append(self.octopus(fast=self.stage >= 4))
            settings["octopus"] = "Octopus"

        kids += self.extras()
        kids.append(self.scenery())
        components = [
            {"type": "ObstacleStartEnd", "settings": {"beggining": "Start", "ending": "End"}},
            {"type": "CoinSpawn", "settings": settings}]
        # Every other section after the first shows itself in one of four turns about the axis.
        if self.index % 2 == 1:
            components.append({"type": "RandomRotateMap"})
        return obj(self.name, children=kids, components=components)

    # ---- creatures ----
    def shark(self):
        z = self.free_z[-1]
        side = self.rng.choice([-1, 1])
        return obj("Shark", [2.2 * side, -2.2, z + 0.5], active=False, rotation=[0, 180, 0],
                   collider=SHARK_COLLIDER, mesh=SHARK_MESH, components=shark_chase(),
                   children=[obj("LookAtTutorial", [0, 0.6, 0], components=[{"type": "CheckIfCloseTutorial", "settings": {"shark": True}}]),
                             trap("Trap", [0, 2.2, 9.0], [7, 7, 1])])

    def octopus(self, fast):
        z = self.free_z[0]
        side = self.rng.choice([-1, 1])
        return obj("Octopus", [1.6 * side, 0, z], active=False,
                   components=[octopus_activation(fast)],
                   children=octopus_parts(-2.8) + [
                       obj("LookAtTutorial", [0, -2.0, 0], components=[{"type": "CheckIfCloseTutorial", "settings": {"octopus": True}}]),
                       trap("Trap", [-1.6 * side, 0, -8.0], [7, 7, 1])])

    def extras(self):
        """Creatures, traps, gems and currents, more of them in later stages."""
        out = []
        s, i = self.stage, self.index
        z0 = self.free_z[0]
        if s >= 2 and i % 2 == 0:
            out.append(obj("Gems", [0, 0, z0], children=[
                obj("Gem%d" % k, [-1.5 + 1.5 * k, 1.6, 0.6 * k], tag="Gem",
                    collider={"shape": "sphere", "radius": 0.3, "trigger": True},
                    mesh={"kind": "gem", "size": 0.3, "color": "#42e8ff"},
                    components=[{"type": "Gems", "settings": {"amplitude": 0.3, "frequency": 1}}])
                for k in range(3)]))
        if i % 5 == 1:
            out.append(whirlpool("Whirlpool", [0.8, 0.0, z0]))
        if i % 5 == 3:
            out.append(bubble_stream("BubbleStream", [0, -2.4, z0]))
        if i % 6 == 2:
            out.append(jelly("Jelly", [-1.8, 1.8, z0 + 0.7]))
        if s >= 2 and i % 4 == 0:
            side = self.rng.choice([-1, 1])
            out.append(pufferfish("Pufferfish", [2.5 * side, 2.0, self.free_z[-1]]))
        if s >= 2 and i % 4 == 2:
            out.append(urchin("Urchin", [-2.2, -2.4, self.free_z[-1]]))
        if s >= 3 and i % 4 == 1:
            out.append(self.penguins())
        if s >= 3 and i % 4 == 3:
            out.append(self.rockfall())
        if s >= 4 and i % 4 == 2:
            out.append(self.sliders())
        if s == 5 and i == 4:
            out.append(self.shark_boss())
        return out

    def penguins(self):
        z = self.free_z[-1]
        kids = []
        for k in range(5):
            side = -1 if k % 2 == 0 else 1
            kids.append(penguin("Penguin%d" % k, [4.2 * side, 2.0 - 0.6 * k, 2.0 + 1.2 * k], side))
        return penguin_barrage("PenguinBarrage", [0, 0, z - 4.0], kids, 0.2)

    def rockfall(self):
        z = self.free_z[-1]
        side = self.rng.choice([-1, 1])
        falling = falling_stones(side, z, self.colour, self.next_seed)
        swimmer = obj("Sweeper", [-6.0 * side, 0, z + 3.0], rotation=[0, 90 * side, 0],
                      collider={"shape": "capsule", "radius": 0.35, "height": 1.8, "axis": "z"},
                      mesh={"kind": "shark", "length": 1.8, "color": "#66707c"},
                      components=[{"type": "TweenAnimation", "settings": {
                          "kind": "localMove", "endVector": [6.0 * side, 0, z + 3.0], "duration": 2.5,
                          "ease": "Linear", "autoPlay": False}}, TIME_BODY])
        trigger = trap("Tripwire", [0, 0, z - 6.0], [7, 7, 0.5], tag="SharkTrap",
                       components=[{"type": "CollisionRocksTrap", "settings": {"objectToMove": "../Falling"}},
                                   {"type": "TrapActivator", "settings": {"objectToMove": "../Sweeper"}}])
        return obj("Rockfall", children=[falling, swimmer, trigger])

    def sliders(self):
        z = self.free_z[-1]
        kids = [rock("Anchor", [-3.1, 2.4, 0], 0.6, self.colour, self.next_seed()),
                sliding_rock(self.colour, self.next_seed(), 4),
                obj("Drifter", [-2.3, -2.3, -2.0], collider={"shape": "box", "size": [0.9, 0.9, 1.4]},
                    body={"kinematic": True},
                    mesh={"kind": "box", "x": 0.9, "y": 0.9, "z": 1.4, "color": self.colour},
                    components=[{"type": "TrapMove", "settings": {"move": True, "velocity": 3}}, TIME_BODY])]
        # A rock on the bottom lane rolls up the tunnel when the fish passes.
        return obj("Sliders", [0, 0, z], children=kids)

    def shark_boss(self):
        z = self.free_z[0]
        points = [obj("Point%d" % k, [-2.4 + 1.6 * k, 2.6 - 1.2 * (k % 2), 0]) for k in range(4)]
        return obj("SharkBoss", [0, 0, z + 14.0], mesh={"kind": "shark", "length": 4.0, "color": "#40464f"},
                   components=[{"type": "MoveAtPlayerRate", "settings": {"followPlayer": True, "lookAtPlayer": False,
                                                                        "engageDistance": 14.0, "escortDistance": 100.0}},
                               {"type": "SharkBoss", "settings": {"spawnPoints": ["Points/Point%d" % k for k in range(4)],
                                                                  "shark": "BossShark", "effect": "Splash"}}],
                   children=[obj("Points", children=points),
                             obj("BossShark", active=False,
                                 collider={"shape": "capsule", "radius": 0.35, "height": 1.8, "axis": "z"},
                                 mesh={"kind": "shark", "length": 1.8, "color": "#7d8a99"},
                                 components=[{"type": "MoveSharkToPlayer"}, TIME_BODY]),
                             obj("Splash", active=False, mesh={"kind": "bubbles", "height": 1})])

    def anchor(self, name, a, z, size):
        # Hung from the wall by its ring: the holder's up points at the wall, the swing turns
        # about the run axis and the model (a quarter turn forward, undoing the swing's hang)
        # hangs below the pivot.
        model = obj("Model", [0, 0, -1.05 * size], rotation=[90, 0, 0], layer=SCENERY_LAYER,
                    mesh={"kind": "anchor", "size": size})
        swing = obj("Swing", layer=SCENERY_LAYER, children=[model],
                    components=[{"type": "anchorRotation", "settings": {
                        "m_from": [0, 0, 35], "m_to": [0, 0, -35],
                        "m_frequency": round(random.Random(self.seed * 37 + int(z * 10)).uniform(0.35, 0.6), 2)}}])
        return obj(name, [3.3 * math.cos(a), 3.3 * math.sin(a), z], rotation=[0, 0, round(math.degrees(a) - 90, 2)],
                   layer=SCENERY_LAYER, collider={"shape": "sphere", "radius": 0.4}, children=[swing])

    def scenery(self):
        kids = []
        kinds = ["kelp", "coral", "shell", "starfish", "seaweed", "anchor"]
        for k in range(6 + self.stage):
            a = self.rng.uniform(0, 2 * math.pi)
            z = self.rng.uniform(1, LENGTH - 1)
            kind = self.rng.choice(kinds)
            size = round(self.rng.uniform(0.3, 0.7), 2)
            name = "%s%d" % (kind.capitalize(), k)
            if kind == "anchor":
                kids.append(self.anchor(name, a, z, size))
                continue
            o = obj(name, [3.15 * math.cos(a), 3.15 * math.sin(a), z],
                    layer=SCENERY_LAYER, collider={"shape": "sphere", "radius": 0.4},
                    mesh={"kind": kind, "size": size, "seed": self.next_seed()})
            if kind in ("shell", "starfish"):
                # Shells turn slowly where they cling, or flip half a turn now and then; starfish
                # spin and burst when the fish swims into them (their layer meets only the fish's
                # bumper, so they never end a run).
                # (their own generator: the layout draws stay as they were)
                spin = random.Random(self.seed * 31 + k)
                speed = round(spin.uniform(25, 60) * spin.choice([-1, 1]), 1)
                if kind == "starfish":
                    o["layer"] = SPINNER_LAYER
                    o["components"] = [{"type": "InfiniteRotation"}]
                elif spin.random() < 0.4:
                    o["components"] = [{"type": "RotateLoopWithDelay", "settings": {
                        "delay": round(spin.uniform(1.2, 2.0), 2)}}]
                else:
                    o["components"] = [{"type": "InfiRotate", "settings": {"z": True, "speed": speed}}]
            kids.append(o)
        root = obj("Scenery", layer=SCENERY_LAYER, children=kids)
        if self.stage == 1 and self.index == 0:
            root["components"] = [{"type": "ignoreColision"}]
        return root


def markers():
    effects = {"common": "#d0d0d0", "uncommon": "#4cd964", "rare": "#3d8bff", "epic": "#b44dff",
               "legendary": "#ffb800", "event": "#ff7a1a"}
    out = [obj("maxScoreIndicator", tag="highScore",
               collider={"shape": "box", "size": [7, 7, 0.4], "trigger": True},
               mesh={"kind": "marker", "radius": 3.4, "color": "#ffe14d"}),
           obj("fishCollider", tag="fish", collider={"shape": "sphere", "radius": 0.6, "trigger": True})]
    for rarity, colour in effects.items():
        out.append(obj(rarity + "Effect", mesh={"kind": "ring", "radius": 0.8, "color": colour}))
    return {"markers": out}


def main():
    for stage in range(1, 6):
        rng = random.Random(9000 + stage)
        sections = [Section(stage, i, rng).build() for i in range(COUNTS[stage])]
        with open(os.path.join(HERE, "stage%d.json" % stage), "w") as f:
            json.dump({"sections": sections}, f, indent=1)
            f.write("\n")
    with open(os.path.join(HERE, "markers.json"), "w") as f:
        json.dump(markers(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
