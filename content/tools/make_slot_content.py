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
     "colour": (150, 40, 30), "betPanel": True, "rulesPages": 4, "ui": "Casino.Slots.YakRage.YakRageGameUI",
     "feature": "sticky"},
    {"bundle": "zudqrvcrownmints", "ids": ["zudqrvcrownmints", "zudqrvcrownmintspa"], "lines": 1024,
     "betLines": 1024, "rows": 4, "sticky": False, "anticipation": False, "statesAutoSpin": False,
     "customScatter": False, "colour": (30, 110, 60), "betPanel": False, "rulesPages": 2,
     "ui": "Casino.Slots.QRVCrown.QRVCrownMintGameUI", "feature": "pick"},
    {"bundle": "zudhalvenorcoinwhirl", "ids": ["zudhalvenorcoinwhirl", "zudhalvenorcoinwhirlpa"], "lines": 20,
     "betLines": 20, "rows": 4, "sticky": False, "anticipation": False, "statesAutoSpin": False,
     "customScatter": True, "colour": (40, 60, 150), "betPanel": True, "rulesPages": 2,
     "ui": "Casino.Slots.HalvenorCoinWhirl.HalvenorCoinWhirlGameUI", "feature": "wheel"},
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


def gamble():
    # The gamble choice and the card and ladder screens live in a module of their own.
    import slot_gamble
    return slot_gamble


def title_features():
    # Free spins, celebrations and the title features: a module of their own as well.
    import slot_features
    return slot_features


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
    label_text = text("Label", label, (0, 0), size, 36)
    label_text["rect"] = dict(FULL)   # the label fills its button, whatever size a layout gives it
    return obj(name, [comp("Image", sprite=sprite), comp("Button", onClick=[call])], [label_text], rect(pos, size),
               active)


# ---- One title ----------------------------------------------------------------------------------

def cue_names():
    names = {"GameIntro": 1.2, "ButtonClick": 0.1, "Main_BGM_Loop": 3.0, "ReelSpinning": 1.0, "SpinClick": 0.15,
             "Line": 0.4, "TotalWin": 0.6, "WildOnReel": 0.3, "Free_BGM_Loop": 3.0, "FreeSpinTrigger": 0.8,
             "StickyWild": 0.4, "PickaFeatueButton": 0.15, "PickaFeatueCollect": 0.5,
             "YR_CelebrationBigWin": 4.0, "YR_CelebrationSuperBigWin": 6.0}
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


# The band between the heads-up display's top buttons (665 up) and the reels (560 down).
UNDER_HUD_BUTTONS = 612


