/*
 * Runs the screen around the blackjack table: limits, chip rack, balance, bet total, pop-ups, menu
 * pages, sound, clock and layout. SetGameData has to come first: it stores the load message and
 * fills the rack, and OnStart then sets the table up once and stops with an alert if that data is
 * absent. A stake chosen later overwrites the limits and rebuilds the rack, and CanPlaceBet tests
 * bets against those limits and the balance. Round state lives in the BlackJackManager and
 * AnimationManager singletons, which are fetched and null-checked where they are used.
 */
#include "blackjack/BJUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJGameRules.h"
#include "blackjack/BJMoney.h"
#include "blackjack/BlackJackGameStates.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Chip.h"
#include "blackjack/GamePopUp.h"
#include "blackjack/VBJAssetMapper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "services/SoundManager.h"

namespace {

engine::Ref<BJUIManager> gInstance;

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (auto &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}

// Sets the pivot and both anchors to the same point, so positions given to place() afterwards
// count from that point of the parent. With {1, 0} they count from its bottom right corner. Call
// it before place().
void bottom(engine::GameObject *o, engine::Vector2 pivotAnchor) {
    if (!o) return;
    o->transform().setPivot(pivotAnchor);
    o->transform().setAnchors(pivotAnchor, pivotAnchor);
}

// Anchors to the middle of the parent's bottom edge but keeps the pivot in the object's centre, so
// the y given to place() is the height of the centre and not of the lower edge.
void bottomCentre(engine::GameObject *o) {
    if (!o) return;
    o->transform().setPivot({0.5f, 0.5f});
    o->transform().setAnchors({0.5f, 0}, {0.5f, 0});
}

void place(engine::GameObject *o, engine::Vector2 p) {
    if (o) o->transform().setAnchoredPosition(p);
}

void scaleTo(engine::GameObject *o, float s) {
    if (o) o->transform().setLocalScale({s, s, s});
}

} // namespace

// Searches the scene when no instance is registered, so it also works before awake has run, and
// caches what it finds. The result is still null when the scene has no such component.
BJUIManager *BJUIManager::Instance() {
    if (auto *m = gInstance.get()) return m;
    gInstance = engine::findObjectOfType<BJUIManager>();
    return gInstance.get();
}

void BJUIManager::awake() {
    // The first instance keeps the slot; a second one that wakes later does not replace it.
    if (!gInstance) gInstance = this;
    if (auto *gm = GameManager::instance()) {
        // The callback holds a Ref instead of this, so a wallet message that arrives after
        // destruction finds null and is dropped.
        engine::Ref<BJUIManager> self(this);
        walletToken_ = gm->OnWalletUpdator.subscribe([self](std::int64_t balance) {
            if (auto *ui = self.get()) ui->OnWalletUpdator(balance);
        });
        subscribed_ = true;
    }
}

void BJUIManager::onDestroy() {
    cancelInvoke("UpdateTime");
    // walletToken_ means something only if awake subscribed. Without the flag, a GameManager that
    // appeared after awake would be asked to remove a token it never gave out.
    if (subscribed_)
        if (auto *gm = GameManager::instance()) gm->OnWalletUpdator.unsubscribe(walletToken_);
    subscribed_ = false;
    // Only the registered instance clears the slot, so destroying a duplicate leaves the real one
    // reachable.
    if (gInstance.get() == this) gInstance.reset();
}

void BJUIManager::update() {
    if (!showMinMaxLimitScroll) return;
    auto *t = maxMinScrollText.get();
    if (!t) return;
    auto &tr = t->gameObject()->transform();
    auto p = tr.anchoredPosition();
    float width = tr.sizeDelta().x;
    // Moves 100 units a second whatever the frame rate and jumps back to -width once past +width.
    // A text 400 wide thus runs from -400 to 400 in 8 seconds.
    p.x += 100.0f * engine::Time::deltaTime();
    if (p.x > width) p.x = -width;
    tr.setAnchoredPosition(p);
}

// Takes over the load message, then refreshes the balance, the chip rack and the bet total from
// it. The chips are all hidden before the matching ones are shown again, so a shorter value list
// leaves no chip of an earlier one visible.
void BJUIManager::SetGameData(const GameInfoArgs &args) {
    gameData = args;
    hasGameData = true;
    currencyCode = args.gameCurrencyDetails.code.value_or("");
    currencySymbol = args.gameCurrencyDetails.symbol.value_or("");
    defaultChipIndex = args.defaultBetIndex;
    // Has to follow the currency lines, because the balance text is built with currencySymbol.
    UpdateLatestBalance(args.accountBalance);
    auto *am = AnimationManager::Instance();
    PositionalParamters.clear();
    if (am) {
        for (auto &c : am->allChips) setActive(c, false);
        if (!args.positionalParamters.empty()) {
            std::size_t n = std::min(am->allChips.size(), args.positionalParamters.size());
            for (std::size_t i = 0; i < n; ++i) {
                std::int64_t value = args.positionalParamters[i];
                // A value under 10 cents makes the whole message unusable: a reload is requested
                // and the method leaves at once, so no default chip is picked and the bet total is
                // not reset.
                if (value < 10) {
                    if (auto *gm = GameManager::instance()) gm->SendReloadGame();
                    return;
                }
                auto *chipObj = am->allChips[i].get();
                // An empty rack slot is skipped before its value is stored, so PositionalParamters
                // can be shorter than the rack and its indices need not match rack positions.
                if (!chipObj) continue;
                PositionalParamters.push_back(value);
                if (auto *chip = chipObj->getComponent<Chip>()) {
                    chip->chipAmount = value;
                    chip->UpdateText(BJMoney::ChipLabel(value));
                }
                chipObj->setActive(true);
            }
            // Here defaultChipIndex counts rack positions. It comes from the message, so both ends
            // are checked, and an index outside the filled part leaves the selection as it was.
            if (defaultChipIndex >= 0 && static_cast<std::size_t>(defaultChipIndex) < n)
                if (auto *chipObj = am->allChips[static_cast<std::size_t>(defaultChipIndex)].get())
                    if (auto *chip = chipObj->getComponent<Chip>()) chip->ChipButtonAction();
        }
    }
    UpdateBet(0, true, true);
}

