#!/usr/bin/env python3
"""Writes the slider roulette's content: the scene, the bundle folder (templates, generated PNG art and
WAV sounds, language tables), the tap maps, and the manifest entry of the demo CDN.

Run from anywhere: python3 content/tools/make_sliderroulette.py
"""
import json, math, pathlib, random, struct

from mediafiles import png, write_wav
from uitree import node, rect, ref, text, write_json

CONTENT = pathlib.Path(__file__).resolve().parent.parent
BUNDLE = "zudslidereuroroulette"
ROOT = "SliderRoulette"
NS = "Casino.SliderGames.Roulette."
W, H = 1080, 1920

RED = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
RED12 = {1, 3, 5, 7, 9, 11}
NUMBERS_37 = [0, 26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27,
              6, 34, 17, 25, 2, 21, 4, 19, 15, 32]
NUMBERS_13 = [0, 4, 11, 6, 7, 2, 9, 8, 1, 10, 3, 12, 5]

# ---- Art ----------------------------------------------------------------------------------------

def disc(colour, rim=None, size=64):
    r = size / 2
    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r - 1: return (0, 0, 0, 0)
        if rim and d > r * 0.78: return rim + (255,)
        return colour + (255,)
    return size, size, px

def box(colour, border=(255, 255, 255), size=(64, 32), b=2):
    w, h = size
    def px(x, y):
        if x < b or y < b or x >= w - b or y >= h - b: return border + (255,)
        return colour + (255,)
    return w, h, px

def ring(pockets, numbers, size=256):
    r = size / 2
    def px(x, y):
        dx, dy = x + 0.5 - r, r - (y + 0.5)
        d = math.hypot(dx, dy)
        if d > r - 1: return (0, 0, 0, 0)
        if d < r * 0.45: return (120, 80, 40, 255)
        # pocket k sits at k * 360 / pockets degrees, counter-clockwise from the top
        a = (math.degrees(math.atan2(-dx, dy)) + 360 + 180 / pockets) % 360
        n = numbers[int(a / (360 / pockets)) % pockets]
        if d > r * 0.92: return (200, 170, 60, 255)
        if n == 0: return (20, 150, 40, 255)
        red = n in (RED if pockets == 37 else RED12)
        return (190, 20, 30, 255) if red else (20, 20, 20, 255)
    return size, size, px

def glow(size=64):
    r = size / 2
    def px(x, y):
        dx, dy = x + 0.5 - r, y + 0.5 - r
        d = math.hypot(dx, dy)
        if d > r - 1 or d < r * 0.7: return (0, 0, 0, 0)
        a = math.atan2(dy, dx)
        return (255, 220, 90, int(140 + 110 * math.sin(a * 6)))
    return size, size, px

CHIP_COLOURS = [((60, 60, 200), (230, 230, 255)), ((200, 40, 40), (255, 220, 220)), ((30, 140, 60), (220, 255, 220)),
                ((20, 20, 20), (200, 200, 200)), ((140, 40, 160), (240, 210, 255)), ((210, 150, 20), (255, 245, 200))]
SPRITES = {
    **{f"chip{i}": disc(c, rim) for i, (c, rim) in enumerate(CHIP_COLOURS)},
    "glow": glow(),
    "selection": disc((255, 255, 255), (255, 210, 60)),
    "ball": disc((245, 245, 245), size=24),
    "ring37": ring(37, NUMBERS_37),
    "ring13": ring(13, NUMBERS_13),
    "handle": disc((200, 170, 60), (120, 90, 30), size=48),
    "felt": box((15, 90, 45), (230, 200, 90)),
    "cellRed": box((170, 20, 30)),
    "cellBlack": box((25, 25, 25)),
    "cellGreen": box((20, 130, 40)),
    "highlight": box((255, 255, 255), (255, 255, 255), b=0),
    "button": box((40, 40, 60), (220, 200, 120), size=(96, 48)),
    "spinButton": disc((230, 180, 40), (255, 240, 180), size=96),
    "soundOn": disc((60, 160, 80), (230, 255, 230), size=48),
    "soundOff": disc((120, 120, 120), (230, 230, 230), size=48),
    "panel": box((10, 20, 40), (200, 170, 60), size=(96, 96)),
    "mark": box((255, 255, 255), (255, 204, 64), b=4),
}

# ---- Sound --------------------------------------------------------------------------------------

def wav(path, seconds, sample):
    rate = 22050
    n = int(rate * seconds)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        env = min(1.0, t / 0.005) * max(0.0, 1 - t / seconds)
        v = max(-1.0, min(1.0, sample(t) * env))
        frames += struct.pack("<h", int(v * 20000))
    write_wav(path, frames, rate)

rng = random.Random(23)
CLIPS = {
    "chipPlacement": (0.12, lambda t: math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 40) + rng.uniform(-0.3, 0.3) * math.exp(-t * 80)),
    "allButtonsSound": (0.08, lambda t: math.sin(2 * math.pi * 1200 * t)),
    "chipSelection": (0.1, lambda t: math.sin(2 * math.pi * 900 * t) * 0.7 + math.sin(2 * math.pi * 1350 * t) * 0.3),
    "BallSpinOnRoulette": (1.6, lambda t: rng.uniform(-0.4, 0.4) * (0.6 + 0.4 * math.sin(2 * math.pi * 9 * t))),
    "BallStopOnRoulette": (0.25, lambda t: math.sin(2 * math.pi * 600 * t) * math.exp(-t * 18) + rng.uniform(-0.2, 0.2) * math.exp(-t * 60)),
    "tapSound": (0.06, lambda t: math.sin(2 * math.pi * 700 * t)),
}

