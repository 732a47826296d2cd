/*
 * Runs the roulette screen: it shows the replies held by Information and passes button presses on
 * to the table controller, the wheel and Information. OnGameInfoAvailable sets up the screen with
 * touch blocked, and OnBetLimitResponseInfoAvailable unblocks it. A spin goes from
 * OnSpinButtonAction through a layout slide to StartSpin; the reply is kept by
 * OnSpinResponseInfoAvailable and its balance and win are shown by SetBalanceAmount. Globals
 * decides whether the 36 or the 12 set of objects is used, and its balance and stake feed the
 * header. Delayed callbacks hold a Ref to the screen and check it before use.
 */
#include "sliderroulette/GameUI.h"

#include <algorithm>
#include <cstdio>

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/WallClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "screen/DeviceAspect.h"
#include "screen/DeviceResolution.h"
#include "services/Debug.h"
#include "services/ErrorUIHandler.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"
#include "services/LocalizationIdentifier.h"
#include "services/SoundManager.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/MathExtensions.h"
#include "sliderroulette/RouletteGameStates.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"
#include "sliderroulette/SliderRouletteChipView.h"
#include "sliderroulette/SliderWheelPanelView.h"
#include "sliderroulette/SpinResultPanelView.h"

namespace Casino::SliderGames::Roulette {

namespace {
// Filled by SetInstance or by the first search in Instance, and emptied in onDestroy only if it
// still points at the screen being destroyed.
engine::Ref<GameUI> g_instance;

std::string GetValueFromJson(const std::string &key) {
    auto *lm = LanguageSelectManager::Instance();
    return lm ? lm->GetJsonFileText(key) : std::string();
}

void setText(const engine::Ref<engine::ui::Text> &t, const std::string &text) {
    if (t) t->text = text;
}

void show(const engine::Ref<engine::GameObject> &go, bool on) {
    if (go) go->setActive(on);
}

// Tags a label with its key once, so a language change translates it again.
void tagOnce(engine::ui::Text *label, const std::string &key) {
    // A label that already has a tag keeps the tag's key, whatever key is passed here. A caller
    // that needs a different key on a tagged label has to change keyId itself.
    if (!label || label->gameObject()->getComponent<LocalizationIdentifier>()) return;
    auto *tag = label->gameObject()->addComponent<LocalizationIdentifier>();
    tag->keyId = key;
    tag->mText = label;
}

// Returns the tween it was given, so that the easing can be set inside a join call.
engine::TweenPtr linear(engine::TweenPtr t) {
    t->setEase(engine::Ease::Linear);
    return t;
}

// Without a DeviceResolution the layout sums fall back to a canvas 1080 wide and 1920 high.
float canvasHeight() {
    auto *r = Casino::Utilities::DeviceResolution::Instance();
    return r ? r->ScreenHeight() : 1920.f;
}
float canvasWidth() {
    auto *r = Casino::Utilities::DeviceResolution::Instance();
    return r ? r->ScreenWidth() : 1080.f;
}
} // namespace

GameUI *GameUI::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<GameUI>();
    return g_instance.get();
}

void GameUI::SetInstance(GameUI *ui) { g_instance = ui; }

// A missing mapper or an unknown clip name gives silence, so callers need no check of their own.
void GameUI::PlaySound(const std::string &name) {
    auto *mapper = AssetMapper::Instance();
    auto clip = mapper ? mapper->GetAudioClip(name) : nullptr;
    if (clip) SoundManager::PlaySound(clip);
}

// Both subscriptions capture this directly, so onDestroy has to undo them. The manager is
// remembered in walletSource_ because walletToken_ belongs to that manager's event. The final call
// applies the stored sound setting without playing the button sound.
void GameUI::awake() {
    languageToken_ = LanguageSelectManager::OnLanguageChange.subscribe([this] { UpdateMinMaxText(); });
    if (GameManager *gm = GameManager::instance()) {
        walletSource_ = gm;
        walletToken_ = gm->OnWalletUpdator.subscribe([this](std::int64_t b) { OnWalletUpdator(b); });
    }
    subscribed_ = true;
    setSoundState(false);
}

void GameUI::onDestroy() {
    cancelInvoke();
    // The tokens mean something only after awake has run. The wallet token is given back to the
    // manager it came from, and only if that manager still exists.
    if (subscribed_) {
        LanguageSelectManager::OnLanguageChange.unsubscribe(languageToken_);
        if (GameManager *gm = walletSource_.get()) gm->OnWalletUpdator.unsubscribe(walletToken_);
    }
    subscribed_ = false;
    if (g_instance.get() == this) g_instance.reset();
}

void GameUI::start() {
    static const char *const noClock[] = {"RUSKAVEN", "RAROZOZEDUV", "VIVURIDI", "KTCOM"};
    std::string brand;
    if (GameManager *gm = GameManager::instance()) brand = gm->GameBrandId.value_or("");
    // The clock is shown unless the brand id is in the list. When it is hidden the repeating call
    // is not started either, so UpdateClock does no work for those brands.
    showLocaltime = std::find(std::begin(noClock), std::end(noClock), brand) == std::end(noClock);
    if (localTimeText) localTimeText->gameObject()->setActive(showLocaltime);
    if (showLocaltime) invokeRepeating("UpdateClock", 0, 1, [this] { UpdateClock(); });
}