void BJUIManager::OnStart() {
    // The flag is set before the checks below, so a start that ends in one of the early returns is
    // not tried again by a second call.
    if (started_) return;
    started_ = true;
    auto *am = AnimationManager::Instance();
    auto *bm = BlackJackManager::Instance();
    if (!am || !bm) return;
    if (!hasGameData || gameData.positionalParamters.empty()) {
        am->ShowAlertPopUp(_somethingWentWrong, ButtonType::Ok, true);
        return;
    }
    auto variant = bm->CurrentGameType;
    if (variant != GameType::ZudblackJackPro) {
        if (auto *m = assetMapper.get()) am->allCardsSprite = m->cards;
        std::int32_t id = bm->GetGamesId();
        // At most one logo matches: with id 2, entry 2 is switched on and the others off. An id
        // outside the list switches them all off. The limit panels follow the same rule.
        for (std::size_t i = 0; i < gameLogo.size(); ++i) setActive(gameLogo[i], static_cast<std::int32_t>(i) == id);
        for (std::size_t i = 0; i < tableInfoMaxMin.size(); ++i)
            setActive(tableInfoMaxMin[i], static_cast<std::int32_t>(i) == id);
    }
    // These variants take their limits straight from the load message. The others leave this
    // branch without limits, which SetTableBetLimitsByNumber sets once a stake is applied.
    if (variant == GameType::Zudmhvelvetblackjack_421 || variant == GameType::Zudmhvelvetblackjack_es)
        SetTableBetLimits(gameData.minBetAmount, gameData.maxBetAmount, gameData.minSideBetAmount,
                          gameData.maxSideBetAmount);
    else if (variant == GameType::ZudblackJackPro)
        SetTableBetLimits(gameData.minBetAmount, gameData.maxBetAmount);
    // Has to run before CheckScreenResolution at the end of this method, since the layout chosen
    // there reads deviceResolution.
    GetDeviceResolution();
    // Comes before the glow tweens are made; placed after them, it would stop them as well.
    engine::tweens().killAll();
    am->DisableButtons();
    for (auto *g : engine::GameObject::findGameObjectsWithTag("GlowParent")) {
        if (g->childCount() == 0) continue;
        if (auto *img = g->child(0)->getComponent<engine::ui::Image>()) {
            // Fades the image's alpha towards 0.2 and back without end, 0.7 seconds each way. The
            // getter and setter go through a Ref because the tween can outlast the image, and both
            // do nothing harmful when it is gone.
            engine::Ref<engine::ui::Image> i(img);
            engine::tween::to([i] { return i ? i->color.a : 0.f; },
                              [i](float a) {
                                  if (auto *im = i.get()) im->color.a = a;
                              },
                              0.2f, 0.7f)
                ->setLoops(-1, engine::LoopType::Yoyo)
                .setTarget(img);
        }
    }
    std::string brand;
    if (auto *gm = GameManager::instance()) brand = gm->GameBrandId.value_or("");
    // UpdateTime compares this string literally and knows just these two forms. It is not parsed
    // as a pattern, so a third format needs a branch there too.
    dateFormat = lower(brand) == "ktza" ? "HH:mm:ss" : "HH:mm";
    // Called once directly because the repeating timer first fires after a second, and the clock
    // would show the scene's own text until then.
    UpdateTime();
    invokeRepeating("UpdateTime", 1.0f, 1.0f, [this] { UpdateTime(); });
    // A round to be finished takes no new bets: buttons and chips go off and the host is told
    // before the player sees the notice. The line after this block keeps betting closed for the
    // same reason.
    if (bm->IsUnfinishedGame) {
        am->DisableButtons();
        EnableChipHolder(false);
        if (auto *gm = GameManager::instance()) gm->SendUnfinishedGameStartStatus();
        am->ShowAlertPopUp("You have an unfinished game to finish.", ButtonType::Ok, false);
    }
    am->IsOpenToBet = !bm->IsUnfinishedGame;
    auto &settings = engine::Engine::get().settings();
    // Anything but the exact text "ON" counts as off, so an empty setting starts the table muted.
    isSoundEnableVelvetBJ = settings.getString("VELVETBJ_SOUND") == "ON";
    SoundManager::SetSoundMuted(!isSoundEnableVelvetBJ);
    SoundManager::SetSoundVolume(1);
    // Picture 0 stands for sound on and picture 1 for sound off; OnclickSound relies on the same
    // order.
    if (auto *s = soundButtonObject.get())
        if (auto *img = s->getComponent<engine::ui::Image>(); img && soundToggleImages.size() >= 2)
            img->sprite = soundToggleImages[isSoundEnableVelvetBJ ? 0 : 1];
    CheckScreenResolution();
}

void BJUIManager::SetTableBetLimits(std::int64_t min, std::int64_t max, std::int64_t sideMin, std::int64_t sideMax) {
    if (auto *t = tableInfoValueMaxMin.get())
        t->setText("MIN\n" + currencySymbol + " " + BJMoney::Shortest(min) + "\nMAX\n" + currencySymbol + " " +
                   BJMoney::Shortest(max));
    minBetAmount = min;
    maxBetAmount = max;
    minSideBetAmount = sideMin;
    maxSideBetAmount = sideMax;
    // Delayed by half a second, and OnStart may meanwhile find an unfinished game. StartPlayBets
    // therefore tests for one when it runs, not when it is scheduled.
    invoke("StartPlayBets", 0.5f, [this] { StartPlayBets(); });
}

// Sets the main limits only; the side bet limits keep the values they had. It also starts the
// scrolling text and, unlike the version with four amounts, does not schedule StartPlayBets.
void BJUIManager::SetTableBetLimits(std::int64_t min, std::int64_t max) {
    // The scrolling text runs where the other tables show their logo.
    if (auto *parent = maxMinScrollTextParent.get(); parent && backgroundLogo)
        parent->transform().setLocalPosition(backgroundLogo->transform().localPosition());
    minBetAmount = min;
    maxBetAmount = max;
    std::string tmpl = maxMinScrollTextPerHand;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // Cuts the template at its colons so the amounts can be put after them. "Min: Max:!" gives
    // "Min", " Max" and "!"; with a "$" symbol and limits of 100 and 5000 cents the text becomes
    // "Min: $1 Max: $50!".
    for (std::size_t at; (at = tmpl.find(':', from)) != std::string::npos; from = at + 1)
        pieces.push_back(tmpl.substr(from, at - from));
    // The rest after the last colon is a piece too, even when empty. Padding to three keeps the
    // fixed indices below valid for a template with fewer colons, while pieces after the third are
    // not shown.
    pieces.push_back(tmpl.substr(from));
    while (pieces.size() < 3) pieces.emplace_back();
    if (auto *t = maxMinScrollText.get())
        t->setText(pieces[0] + ": " + currencySymbol + BJMoney::Shortest(min) + pieces[1] + ": " + currencySymbol +
                   BJMoney::Shortest(max) + pieces[2]);
    ShowMinMaxScrollText(true);
}

