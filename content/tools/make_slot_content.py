#!/usr/bin/env python3
"""Writes the video-slot titles' content from one description per title:
content/scenes/<scene>.json, content/bundles/<bundle>/ (templates, generated PNG sprites and WAV cues),
content/taps/<game id>.json, content/resources/<game id>/JSONs/ (stored load message, auto-spin choices,
stored replies, demo script), the demo manifest entries, and the slot reply fixtures under tests/fixtures/slots/."""
import json, math, pathlib, struct

from mediafiles import png, write_wav

ROOT = pathlib.Path(__file__).resolve().parent.parent
REPO = ROOT.parent
BRAND = "ktza"
SCREEN = [1080, 1920]
REELS, CELLS = 5, 6
TILE, TILE_OFFSET = 200, 300
SYMBOL_NAMES = ["Nine", "Ten", "Jack", "Queen", "King", "Ace", "Gem", "Crown", "Bell", "Seven", "Wild", "Bonus",
                "Scatter"]
WILD, BONUS, SCATTER = 10, 11, 12

TITLES = [
    {"bundle": "zudyakrage", "ids": ["zudyakrage", "zudyakragepa"], "lines": 1024, "betLines": 1024, "rows": 4,
     "sticky": True, "anticipation": True, "statesAutoSpin": True, "customScatter": False,
     "colour": (150, 40, 30), "betPanel": True},
    {"bundle": "zudqrvcrownmints", "ids": ["zudqrvcrownmints", "zudqrvcrownmintspa"], "lines": 1024,
     "betLines": 1024, "rows": 4, "sticky": False, "anticipation": False, "statesAutoSpin": False,
     "customScatter": False, "colour": (30, 110, 60), "betPanel": False},
    {"bundle": "zudhalvenorcoinwhirl", "ids": ["zudhalvenorcoinwhirl", "zudhalvenorcoinwhirlpa"], "lines": 20,
     "betLines": 20, "rows": 4, "sticky": False, "anticipation": False, "statesAutoSpin": False,
     "customScatter": True, "colour": (40, 60, 150), "betPanel": True},
]


def write_json(path, value, indent=1):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=indent) + "\n")


# ---- Generated art and sound ------------------------------------------------------------------

def symbol_png(path, index, colour):
    # A framed tile, its hue turning with the symbol, with as many bars as the symbol's number.
    base = [(colour[0] + 37 * index) % 256, (colour[1] + 71 * index) % 256, (colour[2] + 53 * index) % 256]
    def pixel(x, y):
        if x < 3 or y < 3 or x > 60 or y > 60:
            return (240, 220, 120, 255)
        bar = (x - 6) // 4
        if 20 < y < 44 and 0 <= bar <= index and (x - 6) % 4 < 2:
            return (255, 255, 255, 255)
        return (base[0], base[1], base[2], 255)
    png(path, 64, 64, pixel)


def plain_png(path, rgba, w=16, h=16):
    png(path, w, h, lambda x, y: rgba)


def wav(path, seconds, freq, rate=11025):
    n = max(1, int(seconds * rate))
    frames = bytearray()
    for i in range(n):
        fade = min(1.0, i / 200.0, (n - i) / 200.0)
        frames += struct.pack("<h", int(9000 * fade * math.sin(2 * math.pi * freq * i / rate)))
    write_wav(path, frames, rate)


def features():
    # The jackpot wheel and the bonus offers live in a module of their own, which uses these helpers.
    import slot_jackpot_offers
    return slot_jackpot_offers


# ---- Template helpers ---------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def obj(name, components=(), children=(), r=None, active=True):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(path, component=None):
    return {"ref": path, "component": component} if component else path


def text(name, value, pos, size=(900, 90), font=40, active=True):
    return obj(name, [comp("Text", text=value, fontSize=font, raycastTarget=False)], r=rect(pos, size), active=active)


