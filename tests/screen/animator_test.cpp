/*
 * Runs three tween or skeleton animators and a text outline component inside a real engine,
 * advancing time by hand and reading the results back from transforms, graphics and the tween
 * manager. Most objects are built from JSON text through the prefab parser, so the field names and
 * value forms the loader accepts are exercised along with the behaviour. The usual path is
 * fromText, then frames, then checks against values worked out from delay, duration and linear
 * easing. The checks depend on exact frame counts, so a change to the step in frames shifts nearly
 * every expected number.
 */
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "screen/GlyfAdditionalSetting.h"
#include "screen/UIMotivoAnimator.h"
#include "screen/UIScaleAnimator.h"
#include "screen/UISkelvoAnimator.h"
#include "support/TestSupport.h"

using namespace engine;
using Casino::Utilities::UIMotivoAnimator;
using Casino::Utilities::UIScaleAnimator;

namespace {

// Google Test builds a new fixture for each test, so objects and tweens start from a new engine.
// The directory is declared before the engine because its path is passed to the engine's
// constructor.
struct AnimatorTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    // A step of 0.125 s has an exact binary form, so sums such as four frames = 0.5 s meet a delay
    // or an end time without rounding drift.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(0.125);
    }
    // Parses the text and instantiates the result. Because it returns a value it cannot use ASSERT
    // macros: a failure is recorded with the loader's message and null comes back, so callers must
    // assert on the pointer before using it.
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
    // The start scale has already been taken from the object when instantiation returns, before
    // the first frame.
    expectNear(pulse->startScale, {2, 2, 1});
    frames(2);   // the delay
    expectNear(go->transform().localScale(), {2, 2, 1});
    // Half of the 1 s duration: x goes from 2 towards 3 and stands at 2.5, z from 1 towards 3 and
    // stands at 2. The scale factor is thus the target on every axis, not a multiplier, which
    // would give x = 4 here.
    frames(4);   // half a pulse, linear
    expectNear(go->transform().localScale(), {2.5f, 2.5f, 2});
    // Fourteen frames are 1.75 s, less the 0.25 s delay 1.5 s: one full leg up and half a leg
    // back.
    frames(8);   // yoyo: on the way back
    EXPECT_LT(go->transform().localScale().x, 3.f);
    EXPECT_TRUE(tweens().isTweening(go->transform()));

    pulse->setEnabled(false);
    // Checked without a frame in between, so the restore must happen inside the disabling call;
    // the frames below show that no leftover tween writes the scale again.
    expectNear(go->transform().localScale(), {2, 2, 1});
    EXPECT_FALSE(tweens().isTweening(go->transform()));
    frames(4);
    expectNear(go->transform().localScale(), {2, 2, 1});

    // Enabled again, the pulse starts from the scale the object has now.
    go->transform().setLocalScale({1, 1, 1});
    pulse->setEnabled(true);
    expectNear(pulse->startScale, {1, 1, 1});
}

