#!/usr/bin/env python3
"""Writes classic roulette's content: the two scenes, the two bundle folders (templates, generated
PNG sprites, generated WAV clips, language tables), the tap maps of the four game ids, the stored
load messages, replies and demo scripts.

    python3 content/tools/make_roulette_content.py      (from the repository root)

Everything is derived from the spot and wheel tables below; run it again after changing them and
commit its output with it.
"""
import json
import math
import os
import struct

from mediafiles import png, write_wav

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

EURO_WHEEL = [0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1, 20, 14,
              31, 9, 22, 18, 29, 7, 28, 12, 35, 3, 26]
AMERICAN_WHEEL = [0, 28, 9, 26, 30, 11, 7, 20, 32, 17, 5, 22, 34, 15, 3, 24, 36, 13, 1, 555, 27, 10, 25, 29, 12, 8,
                  19, 31, 18, 6, 21, 33, 16, 4, 23, 35, 14, 2]
RED = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}
BET_TYPES = [("STRAIGHT", "straight_text"), ("SPLIT", "split_text"), ("STREET", "street_text"),
             ("CORNER", "corner_text"), ("SIX LINES", "six_lines_text"), ("COLUMN", "column_text"),
             ("DOZEN", "dozen_text"), ("RED/BLACK", "red_black_text"), ("ODD/EVEN", "odd_even_text"),
             ("HI/LO", "hi_lo_text"), ("BASKET", "basket_text"), ("ZERO", "zero_text")]
# Limits used until a bet-limit reply arrives (minor units).
DEFAULT_LIMITS = [(10, 10000), (10, 20000), (10, 30000), (10, 40000), (10, 60000), (10, 100000), (10, 100000),
                  (10, 200000), (10, 200000), (10, 200000), (10, 50000), (10, 10000)]
CHIP_COLOURS = [(200, 40, 40), (40, 90, 200), (40, 160, 60), (30, 30, 30), (150, 60, 170), (230, 140, 20),
                (20, 160, 160), (220, 200, 40)]

CELL = 100           # a number cell of the table grid
GRID_X0 = -550       # x of the cells 1..3
SCREEN = (1920, 1080)


# ---- Spots -----------------------------------------------------------------------------------------

def cell_pos(n):
    col, row = (n - 1) // 3, (n - 1) % 3          # row 0 bottom (1), 2 top (3)
    return (GRID_X0 + CELL * col, -CELL + CELL * row)


def spots(american):
    """(id, bet type, numbers, position, size) of every spot on the table."""
    zz = 37 if american else None
    out = []
    if american:
        out.append(("0", 0, [0], (-650, -75), (100, 150)))
        out.append(("00", 0, [555], (-650, 75), (100, 150)))
    else:
        out.append(("0", 0, [0], (-650, 0), (100, 300)))
    for n in range(1, 37):
        out.append((str(n), 0, [n], cell_pos(n), (CELL, CELL)))
    for a in range(1, 37):
        x, y = cell_pos(a)
        if a % 3 != 0:                                # a | a+1 in the same column
            out.append((str(10000 + 100 * a + a + 1), 1, [a, a + 1], (x, y + CELL / 2), (60, 30)))
        if a <= 33:                                   # a | a+3 in the same row
            out.append((str(10000 + 100 * a + a + 3), 1, [a, a + 3], (x + CELL / 2, y), (30, 60)))
        if a % 3 == 1:
            out.append((str(20000 + a), 2, [a, a + 1, a + 2], (x, -CELL * 1.5), (60, 30)))
            if a <= 31:
                out.append((str(40000 + a), 4, list(range(a, a + 6)), (x + CELL / 2, -CELL * 1.5), (30, 30)))
        if a % 3 != 0 and a <= 32:
            out.append((str(30000 + a), 3, [a, a + 1, a + 3, a + 4], (x + CELL / 2, y + CELL / 2), (30, 30)))
    edge = GRID_X0 - CELL / 2
    if american:
        out.append(("10001", 1, [0, 1], (edge, -100), (30, 30)))
        out.append(("10002", 1, [0, 2], (edge, -20), (30, 30)))
        out.append(("10237", 1, [2, 555], (edge, 20), (30, 30)))
        out.append(("10337", 1, [3, 555], (edge, 100), (30, 30)))
        out.append(("10037", 1, [0, 555], (-650, 0), (60, 30)))
        out.append(("20100", 2, [0, 1, 2], (edge, -50), (30, 30)))
        out.append(("20300", 2, [555, 2, 3], (edge, 50), (30, 30)))
        out.append(("37", 10, [0, 555, 1, 2, 3], (edge, -150), (30, 30)))
    else:
        out.append(("10001", 1, [0, 1], (edge, -100), (30, 60)))
        out.append(("10002", 1, [0, 2], (edge, 0), (30, 60)))
        out.append(("10003", 1, [0, 3], (edge, 100), (30, 60)))
        out.append(("20100", 2, [0, 1, 2], (edge, -50), (30, 30)))
        out.append(("20200", 2, [0, 2, 3], (edge, 50), (30, 30)))
        out.append(("37", 10, [0, 1, 2, 3], (edge, -150), (30, 30)))
    for i, row in enumerate((1, 2, 3)):                # columns 39..41: bottom, middle, top rows
        out.append((str(39 + i), 5, [n for n in range(row, 37, 3)], (650, -CELL + CELL * i), (100, 100)))
    for i in range(3):
        out.append((str(42 + i), 6, list(range(12 * i + 1, 12 * i + 13)), (-400 + 400 * i, -215), (400, 70)))
    outside = [("45", 9, list(range(1, 19))), ("48", 8, list(range(2, 37, 2))), ("49", 7, sorted(RED)),
               ("50", 7, [n for n in range(1, 37) if n not in RED]), ("47", 8, list(range(1, 37, 2))),
               ("46", 9, list(range(19, 37)))]
    for i, (sid, t, nums) in enumerate(outside):
        out.append((sid, t, nums, (-500 + 200 * i, -290), (200, 70)))
    del zz
    return out


OUTSIDE_CAPTIONS = {"39": "2 to 1", "40": "2 to 1", "41": "2 to 1", "42": "1st 12", "43": "2nd 12", "44": "3rd 12",
                    "45": "1-18", "46": "19-36", "47": "ODD", "48": "EVEN"}


# ---- Tree helpers ----------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), scale=None, euler=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": [pos[0], pos[1]], "sizeDelta": list(size)}
    if scale is not None:
        r["localScale"] = list(scale)
    if euler is not None:
        r["localEulerAngles"] = list(euler)
    return r


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}


