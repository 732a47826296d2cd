/*
 * Holds the card gamble screen's scene references and the state that carries a round across its
 * asynchronous steps. reply is the working copy of the last server answer, the flags keep slides,
 * card flights and clicks from overlapping, and three counters describe the strip and change
 * together. The public methods serve the two guesses and the callbacks and events of
 * ButtonActions; the rest follows from start, lateUpdate and the ends of tweens.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Sprite.h"
#include "slots/GambleScreenParts.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace Casino::Utilities {
class TransformChanger;
}

namespace Casino::Slots {

class SlotHUDController;

// The card gamble screen: a red-or-black guess on a flashing card, repeated while the player wins,
// with the drawn cards kept in a strip, collect and half collect.
class CardGambleUIHandler : public GambleIdleScreen {
public:
    engine::Ref<Casino::Utilities::TransformChanger> transformChanger;
    engine::Ref<engine::GameObject> infoPanelObj, redCardObj, blackCardObj, cardSelectionParent, collectableImagesParent;
    engine::Ref<engine::GameObject> amountSparkleAnimObj, limitSparkleAnimObj, winSparkleAnimObj;
    engine::Ref<engine::ui::Text> previousCardTextRef, gambleAmountVal, gambleLimitVal, winVal;
    std::shared_ptr<engine::Sprite> redCardImage, blackCardImage;
    engine::Ref<engine::ui::Image> middleCardImage;
    std::vector<engine::Ref<engine::ui::Image>> previousCards;
    // 1 shows the red card, any other value the black one.
    int resultCard = 0;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<SlotHUDController> hudRef;
    bool isCardSelected = false;
    // Set during the slide-in and the slide-out alike.
    bool isTweening = false;
    bool isCollectCardTweening = false;
    float tweenTime = 0.5f;
    int middleCardIndex = 0;
    // The slot of previousCards the next card goes to; equal to the pool size once the ring is
    // full.
    int index = 0;
    // Cards drawn so far in the whole gamble, so it can exceed the pool.
    int collectedCardMovementNum = 0;
    // Extra stepMovement shifts of the strip, for cards that have left the ring.
    int xFactor = 0;
    float cardWidth = 100;
    float stepMovement = -50;
    // The canvas height in whole units: how far the panel slides.
    int yFactor = 0;
    GambleReplyCopy reply;
    // The amounts shown last, from which the next count starts.
    Money winAmount = 0, gambleAmount = 0;

    void RedCardSelected();
    void BlackCardSelected();

    void ButtonInteraction(bool interactable);
    void StartTimerAgain() { CoroutineStatus(true, true); }
    void UpdateAmountInUI(std::function<void()> then);
    // Slides out and closes with the latest reply (the collect's, a lost guess', the cap's).
    void SlideOut();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void lateUpdate() override;
    void OnIdleTimeOut() override;

private:
    void SetGambleResponseDataLocally() { reply.take(); }
    void SetUI(bool closing);
    void UpdateLastSelectedCards();
    void ScaleMachineInPortraitMode();
    void SlideIn();
    void IsTweeningInProgress();
    void Guess(int card);
    void OverrideResponseData(int selectedCard);
    void SetApiRequestData();
    void OnCardSelectedResponse();
    void WinORLossGamble();
    void PlayWinOrLossCardAnim();
    void PlayCollectedCardsAnimation(engine::Ref<engine::GameObject> flyingCard);
    void DestroyCardGamble();
    void PlayWinSparkleAnimation(bool thenButtonsOn);
    engine::Routine PlayMiddleCardAnimation();
    void Close();
    bool halfCollectAllowed() const;

    bool flashing_ = false;
    bool closed_ = false;
    engine::Event<bool>::Token buttonsToken_ = 0;
    engine::Event<>::Token timerToken_ = 0;
};

} // namespace Casino::Slots
