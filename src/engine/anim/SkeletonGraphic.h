#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A playing animation on one track.
struct TrackEntry {
    int track = 0;
    std::string animation;
    float duration = 0;
    bool loop = false;
    float trackTime = 0;     // seconds since it started
    float startAt = 0;       // for a queued entry: when, in the current entry's time, it starts
    int completions = 0;     // loops (or the single play) finished so far
    bool isComplete() const { return duration <= 0 || trackTime >= duration; }
};

// A skeletal animation on a canvas, without the bones: animations by name with their durations,
// set on tracks, looping or not, timed with the frame and raising start, complete (at the end of
// every loop) and end events. Hiding it stops the drawing, not the timing.
class SkeletonGraphic : public ui::Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    SkeletonData skeletonData;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool freeze = false;

    Event<const TrackEntry &> onStart, onComplete, onEnd;

    // Null (with a warning) when the skeleton has no such animation.
    TrackEntry *setAnimation(int track, const std::string &animation, bool loop);
    // Queued after the track's current entry: delay > 0 after its start, else at its end plus delay.
    TrackEntry *addAnimation(int track, const std::string &animation, bool loop, float delay = 0);
    TrackEntry *current(int track);
    void clearTrack(int track);
    void clearTracks();
    // Back to the fresh state: tracks cleared, then the starting animation when there is one.
    void initialize(bool overwrite = true);
    bool isValid() const { return !skeletonData.empty(); }

    bool visible() const { return visible_; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    void setVisible(bool v) { visible_ = v; }

    void awake() override;
    void update() override;
    // Advances every track by dt seconds (of the skeleton's own time scale).
    void advance(float dt);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> make(int track, const std::string &animation, bool loop);
    void end(Track &t);
    std::map<int, Track> tracks_;
    bool visible_ = true;
};

} // namespace engine