def obj(name, r=None, comps=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["layer"] = "UI"
    if r is not None:
        o["rect"] = r
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def image(sprite=None, color=None, raycast=True):
    f = {}
    if sprite:
        f["sprite"] = sprite
    if color is not None:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    return comp("Image", **f)


def text(t, size=28, color="#FFFFFFFF", align="MiddleCenter", raycast=False, kind="Text"):
    f = {"text": t, "fontSize": size, "color": color, "alignment": align}
    if not raycast:
        f["raycastTarget"] = False
    return comp(kind, **f)


def button(*calls):
    return comp("Button", onClick=[dict(target=t, component=c, method=m, **({"arg": a} if a is not None else {}))
                                   for t, c, m, a in calls])


def ref(path, component=None):
    return {"ref": path, "component": component} if component else path


def label_button(name, pos, size, label, calls=(), active=True, colour="#2A5A3AFF"):
    return obj(name, rect(pos, size), [image("panel", colour), button(*calls)],
               [obj("Label", stretch(), [text(label, 30)])], active)


def layout(land_pos=None, port_pos=None, port_scale=None):
    """A piece's portrait preset beside its landscape place: position and/or uniform scale."""
    f = {}
    if port_pos is not None:
        f.update(canChangePosition=True, position=list(port_pos), landPosition=list(land_pos))
    if port_scale is not None:
        f.update(canChangeScale=True, localScale=[port_scale, port_scale, 1], landLocalScale=[1, 1, 1])
    return comp("TransformChangeHelper", **f)


def placed(o, port_pos):
    """An object with a portrait place beside its landscape one."""
    o["components"].append(layout(o["rect"]["anchoredPosition"], port_pos))
    return o


def spot_path(table, sid):
    """A table spot's path: the number cells 1..36 sit under the number grid."""
    grid = sid.isdigit() and 1 <= int(sid) <= 36
    return table + "/RouletteTable/Spots/" + ("NumberGrid/" if grid else "") + sid


# ---- Menu, settings, rules panels, reskin ----------------------------------------------------------

def settings_popup(R):
    S = R + "/Templates/SettingsPopup"
    def switch(name, pos, label, method):
        return obj(name, rect(pos, (600, 90)), [image("panel", "#2A5A3AFF"), button((S, "SettingsHandler", method, None))],
                   [obj("Box", rect((-250, 0), (50, 50)), [image("panel", "#101418FF", raycast=False)]),
                    obj("Tick", rect((-250, 0), (40, 40)), [image("tick", raycast=False)], active=False),
                    obj("Label", rect((40, 0), (480, 80)), [text(label, 30, align="MiddleLeft")])])
    return obj("SettingsPopup", rect((0, 0), (700, 420)), [image("panel", "#202830FF"), comp("SettingsHandler",
               dragtobetTickMark=ref(S + "/DragToBet/Tick"), turboModeTickMark=ref(S + "/Turbo/Tick"),
               turboModeButton=ref(S + "/Turbo", "Button"), turboModeText=ref(S + "/Turbo/Label", "Text"))], [
        obj("Title", rect((0, 170), (600, 60)), [text("SETTINGS", 36)]),
        switch("DragToBet", (0, 85), "DRAG TO BET", "OnSelectDragToBet"),
        switch("Turbo", (0, -25), "TURBO MODE", "OnSelectTurbomode"),
        label_button("Ok", (0, -145), (240, 90), "OK", [(S, "SettingsHandler", "OnClickOkButton", None)]),
    ])


def rules_titles(american):
    if american:
        return ["AMERICAN ROULETTE PA", "AMERICAN ROULETTE", "AMERICAN ROULETTE", "AMERICAN ROULETTE MI",
                "AMERICAN ROULETTE NJ", "AMERICAN ROULETTE WV"]
    return ["EUROPEAN ROULETTE PRO", "AMBERJET ROULETTE", "EUROPEAN ROULETTE PRO"]


RULES_TEXT = ("Place chips on the table or the racetrack, then spin. The ball decides the winning number; bets "
              "covering it are paid at their odds, the others are lost.")
TURBO_TEXT = "Turbo mode shows the result as soon as it is known, without the ball's roll."
DOUBLE_TEXT = "Double and spin places the last round's bets twice and spins at once."


def rules_panel(R, M, index, title):
    P = R + "/Rules/%d" % index
    return obj(str(index), rect((0, 0), (1500, 860)), [image("panel", "#101820F8"),
               comp("GameRulesUIHandler", turboModeRules=ref(P + "/Turbo"), Rules=[ref(P + "/Double")],
                    showDoubleAndSpin=True),
               comp("RouletteGameRules", defaultVersionName="Version", versionId=ref(P + "/Version", "Text"))], [
        obj("Title", rect((0, 370), (1400, 70)), [text(title, 44)]),
        obj("Body", rect((0, 200), (1400, 200)), [text(RULES_TEXT, 30)]),
        obj("Turbo", rect((0, 40), (1400, 100)), [text(TURBO_TEXT, 30)]),
        obj("Double", rect((0, -80), (1400, 100)), [text(DOUBLE_TEXT, 30)]),
        obj("Version", rect((0, -230), (600, 50)), [text("Version", 26)]),
        label_button("Back", (0, -350), (240, 90), "BACK", [(M, "RouletteUIManager", "OnRulesBackButtonAction", None)]),
    ], active=False)


# ---- HTML rules pages -------------------------------------------------------------------------------

def rules_html(american, language):
    """A rules page in the small HTML subset the renderer reads: headings, paragraphs, nested
    lists, a payout table sized in percent, inches and points with a colspan, and the bet-limit
    placeholders inside em elements."""
    es = language == "ES"
    name = ("RULETA AMERICANA" if es else "AMERICAN ROULETTE") if american else \
        ("RULETA EUROPEA PRO" if es else "EUROPEAN ROULETTE PRO")
    zeros = ("0 y 00" if es else "0 and 00") if american else "0"
    t = (lambda en, sp: sp if es else en)
    rows = [("STRAIGHT", "PLENO", "35:1", "{maxBet_0}"), ("SPLIT", "CABALLO", "17:1", "{maxBet_1}"),
            ("STREET", "TRANSVERSAL", "11:1", "{maxBet_2}"), ("CORNER", "CUADRO", "8:1", "{maxBet_3}"),
            ("SIX LINE", "SEISENA", "5:1", "{maxBet_4}"), ("COLUMN / DOZEN", "COLUMNA / DOCENA", "2:1", "{maxBet_5}"),
            ("HIGH / LOW", "FALTA / PASA", "1:1", "{maxBet_9}")]
    body = ["<h2>%s</h2>" % name,
            "<p>%s</p>" % t("The ball lands on one of the numbers 1 to 36 or on %s. Bets that cover the winning "
                            "number are paid at the odds below." % zeros,
                            "La bola cae en uno de los números del 1 al 36 o en %s. Las apuestas que cubren el "
                            "número ganador se pagan según la tabla." % zeros),
            "<h2>%s</h2>" % t("HOW TO PLAY", "CÓMO JUGAR"),
            "<ul><li>%s</li><li>%s<ul><li>%s</li><li>%s</li></ul></li><li>%s</li></ul>" % (
                t("Choose a chip from the rack.", "Elige una ficha."),
                t("Tap a spot of the table or of the racetrack:", "Toca una casilla de la mesa o del cilindro:"),
                t("a number of the racetrack bets on it and its neighbours;", "un número del cilindro apuesta a él y "
                  "a sus vecinos;"),
                t("Voisins, Orphelins and Tiers stake their spots at once.", "Vecinos, Huérfanos y Tercio apuestan a "
                  "sus casillas a la vez."),
                t("Press <strong>SPIN</strong>.", "Pulsa <strong>GIRAR</strong>.")),
            "<h2>%s</h2>" % t("PAYOUTS", "PAGOS"),
            '<table style="width:6in"><tbody>',
            '<tr><th style="width:3in;text-align:left">%s</th><th style="width:108pt;text-align:center">%s</th>'
            '<th style="width:108pt;text-align:right">%s</th></tr>' % (t("BET", "APUESTA"), t("PAYS", "PAGA"),
                                                                       t("MAXIMUM", "MÁXIMO"))]
    for en, sp, pays, ph in rows:
        body.append('<tr><td style="width:3in">%s</td><td style="width:108pt;text-align:center">%s</td>'
                    '<td style="width:108pt;text-align:right"><em>%s</em></td></tr>' % (t(en, sp), pays, ph))
    body += ['</tbody></table>',
             '<table style="width:100%"><tbody><tr><td style="width:50%">' + t("Return to player", "Retorno al jugador") +
             '</td><td>' + ("94.74%" if american else "97.30%") + '</td></tr>'
             '<tr><td colspan="2" style="text-align:center">' + t("Malfunction voids all pays and plays.",
                                                                   "Un fallo anula pagos y jugadas.") +
             '</td></tr></tbody></table>',
             "<p>%s<br>%s</p>" % (t("Minimum and maximum bets are shown on the table.",
                                    "Las apuestas mínima y máxima se muestran en la mesa."),
                                  t("Turbo mode shows the result as soon as it is known.",
                                    "El modo turbo muestra el resultado en cuanto se conoce."))]
    return "<html><body>" + "".join(body) + "</body></html>"


def html_pages(american):
    if american:
        return [{"gameName": "zudamericanroulette", "brandLabel": "KTZA", "gameLogoSprite": "logo",
                 "htmlLanguageData": [{"language": "EN", "htmlValue": rules_html(True, "EN")}]}]
    return [{"gameName": "zudeuroroulettepro", "brandLabel": "KTZA", "gameLogoSprite": "logo",
             "htmlLanguageData": [{"language": "EN", "htmlValue": rules_html(False, "EN")},
                                  {"language": "ES", "htmlValue": rules_html(False, "ES")}]}]


def rules_page(R):
    P = R + "/Templates/RulesPage"
    parts = obj("Parts", rect((0, 0), (10, 10)), [], [
        obj("TextBlock", rect((0, 0), (1420, 60), anchor=(0.5, 1), pivot=(0.5, 1)),
            [text("", 30, align="UpperLeft", kind="RichText")]),
        obj("Table", rect((0, 0), (1420, 60), anchor=(0.5, 1), pivot=(0.5, 1)), [
            comp("TableLayout", tableContainer=ref(P + "/Parts/Table"), rowPrefab=ref(P + "/Parts/Row"),
                 cellPrefab=ref(P + "/Parts/Cell")),
            comp("VerticalLayoutGroup", spacing=4.0, childControlWidth=False, childControlHeight=False,
                 childForceExpandWidth=False, childForceExpandHeight=False),
            comp("ContentSizeFitter", verticalFit="PreferredSize")]),
        obj("Row", rect((0, 0), (1420, 48)), [comp("HorizontalLayoutGroup", spacing=0.0, childControlWidth=False,
                                                   childControlHeight=False, childForceExpandWidth=False,
                                                   childForceExpandHeight=False)]),
        obj("Cell", rect((0, 0), (100, 48)), [text("", 26, align="UpperLeft", kind="RichText")]),
    ], active=False)
    return obj("RulesPage", rect((0, 0), (1500, 900)), [
        image("panel", "#101820F8"),
        comp("ScrollRect", content=ref(P + "/Viewport/Content"), viewport=ref(P + "/Viewport"), horizontal=False),
        comp("HTMLParser", textPrefab=ref(P + "/Parts/TextBlock"), tablePrefab=ref(P + "/Parts/Table"),
             container=ref(P + "/Viewport/Content"), gameLogo=ref(P + "/Logo", "Image"),
             scrollRect=ref(P, "ScrollRect"), closeBtn=ref(P + "/Close", "Button"), totalPadding=80.0,
             headingSizeMul=1.2)], [
        obj("Logo", rect((0, 395), (220, 80)), [image("logo", raycast=False)]),
        obj("Viewport", rect((0, -5), (1420, 700)), [comp("RectMask2D")], [
            obj("Content", rect((0, 0), (1420, 10), anchor=(0.5, 1), pivot=(0.5, 1)), [
                comp("VerticalLayoutGroup", spacing=12.0, childControlWidth=False, childControlHeight=False,
                     childForceExpandWidth=False, childForceExpandHeight=False),
                comp("ContentSizeFitter", verticalFit="PreferredSize")])]),
        label_button("Close", (0, -400), (240, 80), "CLOSE"),
        parts,
    ])


def amberjet(R, M, T):
    swaps = [("TopBar/Home", "button_aj", False), ("TopBar/Menu", "button_aj", False),
             ("TopBar/WheelButton", "button_aj", False), ("Controls/LandControlPanel/Spin", "spin_aj", False),
             ("BetPanel/Progress/Bar", "bar_aj", False), ("BetLimitPanel/Box", "panel", True)]
    return obj("Amberjet", rect((0, 0), (10, 10)), [comp("AmberjetRouletteUIManager",
               rouletteUIManager=ref(M, "RouletteUIManager"),
               updateComponentsList=[{"image": ref(R + "/" + path, "Image"), "sprite": sprite, "canChangeImageColor": black}
                                     for path, sprite, black in swaps],
               blackNumberBG_aj="number_black_aj", zeroNumberBG_aj="number_zero_aj", redNumberBG_aj="number_red_aj",
               TableBG_aj="table_bg_aj", neighborsBGSprite_aj="racetrack_button_aj",
               ResultSprites=["closeup_aj_%d" % i for i in range(7)])], active=False)


# ---- Template --------------------------------------------------------------------------------------

TEMPLATE = "RouletteGame"
# An instantiated template's root carries this name; the scene's own "Canvas" holds server dialogs.
LIVE_ROOT = TEMPLATE + "(Clone)"


# The even-money spots paid half when the ball lands on 0 (single-zero table).
HALF_PAID_ON_ZERO = ["45", "46", "47", "48", "49", "50"]


# ---- Racetrack ------------------------------------------------------------------------------------

# The three text bets: the numbers each covers and the table spots it stakes (European table only).
TEXT_BETS = [
    ("60", "VOISINS", [22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25],
     ["20200", "10407", "11215", "11821", "11922", "13235", "30025"]),
    ("61", "ORPHELINS", [17, 34, 6, 1, 20, 14, 31, 9], ["1", "10609", "11417", "11720", "13134"]),
    ("62", "TIERS", [27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33],
     ["10508", "11011", "11316", "12324", "12730", "13336"]),
]
RACE_SIZE = (1200, 460)
RACE_SPOT = 64
RACE_SIDES = range(5)


def racetrack_positions(count):
    """Centres of count spots evenly spaced round a stadium (two straights, two half circles)."""
    r = (RACE_SIZE[1] - RACE_SPOT) / 2.0
    straight = RACE_SIZE[0] - RACE_SPOT - 2 * r
    perimeter = 2 * straight + 2 * math.pi * r
    out = []
    for i in range(count):
        d = perimeter * i / count
        if d < straight:                                   # top, left to right
            p = (-straight / 2 + d, r)
        elif d < straight + math.pi * r:                   # right end, top to bottom
            a = math.pi / 2 - (d - straight) / r
            p = (straight / 2 + r * math.cos(a), r * math.sin(a))
        elif d < 2 * straight + math.pi * r:               # bottom, right to left
            p = (straight / 2 - (d - straight - math.pi * r), -r)
        else:                                              # left end, bottom to top
            a = -math.pi / 2 - (d - 2 * straight - math.pi * r) / r
            p = (-straight / 2 + r * math.cos(a), r * math.sin(a))
        out.append((round(p[0], 1), round(p[1], 1)))
    return out


def race_name(n):
    return "00" if n == 555 else str(n)


def racetrack_panel(R, american, wheel):
    P = R + "/NeighboursPanel"
    RT = P + "/Racetrack"
    listener = ref(RT, "ButtonListener")
    numbers = []
    for i, (n, pos) in enumerate(zip(wheel, racetrack_positions(len(wheel)))):
        name = race_name(n)
        sprite = "number_zero" if n in (0, 555) else "number_red" if n in RED else "number_black"
        numbers.append(obj(name, rect(pos, (RACE_SPOT, RACE_SPOT)), [
            image(sprite), button((RT, "NeighboursSelectedNumbers", "OnBetReceive", i)),
            comp("RouletteSelectedNumbers", buttonListener=listener, betId=0, selectedNumbers=[n],
                 showNeighbourButtonTapHighlight=True),
            comp("OnBetPlaced", highlightImage=ref(RT + "/Numbers/%s/Highlight" % name, "Image"), buttonNumber=n)],
            [obj("Highlight", stretch(), [image(None, "#FFFFFF00", raycast=False)]),
             obj("Number", stretch(), [text(name, 28)])]))
    children = [obj("Numbers", stretch(), [], numbers)]
    if not american:
        texts = []
        for k, (sid, label, nums, _) in enumerate(TEXT_BETS):
            texts.append(obj(sid, rect((-250 + 250 * k, 0), (230, 200)), [
                image("spot", "#FFFFFF20"), button((RT, "ButtonListener", "OnNeighborsTextAction", k)),
                comp("RouletteSelectedNumbers", buttonListener=listener, betId=0, selectedNumbers=[],
                     neighbourNumbers=nums, specialNeighbourButtonTapHighlight=True)],
                [obj("Label", stretch(), [text(label, 30)])]))
        children.append(obj("Texts", stretch(), [], texts))
    racetrack = obj("Racetrack", rect((0, 100), RACE_SIZE), [
        image("racetrack", raycast=False), comp("TransformChangeHelper"),
        comp("NeighboursSelectedNumbers", allNumbers=wheel, totalIndex=len(wheel) - 1, totalCount=len(wheel)),
        comp("ButtonListener", allSelectedNumbers=ref(RT, "NeighboursSelectedNumbers"))], children)
    sides = obj("Sides", rect((0, -230), (700, 80)), [], [
        label_button(str(n), (-240 + 120 * n, 0), (100, 70), str(n),
                     [(RT, "NeighboursSelectedNumbers", "SetSelectedNumbers", n)]) for n in RACE_SIDES])
    return obj("NeighboursPanel", rect((0, 0), SCREEN), [layout(port_scale=0.85)], [racetrack, sides],
               active=False)


def build_template(game, american):
    R = TEMPLATE
    M = R + "/Managers"
    T = R + "/Table"
    spot_list = spots(american)
    wheel = AMERICAN_WHEEL if american else EURO_WHEEL

    # Spots: number cells go under NumberGrid (1..36 in ascending order), the rest beside it.
    def spot_obj(sid, bet, nums, pos, size):
        children = [obj("Highlight", stretch(), [image(None, "#FFFFFF00", raycast=False)])]
        comps = [image("spot", "#FFFFFF01" if bet != 0 else None), button(),
                 comp("RouletteSelectedNumbers", buttonListener=ref(T + "/RouletteTable/Spots", "ButtonListener"),
                      betId=bet, selectedNumbers=nums)]
        return obj(sid, rect(pos, size), comps, children)

    grid, others = [], []
    for sid, bet, nums, pos, size in spot_list:
        if bet == 0 and sid not in ("0", "00"):
            n = int(sid)
            o = spot_obj(sid, bet, nums, (pos[0] - GRID_X0 + CELL / 2 - 600, pos[1]), size)
            o["components"][0] = image("number_red" if n in RED else "number_black")
            o["children"].append(obj("Number", stretch(), [text(sid, 36)]))
            o["components"].append(comp("OnBetPlaced", highlightImage=ref(T + "/RouletteTable/Spots/NumberGrid/%s/Highlight" % sid, "Image"),
                                        buttonNumber=n))
            grid.append(o)
        else:
            o = spot_obj(sid, bet, nums, pos, size)
            if sid in ("0", "00"):
                o["components"][0] = image("number_zero")
                o["children"].append(obj("Number", stretch(), [text(sid, 36)]))
            elif bet in (5, 6, 7, 8, 9):
                # Outside bets are drawn and named; the splits, streets and corners between cells stay unseen.
                o["components"][0] = image({"49": "number_red", "50": "number_black"}.get(sid, "spot"),
                                           None if sid in ("49", "50") else "#FFFFFF18")
                if sid in OUTSIDE_CAPTIONS:
                    o["children"].append(obj("Caption", stretch(), [text(OUTSIDE_CAPTIONS[sid], 28)]))
            if sid == "37" and american:
                o["active"] = True
            others.append(o)
    zero_cells = [o for o in others if o["name"] in ("0", "00")]
    rest = [o for o in others if o["name"] not in ("0", "00")]
    numbers_grid = obj("NumberGrid", rect((0, 0), (1200, 300)), [], sorted(grid, key=lambda o: int(o["name"])))
    spots_obj = obj("Spots", rect((0, 120), (1500, 700)), [comp("ButtonListener")],
                    zero_cells + [numbers_grid] + rest)
    # In portrait the table is turned a quarter (the game does that) and shrunk to fit between the
    # limits above and the chip rack below.
    table = obj("Table", stretch(), [layout((0, 0), (0, -93), 0.68)], [
        obj("RouletteTable", rect((0, 0), (1600, 800)), [image("table_bg", raycast=False)], [
            spots_obj,
            obj("BetPlacer", rect((0, 0), (40, 40)), [image("marker", raycast=False)], active=False),
            obj("BetPlacerForZero", rect((-15, 0), (40, 40)), [image("marker", raycast=False)], active=False),
        ]),
    ])

    # Rack, chip templates, texts and bars.
    rack_chip = obj("RackChip", rect((0, 0), (90, 90)), [image("chip_0"), button(),
                    comp("RouletteChip", chipGlow=ref(R + "/Templates/RackChip/Glow"),
                         chipImage=ref(R + "/Templates/RackChip", "Image"),
                         chipAmountText=ref(R + "/Templates/RackChip/Label", "Text")),
                    comp("TransformChangeHelper", canChangeScale=False)],
                    [obj("Glow", rect((0, 0), (110, 110)), [image("glow", raycast=False)], active=False),
                     obj("Label", stretch(), [text("", 26)])])
    table_chip = obj("TableChip", rect((0, 0), (90, 90)), [image("chip_0", raycast=False),
                     comp("RouletteChip", chipImage=ref(R + "/Templates/TableChip", "Image"),
                          chipAmountText=ref(R + "/Templates/TableChip/Label", "Text"),
                          currentAmountText=ref(R + "/Templates/TableChip/BetAmountDisplay/Amount", "Text"))],
                     [obj("Label", stretch(), [text("", 40)]),
                      obj("BetAmountDisplay", rect((0, 90), (200, 60)), [image("bubble", "#FFFFFF00", raycast=False)],
                          [obj("Amount", stretch(), [text("", 34, "#000000FF")])], active=False)])
    history_entry = obj("HistoryEntry", rect((-900, 470), (100, 100)), [image("number_black", raycast=False)],
                        [obj("Text", stretch(), [text("", 40)])], active=False)
    templates = obj("Templates", rect((0, 0), (10, 10)), [], [rack_chip, table_chip, history_entry, settings_popup(R),
                                                              rules_page(R)], active=False)
    html_rules = obj("HtmlRules", rect((0, 0), (1500, 900)), [layout(port_scale=0.7), comp("HTMLGameRule",
                     gameRulePrefab=ref(R + "/Templates/RulesPage"), gameHtmlInfo=html_pages(american))])

    land_control = obj("LandControlPanel", rect((820, -250), (220, 420)), [], [
        label_button("Clear", (0, 140), (200, 110), "CLEAR", [(M, "RouletteManager", "OnClearSelectedNumbers", True)]),
        label_button("Undo", (0, 10), (200, 110), "UNDO", [(M, "RouletteManager", "OnUndoAction", None)]),
        label_button("Spin", (0, -130), (200, 130), "SPIN", [(M, "RouletteUIManager", "OnSpinButtonAction", None)],
                     colour="#B8860BFF"),
    ])
    land_rebet = obj("LandRebetPanel", rect((820, -250), (220, 420)), [], [
        label_button("Rebet", (0, 140), (200, 110), "REBET", [(M, "RouletteManager", "OnRebetButtonAction", False)]),
        label_button("Double", (0, 10), (200, 110), "DOUBLE", [(M, "RouletteManager", "OnDoubleAndSpinAction", None)]),
        label_button("RebetSpin", (0, -130), (200, 130), "REBET+SPIN",
                     [(M, "RouletteManager", "OnRebetButtonAction", True)], colour="#B8860BFF"),
    ], active=False)
    port_control = obj("PortControlPanel", rect((0, -882), (900, 150)), [], [
        label_button("Clear", (-300, 0), (250, 130), "CLEAR", [(M, "RouletteManager", "OnClearSelectedNumbers", True)]),
        label_button("Undo", (0, 0), (250, 130), "UNDO", [(M, "RouletteManager", "OnUndoAction", None)]),
        label_button("Spin", (300, 0), (250, 130), "SPIN", [(M, "RouletteUIManager", "OnSpinButtonAction", None)]),
    ], active=False)
    port_rebet = obj("PortRebetPanel", rect((0, -882), (900, 150)), [], [
        label_button("Rebet", (-300, 0), (250, 130), "REBET", [(M, "RouletteManager", "OnRebetButtonAction", False)]),
        label_button("Double", (0, 0), (250, 130), "DOUBLE", [(M, "RouletteManager", "OnDoubleAndSpinAction", None)]),
        label_button("RebetSpin", (300, 0), (250, 130), "REBET+SPIN", [(M, "RouletteManager", "OnRebetButtonAction", True)]),
    ], active=False)
    controls = obj("Controls", stretch(), [], [land_control, land_rebet, port_control, port_rebet])

    bet_panel = obj("BetPanel", stretch(), [], [
        obj("Rack", rect((-150, -470), (900, 110)), [layout((-150, -470), (0, -748)), comp("HorizontalLayoutGroup", spacing=12.0, childControlWidth=False, childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)], []),
        obj("Balance", rect((-760, 480), (360, 60)), [text("", 32, align="MiddleLeft"), layout((-760, 480), (-350, 830))]),
        obj("TotalBet", rect((-380, 480), (300, 60)), [text("0.00", 32), layout((-380, 480), (0, 830))]),
        obj("Win", rect((0, 480), (300, 60)), [text("0.00", 32), layout((0, 480), (360, 830))]),
        obj("Clock", rect((840, 500), (200, 50)), [text("", 28), layout((840, 500), (0, 905))]),
        obj("Progress", rect((400, 480), (300, 40)), [layout((400, 480), (0, 770))], [
            obj("Bar", rect((-150, 0), (300, 30), pivot=(0, 0.5), scale=(0, 1, 1)), [image("bar", raycast=False)]),
            obj("Text", rect((0, 0), (300, 40)), [text("0%", 26)]),
        ]),
    ])
    limit_texts = []
    for i in range(6):
        p = R + "/MinMax/Limits/%d" % i
        limit_texts.append(obj(str(i), rect((0, -40 * i), (140, 40)), [
            text("", 22, align="MiddleRight"),
            comp("BetIdHandler", maxBetText=ref(p, "Text"), betId=i, fallbackBetLimit=float(DEFAULT_LIMITS[i][1]),
                 extensionCode="")]))
    # In portrait the per-bet limits stand in a column beside the overall minimum and maximum; in
    # landscape the minimum and maximum sit under the history and the column left of the table.
    min_max = obj("MinMax", rect((-760, 345), (360, 130)), [layout((-760, 345), (-250, 560), 0.8)], [
        obj("Min", rect((0, 30), (360, 60)), [text("", 24, kind="RichText")]),
        obj("Max", rect((0, -30), (360, 60)), [text("", 24, kind="RichText")]),
        obj("Limits", rect((-125, -105), (140, 40)), [layout((-125, -105), (590, 85))], limit_texts),
    ])

    # Wheel screen.
    n = len(wheel)
    pockets = []
    for i, num in enumerate(wheel):
        ang = math.radians(90 + i * 360.0 / n)
        pockets.append(obj(str(num), rect((round(200 * math.cos(ang), 2), round(200 * math.sin(ang), 2)), (20, 20))))
    ring_anim = comp("Animator", states=[{"name": "WheelAnimation", "length": 8, "loop": True, "speedParameter": "speedMultiplier",
                                          "curves": [{"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [8, 360]]}]}],
                     parameters=[{"name": "speedMultiplier", "defaultValue": 0}], defaultState="WheelAnimation")

    def spin_anim(state):
        return comp("Animator", states=[{"name": state, "length": 1, "loop": True, "speedParameter": "speedMultiplier"}],
                    parameters=[{"name": "speedMultiplier", "defaultValue": 0}], defaultState=state)
    W = R + "/WheelPanel/Wheel"
    wheel_children = [
        obj("Frame", rect((0, 0), (560, 560)), [image("wheel_frame", raycast=False), spin_anim("FrameAnim")]),
        obj("NumberRing", rect((0, 0), (480, 480)), [image("wheel_ring", raycast=False), ring_anim],
            [obj("Pockets", rect((0, 0), (480, 480)), [], pockets)]),
        obj("Pole", rect((0, 0), (80, 80)), [image("wheel_pole", raycast=False), spin_anim("PoleAnim")]),
    ]
    if not american:
        wheel_children.append(obj("Dome", rect((0, 0), (140, 140)), [image("wheel_dome", "#FFFFFF80", raycast=False),
                                                                   spin_anim("DomeAnim")]))
    wheel_children += [
        obj("ParentRoulette", rect((0, 0), (10, 10), euler=(-50, 0, 0)), [], [
            obj("Ball", rect((0, 235), (24, 24)), [image("ball", raycast=False)])]),
        obj("RouletteBall", rect((0, 235), (24, 24)), [image("ball", raycast=False)]),
    ]
    wheel_comp = comp("Wheel2D", rouletteUIManager=ref(M, "RouletteUIManager"), frameSprite="wheel_frame",
                      frameImage=ref(W + "/Frame", "Image"), numberImage=ref(W + "/NumberRing", "Image"),
                      BallImage=ref(W + "/ParentRoulette/Ball", "Image"),
                      poleAnimator=ref(W + "/Pole", "Animator"), frameAnimator=ref(W + "/Frame", "Animator"),
                      numberAnimator=ref(W + "/NumberRing", "Animator"),
                      domeAnimator=None if american else ref(W + "/Dome", "Animator"),
                      RouletteBall=ref(W + "/RouletteBall"), ParentRoulette=ref(W + "/ParentRoulette"),
                      positionsRect=ref(W + "/NumberRing/Pockets"), numbersList=wheel,
                      numbersListReverse=[wheel[0]] + wheel[:0:-1])
    wheel_panel = obj("WheelPanel", rect((0, 0), SCREEN), [layout(port_scale=0.55)], [
        obj("Wheel", rect((-300, 0), (600, 600)), [wheel_comp], wheel_children),
        obj("SideView", rect((450, 100), (300, 300)), [image("closeup_0", "#FFFFFF00", raycast=False),
                                                        comp("TransformChangeHelper")], [
            obj("Middle", rect((0, 0), (120, 80)), [text("", 60, "#FFFFFF00")]),
            obj("Left", rect((-120, 0), (100, 60)), [text("", 40, "#FFFFFF00")]),
            obj("Right", rect((120, 0), (100, 60)), [text("", 40, "#FFFFFF00")]),
        ], active=False),
        obj("NumberBG", rect((450, -150), (160, 160), scale=(0, 0, 0)), [image("number_black", "#FFFFFF00", raycast=False)],
            [obj("Number", stretch(), [text("", 80)])]),
        obj("WinPanel", rect((450, -360), (520, 200), scale=(0, 0, 0)), [image("panel", "#000000C0", raycast=False)],
            [obj("Amount", stretch(), [text("", 40, "#FFFFFF00", kind="RichText")])], active=False),
    ], active=False)
    race_panel = racetrack_panel(R, american, wheel)
    # The newest result shows at the history entry's place, older ones step to its right.
    history = obj("History", rect((0, 0), SCREEN), [layout((0, 0), (430, 230))], [])
    anim_targets = obj("AnimTargets", stretch(), [], [
        obj("House", rect((0, 450), (10, 10)), [layout((0, 450), (0, 300))]),
        obj("Player", rect((-760, -470), (10, 10)), [layout((-760, -470), (0, -748))])])
    alert = obj("BetLimitPanel", stretch(), [image(None, "#000000A0")], [
        obj("Box", rect((0, 0), (900, 460)), [image("panel", "#202830FF")], [
            obj("FundsOutTitle", rect((0, 170), (800, 70)), [text("OUT OF FUNDS", 40, "#FF8080FF")], active=False),
            obj("Description", rect((0, 40), (820, 200)), [text("", 32, kind="RichText")]),
            label_button("Ok", (0, -160), (240, 100), "OK"),
            label_button("No", (-160, -160), (240, 100), "NO", active=False),
            label_button("Deposit", (160, -160), (240, 100), "DEPOSIT", active=False),
        ]),
    ], active=False)
    # A box above the table, clear of every control, so that the table stays playable under it.
    feature = obj("FeaturePopup", rect((560, 420), (480, 200)), [image("panel", "#202830F0"),
                                                                 layout((560, 420), (0, 250))], [
        obj("WithTurbo", rect((0, 45), (460, 100)), [text("New: turbo mode and drag to bet, in the menu.", 24)]),
        obj("WithoutTurbo", rect((0, 45), (460, 100)), [text("New: drag to bet, in the menu.", 24)], active=False),
        obj("DontShow", rect((-100, -55), (240, 60)), [image("panel", "#30404AFF"),
                                                       comp("Toggle", graphic=ref(R + "/FeaturePopup/DontShow/Tick", "Image"))],
            [obj("Tick", rect((-95, 0), (30, 30)), [image("marker", raycast=False)]),
             obj("Label", rect((20, 0), (190, 50)), [text("Don't show again", 22)])]),
        label_button("Ok", (150, -55), (140, 60), "OK", [(M, "RouletteUIManager", "OnFeatureOkButton", None)]),
    ], active=False)
    menu = obj("MenuPanel", rect((700, 50), (360, 440)), [image("panel", "#202830FF"), layout((700, 50), (0, 200)),
                                                          comp("MenuHandler",
               settingsPopup=ref(R + "/Templates/SettingsPopup"), soundSymbol=ref(R + "/MenuPanel/Sound/Symbol", "Image"),
               soundOnSprite="sound_on", soundOffSprite="sound_off")], [
        obj("Sound", rect((0, 150), (300, 80)), [image("panel", "#2A5A3AFF"), button((R + "/MenuPanel", "MenuHandler",
                                                                                      "OnClickSoundButton", None))],
            [obj("Symbol", rect((-110, 0), (50, 50)), [image("sound_on", raycast=False)]),
             obj("Label", rect((30, 0), (220, 70)), [text("SOUND", 30)])]),
        label_button("Settings", (0, 50), (300, 80), "SETTINGS", [(R + "/MenuPanel", "MenuHandler", "OnClickSettings", None)]),
        label_button("Help", (0, -50), (300, 80), "HELP", [(M, "RouletteUIManager", "OnHelpButtonAction", None)]),
        label_button("Close", (0, -150), (300, 80), "CLOSE", [(M, "RouletteUIManager", "DisableMenu", None)]),
    ], active=False)
    rules = obj("Rules", stretch(), [layout(port_scale=0.7)],
                [rules_panel(R, M, i, title) for i, title in enumerate(rules_titles(american))])
    reskin = [] if american else [amberjet(R, M, T)]

    top = obj("TopBar", stretch(), [], [
        placed(label_button("Home", (-880, 480), (120, 80), "HOME", [(M, "RouletteManager", "GoToLobbyButton", None)]),
               (-470, 905)),
        placed(label_button("Menu", (880, 430), (120, 80), "MENU", [(M, "RouletteUIManager", "OnClickMenuButton", None)]),
               (470, 905)),
        obj("WheelButton", rect((-820, -200), (200, 100)), [image("panel", "#2A5A3AFF"), button(),
                                                            layout((-820, -200), (-410, -300))],
            [obj("Label", stretch(), [text("WHEEL", 30)])]),
        obj("NeighboursButton", rect((-820, -320), (200, 100)), [image("racetrack_button"), button(),
                                                                 layout((-820, -320), (410, -300))],
            [obj("Label", stretch(), [text("RACETRACK", 26)])]),
    ])
    adjacent = [ref(T + "/RouletteTable/Spots/37")] if american else []
    limits = [{"betName": n, "betId": i, "minBet": DEFAULT_LIMITS[i][0], "maxBet": DEFAULT_LIMITS[i][1],
               "localizationKey": k} for i, (n, k) in enumerate(BET_TYPES)]
    close_count = 12 if american else 7
    ui_fields = dict(
        balanceText=ref(R + "/BetPanel/Balance", "Text"), winText=ref(R + "/BetPanel/Win", "Text"),
        totalBet=ref(R + "/BetPanel/TotalBet", "Text"), overAllMinBetText=ref(R + "/MinMax/Min", "Text"),
        overAllMaxBetText=ref(R + "/MinMax/Max", "Text"), localTimeText=ref(R + "/BetPanel/Clock", "Text"),
        progressText=ref(R + "/BetPanel/Progress/Text", "Text"),
        betLimitDescriptionText=ref(R + "/BetLimitPanel/Box/Description", "Text"),
        landClearText=ref(R + "/Controls/LandControlPanel/Clear/Label", "Text"),
        portClearText=ref(R + "/Controls/PortControlPanel/Clear/Label", "Text"),
        landUndoText=ref(R + "/Controls/LandControlPanel/Undo/Label", "Text"),
        portUndoText=ref(R + "/Controls/PortControlPanel/Undo/Label", "Text"),
        numberText=ref(R + "/WheelPanel/NumberBG/Number", "Text"),
        middleNumberText=ref(R + "/WheelPanel/SideView/Middle", "Text"),
        resultedText=ref(R + "/Templates/HistoryEntry/Text", "Text"),
        leftNumberText=ref(R + "/WheelPanel/SideView/Left", "Text"),
        rightNumberText=ref(R + "/WheelPanel/SideView/Right", "Text"),
        winAmountText=ref(R + "/WheelPanel/WinPanel/Amount", "Text"),
        wheelButtonText=ref(R + "/TopBar/WheelButton/Label", "Text"),
        neighboursButtonText=ref(R + "/TopBar/NeighboursButton/Label", "Text"),
        featureePopUpObject=ref(R + "/FeaturePopup"),
        profeaturesDescriptionText=ref(R + "/FeaturePopup/WithTurbo"),
        descriptionTextWithoutTurboMode=ref(R + "/FeaturePopup/WithoutTurbo"),
        featureToggle=ref(R + "/FeaturePopup/DontShow", "Toggle"),
        gameRules=[ref(R + "/Rules/%d" % i) for i in range(len(rules_titles(american)))],
        errorMessageObject={"asset": "ErrorMessage"},
        AdjacentBetObject=adjacent, TableBG="table_bg", neighborsBGSprite="racetrack_button",
        rouletteTableBG=ref(T + "/RouletteTable", "Image"), rouletteTable=ref(T + "/RouletteTable"), betImage=ref(R + "/TopBar/NeighboursButton", "Image"),
        wheelPanel=ref(R + "/WheelPanel"), neighboursPanel=ref(R + "/NeighboursPanel"), rouletteTablePanel=ref(T),
        betPanel=ref(R + "/BetPanel"), minMax=ref(R + "/MinMax"), menuPanel=ref(R + "/MenuPanel"),
        wheelButton=ref(R + "/TopBar/WheelButton", "Button"), neighboursButton=ref(R + "/TopBar/NeighboursButton", "Button"),
        menuButton=ref(R + "/TopBar/Menu", "Button"),
        resultDisplayObject=ref(R + "/Templates/HistoryEntry"), resultHudParent=ref(R + "/History"),
        wheel2DManager=ref(W, "Wheel2D"), betSelectionChip=ref(R + "/Templates/RackChip"),
        tableChip=ref(R + "/Templates/TableChip"), content=ref(R + "/BetPanel/Rack"),
        currencyImages=["chip_%d" % i for i in range(8)],
        betPlacer=ref(T + "/RouletteTable/BetPlacer"), betPlacerForZero=ref(T + "/RouletteTable/BetPlacerForZero"),
        betLimitPanel=ref(R + "/BetLimitPanel"), fundsOutTitleBG=ref(R + "/BetLimitPanel/Box/FundsOutTitle"),
        noButton=ref(R + "/BetLimitPanel/Box/No", "Button"), okButton=ref(R + "/BetLimitPanel/Box/Ok", "Button"),
        depositeButton=ref(R + "/BetLimitPanel/Box/Deposit", "Button"),
        betProgressBar=ref(R + "/BetPanel/Progress/Bar"),
        numberGridTable=ref(T + "/RouletteTable/Spots/NumberGrid"),
        numberBG=ref(R + "/WheelPanel/NumberBG", "Image"),
        zeroNumberBG="number_zero", redNumberBG="number_red", blackNumberBG="number_black",
        winPanel=ref(R + "/WheelPanel/WinPanel"), winPanelImage=ref(R + "/WheelPanel/WinPanel", "Image"),
        sideViewImage=ref(R + "/WheelPanel/SideView", "Image"),
        wheelResultInfo={"ResultSprites": ["closeup_%d" % i for i in range(close_count)],
                         "BlackBGNumbers": [], "RedBGNumbers": []},
        allNumbersIndexWise=ref(R + "/NeighboursPanel/Racetrack", "NeighboursSelectedNumbers"),
        allBetIds=None if american else ref(M, "SortedBetIds"),
        zeroChipParent=ref(T + "/RouletteTable/Spots/0"),
        zeroZeroChipParent=ref(T + "/RouletteTable/Spots/00") if american else None,
        numbersGridPanel=ref(T + "/RouletteTable/Spots/NumberGrid"),
        IsSpecialNonZeroBetIdsExist=not american, specialNonZeroBetIds=[] if american else HALF_PAID_ON_ZERO,
        looseAnimTargetPosition=ref(R + "/AnimTargets/House"), winAnimObject=ref(R + "/AnimTargets/House"),
        winAnimTargetPosition=ref(R + "/AnimTargets/Player"),
        mainCanvas=ref(R, "CanvasScaler"),
        IsEuropeanRoulette=not american, IsAmericanRoulette=american, IsLandscape=True,
    )
    manager_fields = dict(
        amberjetRoulette=None if american else ref(R + "/Amberjet"),
        JsonFilePath="%s/JSONs/" % game, totalNumbers=38 if american else 37, neighbourBetNumberIds=[60, 61, 62],
        uiManager=ref(M, "RouletteUIManager"), orientationHelper=ref(M, "OrientationChangeHelper"),
        gameInfo={"TurboMode": "TurboMode", "Dragtobet": "Dragtobet", "featuresShow": "ProFeatureAR",
                  "soundKey": "ROULETTE_SOUND"},
        ReferanceBetIds=list(range(12)), betLimitsInfo=limits,
    )
    C = R + "/Controls"
    helper_fields = {k: ref(C + "/" + v) for k, v in {
        "landControlPanel": "LandControlPanel", "landClearObject": "LandControlPanel/Clear",
        "landUndoObject": "LandControlPanel/Undo", "landSpinObject": "LandControlPanel/Spin",
        "landRebetPanel": "LandRebetPanel", "landRebetButtonObject": "LandRebetPanel/Rebet",
        "landDoubleObject": "LandRebetPanel/Double", "landRebetSpinObject": "LandRebetPanel/RebetSpin",
        "portControlPanel": "PortControlPanel", "portClearObject": "PortControlPanel/Clear",
        "portUndoObject": "PortControlPanel/Undo", "portSpinObject": "PortControlPanel/Spin",
        "portRebetPanel": "PortRebetPanel", "portRebetButtonObject": "PortRebetPanel/Rebet",
        "portDoubleObject": "PortRebetPanel/Double", "portRebetSpinObject": "PortRebetPanel/RebetSpin"}.items()}
    sheets = [None] * 22
    sheets[0] = "Language_EN"
    sheets[6] = "Language_ES"
    managers = obj("Managers", rect((0, 0), (10, 10)), [
        comp("LanguageSelectManager", LanguageSheet=sheets),
        comp("RouletteManager", **manager_fields),
        comp("RouletteUIManager", **ui_fields),
        comp("OrientationChangeHelper", **helper_fields),
    ] + ([] if american else [comp("SortedBetIds", **{
        field: [ref(spot_path(T, sid), "RouletteSelectedNumbers") for sid in subs]
        for field, (_, _, _, subs) in zip(("selectedNumbersForVoisin", "selectedNumbersForOrphelin",
                                          "selectedNumbersForTier"), TEXT_BETS)})]))
    root = obj(R, None, [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                                referenceResolution=list(SCREEN), matchWidthOrHeight=0.64)],
               [managers, table, bet_panel, min_max, controls, top, wheel_panel, race_panel, history, templates,
                menu, rules, html_rules, anim_targets] + reskin + [alert, feature])
    return root


# ---- Sprites and clips -----------------------------------------------------------------------------

def disc(colour, ring=None, size=32):
    r = size / 2.0
    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        if ring and d > r * 0.75:
            return ring + (255,)
        return colour + (255,)
    return size, size, px


def flat(colour, size=8):
    return size, size, lambda x, y: colour + (255,)


def sprites(american):
    s = {}
    for i, c in enumerate(CHIP_COLOURS):
        s["chip_%d" % i] = disc(c, (240, 240, 240))
    s.update({
        "number_red": flat((190, 30, 30)), "number_black": flat((25, 25, 25)), "number_zero": flat((20, 130, 50)),
        "spot": flat((255, 255, 255)), "table_bg": flat((15, 90, 45)), "panel": flat((255, 255, 255)),
        "glow": disc((255, 230, 120)), "marker": disc((255, 255, 255), size=16), "bubble": flat((250, 250, 250)),
        "bar": flat((240, 200, 40)), "ball": disc((245, 245, 245), size=16),
        "wheel_frame": disc((110, 70, 30), (70, 40, 20), size=64), "wheel_ring": disc((30, 30, 30), (150, 20, 20), size=64),
        "wheel_pole": disc((200, 170, 60), size=16), "wheel_dome": disc((220, 220, 230), size=32),
        "racetrack": flat((20, 100, 50)), "racetrack_button": flat((40, 110, 70)),
    })
    s.update({"sound_on": disc((80, 200, 90), size=32), "sound_off": disc((200, 70, 70), size=32),
              "tick": flat((240, 220, 60)), "logo": disc((200, 160, 40), (90, 60, 10), size=64)})
    if not american:
        s.update({"number_red_aj": flat((230, 120, 20)), "number_black_aj": flat((60, 40, 20)),
                  "number_zero_aj": flat((240, 190, 40)), "table_bg_aj": flat((60, 30, 10)),
                  "racetrack_button_aj": flat((150, 80, 20)), "button_aj": flat((200, 110, 20)),
                  "spin_aj": disc((250, 170, 30), (120, 60, 10), size=32), "bar_aj": flat((250, 140, 30))})
        for i in range(7):
            s["closeup_aj_%d" % i] = disc((230, 130 + 15 * i, 20), (60, 30, 10), size=32)
    count = 12 if american else 7
    for i in range(count):
        hue = i / float(count)
        c = tuple(int(127 + 120 * math.sin(2 * math.pi * (hue + k / 3.0))) for k in range(3))
        s["closeup_%d" % i] = disc(c, (20, 20, 20), size=32)
    return s


CLIPS = {"chipSelectionRoulette": (880, 0.08), "chipPlacement": (660, 0.1), "allButtonsSound": (1000, 0.06),
         "clearAll": (440, 0.25), "spinButtonClick": (1200, 0.08), "ballSpinStartLong": (220, 2.0),
         "ballStop": (330, 0.3), "numberWheelPass3": (550, 0.5)}


def wav(path, freq, seconds, rate=22050):
    frames = int(rate * seconds)
    data = bytearray()
    for i in range(frames):
        t = i / float(rate)
        env = min(1.0, i / 200.0) * (1.0 - i / float(frames))
        v = int(12000 * env * math.sin(2 * math.pi * freq * t) * (1 - 0.5 * math.sin(2 * math.pi * 3 * t)))
        data += struct.pack("<h", v)
    write_wav(path, data, rate)


LANG = {
    "EN": {"somethingWentWrong": "Something went wrong. Please reload the game.",
           "deposit_error_message": "You do not have enough funds for this bet.",
           "you_have_reached_max_bet_text": "You have reached the maximum bet of",
           "for_text": "for", "you_have_reached_maximum_allowed_bet_text": "You have reached the maximum table bet of",
           "place_lower_bet_text": " Please place a lower bet.", "YOU_WON": "YOU WON", "Content_min": "MIN",
           "content_max": "MAX", "back_text": "BACK", "wheel_text": "WHEEL", "neighbors_text": "RACETRACK",
           "straight_text": "STRAIGHT", "split_text": "SPLIT", "street_text": "STREET", "corner_text": "CORNER",
           "six_lines_text": "SIX LINE", "column_text": "COLUMN", "dozen_text": "DOZEN", "red_black_text": "RED/BLACK",
           "odd_even_text": "ODD/EVEN", "hi_lo_text": "HIGH/LOW", "basket_text": "BASKET", "zero_text": "ZERO"},
    "ES": {"somethingWentWrong": "Algo salió mal. Vuelve a cargar el juego.",
           "deposit_error_message": "No tienes fondos suficientes para esta apuesta.",
           "you_have_reached_max_bet_text": "Has alcanzado la apuesta máxima de",
           "for_text": "para", "you_have_reached_maximum_allowed_bet_text": "Has alcanzado la apuesta máxima de la mesa de",
           "place_lower_bet_text": " Haz una apuesta menor.", "YOU_WON": "HAS GANADO", "Content_min": "MÍN",
           "content_max": "MÁX", "back_text": "VOLVER", "wheel_text": "RULETA", "neighbors_text": "CARRERA",
           "straight_text": "PLENO", "split_text": "CABALLO", "street_text": "TRANSVERSAL", "corner_text": "CUADRO",
           "six_lines_text": "SEISENA", "column_text": "COLUMNA", "dozen_text": "DOCENA", "red_black_text": "ROJO/NEGRO",
           "odd_even_text": "IMPAR/PAR", "hi_lo_text": "FALTA/PASA", "basket_text": "CANASTA", "zero_text": "CERO"},
}


# ---- Writers ---------------------------------------------------------------------------------------

def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_bundle(name, game, american):
    base = os.path.join(CONTENT, "bundles", name)
    for sub in ("templates", "sprites", "audio", "text"):
        os.makedirs(os.path.join(base, sub), exist_ok=True)
    write_json(os.path.join(base, "templates", "RouletteGame.json"), build_template(game, american), compact=True)
    for sname, (w, h, px) in sprites(american).items():
        png(os.path.join(base, "sprites", sname + ".png"), w, h, px)
    for cname, (freq, secs) in CLIPS.items():
        wav(os.path.join(base, "audio", cname + ".wav"), freq, secs)
    for code, table in LANG.items():
        write_json(os.path.join(base, "text", "Language_%s.json" % code), table)


def write_scene(name, mapper):
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "layer": "UI", "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 50}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(SCREEN),
                                                "matchWidthOrHeight": 0.64}}]},
        {"name": "AssetLoader", "components": [{"type": mapper, "fields": {"bundleName": name,
                                                                          "gamePrefabName": TEMPLATE}}]},
    ]}
    write_json(os.path.join(CONTENT, "scenes", name + ".json"), scene)