def message_position(title):
    # Between the reels and the amounts where a bet panel sits under the amounts; else under them.
    return (0, -290) if title["betPanel"] else (0, -560)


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
        # The title whose grid expands reads a fifth view row then.
        view_rows = title["rows"] + (1 if title["feature"] == "pick" else 0)
        reels.append(obj("Reel%d" % c, [comp("Casino.Slots.SlotLineUI", slotCells=cell_refs, columnIndex=c,
                                             slotViewIds=[r * REELS + c for r in range(view_rows)])],
                         cells, rect((-440 + 220 * c, 0), (TILE, TILE * title["rows"]))))
        reel_refs.append(ref(reel, "Casino.Slots.SlotLineUI"))
    machine_components = [comp("Casino.Slots.SlotMachineManagerUI", slotReels=reel_refs, symbolInfo=symbol_info(title),
                               anticipateAnimation=machine + "/Anticipation"), comp("RectMask2D")]
    machine_children = reels + [obj("Anticipation", [comp("Image", sprite="anticipation", raycastTarget=False)],
                                    r=rect((0, 0), (TILE + 20, TILE * title["rows"] + 20)), active=False)]
    title_features().machine_parts(title, root, machine, reel_refs, machine_components, machine_children)
    machine_obj = obj("Machine", machine_components, machine_children, rect((0, 160), (1080, TILE * title["rows"])))
    # One anchor a grid row, where the row's line amount shows.
    anchors = [obj("Anchor%d" % i, r=rect((0, TILE_OFFSET - TILE * i), (10, 10))) for i in range(4)]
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
    ui.update(gamble().screen_fields(root))
    ui.update(title_features().screen_fields(title, root, machine))
    hud_path = root + "/HUD"
    new_panel = title["betPanel"]
    hud = {"walletAmountText": ref(hud_path + "/Balance", "Text"), "betAmount": ref(hud_path + "/Bet", "Text"),
           "winAmount": ref(hud_path + "/Win", "Text"),
           "IsNewBetUIPanel": new_panel}
    hud.update(hud_fields(root))
    ui.update({"MenuButton": ref(hud_path + "/Buttons/Menu", "Button"),
               "autoSpinButton": ref(hud_path + ("/BetPanel/AutoButton" if new_panel else "/Buttons/AutoSpin"), "Button"),
               "quickSpinButton": ref(hud_path + "/Buttons/QuickSpin", "Button"),
               "volumeButton": ref(hud_path + "/Buttons/Volume", "Button"),
               "JackpotInfoSprites": [{"asset": "jp%d" % i} for i in range(5)]})
    bet_controls = [button("BetMinus", (-300, 0), (120, 120), "-", hud_path, "Casino.Slots.SlotHUDBetUI",
                           "IncreaseOrDecreaseBet", arg="Decrease"),
                    button("BetPlus", (300, 0), (120, 120), "+", hud_path, "Casino.Slots.SlotHUDBetUI",
                           "IncreaseOrDecreaseBet", arg="Increase")]
    if new_panel:
        hud["SlotBetUIPanel"] = ref(hud_path, "Casino.Slots.SlotHUDBetUI")
    hud_components = [comp("Casino.Slots.SlotHUDController", **hud)]
    if new_panel:
        bet_controls += [button("BetButton", (-120, 0), (200, 120), "BET", hud_path, "Casino.Slots.SlotHUDBetUI",
                                "OnOpenBetPanel"),
                         button("AutoButton", (120, 0), (200, 120), "AUTO", hud_path, "Casino.Slots.SlotHUDBetUI",
                                "OnOpenSpinPanel")]
        hud_components.append(comp("Casino.Slots.SlotHUDBetUI", freeSpinsText=ref(hud_path + "/FreeSpins", "Text"),
                                   allButtons=[ref(hud_path + "/BetPanel/" + b["name"], "Button")
                                               for b in bet_controls], **bet_panel_fields(root)))
    hud_children = [text("Balance", "", (-340, 0), (360, 70), 36), text("Bet", "", (0, 0), (300, 70), 36),
                    text("Win", "", (340, 0), (360, 70), 36)]
    hud_children += hud_extras(root, new_panel)
    if new_panel:
        hud_children += [text("FreeSpins", "", (0, 90), (300, 70), 36),
                         obj("BetPanel", r=rect((0, -100), (720, 130)), children=bet_controls)]
        hud_children += pill_popups(root)
    hud_obj = obj("HUD", hud_components, hud_children, rect((0, -450), (1080, 300)))
    return {
        "name": root, "layer": "UI", "rect": FULL,
        "components": [comp("Canvas"), comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                            referenceResolution=SCREEN, matchWidthOrHeight=0.5),
                       comp("Casino.Slots.SlotGlobals", **globals_), comp("Casino.Slots.SlotSoundHandler", **sounds),
                       comp("Casino.Slots.Response"), comp("Casino.Slots.Information"),
                       comp("Casino.Slots.ButtonActions"), comp(title["ui"], **ui)],
        "children": [
            obj("Background", [comp("Image", sprite="background", raycastTarget=False)], r=FULL),
            machine_obj,
            obj("Overlay", [comp("Image", color=[0, 0, 0, 0.5], raycastTarget=False)], r=FULL, active=False),
            obj("PaylineAnchors", r=rect((0, 160), (1080, 800)), children=anchors),
            obj("WinAmount", [comp("Image", sprite="panel", raycastTarget=False)],
                [text("Value", "", (0, 0), (600, 120), 64)], rect((0, 160), (640, 160)), active=False),
            obj("PaylineAmount", [comp("Image", sprite="panel", raycastTarget=False)],
                [text("Value", "", (0, 0), (300, 80), 40)], rect((0, 0), (320, 100)), active=False),
            text("Message", "", message_position(title), (1000, 60), 40),
            hud_obj,
            features().ticker(root),
            obj("FreeSpinsPanel", children=[text("Text", "", (0, 22), (600, 50)),
                                            text("ReSpin", "", (0, -26), (600, 40), 30)],
                r=rect((0, UNDER_HUD_BUTTONS), (640, 100)), active=False),
            obj("ButtonsPanel", r=rect((0, -760), (1080, 260)), children=[
                with_press_feedback(button("SpinButton", (0, 0), (240, 240), "SPIN", root, "Casino.Slots.ButtonActions",
                                           "StartSpin", "spin")),
                button("AutoSpinStopButton", (0, 0), (240, 240), "STOP", root, "Casino.Slots.SlotGameUI",
                       "OnAutoSpinStopButtonClick", "spin", active=False)]),
            *gamble().screen_children(root, message_position(title)),
            paylines_object(root),
        ] + title_features().screen_parts(title, root) + [
            menu_object(root, title["rulesPages"]),
            obj("IntroPage", [comp("Image", sprite="intro")], r=FULL, children=[
                text("Title", title["bundle"], (0, 300), (1000, 120), 72), title_features().intro_button(root, title)]),
        ]}


# ---- Heads-up display extras, pill popups and the settings menu ---------------------------------------

def hud_fields(root):
    hud = root + "/HUD"
    return {"timeText": ref(hud + "/Clock", "Text"), "jackpotAmountText": ref(hud + "/Jackpot/Amount", "Text"),
            "jackpotCanvasGroup": ref(hud + "/Jackpot", "CanvasGroup"), "jackpotPrizeBg": hud + "/Jackpot/Bg",
            "jackpotLogo": hud + "/Jackpot/Logo", "jackpotImage": ref(hud + "/Jackpot/Logo", "Image"),
            "volumeSymbol": ref(hud + "/Buttons/Volume", "Image"),
            "turboSpeedImage": ref(hud + "/Buttons/QuickSpin", "Image"),
            "SoundSprite": [{"asset": "sound_on"}, {"asset": "sound_off"}],
            "BackGround": ref(root + "/Background", "Image"),
            "BackGroundSprites": [{"asset": "background"}, {"asset": "background_fs"}]}


def with_press_feedback(o, scale=0.9):
    o["components"].append(comp("Casino.Slots.OnTapButtonAnimation", scaleValue=[scale, scale, 1]))
    return o


def hud_extras(root, new_panel):
    hud = root + "/HUD"
    H = "Casino.Slots.SlotHUDController"
    buttons = [button("Home", (-440, 0), (140, 110), "HOME", hud, H, "HomeButtonAction"),
               button("Menu", (-290, 0), (140, 110), "MENU", hud, H, "LoadMenu", arg="Menu"),
               button("Volume", (290, 0), (140, 110), "SND", hud, H, "UpdateVolumeControl", sprite="sound_on"),
               button("QuickSpin", (440, 0), (140, 110), "FAST", root, "Casino.Slots.ButtonActions", "OnQuickSpinClick")]
    if not new_panel:
        buttons += [button("AutoSpin", (-140, 0), (140, 110), "AUTO", hud, H, "LoadMenu", arg="AutoSpin"),
                    button("BetLimit", (140, 0), (140, 110), "BET", hud, H, "LoadMenu", arg="BetLimit")]
    for b in buttons:
        with_press_feedback(b)
    jackpot = obj("Jackpot", [comp("CanvasGroup")], [
        obj("Bg", [comp("Image", sprite="panel", raycastTarget=False)], r=rect((0, 0), (420, 90)), active=False),
        obj("Logo", [comp("Image", sprite="jp0", raycastTarget=False)], r=rect((-150, 0), (80, 80)), active=False),
        text("Amount", "", (50, 0), (300, 70), 36)], rect((0, 1270), (420, 90)))
    return [text("Clock", "", (440, 1290), (180, 60), 32), jackpot,
            obj("Buttons", r=rect((0, 1170), (1080, 120)), children=buttons)]