void BJUIManager::ShowMinMaxScrollText(bool showText) {
    setActive(maxMinScrollTextParent, showText);
    if (auto *t = maxMinScrollText.get()) {
        // Back to x = 0, so the scroll starts from the same place each time it is switched on.
        // update() moves the text only while showMinMaxLimitScroll is set.
        auto p = t->gameObject()->transform().anchoredPosition();
        t->gameObject()->transform().setAnchoredPosition({0, p.y});
    }
    showMinMaxLimitScroll = showText;
}

// Stake levels come from the server as doubles; out-of-range or non-finite ones show as 0.
static std::int64_t LimitCents(double v) {
    // The finite test has to come first, because std::clamp lets NaN through and converting NaN to
    // an integer is undefined. The cap of 1e15 fits in 64 bits. Fractions of a cent are dropped:
    // 2550.9 becomes 2550.
    return std::isfinite(v) ? static_cast<std::int64_t>(std::clamp(v, 0.0, 1e15)) : 0;
}

// The levels are read in pairs, the main limits at an even index and the side bet limits right
// after. Row 1 therefore shows entries 2 and 3, and its button applies item 2. Nothing opens while
// a game is unfinished or the chip values are absent.
void BJUIManager::ShowBetLimitPopUp() {
    auto *bm = BlackJackManager::Instance();
    if (!bm || !hasGameData || gameData.positionalParamters.empty() || bm->IsUnfinishedGame) return;
    setActive(BetLimitPopUps, true);
    bm->SendState(ToString(BlackJackGameStates::StakeLimitPage));
    engine::Ref<BJUIManager> self(this);
    auto wire = [self](engine::ui::Button *b, std::int32_t itemNo) {
        if (!b) return;
        // The pop-up can be opened more than once. Without this, listeners would pile up and one
        // click would apply the stake several times.
        b->onClick.removeAllListeners();
        b->onClick.addListener([self, itemNo] {
            if (auto *ui = self.get(); ui && !AnimationManager::Left()) ui->ApplyStake(itemNo);
        });
    };
    // Closing counts as choosing item 2, the level of the second row, so the table gets limits
    // even when no row is clicked, provided the reply holds that level.
    if (auto *c = closeButton.get()) wire(c->getComponent<engine::ui::Button>(), 2);
    const auto &levels = bm->chooseBetLimits.betLimits;
    for (std::size_t k = 0; k < tableBetLimitInfo.size(); ++k) {
        auto &row = tableBetLimitInfo[k];
        const std::size_t n = 2 * k;
        // A row needs both entries of its level; a short reply hides the rows it cannot fill.
        const bool filled = n + 1 < levels.size();
        if (auto *b = row.StakeButton.get()) b->gameObject()->setActive(filled);
        if (!filled) continue;
        if (auto *t = row.TableBetAmount.get())
            t->setText(currencySymbol + BJMoney::Shortest(LimitCents(levels[n].minBet)) + " - " +
                       BJMoney::Shortest(LimitCents(levels[n].maxBet)));
        if (auto *t = row.MaxSideBetAmount.get())
            t->setText(currencySymbol + BJMoney::Shortest(LimitCents(levels[n + 1].maxBet)));
        wire(row.StakeButton.get(), static_cast<std::int32_t>(n));
    }
}

// Sets the limits on this side first and sends the request only if that worked, so an item without
// a level is never sent.
bool BJUIManager::ApplyStake(std::int32_t itemNo) {
    if (!SetTableBetLimitsByNumber(itemNo)) return false;
    if (auto *bm = BlackJackManager::Instance()) bm->SendBetLimitRequest(itemNo);
    return true;
}

bool BJUIManager::SetTableBetLimitsByNumber(std::int32_t itemNo) {
    auto *bm = BlackJackManager::Instance();
    if (!bm) return false;
    const auto &levels = bm->chooseBetLimits.betLimits;
    // The side limits sit one entry after the main ones, so the item needs a successor. With 4
    // levels, item 2 passes and item 3 is refused. The test for negatives comes first because the
    // cast would turn -1 into a huge index.
    if (itemNo < 0 || static_cast<std::size_t>(itemNo) + 1 >= levels.size()) {
        engine::Log::warning("blackjack: no stake level for item " + std::to_string(itemNo));
        return false;
    }
    const auto &main = levels[static_cast<std::size_t>(itemNo)];
    const auto &side = levels[static_cast<std::size_t>(itemNo) + 1];
    bm->SendState(ToString(BlackJackGameStates::StakeSelected));
    if (auto *t = tableInfoTitle.get(); t && static_cast<std::size_t>(itemNo) < StakeName.size())
        t->setText(StakeName[static_cast<std::size_t>(itemNo)]);
    if (auto *t = tableInfoMin.get()) t->setText(currencySymbol + BJMoney::Shortest(LimitCents(main.minBet)));
    if (auto *t = tableInfoMax.get()) t->setText(currencySymbol + BJMoney::Shortest(LimitCents(main.maxBet)));
    if (auto *t = tableInfoMaxSide.get()) t->setText(currencySymbol + BJMoney::Shortest(LimitCents(side.maxBet)));
    // The limits have to be in place before ShowBetChips, which hides chips above maxBetAmount.
    minBetAmount = LimitCents(main.minBet);
    maxBetAmount = LimitCents(main.maxBet);
    minSideBetAmount = LimitCents(side.minBet);
    maxSideBetAmount = LimitCents(side.maxBet);
    ShowBetChips();
    setActive(BetLimitPopUps, false);
    invoke("StartPlayBets", 0.1f, [this] { StartPlayBets(); });
    return true;
}

