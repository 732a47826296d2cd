#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/GambleScreenParts.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Button;
}

namespace Casino::Slots {

// The ladder gamble screen: the win on a ladder of server amounts, moved up or down by each gamble,
// with collect and half collect between gambles, and a mystery step with a chase light.
class LadderGambleUIHandler : public GambleIdleScreen {
public:
    std::vector<engine::Ref<engine::GameObject>> ladderObjs;
    engine::Ref<engine::GameObject> ladderParent;
    engine::Ref<engine::ui::Button> partialButton, collectButton, gambleButton;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> blinkPreviousObj, blinkCurrentObj, blinkNextObj;
    std::vector<engine::Ref<engine::GameObject>> mysteryObjs;
    float tweenTime = 0.5f;
    int yFactor = 75;
    int enableDisableFactor = 0;
    bool canStartBlinkingAnim = false;
    bool isMysteryEnabled = false;
    Money winAmount = 0;
    std::vector<Money> ladderValList;
    int resultValue = -1;
    GambleReplyCopy reply;

    void OnGambleClick();
    void OnCollectAction();
    void OnPartialCollectAction();
    void DestroyMinMaxLimit();

    // A rung's glow picture (its first child), or null.
    static engine::GameObject *Glow(engine::GameObject *rung);

protected:
    void start() override;
    void lateUpdate() override;
    void OnIdleTimeOut() override;

private:
    void SetGambleResponseDataLocally() { reply.take(); }
    void SetUI();
    void BlinkingFeatureOnLadder(bool fromStart);
    void ResetBlinkVariables();
    void NormalBlink(int lossIndex, int winIndex, int collectIndex, bool fromStart);
    void BlinkMysteryObjects(int lossIndex, const std::vector<std::int32_t> &mysteryIndexes);
    engine::Routine PlayMysteryObjectsAnim();
    engine::Routine playBlinkingAnim(bool on);
    void EnableObjectsGlow(engine::GameObject *rung, bool on);
    void OffTweener();
    void ButtonsInteraction(bool on, bool isMystery);
    void SetSlotMachine(bool visible);
    void DestroyOnMinMaxReachLimit();
    void DestroyLadderGamble();
    void DestroyCallback();
    void Send(int collectType, int gambleRound, void (LadderGambleUIHandler::*handler)());
    void GambleClickResponse();
    void OnCollectResponse();
    void OnPartialCollectResponse();
    // The rung at a reply's index, or null (logged) when the index is outside the ladder.
    engine::GameObject *Rung(int index, const char *what) const;
    Money TopAmount() const { return ladderValList.empty() ? 0 : ladderValList.back(); }

    bool blinkStep_ = false;
    bool closing_ = false;
    engine::RoutineHandle chase_;
    unsigned move_ = 0;
};

} // namespace Casino::Slots
