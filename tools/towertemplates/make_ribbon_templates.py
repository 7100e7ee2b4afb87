#!/usr/bin/env python3
"""Writes the ribbon challenge's templates: the ribbon popup, the mini game's start / clear / fail popup and the
pooled ribbon that lands on the clear form. Run from the repository root after a layout change."""
from make_tower_templates import TITLE_INK, TITLE_RIM, UI, label, node, sprite, write


def ui(name, comps=None, children=None, pos=None, active=True):
    return node(name, comps, children, pos=pos, layer=UI, active=active)


def handler(method, target=".."):
    return {"type": "UIButton", "onClick": [{"target": target, "method": method}]}


def text(key, size, w, h, depth, color="#5f3b1c", **kw):
    return [label("", size, w, h, depth, color=color, **kw), {"type": "UILocaleText", "findKey": key}]


def ribbon_popup():
    ribbons = [ui("ribbon_%d" % k, [sprite("UI/Common", "ribbon_off", 70, 70, 6)], pos=(-90 + 90 * k, 0))
               for k in range(3)]
    group = ui("ui_group", pos=(0, -40), children=[
        ui("ui_text01", text("resultribbonbonus", 24, 400, 34, 6), pos=(0, 40)),
        ui("ui_text02", [label("", 30, 220, 40, 6, color="#5f5852", supportEncoding=True, alignment="Right",
                               pivot="Right")], pos=(10, 0)),
        ui("ui_text03", [label("", 30, 200, 40, 6, color="#24ac7e", alignment="Left", pivot="Left")], pos=(20, 0)),
    ])
    content = ui("ui_content", children=[
        ui("ui_title", [label("", 34, 400, 60, 4, color=TITLE_INK, effectStyle="Outline", effectColor=TITLE_RIM),
                        {"type": "UILocaleText", "findKey": "ribbontitle"}], pos=(0, 230)),
        ui("ui_desc", text("ribbonchallenge", 22, 440, 60, 4, multiLine=True), pos=(0, -120)),
        ui("ui_ribbon", pos=(0, 120), children=ribbons),
        ui("ui_subject", [label("", 24, 400, 34, 4)], pos=(0, 175)),
        group,
    ])
    play = ui("btn_play", [sprite("UI/Common", "btn_green", 220, 84, 8, spriteType="Sliced"), {"type": "UICollider"},
                           handler("OnClickBtnPlay", "../..")], pos=(0, 0), children=[
        ui("icon", [sprite("UI/Common", "resultStar", 44, 44, 9)], pos=(-50, 0), children=[
            ui("count", [label("", 20, 60, 30, 10)], pos=(0, -30))]),
        ui("cost", [label("", 34, 120, 50, 9, effectStyle="Outline", effectColor="#1b4d30")], pos=(30, 0)),
    ])
    buttons = ui("btn_group", pos=(0, -210), children=[
        play,
        ui("btn_ok", [sprite("UI/Common", "btn_yellow", 220, 84, 8, spriteType="Sliced"), {"type": "UICollider"},
                      handler("OnClickBtnOK", "../..")], children=[ui("Label", text("ok", 30, 190, 50, 9))]),
        ui("btn_close", [sprite("UI/Common", "btn_red", 64, 64, 8, spriteType="Sliced"), {"type": "UICollider"},
                         handler("OnClickBtnClose", "../..")], pos=(230, 450), children=[
            ui("icon", [sprite("UI/Common", "icon_close", 40, 40, 9)])]),
    ])
    return ui("ui_popup_ribbon", [{"type": "UIPanel", "depth": 0},
                                  {"type": "UIPopupRibbon", "popupTitle": "ui_content/ui_title",
                                   "popupText": "ui_content/ui_desc"}], [
        ui("bg", [sprite("UI/Common", "popup_bg", 540, 560, 0, spriteType="Sliced"), {"type": "UICollider"}]),
        content,
        buttons,
        ui("ui_block_out", [sprite("UI/Common", "blank", 640, 1136, 20, spriteType="Sliced", color=[0, 0, 0, 0.01]),
                            {"type": "UICollider"}, {"type": "UIFillScreen"}], active=False),
    ])


