/*
 * Plays a recorded demo of one game against the module. The constructor reads and checks the
 * script, the tap map and the stored replies. After that, frame carries out steps as time passes,
 * and answer gives stored replies to the module's messages unless the script names its replies
 * itself. The first problem found is kept as the failure.
 */
#include "bridge/stdio/ScriptedPlay.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "bridge/stdio/ToolCommands.h"

namespace tools {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A script's file name stays inside the game's folder.
bool insideFolder(const std::string &rel) {
    // Judged by the text of the path alone. Whole components are compared, so "a..b" passes while
    // "a/../b" does not.
    fs::path p(rel);
    if (rel.empty() || p.is_absolute()) return false;
    for (auto &part : p)
        if (part == "..") return false;
    return true;
}

std::string readText(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

ScriptedPlay::ScriptedPlay(const std::string &content, const std::string &game,
                           std::function<void(const std::string &)> note)
    : note_(std::move(note)) {
    std::string mapFile = TapMap::fileFor(content, game);
    if (mapFile.empty()) return;   // not a game id: no files of its own
    fs::path dir = fs::path(content) / "resources" / game / "JSONs";
    fs::path script = dir / "DemoScript.json";
    if (!fs::exists(script)) return;
    // Up to here a missing script just means the game has none; from here on a problem is recorded
    // as a failure.
    scripted_ = true;
    // With exceptions turned off, bad JSON gives a discarded value, which is no object and so
    // fails the check below.
    auto j = Json::parse(readText(script), nullptr, false);
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        fail(script.string() + ": not {\"steps\": [...]}");
        return;
    }
    std::string error;
    auto map = TapMap::read(mapFile, error);
    if (!map) {
        fail(error);
        return;
    }
    map_ = std::move(*map);
    // Controls and reply files are checked up front, so a wrong name shows at loading rather than
    // halfway through the play.
    for (auto &s : j["steps"]) {
        bool tap = s.is_object() && s.contains("tap") && s["tap"].is_string() && map_.path(s["tap"].get<std::string>());
        bool wait = s.is_object() && s.contains("wait") && s["wait"].is_number() && s["wait"].get<double>() >= 0 &&
                    s["wait"].get<double>() <= 600;
        bool reply = s.is_object() && s.contains("reply") && s["reply"].is_string() &&
                     insideFolder(s["reply"].get<std::string>()) &&
                     fs::is_regular_file(dir / (s["reply"].get<std::string>() + ".json"));
        if (!tap && !wait && !reply) {
            fail(script.string() + ": a step is neither a tap of a mapped control, a wait of 0 to 600 s nor a " +
                 "reply file of the game's: " + s.dump());
            return;
        }
        // One such step switches off the automatic replies for the whole script, or a request
        // could be answered twice.
        if (reply) explicitReplies_ = true;
        steps_.push_back(s);
    }
    dir_ = dir;
    std::error_code ec;
    // With the error code passed in, a missing Replies folder gives an empty list instead of an
    // exception.
    for (auto &e : fs::directory_iterator(dir / "Replies", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") replies_.push_back(e.path());
    // Directory order is unspecified, and replies are used up in this order. Names compare as
    // text, so "10.json" comes before "2.json" and numbers need leading zeros.
    std::sort(replies_.begin(), replies_.end());
}

void ScriptedPlay::fail(const std::string &why) {
    // Only the first reason is kept, as later ones may merely follow from it.
    if (failure_.empty()) failure_ = why;
}

// Returns the next stored reply as one or more JSON texts for the caller to deliver. Replies go by
// position, not by request: the message type serves only the notes and the failure text.
std::vector<std::string> ScriptedPlay::answer(const std::string &moduleText) {
    if (!scripted_ || !failure_.empty() || explicitReplies_) return {};
    auto m = Json::parse(moduleText, nullptr, false);
    if (!m.is_object() || !m.contains("type") || m["type"] != "message") return {};
    std::string request;
    if (m.contains("args") && m["args"].is_object() && m["args"].contains("messageType") &&
        m["args"]["messageType"].is_string())
        request = m["args"]["messageType"].get<std::string>();
    // nextReply_ counts from 0, so after two used replies the missing one is reported as request
    // 3.
    if (nextReply_ >= replies_.size()) {
        fail("no stored reply left for request " + std::to_string(nextReply_ + 1) + " (" + request + ")");
        return {};
    }
    const fs::path &file = replies_[nextReply_++];
    auto j = Json::parse(readText(file), nullptr, false);
    if (j.is_discarded()) {
        fail(file.string() + " is not JSON");
        return {};
    }
    // A file may hold one message or an array of them; a single one is wrapped so that both go
    // through the same loop.
    if (!j.is_array()) j = Json::array({j});
    if (note_) note_(file.filename().string() + " answers " + request);
    std::vector<std::string> out;
    for (auto &r : j) out.push_back(r.dump());
    return out;
}

// Does at most one thing per call: count down a wait or start one step.
void ScriptedPlay::frame(cm_module *m, double dt) {
    if (!scripted_ || over()) return;
    if (waitLeft_ > 0) {
        // The frame that uses up the wait still ends here. A wait of 1 s at 0.25 s a frame is set
        // in frame 1, counted down in frames 2 to 5, and the next step runs in frame 6.
        waitLeft_ -= dt;
        return;
    }
    // The index moves on before the step runs, so a step that fails is not tried again.
    const Json &s = steps_[step_++];
    if (s.contains("wait")) {
        waitLeft_ = s["wait"].get<double>();
        return;
    }
    if (s.contains("reply")) {
        fs::path file = dir_ / (s["reply"].get<std::string>() + ".json");
        auto j = Json::parse(readText(file), nullptr, false);
        if (j.is_discarded()) return fail(file.string() + " is not JSON");
        if (!j.is_array()) j = Json::array({j});
        if (note_) note_("reply " + s["reply"].get<std::string>());
        for (auto &r : j) cm_message_from_native(m, r.dump().c_str());
        return;
    }
    std::string control = s["tap"].get<std::string>(), error;
    if (note_) note_("tap " + control);
    // The constructor accepted a tap only if the map has a path for it, which is what allows the
    // dereference here.
    if (!tapObject(m, *map_.path(control), error)) fail("tap " + control + ": " + error);
}

} // namespace tools
