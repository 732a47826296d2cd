/*
 * A strip of text slots that subscribes to the wheel while enabled and keeps its own place in the
 * first filling.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace Casino::SliderGames::Roulette {

// The strip of past results, newest first.
class ResultNumberView : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Text>> resultNumberTextList;
    // Counts down to 0 as the slots are first filled.
    std::int32_t maxIndexFor12 = 13;

    void UpdateSpinResultTableView(std::int32_t number);
    void UpdateResultText(engine::ui::Text &slot, std::int32_t number) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void rotate(std::int32_t number);
    std::uint64_t stopToken_ = 0;
    // Guards against a double subscription.
    bool subscribed_ = false;
};

} // namespace Casino::SliderGames::Roulette