def button(name, pos, size, label, target, component, method, sprite="button", active=True, arg=None):
    call = {"target": target, "component": component, "method": method}
    if arg is not None:
        call["arg"] = arg
    return obj(name, [comp("Image", sprite=sprite), comp("Button", onClick=[call])],
        [text("Label", label, (0, 0), size, 36)], rect(pos, size), active)


# ---- One title ----------------------------------------------------------------------------------

def cue_names():
    names = {"GameIntro": 1.2, "ButtonClick": 0.1, "Main_BGM_Loop": 3.0, "ReelSpinning": 1.0, "SpinClick": 0.15,
             "Line": 0.4, "TotalWin": 0.6, "WildOnReel": 0.3, "Free_BGM_Loop": 3.0, "FreeSpinTrigger": 0.8,
             "StickyWild": 0.4, "PickaFeatueButton": 0.15, "PickaFeatueCollect": 0.5}
    for i in range(REELS):
        names["ReelLanding%d" % i] = 0.12
        names["ScatterOnReel%d" % (i + 1)] = 0.3
    for s in SYMBOL_NAMES:
        names["Payline" + s] = 0.5
    return names


def symbol_info(title):
    out = []
    for i, name in enumerate(SYMBOL_NAMES):
        paylines = [{"Name": "win", "Duration": 1.0}]
        if i == WILD:
            paylines += [{"Name": "sticky%d" % k, "Duration": 1.0} for k in range(1, 5)]
        custom = title["customScatter"] and i == SCATTER
        skeleton = {"name": name, "animations": [] if custom else [{"name": p["Name"], "duration": p["Duration"]}
                                                                    for p in paylines]}
        out.append({"Name": name, "Symbol": "sym%d" % i, "MinimumSymbolsRequiredToPlaySound": 3,
                    "WeightHeight": [TILE, TILE], "IsSecondLayerSymbol": i >= WILD, "Skeleton": skeleton,
                    "Payline": paylines})
    return out


