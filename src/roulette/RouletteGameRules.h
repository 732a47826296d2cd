#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// The version line of a built-in rules panel: its own name and the load message's rules version.
class RouletteGameRules : public engine::Component {
public:
    std::string defaultVersionName;
    engine::Ref<engine::ui::Text> versionId;

protected:
    void onEnable() override;
};
