/*
 * Supplies what the gamble screens have in common: an amount count with a follow-up, copies of the
 * last reply, and an idle time-out. The time-out is a routine that ticks once a second, steered by
 * a flag and a handle that CoroutineStatus and the time-out callback keep in step.
 */
#include "slots/GambleScreenParts.h"

#include "engine/Routine.h"
#include "engine/tween/Tweens.h"
#include "slots/CurrencyCounter.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

void CountAmount(engine::Component &owner, const engine::Ref<engine::ui::Text> &text, Money from, Money to,
                 std::function<void()> then) {
    auto done = [text, to, then] {
        // Written once more from the exact amount, because the steps go through doubles, which
        // cannot hold every large integer.
        if (auto *t = text.get()) t->text = MathExtensions::ToCurrency(to);
        if (then) then();
    };
    if (auto *t = text.get()) {
        CountCurrency(*t, from, to, 1.f)->onComplete(done);
        return;
    }
    // Without its text the count still takes its second before what follows.
    auto wait = engine::tween::sequence();
    wait->appendInterval(1.f);
    wait->setTarget(owner.gameObject());
    wait->onComplete(done);
}

// Without an Information instance the earlier copies stay as they are.
void GambleReplyCopy::take() {
    auto *info = Information::Instance();
    if (!info) return;
    gambleResponse = info->GambleResponseInfo().GambleResponse;
    gameOver = info->GameOver;
    jPWinnerInfos = info->JackpotWinnerInfo;
}

Money SpinWinAmount() {
    auto *info = Information::Instance();
    return info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
}

void GambleIdleScreen::CoroutineStatus(bool reset, bool start) {
    if (reset) {
        timeFactor = 0;
        isTimeOutEnabled = false;
        if (timeOut_) stopRoutine(timeOut_);
        timeOut_ = {};
    }
    if (start) {
        isTimeOutEnabled = true;
        // An old run is stopped first; two together would count each second twice.
        if (timeOut_) stopRoutine(timeOut_);
        timeOut_ = startRoutine(StartTimeOut());
    }
}

engine::Routine GambleIdleScreen::StartTimeOut() {
    while (isTimeOutEnabled) {
        co_await engine::waitSeconds(1.f);
        if (!isTimeOutEnabled) break;
        ++timeFactor;
        TimeOutCallBack();
        // The callback empties the handle when the time is up, and the routine then ends without
        // another wait.
        if (!timeOut_) co_return;
    }
    timeFactor = 0;
    timeOut_ = {};
}

void GambleIdleScreen::TimeOutCallBack() {
    // The cast drops the fraction: with 10.9 set, a count from zero ends at the tenth tick.
    if (!isTimeOutEnabled || timeFactor != static_cast<int>(timeOutSecounds)) return;
    timeFactor = 0;
    isTimeOutEnabled = false;
    timeOut_ = {};
    OnIdleTimeOut();
}

} // namespace Casino::Slots
