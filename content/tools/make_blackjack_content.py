#!/usr/bin/env python3
"""Writes the classic blackjack content: the scene, the bundle (templates, generated card sheet,
badges, popups, tones), the chip pictures, the tap maps, the stored load messages, the stored
replies of each table path and the demo scripts. Run it again after changing it; commit its output."""
import json, math, pathlib, struct

from mediafiles import png, write_wav

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUNDLE = "zudvelvetblackjack"
GAMES = ["zudvelvetblackjackprosp", "zudmhvelvetblackjack", "zudmhvelvetblackjackes"]
# The pro table: a scene and bundle of its own, its card faces set in its template.
PRO = "zudblackjackpro"
CHIP_PATH = "VelvetBJChips"
W, H = 1920, 1080

# ---- files ------------------------------------------------------------------------------------------


def write_json(path, data, indent=1):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=indent) + "\n")


def tone(path, notes, seconds=0.12, rate=22050):
    """A short clip: the notes (Hz) one after another with a soft decay."""
    frames = bytearray()
    per = int(rate * seconds)
    for f in notes:
        for i in range(per):
            env = math.exp(-4.0 * i / per)
            v = int(12000 * env * math.sin(2 * math.pi * f * i / rate))
            frames.extend(struct.pack("<h", v))
    write_wav(path, frames, rate)


# ---- art ----------------------------------------------------------------------------------------------

SUIT_COLOURS = [(20, 20, 20), (200, 30, 30), (200, 30, 30), (20, 20, 20)]
PRO_SUIT_COLOURS = [(20, 90, 40), (30, 60, 200), (200, 30, 30), (20, 20, 20)]
CARD_W, CARD_H = 24, 34


def card_sheet(path, prefix="card", pro=False):
    """53 cards in a row of 13: id = suit * 13 + rank; the back after the last. The pro table's
    faces have four suit colours, a framed face and a red back."""
    cols, rows = 13, 5
    colours = PRO_SUIT_COLOURS if pro else SUIT_COLOURS
    def pixel(x, y):
        col, row = x // CARD_W, y // CARD_H
        cx, cy = x % CARD_W, y % CARD_H
        idx = row * cols + col
        if cx in (0, CARD_W - 1) or cy in (0, CARD_H - 1):
            return (90, 90, 90, 255)
        if idx == 52:
            if pro:
                return (150, 20, 30, 255) if (cx // 2 + cy // 2) % 2 else (230, 200, 120, 255)
            return (30, 60, 140, 255) if (cx + cy) % 4 < 2 else (200, 200, 220, 255)
        if idx > 52:
            return (0, 0, 0, 0)
        suit, rank = divmod(idx, 13)
        r, g, b = colours[suit]
        if pro and (cx in (1, CARD_W - 2) or cy in (1, CARD_H - 2)):
            return (r, g, b, 255)
        # rank as a bar of pips down the left edge, suit as a block in the middle
        if 2 <= cx <= 4 and 2 <= cy < 2 + 2 * (rank + 1) and cy % 2 == 0:
            return (r, g, b, 255)
        if 9 <= cx <= 18 and 12 <= cy <= 22:
            return (r, g, b, 255)
        return (250, 250, 245, 255)
    png(path, cols * CARD_W, rows * CARD_H, pixel)
    sprites = []
    for i in range(53):
        row, col = divmod(i, 13)
        sprites.append({"name": "%s_%d" % (prefix, i) if i < 52 else prefix + "_back",
                        "rect": [col * CARD_W, row * CARD_H, CARD_W, CARD_H]})
    write_json(path.with_suffix(".json"), {"sprites": sprites})


def flat(path, w, h, colour, ring=None):
    def pixel(x, y):
        if ring and (x < 2 or y < 2 or x >= w - 2 or y >= h - 2):
            return ring
        return colour
    png(path, w, h, pixel)


def chip_picture(path, colour):
    n = 32
    def pixel(x, y):
        d = math.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5)
        if d > n / 2:
            return (0, 0, 0, 0)
        if d > n / 2 - 4:
            return (245, 245, 245, 255) if int(math.atan2(y - n / 2, x - n / 2) * 4) % 2 else colour
        return colour
    png(path, n, n, pixel)


# ---- objects -------------------------------------------------------------------------------------------


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, scale=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    if scale:
        r["localScale"] = [scale, scale, 1]
    return r


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def obj(name, r=None, components=None, children=None, active=True, tag=None):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    o["rect"] = r if r is not None else rect()
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(colour=(1, 1, 1, 1), sprite=None, raycast=False):
    f = {"color": list(colour), "raycastTarget": raycast}
    if sprite:
        f["sprite"] = {"asset": sprite}
    return {"type": "Image", "fields": f}


def text(value, size=28, colour=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(colour), "raycastTarget": False}}


def label(value, size=28, colour=(1, 1, 1, 1), name="Text"):
    return obj(name, dict(STRETCH), [text(value, size, colour)])


def button(name, pos, size, caption, calls=(), colour=(0.15, 0.15, 0.2, 1), active=True, extra=None):
    comps = [image(colour, raycast=True), {"type": "Button", "fields": {"onClick": [
        {"target": t, "component": c, "method": m} for (t, c, m) in calls]}}]
    kids = [label(caption, 26, name="Label")] if caption else []
    if extra:
        kids += extra
    return obj(name, rect(pos, size), comps, kids, active)


C = "Canvas"
CONTENT = C + "/Table/Viewport/Content"
HANDS = CONTENT + "/HandRoot"

# Seat centres on the table (landscape canvas 1920 x 1080, centre origin).
SEATS = {1: (-720, -120), 2: (-380, -230), 3: (0, -270), 4: (380, -230), 5: (720, -120)}
DEALER = (0, 250)


def stake_label(name, pos):
    return obj(name, rect(pos, (150, 36)), [image((0, 0, 0, 0.6))], [label("", 24)], active=False)


def hand(seat, pro=False):
    dealer = seat == 0
    name = "Dealer" if dealer else "Seat%d" % seat
    path = HANDS + "/" + name
    pos = DEALER if dealer else SEATS[seat]
    kids = []
    # The pro table takes main bets only (its limits are the main bet's): no side-bet spots.
    if not dealer:
        kids += [obj("Bkg", rect((0, -40), (220, 200)), [image((0.1, 0.2, 0.4, 0.5) if pro else (0.1, 0.35, 0.2, 0.5))])]
        if not pro:
            kids += [obj("PerfectPairImage", rect((-80, -120), (70, 70)), [image((0.5, 0.3, 0.1, 0.6))]),
                     obj("SideBetImage", rect((80, -120), (70, 70)), [image((0.3, 0.1, 0.5, 0.6))])]
        spot = lambda n, p, s, m: obj(n, rect(p, s), [image((1, 1, 1, 0.05), raycast=True), {
            "type": "Button", "fields": {"onClick": [{"target": path, "component": "Hand", "method": m}]}}],
            [obj("Glow", rect((0, 0), s), [image((1, 0.9, 0.4, 0.2))])], tag="GlowParent")
        kids += [spot("MainSpot", (0, -40), (120, 120), "BetButtonAction")]
        if not pro:
            kids += [spot("PairSpot", (-80, -120), (70, 70), "PerfectBetButtonAction"),
                     spot("SideSpot", (80, -120), (70, 70), "SideBetButtonAction")]
        kids += [obj("ChipsPos", rect((0, -40), (10, 10))), obj("PairsPos", rect((-80, -120), (10, 10))),
                 obj("SidebetPos", rect((80, -120), (10, 10))),
                 obj("PerfectPair", rect((-80, -120), (10, 10))),
                 stake_label("perfectPairbetAmount", (-80, -170))]
    kids += [obj("CoinLayout", rect((0, -40), (10, 10))),
             obj("SideBet", rect((80, -120) if not dealer else (260, 0), (10, 10)))]
    if pro:
        # The glow frame behind the cards, placed and sized by the card count.
        kids.append(obj("CardsGlow", rect((0, 34), (0, 0), scale=0.5), [image((1, 0.85, 0.3, 0.5))], active=False))
    kids += [obj("CardsLayout", rect((0, 34), (10, 10))),
             obj("SumBadge", rect((0, 111 if dealer else 86) if pro else (-70, 90), (90, 44)),
                 [image((0.1, 0.1, 0.1, 0.9), "badge_normal")], [label("", 26)], active=False),
             stake_label("BetAmount", (0, -105) if not dealer else (0, -80)),
             stake_label("sideBetamount", (80, -170) if not dealer else (260, -50))]
    if not dealer:
        kids.append(obj("Surrender", rect((0, 40), (160, 40)), [image((0.4, 0, 0, 0.8))],
                        [label("SURRENDER", 22)], active=False))
    fields = {"sumText": {"ref": path + "/SumBadge/Text", "component": "Text"}}
    if pro:
        fields["cardsGlowTransform"] = path + "/CardsGlow"
        if not dealer:
            # On the main spot, under its chips once they come.
            kids.append(obj("PlaceYourBets", rect((0, -40), (220, 40)), [text("PLACE YOUR BETS", 22, (1, 0.9, 0.5, 1))]))
            fields["placeYourBetsText"] = {"ref": path + "/PlaceYourBets", "component": "Text"}
    if not dealer:
        fields.update({"chipsPos": path + "/ChipsPos", "pairsPos": path + "/PairsPos",
                       "sidebetPos": path + "/SidebetPos", "surrenderPopup": path + "/Surrender"})
    return obj(name, rect(pos, (240, 240)), [{"type": "Hand", "fields": fields}], kids)


