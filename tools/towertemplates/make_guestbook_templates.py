#!/usr/bin/env python3
"""Writes the guest book's templates: the popup UIPopup/ui_popup_guestbook, its list row and detail page under
assets/Prefab/GuestBook. Run from the repository root after the book's layout changes."""
from make_tower_templates import TITLE_INK, TITLE_RIM, UI, label, node, sprite, write

ROW_W, ROW_H = 170, 220
# A page is narrower than the view, so the neighbouring guests peek in at its soft edges; the arrows stand
# outside those edges, clear of them.
PAGE_W, PAGE_H = 230, 420
VIEW_W = 440
ARROW_X = 256
ARROW_BLUE = "#4b89dc"
# A silhouette the code replaces by the guest's own ({res}_hidden); this one stands in the template.
SILHOUETTE = "guest_barnaby_hidden"


def ui(name, comps=None, children=None, pos=None, active=True, scale=None):
    return node(name, comps, children, pos=pos, layer=UI, active=active, scale=scale)


def tap_button(name, pos, atlas, sprite_name, w, h, depth, children=None, sliced=False, color=None):
    kw = {"spriteType": "Sliced"} if sliced else {}
    if color:
        kw["color"] = color
    return ui(name, [sprite(atlas, sprite_name, w, h, depth, **kw), {"type": "UICollider"}], children, pos=pos)


def book_item():
    return ui("ui_book_item", [{"type": "UIWidget", "width": ROW_W, "height": ROW_H, "depth": 0},
                               {"type": "UICollider"}, {"type": "UIDragScrollView"}, {"type": "GuestBookListItem"}], [
        ui("ui_card", [sprite("Tower/Popups", "guest_card_bg", ROW_W - 8, ROW_H - 8, 1, spriteType="Sliced")]),
        ui("ui_hidden", [sprite("Tower/GuestBook", SILHOUETTE, 80, 104, 2, pivot="Bottom")], pos=(0, -40),
           scale=[1.2, 1.2, 1]),
        ui("ui_name", [label("", 22, ROW_W - 20, 30, 20, color="#21569d")], pos=(0, -80)),
        ui("ui_new", [sprite("UI/Tower", "ui_new", 56, 28, 21)], pos=(50, 90)),
    ])


def book_page():
    return ui("ui_book_page", [{"type": "UIWidget", "width": PAGE_W, "height": PAGE_H, "depth": 0},
                               {"type": "UICollider"}, {"type": "UIDragScrollView"}, {"type": "GuestBookDetailItem"}], [
        # Drawn at twice the figure's size: the page scales it by 0.75 to 1, as a figure goes from 1.5 to 2.
        ui("ui_hidden", [sprite("Tower/GuestBook", SILHOUETTE, 160, 208, 2, pivot="Bottom")], pos=(0, -120)),
        # By the guest's head; the page moves it with the figure as the figure grows and shrinks.
        ui("ui_new", [sprite("UI/Tower", "ui_new", 56, 28, 21)], pos=(68, 76)),
    ])


