#pragma once
#include "blackjack/records/BJConstants.h"
#include "engine/Component.h"

// A card's suit and rank; also the marker on card objects, by which a card layout tells its cards
// from decorations.
class Card : public engine::Component {
public:
    BJConstants::BJCardTypes cardType = BJConstants::BJCardTypes::Club;
    BJConstants::BJCardValues cardValue = BJConstants::BJCardValues::Card_Empty;

    void Set(std::int64_t cardId) {
        cardType = BJConstants::CardType(cardId);
        cardValue = BJConstants::CardValue(cardId);
    }
};