def mini_card(i):
    x = -150 + 150 * (i % 3)
    y = 60 - 170 * (i // 3)
    return ui(str(i), [{"type": "RotateMiniMatchCard"}], pos=(x, y), children=[
        ui("Front", [sprite("UI/MatchGame", "match_front", 102, 138, 21, spriteType="Sliced")]),
        ui("menu", [sprite("Tower/Menus", "shop03_menu1", 80, 80, 22)]),
        ui("Back", [sprite("Cards/1", "1_back", 102, 138, 23)]),
    ])


def value_row(names):
    return ui("Value", pos=(0, 40), children=[
        ui("icon", [sprite("UI/Common", "resultCoin", 44, 44, 5)], pos=(-150, 0))] + names)


def result_popup():
    start = ui("Start", active=False, children=[
        ui("cards", pos=(0, 60), children=[mini_card(i) for i in range(6)]),
        ui("useHint", [label("", 22, 480, 34, 5, color="#5f5852")], pos=(0, -190)),
        ui("btn_start", [sprite("UI/Common", "btn_green", 260, 84, 5, spriteType="Sliced"), {"type": "UICollider"},
                         handler("OnClickOk", "../..")], pos=(0, -240),
           children=[ui("Label", text("startgame", 30, 230, 50, 6, color="#ffffff"))]),
    ])
    clear = ui("Clear", active=False, children=[
        ui("Ribbon", pos=(0, 130), children=[
            ui(str(k), [sprite("UI/Common", "ribbon_off", 90, 90, 5)], pos=(-140 + 140 * k, 0)) for k in range(3)]),
        value_row([ui("coin", [label("", 34, 260, 50, 5, color="#24ac7e")], pos=(20, 0))]),
        # The guests stand on this line (their figures hang up from their feet), clear of the bonus row.
        ui("Guest", pos=(0, -145), children=[ui(str(k), pos=(-200 + 100 * k, 0)) for k in range(5)]),
        ui("btn_ok", [sprite("UI/Common", "btn_yellow", 240, 84, 5, spriteType="Sliced"), {"type": "UICollider"},
                      handler("OnClickOk", "../..")], pos=(0, -210), children=[ui("Label", text("ok", 30, 210, 50, 6))]),
    ])
    # Laid out for the tallest form (both continues); the code moves the video continue and the exit for the others.
    fail = ui("GameOver", active=False, children=[
        ui("Caption", text("resultribbonbonus", 24, 400, 34, 5, color="#5f5852"), pos=(0, 145)),
        ui("Value", pos=(0, 100), children=[
            ui("icon", [sprite("UI/Common", "resultCoin", 44, 44, 5)], pos=(-150, 0)),
            ui("coin1", [label("", 30, 200, 44, 5, supportEncoding=True, alignment="Right", pivot="Right")],
               pos=(30, 0)),
            ui("coin2", [label("", 30, 200, 44, 5, color="#24ac7e", alignment="Left", pivot="Left")], pos=(40, 0))]),
        ui("myInfo", [sprite("UI/Common", "panel_light", 200, 44, 4, spriteType="Sliced")], pos=(0, 25), children=[
            ui("icon", [sprite("UI/Common", "blue_stars", 34, 34, 5)], pos=(-70, 0)),
            ui("value", [label("", 26, 120, 36, 5, color="#3a6fd8")], pos=(20, 0))]),
        ui("btn_retryBlueStar", [sprite("UI/Common", "btn_blue", 260, 76, 5, spriteType="Sliced"), {"type": "UICollider"},
                                 handler("OnClickRetryBlueStar", "../..")], pos=(0, -80), children=[
            ui("Label", text("continue", 26, 150, 40, 6, color="#ffffff"), pos=(-40, 0)),
            ui("icon", [sprite("UI/Common", "blue_stars", 34, 34, 6)], pos=(60, 0)),
            ui("Count", [label("", 28, 60, 40, 6)], pos=(100, 0))]),
        ui("btn_retryAds", [sprite("UI/Common", "btn_green", 260, 76, 5, spriteType="Sliced"), {"type": "UICollider"},
                            handler("OnClickRetryAds", "../..")], pos=(0, -195), children=[
            ui("Labe", [label("", 26, 170, 40, 6)], pos=(20, 0)),
            ui("Sprite", [sprite("UI/Common", "icon_ad", 40, 40, 6)], pos=(-90, 0))]),
        ui("btn_exit", [sprite("UI/Common", "btn_red", 220, 64, 5, spriteType="Sliced"), {"type": "UICollider"},
                        handler("OnClickOk", "../..")], pos=(0, -320), children=[
            ui("Label", text("exit", 26, 190, 40, 6, color="#ffffff"))]),
    ])
    return ui("ui_popup_matchresult", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupMatchresult"}], [
        # The frame hangs from its top edge, so the taller forms grow downwards under the same header band.
        ui("ui_bg", [sprite("UI/Common", "popup_bg", 600, 550, 0, spriteType="Sliced", pivot="Top"),
                     {"type": "UICollider"}], pos=(0, 275),
           children=[ui("Sprite", [sprite("UI/Common", "panel_light", 560, 80, 1, spriteType="Sliced")],
                        pos=(0, -45))]),
        ui("ui_title", [label("", 38, 420, 60, 3, color=TITLE_INK, effectStyle="Outline", effectColor=TITLE_RIM)], pos=(0, 230)),
        start, clear, fail,
    ])


def ribbon_rot():
    clip = {"name": "RibbonOn", "length": 0.35, "tracks": [
        {"path": "", "property": "Scale", "keys": [[0, 2.2, 2.2, 1], [0.25, 0.9, 0.9, 1], [0.35, 1, 1, 1]]}]}
    return ui("RIBBONROT", [{"type": "RibbonRot"}, {"type": "Animation", "clips": [clip]}], [
        ui("Sprite", [sprite("UI/Common", "ribbon_on", 90, 90, 8)])])


def main():
    write("UIPopup/ui_popup_ribbon", ribbon_popup())
    write("UIPopup/ui_popup_matchresult", result_popup())
    write("Prefab/ObjectPool/RIBBONROT", ribbon_rot())


if __name__ == "__main__":
    main()
