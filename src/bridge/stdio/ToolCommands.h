#pragma once
// Tool commands of a stdio host: input lines that start with "!" drive the UI instead of carrying
// a host message.
//   !tap <object path>              pointer down and up at the centre of the object's rectangle
//   !tapname <game id> <control>    the same through the game's tap map
//   !frames <n>                     n frames at once
//   !screen <width> <height> <device>   the device screen ("portrait", "landscapeLeft", ...)
//   !snapshot <file.png>            the current frame, drawn, into a PNG file
#include <map>
#include <string>
#include <string_view>

#include "bridge/stdio/TapMap.h"
#include "casino/module.h"

namespace tools {

// Pointer down and up at the centre of the object at a hierarchy path; false with the reason.
bool tapObject(cm_module *m, const std::string &path, std::string &error);

// Draws the current frame into a PNG file; false with the reason.
bool snapshot(cm_module *m, const std::string &path, std::string &error);

class ToolCommands {
public:
    ToolCommands(cm_module *m, std::string contentDir, double frameSeconds)
        : module_(m), content_(std::move(contentDir)), dt_(frameSeconds) {}

    // Runs one "!" line. Empty when done; otherwise one line starting with "!error", and nothing
    // was changed.
    std::string run(std::string_view line);

private:
    const TapMap *mapOf(const std::string &gameId, std::string &error);
    cm_module *module_;
    std::string content_;
    double dt_;
    std::map<std::string, TapMap> maps_;
};

} // namespace tools
