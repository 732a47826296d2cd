/*
 * Builds a panel of free-spin offer cards and records which offer the player takes. The panel's
 * start copies the offers, creates a card for each and gives it the offer's index and a callback
 * that closes the panel. That index is the link between the two: when a card is used it looks the
 * offer up again in the current list, writes the choice to the slot globals, and only then runs
 * the callback. The skip and close buttons run the same callback without choosing anything.
 */
#include "slots/BonusFreeSpin.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Debug.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"

namespace Casino::Slots {

namespace {
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
} // namespace

// ---- A card ---------------------------------------------------------------------------------------

float BonusFreeSpinHander::Gauge(std::int32_t available, std::int32_t total) {
    // A zero or negative total gives an empty gauge instead of a division by zero. The casts keep
    // the fraction: 3 of 10 gives 0.3, where integer division would give 0.
    if (total <= 0) return 0.f;
    return static_cast<float>(available) / static_cast<float>(total);
}

std::string BonusFreeSpinHander::ExpiryText(std::int64_t milliseconds) {
    // The years 1 to 9999, with a day's room for the zone.
    constexpr std::int64_t kFirst = -62135596800LL + 86400, kLast = 253402300799LL - 86400;
    // Rounds down, also before 1970: -1500 ms gives -1 - 1 = -2 seconds, while plain division
    // would give -1. Exact multiples such as -2000 have no remainder and need no correction.
    std::int64_t seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    // An empty result leaves the card showing only its expiry label.
    if (seconds < kFirst || seconds > kLast) return {};
    int offset = engine::WallClock::get().now().utcOffsetMinutes;
    engine::LocalDateTime t = engine::WallClock::localAt({seconds, offset});
    static const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Whole local days since 1970, rounded down like the seconds. With offset 0, -3600 seconds is
    // day -1, not day 0. The same offset is used here as for the date, so weekday and date agree.
    std::int64_t localDays = (seconds + std::int64_t(offset) * 60) / 86400 -
                             ((seconds + std::int64_t(offset) * 60) % 86400 < 0 ? 1 : 0);
    // The 4 is the index of "Thu". The second modulo keeps the index in 0 to 6 for negative days:
    // day -5 gives -1, then 6, "Sat".
    int weekday = static_cast<int>(((localDays + 4) % 7 + 7) % 7);   // 1970-01-01 was a Thursday
    if (t.month < 1 || t.month > 12) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %s %02d %04d %02d:%02d:%02d", days[weekday], months[t.month - 1], t.day,
                  t.year, t.hour, t.minute, t.second);
    return buffer;
}

// Without game information or a currency symbol the amount is returned on its own.
std::string BonusFreeSpinHander::AmountText(Money amount) {
    auto *info = Information::Instance();
    std::string symbol = info ? info->GameInfo().args.gameCurrencyDetails.symbol.value_or("") : std::string();
    return symbol + Casino::Utilities::MathExtensions::ToFloat(amount);
}

// Fills the card's texts and gauge and arms its button. bonusId must be the offer's index in the
// response list, because OnUseNow uses it as one.
void BonusFreeSpinHander::SetBonusInfo(std::int32_t bonusId, const bonusSpins &bfs, std::function<void()> useNowAction) {
    _iBonusId = bonusId;
    setText(featureText, bfs.extendedAttributes.isWinSpin ? "Win Spins" : "Free Spins");
    setText(totalFreeSpinText, std::to_string(bfs.totalSpins));
    setText(remainingFreeSpinText, std::to_string(bfs.availableSpins));
    setText(bonusSpinNameText, _bfsID + " " + bfs.bonusSpinName);
    setText(dateTimeText, _bfsExpiresOn + " " + ExpiryText(bfs.expiryDate));
    if (auto *gauge = remainingFreeSpinValue.get()) gauge->fillAmount = Gauge(bfs.availableSpins, bfs.totalSpins);
    useNowAction_ = std::move(useNowAction);
    if (auto *button = UseNow.get()) {
        // Old listeners go first, so filling the same card again does not make one press act
        // twice.
        button->onClick.removeAllListeners();
        engine::Ref<BonusFreeSpinHander> self(this);
        button->onClick.addListener([self] {
            if (auto *card = self.get()) card->OnUseNow();
        });
    }
}

// Takes this card's offer. All lookups and the index check come before the first change, so a
// refused press leaves the globals untouched and the panel open.
void BonusFreeSpinHander::OnUseNow() {
    if (!useNowAction_) return;
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    auto *ui = SlotGameUI::Instance();
    if (!info || !g || !ui) return;
    const auto &offers = info->BonusFreeSpinResponse().bonusSpins;
    // A card whose offer is no longer in the list does nothing.
    if (_iBonusId < 0 || static_cast<std::size_t>(_iBonusId) >= offers.size()) {
        Debug::LogWarningOnProd("Slots: offer card " + std::to_string(_iBonusId) + " has no offer; nothing taken");
        return;
    }
    ui->OnButtonClick();
    // The index and both flags are set before SetBonusFreeSpins and the callback, so either can
    // already rely on the new choice.
    g->BonusFreeSpinId = _iBonusId;
    g->IsDoingBonusFreeSpin = true;
    g->IsDoingBonusWinSpin = offers[static_cast<std::size_t>(_iBonusId)].extendedAttributes.isWinSpin;
    ui->SetBonusFreeSpins(true, true);
    // The callback destroys the panel, so it runs from a local copy that does not depend on this
    // card's member staying alive.
    auto action = useNowAction_;
    action();
}

