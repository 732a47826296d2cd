#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssetMapper.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "host/PlainRecord.h"
#include "sliderblackjack/SBJBlackJackManager.h"

namespace engine::ui {
class CanvasScaler;
class Image;
class Text;
} // namespace engine::ui

class SBJUIManager;

// The chip stack of a stake: (denomination in cents, chip face) per chip, bottom first. A rest below
// 0.10 matches no band and stays unstacked; a 100 chip has face 4 on the slider table, 3 elsewhere.
std::vector<std::pair<std::int64_t, std::int32_t>> SBJChipStack(std::int64_t cents, bool isSliderBlackJack);

// Where an undone chip flies back: the panel chip of its value, or -1 for the screen's bottom.
std::int32_t SBJUndoTarget(std::int64_t cents, bool isSliderBlackJack);

// The canvas fit: the width-or-height match for a screen width.
float SBJCanvasMatch(int screenWidth, bool helpPageOpen);

// The slider game's bundle loader: the card faces and the game template.
class SBJAssetMapper : public AssetMapper {
public:
    std::string prefabName;
    std::string cardsSpriteSheetName;
    std::vector<std::shared_ptr<engine::Sprite>> cards;

    void LoadAssetsFromBundle() override;
    void LoadGamePrefab() override;

protected:
    void onEnable() override;
};

// The result banner over a hand: it widens open, stays a moment, narrows and is gone.
class SBJGamePopUp : public engine::Component {
public:
    SBPopUpType type = SBPopUpType::kBusted;
    engine::Ref<engine::ui::Text> popupText;
    engine::Ref<engine::GameObject> bustedBg, BjBg;

    void ShowPopUpOfTypeWithText(SBPopUpType popupType, const std::string &text);
};

// A panel chip: its picture carries the button that selects it.
class SBJChip : public engine::Component {
public:
    engine::Ref<engine::ui::Text> chipAmountText;
    engine::Ref<engine::GameObject> glowObject;
    void ChipButtonAction();
    void UpdateText(const std::string &text);
};

// One hand on the table: where its cards, chips and texts are.
class SBJHand : public engine::Component {
public:
    engine::Ref<engine::GameObject> cardLayout, coinLayout, perfectBetReffPos, sumBadge, betButtonGO;
    engine::Ref<engine::ui::Text> sumText, betAmountText, perfectPairBetAmtTxt;

    // Shows the hand's state: its cards, total and stake texts and chip stacks.
    void Show(const SBJHandData &hand, SBJUIManager &ui);
    void ClearCards();
    const std::vector<engine::Ref<engine::GameObject>> &handCards() const { return cards_; }

private:
    void Restack(engine::GameObject *parent, std::int64_t cents, std::int64_t &shown, SBJUIManager &ui);
    std::vector<engine::Ref<engine::GameObject>> cards_;
    std::vector<std::int32_t> shownIds_;
    std::int64_t shownBet_ = -1, shownPair_ = -1;
};

// The table screen: every reference of the game's screen, the buttons bound to the controller, and
// each frame the controller's table shown on it.
class SBJUIManager : public engine::Component {
public:
    static SBJUIManager *Instance();

    engine::Ref<SBJAssetMapper> assetMapper;
    engine::Ref<SBJHand> dealerHand, mainHand;
    engine::Ref<engine::GameObject> handRoot, chipPanelTransform, uiPanelTransform, moveablePanel;
    engine::Ref<engine::GameObject> dealButton, clearButton, undoButton, actionPanel, hitButton, standButton,
        doubleButton, splitButton, rebetPanelTransform, alertPopUp, insufficientPopUp, betButton;
    engine::Ref<engine::GameObject> usercardSpawnReff, dealerCardSpawnReff;
    // The offers share one popup: its panel says which, its Yes and No answer the one open.
    engine::Ref<engine::GameObject> offerPopUp, insurancePopUp, evenMoneyPopUp, insuranceBetHolder;
    engine::Ref<engine::ui::Text> insuranceAmountText;
    engine::Ref<engine::GameObject> redBlackPairAnimator, coloredPairAnimator, perfectPairAnimator, dealerPairAnimator;
    engine::Ref<engine::ui::Text> hudBetText, hudWinText, hudBalanceText, minBetText, maxBetText, resultText;
    engine::Ref<engine::ui::Image> soundImage;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    std::vector<engine::Ref<SBJChip>> allChipList;
    std::vector<std::shared_ptr<engine::Sprite>> chipSpriteSheet;
    std::shared_ptr<engine::Sprite> soundEnabledSprite, soundDisabledSprite;
    std::shared_ptr<engine::Prefab> chipPrefab, cardPrefab, errorMessagePopup;
    engine::Ref<engine::GameObject> gamePopUpSBJ;   // the banner's template
    bool isHelpPageEnabled = false;

    SBJBlackJackManager *Manager() const;
    const std::vector<std::shared_ptr<engine::Sprite>> &CardFaces() const;
    // A chip picture under parent (the chip panel when none), face by index.
    engine::GameObject *CreateNewChip(std::int64_t cents, engine::GameObject *parent, std::int32_t face);
    void ShowErrorDialog(const OrderedJson &errorData, const std::string &currencySymbol,
                         std::function<void()> dismissed = {});
    void OnHelpButtonAction(bool openHelpPage);
    // A result banner over parent, a little to its left.
    void ShowPopUp(SBPopUpType type, const std::string &text, engine::GameObject *parent);
    void SetCanvasScalerMatch();

    // Bound to the screen's buttons.
    void BetMain();
    void BetPair();
    void BetDealerPair();
    void Deal();
    void Clear();
    void Undo();
    void Hit();
    void Stand();
    void Double();
    void Split();
    void RebetAndDeal();
    void DoubleAndDeal();
    void NewStake();
    void AlertOk();
    void AlertYes();
    void AlertNo();
    void FundsDeposit();
    void FundsNo();
    void SoundButtonAction();
    void infoButtonPressedAction();
    void OfferYes();
    void OfferNo();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void Show(const SBJTable &t);
    void ShowSplitHand(const SBJTable &t);
    void FlyChips(const SBJTable &t);
    void Punch(const engine::Ref<engine::GameObject> &button);
    void Fly(engine::GameObject *chip, engine::GameObject *to, float seconds);
    void StartFlight(const SBJFlight &f);
    SBJHand *HandView(std::int32_t seat) const;
    engine::GameObject *ChipStack(engine::GameObject *parent, std::int64_t cents);

    engine::Ref<SBJHand> splitHand_;
    engine::Ref<engine::GameObject> screenTop_, screenBottom_;
    std::vector<SBJChipType> shownChips_;
    std::int64_t shownInsurance_ = 0;
    bool zoomShown_ = false, panelShown_ = false;
    float panShown_ = 0;
    int lastWidth_ = 0;
};
