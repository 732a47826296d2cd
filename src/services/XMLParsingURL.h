#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui { class RichText; }

// Replaces its rich text, whose scene text is a literal's key, by the literal that the CMS
// literals service returns for that key and languageCode. The document is asked for when the
// component is made and arrives on a later frame (at most kTimeoutSeconds); the key shows until then.
class XMLParsingURL : public engine::Component {
public:
    static constexpr double kTimeoutSeconds = 10;

    std::string XML_URL;
    std::string languageCode = "it";
    engine::Ref<engine::ui::RichText> stringText;

    void awake() override;
    bool IsLoading() const { return loading_; }

    // Percent-encodes everything but the unreserved characters of a URL.
    static std::string EscapeUrlPart(const std::string &part);
    // A text that rich text shows as is: every '<' is followed by a zero-width space, so no tag forms.
    static std::string EscapeRichText(const std::string &text);
    // Whether text reads as a 32-bit integer (blanks around it and a sign allowed).
    static bool IsInt32(const std::string &text);

private:
    engine::Routine LoadLiteral(std::string key);
    bool loading_ = false;
};