def chip_object(name, pos, active=True):
    return obj(name, rect(pos, (90, 90)), [
        image((1, 1, 1, 1), raycast=True), {"type": "Button", "fields": {}},
        {"type": "Chip", "fields": {"ChipAmt": {"ref": None, "component": "Text"}}}],
        [obj("CoinImage", rect((0, 0), (90, 90)), [image((1, 1, 1, 1), "chip_default")]),
         obj("Glow", rect((0, 0), (104, 104)), [image((1, 0.9, 0.3, 0.5))], active=False),
         label("", 24, (0, 0, 0, 1), name="Label")], active)


def fix_chip_refs(o, path):
    for c in o.get("components", []):
        if c["type"] == "Chip":
            c["fields"]["ChipAmt"] = {"ref": path + "/Label", "component": "Text"}
            c["fields"]["CoinImage"] = {"ref": path + "/CoinImage", "component": "Image"}
            c["fields"]["glowObject"] = path + "/Glow"
    return o


def stake_chooser():
    """The stake chooser of the stake-level table: three level rows and a close button."""
    rows = []
    for k, name in enumerate(["LOW STAKE", "EXPERT STAKE", "VIP STAKE"]):
        rows.append(button("Stake%d" % k, (0, 150 - 130 * k), (700, 110), None, colour=(0.12, 0.25, 0.18, 1), extra=[
            obj("Name", rect((-230, 0), (220, 50)), [text(name, 26)]),
            obj("Amount", rect((60, 18), (320, 40)), [text("", 24)]),
            obj("MaxSide", rect((60, -22), (320, 36)), [text("", 20)])]))
    return obj("StakeChooser", rect((0, 0), (820, 560)), [image((0.05, 0.05, 0.08, 0.97), raycast=True)],
               [label("CHOOSE YOUR LIMITS", 30, name="Title")] + rows +
               [button("Close", (360, 240), (80, 60), "X")], active=False)


PAIR_LABELS = {"PerfectPair": "PERFECT PAIR 25:1", "ColoredPair": "COLOURED PAIR 12:1",
               "RedBlackPair": "RED/BLACK PAIR 6:1"}


