#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Transform;
}

// Factories of the tween library. Each makes a tween that starts playing on the next update of the
// running engine's TweenManager; transform tweens have the transform's object as their target.
namespace engine::tween {

enum class RotateMode {
    Fast,            // the shortest way to the given angles
    FastBeyond360,   // exactly to the given angles, turning more than once when asked
    LocalAxisAdd,    // by the given angles (relative)
};
enum class PathType { Linear, CatmullRom };

// Values through a getter and a setter.
TweenPtr to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenPtr to(std::function<int()> get, std::function<void(int)> set, int end, float duration);
TweenPtr to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
TweenPtr to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
TweenPtr to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// An empty sequence, playing once it has content.
std::shared_ptr<Sequence> sequence();

// Moves: world position, local position, anchored position, each also per axis.
TweenPtr move(Transform &t, Vector3 end, float duration, bool snapping = false);
TweenPtr moveX(Transform &t, float end, float duration, bool snapping = false);
TweenPtr moveY(Transform &t, float end, float duration, bool snapping = false);
TweenPtr moveZ(Transform &t, float end, float duration, bool snapping = false);
TweenPtr localMove(Transform &t, Vector3 end, float duration, bool snapping = false);
TweenPtr localMoveX(Transform &t, float end, float duration, bool snapping = false);
TweenPtr localMoveY(Transform &t, float end, float duration, bool snapping = false);
TweenPtr localMoveZ(Transform &t, float end, float duration, bool snapping = false);
TweenPtr anchorPos(Transform &t, Vector2 end, float duration, bool snapping = false);
TweenPtr anchorPosX(Transform &t, float end, float duration, bool snapping = false);
TweenPtr anchorPosY(Transform &t, float end, float duration, bool snapping = false);
TweenPtr anchorMin(Transform &t, Vector2 end, float duration);
TweenPtr anchorMax(Transform &t, Vector2 end, float duration);
TweenPtr size(Transform &t, Vector2 sizeDelta, float duration);

// Scales.
TweenPtr scale(Transform &t, float end, float duration);
TweenPtr scale(Transform &t, Vector3 end, float duration);
TweenPtr scaleX(Transform &t, float end, float duration);
TweenPtr scaleY(Transform &t, float end, float duration);
TweenPtr scaleZ(Transform &t, float end, float duration);

// Rotations in Euler degrees (world or local).
TweenPtr rotate(Transform &t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr localRotate(Transform &t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);

// Punches: a spring-like swing around the start value that comes back to it.
TweenPtr punchScale(Transform &t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr punchPosition(Transform &t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                       bool snapping = false);
TweenPtr punchAnchorPos(Transform &t, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1,
                        bool snapping = false);
TweenPtr punchRotation(Transform &t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes: random jolts around the start value, fading out unless asked not to; randomness in degrees.
TweenPtr shakePosition(Transform &t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool snapping = false, bool fadeOut = true);
TweenPtr shakePosition(Transform &t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                       bool snapping = false, bool fadeOut = true);
TweenPtr shakeAnchorPos(Transform &t, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                        bool snapping = false, bool fadeOut = true);
TweenPtr shakeScale(Transform &t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
TweenPtr shakeRotation(Transform &t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

// Jumps: moves to end while hopping numJumps times jumpPower high.
TweenPtr jump(Transform &t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
TweenPtr localJump(Transform &t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
TweenPtr jumpAnchorPos(Transform &t, Vector2 end, float jumpPower, int numJumps, float duration,
                       bool snapping = false);

// Paths from the current position through the waypoints, at an even speed.
TweenPtr path(Transform &t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
TweenPtr localPath(Transform &t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);

// Helpers the factories share (also for the UI tweens).
namespace detail {
TweenPtr finish(const std::shared_ptr<Tweener> &t, const Object *target);
std::vector<Vector3> punchOffsets(Vector3 punch, float duration, int vibrato, float elasticity,
                                  std::vector<float> &segmentDurations);
std::vector<Vector3> shakeOffsets(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                                  std::vector<float> &segmentDurations);
// The offset at eased time e along keyframes that start at zero.
Vector3 keyframeAt(const std::vector<Vector3> &offsets, const std::vector<float> &durations, float e);
} // namespace detail

} // namespace engine::tween
