/*
 * Turns the records held by Information into the round state that the other slot parts read. The
 * load handler sets the opening bet and balance, the unfinished-game handler replaces them with
 * those of the resumed round, and the spin and auto-spin handlers refresh the win, trigger and
 * auto-spin flags from each reply. A handler that finds no Information leaves the state as it was.
 * The total bet is worked out on each call instead of being stored, and the celebration tests
 * build on it. Player settings also have no field here: they are read from and saved to the
 * settings store directly.
 */
#include "slots/SlotGlobals.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Settings.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/SlotGameUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<SlotGlobals> g_instance;
}

SlotGlobals *SlotGlobals::Instance() {
    // The scene is searched only while the cached reference is empty, and the search can still
    // find nothing, so callers check for null.
    if (!g_instance) g_instance = engine::findObjectOfType<SlotGlobals>();
    return g_instance.get();
}

void SlotGlobals::start() {
    // Derived here because reels and rows are scene values; the defaults of 5 and 4 give 20 tiles.
    TotalNumberOfTiles = NumberOfReels * NumberOfRows;
    SoundManager::SetMusicMuted(!IsAmbientEffectEnabled(), true);
    SoundManager::SetSoundMuted(!IsSoundEffectEnabled());
}

// The key depends on nameOfGame at the moment of the call, so the name must be set before a
// setting is read or written. The fallback applies while the key has no stored value.
int SlotGlobals::intSetting(const char *suffix, int fallback) const {
    return engine::Engine::get().settings().getInt(nameOfGame + suffix, fallback);
}
void SlotGlobals::setIntSetting(const char *suffix, int v) {
    auto &s = engine::Engine::get().settings();
    s.setInt(nameOfGame + suffix, v);
    s.save();
}

float SlotGlobals::VolumeLevel() const { return engine::Engine::get().settings().getFloat(nameOfGame + "VOLUME_LEVEL", 1.f); }
void SlotGlobals::setVolumeLevel(float v) {
    auto &s = engine::Engine::get().settings();
    s.setFloat(nameOfGame + "VOLUME_LEVEL", v);
    s.save();
}
// Despite the key's name, a stored 1 means the volume is on and 0 means muted. A game without a
// stored value starts with sound.
bool SlotGlobals::IsVolumeEnabled() const { return intSetting("VOLUME_MUTED", 1) == 1; }
void SlotGlobals::setIsVolumeEnabled(bool on) { setIntSetting("VOLUME_MUTED", on ? 1 : 0); }
bool SlotGlobals::IsSoundEffectEnabled() const { return intSetting("SOUND_EFFECTS", 1) == 1; }
void SlotGlobals::setIsSoundEffectEnabled(bool on) { setIntSetting("SOUND_EFFECTS", on ? 1 : 0); }
bool SlotGlobals::IsAmbientEffectEnabled() const { return intSetting("AMBIENT_EFFECTS", 1) == 1; }
void SlotGlobals::setIsAmbientEffectEnabled(bool on) { setIntSetting("AMBIENT_EFFECTS", on ? 1 : 0); }
bool SlotGlobals::IsQuickSpinEnabled() const { return intSetting("QUICK_SPIN", 1) == 1; }
void SlotGlobals::setIsQuickSpinEnabled(bool on) { setIntSetting("QUICK_SPIN", on ? 1 : 0); }

// Gives the bet of a whole spin. In a bonus free spin it comes from the chosen offer, or from the
// minimum bet when there is no offer or the id is out of range. Otherwise it is the bet step times
// the minimum bet, divided by the first step: step 20, minimum 50 and first step 10 give 100.
Money SlotGlobals::GetTotalBetAmount() const {
    auto *info = Information::Instance();
    if (!info) return 0;
    const auto &args = info->GameInfo().args;
    if (IsDoingBonusFreeSpin) {
        const auto &offers = info->BonusFreeSpinResponse().bonusSpins;
        if (offers.empty()) return args.minBetAmount;
        if (BonusFreeSpinId < 0 || static_cast<std::size_t>(BonusFreeSpinId) >= offers.size()) return args.minBetAmount;
        return offers[static_cast<std::size_t>(BonusFreeSpinId)].betPerLine.amount;
    }
    // The first step is the divisor, so an empty list or a first step of 0 yields a bet of 0
    // instead of a division by zero.
    if (args.positionalParamters.empty() || args.positionalParamters[0] == 0) return 0;
    // In 64 bits: a high step times a high minimum bet passes 2^31.
    __int128 total = static_cast<__int128>(betPerLineAmount) * args.minBetAmount / args.positionalParamters[0];
    // The wide result is clamped before it is narrowed, so an extreme bet stays at the end of the
    // Money range and keeps its sign.
    if (total > std::numeric_limits<Money>::max()) return std::numeric_limits<Money>::max();
    if (total < std::numeric_limits<Money>::min()) return std::numeric_limits<Money>::min();
    return static_cast<Money>(total);
}

std::int32_t SlotGlobals::GetCurrentFreeSpinRound() {
    auto *info = Information::Instance();
    // Only a positive round number replaces the remembered one, so a reply without feature data
    // keeps the last known round.
    if (info && info->FeatureType && info->FeatureType->currentRound > 0) _iFeatureCurrentRound = info->FeatureType->currentRound;
    return _iFeatureCurrentRound;
}

