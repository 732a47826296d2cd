#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A text placed in the world rather than on a canvas.
class TextMesh : public Component {
public:
    std::string text;
    std::string font = "Default";
    int fontSize = 0;
    float characterSize = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

} // namespace engine::ui
