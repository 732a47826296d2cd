#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// One rules page; shows the rules version of the load message.
class BJGameRules : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Rules;
    std::string defaultVersionName;
    engine::Ref<engine::ui::Text> versionId;

    void SetGameRulesTo(bool enable);
    void start() override;
};