def game_template(title):
    root = title["bundle"]
    canvas = root
    machine = canvas + "/Machine"
    reels = []
    reel_refs = []
    for c in range(REELS):
        reel = machine + "/Reel%d" % c
        cells, cell_refs = [], []
        for k in range(CELLS):
            cell = reel + "/Cell%d" % k
            tile = {"Tile": cell + "/Symbol", "Symbol": ref(cell + "/Symbol", "Image"), "DefaultLayer": 0,
                    "WinningAnimation": ref(cell + "/Anim", "SkeletonGraphic")}
            cells.append(obj("Cell%d" % k, [
                comp("Casino.Slots.SlotUI", slotAnimation=ref(cell, "Casino.Slots.SlotAnimation"), SlotReelIndex=c,
                     SlotType=(c + k) % 10),
                comp("Casino.Slots.SlotAnimation", TileInformation=tile)],
                [obj("Symbol", [comp("Image", sprite="sym%d" % ((c + k) % 10), raycastTarget=False)],
                     r=rect((0, 0), (TILE, TILE))),
                 obj("Anim", [comp("SkeletonGraphic")], r=rect((0, 0), (TILE, TILE)), active=False)],
                rect((0, TILE_OFFSET + TILE * (k - title["rows"])), (TILE, TILE))))
            cell_refs.append(ref(cell, "Casino.Slots.SlotUI"))
        reels.append(obj("Reel%d" % c, [comp("Casino.Slots.SlotLineUI", slotCells=cell_refs, columnIndex=c,
                                             slotViewIds=[r * REELS + c for r in range(title["rows"])])],
                         cells, rect((-440 + 220 * c, 0), (TILE, TILE * title["rows"]))))
        reel_refs.append(ref(reel, "Casino.Slots.SlotLineUI"))
    machine_obj = obj("Machine", [comp("Casino.Slots.SlotMachineManagerUI", slotReels=reel_refs,
                                       symbolInfo=symbol_info(title), anticipateAnimation=machine + "/Anticipation")],
                      reels + [obj("Anticipation", [comp("Image", sprite="anticipation", raycastTarget=False)],
                                   r=rect((0, 0), (TILE + 20, TILE * title["rows"] + 20)), active=False)],
                      rect((0, 160), (1080, TILE * title["rows"])))
    anchors = [obj("Anchor%d" % i, r=rect((0, 500 - 200 * i), (10, 10))) for i in range(4)]
    sounds = {k: k for k in ["GameIntro", "ButtonClick", "Main_BGM_Loop", "ReelSpinning", "SpinClick", "Line",
                             "TotalWin", "WildOnReel", "Free_BGM_Loop", "FreeSpinTrigger", "StickyWild",
                             "PickaFeatueButton", "PickaFeatueCollect"]}
    sounds.update({"Payline": "Payline", "ReelLanding": "ReelLanding", "ScatterOnReel": "ScatterOnReel",
                   "IsMultipleLandingSound": True})
    globals_ = {"noOfLines": title["lines"], "NumberOfReels": REELS, "NumberOfRows": title["rows"],
                "RowCountForTileMapping": title["rows"], "TopRowId": title["rows"] + 5 - CELLS, "TileSize": TILE,
                "TileSizeOffset": TILE_OFFSET, "Wild": WILD, "Scatter": SCATTER, "numberOfBetLine": title["betLines"],
                "AutoSpinResponseWithStates": title["statesAutoSpin"],
                "IsStickyWildFeatureAvaliable": title["sticky"], "IsAnticipationAvailable": title["anticipation"],
                "IsScatterAnimation": True, "DisableAnticipationOnSymbol": False}
    ui = {"slotMachineManagerUI": ref(machine, "Casino.Slots.SlotMachineManagerUI"), "mainCanvas": root,
          "IntroPage": root + "/IntroPage", "blackOverlay": root + "/Overlay", "WinAmount": root + "/WinAmount",
          "winValuePromptTMPText": ref(root + "/WinAmount/Value", "Text"), "PaylineAmount": root + "/PaylineAmount",
          "payLinePromptTMPText": ref(root + "/PaylineAmount/Value", "Text"),
          "PaylineTransform": [root + "/PaylineAnchors/Anchor%d" % i for i in range(4)],
          "displayTMPText": ref(root + "/Message", "Text"),
          "spinButton": ref(root + "/ButtonsPanel/SpinButton", "Button"), "ButtonsPanel": root + "/ButtonsPanel",
          "SpinButton": root + "/ButtonsPanel/SpinButton", "AutoSpinStopButton": root + "/ButtonsPanel/AutoSpinStopButton",
          "AlertPanel": {"asset": "AlertPanel"}, "ErrorPanel": {"asset": "ErrorPanel"},
          "FreeSpinsPanel": root + "/FreeSpinsPanel", "FreeSpinText": ref(root + "/FreeSpinsPanel/Text", "Text"),
          "HudController": ref(root + "/HUD", "Casino.Slots.SlotHUDController")}
    ui.update(features().screen_fields(root))
    hud_path = root + "/HUD"
    new_panel = title["betPanel"]
    hud = {"walletAmountText": ref(hud_path + "/Balance", "Text"), "betAmount": ref(hud_path + "/Bet", "Text"),
           "winAmount": ref(hud_path + "/Win", "Text"),
           "IsNewBetUIPanel": new_panel}
    bet_controls = [button("BetMinus", (-300, 0), (120, 120), "-", hud_path, "Casino.Slots.SlotHUDBetUI",
                           "IncreaseOrDecreaseBet", arg="Decrease"),
                    button("BetPlus", (300, 0), (120, 120), "+", hud_path, "Casino.Slots.SlotHUDBetUI",
                           "IncreaseOrDecreaseBet", arg="Increase")]
    if new_panel:
        hud["SlotBetUIPanel"] = ref(hud_path, "Casino.Slots.SlotHUDBetUI")
    hud_components = [comp("Casino.Slots.SlotHUDController", **hud)]
    if new_panel:
        hud_components.append(comp("Casino.Slots.SlotHUDBetUI", freeSpinsText=ref(hud_path + "/FreeSpins", "Text"),
                                   allButtons=[ref(hud_path + "/BetPanel/" + b["name"], "Button")
                                               for b in bet_controls]))
    hud_children = [text("Balance", "", (-340, 0), (360, 70), 36), text("Bet", "", (0, 0), (300, 70), 36),
                    text("Win", "", (340, 0), (360, 70), 36)]
    if new_panel:
        hud_children += [text("FreeSpins", "", (0, 90), (300, 70), 36),
                         obj("BetPanel", r=rect((0, -100), (720, 130)), children=bet_controls)]
    hud_obj = obj("HUD", hud_components, hud_children, rect((0, -450), (1080, 300)))
    return {
        "name": root, "layer": "UI", "rect": FULL,
        "components": [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                            referenceResolution=SCREEN, matchWidthOrHeight=0.5),
                       comp("Casino.Slots.SlotGlobals", **globals_), comp("Casino.Slots.SlotSoundHandler", **sounds),
                       comp("Casino.Slots.Response"), comp("Casino.Slots.Information"),
                       comp("Casino.Slots.ButtonActions"), comp("Casino.Slots.SlotGameUI", **ui)],
        "children": [
            obj("Background", [comp("Image", sprite="background", raycastTarget=False)], r=FULL),
            machine_obj,
            obj("Overlay", [comp("Image", color=[0, 0, 0, 0.5], raycastTarget=False)], r=FULL, active=False),
            obj("PaylineAnchors", r=rect((0, 160), (1080, 800)), children=anchors),
            obj("WinAmount", [comp("Image", sprite="panel", raycastTarget=False)],
                [text("Value", "", (0, 0), (600, 120), 64)], rect((0, 160), (640, 160)), active=False),
            obj("PaylineAmount", [comp("Image", sprite="panel", raycastTarget=False)],
                [text("Value", "", (0, 0), (300, 80), 40)], rect((0, 0), (320, 100)), active=False),
            text("Message", "", (0, -560), (1000, 90), 44),
            hud_obj,
            features().ticker(root),
            obj("FreeSpinsPanel", children=[text("Text", "", (0, 0), (600, 80))], r=rect((0, 760), (640, 100)),
                active=False),
            obj("ButtonsPanel", r=rect((0, -760), (1080, 260)), children=[
                button("SpinButton", (0, 0), (240, 240), "SPIN", root, "Casino.Slots.ButtonActions", "StartSpin",
                       "spin"),
                button("AutoSpinStopButton", (0, 0), (240, 240), "STOP", root, "Casino.Slots.SlotGameUI",
                       "OnAutoSpinStopButtonClick", "spin", active=False)]),
            obj("IntroPage", [comp("Image", sprite="intro")], r=FULL, children=[
                text("Title", title["bundle"], (0, 300), (1000, 120), 72),
                button("IntroButton", (0, -500), (480, 160), "PLAY", root, "Casino.Slots.SlotGameUI", "HideIntroPage")]),
        ]}