void BJUIManager::ShowBetChips() {
    auto *am = AnimationManager::Instance();
    if (!am) return;
    // Hidden up front, so the holder stays hidden when no chip fits the limit and the method
    // returns early.
    EnableChipHolder(false);
    std::vector<Chip *> shown;
    std::size_t n = std::min(am->allChips.size(), gameData.positionalParamters.size());
    for (std::size_t i = 0; i < am->allChips.size(); ++i) {
        auto *chipObj = am->allChips[i].get();
        if (!chipObj) continue;
        // Rack positions past the value list get 0 instead of a read beyond its end, and fail the
        // show test below.
        std::int64_t value = i < n ? gameData.positionalParamters[i] : 0;
        // Unlike SetGameData, this also drops chips too large for the stake: with a maximum of
        // 5000 cents, a chip of 10000 is hidden. A value under 10 hides its own chip without
        // asking for a reload.
        bool show = i < n && value >= 10 && value <= maxBetAmount;
        chipObj->setActive(show);
        auto *chip = chipObj->getComponent<Chip>();
        if (!show || !chip) continue;
        chip->chipAmount = value;
        chip->UpdateText(BJMoney::ChipLabel(value));
        shown.push_back(chip);
    }
    if (shown.empty()) return;
    EnableChipHolder(true);
    // Here the index counts the chips that are shown, not rack positions, and is held to the last
    // of them. With 3 chips shown, a default of 5 picks the third; a negative default picks the
    // first.
    std::size_t pick = defaultChipIndex >= 0 ? static_cast<std::size_t>(defaultChipIndex) : 0;
    shown[std::min(pick, shown.size() - 1)]->ChipButtonAction();
}

void BJUIManager::SetUnfinishedBetLimitInfo(std::int32_t number) {
    auto *bm = BlackJackManager::Instance();
    // This variant has its limits from the load message, so a stake number must not overwrite
    // them.
    if (!bm || bm->CurrentGameType == GameType::Zudmhvelvetblackjack_421) return;
    ApplyStake(number);
}

void BJUIManager::StartPlayBets() {
    auto *bm = BlackJackManager::Instance();
    // Runs from a timer, so the state is tested here again: the player may have left, or an
    // unfinished game may have been found, since the call was scheduled.
    if (!bm || bm->IsUnfinishedGame || AnimationManager::Left()) return;
    if (auto *am = AnimationManager::Instance()) am->PlaySound("placeYourBets");
    setActive(PlacebetsObj, true);
    invoke("HidePlaceBets", 2.0f, [this] { setActive(PlacebetsObj, false); });
}

// index selects the check: 0 the balance, 1 the main bet's maximum, 2 the side bet's maximum, 3
// whether the main bet allows a side bet. Any other index passes. Case 0 also books the stake by
// lowering the balance when it passes, while the others change nothing, so calling case 0 twice
// deducts twice.
bool BJUIManager::CanPlaceBet(std::int32_t index, std::int64_t betAmount) {
    auto *am = AnimationManager::Instance();
    // Returns false in every case, so a check can show its message and refuse in one statement.
    // The bet is refused even when there is no controller to show the alert.
    auto alert = [am](const std::string &text, ButtonType type) {
        if (am) am->ShowAlertPopUp(text, type, false);
        return false;
    };
    std::string mainText = "Your bet should be between minimum " + GetBetText(minBetAmount) + " and maximum " +
                           GetBetText(maxBetAmount) + " bet.";
    switch (index) {
    case 0:
        if (currentBalance < betAmount) return alert("You do not have enough funds for placing this bet.", ButtonType::Deposit);
        UpdateLatestBalance(currentBalance - betAmount);
        return true;
    case 1:
        if (betAmount > maxBetAmount) return alert(mainText, ButtonType::Ok);
        return true;
    case 2:
        if (betAmount > maxSideBetAmount)
            return alert("Your side bet should be between minimum " + GetBetText(minSideBetAmount) + " and maximum " +
                             GetBetText(maxSideBetAmount) + " bet.",
                         ButtonType::Ok);
        return true;
    case 3:
        // betAmount is the main bet here. With a minimum of 100 cents, 0 gets the message about a
        // missing main bet, 50 gets the range message and 100 passes.
        if (betAmount == 0) return alert("You cannot place a side bet without placing main bet.", ButtonType::Ok);
        if (betAmount < minBetAmount) return alert(mainText, ButtonType::Ok);
        return true;
    default: return true;
    }
}

// setValue replaces the total, otherwise betValue is added, and a negative value lowers it. With
// textValueSet false the total changes without being shown, until a later call refreshes the text.
void BJUIManager::UpdateBet(std::int64_t betValue, bool setValue, bool textValueSet) {
    totalBetValue = setValue ? betValue : totalBetValue + betValue;
    if (textValueSet)
        if (auto *t = betText.get()) t->setText(GetBetText(totalBetValue));
}

std::string BJUIManager::GetBetText(std::int64_t cents) const { return BJMoney::BetText(currencySymbol, cents); }

// For balance changes made on this side: besides the text it has the host update its own balance,
// unless the game was left.
void BJUIManager::UpdateLatestBalance(std::int64_t balance) {
    currentBalance = balance;
    if (auto *t = balanceText.get()) t->setText(BJMoney::BetText(currencySymbol, balance));
    if (AnimationManager::Left()) return;
    if (auto *gm = GameManager::instance()) gm->UpdateAppBalance();
}

// For balances that come from the host: shown without calling UpdateAppBalance, so the host is not
// sent back its own news.
void BJUIManager::OnWalletUpdator(std::int64_t balance) {
    currentBalance = balance;
    if (auto *t = balanceText.get()) t->setText(BJMoney::BetText(currencySymbol, balance));
}

