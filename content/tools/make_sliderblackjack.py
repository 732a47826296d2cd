#!/usr/bin/env python3
"""Writes the slider blackjack content: both scenes, both bundles (the game template, card and chip
templates, generated PNG art and WAV sounds), the language tables, the tap maps, stored load messages,
replies and the demo script, the manifest entries and the test fixtures of each table path.

Run from anywhere: python3 content/tools/make_sliderblackjack.py
"""
import json, math, pathlib, shutil

from mediafiles import png
from make_blackjack_content import card_sheet, tone, msg, hand_info, set_cards, result
from uitree import node, rect, ref, text, write_json

CONTENT = pathlib.Path(__file__).resolve().parent.parent
GAMES = ["zudsliderblackjack", "zudsliderperfectblackjackpro"]
TEMPLATE = "SliderBlackjack"
W, H = 1080, 1920
C = "Canvas"   # the game template's instance is reached by this name

# ---- art ----------------------------------------------------------------------------------------

def disc(colour, rim, size=96):
    r = size / 2
    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r - 1: return (0, 0, 0, 0)
        if d > r * 0.8:
            a = math.atan2(y + 0.5 - r, x + 0.5 - r)
            return rim + (255,) if int(a * 8 / math.pi) % 2 else colour + (255,)
        return colour + (255,)
    return size, size, px

def box(colour, border=(230, 200, 90), size=(64, 32), b=3, alpha=255):
    w, h = size
    def px(x, y):
        if x < b or y < b or x >= w - b or y >= h - b: return border + (255,)
        return colour + (alpha,)
    return w, h, px

def felt(size=(108, 192)):
    w, h = size
    def px(x, y):
        g = 90 + int(12 * math.sin(x * 0.3) * math.cos(y * 0.2))
        return (12, g, 48, 255)
    return w, h, px

# Chip faces in the order of the denominations they stand for (0.10 to 1, 5 and 10, 25, 50, 100/500+).
CHIP_FACES = [((235, 235, 235), (60, 60, 200)), ((200, 40, 40), (255, 230, 230)), ((30, 140, 60), (230, 255, 230)),
              ((25, 25, 25), (210, 210, 210)), ((140, 40, 160), (245, 215, 255)), ((210, 150, 20), (255, 245, 200))]
SPRITES = {
    **{f"chip{i}": disc(c, rim) for i, (c, rim) in enumerate(CHIP_FACES)},
    "glow": disc((255, 220, 90), (255, 250, 200), size=120),
    "felt": felt(),
    "spot": box((20, 70, 40), (230, 200, 90), (96, 96), 4, 200),
    "pairSpot": box((60, 30, 70), (230, 200, 90), (64, 64), 4, 200),
    "badge": box((20, 20, 20), (200, 200, 200), (64, 32), 2, 230),
    "button": box((40, 40, 60), (220, 200, 120), (96, 48)),
    "dealButton": box((30, 120, 40), (230, 255, 230), (96, 48)),
    "panel": box((10, 20, 40), (200, 170, 60), (96, 96)),
    "soundOn": disc((60, 160, 80), (230, 255, 230), size=48),
    "soundOff": disc((120, 120, 120), (230, 230, 230), size=48),
    "bannerBust": box((150, 20, 20), (255, 210, 120), (180, 40), 3),
    "bannerWin": box((20, 90, 150), (255, 220, 90), (180, 40), 3),
}

CLIPS = {"SBJchipselection": [1000], "SBJButClick": [880], "SBJCard": [1400, 1100], "CardFlip": [700, 1200],
         "SBJchips": [1200, 1500, 1800], "insurance": [440, 550], "allButtonsSound": [990]}

# ---- texts --------------------------------------------------------------------------------------

TEXTS = {
    "EN": {
        "Content_min": "MIN", "content_max": "MAX",
        "popup_want_to_hit": "Your hand is above 16. Do you want to hit?",
        "alert_popup_Panel": "Your hand is 9 or less. Do you want to stand?",
        "unfinished_popup": "You have an unfinished game. It will now be resumed.",
        "insufficient_balance_to_play_game_40381": "Insufficient balance to play this game. Add funds to keep playing.",
        "sbj_popup_panel": "The main bet must be between #.# and ###.",
        "sidebet_rule_popup": "Side bets must be between #.# and ###.",
        "sidebet_popup": "Place a main bet to play the side bets.",
        "popup_you_win": "YOU WIN", "push_left_text": "PUSH", "rebet_panel_information_bg": "DEALER WINS",
        "popup_bust": "BUST", "popup_blackjack": "BLACKJACK", "popup_button_deposit": "DEPOSIT", "popup_button_no": "NO",
        "popup_button_yes": "YES", "popup_button_ok": "OK",
    },
    "ES": {
        "Content_min": "MÍN", "content_max": "MÁX",
        "popup_want_to_hit": "Tu mano pasa de 16. ¿Quieres pedir carta?",
        "alert_popup_Panel": "Tu mano es 9 o menos. ¿Quieres plantarte?",
        "unfinished_popup": "Tienes una partida sin terminar. Se reanudará ahora.",
        "insufficient_balance_to_play_game_40381": "Saldo insuficiente para esta partida. Añade fondos para seguir.",
        "sbj_popup_panel": "La apuesta principal debe estar entre #.# y ###.",
        "sidebet_rule_popup": "Las apuestas laterales deben estar entre #.# y ###.",
        "sidebet_popup": "Haz una apuesta principal para jugar las laterales.",
        "popup_you_win": "GANAS", "push_left_text": "EMPATE", "rebet_panel_information_bg": "GANA LA BANCA",
        "popup_bust": "TE PASAS", "popup_blackjack": "BLACKJACK", "popup_button_deposit": "DEPOSITAR", "popup_button_no": "NO",
        "popup_button_yes": "SÍ", "popup_button_ok": "ACEPTAR",
    },
}

