#!/usr/bin/env python3
"""Writes the templates of the mission popup, its list row and the gift popup under assets/.
Run from the repository root after changing a layout."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "towertemplates"))
from make_tower_templates import UI, label, node, sprite, write  # noqa: E402

BROWN = "#5f3b1c"
INK = "#5f5852"


def n(name, comps=None, children=None, pos=None, active=True):
    return node(name, comps, children, pos=pos, layer=UI, active=active)


def text(key, size, w, h, depth, color=BROWN, **kw):
    return [label("", size, w, h, depth, color=color, **kw), {"type": "UILocaleText", "findKey": key}]


def on_click(target, handler):
    return {"type": "UIButton", "onClick": [{"target": target, "method": handler},
                                            {"target": target, "method": "PlaySoundBtnClick"}]}


def title_plate(key, y):
    return [n("TitlePlate", [sprite("UI/Common", "popup_title", 360, 84, 1, spriteType="Sliced")], pos=(0, y)),
            n("Title", text(key, 34, 320, 60, 2, color="#ffffff", effectStyle="Outline", effectColor=BROWN),
              pos=(0, y + 2))]


def gauge(name, pos, w, h, depth, children=None):
    """A bar: its back, and the filled part that shows the share done."""
    return n(name, [sprite("UI/Common", "mission_slider_bg", w, h, depth, spriteType="Sliced")], [
        n("Fill", [sprite("UI/Common", "mission_slider", w - 6, h - 6, depth + 1, spriteType="Filled",
                          fillDirection="Horizontal", fillAmount=0)]),
    ] + (children or []), pos=pos)


def tab(obj, name, x, key, handler):
    return n(obj, [], [
        n(name, [sprite("UI/Common", "btn_white", 250, 72, 3, spriteType="Sliced"), {"type": "UICollider"},
                 on_click("../../..", handler)], [
            n("Label", text(key, 28, 230, 50, 4, color="#ffffff"), pos=(0, 17))]),
    ], pos=(x, 350))


def daily_slot(i, y):
    return n("Item%d" % i, [sprite("UI/Common", "panel_light", 540, 140, 3, spriteType="Sliced")], [
        n("NumberBg", [sprite("UI/Common", "mission_number", 64, 64, 4)], [
            n("Label", [label(str(i), 30, 50, 44, 5, effectStyle="Outline", effectColor="#333333")])],
          pos=(-222, 0)),
        n("Title", [label("", 26, 420, 60, 4, color=BROWN, alignment="Left", pivot="Left", multiLine=True)],
          pos=(-175, 28)),
        gauge("Slider", (20, -32), 390, 30, 4, [
            n("Point", [label("", 22, 200, 30, 6, effectStyle="Outline", effectColor="#333333")]),
        ]),
    ], pos=(0, y))


def mission_popup():
    return n("ui_popup_mission", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupMission"}], [
        n("Bg", [sprite("UI/Common", "popup_bg", 600, 940, 0, spriteType="Sliced"), {"type": "UICollider"}],
          title_plate("hud_mission", 460) + [
              tab("DailyBtnObj", "DailyBtn", -130, "mission_daily", "OnClickDailyBtn"),
              tab("AchieveBtnObj", "Achievements", 130, "mission_main", "OnClickAchieveBtn"),
              n("DailyMissionObj", [], [
                  n("TimeCaption", text("mission_newday", 24, 300, 36, 3, color=INK, alignment="Right",
                                        pivot="Right"), pos=(40, 270)),
                  n("TimeIcon", [sprite("UI/Common", "icon_clock", 36, 36, 3)], pos=(70, 270)),
                  n("TimeLabel", [label("00:00:00", 28, 160, 40, 3, color="#2f7fd8", alignment="Left",
                                        pivot="Left")], pos=(95, 270)),
                  daily_slot(1, 170), daily_slot(2, 15), daily_slot(3, -140),
                  n("RewardInfo", [], [
                      n("Caption", text("mission_reward", 24, 500, 36, 3, color=INK), pos=(0, 40)),
                      n("Star", [sprite("UI/Common", "dailystar", 52, 52, 3)], pos=(-160, -10)),
                      n("Shuffle", [sprite("Tower/Popups", "dailyshuffle", 52, 52, 3)], pos=(-80, -10)),
                      n("Hint", [sprite("Tower/Popups", "dailyhint", 52, 52, 3)], pos=(0, -10)),
                      n("Undo", [sprite("Tower/Popups", "dailyundo", 52, 52, 3)], pos=(80, -10)),
                      n("Magic", [sprite("Tower/Popups", "dailymagic", 52, 52, 3)], pos=(160, -10)),
                  ], pos=(0, -265)),
                  n("RewardBtn", [sprite("UI/Common", "btn_green", 320, 90, 4, spriteType="Sliced"),
                                  {"type": "UICollider"}, on_click("../../..", "OnClickGetReward")], [
                      n("Label", text("reward", 30, 240, 50, 5, color="#ffffff"), pos=(10, 0)),
                      n("LockSpr", [sprite("UI/Common", "icon_lock", 44, 44, 6)], pos=(-125, 0)),
                  ], pos=(0, -385)),
              ]),
              n("ScrollObj", [], [
                  n("Scroll View", [{"type": "UIPanel", "depth": 2, "clipping": "SoftClip",
                                     "clipRegion": [0, 0, 560, 760], "clipSoftness": [0, 8]},
                                    {"type": "UIScrollView", "movement": "Vertical",
                                     "dragEffect": "MomentumAndSpring", "disableDragIfFits": True}]),
              ], pos=(0, -70), active=False),
          ]),
        n("CloseBtn", [sprite("UI/Common", "btn_red", 64, 64, 20, spriteType="Sliced"), {"type": "UICollider"},
                       on_click("..", "OnClickClose")],
          [n("icon", [sprite("UI/Common", "icon_close", 40, 40, 21)])], pos=(272, 462)),
    ])


def mission_row():
    markers = [n(str(i), [sprite("UI/Common", "page_dot", 22, 22, 4)], pos=(i * 30, 0)) for i in range(5)]
    return n("MissionObj", [{"type": "UIWidget", "width": 550, "height": 150, "depth": 0}, {"type": "UICollider"},
                            {"type": "UIDragScrollView"}, {"type": "MissionItem"}], [
        n("Bg", [sprite("UI/Common", "panel_light", 540, 140, 1, spriteType="Sliced")]),
        n("IconBg", [sprite("UI/Common", "mission_number", 96, 96, 2, color="#fff3d6")], pos=(-205, 0)),
        n("Icon", [sprite("UI/Common", "m0", 80, 80, 3)], pos=(-205, 0)),
        n("Content", [label("", 24, 270, 40, 3, color=BROWN, alignment="Left", pivot="Left")],
          pos=(-145, 32)),
        gauge("GuageBack", (-5, -14), 280, 28, 3, [
            n("GuageLabel", [label("", 20, 200, 28, 6, effectStyle="Outline", effectColor="#333333")]),
        ]),
        n("Category", [], markers, pos=(-140, -50)),
        n("Reward", [sprite("UI/Common", "btn_white", 130, 116, 3, spriteType="Sliced"), {"type": "UICollider"},
                     {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickRewardBtn"}]}], [
            n("Star", [sprite("UI/Common", "star_effect", 48, 48, 4)], pos=(0, 20)),
            n("Count", [label("", 26, 110, 36, 5, effectStyle="Outline", effectColor="#333333")], pos=(0, -28)),
            n("RewardedObj", [sprite("UI/Common", "icon_check", 56, 56, 6)], active=False),
        ], pos=(195, 0)),
    ])


def gift_popup():
    slots = [n("item%d" % i, [{"type": "UIWidget", "width": 100, "height": 100, "depth": 2}], [
        n("Icon", [sprite("UI/Common", "hint", 84, 84, 3)])], active=False) for i in range(1, 8)]
    card = n("itemCard", [{"type": "UIWidget", "width": 100, "height": 140, "depth": 2}], [
        n("ui_back", [{"type": "UITexture", "width": 96, "height": 136, "depth": 3}], pos=(6, -4)),
        n("ui_front", [{"type": "UITexture", "width": 96, "height": 136, "depth": 4}]),
    ], active=False)
    return n("ui_popup_pushmessage", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupPushMessage"}], [
        n("Bg", [sprite("UI/Common", "popup_bg", 560, 700, 0, spriteType="Sliced"), {"type": "UICollider"}],
          title_plate("gift_title", 340) + [
              n("Items", [{"type": "UIGrid", "arrangement": "Horizontal", "pivot": "Center", "maxPerLine": 4,
                           "cellWidth": 120, "cellHeight": 130, "hideInactive": True}], [card] + slots,
                pos=(0, 165)),
              n("CountText", [label("", 26, 460, 230, 3, color=BROWN, multiLine=True)], pos=(0, -105)),
              n("RewardBtn", [sprite("UI/Common", "btn_green", 300, 90, 4, spriteType="Sliced"),
                              {"type": "UICollider"}, on_click("../..", "OnClickReward")], [
                  n("Label", text("ok", 30, 260, 50, 5, color="#ffffff"))], pos=(0, -280)),
          ]),
    ])


def main():
    write("UIPopup/ui_popup_mission", mission_popup())
    write("Prefab/Objectpool/MissionObj", mission_row())
    write("UIPopup/ui_popup_pushmessage", gift_popup())


if __name__ == "__main__":
    main()
