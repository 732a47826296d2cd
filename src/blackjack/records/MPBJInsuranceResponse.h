#pragma once
#include <cstdint>

// The "MPBJInsuranceResponse" data: one seat's insurance (or, with optionSetId 11, even money).
struct MPBJInsuranceResponse {
    bool insuranceValid = false;
    std::int32_t optionSetId = 0;
    std::int32_t seatNumber = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("insuranceValid", s.insuranceValid);
        f("optionSetId", s.optionSetId);
        f("seatNumber", s.seatNumber);
        f("msgNumber", s.msgNumber);
    }
};
