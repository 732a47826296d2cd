#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "host/PlainRecord.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

// The multiplier wheel: one wheel spin per wheel symbol, each asked of the server, the large wheel
// turning until the reply names its multiplier, then the round win and the feature total.
class WheelFeature : public engine::Component {
public:
    static constexpr float kRestScale = 0.375f;
    static constexpr float kPulseScale = 0.45f;

    std::vector<engine::Ref<engine::GameObject>> wheelSymbol;
    engine::Ref<engine::GameObject> BgBlack, BgSpin, WheelTrans;
    engine::Ref<engine::ui::CanvasGroup> WheelGroup;
    engine::Ref<engine::GameObject> WheelNumberImg;
    engine::Ref<engine::ui::Image> GlowImg;
    engine::Ref<engine::ui::Text> TotalWinAmountText;
    engine::Ref<engine::GameObject> WheelPosition, WheelSpinBtn, WinPopUp;
    engine::Ref<engine::ui::Text> WinMessageText, WinAmountText;
    engine::Ref<engine::GameObject> OkBtn;
    std::int32_t featureIndex = 0;
    bool isPickResponseAvailable = false;
    bool isFeatureOver = false;
    std::int32_t pickIndex = 0;
    Money lastWinAmount = 0;
    Money totalWinAmount = 0;
    PickResultData pickResultData;
    std::array<std::int32_t, 12> wheelMultiplier{1, 2, 3, 4, 5, 7, 10, 15, 20, 25, 50, 200};
    bool DoResetAnimation = true;

    void PlayWheelSymbolAnimation(int index, engine::Vector3 position);
    void HideAnimationSymbol();
    void TriggerFeature(int fIndex, Money tWinAmount);
    void NextRoundReady();
    void RotateWheel();
    engine::Routine StartWheelSpin();
    void SetPickResultResponseData(const OrderedJson &messageData);
    void OnPickResponseReceieved(const OrderedJson &messageData);
    void FeatureOver();
    void CloseFeature();
    void SetupUnfinishedWheel();
    // A wheel spin is out and its reply has not come.
    bool IsAwaitingReply() const { return awaitingReply_; }
    // The disc's sector count past the full turn for the multiplier at an index.
    static int SectorsPast(int index) { return index == 0 ? 0 : 12 - index; }

private:
    engine::GameObject *symbol(int index) const;
    void pulse(engine::GameObject &symbol);
    bool awaitingReply_ = false;
    bool turning_ = false;
};

} // namespace Casino::Slots
