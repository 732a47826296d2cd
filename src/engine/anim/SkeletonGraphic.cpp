/*
 * Runs named animations on numbered tracks as pure timing, without posing anything. Each track has
 * a current entry and a queue, and advance moves the current entry on, raises onComplete as
 * durations pass, and swaps in the next entry when its start time comes. Events are raised in the
 * middle of these changes and handlers may alter the tracks, so the order of steps around each
 * raise matters. initialize resets the tracks and starts the starting animation, if the skeleton
 * has it.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace engine {

std::shared_ptr<TrackEntry> SkeletonGraphic::make(int track, const std::string &animation, bool loop) {
    const SkeletonAnimationInfo *info = skeletonData.find(animation);
    if (!info) {
        Log::warning(describe() + ": no animation '" + animation + "' in skeleton '" + skeletonData.name + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animation = animation;
    // Copied, so later edits to skeletonData don't change entries already made.
    e->duration = info->duration;
    e->loop = loop;
    return e;
}

// The track is emptied before the event, so handlers find no current entry on it. The local
// pointer keeps the old entry alive while they run.
void SkeletonGraphic::end(Track &t) {
    if (!t.current) return;
    auto old = t.current;
    t.current.reset();
    onEnd.raise(*old);
}

TrackEntry *SkeletonGraphic::setAnimation(int track, const std::string &animation, bool loop) {
    auto e = make(track, animation, loop);
    // An unknown animation returns before the track is touched, so what is playing goes on.
    if (!e) return nullptr;
    Track &t = tracks_[track];
    // Queued entries never started, so they go without an end event.
    t.queue.clear();
    end(t);
    t.current = e;
    onStart.raise(*e);
    return e.get();
}

TrackEntry *SkeletonGraphic::addAnimation(int track, const std::string &animation, bool loop, float delay) {
    auto e = make(track, animation, loop);
    if (!e) return nullptr;
    Track &t = tracks_[track];
    // On an idle track the entry starts at once and the delay is ignored.
    if (!t.current && t.queue.empty()) {
        t.current = e;
        onStart.raise(*e);
        return e.get();
    }
    // Times are kept relative to the start of the entry before it.
    auto prev = t.queue.empty() ? t.current : t.queue.back();
    float prevDuration = prev ? prev->duration : 0;
    // After an entry of 2 seconds, delay 0 starts at 2, -0.5 at 1.5 and -3 at 0, while 1 starts at
    // 1, cutting the entry short.
    e->startAt = delay > 0 ? delay : std::max(0.f, prevDuration + delay);
    t.queue.push_back(e);
    return e.get();
}

TrackEntry *SkeletonGraphic::current(int track) {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void SkeletonGraphic::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    it->second.queue.clear();
    end(it->second);
    // Erased by key, as an onEnd handler may already have removed the track and made the iterator
    // invalid.
    tracks_.erase(track);
}

void SkeletonGraphic::clearTracks() {
    // The ids are copied because clearTrack erases from the map being walked.
    std::vector<int> ids;
    for (auto &[id, t] : tracks_) ids.push_back(id);
    for (int id : ids) clearTrack(id);
}

void SkeletonGraphic::initialize(bool overwrite) {
    if (!overwrite && !tracks_.empty()) return;
    tracks_.clear();   // a fresh state raises no end events for the old one
    // Looking the name up first means a missing starting animation is passed over without a
    // warning.
    if (!startingAnimation.empty() && skeletonData.find(startingAnimation)) setAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::awake() { initialize(true); }

void SkeletonGraphic::update() {
    if (!freeze) advance(Time::deltaTime() * timeScale);
}

void SkeletonGraphic::advance(float dt) {
    if (dt <= 0) return;
    // Tracks that handlers add during this call are not in the list and first advance on the next
    // one.
    std::vector<int> ids;
    for (auto &[id, t] : tracks_) ids.push_back(id);
    for (int id : ids) {
        float left = dt;
        // A handler may change the tracks; look the track up again after each event.
        for (int guard = 0; guard < 64 && left > 0; ++guard) {
            auto it = tracks_.find(id);
            if (it == tracks_.end() || !it->second.current) break;
            Track &t = it->second;
            // Shared ownership keeps the entry alive if a handler replaces it.
            auto e = t.current;
            float before = e->trackTime;
            float step = left;
            // Stops at the next entry's start so that it gets the rest of the time: at 1.9 with a
            // start at 2 and 0.3 to spend, the current entry takes 0.1 and the next 0.2. A start
            // already passed gives a step of 0.
            if (!t.queue.empty()) step = std::min(step, std::max(0.f, t.queue.front()->startAt - before));
            e->trackTime = before + step;
            left -= step;
            if (e->duration > 0) {
                int doneBefore = static_cast<int>(std::floor(before / e->duration));
                // Counts the multiples of the duration crossed: with duration 1, going from 0.8 to
                // 2.3 gives 0 and 2, so a loop completes twice.
                int doneNow = static_cast<int>(std::floor(e->trackTime / e->duration));
                // Capping both counts at 1 makes a single play complete once, however long it
                // stays on the track.
                if (!e->loop) {
                    doneBefore = std::min(doneBefore, 1);
                    doneNow = std::min(doneNow, 1);
                }
                for (int k = doneBefore; k < doneNow; ++k) {
                    ++e->completions;
                    onComplete.raise(*e);
                    if (t.current != e) break;
                }
            } else if (e->completions == 0) {
                // An entry without a duration completes once, on its first advance, even when
                // looping.
                ++e->completions;
                onComplete.raise(*e);
            }
            it = tracks_.find(id);
            // If a handler changed the current entry, the next pass spends the remaining time on
            // the new one.
            if (it == tracks_.end() || it->second.current != e) continue;
            Track &now = it->second;
            // The start time alone decides, so a looping entry also gives way to a queued one.
            if (!now.queue.empty() && e->trackTime >= now.queue.front()->startAt) {
                auto next = now.queue.front();
                now.queue.erase(now.queue.begin());
                end(now);
                now.current = next;
                onStart.raise(*next);
            }
        }
    }
}

void SkeletonAnimationInfo::describe(RecordBuilder<SkeletonAnimationInfo> &b) {
    b.field("name", &SkeletonAnimationInfo::name).field("duration", &SkeletonAnimationInfo::duration);
}

void SkeletonData::describe(RecordBuilder<SkeletonData> &b) {
    b.field("name", &SkeletonData::name).field("animations", &SkeletonData::animations);
}

ENGINE_REGISTER_COMPONENT(SkeletonGraphic, "SkeletonGraphic") {
    t.base<ui::Graphic>();
    t.field("skeletonData", &SkeletonGraphic::skeletonData);
    t.field("startingAnimation", &SkeletonGraphic::startingAnimation);
    t.field("startingLoop", &SkeletonGraphic::startingLoop);
    t.field("timeScale", &SkeletonGraphic::timeScale);
    t.field("freeze", &SkeletonGraphic::freeze);
}

} // namespace engine
