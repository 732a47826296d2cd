/*
 * Places objects in a parent and child hierarchy and compares the positions, sizes and sibling
 * order that result with values worked out by hand. Layout comes from anchors, pivot and size
 * relative to the parent's rectangle; world values come from combining local position, rotation
 * and scale up the chain. The two directions are tested against each other, since setting a world
 * or local position must update the stored values that the other getters use.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
// The directory is declared before the engine that is given its path, so it exists first and is
// removed last.
struct TransformTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
};

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}
} // namespace

TEST_F(TransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    auto *parent = GameObject::create("P");
    parent->transform().setSizeDelta({400, 200});   // pivot in the centre: rect -200..200, -100..100
    auto *child = GameObject::create("C", parent);
    auto &t = child->transform();
    t.setAnchors({0, 0}, {0, 0});   // bottom-left corner
    t.setPivot({0, 0});
    t.setSizeDelta({50, 20});
    t.setAnchoredPosition({10, 5});
    // The parent's bottom-left corner is at (-200, -100). With both anchors and the pivot there,
    // the offset (10, 5) gives (-190, -95).
    expectNear(t.localPosition(), {-190, -95, 0});
    // stretched horizontally, 10 in from each side
    t.setAnchors({0, 0.5f}, {1, 0.5f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({-20, 30});
    t.setAnchoredPosition({0, 0});
    // Across stretched anchors sizeDelta is added to the anchored span: 400 - 20 = 380. With a
    // centred pivot the left edge is at -380 / 2 = -190.
    EXPECT_FLOAT_EQ(t.size().x, 380);
    EXPECT_FLOAT_EQ(t.rect().x, -190);
    t.setSizeWithCurrentAnchors(0, 100);
    // A width of 100 over a span of 400 needs a delta of 100 - 400 = -300; the anchors stay where
    // they are.
    EXPECT_FLOAT_EQ(t.sizeDelta().x, -300);
    t.setLocalPosition({7, 8, 0});
    // Anchors and pivot centre on the parent's own origin here, so local and anchored position are
    // equal.
    EXPECT_EQ(t.anchoredPosition(), Vector2(7, 8));
}

TEST_F(TransformTest, WorldPositionComposesRotationAndScale) {
    auto *parent = GameObject::create("P");
    parent->transform().setLocalPosition({100, 0, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    auto *child = GameObject::create("C", parent);
    child->transform().setLocalPosition({10, 0, 0});
    // Scale first, then rotate, then move: (10, 0) becomes (20, 0), turned by 90 degrees (0, 20),
    // and from the parent (100, 20).
    expectNear(child->transform().position(), {100, 20, 0});
    child->transform().setPosition({100, -40, 0});
    // The way back undoes those steps in reverse: (0, -40) from the parent, turned back (-40, 0),
    // halved (-20, 0).
    expectNear(child->transform().localPosition(), {-20, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-4);
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPosition) {
    auto *a = GameObject::create("A");
    a->transform().setLocalPosition({50, 50, 0});
    auto *b = GameObject::create("B");
    b->transform().setLocalPosition({-10, 0, 0});
    auto *c = GameObject::create("C", a);
    c->transform().setLocalPosition({5, 5, 0});
    c->setParent(b, true);
    expectNear(c->transform().position(), {55, 55, 0});
    // The world position (55, 55) is kept, so relative to b at (-10, 0) the local one becomes (65,
    // 55).
    expectNear(c->transform().localPosition(), {65, 55, 0});
    c->setParent(a, false);
    expectNear(c->transform().localPosition(), {65, 55, 0});
    // Without keeping the world position the local (65, 55) stays, and is now added to a's (50,
    // 50).
    expectNear(c->transform().position(), {115, 105, 0});
    c->setParent(c, true);   // refused
    EXPECT_EQ(c->parent(), a);
}

TEST_F(TransformTest, SiblingOrder) {
    auto *p = GameObject::create("P");
    auto *x = GameObject::create("X", p);
    auto *y = GameObject::create("Y", p);
    auto *z = GameObject::create("Z", p);
    EXPECT_EQ(z->siblingIndex(), 2);
    z->setAsFirstSibling();
    EXPECT_EQ(p->child(0), z);
    x->setAsLastSibling();
    EXPECT_EQ(p->child(2), x);
    // An index past the end is clamped to the last place. The order goes from z, y, x to z, x, y.
    y->setSiblingIndex(99);
    EXPECT_EQ(p->child(2), y);
    EXPECT_EQ(p->child(5), nullptr);
}
