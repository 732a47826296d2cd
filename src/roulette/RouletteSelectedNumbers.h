#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"

class ButtonListener;
class NeighboursSelectedNumbers;
class RouletteManager;

// A bet spot; its object's name is the spot id, the key of the bet map.
class RouletteSelectedNumbers : public engine::Component,
                                public engine::ui::IPointerEnterHandler,
                                public engine::ui::IPointerExitHandler,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler {
public:
    static constexpr std::int32_t ZERO_BET_ID = 11;

    engine::Ref<ButtonListener> buttonListener;
    std::int32_t betId = 0;
    std::vector<std::int32_t> selectedNumbers;
    std::vector<std::int32_t> neighbourNumbers;
    bool showNeighbourButtonTapHighlight = false;
    bool specialNeighbourButtonTapHighlight = false;
    engine::Ref<RouletteManager> _rouletteManager;
    std::int32_t tempBetID = 0;

    void onPointerEnter(engine::ui::PointerEventData &e) override;
    void onPointerExit(engine::ui::PointerEventData &e) override;
    void onPointerDown(engine::ui::PointerEventData &e) override;
    void onPointerUp(engine::ui::PointerEventData &e) override;

    // The spot test: the table test, then this spot's type maximum; opens the alert when refused.
    bool CanIncreamentBet(std::int64_t betValue, std::int64_t dictSavedValue);
    // The numbers pointing at the spot lights.
    const std::vector<std::int32_t> &HighlightNumbers() const;
    // For a racetrack number spot: its number's index in the wheel order ("00" is 555); else -1.
    std::int32_t RacetrackIndex() const;

protected:
    void start() override;

private:
    NeighboursSelectedNumbers *racetrack() const;
};
