"""The video slots' free spins, sticky wilds, popups, celebrations and the title features (the
pick-a-tile podium with the expanded grid, the multiplier wheel), for make_slot_content.py: their
templates and generated sprites, the screen parts, the stored replies, demo steps, tap-map controls
and reply fixtures."""
import math

from make_slot_content import (obj, comp, ref, rect, text, button, FULL, message, spin_reply, line, plain_png, write_json,
                               REELS, TILE, TILE_OFFSET, WILD, SCATTER, WIN_LINES, UNDER_HUD_BUTTONS)
from mediafiles import png


# ---- Feature parts ------------------------------------------------------------------------------

def grid_position(p):
    # Where grid tile p (row by row from the top left) sits in the machine.
    r, c = divmod(p, REELS)
    return (-440 + 220 * c, TILE_OFFSET - TILE * r)


def wild_skeleton():
    return {"name": "StickyWild", "animations": [{"name": "win", "duration": 1.0}] +
            [{"name": "sticky%d" % k, "duration": 1.0} for k in range(1, 5)]}


def sticky_overlays(path, title):
    tiles = REELS * title["rows"]
    overlays = [obj("Tile%d" % p, [comp("Image", sprite="sym%d" % WILD, raycastTarget=False),
                                   comp("SkeletonGraphic", skeletonData=wild_skeleton())],
                    r=rect(grid_position(p), (TILE, TILE)), active=False) for p in range(tiles)]
    wilds = [{"WildAnimation": ref(path + "/Tile%d" % p, "SkeletonGraphic"), "StickyWildId": -1} for p in range(tiles)]
    return obj("StickyWilds", [comp("Casino.Slots.StickyWildUIHandler", Wilds=wilds)], overlays,
               rect((0, 0), (1080, TILE * title["rows"])))


def reel_frame_info(rows, offset, ways, frame_height, top_padding):
    return {"Duration": 0.5, "Strength": 24, "Randomnes": 90, "ReelFrameDuration": 0.5, "MachineScaleDuration": 0.5,
            "Vibration": 12, "ReelFrameSize": [1100, frame_height],
            "RectPadding": {"left": 0, "bottom": 0, "right": 0, "top": top_padding},
            "BfsTickerPosition": [0, UNDER_HUD_BUTTONS, 0], "NumberOfRows": rows,
            "RowCountForTileMapping": rows, "TopRowId": rows - 1, "Offset": offset, "WinningWays": ways}


def expanding_reel(root, machine, reel_refs):
    # The expanded grid keeps the four rows where they are and opens a fifth above them.
    return [comp("Casino.Slots.ExpandingReel", transformChanger=ref(machine, "Casino.Utilities.TransformChanger"),
                 SlotLineUIs=reel_refs, LastIndexNo=1, TempTilePosition=[0, TILE_OFFSET + TILE],
                 SymbolPositionOnStart=[0, TILE_OFFSET + 3 * TILE], ReelFrame=machine + "/Frame",
                 Rect2D=ref(machine, "RectMask2D"), BfsTickerPanel=root + "/BFSTicker",
                 ExpandReelInfo=reel_frame_info(5, TILE_OFFSET + TILE, 3125, 1020, -TILE),
                 BaseReelInfo=reel_frame_info(4, TILE_OFFSET, 1024, 820, 0)),
            comp("Casino.Utilities.TransformChanger", isOrientationRequired=False, canChangePosition=False,
                 canChangeAnchor=False, canChangeSizeDelta=False, canChangeScale=True, potraitScale=[1, 1, 1],
                 landscapeScale=[1, 1, 1]),
            comp("Casino.Utilities.UIMotivoAnimator", SetPosition=True, StartPosition=[0, 1400, 0],
                 Position=[0, 160, 0], Duration=0.6, Easetype="OutCubic", DefaultLoopValue=1)]