# ---- Texts --------------------------------------------------------------------------------------

TEXTS = {
    "EN": {
        "Content_min": "MIN", "content_max": "MAX",
        "minandmax_betlimit_content": "Your balance is too low for this chip. Add funds to keep playing.",
        "popup_button_deposit": "DEPOSIT", "sbj_popup_panel_ok_button": "OK",
        "you_have_reached_max_bet_text": "You have reached the maximum bet of", "for_text": "for",
        "resultpannel_1st2_1": "1st\n2 to 1", "resultpannel_2st2_1": "2nd\n2 to 1", "resultpannel_3st2_1": "3rd\n2 to 1",
        "left_bet_buttons_42": "1st 12", "left_bet_buttons_43": "2nd 12", "left_bet_buttons_44": "3rd 12",
        "left_bet_buttons_47": "ODD", "left_bet_buttons_48": "EVEN",
        "somethingWentWrong": "Something went wrong. Please reload the game.",
    },
    "ES": {
        "Content_min": "MÍN", "content_max": "MÁX",
        "minandmax_betlimit_content": "Tu saldo no alcanza para esta ficha. Añade fondos para seguir jugando.",
        "popup_button_deposit": "DEPOSITAR", "sbj_popup_panel_ok_button": "ACEPTAR",
        "you_have_reached_max_bet_text": "Has alcanzado la apuesta máxima de", "for_text": "para",
        "resultpannel_1st2_1": "1.ª\n2 a 1", "resultpannel_2st2_1": "2.ª\n2 a 1", "resultpannel_3st2_1": "3.ª\n2 a 1",
        "left_bet_buttons_42": "1.º 12", "left_bet_buttons_43": "2.º 12", "left_bet_buttons_44": "3.º 12",
        "left_bet_buttons_47": "IMPAR", "left_bet_buttons_48": "PAR",
        "somethingWentWrong": "Algo salió mal. Vuelve a cargar el juego.",
    },
}

# ---- Tree helpers -------------------------------------------------------------------------------

def image(sprite=None, colour=None, raycast=True):
    f = {"raycastTarget": raycast}
    if sprite: f["sprite"] = sprite
    if colour: f["color"] = list(colour)
    return {"type": "Image", "fields": f}

def click(target, component, method, arg=None):
    call = {"target": target, "component": component, "method": method}
    if arg is not None: call["arg"] = arg
    return {"type": "Button", "fields": {"onClick": [call]}}

def label(value, size=30):
    return node("Label", rect(stretch=True), [text(value, size)])

GAME = f"{ROOT}/Game"
CANVAS = f"{ROOT}/Canvas"

def ui_button(name, pos, size, caption, method, sprite="button", anchor=(0.5, 0.5), target=GAME,
              component=NS + "GameUI", active=True, arg=None):
    return node(name, rect(anchor, pos, size), [image(sprite), click(target, component, method, arg)],
                [label(caption)] if caption else None, active)

# ---- The full table -----------------------------------------------------------------------------

def cell(name, centre, size, bet_id, numbers, hit_inset=(0, 0), bg=None, button_number=-1, mark=False, caption=None,
         caption_size=22):
    """A bet cell: its hit rect (the cell's own) inside its drawn background; an outside bet's caption names it."""
    cx, cy = centre
    children = []
    if mark:
        children.append(node("WinImage_0", rect(size=size), [image("mark", raycast=False)], active=False))
    if bg:
        children.append(node("Bg", rect(size=size), [image(bg, raycast=False)]))
    view = {"betId": bet_id, "selectedNumbers": numbers, "buttonNumber": button_number}
    if button_number >= 0:
        children.append(node("Highlight", rect(size=size), [image("highlight", (1, 1, 1, 0), raycast=False)]))
        view["highlightImage"] = None  # set below, once the path is known
    if bg and name.isdigit() and bet_id == 0:
        children.append(node("Number", rect(size=size), [text(name, 30)]))
    if caption:
        children.append(node("Caption", rect(size=size), [text(caption, caption_size)]))
    w, h = size[0] - 2 * hit_inset[0], size[1] - 2 * hit_inset[1]
    return node(name, rect((0, 1), (cx, -cy), (w, h)),
                [image(None, (1, 1, 1, 0.01)), {"type": "Button", "fields": {}},
                 {"type": NS + "RouletteNumbersView", "fields": view}], children)

# Red and black speak for themselves.
OUTSIDE_CAPTIONS = {45: "1-18", 46: "19-36", 47: "ODD", 48: "EVEN"}

def bg_of(n):
    return "cellGreen" if n == 0 else "cellRed" if n in RED else "cellBlack"