# ---- tree helpers -------------------------------------------------------------------------------

def image(sprite=None, colour=None, raycast=True):
    f = {"raycastTarget": raycast}
    if sprite: f["sprite"] = {"asset": sprite}
    if colour: f["color"] = list(colour)
    return {"type": "Image", "fields": f}

def click(method, target=C, component="SBJUIManager"):
    return {"type": "Button", "fields": {"onClick": [{"target": target, "component": component, "method": method}]}}

def button(name, pos, size, caption, method, sprite="button", active=True, anchor=(0.5, 0.5)):
    return node(name, rect(anchor, pos, size), [image(sprite), click(method)],
                [node("Label", rect(stretch=True), [text(caption, 30)])] if caption else None, active)

# ---- the template -------------------------------------------------------------------------------

HANDS = f"{C}/Table/MoveablePanel/HandRoot"

def fitted(t, least):
    """A text that shrinks to its box (a bust total with its word is longer than a number)."""
    t["fields"].update(resizeTextForBestFit=True, resizeTextMinSize=least, resizeTextMaxSize=t["fields"]["fontSize"])
    return t

def hand(name, y, dealer):
    p = f"{HANDS}/{name}"
    children = [
        node("SplitObject", rect(size=(300, 200)), None, [
            node("CardLayout", rect(pos=(-60, 40), size=(10, 10)))]),
        node("SumBadge", rect(pos=(0, 170), size=(200, 50)), [image("badge", raycast=False)],
             [node("SumText", rect(stretch=True), [fitted(text("", 30), 18)])], active=False),
    ]
    fields = {"cardLayout": f"{p}/SplitObject/CardLayout", "sumBadge": f"{p}/SumBadge",
              "sumText": ref(f"{p}/SumBadge/SumText", "Text")}
    pair_pos = (0, -150) if dealer else (190, -170)
    children.append(node("PairSpot", rect(pos=pair_pos, size=(110, 110)),
                         [image("pairSpot"), click("BetDealerPair" if dealer else "BetPair")], [
        node("Label", rect(pos=(0, 70), size=(200, 30)), [text("DEALER PAIR" if dealer else "PAIR", 20)]),
        node("PerfectBetReffPos", rect(size=(10, 10))),
        node("PairAmount", rect(pos=(0, -70), size=(160, 34)), [image("badge", raycast=False)],
             [node("Text", rect(stretch=True), [text("", 24)])], active=False)]))
    fields["perfectBetReffPos"] = f"{p}/PairSpot/PerfectBetReffPos"
    fields["perfectPairBetAmtTxt"] = ref(f"{p}/PairSpot/PairAmount/Text", "Text")
    if dealer:
        # the dealer-pair win's chips and badge, and where the insurance stake stacks
        children.append(node("CoinLayout", rect(pos=(-200, -95), size=(10, 10))))
        children.append(node("WinAmount", rect(pos=(-200, -150), size=(160, 34)), [image("badge", raycast=False)],
                             [node("Text", rect(stretch=True), [text("", 24)])], active=False))
        fields["coinLayout"] = f"{p}/CoinLayout"
        fields["betAmountText"] = ref(f"{p}/WinAmount/Text", "Text")
        children.append(node("InsuranceBetHolder", rect(pos=(200, -150), size=(10, 10))))
        children.append(node("InsuranceAmount", rect(pos=(200, -210), size=(160, 34)), [image("badge", raycast=False)],
                             [node("Text", rect(stretch=True), [text("", 24)])], active=False))
    if not dealer:
        # the spot is the bet button, hidden after a split; the stake's chips and badge stay beside it
        children.append(node("BetSpot", rect(pos=(0, -190), size=(170, 170)), [image("spot"), click("BetMain")], [
            node("Label", rect(pos=(0, 100), size=(200, 30)), [text("BET", 22)])]))
        children.append(node("CoinLayout", rect(pos=(0, -190), size=(10, 10))))
        children.append(node("BetAmount", rect(pos=(-170, -190), size=(150, 34)), [image("badge", raycast=False)],
                             [node("Text", rect(stretch=True), [text("", 26)])], active=False))
        fields["coinLayout"] = f"{p}/CoinLayout"
        fields["betAmountText"] = ref(f"{p}/BetAmount/Text", "Text")
        fields["betButtonGO"] = f"{p}/BetSpot"
    return node(name, rect(pos=(0, y), size=(320, 260)), [{"type": "SBJHand", "fields": fields}], children)

