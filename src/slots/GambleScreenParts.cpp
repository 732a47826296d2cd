#include "slots/GambleScreenParts.h"

#include <memory>

#include "engine/tween/Tweens.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

void CountAmount(engine::Component &owner, const engine::Ref<engine::ui::Text> &text, Money from, Money to,
                 std::function<void()> then) {
    auto value = std::make_shared<double>(static_cast<double>(from));
    engine::Ref<engine::ui::Text> shown = text;
    auto tw = engine::tween::to([value] { return static_cast<float>(*value); },
                                [value, shown](float v) {
                                    *value = v;
                                    if (auto *t = shown.get()) t->text = MathExtensions::ToCurrency(static_cast<Money>(v));
                                },
                                static_cast<float>(to), 1.f);
    tw->setTarget(owner.gameObject());
    tw->onComplete([shown, to, then] {
        if (auto *t = shown.get()) t->text = MathExtensions::ToCurrency(to);
        if (then) then();
    });
}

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

} // namespace Casino::Slots