void BJUIManager::ShowPopUp(PopUpType popUpType, const std::string &text, engine::GameObject *parent, bool isDealerHand,
                            bool bDoAutoClose, bool bInsuranceLost) {
    if (!gamePopUpRef || !parent) return;
    auto *obj = engine::instantiate(gamePopUpRef.get(), parent, false);
    if (!obj) return;
    obj->setActive(true);
    auto *popup = obj->getComponent<GamePopUp>();
    if (popup) popup->ShowPopUpOfTypeWithText(popUpType, text, bDoAutoClose);
    // A lost insurance takes precedence over isDealerHand, so its pop-up uses the first offset for
    // either kind of hand.
    engine::Vector3 shift = bInsuranceLost ? engine::Vector3{100, -25, 0}
                            : isDealerHand ? engine::Vector3{-40, 50, 0} : engine::Vector3{-80, -10, 0};
    obj->transform().setLocalPosition(obj->transform().localPosition() + shift);
    // Moved one level up after it was placed, with the flag that keeps its position on screen. The
    // offsets above are thus measured from the given parent, though the pop-up no longer belongs
    // to it.
    if (parent->parent()) obj->setParent(parent->parent(), true);
    // A pop-up that does not close by itself has to be closed by someone else, so the manager
    // keeps the link to it. The link is null when the object has no GamePopUp component.
    if (!bDoAutoClose)
        if (auto *bm = BlackJackManager::Instance()) bm->DealerGamePopUp = popup;
}

// Both branches reach PerformSetBetAction after 0.65 seconds: 0.35 for the slide plus 0.3 of
// delay, or one wait of 0.65 when there is no panel. The next step of the round therefore does not
// depend on the win panel being there.
void BJUIManager::ShowWinAmount(std::int64_t amount) {
    auto *am = AnimationManager::Instance();
    if (am) {
        am->PlaySound("Bonus_win");
        am->ScrollMoveForDeal(3);
    }
    auto *t = winAmtText.get();
    if (t && t->gameObject()->parent()) {
        auto *panel = t->gameObject()->parent();
        panel->setActive(true);
        t->setText(GetBetText(amount));
        // Without a coin target the panel's own height is used. The panel then stays where it is,
        // but the tween still runs and its completion still carries the round on.
        float y = coinsCollectObj ? coinsCollectObj->transform().position().y : panel->transform().position().y;
        engine::Ref<BJUIManager> self(this);
        engine::tween::moveY(panel->transform(), y, 0.35f)->onComplete([self] {
            if (auto *ui = self.get())
                ui->invoke("PerformSetBetAction", 0.3f, [] {
                    if (auto *bm = BlackJackManager::Instance()) bm->PerformSetBetAction();
                });
        });
    } else {
        invoke("PerformSetBetAction", 0.65f, [] {
            if (auto *bm = BlackJackManager::Instance()) bm->PerformSetBetAction();
        });
    }
    EnableChipHolder(false);
}

void BJUIManager::HideWinAmount() {
    auto *t = winAmtText.get();
    if (!t || !t->gameObject()->parent()) return;
    engine::Ref<engine::GameObject> panel(t->gameObject()->parent());
    // Switched off only when the slide has ended, since it would vanish at once otherwise. The Ref
    // covers the panel being destroyed during those 0.4 seconds.
    engine::tween::moveY(panel->transform(), -200, 0.4f)->onComplete([panel] {
        if (auto *p = panel.get()) p->setActive(false);
    });
}

void BJUIManager::EnableChipHolder(bool isEnable) {
    // Toggles the first child and leaves the holder itself active, so the layout code can go on
    // placing the holder while its chips are hidden.
    if (auto *h = chipHolder.get(); h && h->childCount() > 0) h->child(0)->setActive(isEnable);
}

// Indices 1 to 4 each switch on one effect and any other value does nothing. Effects stay on until
// DisableSideBetResult turns them off.
void BJUIManager::EnableSideBetEffect(std::int32_t index) {
    engine::GameObject *o = index == 1 ? redBlackPairAnimator.get() : index == 2 ? coloredPairAnimator.get()
                            : index == 3 ? perfectPairAnimator.get() : index == 4 ? dealerPairAnimator.get() : nullptr;
    if (o) o->setActive(true);
}

void BJUIManager::Enable21PlusThreeEffect(std::int32_t index) {
    auto *bm = BlackJackManager::Instance();
    // The perfect tables show none of these effects, whatever the index.
    if (bm && bm->CurrentGame == BJConstants::CurrentGame::PerfectBlackJack) return;
    engine::GameObject *o = index == 1   ? flushAnimator.get()
                            : index == 2 ? straightAnimator.get()
                            : index == 3 ? threeOfAKindAnimator.get()
                            : index == 4 ? straightFlushAnimator.get()
                            : index == 5 ? suitedThreeOfAKindAnimator.get() : nullptr;
    if (o) o->setActive(true);
}

void BJUIManager::DisableSideBetResult() {
    // Covers the four objects of EnableSideBetEffect; those of Enable21PlusThreeEffect are not in
    // this list.
    for (auto *o : {redBlackPairAnimator.get(), coloredPairAnimator.get(), perfectPairAnimator.get(),
                    dealerPairAnimator.get()})
        if (o) o->setActive(false);
}

void BJUIManager::OnClickMore() {
    setActive(morePanel, true);
    if (auto *am = AnimationManager::Instance()) am->PlaySound("ButClick");
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::MenuPage));
}

void BJUIManager::OnClickHelp() {
    setActive(morePanel, false);
    auto *bm = BlackJackManager::Instance();
    // Without a manager the id is -1 and fails the range test, so no page opens. OnCloseHelpPage
    // finds the page by the same id, so it closes the page opened here as long as the game id has
    // not changed.
    std::int32_t id = bm ? bm->GetGamesId() : -1;
    if (id >= 0 && static_cast<std::size_t>(id) < gameRules.size())
        if (auto *r = gameRules[static_cast<std::size_t>(id)].get()) r->gameObject()->setActive(true);
    if (auto *am = AnimationManager::Instance()) am->PlaySound("ButClick");
    if (bm) bm->SendState(ToString(BlackJackGameStates::HelpPage));
}

void BJUIManager::OnCloseHelpPage() {
    if (auto *am = AnimationManager::Instance()) am->PlaySound("ButClick");
    auto *bm = BlackJackManager::Instance();
    std::int32_t id = bm ? bm->GetGamesId() : -1;
    if (id >= 0 && static_cast<std::size_t>(id) < gameRules.size())
        if (auto *r = gameRules[static_cast<std::size_t>(id)].get()) r->gameObject()->setActive(false);
}

