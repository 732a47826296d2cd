/*
 * Numbers the four pop-ups from 1, so zero matches none.
 */
#pragma once
#include <cstdint>

enum class PopUpType : std::int32_t { kBusted = 1, kBlackJack = 2, kPush = 3, kLost = 4 };
