#pragma once
// The exact texts a slot game sends for a game state and for a lifecycle status.
#include <string>

namespace slottexts {

inline std::string state(const std::string &game, const std::string &s) {
    return R"({"type":"GameState","args":{"state":")" + s + R"(","gameName":")" + game + R"("}})";
}
inline std::string status(const std::string &type, const std::string &game) {
    return R"({"type":")" + type + R"(","args":{"gameName":")" + game + R"(","status":true}})";
}

} // namespace slottexts
