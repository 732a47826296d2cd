/*
 * Describes which options a hand may take, addressed by seat and hand index. BJRequests::Option
 * answers with four of the same keys.
 */
#pragma once
#include <cstdint>
#include <vector>

// The "MPGameOption" data: the options (BJOptionId values) offered to one hand.
struct MPGameOption {
    std::int32_t seatNo = 0;
    std::int32_t currentHandIndex = 0;
    // The unusual spelling is the message's own key, so it must match the text in fields.
    std::vector<std::int32_t> enabaledOptionIds;
    std::int32_t displayedOptionsForSecs = 0;
    std::int32_t optionSelectedAt = 0;
    std::int32_t optionSetId = 0;
    // The default 0 equals BJOptionId::Deal, so an unset choice can't be told from that option by
    // value.
    std::int32_t selectedOptionId = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("seatNo", s.seatNo);
        f("currentHandIndex", s.currentHandIndex);
        f("enabaledOptionIds", s.enabaledOptionIds);
        f("displayedOptionsForSecs", s.displayedOptionsForSecs);
        f("optionSelectedAt", s.optionSelectedAt);
        f("optionSetId", s.optionSetId);
        f("selectedOptionId", s.selectedOptionId);
        f("msgNumber", s.msgNumber);
    }
};
