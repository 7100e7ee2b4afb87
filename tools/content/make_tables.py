#!/usr/bin/env python3
"""Writes every game-data table of assets/JsonData/ from the content in world.py and texts.py.

The economy is computed here, not typed: menu prices follow the wins a player needs per menu (ECONOMY), seasonal
towers a fixed number of wins in all, and the checks at the end refuse to write tables that break the rules the game
relies on (contiguous ids, chains that end, texts in all 13 languages, short talk lines, every text key present).
Output is deterministic, one row per line.

The Klondike deal tables (ExportKLONDIKE_EASY, ExportKLONDIKE_HARD) are not written here: tools/dealgen writes them
with the deal files, each deal proved winnable by its solver.

Texts are written in English and Korean in texts.py and world.py; the other languages come from
translations/<code>.json, one file per language mapping each English text to its translation. A text a file does not
have yet shows in English; --untranslated CODE prints those texts as a JSON object to fill in.

check_tables.py, a test of the data area, runs this into a temporary folder and fails when the shipped tables differ
from what it writes or a language lacks a text.

Usage: make_tables.py [--out DIR] [--keys FILE] [--untranslated CODE|all]
"""
import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # the sibling modules are content, not a package to cache
import texts as T  # noqa: E402
import world as W  # noqa: E402

LANGUAGES = 13
COINS_PER_WIN = 400  # what a won one-card match pays before doubling, in the middle of its 300 to 500 range

# Wins a player needs for a base menu, at anchor menus; prices in between follow a straight line. Menu 1 is one
# win, the end of floor 1 two, floor 5 about four, floor 10 about seven and floor 19 about twelve.
ECONOMY = [(1, 0.75), (5, 1.9), (23, 4.0), (48, 7.0), (93, 12.0)]
# Wins for each seasonal menu: about 25 in all, so a tower is done well inside its five weeks.
SEASONAL_WINS = [3, 4, 5, 6, 7]
# Event periods of the seasonal themes (both ends included); one row per season, so they recur every year.
SEASON_YEARS = range(2025, 2031)

ITEM_HINT, ITEM_UNDO, ITEM_SHUFFLE, ITEM_MAGIC, ITEM_STAR, ITEM_BLUESTAR, ITEM_CARD = 1, 2, 3, 4, 5, 6, 9
CATE_STORE, CATE_MENU = 1, 2

CLERK_GENDERS = [W.MALE, W.FEMALE, W.FEMALE, W.MALE, W.MALE, W.FEMALE, W.FEMALE, W.MALE, W.MALE, W.FEMALE,
                 W.FEMALE, W.FEMALE, W.MALE, W.FEMALE, W.MALE, W.MALE, W.FEMALE, W.FEMALE, W.FEMALE]
SEASONAL_CLERK_GENDERS = {1000: W.MALE, 2000: W.FEMALE}


# AppLanguage order; KOR and ENG are written beside each other in the content, the others are translated from ENG.
LANGUAGE_CODES = ["kor", "eng", "jpn", "chs", "cht", "rus", "spa", "ger", "tur", "fra", "por", "ita", "ind"]
TRANSLATIONS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "translations")


def load_translations():
    tables = {}
    for code in LANGUAGE_CODES[2:]:
        path = os.path.join(TRANSLATIONS_DIR, code + ".json")
        name = f"translations/{code}.json"
        if not os.path.exists(path):
            tables[code] = {}
            continue
        try:
            with open(path, encoding="utf-8") as f:
                table = json.load(f)
        except (ValueError, UnicodeDecodeError) as e:
            # A broken file would otherwise stop the run with a trace that names no file.
            sys.exit(f"make_tables: {name} is not valid JSON: {e}")
        if not isinstance(table, dict):
            sys.exit(f"make_tables: {name} must map each English text to its translation")
        for en, text in table.items():
            if not isinstance(text, str):
                sys.exit(f"make_tables: {name}: the translation of \"{en}\" is not a text")
        tables[code] = table
    return tables


TRANSLATIONS = load_translations()
UNTRANSLATED = {code: [] for code in LANGUAGE_CODES[2:]}
ENGLISH = set()  # every English text a table holds, to tell translations of texts that are gone


def langs(en, ko):
    """A per-language text list in AppLanguage order; a language without a translation of `en` shows the English."""
    ENGLISH.add(en)
    row = [en, en]
    row[0] = ko
    for code in LANGUAGE_CODES[2:]:
        text = TRANSLATIONS[code].get(en)
        if not text or not text.strip():  # an empty or blank entry is one still to write
            UNTRANSLATED[code].append(en)
            text = en
        row.append(text)
    return row


# ---- The economy ----