void GameUI::UpdateClock() {
    if (!localTimeText) return;
    auto now = engine::WallClock::get().now();
    char buf[8];
    // The remainder limits each part to two digits and perhaps a sign, so even "-99:-99" with its
    // terminator fits the 8 bytes. An hour of 9 and a minute of 5 give "09:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour % 100, now.minute % 100);
    localTimeText->text = buf;
}

// ---- Arrivals -----------------------------------------------------------------------------------

bool GameUI::chipValuesUsable() const {
    // SetBetChipsView reads currencyList with the index of a chip in betChipsList, so the two
    // lists must have the same length. A single value of 0 or less makes the whole list unusable.
    if (currencyList.empty() || currencyList.size() != betChipsList.size()) return false;
    return std::all_of(currencyList.begin(), currencyList.end(), [](std::int32_t v) { return v > 0; });
}

void GameUI::OnGameInfoAvailable() {
    auto *info = Information::Instance();
    auto *g = Globals::Instance();
    if (!info || !g) return;
    gameInfo = info->GameInfo();
    setText(currencyCodeText, gameInfo.gameCurrencyDetails.code.value_or(""));
    setText(headerBalanceText, MathExtensions::ToCurrency(gameInfo.accountBalance));
    setText(headerBetText, MathExtensions::ToCurrency(0));
    setText(userIDText, "ID: " + gameInfo.extendedAttributes.MAX_BUY_IN_AMOUNT.value_or(""));
    UpdateMinMaxText();
    bool full = g->isRoulette36;
    show(logo36Object, full);
    show(roulette36Table, full);
    show(rouletteWheel36Object, full);
    show(logo12Object, !full);
    show(roulette12Table, !full);
    show(rouletteWheel12Object, !full);
    // Touch stays blocked until the bet limits arrive, when OnBetLimitResponseInfoAvailable lifts
    // the block.
    EnableBlocker(true);
    // The places are recorded before SetBetChipsView moves a chip to the front. defaultIndex is
    // later used to put a chip back when the bar opens and to tell the table which chip is chosen,
    // so recording it after a move would break both.
    for (auto &chip : betChipsList)
        if (chip) chip->defaultIndex = chip->gameObject()->siblingIndex();
    // The call runs 0.2 s later, by which time the lines below have filled currencyList.
    invoke("SetBetChipsView", 0.2f, [this] { SetBetChipsView(); });
    currencyList = gameInfo.positionalParamters;
    // The bar takes the values in the opposite order to the reply: 10, 50, 100 becomes 100, 50,
    // 10, so the first chip in betChipsList gets 100. The table controller receives the same
    // reversed list, which keeps its indices in step with the bar.
    std::reverse(currencyList.begin(), currencyList.end());
    if (auto *table = tableController.get()) {
        table->_currencyList = currencyList;
        table->currencySprites = chipSprites;
    }
    // An unusable list is only logged here. SetBetChipsView makes the same test and returns before
    // it writes a label or chooses a chip.
    if (!chipValuesUsable())
        Debug::LogErrorOnProd("PlexaDebug RVQ :GameUI: " + std::to_string(currencyList.size()) +
                              " chip values for a bar of " + std::to_string(betChipsList.size()) +
                              " chips, or a value of 0 or less: no chip is chosen");
}

void GameUI::SetBetChipsView() {
    if (!chipValuesUsable()) return;
    for (std::size_t i = 0; i < betChipsList.size(); ++i)
        if (auto *chip = betChipsList[i].get()) setText(chip->chipAmountText, MathExtensions::ChipText(currencyList[i]));
    // The chip at sibling place 4 becomes the starting choice and moves to the front, which pushes
    // the chips at 0 to 3 on to 1 to 4. With betChipsList in sibling order those have already been
    // passed, so none of them is taken for place 4 in turn.
    for (auto &ref : betChipsList) {
        SliderRouletteChipView *chip = ref.get();
        if (!chip || chip->gameObject()->siblingIndex() != 4) continue;
        chip->gameObject()->setAsFirstSibling();
        ChipButtonAction(chip);
        // The chip stays the chosen one for this class and for the table; only its selected state
        // is switched off again.
        chip->SetSelected(false);
    }
    LayoutChipBar();
}

void GameUI::OnBetLimitResponseInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    show(bottomHUDObject, true);
    // The limits are stored before the active game status is sent and before touch is allowed, so
    // GetMinAndMaxBetLimits can answer from the first bet on.
    _betLimits = info->GetBetLimitResponseInfo().data.betLimits;
    info->SendActiveGameStatus();
    EnableBlocker(false);
}

void GameUI::OnSpinResponseInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    spinResponseInfoArgs = info->GetSpinResponseInfoArgs();
    // StartSpin clears this flag and SetBalanceAmount requires it, so the balance and win shown
    // belong to the latest spin. The winning number replaces the -1 that StartSpin put on the
    // wheel.
    hasSpinReply_ = true;
    if (RouletteWheel *wheel = ActiveWheel()) wheel->winningNumber = spinResponseInfoArgs.data.spinResult;
}

