#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

// The PerfectBlackJack table family: a player hand's cards in rows of three, result flags over
// the cards, and a split pair side by side.
namespace perfecttable {

// The scene's table is of this family.
bool Active();

// Where card k (from 0) of a player hand lands in its card layout.
engine::Vector2 CardPlace(std::int32_t k);

// The earlier cards of the first row slide so that it stays centred: the x each of cards
// 0 .. k-1 moves to when card k lands; empty from the fourth card on.
std::vector<float> RowSlides(std::int32_t k);

// How far a hand's cards sit from the seat's centre: a split pair side by side, across in
// landscape and down the screen in portrait.
engine::Vector2 SplitShift(bool parentOfPair, bool cloneOfPair, bool landscape);

} // namespace perfecttable