def full_table(path):
    cells = []
    X0, Y0, CW, RH = 180, 70, 150, 72
    cells.append(cell("0", (X0 + 225, 35), (450, 70), 0, [0], (5, 13), "cellGreen", 0))
    for n in range(1, 37):
        r, c = (n - 1) // 3, (n - 1) % 3
        cells.append(cell(str(n), (X0 + c * CW + 75, Y0 + r * RH + 36), (CW, RH), 0, [n], (16, 13), bg_of(n), n))
    dozens = {42: range(1, 13), 43: range(13, 25), 44: range(25, 37)}
    for i, (k, nums) in enumerate(dozens.items()):
        cells.append(cell(str(k), (135, Y0 + i * 288 + 144), (90, 288), 6, list(nums), (4, 4), "felt",
                          caption=("1st 12", "2nd 12", "3rd 12")[i]))
    outside = [(45, 9, range(1, 19)), (47, 8, [n for n in range(1, 37) if n % 2]), (49, 7, sorted(RED)),
               (50, 7, [n for n in range(1, 37) if n not in RED]), (48, 8, [n for n in range(1, 37) if n % 2 == 0]),
               (46, 9, range(19, 37))]
    for i, (k, bet, nums) in enumerate(outside):
        bg = "cellRed" if k == 49 else "cellBlack" if k == 50 else "felt"
        cells.append(cell(str(k), (45, Y0 + i * 144 + 72), (90, 144), bet, list(nums), (4, 4), bg,
                          caption=OUTSIDE_CAPTIONS.get(k)))
    for c in range(3):
        cells.append(cell(str(39 + c), (X0 + c * CW + 75, Y0 + 12 * RH + 35), (CW, 70), 5,
                          list(range(c + 1, 37, 3)), (8, 6), "felt", caption="2 to 1", caption_size=26))
    # splits and corners last, so that they draw above the numbers they join
    for c in range(3):
        cells.append(cell(str(10000 + c + 1), (X0 + c * CW + 75, Y0), (60, 24), 1, [0, c + 1]))
    for n in range(1, 37):
        r, c = (n - 1) // 3, (n - 1) % 3
        if c < 2:
            cells.append(cell(str(10000 + 100 * n + n + 1), (X0 + (c + 1) * CW, Y0 + r * RH + 36), (30, 40), 1, [n, n + 1]))
        if r < 11:
            cells.append(cell(str(10000 + 100 * n + n + 3), (X0 + c * CW + 75, Y0 + (r + 1) * RH), (60, 24), 1, [n, n + 3]))
        if c < 2 and r < 11:
            cells.append(cell(str(30000 + n), (X0 + (c + 1) * CW, Y0 + (r + 1) * RH), (24, 24), 3, [n, n + 1, n + 3, n + 4]))
    fix_highlights(cells, path)
    return cells

def fix_highlights(cells, path):
    for c in cells:
        view = c["components"][2]["fields"]
        if "highlightImage" in view:
            view["highlightImage"] = ref(f"{path}/{c['name']}/Highlight", "Image")

def mini_table(path):
    cells = [cell("0", (300, 40), (600, 80), 0, [0], (8, 8), "cellGreen", 0, mark=True)]
    for n in range(1, 13):
        r, c = (n - 1) // 3, (n - 1) % 3
        bg = "cellRed" if n in RED12 else "cellBlack"
        cells.append(cell(str(n), (c * 200 + 100, 80 + r * 80 + 40), (200, 80), 0, [n], (8, 8), bg, n, mark=True))
    outside = [(45, 9, list(range(1, 7))), (46, 9, list(range(7, 13))), (47, 8, [1, 3, 5, 7, 9, 11]),
               (48, 8, [2, 4, 6, 8, 10, 12]), (49, 7, sorted(RED12)), (50, 7, [2, 4, 6, 8, 10, 12])]
    for i, (k, bet, nums) in enumerate(outside):
        bg = "cellRed" if k == 49 else "cellBlack" if k == 50 else "felt"
        cells.append(cell(str(k), (i * 100 + 50, 440), (100, 80), bet, nums, (4, 4), bg,
                          caption={45: "1-6", 46: "7-12"}.get(k, OUTSIDE_CAPTIONS.get(k)), caption_size=26))
    fix_highlights(cells, path)
    return cells

# ---- Wheels and panels --------------------------------------------------------------------------

def wheel(name, path, art, pockets, r, size, active=True):
    return node(name, r, [{"type": NS + "RouletteWheel", "fields": {
        "numbersTransform": f"{path}/Numbers", "numbersShadowTransform": f"{path}/NumbersShadow",
        "handleTransform": f"{path}/Handle", "handleShadowTransform": f"{path}/HandleShadow",
        "ballPivotTransform": f"{path}/BallPivot", "ballRectTransform": f"{path}/BallPivot/Ball",
        "noOfNumbers": pockets}}], [
        node("NumbersShadow", rect(pos=(6, -6), size=(size, size)), [image(art, (0, 0, 0, 0.35), raycast=False)]),
        node("Numbers", rect(size=(size, size)), [image(art, raycast=False)]),
        node("HandleShadow", rect(pos=(3, -3), size=(64, 64)), [image("handle", (0, 0, 0, 0.35), raycast=False)]),
        node("Handle", rect(size=(64, 64)), [image("handle", raycast=False)]),
        node("BallPivot", rect(size=(10, 10)), None, [
            node("Ball", rect(pos=(0, 225), size=(24, 24)), [image("ball", raycast=False)])]),
    ], active)