def paylines_object(root):
    lines = [obj("Line%d" % i, [comp("LineRenderer", positions=[[0, 0, 0]] * 5, startWidth=0.1, endWidth=0.1)])
             for i in range(5)]
    return obj("Paylines", [comp("Casino.Slots.PaylinesEndPositionAdjuster",
                                 lineRenderers=[ref(root + "/Paylines/Line%d" % i, "LineRenderer") for i in range(5)])],
               lines, rect((0, 160), (1080, 800)))


def pill_popup(root, name, confirm_method, close_method, confirm_label):
    path = root + "/HUD/" + name
    B = "Casino.Slots.SlotHUDBetUI"
    hud = root + "/HUD"
    panel = obj("Panel", [comp("Image", sprite="panel")], [
        obj("Content", [comp("VerticalLayoutGroup", spacing=20, childControlWidth=True, childControlHeight=False,
                             childForceExpandWidth=True, childForceExpandHeight=False)],
            r=rect((0, 80), (840, 520))),
        button("Confirm", (-170, -330), (280, 110), confirm_label, hud, B, confirm_method),
        button("Close", (170, -330), (280, 110), "CLOSE", hud, B, close_method)], rect((0, 0), (900, 800)))
    # The veil covers the screen in either orientation, the panel in its middle (the HUD stands 450
    # below the middle).
    return obj(name, [comp("Image", color=[0, 0, 0, 0.5])], [panel], rect((0, 450), (4000, 4000)), active=False)


def bet_panel_fields(root):
    hud = root + "/HUD"
    return {"noOfElementsPerRow": 3, "pill_Prefab": {"asset": "Pill"}, "row_Prefab": {"asset": "PillRow"},
            "betSelectionPoupup": hud + "/BetPopup", "betPoupup": hud + "/BetPopup/Panel",
            "betSelectionContent": hud + "/BetPopup/Panel/Content",
            "autoSpinPoupup": hud + "/AutoPopup", "spinPoupup": hud + "/AutoPopup/Panel",
            "autoSpinContent": hud + "/AutoPopup/Panel/Content",
            "betPanelStartPos": hud + "/BetPanel/BetButton", "spinPanelStartPos": hud + "/BetPanel/AutoButton",
            "spinButton": ref(root + "/ButtonsPanel/SpinButton", "Button"),
            "volumeButton": ref(hud + "/Buttons/Volume", "Button"),
            "spinButtonObj": root + "/ButtonsPanel/SpinButton", "autoSpinStopObj": root + "/ButtonsPanel/AutoSpinStopButton",
            "betPanelCloseButton": ref(hud + "/BetPopup/Panel/Close", "Button"),
            "spinPanelCloseButton": ref(hud + "/AutoPopup/Panel/Close", "Button")}


def pill_popups(root):
    return [pill_popup(root, "BetPopup", "SelectBetAmountButton", "OnCloseBetPanel", "CONFIRM"),
            pill_popup(root, "AutoPopup", "SelectAutoSpinButton", "OnCloseAutoSpinPanel", "START")]


def pill_templates():
    pill = {"name": "Pill", "layer": "UI", "rect": rect((0, 0), (240, 100)),
            "components": [comp("Image", sprite="pill"), comp("Button", onClick=[
                {"target": "Pill", "component": "Casino.Slots.PillButton", "method": "OnClick"}]),
                comp("Casino.Slots.PillButton", selectImage="Pill/Select", MyText=ref("Pill/Label", "Text"),
                     SelectedTextColor=[1, 1, 1, 1], DeselectedTextColor=[0.6, 0.6, 0.6, 1])],
            "children": [obj("Select", [comp("Image", sprite="pill_select", raycastTarget=False)], r=FULL, active=False),
                         text("Label", "", (0, 0), (220, 80), 36)]}
    row = {"name": "PillRow", "layer": "UI", "rect": rect((0, 0), (840, 110)),
           "components": [comp("HorizontalLayoutGroup", spacing=30, childControlWidth=False, childControlHeight=False,
                               childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="MiddleCenter")]}
    return {"Pill": pill, "PillRow": row}


def menu_object(root, pages):
    menu = root + "/Menu"
    rules = ["GameRules%d" % i for i in range(pages)]
    return obj("Menu", [comp("Casino.Slots.SettingsUIManager", canvasRect=menu,
                             payTablePrefab={"asset": "PayTable"}, betSettingsPrefab={"asset": "BetSettings"},
                             autoSpinPrefab={"asset": "AutoSpin"}, settingsPrefab={"asset": "Settings"},
                             DepositPopUpPrefab={"asset": "DepositPopUp"},
                             gameRules=[{"asset": r} for r in rules],
                             autospin_select={"asset": "tab_select"}, betmax_select={"asset": "tab_select"},
                             paytable_select={"asset": "tab_select"}, settings_select={"asset": "tab_select"},
                             Back_select={"asset": "tab_select"}, btn_select={"asset": "tab_select"},
                             info_select={"asset": "tab_select"})], r=FULL)


TABS = [("Paytable", "paytableButton", "PayTableAction"), ("Bet", "betSettingsButton", "BetSettingsAction"),
        ("AutoSpin", "autospinButton", "AutoSpinAction"), ("Settings", "settingsButton", "SettingsAction"),
        ("Help", "helpButton", "HelpAction"), ("Deposit", "depositButton", "DepositAction"),
        ("Back", "backButton", "BackButtonAction")]


