#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine { class GameObject; }

// Puts its key's text, after extraText, into the labels of its object.
class LocalizationIdentifier : public engine::Component {
public:
    // One text label of an object: its present text and how to set it.
    struct Label {
        std::function<std::string()> get;
        std::function<void(const std::string &)> set;
    };
    // Finds the plain and the rich-text label of an object (either may be absent); installed by the
    // UI model.
    static std::function<std::vector<Label>(engine::GameObject &)> findLabels;

    std::string keyId = "Key Not Available";
    std::string extraText;

    void UpdateText();

protected:
    void awake() override;
    void onEnable() override;

private:
    struct Shown {
        std::string base;       // the text after extraText
        std::string composed;   // what was put into the label
    };
    std::vector<Label> labels_;
    std::vector<std::optional<Shown>> shown_;
};
