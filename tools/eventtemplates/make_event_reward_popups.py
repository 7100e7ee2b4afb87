#!/usr/bin/env python3
"""Writes the templates of the attendance board, the weekend-event board and the seasonal reward popups under
assets/UIPopup/. Run from the repository root after changing a layout."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "towertemplates"))
from make_tower_templates import UI, label, node, sprite, write  # noqa: E402

BROWN = "#5f3b1c"
INK = "#5f5852"


def n(name, comps=None, children=None, pos=None, active=True, scale=None):
    return node(name, comps, children, pos=pos, layer=UI, active=active, scale=scale)


def text(key, size, w, h, depth, color=BROWN, **kw):
    return [label("", size, w, h, depth, color=color, **kw), {"type": "UILocaleText", "findKey": key}]


def on_click(target, handler, sound=True):
    calls = [{"target": target, "method": handler}]
    if sound:
        calls.append({"target": target, "method": "PlaySoundBtnClick"})
    return {"type": "UIButton", "onClick": calls}


def title_plate(key, y, w=360):
    return [n("TitlePlate", [sprite("UI/Common", "popup_title", w, 84, 1, spriteType="Sliced")], pos=(0, y)),
            n("Title", text(key, 34, w - 40, 60, 2, color="#ffffff", effectStyle="Outline", effectColor=BROWN),
              pos=(0, y + 2))]


def button(name, pos, spr, w, h, depth, handler, key, target="../..", sound=True, active=True):
    return n(name, [sprite("UI/Common", spr, w, h, depth, spriteType="Sliced"), {"type": "UICollider"},
                    on_click(target, handler, sound)], [
        n("Label", text(key, 30, w - 30, h - 24, depth + 1, color="#ffffff", effectStyle="Outline",
                        effectColor="#3d5a0a"), pos=(0, 3))], pos=pos, active=active)


def card_texture(name, face, w, h, depth):
    return n(name, [{"type": "UITexture", "texture": "CardShop/1_SHOP_" + face, "width": w, "height": h,
                     "depth": depth}])


# ---- Attendance ----

def attend_cell(i):
    col, row = i % 5, i // 5
    return n(str(i), [{"type": "UIAttendanceItem"}], [
        n("ui_bg", [sprite("UI/Common", "attend_cell", 98, 124, 3)]),
        n("ui_day", [label("", 22, 80, 28, 6, effectStyle="Outline", effectColor="#1d3c66")], pos=(0, 44)),
        n("transGroup", [], [
            n("ui_icon", [sprite("UI/Common", "dailycoin", 56, 56, 5)]),
            n("ui_card", [], [card_texture("ui_back", "B", 44, 60, 5), card_texture("ui_front", "F", 44, 60, 6)],
              active=False),
        ], pos=(0, 2)),
        n("ui_count", [label("", 22, 90, 28, 6, effectStyle="Outline", effectColor="#1d3c66")], pos=(0, -42)),
        n("ui_bg_over", [sprite("UI/Common", "attend_over", 98, 124, 7)], active=False),
        n("ui_check", [sprite("UI/Common", "check", 56, 56, 8)], active=False),
    ], pos=(-220 + col * 110, 190 - row * 138))


def attendance_popup():
    return n("ui_popup_attendance", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupAttendance"}], [
        n("ui_bg", [sprite("UI/Common", "popup_bg", 600, 720, 0, spriteType="Sliced"), {"type": "UICollider"}],
          title_plate("attend_title", 350) + [
              n("Caption", text("attend_info", 24, 520, 60, 2, color=INK, multiLine=True), pos=(0, 285)),
              n("ui_grid", [], [attend_cell(i) for i in range(15)]),
              button("btn_reward", (0, -250), "btn_green", 280, 84, 3, "OnClickReward", "getreward", "../..",
                     sound=False),
              n("btn_close", [sprite("UI/Common", "icon_close", 56, 56, 3), {"type": "UICollider"},
                              on_click("../..", "OnClickClose", sound=False)], pos=(262, 330)),
          ]),
    ])


# ---- Seasonal rewards ----

def reward_entry(name, atlas, spr):
    return n(name, [sprite(atlas, spr, 84, 84, 4)], [
        n("count", [label("", 28, 110, 40, 5, effectStyle="Outline", effectColor=BROWN)], pos=(0, -58))])


def guest_places(name, y, spread):
    return n(name, [], [n(str(i), [], pos=(-spread * 2 + spread * i, 0)) for i in range(5)], pos=(0, y))


def reward_item_popup(tag, plate):
    return n(tag, [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupRewardItem"}], [
        n("Root", [], [
            n("Bg", [sprite("UI/Common", "popup_bg", 560, 700, 0, spriteType="Sliced"), {"type": "UICollider"}],
              title_plate("season_reward", 330)),
            n("Glow", [sprite("UI/Common", "fx_reward", 420, 420, 1, alpha=0.7)], pos=(0, 60)),
            n("Items", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 120, "cellHeight": 140,
                         "pivot": "Center", "hideInactive": True}], [
                reward_entry("star", "UI/Common", "dailystar"),
                reward_entry("shuffle", "UI/Common", "dailyshuffle"),
                reward_entry("hint", "UI/Common", "dailyhint"),
                reward_entry("undo", "UI/Common", "dailyundo"),
                reward_entry("magic", "UI/Common", "dailymagic"),
            ], pos=(0, 50)),
            guest_places("Guests", -200, 100),
            n("Plate", [sprite("UI/Common", plate, 560, 12, 2, spriteType="Sliced")], pos=(0, -228)),
            button("btn_reward", (0, -288), "btn_green", 260, 84, 3, "OnClickReward", "getreward", "../..",
                   sound=True),
        ]),
    ])


def reward_card_popup():
    return n("ui_popup_reward_card", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupRewardCard"}], [
        n("ui_bg", [sprite("UI/Common", "popup_bg", 560, 700, 0, spriteType="Sliced"), {"type": "UICollider"}],
          title_plate("season_card", 330) + [
              n("ui_name", [label("", 34, 480, 50, 2, color=BROWN)], pos=(0, -145)),
              n("ui_desc", [label("", 24, 480, 70, 2, color=INK, multiLine=True)], pos=(0, -200)),
          ]),
        n("Glow", [sprite("UI/Common", "fx_reward", 420, 420, 1, alpha=0.7)], pos=(0, 130)),
        n("ItemCard", [], [n("Front", [{"type": "UITexture", "texture": "CardShop/1_SHOP_F", "width": 150,
                                        "height": 208, "depth": 3}])], pos=(0, 125)),
        guest_places("Guest", -80, 100),
        button("btn_ok", (0, -285), "btn_green", 260, 84, 3, "OnClickBtn", "ok", "..", sound=True),
    ])


# ---- Weekend event ----

def card_clips():
    """The gold cards' clips: a card found pops in from large ("LobbyGetgoldcard"); a completed row's cards bounce
    ("LobbyCompletegoldcard")."""
    return [{"name": "LobbyGetgoldcard", "length": 0.35, "tracks": [
                {"path": "", "property": "Scale", "keys": [[0, 1.6, 1.6, 1], [0.2, 0.9, 0.9, 1], [0.35, 1, 1, 1]]},
                {"path": "", "property": "Alpha", "keys": [[0, 0], [0.15, 1]]}]},
            {"name": "LobbyCompletegoldcard", "length": 0.4, "tracks": [
                {"path": "", "property": "Scale", "keys": [[0, 1, 1, 1], [0.2, 1.15, 1.15, 1], [0.4, 1, 1, 1]]}]}]


def gold_row(r, y):
    up = "/".join([".."] * 6)
    cells = []
    for c in range(5):
        x = -232 + c * 88
        cells.append(n("%dbg" % c, [sprite("UI/Common", "gc_card_grey", 66, 88, 4)], [
            n("menu", [sprite("Tower/Menus", "shop01_menu1", 48, 48, 5)])], pos=(x, 0)))
        cells.append(n("%dpr" % c, [], [
            n(str(c), [sprite("UI/Common", "gc_card", 66, 88, 20),
                       {"type": "Animation", "clips": card_clips(), "unscaledTime": False}], [
                n("menu", [sprite("Tower/Menus", "shop01_menu1", 48, 48, 21)])], active=False)], pos=(x, 0)))
    return n(str(r), [], [
        n("BgLine", [sprite("UI/Common", "panel_light", 580, 112, 3, spriteType="Sliced")], [
            n("Sprite", [sprite("UI/Common", "btn_white", 112, 84, 6, spriteType="Sliced"), {"type": "UICollider"},
                         on_click(up, "OnClickRewardBtn%d" % r)], [
                n("Btn", [sprite("UI/Common", "gc_evt_gift", 24, 28, 7)], [
                    n("Label", text("getreward", 18, 100, 26, 8, color="#807d6e"), pos=(0, -28))], pos=(0, 12)),
            ], pos=(224, 0)),
        ])] + cells, pos=(0, y))


def weekend_popup():
    item_icons = [n(name, [sprite("UI/Common", "daily" + name, 56, 56, 104)], pos=(-96 + 64 * i, 0))
                  for i, name in enumerate(["magic", "hint", "shuffle", "undo"])]
    return n("ui_popup_weekendevent", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupWeekendEvent"}], [
        n("Anchor", [], [
            n("Contents", [], [
                n("Bg", [sprite("UI/Common", "popup_bg", 620, 860, 0, spriteType="Sliced"), {"type": "UICollider"}],
                  pos=(0, -30)),
            ] + title_plate("weekend_title", 370, 420) + [
                n("Info", text("weekend_info", 22, 540, 56, 2, color=INK, multiLine=True), pos=(0, 300)),
                n("TimeBg", [sprite("UI/Common", "panel_blue", 300, 46, 2, spriteType="Sliced")], [
                    n("Clock", [sprite("UI/Common", "time_star", 32, 32, 3)], pos=(-125, 0)),
                    n("TimeLabel", [label("-", 24, 240, 36, 3, color="#1d4f91")], pos=(10, 0))], pos=(0, 246)),
                n("Content2", [], [gold_row(r, 156 - r * 124) for r in range(4)]),
                n("Btn", [sprite("UI/Common", "icon_close", 56, 56, 3), {"type": "UICollider"},
                          on_click("../../..", "OnClickClose")], pos=(282, 362)),
            ]),
            n("Top", [], [n("Guest", [], [n(str(i), [], pos=(-200 + 100 * i, 0)) for i in range(5)],
                            pos=(0, -392))]),
            n("Reward", [{"type": "UIPanel", "depth": 100}], [
                n("Bg", [sprite("UI/Common", "dim", 1400, 2400, 100, spriteType="Sliced", alpha=0.7),
                         {"type": "UICollider"}]),
                n("Bg2", [sprite("UI/Common", "popup_bg", 480, 480, 101, spriteType="Sliced")]),
                n("Contents", [], [
                    n("ParticleParent", [], [n("fx_reward", [sprite("UI/Common", "fx_reward", 420, 420, 102)])],
                      pos=(0, 60)),
                    n("item", [], [
                        n("items", [], item_icons, pos=(0, 70)),
                        n("star", [sprite("UI/Common", "blue_stars", 80, 64, 104)], pos=(0, 120)),
                        n("coin", [sprite("UI/Common", "coins", 96, 96, 104)], pos=(0, 90)),
                        n("name", [label("", 24, 420, 150, 104, color=BROWN, multiLine=True)], pos=(0, -78)),
                    ]),
                    button("Go", (0, -192), "btn_green", 220, 76, 104, "OnClickRewardOk", "ok", "../../../.."),
                ]),
            ], active=False),
        ]),
    ])


def older_reward_popup():
    """The older reward popup: a title and three equal counts of hints, undos and shuffles, and a claim button."""
    def entry(i, spr):
        return n("Item%d" % i, [sprite("UI/Common", spr, 84, 84, 4)], [
            n("Label", [label("", 28, 110, 40, 5, effectStyle="Outline", effectColor=BROWN)], pos=(0, -58))],
            pos=(-140 + 140 * (i - 1), 0))
    return n("ui_popup_reward", [{"type": "UIPanel", "depth": 0}, {"type": "UiPopupReward"}], [
        n("popup", [], [
            n("Bg", [sprite("UI/Common", "popup_bg", 520, 560, 0, spriteType="Sliced"), {"type": "UICollider"}]),
            n("Top", [], [
                n("TitlePlate", [sprite("UI/Common", "popup_title", 420, 84, 1, spriteType="Sliced")]),
                n("Title", text("missionclear", 30, 380, 60, 2, color="#ffffff", effectStyle="Outline",
                                effectColor=BROWN), pos=(0, 2)),
            ], pos=(0, 260)),
            n("Glow", [sprite("UI/Common", "fx_reward", 360, 360, 1, alpha=0.6)], pos=(0, 40)),
            n("RewardBg", [], [entry(1, "dailyhint"), entry(2, "dailyundo"), entry(3, "dailyshuffle")],
              pos=(0, 50)),
            button("btn_reward", (0, -190), "btn_green", 260, 84, 3, "ClickReward", "getreward", "../..",
                   sound=True),
        ]),
    ])


def main():
    write("UIPopup/ui_popup_attendance", attendance_popup())
    write("UIPopup/ui_popup_reward_halloween", reward_item_popup("ui_popup_reward_halloween", "btn_purple"))
    write("UIPopup/ui_popup_reward_christmas", reward_item_popup("ui_popup_reward_christmas", "btn_red"))
    write("UIPopup/ui_popup_reward_card", reward_card_popup())
    write("UIPopup/ui_popup_weekendevent", weekend_popup())
    write("UIPopup/ui_popup_reward", older_reward_popup())


if __name__ == "__main__":
    main()
