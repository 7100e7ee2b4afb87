#!/usr/bin/env python3
"""Writes the templates of the restaurant manager, tower-star and tower-screenshot popups under assets/UIPopup.
Run from the repository root after changing a layout."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_staff_templates import MANAGER, figure  # noqa: E402
from make_tower_templates import UI, label, node, sprite, write  # noqa: E402

BROWN = "#5f3b1c"


def n(name, comps=None, children=None, pos=None, active=True):
    return node(name, comps, children, pos=pos, layer=UI, active=active)


def text(key, size, w, h, depth, color=BROWN, **kw):
    return [label("", size, w, h, depth, color=color, **kw), {"type": "UILocaleText", "findKey": key}]


def button(name, pos, spr, w, h, handler, children=None, target="../..", active=True):
    return n(name, [sprite("UI/Common", spr, w, h, 20, spriteType="Sliced"), {"type": "UICollider"},
                    {"type": "UIButton", "onClick": [{"target": target, "method": handler},
                                                     {"target": target, "method": "PlaySoundBtnClick"}]}],
             children, pos=pos, active=active)


def frame(title_key, w, h):
    """The popup background with its title plate; the background takes the taps that fall on it."""
    return [sprite("UI/Common", "popup_bg", w, h, 0, spriteType="Sliced"), {"type": "UICollider"}], [
        n("title", [sprite("UI/Common", "popup_title", 360, 84, 1, spriteType="Sliced")], pos=(0, h // 2 - 10)),
        n("ui_title", text(title_key, 34, 320, 60, 2, color="#ffffff", effectStyle="Outline", effectColor=BROWN),
          pos=(0, h // 2 - 8)),
    ]


def res_manager():
    bg, title = frame("resmanager_title", 600, 898)
    return n("ui_popup_resmanager", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupResManager"}], [
        n("ui_bg", bg, title + [
            # The figure's art stands on its own shadow.
            n("Bravik", [], [
                figure(MANAGER, "CookGuest", 90, 117, collider=False, node_name="Guest_Bravik", layer=UI, depth=3,
                       scale=[2, 2, 1]),
            ], pos=(-140, 30)),
            n("clock", [sprite("Tower/Popups", "manager_clock", 56, 56, 3)], pos=(90, 300)),
            n("ui_time", [label("", 30, 120, 44, 3, color=BROWN, alignment="Left", pivot="Left")], pos=(124, 300)),
            n("ability", [], [
                n("icon", [sprite("Tower/Popups", "ability_double", 96, 96, 3)], pos=(0, 120)),
                n("effect", [], [
                    n("title", [label("", 26, 150, 40, 3, color=BROWN, alignment="Right", pivot="Right")],
                      pos=(-10, 0)),
                    n("value", [label("", 26, 170, 40, 3, color="#24ac7e", alignment="Left", pivot="Left")],
                      pos=(4, 0)),
                ], pos=(0, 40)),
                n("time", [], [
                    n("title", [label("", 26, 150, 40, 3, color=BROWN, alignment="Right", pivot="Right")],
                      pos=(-10, 0)),
                    n("value", [label("", 26, 170, 40, 3, color="#24ac7e", alignment="Left", pivot="Left")],
                      pos=(4, 0)),
                ], pos=(0, 0)),
            ], pos=(120, 110)),
            n("refund", [], [
                n("icon", [sprite("UI/Common", "result_bluestar", 64, 64, 3)], pos=(-50, 0)),
                n("Label", [label("", 36, 140, 50, 3, color="#2f7fd8", alignment="Left", pivot="Left")],
                  pos=(-10, 0)),
            ], pos=(0, -30)),
            n("info", [label("", 24, 500, 110, 3, color="#5f5852", multiLine=True)], pos=(0, -100)),
        ]),
        n("btn_group", [], [
            # Only the running hire's form shows it; the refund form leaves it as it is, so it starts hidden.
            button("btn_time", (0, 0), "btn_grey", 380, 90, "OnClickClose", [
                n("Label", [label("", 28, 350, 50, 21)])], active=False),
            button("btn_free", (0, 0), "btn_green", 320, 90, "OnClickFree", [
                n("Label", text("resmanager_free", 30, 290, 50, 21, color="#ffffff"))]),
            button("btn_ads", (-140, 0), "btn_blue", 260, 90, "OnClickAds", [
                n("Label", text("rewardads", 28, 230, 50, 21, color="#ffffff"))]),
            button("btn_star", (140, 0), "btn_yellow", 260, 90, "OnClickBlueStar", [
                n("Label", text("resmanager_hire", 28, 110, 50, 21), pos=(-55, 0)),
                n("icon", [sprite("UI/Common", "result_bluestar", 40, 40, 21)], pos=(30, 0)),
                n("ui_count", [label("", 30, 70, 50, 21, color="#2f7fd8")], pos=(85, 0)),
            ]),
            button("btn_ok", (0, 0), "btn_yellow", 300, 90, "OnClickOk", [
                n("Label", text("ok", 30, 260, 50, 21))]),
            n("myInfo", [sprite("UI/Common", "btn_white", 170, 50, 20, spriteType="Sliced", color="#fff3d6")], [
                n("icon", [sprite("UI/Common", "result_bluestar", 36, 36, 21)], pos=(-55, 0)),
                n("value", [label("", 26, 110, 40, 21, color="#2f7fd8")], pos=(20, 0)),
            ], pos=(0, -80)),
        ], pos=(0, -290)),
        button("btn_close", (268, 420), "btn_red", 64, 64, "OnClickClose", [
            n("icon", [sprite("UI/Common", "icon_close", 40, 40, 21)])], target=".."),
    ])


def tower_star():
    bg, title = frame("towerstar_title", 540, 520)
    slot = lambda i, x: n("ui_item%d" % i, [sprite("UI/Common", "star_effect", 98, 92, 4)], [
        n("count", [label("", 30, 140, 44, 5, effectStyle="Outline", effectColor=BROWN)], pos=(0, -72))],
        pos=(x, 40))
    return n("ui_popup_towerstar", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupTowerStar"}], [
        n("bg", bg, title),
        n("ui_text", text("towerstar_info", 26, 460, 80, 3, color="#5f5852", multiLine=True), pos=(0, 160)),
        n("slot_bg", [sprite("UI/Common", "btn_white", 480, 180, 2, spriteType="Sliced", color="#fff3d6")],
          pos=(0, 20)),
        slot(1, -160), slot(2, 0), slot(3, 160),
        button("btn_ok", (0, -170), "btn_yellow", 300, 90, "OnClickOK", [
            n("Label", text("getreward", 30, 260, 50, 21))], target=".."),
        button("btn_cancel", (238, 228), "btn_red", 64, 64, "OnClickCancel", [
            n("icon", [sprite("UI/Common", "icon_close", 40, 40, 21)])], target=".."),
    ])


def tower_screen():
    bg, title = frame("towerscreen_title", 600, 980)
    return n("ui_popup_towerscreen", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupTowerScreen"}], [
        n("bg", bg, title),
        n("frame", [sprite("UI/Common", "btn_white", 520, 740, 2, spriteType="Sliced", color="#fff3d6")],
          pos=(0, 40)),
        n("ui_texture", [{"type": "UITexture", "width": 400, "height": 710, "depth": 3}], pos=(0, 40)),
        n("ui_group", [], [
            n("btn_twiter", [sprite("Tower/Popups", "btn_sns1", 88, 88, 20), {"type": "UICollider"},
                             {"type": "UIButton", "onClick": [{"target": "../..", "method": "OnClickTwiter"}]}],
              pos=(-130, 0)),
            n("btn_facebook", [sprite("Tower/Popups", "btn_sns2", 88, 88, 20), {"type": "UICollider"},
                               {"type": "UIButton", "onClick": [{"target": "../..", "method": "OnClickFacebook"}]}],
              pos=(0, 0)),
            n("btn_instar", [sprite("Tower/Popups", "btn_sns3", 88, 88, 20), {"type": "UICollider"},
                             {"type": "UIButton", "onClick": [{"target": "../..", "method": "OnClickInstar"}]}],
              pos=(130, 0)),
            n("btn_close", [sprite("UI/Common", "btn_red", 64, 64, 20, spriteType="Sliced"), {"type": "UICollider"},
                            {"type": "UIButton", "onClick": [{"target": "../..", "method": "OnClickClose"}]}],
              [n("icon", [sprite("UI/Common", "icon_close", 40, 40, 21)])], pos=(268, 880)),
        ], pos=(0, -400)),
    ])


def main():
    write("UIPopup/ui_popup_resmanager", res_manager())
    write("UIPopup/ui_popup_towerstar", tower_star())
    write("UIPopup/ui_popup_towerscreen", tower_screen())


if __name__ == "__main__":
    main()