def features_panel():
    p = f"{CANVAS}/HudsParent/FeaturesPanel"
    panel = f"{CANVAS}/WheelPanelView"
    comp = NS + "SliderWheelPanelView"
    return node("FeaturesPanel", rect(size=(400, 400)), None, [
        node("WinDisplay", rect(pos=(0, 120), size=(320, 70)), [image("panel", raycast=False)],
             [node("WinText", rect(stretch=True), [text("", 34, colour=(1, 0.85, 0.3, 1))])], active=False),
        node("ButtonsPanel", rect(size=(400, 300), scale=0), None, active=False, children=[
            ui_button("NewGame", (0, 10), (200, 70), "NEW GAME", "OnNewGameButtonAction", target=panel, component=comp),
            ui_button("DoubleSpin", (-65, -88), (120, 70), "x2 SPIN", "OnDoubleSpinButtonAction", target=panel, component=comp),
            ui_button("RebetSpin", (65, -88), (120, 70), "REBET", "OnRebetAndSpinButtonAction", target=panel, component=comp),
        ]),
    ]), p

def result_panel(path):
    def column(name, x, grid=False):
        layout = ({"type": "GridLayoutGroup", "fields": {"cellSize": [70, 56], "spacing": [6, 6]}} if grid else
                  {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                               "childControlHeight": False}})
        return node(name, rect(pos=(x, -40), size=(300 if grid else 260, 420)), [layout])
    return node("SpinResultPanel", rect(pos=(0, 640), size=(1000, 560), scale=0), [
        image("panel", raycast=False), {"type": NS + "SpinResultPanelView", "fields": {
            "evenOrOddText": ref(f"{path}/EvenOrOdd", "Text"), "dozenText": ref(f"{path}/Dozen", "Text"),
            "eighteenResultText": ref(f"{path}/Eighteen", "Text"), "blackOrRedImage": ref(f"{path}/Colour", "Image"),
            "redColor": [0.75, 0.08, 0.12, 1], "individualObject": {"asset": "IndividualEntry"},
            "combinationObject": {"asset": "CombinationEntry"}, "leftScrollContent": f"{path}/Left",
            "middleScrollContent": f"{path}/Middle", "rightScrollContent": f"{path}/Right",
            "ballObj": f"{path}/SmallWheel/Ball", "ballTransform": f"{path}/SmallWheel/Ball",
            "wheelTransform": f"{path}/SmallWheel/Ring"}}], [
        node("EvenOrOdd", rect(pos=(-300, 230), size=(200, 50)), [text("", 30)]),
        node("Dozen", rect(pos=(0, 230), size=(200, 50)), [text("", 30)]),
        node("Eighteen", rect(pos=(300, 230), size=(200, 50)), [text("", 30)]),
        node("Colour", rect(pos=(-440, 230), size=(60, 50)), [image("highlight", raycast=False)]),
        column("Left", -340), column("Middle", 0, grid=True), column("Right", 340),
        node("SmallWheel", rect(pos=(430, 230), size=(100, 100)), None, [
            node("Ring", rect(size=(100, 100)), [image("ring37", raycast=False)]),
            node("Ball", rect(size=(100, 100)), None, [
                node("Dot", rect(pos=(0, 40), size=(12, 12)), [image("ball", raycast=False)])], active=False)]),
    ])

def entry_template(name):
    return {"name": name, "rect": rect(size=(250 if name == "CombinationEntry" else 70, 56)), "components": [
        {"type": NS + "SelectedNumberCell", "fields": {"backGround": ref(f"{name}/Bg", "Image"),
                                                        "numberText": ref(f"{name}/Text", "Text"),
                                                        "glowObject": f"{name}/Glow"}}], "children": [
        node("Glow", rect(stretch=True), [image("mark", (1, 0.8, 0.25, 1), raycast=False)], active=False),
        node("Bg", rect(stretch=True), [image("highlight", (0.1, 0.3, 0.15, 1), raycast=False)]),
        node("Text", rect(stretch=True), [text("", 26)]),
    ]}

# ---- The template -------------------------------------------------------------------------------

def chip_bar(path):
    chips = []
    for i in range(6):
        p = f"{path}/Chip{i}"
        # where GameUI.LayoutChipBar stacks them: the first place, then 128 apart
        chips.append(node(f"Chip{i}", rect(pos=(0, 345 - 128 * i), size=(124, 124)), [
            image(f"chip{i}"), click(p, NS + "SliderRouletteChipView", "OnBetChipButtonAction"),
            {"type": NS + "SliderRouletteChipView", "fields": {
                "selectionObject": f"{p}/Selection", "chipImage": ref(p, "Image"),
                "chipAmountText": ref(f"{p}/Amount", "Text")}}], [
            node("Glow", rect(size=(150, 150)), [image("glow", raycast=False)], active=False),
            node("Selection", rect(size=(140, 140)), [image("selection", (1, 1, 1, 0.6), raycast=False)], active=False),
            node("Amount", rect(stretch=True), [text("", 34)]),
        ]))
    return node("ChipBar", rect((0.88, 1), (0, -375), (150, 828)), None, chips)