def tab_bar(path):
    H = "Casino.Slots.SettingsUIHandler"
    buttons, fields = [], {}
    for i, (name, field, method) in enumerate(TABS):
        buttons.append(obj(name, [comp("Image", sprite="button"),
                                  comp("Button", onClick=[{"target": path, "component": H, "method": method}])],
                           [obj("Highlight", [comp("Image", sprite="tab", raycastTarget=False)], r=rect((0, -50), (130, 10))),
                            text("Label", name.upper(), (0, 0), (140, 60), 24)], rect((-450 + 150 * i, 0), (140, 100))))
        fields[field] = ref(path + "/" + name, "Button")
    return obj("TabBar", [comp(H, **fields)], buttons, rect((0, 860), (1080, 120)))


def screen_root(name, components, children):
    return {"name": name, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0.08, 0.08, 0.12, 1])] + list(components), "children": children}


def slider(name, path, pos, width, on_change, handler, whole=True, handle_arg=None, extra=()):
    # A slider along a track; with handle_arg, a tap on its handle calls the screen's handle action.
    target = path.split("/")[0]
    handle = [comp("Image", sprite="handle")]
    if handle_arg is not False:
        call = {"target": target, "component": handler, "method": "OnSliderHandleClick"}
        if handle_arg is not None:
            call["arg"] = handle_arg
        handle.append(comp("Button", onClick=[call]))
    return obj(name, [comp("Image", sprite="switch_bg"),
                      comp("Slider", handleRect=path + "/" + name + "/Track/Handle", minValue=0, maxValue=1,
                           wholeNumbers=whole,
                           onValueChanged=[{"target": target, "component": handler, "method": on_change}])],
               [obj("Track", r=rect((0, 0), (width, 80)), children=[obj("Handle", handle, r=rect((0, 0), (70, 70)))])]
               + list(extra), rect(pos, (width, 90)))


def switch(name, path, pos, on_change, handle_arg, handler="Casino.Slots.SettingsPrefabHandler", label=None):
    # A 0/1 slider: its change handler flips the setting, a tap on its handle flips the slider.
    return slider(name, path, pos, 100, on_change, handler, True, handle_arg,
                  [text("Label", label or name, (-400, 0), (500, 70), 34)])


def paytable_template():
    values = [2.5, 0.53, 5, 10, 1.25, 50]
    rows = [obj("Row%d" % i, [comp("Image", sprite="panel", raycastTarget=False)],
                [text("Symbol", SYMBOL_NAMES[9 - i], (-200, 0), (300, 70), 34), text("Value", "", (200, 0), (300, 70), 34)],
                rect((0, 500 - 130 * i), (900, 110))) for i in range(len(values))]
    rows.append(text("Rule", "", (0, -350), (1000, 90), 30))
    data = [{"PayTableValueTxt": ref("PayTable/Frame/Rows/Row%d/Value" % i, "Text"), "BasePayValue": v}
            for i, v in enumerate(values)]
    return screen_root("PayTable", [comp("Casino.Slots.DynamicPayTable", payTableTextData=data,
                                         minMaxRuleText=ref("PayTable/Frame/Rows/Rule", "Text"))],
                       [text("Title", "PAYTABLE", (0, 760), (800, 90), 56),
                        obj("Frame", r=FULL, children=[obj("Rows", r=rect((0, 0), (1000, 1400)), children=rows),
                                                       tab_bar("PayTable/Frame/TabBar")])])


def bet_settings_template():
    c = "BetSettings/Frame/Content"
    H = "Casino.Slots.BetSettingsUIHandler"
    line = slider("BetLine", c, (0, 300), 800, "OnBetSliderValueChanged", H, handle_arg=False)
    content = obj("Content", r=rect((0, 0), (1000, 1400)), children=[
        text("BetPerLineLabel", "BET PER LINE", (0, 420), (600, 70), 34), text("BetPerLine", "", (0, 370), (300, 60), 40),
        line, text("Left", "", (-400, 230), (200, 60), 30), text("Right", "", (400, 230), (200, 60), 30),
        switch("MaxBet", c, (200, 60), "OnMaxBetSliderValueChanged", None, H, "MAX BET"),
        text("LinesLabel", "LINES", (-200, -100), (300, 60), 34), text("Lines", "", (200, -100), (300, 60), 34),
        text("TotalLabel", "TOTAL BET", (-200, -200), (300, 60), 34), text("Total", "", (200, -200), (300, 60), 34)])
    return screen_root("BetSettings", [comp(H, betSliderValdisplyText=ref(c + "/BetPerLine", "Text"),
                                            numofLinesCountVal=ref(c + "/Lines", "Text"),
                                            betAmountVal=ref(c + "/Total", "Text"), leftNumText=ref(c + "/Left", "Text"),
                                            rightNumText=ref(c + "/Right", "Text"),
                                            numOfLinesText=ref(c + "/LinesLabel", "Text"),
                                            betPerLinesText=ref(c + "/BetPerLineLabel", "Text"),
                                            maxBetText=ref(c + "/MaxBet/Label", "Text"),
                                            betAmountText=ref(c + "/TotalLabel", "Text"),
                                            betLineSlider=ref(c + "/BetLine", "Slider"),
                                            maxBetSlider=ref(c + "/MaxBet", "Slider"))],
                       [text("Title", "BET SETTINGS", (0, 760), (800, 90), 56),
                        obj("Frame", r=FULL, children=[content, tab_bar("BetSettings/Frame/TabBar")])])


