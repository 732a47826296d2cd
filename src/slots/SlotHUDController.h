#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/GameObject.h"

namespace Casino::Slots {

// The slot heads-up display. The game screen reaches it through SlotGameUI::HudController and skips
// every call while there is none.
class SlotHUDController : public engine::Component {
public:
    engine::Ref<engine::GameObject> infoTextParent;

    virtual void EnableJackpot() {}
    virtual void SetWalletBalanceData(std::int64_t) {}
    virtual void SetBetAmountData(std::int64_t) {}
    virtual void SetWinAmountData(std::int64_t) {}
    virtual void ForceUpdateWinAmount(std::int64_t) {}
    virtual void UnfinisedUpdateWinAmount(std::int64_t) {}
    virtual void SetFreeSpinsText(std::int32_t) {}
    virtual void OnButtonInteraction(bool) {}
    virtual void SetQuickSpinOnOffUI(bool) {}
};

} // namespace Casino::Slots
