"""The video slots' progressive jackpot wheel and bonus free-spin offers, for make_slot_content.py:
the jackpot panel, celebration, offer panel and card templates with their generated sprites, the
jackpot wheel's built-in named cues, the screen's fields and ticker, the stored replies, demo steps
and tap-map controls."""
import math

import make_slot_content as base
from make_slot_content import obj, comp, ref, rect, text, FULL, message, spin_reply, line, write_json, wav, plain_png
from mediafiles import png

TIERS = ["Skyhoard Colossal Cash", "Skyhoard Mega Cash", "Skyhoard Super Cash", "Skyhoard Quick Cash",
         "Skyhoard Blitz Cash"]
SHORT = ["COLOSSAL", "MEGA", "SUPER", "QUICK", "BLITZ"]
TYPES = ["Colossal", "Mega", "Super", "Quick", "Blitz"]
TIER_COLOURS = [(200, 40, 60), (150, 60, 200), (40, 120, 220), (40, 170, 90), (230, 160, 30)]
DURATIONS = [3.0, 2.5, 2.0, 2.0, 2.0]
WEDGES = 15
DIFF_WEDGE_ANGLE = 12
WHEEL_RADIUS = 250
# Built-in named cues of the wheel (content/resources/SoundManager/Sounds/).
TICKS = ["JP_WheelTick1", "JP_WheelTick2", "JP_WheelTick3"]
END_CUE = "JP_WheelEnd"
HIGHLIGHT = ["JP_Highlight" + t for t in TYPES]
PANEL, CELEBRATION, OFFERS, CARD = "JackpotPanel", "JackpotCelebration", "BonusFreeSpinPanel", "BonusFreeSpinCard"
OFFER_NAMES = ["Welcome10", "WinSpins5", "Lapsed"]