def guest_book_popup():
    return ui("ui_popup_guestbook", [{"type": "UIPanel", "depth": 0}, {"type": "UIPopupGuestBook"}], [
        ui("ui_bg", [sprite("UI/Common", "popup_bg", 600, 980, 0, spriteType="Sliced"), {"type": "UICollider"}], [
            # The list view's white title stands on a plate of its own; the detail view's blue one on the panel.
            ui("ui_title_plate", [sprite("UI/Common", "popup_title", 400, 64, 2, spriteType="Sliced")], pos=(0, 442)),
            ui("ui_title", [label("", 38, 380, 56, 3, color=TITLE_INK, effectStyle="Outline", effectColor=TITLE_RIM),
                            {"type": "UILocaleText", "findKey": "hud_guestbook"}], pos=(0, 440)),
            ui("ui_count", [label("", 28, 200, 40, 3, supportEncoding=True)], pos=(0, 386)),
            ui("ui_dot_line", [sprite("UI/Common", "blank", 520, 4, 2, spriteType="Sliced")], pos=(0, 364)),
        ]),
        tap_button("btn_close", (252, 440), "UI/Common", "btn_red", 64, 64, 4, sliced=True, children=[
            ui("icon", [sprite("UI/Common", "icon_close", 36, 36, 5)])]),
        tap_button("btn_back", (-252, 440), "UI/Common", "btn_blue", 64, 64, 4, sliced=True, children=[
            ui("icon", [sprite("UI/Common", "icon_arrow_left", 36, 36, 5)])]),
        # Idle figures wait here, out of sight, until a row or page borrows them.
        ui("guest_parent", pos=(4000, 0)),
        ui("ui_book_list", [], [
            ui("ui_scrollview", [{"type": "UIPanel", "depth": 2, "clipping": "SoftClip",
                                  "clipRegion": [0, 0, 560, 800], "clipSoftness": [0, 6]},
                                 {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                  "disableDragIfFits": True}]),
        ], pos=(0, -50)),
        ui("ui_book_detail", [], [
            ui("ui_scroll", [], [
                ui("ui_scrollview", [{"type": "UIPanel", "depth": 2, "clipping": "SoftClip",
                                      "clipRegion": [0, 0, VIEW_W, PAGE_H], "clipSoftness": [24, 0]},
                                     {"type": "UIScrollView", "movement": "Horizontal",
                                      "dragEffect": "MomentumAndSpring"},
                                     {"type": "UICenterOnChild", "springStrength": 8}]),
            ], pos=(0, 120)),
            ui("ui_name", [label("", 36, 480, 50, 3, color="#21569d")], pos=(0, -130)),
            ui("ui_desc", [label("", 26, 480, 110, 3, color="#5f5852", multiLine=True, overflow="ShrinkContent")],
               pos=(0, -215)),
            ui("ui_buttons", [{"type": "UIPanel", "depth": 4}], [
                # The book's blue: the white arrows would hardly show on the page, dimmed or not.
                tap_button("btn_left", (-ARROW_X, 120), "UI/Common", "icon_arrow_left", 56, 56, 1, color=ARROW_BLUE),
                tap_button("btn_right", (ARROW_X, 120), "UI/Common", "icon_arrow_right", 56, 56, 1, color=ARROW_BLUE),
            ]),
            ui("ui_share_group", [], [
                tap_button("btn_sns1", (-110, 0), "Tower/Popups", "btn_sns1", 72, 72, 4),
                tap_button("btn_sns2", (0, 0), "Tower/Popups", "btn_sns2", 72, 72, 4),
                tap_button("btn_sns3", (110, 0), "Tower/Popups", "btn_sns3", 72, 72, 4),
            ], pos=(0, -350)),
        ]),
    ])


def guest_capture():
    """The share card: drawn only by its own camera, whose object stays off but while it draws the card."""
    return ui("ui_guest_capture", [{"type": "UIPanel", "depth": 60}, {"type": "UIGuestCapture"}], [
        ui("Camera", [{"type": "UICamera", "depth": -5, "cullingMask": 1 << UI, "eventReceiverMask": 0}],
           active=False),
        ui("ui_bg", [sprite("UI/Common", "blank", 1024, 1024, 0, spriteType="Sliced", color="#fff6e0")]),
        ui("ui_card", [sprite("Tower/Popups", "guest_card_bg", 920, 920, 1, spriteType="Sliced")]),
        ui("ui_title", [label("", 64, 820, 90, 3, color="#21569d")], pos=(0, 370)),
        ui("ui_hidden", [sprite("Tower/GuestBook", SILHOUETTE, 80, 104, 2, pivot="Bottom")], pos=(0, -190),
           scale=[4, 4, 1]),
        ui("ui_guest", [], pos=(0, -190), scale=[4, 4, 1]),
        ui("ui_info", [label("", 36, 820, 140, 3, color="#5f5852", multiLine=True, overflow="ShrinkContent")],
           pos=(0, -300)),
    ])


def main():
    write("UIPopup/ui_popup_guestbook", guest_book_popup())
    write("Prefab/Common/ui_guest_capture", guest_capture())
    write("Prefab/GuestBook/ui_book_item", book_item())
    write("Prefab/GuestBook/ui_book_page", book_page())


if __name__ == "__main__":
    main()
