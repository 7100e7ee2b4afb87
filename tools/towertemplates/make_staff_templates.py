#!/usr/bin/env python3
"""Writes the tower crew's figures: the restaurant manager's guest template (assets/Prefab/Guest/guest_bravik) and
the manager's coin burst (assets/Prefab/Effect/GetCoin) and the rooftop workers that the tower template places under its roof (roof_workers(), used by make_tower_templates).
Run from the repository root after the crew's art or animations change."""
from figure_animation import animator, bob, clip, frames, walker_clips
from make_tower_templates import TOWER, node, sprite, write

MANAGER = "guest_bravik"
WORKERS = ["worker_01", "worker_02", "worker_03"]


def clips(name):
    action = clip("Action", [frames(name, ["_action1", "_action2"], 0.25), bob(0.25, 2, 3)], 0.5)
    return walker_clips(name, ["_jump", ""], action)


def figure(name, component, w, h, pos=None, collider=True, node_name=None, layer=TOWER, depth=1, scale=None):
    """A figure drawn from the art of `name`; a popup that shows one names it its own way and draws it on its
    layer, above its own background."""
    comps = [{"type": component}]
    if collider:
        comps += [{"type": "UIWidget", "width": w, "height": h, "pivot": "Bottom", "depth": 0},
                  {"type": "UICollider"}]
    return node(node_name or name, comps, [
        node("center", [animator(clips(name), greeting_plays_out=True)], [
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
