#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Casino::Slots {

// The main screen's spin and quick-spin actions and the gamble's actions with their reply handlers.
class ButtonActions : public engine::Component {
public:
    static ButtonActions *Instance();

    // The card gamble screen created last.
    engine::Ref<engine::GameObject> cardGamblePrefab;
    // Run once by the next collect reply, then cleared: the open card screen's slide-out.
    static std::function<void()> OnCardGambleCollectClick;
    // Run by the half-collect reply: the open card screen's amount update.
    static std::function<void(std::function<void()>)> OnSetUIAfterPartialResponse;
    // The gamble screen's buttons on (true) or off.
    static engine::Event<bool> OnButtonClicked;
    // The gamble screen's idle time-out starts again.
    static engine::Event<> OnStartTimer;

    void StartSpin();
    void OnQuickSpinClick();
    void OnCardGambleClick();
    void OnLadderClick();
    void OnCollectClick();
    void OnPartialCollectClick();

    void OnCardGambleResponseData();
    void OnLadderResponseData();
    void OnCollectClickResponseData();
    void OnPartialResponseData();

    // True (and logged) when a gamble request still waits for its reply: nothing more is sent.
    static bool GambleRequestWaits();
    // A gamble reply without its gamble section: the round closes as a collect of the spin's win.
    static void CloseAsCollect();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Event<>::Token collectToken_ = 0;
};

} // namespace Casino::Slots
