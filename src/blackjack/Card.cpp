/*
 * Ties text names to the suits, the ranks and the two fields of Card, so that the engine's
 * registry can refer to them by string. The two enum tables name the values that the fields
 * registered at the end can hold.
 */
#include "blackjack/Card.h"

#include "engine/Registry.h"

ENGINE_ENUM_NAMES(BJConstants::BJCardTypes, {"Club", BJConstants::BJCardTypes::Club},
                  {"Diamond", BJConstants::BJCardTypes::Diamond}, {"Heart", BJConstants::BJCardTypes::Heart},
                  {"Spade", BJConstants::BJCardTypes::Spade});

// Card_Empty is listed beside the thirteen ranks because a new Card starts with it, before Set
// gives it a rank.
ENGINE_ENUM_NAMES(BJConstants::BJCardValues, {"Card_Empty", BJConstants::BJCardValues::Card_Empty}, {"Card_A", BJConstants::BJCardValues::Card_A}, {"Card_2", BJConstants::BJCardValues::Card_2}, {"Card_3", BJConstants::BJCardValues::Card_3}, {"Card_4", BJConstants::BJCardValues::Card_4}, {"Card_5", BJConstants::BJCardValues::Card_5}, {"Card_6", BJConstants::BJCardValues::Card_6}, {"Card_7", BJConstants::BJCardValues::Card_7}, {"Card_8", BJConstants::BJCardValues::Card_8}, {"Card_9", BJConstants::BJCardValues::Card_9}, {"Card_10", BJConstants::BJCardValues::Card_10}, {"Card_J", BJConstants::BJCardValues::Card_J}, {"Card_Q", BJConstants::BJCardValues::Card_Q}, {"Card_K", BJConstants::BJCardValues::Card_K});

ENGINE_REGISTER_COMPONENT(Card, "Card") {
    t.field("cardType", &Card::cardType);
    t.field("cardValue", &Card::cardValue);
}
