"""The video slots' gamble, for make_slot_content.py: the choice panel, the card gamble buttons and the
screen's fields, the card and ladder gamble templates with their generated sprites, the ladder's
built-in named cues, the stored gamble replies, demo steps and tap-map controls."""
import make_slot_content as base
from make_slot_content import obj, comp, ref, rect, text, button, FULL, message, spin_reply, line, write_json, wav, \
    plain_png
from mediafiles import png

CARD, LADDER = "CardGamble", "LadderGamble"
POOL = 8
RUNGS = 15
RUNG_STEP = 75
# Rung amounts, bottom first; rung 6 is the mystery rung.
LADDER_VALUES = [0, 100, 200, 300, 400, 500, -1, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 10000]
CAP = 14000
SPIN_WIN = 500
# The balance after the spin's bet; the win waits for the gamble's end.
BALANCE = 9950
# Built-in named cues of the ladder (content/resources/SoundManager/Sounds/).
LADDER_CUES = {"LadderWin": (0.5, 660), "ladderCelebSnd": (1.2, 784), "LadderLose": (0.5, 220)}
A = "Casino.Slots.ButtonActions"


# ---- The game screen's part ----------------------------------------------------------------------------

def screen_fields(root):
    return {"GamblePanel": root + "/GamblePanel", "GambleInfoPanel": root + "/GambleInfoPanel",
            "CardGambleButtons": root + "/CardGambleButtons",
            "cardGambleButton": ref(root + "/GamblePanel/Card", "Button"),
            "ladderGambleButton": ref(root + "/GamblePanel/Ladder", "Button"),
            "gamblePanelCollectButton": ref(root + "/GamblePanel/Collect", "Button"),
            "collectButton": ref(root + "/CardGambleButtons/Collect", "Button"),
            "partialCollectButton": ref(root + "/CardGambleButtons/Half", "Button"),
            "cardGamblePrefab": {"asset": CARD}, "ladderGamblePrefab": {"asset": LADDER}}


def screen_children(root, caption_at):
    """The choice panel and the card gamble's collect buttons, where the spin buttons sit, and the
    choice's caption over the screen's message line (at caption_at)."""
    return [
        obj("GamblePanel", r=rect((0, -760), (1080, 260)), active=False, children=[
            button("Card", (-350, 0), (300, 160), "CARD", root, A, "OnCardGambleClick"),
            button("Ladder", (0, 0), (300, 160), "LADDER", root, A, "OnLadderClick"),
            button("Collect", (350, 0), (300, 160), "COLLECT", root, A, "OnCollectClick")]),
        obj("GambleInfoPanel", [comp("Image", sprite="panel", raycastTarget=False)],
            [text("Text", "Gamble your win?", (0, 0), (700, 60), 40)], rect(caption_at, (720, 70)), active=False),
        obj("CardGambleButtons", r=rect((0, -760), (1080, 260)), active=False, children=[
            button("Collect", (-250, 0), (360, 160), "COLLECT", root, A, "OnCollectClick"),
            button("Half", (250, 0), (360, 160), "HALF", root, A, "OnPartialCollectClick")]),
    ]


# ---- The card gamble screen -------------------------------------------------------------------------------