def chip_panel():
    chips = []
    for i in range(6):
        p = f"{C}/ChipPanel/Chip{i}"
        chips.append(node(f"Chip{i}", rect(pos=(-440 + 176 * i, 0), size=(140, 140)),
                          [{"type": "SBJChip", "fields": {"chipAmountText": ref(f"{p}/ChipAmountText", "Text"),
                                                          "glowObject": f"{p}/SelectedGlow"}}], [
            node("SelectedGlow", rect(size=(160, 160)), [image("glow", raycast=False)], active=False),
            node("ChipImage", rect(size=(130, 130)), [image(f"chip{i}"), click("ChipButtonAction", p, "SBJChip")]),
            node("ChipAmountText", rect(size=(130, 50)), [text("", 32, colour=(0, 0, 0, 1))]),
        ]))
    return node("ChipPanel", rect((0.5, 0), (0, 110), (1080, 180)), [image("panel", (1, 1, 1, 0.85), raycast=False)],
                chips)

def popups():
    A = f"{C}/AlertPopUp/Panel/Buttons"
    alert = node("AlertPopUp", rect(stretch=True), [image(None, (0, 0, 0, 0.6))], [
        node("Panel", rect(size=(860, 520)), [image("panel")], [
            node("Text", rect(pos=(0, 80), size=(780, 260)), [text("", 34)]),
            node("Buttons", rect(pos=(0, -170), size=(800, 110)), None, [
                button("YesButton", (-200, 0), (240, 96), "YES", "AlertYes"),
                button("NoButton", (200, 0), (240, 96), "NO", "AlertNo"),
                button("OkButton", (0, 0), (240, 96), "OK", "AlertOk")])])], active=False)
    funds = node("InsufficientPopUp", rect(stretch=True), [image(None, (0, 0, 0, 0.6))], [
        node("Panel", rect(size=(860, 520)), [image("panel")], [
            node("DescriptionText", rect(pos=(0, 80), size=(780, 260)),
                 [{"type": "RichText", "fields": {"text": "", "fontSize": 34, "alignment": "MiddleCenter",
                                                  "raycastTarget": False}}]),
            node("ButtonsPanel", rect(pos=(0, -170), size=(800, 110)), None, [
                button("Deposit", (-200, 0), (240, 96), "DEPOSIT", "FundsDeposit", "dealButton"),
                button("No", (200, 0), (240, 96), "NO", "FundsNo")])])], active=False)
    offer = node("OfferPopUp", rect(stretch=True), [image(None, (0, 0, 0, 0.5))], [
        node("Panel", rect(size=(860, 420)), [image("panel")], [
            node("InsurancePanel", rect(pos=(0, 80), size=(780, 160)), [text("INSURANCE?", 44)], active=False),
            node("EvenMoneyPanel", rect(pos=(0, 80), size=(780, 160)), [text("EVEN MONEY?", 44)], active=False),
            button("YesButton", (-200, -120), (240, 96), "YES", "OfferYes", "dealButton"),
            button("NoButton", (200, -120), (240, 96), "NO", "OfferNo")])], active=False)
    return [offer, alert, funds]

def banner():
    """The result banner's template: a hand's clone of it widens open over the hand."""
    p = f"{C}/Templates/GamePopUp"
    return node("Templates", None, None, [
        node("GamePopUp", rect(size=(360, 80)), [{"type": "SBJGamePopUp", "fields": {
            "popupText": ref(f"{p}/Text", "Text"), "bustedBg": f"{p}/BustedBg", "BjBg": f"{p}/BjBg"}}], [
            node("BustedBg", rect(stretch=True), [image("bannerBust", raycast=False)]),
            node("BjBg", rect(stretch=True), [image("bannerWin", raycast=False)]),
            node("Text", rect(stretch=True), [text("", 34)])])], active=False)