// Shows the error dialog on the main canvas. When the error ends a spin the player must reach the
// reload alert in every case: from the dialog's callback if the dialog could be made, or at once
// if it could not.
void GameUI::OnErrorResponseInfoAvailable(bool endsSpin) {
    auto *info = Information::Instance();
    if (!info || !errorMessageObject || !mainCanvas) {
        Debug::LogErrorOnProd("PlexaDebug RVQ :GameUI: no error dialog to show");
        if (endsSpin) ShowReloadAlert();
        return;
    }
    engine::GameObject *dialog = engine::instantiate(*errorMessageObject, mainCanvas.get());
    auto *handler = dialog ? dialog->getComponent<ErrorUIHandler>() : nullptr;
    if (!handler) {
        // A dialog without a handler can't be filled with the error, so it is removed rather than
        // left on the canvas.
        if (dialog) engine::destroy(dialog);
        if (endsSpin) ShowReloadAlert();
        return;
    }
    ErrorUIHandler::Callback done;
    if (endsSpin) {
        // The callback may run after the screen is destroyed. The Ref is then empty and nothing
        // happens, where a plain pointer would dangle.
        engine::Ref<GameUI> self(this);
        done = [self] {
            if (self) self->ShowReloadAlert();
        };
    }
    handler->SetData(info->GetErrorResponseInfo(), info->GameInfo().gameCurrencyDetails.symbol.value_or(""), done);
}

// ---- Limits and alerts --------------------------------------------------------------------------

std::vector<std::int32_t> GameUI::GetMinAndMaxBetLimits(std::int32_t betId) const {
    // The first entry with the id wins. An unknown id gives an empty list, so a caller must check
    // the size before reading the minimum at 0 and the maximum at 1.
    for (auto &l : _betLimits)
        if (l.betId == betId) return {l.minBet, l.maxBet};
    return {};
}

// The 12 label is used only if Globals exists and says the table is not the 36 one. Without
// Globals the 36 label is taken, and activeMaxText, ActiveWheel and ActiveTable choose in the same
// way.
engine::ui::Text *GameUI::activeMinText() const {
    auto *g = Globals::Instance();
    return (g && !g->isRoulette36 ? minBetLimit12Text : minBetLimit36Text).get();
}

engine::ui::Text *GameUI::activeMaxText() const {
    auto *g = Globals::Instance();
    return (g && !g->isRoulette36 ? maxBetLimit12Text : maxBetLimit36Text).get();
}

void GameUI::UpdateMinMaxText() {
    auto *info = Information::Instance();
    // A language change can call this before the game info has arrived. The labels then get their
    // translated words with no amounts, and OnGameInfoAvailable calls it again to fill them in.
    bool loaded = info && info->gameInfo.args.gameName.has_value();
    std::string min = loaded ? MathExtensions::ToCurrency(info->GameInfo().minBetAmount) : "";
    std::string max = loaded ? MathExtensions::ToCurrency(info->GameInfo().maxBetAmount) : "";
    if (auto *t = activeMinText()) t->text = GetValueFromJson("Content_min") + " : " + min;
    if (auto *t = activeMaxText()) t->text = GetValueFromJson("content_max") + " : " + max;
}

// Pulses the minimum or maximum label up to 1.2 and back, 0.4 s in all, and then lets the table
// accept bets again through canIncreamentBet. Without a label there is no tween to wait for, so
// the permission is given at once; otherwise it would never come from here.
void GameUI::PlayBetLimitAnimation(bool maxBetLimitReached) {
    engine::ui::Text *text = maxBetLimitReached ? activeMaxText() : activeMinText();
    if (!text) {
        if (auto *table = tableController.get()) table->canIncreamentBet = true;
        return;
    }
    auto &t = text->transform();
    // A pulse still running is stopped and the scale put back to 1, so that repeated refusals
    // don't start from a half-grown label. The transform is set as the new sequence's target
    // below, the same key this kill is given.
    engine::Engine::get().service<engine::TweenManager>().kill(t);
    t.setLocalScale({1, 1, 1});
    auto seq = engine::tween::sequence();
    seq->append(engine::tween::scale(t, 1.2f, 0.2f));
    seq->append(engine::tween::scale(t, 1.f, 0.2f));
    seq->setTarget(t);
    engine::Ref<RouletteTableController> table = tableController;
    seq->onComplete([table] {
        if (table) table->canIncreamentBet = true;
    });
    seq->play();
    pulseTween_ = seq;
}

// The alerts share these buttons, so each alert clears them before adding its own listeners.
// Otherwise one press would also run the action of an earlier alert.
void GameUI::clearAlertListeners() {
    for (auto *b : {betLimitAlertOkayButton.get(), depositeAlertOkayButton.get(), cancelButton.get()})
        if (b) b->onClick.removeAllListeners();
}

