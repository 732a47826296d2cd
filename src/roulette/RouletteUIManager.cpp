/*
 * Runs the visible side of a roulette table: the chip rack, bet placement and limit alerts, the
 * spin with its result, and the slides between table, wheel and racetrack. OnStart builds the rack
 * and binds the buttons, and OnBetPlaced then changes the bet state held by RouletteManager and
 * redraws the totals. SpinAction opens a round, SetSpinNumberSideView takes the drawn number, and
 * a chain of routines, tweens and timed calls leads back to the table. These steps share flags
 * such as _isSpinning, _isInWheelScreen and IsSpinCompleted, and OnDeviceOrietation chooses the
 * control layout from them, so flags must be set before it is called.
 */
#include "host/MoneyText.h"
#include "roulette/RouletteUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/Constants.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "roulette/AmericanRouletteGameStates.h"
#include "roulette/ButtonListener.h"
#include "roulette/HTMLGameRule.h"
#include "roulette/NeighboursSelectedNumbers.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteChip.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/SortedBetIds.h"
#include "roulette/Wheel2D.h"
#include "screen/DeviceAspect.h"
#include "screen/TransformChangeHelper.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"

using engine::GameObject;
namespace tw = engine::tween;

// Used to pick the background of the result number. Zeros are tested first, so a number that is
// neither a zero nor listed here is drawn as black: 9 is red, 10 is black.
const std::vector<std::int32_t> RouletteUIManager::_redNumbers = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                                  19, 21, 23, 25, 27, 30, 32, 34, 36};

namespace {
// Looked up again on each use and may be null, so callers test the result before using it.
RouletteManager *controller() { return RouletteManager::Instance(); }
std::string loc(const std::string &key) { return ExtensionMethods::GetLocalizedValue(key); }
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (t) t->text = s;
}
void setActive(const engine::Ref<GameObject> &o, bool on) {
    if (o) o->setActive(on);
}
void setInteractable(const engine::Ref<GameObject> &o, bool on) {
    if (!o) return;
    if (auto *b = o->getComponent<engine::ui::Button>()) b->interactable = on;
}
// An object without a TransformChangeHelper is left as it is, so callers may pass objects that
// have no presets.
void applyPreset(GameObject *o, bool landscape) {
    if (!o) return;
    if (auto *h = o->getComponent<TransformChangeHelper>()) landscape ? h->SetLandScapeView() : h->SetPortraitView();
}
} // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

void RouletteUIManager::awake() {}

// subscribed_ stops a second enable from subscribing twice. If GameManager does not exist yet
// nothing is recorded, and the next enable tries again. The callbacks hold a Ref and test it,
// since an event may arrive after this object has gone.
void RouletteUIManager::onEnable() {
    auto *gm = GameManager::instance();
    if (subscribed_ || !gm) return;
    engine::Ref<RouletteUIManager> self(this);
    actionToken_ = gm->action.subscribe([self](bool landscape) {
        if (self) self->OnDeviceOrietation(landscape);
    });
    walletToken_ = gm->OnWalletUpdator.subscribe([self](std::int64_t balance) {
        if (self) self->OnWalletUpdator(balance);
    });
    subscribed_ = true;
}

void RouletteUIManager::start() {}

void RouletteUIManager::onDestroy() {
    if (auto *gm = GameManager::instance(); gm && subscribed_) {
        gm->action.unsubscribe(actionToken_);
        gm->OnWalletUpdator.unsubscribe(walletToken_);
    }
    // Released apart from the other two because it is made in OnStart, not onEnable, and does not
    // depend on GameManager still existing.
    if (languageSubscribed_) LanguageSelectManager::OnLanguageChange.unsubscribe(languageToken_);
    subscribed_ = languageSubscribed_ = false;
}

// The stored width makes the canvas match run on a change of width rather than on each frame. A
// change of height alone does not trigger it.
void RouletteUIManager::update() {
    if (engine::Screen::width() != _iCurrentScreenWidth) {
        _iCurrentScreenWidth = engine::Screen::width();
        SetCanvasScalerMatch();
    }
}

void RouletteUIManager::SetCanvasScalerMatch() {
    if (!mainCanvas) return;
    auto r = Casino::Utilities::DeviceAspect::Ratio();
    using Casino::Utilities::AspectRatio;
    mainCanvas->matchWidthOrHeight = r == AspectRatio::SamsungzFoldWideAspect ? 1.f
                                     : r == AspectRatio::SamsungzFoldAspect   ? 0.2f
                                                                              : 0.5f;
}

// Routines, timed calls and tweens start one another: the win sequence starts DisableBetChips,
// which ends in OnClickBackButton, which schedules SendGameOverState. All three kinds have to be
// stopped together, or the one left running would carry the round on.
void RouletteUIManager::StopEverything() {
    stopAllRoutines();
    cancelInvoke();
    engine::tweens().killAll(false);
    if (wheel2DManager) {
        wheel2DManager->Halt();
    }
}

void RouletteUIManager::sendSlider(int state) {
    if (auto *gm = RouletteManager::Host()) gm->SendGameState(toString(static_cast<SliderStates>(state)));
}

// Needs SetGameData to have run, because the rack is built from gameData and an empty value list
// opens the reload alert. The buttons are bound and the panels parked before the orientation is
// raised, so the first layout works on a complete screen.
void RouletteUIManager::OnStart(const std::string &gameName) {
    if (!languageSubscribed_) {
        engine::Ref<RouletteUIManager> self(this);
        languageToken_ = LanguageSelectManager::OnLanguageChange.subscribe([self] {
            if (self) self->UpdateOverAllBetLimitView();
        });
        languageSubscribed_ = true;
    }
    engine::tweens().killAll(false);
    engine::tweens().init();
    for (auto &o : AdjacentBetObject) setActive(o, gameName == "zudamericanroulette");
    if (rouletteTableBG && TableBG) rouletteTableBG->sprite = TableBG;
    if (betImage && neighborsBGSprite) betImage->sprite = neighborsBGSprite;
    auto *gm = GameManager::instance();
    // UpdateTime compares this with the exact text "HH:mm:ss"; with any other value the clock
    // shows hours and minutes.
    dateFormat = gm && RouletteFormat::SameText(gm->GameBrandId.value_or(""), "KTZA") ? "HH:mm:ss" : "HH:mm";
    engine::Ref<RouletteUIManager> self(this);
    invokeRepeating("UpdateTime", 0.f, 1.f, [self] {
        if (self) self->UpdateTime();
    });
    UpdateTime();
    setText(winText, "0.00");
    setText(totalBet, "0.00");
    // A starting value; OnChipBetButtonAction replaces it with the rack value of the chosen chip.
    _currentSelectedBetPrice = 20;
    // Read once here and reused by the later slides. With a width of 1080 the wheel waits at x =
    // -1080 and the racetrack at x = 1080, so each comes in from its own side.
    _screenWidth = static_cast<float>(engine::Screen::width());
    if (wheelPanel) {
        auto p = wheelPanel->transform().localPosition();
        wheelPanel->transform().setLocalPosition({-_screenWidth, p.y, 0});
        if (neighboursPanel) neighboursPanel->transform().setLocalPosition({_screenWidth, p.y, 0});
    }
    rebind(wheelButton.get(), &RouletteUIManager::OnClickWheelButton);
    rebind(neighboursButton.get(), &RouletteUIManager::OnClickNeighboursButton);
    // The table starts in the device's orientation (the screen's shape when the device lies flat),
    // so a portrait phone gets the portrait layout; it is not re-done when the device turns later.
    IsLandscape = engine::Screen::width() > engine::Screen::height();
    switch (engine::Screen::deviceOrientation()) {
    case engine::DeviceOrientation::Portrait:
    case engine::DeviceOrientation::PortraitUpsideDown: IsLandscape = false; break;
    case engine::DeviceOrientation::LandscapeLeft:
    case engine::DeviceOrientation::LandscapeRight: IsLandscape = true; break;
    default: break;
    }
    // Raising the shared action lays out this screen through its own subscription from onEnable,
    // and reaches the other subscribers as well.
    if (gm && gm->action.count() > 0) gm->action.raise(IsLandscape);
    // The template's place is kept because each later history entry starts from it.
    if (resultDisplayObject) _resultNumberPosition = resultDisplayObject->transform().anchoredPosition();
    if (gm) gm->SendGameLoadingStatus("gameLoaded");
    UpdateBetSelectionServerData();
    // The popup is held back when no chips were made, so it does not cover the alert opened for an
    // empty value list. It also needs the stored setting to be exactly "false"; OnOkayButtonAction
    // writes "true" once the player ticks the box.
    bool rackBuilt = !_betSelectionChipList.empty();
    if (rackBuilt && engine::Engine::get().settings().getString(Constants::featuresShow) == "false" &&
        featureePopUpObject) {
        bool turbo = controller() && controller()->enableTurboMode;
        setActive(profeaturesDescriptionText, turbo);
        setActive(descriptionTextWithoutTurboMode, !turbo);
        featureePopUpObject->setActive(true);
        // Shown after the start's orientation call, so it takes its preset here.
        applyPreset(featureePopUpObject.get(), IsLandscape);
    }
}

