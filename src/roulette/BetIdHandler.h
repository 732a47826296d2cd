#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// A text that shows one bet type's maximum ("500 USD").
class BetIdHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> maxBetText;
    std::int32_t betId = 0;
    float fallbackBetLimit = 0;   // minor units
    std::string extensionCode;

protected:
    void start() override;
};