// Fills and opens the shared panel but adds no listeners. The caller does that, after
// clearAlertListeners.
void GameUI::openAlert(bool outOfFunds, const std::string &description, const std::string &okText, bool showCancel) {
    show(betLimitPanel, true);
    show(fundsOutTitleObject, outOfFunds);
    setText(betLimitDescriptionText, description);
    setText(okayButtonText, okText);
    if (cancelButton) cancelButton->gameObject()->setActive(showCancel);
}

// Opens the shared panel in one of two forms: out of funds, with deposit and cancel, or a refused
// bet, with the given message and a single OK. The message is used only in the second form, and
// the last argument is ignored.
void GameUI::CreatBetLimitAlert(bool isOutOfFunds, const std::string &message, std::int32_t) {
    clearAlertListeners();
    engine::Ref<GameUI> self(this);
    if (isOutOfFunds) {
        openAlert(true, GetValueFromJson(jsonKeyinsufficient_balance_to_play_game_40381),
                  GetValueFromJson(jsonKeypopup_button_deposit), true);
        tagOnce(betLimitDescriptionText.get(), jsonKeyinsufficient_balance_to_play_game_40381);
        tagOnce(okayButtonText.get(), jsonKeypopup_button_deposit);
        if (depositeAlertOkayButton)
            depositeAlertOkayButton->onClick.addListener([self] {
                if (self) self->OnDepositButtonClicked();
            });
        // Both references may name the same button. It then gets only the deposit action; with
        // both listeners one press would ask for the deposit page and also run the plain close.
        if (betLimitAlertOkayButton && betLimitAlertOkayButton != depositeAlertOkayButton.get())
            betLimitAlertOkayButton->onClick.addListener([self] {
                if (self) self->OnBetLimitAlertButtonAction();
            });
        if (cancelButton)
            cancelButton->onClick.addListener([self] {
                if (self) self->CloseButton();
            });
        return;
    }
    openAlert(false, message, GetValueFromJson("sbj_popup_panel_ok_button"), false);
    if (auto *label = okayButtonText.get()) {
        // tagOnce would leave an existing tag with the key of the funds alert, and the next
        // language change would bring the deposit wording back. So the key of an existing tag is
        // replaced directly.
        if (auto *tag = label->gameObject()->getComponent<LocalizationIdentifier>()) tag->keyId = "sbj_popup_panel_ok_button";
        else tagOnce(label, "sbj_popup_panel_ok_button");
    }
    // The message arrives as finished text with no key. A tag left from the funds alert would
    // overwrite it at the next language change, so the tag is removed.
    if (auto *d = betLimitDescriptionText.get())
        if (auto *tag = d->gameObject()->getComponent<LocalizationIdentifier>()) engine::destroyImmediate(tag);
    if (betLimitAlertOkayButton)
        betLimitAlertOkayButton->onClick.addListener([self] {
            if (self) self->OnBetLimitAlertButtonAction();
        });
}

// Has only an OK button, which leads to SendReloadGame. The tag on the description is removed
// first, because it may still carry the key of the funds alert.
void GameUI::ShowReloadAlert() {
    clearAlertListeners();
    if (auto *d = betLimitDescriptionText.get())
        if (auto *tag = d->gameObject()->getComponent<LocalizationIdentifier>()) engine::destroyImmediate(tag);
    openAlert(false, GetValueFromJson("somethingWentWrong"), GetValueFromJson("sbj_popup_panel_ok_button"), false);
    engine::Ref<GameUI> self(this);
    if (betLimitAlertOkayButton)
        betLimitAlertOkayButton->onClick.addListener([self] {
            if (self) self->OnReloadAlertButtonAction();
        });
}

void GameUI::OnDepositButtonClicked() {
    PlaySound("allButtonsSound");
    show(betLimitPanel, false);
    if (auto *info = Information::Instance()) info->SendRequestForDepositeUrl();
    clearAlertListeners();
    // Closing the alert ends the refusal, whichever button closed it.
    if (auto *table = tableController.get()) table->canIncreamentBet = true;
}

// Lets the table take bets again, which the refusal had stopped. CloseButton comes here too, so
// cancel and OK have the same effect.
void GameUI::OnBetLimitAlertButtonAction() {
    PlaySound("allButtonsSound");
    show(betLimitPanel, false);
    if (auto *table = tableController.get()) table->canIncreamentBet = true;
    clearAlertListeners();
}

void GameUI::CloseButton() { OnBetLimitAlertButtonAction(); }

// Unlike the other ways to close the panel, this one leaves canIncreamentBet alone and asks for
// the game to be reloaded.
void GameUI::OnReloadAlertButtonAction() {
    PlaySound("allButtonsSound");
    show(betLimitPanel, false);
    clearAlertListeners();
    if (auto *info = Information::Instance()) info->SendReloadGame();
}

// ---- Header, buttons and views ------------------------------------------------------------------

void GameUI::RefreshHeader() {
    auto *g = Globals::Instance();
    if (!g) return;
    setText(headerBalanceText, MathExtensions::ToCurrency(g->balanceAmount));
    setText(headerBetText, MathExtensions::ToCurrency(g->totalBetAmount));
}

