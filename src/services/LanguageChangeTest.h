#pragma once
#include <string>

#include "engine/Component.h"

// A button target that reloads the text table from another file.
class LanguageChangeTest : public engine::Component {
public:
    void OnClick(const std::string &str);
};