def build_template():
    T36 = f"{CANVAS}/GameplayUI/Table36"
    W36 = f"{CANVAS}/GameplayUI/Wheel36"
    T12 = f"{CANVAS}/Mini/Table12"
    W12 = f"{CANVAS}/Mini/Wheel12"
    TOP = f"{CANVAS}/TopHud"
    BOT = f"{CANVAS}/BottomHud"
    ALERT = f"{CANVAS}/BetLimitPanel"
    table36 = node("Table36", rect((0, 1), (60, -160), (630, 1004), pivot=(0, 1)),
                   [{"type": NS + "RouletteNumbersButtonHandler"}],
                   full_table(T36) + [node("Blocker", rect(stretch=True), [image(None, (0, 0, 0, 0.01))])])
    table12 = node("Table12", rect((0.5, 0), (0, 220), (600, 480), pivot=(0.5, 0), scale=0.93),
                   [{"type": NS + "RouletteNumbersButtonHandler"}],
                   [node("Cells", rect((0, 1), (0, 0), (600, 480), pivot=(0, 1)), None, mini_table(f"{T12}/Cells")),
                    node("Blocker", rect(stretch=True), [image(None, (0, 0, 0, 0.01))])])
    feature, feature_path = features_panel()
    full_wheel = wheel("Wheel36", W36, "ring37", 37, rect((0.5, 0), (0, 430), (520, 520)), 520)
    full_wheel["children"].append(result_panel(f"{W36}/SpinResultPanel"))
    mini_wheel = wheel("Wheel12", W12, "ring13", 13, rect((0.5, 0), (0, 1000), (440, 440)), 440, active=False)
    slots = [node(f"Slot{i}", rect(size=(76, 50)), [text("", 30)]) for i in range(13)]
    top = node("TopHud", rect((0.5, 1), (0, 0), (1080, 150), pivot=(0.5, 1)), [image("panel", (1, 1, 1, 0.9))], [
        node("Logo36", rect((0, 1), (20, -20), (200, 60), pivot=(0, 1)), [text("EURO SLIDER", 30)]),
        node("Logo12", rect((0, 1), (20, -20), (200, 60), pivot=(0, 1)), [text("MINI SLIDER", 30)], active=False),
        node("Balance", rect((0.5, 1), (-60, -30), (300, 44)), [text("", 34)]),
        node("Bet", rect((0.5, 1), (-60, -76), (300, 40), ), [text("", 28)]),
        node("CurrencyCode", rect((0.5, 1), (130, -30), (90, 40)), [text("", 26)]),
        node("UserId", rect((0, 1), (20, -90), (240, 36), pivot=(0, 1)), [text("", 22, "MiddleLeft")]),
        node("Clock", rect((1, 1), (-20, -120), (120, 30), pivot=(1, 1)), [text("", 22, "MiddleRight")]),
        node("Info", rect((0.5, 1), (0, -128), (500, 30)), [text("", 20)]),
        node("Min36", rect((1, 1), (-20, -20), (220, 30), pivot=(1, 1)), [text("", 22, "MiddleRight")]),
        node("Max36", rect((1, 1), (-20, -52), (220, 30), pivot=(1, 1)), [text("", 22, "MiddleRight")]),
        node("Min12", rect((1, 1), (-20, -20), (220, 30), pivot=(1, 1)), [text("", 22, "MiddleRight")]),
        node("Max12", rect((1, 1), (-20, -52), (220, 30), pivot=(1, 1)), [text("", 22, "MiddleRight")]),
        ui_button("Sound", (700, -110), (60, 60), None, "OnSoundButtonClicked", "soundOn", anchor=(0, 1)),
        ui_button("Help", (780, -110), (60, 60), "?", "OnHelpButtonClicked", anchor=(0, 1)),
        ui_button("Home", (860, -110), (60, 60), "H", "HomeButtonAction", anchor=(0, 1)),
        node("History", rect((0.5, 0), (0, -34), (1000, 50)),
             [{"type": "HorizontalLayoutGroup", "fields": {"childControlWidth": False, "childControlHeight": False}},
              {"type": NS + "ResultNumberView", "fields": {
                  "resultNumberTextList": [ref(f"{TOP}/History/Slot{i}", "Text") for i in range(13)]}}], slots),
        node("Blocker", rect(stretch=True), [image(None, (0, 0, 0, 0.01))]),
    ])
    # As wide as the canvas, so that the chip bar at its right stays on narrow screens.
    bottom_rect = {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "anchoredPosition": [0, 165],
                   "sizeDelta": [0, 165]}
    bottom = node("BottomHud", bottom_rect, [image("panel", (1, 1, 1, 0.9))], [
        ui_button("Spin", (60, 0), (200, 120), "SPIN", "OnSpinButtonAction", "spinButton"),
        ui_button("Undo", (-200, 0), (140, 100), "UNDO", "OnUndoButtonAction", active=False),
        ui_button("ClearAll", (-380, 0), (140, 100), "CLEAR", "OnClearAllButtonAction", active=False),
        chip_bar(f"{BOT}/ChipBar"),
        # over the first place of the closed bar, shown while a chip is chosen and the bar is closed
        node("SelectedChip", rect((0.88, 1), (0, -375 + 345), (124, 124)),
             [image(None, (1, 1, 1, 0.01)), click(GAME, NS + "GameUI", "OnSelectedChipAction")], active=False),
    ])
    def rules(name, caption, active=False):
        return node(name, rect(stretch=True), [image("panel")], [
            node("Text", rect(size=(900, 1200)), [text(caption, 30, "UpperLeft")]),
            ui_button("Close", (0, -800), (240, 90), "CLOSE", "OnHelpCloseButtonClicked")], active)
    alert = node("BetLimitPanel", rect(stretch=True), [image(None, (0, 0, 0, 0.6))], [
        node("Box", rect(size=(800, 520)), [image("panel")], [
            node("FundsOutTitle", rect(pos=(0, 200), size=(700, 60)), [text("OUT OF FUNDS", 40)], active=False),
            node("Description", rect(pos=(0, 40), size=(720, 220)), [text("", 32)]),
            node("Ok", rect(pos=(-130, -170), size=(220, 90)), [image("button"), {"type": "Button", "fields": {}}],
                 [node("Label", rect(stretch=True), [text("OK", 30)])]),
            node("Cancel", rect(pos=(130, -170), size=(220, 90)), [image("button"), {"type": "Button", "fields": {}}],
                 [label("CANCEL")]),
        ])], active=False)
    canvas = node("Canvas", None, [
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [W, H],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "Casino.Utilities.DeviceResolution"}], [
        node("WheelPanelView", rect(size=(0, 0)), [{"type": NS + "SliderWheelPanelView", "fields": {
            "spinResultPanel": f"{W36}/SpinResultPanel", "featuresPanelObject": feature_path,
            "buttonaPanelTrans": f"{feature_path}/ButtonsPanel", "doubleSpinTrans": f"{feature_path}/ButtonsPanel/DoubleSpin",
            "rebetSpinTrans": f"{feature_path}/ButtonsPanel/RebetSpin", "winAmountDisplayObject": f"{feature_path}/WinDisplay"}}]),
        node("GameplayUI", rect(stretch=True), None, [table36, full_wheel]),
        node("Mini", rect(stretch=True), None, [table12, mini_wheel]),
        top,
        node("HudsParent", rect(stretch=True), None, [feature]),
        bottom,
        rules("Rules36", "EUROPEAN ROULETTE\n\nOne zero, 37 pockets. Straight pays 35 to 1, split 17 to 1,\n"
                         "corner 8 to 1, column and dozen 2 to 1, red/black, odd/even and 1-18/19-36 1 to 1."),
        rules("Rules12", "MINI ROULETTE\n\n13 pockets, 0 to 12. Tap a chip, then the table; spin to play."),
        alert,
    ])
    game = node("Game", None, [
        {"type": NS + "GameUI", "fields": {
            "tableController": ref(GAME, NS + "RouletteTableController"),
            "rouletteWheel36": ref(W36, NS + "RouletteWheel"), "rouletteWheel12": ref(W12, NS + "RouletteWheel"),
            "wheelPanelView": ref(f"{CANVAS}/WheelPanelView", NS + "SliderWheelPanelView"),
            "spinResultPanelView": ref(f"{W36}/SpinResultPanel", NS + "SpinResultPanelView"),
            "betChipsList": [ref(f"{BOT}/ChipBar/Chip{i}", NS + "SliderRouletteChipView") for i in range(6)],
            "chipSprites": [{"asset": f"chip{i}"} for i in range(6)],
            "headerBalanceText": ref(f"{TOP}/Balance", "Text"), "headerBetText": ref(f"{TOP}/Bet", "Text"),
            "currencyCodeText": ref(f"{TOP}/CurrencyCode", "Text"), "userIDText": ref(f"{TOP}/UserId", "Text"),
            "localTimeText": ref(f"{TOP}/Clock", "Text"), "infoText": ref(f"{TOP}/Info", "Text"),
            "minBetLimit36Text": ref(f"{TOP}/Min36", "Text"), "maxBetLimit36Text": ref(f"{TOP}/Max36", "Text"),
            "minBetLimit12Text": ref(f"{TOP}/Min12", "Text"), "maxBetLimit12Text": ref(f"{TOP}/Max12", "Text"),
            "betLimitPanel": ALERT, "fundsOutTitleObject": f"{ALERT}/Box/FundsOutTitle",
            "betLimitDescriptionText": ref(f"{ALERT}/Box/Description", "Text"),
            "okayButtonText": ref(f"{ALERT}/Box/Ok/Label", "Text"),
            "betLimitAlertOkayButton": ref(f"{ALERT}/Box/Ok", "Button"),
            "depositeAlertOkayButton": ref(f"{ALERT}/Box/Ok", "Button"),
            "cancelButton": ref(f"{ALERT}/Box/Cancel", "Button"),
            "betPanelTransform": f"{BOT}/ChipBar", "gameplayUITransform": f"{CANVAS}/GameplayUI",
            "table12Transform": T12, "wheel12Transform": W12, "bottomHUDTransform": BOT,
            "hudsParentObjTransform": f"{CANVAS}/HudsParent",
            "logo36Object": f"{TOP}/Logo36", "logo12Object": f"{TOP}/Logo12",
            "roulette36Table": T36, "roulette12Table": T12, "rouletteWheel36Object": W36, "rouletteWheel12Object": W12,
            "euroRouletteGameRules": f"{CANVAS}/Rules36", "miniRouletteGameRules": f"{CANVAS}/Rules12",
            "table36TouchBlocker": f"{T36}/Blocker", "table12TouchBlocker": f"{T12}/Blocker",
            "topHudBlockerObject": f"{TOP}/Blocker", "bottomHUDObject": BOT,
            "undoObject": f"{BOT}/Undo", "clearObject": f"{BOT}/ClearAll", "selectedChipButton": f"{BOT}/SelectedChip",
            "spinButton": ref(f"{BOT}/Spin", "Button"), "soundImage": ref(f"{TOP}/Sound", "Image"),
            "soundOnSprite": {"asset": "soundOn"}, "soundOffSprite": {"asset": "soundOff"},
            "winAmountDisplayText": ref(f"{feature_path}/WinDisplay/WinText", "Text"), "mainCanvas": CANVAS,
            "errorMessageObject": {"asset": "ErrorMessage"}}},
        {"type": NS + "RouletteTableController", "fields": {
            "currencySprites": [{"asset": f"chip{i}"} for i in range(6)],
            "combinationNumberView": [ref(f"{T36}/{n}", NS + "RouletteNumbersView") for n in range(39, 51)]}},
    ])
    langs = [None] * 22
    langs[0], langs[6] = {"asset": "EN"}, {"asset": "ES"}
    return {"name": ROOT, "children": [
        {"name": "Languages", "components": [{"type": "LanguageSelectManager", "fields": {"LanguageSheet": langs}}]},
        {"name": "Globals", "components": [{"type": NS + "Globals"}]},
        game,
        canvas,
        {"name": "Information", "components": [{"type": NS + "Information",
                                                "fields": {"JsonFilePath": f"{BUNDLE}/JSONs/"}}]},
    ]}

