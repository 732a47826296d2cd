#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

class SlotHUDBetUI;
class PillButton;
struct JpPoolInfo;

// The slot heads-up display: balance, bet and win fields, the free-spin count, the clock, the sound,
// quick-spin, home and menu buttons and the jackpot ticker. The game screen reaches it through
// SlotGameUI::HudController and skips every call while there is none.
class SlotHUDController : public engine::Component {
public:
    static constexpr const char *MenuButton = "Menu";
    static constexpr const char *AutoSpinButton = "AutoSpin";
    static constexpr const char *BetLimitButton = "BetLimit";

    engine::Ref<engine::GameObject> infoTextParent;
    engine::Ref<engine::ui::Text> walletAmountText, jackpotAmountText, timeText, betAmount, winAmount;
    engine::Ref<engine::ui::CanvasGroup> jackpotCanvasGroup;
    engine::Ref<engine::GameObject> jackpotPrizeBg, jackpotLogo;
    engine::Ref<engine::ui::Button> betButton;
    engine::Ref<engine::ui::Image> jackpotImage, volumeSymbol, turboSpeedImage;
    std::int32_t jackpotSwitchIndex = 0;
    std::vector<std::shared_ptr<engine::Sprite>> SoundSprite;
    engine::Ref<engine::ui::Image> BackGround;
    std::vector<std::shared_ptr<engine::Sprite>> BackGroundSprites;
    bool IsJackpotsSequenceChanger = false;
    std::string bfsWinSpins = "Win Spins";
    std::string bfsFreeSpins = "Free Spins";
    bool IsNewBetUIPanel = false;
    engine::Ref<SlotHUDBetUI> SlotBetUIPanel;

    virtual void EnableJackpot();
    virtual void SetWalletBalanceData(std::int64_t amount);
    virtual void SetBetAmountData(std::int64_t amount);
    virtual void SetWinAmountData(std::int64_t amount);
    virtual void ForceUpdateWinAmount(std::int64_t);
    virtual void UnfinisedUpdateWinAmount(std::int64_t unFinisedWinAmount);
    virtual void SetFreeSpinsText(std::int32_t spins);
    virtual void OnButtonInteraction(bool brequire);
    virtual void SetQuickSpinOnOffUI(bool bFromStart);

    void UpdateVolumeControl();
    void SetSoundOnOffUI();
    void HomeButtonAction();
    // callFrom: "Menu", "BetLimit" or "AutoSpin".
    void LoadMenu(const std::string &callFrom);
    void ChangeJackpotsInfoText();
    void UpdateJackpotsInfoText(const JpPoolInfo &jpInfo);
    static std::size_t GetJackpotSprite(const std::string &jackpotName);
    void UpdateTime();

protected:
    void start() override;

private:
    void showWin(std::int64_t amount, bool visible);
};

// The bottom panel of the newer layouts: its free-spin count, its buttons, bet up and down over the
// load message's steps, and the bet and auto-spin popups of pills. A popup's pill is a pending choice
// that its confirm button applies and its close button forgets.
class SlotHUDBetUI : public engine::Component {
public:
    std::int32_t noOfElementsPerRow = 3;
    std::shared_ptr<engine::Prefab> pill_Prefab, row_Prefab;
    engine::Ref<engine::GameObject> betSelectionPoupup, betPoupup, betSelectionContent;
    engine::Ref<engine::GameObject> autoSpinPoupup, spinPoupup, autoSpinContent;
    engine::Ref<engine::GameObject> betPanelStartPos, spinPanelStartPos;
    engine::Ref<engine::ui::Text> freeSpinsText, winningWaysText;
    engine::Ref<engine::ui::Button> spinButton, volumeButton;
    engine::Ref<engine::GameObject> spinButtonObj, autoSpinStopObj;
    engine::Ref<engine::ui::Button> betPanelCloseButton, spinPanelCloseButton;
    std::vector<engine::Ref<engine::ui::Button>> allButtons;
    // -1 when no pill is chosen.
    std::int32_t selectedBetId = 0;
    std::int32_t selectedSpinId = 0;
    engine::Ref<engine::GameObject> row;
    std::vector<engine::Ref<PillButton>> BetAmountButtons, SpinValueButtons;

    std::int32_t SelectedBetId() const { return selectedBetId; }
    void setSelectedBetId(std::int32_t id) { selectedBetId = id; }
    std::int32_t SelectedAutoSpinId() const { return selectedSpinId; }
    void setSelectedAutoSpinId(std::int32_t id) { selectedSpinId = id; }

    void SetGameUiReferences();
    void SetBetandAutoSpinsData();
    // betType "Increase" or "Decrease"; the end steps do not wrap.
    void IncreaseOrDecreaseBet(const std::string &betType);
    void SelectBetAmountButton();
    void SelectAutoSpinButton();
    void OnOpenBetPanel();
    void OnOpenSpinPanel();
    void OnCloseBetPanel();
    void OnCloseAutoSpinPanel();
    void StartSpinButton();
    void AutoSpinStop();
    void AnimatePopUp(engine::GameObject *popUp, engine::GameObject *start);
    void Buttoninteraction(bool on);

protected:
    void start() override;

private:
    PillButton *addPill(engine::GameObject *content, std::size_t index, bool isBet, const std::string &label);
};

} // namespace Casino::Slots
