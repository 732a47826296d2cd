/*
 * Animates a money text by tweening a fraction from 0 to 1 and writing the amount found at that
 * fraction on each step. The fraction lives in shared storage held by both of the tween's
 * callbacks, so it outlasts this call while the count runs on.
 */
#include "slots/CurrencyCounter.h"

#include <cmath>
#include <memory>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "slots/MathExtensions.h"

namespace Casino::Slots {

engine::TweenPtr CountCurrency(engine::ui::Text &text, Money from, Money to, float seconds) {
    engine::Ref<engine::ui::Text> ref(&text);
    auto progress = std::make_shared<float>(0.f);
    auto count = engine::tween::to([progress] { return *progress; },
                                   [progress, ref, from, to](float v) {
                                       *progress = v;
                                       // In doubles: the difference of two large amounts fits no float.
                                       double at = static_cast<double>(from) +
                                                   (static_cast<double>(to) - static_cast<double>(from)) * v;
                                       // The text may be gone by the time a step runs. Truncation
                                       // cuts towards zero, so halfway from 0 to 5 the amount
                                       // passed on is 2.
                                       if (auto *t = ref.get())
                                           t->text = Casino::Utilities::MathExtensions::ToCurrency(
                                               static_cast<Money>(std::trunc(at)));
                                   },
                                   1.f, seconds);
    count->setTarget(&text);
    return count;
}

} // namespace Casino::Slots