def menu_wins(index):
    """Wins a player needs for base menu `index` (1 to 95)."""
    points = ECONOMY
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if index <= x1:
            return y0 + (y1 - y0) * (index - x0) / (x1 - x0)
    (x0, y0), (x1, y1) = points[-2], points[-1]
    return y1 + (y1 - y0) * (index - x1) / (x1 - x0)


def round_price(coins):
    step = 10 if coins < 1000 else 50
    return int(coins / step + 0.5) * step


def base_menu_cost(index):
    return round_price(menu_wins(index) * COINS_PER_WIN)


# ---- Restaurants ----

def base_sid(floor):
    return floor


def seasonal_sid(theme):
    return theme + 1  # 1001 Halloween, 2001 Christmas: menus 10011..10015 and 20011..20015


def build_cook():
    stores, menus, cook_texts = [], [], []

    def text(key, en, ko):
        cook_texts.append({"id": key, "text": langs(en, ko)})

    for floor, (name_en, name_ko, _, _, _, _, dishes) in enumerate(W.BASE_STORES, start=1):
        sid = base_sid(floor)
        retype, restar, retime = W.BASE_STORE_REWARDS[floor - 1]
        stores.append({"sid": sid, "theme": 0, "text_id": f"store_{sid}", "unlock_id": sid - 1, "retype": retype,
                       "restar": restar, "retime": retime, "res": f"store_{sid:02}", "clerk": f"clerk_{sid:02}",
                       # the first floor's ribbons open once the second floor is done, after the backup tour
                       "ribbon_open_id": 2 if floor == 1 else 0})
        text(f"store_{sid}", name_en, name_ko)
        for k, (dish_en, dish_ko, desc_en, desc_ko) in enumerate(dishes, start=1):
            mid = (floor - 1) * 5 + k
            menus.append({"mid": mid, "sid": sid, "text_id": f"menu_{mid}", "desc_id": f"menu_{mid}_desc",
                          "unlock_id": mid - 1, "cost": base_menu_cost(mid), "res_icon": f"shop{sid:02}_menu{k}",
                          "res_detail": f"menu_{mid:03}"})
            text(f"menu_{mid}", dish_en, dish_ko)
            text(f"menu_{mid}_desc", desc_en, desc_ko)

    for theme, (name_en, name_ko, _, _, _, _, dishes) in W.SEASONAL_STORES.items():
        sid = seasonal_sid(theme)
        retype, restar, retime = W.SEASONAL_STORE_REWARD
        stores.append({"sid": sid, "theme": theme, "text_id": f"store_{sid}", "unlock_id": 0, "retype": retype,
                       "restar": restar, "retime": retime, "res": f"store_{sid}", "clerk": f"clerk_{sid}",
                       "ribbon_open_id": 0})
        text(f"store_{sid}", name_en, name_ko)
        for k, (dish_en, dish_ko, desc_en, desc_ko) in enumerate(dishes, start=1):
            mid = sid * 10 + k
            menus.append({"mid": mid, "sid": sid, "text_id": f"menu_{mid}", "desc_id": f"menu_{mid}_desc",
                          "unlock_id": mid - 1 if k > 1 else 0,
                          "cost": round_price(SEASONAL_WINS[k - 1] * COINS_PER_WIN),
                          "res_icon": f"shop{sid}_menu{k}", "res_detail": f"menu_{mid}"})
            text(f"menu_{mid}", dish_en, dish_ko)
            text(f"menu_{mid}_desc", desc_en, desc_ko)

    themes = [{"theme_id": 0, "type": 0, "sdate": "2020-01-01 00:00:00", "edate": "2099-12-31 23:59:59",
               "res_bg": "bg_base"}]
    for year in SEASON_YEARS:
        themes.append({"theme_id": 1000, "type": 1, "sdate": f"{year}-10-01 00:00:00",
                       "edate": f"{year}-11-07 23:59:59", "res_bg": "bg_halloween"})
    for year in SEASON_YEARS:
        themes.append({"theme_id": 2000, "type": 1, "sdate": f"{year}-12-01 00:00:00",
                       "edate": f"{year + 1}-01-07 23:59:59", "res_bg": "bg_christmas"})

    # Ribbon levels: stars to play a level, coins added to every won match once it is won. The default rows serve
    # every store without rows of its own; the milestone floors ask and pay more.
    ribbons = []
    for level, (cost, bonus) in enumerate([(10, 3), (20, 5), (30, 7)], start=1):
        ribbons.append({"id": level, "sid": 0, "level": level, "cost": cost, "bonus": bonus})
    for sid in (5, 10, 15, 19):
        for level, (cost, bonus) in enumerate([(15, 5), (30, 8), (45, 12)], start=1):
            ribbons.append({"id": sid * 10 + level, "sid": sid, "level": level, "cost": cost, "bonus": bonus})

    return themes, stores, menus, ribbons, cook_texts