def table_template(pro=False):
    """The table; the pro table has its own card faces, no logos, limit panels or stake chooser,
    and its limits scroll where the logo would be."""
    am = "AnimationManager"
    back = "pro_card_back" if pro else "card_back"
    rack = []
    for i in range(5):
        p = C + "/Scroll View/Viewport/Content/Chip%d" % i
        rack.append(fix_chip_refs(chip_object("Chip%d" % i, (-240 + 120 * i, 0)), p))
    chips_prefab = fix_chip_refs(chip_object("Chip", (0, 0)), C + "/Templates/Chip")
    card_prefab = obj("Card", rect((0, 0), (72, 102)), [image((1, 1, 1, 1), back), {"type": "Card"}],
                      [obj("CardFace", rect((0, 0), (72, 102)), [image((1, 1, 1, 1), back)], active=False)])
    popup = obj("PopUp", rect((0, 0), (220, 60)), [
        image((1, 1, 1, 1), "popup_blackjack"),
        {"type": "GamePopUp", "fields": {"popupText": {"ref": C + "/Templates/PopUp/Text", "component": "Text"},
                                         "background": {"ref": C + "/Templates/PopUp", "component": "Image"},
                                         "bustBkg": {"asset": "popup_bust"},
                                         "blackJackBkg": {"asset": "popup_blackjack"},
                                         "lostBkg": {"asset": "popup_lost"}}}],
                [label("", 28)])

    # The settings panel: its first child holds a title, the Black, Green and Red theme buttons and
    # the apply button, in that order.
    def theme_button(name, pos, colour):
        return button(name, pos, (160, 90), name.upper(), colour=colour,
                      extra=[obj("Selected", rect((0, -55), (160, 10)), [image((1, 0.85, 0.3, 1))], active=False)])
    settings = obj("Settings", rect((0, 0), (700, 500)), [image((0.1, 0.1, 0.1, 0.95), raycast=True)], [
        obj("Themes", rect((0, 0), (700, 500)), None, [
            label("THEMES", 30),
            theme_button("Black", (-220, 40), (0.1, 0.1, 0.1, 1)),
            theme_button("Green", (0, 40), (0.05, 0.35, 0.15, 1)),
            theme_button("Red", (220, 40), (0.5, 0.08, 0.08, 1)),
            button("Apply", (0, -160), (260, 80), "APPLY"),
        ])])

    def group(name, pos, buttons):
        return obj(name, rect(pos, (900, 110)), None, buttons, active=False)

    B = C + "/Buttons"
    buttons = obj("Buttons", rect((-240, 100), (900, 300), anchor=(1, 0), pivot=(1, 0)), None, [
        group("DealGroup", (0, 0), [button("Deal", (330, 0), (170, 90), "DEAL", active=False),
                                    button("Clear", (150, 0), (170, 90), "CLEAR", active=False),
                                    button("Double", (-30, 0), (170, 90), "DOUBLE", active=False),
                                    button("Undo", (-210, 0), (170, 90), "UNDO", active=False)]),
        group("HitGroup", (0, 0), [button("Hit", (330, 0), (150, 90), "HIT", active=False),
                                   button("Stand", (170, 0), (150, 90), "STAND", active=False),
                                   button("Double2", (10, 0), (150, 90), "DOUBLE", active=False),
                                   button("Split", (-150, 0), (150, 90), "SPLIT", active=False),
                                   button("Surrender", (-310, 0), (150, 90), "SURRENDER", active=False)]),
        group("RebetGroup", (0, 110), [button("Rebet", (330, 0), (200, 90), "REBET", active=False)]),
        group("RebetDealGroup", (0, 0), [button("RebetDeal", (330, 0), (240, 90), "REBET & DEAL", active=False),
                                         button("DoubleDeal", (70, 0), (240, 90), "DOUBLE & DEAL", active=False)]),
    ])

    def alert_button(name, pos, caption):
        return button(name, pos, (200, 80), caption, active=False)

    alert = obj("AlertPopUp", dict(STRETCH), [image((0, 0, 0, 0.6), raycast=True)], [
        obj("Panel", rect((0, 0), (900, 420)), [image((0.1, 0.12, 0.18, 1))], [
            obj("Discription", rect((0, 80), (820, 200)), [text("", 30)]),
            alert_button("OkButton", (0, -130), "OK"),
            obj("Buttons", rect((0, -130), (600, 90)), None, [alert_button("YesButton", (-130, 0), "YES"),
                                                              alert_button("NoButton", (130, 0), "NO")]),
            obj("ButtonsOutOfFund", rect((0, -130), (600, 90)), None, [
                alert_button("NoDeposit", (-130, 0), "NO"), alert_button("Deposit", (130, 0), "DEPOSIT")]),
        ])], active=False)

    def offer(name):
        return obj(name, rect((0, 0), (800, 360)), [image((0.1, 0.1, 0.15, 1), raycast=True)], [
            label(name, 30, name="Title"),
            button("AcceptButton", (-150, -110), (220, 80), "ACCEPT"),
            button("DeclineButton", (150, -110), (220, 80), "DECLINE"),
            obj("ApplyToAllRed", rect((0, -10), (300, 50)), [image((1, 1, 1, 1), "toggle_red", raycast=True),
                                                             {"type": "Toggle"}],
                [label("APPLY TO ALL", 22)], active=False)], active=False)

    highlights = ["RedBlackPair", "ColoredPair", "PerfectPair", "DealerPair", "Flush", "Straight", "ThreeOfAKind",
                  "StraightFlush", "SuitedThreeOfAKind"]
    content_kids = [
        obj("GameBgStrip", rect((0, -320), (1136, 600)), [image((0.05, 0.2, 0.35, 1) if pro else (0.05, 0.3, 0.15, 1))]),
        obj("Logos", rect((0, 0), (10, 10)), None,
            [obj("Logo%d" % i, rect((0, 60), (400, 120)), [image((0.6, 0.5, 0.2, 0.4))],
                 [label(["VELVET", "VELVET ES", "VELVET NJ", "VELVET KTZA", "VELVET WV"][i], 34)], active=False)
             for i in range(5)]),
        obj("BackgroundLogo", rect((0, 150) if pro else (0, -240), (600, 100))),
        obj("InsuranceAmount", rect((-230, 170), (220, 44)), [image((0, 0, 0, 0.6))], [label("", 24)], active=False),
        obj("PaysText", rect((-390, -100), (300, 60)), [text("BLACKJACK PAYS 3 TO 2", 24)]),
        obj("PairPays", rect((370, -25), (300, 60)), [text("INSURANCE PAYS 2 TO 1" if pro else "PAIRS PAY UP TO 25 TO 1", 24)]),
        obj("LimitPanels", rect((-760, 400), (10, 10)), None,
            [obj("Limits%d" % i, rect((0, 0), (240, 160)), [image((0, 0, 0, 0.5))], [
                obj("Text", dict(STRETCH), [text("", 24)])], active=False) for i in range(5)]),
        obj("MinMax", rect((-240, -110), (10, 10))),
        obj("Shoe", rect((760, 330), (90, 120)), [image((0.3, 0.2, 0.1, 1))]),
        obj("Discard", rect((-760, 330), (90, 120)), [image((0.3, 0.2, 0.1, 1))]),
        obj("Highlights", rect((0, 0), (10, 10)), None,
            [obj(n, rect((0, 0), (200, 60)), [image((1, 0.8, 0.2, 0.6))], [label(n, 22)], active=False)
             for n in highlights if n not in PAIR_LABELS]),
        # The pay texts stand between the logo and the seats; the three player-pair highlights sit on
        # their pay labels, which the colour themes recolour.
        obj("PairLabels", rect((370, -75), (10, 10)), None,
            [obj(n + "Label", rect((0, -34 * k), (300, 32)), [text(PAIR_LABELS[n], 20, (0.5, 0.5, 0.5, 1))],
                 [obj(n, rect((0, 0), (200, 32)), [image((1, 0.8, 0.2, 0.6))], active=False)])
             for k, n in enumerate(PAIR_LABELS)]),
        obj("HandRoot", rect((0, 0), (1920, 1080)), None, [hand(s, pro) for s in range(6)]),
        button("DealerPair", (360, 180), (140, 70), "PAIR",
               extra=[obj("Glow", rect((0, 0), (140, 70)), [image((1, 0.9, 0.4, 0.2))])]),
    ]
    content_kids[-1]["tag"] = "GlowParent"
    if pro:
        content_kids = [k for k in content_kids
                        if k["name"] not in ("Logos", "LimitPanels", "Highlights", "PairLabels", "DealerPair")]
        content_kids.insert(1, obj("ProTitle", rect((0, 60), (500, 80)), [text("BLACKJACK PRO", 40, (1, 0.85, 0.4, 0.5))]))
        # The limits' marquee: a strip the width of the table, its text one strip wide.
        content_kids.insert(3, obj("MinMaxScroll", rect((0, 150), (1200, 40)), [{"type": "RectMask2D"}], [
            obj("Text", rect((0, 0), (1200, 40)), [text("", 24, (1, 0.9, 0.5, 1))])], active=False))
    table = obj("Table", dict(STRETCH), [{"type": "ScrollRect", "fields": {
        "content": CONTENT, "viewport": C + "/Table/Viewport", "horizontal": False, "vertical": False}}], [
        obj("Viewport", dict(STRETCH), None, [obj("Content", rect((0, 0), (W, H)), None, content_kids)])])

    # The bar spans the canvas, its items held to its ends: a portrait canvas is only 1080 wide.
    def left(o, x, w):
        o["rect"] = rect((x, 0), (w, 60), anchor=(0, 0.5), pivot=(0, 0.5))
        return o

    def right(o, x, w):
        o["rect"] = rect((-x, 0), (w, 60), anchor=(1, 0.5), pivot=(1, 0.5))
        return o

    top = obj("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -40], "sizeDelta": [0, 80]},
              [image((0, 0, 0, 0.5))], [
        left(obj("Balance", None, [text("", 30)]), 30, 260),
        left(obj("Bet", None, [text("", 30)]), 310, 220),
        right(obj("Time", None, [text("", 30)]), 140, 200),
        right(button("More", (0, 0), (100, 60), "MORE", [(C, "BJUIManager", "OnClickMore")]), 30, 100),
        right(button("Sound", (0, 0), (100, 60), "SOUND", [(C, "BJUIManager", "OnclickSound")]), 350, 100),
    ])
    more = obj("MorePanel", rect((-200, -240), (360, 320), anchor=(1, 1)), [image((0.1, 0.1, 0.1, 0.95), raycast=True)], [
        button("Help", (0, 90), (300, 80), "HELP", [(C, "BJUIManager", "OnClickHelp")]),
        button("Settings", (0, 0), (300, 80), "SETTINGS", [(C, "BJUIManager", "OnClickSettings")]),
        button("Close", (0, -90), (300, 80), "CLOSE", [(C, "BJUIManager", "OnDisableMoreButton")]),
    ], active=False)
    rules = obj("RulesPages", dict(STRETCH), None, [
        obj("Rules%d" % i, dict(STRETCH), [image((0.05, 0.05, 0.08, 0.97), raycast=True),
                                           {"type": "BJGameRules", "fields": {
                                               "defaultVersionName": "Version",
                                               "versionId": {"ref": C + "/RulesPages/Rules%d/Version" % i,
                                                             "component": "Text"},
                                               "Rules": [C + "/RulesPages/Rules%d/Body" % i]}}], [
            obj("Body", rect((0, 60), (1500, 700)), [text(
                "Blackjack pays 3 to 2. Dealer stands on all 17s. Insurance pays 2 to 1.\n" +
                ("Table limits: {currency}{min} to {currency}{max} per hand." if pro else
                 "Table limits: {currency}{min} to {currency}{max}, side bets up to {currency}{maxSide}."), 30)],
                ),
            obj("Version", rect((0, -380), (600, 50)), [text("", 24)]),
            button("Close", (820, 440), (160, 70), "CLOSE", [(C, "BJUIManager", "OnCloseHelpPage")]),
        ], active=False) for i in range(1 if pro else 5)])
    for i in range(1 if pro else 5):
        body = rules["children"][i]["children"][0]
        body["components"].append({"type": "BJCurrencyUpdator", "fields": {
            "mTextMesh": {"ref": C + "/RulesPages/Rules%d/Body" % i, "component": "Text"}}})

    limits_text = {"ref": CONTENT + "/LimitPanels/Limits0/Text", "component": "Text"}
    ui_fields = {
        "mainCanvas": {"ref": C, "component": "CanvasScaler"},
        "tableScrollView": {"ref": C + "/Table", "component": "ScrollRect"},
        "backgroundLogo": CONTENT + "/BackgroundLogo", "paysTextObject": CONTENT + "/PaysText",
        "pairPaysObject": CONTENT + "/PairPays", "buttonHolder": B, "chipHolder": C + "/Scroll View",
        "minMaxRect": CONTENT + "/MinMax", "bgLandscape": C + "/LandscapeBottom",
        "landscapeBottomPannel": C + "/LandscapeBottom", "portraitBottomPanel": C + "/PortraitBottom",
        "errorMessagePopup": {"asset": "ErrorMessage"}, "gamePopUpRef": C + "/Templates/PopUp",
        "gameLogo": [CONTENT + "/Logos/Logo%d" % i for i in range(5)],
        "gameRules": [{"ref": C + "/RulesPages/Rules%d" % i, "component": "BJGameRules"} for i in range(5)],
        "tableInfoMaxMin": [CONTENT + "/LimitPanels/Limits%d" % i for i in range(5)],
        "BetLimitPopUps": C + "/StakeChooser", "closeButton": C + "/StakeChooser/Close",
        "tableBetLimitInfo": [{"Name": n, "StakeButton": {"ref": C + "/StakeChooser/Stake%d" % k, "component": "Button"},
                               "TableBetAmount": {"ref": C + "/StakeChooser/Stake%d/Amount" % k, "component": "Text"},
                               "MaxSideBetAmount": {"ref": C + "/StakeChooser/Stake%d/MaxSide" % k,
                                                    "component": "Text"}}
                              for k, n in enumerate(["Low Stake", "Expert Stake", "VIP Stake"])],
        "tableInfoTitle": {"ref": C + "/StakeInfo/Title", "component": "Text"},
        "tableInfoMin": {"ref": C + "/StakeInfo/Min", "component": "Text"},
        "tableInfoMax": {"ref": C + "/StakeInfo/Max", "component": "Text"},
        "tableInfoMaxSide": {"ref": C + "/StakeInfo/MaxSide", "component": "Text"},
        "soundButtonObject": C + "/TopBar/Sound",
        "soundToggleImages": [{"asset": "sound_on"}, {"asset": "sound_off"}],
        "settingsPanel": C + "/Templates/Settings",
        "PlacebetsObj": C + "/PlaceBets", "coinsCollectObj": C + "/CoinsCollect",
        "morePanel": C + "/MorePanel", "moreButton": C + "/TopBar/More",
        "tableInfoValueMaxMin": limits_text,
        "maxMinScrollTextParent": C + "/MinMaxScroll",
        "maxMinScrollText": {"ref": C + "/MinMaxScroll/Text", "component": "Text"},
        "winAmtText": {"ref": C + "/WinPanel/Text", "component": "Text"},
        "betText": {"ref": C + "/TopBar/Bet", "component": "Text"},
        "balanceText": {"ref": C + "/TopBar/Balance", "component": "Text"},
        "timeText": {"ref": C + "/TopBar/Time", "component": "Text"},
        "gameBgStrip": {"ref": CONTENT + "/GameBgStrip", "component": "Image"},
    }
    for n in highlights:
        key = n[0].lower() + n[1:] + "Animator"
        ui_fields[key] = CONTENT + ("/PairLabels/%sLabel/%s" % (n, n) if n in PAIR_LABELS else "/Highlights/" + n)
    if pro:
        for n in highlights:
            del ui_fields[n[0].lower() + n[1:] + "Animator"]
        for k in ["gameLogo", "tableInfoMaxMin", "BetLimitPopUps", "closeButton", "tableBetLimitInfo", "tableInfoTitle",
                  "tableInfoMin", "tableInfoMax", "tableInfoMaxSide", "tableInfoValueMaxMin"]:
            del ui_fields[k]
        ui_fields["gameRules"] = ui_fields["gameRules"][:1]
        ui_fields["maxMinScrollTextParent"] = CONTENT + "/MinMaxScroll"
        ui_fields["maxMinScrollText"] = {"ref": CONTENT + "/MinMaxScroll/Text", "component": "Text"}
    # Every games id shows its limits in its own panel.
    am_fields = {
        "handRoot": HANDS, "rightDeck": CONTENT + "/Shoe", "leftDeck": CONTENT + "/Discard",
        "allChips": [C + "/Scroll View/Viewport/Content/Chip%d" % i for i in range(5)],
        "cardPrefab": C + "/Templates/Card", "chipsPrefab": C + "/Templates/Chip",
        "alertPopUp": C + "/AlertPopUp", "prevWinChipsObject": C + "/PrevWin",
        "insurancePopUp": C + "/InsurancePopUp", "evenMoneyPopUp": C + "/EvenMoneyPopUp",
        "insuranceCoinPoint": C + "/InsuranceCoinPoint",
        "insuranceAmountText": {"ref": CONTENT + "/InsuranceAmount/Text", "component": "Text"},
        "toggleRed": {"asset": "toggle_red"}, "toggleGreen": {"asset": "toggle_green"},
        "dealButton": B + "/DealGroup/Deal", "clearButton": B + "/DealGroup/Clear",
        "doubleButton": B + "/DealGroup/Double", "undoButton": B + "/DealGroup/Undo",
        "hitButton": B + "/HitGroup/Hit", "standButton": B + "/HitGroup/Stand",
        "doubleButton2": B + "/HitGroup/Double2", "splitButton": B + "/HitGroup/Split",
        "surrunderButton": B + "/HitGroup/Surrender", "rebetButton": B + "/RebetGroup/Rebet",
        "rebetAndDeal": B + "/RebetDealGroup/RebetDeal", "doubleAndDeal": B + "/RebetDealGroup/DoubleDeal",
        "dealerPairButton": CONTENT + "/DealerPair",
        "SelectedHand": {"asset": "badge_selected"}, "NormalHand": {"asset": "badge_normal"},
        "LossHand": {"asset": "badge_loss"}, "WinHand": {"asset": "badge_win"},
    }
    if pro:
        del am_fields["dealerPairButton"]
        am_fields["allCardsSprite"] = [{"asset": "pro_card_%d" % i} for i in range(52)]
    canvas = obj(C, dict(STRETCH), [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [W, H],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "AnimationManager", "fields": am_fields},
        {"type": "BJUIManager", "fields": ui_fields},
        {"type": "BlackJackManager", "fields": {"uiManager": {"ref": C, "component": "BJUIManager"},
                                                "ChipPath": CHIP_PATH, "CurrentGame": "VelvetBlackJackPro"}},
    ], [
        obj("Background", dict(STRETCH), [image((0.02, 0.1, 0.22, 1) if pro else (0.03, 0.2, 0.1, 1))]),
        table,
        obj("LandscapeBottom", rect((0, 60), (W, 120), anchor=(0.5, 0)), [image((0, 0, 0, 0.4))]),
        obj("PortraitBottom", rect((0, 60), (W, 120), anchor=(0.5, 0)), [image((0, 0, 0, 0.4))], active=False),
        obj("Scroll View", rect((200, 40), (640, 120), anchor=(0, 0), pivot=(0, 0)), None, [
            obj("Viewport", dict(STRETCH), None, [obj("Content", rect((320, 60), (640, 120)), None, rack)])]),
        obj("RefferencePoint", rect((-500, -420), (10, 10))),
        obj("CoinsCollect", rect((0, 420), (10, 10))),
        obj("InsuranceCoinPoint", rect((0, 120), (10, 10))),
        obj("PrevWin", rect((-300, 420), (260, 50)), [image((0, 0, 0, 0.6))], [label("", 26)], active=False),
        buttons,
        top,
    ] + ([] if pro else [
        obj("MinMaxScroll", rect((0, 460), (1200, 40)), None, [obj("Text", rect((0, 0), (1200, 40)), [text("", 24)])],
            active=False)]) + [
        obj("PlaceBets", rect((0, 0), (600, 100)), [image((0, 0, 0, 0.6))], [label("PLACE YOUR BETS", 40)],
            active=False),
        obj("WinPanel", rect((0, -200), (500, 100)), [image((0.5, 0.4, 0.05, 0.9))], [label("", 40)], active=False),
        offer("InsurancePopUp"), offer("EvenMoneyPopUp"),
    ] + ([] if pro else [
        stake_chooser(),
        obj("StakeInfo", rect((-700, 330), (300, 170)), None, [
            obj("Title", rect((0, 55), (280, 40)), [text("", 26)]),
            obj("Min", rect((0, 15), (280, 36)), [text("", 22)]),
            obj("Max", rect((0, -20), (280, 36)), [text("", 22)]),
            obj("MaxSide", rect((0, -55), (280, 36)), [text("", 22)])])]) + [
        more, rules,
        obj("PerfectBJCanvas", dict(STRETCH), None, [obj("Panel", rect((0, 0), (700, 500)))]),
        obj("Templates", rect((0, 0), (10, 10)), None, [card_prefab, chips_prefab, popup, settings], active=False),
        alert,
    ])
    return canvas