# The rules panel each id opens for the stored load message's brand.
# The ids whose stored load message's brand has an HTML rules page; the others open a built-in panel.
HTML_RULES_IDS = ("zudeuroroulettepro", "zudamericanroulette")
RULES_INDEX = {"zudeuroroulettepro": 2, "zudamberjetroulette": 1, "zudamericanroulette": 1, "zudamericanroulettepa": 0}


def tap_map(american, gid):
    """Every control a player taps on the table, and what to tap first to bring the alert's buttons up.
    The rebet panel and server dialogs come only with a reply: they are listed under "dialogs"."""
    R = LIVE_ROOT
    T = R + "/Table/RouletteTable/Spots"
    controls = {
        "feature:ok": R + "/FeaturePopup/Ok", "feature:dontShow": R + "/FeaturePopup/DontShow",
        "spin": R + "/Controls/LandControlPanel/Spin", "undo": R + "/Controls/LandControlPanel/Undo",
        "clear": R + "/Controls/LandControlPanel/Clear",
        "wheel": R + "/TopBar/WheelButton", "racetrack": R + "/TopBar/NeighboursButton", "home": R + "/TopBar/Home",
        "alert:ok": R + "/BetLimitPanel/Box/Ok", "alert:no": R + "/BetLimitPanel/Box/No",
        "alert:deposit": R + "/BetLimitPanel/Box/Deposit",
    }
    for i in range(8):
        controls["chip:%d" % i] = R + "/BetPanel/Rack/%d" % i
    for sid, bet, nums, pos, size in spots(american):
        if american and sid == "37":
            continue   # shown on one of the two double-zero ids only
        if bet == 0 and sid not in ("0", "00"):
            controls["spot:" + sid] = T + "/NumberGrid/" + sid
        else:
            controls["spot:" + sid] = T + "/" + sid
    race = R + "/NeighboursPanel"
    for n in (AMERICAN_WHEEL if american else EURO_WHEEL):
        controls["race:" + race_name(n)] = race + "/Racetrack/Numbers/" + race_name(n)
    if not american:
        for k, (sid, *_ ) in enumerate(TEXT_BETS):
            controls["race:text:%d" % k] = race + "/Racetrack/Texts/" + sid
    for n in RACE_SIDES:
        controls["race:side:%d" % n] = race + "/Sides/%d" % n
    controls.update({"menu": R + "/TopBar/Menu", "menu:sound": R + "/MenuPanel/Sound",
                     "menu:settings": R + "/MenuPanel/Settings", "menu:help": R + "/MenuPanel/Help"})
    popup = R + "/SettingsPopup(Clone)"
    controls.update({"settings:dragToBet": popup + "/DragToBet", "settings:turbo": popup + "/Turbo",
                     "settings:ok": popup + "/Ok", "rules:back": R + "/Rules/%d/Back" % RULES_INDEX[gid]})
    if gid in HTML_RULES_IDS:
        controls["rules:back"] = R + "/HtmlRules/RulesPage(Clone)/Close"
    # The stored load message has a balance of 1,000.00 and a chip of 1,000.00 (chip 7): one on a
    # straight-up passes its maximum; two on 1-18 pass the balance.
    before = {"alert:ok": ["chip:7", "spot:17"],
              "alert:no": ["chip:7", "spot:45", "spot:45"], "alert:deposit": ["chip:7", "spot:45", "spot:45"]}
    for name in controls:
        if name.startswith("race:"):
            before[name] = ["racetrack"]
        elif name.startswith("menu:"):
            before[name] = ["menu"]
        elif name.startswith("settings:"):
            before[name] = ["menu", "menu:settings"]
    before["rules:back"] = ["menu", "menu:help"]
    controls.update(state_controls())
    return {"screen": {"width": SCREEN[0], "height": SCREEN[1], "device": "landscapeLeft"},
            "controls": controls, "before": before, "dialogs": list(state_controls())}