// Opens a copy of the settings prefab and lets the player pick a theme. A pick is kept in
// pickedTheme_ and merely moves the mark; the theme changes when the fourth child is clicked.
// While openSettings_ holds a panel, further clicks open no second one.
void BJUIManager::OnClickSettings() {
    setActive(morePanel, false);
    auto *host = gameObject()->find("PerfectBJCanvas/Panel");
    if (!settingsPanel || !host || openSettings_) return;
    auto *panel = engine::instantiate(settingsPanel.get(), host, false);
    if (!panel) return;
    // Gives the copy the prefab's own name in place of the one it got when it was created.
    panel->setName(settingsPanel->name());
    panel->setActive(true);
    openSettings_ = panel;
    pickedTheme_ = selectedTheme;
    auto *row = panel->childCount() > 0 ? panel->child(0) : nullptr;
    if (!row) return;
    // Children 1 to 3 pick Black, Green and Red; the picked one shows its "Selected" mark.
    static constexpr ThemeType kThemes[] = {ThemeType::Black, ThemeType::Green, ThemeType::Red};
    engine::Ref<BJUIManager> self(this);
    // Child i stands for kThemes[i - 1], because child 0 is not a theme. Marking one theme clears
    // the mark of the other two.
    auto mark = [row](ThemeType picked) {
        for (std::size_t i = 1; i <= 3 && i < row->childCount(); ++i)
            if (auto *m = row->child(i)->find("Selected")) m->setActive(kThemes[i - 1] == picked);
    };
    for (std::size_t i = 1; i <= 4 && i < row->childCount(); ++i) {
        auto *b = row->child(i)->getComponent<engine::ui::Button>();
        if (!b) continue;
        // The fourth child confirms: it applies the pick, destroys the panel and clears the
        // handle, without which the next click on settings would be turned away.
        if (i == 4) {
            b->onClick.addListener([self] {
                auto *ui = self.get();
                if (!ui) return;
                ui->ApplyTheme(ui->pickedTheme_);
                if (auto *open = ui->openSettings_.get()) engine::destroy(open);
                ui->openSettings_.reset();
            });
            continue;
        }
        ThemeType theme = kThemes[i - 1];
        b->onClick.addListener([self, theme, mark] {
            if (auto *ui = self.get()) ui->pickedTheme_ = theme;
            mark(theme);
        });
    }
    // Shows the theme in force before the player has picked anything.
    mark(selectedTheme);
}

// Red halves the brightness of the tinted images and makes the labels black. Black and Green share
// the other pair, untinted images and grey labels, so they look alike in what this method colours.
void BJUIManager::ApplyTheme(ThemeType theme) {
    selectedTheme = theme;
    const bool red = theme == ThemeType::Red;
    const engine::Color images = red ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
    const engine::Color labels = red ? engine::Color{0, 0, 0, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    auto tint = [&](engine::GameObject *o) {
        if (auto *img = o ? o->getComponent<engine::ui::Image>() : nullptr) img->color = images;
    };
    auto *bm = BlackJackManager::Instance();
    std::int32_t id = bm ? bm->GetGamesId() : 0;
    if (id >= 0 && static_cast<std::size_t>(id) < gameLogo.size()) tint(gameLogo[static_cast<std::size_t>(id)].get());
    if (auto *am = AnimationManager::Instance()) tint(am->dealerPairButton.get());
    // The labels have no field of their own: they are reached as the parents of the highlight
    // objects, so moving a highlight in the scene would lose its label's colour.
    for (auto *highlight : {perfectPairAnimator.get(), coloredPairAnimator.get(), redBlackPairAnimator.get()}) {
        auto *label = highlight ? highlight->parent() : nullptr;
        if (auto *t = label ? label->getComponent<engine::ui::Text>() : nullptr) t->color = labels;
    }
}

void BJUIManager::OnDisableMoreButton() { setActive(morePanel, false); }

void BJUIManager::OnclickSound() {
    auto &settings = engine::Engine::get().settings();
    bool on = settings.getString("VELVETBJ_SOUND") == "ON";
    auto *img = soundButtonObject ? soundButtonObject->getComponent<engine::ui::Image>() : nullptr;
    if (on) {
        SoundManager::SetSoundMuted(true);
        if (img && soundToggleImages.size() >= 2) img->sprite = soundToggleImages[1];
        settings.setString("VELVETBJ_SOUND", "OFF");
    } else {
        // Unmuted before the click is played, or the click would not be heard. Switching off plays
        // no click at all.
        SoundManager::SetSoundMuted(false);
        if (auto *am = AnimationManager::Instance()) am->PlaySound("ButClick");
        if (img && !soundToggleImages.empty()) img->sprite = soundToggleImages[0];
        settings.setString("VELVETBJ_SOUND", "ON");
    }
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::Sound));
}

void BJUIManager::UpdateTime() {
    auto *t = timeText.get();
    if (!t) return;
    auto now = engine::WallClock::get().now();
    // The longest text, such as "23:59:59", needs 9 bytes with its terminator, and snprintf would
    // cut off anything longer than the buffer.
    char buf[16];
    if (dateFormat == "HH:mm:ss")
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour, now.minute);
    t->setText(buf);
}

BJUIManager::AspectResolution BJUIManager::ResolutionFor(float width, float height) {
    // Divides the longer side by the shorter, so turning the device does not change its class.
    // 1920 by 1080 gives 1.777 and stays IPHONE, 2340 by 1080 gives 2.17 and is IPHONELARGE, 2048
    // by 1536 gives 1.33 and is IPAD, 1200 by 1000 gives 1.2 and is ZFOLD.
    float longer = std::max(width, height), shorter = std::min(width, height);
    // A screen without a size would divide by zero, so it gets the IPAD layout.
    if (shorter <= 0) return AspectResolution::IPAD;
    float r = longer / shorter;
    if (r > 1.78f) return AspectResolution::IPHONELARGE;
    if (r > 1.5f) return AspectResolution::IPHONE;
    if (r > 1.25f) return AspectResolution::IPAD;
    return AspectResolution::ZFOLD;
}

