#pragma once
// Pieces the card and ladder gamble screens share: the amount count and the reply's copies.
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "slots/SlotRecords.h"

namespace Casino::Slots {

// The text counts from `from` to `to` over a second (either way), as currency, then `then` runs.
void CountAmount(engine::Component &owner, const engine::Ref<engine::ui::Text> &text, Money from, Money to,
                 std::function<void()> then);

// Copies of the last gamble reply as a screen keeps them.
struct GambleReplyCopy {
    std::optional<GambleResponse> gambleResponse;
    std::optional<GameOver> gameOver;
    std::optional<JackpotWinnerInfo> jPWinnerInfos;
    void take();
    bool hasWinners() const { return jPWinnerInfos && !jPWinnerInfos->JPWinnerInfo.empty(); }
};

// The spin's win, which a reply without its gamble section leaves in place.
Money SpinWinAmount();

} // namespace Casino::Slots