def alert_template():
    root = "AlertPanel"
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.6]),
                           comp("Casino.Slots.AlertUIHandler", titleText=ref(root + "/Panel/Title", "Text"),
                                descriptionText=ref(root + "/Panel/Description", "Text"))],
            "children": [obj("Panel", [comp("Image", sprite="panel")], [
                text("Title", "", (0, 150), (760, 80), 48), text("Description", "", (0, 20), (760, 160), 36),
                button("OkButton", (0, -150), (300, 110), "OK", root, "Casino.Slots.AlertUIHandler", "OkayAction")],
                rect((0, 0), (820, 460)))]}


def error_template():
    tree = json.loads((ROOT / "resources" / "ErrorMessage.json").read_text())
    return tree


def write_title(title):
    bundle_dir = ROOT / "bundles" / title["bundle"]
    write_json(bundle_dir / "templates" / (title["bundle"] + ".json"), game_template(title))
    write_json(bundle_dir / "templates" / "AlertPanel.json", alert_template())
    write_json(bundle_dir / "templates" / "ErrorPanel.json", error_template())
    features().write_bundle(bundle_dir)
    for i in range(len(SYMBOL_NAMES)):
        symbol_png(bundle_dir / "sprites" / ("sym%d.png" % i), i, title["colour"])
    c = title["colour"]
    plain_png(bundle_dir / "sprites" / "background.png", (c[0] // 3, c[1] // 3, c[2] // 3, 255))
    plain_png(bundle_dir / "sprites" / "intro.png", (c[0] // 2, c[1] // 2, c[2] // 2, 255))
    plain_png(bundle_dir / "sprites" / "panel.png", (30, 30, 40, 230))
    plain_png(bundle_dir / "sprites" / "button.png", (200, 170, 60, 255))
    plain_png(bundle_dir / "sprites" / "spin.png", (230, 200, 40, 255))
    plain_png(bundle_dir / "sprites" / "anticipation.png", (255, 240, 120, 120))
    for k, (name, seconds) in enumerate(sorted(cue_names().items())):
        wav(bundle_dir / "audio" / (name + ".wav"), seconds, 330 + 23 * k)

    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Loader", "components": [comp("SlotAssetMapper", bundleName=title["bundle"],
                                               prefabName=title["bundle"])]},
        {"name": "Texts", "components": [comp("LanguageSelectManager", LanguageSheet=LANGUAGE_SHEET)]},
        {"name": "Screen", "components": [comp("Casino.Utilities.DeviceOrientation"),
                                          comp("Casino.Utilities.DeviceAspect")]},
    ]}
    write_json(ROOT / "scenes" / (title["bundle"] + ".json"), scene)


