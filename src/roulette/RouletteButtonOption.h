/*
 * Gives each control-bar layout a fixed 32-bit number; the rebet path passes
 * ControlButtonsViewOnNoSpin to OrientationChangeHelper::OnSetUI together with the current
 * orientation. The numbers are written out, so inserting or reordering an entry leaves the others
 * unchanged.
 */
#pragma once
#include <cstdint>

// The layouts of the control bars (clear, undo, spin; rebet, double, rebet-and-spin).
enum class RouletteButtonOption : std::int32_t {
    DisableAllControlButtons = 0,
    ViewForAfterBetPlace = 1,
    ChipViewAfterSpin = 2,
    ViewForAfterSpin = 3,
    WheelScreenViewBeforeSpinComplete = 4,
    ViewForNoBetsOnSpinNotComplated = 5,
    WheelScreenForWithoutBets = 6,
    DefaultRouletteTableView = 7,
    WheelScreenNotCompleteSpin = 8,
    PortWheelScreenWithChips = 9,
    PortRouletteTableView = 10,
    PortViewBetPlaceAfterSpin = 11,
    PortViewBeforePlaceBet = 12,
    WheelScreenOnSpinCompletionWithoutBets = 13,
    PortDefaultRouletteTable = 14,
    EnableLandControlButtons = 15,
    EnablePortControlButtons = 16,
    ControlButtonsViewOnNoSpin = 17,
};
