#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Casino::SliderGames::Roulette {

// One entry of the result panel: a covered number or an outside bet held.
class SelectedNumberCell : public engine::Component {
public:
    engine::Ref<engine::ui::Image> backGround;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::GameObject> glowObject;

    void SetIndividualView(const std::string &text, engine::Color colour, bool glow);
    // A colour switches the background on in it; without one the background stays as it is.
    void SetCombinationView(const std::string &text, bool glow, std::optional<engine::Color> colour);
};

} // namespace Casino::SliderGames::Roulette