def build_template():
    T = f"{C}/TopHud"
    B = f"{C}/BetButtons"
    A = f"{C}/ActionPanel"
    R = f"{C}/ResultPanel"
    top = node("TopHud", rect((0.5, 1), (0, 0), (1080, 190), (0.5, 1)), [image("panel", (1, 1, 1, 0.9))], [
        node("Balance", rect((0.5, 1), (-200, -40), (460, 50)), [text("", 36)]),
        node("Bet", rect((0.5, 1), (-200, -95), (460, 44)), [text("", 30)]),
        node("Win", rect((0.5, 1), (-200, -145), (460, 44)), [text("", 30)]),
        node("MinBet", rect((0.5, 1), (240, -40), (300, 40)), [text("", 26)]),
        node("MaxBet", rect((0.5, 1), (240, -85), (300, 40)), [text("", 26)]),
        button("Sound", (-70, -140), (70, 70), None, "SoundButtonAction", "soundOn", anchor=(1, 1)),
        button("Info", (-160, -140), (70, 70), "i", "infoButtonPressedAction", anchor=(1, 1)),
    ])
    labels = node("SideBetLabels", rect(pos=(0, 60), size=(1080, 80)), None, [
        node(n, rect(size=(600, 70)), [text(caption, 40, colour=(1, 0.85, 0.3, 1))], active=False)
        for n, caption in [("RedBlackPair", "RED/BLACK PAIR"), ("ColouredPair", "COLOURED PAIR"),
                           ("PerfectPair", "PERFECT PAIR"), ("DealerPair", "DEALER PAIR")]])
    table = node("Table", rect(pos=(0, 60), size=(1080, 1200)), None, [labels,
        node("MoveablePanel", rect(size=(1080, 1200)), None, [
            node("HandRoot", rect(size=(1080, 1200)), None, [hand("DealerHand", 260, True),
                                                             hand("PlayerHand", -160, False)])])])
    bets = node("BetButtons", rect((0.5, 0), (0, 300), (1080, 110)), None, [
        button("Clear", (-330, 0), (200, 90), "CLEAR", "Clear", active=False),
        button("Undo", (-110, 0), (200, 90), "UNDO", "Undo", active=False),
        button("Deal", (250, 0), (260, 100), "DEAL", "Deal", "dealButton", active=False)])
    actions = node("ActionPanel", rect((0.5, 0), (0, 300), (1080, 120)), None, [
        button("Hit", (-390, 0), (230, 100), "HIT", "Hit", active=False),
        button("Stand", (-130, 0), (230, 100), "STAND", "Stand", active=False),
        button("Double", (130, 0), (230, 100), "DOUBLE", "Double", active=False),
        button("Split", (390, 0), (230, 100), "SPLIT", "Split", active=False)], active=False)
    results = node("ResultPanel", rect((0.5, 0), (0, 330), (1080, 260)), None, [
        node("ResultText", rect(pos=(0, 80), size=(900, 100)), [text("", 40)]),
        button("DoubleDeal", (-350, -50), (300, 100), "x2 DEAL", "DoubleAndDeal"),
        button("RebetDeal", (0, -50), (300, 100), "REBET", "RebetAndDeal", "dealButton"),
        button("NewStake", (350, -50), (300, 100), "NEW STAKE", "NewStake")], active=False)
    ui = {"type": "SBJUIManager", "fields": {
        "dealerHand": ref(f"{HANDS}/DealerHand", "SBJHand"), "mainHand": ref(f"{HANDS}/PlayerHand", "SBJHand"),
        "handRoot": HANDS, "chipPanelTransform": f"{C}/ChipPanel", "uiPanelTransform": f"{C}/Table",
        "moveablePanel": f"{C}/Table/MoveablePanel",
        "dealButton": f"{B}/Deal", "clearButton": f"{B}/Clear", "undoButton": f"{B}/Undo",
        "actionPanel": A, "hitButton": f"{A}/Hit", "standButton": f"{A}/Stand", "doubleButton": f"{A}/Double",
        "splitButton": f"{A}/Split", "rebetPanelTransform": R, "alertPopUp": f"{C}/AlertPopUp",
        "insufficientPopUp": f"{C}/InsufficientPopUp", "betButton": f"{HANDS}/PlayerHand/BetSpot",
        "hudBalanceText": ref(f"{T}/Balance", "Text"), "hudBetText": ref(f"{T}/Bet", "Text"),
        "hudWinText": ref(f"{T}/Win", "Text"), "minBetText": ref(f"{T}/MinBet", "Text"),
        "maxBetText": ref(f"{T}/MaxBet", "Text"), "resultText": ref(f"{R}/ResultText", "Text"),
        "soundImage": ref(f"{T}/Sound", "Image"), "canvasScaler": ref(C, "CanvasScaler"),
        "allChipList": [ref(f"{C}/ChipPanel/Chip{i}", "SBJChip") for i in range(6)],
        "chipSpriteSheet": [{"asset": f"chip{i}"} for i in range(6)],
        "soundEnabledSprite": {"asset": "soundOn"}, "soundDisabledSprite": {"asset": "soundOff"},
        "chipPrefab": {"asset": "SBJChipPrefab"}, "cardPrefab": {"asset": "SBJCardPrefab"},
        "errorMessagePopup": {"asset": "ErrorMessage"}, "gamePopUpSBJ": f"{C}/Templates/GamePopUp",
        "offerPopUp": f"{C}/OfferPopUp", "insurancePopUp": f"{C}/OfferPopUp/Panel/InsurancePanel",
        "evenMoneyPopUp": f"{C}/OfferPopUp/Panel/EvenMoneyPanel",
        "insuranceBetHolder": f"{HANDS}/DealerHand/InsuranceBetHolder",
        "insuranceAmountText": ref(f"{HANDS}/DealerHand/InsuranceAmount/Text", "Text"),
        "redBlackPairAnimator": f"{C}/Table/SideBetLabels/RedBlackPair",
        "coloredPairAnimator": f"{C}/Table/SideBetLabels/ColouredPair",
        "perfectPairAnimator": f"{C}/Table/SideBetLabels/PerfectPair",
        "dealerPairAnimator": f"{C}/Table/SideBetLabels/DealerPair"}}
    return node(C, None, [
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [W, H],
                                            "matchWidthOrHeight": 0.4}},
        ui, {"type": "SBJBlackJackManager"}], [
        node("Background", rect(stretch=True), [image("felt", raycast=False)]),
        node("ScreenTopPosition", rect((0.5, 1), (0, 100), (10, 10))),
        node("ScreenBottomPosition", rect((0.5, 0), (0, -100), (10, 10))),
        table, top, bets, actions, results, chip_panel(), *popups(), banner()])

