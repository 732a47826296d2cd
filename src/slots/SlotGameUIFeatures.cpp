// The game screen's free spins, sticky-wild re-spins, in-game popups, celebration end and the
// pick-a-tile bonus's screen operations.
#include <limits>
#include <string>

#include "assets/AssetMapper.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/ExpandingReel.h"
#include "slots/InGamePopUpHandler.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/MathExtensions.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/SlotSoundHandler.h"
#include "slots/StickyWildUIHandler.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

using screen::globals;
using screen::sendState;
using screen::setText;
using screen::playCue;

namespace {
// Runs the screen side of the features that interrupt normal play: free spins, sticky-wild
// re-spins, the in-game popups, the end of a celebration and the pick-a-tile bonus. Popups are
// opened through OpenInGamePopUp, and OkClick or OkClickOnReTrigger then switches the screen to
// the mode asked for or refreshes its counter. Sticky wilds are driven by two parallel arrays in
// the spin reply, tile positions and values, which OnStickyWildAction applies to the overlays and
// UpdateStickyWildValueToWildPaylineCycle to the reel cells. Mode changes are also announced as
// named states. The helpers leave out a missing scene object, sound or reply part instead of
// stopping the flow.
void replaceMusic(std::string SlotSoundHandler::*cue) {
    auto *sounds = SlotSoundHandler::Instance();
    auto *mapper = AssetMapper::Instance();
    if (!sounds || !mapper) return;
    if (auto clip = mapper->GetAudioClip(sounds->*cue)) SoundManager::PlayReplaceMusic(clip);
}
// A reply without feature data counts as zero rounds, so the counter can still be written.
int totalRounds() {
    auto *info = Information::Instance();
    return info && info->FeatureType ? info->FeatureType->totalRounds : 0;
}
} // namespace

// ---- Free-spin mode -------------------------------------------------------------------------------

void SlotGameUI::WriteFreeSpinCounter() {
    auto &g = globals();
    int current = g.GetCurrentFreeSpinRound();
    int total = totalRounds();
    setText(FreeSpinText, "Free Spins " + std::to_string(current) + "/" + std::to_string(total));
    // The label shows progress while the HUD shows what is left: in round 3 of 10 the label reads
    // "Free Spins 3/10" and the HUD gets 7.
    if (auto *hud = HudController.get()) hud->SetFreeSpinsText(total - current);
}

// Mirror of CalibrateBaseGame: background, music, panel and texts set here are put back there, so
// a change to one usually needs its counterpart in the other.
void SlotGameUI::CalibrateFreeGame() {
    DoUIChangesOnSpinFinished();
    SetSlotBackground(SlotConstants::BKG_FG_INDEX);
    replaceMusic(&SlotSoundHandler::Free_BGM_Loop);
    WriteFreeSpinCounter();
    setText(ReSpinText, "Re - Spin");
    if (auto *panel = FreeSpinsPanel.get()) panel->setActive(true);
    sendState(SlotGameStatesName(SlotGameStates::FreeSpinMode));
}

void SlotGameUI::CalibrateBaseGame() {
    EnablingButtons(true);
    if (auto *panel = FreeSpinsPanel.get()) panel->setActive(false);
    setText(FreeSpinText, "Free Spins 0/0");
    setText(ReSpinText, "Re - Spin");
    SetSlotBackground(SlotConstants::BKG_BG_INDEX);
    replaceMusic(&SlotSoundHandler::Main_BGM_Loop);
    UpdateAmount(globals().balanceAmount);
    // Comes after the background, music and balance are back to the base game, so that spins
    // resumed by the machine start on a restored screen.
    if (auto *machine = slotMachineManagerUI.get()) machine->StartAutoSpinAfterFreeSpin();
    auto *info = Information::Instance();
    if (info && info->GameInfo().args.isBonusSpinGame && info->GameInfo().args.hasUnfinishedGame) ShowUnfinishedBFSTicker();
}

void SlotGameUI::OkClick(bool isFreeSpinMode) {
    OnButtonClick();
    // Set before either calibration runs, so that whatever they call, including a title's
    // overrides, already sees the new mode.
    globals().IsDoingFreeSpin = isFreeSpinMode;
    if (isFreeSpinMode) CalibrateFreeGame();
    else CalibrateBaseGame();
}

// Free-spin mode is already on at a retrigger, so background, music and state are left alone. Only
// the counter is rewritten, because the total may have grown.
void SlotGameUI::OkClickOnReTrigger() {
    OnButtonClick();
    DoUIChangesOnSpinFinished();
    WriteFreeSpinCounter();
}

int SlotGameUI::GetMoreFreeSpinCount(int iTotalScatterSymLands) {
    if (iTotalScatterSymLands == 5) return SlotConstants::FIVE_SCATTER;
    if (iTotalScatterSymLands == 4) return SlotConstants::FOUR_SCATTER;
    // Every count other than 4 or 5 ends here, including counts below three. The caller must have
    // established that the feature was triggered.
    return SlotConstants::THREE_SCATTER;
}

