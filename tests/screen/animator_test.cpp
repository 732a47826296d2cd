#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "screen/UIScaleAnimator.h"
#include "support/TestSupport.h"

using namespace engine;
using Casino::Utilities::UIScaleAnimator;

namespace {

struct AnimatorTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(0.125);
    }
    GameObject *fromText(const std::string &text) {
        std::string error;
        auto prefab = Prefab::parse("t", text, "test", {}, &error);
        EXPECT_TRUE(prefab) << error;
        GameObject *go = prefab ? instantiate(*prefab, nullptr, &error) : nullptr;
        EXPECT_TRUE(go) << error;
        return go;
    }
};

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

} // namespace

TEST_F(AnimatorTest, ScalePulseRunsWhileEnabledAndDisablingRestoresTheScale) {
    GameObject *go = fromText(R"({"name":"Pulse","rect":{"localScale":[2,2,1]},"components":[
        {"type":"Casino.Utilities.UIScaleAnimator","fields":{"easeType":"Linear","duration":1,"scaleFactor":3,
         "delay":0.25}}]})");
    ASSERT_TRUE(go);
    auto *pulse = go->getComponent<UIScaleAnimator>();
    expectNear(pulse->startScale, {2, 2, 1});
    frames(2);   // the delay
    expectNear(go->transform().localScale(), {2, 2, 1});
    frames(4);   // half a pulse, linear
    expectNear(go->transform().localScale(), {2.5f, 2.5f, 2});
    frames(8);   // yoyo: on the way back
    EXPECT_LT(go->transform().localScale().x, 3.f);
    EXPECT_TRUE(tweens().isTweening(go->transform()));

    pulse->setEnabled(false);
    expectNear(go->transform().localScale(), {2, 2, 1});
    EXPECT_FALSE(tweens().isTweening(go->transform()));
    frames(4);
    expectNear(go->transform().localScale(), {2, 2, 1});

    // Enabled again, the pulse starts from the scale the object has now.
    go->transform().setLocalScale({1, 1, 1});
    pulse->setEnabled(true);
    expectNear(pulse->startScale, {1, 1, 1});
}
