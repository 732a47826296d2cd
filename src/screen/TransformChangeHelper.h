#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class GameManager;

// Portrait and landscape presets of a screen piece, switched by the orientation callback
// GameManager::action. It follows the callback from its first enable until it is destroyed, so a
// hidden piece keeps up with the orientation too.
class TransformChangeHelper : public engine::Component {
public:
    static constexpr float kRotationSeconds = 0.2f;

    engine::Vector2 position, minAnchor, maxAnchor, pivotPoint;
    engine::Vector3 rotation;
    engine::Vector2 sizeDelta;
    engine::Vector3 localScale;
    engine::Vector2 landPosition, landMinAnchor, landMaxAnchor, landPivotPoint;
    engine::Vector3 landRotation;
    engine::Vector2 landSizeDelta;
    engine::Vector3 landLocalScale;
    bool canChangePosition = false;
    bool canChangeAnchor = false;
    bool canChangeRotation = false;
    bool canChangeSizeDelta = false;
    bool canChangeScale = false;

    void OnEvent(bool bLandScape);
    void SetLandScapeView();
    void SetPortraitView();
    // Stops following GameManager::action.
    void Disable();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    struct View {
        engine::Vector2 position, minAnchor, maxAnchor, pivot;
        engine::Vector3 rotation;
        engine::Vector2 sizeDelta;
        engine::Vector3 scale;
    };
    void apply(const View &v);

    engine::Transform *rectTransform = nullptr;
    engine::Ref<GameManager> subscribedTo_;
    std::uint64_t token_ = 0;
};