def wedge_angle(a):
    # The wheel stops at minus the target for wedge a, which puts the wedge's centre under the
    # pointer at the top: 90 + (90 + d - 5) - 24a.
    return 175 + DIFF_WEDGE_ANGLE - (360 // WEDGES) * a


def centred(name, value, pos, size, font=40):
    return obj(name, [comp("Text", text=value, fontSize=font, alignment="MiddleCenter", raycastTarget=False)],
               r=rect(pos, size))


def plain_button(name, pos, size, label, sprite="button", active=True):
    # A button whose listeners the code sets.
    return obj(name, [comp("Image", sprite=sprite), comp("Button", onClick=[])], [centred("Label", label, (0, 0), size, 34)],
               rect(pos, size), active)


def jackpot_panel():
    root = PANEL
    tiers, skyhoard, tiles, boxes = [], [], [], []
    for k in range(5):
        y = 640 - 110 * k
        boxes.append(y)
        tiers.append(obj("Tier%d" % k, [comp("Image", sprite="jp_tier%d" % k, raycastTarget=False)], [
            text("Name", TIERS[k], (-200, 0), (460, 80), 34), text("Amount", "", (250, 0), (360, 80), 38),
            obj("Glow", [dict(comp("Image", sprite="jp_glow", raycastTarget=False), enabled=False),
                         comp("Animator", states=[{"name": "Blink", "length": 0.5, "loop": True, "curves": [
                             {"path": "", "property": "color.a", "keys": [[0, 1], [0.25, 0.2], [0.5, 1]]}]}],
                              defaultState="Blink")], r=rect((0, 0), (920, 104))),
            ], rect((0, y), (900, 96))))
        path = root + "/Tiers/Tier%d" % k
        skyhoard.append({"SoundFileName": HIGHLIGHT[k], "JackpotImage": "jp_badge%d" % k,
                         "JackpotProUGUIText": ref(path + "/Amount", "Text"), "Duration": DURATIONS[k]})
        tiles.append(obj("Tile%d" % k, [comp("Casino.Utilities.AnimatorHandler",
                                             tile=ref(path + "/Glow", "Image"), clipName="Blink")]))
    # The win box's frame shows with the tiles, where the box stands.
    tiles.append(obj("Tile5", [comp("Casino.Utilities.AnimatorHandler", tile=ref(root + "/WinBox/Frame", "Image"),
                                    clipName="Blink")]))
    wedges, wedge_refs = [], []
    for a in range(WEDGES):
        k = a % 5
        phi = wedge_angle(a)
        pos = (WHEEL_RADIUS * math.cos(math.radians(phi)), WHEEL_RADIUS * math.sin(math.radians(phi)))
        r = rect((round(pos[0], 2), round(pos[1], 2)), (130, 130))
        r["localEulerAngles"] = [0, 0, phi - 90]
        wedges.append(obj("Wedge%d" % a, [comp("Image", sprite="jp_wedge%d" % k, raycastTarget=False),
                                          comp("Casino.Slots.WheelWedge", Params=TIERS[k], Id=a,
                                               CurrentJackpotType=TYPES[k])],
                          [text("Label", SHORT[k], (0, 0), (130, 50), 24)], r))
        wedge_refs.append(ref(root + "/Wheel/Circle/Wedge%d" % a, "Casino.Slots.WheelWedge"))
    wheel = obj("Wheel", [comp("Casino.Slots.WheelHandler", wheelCircle=root + "/Wheel/Circle",
                               indicator=root + "/Wheel/Pointer", spinDuration=8, diffWedgeAngle=DIFF_WEDGE_ANGLE,
                               angleRestricted=180, hitIndicatorRotation=[0, 0, -25], maxMinValue=[3.0, 0.6],
                               wheelWedges=wedge_refs)], [
        obj("Circle", [comp("Image", sprite="jp_wheel", raycastTarget=False)], wedges, rect((0, 0), (700, 700))),
        obj("Pointer", [comp("Image", sprite="jp_pointer", raycastTarget=False)], r=rect((0, 370), (70, 100)))],
        rect((0, -250), (720, 720)))
    handler = comp("Casino.Slots.JackpotUIHandler", spinButton=ref(root + "/SpinButton", "Button"),
                   wheel=ref(root + "/Wheel", "Casino.Slots.WheelHandler"),
                   skelvoAnimator=ref(root + "/WinBox", "UISkelvoAnimator"),
                   tileAnimators=[ref(root + "/Tiles/Tile%d" % k, "Casino.Utilities.AnimatorHandler") for k in range(6)],
                   celebrationPanel={"asset": CELEBRATION}, Skyhoard=skyhoard, winBoxPosition=boxes,
                   spinAvaliable=ref(root + "/Counter", "Text"), IntroJackpot="IntroJackpot",
                   spinButtonJP="spinButtonJP", JP_WheelRotation="JP_WheelRotation",
                   JP_Celebration_Colossal="JP_Celebration_Colossal", starAnimJp="starAnimJp", slowDown="slowDown",
                   wheelSoundFileName=TICKS, wheelEndSoundFileName=END_CUE)
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.85]), handler],
            "children": [
                centred("Title", "SKYHOARD JACKPOT", (0, 820), (1000, 110), 64),
                obj("Tiers", r=rect((0, 0), (1080, 1920)), children=tiers),
                obj("Tiles", r=rect((0, 0), (10, 10)), children=tiles),
                obj("WinBox", [comp("SkeletonGraphic", skeletonData={"name": "winbox", "animations": [
                    {"name": "highlight", "duration": 1.0}]}),
                               comp("UISkelvoAnimator", Skeleton=ref(root + "/WinBox", "SkeletonGraphic"),
                                    AnimationName="highlight", Loop=True)],
                    [obj("Frame", [dict(comp("Image", sprite="jp_frame", type="Sliced", raycastTarget=False), enabled=False),
                                   comp("Animator", states=[{"name": "Blink", "length": 0.4, "loop": True, "curves": [
                                       {"path": "", "property": "color.a", "keys": [[0, 1], [0.2, 0.4], [0.4, 1]]}]}])],
                         r=FULL)],
                    r=rect((0, 640), (940, 110))),
                wheel,
                centred("Counter", "", (0, -660), (400, 70), 44),
                plain_button("SpinButton", (0, -780), (320, 130), "SPIN", "spin")]}