def qrv_screen_parts(root):
    # The info panel under the reels: the crown, the ways the grid pays and their label.
    grow = {"SetScaling": True, "StartScale": [0, 0, 1], "Scale": [1, 1, 1], "Duration": 0.5, "DefaultLoopValue": 1}
    info = root + "/InfoPanel"
    return [
        obj("InfoPanel", [comp("Image", sprite="panel", raycastTarget=False),
                          comp("Casino.Utilities.TransformChanger", isOrientationRequired=False, canChangePosition=False,
                               canChangeAnchor=False, canChangeSizeDelta=False, canChangeScale=False,
                               potraitPosition=[0, -300], landscapePosition=[0, -300])], [
            obj("Crown", [comp("Image", sprite="crown", raycastTarget=False),
                          comp("Casino.Utilities.UIMotivoAnimator", **grow)], r=rect((-200, 0), (60, 60))),
            obj("WinningWays", [comp("Text", text="1024", fontSize=36, raycastTarget=False),
                                comp("Casino.Utilities.UIMotivoAnimator", **grow)], r=rect((-20, 0), (200, 60))),
            text("Label", "WAYS", (160, 0), (160, 60), 32)], rect((0, -300), (520, 70))),
        obj("StartUp", [comp("Casino.Slots.QRVCrown.QRVCrownMintUIAnimationHandler",
                             AnimationObjects=[ref(info + "/Crown", "Casino.Utilities.UIMotivoAnimator"),
                                               ref(info + "/WinningWays", "Casino.Utilities.UIMotivoAnimator")])]),
    ]


def intro_button(root, title):
    b = button("IntroButton", (0, -500), (480, 160), "PLAY", root, "Casino.Slots.SlotGameUI", "HideIntroPage")
    if title["feature"] == "pick":
        b["components"][1]["fields"]["onClick"].append(
            {"target": root + "/StartUp", "component": "Casino.Slots.QRVCrown.QRVCrownMintUIAnimationHandler",
             "method": "OnGameStart"})
    return b


def wheel_feature(root):
    path = root + "/WheelFeature"
    symbols = [obj("Symbol%d" % k, [comp("Image", sprite="wheel_small", raycastTarget=False)],
                   [obj("Disc", [comp("Image", sprite="wheel_disc", raycastTarget=False)], r=rect((0, 0), (200, 200)))],
                   rect((0, 0), (200, 200)), active=False) for k in range(5)]
    return obj("WheelFeature", [comp("Casino.Slots.WheelFeature",
                                     wheelSymbol=[path + "/Symbols/Symbol%d" % k for k in range(5)],
                                     BgBlack=path + "/BgBlack", BgSpin=path + "/BgSpin", WheelTrans=path + "/BigWheel",
                                     WheelGroup=ref(path + "/BigWheel", "CanvasGroup"),
                                     WheelNumberImg=path + "/BigWheel/Disc",
                                     GlowImg=ref(path + "/BigWheel/Glow", "Image"),
                                     TotalWinAmountText=ref(path + "/Total", "Text"),
                                     WheelPosition=path + "/WheelPosition", WheelSpinBtn=path + "/WheelSpinBtn",
                                     WinPopUp=path + "/WinPopUp",
                                     WinMessageText=ref(path + "/WinPopUp/Message", "Text"),
                                     WinAmountText=ref(path + "/WinPopUp/Amount", "Text"),
                                     OkBtn=path + "/WinPopUp/OkBtn")], [
        obj("BgBlack", [comp("Image", color=[0, 0, 0, 0.45], raycastTarget=False)], r=FULL, active=False),
        obj("Symbols", r=FULL, children=symbols),
        obj("BgSpin", [comp("Image", color=[0, 0, 0, 0.7])], r=FULL, active=False),
        obj("WheelPosition", r=rect((0, 150), (10, 10))),
        obj("BigWheel", [comp("CanvasGroup"), comp("Image", sprite="wheel_small", raycastTarget=False)], [
            obj("Disc", [comp("Image", sprite="wheel_disc", raycastTarget=False)], r=rect((0, 0), (760, 760))),
            obj("Glow", [comp("Image", sprite="glow", raycastTarget=False)], r=rect((0, 0), (840, 840)), active=False),
            obj("Pointer", [comp("Image", sprite="pointer", raycastTarget=False)], r=rect((0, 400), (60, 80)))],
            rect((0, 150), (800, 800)), active=False),
        # Under the heads-up display's top buttons, over the turning wheel's pointer.
        text("Total", "", (0, 625), (700, 70), 56, active=False),
        # Over the screen's spin button, which the wheel makes interactable.
        button("WheelSpinBtn", (0, -760), (260, 260), "SPIN WHEEL", path, "Casino.Slots.WheelFeature", "RotateWheel",
               "spin", active=False),
        obj("WinPopUp", [comp("Image", sprite="panel")], [
            text("Message", "", (0, 90), (700, 80), 48), text("Amount", "", (0, 0), (700, 90), 60),
            button("OkBtn", (0, -110), (260, 100), "OK", path, "Casino.Slots.WheelFeature", "CloseFeature",
                   active=False)], rect((0, 200), (760, 360)), active=False),
    ], FULL)