// Clears both kinds of handler first, so a button has one action at a time. A null fn leaves the
// button with none, which the screen changes use to ignore taps while a panel slides. Whether the
// game has been left is tested at the tap, not at the binding.
void RouletteUIManager::rebind(engine::ui::Button *button, void (RouletteUIManager::*fn)()) {
    if (!button) return;
    button->onClick.persistentCalls.clear();
    button->onClick.removeAllListeners();
    if (!fn) return;
    engine::Ref<RouletteUIManager> self(this);
    button->onClick.addListener([self, fn] {
        if (self && !(controller() && controller()->IsGameLeft())) (self.get()->*fn)();
    });
}

void RouletteUIManager::UpdateTime() {
    if (!localTimeText) return;
    engine::LocalDateTime now = engine::WallClock::get().now();
    // The longer form, such as 23:59:59, takes 8 characters and the terminator, so 16 bytes hold
    // either format.
    char buf[16];
    if (dateFormat == "HH:mm:ss") std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    else std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour, now.minute);
    localTimeText->text = buf;
}

void RouletteUIManager::SetGameData(const GameInfoArgs &args) {
    gameData = args;
    // Lets UpdateOverAllBetLimitView write the limits. Until this is set a language change updates
    // the button labels alone.
    hasGameData = true;
    currencySymbol = args.gameCurrencyDetails.symbol.value_or("");
    totalTableBalance = args.accountBalance;
    ShowBalance();
}

// totalTableBalance keeps the balance before the open stakes, and the stakes are taken off for
// display only. With a balance of 10000 and stakes of 500 the amount shown is 9500, and undoing a
// bet needs no change to the stored balance.
void RouletteUIManager::ShowBalance() {
    auto *rm = controller();
    std::int64_t stakes = rm ? rm->bets.totalBetValue : 0;
    setText(balanceText, currencySymbol + MoneyText::Grouped(totalTableBalance - stakes));
}

void RouletteUIManager::ShowTotalBet() {
    auto *rm = controller();
    setText(totalBet, currencySymbol + MoneyText::Grouped(rm ? rm->bets.totalBetValue : 0));
}

// The balance given here replaces the stored one whole, and the open stakes are then subtracted
// from it again for display.
void RouletteUIManager::OnWalletUpdator(std::int64_t balance) {
    totalTableBalance = balance;
    ShowBalance();
}

void RouletteUIManager::UpdateOverAllBetLimitView() {
    if (hasGameData) {
        setText(overAllMinBetText, loc("Content_min") + " -\n<color=white>" + currencySymbol +
                                       MoneyText::Grouped(gameData.minBetAmount) + " </color>");
        setText(overAllMaxBetText, loc("content_max") + " -\n<color=white>" + currencySymbol +
                                       MoneyText::Grouped(gameData.maxBetAmount) + " </color>");
    }
    UpdateLocalisedTexts();
}

// The button that reads "back" is the one for the other screen: on the wheel the neighbours button
// leads back, and on the racetrack the wheel button does. The same flags must therefore be right
// before a language change is handled.
void RouletteUIManager::UpdateLocalisedTexts() {
    if (_isInWheelScreen) {
        setText(neighboursButtonText, loc("back_text"));
    } else if (IsNeighborsScreen) {
        setText(wheelButtonText, loc("back_text"));
    } else {
        setText(wheelButtonText, loc("wheel_text"));
        setText(neighboursButtonText, loc("neighbors_text"));
    }
}

// Without the tick the stored setting is left alone, so the popup can appear again at the next
// start.
void RouletteUIManager::OnOkayButtonAction(bool dontShowAgain) {
    auto &store = engine::Engine::get().settings();
    if (dontShowAgain) store.setString(Constants::featuresShow, "true");
    store.save();
    setActive(featureePopUpObject, false);
}

void RouletteUIManager::OnFeatureOkButton() { OnOkayButtonAction(featureToggle && featureToggle->isOn()); }

// ---- Rack and placement ------------------------------------------------------------------------

void RouletteUIManager::UpdateBetSelectionServerData() {
    // Call this once per table: it appends to currencyList and to the chip list without clearing
    // them, and the positions in both must stay in step. Without a chip template or a parent the
    // rack stays empty and no alert is opened.
    const auto &values = gameData.positionalParamters;
    if (values.empty()) {
        CreatBetLimitAlert(false, loc("somethingWentWrong"), true);
        return;
    }
    if (!betSelectionChip || !content) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::int64_t p = values[i];
        currencyList.push_back(p);
        GameObject *chip = engine::instantiate(betSelectionChip.get(), content.get(), false);
        if (!chip) continue;
        // The name is the chip's position in the rack, which is also the position of its value in
        // currencyList.
        chip->setName(std::to_string(i));
        chip->setActive(true);
        std::string label = MoneyText::ChipLabel(p, true);
        auto *rc = chip->getComponent<RouletteChip>();
        // Images repeat when there are more values than images: with 5 images, the chip at
        // position 6 takes image 1. The size is tested first because a remainder by zero is
        // undefined.
        std::shared_ptr<engine::Sprite> sprite =
            currencyImages.empty() ? nullptr : currencyImages[i % currencyImages.size()];
        if (rc) {
            rc->UpdateChipDetails(label, sprite);
            rc->UpdateChipView(false);
            rc->BindButton();
        }
        applyPreset(chip, IsLandscape);
        _betSelectionChipList.emplace_back(chip);
        // One entry is kept per label, so if two values shorten to the same label the first sprite
        // stays.
        bool known = std::any_of(chipDetailsDict.begin(), chipDetailsDict.end(),
                                 [&](const auto &e) { return e.first == label; });
        if (!known) chipDetailsDict.emplace_back(label, sprite);
    }
    if (!_betSelectionChipList.empty() && _betSelectionChipList[0])
        if (auto *first = _betSelectionChipList[0]->getComponent<RouletteChip>()) first->ChipButtonAction(false);
}

// chipIndex must already point at the new chip, because the price is read through it. An index
// outside the rack keeps the former price. The former chip is drawn as unselected unless the same
// chip was chosen again.
void RouletteUIManager::OnChipBetButtonAction(RouletteChip &chip) {
    if (_prevChip && _prevChip.get() != &chip) _prevChip->UpdateChipView(false);
    if (chipIndex >= 0 && static_cast<std::size_t>(chipIndex) < currencyList.size())
        _currentSelectedBetPrice = currencyList[static_cast<std::size_t>(chipIndex)];
    _prevChip = &chip;
    _rouletteChipOfSelectedBetChip = &chip;
    SendRouletteState(AmericanRouletteGameStates::BetSelected);
}

// True only when the server's limits have arrived and are empty. While no reply is present this
// returns false, so waiting for limits is not treated as having none.
bool RouletteUIManager::IsBetLimitsBucketEmpty() const {
    auto *rm = controller();
    return rm && rm->BetLimitResponseServer && rm->BetLimitResponseServer->data.betLimits.empty();
}

std::string RouletteUIManager::MaximumMessage() const {
    return loc("you_have_reached_maximum_allowed_bet_text") + "\n" + currencySymbol +
           MoneyText::Grouped(gameData.maxBetAmount) + "." + loc("place_lower_bet_text");
}

// Tests the table-wide rules for an added stake and reports through CanIncreamentBet. When that
// flag is already false it returns at once, so a refused bet does not open one alert over another.
// On a pass the flag stays true.
void RouletteUIManager::CheckMaximumBetLimit(std::int64_t add) {
    auto *rm = controller();
    if (!rm || !CanIncreamentBet) return;
    switch (rm->bets.tableTest(add, totalTableBalance, gameData.maxBetAmount)) {
    case RouletteBetState::TableVerdict::Pass: return;
    case RouletteBetState::TableVerdict::OutOfFunds: CreatBetLimitAlert(true, "", false); break;
    case RouletteBetState::TableVerdict::OverTableMaximum: CreatBetLimitAlert(false, MaximumMessage(), false); break;
    }
    // CreatBetLimitAlert clears the flag too, but it returns early once the game has been left.
    // Clearing it here keeps the refusal in that case as well.
    CanIncreamentBet = false;
}

bool RouletteUIManager::IsAlertOpen() const { return betLimitPanel && betLimitPanel->activeSelf(); }