TEST_F(AnimatorTest, MotivoSnapsToTheStartWaitsThenAnimatesToTheEnd) {
    // The object sits at (7,7), away from both ends of the move, so the snap to the start position
    // shows up. Image and Text are both present because the fade has to reach each of them.
    GameObject *go = fromText(R"({"name":"Intro","rect":{"anchoredPosition":[7,7]},"components":[
        {"type":"Image"},{"type":"Text"},
        {"type":"Casino.Utilities.UIMotivoAnimator","fields":{"Onenable":true,"SetPosition":true,"SetRotation":true,
         "SetScaling":true,"Fading":true,"StartFadeValue":0,"FadeValue":0.5,"StartPosition":[-100,50,9],"Position":[100,50,0],"StartRotation":[0,0,350],
         "Rotation":[0,0,10],"StartScale":[0,0,1],"Scale":[1,1,1],"Duration":0.5,"Delaytime":0.5,
         "Easetype":"Linear"}}]})");
    ASSERT_TRUE(go);
    auto &t = go->transform();
    frames(1);
    EXPECT_EQ(t.anchoredPosition(), Vector2(-100, 50));
    expectNear(t.localScale(), {0, 0, 1});
    auto *image = go->getComponent<ui::Image>();
    auto *text = go->getComponent<ui::Text>();
    EXPECT_FLOAT_EQ(image->alpha(), 0);
    EXPECT_FLOAT_EQ(text->alpha(), 0);
    frames(2);   // still waiting at 0.375 s
    EXPECT_EQ(t.anchoredPosition(), Vector2(-100, 50));
    // Half way is 0.25 s of the 0.5 s duration, so the frame that ends the delay already counts as
    // tween time. Then x is -100 + 200 * 0.5 = 0 and alpha is 0.5 * 0.5 = 0.25.
    frames(2);   // the tweens start at 0.5 s; half way at 0.625 s
    EXPECT_NEAR(t.anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(image->alpha(), 0.25f, 1e-4);
    EXPECT_NEAR(text->alpha(), 0.25f, 1e-4);
    // 350 to 10 degrees the short way: through 360, not back through 180.
    float z = t.localEulerAngles().z;
    // The middle of the 20 degree turn is 360, which may be reported as 360 or as 0, so both are
    // accepted.
    EXPECT_TRUE(std::fabs(z - 360) < 1e-2 || std::fabs(z) < 1e-2) << z;
    frames(2);
    EXPECT_EQ(t.anchoredPosition(), Vector2(100, 50));
    expectNear(t.localScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    EXPECT_FALSE(tweens().isTweening(t));
}

TEST_F(AnimatorTest, MotivoLoopCountComesFromTheLoopingSwitch) {
    struct Case {
        bool looping;
        int expected;
    } cases[] = {{false, 2}, {true, -1}};
    // With looping off the count comes from DefaultLoopValue (2), with it on from TotalLoops (-1).
    // Scaling is the one part switched on here, which is why exactly one tween is expected.
    for (auto c : cases) {
        SCOPED_TRACE(c.looping);
        auto *go = GameObject::create("M");
        auto *m = go->addComponent<UIMotivoAnimator>();
        m->SetScaling = true;
        m->IsLooping = c.looping;
        m->TotalLoops = -1;
        m->DefaultLoopValue = 2;
        m->Loop_Type = LoopType::Yoyo;
        m->Animate();
        frames(1);
        auto running = tweens().tweensOf(go);
        ASSERT_EQ(running.size(), 1u);
        EXPECT_EQ(running[0]->loops(), c.expected);
        EXPECT_EQ(running[0]->loopType(), LoopType::Yoyo);
        destroyImmediate(go);
    }
}

TEST_F(AnimatorTest, GlyfSettingGivesItsTextAnOutlineInEightBitChannelsWhenAsked) {
    for (bool outline : {true, false}) {
        SCOPED_TRACE(outline);
        // The component refers to its text by object name and component type, here on its own
        // object. The parentheses around the conditional are needed, since + binds more tightly
        // than ?:.
        GameObject *go = fromText(std::string(R"({"name":"Title","components":[{"type":"RichText"},
            {"type":"GlyfAdditionalSetting","fields":{"text":{"ref":"Title","component":"RichText"},"IsOutline":)") +
                                  (outline ? "true" : "false") + R"(,"outlineColor":[0.5,0.2,1,1]}}]})");
        ASSERT_TRUE(go);
        auto *text = go->getComponent<ui::RichText>();
        if (outline) {
            EXPECT_FLOAT_EQ(text->outlineWidth, 0.2f);
            // Channels pass through eight bits: 0.5 * 255 = 127.5 becomes 128, and 0.2 * 255 = 51.
            // Comparing with the plain 0.5 would fail.
            EXPECT_FLOAT_EQ(text->outlineColor.r, 128.f / 255.f);
            EXPECT_FLOAT_EQ(text->outlineColor.g, 51.f / 255.f);
            EXPECT_FLOAT_EQ(text->outlineColor.b, 1.f);
        } else {
            EXPECT_FALSE(text->hasOutline());
        }
    }
}

TEST_F(AnimatorTest, SkelvoStartsItsAnimationShownAndStopHidesAndResetsTheSkeleton) {
    GameObject *go = fromText(R"({"name":"Jackpot","rect":{"anchoredPosition":[5,6]},"components":[
        {"type":"SkeletonGraphic","fields":{"skeletonData":{"name":"jp","animations":[{"name":"Glow","duration":1}]}}},
        {"type":"UISkelvoAnimator","fields":{"Skeleton":{"ref":"Jackpot","component":"SkeletonGraphic"},
         "AnimationName":"Glow","Loop":true}}]})");
    ASSERT_TRUE(go);
    auto *skeleton = go->getComponent<SkeletonGraphic>();
    auto *skelvo = go->getComponent<UISkelvoAnimator>();
    // Hidden first, so that being visible afterwards is the work of the start call.
    skeleton->hide();
    skelvo->StartSkelvoAnimator();
    EXPECT_TRUE(skeleton->visible());
    ASSERT_TRUE(skeleton->current(0));
    EXPECT_EQ(skeleton->current(0)->animation, "Glow");
    EXPECT_TRUE(skeleton->current(0)->loop);
    frames(12);   // looping: still on after 1.5 s
    ASSERT_TRUE(skeleton->current(0));
    EXPECT_GE(skeleton->current(0)->completions, 1);

    skelvo->StopSkelvoAnimator();
    EXPECT_FALSE(skeleton->visible());
    // Stopping also empties track 0, so code that reads the current entry after a stop has to
    // expect null.
    EXPECT_EQ(skeleton->current(0), nullptr);

    Vector3 before = go->transform().localPosition();
    // The single number replaces the local y; x and z must come through unchanged.
    skelvo->SetPosition(-40);
    Vector3 after = go->transform().localPosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, -40);
    EXPECT_FLOAT_EQ(after.z, before.z);
}