void SlotGlobals::OnGameInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    const auto &args = info->GameInfo().args;
    const auto &steps = args.positionalParamters;
    HasBetSteps = !steps.empty();
    if (steps.empty()) {
        Debug::LogErrorOnProd("Slots: the load message has no bet steps (positionalParamters); the game stays not ready");
    } else if (args.defaultBetIndex >= 0 && static_cast<std::size_t>(args.defaultBetIndex) < steps.size()) {
        betPerLineAmount = steps[static_cast<std::size_t>(args.defaultBetIndex)];
    } else {
        // The lowest step is the fallback, so a bad index cannot leave the player with a larger
        // bet than necessary.
        betPerLineAmount = *std::min_element(steps.begin(), steps.end());
        Debug::LogWarningOnProd("Slots: defaultBetIndex " + std::to_string(args.defaultBetIndex) +
                                " is outside the bet steps; the lowest step is taken");
    }
    balanceAmount = args.accountBalance;
    if (auto *ui = SlotGameUI::Instance()) ui->UpdateAmount(balanceAmount);
}

void SlotGlobals::OnUnfinishedGameInfoAvailable() {
    auto *info = Information::Instance();
    if (!info || !info->UnfinishedGameInfo) return;
    betPerLineAmount = info->UnfinishedGameInfo->betPerLine;
    balanceAmount = info->UnfinishedGameInfo->tableBalance;
    // A resumed round counts as a free spin when its reel set is marked "FS"; this overwrites
    // whatever the flag held before.
    IsDoingFreeSpin = info->SpinResponseInfo().ReelStopPositions.reelSetIdentifier == "FS";
    IsFreeSpinTriggered = info->FeatureTrigger && info->FeatureTrigger->isFeatureTriggered;
}

void SlotGlobals::OnSpinResponseInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    IsBigWinAvailable = false;
    IsSuperBigWinAvailable = false;
    Money win = info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount;
    // Each flag is tested separately, so a super big win sets both. With thresholds 20 and 40 and
    // a total bet of 100, a win of 2000 sets the first and 4000 sets both.
    IsBigWinAvailable = IsCelebrationTrigger(win, BigWinThreshold);
    IsSuperBigWinAvailable = IsCelebrationTrigger(win, SuperBigWinThreshold);
    IsFreeSpinTriggered = info->FeatureTrigger && info->FeatureTrigger->isFeatureTriggered;
    // Ends an auto-spin that was to run until a feature came. It needs the trigger flag from the
    // line above, and a retrigger inside free spins does not count.
    if (IsAutoSpinTillFeatureTrigger && IsFreeSpinTriggered && !IsDoingFreeSpin)
        if (auto *ui = SlotGameUI::Instance()) ui->OnAutoSpinStopButtonClick();
}

void SlotGlobals::OnAutoSpinResponseInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    const auto &d = info->AutoSpinResponseInfo();
    // An allowed answer keeps auto-spin going; only the player switches it on.
    IsAutoSpinning = IsAutoSpinning && d.isAutoPlayAllowed && autoSpinCount < maxAutoSpinCount;
    // Stored after the limit test, which therefore uses the previous count. With a limit of 5, the
    // reply that brings 5 is still tested against 4 and continues; the next one stops the run. A
    // refusal leaves the count alone.
    if (d.isAutoPlayAllowed) autoSpinCount = d.nextGameCounter;
}

// The bound is inclusive, and the product is formed in 128 bits so that a large bet cannot
// overflow. The bet comes from a virtual method, so a subclass that computes it differently also
// shifts its celebrations.
bool SlotGlobals::IsCelebrationTrigger(Money WinAmount, std::int32_t iThresholdValue) const {
    __int128 threshold = static_cast<__int128>(iThresholdValue) * GetTotalBetAmount();
    return WinAmount >= threshold;
}

} // namespace Casino::Slots

using Casino::Slots::SlotGlobals;
// The strings are the names under which the title's configuration is registered, so they must stay
// in step with the scene data. TotalNumberOfTiles is absent because start() computes it.
ENGINE_REGISTER_COMPONENT(SlotGlobals, "Casino.Slots.SlotGlobals") {
    t.field("noOfLines", &SlotGlobals::noOfLines);
    t.field("NumberOfReels", &SlotGlobals::NumberOfReels);
    t.field("NumberOfRows", &SlotGlobals::NumberOfRows);
    t.field("RowCountForTileMapping", &SlotGlobals::RowCountForTileMapping);
    t.field("TopRowId", &SlotGlobals::TopRowId);
    t.field("TileSize", &SlotGlobals::TileSize);
    t.field("TileSizeOffset", &SlotGlobals::TileSizeOffset);
    t.field("BigWinThreshold", &SlotGlobals::BigWinThreshold);
    t.field("SuperBigWinThreshold", &SlotGlobals::SuperBigWinThreshold);
    t.field("Wild", &SlotGlobals::Wild);
    t.field("Scatter", &SlotGlobals::Scatter);
    t.field("MinimumScatterSymbolCount", &SlotGlobals::MinimumScatterSymbolCount);
    t.field("Sym_Anticipation", &SlotGlobals::Sym_Anticipation);
    t.field("MinimumAnticipationSymbolCount", &SlotGlobals::MinimumAnticipationSymbolCount);
    t.field("numberOfBetLine", &SlotGlobals::numberOfBetLine);
    t.field("AutoSpinResponseWithStates", &SlotGlobals::AutoSpinResponseWithStates);
    t.field("IsStickyWildFeatureAvaliable", &SlotGlobals::IsStickyWildFeatureAvaliable);
    t.field("IsScatterAnimation", &SlotGlobals::IsScatterAnimation);
    t.field("IsScatterMultipleSymbols", &SlotGlobals::IsScatterMultipleSymbols);
    t.field("IsAnticipationAvailable", &SlotGlobals::IsAnticipationAvailable);
    t.field("DisableAnticipationOnSymbol", &SlotGlobals::DisableAnticipationOnSymbol);
    t.field("IsMultipleSoundsAvailable", &SlotGlobals::IsMultipleSoundsAvailable);
    t.field("maxAutoSpinCount", &SlotGlobals::maxAutoSpinCount);
}