def build_guests(cook_texts):
    guests, sort = [], 0

    def add(gid, res, name_en, name_ko, desc_en, desc_ko, theme, gender, kind, collect, value, coins):
        nonlocal sort
        sort += 1
        guests.append({"id": gid, "name_id": f"guest_{gid}", "desc_id": f"guest_{gid}_desc", "theme": theme,
                       "gender": gender, "res": res, "sort": sort, "kind": kind, "collect": collect,
                       "collect_val": value, "buff": 1 if coins > 0 else 0, "buff_val": coins})
        cook_texts.append({"id": f"guest_{gid}", "text": langs(name_en, name_ko)})
        cook_texts.append({"id": f"guest_{gid}_desc", "text": langs(desc_en, desc_ko)})

    townsfolk = [g for g in W.BASE_GUESTS if g[6] == W.NORMAL]
    specials = [g for g in W.BASE_GUESTS if g[6] != W.NORMAL]
    for i, (res, n_en, n_ko, d_en, d_ko, gender, kind, collect, value, coins) in enumerate(townsfolk, start=1):
        add(i, res, n_en, n_ko, d_en, d_ko, 0, gender, kind, collect, value, coins)
    # Each floor's clerk joins the guest book when the floor opens.
    for floor, store in enumerate(W.BASE_STORES, start=1):
        _, _, c_en, c_ko, cd_en, cd_ko, _ = store
        add(100 + floor, f"clerk_{floor:02}", c_en, c_ko, cd_en, cd_ko, 0, CLERK_GENDERS[floor - 1], W.CLERK,
            W.C_STORE_OPEN, base_sid(floor), 0)
    for i, (res, n_en, n_ko, d_en, d_ko, gender, kind, collect, value, coins) in enumerate(specials, start=1):
        add(150 + i, res, n_en, n_ko, d_en, d_ko, 0, gender, kind, collect, value, coins)
    for theme, store in W.SEASONAL_STORES.items():
        _, _, c_en, c_ko, cd_en, cd_ko, _ = store
        base_id = 200 + theme // 10  # 300 Halloween, 400 Christmas
        add(base_id, f"clerk_{seasonal_sid(theme)}", c_en, c_ko, cd_en, cd_ko, theme, SEASONAL_CLERK_GENDERS[theme],
            W.CLERK, W.C_THEME_OPEN, theme, 0)
        for i, (res, n_en, n_ko, d_en, d_ko, gender, kind) in enumerate(W.SEASONAL_GUESTS[theme], start=1):
            add(base_id + i, res, n_en, n_ko, d_en, d_ko, theme, gender, kind, W.C_THEME_OPEN, theme, 60)
    res, n_en, n_ko, d_en, d_ko, gender = W.STAFF_GUEST
    add(500, res, n_en, n_ko, d_en, d_ko, 0, gender, W.STAFF, W.C_NONE, 0, 0)
    return guests


def build_talk():
    rows = []
    for theme, states in W.TALK.items():
        for state, lines in states.items():
            for en, ko in lines:
                rows.append({"id": len(rows) + 1, "theme": theme, "state": state, "text": langs(en, ko)})
    return rows


def build_cook_rewards():
    rows = []

    def add(cate, tid, *items):
        for item, count in items:
            rows.append({"id": len(rows) + 1, "cate": cate, "tid": tid, "item": item, "count": count, "rate": 100})

    # Restaurant clear rewards (base theme only): defaults, then the milestone floors.
    add(CATE_STORE, 0, (ITEM_STAR, 10), (ITEM_HINT, 2), (ITEM_UNDO, 2))
    add(CATE_STORE, 5, (ITEM_STAR, 20), (ITEM_BLUESTAR, 5), (ITEM_MAGIC, 1))
    add(CATE_STORE, 10, (ITEM_STAR, 30), (ITEM_BLUESTAR, 5), (ITEM_CARD, 33))
    add(CATE_STORE, 15, (ITEM_STAR, 40), (ITEM_BLUESTAR, 10), (ITEM_MAGIC, 2))
    add(CATE_STORE, 19, (ITEM_STAR, 50), (ITEM_BLUESTAR, 20), (ITEM_MAGIC, 3))
    # Menu rewards (base menus that are not a floor's last): defaults and a few treats.
    add(CATE_MENU, 0, (ITEM_HINT, 1), (ITEM_UNDO, 1), (ITEM_STAR, 2))
    add(CATE_MENU, 2, (ITEM_SHUFFLE, 1), (ITEM_STAR, 3))
    add(CATE_MENU, 3, (ITEM_HINT, 2), (ITEM_STAR, 3))
    add(CATE_MENU, 12, (ITEM_MAGIC, 1), (ITEM_STAR, 3))
    add(CATE_MENU, 24, (ITEM_SHUFFLE, 2), (ITEM_STAR, 4))
    add(CATE_MENU, 37, (ITEM_MAGIC, 1), (ITEM_STAR, 5))
    add(CATE_MENU, 49, (ITEM_BLUESTAR, 3), (ITEM_STAR, 5))
    add(CATE_MENU, 62, (ITEM_MAGIC, 2), (ITEM_STAR, 5))
    add(CATE_MENU, 78, (ITEM_BLUESTAR, 5), (ITEM_STAR, 6))
    add(CATE_MENU, 94, (ITEM_MAGIC, 2), (ITEM_BLUESTAR, 5), (ITEM_STAR, 8))
    # Seasonal menus fill the theme's gauge; the last one gives the theme's deck.
    for theme, deck in ((1000, 35), (2000, 36)):
        base = seasonal_sid(theme) * 10
        add(CATE_MENU, base + 1, (ITEM_STAR, 5), (ITEM_HINT, 1))
        add(CATE_MENU, base + 2, (ITEM_STAR, 5), (ITEM_UNDO, 1))
        add(CATE_MENU, base + 3, (ITEM_STAR, 10), (ITEM_SHUFFLE, 1))
        add(CATE_MENU, base + 4, (ITEM_STAR, 10), (ITEM_MAGIC, 1))
        add(CATE_MENU, base + 5, (ITEM_STAR, 20), (ITEM_CARD, deck))
    return rows