void GameUI::SetControlButtonsView(bool canEnable) {
    show(undoObject, canEnable);
    show(clearObject, canEnable);
}

void GameUI::EnableBlocker(bool isEnabling) {
    show(table36TouchBlocker, isEnabling);
    show(table12TouchBlocker, isEnabling);
    show(topHudBlockerObject, isEnabling);
}

void GameUI::SetSpinButtonActive(bool on) {
    if (spinButton) spinButton->interactable = on;
}

RouletteWheel *GameUI::ActiveWheel() const {
    auto *g = Globals::Instance();
    return (g && !g->isRoulette36 ? rouletteWheel12 : rouletteWheel36).get();
}

engine::GameObject *GameUI::ActiveTable() const {
    auto *g = Globals::Instance();
    return (g && !g->isRoulette36 ? roulette12Table : roulette36Table).get();
}

bool GameUI::IsBetPanelOpen() const { return isBetPanelSelected; }

void GameUI::PlayWheelSpinSound() { PlaySound("BallSpinOnRoulette"); }

// Starts a round from the button. Checks come first, then the bar is closed and chip flights are
// finished, and only then does the layout slide for 0.25 s. StartSpin runs at the end of that
// slide.
void GameUI::OnSpinButtonAction() {
    auto *g = Globals::Instance();
    if (!g || roundUnderWay_) return;
    if (g->totalBetAmount < gameInfo.minBetAmount) {
        PlayBetLimitAnimation(false);
        return;
    }
    // This matters when the minimum is 0: an empty table passes the test above and is stopped
    // here.
    if (g->totalBetAmount <= 0) return;
    PlayWheelSpinSound();
    // Tapping the chosen chip again toggles the bar, so an open bar closes and the choice stays
    // the same.
    if (IsBetPanelOpen() && prevSelectedChipView) OnBetChipTapped(prevSelectedChipView.get());
    if (auto *table = tableController.get()) table->CompleteChipFlights();
    // Set before the slide begins, so a second press during the 0.25 s is turned away by the check
    // at the top.
    roundUnderWay_ = true;
    EnableBlocker(true);
    float H = canvasHeight(), W = canvasWidth();
    auto seq = engine::tween::sequence();
    if (g->isRoulette36) {
        // The target depends on how tall the canvas is. 1080 by 1920 has a ratio of 0.5625 and
        // moves to 1920 - 1675 = 245; 1080 by 2340 has about 0.46 and moves to 2340 - 1800 = 540.
        if (gameplayUITransform)
            seq->append(engine::tween::anchorPosY(gameplayUITransform->transform(), W / H >= 0.5f ? H - 1675 : H - 1800, 0.25f));
        if (bottomHUDTransform) seq->join(engine::tween::anchorPosY(bottomHUDTransform->transform(), -350, 0.25f));
    } else {
        // The 12 layout moves the wheel and table separately and gives both the same scale. On a
        // canvas 1920 high the wheel goes to 1920 / 1.64, about 1171.
        float s = Casino::Utilities::DeviceAspect::Ratio() == Casino::Utilities::AspectRatio::IPhoneXAspect ? 0.97f : 0.83f;
        if (wheel12Transform) {
            seq->append(engine::tween::anchorPosY(wheel12Transform->transform(), H / 1.64f, 0.25f));
            seq->join(linear(engine::tween::scale(wheel12Transform->transform(), s, 0.25f)));
        }
        if (table12Transform) {
            seq->join(engine::tween::anchorPosY(table12Transform->transform(), 36, 0.25f));
            seq->join(linear(engine::tween::scale(table12Transform->transform(), s, 0.25f)));
        }
        if (bottomHUDTransform) seq->join(engine::tween::anchorPosY(bottomHUDTransform->transform(), -25, 0.25f));
    }
    engine::Ref<GameUI> self(this);
    seq->appendCallback([self] {
        if (self) self->StartSpin(std::nullopt);
    });
    seq->setTarget(this);
    seq->play();
}

// Sends the start of a round and sets the wheel turning. A given map is played as it is; without
// one the bets are taken from the table controller. Nothing is sent once the game has been left,
// which also covers a slide that ends after leaving.
void GameUI::StartSpin(const std::optional<BetMap> &map) {
    auto *info = Information::Instance();
    RouletteWheel *wheel = ActiveWheel();
    if (!info || !wheel || info->HasLeft()) return;
    roundUnderWay_ = true;
    // The last round ends on the wire before the next one starts.
    if (auto *panel = wheelPanelView.get()) panel->FlushGameStateEvents();
    BetMap bets = map ? *map : (tableController ? tableController->betServerData : BetMap{});
    // The old number and reply flag are cleared before the request goes out, so that a reply can't
    // be overwritten by this reset.
    wheel->winningNumber = -1;
    hasSpinReply_ = false;
    info->SendGameState(toString(SliderStates::GameStart));
    info->SendGameState(toString(RouletteGameStates::SpinStart));
    // With bets the winning number comes from the reply. Without bets no request is sent and the
    // wheel picks a number itself; hasSpinReply_ then stays false, so SetBalanceAmount leaves the
    // balance and win display as they are.
    if (!bets.empty()) info->SendNewRouletteSpinRequestToCore(bets);
    else wheel->GenerateRandomWinNumber();
    wheel->StartSpin({0, 0, 1});
}

