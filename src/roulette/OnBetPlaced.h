#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}
class RouletteManager;

// The highlight of one number cell: lit while a spot covering the number is pointed at or placed.
class OnBetPlaced : public engine::Component {
public:
    engine::Ref<engine::ui::Image> highlightImage;
    std::int32_t buttonNumber = 0;
    engine::Ref<RouletteManager> _rouletteManager;

protected:
    void start() override;
    void onDestroy() override;

private:
    void fadeTo(float alpha);
    engine::Event<std::int32_t>::Token on_ = 0, off_ = 0;
};