# ---- Card decks and tables ----

RANK_SIZE = (28, 34)
RANK_CORNER = (-27.0, 46.0)


def build_decks():
    decks, props, deck_texts = [], [], []
    for sid, d in enumerate(W.DECKS, start=1):
        (name_en, name_ko, desc_en, desc_ko, costkind, cost_value, cost, kind, effect, buff, buff_value, red, black,
         style, two, ace, front, no_jqk) = d
        decks.append({"sid": sid, "text_id": f"deck_{sid}", "sort": sid, "cost": cost, "costkind": costkind,
                      "costValue": cost_value, "kind": kind, "effect": effect, "buffKind": buff,
                      "buffValue": buff_value, "limitdate": ""})
        # Every style places its corner rank alike: large enough to read in the strip a covering card leaves open.
        w, h = RANK_SIZE
        px, py = RANK_CORNER
        props.append({"mid": sid, "sid": sid, "rr": red[0], "rg": red[1], "rb": red[2], "br": black[0],
                      "bg": black[1], "bb": black[2], "px": px, "py": py, "x": w, "y": h, "number": 2 if two else 1,
                      "nindex": style, "tenposx": px, "acard": ace, "front": front, "jqk": no_jqk})
        deck_texts.append({"sid": sid, "text": langs(name_en, name_ko), "desc": langs(desc_en, desc_ko)})
    # Welcome gifts of the package decks, kept with the decks.
    coin, star, hint, undo, itemset = 1, 2, 3, 4, 6
    rewards = [(12, coin, 1000), (12, itemset, 1), (25, coin, 1000), (25, itemset, 1), (26, star, 30),
               (32, star, 30), (34, hint, 3), (34, undo, 3)]
    card_rewards = [{"id": i + 1, "sid": sid, "itemkind": k, "itemValue": v} for i, (sid, k, v) in enumerate(rewards)]
    return decks, props, deck_texts, card_rewards


def shade(rgb, f):
    """Lighter towards white for f > 0, darker towards black for f < 0."""
    if f >= 0:
        return tuple(round(c + (255 - c) * f) for c in rgb)
    return tuple(round(c * (1 + f)) for c in rgb)


def build_tables():
    tables, props, table_texts = [], [], []
    for sid, (name_en, name_ko, costkind, cost, base) in enumerate(W.TABLES, start=1):
        tables.append({"sid": sid, "sort": sid, "cost": cost, "costkind": costkind, "kind": 0, "effect": 0,
                       "buffKind": 0, "buffValue": 0, "limitdate": ""})
        light = 0.299 * base[0] + 0.587 * base[1] + 0.114 * base[2] > 160
        item = shade(base, -0.65) if light else (255, 255, 255)
        colours = {"t": base, "d": shade(base, 0.25), "b": shade(base, -0.35), "i": item,
                   "c1": shade(base, 0.3), "c2": shade(base, 0.2), "c3": shade(base, 0.12),
                   "l": item, "ll": shade(base, -0.7) if light else (255, 255, 255)}
        row = {"mid": sid, "sid": sid}
        for prefix, keys in (("t", ("tr", "tg", "tb")), ("d", ("dr", "dg", "db")), ("b", ("br", "bg", "bb")),
                             ("i", ("ir", "ig", "ib")), ("c1", ("cr1", "cg1", "cb1")), ("c2", ("cr2", "cg2", "cb2")),
                             ("c3", ("cr3", "cg3", "cb3")), ("l", ("lr", "lg", "lb")), ("ll", ("llr", "llg", "llb"))):
            for key, value in zip(keys, colours[prefix]):
                row[key] = value
        props.append(row)
        table_texts.append({"sid": sid, "text": langs(name_en, name_ko)})
    return tables, props, table_texts