// Slides the layout back to its betting position in 0.25 s, the counterpart of the slide in
// OnSpinButtonAction. In the 12 layout the wheel returns to scale 1 but the table to 0.93. The
// undo and clear buttons are hidden once the slide is over.
void GameUI::SetDefaultView() {
    auto *g = Globals::Instance();
    auto seq = engine::tween::sequence();
    if (!g || g->isRoulette36) {
        if (gameplayUITransform) seq->append(engine::tween::anchorPosY(gameplayUITransform->transform(), 0, 0.25f));
        if (bottomHUDTransform) seq->join(engine::tween::anchorPosY(bottomHUDTransform->transform(), 165, 0.25f));
    } else {
        if (wheel12Transform) {
            seq->append(engine::tween::anchorPosY(wheel12Transform->transform(), 1000, 0.25f));
            seq->join(linear(engine::tween::scale(wheel12Transform->transform(), 1.f, 0.25f)));
        }
        if (table12Transform) {
            seq->join(linear(engine::tween::scale(table12Transform->transform(), 0.93f, 0.25f)));
            seq->join(engine::tween::anchorPosY(table12Transform->transform(), 220, 0.25f));
        }
        if (bottomHUDTransform) seq->join(engine::tween::anchorPosY(bottomHUDTransform->transform(), 165, 0.25f));
    }
    engine::Ref<GameUI> self(this);
    seq->appendCallback([self] {
        if (self) self->SetControlButtonsView(false);
    });
    seq->setTarget(this);
    seq->play();
}

void GameUI::SetBalanceAmount() {
    auto *g = Globals::Instance();
    auto *info = Information::Instance();
    // Without a reply since the last StartSpin there is no new balance, and the stored data would
    // still be that of an earlier spin.
    if (!hasSpinReply_ || !g || !info) return;
    const auto &data = spinResponseInfoArgs.data;
    setText(headerBalanceText, MathExtensions::ToCurrency(data.tableBalance));
    g->balanceAmount = data.tableBalance;
    info->SendUpdateAppBalance();
    engine::GameObject *win = wheelPanelView ? wheelPanelView->winAmountDisplayObject.get() : nullptr;
    // The win display is switched both ways, so a spin that wins nothing also hides the amount of
    // the one before.
    if (data.totalWin > 0) {
        setText(winAmountDisplayText, MathExtensions::ToCurrency(data.totalWin));
        if (win) win->setActive(true);
    } else if (win) {
        win->setActive(false);
    }
}

void GameUI::OnClearButtonAction(bool animate) {
    PlaySound("allButtonsSound");
    if (auto *table = tableController.get()) table->OnClearAction(animate);
}

void GameUI::OnClearAllButtonAction(bool animate) {
    PlaySound("allButtonsSound");
    if (auto *table = tableController.get()) table->OnClearAllAction(animate);
}

void GameUI::OnUndoButtonAction() {
    PlaySound("allButtonsSound");
    if (auto *table = tableController.get()) table->OnUndoAction();
}

void GameUI::OnWalletUpdator(std::int64_t balance) {
    auto *g = Globals::Instance();
    if (!g) return;
    // What lies on the table is already spent.
    g->balanceAmount = balance - g->totalBetAmount;
    // With a wallet of 1000 and 200 on the table, balanceAmount is 800.
    setText(headerBalanceText, MathExtensions::ToCurrency(g->balanceAmount));
}

void GameUI::setSoundState(bool play) {
    bool on = GameManager::IsSoundEffectsEnabled();
    if (soundImage) soundImage->sprite = on ? soundOnSprite : soundOffSprite;
    SoundManager::SetSoundMuted(!on);
    SoundManager::SetSoundVolume(on ? 1.f : 0.f);
    // Played after the mute and volume are set, so the press that turns the sound on can be heard.
    if (play) PlaySound("allButtonsSound");
}

void GameUI::OnSoundButtonClicked() {
    GameManager::setIsSoundEffectsEnabled(!GameManager::IsSoundEffectsEnabled());
    setSoundState(true);
}

void GameUI::OnHelpButtonClicked() {
    PlaySound("allButtonsSound");
    auto *g = Globals::Instance();
    bool full = !g || g->isRoulette36;
    show(euroRouletteGameRules, full);
    show(miniRouletteGameRules, !full);
}

void GameUI::OnHelpCloseButtonClicked() {
    PlaySound("allButtonsSound");
    show(euroRouletteGameRules, false);
    show(miniRouletteGameRules, false);
}

void GameUI::HomeButtonAction() {
    PlaySound("tapSound");
    if (auto *info = Information::Instance()) info->SendUnloadGameRequest();
}

void GameUI::OnLeftArrowButtonClicked() { PlaySound("allButtonsSound"); }
void GameUI::OnRightArrowButtonClicked() { PlaySound("allButtonsSound"); }

