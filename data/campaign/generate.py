#!/usr/bin/env python3
"""Writes the 60 campaign maps (map01.json ... map60.json).

Run from anywhere: python3 data/campaign/generate.py. The output is deterministic. Each map is a
fixed course from local z = 0 to its stage's length, ending in a full-width trigger tagged
"campaignEnding". The course of every map is written by hand in COURSES below, one beat per
letter, read left to right along the tunnel; the generator only places the beats: it spaces them
by the stage's speed (the fish needs time to cross the tunnel between two openings), keeps each
opening within reach of the last one, threads coins through the openings, and dresses the walls.

Beats:
  G gate (a wall with one square opening)   P pillars       S slab (half the tunnel closed)
  R ring of boulders with a core            X cross of bars  W slalom (three slabs, side to side)
  C coin line in open water                 E gems in open water
  K shark                                   O octopus       U urchin        F pufferfish
  J jellyfish    N penguin barrage          Q rockfall      D sliding rocks
  V whirlpool    B bubble stream            $ the map's one-time reward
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

LENGTHS = {1: 220.0, 2: 280.0, 3: 340.0, 4: 400.0, 5: 461.0}
SPEEDS = {1: 8.0, 2: 10.0, 3: 12.0, 4: 14.0, 5: 16.0}
OPENING = {1: 2.8, 2: 2.6, 3: 2.4, 4: 2.3, 5: 2.2}
FIRST_BEAT = 30.0   # the fish gathers speed over the first stretch
LAST_CLEAR = 14.0   # open water before the end marker

# The courses, by map number. Each stage opens gently and closes on its hardest maps.
COURSES = {
    # Stage 1: the kelp shallows. Gates and slabs, coins to follow.
    1: "C G C S C G $ C",
    2: "G C S C P C G C",
    3: "S C G $ R C G C",
    4: "G S C P G C S R",
    5: "C W C G P $ G C",
    6: "G R C S G J P C",
    7: "P C G S $ R G C G",
    8: "S G C W P G C R",
    9: "G P R C S $ G V G",
    10: "W C G R P J G S C",
    11: "G S P R C G $ W G",
    12: "R G B P S G C W G",
    13: "G W P $ R G S J G",
    14: "P G S R W C G V P G",
    15: "G R W P S $ G J R G",
    # Stage 2: the green reef. Crosses, urchins and the first pufferfish.
    16: "C X G C S U G C",
    17: "G X C R $ P U G",
    18: "X G F C S G X C",
    19: "G U X C W $ G R",
    20: "P X G E S F G X",
    21: "X G U W C R $ X G",
    22: "G F X S U G E P",
    23: "W X G $ U R F G X",
    24: "X U G S F X E W G",
    25: "G X R U $ W F G X",
    26: "F X G U S X J W G",
    27: "X G $ F R U X W G S",
    28: "G U X F W S $ X R G",
    29: "X F G U W X R S G",
    30: "U X G F $ W X U R G X",
    # Stage 3: the violet caves. Penguins, falling rocks, ink.
    31: "C G X N C S G E",
    32: "G O X C Q $ G R",
    33: "X N G S E O G X",
    34: "G Q X $ U N G W",
    35: "O G X S N E G Q X",
    36: "G N X U $ Q G S O",
    37: "X G Q O W N E G X",
    38: "N G X $ Q U S O G",
    39: "G X N W Q O E X G",
    40: "Q G O X N $ U W G X",
    41: "X N G Q U O S $ G X",
    42: "G Q X N W O U E G X",
    43: "O X N G $ Q W U X G",
    44: "N X Q G O W U S E X G",
    45: "X Q N O G $ W U X Q G",
    # Stage 4: the cold trench. Sliding rocks and sharks.
    46: "C G D X C K G E",
    47: "G K X D $ N G X",
    48: "D G X K Q E G W",
    49: "G X D N $ K G X Q",
    50: "K G D X W Q E G X D",
    51: "G D K X N $ Q G W X",
    52: "X K D G Q N E X D G",
    53: "D X K G $ Q N W X G",
    54: "G K D X N Q W $ D X G",
    55: "K X D Q G N E W D X K G",
    # Stage 5: the red abyss. Everything at once, and fast.
    56: "C X K D G N E X",
    57: "X K Q D $ N G X W",
    58: "K D X N Q G E X D K",
    59: "X D K N $ Q X W G D K",
    60: "K X D N Q G E W X D K Q $ X",
}

# One-time rewards: coins, gems or a fish skin, by map number.
REWARDS = {
    1: "coins", 3: "coins", 5: "gems", 7: "coins", 9: "skin", 11: "coins", 13: "gems", 15: "skin",
    17: "coins", 19: "gems", 21: "coins", 23: "skin", 25: "gems", 27: "coins", 28: "gems", 30: "skin",
    32: "coins", 34: "gems", 36: "coins", 38: "skin", 40: "gems", 41: "coins", 43: "gems", 45: "skin",
    47: "gems", 49: "coins", 51: "gems", 53: "skin", 54: "coins", 57: "gems", 59: "coins", 60: "skin",
}

SCENERY = {1: ["kelp", "seaweed", "shell", "starfish"], 2: ["coral", "seaweed", "starfish", "shell"],
           3: ["coral", "kelp", "anchor", "shell"], 4: ["anchor", "shell", "kelp", "coral"],
           5: ["anchor", "coral", "seaweed", "shell"]}


def stage_of(number):
    i = number - 1
    if i <= 14:
        return 1
    if i <= 29:
        return 2
    if i <= 44:
        return 3
    if i <= 54:
        return 4
    return 5


class Course:
    """Places one map's beats along the tunnel."""

    OBSTACLES = set("GPSRXW")

    def __init__(self, number):
        self.number = number
        self.stage = stage_of(number)
        self.length = LENGTHS[self.stage]
        self.rng = random.Random(4200 + number)
        self.colour = ROCK_COLOURS[self.stage]
        self.children = []
        self.coins = []
        self.path = [(0.0, 0.0, 0.0)]  # (x, y, z) points the fish swims through
        self.seed = number * 1000
        self.reward = None
        self.reward_z = None
        # Later maps of a stage close in a little: less time between rows, narrower openings.
        rank = (number - 1 - [0, 0, 15, 30, 45, 55][self.stage]) / [15, 15, 15, 10, 5][self.stage - 1]
        self.opening = OPENING[self.stage] - 0.3 * rank
        self.gap_time = 1.35 - 0.3 * rank  # seconds of swimming between two beats
        self.reach = 1.9 + 0.4 * (1 - rank)  # how far one opening may lie from the last

    def next_seed(self):
        self.seed += 1
        return self.seed

    def here(self):
        return self.path[-1]

    def aim(self):
        """An opening within reach of the last point of the path, inside the tunnel."""
        x0, y0, _ = self.here()
        lim = TUNNEL - self.opening / 2 - 0.55
        for _ in range(40):
            a = self.rng.uniform(0, 2 * math.pi)
            d = self.rng.uniform(0.8, self.reach)
            x, y = x0 + d * math.cos(a), y0 + d * math.sin(a)
            if math.hypot(x, y) <= lim:
                return x, y
        return x0 * 0.5, y0 * 0.5

    def through(self, x, y, z):
        self.path.append((x, y, z))

    # ---- obstacle beats: each returns nothing, appends to children and the path ----
    def gate(self, z, label):
        gx, gy = self.aim()
        w = self.opening
        half, t = w / 2, 0.8
        parts = [box("Left", [(-4.0 + gx - half) / 2, 0, 0], [gx - half + 4.0, 8, t], self.colour),
                 box("Right", [(gx + half + 4.0) / 2, 0, 0], [4.0 - gx - half, 8, t], self.colour),
                 box("Below", [gx, (-4.0 + gy - half) / 2, 0], [w, gy - half + 4.0, t], self.colour),
                 box("Above", [gx, (gy + half + 4.0) / 2, 0], [w, 4.0 - gy - half, t], self.colour)]
        parts = [p for p in parts if min(p["collider"]["size"]) > 0.05]
        self.children.append(obj(label, [0, 0, z], children=parts))
        self.through(gx, gy, z)

    def slab(self, z, label, side=None):
        x0, y0, _ = self.here()
        if side is None:
            # Close the half the fish is not in, or either when it is in the middle.
            sides = []
            if x0 <= 0.3:
                sides.append("right")
            if x0 >= -0.3:
                sides.append("left")
            if y0 <= 0.3:
                sides.append("top")
            if y0 >= -0.3:
                sides.append("bottom")
            side = self.rng.choice(sides)
        keep = 0.35
        t = 1.0
        if side in ("left", "right"):
            sx = 1 if side == "right" else -1
            size = [4.0 - keep, 8, t]
            pos = [sx * (keep + (4.0 - keep) / 2), 0, 0]
            open_at = (-sx * 1.5, max(-1.2, min(1.2, y0)))
        else:
            sy = 1 if side == "top" else -1
            size = [8, 4.0 - keep, t]
            pos = [0, sy * (keep + (4.0 - keep) / 2), 0]
            open_at = (max(-1.2, min(1.2, x0)), -sy * 1.5)
        self.children.append(obj(label, [0, 0, z], children=[box("Slab", pos, size, self.colour)]))
        self.through(open_at[0], open_at[1], z)
        return side

    def slalom(self, z, label, step):
        first = self.rng.choice(["left", "right", "top", "bottom"])
        other = {"left": "right", "right": "left", "top": "bottom", "bottom": "top"}
        side = first
        for k in range(3):
            self.slab(z + k * step, "%s_%d" % (label, k + 1), side)
            side = other[side]

    def pillars(self, z, label):
        x0, _, _ = self.here()
        radius = 0.42
        gap = self.opening + 0.2
        # Pillars either side of a gap near the fish, and one more beyond on the wider side.
        cx = max(-1.6, min(1.6, x0 + self.rng.uniform(-1.0, 1.0)))
        xs = [cx - gap / 2 - radius, cx + gap / 2 + radius]
        if cx > 0:
            xs.append(xs[0] - gap - 2 * radius)
        else:
            xs.append(xs[1] + gap + 2 * radius)
        xs = [x for x in xs if abs(x) < TUNNEL - 0.2]
        parts = [obj("Pillar%d" % i, [px, 0, 0], collider={"shape": "capsule", "radius": radius, "height": 8.0},
                     mesh={"kind": "pillar", "radius": radius, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour}) for i, px in enumerate(xs)]
        self.children.append(obj(label, [0, 0, z], children=parts))
        self.through(cx, max(-1.2, min(1.2, self.here()[1])), z)

    def ring(self, z, label):
        x0, y0, _ = self.here()
        parts = []
        for i in range(8):
            a = i * math.pi / 4 + 0.2
            parts.append(rock("Boulder%d" % i, [3.3 * math.cos(a), 3.3 * math.sin(a), 0], 0.95, self.colour,
                              self.next_seed()))
        # The core sits away from where the fish comes in, so the way round it is short.
        a = math.atan2(y0, x0) + math.pi if math.hypot(x0, y0) > 0.3 else self.rng.uniform(0, 2 * math.pi)
        parts.append(rock("Core", [0.9 * math.cos(a), 0.9 * math.sin(a), 0], 0.6 + 0.05 * self.stage, self.colour,
                          self.next_seed()))
        self.children.append(obj(label, [0, 0, z], children=parts))
        self.through(-1.2 * math.cos(a), -1.2 * math.sin(a), z)

    def cross(self, z, label):
        x0, y0, _ = self.here()
        parts = [obj("Bar", [0, 0, 0], rotation=[0, 0, 90], collider={"shape": "capsule", "radius": 0.38, "height": 8.0},
                     mesh={"kind": "pillar", "radius": 0.38, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour}),
                 obj("Post", [0, 0, 0], collider={"shape": "capsule", "radius": 0.38, "height": 8.0},
                     mesh={"kind": "pillar", "radius": 0.38, "height": 8.0, "seed": self.next_seed(),
                           "color": self.colour})]
        self.children.append(obj(label, [0, 0, z], children=parts))
        # Through the quarter nearest the fish.
        qx = 1.5 if x0 >= 0 else -1.5
        qy = 1.5 if y0 >= 0 else -1.5
        self.through(qx, qy, z)

    # ---- pickups ----
    def coin_trail(self):
        """Coins between consecutive points of the path, where the fish swims anyway (not where the
        reward lies)."""
        pts = self.path[1:]
        for (x, y, z), (nx, ny, nz) in zip(pts, pts[1:]):
            if nz - z < 5:
                continue
            for k in (1, 2, 3):
                t = k / 4
                cz = z + (nz - z) * t
                if self.reward_z is not None and abs(cz - self.reward_z) < 4:
                    continue
                self.coins.append(coin("Coin%d" % len(self.coins), [x + (nx - x) * t, y + (ny - y) * t, cz]))

    def coin_line(self, z, label):
        x, y, _ = self.here()
        kids = [coin("Coin%d" % i, [x, y, z - 2.0 + 1.0 * i]) for i in range(5)]
        self.children.append(obj(label, children=kids))

    def gems(self, z, label):
        x, y, _ = self.here()
        kids = [obj("Gem%d" % k, [x + 0.5 * (k - 1), y + 0.4, z + 0.8 * k], tag="Gem",
                    collider={"shape": "sphere", "radius": 0.3, "trigger": True},
                    mesh={"kind": "gem", "size": 0.3, "color": "#42e8ff"},
                    components=[{"type": "Gems", "settings": {"amplitude": 0.2, "frequency": 1}}])
                for k in range(3)]
        self.children.append(obj(label, children=kids))

    def reward_at(self, z):
        # Laid once the whole path is known, on the way from one opening to the next.
        if REWARDS.get(self.number):
            self.reward_z = z

    def on_path(self, z):
        pts = self.path
        for (x, y, z0), (nx, ny, nz) in zip(pts, pts[1:]):
            if z0 <= z <= nz:
                t = (z - z0) / (nz - z0) if nz > z0 else 0
                return x + (nx - x) * t, y + (ny - y) * t
        return pts[-1][0], pts[-1][1]

    def place_reward(self):
        z = self.reward_z
        kind = REWARDS[self.number]
        x, y = self.on_path(z)
        if kind == "skin":
            # A quest fish is placed here when the map is laid, unless it was caught before.
            node = obj("fishReward", [x, y, z])
        else:
            cname = "chestOfGems" if kind == "gems" else "chestOfCoins"
            node = obj("Reward", [x, y, z], children=[
                obj(cname, [0, 0, 0], tag="coin",
                    collider={"shape": "box", "size": [1.2, 1.0, 0.8], "trigger": True},
                    mesh={"kind": "chest", "size": 0.8, "color": "#5ad0ff" if kind == "gems" else "#d9a441"})])
        self.reward = kind
        self.children.append(node)

    # ---- creatures ----
    def shark(self, z, label):
        x, y, _ = self.here()
        side = -1 if x > 0 else 1
        self.children.append(obj(label, [2.2 * side, -2.0, z + 9.0], rotation=[0, 180, 0],
                                 collider=SHARK_COLLIDER, mesh=SHARK_MESH, components=shark_chase(),
                                 children=[trap("Trap", [0, 2.0, -9.0], [7, 7, 1])]))

    def octopus(self, z, label):
        x, _, _ = self.here()
        side = -1 if x > 0 else 1
        self.children.append(obj(label, [1.8 * side, 0, z + 6.0],
                                 children=octopus_parts(-2.6) + [trap("Trap", [-1.8 * side, 0, -8.0], [7, 7, 1])],
                                 components=[octopus_activation(self.stage >= 4)]))

    def urchin(self, z, label):
        x, y, _ = self.here()
        a = math.atan2(y, x) + math.pi if math.hypot(x, y) > 0.3 else 0.8
        self.children.append(urchin(label, [2.5 * math.cos(a), 2.5 * math.sin(a), z]))

    def puffer(self, z, label):
        x, _, _ = self.here()
        side = -1 if x > 0 else 1
        self.children.append(pufferfish(label, [2.5 * side, 2.0, z]))

    def jelly(self, z, label):
        x, y, _ = self.here()
        self.children.append(jelly(label, [x, y, z]))

    def whirl(self, z, label):
        self.children.append(whirlpool(label, [0.8, 0.0, z]))

    def bubbles(self, z, label):
        self.children.append(bubble_stream(label, [0, -2.4, z]))

    def penguins(self, z, label):
        kids = []
        for k in range(4):
            side = -1 if k % 2 == 0 else 1
            kids.append(penguin("Penguin%d" % k, [4.2 * side, 2.2 - 0.9 * k, 4.0 + 1.5 * k], side))
        self.children.append(penguin_barrage(label, [0, 0, z - 4.0], kids, 0.25))

    def rockfall(self, z, label):
        x, _, _ = self.here()
        side = -1 if x > 0 else 1
        falling = falling_stones(side, z, self.colour, self.next_seed)
        trigger = trap("Tripwire", [0, 0, z - 6.0], [7, 7, 0.5], tag="SharkTrap",
                       components=[{"type": "CollisionRocksTrap", "settings": {"objectToMove": "../Falling"}}])
        self.children.append(obj(label, children=[falling, trigger]))

    def sliders(self, z, label):
        kids = [rock("Anchor", [-3.1, 2.4, 0], 0.6, self.colour, self.next_seed()),
                sliding_rock(self.colour, self.next_seed(), 3)]
        self.children.append(obj(label, [0, 0, z], children=kids))

    def scenery(self):
        kids = []
        kinds = SCENERY[self.stage]
        n = int(self.length / 12)
        for k in range(n):
            a = self.rng.uniform(0, 2 * math.pi)
            z = 4 + k * (self.length - 8) / n + self.rng.uniform(0, 3)
            kind = kinds[k % len(kinds)]
            kids.append(obj("%s%d" % (kind.capitalize(), k), [3.15 * math.cos(a), 3.15 * math.sin(a), z],
                            layer=SCENERY_LAYER, collider={"shape": "sphere", "radius": 0.4},
                            mesh={"kind": kind, "size": round(self.rng.uniform(0.35, 0.7), 2),
                                  "seed": self.next_seed()}))
        return obj("Scenery", layer=SCENERY_LAYER, children=kids)

    def build(self):
        beats = COURSES[self.number].split()
        speed = SPEEDS[self.stage]
        gap = speed * self.gap_time
        usable = self.length - LAST_CLEAR - FIRST_BEAT
        # Slaloms take three rows; everything else one slot.
        slots = sum(3 if b == "W" else 1 for b in beats)
        step = max(gap, usable / max(1, slots))
        z = FIRST_BEAT
        for i, b in enumerate(beats):
            label = "Beat%02d_%s" % (i + 1, b)
            if b == "G":
                self.gate(z, label)
            elif b == "S":
                self.slab(z, label)
            elif b == "P":
                self.pillars(z, label)
            elif b == "R":
                self.ring(z, label)
            elif b == "X":
                self.cross(z, label)
            elif b == "W":
                self.slalom(z, label, step)
                z += 2 * step
            elif b == "C":
                self.coin_line(z, label)
            elif b == "E":
                self.gems(z, label)
            elif b == "$":
                self.reward_at(z)
            elif b == "K":
                self.shark(z, label)
            elif b == "O":
                self.octopus(z, label)
            elif b == "U":
                self.urchin(z, label)
            elif b == "F":
                self.puffer(z, label)
            elif b == "J":
                self.jelly(z, label)
            elif b == "N":
                self.penguins(z, label)
            elif b == "Q":
                self.rockfall(z, label)
            elif b == "D":
                self.sliders(z, label)
            elif b == "V":
                self.whirl(z, label)
            elif b == "B":
                self.bubbles(z, label)
            else:
                raise ValueError("map %d: unknown beat %r" % (self.number, b))
            z += step
        if self.reward_z is not None:
            self.place_reward()
        self.coin_trail()
        kids = [obj("Start", [0, 0, 0]),
                obj("End", [0, 0, self.length], tag="campaignEnding",
                    collider={"shape": "box", "size": [7, 7, 0.4], "trigger": True},
                    mesh={"kind": "marker", "radius": 3.4, "color": "#7dffb0"})]
        kids += self.children
        kids.append(obj("Coins", children=self.coins))
        kids.append(self.scenery())
        root = obj(str(self.number), children=kids)
        settings = {}
        if self.reward:
            settings["campaignReward"] = "fishReward" if self.reward == "skin" else "Reward"
            settings["reward"] = self.reward
        root["components"] = [{"type": "CampaignMap", "settings": settings}]
        return root


def main():
    for number in range(1, 61):
        course = Course(number).build()
        with open(os.path.join(HERE, "map%02d.json" % number), "w") as f:
            json.dump({"map": course}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
