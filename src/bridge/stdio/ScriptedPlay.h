#pragma once
// A game played by its demo script, content/resources/<game id>/JSONs/DemoScript.json:
//   {"steps": [{"tap": "<control of content/taps/<game id>.json>"}, {"wait": <seconds>},
//              {"reply": "Replies/<file without .json>"}, ...]}
// Its game-server requests are answered, in order, with the stored replies of
// content/resources/<game id>/JSONs/Replies/ (files in name order, each one host message or a list
// of them); a script with "reply" steps instead sends each named file when its step comes (for
// replies the server sends unasked, or in an order of the script's own). The demo host plays every
// game that has a script this way.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/stdio/TapMap.h"
#include "casino/module.h"

namespace tools {

class ScriptedPlay {
public:
    // Reads the game's script, tap map and reply files; note gets a line for each tap and reply.
    ScriptedPlay(const std::string &contentDir, const std::string &gameId,
                 std::function<void(const std::string &)> note = nullptr);

    bool hasScript() const { return scripted_; }
    const TapMap &tapMap() const { return map_; }
    // Why the game could not be played to the end of its script; empty while all goes well.
    const std::string &failure() const { return failure_; }
    bool over() const { return !failure_.empty() || (step_ >= steps_.size() && waitLeft_ <= 0); }

    // A text the module sent: a game-server request gets the next stored reply, returned as the
    // host messages to send; anything else gets nothing.
    std::vector<std::string> answer(const std::string &moduleText);
    // After a frame of dt seconds: the next tap, or time off the current wait.
    void frame(cm_module *m, double dt);

private:
    void fail(const std::string &why);
    std::function<void(const std::string &)> note_;
    bool scripted_ = false;
    TapMap map_;
    std::vector<nlohmann::ordered_json> steps_;
    std::size_t step_ = 0;
    double waitLeft_ = 0.5;   // the game starts before the first step
    std::filesystem::path dir_;
    bool explicitReplies_ = false;
    std::vector<std::filesystem::path> replies_;
    std::size_t nextReply_ = 0;
    std::string failure_;
};

} // namespace tools