LANGUAGE_SHEET = ["Languages/EN", None, None, None, "Languages/DE", None, "Languages/ES", None, None, None, None, None,
                  None, None, None, "Languages/PTBR", None, None, None, None, None, None]


# ---- Resources, replies and tap maps ------------------------------------------------------------------

def load_message(game_id, **extra):
    args = {"gameName": game_id, "brandID": "KTZA", "state_name": "default", "positionalParamters": [10, 20, 50],
            "defaultBetIndex": 1, "minBetAmount": 25, "maxBetAmount": 2500, "accountBalance": 10000,
            "defaultErrorResponseTime": 10, "hasUnfinishedGame": False, "isBonusSpinGame": False,
            "gameCurrencyDetails": {"code": "USD", "defaultFractionDigits": 2, "name": "US Dollar", "symbol": "$"}}
    args.update(extra)
    return {"type": "loadGame", "args": args}


def strip(reel, length=20):
    # Every symbol turns up; the scatter and the wild sit where a few stops show them.
    s = [(3 * i + 2 * reel) % 10 for i in range(length)]
    s[(5 + reel) % length] = WILD
    s[(11 + 3 * reel) % length] = SCATTER
    s[(16 + reel) % length] = BONUS
    return s


def reelset_reply(extra=()):
    sets = [{"reelSetNo": 1, "reelSetIdentifier": "MG", "reelSet": [{"reelNo": r, "reel": strip(r)} for r in range(REELS)]},
            {"reelSetNo": 2, "reelSetIdentifier": "FS", "reelSet": [{"reelNo": r, "reel": strip(r + 1)}
                                                                    for r in range(REELS)]}]
    sets += list(extra)
    return message("reelset", {"reelsData": sets, "extendedReelAttributes": {}})


def message(kind, data):
    return {"type": "message", "args": {"messageType": kind, "data": data}}


def spin_reply(stops, lines=(), total=None, balance=99950, view=True, set_no=1, ident="MG", **sections):
    grid = []
    if view:
        for r in range(4):
            for c in range(REELS):
                s = strip(c)
                grid.append(s[(stops[c] + r) % len(s)] if c < len(stops) else 0)
    win = sum(l["lineWinAmount"] for l in lines) if total is None else total
    data = {"gameSequenceId": "round-%s" % "-".join(map(str, stops)), "SlotView": {"slots": grid},
            "ReelStopPositions": {"reelSetNo": set_no, "reelSetIdentifier": ident, "reelStopPos": list(stops),
                                  "extendedReelAttributes": {}},
            "SlotGameResult": {"scatterDetails": {"scatterCombination": [], "scatterWinAmount": 0},
                               "tableBalance": balance, "totalSlotWinAmount": win, "winningLines": list(lines)},
            "NumberType": [], "NumericArray": []}
    data["GameOver"] = {"tableBalance": balance, "totalWin": win}
    data.update(sections)
    return message("NewGameResponse", data)


