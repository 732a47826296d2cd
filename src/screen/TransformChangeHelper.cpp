/*
 * Copies one of two layout presets onto this object's transform when GameManager::action reports
 * an orientation. OnEvent picks the preset, the two setters pack its fields into a View, and apply
 * writes the parts whose canChange flag is set. All those flags start as false, so a piece keeps
 * its own layout until the scene turns some on.
 */
#include "screen/TransformChangeHelper.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/tween/Tweens.h"
#include "host/GameManager.h"

void TransformChangeHelper::awake() { rectTransform = &transform(); }

void TransformChangeHelper::onEnable() {
    rectTransform = &transform();
    // Enabling can happen many times; this check keeps a single subscription, so one event is not
    // handled twice.
    if (subscribedTo_) return;
    GameManager *gm = GameManager::instance();
    // Nothing has been recorded at this point, so the next enable tries again.
    if (!gm) return;
    token_ = gm->action.subscribe([this](bool landscape) { OnEvent(landscape); });
    subscribedTo_ = gm;
}

void TransformChangeHelper::Disable() {
    // Clearing both fields afterwards makes a second call harmless, as when onDestroy follows an
    // explicit Disable. It also means that a later enable subscribes again.
    if (GameManager *gm = subscribedTo_.get()) gm->action.unsubscribe(token_);
    subscribedTo_.reset();
    token_ = 0;
}

void TransformChangeHelper::onDestroy() { Disable(); }

void TransformChangeHelper::OnEvent(bool bLandScape) {
    if (bLandScape) SetLandScapeView();
    else SetPortraitView();
}

void TransformChangeHelper::SetLandScapeView() {
    // The values must follow the order of View's members. Neighbours such as the anchors and the
    // pivot share a type, so a swapped pair would compile and misplace the piece.
    apply({landPosition, landMinAnchor, landMaxAnchor, landPivotPoint, landRotation, landSizeDelta, landLocalScale});
}

void TransformChangeHelper::SetPortraitView() {
    apply({position, minAnchor, maxAnchor, pivotPoint, rotation, sizeDelta, localScale});
}

void TransformChangeHelper::apply(const View &v) {
    // The setters can be called before awake or onEnable has stored the transform; they then do
    // nothing.
    if (!rectTransform) return;
    engine::Transform &rt = *rectTransform;
    // One flag covers both anchors and the pivot.
    if (canChangeAnchor) {
        rt.setAnchors(v.minAnchor, v.maxAnchor);
        rt.setPivot(v.pivot);
    }
    if (canChangePosition) rt.setAnchoredPosition(v.position);
    // Rotation is tweened over kRotationSeconds, while the other parts jump to their values at
    // once.
    if (canChangeRotation) engine::tween::localRotate(rt, v.rotation, kRotationSeconds);
    if (canChangeSizeDelta) rt.setSizeDelta(v.sizeDelta);
    if (canChangeScale) rt.setLocalScale(v.scale);
}

// A new preset field needs an entry here as well as a place in View and in both setters.
ENGINE_REGISTER_COMPONENT(TransformChangeHelper, "TransformChangeHelper") {
    t.field("position", &TransformChangeHelper::position)
        .field("minAnchor", &TransformChangeHelper::minAnchor)
        .field("maxAnchor", &TransformChangeHelper::maxAnchor)
        .field("pivotPoint", &TransformChangeHelper::pivotPoint)
        .field("rotation", &TransformChangeHelper::rotation)
        .field("sizeDelta", &TransformChangeHelper::sizeDelta)
        .field("localScale", &TransformChangeHelper::localScale)
        .field("landPosition", &TransformChangeHelper::landPosition)
        .field("landMinAnchor", &TransformChangeHelper::landMinAnchor)
        .field("landMaxAnchor", &TransformChangeHelper::landMaxAnchor)
        .field("landPivotPoint", &TransformChangeHelper::landPivotPoint)
        .field("landRotation", &TransformChangeHelper::landRotation)
        .field("landSizeDelta", &TransformChangeHelper::landSizeDelta)
        .field("landLocalScale", &TransformChangeHelper::landLocalScale)
        .field("canChangePosition", &TransformChangeHelper::canChangePosition)
        .field("canChangeAnchor", &TransformChangeHelper::canChangeAnchor)
        .field("canChangeRotation", &TransformChangeHelper::canChangeRotation)
        .field("canChangeSizeDelta", &TransformChangeHelper::canChangeSizeDelta)
        .field("canChangeScale", &TransformChangeHelper::canChangeScale)
        .method("SetLandScapeView", &TransformChangeHelper::SetLandScapeView)
        .method("SetPortraitView", &TransformChangeHelper::SetPortraitView)
        .method("Disable", &TransformChangeHelper::Disable);
}