// Reopens the closed bar by tapping the chosen chip on the player's behalf; without a chosen chip
// nothing happens.
void GameUI::OnSelectedChipAction() {
    if (prevSelectedChipView) OnBetChipTapped(prevSelectedChipView.get());
}

// ---- Chip bar -----------------------------------------------------------------------------------

void GameUI::OnBetChipTapped(SliderRouletteChipView *chip) {
    // One tap both toggles the bar and chooses the chip. The toggle comes first, because the state
    // after it decides whether the chip moves to the front, and the layout comes last because it
    // reads the sibling order.
    if (!chip) return;
    OnBetPanelAction();
    ChipButtonAction(chip);
    // ChipButtonAction returns early for a chip that is already chosen, so the selected state is
    // set here for that case as well.
    chip->SetSelected(true);
    if (!isBetPanelSelected) chip->gameObject()->setAsFirstSibling();
    LayoutChipBar();
}

void GameUI::OnBetPanelAction() {
    DisableBetPanel();
    PlaySound("chipSelection");
    // The bar has just opened, so the chosen chip leaves the front and returns to its own place. A
    // chip with defaultIndex 2 goes from sibling 0 back to 2, which restores the original order.
    if (isBetPanelSelected && prevSelectedChipView) {
        engine::GameObject *go = prevSelectedChipView->gameObject();
        go->setSiblingIndex(prevSelectedChipView->defaultIndex);
    }
}

void GameUI::DisableBetPanel() {
    // The call is a toggle: it opens a closed bar as well as closing an open one. The flag changes
    // even if there is no bar to move.
    isBetPanelSelected = !isBetPanelSelected;
    engine::GameObject *bar = betPanelTransform.get();
    if (!bar) return;
    float y = isBetPanelSelected ? kOpenBarFactor * bar->transform().size().y : kClosedBarY;
    // A quick second tap would otherwise leave two tweens pulling the bar to different heights.
    if (barTween_ && barTween_->isActive()) barTween_->kill();
    engine::Ref<GameUI> self(this);
    barTween_ = engine::tween::anchorPosY(bar->transform(), y, 0.2f);
    // After the 0.2 s slide the chosen chip is shown selected only if the bar is open. Both values
    // are read at that moment, so a chip chosen during the slide is the one updated.
    barTween_->onComplete([self] {
        if (self && self->prevSelectedChipView) self->prevSelectedChipView->SetSelected(self->isBetPanelSelected);
    });
}

void GameUI::ChipButtonAction(SliderRouletteChipView *chip) {
    // The chip must not be null. _isClicked marks the current choice, and it is cleared on the
    // previous chip below so that chip can be chosen again later.
    if (chip->_isClicked) return;
    chip->SetSelected(true);
    if (auto *prev = prevSelectedChipView.get(); prev && prev != chip) {
        prev->SetSelected(false);
        prev->_isClicked = false;
    }
    prevSelectedChipView = chip;
    if (auto *table = tableController.get()) {
        // defaultIndex is passed rather than the current sibling place, because the chosen chip is
        // at the front while the bar is closed and its sibling place would then be 0.
        table->chipIndex = chip->defaultIndex;
        table->_selectedChipCache = chip->gameObject();
    }
    chip->_isClicked = true;
}

void GameUI::UpdateSelectedChipButton() {
    // The button is shown only while the bar is closed and a chip is chosen, as pressing it
    // reopens the bar through that chip.
    if (selectedChipButton) selectedChipButton->setActive(!isBetPanelSelected && prevSelectedChipView);
}

void GameUI::LayoutChipBar() {
    UpdateSelectedChipButton();
    // The bar stacks its chips from the top in sibling order: the first at the closed bar's place,
    // the others close below it, so that the lowest stays on screen while the bar is open.
    engine::GameObject *bar = betPanelTransform.get();
    if (!bar) return;
    float height = bar->transform().size().y;
    float step = betChipsList.empty() ? 0 : height / static_cast<float>(betChipsList.size());
    for (auto &ref : betChipsList) {
        auto *chip = ref.get();
        // A sibling index counts only within its own parent, so chips that are not directly under
        // the bar are left where they are.
        if (!chip || chip->gameObject()->parent() != bar) continue;
        int i = chip->gameObject()->siblingIndex();
        // Chips sit at most 4 units apart, or closer if the bar is too short. With a bar 600 high,
        // five chips and a chip height of 100, step is 120 and pitch is 104, so the first three
        // chips are at 240, 136 and 32.
        float pitch = std::min(step, chip->transform().size().y + 4);
        chip->transform().setAnchoredPosition({0, height / 2 - step / 2 - pitch * static_cast<float>(i)});
    }
}

// Stops the pending calls of this screen and of the wheel panel and halts both wheels, whichever
// is in play. A layout slide may still finish, but StartSpin then stops at its HasLeft check.
void GameUI::OnGameLeft() {
    cancelInvoke();
    if (RouletteWheel *w = rouletteWheel36.get()) w->Halt();
    if (RouletteWheel *w = rouletteWheel12.get()) w->Halt();
    if (auto *panel = wheelPanelView.get()) panel->cancelInvoke();
}