# ---- Rewards, missions, shop, help ----

def build_daily_rewards():
    kinds = [("jackpot", 5, 20), ("hint1", 2, 150), ("hint2", 5, 100), ("undo1", 2, 200), ("undo2", 5, 150),
             ("shuffle1", 2, 100), ("shuffle2", 5, 50), ("magic1", 2, 100), ("magic2", 5, 50), ("coin", 0, 150),
             ("bluestar5", 5, 100), ("bluestar10", 10, 50)]
    return [{"id": i, "name": n, "count": c, "rate": r} for i, (n, c, r) in enumerate(kinds)]


def build_attendance():
    coin, star, hint, undo, shuffle, itemset, card, magic, bluestar = 1, 2, 3, 4, 5, 6, 7, 8, 9
    decks = {1: 16, 2: 18, 3: 24}  # the event decks of the first three boards
    rows = []
    for group in range(1, 7):
        days = [(coin, 200 + 100 * group), (hint, 2), (undo, 2), (star, 10), (bluestar, 5), (shuffle, 2),
                (coin, 400 + 100 * group), (magic, 1), (star, 15), (itemset, 2), (hint, 3), (undo, 3), (star, 20),
                (coin, 600 + 100 * group)]
        days.append((card, 1) if group in decks else (bluestar, 20))
        for day, (reward, count) in enumerate(days, start=1):
            rows.append({"id": (group - 1) * 15 + day, "gid": group, "day": day, "reward": reward, "count": count,
                         "tid": decks[group] if reward == card else 0})
    return rows


def build_main_missions(deck_names):
    missions, names = [], []
    for category in range(42):
        if category in T.MAIN_MISSIONS:
            (en, ko), targets, rewards = T.MAIN_MISSIONS[category]
        else:
            deck_en, deck_ko = deck_names[W.DECK_OF_CATEGORY[category]]
            en, ko = T.DECK_MISSION_NAME[0].format(deck_en), T.DECK_MISSION_NAME[1].format(deck_ko)
            targets, rewards = T.MISSION_STEPS_DECK
        for step, (target, reward) in enumerate(zip(targets, rewards)):
            missions.append({"category": category, "id": step, "count": target, "reward": reward})
        names.append({"id": category, "name": langs(en, ko)})
    return missions, names


def build_shop():
    # (name, dollars, won, pellor price, quantity) by PURCHASE_KIND 0..25.
    products = [
        ("hint5", 0.99, 1200, 100, 5), ("hint25", 3.99, 4900, 400, 25), ("undo5", 0.99, 1200, 100, 5),
        ("undo25", 3.99, 4900, 400, 25), ("shuffle5", 0.99, 1200, 100, 5), ("shuffle25", 3.99, 4900, 400, 25),
        ("magic5", 1.99, 2500, 200, 5), ("magic25", 6.99, 8800, 700, 25), ("special", 4.99, 5900, 500, 25),
        ("ultimate", 9.99, 12000, 1000, 25), ("star50", 0.99, 1200, 100, 50), ("star100", 1.99, 2500, 200, 100),
        ("star500", 7.99, 9900, 800, 500), ("star1000", 14.99, 18000, 1500, 1000), ("adskip", 4.99, 5900, 500, 1),
        ("limited01", 3.99, 4900, 400, 1), ("limited02", 3.99, 4900, 400, 1),
        ("eventpackage01", 1.99, 2500, 200, 1), ("eventpackage02", 3.99, 4900, 400, 1),
        ("eventpackage03", 4.99, 5900, 500, 1), ("eventpackage04", 4.99, 5900, 500, 1),
        ("eventpackage05", 9.99, 12000, 1000, 1), ("christmas_oz", 4.99, 5900, 500, 1),
        ("christmas_alice", 4.99, 5900, 500, 1), ("bluestar100", 1.99, 2500, 200, 100),
        ("bluestar500", 7.99, 9900, 800, 500),
    ]
    iab = [{"id": i, "name": n, "price": p, "price_kr": kr, "price_pellor": pl, "count": c}
           for i, (n, p, kr, pl, c) in enumerate(products)]
    info = [{"cardid": card, "iabid": iabid, "desc": langs(en, ko)} for iabid, (card, en, ko) in T.IAB_INFO.items()]
    # Super-sale packages in the order they are offered. The first item of packages 1, 2 and 5 and of 3 and 4 is
    # their stars (the fly-in starts at the first slot); a deck goes last, where the layout shows it as a card.
    star, hint, undo, shuffle, card, magic = 2, 3, 4, 5, 6, 8
    clear_store = 1
    everyone, no_payer, payer, no_card_payer = 0, 1, 2, 3
    packages = [
        (1, 17, 1.99, 2500, 1440, clear_store, 1, no_payer, 0, 60, [(star, 0, 30), (hint, 0, 5), (undo, 0, 5)]),
        (2, 18, 3.99, 4900, 1440, clear_store, 3, no_payer, 0, 50, [(star, 0, 60), (shuffle, 0, 5), (magic, 0, 5)]),
        (3, 19, 4.99, 5900, 2880, clear_store, 5, everyone, 0, 50, [(star, 0, 50), (hint, 0, 10), (card, 26, 1)]),
        (4, 20, 4.99, 5900, 2880, clear_store, 8, no_card_payer, 32, 50,
         [(star, 0, 50), (magic, 0, 5), (card, 32, 1)]),
        (5, 21, 9.99, 12000, 1440, clear_store, 10, payer, 0, 70,
         [(star, 0, 100), (shuffle, 0, 10), (magic, 0, 10)]),
    ]
    events, items = [], []
    for eid, iab_id, price, won, minutes, terms, terms_id, status, status_id, discount, contents in packages:
        events.append({"eid": eid, "iab_id": iab_id, "price": price, "price_kr": won, "time": minutes,
                       "terms": terms, "terms_id": terms_id, "iab_status": status, "iab_terms_id": status_id,
                       "discount_percent": discount})
        for item, item_id, count in contents:
            items.append({"id": len(items) + 1, "eid": eid, "item": item, "item_id": item_id, "count": count})
    return iab, info, events, items


