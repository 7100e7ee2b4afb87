#!/usr/bin/env python3
"""Writes the shop's templates: the shop popup with its four tabs, the star-purchase confirmation, and the deck and
table items of the skin lists. Run from the repository root after a layout change."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "towertemplates"))
from make_tower_templates import UI, label, node, sprite, write  # noqa: E402

ATLAS = "UI/Common"
INK = "#5f3b1c"
TAB_BLUE = "#4e3c8e"
PACKAGE_Y = [230, -55, -340, -625]


def ui(name, comps=None, children=None, pos=None, active=True):
    return node(name, comps, children, pos=pos, layer=UI, active=active)


def spr(name, w, h, depth, **kw):
    return sprite(ATLAS, name, w, h, depth, **kw)


def text(key, size, w, h, depth, color="#ffffff", **kw):
    return [label("", size, w, h, depth, color=color, **kw), {"type": "UILocaleText", "findKey": key}]


def handler(method, depth):
    return {"type": "UIButton", "onClick": [{"target": "/".join([".."] * depth), "method": method}]}


def button(name, pos, sprite_name, w, h, depth, children=None, method=None, level=0, **kw):
    comps = [spr(sprite_name, w, h, depth, spriteType="Sliced", **kw), {"type": "UICollider"}]
    if method:
        comps.append(handler(method, level))
    return ui(name, comps, children or [], pos=pos)


def price_button(name, pos, method, level, w=170, tinted=False, price_key=None):
    # level: how far the button stands below the popup's root, for its handler's target. A tinted button takes the
    # white sprite, so the colour the code gives it is the colour seen.
    price = [label("", 24, w - 16, 54 if price_key else 40, 13, effectStyle="Outline", effectColor="#1b4d30",
                   multiLine=True)]
    if price_key:
        price.append({"type": "UILocaleText", "findKey": price_key})
    return button(name, pos, "btn_white" if tinted else "btn_green", w, 70, 12, method=method, level=level,
                  color=[0, 0.565, 1, 1] if tinted else [1, 1, 1, 1], children=[
        ui("price", price),
        ui("Label", [label("", 20, w + 40, 40, 13, color=INK, multiLine=True)], pos=(0, 50)),
        ui("star", [spr("shopstar", 26, 26, 14)], pos=(-w // 2 + 18, 0), active=False),
    ])


# ---- Tabs ----

def tab(name, key, x):
    btn = name.replace("Obj", "")
    # Its own panel draws the tab over the page's frame; the tabs' depths then only order them among themselves.
    return ui(name, [{"type": "UIPanel", "depth": 3}], pos=(x, 430), children=[
        ui(btn, [spr("btn_white", 150, 100, -2, spriteType="Sliced", color=TAB_BLUE), {"type": "UICollider"}],
           children=[ui("Label", text(key, 24, 140, 40, 1), pos=(0, 17))]),
    ])


# ---- Packages ----

def package_entry(name, kind_method, level, card):
    children = [
        ui("Bg", [spr("panel_light", 580, 270, 3, spriteType="Sliced")], children=(
            [ui("BgCard", [{"type": "UITexture", "texture": "CardShop/" + card, "width": 130, "height": 180,
                            "depth": 5}], pos=(-200, 10))] if card else [])),
        ui("TextInfo", [label("", 22, 300, 170, 6, color=INK, multiLine=True, alignment="Left", pivot="Left")],
           pos=(-110, 20)),
        price_button("Button1", (170, -80), kind_method, level + 1, w=200, tinted=name.startswith("ShopLimited"),
                     price_key="seedetail" if name.startswith("ShopLimited") else None),
    ]
    if name.startswith("ShopLimited"):
        children.append(ui("BgCard", [{"type": "UITexture", "texture": "CardShop/" + ("deck_12_F" if name == "ShopLimited" else "deck_25_F"),
                                       "width": 130, "height": 180, "depth": 5}], pos=(-200, 10)))
    return ui(name, [{"type": "UIWidget", "width": 580, "height": 270, "depth": 2}, {"type": "UICollider"},
                     {"type": "UIDragScrollView"}], children, pos=(0, 0))


def scroll_view(name, height, children, movement="Vertical", width=600, extra=None, depth=2):
    comps = [{"type": "UIPanel", "depth": depth, "clipping": "SoftClip", "clipRegion": [0, 0, width, height],
              "clipSoftness": [0, 8]},
             {"type": "UIScrollView", "movement": movement, "dragEffect": "MomentumAndSpring",
              "disableDragIfFits": True}]
    comps += extra or []
    return ui(name, comps, children)


def notice(y):
    return ui("NoAdsNotice", text("shop_noads_notice", 20, 560, 26, 4, color=INK), pos=(0, y))


def package_shop():
    # Bg/PackageShop/PackageScrollObj/ScrollView/<entry>/Button1: five levels below the root.
    entries = [package_entry("ShopLimited", "OnClickLimitedPackage", 5, None),
               package_entry("ShopLimited2", "OnClickLimited2Package", 5, None),
               package_entry("ShopSpecial", "OnClickSpecial", 5, "deck_5_F"),
               package_entry("ShopUltimate", "OnClickUltimate", 5, "deck_20_F")]
    return ui("PackageShop", children=[
        ui("PackageScrollObj", children=[scroll_view("ScrollView", 730, entries)]),
        notice(282),
    ])


# ---- Items ----

ITEM_ROWS = [
    ("FreeBlueStar", "result_bluestar", None, None),
    ("BlueStar", "result_bluestar", "OnClickBlueStar100", "OnClickBlueStar500"),
    ("Star", "shopstar", "OnClickStar100", "OnClickStar500"),
    ("Magic", "shopmagic", "OnClickMagic5", "OnClickMagic25"),
    ("Shuffle", "shopshuffle", "OnClickShuffle5", "OnClickShuffle25"),
    ("Hint", "shophint", "OnClickHint5", "OnClickHint25"),
    ("Undo", "shopundo", "OnClickUndo5", "OnClickUndo25"),
    ("VideoSkip", "shopnoads", "OnClickAdSkip", None),
]


def item_row(name, icon, first, second):
    # Bg/ItemShop/ItemScrollObj/ScrollView/Grid/<row>/ButtonN: seven levels below the root.
    bg = ui("Bg", [spr("panel_light", 580, 105, 3, spriteType="Sliced")])
    if name == "FreeBlueStar":
        children = [
            bg,
            ui("icon", [spr(icon, 72, 72, 5)], pos=(-240, 0), children=[
                ui("count", [label("", 22, 70, 30, 6, effectStyle="Outline", effectColor="#1e3f7a")],
                   pos=(0, -30))]),
            ui("info", [label("", 22, 250, 40, 6, color=INK, alignment="Left", pivot="Left")], pos=(-190, 0)),
            button("Button1", (180, 0), "btn_white", 190, 70, 12, color=[0.5568, 0.8471, 0, 1], children=[
                ui("icon", [spr("icon_ad", 40, 40, 13)], pos=(-60, 0)),
                ui("Label", [label("FREE", 26, 150, 40, 13, effectStyle="Outline", effectColor="#1b4d30")],
                   pos=(20, 0)),
            ]),
        ]
    else:
        children = [bg, ui("icon", [spr(icon, 72, 72, 5)], pos=(-240, 0)),
                    price_button("Button1", (-40 if second else 150, -18), first, 7, tinted=name == "VideoSkip")]
        if second:
            children.append(price_button("Button2", (160, -18), second, 7))
    return ui(name, [{"type": "UIWidget", "width": 580, "height": 105, "depth": 2}, {"type": "UICollider"},
                     {"type": "UIDragScrollView"}], children)


def item_shop():
    grid = ui("Grid", pos=(0, 310), children=[item_row(*r) for r in ITEM_ROWS])
    return ui("ItemShop", active=False, children=[
        ui("ItemScrollObj", children=[scroll_view("ScrollView", 730, [grid])]),
        notice(282),
    ])


def counters():
    icons = [("Hint", "shophint"), ("Undo", "shopundo"), ("Shuffle", "shopshuffle"), ("Magic", "shopmagic")]
    return ui("BotItemPos", pos=(0, 318), children=[
        ui(n, [spr(icon, 48, 48, 6)], pos=(-250 + 125 * i, 0), children=[
            ui("Label", [label("0", 24, 80, 34, 7, color=INK, alignment="Left", pivot="Left")], pos=(30, 0))])
        for i, (n, icon) in enumerate(icons)])


# ---- Skins ----

def benefit_row(name, x, icon, children=None):
    return ui(name, pos=(x, 0), children=[
        ui("icon", [spr(icon, 36, 36, 6)], pos=(-40, 0)),
        ui("value", [label("0", 24, 90, 34, 6, color=INK, alignment="Left", pivot="Left")], pos=(-18, 0)),
    ] + (children or []))


def card_deck_shop():
    collection = benefit_row("Collection", 70, "resultCoin", [
        ui("Sprite", [spr("resultCoin", 24, 24, 6)], pos=(-40, 28), children=[
            ui("Label", [label("", 16, 120, 24, 6, color=INK, alignment="Left", pivot="Left")], pos=(16, 0))])])
    info = ui("MyInfo", pos=(0, 250), children=[
        ui("Bg", [spr("panel_light", 580, 80, 3, spriteType="Sliced")], children=[
            benefit_row("BonusCoin", -210, "resultCoin"),
            benefit_row("BonusStar", -70, "resultStar"),
            collection,
            benefit_row("MenuDiscount", 210, "shopstar"),
        ]),
    ])
    return ui("CardDeckShop", active=False, children=[
        ui("Count", [label("", 24, 200, 34, 6, color=INK, supportEncoding=True, alignment="Left",
                           pivot="Left")], pos=(-280, 318)),
        info,
        ui("CardScrollObj", pos=(0, -120), children=[scroll_view("Scroll View", 640, [])]),
        detail_obj(),
    ])


def detail_obj():
    # Bg/CardDeckShop/DetailObj/...: the carousel over the deck list's place.
    ability = ui("AbilityObj", pos=(0, 110), children=[
        ui("AbilityName", [label("", 24, 220, 36, 6, color=INK, alignment="Right", pivot="Right")], pos=(-70, -102)),
        ui("Sprite", [spr("resultCoin", 48, 48, 6)], pos=(-45, -102)),
        ui("AbilityValue", [label("", 28, 160, 40, 6, color="#24ac7e", alignment="Left", pivot="Left")],
           pos=(19.5, -102)),
    ])
    btn = ui("Btn", [spr("detail_bt1", 240, 72, 6, spriteType="Sliced"), {"type": "UICollider"}], pos=(0, -150),
             children=[
                 ui("Own", children=[ui("Label", [label("", 26, 220, 40, 7)])]),
                 ui("NoOwn", active=False, children=[
                     ui("icon", [spr("shopstar", 34, 34, 7)], pos=(-50, 0)),
                     ui("Label", [label("", 28, 120, 40, 7, alignment="Left", pivot="Left")], pos=(-26, 0))]),
                 ui("Lock", [spr("icon_lock", 38, 38, 7)], active=False),
             ])
    panel = ui("DetailBtnUiPanel", [{"type": "UIPanel", "depth": 7}], pos=(0, -215), children=[
        ability,
        ui("Content", [label("", 22, 540, 70, 6, color=INK, multiLine=True)], pos=(0, -70)),
        ui("Unlock", [label("", 22, 540, 70, 6, color="#c0392b", multiLine=True)], pos=(0, -70), active=False),
        btn,
    ])
    arrows = [button("LeftBtn", (-262, 90), "btn_blue", 56, 96, 7, children=[
                  ui("icon", [spr("icon_arrow_left", 36, 36, 8)])]),
              button("RightBtn", (262, 90), "btn_blue", 56, 96, 7, children=[
                  ui("icon", [spr("icon_arrow_right", 36, 36, 8)])])]
    return ui("DetailObj", [{"type": "UIPanel", "depth": 4}], active=False, children=[
        ui("Bg", [spr("panel_light", 590, 740, 1, spriteType="Sliced"), {"type": "UICollider"}], pos=(0, -75)),
        dict(scroll_view("DetailScrollView", 440, [], movement="Horizontal", width=480,
                         extra=[{"type": "UICenterOnChild", "springStrength": 8}], depth=6), pos=[0, 90, 0]),
        panel,
        button("CloseBtn", (-262, 265), "btn_red", 56, 56, 7, children=[ui("icon", [spr("icon_close", 34, 34, 8)])]),
    ] + arrows)


def detail_card():
    return ui("DetailCard", [{"type": "UIWidget", "width": 230, "height": 380, "depth": 1}, {"type": "UICollider"},
                             {"type": "UIDragScrollView"}, {"type": "CDetailCardDeck"}], [
        ui("Title", [label("", 24, 220, 34, 8, color=INK)], pos=(0, 182)),
        ui("NewSpr", [spr("icon_new", 40, 32, 9)], pos=(95, 150), active=False),
        ui("CardParent", children=[
            ui("Shadow", [spr("dim", 162, 218, 2, spriteType="Sliced", color=[0, 0, 0, 0.18])], pos=(-13.6, 0.9)),
            ui("Card_B", [{"type": "UITexture", "width": 150, "height": 206, "depth": 3}], pos=(12, 8), children=[
                ui("Shadow", [spr("dim", 162, 218, 2, spriteType="Sliced", color=[0, 0, 0, 0.15])], pos=(-6, -6))]),
            ui("Card_F_Parent", children=[
                ui("Card_F", [{"type": "UITexture", "width": 150, "height": 206, "depth": 5}])]),
        ]),
    ])


def background_shop():
    return ui("BackgroundShop", active=False, children=[
        ui("Count", [label("", 24, 200, 34, 6, color=INK, supportEncoding=True, alignment="Left",
                           pivot="Left")], pos=(-280, 318)),
        ui("TableScrollObj", pos=(0, -85), children=[scroll_view("Scroll View", 720, [])]),
    ])


def shop_popup():
    # The frame stands between the top bar and the bottom bar, which stay above it.
    bg = ui("Bg", [spr("popup_bg", 620, 940, 0, spriteType="Sliced"), {"type": "UICollider"}], pos=(0, 10), children=[
        package_shop(), item_shop(), card_deck_shop(), background_shop(), counters(),
        tab("PackageBtnObj", "shoptab_package", -225),
        tab("ItemBtnObj", "shoptab_item", -75),
        tab("CardBtnObj", "shoptab_card", 75),
        tab("BgBtnObj", "shoptab_table", 225),
    ])
    # The table tab's new dot rides on its button.
    bg["children"][-1]["children"][0]["children"].append(
        ui("NewSpr", [spr("badge_dot", 26, 26, 3)], pos=(-60, 35), active=False))
    # Inside the frame under the tabs, clear of the top bar's counters and share button.
    close = button("CloseBtn", (270, 338), "btn_red", 60, 60, 8, method="OnClickClose", level=1,
                   children=[ui("icon", [spr("icon_close", 40, 40, 9)])])
    # Above the tabs' panels, which it overlaps at the corner.
    close["components"].insert(0, {"type": "UIPanel", "depth": 5})
    return ui("ui_popup_shop", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupShop"}], [bg, close])


# ---- Skin items and the confirmation ----

def skin_button(price_icon):
    return ui("Btn", [spr("card_bt1", 150, 54, 8, spriteType="Sliced"), {"type": "UICollider"},
                      {"type": "UIDragScrollView"}], pos=(0, -122), children=[
        ui("Own", children=[ui("Label", [label("", 22, 140, 36, 9)])]),
        ui("NoOwn", active=False, children=[
            ui("icon", [spr(price_icon, 30, 30, 9)], pos=(-40, 0)),
            ui("Label", [label("", 24, 90, 36, 9, alignment="Left", pivot="Left")], pos=(-20, 0))]),
        ui("Lock", [spr("icon_lock", 34, 34, 9)], active=False),
    ])


def card_deck_item():
    return ui("CardDeck", [{"type": "UIWidget", "width": 190, "height": 300, "depth": 1}, {"type": "UICollider"},
                           {"type": "UIDragScrollView"}, {"type": "CCardDeck"}], [
        ui("Card", [{"type": "UIWidget", "width": 140, "height": 190, "depth": 2}, {"type": "UICollider"},
                    {"type": "UIDragScrollView"}], pos=(0, 38), children=[
            ui("Card_B", [{"type": "UITexture", "width": 120, "height": 166, "depth": 3}], pos=(14, 8)),
            ui("Card_F", [{"type": "UITexture", "width": 120, "height": 166, "depth": 4}], pos=(-8, -6)),
        ]),
        ui("Title", [label("", 20, 180, 30, 6, color=INK)], pos=(0, -76)),
        skin_button("shopstar"),
        ui("Detail", [spr("detail", 32, 32, 7), {"type": "UICollider"}], pos=(70, 120)),
    ])


def table_item():
    return ui("TableItem", [{"type": "UIWidget", "width": 280, "height": 270, "depth": 1}, {"type": "UICollider"},
                            {"type": "UIDragScrollView"}, {"type": "CTable"}], [
        ui("Table", [spr("1_bg", 240, 150, 3)], pos=(0, 40)),
        ui("Title", [label("", 22, 240, 32, 6, color=INK)], pos=(0, -58)),
        ui("new", [spr("icon_new", 40, 32, 7)], pos=(100, 100), active=False),
        dict(skin_button("shopstar"), pos=[0, -100, 0]),
    ])


def purchase_popup():
    info = ui("InfoObj", pos=(0, -30), children=[
        ui("icon1", [spr("resultStar", 40, 40, 4)], pos=(-150, 0)),
        ui("value1", [label("0", 30, 100, 40, 4, color=INK, alignment="Left", pivot="Left")], pos=(-120, 0)),
        ui("arrow", [label(">", 30, 40, 40, 4, color=INK)], pos=(0, 0)),
        ui("icon2", [spr("resultStar", 40, 40, 4)], pos=(40, 0)),
        ui("value2", [label("0", 30, 100, 40, 4, color="#24ac7e", alignment="Left", pivot="Left")], pos=(70, 0)),
    ])
    return ui("ui_popup_purchase", [{"type": "UIPanel", "depth": 0},
                                    {"type": "UIPopupPurchase", "popupTitle": "ui_title", "popupText": "ui_text"}], [
        ui("bg", [spr("popup_bg", 520, 440, 0, spriteType="Sliced"), {"type": "UICollider"}]),
        ui("ui_title", text("notice", 34, 400, 50, 3, color=INK), pos=(0, 170)),
        ui("ui_text", [label("", 26, 440, 110, 3, color=INK, multiLine=True)], pos=(0, 70)),
        info,
        button("btn_yes", (-110, -150), "btn_green", 190, 76, 5, method="OnClickYes", level=1,
               children=[ui("Label", text("btn_yes", 28, 160, 44, 6))]),
        button("btn_no", (110, -150), "btn_red", 190, 76, 5, method="OnClickNo", level=1,
               children=[ui("Label", text("btn_no", 28, 160, 44, 6))]),
    ])


def main():
    write("UIPopup/ui_popup_shop", shop_popup())
    write("UIPopup/ui_popup_purchase", purchase_popup())
    write("Prefab/Objectpool/CardDeck", card_deck_item())
    write("Prefab/Objectpool/TableItem", table_item())
    write("Prefab/Objectpool/DetailCard", detail_card())


if __name__ == "__main__":
    main()