// ---- The panel ------------------------------------------------------------------------------------

std::string BonusFreeSpinManager::StringUpdator(std::string text, int bonusesAvailable) {
    // Replaces each placeholder and resumes the search behind the inserted digits. For "You have
    // {bonusesAvailable}" and 3, the match at 9 becomes "3" and the search continues at 10. Text
    // without the placeholder comes back unchanged.
    static const std::string key = "{bonusesAvailable}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        std::string n = std::to_string(bonusesAvailable);
        text.replace(at, key.size(), n);
        at += n.size();
    }
    return text;
}

// Without game information the list stays empty: the title counts 0 offers and no cards appear,
// but the buttons still work.
void BonusFreeSpinManager::start() {
    bonusSpins.clear();
    if (auto *info = Information::Instance()) bonusSpins = info->BonusFreeSpinResponse().bonusSpins;
    setText(titleText, StringUpdator(_titleText, static_cast<int>(bonusSpins.size())));
    engine::Ref<BonusFreeSpinManager> self(this);
    auto close = [self] {
        if (auto *m = self.get()) m->OnDestroyAction();
    };
    // The loop index doubles as the card's bonusId, so the copied list must keep the response's
    // order. With no prefab set, no cards are created.
    for (std::size_t i = 0; i < bonusSpins.size() && bonusFSPrefab; ++i) {
        engine::GameObject *card = engine::instantiate(*bonusFSPrefab, parent.get());
        if (!card) continue;
        // Overwritten on each pass, so after the loop it refers to the last card created.
        _bonusFSHandler = card->getComponent<BonusFreeSpinHander>();
        if (auto *h = _bonusFSHandler.get()) h->SetBonusInfo(static_cast<std::int32_t>(i), bonusSpins[i], close);
        card->setName(bonusSpins[i].bonusSpinName);
    }
    for (auto *b : {SkipAndContinue.get(), Close.get()})
        if (b) {
            b->onClick.removeAllListeners();
            b->onClick.addListener(close);
        }
    if (auto *c = canvas.get()) c->setEnabled(true);
    startRoutine(SetSizeWithDelay());
}

engine::Routine BonusFreeSpinManager::SetSizeWithDelay() {
    // Waits a frame after the cards are created before reading the scroll area's width.
    co_await engine::nextFrame();
    auto *grid = parent ? parent->getComponent<engine::ui::GridLayoutGroup>() : nullptr;
    auto *area = scrollView.get();
    if (!grid || !area) co_return;
    // Makes a card as wide as the scroll area less a margin on both sides, using the vertical
    // spacing as that margin: width 800 and spacing 20 give 760. The cell height stays as set.
    grid->cellSize.x = area->transform().rect().width - 2 * grid->spacing.y;
}

// Use Now, skip and close all end here.
void BonusFreeSpinManager::OnDestroyAction() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
    engine::destroy(gameObject());
}

} // namespace Casino::Slots

using namespace Casino::Slots;
ENGINE_REGISTER_COMPONENT(BFSTickerHandler, "Casino.Slots.BFSTickerHandler") {
    t.field("CircleHole", &BFSTickerHandler::CircleHole);
    t.field("RemainingText", &BFSTickerHandler::RemainingText);
    t.field("NumberOfFreeSpin", &BFSTickerHandler::NumberOfFreeSpin);
    t.field("BFSTotalWinAmount", &BFSTickerHandler::BFSTotalWinAmount);
}
// The offer index and the callback are not registered, since SetBonusInfo supplies them at run
// time.
ENGINE_REGISTER_COMPONENT(BonusFreeSpinHander, "Casino.Slots.BonusFreeSpinHander") {
    t.field("featureText", &BonusFreeSpinHander::featureText);
    t.field("totalFreeSpinText", &BonusFreeSpinHander::totalFreeSpinText);
    t.field("remainingFreeSpinText", &BonusFreeSpinHander::remainingFreeSpinText);
    t.field("bonusSpinNameText", &BonusFreeSpinHander::bonusSpinNameText);
    t.field("dateTimeText", &BonusFreeSpinHander::dateTimeText);
    t.field("remainingFreeSpinValue", &BonusFreeSpinHander::remainingFreeSpinValue);
    t.field("UseNow", &BonusFreeSpinHander::UseNow);
    t.field("_bfsID", &BonusFreeSpinHander::_bfsID);
    t.field("_bfsExpiresOn", &BonusFreeSpinHander::_bfsExpiresOn);
}
// The offer list and the last card's handler are left out because start fills them.
ENGINE_REGISTER_COMPONENT(BonusFreeSpinManager, "Casino.Slots.BonusFreeSpinManager") {
    t.field("canvas", &BonusFreeSpinManager::canvas);
    t.field("parent", &BonusFreeSpinManager::parent);
    t.field("scrollView", &BonusFreeSpinManager::scrollView);
    t.field("titleText", &BonusFreeSpinManager::titleText);
    t.field("SkipAndContinue", &BonusFreeSpinManager::SkipAndContinue);
    t.field("Close", &BonusFreeSpinManager::Close);
    t.field("bonusFSPrefab", &BonusFreeSpinManager::bonusFSPrefab);
    t.field("_titleText", &BonusFreeSpinManager::_titleText);
}
