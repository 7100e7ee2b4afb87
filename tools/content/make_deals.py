#!/usr/bin/env python3
"""Writes the preset deal tables assets/JsonData/ExportKLONDIKE_EASY.json and ExportKLONDIKE_HARD.json.

Deals are shuffled by a fixed-seed generator and kept only when a simple player who never looks at face-down cards
wins them: that player's game is the proof that the deal can be won. EASY deals (a new player's first one-card
matches) are won by that player in one-card draw within two passes through the stock; HARD deals are won in
three-card draw but need at least three passes, so they take some thought.

Deal text: 28 tableau cards row by row (row r deals one card to each line r..6), '/', then the 24 stock cards from
the bottom of the pile to its top (the last one is turned first). A card is suit letter, ':', rank 1..13.

Usage: make_deals.py [--out DIR] [--count N]
"""
import argparse
import json
import os
import sys

SUITS = "SDCH"  # S and C are black, D and H red
RED = {"D", "H"}
DEAL_COUNT = 120


class SplitMix64:
    """A small generator of our own, so the deals do not depend on the Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n


def shuffled_deck(rng):
    deck = [(s, r) for s in SUITS for r in range(1, 14)]
    for i in range(len(deck) - 1, 0, -1):
        j = rng.below(i + 1)
        deck[i], deck[j] = deck[j], deck[i]
    return deck


def deal_text(deck):
    item = lambda card: f"{card[0]}:{card[1]}"
    return ",".join(map(item, deck[:28])) + "/" + ",".join(map(item, deck[28:]))


def layout(deck):
    """Tableau lines as (face-down cards, face-up cards) and the stock in drawing order."""
    lines = [[] for _ in range(7)]
    index = 0
    for row in range(7):
        for column in range(row, 7):
            lines[column].append(deck[index])
            index += 1
    tableau = [(line[:-1], [line[-1]]) for line in lines]
    stock = list(reversed(deck[28:]))  # the last entry lies on top
    return tableau, stock


def can_stack(card, onto):
    return (card[0] in RED) != (onto[0] in RED) and card[1] + 1 == onto[1]


class Game:
    """A match played by a player who only sees face-up cards: foundations first, then moves that turn a card
    over, then waste cards onto the table, then the stock."""

    def __init__(self, deck, draw):
        tableau, self.stock = layout(deck)
        self.down = [list(d) for d, _ in tableau]
        self.up = [list(u) for _, u in tableau]
        self.waste = []
        self.home = {s: 0 for s in SUITS}
        self.draw = draw
        self.passes = 0

    def won(self):
        return all(v == 13 for v in self.home.values())

    def to_home(self, card):
        return self.home[card[0]] + 1 == card[1]

    def flip(self, line):
        if not self.up[line] and self.down[line]:
            self.up[line].append(self.down[line].pop())

    def step_home(self):
        if self.waste and self.to_home(self.waste[-1]):
            card = self.waste.pop()
            self.home[card[0]] = card[1]
            return True
        for line in range(7):
            if self.up[line] and self.to_home(self.up[line][-1]):
                card = self.up[line].pop()
                self.home[card[0]] = card[1]
                self.flip(line)
                return True
        return False

    def step_reveal(self):
        # Move a whole face-up run off a face-down card (which then turns over); the line with the most face-down
        # cards first. A run is never moved just to empty a line: every move here turns a card, so play ends.
        best = None
        for src in range(7):
            if not self.up[src] or not self.down[src]:
                continue
            base = self.up[src][0]
            for dst in range(7):
                if dst == src:
                    continue
                if (self.up[dst] and can_stack(base, self.up[dst][-1])) or \
                   (not self.up[dst] and not self.down[dst] and base[1] == 13):
                    if best is None or len(self.down[src]) > best[0]:
                        best = (len(self.down[src]), src, dst)
        if best is None:
            return False
        _, src, dst = best
        self.up[dst].extend(self.up[src])
        self.up[src] = []
        self.flip(src)
        return True

    def step_waste(self):
        if not self.waste:
            return False
        card = self.waste[-1]
        for dst in range(7):
            if (self.up[dst] and can_stack(card, self.up[dst][-1])) or \
               (not self.up[dst] and not self.down[dst] and card[1] == 13):
                self.up[dst].append(self.waste.pop())
                return True
        return False

    def step_stock(self):
        if self.stock:
            for _ in range(min(self.draw, len(self.stock))):
                self.waste.append(self.stock.pop(0))
            return True
        if not self.waste:
            return False
        self.stock = self.waste
        self.waste = []
        self.passes += 1
        return True

    def play(self, max_passes=12):
        progress_at_pass = -1
        moves = 0
        while not self.won() and self.passes <= max_passes:
            if self.step_home() or self.step_reveal() or self.step_waste():
                moves += 1
                continue
            if not self.stock:
                # A whole pass without a move ends the game.
                if progress_at_pass == moves:
                    return False
                progress_at_pass = moves
            if not self.step_stock():
                return False
        return self.won()


def generate(draw, accept, count, seed):
    rng = SplitMix64(seed)
    rows = []
    tried = 0
    while len(rows) < count:
        deck = shuffled_deck(rng)
        tried += 1
        game = Game(deck, draw)
        if game.play() and accept(game):
            rows.append(deck)
    return rows, tried


def easy_deals(count=DEAL_COUNT):
    return generate(1, lambda game: game.passes <= 2, count, 0x5EED0001)


def hard_deals(count=DEAL_COUNT):
    return generate(3, lambda game: game.passes >= 3, count, 0x5EED0003)


def table_rows(decks):
    # GameNo is deal file × 10000 + deal number; the preset deals stand in for entries of deal file 1.
    return [{"id": i + 1, "GameNo": 10000 + i, "Deck": deal_text(deck)} for i, deck in enumerate(decks)]


def write_table(path, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows))
        f.write("\n]\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "JsonData"))
    parser.add_argument("--count", type=int, default=DEAL_COUNT)
    args = parser.parse_args()

    easy, easy_tried = easy_deals(args.count)
    hard, hard_tried = hard_deals(args.count)
    os.makedirs(args.out, exist_ok=True)
    write_table(os.path.join(args.out, "ExportKLONDIKE_EASY.json"), table_rows(easy))
    write_table(os.path.join(args.out, "ExportKLONDIKE_HARD.json"), table_rows(hard))
    print(f"easy: {len(easy)} deals of {easy_tried} tried; hard: {len(hard)} deals of {hard_tried} tried",
          file=sys.stderr)


if __name__ == "__main__":
    main()