def card_template():
    r = CARD
    H = "Casino.Slots.CardGambleUIHandler"
    def card(name, x, sprite, method):
        o = button(name, (x, 65), (220, 300), "", r, H, method, sprite=sprite)
        o["components"].append(comp("Casino.Utilities.UIScaleAnimator", duration=0.6, scaleFactor=0.06))
        return o
    def amount(name, label, x):
        return obj(name, children=[text("Label", label, (0, 40), (320, 60), 30),
                                   text("Value", "", (0, -30), (320, 70), 40),
                                   obj("Sparkle", [comp("Image", sprite="sparkle", raycastTarget=False)],
                                       r=rect((0, -30), (330, 90)), active=False)], r=rect((x, 0), (330, 160)))
    pool = [obj("Card%d" % i, [comp("Image", sprite="card_back", raycastTarget=False)], r=rect((100 * i, 0), (90, 126)),
                active=False) for i in range(POOL)]
    info = r + "/InfoPanel/"
    # The table stands between the heads-up display's top buttons and the amounts under the reels.
    return {"name": r, "layer": "UI", "rect": rect((0, 125), (1080, 1050)),
            "components": [comp("Image", sprite="card_table"),
                           comp(H, infoPanelObj=r + "/InfoPanel", redCardObj=r + "/RedCard", blackCardObj=r + "/BlackCard",
                                cardSelectionParent=r + "/CardSelection", collectableImagesParent=r + "/StripView/Strip",
                                amountSparkleAnimObj=info + "Amount/Sparkle", limitSparkleAnimObj=info + "Limit/Sparkle",
                                winSparkleAnimObj=info + "Win/Sparkle",
                                previousCardTextRef=ref(r + "/PreviousCards", "Text"),
                                gambleAmountVal=ref(info + "Amount/Value", "Text"),
                                gambleLimitVal=ref(info + "Limit/Value", "Text"), winVal=ref(info + "Win/Value", "Text"),
                                redCardImage={"asset": "card_red"}, blackCardImage={"asset": "card_black"},
                                middleCardImage=ref(r + "/CardSelection/MiddleCard", "Image"),
                                previousCards=[ref(r + "/StripView/Strip/Card%d" % i, "Image") for i in range(POOL)])],
            "children": [
                text("Title", "RED OR BLACK", (0, 475), (900, 80), 56),
                obj("InfoPanel", r=rect((0, 335), (1040, 160)), active=False, children=[
                    amount("Amount", "GAMBLE AMOUNT", -345), amount("Limit", "GAMBLE LIMIT", 0),
                    amount("Win", "WIN", 345)]),
                card("RedCard", -330, "card_red", "RedCardSelected"),
                card("BlackCard", 330, "card_black", "BlackCardSelected"),
                obj("CardSelection", r=rect((0, 65), (200, 280)), children=[
                    obj("MiddleCard", [comp("Image", sprite="card_back", raycastTarget=False)], r=rect((0, 0), (200, 280)))]),
                text("PreviousCards", "PREVIOUS CARDS", (0, -165), (700, 60), 34, active=False),
                obj("StripView", [comp("RectMask2D")], r=rect((0, -315), (1000, 160)), children=[
                    obj("Strip", r=rect((0, 0), (10, 10)), children=pool)]),
            ]}


# ---- The ladder gamble screen -------------------------------------------------------------------------------

def ladder_template():
    r = LADDER
    H = "Casino.Slots.LadderGambleUIHandler"
    rungs = []
    for i in range(RUNGS):
        rr = rect((0, RUNG_STEP * i + RUNG_STEP / 2), (680, 66), (0.5, 0))
        rungs.append(obj("Rung%d" % i, r=rr, children=[
            obj("Glow", [comp("Image", sprite="rung_glow", raycastTarget=False)], r=rect((0, 0), (710, 78)), active=False),
            obj("Back", [comp("Image", sprite="rung_mystery" if i == 6 else "rung", raycastTarget=False)],
                r=rect((0, 0), (680, 66))),
            text("Amount", "", (0, 0), (600, 60), 36)]))
    ladder_rect = rect((0, 0), (700, RUNG_STEP * RUNGS), (0.5, 0))
    ladder_rect["pivot"] = [0.5, 0]
    b = r + "/Buttons/"
    return {"name": r, "layer": "UI", "rect": FULL,
            "components": [comp("Image", color=[0.05, 0.05, 0.1, 0.92]),
                           comp(H, ladderObjs=[r + "/Ladder/Rung%d" % i for i in range(RUNGS)], ladderParent=r + "/Ladder",
                                partialButton=ref(b + "Half", "Button"), collectButton=ref(b + "Collect", "Button"),
                                gambleButton=ref(b + "Gamble", "Button"), yFactor=RUNG_STEP)],
            "children": [
                obj("Ladder", r=ladder_rect, active=False, children=rungs),
                text("Title", "LADDER", (0, 880), (900, 90), 56),
                obj("Buttons", r=rect((0, -820), (1080, 180)), children=[
                    button("Half", (-350, 0), (300, 150), "HALF", r, H, "OnPartialCollectAction"),
                    button("Collect", (0, 0), (300, 150), "COLLECT", r, H, "OnCollectAction"),
                    button("Gamble", (350, 0), (300, 150), "GAMBLE", r, H, "OnGambleClick")]),
            ]}


def card_png(path, colour, mark):
    # A card face with a rounded border and a pip in the middle.
    def pixel(x, y):
        if x < 2 or y < 2 or x > 45 or y > 65:
            return (0, 0, 0, 0)
        if x < 5 or y < 5 or x > 42 or y > 62:
            return (235, 235, 235, 255)
        if mark and (x - 24) ** 2 + (y - 34) ** 2 < 90:
            return (255, 255, 255, 255)
        return colour
    png(path, 48, 68, pixel)


