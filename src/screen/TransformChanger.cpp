/*
 * Lays out one object from its portrait or landscape preset. The start-up layout and the
 * DeviceOrientation events both go through SetUpLandscapeView or SetUpPotraitView into apply,
 * which leaves the writing to applyOnce and finishes running tweens when asked. awake has to come
 * first, since it stores the transform without which apply returns at once. The presets are read
 * afresh each time, so a changed field shows with the next application.
 */
#include "screen/TransformChanger.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "screen/DeviceOrientation.h"

namespace Casino::Utilities {

void TransformChanger::awake() {
    rectTransform = &transform();
    // The handlers capture this, so onDestroy has to end both subscriptions.
    landscapeSub_ = engine::Subscription(DeviceOrientation::OnLandscapeMode, [this] { OnLandscapeMode(); });
    portraitSub_ = engine::Subscription(DeviceOrientation::OnPortraitMode, [this] { OnPortraitMode(); });
}

void TransformChanger::start() {
    if (!isOrientationRequired) return;
    DeviceOrientation *watcher = DeviceOrientation::Instance();
    // With no watcher in the scenes the portrait preset is used.
    if (watcher && watcher->isLandscapeMode) SetUpLandscapeView(true);
    else SetUpPotraitView(true);
}

void TransformChanger::onDestroy() {
    landscapeSub_.reset();
    portraitSub_.reset();
}

// Returns copies, so both passes of apply write the same values even if a preset field is changed
// in between.
TransformChanger::Preset TransformChanger::portrait() const {
    return {potraitPosition, potraitSizeDelta, potraitMinAnchor, potraitMaxAnchor, potraitPivotPoint,
            potraitScale, potraitRotation, potraitSprite};
}

TransformChanger::Preset TransformChanger::landscape() const {
    // The initialiser goes by position and Preset has scale before rotation, the reverse of how
    // the header declares the landscape pair. Both are Vector3, so a swap would compile unnoticed.
    return {landscapePosition, landscapeSizeDelta, landscapeMinAnchor, landscapeMaxAnchor, landscapePivotPoint,
            landscapeScale, landscapeRotation, landSprite};
}

void TransformChanger::SetUpLandscapeView(bool killTween) { apply(landscape(), killTween); }
void TransformChanger::SetUpPotraitView(bool killTween) { apply(portrait(), killTween); }

void TransformChanger::apply(const Preset &p, bool killTween) {
    if (ignoreOrientation || !rectTransform) return;
    // This pass is enough when no tween was running: kill then returns 0 and the second pass is
    // skipped. With two tweens it returns 2 and the preset is written again.
    applyOnce(p);
    // Finished tweens jump to their end values; the preset, not those, decides the final layout.
    if (killTween && engine::tweens().kill(*rectTransform, true) > 0) applyOnce(p);
}

void TransformChanger::applyOnce(const Preset &p) {
    // Tested again for the second pass, as ignoreOrientation could have been set while tweens were
    // being finished.
    if (ignoreOrientation || !rectTransform) return;
    engine::Transform &rt = *rectTransform;
    // Anchors and pivot share one flag, so they change together or not at all.
    if (canChangeAnchor) {
        rt.setAnchors(p.minAnchor, p.maxAnchor);
        rt.setPivot(p.pivot);
    }
    if (canChangePosition) rt.setAnchoredPosition(p.position);
    // Set at once, unlike in TransformChangeHelper, which tweens its rotation.
    if (canChangeRotation) rt.setLocalEulerAngles(p.rotation);
    if (canChangeSizeDelta) rt.setSizeDelta(p.sizeDelta);
    if (canChangeScale) rt.setLocalScale(p.scale);
    // An object without an Image skips this step; otherwise the preset's sprite is assigned even
    // when it is null.
    if (canChangeSprite)
        if (auto *image = getComponent<engine::ui::Image>()) image->sprite = p.sprite;
}

} // namespace Casino::Utilities

using Casino::Utilities::TransformChanger;
// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was.
ENGINE_REGISTER_COMPONENT(TransformChanger, "Casino.Utilities.TransformChanger") {
    t.field("isOrientationRequired", &TransformChanger::isOrientationRequired)
        .field("ignoreOrientation", &TransformChanger::ignoreOrientation)
        .field("potraitPosition", &TransformChanger::potraitPosition)
        .field("potraitSizeDelta", &TransformChanger::potraitSizeDelta)
        .field("potraitMinAnchor", &TransformChanger::potraitMinAnchor)
        .field("potraitMaxAnchor", &TransformChanger::potraitMaxAnchor)
        .field("potraitPivotPoint", &TransformChanger::potraitPivotPoint)
        .field("potraitScale", &TransformChanger::potraitScale)
        .field("potraitRotation", &TransformChanger::potraitRotation)
        .field("potraitSprite", &TransformChanger::potraitSprite)
        .field("landscapePosition", &TransformChanger::landscapePosition)
        .field("landscapeSizeDelta", &TransformChanger::landscapeSizeDelta)
        .field("landscapeMinAnchor", &TransformChanger::landscapeMinAnchor)
        .field("landscapeMaxAnchor", &TransformChanger::landscapeMaxAnchor)
        .field("landscapePivotPoint", &TransformChanger::landscapePivotPoint)
        .field("landscapeRotation", &TransformChanger::landscapeRotation)
        .field("landscapeScale", &TransformChanger::landscapeScale)
        .field("landSprite", &TransformChanger::landSprite)
        .field("canChangePosition", &TransformChanger::canChangePosition)
        .field("canChangeAnchor", &TransformChanger::canChangeAnchor)
        .field("canChangeRotation", &TransformChanger::canChangeRotation)
        .field("canChangeSizeDelta", &TransformChanger::canChangeSizeDelta)
        .field("canChangeScale", &TransformChanger::canChangeScale)
        .field("canChangeSprite", &TransformChanger::canChangeSprite)
        .method("SetUpLandscapeView", &TransformChanger::SetUpLandscapeView)
        .method("SetUpPotraitView", &TransformChanger::SetUpPotraitView);
}
