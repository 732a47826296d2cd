#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}

// General-purpose helpers of the module's frame: data-folder paths, an image loader, a squarified
// treemap, device-class tests, a duration formatter, a colour from a name and the connectivity probe.
class Utilities {
public:
    // Last result of CheckInternetConnectivity; nothing reads it.
    static inline std::atomic<bool> internetAvialble{true};

    // <data>/Data/<dir>, created when missing. A dir that would leave the data folder (absolute,
    // "..", NUL) is refused: nullopt.
    static std::optional<std::string> DataPathWithDirectory(const std::string &dir);
    // A sprite over the whole decoded PNG or JPEG at path, which must lie inside the data folder.
    static std::shared_ptr<engine::Sprite> GetSpriteFromPath(const std::string &path);
    // Fetches source and writes its text to dest (inside the data folder) when not empty.
    static engine::Routine FileCopy(std::string source, std::string dest);
    static bool IsUIObject(engine::Vector2 screenPoint);

    static std::string SerializeVector3(float x, float y, float z);
    static engine::Vector3 DeserializeVector3(const std::string &text);

    // Blocking probe: at most 80 characters of the page, "" on any failure or a status outside 200..298.
    static std::string GetHtmlFromUri(const std::string &address);
    static std::string GetUrlForInternetValidation();
    static bool CheckInternetConnectivity();
    // The second half of CheckInternetConnectivity, for a page probed elsewhere (main thread).
    static bool ApplyConnectivityProbe(const std::string &pageText);
    // One probe with a time-out: the first 80 characters of the page (padded with NULs), or "".
    // Setting *cancel ends it at once with "".
    static std::string ProbePage(const std::string &address, double timeoutSeconds,
                                 const std::atomic<bool> *cancel = nullptr);
    // True when a probed page text counts as online.
    static bool PageLooksOnline(const std::string &pageText);

    // System and graphics memory in MB, as the device-class tests see them.
    static int SystemMemoryMB();
    static int GraphicsMemoryMB();
    static bool IsSmallerDevice();
    static bool IsHighEndDevice();
    static bool IsIphoneXResolutionScreen();

    static std::string FormattedString(float seconds);
    static std::vector<engine::Rect> GetTreemapRects(const std::vector<float> &values, engine::Rect target);
    static engine::Color GetColorForName(const std::string &name);
    static bool IsInside(engine::Rect lhs, engine::Rect rhs);
    static float GetArea(engine::Rect r);
    static float GetArea(const std::vector<engine::Rect> &rects);
};