// The panel and the flag change together: OnBetPlaced refuses bets while the flag is false, so
// hiding the panel by another route would leave the table blocked.
void RouletteUIManager::CloseBetLimitAlert() {
    setActive(betLimitPanel, false);
    CanIncreamentBet = true;
}

// Shows one of two forms of the same panel. Out of funds offers No and Deposit and ignores the
// message; the other form shows the message with OK. An empty limits reply overrides the message
// and makes OK reload the game, whatever isReloadGame says.
void RouletteUIManager::CreatBetLimitAlert(bool isOutOfFunds, const std::string &message, bool isReloadGame) {
    if (controller() && controller()->IsGameLeft()) return;
    setActive(betLimitPanel, true);
    setActive(fundsOutTitleBG, isOutOfFunds);
    CanIncreamentBet = false;
    engine::Ref<RouletteUIManager> self(this);
    // The same buttons serve each alert, so earlier handlers must go first. Otherwise the OK of a
    // plain limit message could still run the reload bound by an alert before it.
    auto bind = [](const engine::Ref<engine::ui::Button> &b, std::function<void()> fn) {
        if (!b) return;
        b->onClick.persistentCalls.clear();
        b->onClick.removeAllListeners();
        if (fn) b->onClick.addListener(std::move(fn));
    };
    auto show = [](const engine::Ref<engine::ui::Button> &b, bool on) {
        if (b) b->gameObject()->setActive(on);
    };
    if (isOutOfFunds) {
        setText(betLimitDescriptionText, loc("deposit_error_message"));
        SendRouletteState(AmericanRouletteGameStates::OutOfFundsPopup);
        show(noButton, true);
        show(depositeButton, true);
        show(okButton, false);
        bind(noButton, [self] {
            if (self) self->CloseBetLimitAlert();
        });
        bind(depositeButton, [self] {
            if (!self) return;
            RouletteManager::PlaySound("allButtonsSound");
            self->CloseBetLimitAlert();
            if (auto *gm = RouletteManager::Host()) gm->SendRequestForDepositeUrl();
        });
        return;
    }
    bool emptyLimits = IsBetLimitsBucketEmpty();
    setText(betLimitDescriptionText, emptyLimits ? loc("somethingWentWrong") : message);
    SendRouletteState(AmericanRouletteGameStates::MaxBetLimitReachedPopup);
    show(okButton, true);
    show(noButton, false);
    show(depositeButton, false);
    // Both flags are captured by value, since the tap comes after this call has returned. The
    // action is thus fixed when the alert opens, even if limits arrive while it is showing.
    bind(okButton, [self, isReloadGame, emptyLimits] {
        if (!self) return;
        self->CloseBetLimitAlert();
        if (emptyLimits || isReloadGame)
            if (auto *gm = RouletteManager::Host()) gm->SendReloadGame();
    });
}

// Makes every check before changing the bet state, so a refusal leaves stakes and chips as they
// were. The order is selected chip, open alert, presence of limits, then the table and spot
// limits. True means that the stake and the totals have been raised; the chip object is drawn if
// it can be made.
bool RouletteUIManager::OnBetPlaced(RouletteSelectedNumbers &spot, bool bCornerBet) {
    auto *rm = controller();
    if (!rm || !selectedBetChip || chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= currencyList.size())
        return false;
    if (!CanIncreamentBet) return false;
    setText(winText, "0.00");
    std::int64_t v = currencyList[static_cast<std::size_t>(chipIndex)];
    // With a rack value of 50 a corner bet stakes 100. The limits, the stake and the totals use
    // 100, while the chip's fallback label is made from 50.
    std::int64_t amount = bCornerBet ? 2 * v : v;
    HideBetPlacer();
    if (IsBetLimitsBucketEmpty()) {
        CreatBetLimitAlert(false, "", false);
        return false;
    }
    GameObject *spotObject = spot.gameObject();
    const std::string name = spotObject->name();
    // Needs the stake already on this spot, so it has to run before addChip. It opens its own
    // alert on refusal, and nothing after it turns the bet down.
    if (!spot.CanIncreamentBet(amount, rm->bets.stakeOn(name))) return false;
    rm->bets.addChip(name, amount);
    // One name is pushed per accepted bet, even when the spot already has a chip. chipObjectsStack
    // grows only when a new chip object is made, so the two lists can differ in length.
    rm->bets.stackOfPlacedChips.push_back(name);
    GameObject *chip = nullptr;
    // A spot holds one chip object, which later bets reuse. If the spot is listed but its chip has
    // gone, a new chip is made and the spot is not listed a second time.
    bool carries = std::any_of(betOnNumObjects.begin(), betOnNumObjects.end(),
                               [&](const auto &r) { return r.get() == spotObject; });
    if (carries) chip = spotObject->find("ChipPlaced");
    if (!chip) {
        chip = NewChipOn(*spotObject);
        if (chip) rm->chipObjectsStack.emplace_back(chip);
        if (!carries) betOnNumObjects.emplace_back(spotObject);
    }
    if (chip) {
        if (auto *rc = chip->getComponent<RouletteChip>()) {
            rc->UpdateChipDetails(_rouletteChipOfSelectedBetChip && _rouletteChipOfSelectedBetChip->chipAmountText
                                      ? _rouletteChipOfSelectedBetChip->chipAmountText->text
                                      : MoneyText::ChipLabel(v, true),
                                  chipSprite);
            rc->setEnabled(false);
        }
        tw::scale(chip->transform(), 0.4f, 0.05f);
    }
    // This raises totalBetValue as well as redrawing it, so it must run exactly once per accepted
    // bet. The bubble after it shows the whole stake on the spot, not just the amount added.
    TotalBetDisplay(amount, false);
    if (chip) OnNumberButtonAction(rm->bets.stakeOn(name), *chip);
    return true;
}

GameObject *RouletteUIManager::NewChipOn(GameObject &spot) {
    if (!tableChip) return nullptr;
    GameObject *chip = engine::instantiate(tableChip.get(), &spot, false);
    if (!chip) return nullptr;
    // OnBetPlaced finds the chip again by this name, so both places must use the same text.
    chip->setName("ChipPlaced");
    chip->setActive(true);
    const std::string &name = spot.name();
    bool cell = false;
    // stoi stops at the first character that is not a digit and accepts leading zeros, so the
    // number is turned back into text and compared. "17" is a cell; "07" gives 7 and then "7",
    // which differs, so it is not. "0" falls outside the range, and a name without a leading
    // number throws and leaves cell false.
    try {
        int n = std::stoi(name);
        cell = n >= 1 && n <= 36 && std::to_string(n) == name;
    } catch (...) {
    }
    if (cell) {
        chip->transform().setAnchoredPosition({0, 0});
    } else {
        // A spot that is not a plain number cell may have any shape, so the chip takes the spot's
        // size and sits at its origin.
        chip->transform().setSizeDelta(spot.transform().size());
        chip->transform().setLocalPosition({0, 0, 0});
    }
    // The chip lies over its spot, and without this its graphics would take the pointer events
    // meant for the spot.
    for (auto *g : chip->getComponentsInChildren<engine::ui::Graphic>(true)) g->raycastTarget = false;
    return chip;
}

// An undo stops at zero: taking 50 from a total of 30 leaves 0. A value of 0 changes nothing and
// serves as a plain redraw of balance and total.
void RouletteUIManager::TotalBetDisplay(std::int64_t value, bool fromUndo) {
    auto *rm = controller();
    if (!rm) return;
    auto &total = rm->bets.totalBetValue;
    total = fromUndo ? std::max<std::int64_t>(0, total - value) : total + value;
    ShowBalance();
    ShowTotalBet();
}

void RouletteUIManager::OnNumberButtonAction(std::int64_t amount, GameObject &chip) {
    ShowAmountBubble(chip, currencySymbol + MoneyText::Grouped(amount), 0.5f);
}

// Fades the bubble in over 0.5 seconds, holds it, then fades it out. With a hold of 0.5 the fade
// out starts at 1.0 second and ends at 1.5, when the bubble is switched off.
void RouletteUIManager::ShowAmountBubble(GameObject &chip, const std::string &text, float hold) {
    auto *rc = chip.getComponent<RouletteChip>();
    if (rc && rc->currentAmountText) rc->currentAmountText->text = text;
    GameObject *bubble = chip.find("BetAmountDisplay");
    if (!bubble) return;
    bubble->setActive(true);
    auto *image = bubble->getComponent<engine::ui::Image>();
    if (!image) return;
    engine::Ref<GameObject> ref(bubble);
    // Ends the fades of an earlier bet on the same chip; its delayed fade out would otherwise hide
    // the bubble while the new amount is being shown.
    engine::tweens().kill(image);
    tw::fade(*image, 1.f, 0.5f);
    tw::fade(*image, 0.f, 0.5f)->setDelay(0.5f + hold).onComplete([ref] {
        if (ref) ref->setActive(false);
    });
}

