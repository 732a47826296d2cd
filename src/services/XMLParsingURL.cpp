/*
 * Swaps a literal's key, shown as the component's text, for the text a CMS service returns for it.
 * awake reads the key, builds the address and starts LoadLiteral, which waits for the reply and
 * then writes the escaped literal. On a failed request or an unusable document the key stays on
 * screen and a warning is logged.
 */
#include "services/XMLParsingURL.h"

#include <cctype>
#include <cstdint>

#include "engine/Registry.h"
#include "engine/text/Xml.h"
#include "engine/ui/RichText.h"
#include "engine/web/WebRequest.h"
#include "services/CmsSettings.h"
#include "services/Debug.h"

std::string XMLParsingURL::EscapeUrlPart(const std::string &part) {
    static const char *hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : part) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Works byte by byte, high half first: a space (0x20) becomes %20, and a UTF-8 letter
            // of two bytes becomes two such groups.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string XMLParsingURL::EscapeRichText(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "\xE2\x80\x8B";
    }
    return out;
}

bool XMLParsingURL::IsInt32(const std::string &text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    if (b == e) return false;
    std::int64_t v = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // Stopping at 2147483648 keeps v far from overflow however long the text is. That one
        // value past INT32_MAX is let through here because it is valid with a minus sign; the
        // return below refuses it without one.
        if (v > std::int64_t(INT32_MAX) + 1) return false;
    }
    return negative || v <= INT32_MAX;
}

// Neither the CMS address nor the request's error text (which names the host) goes to the log.
void XMLParsingURL::awake() {
    stringText = getComponent<engine::ui::RichText>();
    engine::ui::RichText *text = stringText.get();
    if (!text) return;
    std::string host = CmsSettings::Load().host;
    if (host.empty()) {
        Debug::LogWarningOnProd("XMLParsingURL: no CMS host is set");
        return;
    }
    std::string key = text->text;
    std::string lang = EscapeUrlPart(languageCode);
    XML_URL = "http://" + host + "/V5/literals/html5games/slider%20roulette/" + EscapeUrlPart(key) +
              ".aspx?xml=1&env=prod&culture=" + lang + "&sc_lang=" + lang + "&sc_mode=normal&depth=0";
    startRoutine(LoadLiteral(key));
}

engine::Routine XMLParsingURL::LoadLiteral(std::string key) {
    auto request = engine::WebRequest::get(XML_URL);
    request->setTimeout(kTimeoutSeconds);
    loading_ = true;
    co_await engine::waitFor(request->send());
    loading_ = false;
    if (!request->succeeded()) {
        Debug::LogWarningOnProd(std::string("XMLParsingURL: the literal '") + key + "' did not load (" +
                                engine::webResultName(request->result()) + ")");
        co_return;
    }
    auto doc = engine::XmlDocument::parse(request->text());
    engine::XmlNode node = doc ? doc->root().firstChild().firstChild().lastChild() : engine::XmlNode();
    if (!node) {
        Debug::LogWarningOnProd("XMLParsingURL: the literal '" + key + "' came without its text");
        co_return;
    }
    std::string literal = node.innerText();
    // The text component is looked up again after the wait, since it may have gone while the
    // request ran.
    engine::ui::RichText *text = stringText.get();
    // A literal that is just a number, such as "404", is not shown; the key stays instead.
    if (IsInt32(literal) || !text) co_return;
    text->setText(EscapeRichText(literal));
}

ENGINE_REGISTER_COMPONENT(XMLParsingURL, "XMLParsingURL") {
    t.builtInOnly();
    t.field("languageCode", &XMLParsingURL::languageCode);
}
