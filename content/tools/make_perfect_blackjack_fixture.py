#!/usr/bin/env python3
"""Writes the perfect-table test fixture: the velvet table's bundle with its table set up as a
PerfectBlackJack table (cards in rows of three, result flags over the cards, a split pair side by
side), the reply paths played on it and their fuzz seeds. No shipped game uses this table family,
so it lives under tests/fixtures/blackjack/perfect/. Run make_blackjack_content.py first, then this."""
import json, pathlib, shutil, sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_blackjack_content as bj  # noqa: E402

OUT = bj.ROOT.parent / "tests" / "fixtures" / "blackjack" / "perfect"
VELVET = bj.ROOT / "bundles" / bj.BUNDLE


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def find(o, name):
    if o["name"] == name:
        return o
    for c in o.get("children", []):
        try:
            return find(c, name)
        except KeyError:
            pass
    raise KeyError(name)


def flag(name, colour, caption):
    """A result flag: its word and its amount, as the hand finds them."""
    return bj.obj(name, bj.rect((0, 0), (150, 56)), [bj.image(colour)], [
        bj.obj("WinType", bj.rect((0, 10), (150, 30)), None, [bj.label(caption, 22)]),
        bj.obj("WinAmount", bj.rect((0, -14), (150, 24)), None, [bj.label("", 20)])], active=False)


def perfect_seat(h):
    path = bj.HANDS + "/" + h["name"]
    cards = child(h, "CardsLayout")
    cards["rect"]["anchoredPosition"] = [0, 0]
    # The glow behind the cards of the hand in turn lies in the card layout and grows with the cards.
    cards["children"] = [bj.obj("Glow", bj.rect((0, 80), (120, 160), pivot=(0.5, 1)),
                                [bj.image((1, 0.9, 0.4, 0.25))], active=False)]
    # The flags sit over the cards; the bust flag carries its word itself.
    h["children"].append(bj.obj("WinLooseFlag", bj.rect((0, 45), (120, 56)), None, [
        flag("WinFlag", (0.1, 0.5, 0.2, 0.95), ""), flag("RedFlag", (0.6, 0.1, 0.1, 0.95), "TOO MANY CARDS")]))
    fields = h["components"][0]["fields"]
    fields.update({"winLooseFlag": path + "/WinLooseFlag", "winFlag": path + "/WinLooseFlag/WinFlag",
                   "redFlag": path + "/WinLooseFlag/RedFlag"})


def perfect_table():
    t = bj.table_template()
    for c in t["components"]:
        if c["type"] == "BlackJackManager":
            c["fields"]["CurrentGame"] = "PerfectBlackJack"
    for h in find(t, "HandRoot")["children"]:
        if h["name"] == "Dealer":
            child(h, "CardsLayout")["rect"]["anchoredPosition"] = [0, 0]
        else:
            perfect_seat(h)
    return t


def paths():
    hi = bj.hand_info
    over = bj.msg("GameOver", {})
    seat = lambda s: bj.msg("CurrentSeatNumber", {"currentSeatNumber": s})
    p = {}
    # Seat 1's blackjack settles during the deal; seat 3 draws to five cards and busts; seat 5 wins.
    p["rows-and-flags"] = [
        ("deal", [bj.deal([(1, hi([0, 12], 21)), (3, hi([1, 2], 5)), (5, hi([22, 25], 20))], 45, 7),
                  bj.result(4, [(1, [(0, 2, 100, 250)])]), seat(3), bj.options(3, [3, 4])]),
        ("3", [bj.update(3, [hi([1, 2, 3], 9)]), bj.options(3, [3, 4])]),
        ("3", [bj.update(3, [hi([1, 2, 3, 4], 14)]), bj.options(3, [3, 4])]),
        ("3", [bj.update(3, [hi([1, 2, 3, 4, 22], 24)]), bj.result(4, [(3, [(0, 4, 100, 0)])]), seat(5),
               bj.options(5, [3, 4])]),
        ("4", [bj.set_cards([45, 48], 17),
               bj.result(2, [(1, [(0, 2, 100, 250)]), (3, [(0, 4, 100, 0)]), (5, [(0, 3, 100, 1550)])]),
               bj.msg("SetBet", {"balance": 101500}), over]),
    ]
    return p


def main():
    bundle = OUT / "bundle"
    if bundle.exists():
        shutil.rmtree(bundle)
    bj.write_json(bundle / "templates" / "Table.json", perfect_table(), indent=None)
    for name in ["AM_Card", "CheckingForBJ"]:
        shutil.copy(VELVET / "templates" / (name + ".json"), bundle / "templates" / (name + ".json"))
    # The velvet table's pictures; its sounds are left out (a missing clip plays nothing).
    shutil.copytree(VELVET / "sprites", bundle / "sprites")

    bj.write_path_fixtures(OUT, paths())
    corpus = bj.ROOT.parent / "fuzz" / "corpus" / "blackjack_replies"
    for name, steps in paths().items():
        # Seeds of the replies fuzzer on the perfect table: mode bytes 4 to 6.
        messages = [r for _, replies in steps for r in replies]
        for mode in range(3):
            text = bytes([4 + mode]) + "\n".join(json.dumps(m, separators=(",", ":")) for m in messages).encode()
            (corpus / ("perfect-%s-%d" % (name, mode))).write_bytes(text)
    # The velvet table's split and restored split, replayed on the perfect table: modes 6 and 7.
    for name, mode in [("split", 6), ("unfinished", 7)]:
        messages = [r for _, replies in bj.paths()[name] for r in replies]
        text = bytes([mode]) + "\n".join(json.dumps(m, separators=(",", ":")) for m in messages).encode()
        (corpus / ("perfect-%s-%d" % (name, mode))).write_bytes(text)


if __name__ == "__main__":
    main()