# ---- Tap maps -----------------------------------------------------------------------------------

def tap_map(template, mini):
    R = ROOT + "(Clone)"   # the template's instance
    C = f"{R}/Canvas"
    T = f"{C}/Mini/Table12/Cells" if mini else f"{C}/GameplayUI/Table36"
    table = template["children"][3]["children"][2 if mini else 1]["children"][0]
    cells = table["children"][0]["children"] if mini else table["children"]
    controls, before = {}, {}
    betting = ["reply:BetLimitResponse"]
    for c in cells:
        if c["name"] != "Blocker":
            controls["cell:" + c["name"]] = f"{T}/{c['name']}"
            before["cell:" + c["name"]] = betting
    BOT = f"{C}/BottomHud"
    ALERT = f"{C}/BetLimitPanel/Box"
    feature = f"{C}/Mini/Wheel12/FeaturesPanel" if mini else f"{C}/GameplayUI/Wheel36/FeaturesPanel"
    straight = "cell:7" if mini else "cell:17"
    result = betting + [straight, straight, "spin", "reply:01_Spin", "wait:15"]
    groups = {
        # the chosen chip, first in the closed bar; with the bar open each chip is in its own place
        "chipBar": (f"{BOT}/SelectedChip", betting),
        **{f"chip:{i}": (f"{BOT}/ChipBar/Chip{i}", betting + ["chipBar"]) for i in range(6)},
        "spin": (f"{BOT}/Spin", betting), "undo": (f"{BOT}/Undo", betting + [straight]),
        "clearAll": (f"{BOT}/ClearAll", betting + [straight]),
        "sound": (f"{C}/TopHud/Sound", betting), "help": (f"{C}/TopHud/Help", betting),
        "home": (f"{C}/TopHud/Home", betting),
        "newGame": (f"{feature}/ButtonsPanel/NewGame", result),
        "doubleSpin": (f"{feature}/ButtonsPanel/DoubleSpin", result),
        "rebetSpin": (f"{feature}/ButtonsPanel/RebetSpin", result),
        # OK (Deposit here) and Cancel of the out-of-funds alert
        "alert:ok": (f"{ALERT}/Ok", betting + ["reply:LowBalance", straight]),
        "alert:cancel": (f"{ALERT}/Cancel", betting + ["reply:LowBalance", straight]),
    }
    for name, (path, first) in groups.items():
        controls[name] = path
        before[name] = first
    # button i of a server dialog showing n buttons (one object for every n: the scenario tests open them)
    dialogs = []
    for n in (1, 2, 3):
        for i in range(n):
            controls[f"dialog:{n}:{i}"] = f"{C}/ErrorMessage(Clone)/Panel/Buttons/Button{i}"
            dialogs.append(f"dialog:{n}:{i}")
    return {"screen": {"width": W, "height": H, "device": "portrait"}, "controls": controls, "before": before,
            "dialogs": dialogs}

