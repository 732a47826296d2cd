#pragma once
// A game's tap map, content/taps/<game id>.json: the screen its controls are laid out for and each
// control a player uses, by a stable name, with the hierarchy path of its object:
//   {"screen": {"width": 1080, "height": 1920, "device": "portrait"},
//    "controls": {"Spin": "Canvas/Footer/SpinButton", ...},
//    "before": {"AutoSpin10": ["Menu"]},
//    "dialogs": ["AlertOk"]}
// "before" (optional) names the controls to tap first to bring a control on screen, such as the
// button that opens its panel; "reply:<stored reply>" there sends one of the game's stored replies as
// the host would, and "wait:<seconds>" runs frames. "dialogs" (optional) names the controls of dialogs
// that only a server reply opens; the game's own tests open them. Hosts, tests and the demo tap
// controls by name through it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct TapMap {
    int width = 0, height = 0;
    int device = 0;              // a CM_DEVICE_* value
    std::vector<std::pair<std::string, std::string>> controls;   // in the file's order
    std::vector<std::pair<std::string, std::vector<std::string>>> before;
    std::vector<std::string> dialogs;

    // The object path of a control, or null.
    const std::string *path(std::string_view control) const;
    // The controls to tap before this one (empty for most).
    std::vector<std::string> tapsBefore(std::string_view control) const;

    // Null, with a reason that names the file (and the control), when the text is not a tap map.
    static std::optional<TapMap> parse(std::string_view text, const std::string &file, std::string &error);
    static std::optional<TapMap> read(const std::string &file, std::string &error);
    // <content>/taps/<game id>.json; empty when the id is not letters, digits, '_' or '-'.
    static std::string fileFor(const std::string &contentDir, std::string_view gameId);
};

// A device orientation by its name in tap maps and tool commands ("portrait", "landscapeLeft", ...).
std::optional<int> deviceByName(std::string_view name);

} // namespace tools
