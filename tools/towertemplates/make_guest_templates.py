#!/usr/bin/env python3
"""Writes the guests' templates: one walking figure per guest row (assets/Prefab/Guest/{res}, the clerks' and the
manager's aside), the clerks' figures (clerk(), used by make_tower_templates), the speech balloon
(assets/Prefab/Oskaburg/ui_talk_balloon), the tap coins' label (assets/Prefab/Common/CoinCount) and the floors'
timed-reward widget (store_time(), used by make_tower_templates). Run from the repository root after the guest
table or the guests' art changes."""
import json
import os

from figure_animation import animator, bob, clip, frames, walker_clips
from make_tower_templates import ASSETS, TOWER, label, node, sprite, write

# Figures that are no guest of the table: the win screen's storybook looks (drawn with the guests by tools/artgen).
STORY_FIGURES = ["story_alice", "story_rabbit", "story_road_girl", "story_road_straw", "story_road_tin",
                 "story_road_lion"]
KIND_CLERK, KIND_STAFF = 1, 6


def guest_clips(res):
    return walker_clips(res, ["_jump", "_happy"], clip("Action", [frames(res, ["_pay", "_happy"], 0.3)], 0.6))


def clerk_clips(res):
    return [
        clip("Idle", [frames(res, [""], 1)], 1),
        clip("Walk", [frames(res, [""], 0.3), bob(0.3, 2, 4)], 0.6),
        clip("Run", [frames(res, [""], 0.15), bob(0.15, 2, 4)], 0.3),
        clip("Jump", [frames(res, ["_wave", ""], 0.25), bob(0.25, 2, 14)], 0.5),
        clip("Greeting", [frames(res, ["_wave", ""], 0.4)], 0.8),
        clip("GreetingEvent", [frames(res, ["_wave", "", "_wave"], 0.3)], 0.9, loop=False),
        clip("Dance", [frames(res, ["_wave", ""], 0.25), bob(0.25, 2, 8)], 0.5),
        clip("Action", [frames(res, ["_wave"], 0.5)], 0.5),
    ]


def guest(res, w=80, h=104):
    return node(res, [{"type": "CookGuest"}, {"type": "UIWidget", "width": w, "height": h, "pivot": "Bottom"},
                      {"type": "UICollider"}], [
        node("center", [animator(guest_clips(res))], [
            node("body", [sprite("Tower/Guests", res, w, h, 1, pivot="Bottom")])]),
    ])


def clerk(store):
    res = store["clerk"]
    return node(res, [{"type": "CookGuest"}], [
        node("center", [animator(clerk_clips(res))], [
            node("body", [sprite("Tower/Tower", res, 90, 140, 2, pivot="Bottom")])]),
    ])


def talk_balloon():
    return node("ui_talk_balloon", [], [
        node("bg", [sprite("Tower/Guests", "ui_talk_balloon", 220, 56, 0, spriteType="Sliced")], pos=(0, 62)),
        node("tail", [sprite("Tower/Guests", "ui_talk_tail", 24, 16, 1)], pos=(-20, 28)),
        node("text", [label("", 20, 200, 44, 2, color="#000000", multiLine=True)], pos=(0, 62)),
    ])


def coin_count():
    return node("CoinCount", [label("+ 0", 30, 160, 40, 0, color="#ffd84a", effectStyle="Outline",
                                    effectColor="#7a4a10")])


def store_time():
    """The floor's timed-reward widget, under the floor's "ui_store_time"."""
    return node("ui_store_time", [{"type": "UICookStoreTime"}, {"type": "UIWidget", "width": 96, "height": 64},
                                  {"type": "UICollider"}], [
        node("ui_coin_set", [sprite("UI/Tower", "ui_coin_set", 72, 72, 12)], active=False, children=[
            node("ui_icon", [sprite("UI/Tower", "time_star", 44, 44, 13)])]),
        node("ui_time_set", [sprite("UI/Tower", "gauge_bg", 92, 22, 12, spriteType="Sliced")], active=False, children=[
            node("ui_gage", [sprite("UI/Tower", "gauge_fill", 88, 18, 13, spriteType="Filled",
                                    fillDirection="Horizontal", fillAmount=0, color="#7fd36b")]),
            node("ui_time_diff", [label("", 20, 120, 28, 14, color="#ffffff", effectStyle="Outline",
                                        effectColor="#5f3b1c")], pos=(0, 26), active=False),
        ]),
        node("ui_count", [label("", 28, 100, 36, 15, color="#ffffff", effectStyle="Outline", effectColor="#5f3b1c")],
             pos=(14, 0), active=False, children=[
            node("ui_icon", [sprite("UI/Tower", "time_star", 36, 36, 15)], pos=(-44, 0))]),
    ], pos=(250, 272))


def main():
    guests = json.load(open(os.path.join(ASSETS, "JsonData/ExportCookGuest.json")))
    for row in guests:
        if row["kind"] in (KIND_CLERK, KIND_STAFF):
            continue
        write("Prefab/Guest/" + row["res"], guest(row["res"]))
    for res in STORY_FIGURES:
        write("Prefab/Guest/" + res, guest(res))
    write("Prefab/Oskaburg/ui_talk_balloon", talk_balloon())
    write("Prefab/Common/CoinCount", coin_count())


if __name__ == "__main__":
    main()