def card_template():
    return node("SBJCardPrefab", rect(size=(150, 212)), [image("card_back", raycast=False)], [
        node("CardFace", rect(stretch=True), [image(None, raycast=False)], active=False)])

def chip_template():
    return node("SBJChipPrefab", rect(size=(70, 70)), None, [
        node("ChipImage", rect(stretch=True), [image("chip0", raycast=False)]),
        node("ChipAmountText", rect(stretch=True), [text("", 22, colour=(0, 0, 0, 1))])])

# ---- tap maps -----------------------------------------------------------------------------------

BETTING = ["wait:1.5"]
DEALT = BETTING + ["spot:main", "spot:main", "spot:main", "wait:0.5", "bet:deal", "reply:1-deal", "wait:2"]
RESULT = DEALT + ["play:stand", "reply:2-option4", "wait:6"]

def tap_map():
    P = f"{HANDS}/PlayerHand"
    groups = {
        **{f"chip:{i}": (f"{C}/ChipPanel/Chip{i}/ChipImage", BETTING) for i in range(6)},
        "spot:main": (f"{P}/BetSpot", BETTING), "spot:pair": (f"{P}/PairSpot", BETTING),
        "spot:dealerPair": (f"{HANDS}/DealerHand/PairSpot", BETTING),
        "bet:clear": (f"{C}/BetButtons/Clear", BETTING + ["spot:main", "spot:main"]),
        "bet:undo": (f"{C}/BetButtons/Undo", BETTING + ["spot:main", "spot:main"]),
        "bet:deal": (f"{C}/BetButtons/Deal", BETTING + ["spot:main", "spot:main"]),
        "play:hit": (f"{C}/ActionPanel/Hit", DEALT), "play:stand": (f"{C}/ActionPanel/Stand", DEALT),
        "play:double": (f"{C}/ActionPanel/Double", DEALT),
        "play:split": (f"{C}/ActionPanel/Split", DEALT[:-2] + ["reply:SplitDeal", "wait:2"]),
        "result:doubleDeal": (f"{C}/ResultPanel/DoubleDeal", RESULT),
        "result:rebetDeal": (f"{C}/ResultPanel/RebetDeal", RESULT),
        "result:newStake": (f"{C}/ResultPanel/NewStake", RESULT),
        # Deal with only a pair stake: the OK-only alert; Hit at 17: the confirmation
        "alert:ok": (f"{C}/AlertPopUp/Panel/Buttons/OkButton", BETTING + ["spot:pair", "wait:0.5", "bet:deal"]),
        "alert:yes": (f"{C}/AlertPopUp/Panel/Buttons/YesButton", DEALT + ["play:hit"]),
        "alert:no": (f"{C}/AlertPopUp/Panel/Buttons/NoButton", DEALT + ["play:hit"]),
        "funds:deposit": (f"{C}/InsufficientPopUp/Panel/ButtonsPanel/Deposit",
                          ["reply:LowBalance"] + BETTING + ["spot:main", "wait:0.5", "bet:deal"]),
        "funds:no": (f"{C}/InsufficientPopUp/Panel/ButtonsPanel/No",
                     ["reply:LowBalance"] + BETTING + ["spot:main", "wait:0.5", "bet:deal"]),
        "offer:yes": (f"{C}/OfferPopUp/Panel/YesButton", DEALT[:-2] + ["reply:InsuranceDeal", "wait:2"]),
        "offer:no": (f"{C}/OfferPopUp/Panel/NoButton", DEALT[:-2] + ["reply:InsuranceDeal", "wait:2"]),
        "sound": (f"{C}/TopHud/Sound", BETTING), "info": (f"{C}/TopHud/Info", BETTING),
    }
    controls, before = {}, {}
    for name, (path, first) in groups.items():
        controls[name] = path
        before[name] = first
    dialogs = []
    for n in (1, 2, 3):
        for i in range(n):
            controls[f"dialog:{n}:{i}"] = f"{C}/ErrorMessage/Panel/Buttons/Button{i}"
            dialogs.append(f"dialog:{n}:{i}")
    return {"screen": {"width": W, "height": H, "device": "portrait"}, "controls": controls, "before": before,
            "dialogs": dialogs}

# ---- stored messages and table paths ------------------------------------------------------------

