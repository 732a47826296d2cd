#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Registry.h"

namespace engine {

// One named animation of a skeleton and how long it lasts.
struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
    static void describe(RecordBuilder<SkeletonAnimationInfo> &b) {
        b.field("name", &SkeletonAnimationInfo::name).field("duration", &SkeletonAnimationInfo::duration);
    }
};

// What a skeletal animation stand-in knows of its skeleton: the animations and their lengths.
struct SkeletonData {
    std::string name;
    std::vector<SkeletonAnimationInfo> animations;

    const SkeletonAnimationInfo *find(std::string_view animation) const {
        for (auto &a : animations)
            if (a.name == animation) return &a;
        return nullptr;
    }
    bool empty() const { return animations.empty(); }
    static void describe(RecordBuilder<SkeletonData> &b) {
        b.field("name", &SkeletonData::name).field("animations", &SkeletonData::animations);
    }
};

} // namespace engine