def checking_template():
    return obj("CheckingForBJ", rect((0, 150), (420, 70)), [image((0, 0, 0, 0.7))],
               [label("CHECKING FOR BLACKJACK", 28)])


def flip_card_template(back="card_back"):
    return obj("AM_Card", rect((0, 0), (72, 102)), [image((1, 1, 1, 1), back)])


# ---- taps -------------------------------------------------------------------------------------------------


def tap_map(game):
    B = C + "/Buttons"
    controls = {}
    for i in range(5):
        controls["chip:%d" % i] = C + "/Scroll View/Viewport/Content/Chip%d" % i
    for s in range(1, 6):
        seat = HANDS + "/Seat%d" % s
        controls["seat:%d:main" % s] = seat + "/MainSpot"
        if game != PRO:
            controls["seat:%d:pair" % s] = seat + "/PairSpot"
            controls["seat:%d:21+3" % s] = seat + "/SideSpot"
    if game != PRO:
        controls["dealerPair"] = CONTENT + "/DealerPair"
    controls.update({"bet:deal": B + "/DealGroup/Deal", "bet:clear": B + "/DealGroup/Clear",
                     "bet:double": B + "/DealGroup/Double", "bet:undo": B + "/DealGroup/Undo",
                     "play:hit": B + "/HitGroup/Hit", "play:stand": B + "/HitGroup/Stand",
                     "play:double": B + "/HitGroup/Double2", "play:split": B + "/HitGroup/Split",
                     "play:surrender": B + "/HitGroup/Surrender",
                     "end:rebet": B + "/RebetGroup/Rebet", "end:rebetDeal": B + "/RebetDealGroup/RebetDeal",
                     "end:doubleDeal": B + "/RebetDealGroup/DoubleDeal",
                     "alert:ok": C + "/AlertPopUp/Panel/OkButton",
                     "alert:yes": C + "/AlertPopUp/Panel/Buttons/YesButton",
                     "alert:no": C + "/AlertPopUp/Panel/Buttons/NoButton",
                     "alert:deposit": C + "/AlertPopUp/Panel/ButtonsOutOfFund/Deposit",
                     "alert:noDeposit": C + "/AlertPopUp/Panel/ButtonsOutOfFund/NoDeposit",
                     "menu:more": C + "/TopBar/More", "menu:sound": C + "/TopBar/Sound",
                     "menu:help": C + "/MorePanel/Help", "menu:settings": C + "/MorePanel/Settings"})
    for theme in ["Black", "Green", "Red", "Apply"]:
        controls["settings:" + theme.lower()] = C + "/PerfectBJCanvas/Panel/Settings/Themes/" + theme
    if game != PRO:
        for k in range(3):
            controls["stake:%d" % k] = C + "/StakeChooser/Stake%d" % k
        controls["stake:close"] = C + "/StakeChooser/Close"
    for prefix, panel in [("offer", "InsurancePopUp"), ("evenMoney", "EvenMoneyPopUp")]:
        controls[prefix + ":accept"] = C + "/%s/AcceptButton" % panel
        controls[prefix + ":decline"] = C + "/%s/DeclineButton" % panel
        controls[prefix + ":applyToAll"] = C + "/%s/ApplyToAllRed" % panel
    for n in range(1, 4):
        for i in range(n):
            controls["dialog:%d:%d" % (n, i)] = C + "/ErrorMessage/Panel/Buttons/Button%d" % i
    bet = ["chip:1", "seat:3:main"]
    before = {"bet:deal": bet, "bet:clear": bet, "bet:double": bet, "bet:undo": bet + ["seat:3:main"],
              "alert:ok": ["chip:1", "seat:3:pair", "bet:deal"], "menu:help": ["menu:more"],
              "menu:settings": ["menu:more"]}
    if game == PRO:
        # A sixth 100.00 chip on a seat passes the 500.00 maximum.
        before["alert:ok"] = ["chip:4"] + ["seat:3:main"] * 6
    for theme in ["black", "green", "red", "apply"]:
        before["settings:" + theme] = ["menu:more", "menu:settings"]
    turn = "a player's turn: after the deal reply and an option set for the hand"
    during = {n: turn for n in controls if n.startswith("play:")}
    during.update({n: "the round's end: after the final result has settled every hand"
                   for n in controls if n.startswith("end:")})
    during.update({"alert:yes": "a hit or stand confirmation", "alert:no": "a hit or stand confirmation",
                   "alert:deposit": "the funds alert of a deal over the balance",
                   "alert:noDeposit": "the funds alert of a deal over the balance"})
    during.update({n: "a server error dialog of that many buttons" for n in controls if n.startswith("dialog:")})
    during.update({n: "the stake chooser, opened by the server's stake levels" for n in controls if n.startswith("stake:")})
    during.update({n: "an insurance offer after a deal with the dealer's ace up" for n in controls if n.startswith("offer:")})
    during.update({n: "an even-money offer to a blackjack" for n in controls if n.startswith("evenMoney:")})
    if game == "zudvelvetblackjackprosp":
        # This table takes its limits from the stake chooser only: a level comes first.
        level = ["reply:0-ChooseYourLimits", "stake:0"]
        for n in list(before):
            if n.startswith("bet:") or n == "alert:ok":
                before[n] = level + before[n]
        for n in controls:
            if n.startswith("stake:"):
                during.pop(n, None)
                before[n] = ["reply:0-ChooseYourLimits"]
    # Controls that only a server reply brings on screen; the game's scenario tests reach them.
    return {"screen": {"width": W, "height": H, "device": "landscapeLeft"}, "controls": controls,
            "before": before, "dialogs": [n for n in controls if n in during]}