def celebration():
    root = CELEBRATION
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0, 0, 0, 0.88]),
                           comp("Casino.Slots.JackpotCelebrationHandler",
                                WinnerJackpot=ref(root + "/Jackpot", "Image"), coinParticle=root + "/Coins",
                                winningText=ref(root + "/Amount", "Text"))],
            "children": [
                obj("Coins", [comp("ParticleSystem", sprite="jp_coin", emissionRate=40, startSpeed=300,
                                   startSize=40, startLifetime=3)], r=rect((0, 700), (1000, 10)), active=False),
                centred("Heading", "JACKPOT WIN!", (0, 520), (1000, 140), 90),
                obj("Jackpot", [comp("Image", sprite="jp_badge0", raycastTarget=False)], r=rect((0, 150), (420, 420))),
                centred("Amount", "", (0, -200), (1000, 160), 96)]}


def offer_panel():
    root = OFFERS
    return {"name": root, "layer": "UI", "rect": FULL,
            "components": [comp("Canvas"), comp("Image", color=[0, 0, 0, 0.8]),
                           comp("Casino.Slots.BonusFreeSpinManager", canvas=ref(root, "Canvas"),
                                parent=root + "/Scroll/Cards", scrollView=root + "/Scroll",
                                titleText=ref(root + "/Title", "Text"),
                                SkipAndContinue=ref(root + "/Skip", "Button"), Close=ref(root + "/Close", "Button"),
                                bonusFSPrefab={"asset": CARD})],
            "children": [
                centred("Title", "", (0, 780), (900, 160), 44),
                obj("Scroll", [comp("Image", sprite="panel", raycastTarget=False), comp("RectMask2D")], [
                    obj("Cards", [comp("GridLayoutGroup", cellSize=[900, 320], spacing=[0, 20],
                                       constraint="FixedColumnCount", constraintCount=1)],
                        r={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -20],
                           "sizeDelta": [0, 1100]})],
                    rect((0, 60), (960, 1200))),
                plain_button("Skip", (0, -700), (560, 120), "SKIP AND CONTINUE"),
                plain_button("Close", (440, 860), (110, 110), "X")]}


def offer_card():
    root = CARD
    return {"name": root, "layer": "UI", "rect": rect((0, 0), (900, 320)),
            "components": [comp("Image", sprite="jp_card", raycastTarget=False),
                           comp("Casino.Slots.BonusFreeSpinHander", featureText=ref(root + "/Feature", "Text"),
                                totalFreeSpinText=ref(root + "/Total", "Text"),
                                remainingFreeSpinText=ref(root + "/Remaining", "Text"),
                                bonusSpinNameText=ref(root + "/Name", "Text"),
                                dateTimeText=ref(root + "/Expiry", "Text"),
                                remainingFreeSpinValue=ref(root + "/Gauge/Fill", "Image"),
                                UseNow=ref(root + "/UseNow", "Button"))],
            "children": [
                text("Feature", "", (-200, 115), (460, 60), 40), text("Name", "", (-200, 55), (460, 50), 30),
                text("TotalLabel", "TOTAL", (-300, -5), (200, 40), 22), text("RemainingLabel", "LEFT", (-100, -5), (200, 40), 22),
                text("Total", "", (-300, -40), (200, 60), 36), text("Remaining", "", (-100, -40), (200, 60), 36),
                text("Expiry", "", (-150, -95), (560, 50), 26),
                obj("Gauge", [comp("Image", sprite="jp_gauge_bg", raycastTarget=False)], [
                    obj("Fill", [comp("Image", sprite="jp_gauge", type="Filled", fillMethod="Radial360",
                                      raycastTarget=False)], r=rect((0, 0), (150, 150)))], rect((320, 70), (160, 160))),
                plain_button("UseNow", (320, -100), (240, 90), "USE NOW")]}


def ticker(root):
    path = root + "/BFSTicker"
    return obj("BFSTicker", [comp("Image", sprite="panel", raycastTarget=False),
                             comp("Casino.Slots.BFSTickerHandler", CircleHole=ref(path + "/Gauge", "Image"),
                                  RemainingText=ref(path + "/Remaining", "Text"),
                                  NumberOfFreeSpin=ref(path + "/Count", "Text"),
                                  BFSTotalWinAmount=ref(path + "/Won", "Text"))], [
        obj("Gauge", [comp("Image", sprite="jp_gauge", type="Filled", fillMethod="Radial360", raycastTarget=False)],
            r=rect((-390, 0), (90, 90))),
        text("Remaining", "", (60, 24), (640, 44), 30), text("Count", "", (-100, -24), (240, 50), 36),
        text("Won", "", (220, -24), (360, 50), 36)], rect((0, base.UNDER_HUD_BUTTONS), (900, 100)), active=False)


