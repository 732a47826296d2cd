/*
 * Holds fixed values shared by the slot code: round ids, number types, indices and title names.
 * SlotGameUI queues BONUS ids and acts on them by value, so no two of them may share a number.
 */
#pragma once
#include <cstdint>

namespace Casino::Slots {

struct SlotConstants {
    static constexpr const char *BASE_GAME = "MG";
    static constexpr const char *FREE_GAME = "FS";
    static constexpr const char *INCREASE = "Increase";
    static constexpr const char *DECREASE = "Decrease";
    // SlotGameUI::InitBonusRound compares a queued id with 100, 101 and 102 to choose between a
    // loss, the line by line cycle and the group showing.
    static constexpr int BONUS_NO_PAY = 100;
    static constexpr int BONUS_PAYOUT = 101;
    static constexpr int BONUS_GROUP_PAYLINE = 102;
    static constexpr int BONUS_CELEBRATION = 103;
    static constexpr int BONUS_SCATTER_TRIGGER = 104;
    static constexpr int BONUS_SCATTER_RETRIGGER = 105;
    static constexpr int THREE_SCATTER = 8;
    static constexpr int FOUR_SCATTER = 20;
    static constexpr int FIVE_SCATTER = 50;
    static constexpr int SOUND_ON = 0;
    static constexpr int SOUND_OFF = 1;
    static constexpr int BKG_BG_INDEX = 0;
    static constexpr int BKG_FG_INDEX = 1;
    static constexpr int STICKY_WILD = 3;
    // Matched against numberType to find the win so far when free spins are restored.
    static constexpr int FEATURE_WIN_AMOUNT = 5;
    static constexpr int FREESPINS = 4;
    static constexpr int PICKORWHEELFEATURE = 1;
    static constexpr const char *COLOSSAL = "Skyhoard Colossal Cash";
    static constexpr const char *MEGA = "Skyhoard Mega Cash";
    static constexpr const char *SUPER = "Skyhoard Super Cash";
    static constexpr const char *QUICK = "Skyhoard Quick Cash";
    static constexpr const char *BLITZ = "Skyhoard Blitz Cash";
};

enum class FeatureRequest { Freespin = 0, PickAFeature = 1 };
enum class SlotGameState { PA = 0, MI = 1, WV = 2, NJ = 3 };

} // namespace Casino::Slots