def load_message(game, balance=100000, unfinished=False):
    return {"type": "loadGame", "args": {
        "gameName": game, "brandID": "KTZA", "state_name": "nj", "accountBalance": balance,
        "positionalParamters": [10, 50, 100, 500, 2500, 10000], "defaultBetIndex": 2,
        "minBetAmount": 100, "maxBetAmount": 2000, "minSideBetAmount": 50, "maxSideBetAmount": 1000,
        "hasUnfinishedGame": unfinished, "defaultErrorResponseTime": 10,
        "gameCurrencyDetails": {"code": "USD", "defaultFractionDigits": 2, "name": "US Dollar", "symbol": "$"}}}

def deal(cards, total, dealer_up, dealer_sum, bet=300, soft=0):
    return msg("NewGameResponse", {"gameSequenceId": "demo", "dealerCardInfo": [dealer_up, -1],
                                   "dealerCardSum": dealer_sum, "currentSeatNumber": 1,
                                   "gameData": [{"seatNo": 1, "playerName": "player",
                                                 "handInfo": [hand_info(cards, total, bet=bet, soft=soft)]}],
                                   "sideBetResult": []})

def options(ids, index=0):
    return msg("MPGameOption", {"seatNo": 1, "currentHandIndex": index, "enabaledOptionIds": ids})

def update(hands, index=None):
    return msg("currentHandData", {"currentSeatNumber": 1,
                                   "currentHandIndex": hands[0]["handIndex"] if index is None else index,
                                   "currentHandData": [{"seatNo": 1, "handInfo": hands}]})

def paths():
    """Each table path: the requests the player's moves send, and the replies answering each."""
    over = msg("GameOver", {})
    dealer_bust = [set_cards([45, 44, 27, 48], 25)]
    p = {}
    p["stand-dealer-bust"] = [
        ("deal", [deal([35, 19], 17, 45, 7), options([3, 4, 6])]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600)])], True), msg("SetBet", {"balance": 100300}), over])]
    p["hit-bust"] = [
        ("deal", [deal([22, 44], 16, 45, 7), options([3, 4, 6])]),
        ("3", [update([hand_info([22, 44, 48], 26)]), result(2, [(1, [(0, 4, 300, 0)])]),
               msg("SetBet", {"balance": 99700}), over])]
    p["double"] = [
        ("deal", [deal([4, 18], 11, 45, 7), options([3, 4, 6])]),
        ("6", [update([hand_info([4, 18, 22], 21, bet=600)])] + dealer_bust +
              [result(2, [(1, [(0, 6, 600, 1200)])], True), msg("SetBet", {"balance": 100600}), over])]
    p["split-both-turns"] = [
        ("deal", [deal([7, 20], 16, 45, 7), options([3, 4, 6, 8])]),
        ("8", [update([hand_info([7, 22], 18), hand_info([20, 4], 13, index=1)], 0), options([3, 4], 0)]),
        ("4", [options([3, 4], 1)]),
        ("3", [update([hand_info([20, 4, 2], 16, index=1)]), options([3, 4], 1)]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600), (1, 6, 300, 600)])], True),
                             msg("SetBet", {"balance": 100600}), over])]
    # The main hand busts after the split; the split hand stands and wins on the dealer's bust.
    p["split-bust"] = p["split-both-turns"][:2] + [
        ("3", [update([hand_info([7, 22, 48], 28)]), options([3, 4], 1)]),
        ("4", dealer_bust + [result(2, [(1, [(0, 4, 300, 0), (1, 6, 300, 600)])], True),
                             msg("SetBet", {"balance": 100000}), over])]
    p["held-during-deal"] = [
        ("deal", [deal([35, 19], 17, 9, 10), set_cards([9, 12], 20), result(2, [(1, [(0, 5, 300, 0)])]),
                  msg("SetBet", {"balance": 99700}), over])]
    p["blackjack-14"] = [
        ("deal", [deal([0, 9], 21, 45, 7, soft=11), set_cards([45, 44], 13), result(2, [(1, [(0, 14, 300, 750)])]),
                  msg("SetBet", {"balance": 100450}), over])]
    p["push"] = [
        ("deal", [deal([9, 22], 20, 9, 10), options([3, 4, 6])]),
        ("4", [set_cards([9, 48], 20), result(2, [(1, [(0, 1, 300, 300)])]), msg("SetBet", {"balance": 100000}), over])]
    p["next-game"] = p["stand-dealer-bust"] * 3
    p["insufficient-funds"] = [
        ("deal", [deal([22, 44], 16, 45, 7), options([3, 4, 6])]),
        ("4", [set_cards([45, 44, 48], 23), result(2, [(1, [(0, 5, 300, 0)])]), msg("SetBet", {"balance": 100}), over])]
    offer = lambda kind: msg("MPBJInsuranceResponse", {"insuranceValid": True, "optionSetId": kind, "seatNumber": 1})
    ace_up = lambda cards, total, bet=400, soft=0: deal(cards, total, 13, 11, bet=bet, soft=soft)
    p["insurance-accept"] = [
        ("deal", [ace_up([35, 19], 17), offer(-1)]),
        ("MPGameInsurance", [options([3, 4])]),
        ("4", [set_cards([13, 35], 21), result(2, [(1, [(0, 10, 400, 600)])]), msg("SetBet", {"balance": 100000}), over])]
    p["insurance-decline-17"] = [
        ("deal", [ace_up([35, 19], 17), offer(-1)]),
        ("MPGameInsurance", [options([3, 4])]),
        ("4", [set_cards([13, 44], 17), result(2, [(1, [(0, 1, 400, 400)])]), msg("SetBet", {"balance": 100000}), over])]
    p["even-money"] = [
        ("deal", [ace_up([0, 9], 21, soft=11), offer(11)]),
        ("MPGameInsurance", [set_cards([13, 44], 17), result(2, [(1, [(0, 10, 400, 800)])]),
                             msg("SetBet", {"balance": 100400}), over])]
    p["insurance-funds"] = p["insurance-decline-17"]
    p["pair-win"] = [
        ("deal", [msg("NewGameResponse", dict(deal([35, 19], 17, 45, 7)["args"]["data"], sideBetResult=[
            {"seatNo": 1, "pairSideBetResultIdentifier": 2, "playerPairWinAmount": 1200, "dealerPairWinAmount": 0,
             "plusThreeWinAmount": 0, "plusThreeSideBetResultIdentifier": 0}])), options([3, 4, 6])]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600)])], True), msg("SetBet", {"balance": 101500}), over])]
    p["pair-lose"] = [
        ("deal", [msg("NewGameResponse", dict(deal([35, 19], 17, 45, 7)["args"]["data"], sideBetResult=[
            {"seatNo": 1, "pairSideBetResultIdentifier": 0, "playerPairWinAmount": 0, "dealerPairWinAmount": 0,
             "plusThreeWinAmount": 0, "plusThreeSideBetResultIdentifier": 0}])), options([3, 4, 6])]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600)])], True), msg("SetBet", {"balance": 100500}), over])]
    p["dealer-pair"] = [
        ("deal", [deal([35, 19], 17, 45, 7), options([3, 4, 6]),
                  msg("BJSideBetResults", {"sideBetResult": [{"seatNo": 0, "dealerPairWinAmount": 500,
                                                              "playerPairWinAmount": 0, "plusThreeWinAmount": 0}]})]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600)])], True), msg("SetBet", {"balance": 100800}), over])]
    notify = [msg("PlayerBetNotify", {"seatNo": 1, "bet": 300, "playerSideBet": 100, "plusThreeBet": 0, "totalBet": 400}),
              msg("DealerBetNotify", {"dealerSideBet": 50})]
    p["unfinished-plain"] = [
        ("now", notify + [deal([35, 19], 17, 45, 7), options([3, 4])]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600)])], True), msg("SetBet", {"balance": 100450}), over])]
    p["unfinished-ok-first"] = p["unfinished-plain"]
    split_replay = msg("NewGameResponse", {"gameSequenceId": "demo", "dealerCardInfo": [45, -1], "dealerCardSum": 7,
                                           "currentSeatNumber": 1, "gameData": [{"seatNo": 1, "playerName": "player",
                                           "handInfo": [hand_info([7, 22], 18, bet=300), hand_info([20, 4], 13, index=1, bet=300)]}],
                                           "sideBetResult": []})
    p["unfinished-split"] = [
        ("now", notify + [split_replay, options([3, 4], 0)]),
        ("4", [options([3, 4], 1)]),
        ("4", dealer_bust + [result(2, [(1, [(0, 6, 300, 600), (1, 6, 300, 600)])], True),
                             msg("SetBet", {"balance": 100750}), over])]
    p["error-and-unload"] = [
        ("deal", [msg("error", {"errorTitle": "Error", "message": "somethingWentWrong",
                                "actions": {"OK": 2, "CLOSE": 1}, "amountObj": []})]),
        ("now", [{"type": "unloadGame", "args": {"gameName": "zudsliderblackjack"}}])]
    return p

