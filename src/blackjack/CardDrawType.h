/*
 * Two-way choice with fixed numbers; a zero-initialised value reads as OneCard.
 */
#pragma once
#include <cstdint>

enum class CardDrawType : std::int32_t { OneCard = 0, TwoCard = 1 };