void RouletteUIManager::HideBetPlacer() {
    setActive(betPlacer, false);
    setActive(betPlacerForZero, false);
}

void RouletteUIManager::SetProgressBar(float share) {
    if (betProgressBar) tw::scaleX(betProgressBar->transform(), share, 0.7f);
}

// The running count is stopped first, or its next tick would overwrite this text.
void RouletteUIManager::SetProgressText(const std::string &text) {
    if (hasProgress_) stopRoutine(progress_);
    hasProgress_ = false;
    setText(progressText, text);
}

// A change of zero leaves a running count alone. Any other change replaces it, so two counts do
// not write to the same text in turn.
void RouletteUIManager::CountProgress(std::int32_t from, std::int32_t n, bool up) {
    if (n == 0) return;
    if (hasProgress_) stopRoutine(progress_);
    progress_ = startRoutine(ProgressCount(from, n, up));
    hasProgress_ = true;
}

// Splits the change into at most ten equal steps and adds the remainder to what is shown. From 20
// up by 25 the step is 2 and the rest 5: running goes 22, 24 and so on to 40, and the text reads
// 27, 29 and so on to 45. A change of 7 takes seven steps of 1.
engine::Routine RouletteUIManager::ProgressCount(std::int32_t from, std::int32_t n, bool up) {
    std::int32_t step = n >= 10 ? n / 10 : 1;
    std::int32_t rest = n > 10 ? n % 10 : 0;
    std::int32_t ticks = n >= 10 ? 10 : n;
    std::int32_t running = from;
    co_await engine::waitSeconds(0.008f);
    for (std::int32_t i = 0; i < ticks; ++i) {
        co_await engine::waitSeconds(0.04f);
        running += up ? step : -step;
        std::int32_t shown = up ? running + rest : running - rest;
        // The shown value is held between 0% and 100%, so a count that would end at 104 reads
        // 100%.
        std::string text = running <= 0 ? "0%" : shown > 100 ? "100%" : std::to_string(std::max(0, shown)) + "%";
        setText(progressText, text);
    }
    hasProgress_ = false;
}

void RouletteUIManager::SetClearAndUndoEnabled(bool on) {
    float alpha = on ? 1.f : 0.5f;
    // One colour is taken from the landscape Clear label and written to all four labels, so they
    // end up alike and differ between on and off in alpha alone.
    engine::Color c = landClearText ? landClearText->color : engine::Color::white();
    c.a = alpha;
    for (auto *t : {&landClearText, &portClearText, &landUndoText, &portUndoText})
        if (*t) (*t)->color = c;
    auto *rm = controller();
    OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr;
    if (!o) return;
    for (auto *r : {&o->landClearObject, &o->portClearObject, &o->landUndoObject, &o->portUndoObject})
        setInteractable(*r, on);
}

// A number can have one spot on the table and another on the racetrack under the same name. The
// table spot wins; a racetrack spot, known by a listener that has allSelectedNumbers, is returned
// only when no table spot matches.
RouletteSelectedNumbers *RouletteUIManager::FindSpot(const std::string &name) {
    GameObject *root = gameObject()->root();
    RouletteSelectedNumbers *fallback = nullptr;
    for (auto *spot : root->getComponentsInChildren<RouletteSelectedNumbers>(true)) {
        if (spot->gameObject()->name() != name) continue;
        bool racetrack = spot->buttonListener && spot->buttonListener->allSelectedNumbers;
        if (!racetrack) return spot;
        if (!fallback) fallback = spot;
    }
    return fallback;
}

// Spots that have taken a chip are searched first, so the object returned is the one carrying the
// chip when two objects share the name.
GameObject *RouletteUIManager::FindSpotObject(const std::string &name) {
    for (auto &r : betOnNumObjects)
        if (r && r->name() == name) return r.get();
    auto *spot = FindSpot(name);
    return spot ? spot->gameObject() : nullptr;
}

// ---- Spin flow ---------------------------------------------------------------------------------

void RouletteUIManager::OnSpinButtonAction() { SpinAction(nullptr); }

// Starts a round, or just closes the menu when that is open. A null betDict sends the current
// bets. The choice between asking the server and drawing a number locally rests on rm->bets, so a
// betDict passed in while those are empty is not sent.
void RouletteUIManager::SpinAction(const RouletteBetState::BetMap *betDict) {
    auto *rm = controller();
    if (!rm || rm->IsGameLeft()) return;
    if (menuPanel && menuPanel->activeSelf()) {
        RouletteManager::PlaySound("allButtonsSound");
        DisableMenu();
        return;
    }
    // One round at a time: a reply still owed, or a ball still rolling, keeps the spin off.
    if (rm->IsAwaitingSpinReply || _isSpinning) return;
    // The last reply and number are dropped before anything new starts, so a result step cannot
    // read the win of the round before. -1 stands for no number, and SetSpinNumberSideView rejects
    // it.
    _winResponse.reset();
    if (wheel2DManager) wheel2DManager->SelectedNumber = -1;
    rm->bets.UpdatePreviousBetDictionary();
    DisableSideWheelView(0);
    _isSpinCompletedWithoutBets = false;
    _isInWheelScreen = true;
    // Set before the wheel screen opens, because that calls OnDeviceOrietation, which tests
    // _isSpinning first and turns the control buttons off.
    _isSpinning = true;
    sendSlider(static_cast<int>(SliderStates::GameStart));
    SendRouletteState(AmericanRouletteGameStates::SpinStart);
    HideBetPlacer();
    InteractWithSpinButton(false);
    if (rm->bets.empty()) ShowForceRandomResult();
    else rm->SendNewRouletteSpinRequestToCore(betDict ? *betDict : rm->bets.betServerData);
    _isBetPlacedAfterSpin = false;
    rm->IsPlacedRebet = false;
    // DisableBetChips from the round before may still be waiting its 4 seconds. It tests this flag
    // when it wakes, so clearing it keeps that old timer from pulling the player back to the table
    // during the new spin.
    rm->CanSetRouletteTableView = false;
    DisableWinAmountPanel();
    startRoutine(StartSpinafterDelay());
    RouletteManager::PlaySound("spinButtonClick");
    if (OrientationChangeHelper *o = rm->orientationHelper.get()) {
        setActive(o->landSpinObject, false);
        setActive(o->portSpinObject, false);
    }
    if (menuButton) menuButton->interactable = false;
    setText(winText, "0.00");
}

// Plays a round without stakes and without the server. The present balance is copied into the
// made-up reply, and the wheel gets its number before the flag that lets the ball stop.
void RouletteUIManager::ShowForceRandomResult() {
    WinArgs draw;
    draw.data.spinResult = Wheel2D::GenerateRandomWinNumber();
    draw.data.tableBalance = static_cast<double>(totalTableBalance);
    _winResponse = draw;
    if (wheel2DManager) {
        wheel2DManager->SetWinningNumber(draw.data.spinResult);
        wheel2DManager->bBallRotationStop = true;
    }
}

// Opens the wheel panel only when it is not already active, so a spin started on the wheel does
// not slide the panels again. The neighbours button, which leads back from here, is shown but
// disabled until the win sequence ends. The ball starts one frame later.
engine::Routine RouletteUIManager::StartSpinafterDelay() {
    if (!wheelPanel || !wheelPanel->activeSelf()) OnClickWheelButton();
    if (neighboursButton) {
        neighboursButton->gameObject()->setActive(true);
        neighboursButton->interactable = false;
    }
    co_await engine::nextFrame();
    if (wheel2DManager) wheel2DManager->SpinTheBall();
}

// Picks a position in ResultSprites. The first line gives a value for single numbers, and the two
// lists then override it: 26 gives 5, but 2 if it is in BlackBGNumbers. Black is tested before
// red, so a number in both lists counts as black.
std::int32_t RouletteUIManager::GetEuropeanRouletteProWheelSprite(std::int32_t n) const {
    std::int32_t i = n == 0 ? 0 : n == 3 ? 3 : n == 15 ? 4 : n == 26 ? 5 : n == 29 ? 2 : n == 32 ? 6 : 6;
    auto has = [](const std::vector<std::int32_t> &l, std::int32_t v) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (has(wheelResultInfo.BlackBGNumbers, n)) i = 2;
    else if (has(wheelResultInfo.RedBGNumbers, n)) i = 1;
    return i;
}

