#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Casino::SliderGames::Roulette {

class RouletteTableController;

// One bet cell: its bet type, the numbers it covers, its highlight and the limit check of a bet on it.
// The object's name is the cell's wire key and number.
class RouletteNumbersView : public engine::Component,
                            public engine::ui::IPointerClickHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IPointerExitHandler {
public:
    static constexpr std::int32_t ZERO_BET_ID = 11;

    std::int32_t betId = 0;
    std::vector<std::int32_t> selectedNumbers;
    std::int32_t buttonNumber = -1;
    engine::Ref<engine::ui::Image> highlightImage;
    engine::Ref<RouletteTableController> tableController;
    std::int32_t tempBetID = 0;

    // The cell's number (its name as a decimal integer), -1 when the name is none.
    std::int32_t CellNumber() const;
    // True when a bet of betValue on top of dictSavedValue passes the table and type limits.
    bool CanIncreamentBet(std::int64_t betValue, std::int64_t dictSavedValue);
    // The bet type named in limit messages: ZERO for a cell on 0 alone, else the cell's own.
    std::int32_t MessageBetId() const;
    // The type's name: the classic controller's localised one when it is there, else our own.
    std::string BetTypeName(std::int32_t type) const;
    static std::string GetBetTypeText(std::int32_t betId);
    void SetHighlightView(bool set);
    void OnBetReceived(std::int32_t number, bool set);

    void onPointerClick(engine::ui::PointerEventData &e) override;
    void onPointerUp(engine::ui::PointerEventData &e) override;
    void onPointerExit(engine::ui::PointerEventData &e) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    std::uint64_t highlightToken_ = 0;
    bool subscribed_ = false;
};

} // namespace Casino::SliderGames::Roulette