def popup_template():
    root = "InGamePopUp"
    panel = root + "/Panel"
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.6]),
                           comp("Casino.Slots.InGamePopUpHandler", trigger=ref(panel + "/Trigger", "Text"),
                                tally=ref(panel + "/Tally", "Text"), winText=ref(panel + "/WinText", "Text"),
                                winAmountText=ref(panel + "/WinAmount", "Text"),
                                PickaFeatureFreeSpinsText=ref(panel + "/PickaFeatureFreeSpins/FreeSpins", "Text"),
                                PickaFeatureMultiplierText=ref(panel + "/PickaFeatureFreeSpins/Multiplier", "Text"),
                                ButtonText=ref(panel + "/OkButton/Label", "Text"),
                                pickaFeatureTrigger=panel + "/PickaFeatureTrigger",
                                pickaFeatureFreeSpins=panel + "/PickaFeatureFreeSpins")],
            "children": [obj("Panel", [comp("Image", sprite="panel")], [
                text("Trigger", "", (0, 60), (760, 200), 44, active=False),
                text("Tally", "", (0, 60), (760, 240), 44, active=False),
                text("WinText", "YOU WON", (0, 120), (760, 80), 44, active=False),
                text("WinAmount", "", (0, 20), (760, 100), 56, active=False),
                obj("PickaFeatureTrigger", children=[text("Heading", "PICK A TILE", (0, 60), (760, 90), 56),
                                                     text("Hint", "One tile a row", (0, -20), (760, 60), 36)],
                    r=rect((0, 60), (760, 240)), active=False),
                obj("PickaFeatureFreeSpins", children=[text("FreeSpins", "", (0, 60), (760, 80), 48),
                                                       text("Multiplier", "", (0, -20), (760, 80), 48)],
                    r=rect((0, 60), (760, 240)), active=False),
                button("OkButton", (0, -170), (300, 110), "OK", root, "Casino.Slots.InGamePopUpHandler", "OkButtonAction")],
                rect((0, 0), (820, 520)))]}


def celebration_template(title):
    root = "Celebration"
    kind = ("Casino.Slots.QRVCrown.QRVCrownMintCelebrationhandler" if title["feature"] == "pick"
            else "Casino.Slots.CelebrationHandler")
    fields = {"coinParticle": ref(root + "/Coins", "ParticleSystem"), "PanelObject": root + "/Rays",
              "WinPanel": root + "/WinPanel", "bigWin": root + "/WinPanel/BigWin",
              "superBigWin": root + "/WinPanel/SuperBigWin", "WinAmount": ref(root + "/WinPanel/Amount", "Text")}
    children = [
        # The rays swing round nothing at first: their punch is what shows them.
        obj("Rays", [comp("Image", sprite="glow", raycastTarget=False)], r=rect((0, 160), (4000, 4000))),
        obj("Coins", [comp("ParticleSystem", duration=5, loop=True, startLifetime=2.5, emissionRate=15,
                           maxParticles=300, sprite="coin", startSize=40, startSpeed=500)], r=rect((0, 900), (10, 10))),
        obj("WinPanel", [comp("Image", sprite="panel", raycastTarget=False)], [
            text("BigWin", "BIG WIN", (0, 90), (800, 120), 80),
            text("SuperBigWin", "SUPER BIG WIN", (0, 90), (800, 120), 80, active=False),
            text("Amount", "", (0, -60), (800, 110), 72)], rect((0, 160), (860, 360)))]
    if title["feature"] == "pick":
        fireworks = []
        for k in range(3):
            state = {"name": "burst", "length": 1.2, "loop": True, "sprites": ["firework%d" % f for f in range(3)]}
            fireworks.append(obj("Firework%d" % k, [comp("Image", sprite="firework0", raycastTarget=False),
                                                    comp("Animator", states=[state])],
                                 r=rect((-300 + 300 * k, 640 - 80 * (k % 2)), (260, 260)), active=False))
        children += fireworks
        fields["FireWorkEffects"] = [ref(root + "/Firework%d" % k, "Animator") for k in range(3)]
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.55]), comp(kind, **fields)], "children": children}