# Controls that only a server reply brings on screen (after a round, or with an error), by path.
def state_controls():
    R = LIVE_ROOT
    out = {"rebet": R + "/Controls/LandRebetPanel/Rebet", "rebetSpin": R + "/Controls/LandRebetPanel/RebetSpin",
           "double": R + "/Controls/LandRebetPanel/Double"}
    for n in (1, 2, 3):
        for i in range(n):
            out["dialog:%d:%d" % (n, i)] = "Canvas/ErrorMessage(Clone)/Panel/Buttons/Button%d" % i
    return out


def load_message(game, american):
    return {"type": "loadGame", "args": {
        "gameName": game, "brandID": "KTZA", "state_name": "default", "accountBalance": 100000,
        "minBetAmount": 20, "maxBetAmount": 500000, "defaultBetIndex": 0, "defaultErrorResponseTime": 10,
        "positionalParamters": [20, 100, 250, 500, 1000, 2500, 10000, 100000],
        "gameCurrencyDetails": {"code": "USD", "symbol": "$", "defaultFractionDigits": 2, "name": "US Dollar"},
        "extendedAttributes": {}, "hasUnfinishedGame": False, "gameRulesVersion": "1.0.1"}}


def bet_limits(american):
    return {"type": "message", "args": {"messageType": "BetLimitResponse", "data": {"betLimits": [
        {"betId": i, "minBet": lo, "maxBet": hi} for i, (lo, hi) in enumerate(DEFAULT_LIMITS)]}}}


