#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

// Puts its key's text, after extraText, into the labels of its object.
class LocalizationIdentifier : public engine::Component {
public:
    engine::Ref<engine::ui::Text> mText;           // the plain label, when there is one
    engine::Ref<engine::ui::RichText> mTextMesh;   // the rich-text label, when there is one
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
    void updateLabel(engine::ui::Text &label, std::optional<Shown> &shown);
    std::optional<Shown> shownText_, shownTextMesh_;
};
