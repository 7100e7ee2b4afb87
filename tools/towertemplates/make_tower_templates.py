#!/usr/bin/env python3
"""Writes the tower's templates under assets/Prefab/Oskaburg, assets/Prefab/Guest and assets/UIPopup from the cook
tables: one floor template per store, one clerk figure per store, the tower, the theme skies, the menu-info popup
and its item, and the menu-purchase panels. Run from the repository root after a store or theme is added."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
TOWER = 8  # the tower's own layer, filmed by its camera
UI = 5
# A popup title that stands on the white panel itself, not on a title plate: dark ink with a light rim.
TITLE_INK = "#5f3b1c"
TITLE_RIM = "#fff6e0"


def node(name, comps=None, children=None, pos=None, layer=TOWER, active=True, scale=None):
    n = {"name": name, "layer": layer}
    if not active:
        n["active"] = False
    if pos:
        n["pos"] = list(pos) + [0] * (3 - len(pos))
    if scale:
        n["scale"] = scale
    n["components"] = comps or []
    if children:
        n["children"] = children
    return n

def sprite(atlas, name, w, h, depth, **kw):
    c = {"type": "UISprite", "atlas": atlas, "spriteName": name, "width": w, "height": h, "depth": depth}
    c.update(kw)
    return c

def label(text, size, w, h, depth, color="#ffffff", **kw):
    c = {"type": "UILabel", "font": "ui_font_bold", "fontSize": size, "width": w, "height": h, "depth": depth,
         "text": text, "color": color, "overflow": "ShrinkContent", "multiLine": False, "alignment": "Center"}
    c.update(kw)
    return c

def write(rel, tree):
    path = os.path.join(ASSETS, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")

# The dishes stand left of the clerk, who keeps the floor's right end to himself.
MENU_X = [-240, -135, -30, 75, 180]
CLERK_X = 275

def menu_slot(i, store):
    x = MENU_X[i]
    return [
        node("ui_menu_%d" % (i + 1), [{"type": "UICookMenu"}], pos=(x, 150), children=[
            node("ui_menu", [{"type": "UIWidget", "width": 96, "height": 96, "depth": 3}, {"type": "UICollider"}], children=[
                node("ui_icon", [sprite("Tower/Tower", "shop%s_menu%d" % (store, i + 1), 84, 84, 4)]),
                node("ui_new", [sprite("UI/Common", "icon_new", 34, 34, 8)], pos=(34, 34)),
                node("ui_gage", [sprite("UI/Common", "gauge_fill", 88, 18, 6, spriteType="Filled",
                                        fillDirection="Horizontal", fillAmount=0, color="#ffc83d")], children=[
                    node("bg", [sprite("UI/Common", "gauge_bg", 92, 22, 5, spriteType="Sliced")]),
                    node("ui_percent", [label("0%", 16, 88, 20, 7, effectStyle="Outline", effectColor="#5f5852")]),
                ]),
            ]),
            node("ui_deco", pos=(0, 0), children=[
                node("deco_a", [sprite("Tower/Tower", "menu_deco_a", 28, 28, 6)], pos=(-40, -42)),
                node("deco_b", [sprite("Tower/Tower", "menu_deco_b", 28, 28, 6)], pos=(40, -42)),
            ]),
        ])
    ]

def floor(store):
    sid = store["sid"]
    code = "%02d" % sid if sid < 100 else str(sid)
    children = [
        node("ui_bg", [sprite("Tower/Tower", store["res"], 640, 300, 0, pivot="Bottom"), {"type": "UICollider"}]),
        node("ui_title", [label("", 24, 300, 34, 10, color="#5f3b1c", alignment="Left", pivot="Left",
                                effectStyle="Outline", effectColor="#fff6e0")], pos=(-285, 272)),
        node("ui_ribbon", [sprite("Tower/Tower", "ribbon_plate", 150, 46, 8), {"type": "UICollider"},
                           {"type": "UICookRibbon"}], pos=(-230, 272), children=[
            node("ribbon_%d" % (k + 1), [sprite("UI/Common", "ribbon_off", 34, 34, 9)], pos=(-44 + 44 * k, 0))
            for k in range(3)]),
        make_guest_templates.store_time(),
        node("ui_clerk", pos=(CLERK_X, 40)),
        node("ui_guest", children=[node("enter", pos=(-380, 20)), node("wait", pos=(80, 20)),
                                   node("wait_r", pos=(-80, 20)), node("exit", pos=(380, 20))]),
    ]
    for i in range(5):
        children += menu_slot(i, code)
    # The seasonal towers have no roof, so no workers stand on it.
    return node(store["res"], [{"type": "UIPanel", "depth": 0},
                               {"type": "UICookStore", "height": 300, "margin": 0, "visibleMargin": 40,
                                "rooftopOffset": 0, "roofBgOffset": 0, "RoofWorksVisible": store["theme"] == 0}],
                children)

import make_staff_templates  # noqa: E402  (it takes its helpers from this module)


import make_guest_templates  # noqa: E402  (it takes its helpers from this module)


def clerk(store):
    return make_guest_templates.clerk(store)

def sky(theme):
    return node(theme["res_bg"], [{"type": "UIPanel", "depth": -20},
                                  {"type": "UITexture", "texture": "Tower/Sky/" + theme["res_bg"] + ".png", "width": 720,
                                   "height": 1400, "depth": 0}])

def tower():
    big = 4000
    return node("ui_vellotide", [{"type": "UIVellotide"}, {"type": "UIPanel", "depth": 0}], [
        node("ui_view_rect", [{"type": "UIWidget", "width": 642, "height": 760, "pivot": "Top", "depth": 0}],
             pos=(0, 568), children=[node("top_left"), node("bottom_right")]),
        node("ui_content", [], children=[
            node("ui_content_rect", [], children=[
                node("ui_view_rect", [{"type": "UIWidget", "width": 640, "height": 1000, "pivot": "Bottom"}])]),
            node("ui_bg", [], pos=(0, 0)),
            node("Camera_Capture", [{"type": "UICamera", "depth": -3, "cullingMask": 1 << TOWER,
                                     "eventReceiverMask": 0}], active=False),
            node("Camera_View", [{"type": "UICamera", "depth": -1, "cullingMask": 1 << TOWER,
                                  "eventReceiverMask": 1 << TOWER},
                                 {"type": "UICameraDraggable", "rootForBounds": "../ui_content_rect",
                                  "scale": [0, 0.75], "scrollWheelFactor": 0, "dragEffect": "MomentumAndSpring",
                                  "momentumAmount": 35}], pos=(0, 400), children=[
                node("ui_menu_shadow", [{"type": "UIPanel", "depth": 40},
                                        sprite("UI/Common", "blank", big, big, 0, spriteType="Sliced", color=[0, 0, 0, 0.45])],
                     active=False),
                node("ui_black_out", [{"type": "UIPanel", "depth": 50},
                                      sprite("UI/Common", "blank", big, big, 0, spriteType="Sliced", color=[0, 0, 0, 0.8])],
                     active=False),
                node("ui_touchbox", [{"type": "UIWidget", "width": big, "height": big, "depth": -100},
                                     {"type": "UICollider"}, {"type": "UICameraDrag"}]),
            ]),
            node("ui_grid_view", [{"type": "UICameraOnCenter", "cameraDraggable": "../Camera_View", "pivot": "Bottom",
                                   "springStrength": 8}], children=[
                node("ui_roof_top", children=[
                    node("ui_rooftop", [sprite("Tower/Tower", "ui_rooftop", 640, 180, 1, pivot="Bottom")]),
                    node("ui_tower_title", [sprite("Tower/Tower", "ui_tower_title", 420, 120, 2)], pos=(0, 150)),
                    node("roof_left", pos=(-280, 20)),
                    node("roof_right", pos=(280, 20)),
                    *make_staff_templates.roof_workers(),
                ]),
            ]),
        ]),
        # The tower's buttons keep to the right of the floors' middle, where no floor's name reaches at any zoom, so
        # a floor scrolled under them keeps its name readable, and high enough to leave the first floor's menus free
        # in its close-up; the overlay's right-hand buttons stand below them.
        node("btn_left", [{"type": "UIPanel", "depth": 30}, sprite("Tower/Tower", "btn_theme_base", 84, 84, 0),
                          {"type": "UICollider"}, {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickBtnLeft"}]}],
             pos=(150, 310), layer=UI),
        node("btn_right", [{"type": "UIPanel", "depth": 30}, sprite("Tower/Tower", "btn_theme_event", 84, 84, 0),
                           {"type": "UICollider"}, {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickBtnRight"}]}],
             pos=(257, 310), layer=UI),
        node("btn_zoom", [{"type": "UIPanel", "depth": 30}, sprite("Tower/Tower", "btn_zoom", 84, 84, 0),
                          {"type": "UICollider"}, {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickBtnZoom"}]}],
             pos=(257, 434), layer=UI),
    ], layer=TOWER)

def slide_clips(y):
    return [{"name": "LeftToCenter", "length": 0.25, "tracks": [{"path": "", "property": "Position",
                                                                  "keys": [[0, -700, y, 0], [0.25, 0, y, 0]]}]},
            {"name": "CenterToRight", "length": 0.25, "tracks": [{"path": "", "property": "Position",
                                                                   "keys": [[0, 0, y, 0], [0.25, 700, y, 0]]}]}]

def sliding(name, y, comps, children=None):
    return node(name, comps + [{"type": "Animation", "clips": slide_clips(y), "unscaledTime": True}],
                children, pos=(-700, y), layer=UI)

def panel_button(label_text, handler):
    return sliding("Btn", -300, [sprite("UI/Common", "btn_yellow", 260, 84, 4, spriteType="Sliced"), {"type": "UICollider"}],
                   [node("Label", [label(label_text, 32, 230, 60, 5, color="#5f3b1c")], layer=UI)])

def menu_purchase():
    def part(name, child):
        return node(name, [], [child], layer=UI, active=False)
    menu = node("Menu", [{"type": "UIPanel", "depth": 300}], [
        node("dim", [sprite("UI/Common", "blank", 640, 1136, 0, spriteType="Sliced", color=[0, 0, 0, 0.45]),
                     {"type": "UIFillScreen"}], layer=UI),
        part("TitleObj", sliding("Title", 300, [sprite("UI/Common", "popup_title", 460, 96, 2, spriteType="Sliced")],
                                 [node("Label", [{"type": "UILocaleText", "findKey": "menu_add_complete"},
                                                 label("", 34, 420, 60, 3)], layer=UI)])),
        part("ContentObj", sliding("Content", 150, [sprite("UI/Common", "popup_bg", 520, 150, 2, spriteType="Sliced")],
                                   [node("Label", [{"type": "UILocaleText", "findKey": "menu_chef"},
                                                   label("", 28, 480, 110, 3, color="#5f3b1c", multiLine=True)],
                                         layer=UI)])),
        part("ChefObj", sliding("Chef", -60, [sprite("Tower/Tower", "chef_haha", 160, 180, 3)], [
            node("ChefHead", [sprite("UI/Common", "icon_new", 40, 40, 4)], pos=(50, 80), layer=UI, active=False)])),
        part("BtnObj", panel_button("", "OnClickMenuPurchaseBtn")),
    ], layer=UI, active=False)
    # The chef head lies under Chef, which the panel finds as "Chef/ChefHead" below ChefObj.
    restaurant = node("restaurant", [{"type": "UIPanel", "depth": 310}], [
        node("dim", [sprite("UI/Common", "blank", 640, 1136, 0, spriteType="Sliced", color=[0, 0, 0, 0.45]),
                     {"type": "UIFillScreen"}], layer=UI),
        part("TitleObj", sliding("Title", 300, [label("", 40, 560, 80, 3, effectStyle="Outline", effectColor="#5f3b1c")])),
        part("ContentObj", sliding("Content", 170, [label("", 30, 540, 110, 3, multiLine=True, effectStyle="Outline",
                                                          effectColor="#5f3b1c")])),
        node("ChefObj", [], pos=(0, -90), layer=UI, active=False),
        part("BtnObj", panel_button("", "OnClickRestaurantBtn")),
    ], layer=UI, active=False)
    return node("MenuPurchase", [], [menu, restaurant], layer=UI)

def chef_clips():
    """The chef who cooks a bought menu: pops up laughing ("Haha_in", held by the popup for a second), then jumps
    off and fades ("Haha_Out", whose length the popup waits for)."""
    laugh = [[0, "chef_haha"], [0.42, "chef_haha_2"], [0.56, "chef_haha"], [0.7, "chef_haha_2"], [0.84, "chef_haha"]]
    haha_in = {"name": "Haha_in", "length": 1.0, "tracks": [
        {"path": "", "property": "Scale", "keys": [[0, 0.2, 0.2, 1], [0.15, 1.15, 1.15, 1], [0.25, 0.95, 0.95, 1],
                                                   [0.32, 1, 1, 1], [0.49, 1.05, 0.95, 1], [0.56, 1, 1, 1],
                                                   [0.77, 1.05, 0.95, 1], [0.84, 1, 1, 1]]},
        {"path": "", "property": "Position", "keys": [[0, 0, -40, 0], [0.15, 0, 8, 0], [0.25, 0, 0, 0],
                                                      [0.49, 0, 10, 0], [0.56, 0, 0, 0], [0.77, 0, 10, 0],
                                                      [0.84, 0, 0, 0]]},
        {"path": "", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.42, 0, 0, 0], [0.49, 0, 0, 6], [0.56, 0, 0, 0],
                                                      [0.7, 0, 0, 0], [0.77, 0, 0, -6], [0.84, 0, 0, 0]]},
        {"path": "", "property": "Alpha", "keys": [[0, 0], [0.1, 1]]},
        {"path": "", "property": "Sprite", "frames": laugh},
    ]}
    haha_out = {"name": "Haha_Out", "length": 0.35, "tracks": [
        {"path": "", "property": "Scale", "keys": [[0, 1, 1, 1], [0.1, 1.1, 1.1, 1], [0.35, 0.1, 0.1, 1]]},
        {"path": "", "property": "Position", "keys": [[0, 0, 0, 0], [0.1, 0, 16, 0], [0.35, 0, 50, 0]]},
        {"path": "", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.35, 0, 0, 0]]},
        {"path": "", "property": "Alpha", "keys": [[0, 1], [0.18, 1], [0.35, 0]]},
        {"path": "", "property": "Sprite", "frames": [[0, "chef_haha_2"]]},
    ]}
    return [haha_in, haha_out]

def food_clips():
    """The dish once cooked: at rest ("Idle", the default state, so that awaking leaves the picture as laid out),
    and served ("Food_in": it springs up from small with a little twist)."""
    idle = {"name": "Idle", "length": 0, "tracks": [
        {"path": "", "property": "Scale", "keys": [[0, 1, 1, 1]]},
        {"path": "", "property": "Rotation", "keys": [[0, 0, 0, 0]]},
    ]}
    food_in = {"name": "Food_in", "length": 0.5, "tracks": [
        {"path": "", "property": "Scale", "keys": [[0, 0.2, 0.2, 1], [0.25, 1.12, 1.12, 1], [0.38, 0.96, 0.96, 1],
                                                   [0.5, 1, 1, 1]]},
        {"path": "", "property": "Rotation", "keys": [[0, 0, 0, -20], [0.25, 0, 0, 4], [0.38, 0, 0, -2],
                                                      [0.5, 0, 0, 0]]},
        {"path": "", "property": "Alpha", "keys": [[0, 0], [0.15, 1]]},
    ]}
    return [idle, food_in]

def animator(clips):
    return {"type": "Animator", "clips": clips, "states": [{"name": c["name"]} for c in clips]}

def menu_item():
    return node("ui_cookmenu_item", [{"type": "UIPopupCookMenuItem"}], [
        node("ui_menu", [{"type": "UITexture", "width": 256, "height": 256, "depth": 3}, animator(food_clips())],
             children=[node("ui_effect", [sprite("UI/Common", "glow", 300, 300, 2, alpha=0.7)], layer=UI)], layer=UI),
        node("ui_new", [sprite("UI/Common", "icon_new", 48, 48, 6)], pos=(100, 100), layer=UI),
        node("ui_lock", [sprite("UI/Common", "ui_lock", 110, 110, 4)], layer=UI),
        node("ui_chef", [sprite("Tower/Tower", "chef_haha", 160, 180, 5), animator(chef_clips())], layer=UI),
        node("dot", [], pos=(0, -110), layer=UI, children=[
            node("d%d" % k, [sprite("Tower/Tower", "dot", 14, 14, 6)], pos=(-24 + 24 * k, 0), layer=UI)
            for k in range(3)]),
    ], layer=UI)

def menu_capture():
    """The menu's share card, out of sight beside the popup: drawn only by its own camera, whose object stays off
    but while it draws the card. The picture and the clerk keep their pixel sizes; their nodes scale them up."""
    return node("ui_cookmenu_capture", [{"type": "UIPanel", "depth": 60}, {"type": "UICookMenuCapture"}], [
        node("Camera", [{"type": "UICamera", "depth": -5, "cullingMask": 1 << UI, "eventReceiverMask": 0}],
             layer=UI, active=False),
        node("ui_bg", [{"type": "UITexture", "texture": "Tower/ShareCard/menu_card.png", "width": 1024,
                        "height": 1024, "depth": 0}], layer=UI),
        node("ui_title", [label("", 60, 660, 90, 3, effectStyle="Outline", effectColor="#8a2a22")], pos=(0, 388),
             layer=UI),
        node("ui_menu", [{"type": "UITexture", "width": 256, "height": 256, "depth": 2}], pos=(-150, 40),
             scale=[2.1, 2.1, 1], layer=UI),
        node("ui_clerk", [{"type": "UITexture", "width": 256, "height": 400, "depth": 4}], pos=(290, -40),
             scale=[1.2, 1.2, 1], layer=UI),
        node("ui_info", [label("", 38, 860, 150, 5, color="#5f5852", multiLine=True)], pos=(0, -362), layer=UI),
    ], layer=UI)

def button(name, pos, sprite_name, w, h, key, handler, depth=20, target=".."):
    return node(name, [sprite("UI/Common", sprite_name, w, h, depth, spriteType="Sliced"), {"type": "UICollider"},
                       {"type": "UIButton", "onClick": [{"target": target, "method": handler}]}], pos=pos, layer=UI,
                children=[node("Label", [label("", 28, w - 30, 50, depth + 1, color="#5f3b1c"),
                                         {"type": "UILocaleText", "findKey": key}], layer=UI)] if key else None)

def arrow_button(name, x, icon, handler):
    return node(name, [sprite("UI/Common", icon, 56, 56, 20, color="#24ac7e"), {"type": "UICollider"},
                       {"type": "UIButton", "onClick": [{"target": "../..", "method": handler}]}], pos=(x, 0), layer=UI)

def share_button(n, x, handler):
    return node("btn_sns%d" % n, [sprite("Tower/Popups", "btn_sns%d" % n, 80, 80, 20), {"type": "UICollider"},
                                  {"type": "UIButton", "onClick": [{"target": "../..", "method": handler}]}],
                pos=(x, 0), layer=UI)

def menu_info_popup():
    return node("ui_popup_cookmenuinfo", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupCookMenuInfo"}], [
        node("bg", [sprite("UI/Common", "popup_bg", 560, 760, 0, spriteType="Sliced"), {"type": "UICollider"}], layer=UI),
        node("ui_title", [label("", 34, 420, 60, 3, color=TITLE_INK, effectStyle="Outline", effectColor=TITLE_RIM)], pos=(0, 340), layer=UI,
             children=[]),
        node("ui_count", [label("", 26, 200, 40, 3, supportEncoding=True)], pos=(0, 290), layer=UI),
        node("ui_content", [{"type": "UIPanel", "depth": 5}], pos=(0, 110),
             layer=UI, children=[
            # The strip shows one menu at a time between the arrows.
            node("ui_scroll", [{"type": "UIPanel", "depth": 6, "clipping": "SoftClip", "clipRegion": [0, 0, 340, 300],
                               "clipSoftness": [12, 0]}], layer=UI, children=[node("ui_grid", [], layer=UI)]),
            node("ui_touch", [{"type": "UIWidget", "width": 480, "height": 300, "depth": 1}, {"type": "UICollider"}],
                 layer=UI),
            node("ui_item", [], layer=UI, active=False),
            arrow_button("btn_left", -210, "icon_arrow_left", "OnClickBtnLeft"),
            arrow_button("btn_right", 210, "icon_arrow_right", "OnClickBtnRight"),
        ]),
        node("ui_name", [label("", 32, 460, 50, 3, color="#5f3b1c")], pos=(0, -80), layer=UI),
        node("ui_text_menu", [label("", 26, 460, 40, 3, color="#55d3a8")], pos=(0, -130), layer=UI),
        node("ui_text_info", [label("", 24, 460, 90, 3, color="#5f5852", multiLine=True)], pos=(0, -150), layer=UI),
        node("btn_ok", [sprite("UI/Common", "btn_white", 300, 90, 4, spriteType="Sliced"), {"type": "UICollider"},
                        {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickOk"}]}], pos=(0, -250),
             layer=UI, children=[
            node("coin", [sprite("UI/Common", "ingame_coin", 40, 40, 5)], pos=(-80, 0), layer=UI),
            node("ui_price", [label("", 34, 170, 50, 6, color="#24ac7e")], pos=(30, 0), layer=UI),
            node("ui_sale", [label("", 20, 120, 30, 6, color="#ff5a36")], pos=(110, 48), layer=UI),
        ]),
        node("btn_cancel", [sprite("UI/Common", "btn_red", 64, 64, 20, spriteType="Sliced"), {"type": "UICollider"},
                            {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickCancel"}]}],
             pos=(230, 340), layer=UI, children=[node("icon", [sprite("UI/Common", "icon_close", 36, 36, 21)], layer=UI)]),
        node("ui_share_group", [], pos=(0, -250), layer=UI, children=[
            share_button(1, -110, "OnClickBtnShare01"), share_button(2, 0, "OnClickBtnShare02"),
            share_button(3, 110, "OnClickBtnShare03"),
        ]),
    ], layer=UI)

def main():
    stores = json.load(open(os.path.join(ASSETS, "JsonData/ExportCookStore.json")))
    themes = json.load(open(os.path.join(ASSETS, "JsonData/ExportCookTheme.json")))
    for s in stores:
        write("Prefab/Oskaburg/" + s["res"], floor(s))
        write("Prefab/Guest/" + s["clerk"], clerk(s))
    for bg in sorted({t["res_bg"] for t in themes}):
        write("Prefab/Oskaburg/" + bg, sky({"res_bg": bg}))
    write("Prefab/Oskaburg/ui_vellotide", tower())
    make_guest_templates.main()
    make_staff_templates.main()
    write("Prefab/Oskaburg/ui_cookmenu_item", menu_item())
    write("Prefab/Oskaburg/ui_cookmenu_capture", menu_capture())
    write("Prefab/Oskaburg/MenuPurchase", menu_purchase())
    write("UIPopup/ui_popup_cookmenuinfo", menu_info_popup())

if __name__ == "__main__":
    main()