# ---- stored messages ----------------------------------------------------------------------------------------


def load_message(game, chips, brand="KTZA", state="nj", default_index=1, balance=100000):
    return {"type": "loadGame", "args": {
        "gameName": game, "brandID": brand, "state_name": state, "defaultBetIndex": default_index,
        "positionalParamters": chips, "minBetAmount": 100, "maxBetAmount": 50000,
        "minSideBetAmount": 100, "maxSideBetAmount": 2500, "accountBalance": balance,
        "gameCurrencyDetails": {"code": "USD", "symbol": "$", "defaultFractionDigits": 2, "name": "Dollar"},
        "hasUnfinishedGame": False, "gameRulesVersion": "1.0.1", "defaultErrorResponseTime": 10}}


def msg(kind, data=None):
    args = {"messageType": kind}
    if data is not None:
        args["data"] = data
    return {"type": "message", "args": args}


def hand_info(cards, total, index=0, bet=100, soft=0, result=-1):
    return {"betOnHand": bet, "cardSum": total, "cardSumAce1": soft, "cards": cards, "handIndex": index,
            "handResult": result, "initialBetOnHand": bet, "insuranceBet": 0}


def deal(seats, dealer_up, dealer_sum, side_bets=()):
    return msg("NewGameResponse", {"gameSequenceId": "demo", "dealerCardInfo": [dealer_up, -1],
                                   "dealerCardSum": dealer_sum, "currentSeatNumber": seats[0][0],
                                   "gameData": [{"seatNo": s, "playerName": "player", "handInfo": [h]}
                                                for s, h in seats], "sideBetResult": list(side_bets)})


