#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/RegistryFwd.h"

namespace engine {

// One named animation of a skeleton and how long it lasts.
struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
    static void describe(RecordBuilder<SkeletonAnimationInfo> &b);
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
    static void describe(RecordBuilder<SkeletonData> &b);
};

} // namespace engine
