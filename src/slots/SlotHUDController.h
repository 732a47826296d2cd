#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

class SlotHUDBetUI;

// The slot heads-up display: balance, bet and win fields, the free-spin count and the bet button.
// The game screen reaches it through SlotGameUI::HudController and skips every call while there is none.
class SlotHUDController : public engine::Component {
public:
    engine::Ref<engine::GameObject> infoTextParent;
    engine::Ref<engine::ui::Text> walletAmountText, betAmount, winAmount;
    engine::Ref<engine::ui::Button> betButton;
    std::string bfsWinSpins = "Win Spins";
    std::string bfsFreeSpins = "Free Spins";
    bool IsNewBetUIPanel = false;
    engine::Ref<SlotHUDBetUI> SlotBetUIPanel;

    virtual void EnableJackpot() {}
    virtual void SetWalletBalanceData(std::int64_t amount);
    virtual void SetBetAmountData(std::int64_t amount);
    virtual void SetWinAmountData(std::int64_t amount);
    virtual void ForceUpdateWinAmount(std::int64_t);
    virtual void UnfinisedUpdateWinAmount(std::int64_t unFinisedWinAmount);
    virtual void SetFreeSpinsText(std::int32_t spins);
    virtual void OnButtonInteraction(bool brequire);
    virtual void SetQuickSpinOnOffUI(bool) {}

private:
    void showWin(std::int64_t amount, bool visible);
};

// The bottom panel of the newer layouts: its free-spin count, its buttons, and bet up and down over
// the load message's steps.
class SlotHUDBetUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> freeSpinsText;
    std::vector<engine::Ref<engine::ui::Button>> allButtons;
    std::int32_t selectedBetId = 0;

    std::int32_t SelectedBetId() const { return selectedBetId; }
    void setSelectedBetId(std::int32_t id) { selectedBetId = id; }

    // betType "Increase" or "Decrease"; the end steps do not wrap.
    void IncreaseOrDecreaseBet(const std::string &betType);
    void Buttoninteraction(bool on);
};

} // namespace Casino::Slots
