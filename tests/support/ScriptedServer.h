#pragma once
// A game server for table tests that answers from a script: each request the module sends (by
// "messageType", options by "selectedOptionId") is answered, after the frame that sent it, with the
// next step's replies of <folder>/<path>/script.json, a list of {"on": <request>, "replies": [files]}.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestSupport.h"

class ScriptedServer {
public:
    using Json = nlohmann::ordered_json;

    void play(const std::string &folder, const std::string &path) {
        dir_ = folder + "/" + path;
        steps_ = Json::parse(testsupport::readFile(dir_ + "/script.json"));
        next_ = 0;
    }
    std::size_t stepsLeft() const { return steps_.is_array() ? steps_.size() - next_ : 0; }

    // Whether one of these sent texts is the request the next step answers.
    bool asked(const std::vector<std::string> &sent) const {
        if (stepsLeft() == 0) return false;
        const std::string on = steps_[next_]["on"].get<std::string>();
        for (auto &s : sent) {
            auto j = Json::parse(s, nullptr, false);
            if (!j.is_object() || j.value("type", "") != "message") continue;
            std::string kind = j["args"].value("messageType", "");
            if ((kind == "MPGameOption" ? std::to_string(j["args"]["data"].value("selectedOptionId", -1)) : kind) == on)
                return true;
        }
        return false;
    }
    // The next step's replies, whatever was asked.
    std::vector<Json> next() {
        std::vector<Json> out;
        if (stepsLeft() == 0) return out;
        for (auto &f : steps_[next_]["replies"]) out.push_back(Json::parse(testsupport::readFile(dir_ + "/" + f.get<std::string>())));
        ++next_;
        return out;
    }

    // What a game tells the host: a status ("updateAppBalance", ...) and a game state.
    static std::string status(const std::string &game, const std::string &type) {
        return R"({"type":")" + type + R"(","args":{"gameName":")" + game + R"(","status":true}})";
    }
    static std::string gameState(const std::string &game, const std::string &state) {
        return R"({"type":"GameState","args":{"state":")" + state + R"(","gameName":")" + game + R"("}})";
    }

private:
    std::string dir_;
    Json steps_;
    std::size_t next_ = 0;
};