// Works like the European choice with other positions: 0 gives 0 and 555, the id used for "00",
// gives 1. A number named in neither the switch nor the lists ends as 11, the same as a red one.
std::int32_t RouletteUIManager::GetAmericanRouletteWheelSprite(std::int32_t n) const {
    std::int32_t i = 11;
    switch (n) {
    case 0: i = 0; break;
    case 555: i = 1; break;
    case 1: i = 2; break;
    case 2: i = 3; break;
    case 9: i = 4; break;
    case 10: i = 5; break;
    case 13: i = 6; break;
    case 14: i = 7; break;
    case 27: i = 8; break;
    case 28: i = 9; break;
    default: break;
    }
    auto has = [](const std::vector<std::int32_t> &l, std::int32_t v) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (has(wheelResultInfo.BlackBGNumbers, n)) i = 10;
    else if (has(wheelResultInfo.RedBGNumbers, n)) i = 11;
    return i;
}

// The choice for tables that are neither European nor American, with its own order of sprites: 32
// gives 1 and 3 gives 2, unless a colour list turns the result into 5 or 6.
std::int32_t RouletteUIManager::GetWheelSprite(std::int32_t n) const {
    std::int32_t i = n == 0 ? 0 : n == 3 ? 2 : n == 15 ? 3 : n == 26 ? 4 : n == 32 ? 1 : 6;
    auto has = [](const std::vector<std::int32_t> &l, std::int32_t v) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (has(wheelResultInfo.BlackBGNumbers, n)) i = 5;
    else if (has(wheelResultInfo.RedBGNumbers, n)) i = 6;
    return i;
}

// Shows the two numbers beside the drawn one in wheel order. A number that the order does not hold
// leaves the old texts in place.
void RouletteUIManager::UpdateSpinResultTextInWheelScreen(std::int32_t number) {
    NeighboursSelectedNumbers *order = allNumbersIndexWise.get();
    if (!order || order->allNumbers.empty()) return;
    std::int32_t i = order->IndexOf(number);
    if (i < 0) return;
    // totalIndex is used as the last position and clamped to the list. With 37 numbers and a
    // totalIndex of 36, position 0 has position 36 on its left, and position 36 has position 0 on
    // its right.
    std::int32_t last = std::clamp<std::int32_t>(order->totalIndex, 0, static_cast<std::int32_t>(order->allNumbers.size()) - 1);
    std::int32_t left = i == 0 ? order->At(last) : order->At(i - 1);
    std::int32_t right = i >= last ? order->At(0) : order->At(i + 1);
    auto text = [this](std::int32_t n) { return IsAmericanRoulette ? NumberText(n) : std::to_string(n); };
    setText(leftNumberText, text(left));
    setText(rightNumberText, text(right));
}

void RouletteUIManager::EnableSideView(float duration) {
    if (sideViewImage) tw::fade(*sideViewImage, 1.f, duration);
    for (auto *t : {&middleNumberText, &leftNumberText, &rightNumberText})
        if (*t) tw::fade(**t, 1.f, duration);
}

// A duration of zero hides everything at once, which SpinAction needs before a new round; a
// positive one fades. The win panel is shrunk to nothing in both cases, so that the win sequence
// can grow it again.
void RouletteUIManager::DisableSideWheelView(float duration) {
    if (sideViewImage) {
        if (duration <= 0) sideViewImage->setAlpha(0);
        else tw::fade(*sideViewImage, 0.f, duration);
    }
    for (auto *t : {&middleNumberText, &leftNumberText, &rightNumberText})
        if (*t) {
            if (duration <= 0) (*t)->setAlpha(0);
            else tw::fade(**t, 0.f, duration);
        }
    if (winPanel) winPanel->transform().setLocalScale({0, 0, 0});
}

// Ends the rolling part of a round: shows the number with its wheel neighbours, places the marker,
// frees the spin button and asks for the balance. The bets are settled afterwards in
// OnSpinCompletion.
void RouletteUIManager::SetSpinNumberSideView(std::int32_t number) {
    if (number == -1) {
        Debug::LogError("Error: Number is not valid");
        return;
    }
    std::int32_t index = IsEuropeanRoulette   ? GetEuropeanRouletteProWheelSprite(number)
                         : IsAmericanRoulette ? GetAmericanRouletteWheelSprite(number)
                                              : GetWheelSprite(number);
    if (sideViewImage && index >= 0 && static_cast<std::size_t>(index) < wheelResultInfo.ResultSprites.size())
        sideViewImage->sprite = wheelResultInfo.ResultSprites[static_cast<std::size_t>(index)];
    UpdateSpinResultTextInWheelScreen(number);
    if (sideViewImage) {
        sideViewImage->gameObject()->setActive(true);
        applyPreset(sideViewImage->gameObject(), IsLandscape);
    }
    EnableSideView(1.f);
    _isSpinning = false;
    // The routine waits a frame before its own work, so the marker, the spin button and the
    // balance request below are handled first.
    startRoutine(OnSpinCompletion(number));
    if (number >= 1 && number <= 36) {
        // Number cells are found by name below numberGridTable, and the marker becomes a child of
        // the cell so that it moves with it. The zeros have a marker of their own, which is placed
        // by coordinates.
        GameObject *cell = numberGridTable ? numberGridTable->find(std::to_string(number)) : nullptr;
        if (betPlacer && cell) {
            betPlacer->setParent(cell, false);
            betPlacer->setActive(true);
        }
    } else if (betPlacerForZero) {
        // A European table has one zero, in the middle. Otherwise 0 goes to -125 and any other
        // number that gets here, such as 555, to 125.
        float y = IsEuropeanRoulette ? 0.f : number == 0 ? -125.f : 125.f;
        betPlacerForZero->transform().setLocalPosition({-15, y, 0});
        betPlacerForZero->setActive(true);
    }
    InteractWithSpinButton(true);
    if (auto *gm = RouletteManager::Host()) gm->UpdateAppBalance();
}

engine::Routine RouletteUIManager::OnSpinCompletion(std::int32_t number) {
    co_await engine::nextFrame();
    auto *rm = controller();
    if (!rm) co_return;
    winningNumber = number;
    // Both lists are searched because chips move from the manager's stack to chipObjectsList after
    // a round. An entry can outlive its object, so each Ref is tested instead of the list size.
    bool anyChips = std::any_of(rm->chipObjectsStack.begin(), rm->chipObjectsStack.end(), [](const auto &r) { return bool(r); }) ||
                    std::any_of(chipObjectsList.begin(), chipObjectsList.end(), [](const auto &r) { return bool(r); });
    if (anyChips) {
        // IsSpinCompleted is set only for a round with chips on the table; a round without them
        // sets _isSpinCompletedWithoutBets instead. OnDeviceOrietation reads both, and
        // _winLooseAnimFlag is picked up when the player returns to the table.
        IsSpinCompleted = true;
        _winLooseAnimFlag = true;
        _isSpinCompletedWithoutBets = false;
    } else {
        _isSpinCompletedWithoutBets = true;
        IsSpinCompleted = false;
    }
    if (numberBG) {
        auto has = std::find(_redNumbers.begin(), _redNumbers.end(), number) != _redNumbers.end();
        numberBG->sprite = IsZeroNumber(number) ? zeroNumberBG : has ? redNumberBG : blackNumberBG;
    }
    std::string text = NumberText(number);
    setText(numberText, text);
    if (rm->orientationHelper) rm->orientationHelper->OnSetUI(RouletteButtonOption::DisableAllControlButtons, false, false);
    // The order matters: UpdateWinView stores the balance from the reply, and the animation step
    // then clears the open stakes and redraws from that stored balance.
    UpdateWinView();
    ShowWinAnimationOnSpinCompletion();
    rm->UpdateProgressBar(true, false);
    setText(middleNumberText, text);
    setText(resultedText, text);
    if (resultDisplayObject && resultHudParent) {
        GameObject *entry = engine::instantiate(resultDisplayObject.get(), resultHudParent.get(), false);
        if (entry) {
            _resultNumberObjects.insert(_resultNumberObjects.begin(), engine::Ref<GameObject>(entry));
            entry->setActive(true);
            entry->setAsFirstSibling();
            entry->transform().setAnchoredPosition(_resultNumberPosition);
            auto *image = entry->getComponent<engine::ui::Image>();
            if (image && numberBG) image->sprite = numberBG->sprite;
            // Every child moves on by _offSetValue from where it stands, the new entry included.
            // The new entry starts at the template's place, so the older ones make room for it.
            for (auto &child : resultHudParent->children())
                tw::anchorPosX(child->transform(), child->transform().anchoredPosition().x + _offSetValue, 1.f);
            if (auto *t = entry->getComponentInChildren<engine::ui::Text>()) {
                engine::Ref<engine::ui::Text> tr(t);
                tw::fade(*t, 0.1f, 0.5f)->onComplete([tr] {
                    if (tr) tw::fade(*tr, 1.f, 0.5f);
                });
            }
            // Entries whose objects are gone are dropped first, so that the limit counts live
            // ones. The newest is at the front, and the loop removes from the back until five
            // remain.
            std::erase_if(_resultNumberObjects, [](const auto &r) { return !r; });
            while (_resultNumberObjects.size() >= 6) {
                if (auto *old = _resultNumberObjects.back().get()) engine::destroy(old);
                _resultNumberObjects.pop_back();
            }
        }
    }
    if (auto *gm = RouletteManager::Host()) gm->SendIdleGameStatus();
}