void SlotGameUI::SetSlotBackground(int iBackgroundId) {
    auto *hud = HudController.get();
    auto *image = hud ? hud->BackGround.get() : nullptr;
    // An index outside the title's list of backgrounds leaves the current picture in place.
    if (!image || iBackgroundId < 0 || static_cast<std::size_t>(iBackgroundId) >= hud->BackGroundSprites.size()) return;
    image->sprite = hud->BackGroundSprites[static_cast<std::size_t>(iBackgroundId)];
}

void SlotGameUI::FreeSpinDisplayMessage(const std::string &message) { setText(FreeSpinText, message); }
void SlotGameUI::ReSpinDisplayMessage(const std::string &message) { setText(ReSpinText, message); }

// ---- The in-game popup ------------------------------------------------------------------------------

engine::GameObject *SlotGameUI::InstantiateInGamePopUp() {
    if (!InGamePopUp) {
        Debug::LogErrorOnProd("Slots: no in-game popup template; the popup is not shown");
        return nullptr;
    }
    engine::GameObject *popup = engine::instantiate(*InGamePopUp, mainCanvas.get());
    if (popup) popup->setName("InGamePopUp");
    return popup;
}

void SlotGameUI::OpenInGamePopUp(const std::string &text, InGamePopUpType type, bool bDoingFreeGame) {
    engine::GameObject *popup = InstantiateInGamePopUp();
    auto *handler = popup ? popup->getComponentInChildren<InGamePopUpHandler>(true) : nullptr;
    if (handler) handler->UpdateTextInGamePopUp(text, type, bDoingFreeGame);
}

void SlotGameUI::ShowFreeSpinTriggerPopUp(int iFreeSpinCount) {
    playCue(&SlotSoundHandler::FreeSpinTrigger);
    OpenInGamePopUp("You Won " + std::to_string(iFreeSpinCount) + " Free Spins.", InGamePopUpType::FreeSpinTrigger, true);
}

void SlotGameUI::ShowFreeSpinReTriggerPopUp(int iMoreFreeSpin) {
    playCue(&SlotSoundHandler::FreeSpinTrigger);
    OpenInGamePopUp("You Won " + std::to_string(iMoreFreeSpin) + " More Freespins.", InGamePopUpType::FreeSpinReTrigger,
                    false);
}

// The total arrives as finished text and is shown unchanged. The sticky overlays are cleared once
// the popup has been requested, and the game-over state goes out before the one for the completed
// free spins.
void SlotGameUI::ShowTallyPopUp(const std::string &fTotalWin) {
    playCue(&SlotSoundHandler::FreeSpinTrigger);
    OpenInGamePopUp("Free Spins is completed\nYou Won\n" + fTotalWin, InGamePopUpType::Tally, false);
    OnResetAllStickyWildOverlay();
    sendState(toString(SliderStates::GameOver));
    sendState(SlotGameStatesName(SlotGameStates::FreeSpinCompletedPopup));
}

// ---- Sticky wilds -------------------------------------------------------------------------------------

bool SlotGameUI::IsRespinRoundInProgress() const {
    auto *sticky = StickyWild.get();
    if (!sticky) return false;
    // No separate flag is kept for a re-spin round: a single tile with a sticky id of zero or more
    // is enough, and negative ids mean no sticky wild.
    for (int i = 0; i < globals().TotalNumberOfTiles; ++i)
        if (sticky->GetStickyWildId(i) >= 0) return true;
    return false;
}

// Brings the overlays in line with their ids. With ids 2, 0 and -1 on three tiles, the first is
// shown, the second is stopped and the third is left untouched.
void SlotGameUI::OnStickyWildReset() {
    auto *sticky = StickyWild.get();
    if (!sticky) return;
    for (int i = 0; i < globals().TotalNumberOfTiles; ++i) {
        int id = sticky->GetStickyWildId(i);
        if (id == 0) sticky->OnStopAnimation(i);
        else if (id > 0) sticky->EnableStickyWildSymbol(i, true);
    }
    // Asked after the loop, so that the answer reflects what the stops above have left. The
    // counter text stays while a round is still going on.
    if (!IsRespinRoundInProgress()) setText(ReSpinText, "Re - Spin");
}

void SlotGameUI::OnStickyWildAction() {
    auto *sticky = StickyWild.get();
    auto *info = Information::Instance();
    auto *machine = slotMachineManagerUI.get();
    if (!sticky || !info) return;
    const auto &arrays = info->SpinResponseInfo().NumericArray;
    if (arrays.empty()) return;
    // Checked before this reply's wilds are started, so the cue depends on tiles that were sticky
    // already.
    if (IsRespinRoundInProgress()) playCue(&SlotSoundHandler::StickyWild);
    const auto &tiles = arrays[0].data;
    const std::vector<std::int32_t> none;
    // The second array pairs with the first by index. When it is absent the values are empty, so
    // no wild is started and the warning below counts every tile.
    const auto &values = arrays.size() > 1 ? arrays[1].data : none;
    const SymbolInfo *wild = machine ? machine->Symbol(globals().Wild) : nullptr;
    if (values.size() < tiles.size())
        Debug::LogWarningOnProd("Slots: " + std::to_string(tiles.size() - values.size()) +
                                " sticky wilds without a value are left out");
    for (std::size_t i = 0; i < tiles.size() && i < values.size(); ++i) {
        int tile = tiles[i], value = values[i];
        if (!sticky->HasTile(tile)) {
            Debug::LogWarningOnProd("Slots: sticky wild on tile " + std::to_string(tile) + ", which the screen does not have");
            continue;
        }
        std::string name;
        // Animations are stored one place above the sticky value: -1 uses entry 0 and 2 uses entry
        // 3. The sum is made in a wider type, so the largest 32-bit value cannot overflow before
        // the range check.
        long long variant = static_cast<long long>(value) + 1;
        if (wild && variant >= 0 && static_cast<std::size_t>(variant) < wild->Payline.size())
            name = wild->Payline[static_cast<std::size_t>(variant)].Name;
        else
            Debug::LogWarningOnProd("Slots: the wild has no animation for sticky value " + std::to_string(value));
        // Reached even when no animation was found. The overlay is then started with an empty
        // name.
        sticky->OnStartAnimation(tile, value, name);
    }
}