def write_bundle(bundle_dir):
    templates = bundle_dir / "templates"
    write_json(templates / (CARD + ".json"), card_template())
    write_json(templates / (LADDER + ".json"), ladder_template())
    sprites = bundle_dir / "sprites"
    card_png(sprites / "card_red.png", (200, 30, 40, 255), True)
    card_png(sprites / "card_black.png", (25, 25, 30, 255), True)
    card_png(sprites / "card_back.png", (40, 70, 160, 255), False)
    plain_png(sprites / "card_table.png", (10, 70, 40, 240))
    png(sprites / "sparkle.png", 32, 32,
        lambda x, y: (255, 240, 150, max(0, int(220 - 14 * (abs(x - 15.5) + abs(y - 15.5))))))
    plain_png(sprites / "rung.png", (60, 50, 90, 255))
    plain_png(sprites / "rung_mystery.png", (120, 40, 140, 255))
    plain_png(sprites / "rung_glow.png", (255, 230, 90, 230))


def write_builtin_sounds(resources):
    sounds = resources / "SoundManager" / "Sounds"
    for name, (seconds, freq) in LADDER_CUES.items():
        wav(sounds / (name + ".wav"), seconds, freq)


# ---- Replies ------------------------------------------------------------------------------------------

GAMBLE_LINES = [line(1, 300, [5, 6, 7]), line(2, 200, [0, 1, 2])]


def gamble_spin():
    """A manual win the gamble may take: no GameOver, the win waits for the player's choice."""
    reply = spin_reply([2, 4, 6, 8, 10], GAMBLE_LINES, balance=BALANCE,
                       GambleDetails={"isGambleEnabled": True, "slotWin": SPIN_WIN, "gambledWin": 2 * SPIN_WIN})
    del reply["args"]["data"]["GameOver"]
    return reply


def gamble(response=None, game_over=None, winners=None, **extra):
    data = {}
    if response is not None:
        data["GambleResponse"] = response
    if game_over is not None:
        data["GameOver"] = {"tableBalance": game_over[0], "totalWin": game_over[1]}
    if winners is not None:
        data["JPWinnerInfo"] = winners
    data.update(extra)
    return message("GambleResponse", data)


def card(win, stake, result=0, previous=(), round_=0, half=True, **attributes):
    a = {"GambleIdentifier": 1, "CappedValue": CAP, "isHalfCollectEnabled": half, "halfCollectedValue": 0}
    a.update(attributes)
    return {"winAmount": win, "gambleAmount": stake, "resultCard": result, "previousCards": list(previous),
            "currGambleRound": round_, "nextGambleRound": round_ + 1, "gambleStage": 0, "isPLayedByClient": False,
            "extendedAttributes": a}


def ladder(win, win_rung, loss_rung, held_rung, mystery=False, indexes=(), round_=0, half=True, values=None):
    a = {"GambleIdentifier": 3, "CappedValue": LADDER_VALUES[-1], "isHalfCollectEnabled": half,
         "Ladder_Values": ",".join(str(v) for v in (values or LADDER_VALUES)), "isMystryEnabled": mystery,
         "win_Value": win_rung, "loss_Value": loss_rung, "collect_Value": held_rung}
    return {"winAmount": win, "gambleAmount": 0, "resultCard": 0, "previousCards": list(indexes),
            "currGambleRound": round_, "nextGambleRound": round_ + 1, "gambleStage": 0, "isPLayedByClient": False,
            "extendedAttributes": a}


def unfinished(response):
    return gamble(response, UnfSlotBetInfo={"betPerLine": 20, "tableBalance": BALANCE, "linesSelected": 1024},
                  ReelStopPositions={"reelSetNo": 1, "reelSetIdentifier": "MG", "reelStopPos": [2, 4, 6, 8, 10],
                                     "extendedReelAttributes": {}})


def winner(amount):
    return {"gameName": "slots", "jackpotInstanceId": 7, "jackpotLevel": 1,
            "message": {"templateId": 3, "params": ["Skyhoard Quick Cash"], "isLPElement": False},
            "winAmount": {"amount": amount, "currencyCode": "USD"}}


