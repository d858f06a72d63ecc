#!/usr/bin/env python3
"""Writes the six event maps (map01.json ... map06.json).

Run from anywhere: python3 data/event/generate.py. The output is deterministic. The courses are
placed by the campaign's generator (its beats, spacing and openings); this file gives them the
event's look (dusk walls, pumpkins and lanterns of kelp on the walls), its speed (8 + index, so
map 1 swims at 8 and map 6 at 13), nine candies laid on the way between the openings, and an end
marker tagged "halloweenEnding" at the map's length (240 + 30 x index). No coins: the event pays
in candies.
"""
import importlib.util
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_found = importlib.util.spec_from_file_location("campaign_generate", os.path.join(HERE, "..", "campaign", "generate.py"))
_campaign = importlib.util.module_from_spec(_found)
_found.loader.exec_module(_campaign)
obj, SCENERY_LAYER = _campaign.obj, _campaign.SCENERY_LAYER

CANDIES = 9
WALL = "#3b2340"
CANDY_COLOURS = ["#ff7a1a", "#b44dff", "#5cff6a", "#ff3d6e", "#ffd23a", "#ff7a1a", "#b44dff", "#5cff6a", "#ff3d6e"]

# The courses, by map number: obstacle beats only (the candies go between them). Each map opens
# gently; later maps bring the urchins and jellyfish.
COURSES = {
    1: "G S G P S G R G S G",
    2: "G P S R G S G P G S G",
    3: "S G X P G R S G X G S",
    4: "G X U S G R P X G S J G",
    5: "X G S U R G X P J G S X G",
    6: "G X U S R X J G P S X U G S X G",
}


def length_of(index):
    return 240.0 + 30.0 * index


def candy(k, pos):
    return obj("Candy%d" % (k + 1), pos, tag="candy", collider={"shape": "sphere", "radius": 0.45, "trigger": True},
               mesh={"kind": "candy", "size": 0.32, "color": CANDY_COLOURS[k]})


class EventCourse(_campaign.Course):
    def __init__(self, number):
        super().__init__(1)
        self.number = number
        self.index = number - 1
        self.length = length_of(self.index)
        self.speed = 8.0 + self.index
        self.rng.seed(6600 + number)
        self.seed = 66000 + number * 1000
        self.colour = WALL
        rank = self.index / 6.0
        self.opening = 2.8 - 0.35 * rank
        self.gap_time = 1.4 - 0.25 * rank
        self.reach = 2.2 - 0.3 * rank

    def candies(self):
        """One candy on each of nine stretches between openings, spread along the map."""
        pts = self.path
        segments = [(a, b) for a, b in zip(pts, pts[1:]) if b[2] - a[2] >= 6]
        if len(segments) < CANDIES:
            raise ValueError("event map %d: %d stretches for %d candies" % (self.number, len(segments), CANDIES))
        picks = [segments[round(i * (len(segments) - 1) / (CANDIES - 1))] for i in range(CANDIES)]
        out = []
        for k, ((x, y, z), (nx, ny, nz)) in enumerate(picks):
            t = 0.55
            out.append(candy(k, [x + (nx - x) * t, y + (ny - y) * t, z + (nz - z) * t]))
        return out

    def dusk_scenery(self):
        kids = []
        n = int(self.length / 10)
        for k in range(n):
            a = self.rng.uniform(0, 2 * math.pi)
            z = 4 + k * (self.length - 8) / n + self.rng.uniform(0, 3)
            if k % 3 == 0:
                mesh = {"kind": "pumpkin", "size": round(self.rng.uniform(0.45, 0.7), 2), "color": "#ff7a1a"}
            elif k % 3 == 1:
                mesh = {"kind": "kelp", "height": round(self.rng.uniform(1.5, 2.6), 2), "seed": self.next_seed(),
                        "color": "#3d1f4a"}
            else:
                mesh = {"kind": "shell", "size": round(self.rng.uniform(0.35, 0.55), 2), "color": "#c9a0ff"}
            kids.append(obj("Dusk%d" % k, [3.15 * math.cos(a), 3.15 * math.sin(a), z], layer=SCENERY_LAYER,
                            collider={"shape": "sphere", "radius": 0.4}, mesh=mesh))
        return obj("Scenery", layer=SCENERY_LAYER, children=kids)

    def build(self):
        beats = COURSES[self.number].split()
        gap = self.speed * self.gap_time
        usable = self.length - _campaign.LAST_CLEAR - _campaign.FIRST_BEAT
        slots = sum(3 if b == "W" else 1 for b in beats)
        step = max(gap, usable / max(1, slots))
        z = _campaign.FIRST_BEAT
        place = {"G": self.gate, "S": self.slab, "P": self.pillars, "R": self.ring, "X": self.cross,
                 "U": self.urchin, "J": self.jelly}
        for i, b in enumerate(beats):
            label = "Beat%02d_%s" % (i + 1, b)
            if b == "W":
                self.slalom(z, label, step)
                z += 2 * step
            elif b in place:
                place[b](z, label)
            else:
                raise ValueError("event map %d: unknown beat %r" % (self.number, b))
            z += step
        candies = self.candies()
        kids = [obj("Start", [0, 0, 0]),
                obj("End", [0, 0, self.length], tag="halloweenEnding",
                    collider={"shape": "box", "size": [7, 7, 0.4], "trigger": True},
                    mesh={"kind": "marker", "radius": 3.4, "color": "#ff9a2a"})]
        kids += self.children
        kids.append(obj("Candies", children=candies))
        kids.append(self.dusk_scenery())
        root = obj(str(self.number), children=kids)
        root["components"] = [{"type": "HalloweenMapObject", "settings": {
            "candies": ["Candies/Candy%d" % (k + 1) for k in range(CANDIES)], "halloweenMapId": self.index}}]
        return root


def main():
    for number in range(1, 7):
        course = EventCourse(number).build()
        with open(os.path.join(HERE, "map%02d.json" % number), "w") as f:
            json.dump({"map": course}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
