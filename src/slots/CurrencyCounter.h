#pragma once
#include "engine/tween/Tween.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Text;
}

namespace Casino::Slots {

// Counts a text from one amount to another, written as currency at every step; the tween goes
// with the text.
engine::TweenPtr CountCurrency(engine::ui::Text &text, Money from, Money to, float seconds);

} // namespace Casino::Slots
