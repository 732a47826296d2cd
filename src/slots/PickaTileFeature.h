#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "host/PlainRecord.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

// The picked tile of a "FeatureType" reply of the podium.
struct ExtendedPickResult {
    std::int32_t displayIdentifier = 0;
    std::int32_t extendedDisplayIdentifier = 0;
    std::int32_t pickCellNumber = 0;
    Money winAmount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("displayIdentifier", s.displayIdentifier);
        f("extendedDisplayIdentifier", s.extendedDisplayIdentifier);
        f("pickCellNumber", s.pickCellNumber);
        f("winAmount", s.winAmount);
    }
};
struct PickaFeatureData {
    Casino::Slots::ExtendedPickResult ExtendedPickResult;
    Casino::Slots::FeatureType FeatureType;
    Casino::Slots::PickFeatureResult PickFeatureResult;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("ExtendedPickResult", s.ExtendedPickResult);
        f("FeatureType", s.FeatureType);
        f("PickFeatureResult", s.PickFeatureResult);
    }
};
// One tile of a completed row, as a resumed game lists it.
struct results {
    std::int32_t displayIdentifier = 0;
    std::int32_t pickCellNumber = 0;
    Money winAmount = 0;
};

// One tile of the podium: front faces while it waits, the rear face and its values once revealed.
class PodiumTiles : public engine::Component {
public:
    engine::Ref<engine::ui::Text> MultiplierText, FreeSpinsText, CollectText;
    engine::Ref<engine::GameObject> FrontQrvGreenBg, FrontQrvYellowBg, RearPlaneGreenBg, RearPlaneBlackBg, TextsParent;
    engine::Ref<engine::ui::Button> button;
    float ScaleValue = 1.3f;
    float TweenDuration = 0.5f;
    float RepeatRate = 0.5f;
    int Loops = 4;
    int DefaultFreeSpins = 5;
    int DefaultMultiplier = 5;
    int CellNumber = 1;
    bool IsOpened = false;

    void AnimateTile();
    void Blink();
    void OnTileClicked();
    void RevealTile(bool selectedTile);
    void SetValues(int freeSpins, int multiplier);
    void ShowCollect();
    void RevealUnfinishedTile(bool selectedTile);
    void SetInteractable(bool on);
};

// One row of three tiles.
class PodiumTileGroup : public engine::Component {
public:
    std::vector<engine::Ref<PodiumTiles>> Tiles;
    int FreeSpins = 0;
    int WinMultipler = 0;
    int TempListValue = 0;
    // The row's place on the podium, which its reveal reads.
    int RowIndex = 0;

    void AnimateTiles();
    void UnlockTiles(int tileId, bool unfinished);
    void SetResponseData(bool seletedTile, int otherTiles);
    void SetInteractable(bool on);
};

// The pick-a-tile podium: one pick a row, each sent to the server, the values revealed from its
// reply, then the collect row and the won popup.
class PickaTileFeature : public engine::Component {
public:
    static PickaTileFeature *Instance();

    float DelayForShowingPopUp = 3;
    float TileAnimationDelay = 2;
    engine::Ref<engine::ui::Text> MultipliierText, FreeSpinsText;
    std::vector<engine::Ref<PodiumTileGroup>> TileGroup;
    int CellNo = 0;
    int podiumGroupLastIndex = 3;
    int podiumTileLastIndex = 3;
    int TotalTiles = 3;
    int TotalSpins = 0, TotalMultiplier = 0;
    int Rowno = 0;
    int TotalRounds = 0;
    int LastRowIndex = 3;
    int FreeSpins = 0, Multiplier = 0;
    bool PickaTileFeatureFinished = false;
    std::vector<int> OtherFreeSpins, OtherWinMultiplier;
    std::vector<results> _results;

    void ActivateRowAnimation();
    void OnTileClicked(int cellNumber);
    void ShowCollectPopup();
    void UpateTexts();
    engine::Routine ShowPopup(float delayTime);
    void SetPickResultResponseData(const OrderedJson &messageData);
    void SetUnfinishedPickResultData(const OrderedJson &messageData);
    void SetUnfinishedData(int rowno);
    // The row at an index, or null (with a log line) when the podium has no such row.
    PodiumTileGroup *Row(int index) const;
    // A pick is out and its reply has not come.
    bool IsAwaitingReply() const { return awaitingReply_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The next row starts when both the delay after a pick has passed and its reply is in.
    void scheduleNextRow();
    void cannotShow(const std::string &why);
    bool awaitingReply_ = false;
    bool delayPassed_ = true;
};

} // namespace Casino::Slots
