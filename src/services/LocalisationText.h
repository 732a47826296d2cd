#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui { class Text; }

// Marks a text of the table by its key; it finds its text at start and leaves it as the scene set it.
class LocalisationText : public engine::Component {
public:
    std::string key;

    void start() override;
    engine::ui::Text *text() const { return text_.get(); }

private:
    engine::Ref<engine::ui::Text> text_;
};
