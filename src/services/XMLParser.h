#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Reads the XML that the CMS returns.
class XMLParser {
public:
    // Thrown for input that is not well-formed XML.
    struct ParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The text of the "content" child of every "field" element, in document order; with a
    // targetKey, only of the fields whose "key" attribute equals it. A field without "content"
    // gives an entry without a value. Nothing for empty input.
    std::optional<std::vector<std::optional<std::string>>> ParseXML(const std::string &xmlData,
                                                                    const std::string &targetKey) const;
    // key -> text of every "entry" element with a "key" attribute; a later key replaces an earlier one.
    std::map<std::string, std::string> ParseInnerXMLToDictionary(const std::string &xmlString) const;
};