void BJUIManager::GetDeviceResolution() {
    deviceResolution = ResolutionFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void BJUIManager::CheckScreenResolution() {
    using O = engine::ScreenOrientation;
    // Any orientation other than these four keeps the layout as it is, since it does not say which
    // way the screen is to be read.
    auto o = engine::Screen::orientation();
    if (o == O::LandscapeLeft || o == O::LandscapeRight) IsLandscape = true;
    else if (o == O::Portrait || o == O::PortraitUpsideDown) IsLandscape = false;
    else return;
    UpdateUIPosition();
}

// Places the table's parts for the current orientation and device class. It can run again after a
// rotation, so a property changed for one orientation, such as horizontal scrolling, has to be set
// back in the other.
void BJUIManager::UpdateUIPosition() {
    auto *bm = BlackJackManager::Instance();
    if (!bm) return;
    setActive(landscapeBottomPannel, IsLandscape);
    setActive(portraitBottomPanel, !IsLandscape);
    using R = AspectResolution;
    R s = deviceResolution;
    bool pro = bm->CurrentGameType == GameType::ZudblackJackPro;
    auto *strip = gameBgStrip ? gameBgStrip->gameObject() : nullptr;
    auto *scaler = mainCanvas.get();
    // Comes after the bottom bars are switched, because the perfect tables need that as well, and
    // before the positions meant for the other tables.
    if (bm->CurrentGame == BJConstants::CurrentGame::PerfectBlackJack) {
        UpdatePerfectUIPosition();
        return;
    }
    if (IsLandscape) {
        if (auto *sv = tableScrollView.get()) {
            if (auto *c = sv->content.get()) {
                c->transform().setPivot({0.5f, 0.5f});
                c->transform().setAnchoredPosition({0, 0});
            }
            sv->horizontal = false;
        }
        place(minMaxRect.get(), {-240, -110});
        place(backgroundLogo.get(), {0, -240});
        // Between the logo and the seats: lower, the texts stood on seats two and four.
        place(paysTextObject.get(), {-390, -100});
        place(pairPaysObject.get(), {370, -25});
        bottom(chipHolder.get(), {0, 0});
        place(chipHolder.get(), {200, 40});
        scaleTo(chipHolder.get(), s == R::IPHONELARGE ? 0.3f : 0.4f);
        // The seats reach down to the bottom bar: the buttons stand in the bar, right of the chips,
        // their row centred 60 units up.
        bottom(buttonHolder.get(), {1, 0});
        float k = s == R::IPHONELARGE ? 0.8f : 0.9f;
        // Half the holder's unscaled height. The pivot is at the bottom, so the scaled half is
        // taken off: with a height of 100 and k = 0.9, y is 60 - 45 = 15 and the middle ends up at
        // 60.
        float half = buttonHolder ? buttonHolder->transform().sizeDelta().y / 2 : 0;
        place(buttonHolder.get(), {-10, 60 - half * k});
        scaleTo(buttonHolder.get(), k);
        if (strip) {
            // ZFOLD matches neither line and keeps the strip's present size; only its height on
            // screen is set below.
            if (s == R::IPHONELARGE) strip->transform().setSizeDelta({1254, 600});
            else if (s != R::ZFOLD) strip->transform().setSizeDelta({1136, 600});
            float y = s == R::IPHONELARGE ? -390 : s == R::IPHONE ? -360 : s == R::IPAD ? -320 : -350;
            place(strip, {0, y});
        }
        if (scaler) scaler->matchWidthOrHeight = s == R::IPAD ? 0.1f : 0.5f;
        return;
    }
    if (auto *sv = tableScrollView.get()) sv->horizontal = true;
    // In portrait the ZudblackJackPro table leaves the chip holder, the button holder and the logo
    // alone. For the other tables the anchors have to be set here, since the positions further
    // down are counted from them.
    if (!pro) {
        bottomCentre(chipHolder.get());
        bottomCentre(buttonHolder.get());
    }
    place(minMaxRect.get(), s == R::ZFOLD ? engine::Vector2{-285, -295}
                            : s == R::IPAD ? engine::Vector2{-240, -280} : engine::Vector2{-240, -330});
    if (!pro) {
        place(backgroundLogo.get(), s == R::ZFOLD ? engine::Vector2{0, -395}
                                    : s == R::IPAD ? engine::Vector2{0, -400} : engine::Vector2{0, -465});
        scaleTo(chipHolder.get(), s == R::IPAD ? 0.35f : 0.4f);
        place(chipHolder.get(), s == R::IPAD ? engine::Vector2{0, 100} : engine::Vector2{0, 110});
        scaleTo(buttonHolder.get(), s == R::IPAD ? 0.8f : 1.0f);
        place(buttonHolder.get(), s == R::IPAD ? engine::Vector2{0, 270} : engine::Vector2{0, 309});
    }
    if (scaler) scaler->matchWidthOrHeight = (s == R::IPAD || s == R::IPHONE) ? 0.5f : s == R::IPHONELARGE ? 0.4f : 0.2f;
    if (strip)
        place(strip, (s == R::IPAD || s == R::ZFOLD) ? engine::Vector2{0, -250}
                     : s == R::IPHONE ? engine::Vector2{0, -100} : engine::Vector2{0, -50});
}

// The perfect tables' layout; the background strip and the canvas match stay as the scene has them.
void BJUIManager::UpdatePerfectUIPosition() {
    using R = AspectResolution;
    R s = deviceResolution;
    bool large = s == R::IPHONELARGE;
    auto width = [](engine::GameObject *o, float w) {
        // Axis 0 is the horizontal one: the width changes and the height stays.
        if (o) o->transform().setSizeWithCurrentAnchors(0, w);
    };
    auto *logo = backgroundLogo.get();
    auto *strip = bgLandscape.get();
    if (IsLandscape) {
        if (strip) {
            strip->transform().setSizeDelta({1536, 100});
            strip->transform().setSizeDelta({large ? 1254.0f : 1136.0f, 100});
        }
        width(logo, 800);
        place(logo, {0, large ? -190.0f : -210.0f});
        // The logo's 0.8 or 0.9 is a scale: as a size it would shrink the 800-unit logo to a dot.
        scaleTo(logo, large ? 0.8f : 0.9f);
        bottom(chipHolder.get(), {0, 0});
        place(chipHolder.get(), {180, 60});
        scaleTo(chipHolder.get(), large ? 0.35f : 0.4f);
        bottom(buttonHolder.get(), {1, 0});
        place(buttonHolder.get(), {-260, 120});
        scaleTo(buttonHolder.get(), 0.8f);
        return;
    }
    place(logo, {0, -350});
    width(logo, 700);
    scaleTo(logo, 0.9f);
    // Overrides the general position set above, so it has to come after it.
    if (s == R::IPAD) place(logo, {0, -280});
    bottomCentre(chipHolder.get());
    scaleTo(chipHolder.get(), large ? 0.3f : 0.4f);
    // ZFOLD is left out of the position lines here and below: the holders get their anchors and
    // scale but no new position, and the strip keeps its size.
    if (s != R::ZFOLD) place(chipHolder.get(), {0, s == R::IPAD ? 140.0f : 160.0f});
    bottomCentre(buttonHolder.get());
    scaleTo(buttonHolder.get(), 0.8f);
    if (s != R::ZFOLD) place(buttonHolder.get(), {0, s == R::IPHONE ? 350.0f : 340.0f});
    if (strip && s != R::ZFOLD) strip->transform().setSizeDelta({1536, s == R::IPAD ? 180.0f : 220.0f});
}

// Waits first and looks everything up afterwards, so the controller and the asset mapper are
// tested as they are when the pop-up is due, not as they were at the call.
engine::Routine BJUIManager::ShowCheckingForBJPopUp(float delay) {
    co_await engine::waitSeconds(delay);
    auto *am = AnimationManager::Instance();
    auto *mapper = assetMapper.get();
    if (!am || !mapper || !mapper->CheckingForBJ || !am->handRoot) co_return;
    // Held as a Ref across the two-second wait, so a pop-up that was destroyed in the meantime is
    // not destroyed again.
    engine::Ref<engine::GameObject> popup(engine::instantiate(*mapper->CheckingForBJ, am->handRoot.get()));
    co_await engine::waitSeconds(2.0f);
    if (auto *p = popup.get()) engine::destroy(p);
}

// Registers the members under string names of their own, so renaming a member in C++ does not
// rename its string. The methods at the end are the click handlers and take no arguments.
ENGINE_REGISTER_COMPONENT(BJUIManager, "BJUIManager") {
    t.field("assetMapper", &BJUIManager::assetMapper);
    t.field("mainCanvas", &BJUIManager::mainCanvas);
    t.field("tableScrollView", &BJUIManager::tableScrollView);
    t.field("backgroundLogo", &BJUIManager::backgroundLogo).field("paysTextObject", &BJUIManager::paysTextObject);
    t.field("pairPaysObject", &BJUIManager::pairPaysObject).field("buttonHolder", &BJUIManager::buttonHolder);
    t.field("chipHolder", &BJUIManager::chipHolder).field("minMaxRect", &BJUIManager::minMaxRect);
    t.field("bgLandscape", &BJUIManager::bgLandscape);
    t.field("landscapeBottomPannel", &BJUIManager::landscapeBottomPannel);
    t.field("portraitBottomPanel", &BJUIManager::portraitBottomPanel);
    t.field("errorMessagePopup", &BJUIManager::errorMessagePopup);
    t.field("gamePopUpRef", &BJUIManager::gamePopUpRef);
    t.field("gameLogo", &BJUIManager::gameLogo).field("gameRules", &BJUIManager::gameRules);
    t.field("tableInfoMaxMin", &BJUIManager::tableInfoMaxMin);
    t.field("soundButtonObject", &BJUIManager::soundButtonObject);
    t.field("soundToggleImages", &BJUIManager::soundToggleImages);
    t.field("settingsPanel", &BJUIManager::settingsPanel);
    t.field("PlacebetsObj", &BJUIManager::PlacebetsObj).field("coinsCollectObj", &BJUIManager::coinsCollectObj);
    t.field("morePanel", &BJUIManager::morePanel).field("moreButton", &BJUIManager::moreButton);
    t.field("tableBetLimitInfo", &BJUIManager::tableBetLimitInfo);
    t.field("BetLimitPopUps", &BJUIManager::BetLimitPopUps).field("closeButton", &BJUIManager::closeButton);
    t.field("tableInfoTitle", &BJUIManager::tableInfoTitle).field("tableInfoMin", &BJUIManager::tableInfoMin);
    t.field("tableInfoMax", &BJUIManager::tableInfoMax).field("tableInfoMaxSide", &BJUIManager::tableInfoMaxSide);
    t.field("tableInfoValueMaxMin", &BJUIManager::tableInfoValueMaxMin);
    t.field("maxMinScrollTextParent", &BJUIManager::maxMinScrollTextParent);
    t.field("maxMinScrollText", &BJUIManager::maxMinScrollText);
    t.field("winAmtText", &BJUIManager::winAmtText).field("betText", &BJUIManager::betText);
    t.field("balanceText", &BJUIManager::balanceText).field("timeText", &BJUIManager::timeText);
    t.field("gameBgStrip", &BJUIManager::gameBgStrip);
    t.field("redBlackPairAnimator", &BJUIManager::redBlackPairAnimator);
    t.field("coloredPairAnimator", &BJUIManager::coloredPairAnimator);
    t.field("perfectPairAnimator", &BJUIManager::perfectPairAnimator);
    t.field("dealerPairAnimator", &BJUIManager::dealerPairAnimator);
    t.field("flushAnimator", &BJUIManager::flushAnimator).field("straightAnimator", &BJUIManager::straightAnimator);
    t.field("threeOfAKindAnimator", &BJUIManager::threeOfAKindAnimator);
    t.field("straightFlushAnimator", &BJUIManager::straightFlushAnimator);
    t.field("suitedThreeOfAKindAnimator", &BJUIManager::suitedThreeOfAKindAnimator);
    t.method("OnClickMore", &BJUIManager::OnClickMore);
    t.method("OnClickHelp", &BJUIManager::OnClickHelp);
    t.method("OnCloseHelpPage", &BJUIManager::OnCloseHelpPage);
    t.method("OnClickSettings", &BJUIManager::OnClickSettings);
    t.method("OnDisableMoreButton", &BJUIManager::OnDisableMoreButton);
    t.method("OnclickSound", &BJUIManager::OnclickSound);
}