# ---- Stored messages ----------------------------------------------------------------------------

def load_message(game):
    return {"type": "loadGame", "args": {
        "gameName": game, "brandID": "KTZA", "state_name": "nj", "accountBalance": 100000,
        "positionalParamters": [10, 50, 100, 500, 1000, 5000], "defaultBetIndex": 0,
        "minBetAmount": 100, "maxBetAmount": 100000, "defaultErrorResponseTime": 10,
        "extendedAttributes": {"MAX_BUY_IN_AMOUNT": "100000"},
        "gameCurrencyDetails": {"code": "USD", "defaultFractionDigits": 2, "name": "US Dollar", "symbol": "$"}}}

def limits_message(mini):
    types = [(0, 1000), (1, 2000), (3, 4000), (5, 20000), (6, 20000), (7, 50000), (8, 50000), (9, 50000)]
    return {"type": "message", "args": {"messageType": "BetLimitResponse", "data": {"betLimits": [
        {"betId": b, "minBet": 10, "maxBet": m} for b, m in types]}}}

def spin_message(result, win, balance):
    return {"type": "message", "args": {"messageType": "RouletteNewGameResponse", "data": {
        "gameSequenceId": 1, "actionId": 1, "bet": 500, "bonusBet": 0, "spinResult": result,
        "tableBalance": balance, "totalWin": win}}}

