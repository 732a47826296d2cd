/*
 * Checks how layout components adapt to screen shape and orientation. Tests set a simulated screen
 * size and held orientation, then either tick the engine so that the orientation watcher raises
 * its landscape or portrait event, or call a component directly. Listeners answer by applying one
 * of two stored presets, while the aspect class picks per-shape overrides for positions and
 * scales. Screen and the watcher's events are static state shared by all tests, so the fixture
 * resets the screen and ties its subscriptions to its own lifetime. Helpers in the last group
 * listen to the game manager's callback instead of the watcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SceneLoader.h"
#include "engine/tween/Tweens.h"
#include "host/GameManager.h"
#include "screen/DeviceAspect.h"
#include "screen/DeviceOrientation.h"
#include "screen/DeviceResolution.h"
#include "screen/MachineScaler.h"
#include "screen/PanelFitter.h"
#include "screen/ResolutionHandler.h"
#include "screen/StatusChanger.h"
#include "screen/TransformChangeHelper.h"
#include "screen/TransformChanger.h"
#include "screen/WidthScaler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace Casino::Utilities;
using Watcher = Casino::Utilities::DeviceOrientation;
using Held = engine::DeviceOrientation;

namespace {

// Records the watcher's events in order. The vector is declared before the subscriptions that
// write to it, so it is built before them and destroyed after them.
struct ScreenTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    std::vector<std::string> events;
    Subscription onLandscape{Watcher::OnLandscapeMode, [this] { events.push_back("landscape"); }};
    Subscription onPortrait{Watcher::OnPortraitMode, [this] { events.push_back("portrait"); }};

    // Screen is static, so a size or orientation set by one test would otherwise carry over into
    // the next.
    void SetUp() override { Screen::reset(); }
    void TearDown() override { Screen::reset(); }

    // The flag decides whether the watcher checks the orientation by itself on a tick. With false,
    // a test has to call CheckScreenOrientation. Set it before the first tick, as done here.
    Watcher *watcher(bool enabled) {
        auto *w = GameObject::create("Orientation")->addComponent<Watcher>();
        w->IsOrientationSwitchingRequired = enabled;
        return w;
    }
    // Size and held orientation are set together because the watcher reads both, and a definite
    // held orientation wins over the shape.
    void device(int w, int h, Held d) {
        Screen::setSize(w, h);
        Screen::setDeviceOrientation(d);
    }
};

} // namespace

TEST_F(ScreenTest, AspectClassesAtTheirBounds) {
    struct Case {
        int w, h;
        AspectRatio expected;
    };
    // Ratios are width over height. A value on a bound belongs to the class above it: 1080/2400 =
    // 0.45 is IPhoneXAspect, 1079/2400 = 0.4496 is not. Some classes cover two separate ranges,
    // one for upright and one for wide screens; FourThreeAspect, for instance, takes both 0.75 and
    // 1.25. The 1.1 and 1.2 rows lie in a gap that has no class.
    const Case cases[] = {
        {1080, 1920, AspectRatio::SixteenNineAspect},   // 0.5625
        {1080, 2400, AspectRatio::IPhoneXAspect},       // 0.45 is on the bound: next row
        {1079, 2400, AspectRatio::SamsungzFoldAspect},
        {510, 1000, AspectRatio::SixteenNineAspect},    // 0.51
        {600, 1000, AspectRatio::ThreeTwoAspect},       // 0.6
        {700, 1000, AspectRatio::FourThreeAspect},      // 0.7
        {1536, 2048, AspectRatio::FourThreeAspect},     // 0.75
        {780, 1000, AspectRatio::SamsungzFoldWideAspect},
        {1000, 1000, AspectRatio::SamsungzFoldWideAspect},
        {1100, 1000, AspectRatio::None},
        {1200, 1000, AspectRatio::None},
        {1250, 1000, AspectRatio::FourThreeAspect},
        {1400, 1000, AspectRatio::ThreeTwoAspect},
        {1600, 1000, AspectRatio::SixteenNineAspect},
        {2400, 1080, AspectRatio::SixteenNineAspect},   // 2.22
        {19999, 1000, AspectRatio::SixteenNineAspect},
        {20000, 1000, AspectRatio::IPhoneXAspect},      // twenty, not two
    };
    // The class is worked out from the current screen size at each call, so no tick is needed
    // between rows.
    for (const Case &c : cases) {
        Screen::setSize(c.w, c.h);
        EXPECT_EQ(DeviceAspect::Ratio(), c.expected) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenTest, AspectTextHasTwoDecimals) {
    auto *aspect = GameObject::create("A")->addComponent<DeviceAspect>();
    // Digits are cut off, not rounded: 1920/1080 = 1.777... gives 1.77. Each text is four
    // characters long, so a ratio of ten keeps one decimal. The 0.29 row catches truncation after
    // scaling, since 0.29 * 100 in double arithmetic falls just below 29 and would give 0.28.
    struct Case {
        int w, h;
        const char *text;
    } cases[] = {{1080, 1920, "0.56"}, {1920, 1080, "1.77"}, {29, 100, "0.29"}, {7, 100, "0.07"}, {1000, 100, "10.0"}};
    for (auto &c : cases) {
        Screen::setSize(c.w, c.h);
        EXPECT_EQ(aspect->GetAspectRatio(), c.text) << c.w << " x " << c.h;
    }
}

TEST_F(ScreenTest, OrientationEventsOnlyOnChange) {
    Watcher *w = watcher(true);
    device(1080, 1920, Held::Portrait);
    engine.tick(0.02);
    engine.tick(0.02);
    // The first check raises portrait although the watcher already counts as portrait before any
    // check; the second tick finds no change and adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"portrait"}));
    device(1920, 1080, Held::LandscapeLeft);
    engine.tick(0.02);
    engine.tick(0.02);
    device(1080, 1920, Held::Portrait);
    engine.tick(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"portrait", "landscape", "portrait"}));
    EXPECT_EQ(w->orientationID, 2);
    EXPECT_TRUE(w->IsPortraitMode());
}

TEST_F(ScreenTest, PhysicalOrientationOverridesTheScreenShape) {
    Watcher *w = watcher(false);
    struct Case {
        int w, h;
        Held d;
        bool landscape;
    };
    // FaceUp, FaceDown and Unknown say nothing about upright or sideways, so the shape decides:
    // 1920 wide by 1080 high is landscape. In the other rows the held orientation contradicts the
    // shape and wins.
    const Case cases[] = {
        {1920, 1080, Held::FaceUp, true},
        {1080, 1920, Held::FaceDown, false},
        {1920, 1080, Held::Unknown, true},
        {1920, 1080, Held::Portrait, false},
        {1920, 1080, Held::PortraitUpsideDown, false},
        {1080, 1920, Held::LandscapeRight, true},
    };
    for (const Case &c : cases) {
        device(c.w, c.h, c.d);
        w->CheckScreenOrientation();
        EXPECT_EQ(w->isLandscapeMode, c.landscape) << static_cast<int>(c.d);
    }
}

TEST_F(ScreenTest, WatcherThatNeverChecksStaysPortrait) {
    watcher(false);
    GameObject *canvas = GameObject::create("Canvas");
    // There is no Canvas component here to compute a size, so the size is written by hand.
    canvas->transform().setSizeDelta({1920, 1080});
    auto *res = canvas->addComponent<DeviceResolution>();
    device(1920, 1080, Held::LandscapeLeft);
    engine.tick(0.02);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Watcher::Instance()->IsPortraitMode());
    EXPECT_EQ(DeviceResolution::Instance(), res);
    // The watcher still reports portrait, so the canvas size of 1920 x 1080 is taken as the
    // portrait one. Width in portrait is therefore 1920, and width in landscape is the other side,
    // 1080.
    EXPECT_FLOAT_EQ(res->ScreenWidthInLandscape(), 1080);
    EXPECT_FLOAT_EQ(res->ScreenWidthInPortrait(), 1920);
    EXPECT_FLOAT_EQ(res->SmallestLength(), 1080);

    // The canvas keeps its size; the check changes which orientation that size is read as, and the
    // sides swap their roles.
    Watcher::Instance()->CheckScreenOrientation();
    EXPECT_FLOAT_EQ(res->ScreenWidthInLandscape(), 1920);
    EXPECT_FLOAT_EQ(res->ScreenHeightInPortrait(), 1920);
    EXPECT_FLOAT_EQ(res->ScreenHeightInLandscape(), 1080);
}

TEST_F(ScreenTest, CanvasSizeFollowsTheScreenAndTheScaler) {
    watcher(true);
    GameObject *canvas = GameObject::create("Canvas");
    canvas->addComponent<ui::Canvas>();
    auto *scaler = canvas->addComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    auto *res = canvas->addComponent<DeviceResolution>();
    // Matching by width gives a scale factor of 540 / 1080 = 0.5, so the canvas measures 540 / 0.5
    // = 1080 by 1200 / 0.5 = 2400 units. The landscape width is the long side, 2400.
    device(540, 1200, Held::Portrait);   // half the reference width
    engine.tick(0.02);
    EXPECT_FLOAT_EQ(res->ScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(res->ScreenHeight(), 2400);
    EXPECT_FLOAT_EQ(res->ScreenWidthInLandscape(), 2400);
    EXPECT_FLOAT_EQ(res->SmallestLength(), 1080);
}

TEST_F(ScreenTest, TransformChangerFollowsEventsUnlessIgnoring) {
    watcher(true);
    device(1080, 1920, Held::Portrait);
    GameObject *go = GameObject::create("Panel");
    auto *tc = go->addComponent<TransformChanger>();
    tc->potraitPosition = {0, 100};
    tc->potraitScale = {0.5f, 0.5f, 1};
    tc->landscapePosition = {300, 0};
    tc->landscapeScale = {1, 1, 1};
    tc->landscapeSizeDelta = {800, 400};
    tc->potraitSizeDelta = {400, 800};
    // Added after the changer but before the first tick, by which time the changer must be able to
    // reach it to swap sprites.
    auto *image = go->addComponent<ui::Image>();
    tc->canChangeSprite = true;
    tc->potraitSprite = std::make_shared<Sprite>("tall", nullptr, Rect{0, 0, 4, 8});
    tc->landSprite = std::make_shared<Sprite>("wide", nullptr, Rect{0, 0, 8, 4});
    engine.tick(0.02);   // start applies the portrait preset, the first check raises portrait
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{0, 100}));
    EXPECT_EQ(go->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(image->sprite, tc->potraitSprite);

    device(1920, 1080, Held::LandscapeLeft);
    engine.tick(0.02);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{300, 0}));
    EXPECT_EQ(go->transform().sizeDelta(), (Vector2{800, 400}));
    EXPECT_EQ(image->sprite, tc->landSprite);

    tc->ignoreOrientation = true;
    // The watcher sees a real change here, so the panel staying at (300, 0) is due to the ignore
    // flag.
    device(1080, 1920, Held::Portrait);
    engine.tick(0.02);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{300, 0}));
}

TEST_F(ScreenTest, TransformChangerPresetWinsOverKilledTweens) {
    GameObject *go = GameObject::create("Panel");
    auto *tc = go->addComponent<TransformChanger>();
    tc->isOrientationRequired = false;
    tc->landscapePosition = {10, 20};
    tc->landscapeScale = {1, 1, 1};
    engine.tick(0.02);
    tween::anchorPos(go->transform(), {500, 500}, 1.f);
    engine.tick(0.1);
    // Called a tenth of the way into a move towards (500, 500). The running tween has to be killed
    // as well as the preset written, or its next update would overwrite the position.
    tc->SetUpLandscapeView(true);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{10, 20}));
    EXPECT_FALSE(tweens().isTweening(go->transform()));
}

TEST_F(ScreenTest, StatusChangerShowsPerOrientation) {
    watcher(true);
    GameObject *go = GameObject::create("Badge");
    auto *sc = go->addComponent<StatusChanger>();
    sc->isEnabledInLandscape = false;
    device(1920, 1080, Held::LandscapeLeft);
    engine.tick(0.02);
    EXPECT_FALSE(go->activeSelf());
    device(1080, 1920, Held::Portrait);
    // The badge is inactive at this point, yet it must hear the portrait event to switch itself
    // back on. Its subscription therefore has to outlast deactivation; dropping it on disable
    // would leave the badge hidden for good.
    engine.tick(0.02);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(ScreenTest, DestroyedLayoutComponentsLeaveTheEvents) {
    // The fixture subscribes to this event too, so counts are compared with a starting value
    // instead of zero.
    std::size_t before = Watcher::OnLandscapeMode.count();
    GameObject *go = GameObject::create("Panel");
    go->addComponent<TransformChanger>();
    go->addComponent<StatusChanger>();
    // Both components are subscribed as soon as they are added, without a tick.
    EXPECT_EQ(Watcher::OnLandscapeMode.count(), before + 2);
    destroyImmediate(go);
    EXPECT_EQ(Watcher::OnLandscapeMode.count(), before);
    Watcher::OnLandscapeMode.raise();   // nothing left to reach the destroyed components
}

TEST_F(ScreenTest, ResolutionHandlerOverridesForTheCurrentShape) {
    Screen::setSize(1080, 1920);   // SixteenNineAspect
    GameObject *root = GameObject::create("Root");
    auto *tc = root->addComponent<TransformChanger>();
    auto *helper = GameObject::create("Helper", root)->addComponent<TransformChangeHelper>();
    GameObject *a = GameObject::create("A", root);
    a->transform().setLocalPosition({5, 1, 7});
    auto *handler = root->addComponent<ResolutionHandler>();
    handler->transformChanger = tc;
    // Two entries fit the current shape and the first one wins: y becomes 2, not 3.
    handler->resolutionInfo = {{AspectRatio::FourThreeAspect, 1}, {AspectRatio::SixteenNineAspect, 2},
                               {AspectRatio::SixteenNineAspect, 3}};
    handler->deviceResolutionInfo = {{helper, {AspectRatio::SixteenNineAspect, 0}, 0.8f},
                                     {helper, {AspectRatio::IPhoneXAspect, 0}, 0.5f}};
    // Here each matching entry is applied in list order, so 40 is written first and 60 stands. The
    // entry for None is skipped, because the screen has a class.
    handler->deviceResolutionInformation = {{AspectRatio::SixteenNineAspect, a, 40},
                                            {AspectRatio::SixteenNineAspect, a, 60},
                                            {AspectRatio::None, a, 99}};
    handler->SetTrasform();
    EXPECT_FLOAT_EQ(tc->potraitPosition.y, 2);
    handler->AdjustTransform();
    // The single factor goes to all three axes, z included.
    EXPECT_EQ(helper->localScale, (Vector3{0.8f, 0.8f, 0.8f}));
    handler->AdjustUITransform();
    // The override replaces y alone; x = 5 and z = 7 are kept.
    EXPECT_EQ(a->transform().localPosition(), (Vector3{5, 60, 7}));

    Screen::setSize(1200, 1000);   // None: no entry for SetTrasform
    // Without a matching entry the changer keeps its earlier value rather than falling back to a
    // default.
    handler->SetTrasform();
    EXPECT_FLOAT_EQ(tc->potraitPosition.y, 2);
}

TEST_F(ScreenTest, ResolutionHandlerReadsItsListsFromATree) {
    Screen::setSize(1536, 2048);
    // The ratio is given by its enumerator name and the transform by a path that starts with the
    // root's own name, whereas find() below takes a path relative to the root.
    auto prefab = Prefab::parse("T", R"({"name":"Root","children":[{"name":"Piece","components":[]}],
        "components":[{"type":"Casino.Utilities.ResolutionHandler","fields":{
          "deviceResolutionInformation":[{"ratio":"FourThreeAspect","transform":"Root/Piece","positionY":12.5}]}}]})",
                                 "test");
    ASSERT_TRUE(prefab);
    GameObject *root = instantiate(*prefab);
    ASSERT_TRUE(root);
    root->getComponent<ResolutionHandler>()->AdjustUITransform();
    EXPECT_FLOAT_EQ(root->find("Piece")->transform().localPosition().y, 12.5f);
}

TEST_F(ScreenTest, MachineAndWidthScalersSetThePortraitScale) {
    GameObject *canvas = GameObject::create("Canvas");
    canvas->transform().setSizeDelta({1080, 1920});
    canvas->addComponent<DeviceResolution>();
    GameObject *machine = GameObject::create("Machine");
    auto *tc = machine->addComponent<TransformChanger>();
    tc->potraitSizeDelta = {1000, 0};
    tc->landscapeSizeDelta = {1200, 0};
    // The scaler computes on enable and needs its transformChanger by then. Adding it to an
    // inactive object leaves time to set the field first.
    machine->setActive(false);
    auto *ms = machine->addComponent<MachineScaler>();
    ms->transformChanger = tc;
    machine->setActive(true);   // enabling computes the scale
    // A width of 1000 plus a margin of 50 would give 1080 / 1050 = 1.03, which is held at 1: the
    // machine shrinks to fit but is not enlarged.
    EXPECT_EQ(tc->potraitScale, (Vector3{1, 1, 1}));

    tc->potraitSizeDelta = {1300, 0};
    ms->ScaleMachineInPortraitMode(false);
    // The same sum with 1300: 1080 / (1300 + 50) = 0.8. The z scale stays at 1.
    EXPECT_FLOAT_EQ(tc->potraitScale.x, 1080.f / 1350.f);
    EXPECT_FLOAT_EQ(tc->potraitScale.z, 1);

    auto *ws = machine->addComponent<WidthScaler>();
    ws->transformChanger = tc;
    ws->portraitSizeReduction = 300;
    ws->ScaleInPortraitMode(false);
    // The divisor 900 equals the landscape width of 1200 less the reduction of 300, which gives a
    // scale of 1.2.
    EXPECT_FLOAT_EQ(tc->potraitScale.x, 1080.f / 900.f);   // not clamped
}

TEST_F(ScreenTest, PanelFitterShrinksOnFourThree) {
    Screen::setSize(1536, 2048);
    GameObject *panel = GameObject::create("Panel");
    panel->addComponent<PanelFitter>();
    engine.tick(0.02);
    // 1536 / 2048 = 0.75 is the four-to-three class. The factor 0.875 is exact in binary, so plain
    // equality works.
    EXPECT_EQ(panel->transform().localScale(), (Vector3{0.875f, 0.875f, 1}));
    Screen::setSize(1080, 1920);
    // The fitter is called by hand to take up the new size; on a sixteen-to-nine screen it puts
    // the scale back to 1.
    panel->getComponent<PanelFitter>()->SetPanelScaler();
    EXPECT_EQ(panel->transform().localScale(), (Vector3{1, 1, 1}));
}

namespace {
// Adds the game manager whose callback the helpers subscribe to. It has to exist, with forced
// orientation on, before a helper is added.
struct HelperTest : ScreenTest {
    GameManager *gm = nullptr;
    void SetUp() override {
        // This override replaces the base version, so the screen reset has to be called
        // explicitly.
        ScreenTest::SetUp();
        GameObject *root = GameObject::create("GameManager");
        gm = root->addComponent<GameManager>();
        gm->IsForceOrientation = true;
    }
    // Fills in different portrait and landscape presets, the latter in the fields starting with
    // land, so a check can tell which one was applied. Position and scale are switched on; a test
    // that needs rotation turns it on itself.
    TransformChangeHelper *helper(GameObject *go) {
        auto *h = go->addComponent<TransformChangeHelper>();
        h->canChangePosition = true;
        h->canChangeScale = true;
        h->position = {1, 2};
        h->localScale = {0.5f, 0.5f, 1};
        h->landPosition = {3, 4};
        h->landLocalScale = {2, 2, 1};
        return h;
    }
};
} // namespace

TEST_F(HelperTest, SubscribesOnceAndFollowsWhileInactive) {
    GameObject *go = GameObject::create("Piece");
    helper(go);
    go->setActive(false);
    go->setActive(true);
    go->setActive(false);
    go->setActive(true);
    // The helper has been enabled three times by now, once when added and twice by the toggles,
    // and must still hold one subscription.
    EXPECT_EQ(gm->action.count(), 1u);
    go->setActive(false);
    // The argument is true for landscape and false for portrait. The piece is inactive, and its
    // transform must follow all the same, so that it is in place when shown again.
    gm->action.raise(true);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 1}));
    gm->action.raise(false);
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{1, 2}));
}

TEST_F(HelperTest, DestroyedHelperLeavesTheCallback) {
    GameObject *go = GameObject::create("Piece");
    helper(go);
    destroy(go);
    // destroy() is deferred, unlike destroyImmediate(), so a tick has to pass before the
    // subscription is gone.
    engine.tick(0.02);
    EXPECT_EQ(gm->action.count(), 0u);
    gm->action.raise(true);   // no handler left to reach the destroyed piece
}

TEST_F(HelperTest, DisableStopsFollowing) {
    GameObject *go = GameObject::create("Piece");
    helper(go)->Disable();
    gm->action.raise(true);
    // Still at the default position of zero: after Disable the callback no longer reaches the
    // piece, although it is active.
    EXPECT_EQ(go->transform().anchoredPosition(), (Vector2{}));
}

TEST_F(HelperTest, SwitchedOffPartsStayAndRotationTurns) {
    GameObject *go = GameObject::create("Piece");
    go->transform().setSizeDelta({10, 10});
    auto *h = helper(go);
    h->canChangeRotation = true;
    h->landRotation = {0, 0, 90};
    h->landSizeDelta = {99, 99};   // its switch is off
    h->SetLandScapeView();
    EXPECT_EQ(go->transform().sizeDelta(), (Vector2{10, 10}));
    EXPECT_EQ(go->transform().localEulerAngles().z, 0.f);   // a tween, not a jump
    // Fifteen ticks of 0.02 s are 0.3 s, by which time the turn must have reached 90 degrees.
    for (int i = 0; i < 15; ++i) engine.tick(0.02);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 90.f, 1e-3f);
}