def line(number, amount, positions):
    return {"lineNumber": number, "lineWinAmount": amount, "winningCombination": positions}


WIN_LINES = [line(1, 100, [5, 6, 7]), line(2, 60, [0, 1, 2]), line(3, 40, [10, 11, 12, 13])]


def write_resources(title):
    for game_id in title["ids"]:
        jsons = ROOT / "resources" / game_id / "JSONs"
        write_json(jsons / "GameInfo.json", load_message(game_id))
        choices = [5, 10, 25, 50, 100]
        write_json(jsons / "SlotGameData.json", {"autoSpinParamters": choices, "gameName": game_id})
        if title["statesAutoSpin"]:
            for state in ["default", "mi", "wv", "pa"]:
                write_json(jsons / ("SlotGameData_%s.json" % state), {"autoSpinParamters": choices, "gameName": game_id})
            write_json(jsons / "SlotGameData_nj.json", {"autoSpinParamters": [10, 20, 30], "gameName": game_id})
        # The script sends each stored reply at its step: the reel sets come unasked after the load.
        replies = jsons / "Replies"
        write_json(replies / "reelset.json", reelset_reply(), None)
        write_json(replies / "spin_lose.json", spin_reply([0, 3, 6, 9, 12], balance=9950), None)
        write_json(replies / "spin_win.json", spin_reply([2, 4, 6, 8, 10], WIN_LINES, balance=10100), None)
        write_json(replies / "spin_lose_2.json", spin_reply([7, 1, 13, 2, 17], balance=10050), None)
        for name, value in features().replies().items():
            write_json(replies / (name + ".json"), value, None)
        write_json(jsons / "GameInfo_bonus_resumed.json", features().resumed_load(game_id))
        script = {"steps": [
            {"reply": "Replies/reelset"}, {"wait": 0.5}, {"tap": "intro"}, {"wait": 1.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_lose"}, {"wait": 5.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_win"}, {"wait": 8.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_lose_2"}, {"wait": 5.0}]
            + features().demo_steps()}
        write_json(jsons / "DemoScript.json", script)
        root = title["bundle"] + "(Clone)"
        taps = {"screen": {"width": SCREEN[0], "height": SCREEN[1], "device": "portrait"}, "controls": {
            "spin": root + "/ButtonsPanel/SpinButton",
            **({"betMinus": root + "/HUD/BetPanel/BetMinus", "betPlus": root + "/HUD/BetPanel/BetPlus"}
               if title["betPanel"] else {}),
            "intro": root + "/IntroPage/IntroButton",
            "alertOk": root + "/AlertPanel(Clone)/Panel/OkButton",
            "errorButton0": root + "/ErrorMsgPanel/Panel/Buttons/Button0",
            "errorButton1": root + "/ErrorMsgPanel/Panel/Buttons/Button1",
            "errorButton2": root + "/ErrorMsgPanel/Panel/Buttons/Button2",
            **features().tap_controls(root)},
            "before": {"spin": ["intro"], **({"betMinus": ["intro"], "betPlus": ["intro"]} if title["betPanel"] else {})},
            "dialogs": ["alertOk", "errorButton0", "errorButton1", "errorButton2"] + list(features().tap_controls(root))}
        write_json(ROOT / "taps" / (game_id + ".json"), taps)


def write_manifest():
    path = ROOT / "cdn" / "manifest.json"
    manifest = json.loads(path.read_text()) if path.exists() else {}
    for t in TITLES:
        manifest[BRAND + "/" + t["bundle"]] = {"fileName": t["bundle"], "filePath": t["bundle"], "fileSize": "0",
                                               "versionId": "1"}
    write_json(path, manifest)


def write_fixtures():
    out = REPO / "tests" / "fixtures" / "slots"
    xx = {"reelSetNo": 9, "reelSetIdentifier": "XX", "reelSet": [{"reelNo": r, "reel": [0] * 20} for r in range(REELS)]}
    fixtures = {
        "reelset": reelset_reply([xx]),
        "spin_lose": spin_reply([0, 3, 6, 9, 12], balance=9950),
        "spin_lose_2": spin_reply([7, 1, 13, 2, 17], balance=9900),
        "spin_win3": spin_reply([2, 4, 6, 8, 10], WIN_LINES, balance=10150),
        "spin_scatter_only": spin_reply([1, 2, 3, 4, 5], [], total=300, balance=10250),
        "spin_no_view": spin_reply([0, 3, 6, 9, 12], view=False, balance=9950),
        "spin_wrap": spin_reply([18, 19, 17, 19, 18], view=False, balance=9950),
        "spin_unfinished_mg": spin_reply([4, 5, 6, 7, 8], UnfSlotBetInfo={"betPerLine": 50, "tableBalance": 7770,
                                                                            "linesSelected": 1024}, balance=7770),
        "spin_unfinished_fs": spin_reply([4, 5, 6, 7, 8], set_no=2, ident="FS", balance=7770,
                                         UnfSlotBetInfo={"betPerLine": 50, "tableBalance": 7770, "linesSelected": 1024},
                                         FeatureType={"currentRound": 3, "featureSubType": 0, "featureType": 4,
                                                      "totalRounds": 10},
                                         NumberType=[{"action": 0, "number": 420, "numberSubType": 0,
                                                      "numberType": 5}]),
        "error_actions": message("error", {"errorTitle": "Error", "message": "something_went_wrong_1",
                                           "actions": {"Retry": 3, "Close": 1}, "amountObj": []}),
        "error_ok": message("error", {"errorTitle": "Error", "message": "something_went_wrong_1",
                                      "actions": {"OK": 2}, "amountObj": []}),
        "autoplay_allowed": message("AutoPlayAllowed", {"isAutoPlayAllowed": True, "nextGameCounter": 1}),
        "bad_three_stops": spin_reply([0, 3, 6]),
        "bad_stop_9999": spin_reply([0, 3, 9999, 9, 12], view=False),
        "bad_symbol_99": spin_reply([0, 3, 6, 9, 12]),
        "spin_big_win": spin_reply([2, 4, 6, 8, 10], [line(1, 3000000000, [5, 6, 7])], balance=3000009950),
    }
    # A SlotView that differs from the strip: every visible cell shows the wild.
    differs = spin_reply([0, 3, 6, 9, 12], balance=9950)
    differs["args"]["data"]["SlotView"]["slots"] = [WILD] * 20
    fixtures["spin_view_differs"] = differs
    # Scatters on reels 0 and 1 at the stops: anticipation from reel 1 on.
    scat = spin_reply([11, 14, 0, 3, 6], view=False, balance=9950)
    fixtures["spin_anticipation"] = scat
    fixtures["bad_symbol_99"]["args"]["data"]["SlotView"]["slots"][7] = 99
    # A win animation of 1.2 s: symbol 12 (the scatter) gets a longer animation in the test's own template.
    fixtures["spin_long_animation"] = spin_reply([11, 14, 17, 3, 6], [line(1, 80, [0, 1, 2])], balance=10030)
    for name, value in fixtures.items():
        write_json(out / (name + ".json"), value, None)


if __name__ == "__main__":
    for t in TITLES:
        write_title(t)
        write_resources(t)
    write_manifest()
    write_fixtures()
    features().write_builtin_sounds(ROOT / "resources")
    build = json.loads((ROOT / "build-list.json").read_text())
    for t in TITLES:
        if t["bundle"] not in build:
            build.append(t["bundle"])
    (ROOT / "build-list.json").write_text(json.dumps(build) + "\n")
    print("slot content written")
