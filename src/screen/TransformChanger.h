/*
 * Keeps an object's two layouts as public fields, so other code can adjust a preset before it is
 * applied, as MachineScaler does with potraitScale and ResolutionHandler with potraitPosition.
 */
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/assets/Sprite.h"

namespace Casino::Utilities {

// One layout preset per orientation, applied at start and on every orientation event.
class TransformChanger : public engine::Component {
public:
    // When false, only the layout in start is skipped; orientation events still apply presets.
    bool isOrientationRequired = true;
    // Blocks every preset application, including direct calls.
    bool ignoreOrientation = false;

    engine::Vector2 potraitPosition, potraitSizeDelta, potraitMinAnchor, potraitMaxAnchor, potraitPivotPoint;
    engine::Vector3 potraitScale, potraitRotation;
    std::shared_ptr<engine::Sprite> potraitSprite;
    engine::Vector2 landscapePosition, landscapeSizeDelta, landscapeMinAnchor, landscapeMaxAnchor,
        landscapePivotPoint;
    engine::Vector3 landscapeRotation, landscapeScale;
    std::shared_ptr<engine::Sprite> landSprite;

    // A part whose flag is false keeps its current value on the transform or image.
    bool canChangePosition = true;
    bool canChangeAnchor = true;
    bool canChangeRotation = false;
    bool canChangeSizeDelta = true;
    bool canChangeScale = true;
    bool canChangeSprite = false;

    bool IgnoreOrientation() const { return ignoreOrientation; }
    void setIgnoreOrientation(bool v) { ignoreOrientation = v; }

    // Without killTween, tweens already running on the transform are left alone and may move it
    // away from the preset.
    void SetUpLandscapeView(bool killTween);
    void SetUpPotraitView(bool killTween);
    void OnLandscapeMode() { SetUpLandscapeView(true); }
    void OnPortraitMode() { SetUpPotraitView(true); }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // Filled by position, so a moved or added member means changing portrait() and landscape()
    // too.
    struct Preset {
        engine::Vector2 position, sizeDelta, minAnchor, maxAnchor, pivot;
        engine::Vector3 scale, rotation;
        std::shared_ptr<engine::Sprite> sprite;
    };
    Preset portrait() const;
    Preset landscape() const;
    void apply(const Preset &p, bool killTween);
    void applyOnce(const Preset &p);

    // Null until awake; until then no preset is applied.
    engine::Transform *rectTransform = nullptr;
    engine::Subscription landscapeSub_, portraitSub_;
};

} // namespace Casino::Utilities