def podium_template():
    root = "PickaTilePanel"
    rows = []
    for r in range(4):
        row = root + "/Rows/Row%d" % r
        tiles = []
        for c in range(1, 4):
            tile = row + "/Tile%d" % c
            tiles.append(obj("Tile%d" % c, [
                comp("Image", sprite="tile_back"),
                comp("Button", interactable=False, onClick=[{"target": tile, "component": "Casino.Slots.PodiumTiles",
                                                             "method": "OnTileClicked"}]),
                comp("Casino.Slots.PodiumTiles", MultiplierText=ref(tile + "/Texts/Multiplier", "Text"),
                     FreeSpinsText=ref(tile + "/Texts/FreeSpins", "Text"),
                     CollectText=ref(tile + "/Texts/Collect", "Text"), FrontQrvGreenBg=tile + "/FrontGreen",
                     FrontQrvYellowBg=tile + "/FrontYellow", RearPlaneGreenBg=tile + "/RearGreen",
                     RearPlaneBlackBg=tile + "/RearBlack", TextsParent=tile + "/Texts", button=ref(tile, "Button"),
                     CellNumber=c)], [
                obj("FrontGreen", [comp("Image", sprite="tile_green", raycastTarget=False)], r=FULL),
                obj("FrontYellow", [comp("Image", sprite="tile_yellow", raycastTarget=False)], r=FULL, active=False),
                obj("RearGreen", [comp("Image", sprite="tile_rear_green", raycastTarget=False)], r=FULL, active=False),
                obj("RearBlack", [comp("Image", sprite="tile_rear_black", raycastTarget=False)], r=FULL, active=False),
                obj("Texts", children=[text("FreeSpins", "", (0, 30), (280, 50), 30),
                                       text("Multiplier", "", (0, -30), (280, 50), 30),
                                       text("Collect", "COLLECT", (0, 0), (280, 60), 40, active=False)],
                    r=rect((0, 0), (280, 140)))],
                rect((-320 + 320 * (c - 1), 0), (290, 150))))
        rows.append(obj("Row%d" % r, [comp("Casino.Slots.PodiumTileGroup",
                                           Tiles=[ref(row + "/Tile%d" % c, "Casino.Slots.PodiumTiles") for c in range(1, 4)])],
                        tiles, rect((0, -420 + 200 * r), (1000, 170))))
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0.02, 0.08, 0.04, 0.92]),
                           comp("Casino.Slots.PickaTileFeature", MultipliierText=ref(root + "/Totals/Multiplier", "Text"),
                                FreeSpinsText=ref(root + "/Totals/FreeSpins", "Text"),
                                TileGroup=[ref(root + "/Rows/Row%d" % r, "Casino.Slots.PodiumTileGroup")
                                           for r in range(4)])],
            "children": [text("Heading", "PICK ONE TILE IN EACH ROW", (0, 760), (1000, 90), 52),
                         obj("Totals", children=[text("FreeSpinsLabel", "FREE SPINS", (-250, 40), (400, 60), 36),
                                                 text("FreeSpins", "0", (-250, -30), (400, 70), 56),
                                                 text("MultiplierLabel", "MULTIPLIER", (250, 40), (400, 60), 36),
                                                 text("Multiplier", "0", (250, -30), (400, 70), 56)],
                             r=rect((0, 560), (1000, 160))),
                         obj("Rows", r=FULL, children=rows)]}