def side_bet(seat, pair_id=-1, pair_win=0, plus_id=-1, plus_win=0, dealer_id=-1, dealer_win=0):
    return {"seatNo": seat, "dealerPairWinAmount": dealer_win, "playerPairWinAmount": pair_win,
            "plusThreeWinAmount": plus_win, "pairSideBetResultIdentifier": pair_id if pair_id > 0 else dealer_id,
            "plusThreeSideBetResultIdentifier": plus_id}


def offer(seat, even_money=False):
    return msg("MPBJInsuranceResponse", {"insuranceValid": True, "optionSetId": 11 if even_money else 10,
                                         "seatNumber": seat})


def options(seat, ids, index=0):
    return msg("MPGameOption", {"seatNo": seat, "currentHandIndex": index, "enabaledOptionIds": ids})


def update(seat, hands):
    return msg("currentHandData", {"currentSeatNumber": seat, "currentHandIndex": hands[0]["handIndex"],
                                   "currentHandData": [{"seatNo": seat, "handInfo": hands}]})


def set_cards(cards, total):
    return msg("BJSetCards", {"cards": cards, "cardCount": total})


def result(kind, entries, dealer_bust=False):
    return msg("MPBJGameResult", {"resultType": kind, "dealerBust": dealer_bust, "playerHandsPayoffData": [
        {"seatNumber": s, "playerHandInfo": [{"betOnHand": b, "handIndex": i, "handResult": r, "winOnHand": w}
                                             for (i, r, b, w) in hands]} for s, hands in entries]})


def stake_levels(levels=((100, 50000, 100, 2500), (500, 100000, 500, 5000), (2500, 500000, 2500, 25000))):
    """A "ChooseYourLimits" reply: each level's main-bet entry, then its side-bet entry."""
    entries = []
    for k, (lo, hi, side_lo, side_hi) in enumerate(levels):
        entries.append({"betType": "main", "betId": 2 * k, "minBet": lo, "maxBet": hi, "betsArray": [], "msgNumber": 0})
        entries.append({"betType": "side", "betId": 2 * k + 1, "minBet": side_lo, "maxBet": side_hi,
                        "betsArray": [], "msgNumber": 0})
    return msg("ChooseYourLimits", {"betLimits": entries})