void SlotGameUI::OnResetAllStickyWildOverlay() {
    auto *sticky = StickyWild.get();
    if (!sticky) return;
    // Goes by the number of overlays, not by the tile count the other loops use, so each overlay
    // is covered. Ids of 0 are stopped as well, since only -1 is skipped.
    for (int i = 0; i < static_cast<int>(sticky->Wilds.size()); ++i)
        if (sticky->GetStickyWildId(i) != -1) sticky->OnStopAnimation(i);
}

void SlotGameUI::UpdateStickyWildValueToWildPaylineCycle() {
    auto *info = Information::Instance();
    if (!info) return;
    const auto &reply = info->SpinResponseInfo();
    if (reply.NumericArray.empty() || reply.NumericArray[0].data.empty()) return;
    bool counted = false;
    for (const auto &n : reply.NumberType)
        if (n.numberType == SlotConstants::STICKY_WILD) {
            // The subtype is the current re-spin and the number is the total: 1 and 3 give "Re -
            // Spin 1/3". The first matching entry wins.
            setText(ReSpinText, "Re - Spin " + std::to_string(n.numberSubType) + "/" + std::to_string(n.number));
            counted = true;
            break;
        }
    if (!counted) Debug::LogWarningOnProd("Slots: a sticky-wild reply without its re-spin counter");
    // Sent even when the counter or the values are missing, because the sticky tiles alone decide
    // that this is a re-spin.
    sendState(SlotGameStatesName(SlotGameStates::ReSpinMode));
    const auto &tiles = reply.NumericArray[0].data;
    if (reply.NumericArray.size() < 2) return;
    const auto &values = reply.NumericArray[1].data;
    // Pairs beyond the shorter array and positions without a cell are skipped. Values are shifted
    // by one as in OnStickyWildAction, so 2 becomes 3, and the largest value becomes -1 because
    // adding one would overflow.
    for (std::size_t i = 0; i < tiles.size() && i < values.size(); ++i)
        if (auto *cell = CellAtGridPosition(tiles[i]))
            cell->SetWildSymbolAttribute(values[i] < std::numeric_limits<std::int32_t>::max() ? values[i] + 1 : -1);
}

// ---- Celebration ---------------------------------------------------------------------------------------

void SlotGameUI::BigWinAndSuperWinAnimationFinished(bool bDone) {
    if (!bDone) return;
    // The bonus queue moves on before the panel is removed, and it does so even if no celebration
    // panel exists.
    CheckoutBonus();
    if (auto *panel = celebrationPanel.get()) engine::destroy(panel);
}

// ---- Pick-a-tile bonus -----------------------------------------------------------------------------------

void SlotGameUI::ShowPickaFeatureWelcomePopUp() {
    playCue(&SlotSoundHandler::FreeSpinTrigger);
    OpenInGamePopUp("", InGamePopUpType::PickaFeatureTrigger, false);
}

void SlotGameUI::InstantiatePickaFeature() {
    if (!PickaFeauturePanel) {
        Debug::LogErrorOnProd("Slots: no pick-a-tile template; the bonus cannot open");
        return;
    }
    // Kept so that DestroyPickaFeature can find and remove the podium later. Without a template
    // the method has already returned, leaving music and HUD buttons unchanged.
    pickaFeatureObject = engine::instantiate(*PickaFeauturePanel, mainCanvas.get());
    SoundManager::SetMusicMuted(true, false);
    if (auto *hud = HudController.get()) hud->OnButtonInteraction(false);
}

void SlotGameUI::ShowPickaFeatureWonPopUp() {
    playCue(&SlotSoundHandler::FreeSpinTrigger);
    OpenInGamePopUp("", InGamePopUpType::PickaFeatureFreeSpins, true);
}

void SlotGameUI::DestroyPickaFeature() {
    if (auto *podium = pickaFeatureObject.get()) engine::destroy(podium);
    // The reel mode is set whether or not a podium was open, so closing the bonus does not depend
    // on the panel having been created.
    if (auto *reels = ExpandingReel::Instance()) reels->ExtendedReelMode();
}

} // namespace Casino::Slots