// Without bets or a reply nothing is touched, so a free round leaves the balance and win texts
// alone.
void RouletteUIManager::UpdateWinView() {
    auto *rm = controller();
    if (!rm || rm->bets.empty() || !_winResponse) return;
    std::int64_t win = _winResponse->data.totalWin;
    if (win > 0) {
        setActive(winPanel, true);
        setText(winAmountText, "<color=#F8Fd41FF><size=70>" + loc("YOU_WON") + "</size></color>\n<color=white><size=50>" +
                                   currencySymbol + MoneyText::Grouped(win) + " </size></color>");
    } else {
        setActive(winPanel, false);
    }
    // The reply carries the balance as a double, and rounding avoids losing a unit: 999.9999
    // becomes 1000, where a plain cast would give 999.
    totalTableBalance = static_cast<std::int64_t>(std::llround(_winResponse->data.tableBalance));
    // Written directly instead of through ShowBalance, because the stakes still stand in
    // totalBetValue here and would be subtracted from the settled balance.
    setText(balanceText, currencySymbol + MoneyText::Grouped(totalTableBalance));
    setText(winText, currencySymbol + MoneyText::Grouped(win));
}

// Grows and fades in the number, and the win panel too after a win, over 1.5 seconds. The callback
// runs when the sequence ends, while the stakes below are cleared at once, during the animation.
void RouletteUIManager::ShowWinAnimationOnSpinCompletion() {
    auto *rm = controller();
    auto seq = tw::sequence();
    if (numberBG) {
        seq->append(tw::scale(numberBG->transform(), engine::Vector3{1, 1, 1}, 1.5f));
        seq->join(tw::fade(*numberBG, 1.f, 1.5f));
    }
    bool won = _winResponse && _winResponse->data.totalWin > 0 && rm && !rm->bets.empty();
    if (won && winPanel) {
        winPanel->setActive(true);
        seq->join(tw::scale(winPanel->transform(), 1.f, 1.5f));
        if (winPanelImage) seq->join(tw::fade(*winPanelImage, 1.f, 1.5f));
        if (winAmountText) seq->join(tw::fade(*winAmountText, 1.f, 1.5f));
    }
    engine::Ref<RouletteUIManager> self(this);
    seq->appendInterval(0.f);
    seq->onComplete([self] {
        if (!self || (controller() && controller()->IsGameLeft())) return;
        // Only one DisableBetChips may wait at a time; an older one would bring the player back to
        // the table too early.
        if (self->hasDisableBetChips_) self->stopRoutine(self->disableBetChips_);
        self->disableBetChips_ = self->startRoutine(self->DisableBetChips());
        self->hasDisableBetChips_ = true;
        if (self->neighboursButton) self->neighboursButton->interactable = true;
        if (auto *m = controller()) m->CanSetRouletteTableView = true;
    });
    if (menuButton) menuButton->interactable = true;
    if (rm) {
        // The total is saved for a rebet before it is cleared. After stakes of 300,
        // totalBetValueForRebet is 300 and totalBetValue is 0, and the call with 0 below redraws
        // both texts from that.
        rm->bets.totalBetValueForRebet = rm->bets.totalBetValue;
        rm->bets.totalBetValue = 0;
    }
    TotalBetDisplay(0, false);
}

// Lays out the controls, then moves the round's chips from the manager's stack to chipObjectsList.
// The layout call therefore still sees them as placed, and later calls see them as kept. After 4
// seconds it returns to the table.
engine::Routine RouletteUIManager::DisableBetChips() {
    OnDeviceOrietation(IsLandscape);
    if (auto *rm = controller()) {
        for (auto &c : rm->chipObjectsStack)
            if (c) chipObjectsList.push_back(c);
        rm->chipObjectsStack.clear();
    }
    for (auto &c : chipObjectsOfNeighbors)
        if (c) c->setActive(false);
    co_await engine::waitSeconds(4.f);
    hasDisableBetChips_ = false;
    // Going back by hand or starting a new spin clears CanSetRouletteTableView, so the timed
    // return is dropped in both cases.
    if (auto *rm = controller(); rm && rm->CanSetRouletteTableView) OnClickBackButton();
}

// Runs one second after the return to the table, and only when a finished round led to that
// return.
void RouletteUIManager::SendGameOverState() {
    sendSlider(static_cast<int>(SliderStates::GameOver));
    SendRouletteState(AmericanRouletteGameStates::SpinEnded);
}

void RouletteUIManager::DisableWinAmountPanel() {
    setActive(winPanel, false);
    if (numberBG) numberBG->transform().setLocalScale({0, 0, 0});
}

void RouletteUIManager::InteractWithSpinButton(bool on) {
    auto *rm = controller();
    OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr;
    if (!o) return;
    setInteractable(o->landSpinObject, on);
    setInteractable(o->portSpinObject, on);
}

void RouletteUIManager::InteractWithButtons(bool canEnable) {
    auto *rm = controller();
    if (OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr) {
        setInteractable(o->portSpinObject, canEnable);
        setInteractable(o->portClearObject, canEnable);
        setInteractable(o->portUndoObject, canEnable);
    }
    if (menuButton) menuButton->interactable = canEnable;
    if (neighboursButton) neighboursButton->interactable = canEnable;
    // Cleared before the layout call, which would otherwise take the spinning branch and turn the
    // control buttons off again.
    _isSpinning = false;
    OnDeviceOrietation(IsLandscape);
}

// ---- Screens -----------------------------------------------------------------------------------

void RouletteUIManager::OnClickWheelButton() {
    RouletteManager::PlaySound("allButtonsSound");
    // The neighbours button becomes the way back from the wheel. It has no action until the
    // table's slide of 1 second ends, so an early tap cannot start a second slide against the
    // first.
    rebind(neighboursButton.get(), nullptr);
    // Must be set before OnDeviceOrietation runs, since the layout is chosen from it.
    _isInWheelScreen = true;
    if (IsSpinCompleted && sideViewImage) sideViewImage->gameObject()->setActive(true);
    OnDeviceOrietation(IsLandscape);
    setActive(betPanel, false);
    setActive(minMax, false);
    setActive(wheelPanel, true);
    if (wheelButton) wheelButton->gameObject()->setActive(false);
    setActive(neighboursPanel, false);
    setActive(rouletteTablePanel, false);
    if (wheelPanel) applyPreset(wheelPanel.get(), IsLandscape);
    engine::Ref<RouletteUIManager> self(this);
    if (wheelPanel) tw::localMoveX(wheelPanel->transform(), 0.f, 0.5f);
    if (rouletteTablePanel) {
        // The table leaves to the right while the wheel comes in from the left. Without a table
        // panel there is no slide to wait for, and the way back is bound at once.
        tw::localMoveX(rouletteTablePanel->transform(), _screenWidth, 1.f)->onComplete([self] {
            if (self) self->rebind(self->neighboursButton.get(), &RouletteUIManager::OnClickBackButton);
        });
    } else {
        rebind(neighboursButton.get(), &RouletteUIManager::OnClickBackButton);
    }
    setText(neighboursButtonText, loc("back_text"));
    SendRouletteState(AmericanRouletteGameStates::WheelNavigate);
}

// Mirrors the wheel screen: the wheel button becomes the way back and the table leaves to the
// left. The bet panel is not hidden, so bets can be placed here. IsNeighborsScreen is also what
// makes the bet spots follow the racetrack rules.
void RouletteUIManager::OnClickNeighboursButton() {
    RouletteManager::PlaySound("allButtonsSound");
    rebind(wheelButton.get(), nullptr);
    IsNeighborsScreen = true;
    setActive(minMax, false);
    setActive(neighboursPanel, true);
    if (neighboursButton) neighboursButton->gameObject()->setActive(false);
    setActive(rouletteTablePanel, false);
    if (neighboursPanel) applyPreset(neighboursPanel.get(), IsLandscape);
    if (neighborsImage) applyPreset(neighborsImage->gameObject(), IsLandscape);
    engine::Ref<RouletteUIManager> self(this);
    if (neighboursPanel) tw::localMoveX(neighboursPanel->transform(), 0.f, 0.5f);
    if (rouletteTablePanel) {
        tw::localMoveX(rouletteTablePanel->transform(), -_screenWidth, 1.f)->onComplete([self] {
            if (self) self->rebind(self->wheelButton.get(), &RouletteUIManager::OnClickBackButton);
        });
    } else {
        rebind(wheelButton.get(), &RouletteUIManager::OnClickBackButton);
    }
    setText(wheelButtonText, loc("back_text"));
    SendRouletteState(AmericanRouletteGameStates::NeighborsNavigate);
}