def settings_template():
    c = "Settings/Frame/Content"
    H = "Casino.Slots.SettingsPrefabHandler"
    volume = slider("Volume", c, (100, 400), 600, "OnVolumeSliderChanged", H, whole=False, handle_arg="volume")
    speaker = button("Speaker", (-380, 400), (110, 110), "", "Settings", H, "VolumeButtonAction", sprite="sound_on")
    content = obj("Content", r=rect((0, 0), (1000, 1400)), children=[
        speaker, volume,
        switch("SoundEffects", c, (250, 220), "SoundEffectsToggleAction", "soundEffects", label="SOUND EFFECTS"),
        switch("Ambient", c, (250, 90), "AmbientEffectsToggleAction", "ambientEffects", label="AMBIENT SOUND"),
        switch("QuickSpin", c, (250, -40), "QuickSpinToggleAction", "quickSpin", label="QUICK SPIN"),
        switch("Gamble", c, (250, -170), "GambleFeatureToggleAction", "gamble", label="GAMBLE")])
    return screen_root("Settings", [comp(H, volumeSlider=ref(c + "/Volume", "Slider"),
                                         soundEffectsSlider=ref(c + "/SoundEffects", "Slider"),
                                         ambientEffectsSlider=ref(c + "/Ambient", "Slider"),
                                         quickSpinSlider=ref(c + "/QuickSpin", "Slider"),
                                         gambleEffectsSlider=ref(c + "/Gamble", "Slider"),
                                         volumeImage=ref(c + "/Speaker", "Image"))],
                       [text("Title", "SETTINGS", (0, 760), (800, 90), 56),
                        obj("Frame", r=FULL, children=[content, tab_bar("Settings/Frame/TabBar")])])


def toggle(name, path, pos, method, label, target="AutoSpin"):
    t = path + "/" + name
    return obj(name, [comp("Image", sprite="switch_bg"),
                      comp("Toggle", graphic=ref(t + "/Check", "Image"),
                           onValueChanged=[{"target": target, "component": "Casino.Slots.AutoSpinUIHandler",
                                            "method": method}] if method else [])],
               [obj("Check", [comp("Image", sprite="check", raycastTarget=False)], r=rect((0, 0), (60, 60))),
                text("Label", label, (-330, 0), (500, 70), 30)], rect(pos, (90, 90)))


def limit_row(name, path, pos, method, label):
    return obj(name, [comp("Image", sprite="panel"), comp("Button", onClick=[
        {"target": "AutoSpin", "component": "Casino.Slots.AutoSpinUIHandler", "method": method}])],
        [text("Label", label, (-150, 0), (280, 60), 30), text("Amount", "0.00", (150, 0), (280, 60), 36)],
        rect(pos, (600, 110)))