def error_message(buttons):
    names = ["OK", "RELOAD", "CLOSE"][:buttons]
    ids = {"OK": 2, "RELOAD": 3, "CLOSE": 1}
    return msg("error", {"errorTitle": "Error", "message": "somethingWentWrong",
                         "actions": {n: ids[n] for n in names}, "amountObj": []})

def write_stored(game):
    d = CONTENT / "resources" / game / "JSONs"
    if (d / "Replies").exists():
        shutil.rmtree(d / "Replies")
    write_json(d / "GameInfo.json", load_message(game))
    write_json(d / "GameInfoUnfinished.json", load_message(game, unfinished=True))
    # The demo's round: each request is answered by the next reply file, in name order.
    steps = paths()["stand-dealer-bust"]
    for k, (request, replies) in enumerate(steps):
        write_json(d / "Replies" / ("%d-%s.json" % (k + 1, "deal" if request == "deal" else "option" + request)), replies)
    # sorted after the demo's answers, so only the tap-map check sends it
    write_json(d / "Replies" / "SplitDeal.json", paths()["split-both-turns"][0][1])
    write_json(d / "Replies" / "InsuranceDeal.json", paths()["insurance-accept"][0][1])
    write_json(d / "Replies" / "LowBalance.json", {"type": "UpdatePlexaBalance", "args": {"balance": 10}})
    for n in (1, 2, 3):
        write_json(d / "Replies" / f"Error{n}.json", error_message(n))
    # Main 3.00, deal, stand; the dealer busts; Rebet and deal would need a third reply, so New stake.
    write_json(d / "DemoScript.json", {"gameName": game, "steps": [
        {"wait": 1.5}, {"tap": "spot:main"}, {"tap": "spot:main"}, {"tap": "spot:main"}, {"wait": 0.5},
        {"tap": "bet:deal"}, {"wait": 2.5}, {"tap": "play:stand"}, {"wait": 6.0}, {"tap": "result:newStake"},
        {"wait": 1.5}]})

