#pragma once
// Pieces the card and ladder gamble screens share: the amount count, the reply's copies and the
// idle time-out.
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "slots/SlotRecords.h"

namespace Casino::Slots {

// The text counts from `from` to `to` over a second (either way), as currency, then `then` runs.
void CountAmount(engine::Component &owner, const engine::Ref<engine::ui::Text> &text, Money from, Money to,
                 std::function<void()> then);

// Copies of the last gamble reply as a screen keeps them.
struct GambleReplyCopy {
    std::optional<GambleResponse> gambleResponse;
    std::optional<GameOver> gameOver;
    std::optional<JackpotWinnerInfo> jPWinnerInfos;
    void take();
    bool hasWinners() const { return jPWinnerInfos && !jPWinnerInfos->JPWinnerInfo.empty(); }
};

// The spin's win, which a reply without its gamble section leaves in place.
Money SpinWinAmount();

// A gamble screen that collects by itself after timeOutSecounds whole seconds with its time-out on.
class GambleIdleScreen : public engine::Component {
public:
    bool isTimeOutEnabled = true;
    int timeFactor = 1;
    float timeOutSecounds = 10;

    // reset: the count stops and goes back to zero; start: it runs (again) from where it stands.
    void CoroutineStatus(bool reset, bool start);

protected:
    // The screen's idle collect, run once when the time is up.
    virtual void OnIdleTimeOut() = 0;

private:
    engine::Routine StartTimeOut();
    void TimeOutCallBack();
    engine::RoutineHandle timeOut_;
};

} // namespace Casino::Slots
