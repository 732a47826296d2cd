/*
 * Pulls texts out of CMS XML, either as a list of field contents or as a map from key to entry
 * text. Both methods go through parse, which turns malformed input into a ParseError, so callers
 * must be ready to catch it.
 */
#include "services/XMLParser.h"

#include "engine/text/Xml.h"
#include "services/Debug.h"

namespace {
std::shared_ptr<engine::XmlDocument> parse(const std::string &text) {
    std::string error;
    auto doc = engine::XmlDocument::parse(text, &error);
    if (!doc) throw XMLParser::ParseError("XML does not parse: " + error);
    return doc;
}
} // namespace

std::optional<std::vector<std::optional<std::string>>> XMLParser::ParseXML(const std::string &xmlData,
                                                                           const std::string &targetKey) const {
    // Empty input is answered here with a log line and nullopt, before parse could throw for it.
    if (xmlData.empty()) {
        Debug::LogError("XML data is empty!");
        return std::nullopt;
    }
    auto doc = parse(xmlData);
    std::vector<std::optional<std::string>> out;
    for (const engine::XmlNode &field : doc->elementsByName("field")) {
        // An empty targetKey switches the filter off; a field without a key attribute never equals
        // a given one.
        if (!targetKey.empty() && field.attribute("key") != targetKey) continue;
        engine::XmlNode content = field.child("content");
        if (content) out.emplace_back(content.innerText());
        else out.emplace_back(std::nullopt);
    }
    return out;
}

std::map<std::string, std::string> XMLParser::ParseInnerXMLToDictionary(const std::string &xmlString) const {
    auto doc = parse(xmlString);
    std::map<std::string, std::string> out;
    for (const engine::XmlNode &entry : doc->elementsByName("entry"))
        if (auto key = entry.attribute("key")) out[*key] = entry.innerText();
    return out;
}
