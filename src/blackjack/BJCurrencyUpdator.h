#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// Fills the limit placeholders of a static text: {currency}, {min}, {max}, {minSide}, {maxSide}.
class BJCurrencyUpdator : public engine::Component {
public:
    engine::Ref<engine::ui::Text> mTextMesh;
    std::int64_t minBet = 0, maxBet = 0, minSideBet = 0, maxSideBet = 0;

    // text with the placeholders filled; amounts in cents.
    static std::string Fill(std::string text, const std::string &symbol, std::int64_t min, std::int64_t max,
                            std::int64_t minSide, std::int64_t maxSide);
    void onEnable() override;

private:
    std::string template_;
};