ERROR = {"type": "message", "args": {"messageType": "error", "data": {
    "errorTitle": "Error", "message": "somethingWentWrong", "actions": {"OK": 2}, "amountObj": []}}}

def error_message(buttons):
    names = ["OK", "RELOAD", "CLOSE"][:buttons]
    ids = {"OK": 2, "RELOAD": 3, "CLOSE": 1}
    return {"type": "message", "args": {"messageType": "error", "data": {
        "errorTitle": "Error", "message": "somethingWentWrong", "actions": {n: ids[n] for n in names}, "amountObj": []}}}

def write_stored(game, mini):
    d = CONTENT / "resources" / game / "JSONs"
    number = 7 if mini else 17
    write_json(d / "GameInfo.json", load_message(game))
    write_json(d / "BetLimitInfo.json", limits_message(mini))
    write_json(d / "SpinInfo.json", spin_message(number, 18000, 117500))
    write_json(d / "ErrorInfo.json", ERROR)
    # the replies the host would relay, for tests and the demo
    write_json(d / "Replies" / "BetLimitResponse.json", limits_message(mini))
    # the answers to spin requests sort first, in the order the demo's spins take them
    write_json(d / "Replies" / "01_Spin.json", spin_message(number, 3600, 103500))
    write_json(d / "Replies" / "02_Spin.json", spin_message(3, 0, 103400) if mini else spin_message(3, 300, 103700))
    write_json(d / "Replies" / "LowBalance.json", {"type": "UpdatePlexaBalance", "args": {"balance": 10}})
    for n in (1, 2, 3):
        write_json(d / "Replies" / f"Error{n}.json", error_message(n))
    # a round: the limits, two 0.50 chips on a number, spin and its reply, the stop, New game
    straight = "cell:7" if mini else "cell:17"
    write_json(d / "DemoScript.json", {"steps": [
        {"reply": "Replies/BetLimitResponse"}, {"wait": 1.0}, {"tap": straight}, {"wait": 0.5}, {"tap": straight},
        {"wait": 0.5}, {"tap": "spin"}, {"wait": 0.5}, {"reply": "Replies/01_Spin"}, {"wait": 13.0},
        {"tap": "newGame"}, {"wait": 1.5}]})

# ---- Writing ------------------------------------------------------------------------------------

def main():
    b = CONTENT / "bundles" / BUNDLE
    for sub in ("templates", "sprites", "audio", "text"):
        (b / sub).mkdir(parents=True, exist_ok=True)
    template = build_template()
    write_json(b / "templates" / f"{ROOT}.json", template)
    write_json(b / "templates" / "IndividualEntry.json", entry_template("IndividualEntry"))
    write_json(b / "templates" / "CombinationEntry.json", entry_template("CombinationEntry"))
    for name, (w, h, px) in SPRITES.items():
        png(b / "sprites" / f"{name}.png", w, h, px)
    for name, (seconds, fn) in CLIPS.items():
        wav(b / "audio" / f"{name}.wav", seconds, fn)
    for lang, table in TEXTS.items():
        write_json(b / "text" / f"{lang}.json", table)
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "AssetMapper", "components": [{"type": NS + "RouletteAssetMapper",
                                                "fields": {"prefabName": ROOT, "bundleName": BUNDLE}}]},
    ]}
    write_json(CONTENT / "scenes" / f"{BUNDLE}.json", scene)
    write_stored("zudslidereuroroulette", False)
    write_stored("zudminislidereuroroulette", True)
    write_json(CONTENT / "taps" / "zudslidereuroroulette.json", tap_map(template, False))
    write_json(CONTENT / "taps" / "zudminislidereuroroulette.json", tap_map(template, True))
    build = json.loads((CONTENT / "build-list.json").read_text())
    if BUNDLE not in build:
        build.append(BUNDLE)
        (CONTENT / "build-list.json").write_text(json.dumps(build) + "\n")
    manifest_path = CONTENT / "cdn" / "manifest.json"
    manifest = json.loads(manifest_path.read_text())
    manifest[f"ktza/{BUNDLE}"] = {"fileName": BUNDLE, "filePath": BUNDLE, "fileSize": "0", "versionId": "1"}
    write_json(manifest_path, manifest)

if __name__ == "__main__":
    main()
