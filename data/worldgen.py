"""Object helpers shared by the writers of the world content (data/sections/generate.py and
data/campaign/generate.py): the object format of src/world/content/TemplateLoader.h, the tunnel's
measures, the stages' rock colours and the game's pickups and creatures. Each writer places them;
what a piece is made of lives here once.
"""
import math

TUNNEL = 3.4          # radius of the tunnel about the run axis
SCENERY_LAYER = 10    # scenery never kills
# Moving hazards record their path so that a revive can rewind them with the fish.
TIME_BODY = {"type": "TimeBody"}
ROCK_COLOURS = {1: "#8a7f6a", 2: "#5f6b4a", 3: "#56507a", 4: "#3f4f66", 5: "#4a2f3a"}


def r3(v):
    return [round(float(x), 3) for x in v]


def obj(name, position=None, **kw):
    o = {"name": name}
    if position is not None:
        o["position"] = r3(position)
    o.update(kw)
    return o


def rock(name, pos, radius, colour, seed):
    return obj(name, pos, tag="rock", collider={"shape": "sphere", "radius": round(radius, 3)},
               mesh={"kind": "rock", "size": round(radius, 3), "seed": seed, "color": colour})


def box(name, pos, size, colour, kind="box", tag=None):
    o = obj(name, pos, collider={"shape": "box", "size": r3(size)},
            mesh={"kind": kind, "x": round(size[0], 3), "y": round(size[1], 3),
                  "z": round(size[2], 3), "color": colour})
    if tag:
        o["tag"] = tag
    return o


def coin(name, pos):
    return obj(name, pos, tag="coin", collider={"shape": "sphere", "radius": 0.35, "trigger": True},
               mesh={"kind": "coin", "radius": 0.3})


def trap(name, pos, size, tag="Trap", **kw):
    """A trigger across the tunnel that wakes a hazard when the fish swims into it."""
    return obj(name, pos, tag=tag, collider={"shape": "box", "size": size, "trigger": True}, **kw)


SHARK_COLLIDER = {"shape": "capsule", "radius": 0.35, "height": 1.8, "axis": "z"}
SHARK_MESH = {"kind": "shark", "length": 1.8, "color": "#7d8a99"}


def shark_chase(speed_to_player=6, position_from_player=1):
    return [{"type": "MoveSharkToPlayer",
             "settings": {"speedToPlayer": speed_to_player, "positionFromPlayer": position_from_player}}, TIME_BODY]


def octopus_parts(body_y):
    """The octopus' body and its two ink clouds (the activation names them)."""
    return [obj("Body", [0, body_y, 0], collider={"shape": "sphere", "radius": 0.5}, components=[TIME_BODY],
                mesh={"kind": "octopus", "size": 0.6, "color": "#c0509a"}),
            obj("Ink1", [-0.8, -1.5, 1.0], active=False, scale=0.1, mesh={"kind": "ink", "size": 1, "color": "#1b1530"}),
            obj("Ink2", [0.8, -1.0, 1.5], active=False, scale=0.1, mesh={"kind": "ink", "size": 1, "color": "#1b1530"})]


def octopus_activation(fast):
    return {"type": "OctopusActivationFast" if fast else "OctopusActivation",
            "settings": {"Octopus": "Body", "cloud1": "Ink1", "cloud2": "Ink2"}}


def jelly(name, pos):
    return obj(name, pos, tag="obstacleToDestroy", collider={"shape": "sphere", "radius": 0.4, "trigger": True},
               mesh={"kind": "jellyfish", "size": 0.4, "color": "#ff9fe0"})


def whirlpool(name, pos):
    return obj(name, pos, mesh={"kind": "current", "length": 3, "color": "#b8f4ff"},
               children=[trap("Pull", [0, 0, -1.0], [6, 6, 0.5], tag="vacuum")])


def bubble_stream(name, pos):
    return obj(name, pos, tag="bubbleStream", collider={"shape": "box", "size": [2.5, 1.2, 2.5], "trigger": True},
               mesh={"kind": "bubbles", "height": 5, "color": "#e8fbff"})


def pufferfish(name, pos):
    return obj(name, pos, scale=[0.02674299, 0.03566089, 0.02322222], collider={"shape": "sphere", "radius": 14},
               mesh={"kind": "pufferfish", "size": 14, "color": "#f0c030"}, components=[{"type": "PeixeBalao"}])


def urchin(name, pos):
    return obj(name, pos, collider={"shape": "sphere", "radius": 0.5},
               mesh={"kind": "urchin", "size": 0.5, "color": "#2b1d3d"},
               components=[{"type": "TweenAnimation", "settings": {
                   "kind": "scale", "endVector": [1.6, 1.6, 1.6], "duration": 0.4, "autoPlay": False,
                   "ease": "OutBack"}}, {"type": "Urchin"}, TIME_BODY])


def penguin(name, pos, side):
    return obj(name, pos, active=False, rotation=[0, 90 * -side, 0],
               collider={"shape": "capsule", "radius": 0.3, "height": 0.9, "axis": "z"},
               mesh={"kind": "penguin", "size": 0.5},
               components=[{"type": "MovePenguin", "settings": {"movementSpeed": 3}}, TIME_BODY])


def penguin_barrage(name, pos, penguins, time_to_spawn):
    return trap(name, pos, [7, 7, 0.5], tag="penguinBarrage",
                components=[{"type": "PenguinBarrage", "settings": {"timeToSpawn": time_to_spawn}}, TIME_BODY],
                children=penguins)


def falling_stones(side, z, colour, next_seed):
    """Three stones held above the tunnel, dropped onto the way when their tripwire is crossed."""
    return obj("Falling", [2.0 * side, 4.6, z + 2.0], children=[
        rock("Stone%d" % k, [0.5 * k * side, 0.4 * k, 0.7 * k], 0.45, colour, next_seed()) for k in range(3)],
        components=[{"type": "TweenAnimation", "settings": {
            "kind": "localMove", "endVector": [2.0 * side, 1.6, z + 2.0], "duration": 0.9,
            "ease": "InQuad", "autoPlay": False}}, TIME_BODY])


def sliding_rock(colour, seed, speed):
    return obj("Slider", [2.6, 2.4, 0], tag="rock", collider={"shape": "sphere", "radius": 0.55},
               body={"kinematic": True}, mesh={"kind": "rock", "size": 0.55, "seed": seed, "color": colour},
               components=[{"type": "moveRock", "settings": {"left": True, "speed": speed, "timeToMove": True}},
                           TIME_BODY])


def wall_point(radius, a, z):
    return [radius * math.cos(a), radius * math.sin(a), z]
