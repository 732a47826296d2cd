/*
 * Sends pointer input through the C interface and checks its effect on one toggle in a small
 * scene. Host positions are pixels with y counted down from the top, while the scene places
 * objects with y going up, so the tests cover the conversion in both directions. Each test has its
 * own module, created in SetUp and destroyed in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "support/TestSupport.h"

namespace {

struct PointerTest : ::testing::Test {
    testsupport::TempDir content, data;
    cm_module *m = nullptr;
    void SetUp() override {
        testsupport::writeFile(content / "build-list.json", R"(["First"])");
        // A 200 x 200 switch in the middle of the default 1080 x 1920 screen, its top half lower.
        testsupport::writeFile(content / "scenes/First.json", R"({"objects":[{"name":"Canvas",
            "components":[{"type":"Canvas"}],
            "children":[{"name":"Switch","rect":{"anchoredPosition":[0,-100],"sizeDelta":[200,200]},
                         "components":[{"type":"Image"},{"type":"Toggle"}]}]}]})");
        cm_config c{};
        // The config holds only pointers, so these strings have to outlive the cm_create call.
        std::string contentDir = content.str(), dataDir = data.str();
        c.content_dir = contentDir.c_str();
        c.data_dir = dataDir.c_str();
        m = cm_create(&c);
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override { cm_destroy(m); }
    // Press and release happen at one point with no frame between them; the toggle has changed by
    // the time this returns.
    void tap(double x, double y) {
        cm_pointer(m, 0, CM_POINTER_DOWN, x, y);
        cm_pointer(m, 0, CM_POINTER_UP, x, y);
    }
};

} // namespace

TEST_F(PointerTest, TapsReachTheUiWithYCountedFromTheTop) {
    auto *toggle = engine::findObjectOfType<engine::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    tap(540, 900);   // above the switch (it spans 960..1160 from the top)
    EXPECT_FALSE(toggle->isOn());
    // The two points tell the y directions apart: counted from the bottom, 900 would be 1020 from
    // the top and hit, and 1100 would be 820 and miss.
    tap(540, 1100);
    EXPECT_TRUE(toggle->isOn());
    cm_tick(m, 0.016);
}

TEST_F(PointerTest, BadPointerInputIsDropped) {
    testsupport::LogCapture logs;
    auto *toggle = engine::findObjectOfType<engine::ui::Toggle>();
    // The point 540, 1100 lies on the switch, so the inputs below are bad only in their phase, a
    // coordinate or the module.
    cm_pointer(m, 0, 7, 540, 1100);
    cm_pointer(m, 0, CM_POINTER_DOWN, NAN, 1100);
    cm_pointer(m, 0, CM_POINTER_UP, 540, INFINITY);
    cm_pointer(nullptr, 0, CM_POINTER_DOWN, 540, 1100);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(logs.contains("unknown phase 7"));
    EXPECT_TRUE(logs.contains("out of range"));
}

TEST_F(PointerTest, ObjectRectsAreInHostPixelsAndTapTheirObject) {
    double x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(cm_object_rect(m, "Canvas/Switch", &x, &y, &w, &h), 0);
    EXPECT_DOUBLE_EQ(x, 440);
    EXPECT_DOUBLE_EQ(y, 960);
    EXPECT_DOUBLE_EQ(w, 200);
    EXPECT_DOUBLE_EQ(h, 200);
    tap(x + w / 2, y + h / 2);
    EXPECT_TRUE(engine::findObjectOfType<engine::ui::Toggle>()->isOn());
    // a rotated object gives its bounds
    engine::GameObject::findByName("Canvas/Switch")->transform().setLocalEulerAngles({0, 0, 45});
    ASSERT_EQ(cm_object_rect(m, "Canvas/Switch", &x, &y, &w, &h), 0);
    // A square turned by 45 degrees has bounds as wide as its diagonal, about 282.8. It turns
    // about its centre, which stays at 1060.
    EXPECT_NEAR(w, 200 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(y + h / 2, 1060, 1e-3);
}

TEST_F(PointerTest, ObjectRectRefusesMissingInactiveAndNull) {
    // Each output starts at 7, so the sum of 28 at the end stands for four untouched values.
    double x = 7, y = 7, w = 7, h = 7;
    EXPECT_NE(cm_object_rect(m, "Canvas/Nothing", &x, &y, &w, &h), 0);
    EXPECT_NE(cm_object_rect(m, "", &x, &y, &w, &h), 0);
    EXPECT_NE(cm_object_rect(m, nullptr, &x, &y, &w, &h), 0);
    // One null output refuses the whole call, so the other three are not filled either.
    EXPECT_NE(cm_object_rect(m, "Canvas/Switch", &x, nullptr, &w, &h), 0);
    EXPECT_NE(cm_object_rect(nullptr, "Canvas/Switch", &x, &y, &w, &h), 0);
    engine::GameObject::findByName("Canvas/Switch")->setActive(false);
    EXPECT_NE(cm_object_rect(m, "Canvas/Switch", &x, &y, &w, &h), 0);
    EXPECT_EQ(x + y + w + h, 28);   // nothing written
}
