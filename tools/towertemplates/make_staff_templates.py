#!/usr/bin/env python3
"""Writes the tower crew's figures: the restaurant manager's guest template (assets/Prefab/Guest/guest_bravik) and
the manager's coin burst (assets/Prefab/Effect/GetCoin) and the rooftop workers that the tower template places under its roof (roof_workers(), used by make_tower_templates).
Run from the repository root after the crew's art or animations change."""
from make_tower_templates import TOWER, node, sprite, write

MANAGER = "guest_bravik"
WORKERS = ["worker_01", "worker_02", "worker_03"]
STATES = ["Idle", "Walk", "Jump", "Greeting", "Run", "GreetingEvent", "Dance", "Action"]


def frames(name, poses, step):
    """A looping sprite clip through the poses, `step` seconds each."""
    keys = [[round(i * step, 3), name + p] for i, p in enumerate(poses)]
    return {"path": "body", "property": "Sprite", "frames": keys}


def bob(step, count, height=3):
    keys = []
    for i in range(count + 1):
        keys.append([round(i * step, 3), 0, height if i % 2 else 0, 0])
    return {"path": "body", "property": "Position", "keys": keys}


def clip(clip_name, tracks, length, loop=True):
    return {"name": clip_name, "length": length, "loop": loop, "tracks": tracks}


def clips(name):
    walk = ["_walk1", "_walk2", "_walk3", "_walk4"]
    return [
        clip("Idle", [frames(name, ["", "", "", "", "", "_blink"], 0.3)], 1.8),
        clip("Walk", [frames(name, walk, 0.15)], 0.6),
        clip("Run", [frames(name, walk, 0.08)], 0.32),
        clip("Jump", [frames(name, ["_jump", ""], 0.25), bob(0.25, 2, 14)], 0.5),
        clip("Greeting", [frames(name, ["_greet", "", "_greet", ""], 0.4)], 1.6),
        clip("GreetingEvent", [frames(name, ["_greet", "_happy", "_greet"], 0.3)], 0.9, loop=False),
        clip("Dance", [frames(name, ["_happy", "_greet"], 0.25), bob(0.25, 2, 8)], 0.5),
        clip("Action", [frames(name, ["_action1", "_action2"], 0.25), bob(0.25, 2)], 0.5),
    ]


def animator(name):
    states = [{"name": s, "clip": s} for s in STATES]
    states[STATES.index("GreetingEvent")]["next"] = "Idle"
    # The greeting trigger plays whatever the figure does; the State number switches between the other states,
    # except during a greeting, which ends by itself and then follows the number.
    transitions = [{"from": "", "to": "GreetingEvent", "trigger": "GreetingEvent"}]
    for value, target in enumerate(STATES):
        if target == "GreetingEvent":
            continue
        for source in STATES:
            if source not in (target, "GreetingEvent"):
                transitions.append({"from": source, "to": target, "int": "State", "value": value})
    return {"type": "Animator", "clips": clips(name), "states": states, "transitions": transitions,
            "defaultState": "Idle"}


def figure(name, component, w, h, pos=None, collider=True, node_name=None, layer=TOWER, depth=1, scale=None):
    """A figure drawn from the art of `name`; a popup that shows one names it its own way and draws it on its
    layer, above its own background."""
    comps = [{"type": component}]
    if collider:
        comps += [{"type": "UIWidget", "width": w, "height": h, "pivot": "Bottom", "depth": 0},
                  {"type": "UICollider"}]
    return node(node_name or name, comps, [
        node("center", [animator(name)], [
            node("body", [sprite("Tower/Guests", name, w, h, depth, pivot="Bottom")], layer=layer),
        ], layer=layer),
    ], pos=pos, layer=layer, scale=scale)


def roof_workers():
    """The workers on the roof, from left to right; the tower shows and hides them."""
    xs = [-150, 20, 170]
    return [figure(w, "CookWorker", 80, 104, pos=(x, 20), collider=False) for w, x in zip(WORKERS, xs)]


def coin_burst():
    """The manager's coin burst, shown above its head during some patrols."""
    return node("GetCoin", [], [node("burst", [sprite("Tower/Guests", "coin_burst", 96, 72, 300)], pos=(0, 140))])


def main():
    write("Prefab/Guest/" + MANAGER, figure(MANAGER, "CookStaff", 90, 117))
    write("Prefab/Effect/GetCoin", coin_burst())


if __name__ == "__main__":
    main()