# ---- The game template's parts ------------------------------------------------------------------

def machine_parts(title, root, machine, reel_refs, components, children):
    """Adds the title's parts of the reel machine."""
    if title["feature"] == "sticky":
        children.append(sticky_overlays(machine + "/StickyWilds", title))
    if title["feature"] == "pick":
        components += expanding_reel(root, machine, reel_refs)
        children.insert(0, obj("Frame", [comp("Image", sprite="frame", raycastTarget=False)],
                               r=dict(rect((0, -410), (1100, 820)), pivot=[0.5, 0])))


def screen_fields(title, root, machine):
    """The game screen's fields of free spins, popups, celebration and the title's feature."""
    ui = {"ReSpinText": ref(root + "/FreeSpinsPanel/ReSpin", "Text"), "InGamePopUp": {"asset": "InGamePopUp"},
          "Celebration": {"asset": "Celebration"}}
    if title["feature"] == "sticky":
        ui["StickyWild"] = ref(machine + "/StickyWilds", "Casino.Slots.StickyWildUIHandler")
    if title["feature"] == "pick":
        ui.update({"PickaFeauturePanel": {"asset": "PickaTilePanel"},
                   "WinningWaysText": ref(root + "/InfoPanel/WinningWays", "Text"),
                   "InfoPanel": root + "/InfoPanel", "InfoPanelAnchoredPosition": [0, -375]})
    if title["feature"] == "wheel":
        ui.update({"wheelFeature": ref(root + "/WheelFeature", "Casino.Slots.WheelFeature"),
                   "payLineTotalText": ref(root + "/PaylineTotal", "Text")})
    return ui


def screen_parts(title, root):
    """The title's objects of the game screen, over the spin buttons."""
    if title["feature"] == "pick":
        return qrv_screen_parts(root)
    if title["feature"] == "wheel":
        return [text("PaylineTotal", "$0.00", (0, UNDER_HUD_BUTTONS), (500, 80), 48, active=False),
                wheel_feature(root)]
    return []


def write_bundle(bundle_dir, title):
    write_json(bundle_dir / "templates" / "InGamePopUp.json", popup_template())
    write_json(bundle_dir / "templates" / "Celebration.json", celebration_template(title))
    if title["feature"] == "pick":
        write_json(bundle_dir / "templates" / "PickaTilePanel.json", podium_template())
    write_feature_art(bundle_dir, title)


