/*
 * Runs a podium of tile rows from pick to popup. A tap goes from the tile to the podium, which
 * sends the pick, locks the row and starts a delay; the reply fills the podium's value fields, and
 * the row copies them onto its tiles. Rowno names the row in play and moves on only after a reply
 * has been shown. A resumed game replays its finished rows through the same reveal, without sounds
 * or popup. The feature type record in Information is shared state: it decides whether a tap still
 * asks the server, and it receives the free spin total.
 */
#include "slots/PickaTileFeature.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

using screen::setActive;
using screen::setText;
using screen::playCue;

namespace {
engine::Ref<PickaTileFeature> g_instance;
constexpr const char *kNextRow = "ActivateRowAnimation";
constexpr const char *kBlink = "Blink";

// Creates the record in Information on first use, so callers can write through the reference.
// Without an Information instance they share one static blank record, and what they write there
// reaches no game state.
Casino::Slots::FeatureType &featureType() {
    static Casino::Slots::FeatureType none;
    auto *info = Information::Instance();
    if (!info) return none;
    if (!info->FeatureType) info->FeatureType.emplace();
    return *info->FeatureType;
}
// Limits before the cast, so a large amount stops at the edge of int instead of wrapping: with a
// 32-bit int, 3,000,000,000 becomes 2,147,483,647.
int clampToInt(Money v) {
    return static_cast<int>(std::clamp<Money>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

// ---- A tile ------------------------------------------------------------------------------------------

void PodiumTiles::SetInteractable(bool on) {
    if (auto *b = button.get()) b->interactable = on;
}

void PodiumTiles::AnimateTile() {
    SetInteractable(true);
    setActive(FrontQrvYellowBg, true);
    // The repeating call first fires after one RepeatRate, so this direct call makes the first
    // change at once.
    Blink();
    invokeRepeating(kBlink, RepeatRate, RepeatRate, [this] { Blink(); });
}

// Toggles the Image component and leaves the object's active flag alone. RevealTile can therefore
// hide the face by deactivating the object, whichever half of the blink it is in.
void PodiumTiles::Blink() {
    auto *face = FrontQrvYellowBg.get();
    if (auto *image = face ? face->getComponent<engine::ui::Image>() : nullptr) image->setEnabled(!image->enabled());
}

void PodiumTiles::OnTileClicked() {
    auto *feature = PickaTileFeature::Instance();
    if (!feature || feature->PickaTileFeatureFinished || feature->IsAwaitingReply()) return;
    // Set only once the tap has passed the checks above. UnlockTiles later reads this flag to
    // choose the rear face, so marking a refused tap would show a second tile as picked.
    IsOpened = true;
    feature->OnTileClicked(CellNumber);
}

// Stops the blink that AnimateTile started under the same name, then swaps the front faces for one
// rear face. Only the picked tile's texts pulse.
void PodiumTiles::RevealTile(bool selectedTile) {
    cancelInvoke(kBlink);
    setActive(FrontQrvGreenBg, false);
    setActive(FrontQrvYellowBg, false);
    setActive(selectedTile ? RearPlaneGreenBg : RearPlaneBlackBg, true);
    if (auto *texts = TextsParent.get(); texts && selectedTile) {
        auto tw = engine::tween::scale(texts->transform(), ScaleValue, TweenDuration);
        tw->setEase(engine::Ease::Linear);
        // Yoyo loops run there and back, so an even count ends at the starting size: 4 loops of
        // 0.5 s grow, shrink, grow and shrink over 2 s. An odd count would leave the texts
        // enlarged.
        tw->setLoops(Loops, engine::LoopType::Yoyo);
    }
}

void PodiumTiles::RevealUnfinishedTile(bool selectedTile) {
    cancelInvoke(kBlink);
    SetInteractable(false);
    setActive(FrontQrvGreenBg, false);
    setActive(FrontQrvYellowBg, false);
    setActive(selectedTile ? RearPlaneGreenBg : RearPlaneBlackBg, true);
}

void PodiumTiles::SetValues(int freeSpins, int multiplier) {
    setText(FreeSpinsText, std::to_string(freeSpins) + " FreeSpins");
    setText(MultiplierText, "x" + std::to_string(multiplier) + " MultiPlier");
}

// The collect row uses no values from a reply. The opened tile swaps its two value texts for the
// collect text, and the others show the default numbers.
void PodiumTiles::ShowCollect() {
    if (IsOpened) {
        if (auto *t = FreeSpinsText.get()) t->gameObject()->setActive(false);
        if (auto *t = MultiplierText.get()) t->gameObject()->setActive(false);
        if (auto *t = CollectText.get()) t->gameObject()->setActive(true);
        return;
    }
    setText(FreeSpinsText, std::to_string(DefaultFreeSpins) + " freespins");
    setText(MultiplierText, "x" + std::to_string(DefaultMultiplier) + " multiplier");
}

// ---- A row ---------------------------------------------------------------------------------------------

void PodiumTileGroup::AnimateTiles() {
    for (auto &t : Tiles)
        if (auto *tile = t.get()) tile->AnimateTile();
}

void PodiumTileGroup::SetInteractable(bool on) {
    for (auto &t : Tiles)
        if (auto *tile = t.get()) tile->SetInteractable(on);
}

// Copies one tile's values from the podium into this row, for SetValues to print. otherTiles is an
// index into the lists of tiles not picked and is ignored for the picked one. An index outside
// either list leaves the row's previous values in place.
void PodiumTileGroup::SetResponseData(bool seletedTile, int otherTiles) {
    auto *feature = PickaTileFeature::Instance();
    if (!feature) return;
    if (seletedTile) {
        FreeSpins = feature->FreeSpins;
        WinMultipler = feature->Multiplier;
        return;
    }
    auto i = static_cast<std::size_t>(otherTiles);
    if (otherTiles < 0 || i >= feature->OtherFreeSpins.size() || i >= feature->OtherWinMultiplier.size()) return;
    FreeSpins = feature->OtherFreeSpins[i];
    WinMultipler = feature->OtherWinMultiplier[i];
}

// Reveals the whole row. tileId counts from 1, while the other tiles take the podium's lists in
// order: with tileId 2, the second tile gets the picked values, the first gets list entry 0 and
// the third entry 1. The podium's values must be filled in before this call.
void PodiumTileGroup::UnlockTiles(int tileId, bool unfinished) {
    auto *feature = PickaTileFeature::Instance();
    if (!feature) return;
    // The finished flag keeps the popup from being started twice, and a restored row does not
    // start it.
    if (RowIndex >= feature->LastRowIndex && !feature->PickaTileFeatureFinished && !unfinished) feature->ShowCollectPopup();
    // TotalRounds is also the index of the collect row: with 3 rounds, rows 0 to 2 show values and
    // row 3 collects.
    bool collect = RowIndex >= feature->TotalRounds;
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        auto *tile = Tiles[i].get();
        if (!tile) continue;
        // The face follows IsOpened while the values follow tileId, so both must name the same
        // tile before the row is unlocked.
        tile->RevealTile(tile->IsOpened);
        if (collect) {
            if (!unfinished) playCue(&SlotSoundHandler::PickaFeatueCollect);
            tile->ShowCollect();
        } else if (tileId == static_cast<int>(i) + 1) {
            SetResponseData(true, 0);
            tile->SetValues(FreeSpins, WinMultipler);
            if (!unfinished) playCue(&SlotSoundHandler::PickaFeatueButton);
        } else {
            if (static_cast<std::size_t>(TempListValue) >= feature->OtherFreeSpins.size()) {
                Debug::LogWarningOnProd("Slots: no value for a tile not picked; it stays blank");
                continue;
            }
            SetResponseData(false, TempListValue);
            tile->SetValues(FreeSpins, WinMultipler);
            // Moves on only when a tile took a value, so the picked tile uses up no list entry.
            ++TempListValue;
        }
    }
}

// ---- The podium -------------------------------------------------------------------------------------------

PickaTileFeature *PickaTileFeature::Instance() {
    // Searches again when the kept podium is gone or on its way out, so a new podium replaces the
    // old one. Callers get null rather than one being destroyed.
    if (!g_instance || g_instance->isDestroying()) g_instance = engine::findObjectOfType<PickaTileFeature>();
    auto *p = g_instance.get();
    return p && !p->isDestroying() ? p : nullptr;
}

void PickaTileFeature::awake() {
    g_instance = this;
    auto *info = Information::Instance();
    // Copied once, at the start: UpateTexts later writes the free spin total into the shared
    // totalRounds, which would be the wrong number for counting rows.
    TotalRounds = info && info->FeatureType ? info->FeatureType->totalRounds : 0;
    for (std::size_t i = 0; i < TileGroup.size(); ++i)
        if (auto *row = TileGroup[i].get()) row->RowIndex = static_cast<int>(i);
    ActivateRowAnimation();
}

void PickaTileFeature::onDestroy() {
    // The podium muted the music for itself only: the player's setting comes back.
    if (auto *g = SlotGlobals::Instance()) SoundManager::SetMusicMuted(!g->IsAmbientEffectEnabled(), false);
}

PodiumTileGroup *PickaTileFeature::Row(int index) const {
    PodiumTileGroup *row = index >= 0 && static_cast<std::size_t>(index) < TileGroup.size()
                               ? TileGroup[static_cast<std::size_t>(index)].get()
                               : nullptr;
    if (!row)
        Debug::LogWarningOnProd("Slots: the podium has no row " + std::to_string(index) + " (" +
                                std::to_string(TileGroup.size()) + " rows)");
    return row;
}

void PickaTileFeature::ActivateRowAnimation() {
    // Both limits are inclusive, because the row at index TotalRounds is the collect row and must
    // still light up. With 2 rounds, rows 0, 1 and 2 start and Rowno 3 does nothing.
    if (Rowno > TotalRounds || Rowno > podiumGroupLastIndex) return;
    if (auto *row = Row(Rowno)) row->AnimateTiles();
}

void PickaTileFeature::scheduleNextRow() {
    delayPassed_ = false;
    invoke(kNextRow, TileAnimationDelay, [this] {
        delayPassed_ = true;
        // Whichever comes last starts the row. With a 2 s delay, a reply after 1 s leaves the
        // start to this timer; for a reply after 3 s the timer only sets delayPassed_, and
        // SetPickResultResponseData starts the row.
        if (!awaitingReply_) ActivateRowAnimation();
    });
}

void PickaTileFeature::OnTileClicked(int cellNumber) {
    if (awaitingReply_ || PickaTileFeatureFinished) return;
    CellNo = cellNumber;
    PodiumTileGroup *row = Row(Rowno);
    // The type was stored from the latest reply. Once it is no longer the pick feature, the tap
    // sends nothing and the row is revealed locally.
    if (featureType().featureType != SlotConstants::PICKORWHEELFEATURE) {
        // Goes before UnlockTiles: it sets the finished flag, which stops the last row from
        // opening the popup a second time.
        ShowCollectPopup();
        if (row) row->UnlockTiles(cellNumber, false);
        return;
    }
    auto *info = Information::Instance();
    if (!info || Information::GameLeft()) return;
    info->SendFreeSpinOrFeatureRequest(cellNumber, FeatureRequest::PickAFeature);
    // The row stays locked until its reply: a second pick would skip a row.
    awaitingReply_ = true;
    // The delay counts from the pick, not from the reply, so waiting for the server does not add
    // to it unless the reply is slower.
    scheduleNextRow();
    if (row) row->SetInteractable(false);
}

// Ends the wait and hands over to the game UI. Rowno is not advanced, so the podium stays on the
// row whose reply failed.
void PickaTileFeature::cannotShow(const std::string &why) {
    Debug::LogErrorOnProd("Slots: a pick reply that cannot be shown: " + why);
    awaitingReply_ = false;
    if (auto *ui = SlotGameUI::Instance()) ui->OnResponseNotAvailable();
}

void PickaTileFeature::SetPickResultResponseData(const OrderedJson &messageData) {
    if (!messageData.is_object()) return;
    auto it = messageData.find("data");
    if (it == messageData.end() || !it->is_object()) return;
    if (!awaitingReply_) {
        Debug::LogWarningOnProd("Slots: a pick reply that no pick asked for is dropped");
        return;
    }
    PickaFeatureData reply = PlainRecord::from<PickaFeatureData>(*it);
    // This check and the row check below come before any stored value changes, so a rejected reply
    // leaves the previous values whole.
    const auto &details = reply.PickFeatureResult.pickWinDetails;
    if (details.size() < 2) return cannotShow(std::to_string(details.size()) + " pickWinDetails, two needed");
    PodiumTileGroup *row = Row(Rowno);
    if (!row) return cannotShow("no row " + std::to_string(Rowno) + " on the podium");
    awaitingReply_ = false;
    OtherFreeSpins.clear();
    OtherWinMultiplier.clear();
    FreeSpins = reply.ExtendedPickResult.displayIdentifier;
    Multiplier = reply.ExtendedPickResult.extendedDisplayIdentifier;
    for (std::size_t i = 0; i < 2; ++i) {
        // For a tile not picked, winningPick holds the free spins and winAmount the multiplier.
        // The two lists grow together so that one index serves both.
        OtherFreeSpins.push_back(details[i].winningPick);
        OtherWinMultiplier.push_back(clampToInt(details[i].winAmount));
    }
    // The next tap reads this to choose between another request and the local collect.
    featureType().featureType = reply.FeatureType.featureType;
    row->UnlockTiles(CellNo, false);
    if (it->contains("PickFeatureResult")) {
        TotalSpins = clampToInt(reply.PickFeatureResult.roundWin);
        TotalMultiplier = clampToInt(reply.PickFeatureResult.totalFeatureWin);
        UpateTexts();
    }
    ++Rowno;
    // If the delay is still running, its timer starts this row instead.
    if (delayPassed_) ActivateRowAnimation();
}

void PickaTileFeature::UpateTexts() {
    setText(MultipliierText, std::to_string(TotalMultiplier));
    setText(FreeSpinsText, std::to_string(TotalSpins));
    // From here the shared record's totalRounds means free spins won, no longer rows to pick.
    featureType().totalRounds = TotalSpins;
}

void PickaTileFeature::ShowCollectPopup() {
    // Set at once, while the popup waits for its delay, so that taps in between are refused.
    PickaTileFeatureFinished = true;
    startRoutine(ShowPopup(DelayForShowingPopUp));
    featureType().currentRound = 1;
}

engine::Routine PickaTileFeature::ShowPopup(float delayTime) {
    co_await engine::waitSeconds(delayTime);
    // The player may have left the game during the wait.
    if (Information::GameLeft()) co_return;
    if (auto *ui = SlotGameUI::Instance()) ui->ShowPickaFeatureWonPopUp();
}

void PickaTileFeature::SetUnfinishedPickResultData(const OrderedJson &messageData) {
    if (!messageData.is_object()) return;
    auto it = messageData.find("data");
    if (it == messageData.end() || !it->is_object()) return;
    if (auto p = it->find("PickResults"); p != it->end() && TotalTiles > 0) {
        auto picks = PlainRecord::from<PickResults>(*p);
        // Whole rows only, by integer division: 7 results at 3 tiles a row give 2 finished rows,
        // and the next pick is on row 2.
        Rowno = static_cast<int>(picks.pickResults.size()) / TotalTiles;
        _results.clear();
        for (const auto &e : picks.pickResults) _results.push_back({e.displayIdentifier, e.pickCellNumber, e.winAmount});
        for (int r = 0; r < Rowno; ++r) SetUnfinishedData(r);
        // One start for the next row, however many rows came back.
        if (Rowno > 0 && Rowno - 1 < TotalRounds) scheduleNextRow();
    }
    if (it->contains("PickFeatureResult")) {
        auto totals = PlainRecord::from<PickFeatureResult>((*it)["PickFeatureResult"]);
        TotalSpins = clampToInt(totals.roundWin);
        TotalMultiplier = clampToInt(totals.totalFeatureWin);
        UpateTexts();
    }
}

// Takes the next row's entries off the front of _results, so rows must be restored in order from
// 0. The loop's podiumTileLastIndex must equal TotalTiles, or each later row would begin at the
// wrong entry.
void PickaTileFeature::SetUnfinishedData(int rowno) {
    OtherFreeSpins.clear();
    OtherWinMultiplier.clear();
    for (int i = 0; i < podiumTileLastIndex && !_results.empty(); ++i) {
        results e = _results.front();
        _results.erase(_results.begin());
        // A cell number of -1 marks a tile not picked: cells -1, 2, -1 fill two list entries and
        // set CellNo to 2.
        if (e.pickCellNumber == -1) {
            OtherFreeSpins.push_back(e.displayIdentifier);
            OtherWinMultiplier.push_back(clampToInt(e.winAmount));
        } else {
            FreeSpins = e.displayIdentifier;
            // A restored pick carries its multiplier in winAmount, whereas a live reply has it in
            // extendedDisplayIdentifier.
            Multiplier = clampToInt(e.winAmount);
            CellNo = e.pickCellNumber;
        }
    }
    PodiumTileGroup *row = Row(rowno);
    if (!row) return;
    if (CellNo >= 1 && static_cast<std::size_t>(CellNo) <= row->Tiles.size()) {
        // No tap happened in this session, so the flag is set by hand before UnlockTiles reads it.
        if (auto *tile = row->Tiles[static_cast<std::size_t>(CellNo) - 1].get()) tile->IsOpened = true;
    } else {
        Debug::LogWarningOnProd("Slots: a restored pick names cell " + std::to_string(CellNo));
    }
    row->UnlockTiles(CellNo, true);
    row->SetInteractable(false);
}

} // namespace Casino::Slots

using Casino::Slots::PickaTileFeature;
using Casino::Slots::PodiumTileGroup;
using Casino::Slots::PodiumTiles;
ENGINE_REGISTER_COMPONENT(PodiumTiles, "Casino.Slots.PodiumTiles") {
    t.field("MultiplierText", &PodiumTiles::MultiplierText);
    t.field("FreeSpinsText", &PodiumTiles::FreeSpinsText);
    t.field("CollectText", &PodiumTiles::CollectText);
    t.field("FrontQrvGreenBg", &PodiumTiles::FrontQrvGreenBg);
    t.field("FrontQrvYellowBg", &PodiumTiles::FrontQrvYellowBg);
    t.field("RearPlaneGreenBg", &PodiumTiles::RearPlaneGreenBg);
    t.field("RearPlaneBlackBg", &PodiumTiles::RearPlaneBlackBg);
    t.field("TextsParent", &PodiumTiles::TextsParent);
    t.field("button", &PodiumTiles::button);
    t.field("CellNumber", &PodiumTiles::CellNumber);
    t.method("OnTileClicked", &PodiumTiles::OnTileClicked);
}
ENGINE_REGISTER_COMPONENT(PodiumTileGroup, "Casino.Slots.PodiumTileGroup") { t.field("Tiles", &PodiumTileGroup::Tiles); }
// The row and tile counts are not registered here; a podium of another size needs their defaults
// in the class changed as well.
ENGINE_REGISTER_COMPONENT(PickaTileFeature, "Casino.Slots.PickaTileFeature") {
    t.field("MultipliierText", &PickaTileFeature::MultipliierText);
    t.field("FreeSpinsText", &PickaTileFeature::FreeSpinsText);
    t.field("TileGroup", &PickaTileFeature::TileGroup);
    t.field("DelayForShowingPopUp", &PickaTileFeature::DelayForShowingPopUp);
    t.field("TileAnimationDelay", &PickaTileFeature::TileAnimationDelay);
}