def paths():
    """Each table path: the requests the player's moves send, and the replies answering each."""
    over = msg("GameOver", {})
    p = {}
    p["stand-lose"] = [
        ("deal", [deal([(3, hand_info([22, 44], 16))], 45, 7), options(3, [3, 4, 6])]),
        ("4", [set_cards([45, 48], 17), result(2, [(3, [(0, 5, 100, 0)])]),
               msg("SetBet", {"balance": 99900}), over]),
    ]
    p["hit-interim-blackjack"] = [
        ("deal", [deal([(5, hand_info([4, 17], 10)), (1, hand_info([12, 26], 21))], 45, 7),
                  result(4, [(1, [(0, 2, 100, 250)])]), msg("CurrentSeatNumber", {"currentSeatNumber": 5}),
                  options(5, [3, 4, 6])]),
        ("3", [update(5, [hand_info([4, 17, 38], 20)]), options(5, [3, 4])]),
        ("4", [set_cards([45, 14, 48], 19), result(2, [(1, [(0, 2, 100, 250)]), (5, [(0, 3, 100, 200)])]),
               msg("SetBet", {"balance": 100250}), over]),
    ]
    p["double-dealer-bust"] = [
        ("deal", [deal([(2, hand_info([5, 16], 10))], 45, 7), options(2, [3, 4, 6])]),
        ("6", [update(2, [hand_info([5, 16, 35], 20, bet=200)]), set_cards([45, 40, 43, 47], 23),
               result(2, [(2, [(0, 6, 200, 400)])], dealer_bust=True), msg("SetBet", {"balance": 100200}), over]),
    ]
    p["split"] = [
        ("deal", [deal([(4, hand_info([7, 46], 16))], 45, 7), options(4, [3, 4, 6, 8])]),
        ("8", [update(4, [hand_info([46, 1], 10), hand_info([7, 38], 18, index=1)]), options(4, [3, 4, 6])]),
        ("3", [update(4, [hand_info([46, 1, 24], 20)]), options(4, [3, 4])]),
        ("4", [options(4, [3, 4], 1)]),
        ("4", [set_cards([45, 48], 17), result(2, [(4, [(0, 3, 100, 200), (1, 3, 100, 200)])]),
               msg("SetBet", {"balance": 100200}), over]),
    ]
    p["surrender"] = [
        ("deal", [deal([(1, hand_info([9, 5], 16))], 45, 7), options(1, [3, 4, 5])]),
        ("5", [result(4, [(1, [(0, 9, 100, 50)])]), set_cards([45, 48], 17),
               result(2, [(1, [(0, 9, 100, 50)])]), msg("SetBet", {"balance": 99950}), over]),
    ]
    p["dealer-blackjack-held"] = [
        ("deal", [deal([(3, hand_info([22, 44], 16))], 51, 10), set_cards([51, 39], 21),
                  result(2, [(3, [(0, 7, 100, 0)])]), msg("SetBet", {"balance": 99900}), over]),
    ]
    p["soft-and-two-updates"] = [
        ("deal", [deal([(3, hand_info([26, 5], 17, soft=7))], 45, 7), options(3, [3, 4, 6])]),
        ("3", [update(3, [hand_info([26, 5, 1], 19, soft=9)]), update(3, [hand_info([26, 5, 1, 2], 12)]),
               options(3, [3, 4])]),
        ("4", [set_cards([45, 48], 17), result(2, [(3, [(0, 5, 100, 0)])]), msg("SetBet", {"balance": 99900}),
               over]),
    ]
    # The pro table: a hand of seven cards (its second row) against a dealer of four.
    seven = [1, 14, 27, 40, 2, 15, 28]
    totals = [4, 6, 8, 11, 14, 17]
    p["pro-seven-cards"] = [("deal", [deal([(3, hand_info(seven[:2], 4))], 45, 7), options(3, [3, 4, 6])])] + [
        ("3", [update(3, [hand_info(seven[:n], totals[n - 2])]), options(3, [3, 4])]) for n in range(3, 8)] + [
        ("4", [set_cards([45, 3, 16, 29], 19), result(2, [(3, [(0, 5, 100, 0)])]), msg("SetBet", {"balance": 99900}),
               over])]
    p["push"] = [
        ("deal", [deal([(5, hand_info([22, 25], 20))], 45, 7), options(5, [3, 4, 6])]),
        ("4", [set_cards([45, 18, 32], 20), result(2, [(5, [(0, 1, 100, 100)])]),
               msg("SetBet", {"balance": 100000}), over]),
    ]
    # Every seat in play, the first one split: the benchmark's round.
    five = [(1, hand_info([7, 46], 16)), (2, hand_info([22, 44], 16)), (3, hand_info([4, 17], 10)),
            (4, hand_info([9, 5], 16)), (5, hand_info([22, 25], 20))]
    p["five-seats-split"] = [
        ("deal", [deal(five, 45, 7), options(1, [3, 4, 6, 8])]),
        ("8", [update(1, [hand_info([46, 1], 10), hand_info([7, 38], 18, index=1)]), options(1, [3, 4])]),
        ("4", [options(1, [3, 4], 1)]),
    ] + [("4", [msg("CurrentSeatNumber", {"currentSeatNumber": s}), options(s, [3, 4])]) for s in (2, 3, 4, 5)] + [
        ("4", [set_cards([45, 48], 17),
               result(2, [(1, [(0, 5, 100, 0), (1, 3, 100, 200)])] +
                      [(s, [(0, r, 100, w)]) for s, r, w in ((2, 5, 0), (3, 5, 0), (4, 5, 0), (5, 3, 200))]),
               msg("SetBet", {"balance": 99900}), over]),
    ]
    # The dealer shows an ace (13): insurance for seats 1 and 3, then the dealer's blackjack.
    p["insurance-each"] = [
        ("deal", [deal([(1, hand_info([9, 5], 16)), (3, hand_info([22, 44], 16))], 13, 11), offer(1), offer(3),
                  options(1, [3, 4])]),
        ("MPGameInsurance", []),
        ("MPGameInsurance", [set_cards([13, 35], 21), result(4, [(1, [(0, 10, 100, 150)])]),
                             result(2, [(1, [(0, 7, 100, 0)]), (3, [(0, 7, 100, 0)])]),
                             msg("SetBet", {"balance": 99750}), over]),
    ]
    p["insurance-lost"] = [
        ("deal", [deal([(2, hand_info([22, 44], 16))], 13, 11), offer(2), options(2, [3, 4])]),
        ("MPGameInsurance", []),
        ("4", [set_cards([13, 44], 17), result(2, [(2, [(0, 5, 100, 0)])]), msg("SetBet", {"balance": 99850}),
               over]),
    ]
    p["even-money"] = [
        ("deal", [deal([(2, hand_info([0, 25], 21))], 13, 11), offer(2, even_money=True)]),
        ("MPGameInsurance", [set_cards([13, 44], 17), result(2, [(2, [(0, 10, 100, 200)])]),
                             msg("SetBet", {"balance": 100100}), over]),
    ]
    p["insure-all-funds"] = [
        ("deal", [deal([(1, hand_info([9, 5], 16)), (2, hand_info([22, 44], 16))], 13, 11), offer(1), offer(2),
                  options(1, [3, 4])]),
        ("MPGameInsurance", []),
        ("MPGameInsurance", []),
    ]
    p["side-bets"] = [
        ("deal", [deal([(3, hand_info([22, 35], 20))], 45, 7,
                       [side_bet(3, pair_id=3, pair_win=2600, plus_id=1, plus_win=600)]), options(3, [3, 4])]),
        ("4", [msg("BJSideBetResults", {"sideBetResult": [side_bet(0, dealer_id=4, dealer_win=1200)]}),
               set_cards([45, 48], 17), result(2, [(3, [(0, 3, 100, 200)])]), msg("SetBet", {"balance": 104600}),
               over]),
    ]
    # Three stake levels, then a second offer of two; the low level's maximum hides the 100.00 chip.
    p["stake-levels"] = [
        ("now", [stake_levels()]),
        ("ChooseYourLimits", []),
        ("later", [stake_levels(((200, 1000, 100, 500), (1000, 400000, 500, 5000)))]),
    ]
    # A round left unfinished: seat 2 split with its first hand insured, seat 4 busted; the stake
    # level of the round and the notices of its bets come before the deal's state.
    restored = msg("NewGameResponse", {
        "gameSequenceId": "restore", "dealerCardInfo": [13, -1], "dealerCardSum": 11, "currentSeatNumber": 2,
        "gameData": [
            {"seatNo": 2, "playerName": "player", "handInfo": [
                dict(hand_info([7, 20], 15, bet=100), insuranceBet=50),
                hand_info([46, 3], 12, index=1, bet=100)]},
            {"seatNo": 4, "playerName": "player", "handInfo": [hand_info([9, 5, 40], 26, bet=200)]}],
        "sideBetResult": [side_bet(2, pair_id=-1, plus_id=-1)]})
    restored["args"]["data"]["gameData"][1]["handInfo"][0]["initialBetOnHand"] = 100
    p["unfinished"] = [
        ("now", [stake_levels(),
                 msg("PlayerBetNotify", {"seatNo": 2, "bet": 100, "playerSideBet": 0, "plusThreeBet": 0,
                                         "totalBet": 100, "betType": 0, "msgNumber": 1}),
                 msg("PlayerBetNotify", {"seatNo": 4, "bet": 200, "playerSideBet": 0, "plusThreeBet": 0,
                                         "totalBet": 200, "betType": 0, "msgNumber": 2}),
                 msg("DealerBetNotify", {"dealerSideBet": 100, "betType": 0, "msgNumber": 3}),
                 msg("NumberType", {"number": 4}), restored, options(2, [3, 4])]),
        ("ChooseYourLimits", []),
        ("4", [options(2, [3, 4], 1)]),
        ("4", [set_cards([13, 44], 17), msg("SetBet", {"balance": 99600}),
               result(2, [(2, [(0, 5, 100, 0), (1, 5, 100, 0)]), (4, [(0, 4, 200, 0)])]), over]),
    ]
    p["error-on-deal"] = [
        ("deal", [msg("error", {"errorTitle": "Error", "message": "Something went wrong", "actions": {"OK": 2},
                                "amountObj": []})]),
    ]
    return p


def write_path_fixtures(folder, table_paths):
    """Test fixtures: one file per reply and the script that says which request each answers."""
    for name, steps in table_paths.items():
        script, n = [], 0
        for request, replies in steps:
            files = []
            for r in replies:
                n += 1
                f = "%02d-%s.json" % (n, r["args"]["messageType"])
                write_json(folder / name / f, r)
                files.append(f)
            script.append({"on": request, "replies": files})
        write_json(folder / name / "script.json", script)