def screen_fields(root):
    """SlotGameUI fields of a title's template."""
    return {"JackPotPanel": {"asset": PANEL}, "BonusFreeSpinPrefab": {"asset": OFFERS},
            "BFSTickerPanel": ref(root + "/BFSTicker", "Casino.Slots.BFSTickerHandler")}


def disc_png(path, size, colour, ring=(240, 220, 120, 255)):
    c = (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if d > c - 3:
            return ring
        return colour
    png(path, size, size, pixel)


def write_bundle(bundle_dir):
    templates = bundle_dir / "templates"
    for name, tree in [(PANEL, jackpot_panel()), (CELEBRATION, celebration()), (OFFERS, offer_panel()),
                       (CARD, offer_card())]:
        write_json(templates / (name + ".json"), tree)
    sprites = bundle_dir / "sprites"
    disc_png(sprites / "jp_wheel.png", 128, (50, 30, 70, 255))
    disc_png(sprites / "jp_gauge.png", 64, (90, 220, 120, 255))
    disc_png(sprites / "jp_gauge_bg.png", 64, (40, 40, 50, 255))
    disc_png(sprites / "jp_coin.png", 16, (250, 210, 60, 255), (200, 150, 30, 255))
    png(sprites / "jp_pointer.png", 24, 32,
        lambda x, y: (250, 240, 200, 255) if abs(x - 11.5) <= (32 - y) * 0.37 else (0, 0, 0, 0))
    plain_png(sprites / "jp_glow.png", (255, 250, 200, 70))
    png(sprites / "jp_frame.png", 24, 24,
        lambda x, y: (255, 230, 90, 255) if min(x, y, 23 - x, 23 - y) < 4 else (0, 0, 0, 0))
    write_json(sprites / "jp_frame.json", {"border": [6, 6, 6, 6]})
    plain_png(sprites / "jp_card.png", (40, 50, 80, 240))
    for k, c in enumerate(TIER_COLOURS):
        plain_png(sprites / ("jp_tier%d.png" % k), (c[0] // 2, c[1] // 2, c[2] // 2, 230))
        png(sprites / ("jp_wedge%d.png" % k), 32, 32,
            lambda x, y, c=c: c + (255,) if abs(x - 15.5) <= y * 0.5 else (0, 0, 0, 0))
        disc_png(sprites / ("jp_badge%d.png" % k), 96, c + (255,))


def write_builtin_sounds(resources):
    sounds = resources / "SoundManager" / "Sounds"
    for i, name in enumerate(TICKS):
        wav(sounds / (name + ".wav"), 0.06, 880 + 110 * i)
    wav(sounds / (END_CUE + ".wav"), 0.5, 523)
    for k, name in enumerate(HIGHLIGHT):
        wav(sounds / (name + ".wav"), 1.0, 392 + 49 * k)


# ---- Replies, demo steps and tap-map controls --------------------------------------------------------

def pools():
    return message("Jackpot", {"jpPoolInfos": [{"jackpotName": n, "poolAmount": 100000 * (5 - k) + 1234}
                                                for k, n in enumerate(TIERS)]})


def winner(tier, amount, **changes):
    w = {"gameName": "slots", "jackpotInstanceId": 7, "jackpotLevel": 1,
         "message": {"templateId": 3, "params": [tier], "isLPElement": False},
         "winAmount": {"amount": amount, "currencyCode": "USD"}}
    w.update(changes)
    return w


def jackpot_spin(winners, balance):
    # No line wins; the round's total is the jackpots won.
    reply = spin_reply([0, 3, 6, 9, 12], balance=balance, JPWinnerInfo=winners)
    reply["args"]["data"]["GameOver"]["totalWin"] = sum(w.get("winAmount", {}).get("amount", 0) for w in winners)
    return reply


def offer(spin_id, name, total, available, bet, win_spin, expiry=1767225600000, won=0):
    return {"userBonusSpinId": spin_id, "totalSpins": total, "availableSpins": available,
            "betPerLine": {"amount": bet, "currencyCode": "USD"}, "accountCurrency": "USD", "expiryDate": expiry,
            "bonusSpinName": name, "totalWin": won, "extendedAttributes": {"isWinSpin": win_spin}}


def offer_details(available, won, total=10, done=False):
    return {"totalSpins": total, "availableSpins": available, "totalWin": won, "accountCurrency": "USD",
            "isBonusSpinsCompleted": done, "userBonusSpinId": 77, "bonusSpinName": "Welcome10",
            "unfinishedBFSGames": []}


def replies():
    """Stored replies by name (content/resources/<game id>/JSONs/Replies/<name>.json)."""
    return {
        "jackpot_pools": pools(),
        "spin_jackpot_1": jackpot_spin([winner(TIERS[2], 250000)], 259950),
        "spin_jackpot_2": jackpot_spin([winner(TIERS[2], 250000), winner(TIERS[1], 400000)], 659950),
        "spin_jackpot_win": spin_reply([2, 4, 6, 8, 10], base.WIN_LINES, balance=260150,
                                       JPWinnerInfo=[winner(TIERS[3], 250000)]),
        "spin_jackpot_unknown": jackpot_spin([winner("Skyhoard Giant Cash", 90000)], 99950),
        "spin_jackpot_no_message": jackpot_spin([{k: v for k, v in winner(TIERS[0], 5000).items() if k != "message"}],
                                                9950),
        "spin_jackpot_bad_lp": jackpot_spin([winner(TIERS[0], 5000, message={"templateId": 3, "params": [TIERS[0]],
                                                                              "isLPElement": "no"})], 9950),
        "spin_jackpot_empty": jackpot_spin([], 9950),
        "bonus_offers": message("bonusFreespinResponse", {"bonusSpins": [
            offer(77, OFFER_NAMES[0], 10, 10, 40, False),
            offer(78, OFFER_NAMES[1], 5, 3, 20, True, 1767312000000, 150),
            offer(79, OFFER_NAMES[2], 0, 0, 20, False, 99999999999999999)]}),
        "bonus_offers_not_array": message("bonusFreespinResponse", {"bonusSpins": {"userBonusSpinId": 1}}),
        "offer_spin": spin_reply([0, 3, 6, 9, 12], balance=10000, BonusSpinDetails=offer_details(9, 0)),
        "offer_spin_win": spin_reply([2, 4, 6, 8, 10], base.WIN_LINES, balance=10000,
                                     BonusSpinDetails=offer_details(8, 200)),
        "offer_spin_last": spin_reply([7, 1, 13, 2, 17], balance=10000, BonusSpinDetails=offer_details(0, 200)),
        "offer_spin_unfinished": spin_reply([4, 5, 6, 7, 8], balance=10000,
                                            UnfSlotBetInfo={"betPerLine": 25, "tableBalance": 10000,
                                                            "linesSelected": 1024},
                                            BonusSpinDetails=offer_details(4, 120, 6)),
    }


def resumed_load(game_id):
    """The load message of an offer game left unfinished."""
    return base.load_message(game_id, hasUnfinishedGame=True, isBonusSpinGame=True,
                             extendedAttributes={"isWinSpin": "True"})


def demo_steps():
    return [{"reply": "Replies/jackpot_pools"}, {"wait": 0.5},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_jackpot_1"}, {"wait": 4.0},
            {"tap": "jackpotSpin"}, {"wait": 15.0}]


def tap_controls(root):
    controls = {"jackpotSpin": root + "/" + PANEL + "(Clone)/SpinButton",
                "offerClose": root + "/BonusFreeSpin/Close", "offerSkip": root + "/BonusFreeSpin/Skip",
                "offerEndOk": root + "/InGamePopUp/Panel/OkButton"}
    for i, name in enumerate(OFFER_NAMES):
        controls["offerUse%d" % i] = root + "/BonusFreeSpin/Scroll/Cards/" + name + "/UseNow"
    return controls