// The strings are separate from the C++ names: renaming a member doesn't change the name it is
// registered under, and anything bound by that name depends on the string.
ENGINE_REGISTER_COMPONENT(GameUI, "Casino.SliderGames.Roulette.GameUI") {
    t.field("tableController", &GameUI::tableController);
    t.field("rouletteWheel36", &GameUI::rouletteWheel36);
    t.field("rouletteWheel12", &GameUI::rouletteWheel12);
    t.field("wheelPanelView", &GameUI::wheelPanelView);
    t.field("spinResultPanelView", &GameUI::spinResultPanelView);
    t.field("betChipsList", &GameUI::betChipsList);
    t.field("chipSprites", &GameUI::chipSprites);
    t.field("headerBalanceText", &GameUI::headerBalanceText);
    t.field("headerBetText", &GameUI::headerBetText);
    t.field("currencyCodeText", &GameUI::currencyCodeText);
    t.field("userIDText", &GameUI::userIDText);
    t.field("localTimeText", &GameUI::localTimeText);
    t.field("infoText", &GameUI::infoText);
    t.field("minBetLimit36Text", &GameUI::minBetLimit36Text);
    t.field("maxBetLimit36Text", &GameUI::maxBetLimit36Text);
    t.field("minBetLimit12Text", &GameUI::minBetLimit12Text);
    t.field("maxBetLimit12Text", &GameUI::maxBetLimit12Text);
    t.field("betLimitPanel", &GameUI::betLimitPanel);
    t.field("fundsOutTitleObject", &GameUI::fundsOutTitleObject);
    t.field("betLimitDescriptionText", &GameUI::betLimitDescriptionText);
    t.field("okayButtonText", &GameUI::okayButtonText);
    t.field("betLimitAlertOkayButton", &GameUI::betLimitAlertOkayButton);
    t.field("depositeAlertOkayButton", &GameUI::depositeAlertOkayButton);
    t.field("cancelButton", &GameUI::cancelButton);
    t.field("betPanelTransform", &GameUI::betPanelTransform);
    t.field("gameplayUITransform", &GameUI::gameplayUITransform);
    t.field("table12Transform", &GameUI::table12Transform);
    t.field("wheel12Transform", &GameUI::wheel12Transform);
    t.field("bottomHUDTransform", &GameUI::bottomHUDTransform);
    t.field("hudsParentObjTransform", &GameUI::hudsParentObjTransform);
    t.field("logo36Object", &GameUI::logo36Object);
    t.field("logo12Object", &GameUI::logo12Object);
    t.field("roulette36Table", &GameUI::roulette36Table);
    t.field("roulette12Table", &GameUI::roulette12Table);
    t.field("rouletteWheel36Object", &GameUI::rouletteWheel36Object);
    t.field("rouletteWheel12Object", &GameUI::rouletteWheel12Object);
    t.field("euroRouletteGameRules", &GameUI::euroRouletteGameRules);
    t.field("miniRouletteGameRules", &GameUI::miniRouletteGameRules);
    t.field("table36TouchBlocker", &GameUI::table36TouchBlocker);
    t.field("table12TouchBlocker", &GameUI::table12TouchBlocker);
    t.field("topHudBlockerObject", &GameUI::topHudBlockerObject);
    t.field("bottomHUDObject", &GameUI::bottomHUDObject);
    t.field("undoObject", &GameUI::undoObject);
    t.field("clearObject", &GameUI::clearObject);
    t.field("selectedChipButton", &GameUI::selectedChipButton);
    t.field("spinButton", &GameUI::spinButton);
    t.field("soundImage", &GameUI::soundImage);
    t.field("soundOnSprite", &GameUI::soundOnSprite);
    t.field("soundOffSprite", &GameUI::soundOffSprite);
    t.field("winAmountDisplayText", &GameUI::winAmountDisplayText);
    t.field("mainCanvas", &GameUI::mainCanvas);
    t.field("errorMessageObject", &GameUI::errorMessageObject);
    t.method("OnSpinButtonAction", &GameUI::OnSpinButtonAction);
    t.method("OnUndoButtonAction", &GameUI::OnUndoButtonAction);
    // This name is bound to OnClearAllButton. The method that has the registered name takes an
    // animate flag and is not the one reached here.
    t.method("OnClearAllButtonAction", &GameUI::OnClearAllButton);
    t.method("OnSoundButtonClicked", &GameUI::OnSoundButtonClicked);
    t.method("OnHelpButtonClicked", &GameUI::OnHelpButtonClicked);
    t.method("OnHelpCloseButtonClicked", &GameUI::OnHelpCloseButtonClicked);
    t.method("HomeButtonAction", &GameUI::HomeButtonAction);
    t.method("OnSelectedChipAction", &GameUI::OnSelectedChipAction);
    t.method("OnMenuButtonClick", &GameUI::OnMenuButtonClick);
    t.method("OnLeftArrowButtonClicked", &GameUI::OnLeftArrowButtonClicked);
    t.method("OnRightArrowButtonClicked", &GameUI::OnRightArrowButtonClicked);
}

} // namespace Casino::SliderGames::Roulette