def auto_spin_template():
    A = "Casino.Slots.AutoSpinUIHandler"
    f = "AutoSpin/Frame"
    p = f + "/Viewport/Content/SettingsPanel"
    spins = slider("Spins", p, (0, 450), 800, "OnAutoSpinSliderValueChanged", A, handle_arg=False)
    panel = obj("SettingsPanel", r=rect((0, 0), (1000, 1400)), children=[
        text("Count", "", (0, 560), (300, 70), 44), spins, text("Left", "", (-400, 370), (200, 60), 30),
        text("Right", "", (400, 370), (200, 60), 30),
        toggle("LossToggle", p, (-420, 200), "OnLossToggleChanged", ""), limit_row("LossRow", p, (0, 200), "OnLossLimitClick", "LOSS LIMIT"),
        toggle("WinToggle", p, (-420, 40), "OnWinToggleChanged", ""), limit_row("WinRow", p, (0, 40), "OnWinLimitClick", "WIN LIMIT"),
        toggle("FeatureToggle", p, (-420, -120), "OnFeatureToggleChanged", ""),
        text("FeatureLabel", "STOP ON FEATURE", (100, -120), (600, 70), 30),
        button("Ok", (0, -350), (320, 120), "OK", "AutoSpin", A, "OnOkayClick")])
    viewport = obj("Viewport", r=rect((0, 0), (1080, 1920)), children=[
        obj("Content", r=rect((0, 0), (1080, 1920)), children=[panel])])
    keys = []
    for d in list(range(1, 10)) + ["ok", 0]:
        if d == "ok":
            keys.append(button("KeyOk", (0, 0), (250, 250), "OK", "AutoSpin", A, "OnNumOkayClick"))
        else:
            keys.append(button("Key%d" % d, (0, 0), (250, 250), str(d), "AutoSpin", A, "OnNumbersButtonAction", arg=d))
    grid = obj("Grid", [comp("GridLayoutGroup", cellSize=[250, 250], spacing=[50, 50], constraint="FixedColumnCount",
                             constraintCount=3, childAlignment="UpperCenter")], keys, rect((0, 75), (900, 1150)))
    keypad = obj("Keypad", [comp("Image", sprite="panel")], [
        grid, button("Back", (-200, -570), (300, 130), "BACK", "AutoSpin", A, "OnCancelNumberButtonAction"),
        button("Clear", (200, -570), (300, 130), "CLEAR", "AutoSpin", A, "OnClearButtonAction")],
        {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, -1200], "sizeDelta": [1000, 1300]},
        active=False)
    r = f + "/Reference"

    def side(kind, label):
        return [obj(kind + "Copy", [comp("Image", sprite="panel", raycastTarget=False)],
                    [text("Label", label, (0, 0), (600, 60), 30)], rect((0, 90), (700, 80)), active=False),
                obj(kind + "Side", children=[toggle("Toggle", r + "/" + kind + "Side", (-420, 0), None, ""),
                                             text("Amount", "0.00", (100, 0), (400, 70), 40)],
                    r=rect((0, 0), (1000, 100)), active=False)]

    reference = obj("Reference", children=side("Loss", "LOSS LIMIT") + side("Win", "WIN LIMIT"),
                    r={"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 1450], "sizeDelta": [1000, 200]})
    fields = {"spinsSlider": ref(p + "/Spins", "Slider"), "spinSliderValdisplyText": ref(p + "/Count", "Text"),
              "spinSliderLeftTextRef": ref(p + "/Left", "Text"), "spinSliderRightTextRef": ref(p + "/Right", "Text"),
              "lossLimitToggle": ref(p + "/LossToggle", "Toggle"), "WinLimitToggle": ref(p + "/WinToggle", "Toggle"),
              "featureTriggerToggle": ref(p + "/FeatureToggle", "Toggle"),
              "lossLimitTextRef": ref(p + "/LossRow/Amount", "Text"), "WinLimitTextRef": ref(p + "/WinRow/Amount", "Text"),
              "featureTriggerTextRef": ref(p + "/FeatureLabel", "Text"),
              "lossLimitTrans": p + "/LossRow", "winLimitTrans": p + "/WinRow", "settingsPanel": p,
              "spinLossDummyObject": r + "/LossCopy", "spinWinDummyObject": r + "/WinCopy",
              "spinLossObject": r + "/LossSide", "spinWinObject": r + "/WinSide",
              "LossNotExceedsToggle": ref(r + "/LossSide/Toggle", "Toggle"),
              "WinEqualsOrExceedsToggle": ref(r + "/WinSide/Toggle", "Toggle"),
              "LossLimitRectangleText": ref(r + "/LossSide/Amount", "Text"),
              "WinLimitRectangleText": ref(r + "/WinSide/Amount", "Text"),
              "numPanel": f + "/Keypad", "numLayout": ref(f + "/Keypad/Grid", "GridLayoutGroup"),
              "numCloseButton": ref(f + "/Keypad/Grid/KeyOk", "Button"), "referenceTrans": r,
              "contentRect": f + "/Viewport/Content", "viewPortTrans": f + "/Viewport"}
    return screen_root("AutoSpin", [comp(A, **fields)],
                       [text("Title", "AUTO SPIN", (0, 760), (800, 90), 56),
                        obj("Frame", r=FULL, children=[viewport, keypad, reference, tab_bar(f + "/TabBar")])])


RULE_TEXTS = ["Wins pay left to right on adjacent reels from the leftmost reel.",
              "The wild stands in for every symbol but the scatter and the bonus.",
              "Free spins are played at the bet of the spin that won them.",
              "A malfunction voids all pays and plays."]


def rules_template(index, pages):
    name = "GameRules%d" % index
    panel = name + "/Scroll/Viewport/Content/Panel"
    cells = []
    for i, t in enumerate(RULE_TEXTS[:2] + ["Page %d of %d. " % (index + 1, pages) + RULE_TEXTS[2]]):
        cells.append(obj("Cell%d" % i, [comp("Casino.Slots.GameRuleCell", textTrans="%s/Cell%d/Text" % (panel, i),
                                             cellTrans="%s/Cell%d" % (panel, i),
                                             text=ref("%s/Cell%d/Text" % (panel, i), "Text"))],
                         [obj("Text", [comp("Text", text=t, fontSize=30, raycastTarget=False)], r=rect((0, 0), (800, 80)))],
                         rect((0, 0), (900, 100))))
    cells.append(obj("Jackpot", [comp("Casino.Slots.GameRuleCell", textTrans=panel + "/Jackpot/Text",
                                      cellTrans=panel + "/Jackpot", text=ref(panel + "/Jackpot/Text", "Text"))],
                     [obj("Text", [comp("Text", text="Progressive jackpots are won at random on any paid spin.",
                                        fontSize=30, raycastTarget=False)], r=rect((0, 0), (800, 80)))],
                     rect((0, 0), (900, 100))))
    handler = comp("Casino.Slots.GameRulesHandler", scrollCanvas=ref(name + "/Scroll", "ScrollRect"),
                   ruleCells=[ref("%s/%s" % (panel, c["name"]), "Casino.Slots.GameRuleCell") for c in cells],
                   layoutGroup=ref(panel, "VerticalLayoutGroup"), contentTrans=name + "/Scroll/Viewport/Content",
                   panelTrans=panel, canUpdateWidth=True)
    scroll = obj("Scroll", [comp("ScrollRect", content=name + "/Scroll/Viewport/Content"), handler], [
        obj("Viewport", [comp("RectMask2D")], [
            obj("Content", r=rect((0, 0), (1000, 1300)), children=[
                obj("Panel", [comp("VerticalLayoutGroup", spacing=20, childControlWidth=False, childControlHeight=False,
                                   childForceExpandWidth=False, childForceExpandHeight=False)], cells,
                    rect((0, 0), (1000, 100)))])], r=rect((0, 0), (1000, 1300)))], rect((0, 0), (1000, 1300)))
    return screen_root(name, [comp("Casino.Slots.GameRulesUIHandler", jackPotRule=panel + "/Jackpot",
                                   versionId=ref(name + "/Version", "Text"))],
                       [scroll, text("Version", "", (0, -700), (600, 60), 30), tab_bar(name + "/TabBar"),
                        button("Close", (430, 760), (150, 100), "X", name, "Casino.Slots.GameRulesUIHandler", "CloseAction")])


def deposit_template():
    D = "Casino.Slots.DepositUIHandler"
    return {"name": "DepositPopUp", "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.6]), comp(D)],
            "children": [obj("Panel", [comp("Image", sprite="panel")], [
                text("Text", "Your balance is too low. Make a deposit?", (0, 100), (760, 160), 40),
                button("Yes", (-170, -130), (280, 110), "YES", "DepositPopUp", D, "OnDepositPopUpBtnClick", arg=True),
                button("No", (170, -130), (280, 110), "NO", "DepositPopUp", D, "OnDepositPopUpBtnClick", arg=False)],
                rect((0, 0), (820, 460)))]}


def menu_templates(title):
    out = {"PayTable": paytable_template(), "BetSettings": bet_settings_template(), "AutoSpin": auto_spin_template(),
           "Settings": settings_template(), "DepositPopUp": deposit_template()}
    out.update(pill_templates())
    pages = title["rulesPages"]
    for i in range(pages):
        out["GameRules%d" % i] = rules_template(i, pages)
    return out


def write_menu_sprites(bundle_dir):
    sprites = bundle_dir / "sprites"
    for i, c in enumerate([(250, 80, 200), (240, 60, 60), (60, 140, 240), (80, 200, 90), (240, 200, 60)]):
        plain_png(sprites / ("jp%d.png" % i), c + (255,), 32, 32)
    plain_png(sprites / "sound_on.png", (90, 220, 120, 255))
    plain_png(sprites / "sound_off.png", (120, 120, 120, 255))
    plain_png(sprites / "background_fs.png", (20, 10, 60, 255))
    plain_png(sprites / "pill.png", (60, 60, 80, 255))
    plain_png(sprites / "pill_select.png", (250, 210, 80, 160))
    plain_png(sprites / "tab.png", (90, 90, 90, 255))
    plain_png(sprites / "tab_select.png", (250, 210, 80, 255))
    plain_png(sprites / "switch_bg.png", (50, 50, 60, 255))
    plain_png(sprites / "handle.png", (230, 230, 230, 255))
    plain_png(sprites / "check.png", (90, 220, 120, 255))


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
    gamble().write_bundle(bundle_dir)
    title_features().write_bundle(bundle_dir, title)
    for name, tree in menu_templates(title).items():
        write_json(bundle_dir / "templates" / (name + ".json"), tree)
    write_menu_sprites(bundle_dir)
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
        {"name": "Screen", "components": [comp("Casino.Utilities.DeviceOrientation", IsOrientationSwitchingRequired=True),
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


def spin_reply(stops, lines=(), total=None, balance=99950, view=True, set_no=1, ident="MG", game_over=True, rows=4,
               **sections):
    grid = []
    if view:
        for r in range(rows):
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
    # game_over None leaves the section out (a round that goes on); a number is its total win.
    if game_over is not None:
        data["GameOver"] = {"tableBalance": balance, "totalWin": win if game_over is True else game_over}
    data.update(sections)
    return message("NewGameResponse", data)


def line(number, amount, positions):
    return {"lineNumber": number, "lineWinAmount": amount, "winningCombination": positions}


WIN_LINES = [line(1, 100, [5, 6, 7]), line(2, 60, [0, 1, 2]), line(3, 40, [10, 11, 12, 13])]


def write_resources(title):
    for game_id in title["ids"]:
        jsons = ROOT / "resources" / game_id / "JSONs"
        write_json(jsons / "GameInfo.json", load_message(game_id))
        # A total bet of 100, and a balance of exactly one total bet (50).
        write_json(jsons / "GameInfo_bet100.json", load_message(game_id, minBetAmount=50))
        write_json(jsons / "GameInfo_balance50.json", load_message(game_id, accountBalance=50))
        write_json(jsons / "GameInfo_balance40.json", load_message(game_id, accountBalance=40))
        write_json(jsons / "GameInfo_nojackpot.json",
                   load_message(game_id, hasSlotJackpotFeature=False, gameRulesVersion="2.0.4"))
        choices = [5, 10, 25, 50, 100]
        write_json(jsons / "SlotGameData.json", {"autoSpinParamters": choices, "gameName": game_id})
        if title["statesAutoSpin"]:
            for state in ["default", "mi", "wv", "pa"]:
                write_json(jsons / ("SlotGameData_%s.json" % state), {"autoSpinParamters": choices, "gameName": game_id})
            write_json(jsons / "SlotGameData_nj.json", {"autoSpinParamters": [10, 20, 30], "gameName": game_id})
            # Load messages of each jurisdiction; "xx" has no auto-spin choices.
            for state in ["nj", "mi", "wv", "default", "xx"]:
                write_json(jsons / ("GameInfo_%s.json" % state), load_message(game_id, state_name=state))
        # The script sends each stored reply at its step: the reel sets come unasked after the load.
        replies = jsons / "Replies"
        write_json(replies / "reelset.json", reelset_reply(), None)
        write_json(replies / "spin_lose.json", spin_reply([0, 3, 6, 9, 12], balance=9950), None)
        write_json(replies / "spin_win.json", spin_reply([2, 4, 6, 8, 10], WIN_LINES, balance=10100), None)
        write_json(replies / "spin_lose_2.json", spin_reply([7, 1, 13, 2, 17], balance=10050), None)
        for name, value in {**features().replies(), **gamble().replies()}.items():
            write_json(replies / (name + ".json"), value, None)
        for name, value in title_features().feature_replies(title).items():
            write_json(replies / (name + ".json"), value, None)
        write_json(jsons / "GameInfo_bonus_resumed.json", features().resumed_load(game_id))
        script = {"steps": [
            {"reply": "Replies/reelset"}, {"wait": 0.5}, {"tap": "intro"}, {"wait": 1.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_lose"}, {"wait": 5.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_win"}, {"wait": 8.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_lose_2"}, {"wait": 5.0}]
            + features().demo_steps() + gamble().demo_steps() + title_features().feature_script(title)}
        write_json(jsons / "DemoScript.json", script)
        write_json(replies / "autoplay_allowed.json",
                   message("AutoPlayAllowed", {"isAutoPlayAllowed": True, "nextGameCounter": 1}), None)
        root = title["bundle"] + "(Clone)"
        controls = {
            "spin": root + "/ButtonsPanel/SpinButton",
            **({"betMinus": root + "/HUD/BetPanel/BetMinus", "betPlus": root + "/HUD/BetPanel/BetPlus"}
               if title["betPanel"] else {}),
            "intro": root + "/IntroPage/IntroButton",
            "alertOk": root + "/AlertPanel(Clone)/Panel/OkButton",
            "errorButton0": root + "/ErrorMsgPanel/Panel/Buttons/Button0",
            "errorButton1": root + "/ErrorMsgPanel/Panel/Buttons/Button1",
            "errorButton2": root + "/ErrorMsgPanel/Panel/Buttons/Button2",
            **features().tap_controls(root), **gamble().tap_controls(root),
            **title_features().feature_controls(title, root)}
        before = {"spin": ["intro"], **({"betMinus": ["intro"], "betPlus": ["intro"]} if title["betPanel"] else {})}
        menu_taps(title, game_id, root, controls, before)
        taps = {"screen": {"width": SCREEN[0], "height": SCREEN[1], "device": "portrait"}, "controls": controls,
                "before": before,
                "dialogs": ["alertOk", "errorButton0", "errorButton1", "errorButton2", "depositYes", "depositNo"]
                + list(features().tap_controls(root)) + list(gamble().tap_controls(root))
                + list(title_features().feature_controls(title, root))}
        write_json(ROOT / "taps" / (game_id + ".json"), taps)


def rules_variant(game_id):
    # The rules page a game id opens with the stored load message ("default" jurisdiction).
    return {"zudyakrage": 3, "zudhalvenorcoinwhirl": 1, "zudqrvcrownmints": 1}.get(game_id, 0)


def menu_taps(title, game_id, root, controls, before):
    def add(name, path, first):
        # The buttons take taps once the reel sets are in.
        controls[name] = path
        before[name] = ["reply:reelset"] + first
    hud = root + "/HUD"
    for name, child in [("quickSpin", "QuickSpin"), ("volume", "Volume"), ("home", "Home"), ("menu", "Menu")]:
        add(name, hud + "/Buttons/" + child, ["intro"])
    if title["betPanel"]:
        add("betOpen", hud + "/BetPanel/BetButton", ["intro"])
        add("autoOpen", hud + "/BetPanel/AutoButton", ["intro"])
        for i in range(3):
            add("betPill%d" % i, hud + "/BetPopup/Panel/Content/Row%d/Pill%d" % (i // 3, i), ["intro", "betOpen"])
        add("betConfirm", hud + "/BetPopup/Panel/Confirm", ["intro", "betOpen"])
        add("betClose", hud + "/BetPopup/Panel/Close", ["intro", "betOpen"])
        for i in range(5):
            add("autoPill%d" % i, hud + "/AutoPopup/Panel/Content/Row%d/Pill%d" % (i // 3, i), ["intro", "autoOpen"])
        add("autoConfirm", hud + "/AutoPopup/Panel/Confirm", ["intro", "autoOpen"])
        add("autoClose", hud + "/AutoPopup/Panel/Close", ["intro", "autoOpen"])
        add("autoStop", root + "/ButtonsPanel/AutoSpinStopButton",
            ["intro", "autoOpen", "autoPill0", "autoConfirm", "reply:autoplay_allowed"])
    else:
        add("autoSpin", hud + "/Buttons/AutoSpin", ["intro"])
        add("betLimit", hud + "/Buttons/BetLimit", ["intro"])
    m = root + "/Menu/Settings(Clone)/Frame"
    opened = ["intro", "menu"]
    for name, child in [("menuClose", "Back"), ("tab:paytable", "Paytable"), ("tab:rules", "Help"),
                        ("tab:settings", "Settings"), ("tab:bet", "Bet"), ("tab:autospin", "AutoSpin"),
                        ("tab:deposit", "Deposit")]:
        add(name, m + "/TabBar/" + child, opened)
    for key, child in [("SOUND_EFFECTS", "SoundEffects"), ("AMBIENT_EFFECTS", "Ambient"), ("QUICK_SPIN", "QuickSpin"),
                       ("gamble", "Gamble"), ("VOLUME_LEVEL", "Volume")]:
        add("setting:" + key, m + "/Content/" + child + "/Track/Handle", opened)
    add("setting:VOLUME_MUTED", m + "/Content/Speaker", opened)
    b = root + "/Menu/BetSettings(Clone)/Frame/Content"
    add("betSlider", b + "/BetLine/Track/Handle", opened + ["tab:bet"])
    add("maxBet", b + "/MaxBet/Track/Handle", opened + ["tab:bet"])
    add("rulesClose", root + "/Menu/GameRules%d(Clone)/Close" % rules_variant(game_id), opened + ["tab:rules"])
    a = root + "/Menu/AutoSpin(Clone)/Frame"
    p = a + "/Viewport/Content/SettingsPanel"
    auto = opened + ["tab:autospin"]
    for name, child in [("autoSpins", "Spins/Track/Handle"), ("autoLoss", "LossRow"), ("autoWin", "WinRow"),
                        ("autoLossToggle", "LossToggle"), ("autoWinToggle", "WinToggle"),
                        ("autoFeatureToggle", "FeatureToggle"), ("autoOk", "Ok")]:
        add(name, p + "/" + child, auto)
    keypad = auto + ["autoLoss"]
    for d in range(10):
        add("key:%d" % d, a + "/Keypad/Grid/Key%d" % d, keypad)
    add("key:ok", a + "/Keypad/Grid/KeyOk", keypad)
    add("key:back", a + "/Keypad/Back", keypad)
    add("key:clear", a + "/Keypad/Clear", keypad)
    add("keyLossToggle", a + "/Reference/LossSide/Toggle", keypad)
    controls["depositYes"] = root + "/Menu/DepositPopUp(Clone)/Panel/Yes"
    controls["depositNo"] = root + "/Menu/DepositPopUp(Clone)/Panel/No"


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
        "jackpot_five": message("Jackpot", {"jpPoolInfos": [
            {"jackpotName": n, "poolAmount": a} for n, a in [
                ("Skyhoard Colossal Cash", 125000000), ("Skyhoard Mega Cash", 2500000), ("Skyhoard Super Cash", 125050),
                ("Skyhoard Quick Cash", 10000), ("Skyhoard Blitz Cash", 2575)]]}),
        "jackpot_unknown": message("Jackpot", {"jpPoolInfos": [{"jackpotName": "Skyhoard Pocket Cash", "poolAmount": 999}]}),
        "jackpot_empty": message("Jackpot", {"jpPoolInfos": []}),
        "jackpot_not_array": message("Jackpot", {"jpPoolInfos": {"jackpotName": "Skyhoard Mega Cash", "poolAmount": 5}}),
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
    fixtures.update(title_features().bad_fixtures())
    for name, value in fixtures.items():
        write_json(out / (name + ".json"), value, None)


if __name__ == "__main__":
    for t in TITLES:
        write_title(t)
        write_resources(t)
    write_manifest()
    write_fixtures()
    features().write_builtin_sounds(ROOT / "resources")
    gamble().write_builtin_sounds(ROOT / "resources")
    build = json.loads((ROOT / "build-list.json").read_text())
    for t in TITLES:
        if t["bundle"] not in build:
            build.append(t["bundle"])
    (ROOT / "build-list.json").write_text(json.dumps(build) + "\n")
    print("slot content written")