void RouletteUIManager::OnClickBackButton() {
    auto *rm = controller();
    if (!rm) return;
    RouletteManager::PlaySound("allButtonsSound");
    // Both buttons stay without an action until the table has arrived, as either could start
    // another slide in the meantime.
    rebind(wheelButton.get(), nullptr);
    rebind(neighboursButton.get(), nullptr);
    // The flag is true only after the win sequence has ended, so a visit to the wheel or racetrack
    // without a finished round reports no end. It has to be read before it is cleared below.
    if (rm->CanSetRouletteTableView) {
        engine::Ref<RouletteUIManager> self(this);
        invoke("SendGameOverState", 1.f, [self] {
            if (self) self->SendGameOverState();
        });
    }
    setActive(betPanel, true);
    IsNeighborsScreen = false;
    _isSpinCompletedWithoutBets = false;
    _isInWheelScreen = false;
    rm->CanSetRouletteTableView = false;
    rm->IsNeighborsIndividual = false;
    // The result number and the win panel go back to zero size and zero alpha, the state from
    // which ShowWinAnimationOnSpinCompletion grows them.
    if (numberBG) {
        numberBG->transform().setLocalScale({0, 0, 0});
        numberBG->setAlpha(0);
    }
    if (winPanel) winPanel->transform().setLocalScale({0, 0, 0});
    if (winAmountText) winAmountText->setAlpha(0);
    if (winPanelImage) winPanelImage->setAlpha(0);
    setActive(minMax, true);
    setActive(wheelPanel, false);
    setActive(neighboursPanel, false);
    setActive(rouletteTablePanel, true);
    if (wheelButton) wheelButton->gameObject()->setActive(true);
    if (neighboursButton) neighboursButton->gameObject()->setActive(true);
    if (wheelPanel) tw::localMoveX(wheelPanel->transform(), -_screenWidth, 0.5f);
    if (neighboursPanel) tw::localMoveX(neighboursPanel->transform(), _screenWidth, 0.5f);
    engine::Ref<RouletteUIManager> self(this);
    // Runs when the table has slid in: the buttons regain their usual actions, and the win and
    // lose animation starts if a round with chips has just ended.
    auto arrived = [self] {
        if (!self) return;
        self->rebind(self->wheelButton.get(), &RouletteUIManager::OnClickWheelButton);
        self->rebind(self->neighboursButton.get(), &RouletteUIManager::OnClickNeighboursButton);
        if (self->_winLooseAnimFlag) self->DividingWinAndLooseObjectsForAnimation();
    };
    if (rouletteTablePanel) tw::localMoveX(rouletteTablePanel->transform(), -12.f, 0.5f)->onComplete(arrived);
    else arrived();
    setText(wheelButtonText, loc("wheel_text"));
    setText(neighboursButtonText, loc("neighbors_text"));
    // Comes last because the layout depends on the screen flags cleared above.
    OnDeviceOrietation(IsLandscape);
}

// Chooses one control layout from the round's state. Here kept means chips left from a finished
// round and placed means chips on the manager's stack. The first matching branch wins, so the
// order of the tests is part of the rule, and spinning comes first in both orientations. For
// example, back on the table in landscape after a round with bets, kept and IsSpinCompleted lead
// to ChipViewAfterSpin, provided _isBetPlacedAfterSpin is false.
void RouletteUIManager::OnDeviceOrietation(bool bLandscape) {
    IsLandscape = bLandscape;
    auto *rm = controller();
    OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr;
    if (o && rm) {
        bool kept = std::any_of(chipObjectsList.begin(), chipObjectsList.end(), [](const auto &r) { return bool(r); });
        bool placed = std::any_of(rm->chipObjectsStack.begin(), rm->chipObjectsStack.end(), [](const auto &r) { return bool(r); });
        using B = RouletteButtonOption;
        if (bLandscape) {
            if (_isSpinning) o->OnSetUI(B::DisableAllControlButtons, false, false);
            else if (kept && _isInWheelScreen && IsSpinCompleted) o->OnSetUI(B::ViewForAfterSpin, false, false);
            else if (kept && _isInWheelScreen) o->OnSetUI(B::WheelScreenViewBeforeSpinComplete, false, false);
            else if (kept && _isBetPlacedAfterSpin) o->OnSetUI(B::ViewForAfterBetPlace, false, false);
            else if (kept) o->OnSetUI(B::ChipViewAfterSpin, IsSpinCompleted, false);
            else if (placed && IsSpinCompleted) o->OnSetUI(B::ViewForAfterSpin, false, false);
            else if (placed && _isInWheelScreen) o->OnSetUI(B::WheelScreenViewBeforeSpinComplete, false, false);
            else if (placed && _isSpinCompletedWithoutBets) {
                setActive(o->landControlPanel, true);
                setActive(o->landRebetPanel, false);
            } else if (placed) o->OnSetUI(B::ViewForNoBetsOnSpinNotComplated, false, false);
            else if (_isInWheelScreen) o->OnSetUI(B::WheelScreenForWithoutBets, false, false);
            else o->OnSetUI(B::DefaultRouletteTableView, false, false);
        } else {
            // The first portrait call also turns the table and applies the portrait presets; the
            // flag set there keeps later calls from repeating it.
            if (!_isLaunchOrientationSet) SetLaunchPortraitView();
            bool withBets = IsSpinCompleted && !_isSpinCompletedWithoutBets;
            if (_isSpinning) o->OnSetUI(B::DisableAllControlButtons, false, false);
            else if (withBets && placed && (IsSpinWheelWithBets || !_isInWheelScreen))
                o->OnSetUI(B::PortWheelScreenWithChips, false, false);
            else if (withBets && placed) o->OnSetUI(B::WheelScreenOnSpinCompletionWithoutBets, false, false);
            else if (withBets && kept && _isInWheelScreen) {
                o->OnSetUI(B::PortWheelScreenWithChips, false, false);
                setActive(o->landControlPanel, false);
            } else if (withBets && kept) {
                o->OnSetUI(B::PortRouletteTableView, false, false);
                setActive(o->landControlPanel, false);
            } else if (withBets) {
                o->OnSetUI(B::PortViewBetPlaceAfterSpin, false, false);
                setActive(o->landControlPanel, false);
            } else if (kept && _isBetPlacedAfterSpin) o->OnSetUI(B::PortViewBetPlaceAfterSpin, false, false);
            else if (kept && _isInWheelScreen) o->OnSetUI(B::WheelScreenOnSpinCompletionWithoutBets, false, false);
            else if (kept) o->OnSetUI(B::PortViewBeforePlaceBet, false, false);
            else if (_isInWheelScreen) o->OnSetUI(B::WheelScreenOnSpinCompletionWithoutBets, false, false);
            else o->OnSetUI(B::PortDefaultRouletteTable, false, false);
        }
    }
    // The two images follow the orientation even when there is no manager or orientation helper,
    // so this stands outside the block above.
    if (landNumbersImage) landNumbersImage->sprite = bLandscape ? landNumbersSprite : portNumberSpritr;
    if (neighborsImage) neighborsImage->sprite = bLandscape ? landNeighborsSprite : portNeighborsSprite;
}

void RouletteUIManager::SetLaunchPortraitView() {
    if (rouletteTable) {
        tw::localRotate(rouletteTable->transform(), {0, 0, -90}, 0.3f);
        rouletteTable->transform().setAnchoredPosition({0, -40});
    }
    for (auto *r : {&rouletteTablePanel, &betPanel, &minMax, &wheelPanel}) applyPreset(r->get(), false);
    if (wheelButton) applyPreset(wheelButton->gameObject(), false);
    if (neighboursButton) applyPreset(neighboursButton->gameObject(), false);
    if (neighborsImage) applyPreset(neighborsImage->gameObject(), false);
    _isLaunchOrientationSet = true;
}

void RouletteUIManager::ControlButtonsUpdateAfterSpin() {
    auto *rm = controller();
    if (OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr) {
        // Everything is switched off first, so controls of the other orientation do not stay on
        // beside those enabled next.
        o->OnSetUI(RouletteButtonOption::DisableAllControlButtons, false, false);
        o->OnSetUI(IsLandscape ? RouletteButtonOption::EnableLandControlButtons
                               : RouletteButtonOption::EnablePortControlButtons,
                   false, false);
    }
    // Makes OnDeviceOrietation treat kept chips as having a new bet beside them. SpinAction clears
    // it again.
    if (!IsSpinCompleted) _isBetPlacedAfterSpin = true;
}