def build_help():
    tutorial, tutorial_text = [], []
    for category, steps in enumerate(T.TUTORIAL):
        for i, (playable, highlight, item, en, ko) in enumerate(steps):
            tutorial.append({"category": category, "id": i, "playable": playable, "round": highlight, "item": item})
            tutorial_text.append({"category": category, "id": i, "desc": langs(en, ko)})
    howto, howto_text = [], []
    for category, pages in enumerate(T.HOWTO):
        for i, (t_en, t_ko, d_en, d_ko) in enumerate(pages):
            howto.append({"category": category, "id": i, "texture1": f"howto_{category}_{i + 1}", "texture2": ""})
            howto_text.append({"category": category, "id": i, "title": langs(t_en, t_ko), "desc": langs(d_en, d_ko)})
    backup = []
    for gid, lines in T.BACKUP_TEXTS.items():
        for num, (en, ko) in enumerate(lines, start=1):
            backup.append({"id": len(backup) + 1, "gid": gid, "num": num, "desc": langs(en, ko)})
    ribbon = [{"id": i, "gid": 1, "num": i, "desc": langs(en, ko)} for i, (en, ko) in enumerate(T.RIBBON_TEXTS, 1)]
    return tutorial, tutorial_text, howto, howto_text, backup, ribbon


def build_game_texts(keys_used):
    rows = []
    for key, (en, ko) in T.GAME_TEXTS.items():
        rows.append({"id": key, "text": list(T.LANGUAGE_NAMES) if key == "language" else langs(en, ko)})
    missing = sorted(set(keys_used) - set(T.GAME_TEXTS))
    if missing:
        sys.exit(f"make_tables: text keys without a text: {', '.join(missing)}")
    return rows


# ---- Checks the game relies on ----

MARKS = re.compile(r"\{\d+[^}]*\}|\[[0-9A-Fa-f]{6}\]|\[-\]")
# Korean particles that take one form after a final consonant and another after a vowel. Written as both forms
# ("을(를)") they read as a mistake; after a placeholder ({0}을) the form is a guess. A text names a fixed word
# before such a particle instead.
KOREAN_BOTH_FORMS = re.compile(r"(을|를|이|가|은|는|와|과|으|으로|로)\((을|를|이|가|은|는|와|과|으|으로|로)\)|\(으\)로")
KOREAN_AFTER_PLACEHOLDER = re.compile(r"\{\d+\}['\"」』]?(을|를|이|가|은|는|와|과|으로|로)(?![가-힣])")