def replies():
    """Stored replies by name (content/resources/<game id>/JSONs/Replies/<name>.json)."""
    return {
        "spin_gamble_win": gamble_spin(),
        # The choice panel's collect.
        "gamble_collect": gamble(card(SPIN_WIN, 0), (BALANCE + SPIN_WIN, SPIN_WIN)),
        "gamble_collect_jackpot": gamble(card(SPIN_WIN, 0), (BALANCE + SPIN_WIN + 25000, SPIN_WIN + 25000),
                                         [winner(25000)]),
        # Card gamble: the screen opens, a right guess, a lost one, the cap, half collect, collect.
        "card_open": gamble(card(SPIN_WIN, 2 * SPIN_WIN)),
        "card_win": gamble(card(1000, 2000, 1, [1], 1)),
        "card_loss": gamble(card(0, 0, 2, [1, 2], 2), (BALANCE, 0)),
        "card_cap": gamble(card(CAP, 0, 1, [1, 1, 2, 1], 4), (BALANCE + CAP, CAP)),
        "card_half": gamble(card(500, 1000, 1, [1], 2, halfCollectedValue=500)),
        "card_collect": gamble(card(1000, 0, 1, [1], 1), (BALANCE + 1000, 1000)),
        "card_collect_jackpot": gamble(card(1000, 0, 1, [1], 1), (BALANCE + 26000, 26000), [winner(25000)]),
        "card_many_previous": gamble(card(1000, 2000, 1, [1, 2] * 6, 12)),
        # A closing reply with neither GameOver nor winners, and one without its gamble section.
        "gamble_close_bare": gamble(card(1000, 0, 1, [1], 1)),
        "gamble_no_response": gamble(None, None, None, Other={"note": "no GambleResponse"}),
        # Ladder gamble: the first state, a step up, a mystery step, the top, zero, bad indexes, collect.
        "ladder_open": gamble(ladder(SPIN_WIN, 7, 4, 5)),
        "ladder_up": gamble(ladder(1000, 8, 5, 7, round_=1)),
        "ladder_mystery": gamble(ladder(-1, 6, 4, -1, True, [7, 9, 11, 13], 1)),
        "ladder_top": gamble(ladder(LADDER_VALUES[-1], 14, 13, 14, round_=2), (BALANCE + LADDER_VALUES[-1],
                                                                           LADDER_VALUES[-1])),
        "ladder_zero": gamble(ladder(0, 0, 0, 0, round_=1), (BALANCE, 0)),
        "ladder_bad_indexes": gamble(ladder(1000, 99, -5, 40, True, [3, 99, -1], 1)),
        "ladder_collect": gamble(ladder(1000, 8, 5, 7, round_=1), (BALANCE + 1000, 1000)),
        "ladder_collect_jackpot": gamble(ladder(1000, 8, 5, 7, round_=1), (BALANCE + 26000, 26000), [winner(25000)]),
        # Unfinished gambles, resumed after the load.
        "card_unfinished": unfinished(card(2000, 4000, 1, [1, 2], 2)),
        "ladder_unfinished": unfinished(ladder(1000, 8, 5, 7, round_=2)),
    }


def demo_steps():
    """The gamble switch on in the settings menu, a win gambled on a card and on the ladder."""
    return [{"tap": "menu"}, {"wait": 0.8}, {"tap": "tab:settings"}, {"wait": 0.5}, {"tap": "setting:gamble"},
            {"wait": 0.5}, {"tap": "menuClose"}, {"wait": 1.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_gamble_win"}, {"wait": 6.5},
            {"tap": "gamble:card"}, {"wait": 0.3}, {"reply": "Replies/card_open"}, {"wait": 2.5},
            {"tap": "card:red"}, {"wait": 0.3}, {"reply": "Replies/card_win"}, {"wait": 2.5},
            {"tap": "card:collect"}, {"wait": 0.3}, {"reply": "Replies/card_collect"}, {"wait": 3.0},
            {"tap": "spin"}, {"wait": 0.3}, {"reply": "Replies/spin_gamble_win"}, {"wait": 6.5},
            {"tap": "gamble:ladder"}, {"wait": 0.3}, {"reply": "Replies/ladder_open"}, {"wait": 2.0},
            {"tap": "ladder:gamble"}, {"wait": 0.3}, {"reply": "Replies/ladder_up"}, {"wait": 2.0},
            {"tap": "ladder:collect"}, {"wait": 0.3}, {"reply": "Replies/ladder_collect"}, {"wait": 3.0}]


def tap_controls(root):
    card_screen = root + "/" + CARD + "(Clone)/"
    ladder_screen = root + "/" + LADDER + "(Clone)/Buttons/"
    return {"gamble:card": root + "/GamblePanel/Card", "gamble:ladder": root + "/GamblePanel/Ladder",
            "gamble:collect": root + "/GamblePanel/Collect",
            "card:red": card_screen + "RedCard", "card:black": card_screen + "BlackCard",
            "card:collect": root + "/CardGambleButtons/Collect", "card:half": root + "/CardGambleButtons/Half",
            "ladder:gamble": ladder_screen + "Gamble", "ladder:collect": ladder_screen + "Collect",
            "ladder:half": ladder_screen + "Half"}