def wheel_disc_png(path, size=128):
    # Twelve sectors, sector k a step round the hue circle, sector 0 under the pointer at rest.
    def pixel(x, y):
        dx, dy = x - size / 2 + 0.5, size / 2 - y - 0.5
        d = math.hypot(dx, dy)
        if d > size / 2 - 1:
            return (0, 0, 0, 0)
        if d > size / 2 - 5 or d < 6:
            return (240, 210, 90, 255)
        # Clockwise from the top: the sector at angle a.
        a = (math.degrees(math.atan2(dx, dy)) + 15) % 360
        k = int(a // 30)
        h = k / 12.0
        r, g, b = [int(255 * max(0.0, min(1.0, abs((h * 6 + o) % 6 - 3) - 1))) for o in (0, 4, 2)]
        return (r // 2 + 100, g // 2 + 100, b // 2 + 100, 255)
    png(path, size, size, pixel)


def round_png(path, rgba, size=64):
    def pixel(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5)
        return rgba if d <= size / 2 - 1 else (0, 0, 0, 0)
    png(path, size, size, pixel)


def write_feature_art(bundle_dir, title):
    c = title["colour"]
    sprites = bundle_dir / "sprites"
    round_png(sprites / "coin.png", (250, 200, 40, 255), 32)
    round_png(sprites / "glow.png", (255, 240, 160, 90), 64)
    if title["feature"] == "pick":
        plain_png(sprites / "frame.png", (200, 170, 60, 255))
        round_png(sprites / "crown.png", (240, 200, 60, 255))
        for k, colour in enumerate([(255, 120, 80, 255), (120, 255, 160, 255), (140, 160, 255, 255)]):
            round_png(sprites / ("firework%d.png" % k), colour, 48)
        for name, colour in [("tile_back", (20, 40, 20, 255)), ("tile_green", (40, 150, 70, 255)),
                             ("tile_yellow", (240, 210, 60, 255)), ("tile_rear_green", (20, 100, 40, 255)),
                             ("tile_rear_black", (25, 25, 25, 255))]:
            plain_png(sprites / (name + ".png"), colour)
    if title["feature"] == "wheel":
        wheel_disc_png(sprites / "wheel_disc.png")
        round_png(sprites / "wheel_small.png", (90, 60, 20, 255))
        plain_png(sprites / "pointer.png", (250, 250, 250, 255), 8, 16)


def with_cells(reply, cells, symbol):
    for p in cells:
        reply["args"]["data"]["SlotView"]["slots"][p] = symbol
    return reply


def trigger(positions):
    return {"isFeatureTriggered": True, "triggeringSymbols": list(positions)}


def feature_type(kind, current, total):
    return {"currentRound": current, "featureSubType": 0, "featureType": kind, "totalRounds": total}


def free_spin(stops, current, total, balance, lines=(), game_over=None, rows=4, **sections):
    return spin_reply(stops, lines, balance=balance, set_no=2, ident="FS", game_over=game_over, rows=rows,
                      FeatureType=feature_type(4, current, total), **sections)


def pick_reply(picked, others, kind, spins, multiplier, cell):
    return message("FeatureType", {
        "ExtendedPickResult": {"displayIdentifier": picked[0], "extendedDisplayIdentifier": picked[1],
                               "pickCellNumber": cell, "winAmount": 0},
        "FeatureType": feature_type(kind, 1, 3),
        "PickFeatureResult": {"pickWinDetails": [{"winAmount": m, "winningPick": f, "winningPickCount": 0}
                                                 for f, m in others],
                              "roundWin": spins, "tableBalance": 9950, "totalFeatureWin": multiplier}})


def wheel_reply(multiplier, total, game_over=None):
    data = {"PickResult": {"displayIdentifier": multiplier, "pickCellNumber": 0, "winAmount": total}}
    if game_over is not None:
        data["GameOver"] = {"tableBalance": game_over, "totalWin": total}
    return message("FeatureType", data)


TRIGGER_CELLS = [2, 8, 14]
UNFINISHED = {"betPerLine": 20, "tableBalance": 9950, "linesSelected": 1024}
# Rows of a resumed podium: the picked tile names its cell, the two others -1.
PICK_ROWS = [[(5, -1, 2), (10, 2, 3), (8, -1, 4)], [(4, -1, 3), (3, -1, 2), (6, 3, 2)], [(7, 1, 3), (2, -1, 2),
                                                                                          (9, -1, 5)]]


def picks(rows, extra=0):
    entries = [{"displayIdentifier": f, "pickCellNumber": cell, "winAmount": m} for row in rows for f, cell, m in row]
    return entries + entries[:extra]


def feature_replies(title):
    """Stored replies of the title's feature, by name."""
    kind = title["feature"]
    out = {"spin_big_win": spin_reply([2, 4, 6, 8, 10], [line(1, 2000, [5, 6, 7])], balance=11950),
           "spin_super_win": spin_reply([2, 4, 6, 8, 10], [line(1, 4000, [5, 6, 7])], balance=13950)}
    if kind == "sticky":
        out["fs_trigger"] = with_cells(spin_reply([0, 3, 6, 9, 12], balance=9950, game_over=None,
                                                  FeatureTrigger=trigger(TRIGGER_CELLS),
                                                  FeatureType=feature_type(4, 0, 3)), TRIGGER_CELLS, SCATTER)
        out["fs_spin_1"] = free_spin([1, 2, 3, 4, 5], 1, 3, 9950)
        out["fs_spin_2"] = free_spin([2, 3, 4, 5, 6], 2, 3, 10010, [line(2, 60, [0, 1, 2])])
        out["fs_spin_3"] = free_spin([3, 4, 5, 6, 7], 3, 3, 10050, [line(1, 40, [5, 6, 7])], game_over=100)
        for n, more in [(5, 50), (4, 20), (3, 8)]:
            cells = [0, 6, 12, 18, 4][:n]
            out["fs_retrigger_%d" % n] = with_cells(free_spin([4, 5, 6, 7, 8], 1, 3 + more, 9950,
                                                              FeatureTrigger=trigger(cells)), cells, SCATTER)
        out["fs_sticky"] = free_spin([5, 6, 7, 8, 9], 1, 3, 9950,
                                     NumericArray=[{"arrayType": 0, "data": [7, 12]}, {"arrayType": 1, "data": [0, 2]}],
                                     NumberType=[{"action": 0, "number": 3, "numberSubType": 1, "numberType": 3}])
        out["fs_sticky_2"] = free_spin([6, 7, 8, 9, 10], 2, 3, 9950,
                                       NumericArray=[{"arrayType": 0, "data": [12, 3]}, {"arrayType": 1, "data": [1, 0]}],
                                       NumberType=[{"action": 0, "number": 3, "numberSubType": 2, "numberType": 3}])
    if kind == "pick":
        out["pick_trigger"] = with_cells(spin_reply([0, 3, 6, 9, 12], balance=9950, game_over=None,
                                                    FeatureTrigger=trigger(TRIGGER_CELLS),
                                                    FeatureType=feature_type(1, 1, 3)), TRIGGER_CELLS, SCATTER)
        out["pick_row_0"] = pick_reply((10, 3), [(5, 2), (8, 4)], 1, 10, 3, 2)
        out["pick_row_1"] = pick_reply((4, 2), [(6, 3), (3, 2)], 1, 14, 5, 1)
        out["pick_row_2"] = pick_reply((6, 2), [(2, 1), (9, 5)], 4, 20, 7, 3)
        out["xfs_spin_1"] = free_spin([1, 2, 3, 4, 5], 1, 20, 9950, rows=5)
        out["xfs_spin_2"] = free_spin([2, 3, 4, 5, 6], 2, 20, 10090, [line(1, 140, [20, 21, 22])], rows=5,
                                      game_over=140)
        for n in (6, 7):
            out["pick_resume_%d" % n] = spin_reply(
                [4, 5, 6, 7, 8], balance=9950, game_over=None, UnfSlotBetInfo=UNFINISHED,
                FeatureTrigger=trigger(TRIGGER_CELLS), FeatureType=feature_type(1, 2, 3),
                PickResults={"pickResults": picks(PICK_ROWS[:2], n - 6), "roundWin": 16, "totalFeatureWin": 5},
                PickFeatureResult={"roundWin": 16, "totalFeatureWin": 5})
    if kind == "wheel":
        out["wheel_trigger"] = with_cells(spin_reply([0, 3, 6, 9, 12], balance=9950, game_over=None,
                                                     FeatureTrigger=trigger(TRIGGER_CELLS),
                                                     FeatureType=feature_type(1, 1, 3),
                                                     PickFeatureResult={"totalFeatureWin": 0}), TRIGGER_CELLS, SCATTER)
        out["wheel_1"] = wheel_reply(200, 500)
        out["wheel_2"] = wheel_reply(3, 1500, game_over=11450)
        out["wheel_resume"] = with_cells(spin_reply([0, 3, 6, 9, 12], balance=9950, game_over=None,
                                                    UnfSlotBetInfo=UNFINISHED, FeatureTrigger=trigger(TRIGGER_CELLS),
                                                    FeatureType=feature_type(1, 2, 3),
                                                    PickFeatureResult={"totalFeatureWin": 500}), TRIGGER_CELLS, SCATTER)
        out["spin_win3"] = spin_reply([2, 4, 6, 8, 10], WIN_LINES, balance=10150)
    return out


def feature_script(title):
    """The demo's feature rounds: a steps list after the base rounds."""
    spin = [{"tap": "spin"}, {"wait": 0.3}]
    ok = [{"tap": "popupOk"}, {"wait": 0.3}]
    kind = title["feature"]
    steps = spin + [{"reply": "Replies/spin_super_win"}, {"wait": 16.0}]
    if kind == "sticky":
        steps += spin + [{"reply": "Replies/fs_trigger"}, {"wait": 4.0}] + ok
        steps += [{"reply": "Replies/fs_spin_1"}, {"wait": 4.0}, {"reply": "Replies/fs_sticky"}, {"wait": 4.0},
                  {"reply": "Replies/fs_spin_3"}, {"wait": 6.0}] + ok + [{"wait": 1.0}]
    if kind == "pick":
        steps += spin + [{"reply": "Replies/pick_trigger"}, {"wait": 4.0}] + ok + [{"wait": 0.5}]
        for r, cell in enumerate([2, 1, 3]):
            steps += [{"tap": "pick%d_%d" % (r, cell)}, {"wait": 0.3}, {"reply": "Replies/pick_row_%d" % r},
                      {"wait": 2.2}]
        steps += [{"tap": "pick3_2"}, {"wait": 3.5}] + ok + [{"wait": 4.0}, {"reply": "Replies/xfs_spin_1"},
                                                             {"wait": 4.0}, {"reply": "Replies/xfs_spin_2"},
                                                             {"wait": 8.0}] + ok + [{"wait": 1.0}]
    if kind == "wheel":
        steps += spin + [{"reply": "Replies/wheel_trigger"}, {"wait": 4.0}]
        steps += [{"tap": "wheelSpin"}, {"wait": 0.5}, {"reply": "Replies/wheel_1"}, {"wait": 11.0},
                  {"tap": "wheelSpin"}, {"wait": 0.5}, {"reply": "Replies/wheel_2"}, {"wait": 11.0},
                  {"tap": "wheelOk"}, {"wait": 1.0}]
    return steps


def feature_controls(title, root):
    controls = {"popupOk": root + "/InGamePopUp/Panel/OkButton"}
    if title["feature"] == "pick":
        controls.update({"pick%d_%d" % (r, c): root + "/PickaTilePanel(Clone)/Rows/Row%d/Tile%d" % (r, c)
                         for r in range(4) for c in range(1, 4)})
    if title["feature"] == "wheel":
        controls.update({"wheelSpin": root + "/WheelFeature/WheelSpinBtn",
                         "wheelOk": root + "/WheelFeature/WinPopUp/OkBtn"})
    return controls


def bad_fixtures():
    """Feature replies that do not fit, and the edge cases, for tests/fixtures/slots."""
    fixtures = {}
    one_detail = pick_reply((10, 3), [(5, 2)], 1, 10, 3, 2)
    fixtures["bad_pick_one_detail"] = one_detail
    fixtures["bad_wheel_multiplier_9"] = wheel_reply(9, 500)
    fixtures["bad_sticky_tile_40"] = free_spin([5, 6, 7, 8, 9], 1, 3, 9950,
                                               NumericArray=[{"arrayType": 0, "data": [7, 40]},
                                                             {"arrayType": 1, "data": [0, 1]}],
                                               NumberType=[{"action": 0, "number": 3, "numberSubType": 1,
                                                            "numberType": 3}])
    fixtures["bad_sticky_one_list"] = free_spin([5, 6, 7, 8, 9], 1, 3, 9950,
                                                NumericArray=[{"arrayType": 0, "data": [7, 12]}])
    fixtures["fs_no_feature_type"] = spin_reply([1, 2, 3, 4, 5], balance=9950, set_no=2, ident="FS", game_over=None)
    fixtures["pick_resume_round_1"] = spin_reply(
        [4, 5, 6, 7, 8], balance=9950, game_over=None, UnfSlotBetInfo=UNFINISHED, FeatureTrigger=trigger(TRIGGER_CELLS),
        FeatureType=feature_type(1, 1, 3), PickResults={"pickResults": [], "roundWin": 0, "totalFeatureWin": 0})
    fixtures["pick_trigger_no_popup"] = with_cells(spin_reply([0, 3, 6, 9, 12], balance=9950, game_over=None,
                                                              FeatureTrigger=trigger(TRIGGER_CELLS),
                                                              FeatureType=feature_type(4, 0, 3)), TRIGGER_CELLS, SCATTER)
    return fixtures