# ---- writing ------------------------------------------------------------------------------------

def write_bundle(b):
    if b.exists():
        shutil.rmtree(b)
    for sub in ("templates", "sprites", "audio"):
        (b / sub).mkdir(parents=True, exist_ok=True)
    write_json(b / "templates" / f"{TEMPLATE}.json", build_template(), indent=None)
    write_json(b / "templates" / "SBJCardPrefab.json", card_template())
    write_json(b / "templates" / "SBJChipPrefab.json", chip_template())
    card_sheet(b / "sprites" / "cards.png")
    for name, (w, h, px) in SPRITES.items():
        png(b / "sprites" / f"{name}.png", w, h, px)
    for name, notes in CLIPS.items():
        tone(b / "audio" / f"{name}.wav", notes)

def main():
    for lang, table in TEXTS.items():
        write_json(CONTENT / "resources" / "SliderBlackjack" / f"{lang}.json", table)
    sheet = [None] * 22
    sheet[0], sheet[6] = "SliderBlackjack/EN", "SliderBlackjack/ES"
    build = json.loads((CONTENT / "build-list.json").read_text())
    manifest_path = CONTENT / "cdn" / "manifest.json"
    manifest = json.loads(manifest_path.read_text())
    for game in GAMES:
        write_bundle(CONTENT / "bundles" / game)
        scene = {"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "LanguageSelectManager", "components": [{"type": "LanguageSelectManager",
                                                              "fields": {"LanguageSheet": sheet}}]},
            {"name": "SBJAssetMapper", "components": [{"type": "SBJAssetMapper", "fields": {
                "bundleName": game, "prefabName": TEMPLATE, "cardsSpriteSheetName": "cards"}}]},
        ]}
        write_json(CONTENT / "scenes" / f"{game}.json", scene)
        write_stored(game)
        write_json(CONTENT / "taps" / f"{game}.json", tap_map())
        if game not in build:
            build.append(game)
        manifest[f"ktza/{game}"] = {"fileName": game, "filePath": game, "fileSize": "0", "versionId": "1"}
    (CONTENT / "build-list.json").write_text(json.dumps(build) + "\n")
    write_json(manifest_path, manifest)

    # Test fixtures: one file per reply and the script that says which request each answers.
    fixtures = CONTENT.parent / "tests" / "fixtures" / "blackjack" / "slider"
    if fixtures.exists():
        shutil.rmtree(fixtures)
    for name, steps in paths().items():
        script, n = [], 0
        for request, replies in steps:
            files = []
            for r in replies:
                n += 1
                kind = r["args"].get("messageType", r["type"])
                f = "%02d-%s.json" % (n, kind)
                write_json(fixtures / name / f, r)
                files.append(f)
            script.append({"on": request, "replies": files})
        write_json(fixtures / name / "script.json", script)
    fuzz_seeds()

def fuzz_seeds():
    """Seeds of the replies fuzzer for the offers, side bets and rebuilds: host replies one a line as
    "<messageType> <data>", "!" lines of taps (18 takes an offer, 19 declines, 20 and up wait), a first
    line "U" for an unfinished game."""
    corpus = CONTENT.parent / "fuzz" / "corpus" / "sliderblackjack_replies"
    corpus.mkdir(parents=True, exist_ok=True)
    line = lambda m: m["args"]["messageType"] + " " + json.dumps(m["args"].get("data", {}), separators=(",", ":"))
    taps = {"insurance-accept": "!" + chr(1) * 4 + chr(4) + chr(20) * 8 + chr(18),
            "even-money": "!" + chr(1) * 4 + chr(4) + chr(20) * 8 + chr(18),
            "pair-win": "!" + chr(1) + chr(2) + chr(4), "pair-lose": "!" + chr(1) + chr(2) + chr(4),
            "dealer-pair": "!" + chr(1) + chr(3) + chr(4), "split-bust": "!" + chr(1) * 3 + chr(4)}
    for name in ["insurance-accept", "even-money", "pair-win", "pair-lose", "dealer-pair", "split-bust",
                 "unfinished-plain", "unfinished-split"]:
        lines = ["U"] if name.startswith("unfinished") else []
        for k, (request, replies) in enumerate(paths()[name]):
            if k == 0 and name in taps:
                lines.append(taps[name])
            lines += [line(r) for r in replies if "messageType" in r["args"]]
            lines.append("!" + chr(20) * 6 + chr(8) + chr(18))
        (corpus / name).write_text("\n".join(lines) + "\n")

if __name__ == "__main__":
    main()