def write_table(name, pro=False):
    """The scene and bundle of one table: name is both the scene's and the bundle's."""
    bundle = ROOT / "bundles" / name
    sheet, prefix = ("procards", "pro_card") if pro else ("cards", "card")
    # Scene: camera, languages, loader.
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "LanguageSelectManager", "components": [{"type": "LanguageSelectManager", "fields": {
            "LanguageSheet": ["Languages/EN"] + [None] * 3 + ["Languages/DE", None, "Languages/ES"] + [None] * 8 +
                             ["Languages/PTBR"] + [None] * 6}}]},
        {"name": "VBJAssetMapper", "components": [{"type": "VBJAssetMapper", "fields": {
            "bundleName": name, "gamePrefabName": "Table", "cardsSpriteSheetName": sheet,
            "cardPrefabName": "AM_Card", "checkingForBJName": "CheckingForBJ"}}]},
    ]}
    write_json(ROOT / "scenes" / (name + ".json"), scene)
    build = json.loads((ROOT / "build-list.json").read_text())
    if name not in build:
        build.append(name)
        (ROOT / "build-list.json").write_text(json.dumps(build) + "\n")

    write_json(bundle / "templates" / "Table.json", table_template(pro), indent=None)
    write_json(bundle / "templates" / "AM_Card.json", flip_card_template(prefix + "_back"))
    write_json(bundle / "templates" / "CheckingForBJ.json", checking_template())
    card_sheet(bundle / "sprites" / (sheet + ".png"), prefix, pro)
    for sprite, colour in [("badge_normal", (30, 30, 30, 230)), ("badge_selected", (200, 160, 30, 255)),
                           ("badge_loss", (150, 20, 20, 255)), ("badge_win", (20, 140, 40, 255)),
                           ("popup_bust", (170, 20, 20, 255)), ("popup_blackjack", (20, 20, 20, 255)),
                           ("popup_lost", (90, 90, 90, 255)), ("sound_on", (40, 160, 40, 255)),
                           ("sound_off", (120, 120, 120, 255)), ("chip_default", (200, 200, 200, 255)),
                           ("toggle_red", (170, 30, 30, 255)), ("toggle_green", (30, 160, 60, 255))]:
        flat(bundle / "sprites" / (sprite + ".png"), 16, 16, colour, ring=(255, 255, 255, 255))
    clips = {"ButClick": [880], "placeYourBets": [523, 659, 784], "Bonus_win": [784, 988, 1175, 1568],
             "Bust": [220, 160], "Card": [1400], "chips": [1200, 1500], "chipselection": [1000],
             "split": [600, 900], "double": [500, 750], "insurance": [440, 550], "push": [440, 440],
             "blackjack": [659, 784, 1047], "youwin": [523, 784]}
    for total in range(4, 22):
        clips["%02d" % total] = [300 + 20 * total]
    for clip, notes in clips.items():
        tone(bundle / "audio" / (clip + ".wav"), notes)

    manifest_path = ROOT / "cdn" / "manifest.json"
    manifest = json.loads(manifest_path.read_text() or "{}")
    manifest["ktza/" + name] = {"fileName": name, "filePath": name, "fileSize": "0", "versionId": "1"}
    write_json(manifest_path, manifest)


def main():
    write_table(BUNDLE)
    write_table(PRO, pro=True)

    # Chip pictures by value, "_" for ".".
    colours = [(200, 200, 200, 255), (230, 60, 60, 255), (60, 90, 230, 255), (40, 170, 70, 255),
               (30, 30, 30, 255), (160, 60, 200, 255), (230, 150, 30, 255)]
    values = ["0_1", "0_2", "0_25", "0_5", "1", "2", "2_5", "3", "4", "5", "10", "20", "25", "50", "100", "250",
              "500", "1000", "2500"]
    for i, v in enumerate(values):
        chip_picture(ROOT / "resources" / CHIP_PATH / (v + ".png"), colours[i % len(colours)])
    chip_picture(ROOT / "resources" / CHIP_PATH / "ChipInsurance.png", (250, 210, 60, 255))

    chips = {"zudvelvetblackjackprosp": [50, 100, 500, 2500, 10000],
             "zudmhvelvetblackjack": [50, 100, 500, 2500, 10000],
             "zudmhvelvetblackjackes": [50, 100, 500, 2500, 100000],
             PRO: [50, 100, 500, 2500, 10000]}
    for game in GAMES + [PRO]:
        folder = ROOT / "resources" / game / "JSONs"
        write_json(folder / "GameInfo.json", load_message(game, chips[game]))
        write_json(ROOT / "taps" / (game + ".json"), tap_map(game))
        # The demo's round: each request it sends is answered by the next reply file, in name order.
        replies = folder / "Replies"
        if replies.exists():
            for f in replies.iterdir():
                f.unlink()
        steps = paths()["stand-lose"]
        for k, (request, answer) in enumerate(steps):
            write_json(replies / ("%d-%s.json" % (k + 1, "deal" if request == "deal" else "option" + request)), answer)
        if game == "zudvelvetblackjackprosp":
            # The server offers its stake levels first; the script sends each reply when its step comes.
            write_json(replies / "0-ChooseYourLimits.json", stake_levels())
            write_json(folder / "DemoScript.json", {"gameName": game, "steps": [
                {"wait": 1.0}, {"reply": "Replies/0-ChooseYourLimits"}, {"wait": 0.5}, {"tap": "stake:0"},
                {"wait": 0.5}, {"tap": "chip:1"}, {"tap": "seat:3:main"}, {"wait": 0.5}, {"tap": "bet:deal"},
                {"wait": 0.2}, {"reply": "Replies/1-deal"}, {"wait": 4.0}, {"tap": "play:stand"}, {"wait": 0.2},
                {"reply": "Replies/2-option4"}, {"wait": 10.0}]})
            continue
        write_json(folder / "DemoScript.json", {"gameName": game, "steps": [
            {"wait": 1.0}, {"tap": "chip:1"}, {"tap": "seat:3:main"}, {"wait": 0.5}, {"tap": "bet:deal"},
            {"wait": 4.0}, {"tap": "play:stand"}, {"wait": 10.0}]})

    fixtures = ROOT.parent / "tests" / "fixtures" / "blackjack" / "classic"
    write_path_fixtures(fixtures, paths())
    write_json(fixtures / "unload" / "01-unloadGame.json", msg("unloadGame"))
    write_json(fixtures / "unload" / "script.json", [{"on": "now", "replies": ["01-unloadGame.json"]}])

    # Seeds of the replies fuzzer: a mode byte (0 betting, 1 mid-deal, 2 mid-split, 3 an unfinished
    # round's start; + 8 on the pro table), then host messages one a line.
    corpus = ROOT.parent / "fuzz" / "corpus" / "blackjack_replies"
    corpus.mkdir(parents=True, exist_ok=True)
    seeds = {}
    for name, steps in paths().items():
        seeds[name] = [r for _, replies in steps for r in replies]
    hand = lambda cards, idx=0: hand_info(cards, 12, index=idx)
    seeds["bad-cards"] = [deal([(4, hand([-2, 52])), (4, hand([1000, 7]))], 52, 7), set_cards([45], 17),
                          set_cards(list(range(52)) * 200, 30)]
    seeds["bad-seats"] = [options(s, [3, 4, 5, 6, 8]) for s in (0, 6, -1, 99)] + \
                         [msg("CurrentSeatNumber", {"currentSeatNumber": s}) for s in (0, 6, -1, 99)] + \
                         [result(2, [(s, [(0, 3, 100, 200)])]) for s in (0, 6, -1, 99)] + \
                         [msg("MPBJInsuranceResponse", {"insuranceValid": True, "optionSetId": 11, "seatNumber": s})
                          for s in (0, 6, -1, 99)]
    seeds["bad-hands"] = [update(4, [hand([7, 46, 3], 2)]), update(4, [hand([], 0)]),
                          msg("currentHandData", {"currentHandData": []}),
                          msg("currentHandData", {"currentHandData": [{"handInfo": []}]}),
                          msg("NewGameResponse", "x"), msg("MPBJGameResult", [1]),
                          deal([(4, hand([7, 46]))], 45, 7),
                          result(2, [(4, [(0, 3, 100, 2147483647), (1, 1, 100, -2147483648)])])]
    for name, messages in seeds.items():
        # Mode bit 3 plays the input on the pro table.
        modes = range(8, 11) if name.startswith("pro-") else range(4 if name == "unfinished" else 3)
        for mode in modes:
            text = bytes([mode]) + "\n".join(json.dumps(m, separators=(",", ":")) for m in messages).encode()
            (corpus / ("%s-%d" % (name, mode))).write_bytes(text)



if __name__ == "__main__":
    main()