def check(tables):
    def fail(message):
        sys.exit(f"make_tables: {message}")

    def ids(name, key):
        return [row[key] for row in tables[name]]

    for name, rows in tables.items():
        for row in rows:
            for key, value in row.items():
                if isinstance(value, list) and value and isinstance(value[0], str):
                    if len(value) != LANGUAGES or not all(value):
                        fail(f"{name} {row}: {key} needs {LANGUAGES} non-empty texts")
                    if KOREAN_BOTH_FORMS.search(value[0]) or KOREAN_AFTER_PLACEHOLDER.search(value[0]):
                        fail(f"{name}: \"{value[0]}\" leaves a Korean particle to the word that fills it in")
                    # Placeholders and colour markup stay as they are in English, in every language.
                    english = sorted(MARKS.findall(value[1]))
                    for text in value:
                        if sorted(MARKS.findall(text)) != english:
                            fail(f"{name}: \"{text}\" does not keep the marks of \"{value[1]}\"")
    for name, key in (("ExportGameText", "id"), ("ExportCookText", "id"), ("ExportCardDeck", "sid"),
                      ("ExportTable", "sid"), ("ExportIAB", "id"), ("ExportDailyReward", "id"),
                      ("ExportBgmList", "id"), ("ExportCookStore", "sid"), ("ExportCookMenu", "mid"),
                      ("ExportCookGuest", "id")):
        values = ids(name, key)
        if len(values) != len(set(values)):
            fail(f"{name}: repeated {key}")
    if ids("ExportCardDeck", "sid") != list(range(1, 39)) or ids("ExportTable", "sid") != list(range(1, 17)):
        fail("decks must be 1..38 and tables 1..16")
    if ids("ExportIAB", "id") != list(range(26)) or ids("ExportDailyReward", "id") != list(range(12)):
        fail("products must be 0..25 and daily rewards 0..11")
    if ids("ExportDailyMission", "id") != list(range(29)):
        fail("daily missions must be 0..28")
    if len(tables["ExportSpinReward"]) != 6 or len(tables["ExportWeekendEvent"]) != 20:
        fail("the roulette needs 6 prizes and the weekend event 20 gold cards")
    for name in ("ExportMainMission", "ExportTutorial", "ExportTutorialText", "ExportHowto", "ExportHowtoText"):
        categories = ids(name, "category")
        if categories != sorted(categories) or sorted(set(categories)) != list(range(max(categories) + 1)):
            fail(f"{name}: categories must run 0, 1, 2, ... without gaps")
    if ids("ExportMainMissionTextData", "id") != list(range(42)) or max(ids("ExportMainMission", "category")) != 41:
        fail("main missions need categories 0..41 with one name each")
    if sum(row["playable"] for row in tables["ExportTutorial"]) != 8:
        fail("the first match's tutorial has exactly eight moves")
    menus = {row["mid"]: row for row in tables["ExportCookMenu"]}
    stores = {row["sid"]: row for row in tables["ExportCookStore"]}
    for chain, key in ((menus, "unlock_id"), (stores, "unlock_id")):
        for start in chain:
            seen, current = set(), start
            while current in chain:
                if current in seen:
                    fail(f"unlock chain through {start} does not end")
                seen.add(current)
                current = chain[current][key]
    texts = {row["id"] for row in tables["ExportCookText"]}
    for row in tables["ExportCookStore"] + tables["ExportCookMenu"] + tables["ExportCookGuest"]:
        for key in ("text_id", "desc_id", "name_id"):
            if key in row and row[key] not in texts:
                fail(f"cook text {row[key]} is missing")
    clerks = {row["res"] for row in tables["ExportCookGuest"] if row["kind"] == W.CLERK}
    for store in stores.values():
        if store["clerk"] not in clerks:
            fail(f"store {store['sid']} has no clerk row")
    for theme in (0, 1000, 2000):
        if not any(r["theme"] == theme and r["state"] != W.TOUCH for r in tables["ExportCookGuestTalk"]):
            fail(f"theme {theme} needs a talk line that is not a touch line")
    for row in tables["ExportCookGuestTalk"]:
        if len(row["text"][1]) >= 40:
            fail(f"talk line too long: {row['text'][1]}")
    groups = {}
    for row in tables["ExportAttendReward"]:
        groups.setdefault(row["gid"], []).append(row["day"])
    for gid, days in groups.items():
        if sorted(days) != list(range(1, 16)):
            fail(f"attendance group {gid} needs days 1..15")


def write_table(path, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows))
        f.write("\n]\n")