void RouletteUIManager::OnClickMenuButton() {
    RouletteManager::PlaySound("allButtonsSound");
    setActive(menuPanel, true);
    // The menu takes its preset on each opening, because OnDeviceOrietation does not apply one to
    // it.
    if (menuPanel) applyPreset(menuPanel.get(), IsLandscape);
}

void RouletteUIManager::DisableMenu() { setActive(menuPanel, false); }

namespace {
// Returns null when there is no manager or the index does not fit the list, so callers need a
// single test.
GameObject *rulesPanel(const std::vector<engine::Ref<GameObject>> &panels) {
    auto *rm = controller();
    std::int32_t index = rm ? rm->GetGamesRulesIndex() : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= panels.size()) return nullptr;
    return panels[static_cast<std::size_t>(index)].get();
}
} // namespace

// Uses the HTML rules if they are present and switched on, else the panel for this game's index,
// and logs an error if neither exists. The menu closes and HelpPage is sent in all three cases.
void RouletteUIManager::OnHelpButtonAction() {
    RouletteManager::PlaySound("allButtonsSound");
    HTMLGameRule *html = HTMLGameRule::Instance();
    if (html && html->doUseHtmlRules) {
        html->closeBtnCallback = [] { RouletteManager::PlaySound("allButtonsSound"); };
        html->ShowGameRule();
    } else if (GameObject *panel = rulesPanel(gameRules)) {
        panel->setActive(true);
    } else {
        auto *rm = controller();
        Debug::LogErrorOnProd("RouletteUIManager: no rules panel at index " +
                              std::to_string(rm ? rm->GetGamesRulesIndex() : -1));
    }
    DisableMenu();
    SendRouletteState(AmericanRouletteGameStates::HelpPage);
}

std::string RouletteUIManager::GetMaxBetLimitValue(std::int32_t id) const {
    auto *rm = controller();
    if (!rm) return {};
    auto limits = rm->GetMinAndMaxBetLimits(id);
    // Position 1 holds the maximum. A shorter list gives 0, and the cast drops any fraction.
    std::int64_t max = static_cast<std::int64_t>(limits.size() > 1 ? limits[1] : 0.f);
    return MoneyText::Shortest(max) + " " + rm->loadData.args.gameCurrencyDetails.code.value_or("");
}

// Fills placeholders such as {maxBet_0} and {maxBet_9} with each type's maximum and currency code.
// The values are added before GenerateGameRule is called, so that they are in place when the text
// is made.
void RouletteUIManager::SetBetValueToGameRule() {
    HTMLGameRule *html = HTMLGameRule::Instance();
    if (!html) return;
    for (std::int32_t id : {0, 1, 2, 3, 4, 5, 9})
        html->AddTextToReplace("{maxBet_" + std::to_string(id) + "}", GetMaxBetLimitValue(id));
    html->GenerateGameRule();
}

void RouletteUIManager::OnRulesBackButtonAction() {
    RouletteManager::PlaySound("allButtonsSound");
    if (GameObject *panel = rulesPanel(gameRules)) panel->setActive(false);
}

// The strings are the keys for the fields and methods, so renaming one breaks whatever refers to
// it by name. The wheel and neighbours actions are not registered as methods, because rebind
// attaches them in code and swaps them with the screen.
ENGINE_REGISTER_COMPONENT(RouletteUIManager, "RouletteUIManager") {
    using U = RouletteUIManager;
    t.field("balanceText", &U::balanceText);
    t.field("winText", &U::winText);
    t.field("totalBet", &U::totalBet);
    t.field("overAllMinBetText", &U::overAllMinBetText);
    t.field("overAllMaxBetText", &U::overAllMaxBetText);
    t.field("localTimeText", &U::localTimeText);
    t.field("progressText", &U::progressText);
    t.field("betLimitDescriptionText", &U::betLimitDescriptionText);
    t.field("landClearText", &U::landClearText);
    t.field("portClearText", &U::portClearText);
    t.field("landUndoText", &U::landUndoText);
    t.field("portUndoText", &U::portUndoText);
    t.field("numberText", &U::numberText);
    t.field("middleNumberText", &U::middleNumberText);
    t.field("resultedText", &U::resultedText);
    t.field("leftNumberText", &U::leftNumberText);
    t.field("rightNumberText", &U::rightNumberText);
    t.field("winAmountText", &U::winAmountText);
    t.field("wheelButtonText", &U::wheelButtonText);
    t.field("neighboursButtonText", &U::neighboursButtonText);
    t.field("featureePopUpObject", &U::featureePopUpObject);
    t.field("profeaturesDescriptionText", &U::profeaturesDescriptionText);
    t.field("descriptionTextWithoutTurboMode", &U::descriptionTextWithoutTurboMode);
    t.field("featureToggle", &U::featureToggle);
    t.field("errorMessageObject", &U::errorMessageObject);
    t.field("AdjacentBetObject", &U::AdjacentBetObject);
    t.field("TableBG", &U::TableBG);
    t.field("neighborsBGSprite", &U::neighborsBGSprite);
    t.field("rouletteTableBG", &U::rouletteTableBG);
    t.field("betImage", &U::betImage);
    t.field("wheelPanel", &U::wheelPanel);
    t.field("neighboursPanel", &U::neighboursPanel);
    t.field("rouletteTablePanel", &U::rouletteTablePanel);
    t.field("betPanel", &U::betPanel);
    t.field("minMax", &U::minMax);
    t.field("menuPanel", &U::menuPanel);
    t.field("wheelButton", &U::wheelButton);
    t.field("neighboursButton", &U::neighboursButton);
    t.field("menuButton", &U::menuButton);
    t.field("resultDisplayObject", &U::resultDisplayObject);
    t.field("resultHudParent", &U::resultHudParent);
    t.field("wheel2DManager", &U::wheel2DManager);
    t.field("betSelectionChip", &U::betSelectionChip);
    t.field("tableChip", &U::tableChip);
    t.field("content", &U::content);
    t.field("currencyImages", &U::currencyImages);
    t.field("betPlacer", &U::betPlacer);
    t.field("betPlacerForZero", &U::betPlacerForZero);
    t.field("betLimitPanel", &U::betLimitPanel);
    t.field("fundsOutTitleBG", &U::fundsOutTitleBG);
    t.field("noButton", &U::noButton);
    t.field("okButton", &U::okButton);
    t.field("depositeButton", &U::depositeButton);
    t.field("betProgressBar", &U::betProgressBar);
    t.field("numberGridTable", &U::numberGridTable);
    t.field("numberBG", &U::numberBG);
    t.field("zeroNumberBG", &U::zeroNumberBG);
    t.field("redNumberBG", &U::redNumberBG);
    t.field("blackNumberBG", &U::blackNumberBG);
    t.field("winPanel", &U::winPanel);
    t.field("winPanelImage", &U::winPanelImage);
    t.field("sideViewImage", &U::sideViewImage);
    t.field("wheelResultInfo", &U::wheelResultInfo);
    t.field("allNumbersIndexWise", &U::allNumbersIndexWise);
    t.field("mainCanvas", &U::mainCanvas);
    t.field("landNumbersImage", &U::landNumbersImage);
    t.field("neighborsImage", &U::neighborsImage);
    t.field("landNumbersSprite", &U::landNumbersSprite);
    t.field("portNumberSpritr", &U::portNumberSpritr);
    t.field("landNeighborsSprite", &U::landNeighborsSprite);
    t.field("portNeighborsSprite", &U::portNeighborsSprite);
    t.field("rouletteTable", &U::rouletteTable);
    t.field("allBetIds", &U::allBetIds);
    t.field("IsSpecialNonZeroBetIdsExist", &U::IsSpecialNonZeroBetIdsExist);
    t.field("specialNonZeroBetIds", &U::specialNonZeroBetIds);
    t.field("looseAnimTargetPosition", &U::looseAnimTargetPosition);
    t.field("winAnimObject", &U::winAnimObject);
    t.field("winAnimTargetPosition", &U::winAnimTargetPosition);
    t.field("gameRules", &U::gameRules);
    t.field("zeroChipParent", &U::zeroChipParent);
    t.field("zeroZeroChipParent", &U::zeroZeroChipParent);
    t.field("numbersGridPanel", &U::numbersGridPanel);
    t.field("IsEuropeanRoulette", &U::IsEuropeanRoulette);
    t.field("IsAmericanRoulette", &U::IsAmericanRoulette);
    t.field("IsLandscape", &U::IsLandscape);
    t.method("OnSpinButtonAction", &U::OnSpinButtonAction);
    t.method("OnClickMenuButton", &U::OnClickMenuButton);
    t.method("DisableMenu", &U::DisableMenu);
    t.method("OnHelpButtonAction", &U::OnHelpButtonAction);
    t.method("OnRulesBackButtonAction", &U::OnRulesBackButtonAction);
    t.method("OnFeatureOkButton", &U::OnFeatureOkButton);
}