def spin_reply(number, total_win, balance):
    return {"type": "message", "args": {"messageType": "RouletteNewGameResponse", "data": {
        "gameSequenceId": "demo-1", "actionId": 1, "bet": 300, "bonusBet": 0, "spinResult": number,
        "tableBalance": balance, "totalWin": total_win}}}


def write_resources(game, american):
    base = os.path.join(CONTENT, "resources", game, "JSONs")
    write_json(os.path.join(base, "GameInfo.json"), load_message(game, american))
    write_json(os.path.join(base, "RouletteNewGameResponse.json"), spin_reply(17, 7200, 106400))
    write_json(os.path.join(base, "Replies", "BetLimitResponse.json"), bet_limits(american))
    write_json(os.path.join(base, "Replies", "RouletteNewGameResponse.json"), spin_reply(17, 7200, 106400))
    write_json(os.path.join(base, "Replies", "RouletteNewGameResponseZero.json"), spin_reply(0, 0, 99700))
    # One round: the limits, a chip on two spots, spin, the reply, the presentation up to "SpinEnded".
    write_json(os.path.join(base, "DemoScript.json"), {"gameName": game, "steps": [
        {"reply": "Replies/BetLimitResponse"}, {"tap": "feature:ok"}, {"tap": "chip:1"}, {"tap": "spot:17"},
        {"tap": "spot:0"}, {"tap": "spin"}, {"wait": 0.5}, {"reply": "Replies/RouletteNewGameResponse"},
        {"wait": 14.0}]})


def main():
    games = [("zudeuroroulettepro", "EuropeanRouletteAssetMapper", False, ["zudeuroroulettepro", "zudamberjetroulette"]),
             ("zudamericanroulette", "AmericanRouletteAssetMapper", True, ["zudamericanroulette", "zudamericanroulettepa"])]
    for name, mapper, american, ids in games:
        write_bundle(name, name, american)
        write_scene(name, mapper)
        for gid in ids:
            write_json(os.path.join(CONTENT, "taps", gid + ".json"), tap_map(american, gid))
            write_resources(gid, american)
    bl = os.path.join(CONTENT, "build-list.json")
    scenes = json.load(open(bl))
    for name, *_ in games:
        if name not in scenes:
            scenes.append(name)
    with open(bl, "w") as f:
        json.dump(scenes, f)
        f.write("\n")


if __name__ == "__main__":
    main()