def economy_report(menus):
    base = [row for row in menus if row["mid"] < 1000]
    lines = [f"menu 1: {base[0]['cost']} coins = {base[0]['cost'] / COINS_PER_WIN:.2f} wins",
             f"end of floor 1 (menu 5): {base[4]['cost']} coins = {base[4]['cost'] / COINS_PER_WIN:.2f} wins"]
    for floor in (5, 10, 19):
        costs = [row["cost"] for row in base if row["sid"] == floor]
        lines.append(f"floor {floor}: {costs} = {sum(costs) / len(costs) / COINS_PER_WIN:.2f} wins per menu")
    total = sum(row["cost"] for row in base)
    lines.append(f"base tower: {total} coins = {total / COINS_PER_WIN:.0f} wins")
    for sid in (1001, 2001):
        costs = [row["cost"] for row in menus if row["sid"] == sid]
        lines.append(f"seasonal store {sid}: {costs} = {sum(costs) / COINS_PER_WIN:.0f} wins")
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "JsonData"))
    parser.add_argument("--keys", default=os.path.join(root, "tests", "fixtures", "text_keys_used.txt"))
    parser.add_argument("--untranslated", metavar="CODE", choices=LANGUAGE_CODES[2:] + ["all"])
    args = parser.parse_args()

    with open(args.keys, encoding="utf-8") as f:
        keys_used = [line.strip() for line in f if line.strip()]

    themes, stores, menus, ribbons, cook_texts = build_cook()
    guests = build_guests(cook_texts)
    decks, deck_props, deck_texts, card_rewards = build_decks()
    table_skins, table_props, table_texts = build_tables()
    deck_names = {row["sid"]: (row["text"][1], row["text"][0]) for row in deck_texts}
    missions, mission_names = build_main_missions(deck_names)
    iab, iab_info, iab_events, iab_items = build_shop()
    tutorial, tutorial_text, howto, howto_text, backup, ribbon_help = build_help()
    lucky_spin = [{"id": 1, "item": 0, "count": 2, "rate": 25}, {"id": 2, "item": 1, "count": 2, "rate": 25},
                  {"id": 3, "item": 2, "count": 1, "rate": 15}, {"id": 4, "item": 3, "count": 1, "rate": 10},
                  {"id": 5, "item": 4, "count": 1, "rate": 10}, {"id": 6, "item": 5, "count": 30, "rate": 15}]

    tables = {
        "ExportGameText": build_game_texts(keys_used),
        "ExportCookText": cook_texts,
        "ExportCookTheme": themes,
        "ExportCookStore": stores,
        "ExportCookRibbon": ribbons,
        "ExportCookMenu": menus,
        "ExportCookGuest": guests,
        "ExportCookGuestTalk": build_talk(),
        "ExportCookReward": build_cook_rewards(),
        "ExportCardDeck": decks,
        "ExportCardProperty": deck_props,
        "ExportCardText": deck_texts,
        "ExportCardReward": card_rewards,
        "ExportDailyReward": build_daily_rewards(),
        "ExportAttendReward": build_attendance(),
        "ExportLuckyBonus": [{"id": i + 1, "item": 1, "count": c, "rate": r}
                             for i, (c, r) in enumerate([(50, 40), (100, 30), (200, 20), (500, 10)])],
        "ExportLuckyCardRate": [{"id": i + 1, "card_rate": c, "win_rate": w}
                                for i, (c, w) in enumerate([(10, 10), (30, 20), (60, 35), (100, 50)])],
        "ExportWeekendEvent": [{"id": i, "gid": (i - 1) // 5 + 1, "mid": i, "x": 80, "y": 80, "ypos": -4}
                               for i in range(1, 21)],
        "ExportMainMission": missions,
        "ExportMainMissionTextData": mission_names,
        "ExportDailyMission": [{"id": i, "level": levels} for i, levels in enumerate(T.DAILY_MISSION_LEVELS)],
        "ExportIAB": iab,
        "ExportIABInfo": iab_info,
        "ExportIABEvent": iab_events,
        "ExportIABEventItem": iab_items,
        "ExportTutorial": tutorial,
        "ExportTutorialText": tutorial_text,
        "ExportHowto": howto,
        "ExportHowtoText": howto_text,
        "ExportHowBackupText": backup,
        "ExportHowRibbonText": ribbon_help,
        "ExportTable": table_skins,
        "ExportTableProperty": table_props,
        "ExportTableText": table_texts,
        # Lobby tracks: track n plays the music clip BGM_n; the last one is announced as new.
        "ExportBgmList": [{"id": n, "name": f"BGM_{n}", "newBgm": 1 if n == 16 else 0} for n in range(1, 17)],
        "ExportSpinReward": lucky_spin,
    }
    check(tables)
    if args.untranslated == "all":
        # Every translated language at once, as {code: [English texts]}.
        missing = {code: list(dict.fromkeys(UNTRANSLATED[code])) for code in LANGUAGE_CODES[2:]}
        json.dump(missing, sys.stdout, ensure_ascii=False, indent=1)
        print()
        return
    if args.untranslated:
        missing = dict.fromkeys(UNTRANSLATED[args.untranslated], "")
        json.dump(missing, sys.stdout, ensure_ascii=False, indent=1)
        print()
        return

    os.makedirs(args.out, exist_ok=True)
    for name, rows in tables.items():
        write_table(os.path.join(args.out, name + ".json"), rows)
    print(economy_report(menus), file=sys.stderr)
    for code, texts in UNTRANSLATED.items():
        if texts:
            print(f"{code}: {len(set(texts))} texts not translated yet, shown in English", file=sys.stderr)
    for code, table in TRANSLATIONS.items():
        stale = sorted(set(table) - ENGLISH)
        if stale:
            print(f"{code}: {len(stale)} entries translate no English text, first \"{stale[0]}\"", file=sys.stderr)


if __name__ == "__main__":
    main()
