#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}

namespace Casino::Utilities {

// A frame animation on a tile: the tile's image shows while the named clip of its animator plays.
class AnimatorHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> tile;
    std::string clipName;

    bool IsPlaying() const { return playing_; }
    void StartAnimation();
    void StopAnimation();

private:
    bool playing_ = false;
};

} // namespace Casino::Utilities
